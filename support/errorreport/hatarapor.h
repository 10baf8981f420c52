#pragma once
// The HTML error report: the lines that are mailed to the software house and saved as a file
// from the error report window.

#include <QString>
#include <QStringList>

class TProperties;

struct HataRaporBilgisi {
    QString yazilimEvi; // the software house's name, heading of the report
    QString company;    // TProperties::Company
    QString cariKodu;   // account of the session
    QString cariIsim;
    QString versiyon;   // program version
    QString zaman;      // when the error occurred, as shown in the window
    QString baslik;     // main window caption
    QString sinif;      // class name of the error
    QString gonderen;   // class name of the object that raised it
    QString hata;       // description (may hold line breaks)
};

// The report lines, in order: document start with the title "Hata Bildirim Raporu" and a meta
// tag naming charset, the centred Verdana body, the heading, a red rule, a table with one
// label/value row per field, a navy rule and the document end. Every value is HTML-escaped.
QStringList HataRaporuSatirlari(const HataRaporBilgisi& bilgi, const QString& charset = QStringLiteral("utf-8"));

// The software house's name from the installation (Kurulum.ini, YazilimEvi), default "Torvala".
QString YazilimEviAdi();

// The product name used in the sender name of the report mail.
inline QString UrunAdi() { return QStringLiteral("Torvala"); }
