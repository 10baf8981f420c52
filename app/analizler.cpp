// The main window's part in the salesman analyses: the analysis pages placed on the salesman
// page (orders, premiums, brand sales, collections and returns, searches, online customers),
// on the sales-support page (every salesman's premiums and brand sales, with the salesman
// pickers filled once the settings are loaded) and on the stock page (the account's own brand
// sales); a premium row opens the invoice detail window.

#include "analytics/analiz.h"
#include "analytics/analizsayfasi.h"
#include "app/anapencere.h"
#include "core/datamodule.h"
#include "core/session/oturumbildirici.h"
#include "core/ui.h"
#include "finance/faturadetay.h"

#include <QTabWidget>

void TfrmListeMain::analizSayfalariKur() {
    m_analiz = std::make_unique<TAnaliz>(m_data.dbSirket, m_user, m_p, m_ui);
    const auto yerlestir = [this](const char* sayfaAdi, QTabWidget* pgc) {
        const analiz::Tanim* t = analiz::TanimBul(QLatin1String(sayfaAdi));
        auto* s = new AnalizSayfasi(*m_analiz, *t, pgc);
        pgc->addTab(s, QString::fromUtf8(t->baslik));
        connect(s, &AnalizSayfasi::faturaAcIstendi, this,
                [this](const QString& no, const QString& cari, const QDateTime& tarih, const QString& isim) {
                    TFrmFaturaDetay d(m_data.dbSirket, m_p, m_ui, this);
                    d.FaturaNo = no;
                    d.CariKodu = cari;
                    d.fTarih = tarih;
                    d.setCariIsim(isim);
                    m_ui.DialogAc(d);
                });
        connect(&m_bildirim, &OturumBildirici::gorunurlukDegisti, s, &AnalizSayfasi::gorunurlukUygula);
        m_analizSayfalari.push_back(s);
    };
    auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    for (const char* ad :
         {"tabBugunSiparis", "tabPlasiyerPrim", "tabMarkaPlasiyerAnaliz", "tabTahsilatIadeAnaliz", "tabAramaSorgulama", "tabOnline"})
        yerlestir(ad, pgcPlasiyer);
    auto* pgcSatisDestek = findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"));
    for (const char* ad : {"tabPrim", "tabMarkaSatisAnaliz"}) yerlestir(ad, pgcSatisDestek);
    yerlestir("tabMarkaSatis", findChild<QTabWidget*>(QStringLiteral("pgcStok")));

    // The salesman pickers list the salesmen of the accounts once the database is open.
    connect(&m_bildirim, &OturumBildirici::ayarlarYuklendi, this, [this] {
        ResultSet plasiyerler;
        try {
            plasiyerler = m_analiz->Plasiyerler();
        } catch (const DatabaseError&) {
            // The pickers stay empty; their pages send nothing without a salesman.
            return;
        }
        for (AnalizSayfasi* s : m_analizSayfalari) s->plasiyerleriYukle(plasiyerler);
    });
}
