#pragma once
// The search page of the work area (tabArama): the filter panel pnlSearchNew with its lists
// and cascades, the result grid grdAramaView with its icons, colours and cell tooltips, the
// product information panel pnlIskonto and the context menu pmArama. The decisions live in
// TArama, TStokIpucu and kolonduzeni; this class wires the controls to them.

#include "catalogue/arama.h"
#include "catalogue/hareket.h"
#include "catalogue/kolonduzeni.h"
#include "ui/grid/hucreipucu.h"
#include "ui/grid/stokipucu.h"

#include <QWidget>

#include <functional>

class AramaModeli;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class Database;
class TProgramUser;
class TProperties;
class Ui;

class AramaSayfasi : public QWidget {
    Q_OBJECT
public:
    // Placed into parent (the main window's tabArama page) filling it.
    AramaSayfasi(Database& db, const TProperties& p, TProgramUser& user, Ui& ui, QWidget* parent = nullptr);
    ~AramaSayfasi() override;

    // ---- questions and services of the main window ----
    // True when tabArama is the active work-area page; without it the page's own visibility.
    std::function<bool()> aramaSekmesiAktif;
    // The main window's fBaglantiID and activity time ("hh:mm:ss") for the search log.
    std::function<qint64()> baglantiId;
    std::function<QString()> aktifSure;
    // TDataListeModul::BaglantiKontrol, run before a search unless DravikHost is set.
    std::function<void()> baglantiKontrol;
    // "Alan Ayarları": without it the page opens TfrmKolonAyar itself.
    std::function<void()> alanAyarlari;

    // ---- operations ----
    // What the settings loaded at sign-in decide on this page: the discount and stock column
    // captions, the discount labels of the information panel, the picture view, the panel.
    void ayarlariUygula();
    // Loads cmbMarka, cmbAracMarka and cmbAna (and cmbAlt2 in the editions that use it).
    void filtreListeleriniYukle();
    // Search (btnBul).
    void ara();
    // Clear (F3).
    void temizle();
    // "<": sets the filters of the previous search; does not search.
    void onceki();
    // btnGorunum: list view <-> catalogue view, then search.
    void gorunumDegistir();
    void setKatalogGorunum(bool katalog);
    // Equivalents / complements as a search: clear, set the hidden box, search, empty it.
    void muadilAra(const QString& muadilKod);
    void tamamlayiciAra(const QString& uyeler);
    // The account being worked for changed: search again when the criterion test passes,
    // else clear.
    void musteriDegisti();
    // "Stok Hareket" / "Cari Bazda Stok Hareket" and "Takip Listesine Ekle" for the focused
    // product; nothing without an open result with rows.
    void stokHareketAc(TStokHareket::Tur tur);
    void takipListesineEkle();
    // Ctrl+F: show the page and focus the quick search.
    void hizliAramayaGit();
    // Applies / reads and applies the stored column layout (GetGridValues).
    // Shows or hides grid columns (by their names) and controls of the page.
    void kolonGorunurlukleri(const QHash<QString, bool>& gorunur);
    void kolonDuzeniUygula(const GridDuzeni& d);
    void kolonDuzeniniYukle();
    // "Alan Ayarları": the layout dialog; "Kaydet" reloads the layout.
    void alanAyarlariAc();
    // The filters as the controls hold them.
    AramaKriterleri kriterler() const;
    // The tooltip of one result cell ('\r' as line breaks); runs its statements now.
    QString hucreIpucu(int satir, int kolon);
    // The call-out that shows the cell tooltips while the pointer rests on a cell.
    IpucuPenceresi* ipucuPenceresi() const { return m_hucreIpucu->pencere(); }

    TArama& arama() { return m_arama; }
    // The cell hints (its arayinizMetni follows the main window's lblStokDurumInfoArayiniz).
    TStokIpucu& ipucu() { return m_ipucu; }
    AramaModeli* model() const { return m_model; }
    QTableView* grid() const { return grdAramaView; }
    // The tabs of the result ("Stok Listesi" and the pages the main window adds beside it).
    QTabWidget* sekmeler() const { return pgcAna; }

    // Actions the main window may also put on its own menus and shortcuts.
    QAction *actBul = nullptr, *actTemizle = nullptr, *ackHizliArama = nullptr, *ackIskonto = nullptr;
    QAction* actSepeteEkle = nullptr; // Enter on the result grid

Q_SIGNALS:
    // Adds a product to the basket (origin "liste"): Enter or a double click on a row.
    void siparisEkleIstendi(const QString& stokKodu);
    // The page wants to be the shown work-area page (tabArama, btnArama pressed).
    void aramaSekmesiIstendi();
    // The picture, equivalents and complements windows of a row.
    void resimIstendi(const QString& stokKodu, const QString& stokAdi);
    void muadilIstendi(const QString& muadilKod);
    void tamamlayiciIstendi(const QString& stokKodu);
    // A click on the supplier label: the whole supplier list.
    void tedarikciListesiIstendi();
    // "Stok Bazında Sipariş Bakiyelerini Göster" on the focused product, and "Cari Bazında
    // Sipariş Bakiyelerini Göster": the order balance windows.
    void siparisBakiyeIstendi(const QString& stokKodu);
    void cariSiparisBakiyeIstendi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void olustur();
    void menuOlustur();
    void satirAc(const QModelIndex& index);
    void bilgiOku();
    void hucreKopyala();
    void aracMarkaDegisti();
    void anaGrupDegisti();
    void gorunurOlmayanlar();
    void kolonBasliklari();
    QString secili(int kolonNo) const;
    bool odaktakiUrun(QString& stokKodu, QString& stokAdi) const;

    Database& m_db;
    const TProperties& m_p;
    TProgramUser& m_user;
    Ui& m_ui;
    TArama m_arama;
    TStokIpucu m_ipucu;
    AramaModeli* m_model = nullptr;
    HucreIpucu* m_hucreIpucu = nullptr;
    bool m_yukleniyor = false;

    QFrame* pnlSearchNew = nullptr;
    QLabel* lblTedarikci = nullptr;
    QLineEdit *edtHizliArama = nullptr, *edtMuadil = nullptr, *edtTamamlayici = nullptr, *edtOrjinalKodu = nullptr,
              *edtGrupKodu = nullptr;
    QComboBox *cmbMarka = nullptr, *cmbAracMarka = nullptr, *cmbModel = nullptr, *cmbDurum = nullptr, *cmbAna = nullptr,
              *cmbAlt1 = nullptr, *cmbAlt2 = nullptr;
    QCheckBox *chkKmp = nullptr, *chkYeni = nullptr, *chkLDYedek = nullptr;
    QPushButton *btnBul = nullptr, *btnTemizle = nullptr, *btnOnceki = nullptr, *btnGorunum = nullptr, *btnFirsat = nullptr;
    QTabWidget* pgcAna = nullptr;
    QWidget* tabStokListesi = nullptr;
    QTableView* grdAramaView = nullptr;
    QGroupBox* pnlIskonto = nullptr;
    QPlainTextEdit* mmBilgi = nullptr;
    QMenu* pmArama = nullptr;
};
