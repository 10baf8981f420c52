// The main window's part in orders: the customer's order lists, the approval list and its list
// transfer, the action actHemenSiparis behind the basket page's "Sipariş Gönder", the order
// information dialog and the prepayment path, and the overdue and cheque warnings that run at
// start, on a change of customer and (the overdue one) on an order.

#include "app/anapencere.h"

#include "basket/sepetsayfasi.h"
#include "core/datamodule.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "finance/finanssayfasi.h"
#include "finance/sanalpos.h"
#include "finance/sanalpossayfasi.h"
#include "finance/uyarilar.h"
#include "orders/aktarim.h"
#include "orders/erp/raporluyazici.h"
#include "orders/siparisbilgi.h"
#include "orders/siparisdetay.h"
#include "orders/siparisgonder.h"
#include "orders/siparislistesi.h"
#include "orders/siparisonay.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QStackedWidget>
#include <QTabWidget>

void TfrmListeMain::siparisKur() {
    siparisSayfasiKur();
    siparisOnaySayfasiKur();
    m_vadeUyarilari = std::make_unique<TVadeUyarilari>(m_data.dbSirket, m_user, m_p, m_ui);
    m_siparisGonder = std::make_unique<TSiparisGonder>(m_data.dbSirket, m_user, m_p, m_ui);
    m_siparisGonder->sepetGirdisi = [this] { return siparisGirdisi(); };
    m_siparisGonder->vadeKontrol = [this] { VadeUyarisi(); };
    m_siparisGonder->siparisBilgisi = [this] { return siparisBilgisiSor(); };
    m_siparisGonder->onOdeme = [this](const SiparisGirdisi& g, bool nakliye) { return siparisOdemesi(g, nakliye); };
    m_siparisGonder->kaydedildi = [this] {
        m_sepet->notuTemizle();
        m_sepet->yenile();
    };
    actHemenSiparis = new QAction(QStringLiteral("Sipariş Gönder"), this);
    actHemenSiparis->setObjectName(QStringLiteral("actHemenSiparis"));
    addAction(actHemenSiparis);
    connect(actHemenSiparis, &QAction::triggered, this, [this] { m_siparisGonder->Gonder(); });
    connect(m_sepet, &SepetSayfasi::siparisGonderIstendi, actHemenSiparis, &QAction::trigger);
}

// The customer's own orders on the orders page.
void TfrmListeMain::siparisSayfasiKur() {
    QWidget* page = sayfa(QStringLiteral("tabSiparis"));
    m_siparisler = new SiparisSayfasi(m_data.dbSirket, m_user, m_ui, page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(m_siparisler);
}

// The approval list, first page of the sales-support page.
void TfrmListeMain::siparisOnaySayfasiKur() {
    auto* pgcSatisDestek = findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"));
    m_siparisOnay = new SiparisOnaySayfasi(m_data.dbSirket, m_user, m_ui, pgcSatisDestek);
    pgcSatisDestek->insertTab(0, m_siparisOnay, QStringLiteral("Sipariş Onay"));
    pgcSatisDestek->setCurrentIndex(0);
    m_siparisOnay->bakiliyor = [this, pgcSatisDestek] {
        return aktifSayfa() == QLatin1String("tabSatisDestek") && pgcSatisDestek->currentWidget() == m_siparisOnay
               && QApplication::applicationState() == Qt::ApplicationActive;
    };
    m_siparisOnay->netsiseAktar = [this] { listeAktar(); };
    m_siparisOnay->detayAc = [this](qint64 no) { siparisDetayAc(no); };
    connect(m_siparisOnay, &SiparisOnaySayfasi::duyuru, this, [this](bool ses, bool mesaj, const QString& metin, int adet) {
        if (ses) BildirimSesiCal();
        if (mesaj) PopupMessage(metin, adet);
    });
    // Shown to the user (its page or its tab brought forward): the list as it is now.
    const auto goster = [this, pgcSatisDestek] {
        if (oturumAcik && aktifSayfa() == QLatin1String("tabSatisDestek") && pgcSatisDestek->currentWidget() == m_siparisOnay)
            m_siparisOnay->yenile(false);
    };
    connect(pgcSatisDestek, &QTabWidget::currentChanged, this, goster);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, goster);
}

