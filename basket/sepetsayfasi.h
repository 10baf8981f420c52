#pragma once
// The basket page of the work area (the contents of tabSepet): the scope choice rdoSepet, the
// mark-all box chkSepetOnay, the basket grid grdSepetView (in its frame GridSepet) with its
// footer and context menu ppSepet, the totals "Alt Toplamlar" and "Karşılanabilir
// Toplamlar", the basket delete button and the place pnlSiparis for the order controls. The
// decisions live in TSepet; this class wires the controls to it.

#include "basket/sepet.h"
#include "core/properties.h"
#include "core/xlsxtablo.h"
#include "ui/grid/stokipucu.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTextEdit;
class HucreIpucu;
class IpucuPenceresi;
class SepetModeli;
class Database;
class TProgramUser;
class TProperties;
class Ui;

class SepetSayfasi : public QWidget {
    Q_OBJECT
public:
    // Placed into parent (the main window's tabSepet page) filling it.
    SepetSayfasi(Database& db, const TProperties& p, TProgramUser& user, Ui& ui, QWidget* parent = nullptr);
    ~SepetSayfasi() override;

    // ---- questions to the main window ----
    // Adds / changes a product in the basket (SiparisEkle, origin "sepet"); true when written.
    std::function<bool(const QString& stokKodu)> siparisEkle;
    // True once a user is signed in; without it the page counts as signed in.
    std::function<bool()> girisYapildi;

    // ---- operations ----
    // Refresh (actSepetOpen): lists the basket of the chosen scope, keeps the row position and
    // shows the totals. A pending mark is written first.
    void yenile();
    // Writes the pending mark of a line and refreshes (before an order, on leaving the page,
    // when the focused column changes). Nothing without a pending mark.
    void onayYaz();
    // Mark all / unmark all, as a click on chkSepetOnay to the given state.
    void tumunuIsaretle(bool onay);
    // The context menu's operations on the current line.
    void satirSil();
    void miktarDegistir();
    void sepetSil();
    // Double click on a cell.
    void satirAc(const QModelIndex& index);
    // "Yazdır" (actSepetYazdir, Ctrl+P): the listed basket and its totals in the report preview.
    void yazdir();
    // Quick entry: the part numbers and quantities of the clipboard (Ctrl+V) or of an Excel /
    // .csv file, previewed in TfrmHizliGiris and put into the basket; then the basket is listed.
    void hizliGirisPanodan();
    void hizliGirisDosyadan();
    void hizliGiris(const tablo::Satirlar& tablo, bool ondalikNokta);
    // rdoSepet: 0 "Kullanıcı Sepeti", 1 "Tüm Sepet".
    int sepetSecimi() const;
    void setSepetSecimi(int secim);
    // The discount and stock column captions the settings loaded at sign-in give.
    void ayarlariUygula();
    // Shows or hides grid columns (by their names) and controls of the page; the extra
    // discount column is for salesmen only, the special price for salesmen with IsOzelFiyat.
    void kolonGorunurlukleri(const QHash<QString, bool>& gorunur);
    bool kolonGorunur(const QString& ad) const;
    // The quick customer panel of the main window, placed at the left of the page.
    void setSolPanel(QWidget* panel);
    // The place of the order note and the shipping controls.
    QWidget* siparisPaneli() const { return pnlSiparis; }
    // The order note (edtNot, at most kNotUzunlugu characters) and its clearing after an order.
    static constexpr int kNotUzunlugu = 280;
    QString siparisNotu() const;
    void notuTemizle();
    // The selected item of the branch choice rdoSevkiyatYeri (empty without items).
    SubeItem sevkiyatYeri() const;
    // Fills rdoSevkiyatYeri from the settings' branch list and selects the first item.
    void subeleriDoldur();

    TSepet& sepet() { return m_sepet; }
    const SepetToplamlari& toplamlar() const { return m_sepet.toplamlar(); }
    SepetModeli* model() const { return m_model; }
    QTableView* grid() const { return grdSepetView; }
    // The hint of one basket cell ('\r' as line breaks): the status column, the equivalents
    // (always the long texts) and the factory stock note; runs its statement now.
    QString hucreIpucu(int satir, int kolon);
    // The call-out that shows the cell hints while the pointer rests on a cell.
    IpucuPenceresi* ipucuPenceresi() const;

    QAction *actSepetOpen = nullptr, *actSepetSil = nullptr;
    QAction* actMiktarDegistir = nullptr; // Enter on the basket grid
    QAction* actSepetYazdir = nullptr;
    QAction *actHizliGirisYapistir = nullptr, *actHizliGirisDosya = nullptr;

Q_SIGNALS:
    // The equivalents window for an equivalents group, and the picture window.
    void muadilIstendi(const QString& muadilKod);
    void resimIstendi(const QString& stokKodu, const QString& stokAdi);
    // Moves the selected lines to another account (tumSepet: the scope is "Tüm Sepet").
    void cariyeAktarIstendi(bool tumSepet);
    // The page was shown and listed the basket (a salesman's quick customer list follows).
    void gosterildi();
    // "Sipariş Gönder".
    void siparisGonderIstendi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void olustur();
    void menuOlustur();
    void sonucuGoster();
    void hucreKopyala();
    void rolGorunurlukleri();
    // The pending marks written, without listing again; true when there were any.
    bool bekleyenleriYaz();
    void siparisPaneliOlustur();
    void notDegisti();

    Database& m_db;
    const TProperties& m_p;
    TProgramUser& m_user;
    Ui& m_ui;
    TSepet m_sepet;
    TStokIpucu m_ipucu;
    SepetModeli* m_model = nullptr;
    HucreIpucu* m_hucreIpucu = nullptr;
    QHash<QString, bool> m_gorunur;
    bool m_yenileniyor = false;

    QHBoxLayout* m_yatay = nullptr;
    QGroupBox* rdoSepet = nullptr;
    QButtonGroup* m_secim = nullptr;
    QCheckBox* chkSepetOnay = nullptr;
    QPushButton* btnSepetSil = nullptr;
    QPushButton* btnSepetYazdir = nullptr;
    QPushButton *btnHizliGirisYapistir = nullptr, *btnHizliGirisDosya = nullptr;
    QFrame* GridSepet = nullptr;
    QTableView* grdSepetView = nullptr;
    QLabel *lblSatirSayisi = nullptr, *lblMiktarToplami = nullptr;
    QGroupBox *grpAltToplamlar = nullptr, *grpKarsilanabilirToplamlar = nullptr;
    QLineEdit *numBrutTutar = nullptr, *numIskonto = nullptr, *numAraToplam = nullptr, *numKDV = nullptr,
              *numGenelToplam = nullptr, *numSatirIskTutar = nullptr, *numKToplam = nullptr, *numKKdv = nullptr,
              *numKGenelToplam = nullptr;
    QWidget* pnlSiparis = nullptr;
    QTextEdit* edtNot = nullptr;
    QLabel* lblNotSayaci = nullptr;
    QGroupBox* rdoSevkiyatYeri = nullptr;
    QButtonGroup* m_subeler = nullptr;
    std::vector<SubeItem> m_subeListesi;
    QPushButton* btnHemenGonder = nullptr;
    QMenu* ppSepet = nullptr;
};
