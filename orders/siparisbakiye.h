#pragma once
// The open balances of the ERP sales orders as the customer and the salesman see them: the
// account's balance list (tab "Sipariş Bakiyeleri" of the orders page) with its requests to
// cancel or ship and the take-over of a balance line into the basket, the balances of one
// product over every account, and the salesman's list of his customers' balances.

#include "core/db/database.h"

#include <QDate>
#include <QDialog>
#include <QWidget>

#include <functional>

class GridAltBilgi;
class QDateEdit;
class QMenu;
class QPushButton;
class QTableView;
class ResultSetModel;
class TProgramUser;
class Ui;

// One balance line of the list: the ERP order line, its product and order, the open quantity.
struct BakiyeSatiri {
    qint64 inckeyno = 0; // TBLSIPATRA.INCKEYNO
    QString stokKodu;
    QString siparisNo; // FISNO, the ERP order number
    double kalanMiktar = 0;
};

class TSiparisBakiye {
public:
    TSiparisBakiye(Database& db, const TProgramUser& user, Ui& ui);

    // The statements, as the company database is asked.
    static QString BakiyeMetni();         // "EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH"
    static QString StokBakiyeMetni();     // "EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU"
    static QString PlasiyerBakiyeMetni(); // "EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU"
    static QString IstekEkleMetni();      // the insert into tb_siparisbakiyeislem
    static QString SepetKontrolMetni();   // the account's basket line of a product
    static QString AcikMiktarMetni();     // the open quantity of one ERP order line now

    // The session account's open balances dated from bas to bit.
    ResultSet Bakiyeler(const QDate& bas, const QDate& bit);
    // "Cari Bazında Sipariş Bakiyelerini Göster": every date (1900 to 2050).
    ResultSet TumBakiyeler();
    // "Stok Bazında Sipariş Bakiyelerini Göster": one product over every account.
    ResultSet StokBakiyeleri(const QString& stokKodu);
    // The balances of the customers of the session's salesman (CariPlasiyerKodu; without one
    // every account's), read as the grid needs them.
    std::unique_ptr<ResultStream> PlasiyerBakiyeleri();

    // "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)": a line the account has in its basket
    // already is refused; after the question the cancel request ("Sepete eklendi.") and the
    // basket line ("Sipariş Bakiyeden", the open quantity) are written in one write
    // transaction that checks again, so of two users taking the same line one wins and the
    // other is told. A line no longer open or a quantity above what is open now is refused.
    enum class SepeteAlma { Eklendi, SepetteVar, Vazgecildi, ZatenAlindi, AcikDegil, MiktarFazla };
    SepeteAlma SepeteEkle(const BakiyeSatiri& satir, bool listeAcik);

    // A request of the request window: the line and the chosen operation ("IPTAL", "SEVK" or
    // empty for none) with its description.
    struct Istek {
        BakiyeSatiri satir;
        QString islem;
        QString aciklama;
    };
    static constexpr int kAciklamaUzunlugu = 200;
    // "Kaydet": at least one operation, a description on the first row that has one, the
    // question; then one open request per row with an operation, all or none. True when
    // saved (the window closes).
    bool IstekleriKaydet(const QList<Istek>& istekler);
    // The label of the window: the net amount of the rows marked "SEVK".
    static QString TutarMetni(double tutar);

private:
    bool sepetteVar(const QString& stokKodu);

    Database& m_db;
    const TProgramUser& m_user;
    Ui& m_ui;
};

// The balance list of the orders page (tab_SiparisBakiye): the dates, "Getir", "Sipariş
// İşlemleri" and the grid with its menu.
class SiparisBakiyeSayfasi : public QWidget {
    Q_OBJECT
public:
    SiparisBakiyeSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent = nullptr);

    // "Getir": the balances of the dates while a user is signed in; the request button is
    // shown exactly when rows came back. Returns the rows listed.
    int getir();
    // "Sipariş İşlemleri": the request window over the listed rows.
    void islemler();
    // The menu's "Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)" on the focused row.
    void sepeteEkle();
    // The menu's "Takip Listesine Ekle" on the focused row.
    void takibeEkle();

    QTableView* grid() const { return grdSiparisBakiyeView; }
    ResultSetModel* model() const { return m_model; }
    // The row of a grid index as the model holds it.
    BakiyeSatiri satir(int r) const;

    // Whether a user is signed in; the list is read only then.
    std::function<bool()> girisYapildi;
    // Whether the search grid shows its stock balance column (the request window shows
    // "Bakiye" then); without it the list's own column decides.
    std::function<bool()> stokBakiyeGorunur;

Q_SIGNALS:
    // A balance line went into the basket.
    void sepeteEklendi();
    // "Takip Listesine Ekle": the tracking window for the product.
    void takipListesineEkleIstendi(const QString& stokKodu, const QString& stokAdi);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void kolonGorunurlukleri(const QHash<QString, bool>& gorunur);

    Database& m_db;
    const TProgramUser& m_user;
    Ui& m_ui;
    TSiparisBakiye m_bakiye;
    QDateEdit *dtSipBas = nullptr, *dtSipBit = nullptr;
    QPushButton *btnSiparisGetir = nullptr, *btnSiparisIslem = nullptr;
    QTableView* grdSiparisBakiyeView = nullptr;
    ResultSetModel* m_model = nullptr;
    QMenu* ppSiparisBakiye = nullptr;
};

// The read-only windows of the search grid's menu: "Müşteri bazında sipariş bakiyeleri" (the
// account's balances) and "Müşteri Sipariş Bakiyeleri" (one product over every account).
class TfrmSiparisBakiyeListesi : public QDialog {
    Q_OBJECT
public:
    enum class Tur { Cari, Stok };
    TfrmSiparisBakiyeListesi(Tur tur, const ResultSet& satirlar, QWidget* parent = nullptr);
    QTableView* grid() const { return m_grid; }
    ResultSetModel* model() const { return m_model; }

private:
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
};

// "Müşteri Sipariş Bakiyeleri" of the salesman page: "Yenile" and "Excel'e Aktar".
class PlasiyerSiparisBakiyeSayfasi : public QWidget {
    Q_OBJECT
public:
    PlasiyerSiparisBakiyeSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent = nullptr);

    // "Yenile" (and the tab brought forward): reads the list again while a user is signed in.
    void yenile();
    QTableView* grid() const { return grdPlsSiparisBakiyeView; }
    ResultSetModel* model() const { return m_model; }

    std::function<bool()> girisYapildi;

private:
    TSiparisBakiye m_bakiye;
    QTableView* grdPlsSiparisBakiyeView = nullptr;
    ResultSetModel* m_model = nullptr;
    GridAltBilgi* m_altBilgi = nullptr;
};