void TfrmListeMain::SiparisOnayKontrol() { m_siparisOnay->yenile(true); }

void TfrmListeMain::listeAktar() {
    const bool zamanliydi = tmrSiparisOnay.isActive();
    tmrSiparisOnay.stop();
    QList<TSiparisAktarim::SeciliSiparis> secili;
    for (const auto& [no, kilitli] : m_siparisOnay->secilenler()) secili.push_back({no, kilitli});
    RaporluBelgeYazici yazici(m_ui, this);
    TSiparisAktarim aktarim(m_data.dbSirket, m_user, m_p, m_ui, AktarimErpAyarlari(m_data, &yazici));
    // A failure ends the run (the orders done stay done) and goes to the error window; the
    // timer runs again only after a completed run.
    if (aktarim.ListeAktar(secili) != TSiparisAktarim::ListeSonucu::Tamamlandi) return;
    m_siparisOnay->yenile(false);
    if (zamanliydi) tmrSiparisOnay.start();
}

void TfrmListeMain::siparisDetayAc(qint64 siparisNo) {
    RaporluBelgeYazici yazici(m_ui, this);
    TFrmSiparisDetay d(m_data.dbSirket, m_user, m_p, m_ui, AktarimErpAyarlari(m_data, &yazici), siparisNo, this);
    d.yaslandirmaAc = [this](const QString& cariKod) { m_finans->YaslandirmaRaporu(cariKod); };
    // After the transfer, the account's order balances into a waybill.
    d.irsaliyeyeCevir = [this](const QString& cariKodu) { SiparisBirlestirmeAc(cariKodu, false); };
    m_ui.DialogAc(d);
}

// The basket as the page shows it, a pending mark written first.
SiparisGirdisi TfrmListeMain::siparisGirdisi() {
    m_sepet->onayYaz();
    SiparisGirdisi g;
    g.genelToplam = m_sepet->toplamlar().genelToplam;
    g.tumu = m_sepet->sepetSecimi() == 1;
    g.siparisNot = m_sepet->siparisNotu();
    const SubeItem sube = m_sepet->sevkiyatYeri();
    g.subeDegeri = sube.value;
    g.subeBasligi = sube.caption;
    g.depoKodu = sube.tag;
    g.sepetAcik = m_sepet->sepet().acik();
    g.satirVar = m_sepet->sepet().satirVar();
    return g;
}

// Payment first: the order's payment request for the amount the company database asks, and the
// POS page of its number; the basket stays for the payment page to complete.
bool TfrmListeMain::siparisOdemesi(const SiparisGirdisi& g, bool nakliye) {
    const TSanalPos::Yonlendirme y = m_sanalPos->sanalPos().OdemeyeYonlendir(g.genelToplam, nakliye);
    if (!y.gerekli) return false;
    OdemeIstegi istek;
    istek.tumu = g.tumu;
    istek.siparisNot = g.siparisNot;
    istek.nakliye = nakliye;
    istek.subeKodu = g.subeDegeri.left(1);
    istek.depoKodu = QString::number(g.depoKodu);
    istek.tutar = y.tutar;
    m_sanalPos->SiparisOdemesi(istek);
    return true;
}

SiparisBilgisi TfrmListeMain::siparisBilgisiSor() {
    TfrmSiparisBilgi dialog(m_data.dbSirket, m_user, m_p, m_ui, this);
    SiparisBilgisi b;
    b.onay = m_ui.DialogAc(dialog) == QDialog::Accepted;
    b.sevkFirma = dialog.sevkTipi();
    b.bakiyeTakip = dialog.bakiyeTakip();
    return b;
}

void TfrmListeMain::VadeUyarisi() { m_vadeUyarilari->VadeKontrol(); }

void TfrmListeMain::CekSenetUyarisi() {
    // The cheques due today stay in the pending-documents list until it is listed again.
    if (auto rows = m_vadeUyarilari->CekSenetUyari()) m_finans->evrakGoster(std::move(*rows));
}
