#pragma once
// Turning open order balances of one account, possibly from several ERP orders, into one ERP
// sales waybill: the dialog "Sipariş Birleştirme" (TfrmSiparisBirlestirme) and its logic
// TSiparisBirlestirme.
//
// A waybill is written whole or not at all: the company transaction is opened first, and the
// number, every line, the removal of the temporary order lines, the closing of the balance
// requests and the ERP save all happen inside it (on the embedded database the ERP writes
// through the company connection, as a savepoint). A failure anywhere before the commit leaves
// no waybill, no line counted as delivered and every request open. Printing comes after the
// commit: a print failure leaves the waybill saved.

#include "core/db/database.h"
#include "orders/acikkalem.h"
#include "orders/erp/netsiskernel.h"
#include "ui/dialogs/rehbersorgu.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Rapor;
class ResultSetModel;
class TDataListeModul;
class TProgramUser;
class TProperties;
class Ui;

// The steps of a waybill after the ERP document is built, named for tests that make one fail.
namespace birlestirmeadim {
inline constexpr QStringView TempSil = u"TempSil";       // removing a temporary order line
inline constexpr QStringView TalepKapat = u"TalepKapat"; // closing a line's balance request
inline constexpr QStringView Onayla = u"Onayla";         // the commit of the company transaction
} // namespace birlestirmeadim

class TSiparisBirlestirme {
public:
    // Reads and writes the company database (dbSirket); the ERP order lines of the order and
    // account selections are read through the ERP connection (the company connection on the
    // embedded database, dbNetsis on SQL Server, opened first when it is closed).
    TSiparisBirlestirme(TDataListeModul& data, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp);

    // ---- fields ----
    // The account of a typed order number; empty when no order has it.
    QString SiparisCarisi(const QString& belgeNo);
    // The waybill account check: whether the account exists, with its condition flag and salesman.
    struct Cari {
        QString kod;
        bool kosullu = false; // ISKOSUL: the account has a condition
        QString plasiyerKodu;
    };
    std::optional<Cari> CariKontrol(const QString& cariKodu);
    static QString CariSorgusu();
    QStringList Subeler();

    // ---- the lines ----
    enum class Getir {
        CariKutusu, // neither an order nor an account: the focus goes to "Cari Kodu"
        Getirildi   // satirlar() holds the lines (perhaps none)
    };
    // "Stokları Getir": the order's lines with an order number; otherwise the account's (those
    // of its open "SEVK" requests when talepten). With lines, the first line's order
    // explanations are read for the waybill's header.
    Getir StoklariGetir(const QString& belgeNo, const QString& cariKodu, bool talepten, int subeKodu);
    const ResultSet& satirlar() const { return m_satirlar; }
    bool listeAcik() const { return m_listeAcik; }
    void listeyiKapat();
    // The sum of NETTUTAR of the selected rows.
    double SeciliTutar(const QList<int>& secili) const;

    // ---- the waybill ----
    struct Girdi {
        QString cariKodu;   // edtCariKodu
        QString irsaliyeNo; // edtIrsaliyeNo: empty or 15 characters
        QString seri;       // edtSeriNo
        QDate tarih;        // dtIrsTarih
        bool basim = false; // chkBasim
        bool talepten = false;
        int subeKodu = 0;
    };
    enum class Sonuc {
        SiparisNoKutusu,  // the list is open but empty: focus "Sipariş No"
        CariKutusu,       // no account: focus "Cari Kodu"
        IrsaliyeNoKutusu, // a number that is not 15 characters: focus it
        Durdu,            // a check stopped it with a message, or the question was answered "no"
        KernelYok,        // the ERP kernel could not be made (told)
        Olusturuldu       // saved (and printed when asked); belgeNo() is its number
    };
    // "İrsaliye Oluştur" over the selected rows of satirlar(). Raises NetsisHatasi with
    // "Netsis Uyari Mesajı: <text>" when the waybill fails (rolled back) or when printing fails
    // (the waybill stays saved). numaraAlindi is called with the number the series gave, so
    // the screen can show it before the save.
    Sonuc IrsaliyeOlustur(const Girdi& g, const QList<int>& secili);
    QString belgeNo() const { return m_belgeNo; }

    // The program's own print of a saved waybill: false (after the attention message "Sipariş
    // bulunamadı tekrar kontrol ediniz...") when the waybill has no header.
    bool OzelIrsaliyeBas(const QString& belgeNo, const QString& cariKodu);

    static constexpr int kNumaraUzunlugu = 15;

    std::function<void(const QString& numara)> numaraAlindi;
    // Called before each named step (birlestirmeadim), for tests that make one fail.
    std::function<void(QStringView adim)> adimOncesi;
    NetsisAyarlari& erpAyarlari() { return m_erp; }
    // Where the own waybill report goes (the preview by default); tests write a PDF instead.
    std::function<void(Rapor& rapor)> raporGoster;

private:
    Database& erpOkuma();
    void adim(QStringView ad) {
        if (adimOncesi) adimOncesi(ad);
    }

    TDataListeModul& m_data;
    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    NetsisAyarlari m_erp;
    ResultSet m_satirlar;
    bool m_listeAcik = false;
    std::optional<std::array<QString, 14>> m_ekAciklama; // the first line's order explanations
    QString m_belgeNo;
};

class TfrmSiparisBirlestirme : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisBirlestirme(TDataListeModul& veri, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp,
                           QWidget* parent = nullptr);
    ~TfrmSiparisBirlestirme() override;

    // Opens for an account with its lines fetched (from its open "SEVK" requests when talepten).
    void cariIcinAc(const QString& cariKodu, bool talepten);

    TSiparisBirlestirme& mantik() { return m_mantik; }
    // The lookups of the two codes (the program's lookup dialog; tests replace it).
    std::function<QString(TRehberListType tur)> rehber;

    void stoklariGetir();
    void irsaliyeOlustur();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void belgeNoBitti();
    void cariKoduBitti();
    void listeyiKapat();
    void tutariYaz();
    void sifirla();
    QList<int> seciliSatirlar() const;

    TSiparisBirlestirme m_mantik;
    QLineEdit* edtBelgeNo = nullptr;
    QLineEdit* edtCariKodu = nullptr;
    QComboBox* cmbSubeKodu = nullptr;
    QCheckBox* chkSiparisBakiyeIslem = nullptr;
    QLineEdit* edtIrsaliyeNo = nullptr;
    QLineEdit* edtSeriNo = nullptr;
    QDateEdit* dtIrsTarih = nullptr;
    QCheckBox* chkBasim = nullptr;
    QLabel* lblSecilenTutar = nullptr;
    QPushButton* btnStoklariGetir = nullptr;
    QPushButton* btnIrsaliyeOlustur = nullptr;
    QTableView* grdSiparisBirlestirme = nullptr;
    ResultSetModel* m_model = nullptr;
};
