// The main window's part in the open order balances: the account's balance list on the orders
// page (with the tracking window it asks for), the search grid's windows of the balances of a
// product and of the account, the salesman's list of his customers' balances, and the check at
// start that opens the orders page on the balances.

#include "app/anapencere.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/takip.h"
#include "catalogue/takippencereleri.h"
#include "core/datamodule.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "orders/siparisbakiye.h"
#include "orders/siparislistesi.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

void TfrmListeMain::siparisBakiyeKur() {
    m_siparisBakiye = new SiparisBakiyeSayfasi(m_data.dbSirket, m_user, m_ui, m_siparisler->sayfalar());
    m_siparisler->sayfalar()->addTab(m_siparisBakiye, QStringLiteral("Sipariş Bakiyeleri"));
    m_siparisBakiye->girisYapildi = [this] { return oturumAcik; };
    // The request window shows "Bakiye" when the search grid shows the stock balance.
    m_siparisBakiye->stokBakiyeGorunur = [this] {
        const int c = m_arama->model()->kolon(QStringLiteral("grdAramaViewBakiye"));
        return c >= 0 && !m_arama->grid()->isColumnHidden(c);
    };
    connect(m_siparisBakiye, &SiparisBakiyeSayfasi::takipListesineEkleIstendi, this,
            [this](const QString& stokKodu, const QString& stokAdi) {
                TTakipListesi takip(m_data.dbSirket, m_user, m_ui);
                TfrmTakipListesiEkle dlg(takip, stokKodu, stokAdi, this);
                m_ui.DialogAc(dlg);
            });

    connect(m_arama, &AramaSayfasi::siparisBakiyeIstendi, this, [this](const QString& stokKodu) {
        TSiparisBakiye bakiye(m_data.dbSirket, m_user, m_ui);
        TfrmSiparisBakiyeListesi dlg(TfrmSiparisBakiyeListesi::Tur::Stok, bakiye.StokBakiyeleri(stokKodu), this);
        m_ui.DialogAc(dlg);
    });
    connect(m_arama, &AramaSayfasi::cariSiparisBakiyeIstendi, this, [this] {
        TSiparisBakiye bakiye(m_data.dbSirket, m_user, m_ui);
        TfrmSiparisBakiyeListesi dlg(TfrmSiparisBakiyeListesi::Tur::Cari, bakiye.TumBakiyeler(), this);
        m_ui.DialogAc(dlg);
    });

    auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    m_plsSiparisBakiye = new PlasiyerSiparisBakiyeSayfasi(m_data.dbSirket, m_user, m_ui, pgcPlasiyer);
    m_plsSiparisBakiye->girisYapildi = [this] { return oturumAcik; };
    pgcPlasiyer->addTab(m_plsSiparisBakiye, QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    // The list as it is now whenever the tab is brought forward.
    const auto goster = [this, pgcPlasiyer] {
        if (aktifSayfa() == QLatin1String("tabPlasiyer") && pgcPlasiyer->currentWidget() == m_plsSiparisBakiye)
            m_plsSiparisBakiye->yenile();
    };
    connect(pgcPlasiyer, &QTabWidget::currentChanged, this, goster);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, goster);
}

void TfrmListeMain::SiparisBakiyeKontrol() {
    if (m_siparisBakiye->getir() == 0) return;
    m_siparisler->sayfalar()->setCurrentWidget(m_siparisBakiye);
    if (auto* b = findChild<QToolButton*>(QStringLiteral("btnSiparis"))) b->click();
    else sayfaAc(QStringLiteral("tabSiparis"));
}
