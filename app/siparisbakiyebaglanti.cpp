// The main window's part in the back office's work on open order balances: the request list,
// "Sevke Hazır" and "Sevk Edilemeyen" on the sales-support page, and the closing dialogs
// opened from its "İşlemler" tab and from the request list.

#include "app/anapencere.h"
#include "core/datamodule.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "orders/aktarim.h"
#include "orders/erp/raporluyazici.h"
#include "orders/sevkhazir.h"
#include "orders/siparisbakiyeislem.h"
#include "orders/sipariskapatmaformu.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <utility>

// Without the sales-support tab widget nothing here is built, including the closing buttons.
// Otherwise three tabs are appended after the existing ones.
void TfrmListeMain::destekBakiyeKur() {
    auto* pgcSatisDestek = findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"));
    if (!pgcSatisDestek) return;
    // Reads oturumAcik each time it is called, so the pages see sign-ins made after setup.
    const auto girisYapildi = [this] { return oturumAcik; };

    auto* islemler = new SiparisBakiyeIslemSayfasi(m_data.dbSirket, m_user, m_ui, pgcSatisDestek);
    islemler->girisYapildi = girisYapildi;
    pgcSatisDestek->addTab(islemler, QStringLiteral("Sipariş Bakiye İşlemleri"));
    // Opened from the request list, closing and merging pass talepten as true. The shipping lists
    // open merging with false.
    connect(islemler, &SiparisBakiyeIslemSayfasi::kapatmaIstendi, this,
            [this](const QString& cari) { SiparisKapatmaAc(cari, true); });
    connect(islemler, &SiparisBakiyeIslemSayfasi::birlestirmeIstendi, this,
            [this](const QString& cari) { SiparisBirlestirmeAc(cari, true); });

    QList<SevkListesiSayfasi*> sevk;
    // One page class serves both lists, differing only in the list type.
    for (const auto& [tur, baslik] : {std::pair{TSevkListesi::Tur::SevkeHazir, QStringLiteral("Sevke Hazır")},
                                      std::pair{TSevkListesi::Tur::SevkEdilemeyen, QStringLiteral("Sevk Edilemeyen")}}) {
        auto* s = new SevkListesiSayfasi(m_data.dbSirket, tur, pgcSatisDestek);
        s->girisYapildi = girisYapildi;
        pgcSatisDestek->addTab(s, baslik);
        connect(s, &SevkListesiSayfasi::birlestirmeIstendi, this,
                [this](const QString& cari) { SiparisBirlestirmeAc(cari, false); });
        sevk << s;
    }

    // Brought forward (their tab or the sales-support page): the lists as they are now.
    const auto goster = [this, pgcSatisDestek, islemler, sevk] {
        if (!oturumAcik || aktifSayfa() != QLatin1String("tabSatisDestek")) return;
        QWidget* onde = pgcSatisDestek->currentWidget();
        if (onde == islemler) islemler->yenile();
        for (SevkListesiSayfasi* s : sevk)
            if (onde == s) s->yenile();
    };
    connect(pgcSatisDestek, &QTabWidget::currentChanged, this, goster);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, goster);

    // The closing dialogs, on the "İşlemler" tab.
    const auto dugme = [this](const char* ad, const char* metin) { return islemDugmesi(ad, metin); };
    connect(dugme("btnSiparisKapatma", "Sipariş Kapatma"), &QPushButton::clicked, this, [this] { SiparisKapatmaAc(); });
    connect(dugme("btnMarkaSiparisKapatma", "Marka Bazında Sipariş Kapatma"), &QPushButton::clicked, this,
            [this] { MarkaSiparisKapatmaAc(); });
}

// yazici is declared before the dialog, so it is destroyed after it. Its address is handed to
// AktarimErpAyarlari for the dialog's use. An empty account code opens the dialog with no account
// preselected.
void TfrmListeMain::SiparisKapatmaAc(const QString& cariKodu, bool talepten) {
    RaporluBelgeYazici yazici(m_ui, this);
    TfrmSiparisKapatma dlg(m_data.dbSirket, m_user, m_p, m_ui, AktarimErpAyarlari(m_data, &yazici), this);
    if (!cariKodu.isEmpty()) dlg.cariIleAc(cariKodu, talepten);
    m_ui.DialogAc(dlg);
}

// The same printer-before-dialog order as SiparisKapatmaAc, but with no account to preselect.
void TfrmListeMain::MarkaSiparisKapatmaAc() {
    RaporluBelgeYazici yazici(m_ui, this);
    TfrmMarkaSiparisKapatma dlg(m_data.dbSirket, m_user, m_p, m_ui, AktarimErpAyarlari(m_data, &yazici), this);
    m_ui.DialogAc(dlg);
}
