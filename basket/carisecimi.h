#pragma once
// Choosing the account being worked for: the account lookup of salesmen and of customers with
// linked accounts, the open-basket lookups, the quick customer list beside the basket and the
// transfer of basket lines to another account. No widgets here: the panel and the dialogs of
// this folder wire their controls to these classes, and the main window sets the hooks that
// reach the other pages (search panel, statement totals, warnings, aging).

#include "core/db/database.h"
#include "ui/dialogs/rehber.h"

#include <QString>
#include <QStringList>

#include <functional>

class TProgramUser;
class TProperties;
class Ui;

// The statement of the quick customer list and its filter flags (the buttons' tags).
class HizliCariListesi {
public:
    enum Dugme { Tumu, Sepet, Online, Ara };

    // A button press: "Tümü" clears the three flags; another button sets its own flag and
    // clears the others. "Ara" takes the search box's text and changes nothing (returns
    // false) while it is empty.
    bool Bas(Dugme dugme, const QString& aramaMetni = QString());

    bool sepet() const { return m_sepet; }
    bool online() const { return m_online; }
    bool ara() const { return m_ara; }
    QString aramaMetni() const { return m_aramaMetni; }

    // The base statement, the "Sepet", "Ara" and "Online" lines as the flags say, each
    // restriction line once and in order, "ORDER BY CARI_KOD"; joined with line breaks. The
    // search text is a parameter (ARA), never part of the text.
    QString Metin(const QStringList& plasiyerKisit) const;
    // VADE always, DBFILTER with "Online", ARA with "Ara".
    Params Parametreler(const TProperties& props) const;
    ResultSet Calistir(Database& db, const TProperties& props, const QStringList& plasiyerKisit) const;

    // The LIKE pattern of a search text: '%' + the text after TurkceCevir + '%', with the
    // pattern characters of the text ('%', '_', '[') made literal, as the product search
    // matches typed text.
    static QString AramaDeseni(const QString& metin);

private:
    bool m_sepet = false;
    bool m_online = false;
    bool m_ara = false;
    QString m_aramaMetni;
};

class CariSecimi {
public:
    CariSecimi(Database& db, TProgramUser& user, const TProperties& props, Ui& ui);

    // ---- hooks set by the main window ----
    std::function<void()> aramaTemizle;      // Clear of the search panel
    std::function<bool()> baglantiKontrol;   // connection check; unset: connected
    // Opens a lookup of the kind with the restriction lines; the chosen code or empty text.
    // Unset: TRehber::RehberCreate (not compulsory).
    std::function<QString(TRehberListType, const QStringList&)> rehber;
    std::function<void()> ekstreToplamlariTemizle; // the account statement totals
    std::function<void()> vadeUyarilari;           // overdue and cheque warnings
    // With the special aging setting: shows the aging tab and runs the account's aging report;
    // true asks for the finance tab's aging page (finansYaslandirmaAc).
    std::function<bool()> yaslandirma;
    std::function<void()> finansYaslandirmaAc;

    bool Plasiyer() const;
    // Accounts sharing the current account's group code (AyniCari).
    int BagliCariSayisi();
    // The account choice is enabled and visible: every salesman; a customer only with the
    // linked-accounts setting and more than one linked account.
    bool CariSecimAcik();

    // The account choice (Ctrl+F1, Ctrl+1). True when an account was chosen and loaded.
    bool CariSec();
    // Ctrl+M: the salesman's own open baskets.
    bool PlasiyerAcikSepet();
    // Ctrl+N: every open basket; sales support (user kind 2) only.
    bool TumAcikSepet();
    // Ctrl+B: the open baskets of the salesman's customers.
    bool MusteriAcikSepet();
    // A card of the quick list was opened: load, clear the statement totals, state message.
    void KartSecildi(const QString& cariKod);

    // "Müşteri Fatura işlemlerine kilitli" (B) / "Müşteri Tüm işlemlere Kilitli" (C).
    void DurumMesaji();

    TProgramUser& user() { return m_user; }

private:
    QString rehberAc(TRehberListType tur, const QStringList& kisit);
    void yukle(const QString& cariKod);

    Database& m_db;
    TProgramUser& m_user;
    const TProperties& m_props;
    Ui& m_ui;
};

// Moving basket lines of the current account to another account.
class SepetCariDegistirme {
public:
    SepetCariDegistirme(Database& db, TProgramUser& user, Ui& ui);

    // "SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD", and the line
    // "AND PLASIYER_KODU =:PLASIYERKODU" when the account's salesman code is set.
    QString HedefKontrolMetni() const;
    // The target's name; empty for an unknown (or not permitted) account.
    QString HedefIsim(const QString& yeniCari);
    // The target is an account the user may work for: the account lookup's source with the
    // salesman's restriction lines, as the lookup would offer it.
    QString HedefIzinMetni() const;
    bool HedefIzinli(const QString& yeniCari);

    // "Değiştir": checks the target, asks, runs ap_SepetCariDegisim. True when the transfer ran
    // and the dialog closes.
    bool Degistir(const QString& eskiCari, const QString& yeniCari, bool tumSepet);

private:
    Database& m_db;
    TProgramUser& m_user;
    Ui& m_ui;
};
