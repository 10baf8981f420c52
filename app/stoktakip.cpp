// The main window's part in the tracking list: the customer's list on the orders page, the
// salesman's view of his customers' lists, and the arrival check of the timer and of the tool
// button "Takip Listesi Denetle".

#include "app/anapencere.h"
#include "catalogue/takip.h"
#include "catalogue/takippencereleri.h"
#include "core/datamodule.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "orders/siparislistesi.h"

#include <QDialog>
#include <QStackedWidget>
#include <QTabWidget>

void TfrmListeMain::takipListesiKur() {
    auto* musteri = new TakipListesiSayfasi(m_data.dbSirket, m_user, m_ui, m_siparisler->sayfalar());
    m_siparisler->sayfalar()->addTab(musteri, QStringLiteral("Takip Edilecek Stok Listesi"));
    musteri->girisYapildi = [this] { return oturumAcik; };
    connect(musteri, &TakipListesiSayfasi::siparisEkleIstendi, this, [this](const QString& stokKodu) { SiparisEkle(stokKodu); });
    if (auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer")))
        pgcPlasiyer->addTab(new TakipKontrolSayfasi(m_data.dbSirket, m_user, m_ui, pgcPlasiyer),
                            QStringLiteral("Takip Listesi Kontrol"));
}

void TfrmListeMain::TakipListesiDenetle(bool kendiliginden) {
    if (!oturumAcik) return;
    // Any failure leaves the timer stopped; the tool button still runs the check.
    tmrTakipListesi.stop();
    try {
        TTakipListesi takip(m_data.dbSirket, m_user, m_ui);
        const ResultSet gelenler = takip.Gelenler();
        if (!gelenler.empty()) {
            TfrmTakipListesi dlg(takip, gelenler, this);
            if (kendiliginden) dlg.setProperty(Ui::kKendiliginden, true);
            m_ui.DialogAc(dlg);
        }
    } catch (const std::exception&) {
        return;
    }
    if (!m_kapaniyor) tmrTakipListesi.start();
}
