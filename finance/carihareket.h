#pragma once
// What the finance page decides about one customer account: its movements with the running
// balance, the debit and credit totals and the balance caption, the monthly debt, the cheques
// and notes still pending, the points earned, the printed statement of this year and of the
// previous one, and what a double click on a movement opens. No widgets: the page wires its
// controls to these operations.

#include "core/db/database.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUrl>

#include <optional>

class TProgramUser;
class TProperties;
class Ui;

// The grid columns of a movement row, in their index order (the double click reads them by
// index).
namespace carihareket {
enum Kolon {
    Tarih = 0,
    Fisno,
    Aciklama,
    PlasiyerKodu,
    VadeTarihi,
    Borc,
    Alacak,
    Bakiye,
    EBelge,
    KargomNerede,
    UUID,
    TIP,
    KARGOHTML,
    KolonSayisi
};
// The columns: objectName, caption, field.
struct KolonTanim {
    const char* ad;
    const char* baslik;
    const char* alan;
};
extern const KolonTanim kKolonlar[KolonSayisi];

// "Borç Bakiye" when the debit total is larger than the credit total, otherwise "Alacak Bakiye".
QString BakiyeBasligi(double borc, double alacak);
// The amount a statement prints ("%2.2n": two decimals, thousands separated, "1.234,56").
QString Tutar(double value);
} // namespace carihareket

#include "finance/raporlar.h"

// BA/BS of the finance page (an account code) and of the sales-support page (null: every
// customer).
ResultSet BABSListesi(Database& db, const QVariant& cariKod);

class TCariHareket {
public:
    TCariHareket(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui);

    // The procedures' command time-out, seconds.
    static constexpr int kZamanAsimi = 90;

    // "Cari Hesap Getir": the movements of the current account and its totals.
    struct Hesap {
        ResultSet hareketler;
        double borc = 0;
        double alacak = 0;
        double bakiye = 0;     // always shown positive; the caption says which side
        QString bakiyeBasligi; // empty: the caption keeps its text (an empty result)
        bool ciktiHatasi = false; // the totals could not be read ("Hata : " was shown)
        std::optional<ResultSet> aylikBorc; // with AylikBorcGoster on
    };
    Hesap CariHesapGetir();

    // The statement of an account code (the current one, or another from the region aging
    // list): nothing when the account has no movement.
    std::optional<RaporVerisi> CariHesapDokumu(const QString& cariKod);
    // The statement of last year for the current account; without a movement the message
    // "Önceki seneden cari hareketi bulunmamaktadır." is shown and nothing comes back.
    std::optional<RaporVerisi> OncekiSene();

    // "Getir" of the pending documents and of the points.
    ResultSet CekSenet();
    ResultSet Puan();
    // The distributor's bank accounts, and BA/BS of the current account (pages shown).
    ResultSet BankaBilgileri();
    ResultSet BABS();

    // The password re-entry of a customer: true when the typed password is the signed-in
    // customer's.
    bool SifreDogru(const QString& sifre);

    // What a double click on a cell of a movement opens.
    struct CiftTiklama {
        enum Tur { Hicbiri, Adres, Fatura } tur = Hicbiri;
        QUrl adres;
        QString faturaNo;
        QDateTime tarih;
    };
    CiftTiklama HareketCiftTiklama(const ResultSet& hareketler, int satir, int kolon) const;

private:
    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
};
