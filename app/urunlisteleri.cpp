// The main window's part in the product lists and pictures: the stock page with its four lists (the
// arrivals read whenever the page is shown), non-moving stock and price changes on the
// salesman page, critical stock on the sales-support page; a row goes into the basket
// through the main window's one basket entry. The picture window steps through the list it
// was opened from.

#include "app/anapencere.h"

#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/katalogsayfalari.h"
#include "catalogue/resim.h"
#include "catalogue/urunlisteleri.h"
#include "core/datamodule.h"
#include "content/websayfasi.h"
#include "core/properties.h"
#include "core/ui.h"

#include <QComboBox>
#include <QLayout>
#include <QTableView>
#include <QStackedWidget>
#include <QTabWidget>

// m_urunListeleri must exist before any page is made, because each page keeps a reference to it
// for its whole life.
void TfrmListeMain::urunListeleriKur() {
    m_urunListeleri = std::make_unique<TUrunListeleri>(m_data.dbSirket, m_user, m_ui);
    // Builds one list page of the given kind and adds it as a tab of pgc. It wires the session
    // check, the basket, picture and equivalents hooks, and the visibility signal of m_bildirim,
    // then returns the page.
    const auto liste = [this](TUrunListeleri::Tur tur, QTabWidget* pgc) {
        auto* s = new UrunListesiSayfasi(*m_urunListeleri, tur, pgc);
        s->oturumAcik = [this] { return oturumAcik; };
        // Every list row goes into the basket with the tag "liste", so basket entries from these
        // pages can be told apart.
        s->sepeteEkle = [this](const QString& kod) { SiparisEkle(kod, QStringLiteral("liste")); };
        s->resimAc = [this](const QString& kod, const QString& ad, QAbstractItemView* l) { ResimGoster(kod, ad, l); };
        // Always the window, with the looks of the search grid.
        s->muadilAc = [this](const QString& muadilKod) { aramaMuadilleri(muadilKod); };
        pgc->addTab(s, TUrunListeleri::Baslik(tur));
        connect(&m_bildirim, &OturumBildirici::gorunurlukDegisti, s, &UrunListesiSayfasi::gorunurlukUygula);
        return s;
    };

    // The stock page gets a tab widget that fills it with no margin. This relies on the page
    // already having a layout.
    QWidget* stok = sayfa(QStringLiteral("tabStok"));
    auto* pgcStok = new QTabWidget(stok);
    pgcStok->setObjectName(QStringLiteral("pgcStok"));
    stok->layout()->setContentsMargins(0, 0, 0, 0);
    stok->layout()->addWidget(pgcStok);
    // Only the arrivals page is kept, because it alone is re-read when the stock page is shown.
    // The other three lists are fetched on their own.
    UrunListesiSayfasi* giren = liste(TUrunListeleri::BugunGiren, pgcStok);
    for (auto tur : {TUrunListeleri::BugunCikan, TUrunListeleri::EnCokSatan, TUrunListeleri::AlinanUrunler}) liste(tur, pgcStok);
    // currentChanged fires for every work-area page. The check limits the re-read to an open
    // session landing on tabStok. Using giren as the context object ends the connection when that
    // page is destroyed.
    connect(pgcWorkArea, &QStackedWidget::currentChanged, giren, [this, giren] {
        if (oturumAcik && aktifSayfa() == QLatin1String("tabStok")) giren->getir();
    });

    auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    liste(TUrunListeleri::HareketsizStok, pgcPlasiyer);
    liste(TUrunListeleri::FiyatiDegisen, pgcPlasiyer);
    liste(TUrunListeleri::KritikStok, findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek")));
}

// The list view goes to the picture window so it can step through the rows of the list it was
// opened from. The dialog lives on the stack and is shown through m_ui.
void TfrmListeMain::ResimGoster(const QString& stokKodu, const QString& stokAdi, QAbstractItemView* liste) {
    TfrmResim d(m_data.dbSirket, stokKodu, stokAdi, liste, this);
    m_ui.DialogAc(d);
}

void TfrmListeMain::katalogSayfalariKur() {
    m_katalogSayfalari = std::make_unique<TKatalogSayfalari>(m_data.dbSirket);

    // The OEM numbers of the search row in focus, read whenever their tab is shown.
    auto* oem = new OemNumaralariSayfasi(*m_katalogSayfalari, m_arama->sekmeler());
    m_arama->sekmeler()->addTab(oem, QStringLiteral("OEM Numaraları"));
    // Gives the OEM page the code and name of the focused search row. With no current index it
    // uses row 0, so a grid of 5 rows and no selection gives the first row. An empty grid gives
    // nullopt.
    oem->aramaSatiri = [this]() -> std::optional<std::pair<QString, QString>> {
        const AramaModeli* m = m_arama->model();
        const QModelIndex c = m_arama->grid()->currentIndex();
        if (m->rowCount() == 0) return std::nullopt;
        const int r = c.isValid() ? c.row() : 0;
        return std::make_pair(m->metin(r, QStringLiteral("stok_kodu")), m->metin(r, QStringLiteral("stok_adi")));
    };
    // Uses the same row choice as aramaSatiri; nothing is added while the grid is empty.
    oem->sepeteEkle = [this] {
        const QModelIndex c = m_arama->grid()->currentIndex();
        if (m_arama->model()->rowCount() > 0) SiparisEkle(m_arama->model()->metin(c.isValid() ? c.row() : 0, QStringLiteral("stok_kodu")));
    };
    connect(m_arama->sekmeler(), &QTabWidget::currentChanged, oem, [this, oem] {
        if (m_arama->sekmeler()->currentWidget() == oem) oem->goster();
    });

    // Puts a widget into the named work-area page's existing layout with zero margins.
    const auto yerlestir = [this](const char* sayfaAdi, QWidget* w) {
        QWidget* page = sayfa(QLatin1String(sayfaAdi));
        page->layout()->setContentsMargins(0, 0, 0, 0);
        page->layout()->addWidget(w);
    };
    auto* kataloglar = new KataloglarSayfasi(*m_katalogSayfalari);
    yerlestir("tabKatalog", kataloglar);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, kataloglar, [this, kataloglar] {
        if (oturumAcik && aktifSayfa() == QLatin1String("tabKatalog")) kataloglar->goster();
    });
    m_oemFiyatlar = new OemFiyatlarSayfasi(*m_katalogSayfalari);
    yerlestir("TabOemFiyatlar", m_oemFiyatlar);
    // adresAyari reads m_p.OemFiyatAdresi at each call, so a changed setting is picked up without
    // rebuilding the page.
    m_oemWeb = new WebSayfasi(QStringLiteral("pnlOemWeb"), QStringLiteral("WebBrowserOem"), QStringLiteral("btnOemWebYenile"));
    m_oemWeb->adresAyari = [this] { return m_p.OemFiyatAdresi; };
    yerlestir("tabOemWeb", m_oemWeb);

    connect(m_arama, &AramaSayfasi::tedarikciListesiIstendi, this, &TfrmListeMain::TedarikciListesi);
}

void TfrmListeMain::OemFiyatlarAc() {
    // With WebOem the web page loads the address only while it has none. Later opens keep whatever
    // the user navigated to. The native page is re-read on every open.
    if (m_p.WebOem) {
        sayfaAc(QStringLiteral("tabOemWeb"));
        if (m_oemWeb->adres().isEmpty()) m_oemWeb->yukle(m_p.OemFiyatAdresi);
    } else {
        sayfaAc(QStringLiteral("TabOemFiyatlar"));
        m_oemFiyatlar->goster();
    }
}

void TfrmListeMain::TedarikciListesi() {
    TfrmTedarikci d(m_katalogSayfalari->Tedarikciler(), this);
    m_ui.DialogAc(d);
    auto* marka = m_arama->findChild<QComboBox*>(QStringLiteral("cmbMarka"));
    if (!d.secilen().isEmpty()) {
        // When the chosen name is not among the items, findText gives -1 and the selection is
        // cleared. setEditText then still puts the name in the box.
        marka->setCurrentIndex(marka->findText(d.secilen()));
        marka->setEditText(d.secilen());
    }
    // However the list was left, a supplier in the filter searches.
    if (!marka->currentText().trimmed().isEmpty()) m_arama->ara();
}
