#pragma once
// The coded cells that every product grid (search, basket and the lists to come) draws alike:
// the purchase and basket history codes that have an icon, the colours of the balance cells
// and the row styles of campaign and coloured products.

#include <QColor>
#include <QStringList>

class TProperties;

namespace urunhucresi {

// The codes of the purchase and basket history that have an icon.
const QStringList& GecmisKodlari();

// Cell colours of a balance column.
struct HucreRengi {
    QColor zemin;
    QColor yazi;
    bool operator==(const HucreRengi&) const = default;
};
// anaKolon: the main balance column (stok_bakiye); fabrikaStok: TSTOKDURUM.
HucreRengi BakiyeRengi(double bakiye, bool anaKolon, bool fabrikaStok);

// Row style: 0 none, 1..3 the colour styles of RENK1..3, 4 the campaign style. Later rules
// win: campaign when KAMPANYA > 0, then colour style when RENK1 is 1..3.
enum SatirStili { StilYok = 0, StilRenk1 = 1, StilRenk2 = 2, StilRenk3 = 3, StilKampanya = 4 };
SatirStili SatirStiliSec(int kampanya, int renk);
// The background of a row style; invalid for none or a colour style whose setting is empty.
QColor SatirZemini(SatirStili stil, const TProperties& p);

} // namespace urunhucresi
