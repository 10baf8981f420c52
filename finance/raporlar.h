#pragma once
// What the finance forms share: a form's values (text variables and the rows of its data
// source), how they print dates, the e-document viewer's address, and showing a form in the
// modal preview.

#include "core/db/database.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>

class QWidget;
class Rapor;
class TProperties;
class Ui;

// A printed form's values: the text variables and the rows of its data source.
struct RaporVerisi {
    QHash<QString, QString> degiskenler;
    ResultSet satirlar;
};

namespace raporlar {

// A date as the forms print it ("31.12.2026"); empty for a null or unreadable value.
QString Tarih(const QVariant& value);
// The e-document viewer's address of a document: the edition's base address followed by
// "/home/index?MusteriId=...&uuid=...&Tip=...", the values encoded.
QUrl EBelgeAdresi(const TProperties& p, const QString& uuid, const QString& tip);
// The form of that name (CariHareketReport, YaslandirmaReport, FaturaReport: a template of
// this library) with its page and the values, ready to preview or to write as a PDF.
std::unique_ptr<Rapor> Hazirla(Ui& ui, const QString& form, const RaporVerisi& veri);
// Shows the form of that name (a template of this library) filled with the values in the
// modal preview.
void Goster(Ui& ui, const QString& sablon, const RaporVerisi& veri, QWidget* parent);

} // namespace raporlar
