/*
 * Holds the fixed rules that the product grids share: the history codes that have an icon, the
 * colours of a balance cell, and the row style with its background. SatirStiliSec's result goes
 * into SatirZemini, which reads the colours from the properties.
 */
#include "ui/grid/urunhucresi.h"

#include "core/properties.h"

namespace urunhucresi {

const QStringList& GecmisKodlari() {
    static const QStringList kodlar = {QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),
                                       QStringLiteral("4"),   QStringLiteral("12"),  QStringLiteral("13"),
                                       QStringLiteral("14"),  QStringLiteral("23"),  QStringLiteral("24"),
                                       QStringLiteral("34"),  QStringLiteral("123"), QStringLiteral("124"),
                                       QStringLiteral("234"), QStringLiteral("1234")};
    return kodlar;
}

HucreRengi BakiyeRengi(double bakiye, bool anaKolon, bool fabrikaStok) {
    // Any positive balance is green. Zero or less is red with white text, except in the main
    // column with factory stock, where it is blue.
    if (bakiye > 0) return {QColor(121, 255, 121), QColor(Qt::black)};
    if (anaKolon && fabrikaStok) return {QColor(9, 154, 233), QColor(Qt::black)};
    return {QColor(255, 91, 91), QColor(Qt::white)};
}

SatirStili SatirStiliSec(int kampanya, int renk) {
    SatirStili s = StilYok;
    if (kampanya > 0) s = StilKampanya;
    // Checked after the campaign, so it overrides it: kampanya 2 with renk 3 gives StilRenk3, with
    // renk 5 StilKampanya.
    if (renk >= 1 && renk <= 3) s = SatirStili(renk);
    return s;
}

QColor SatirZemini(SatirStili stil, const TProperties& p) {
    switch (stil) {
    case StilKampanya: return p.FP_GridKmpColor;
    case StilRenk1: return p.gorunum.Renk1;
    case StilRenk2: return p.gorunum.Renk2;
    case StilRenk3: return p.gorunum.Renk3;
    case StilYok: break;
    }
    return QColor();
}

} // namespace urunhucresi
