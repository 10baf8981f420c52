// The waybill dialog of the main window: open order balances of one account into one ERP
// waybill.

#include "app/anapencere.h"

void TfrmListeMain::SiparisBirlestirmeAc(const QString& cariKodu, bool talepten) {
    Q_UNUSED(cariKodu);
    Q_UNUSED(talepten);
}
