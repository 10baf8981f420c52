#pragma once
// One invoice or waybill of the ERP: its header, lines and extra description fields, its print
// with the amount in words, and the address of its electronic document. TFaturaDetay reads;
// TFrmFaturaDetay ("Fatura Detay") shows it.

#include "finance/carihareket.h"

#include <QDateTime>
#include <QDialog>
#include <QUrl>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ResultSetModel;

class TFaturaDetay {
public:
    TFaturaDetay(Database& db, const TProperties& p);

    // Reads the document; false when its header is not found (wrong number, account or date).
    bool Ac(const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih);

    // The line filters of a document kind (FTIRSIP): movement direction and document kind.
    struct Filtre {
        QString gckod; // "C" out, "G" in
        QString bgtip; // "F" invoice, "I" waybill
    };
    static std::optional<Filtre> SatirFiltresi(const QString& ftirsip);

    const ResultSet& baslik() const { return m_baslik; }
    const ResultSet& satirlar() const { return m_satirlar; }
    const ResultSet& ekBilgiler() const { return m_ek; }
    // A header field; empty when the header was not found.
    QVariant alan(const QString& ad) const;
    bool eBelgeVar() const { return alan(QStringLiteral("EBELGEMI")).toDouble() > 0; }

    // "Basım Yap": the invoice print's values, with YaziIle = "YALNIZ : " and the amount in
    // words.
    RaporVerisi BasimVerisi() const;
    // "E-Belge Getir": the viewer's address for a sales invoice; empty for any other document
    // or when the document has no e-document record.
    QUrl EBelgeAdresi(const QString& belgeNo);

    static const QString kBaslikMetni;
    static const QString kSatirMetni;
    static const QString kEkMetni;

private:
    Database& m_db;
    const TProperties& m_p;
    QString m_cariKodu;
    ResultSet m_baslik, m_satirlar, m_ek;
};

class TFrmFaturaDetay : public QDialog {
    Q_OBJECT
public:
    TFrmFaturaDetay(Database& db, const TProperties& p, Ui& ui, QWidget* parent = nullptr);
    ~TFrmFaturaDetay() override;

    // Set by the caller before the dialog is shown.
    QString FaturaNo;
    QString CariKodu;
    QDateTime fTarih;
    void setCariIsim(const QString& isim);

    // Reads and shows the document (the dialog's "shown" event does it).
    void yukle();
    void basimYap();
    void eBelgeGetir();
    TFaturaDetay& detay() { return m_detay; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* kutu(const char* ad);
    Ui& m_ui;
    const TProperties& m_p;
    TFaturaDetay m_detay;
    bool m_yuklendi = false;
    QTableView* grdFaturaDetayView = nullptr;
    ResultSetModel* m_model = nullptr;
    QPushButton* btnEBelge = nullptr;
};
