#pragma once
// The password re-entry "Şifrenizi giriniz..": the signed-in user's code is shown, the
// password is typed and checked against the customer's stored password; a wrong one is refused
// with "Gridiğiniz bilgiler yanlış tekrar deneyiniz.." and the dialog stays open.

class QWidget;
class TCariHareket;
class TProgramUser;
class Ui;

// True when the dialog ended with the right password.
bool IslemSorgu(TCariHareket& cari, const TProgramUser& user, Ui& ui, QWidget* parent);
