#pragma once
// Functions of the company database that the embedded database cannot hold as SQL text.
// They are added to every embedded connection opened after registerCompanyFunctions().

namespace companydb {

// Adds af_YaslandirmaToplami to the embedded connections opened from now on. Runs once per
// process; later calls do nothing.
//
// af_YaslandirmaToplami(CARI_KOD, BAKIYE, VADE, GUN): the overdue part of an account's balance.
// The balance (debit minus credit) is taken to consist of the account's latest debits: they are
// walked from the newest back, each covering part of the balance, and a debit whose due date
// (VADE_TARIHI, else its date) lies more than VADE days before today counts as overdue for the
// part it covers. Only debits of the last GUN days are walked; what the walked debits leave of
// the balance is older still and counts as overdue. A balance of 0 or less has nothing overdue.
// Rounded to 2 places.
void registerCompanyFunctions();

} // namespace companydb
