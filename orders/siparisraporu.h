#pragma once
// The printed order ("Yazdır" of the order detail window, Ctrl+P): the order's header, its
// lines with their prices, discounts and net amounts and its totals "Alt Toplamlar", through
// the report engine and its preview (print, "PDF olarak kaydet").

#include <memory>

class Rapor;
class ResultSet;
class TProgramUser;
class Ui;

namespace siparis {

// The template of the printed order (a resource of the orders library).
inline constexpr const char* kSiparisRaporu = ":/orders/raporlar/siparis.html";

// The report of one order: ust is its header row (the detail window's header statement),
// kalemler its lines (ap_SiparisDetayKalem). An order without a header prints its lines.
std::unique_ptr<Rapor> SiparisRaporu(const ResultSet& ust, const ResultSet& kalemler, const TProgramUser& user, Ui& ui);

} // namespace siparis
