// The main window's part in placing an order: the action actHemenSiparis behind the basket
// page's "Sipariş Gönder", the order information dialog, and the overdue and cheque warnings
// that run at start, on a change of customer and (the overdue one) on an order.

#include "app/anapencere.h"

#include "basket/sepetsayfasi.h"
#include "core/datamodule.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "finance/finanssayfasi.h"
#include "finance/uyarilar.h"
#include "orders/siparisbilgi.h"
#include "orders/siparisgonder.h"

#include <QAction>

void TfrmListeMain::siparisKur() {
    m_vadeUyarilari = std::make_unique<TVadeUyarilari>(m_data.dbSirket, m_user, m_p, m_ui);
    m_siparisGonder = std::make_unique<TSiparisGonder>(m_data.dbSirket, m_user, m_p, m_ui);
    m_siparisGonder->sepetGirdisi = [this] { return siparisGirdisi(); };
    m_siparisGonder->vadeKontrol = [this] { VadeUyarisi(); };
    m_siparisGonder->siparisBilgisi = [this] { return siparisBilgisiSor(); };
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
