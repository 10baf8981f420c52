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
    m_takipDenetimi = std::make_unique<TakipDenetimi>();
    auto* musteri = new TakipListesiSayfasi(m_data.dbSirket, m_user, m_ui, m_siparisler->sayfalar());
    m_siparisler->sayfalar()->addTab(musteri, QStringLiteral("Takip Edilecek Stok Listesi"));
    musteri->girisYapildi = [this] { return oturumAcik; };
    connect(musteri, &TakipListesiSayfasi::siparisEkleIstendi, this, [this](const QString& stokKodu) { SiparisEkle(stokKodu); });
    if (auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer")))
        pgcPlasiyer->addTab(new TakipKontrolSayfasi(m_data.dbSirket, m_user, m_ui, pgcPlasiyer),
                            QStringLiteral("Takip Listesi Kontrol"));
}

void TfrmListeMain::TakipListesiDenetle(bool kendiliginden) {
    if (!oturumAcik || m_takipDenetimi->calisiyor()) return;
    // The arrivals are read off the window's thread; any failure leaves the timer stopped and
    // the tool button still runs the check.
    tmrTakipListesi.stop();
    const QString cari = m_user.CariKodu;
    const auto goster = [this, cari, kendiliginden](const ResultSet& gelenler) {
        if (m_kapaniyor || !oturumAcik) return;
        try {
            // The account changed meanwhile: its own list is checked next time.
            if (!gelenler.empty() && cari == m_user.CariKodu) {
                TTakipListesi takip(m_data.dbSirket, m_user, m_ui);
                TfrmTakipListesi dlg(takip, gelenler, this);
                if (kendiliginden) dlg.setProperty(Ui::kKendiliginden, true);
                m_ui.DialogAc(dlg);
            }
        } catch (const std::exception&) {
            return;
        }
        if (!m_kapaniyor) tmrTakipListesi.start();
    };
    m_takipDenetimi->baslat(m_data.dbSirket.connectionString(), cari, goster, [](const QString&) {});
}
