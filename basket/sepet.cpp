/*
 * TSepet lists the current account's basket with ap_Sepet, keeps the rows and totals, and runs the
 * mark and delete statements. Yenile is the central step: it clears the old state, calls the
 * procedure under a longer timeout, writes the totals from its outputs, reads the attainable
 * totals when they are shown, and then calls yenilendi. Deletes go through sonraYenile, so the
 * list is refreshed even when the statement throws. The free functions fill totals without any
 * database work.
 */
#include "basket/sepet.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"

namespace {

// ap_Sepet may run long on a large basket.
constexpr int kSepetZamanAsimi = 90;

} // namespace

namespace sepet {

// For example, a gross of 1000, a discount of 100 and VAT of 180 give a subtotal of 900 and a
// grand total of 1080. satirIsk is only stored and takes no part in either sum.
void CiktilariYaz(SepetToplamlari& t, double brutTutar, double satirIsk, double toplamIsk, double kdv) {
    t.brut = brutTutar;
    t.iskonto = toplamIsk;
    t.satirIsk = satirIsk;
    t.araToplam = brutTutar - toplamIsk;
    t.kdv = kdv;
    t.genelToplam = brutTutar - toplamIsk + kdv;
}

void BosSepet(SepetToplamlari& t) {
    t.brut = 0;
    t.iskonto = 0;
    t.araToplam = 0;
    t.kdv = 0;
    t.genelToplam = 0;
}

ResultSet UrunSepetleri(Database& db, const QString& stokKodu) {
    return db.query(QStringLiteral("EXEC ap_StokSepetListesi :STOKKODU"), {{QStringLiteral("STOKKODU"), stokKodu}});
}

} // namespace sepet

// Only references are kept, so the database, user, settings and ui must outlive this object.
TSepet::TSepet(Database& db, TProgramUser& user, const TProperties& p, Ui& ui) : m_db(db), m_user(user), m_p(p), m_ui(ui) {}

QString TSepet::KarsilanabilirMetni() {
    return QStringLiteral("EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU");
}

QString TSepet::SatirSilMetni() { return QStringLiteral("EXEC ap_SepetDeleteID :KEY"); }

QString TSepet::SepetSilMetni() {
    return QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU");
}

// TumunuIsaretle passes !tumu. The user-basket form also limits the update to this user's
// plasiyermi, plasiyer_kodu and terminal_no.
QString TSepet::OnayMetni(bool kullaniciSepeti) {
    QString s = QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu");
    if (kullaniciSepeti)
        s += QStringLiteral("\nand plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no");
    return s;
}

QString TSepet::SatirOnayMetni() { return QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:inckeyno"); }

bool TSepet::karsilanabilirGorunur() const { return m_p.gorunum.SepetKarsilanabilir; }

// The same five named parameters feed ap_Sepet, the attainable-total query and the basket delete.
// TUMU chooses between the account's whole basket and the user's own.
Params TSepet::girdiler(bool tumu) const {
    return Params{{QStringLiteral("CARIKOD"), m_user.CariKodu},
                  {QStringLiteral("PLASIYERMI"), m_user.Plasiyermi},
                  {QStringLiteral("PLASIYERKODU"), m_user.PlasiyerKodu},
                  {QStringLiteral("TERMINALNO"), m_user.TerninalNo},
                  {QStringLiteral("TUMU"), tumu}};
}

// Rows and m_acik are cleared before the call, so if it throws, satirVar() is false and the old
// rows are not taken as current.
void TSepet::Yenile(bool tumu) {
    m_tumu = tumu;
    m_acik = false;
    m_satirlar = ResultSet();
    CallResult r;
    {
        // The block ends this object right after ap_Sepet, so the query for the attainable totals
        // runs outside it.
        const CommandTimeout z(m_db, kSepetZamanAsimi);
        r = m_db.call(QStringLiteral("ap_Sepet"), girdiler(tumu));
    }
    m_satirlar = r.rows;
    m_acik = true;
    // An empty listing zeroes only the five main totals; the line discount and the attainable
    // totals keep their earlier values.
    if (m_satirlar.empty()) {
        sepet::BosSepet(m_toplamlar);
    } else {
        if (karsilanabilirGorunur()) {
            const ResultSet k = m_db.query(KarsilanabilirMetni(), girdiler(tumu));
            // With no result row the attainable totals keep their earlier values. The grand total
            // is summed here, for example 500 + 90 = 590.
            if (!k.empty()) {
                const Row row = k.first();
                m_toplamlar.kToplam = row.number(QStringLiteral("TOPLAMTUTAR"));
                m_toplamlar.kKdv = row.number(QStringLiteral("KDVTUTAR"));
                m_toplamlar.kGenelToplam = m_toplamlar.kToplam + m_toplamlar.kKdv;
            }
        }
        sepet::CiktilariYaz(m_toplamlar, r.output(QStringLiteral("BRUTTUTAR")).toDouble(),
                            r.output(QStringLiteral("SATIRISK")).toDouble(), r.output(QStringLiteral("TOPLAMISK")).toDouble(),
                            r.output(QStringLiteral("KDV")).toDouble());
    }
    if (yenilendi) yenilendi();
}

// A failure of the relisting inside the catch is swallowed, so the original exception is the one
// rethrown. When f returns normally, including when the user declines the confirmation, Yenile
// runs once afterwards.
template <class F> void TSepet::sonraYenile(F&& f) {
    try {
        f();
    } catch (...) {
        // The basket is listed again also after a failed change; the error goes on.
        try {
            Yenile();
        } catch (...) {
        }
        throw;
    }
    Yenile();
}

// Returns before any statement when nothing is listed. onay is written as 1 or 0.
void TSepet::TumunuIsaretle(bool onay, bool tumu) {
    if (!satirVar()) return;
    Params p{{QStringLiteral("onay"), onay ? 1 : 0}, {QStringLiteral("cari_kodu"), m_user.CariKodu}};
    if (!tumu) {
        p.set(QStringLiteral("plasiyermi"), m_user.Plasiyermi);
        p.set(QStringLiteral("plasiyer_kodu"), m_user.PlasiyerKodu);
        p.set(QStringLiteral("terminal_no"), m_user.TerninalNo);
    }
    m_db.exec(OnayMetni(!tumu), p);
    Yenile();
}

// No satirVar check and no relisting here; the caller relists after its updates.
void TSepet::SatirIsaretle(int inckeyno, bool onay) {
    m_db.exec(SatirOnayMetni(), {{QStringLiteral("onay"), onay ? 1 : 0}, {QStringLiteral("inckeyno"), inckeyno}});
}

// silindi is set only after exec returns, so a declined confirmation gives false. An exception
// from exec reaches the caller after the relisting.
bool TSepet::SatirSil(int key) {
    if (!satirVar()) return false;
    bool silindi = false;
    sonraYenile([&] {
        if (!m_ui.OnayAl(u8("Satır silinecek eminmisiniz..."))) return;
        m_db.exec(SatirSilMetni(), {{QStringLiteral("KEY"), key}});
        silindi = true;
    });
    return silindi;
}

bool TSepet::SepetSil(bool tumu) {
    if (!satirVar()) return false;
    bool silindi = false;
    sonraYenile([&] {
        if (!m_ui.OnayAl(u8("Sepet silinecektir,Eminmisiniz?"))) return;
        m_db.exec(SepetSilMetni(), girdiler(tumu));
        silindi = true;
    });
    return silindi;
}
