#pragma once
// Transferring orders into the Netsis ERP as sales orders: the list transfer of the order
// approval list ("Netsis'e Aktar ve Yazdır") and the detail transfer of the order detail window
// ("Netsis'e Aktar"). Both write the same document in the same way; the screens give what the
// user selected or typed and show what comes back. No widgets.
//
// An order reaches the ERP once: it is claimed with a conditional update of its state 'H'
// inside a company transaction, the ERP document is saved, the order is written back and only
// then is the transaction committed. On the embedded database the ERP writes through the
// company connection (a savepoint), so a failure anywhere before the commit leaves the order
// waiting ('H') with no ERP document; printing comes after the commit.

#include "core/db/database.h"
#include "orders/erp/netsiskernel.h"
#include "orders/erpoturumu.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TDataListeModul;
class TProgramUser;
class TProperties;
class Ui;

// A failed transfer, raised for the program's error window: metin() is "Netsis Uyari Mesajı:
// <text>". belgeNo() is the number the ERP header held when it failed (the detail window shows
// it in its number box); siparisNo() the company order.
class AktarimHatasi : public NetsisHatasi {
public:
    AktarimHatasi(const QString& metin, qint64 siparisNo, const QString& belgeNo)
        : NetsisHatasi(metin), m_siparisNo(siparisNo), m_belgeNo(belgeNo) {}
    qint64 siparisNo() const { return m_siparisNo; }
    QString belgeNo() const { return m_belgeNo; }

private:
    qint64 m_siparisNo;
    QString m_belgeNo; // what the ERP header held
};

// The database steps of one order's transfer, named for tests that make one of them fail.
namespace aktarimadim {
inline constexpr QStringView Sahiplen = u"Sahiplen"; // the claim of the waiting order
inline constexpr QStringView GeriYaz = u"GeriYaz";   // the write-back
inline constexpr QStringView Onayla = u"Onayla";     // the commit of the company transaction
} // namespace aktarimadim

// The ERP settings of the program: the company connection on the embedded database (the ERP
// tables live in the company file), the ERP database connection on SQL Server.
NetsisAyarlari AktarimErpAyarlari(TDataListeModul& data, ErpBelgeYazici* yazici);

class TSiparisAktarim {
public:
    TSiparisAktarim(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp);

    // ---- statements ----
    // The order header (the detail window's form adds the account's address).
    static QString UstBilgiSorgusu(bool detay = false);
    static QString KalemSorgusu() { return QStringLiteral("EXEC ap_SiparisDetayKalem :siparis_no "); }
    static QString BekleyenSorgusu() {
        return QStringLiteral("select siparis_no from tb_siparis where onaylanmis='H' and siparis_no=:siparis_no");
    }

    ResultSet UstBilgi(qint64 siparisNo, bool detay = false);
    ResultSet Kalemler(qint64 siparisNo);
    // The pending test: the order may be transferred only while it waits.
    bool Bekliyor(qint64 siparisNo);

    // The ERP's stock code of a company stock code: the part before the first "_K".
    static QString ReelCode(const QString& stokKodu);
    // Whether the branch prices by the account's conditions (TBLSFATUPRM.C_YEDEK16 'E').
    static bool KosulKontrol(NetsisKernel& kernel, NetsisSirket& sirket, int subeKodu);

    // ---- the list transfer ----
    struct SeciliSiparis {
        qint64 siparisNo = 0;
        QString kilitli; // the row's lock column
    };
    enum class ListeSonucu {
        Secilmedi,  // nothing selected: told so
        Vazgecildi, // the question was answered "no"
        Durdu,      // the ERP kernel could not be made: told so
        Tamamlandi  // every selected order went through or was skipped; the list is refreshed
    };
    // Transfers the selected orders in their order and prints each. Orders already done stay
    // done when one fails: the failure is raised as AktarimHatasi, the failing order and the
    // rest stay waiting. aktarilanlar() gives the ERP numbers of the run.
    ListeSonucu ListeAktar(const QList<SeciliSiparis>& secili);
    const QStringList& aktarilanlar() const { return m_aktarilanlar; }

    // ---- the detail transfer ----
    struct DetayGirdisi {
        qint64 siparisNo = 0;
        QString belgeNo;      // edtSiparisNo: empty or 15 characters
        QString seri;         // edtSeriNo
        QDate tarih;          // dtSipTarih
        QString plasiyerKodu; // cmbPlasiyerKodu, used with IsPlasiyerChange
        QString cevap;        // edtCevap, at most 280 characters
        bool basim = false;   // chkBasim
    };
    enum class DetaySonucu {
        Durdu,        // a check stopped it with a message; the window stays open
        NumaraKutusu, // the number box holds a wrong number: focus it, no message
        Kapat,        // after the question without a transfer ("no", already transferred, no kernel)
        Aktarildi     // transferred; belgeNo() is its number
    };
    // Raises AktarimHatasi when the transfer fails (rolled back; its belgeNo() goes back into
    // the number box and the window stays open) or when printing fails other than in the ERP's
    // print operation (after the commit: the transfer stays done).
    DetaySonucu DetayAktar(const DetayGirdisi& girdi);
    QString belgeNo() const { return m_belgeNo; }

    static constexpr int kNumaraUzunlugu = 15;
    static constexpr int kCevapUzunlugu = 280;

    // Called before each named database step of a transfer (aktarimadim), for tests that make
    // the step fail.
    std::function<void(QStringView adim)> adimOncesi;
    // The ERP settings each transfer makes its kernel with (tests inject the ERP's faults here).
    NetsisAyarlari& erpAyarlari() { return m_erp; }

private:
    // Claims, writes, saves, writes back and commits one order; false when the order no longer
    // waits (someone else took it) or the kernel could not be made (m_erpYok, told already).
    // Raises AktarimHatasi on any failure, rolled back.
    bool aktar(ErpOturumu& erp, qint64 siparisNo, const QString& belgeNo, const QString& seri, const QDate& tarih,
               const QString* secilenPlasiyer, const QString& cevap, bool numaraAl);
    QString siparisiYaz(ErpOturumu& erp, NetsisBelge& belge, const Row& ust, const ResultSet& kalemler, const QString& belgeNo,
                        const QDate& tarih, const QString* secilenPlasiyer);
    void geriYaz(qint64 siparisNo, const QString& cevap, const QString& belgeNo);
    // Prints the saved document; the ERP print operation's failure is told ("Hata: "), any
    // other is raised.
    void bas(ErpOturumu& erp, qint64 siparisNo, const QString& belgeNo, const QString& cariKodu);
    // Closes the company and the kernel; a failure is raised as the transfer's.
    void kapat(ErpOturumu& erp, qint64 siparisNo);
    void adim(QStringView ad) {
        if (adimOncesi) adimOncesi(ad);
    }

    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    NetsisAyarlari m_erp;
    QStringList m_aktarilanlar;
    QString m_belgeNo;  // the number of the last transfer (or what its ERP header held)
    QString m_cariKodu; // the account of the last transferred order
    bool m_erpYok = false;
};
