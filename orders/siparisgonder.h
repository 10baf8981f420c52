#pragma once
// Placing the basket as an order ("Sipariş Gönder", actHemenSiparis): the checks in their
// order (rights, minimum order, cargo limit, branch, overdue warning, account locks, zero
// total, prepayment), the order information dialog, and the call of ap_SiparisKaydetDepo,
// which builds the order from the basket in the company database. No widgets: the main window
// gives what the basket page shows and answers the questions through the hooks.

#include "core/db/database.h"

#include <QString>

#include <functional>

class TProgramUser;
class TProperties;
class Ui;

// What the basket page holds when the order is sent.
struct SiparisGirdisi {
    double genelToplam = 0;   // numGenelToplam
    bool tumu = true;         // rdoSepet is "Tüm Sepet"
    QString siparisNot;       // edtNot
    QString subeDegeri;       // rdoSevkiyatYeri: the selected item's value (branch code + warehouse)
    QString subeBasligi;      // its caption
    int depoKodu = 0;         // its tag
    bool sepetAcik = false;   // the basket is listed
    bool satirVar = false;    // and has lines
};

// The answers of the order information dialog.
struct SiparisBilgisi {
    bool onay = false;        // "Tamam"
    QString sevkFirma;        // the shipping type
    QString bakiyeTakip;      // "BVAR", "BYOK" or empty
};

class TSiparisGonder {
public:
    TSiparisGonder(Database& db, TProgramUser& user, const TProperties& p, Ui& ui);

    enum class Sonuc {
        Durdu,       // a check or the user stopped it; nothing saved
        Odemede,     // prepayment: a payment request was registered and the POS page opened
        Kaydedildi,  // the order was placed
        Kaydedilemedi // ap_SiparisKaydetDepo failed; the basket is as it was
    };

    // ---- hooks the main window sets ----
    // Writes a pending edit of the basket and gives what the page shows now.
    std::function<SiparisGirdisi()> sepetGirdisi;
    // The overdue-debt warning (it informs only).
    std::function<void()> vadeKontrol;
    // The prepayment check and, when payment comes first, the payment request and the POS
    // page; true when the order is to be paid first (the order is then not placed here).
    std::function<bool(const SiparisGirdisi& girdi, bool nakliye)> onOdeme;
    // The order information dialog.
    std::function<SiparisBilgisi()> siparisBilgisi;
    // After a placed order: the note box is cleared and the basket listed again.
    std::function<void()> kaydedildi;

    // Runs the action. The cargo flag of the run is readable afterwards (tests).
    Sonuc Gonder();
    bool nakliye() const { return m_nakliye; }

    static QString KaydetYordami() { return QStringLiteral("ap_SiparisKaydetDepo"); }

private:
    Sonuc kaydet(const SiparisGirdisi& girdi, const SiparisBilgisi& bilgi);

    Database& m_db;
    TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    bool m_nakliye = false;
};
