#pragma once
// The printed basket ("Yazdır" on the basket page, Ctrl+P): the listed lines of the basket with
// their prices, discounts and net amounts and the totals "Alt Toplamlar" as the page shows
// them, through the report engine and its preview (print, "PDF olarak kaydet").

#include <QDateTime>

#include <memory>

class Rapor;
class TProgramUser;
class TSepet;
class Ui;

namespace sepet {

// The template of the printed basket (a resource of the basket library).
inline constexpr const char* kSepetRaporu = ":/basket/raporlar/sepet.html";

// The report of the basket as it is listed now, for the session's account, dated zaman.
std::unique_ptr<Rapor> SepetRaporu(const TSepet& sepet, const TProgramUser& user, Ui& ui,
                                   const QDateTime& zaman = QDateTime::currentDateTime());

} // namespace sepet
