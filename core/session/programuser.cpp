/*
 * Loads an account from VW_CARI into the session and builds what the main window shows for it.
 * MusteriYukle sets CariKodu and the account fields (clearing them for an unknown account), then
 * builds the display through EkranBilgisi and only afterwards signals cariDegisti, so listeners
 * see the new values.
 */
#include "core/session/programuser.h"

#include "core/db/database.h"
#include "core/session/oturumbildirici.h"

MusteriGorunumu TProgramUser::MusteriYukle(Database& db, const QString& cariKod, int terminalNo,
                                           const QString& ekBilgi) {
    // The status bar's terminal comes from the session's TerninalNo, not this argument.
    Q_UNUSED(terminalNo);
    const ResultSet rs = db.query(QStringLiteral("select * from VW_CARI") + QLatin1Char('\n')
                                      + QStringLiteral("where cari_kod=:cari_kod"),
                                  {{QStringLiteral("cari_kod"), cariKod}});
    // The code is stored even when VW_CARI has no such account.
    CariKodu = cariKod;
    if (rs.empty()) {
        // An unknown account leaves the session with the code and empty account data.
        Cariisim.clear();
        CariAdres.clear();
        CariIl.clear();
        CariIlce.clear();
        CariTel.clear();
        Durumu.clear();
        AyniCari.clear();
        KargoLimitAktif = false;
        KosulKodu.clear();
    } else {
        const Row r = rs.first();
        Cariisim = r.text(QStringLiteral("cari_isim"));
        CariAdres = r.text(QStringLiteral("adres1"));
        CariIl = r.text(QStringLiteral("il"));
        CariIlce = r.text(QStringLiteral("ilce"));
        CariTel = r.text(QStringLiteral("tel1"));
        Durumu = r.text(QStringLiteral("cari_durumu"));
        AyniCari = r.text(QStringLiteral("AYNICARI"));
        KargoLimitAktif = r.boolean(QStringLiteral("IS_KARGOLIMIT"));
        KosulKodu = r.text(QStringLiteral("KOSUL_KODU"));
    }
    const MusteriGorunumu g = EkranBilgisi(ekBilgi);
    // Without a notifier set, no page is told of the change.
    if (bildirici) Q_EMIT bildirici->cariDegisti();
    return g;
}

// The panels always come in the same order; with Cariisim "ABC" and ekBilgi " (2)" the name bar
// reads "ABC (2)", and an empty KosulKodu still gives the panel "K1 : ".
MusteriGorunumu TProgramUser::EkranBilgisi(const QString& ekBilgi) const {
    MusteriGorunumu g;
    g.MusteriAdi = Cariisim + ekBilgi;
    g.DurumPanelleri = {
        QString(QStringLiteral("Kodu : ") + CariKodu),
        QString(QStringLiteral("Ünvanı : ") + Cariisim),
        QString(QStringLiteral("Terminal No: ") + QString::number(TerninalNo)),
        QString(QStringLiteral("K1 : ") + KosulKodu),
        QString(QStringLiteral("Tel: ") + CariTel),
    };
    return g;
}
