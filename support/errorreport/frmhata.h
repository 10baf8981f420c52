#pragma once
// The error report window: shows an error that the application-wide handler caught and lets
// the user mail it to the software house, save it as an HTML file, continue, or leave the
// program.

#include "core/errorhandler.h"
#include "support/errorreport/hatarapor.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TProperties;
class Ui;

// Where the report mail goes: installation values (Kurulum.ini) and the mail password.
struct HataPostaAyarlari {
    QString sunucu;      // SmtpSunucu
    int port = 587;      // SmtpPort
    QString kullanici;   // SmtpKullanici: the sender account and From address
    QString sifre;       // TProperties::EmailSifre()
    QString adres;       // HataPostaAdresi: the error mailbox (several separated by ';' or ',')
    QString gonderenAdi; // Company + " - " + product name
    QString caDosyasi;   // CADosyasi: CA certificates (PEM) for the server; default the system's

    static HataPostaAyarlari kurulumdan(const TProperties& properties);
};

class TfrmHata : public QDialog {
    Q_OBJECT
public:
    // Result of the window when the user chose "Çıkış": the program ends.
    static constexpr int CikisSonucu = 2;

    TfrmHata(const HataBilgisi& bilgi, const TProperties& properties, Ui& ui, QWidget* parent = nullptr);

    // The session's account for the report ("Hata Alan Müşteri").
    void setMusteri(const QString& cariKodu, const QString& cariIsim);
    void setPostaAyarlari(const HataPostaAyarlari& ayarlar) { m_posta = ayarlar; }
    const HataPostaAyarlari& postaAyarlari() const { return m_posta; }

    HataRaporBilgisi raporBilgisi() const;
    bool cikisIstendi() const { return m_cikis; }

    // Opens the window modally through ui; true when the user chose "Çıkış".
    static bool Goster(const HataBilgisi& bilgi, const TProperties& properties, Ui& ui, const QString& cariKodu,
                       const QString& cariIsim, QWidget* parent = nullptr);

    // The fields as the handler filled them.
    QString fSenderClassName;
    QString fClassName;
    QString fCaption;
    QString fVersion;
    QString fHata;

protected:
    void showEvent(QShowEvent* event) override;

private Q_SLOTS:
    void btnPOSTAClick();
    void btnKAYDETClick();
    void btnDEVAMClick();
    void btnExitClick();

private:
    QLineEdit* kutu(const QString& name, const QString& text);

    const TProperties& m_properties;
    Ui& m_ui;
    HataPostaAyarlari m_posta;
    QString m_cariKodu;
    QString m_cariIsim;
    bool m_cikis = false;

    QLineEdit* edtGONDEREN = nullptr;
    QLineEdit* edtSINIF = nullptr;
    QLineEdit* edtBASLIK = nullptr;
    QLineEdit* edtVersiyon = nullptr;
    QLineEdit* edtZAMAN = nullptr;
    QPlainTextEdit* memHATA = nullptr;
    QPushButton* btnPOSTA = nullptr;
    QPushButton* btnKAYDET = nullptr;
    QPushButton* btnDEVAM = nullptr;
    QPushButton* btnExit = nullptr;
};
