// What the ERP keeps for itself: the demo company, the ERP user of the salesmen and of the
// order transfer (the user and password the demo settings hand to the transfer), and the
// document series, each continuing after the numbers the demo's documents already use.

#include "companydb/generator/ortak.h"
#include "core/parolaozeti.h"

namespace companydb::detail {

void Generator::erp() {
    Stmt(m_db, "INSERT INTO TBLERPSIRKET (SIRKET) VALUES (?)").insert(erpCompany());
    Stmt(m_db, "INSERT INTO TBLERPKULLANICI (KULLANICI, PAROLA_OZETI) VALUES (?,?)")
        .insert(kDemoNetsisUser, ParolaOzeti(kDemoNetsisPassword.toString()));
    Stmt series(m_db, "INSERT INTO TBLERPSERI (SERI, BELGE_TIPI, SON_NO) VALUES (?,?,?)");
    // Sales orders of the demo are "A..." (TProperties.SeriNo), its waybills "I9...".
    series.insert("A", 7, m_orderNo);
    series.insert("A", 2, qint64(0));
    series.insert("I", 2, m_waybillNo + 900000);
}

} // namespace companydb::detail
