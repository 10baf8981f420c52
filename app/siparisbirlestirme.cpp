// The waybill dialog of the main window: open order balances of one account into one ERP
// waybill, from the sales-support "İşlemler" tab, the order detail window's transfer, the
// balance requests and the ready-to-ship list.

#include "orders/siparisbirlestirme.h"

#include "app/anapencere.h"
#include "core/ui.h"
#include "orders/aktarim.h"
#include "orders/erp/raporluyazici.h"

#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

void TfrmListeMain::siparisBirlestirmeKur() {
    if (QPushButton* b = islemDugmesi("btnSiparisIrsaliye", "Sipariş İrsaliyeleştirme"))
        connect(b, &QPushButton::clicked, this, [this] { SiparisBirlestirmeAc(); });
}

void TfrmListeMain::SiparisBirlestirmeAc(const QString& cariKodu, bool talepten) {
    RaporluBelgeYazici yazici(m_ui, this);
    TfrmSiparisBirlestirme d(m_data, m_user, m_p, m_ui, AktarimErpAyarlari(m_data, &yazici), this);
    if (!cariKodu.isEmpty()) d.cariIcinAc(cariKodu, talepten);
    m_ui.DialogAc(d);
}
