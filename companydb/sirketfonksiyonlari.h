#pragma once
// Functions of the company database that the embedded database cannot hold as SQL text.
// They are added to every embedded connection opened after registerCompanyFunctions().

namespace companydb {

// Adds the company functions to the embedded connections opened from now on. Runs once per
// process; later calls do nothing. The price context of the search and the basket
// (VW_CARIFIYAT) uses them, so every program that opens a company database calls this first.
//
// af_StokDurum(bakiye, kritik, malkabul, yoldaki, fabrika, siparisIle, arayiniz): the stock
// status code of a product in one warehouse ("1VAR" ... "5YOK"), the rules of VW_STOKDURUM.
// af_IskontoluFiyat(liste, o1 ... o7): a list price after the seven discount percents.
//
// af_YaslandirmaToplami(CARI_KOD, BAKIYE, VADE, GUN): the overdue part of an account's balance.
// The balance (debit minus credit) is taken to consist of the account's latest debits: they are
// walked from the newest back, each covering part of the balance, and a debit whose due date
// (VADE_TARIHI, else its date) lies more than VADE days before today counts as overdue for the
// part it covers. Only debits of the last GUN days are walked; what the walked debits leave of
// the balance is older still and counts as overdue. A balance of 0 or less has nothing overdue.
// Rounded to 2 places.
//
// af_EBelge(BELGE_NO, CARI_KOD): the number of electronic documents of an invoice of the
// account (TB_EBELGE); 0 when either is NULL.
void registerCompanyFunctions();

} // namespace companydb
