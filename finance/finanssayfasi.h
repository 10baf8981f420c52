#pragma once
// The finance page of the work area (the contents of tabFinans): the page control pgcFinans
// with the account movements and their totals, the monthly debt, the aging page, the pending
// cheques and notes, BA/BS, the bank accounts and the points. The decisions live in
// TCariHareket; this class wires the controls to it.

#include "finance/carihareket.h"
#include "finance/yaslandirma.h"
#include "ui/grid/resultsetmodel.h"

#include <QWidget>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class GridAltBilgi;
class ResultSetModel;
class TProgramUser;
class TProperties;
class Ui;

// The open items of the on-screen aging; the rows whose Kirmizimi is true are red.
class YaslandirmaModeli : public ResultSetModel {
    Q_OBJECT
public:
    explicit YaslandirmaModeli(QObject* parent = nullptr);
    bool kirmizi(int satir) const;

protected:
    QVariant hucreVerisi(int satir, int kolon, int role) const override;
};

class FinansSayfasi : public QWidget {
    Q_OBJECT
public:
    FinansSayfasi(Database& db, const TProperties& p, TProgramUser& user, Ui& ui, QWidget* parent = nullptr);
    ~FinansSayfasi() override;

    // ---- operations ----
    // "Finans": the gate is reset and the movements page (the bank accounts page without the
    // right) becomes the active page, raising its "shown" event again.
    void ac();
    // The finance page was left: the password is asked again on the next visit.
    void gizlendi();
    // "Cari Hesap Getir".
    void cariHesapGetir();
    // The movements grid emptied and the totals zeroed (another customer was chosen).
    void temizle();
    // "Cari Hesap Yazdır", and the statement of any account code (the region aging list).
    void CariHesapDokumu(const QString& cariKod);
    // "Önceki Sene ".
    void oncekiSene();
    // A double click on a cell of the movements grid.
    void hareketCiftTiklandi(const QModelIndex& index);
    // "Getir" of the pending documents and of the points.
    void evrakGetir();
    // The pending-documents list shows these rows (the cheques due today) until "Getir".
    void evrakGoster(ResultSet rows);
    void puanGetir();
    // Shows or hides the pages, panels and buttons of these names.
    void gorunurlukUygula(const QHash<QString, bool>& gorunur);
    // The printed aging of an account ("Yaşlandırma Hesapla", the region aging list).
    void YaslandirmaRaporu(const QString& cariKod);
    // Fills the on-screen aging page; true when the first open item is to be shown red.
    bool YaslandirmaRaporu2(const QString& cariKod);
    // With the special aging setting: shows the aging page and fills it for the current
    // account; true when its first open item is red (the finance page should show it).
    bool ozelYaslandirma();
    // Makes the aging page the active page.
    void yaslandirmaSayfasiniAc();
    // The invoice detail dialog of a document.
    void faturaAc(const QString& faturaNo, const QString& cariKod, const QDateTime& tarih, const QString& musteriAdi);
    // Whether a page of pgcFinans is shown (tabCariHareket, tabPuan, ...).
    bool sayfaGorunur(const QString& sayfa) const;

    // ---- questions to the main window ----
    // The password gate sent the user back: the main window shows the search page.
    std::function<void()> aramaSayfasinaDon;
    // The customer name shown in the main window (the invoice dialog shows it).
    std::function<QString()> musteriAdi;

    QTabWidget* sayfalar() const { return pgcFinans; }
    ResultSetModel* hareketModeli() const { return m_hareketModel; }
    YaslandirmaModeli* yaslandirmaModeli() const { return m_yaslandirmaModel; }
    TYaslandirma& yaslandirma() { return m_yaslandirma; }
    TCariHareket& cariHareket() { return m_cari; }
    // The password gate's flag: 1 once the password was given during this visit.
    int sifreKapisi() const { return m_sifreKapisi; }

private:
    QWidget* cariHareketSayfasi();
    QWidget* yaslandirmaSayfasi();
    QWidget* gridSayfasi(const QString& sayfaAdi, const QString& dugmeAdi, const QString& gridAdi, QTableView*& grid,
                         ResultSetModel*& model, const QList<ResultSetModel::Kolon>& kolonlar, GridAltBilgi** altBilgi,
                         QPushButton** dugme);
    void sayfaGosterildi(int index);
    void sifreSor();
    void raporGoster(const QString& sablon, const RaporVerisi& veri);
    void excelAktar();

    Database& m_db;
    const TProperties& m_p;
    TProgramUser& m_user;
    Ui& m_ui;
    TCariHareket m_cari;
    TYaslandirma m_yaslandirma;
    ResultSet m_hareketler;
    int m_sifreKapisi = 0;

    QTabWidget* pgcFinans = nullptr;
    QLineEdit *numBorcToplami = nullptr, *numAlacakToplami = nullptr, *numBakiye = nullptr;
    QGroupBox* grpBakiye = nullptr;
    QTableView* grdCarihareketView = nullptr;
    ResultSetModel* m_hareketModel = nullptr;
    QWidget* pnlAylikCari = nullptr;
    QTableView* grdAylikBorcView = nullptr;
    ResultSetModel* m_aylikModel = nullptr;
    QTableView* grdYaslandirmaHesapView = nullptr;
    YaslandirmaModeli* m_yaslandirmaModel = nullptr;
    QTableView* grdEvrakView = nullptr;
    ResultSetModel* m_evrakModel = nullptr;
    QTableView* grdBABSView = nullptr;
    ResultSetModel* m_babsModel = nullptr;
    QTableView* grdBankaView = nullptr;
    ResultSetModel* m_bankaModel = nullptr;
    QTableView* grdPuanView = nullptr;
    ResultSetModel* m_puanModel = nullptr;
};
