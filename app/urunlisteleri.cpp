// The main window's part in the product lists and pictures: the stock page with its four lists (the
// arrivals read whenever the page is shown), non-moving stock and price changes on the
// salesman page, critical stock on the sales-support page; a row goes into the basket
// through the main window's one basket entry. The picture window steps through the list it
// was opened from.

#include "app/anapencere.h"

#include "catalogue/resim.h"
#include "catalogue/urunlisteleri.h"
#include "core/datamodule.h"
#include "core/ui.h"

#include <QLayout>
#include <QStackedWidget>
#include <QTabWidget>

void TfrmListeMain::urunListeleriKur() {
    m_urunListeleri = std::make_unique<TUrunListeleri>(m_data.dbSirket, m_user, m_ui);
    const auto liste = [this](TUrunListeleri::Tur tur, QTabWidget* pgc) {
        auto* s = new UrunListesiSayfasi(*m_urunListeleri, tur, pgc);
        s->oturumAcik = [this] { return oturumAcik; };
        s->sepeteEkle = [this](const QString& kod) { SiparisEkle(kod, QStringLiteral("liste")); };
        s->resimAc = [this](const QString& kod, const QString& ad, QAbstractItemView* l) { ResimGoster(kod, ad, l); };
        pgc->addTab(s, TUrunListeleri::Baslik(tur));
        return s;
    };

    QWidget* stok = sayfa(QStringLiteral("tabStok"));
    auto* pgcStok = new QTabWidget(stok);
    pgcStok->setObjectName(QStringLiteral("pgcStok"));
    stok->layout()->setContentsMargins(0, 0, 0, 0);
    stok->layout()->addWidget(pgcStok);
    UrunListesiSayfasi* giren = liste(TUrunListeleri::BugunGiren, pgcStok);
    for (auto tur : {TUrunListeleri::BugunCikan, TUrunListeleri::EnCokSatan, TUrunListeleri::AlinanUrunler}) liste(tur, pgcStok);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, giren, [this, giren] {
        if (oturumAcik && aktifSayfa() == QLatin1String("tabStok")) giren->getir();
    });

    auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    liste(TUrunListeleri::HareketsizStok, pgcPlasiyer);
    liste(TUrunListeleri::FiyatiDegisen, pgcPlasiyer);
    liste(TUrunListeleri::KritikStok, findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek")));
}

void TfrmListeMain::ResimGoster(const QString& stokKodu, const QString& stokAdi, QAbstractItemView* liste) {
    TfrmResim d(m_data.dbSirket, stokKodu, stokAdi, liste, this);
    m_ui.DialogAc(d);
}
