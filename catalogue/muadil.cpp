/*
 * Supports the equivalents window and the editors for equivalence and complement groups. TMuadil
 * lists a group's stock through a stored procedure and writes an order into the basket, either
 * inserting a line or replacing the quantity of the existing one. TStokMuadil groups and ungroups
 * stock codes by MUADILID and releases any code left alone in its former group. TTamamlayiciTanim
 * maintains complement groups and their members. Checks show a message through Ui or ask for
 * confirmation before writing, and the multi-statement writes run inside a Transaction that is
 * committed at the end.
 */
#include "catalogue/muadil.h"

#include "core/properties.h"
#include "core/sepetyazimi.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/ui.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// The codes once each, in the order given, without empty ones.
QStringList tekil(const QStringList& kodlar) {
    // Case is ignored through toUpper, while the first spelling seen is kept; for example " ab",
    // "AB" and "" give just "ab".
    QStringList out;
    QSet<QString> gorulen;
    for (const QString& k : kodlar) {
        const QString t = k.trimmed();
        if (t.isEmpty() || gorulen.contains(t.toUpper())) continue;
        gorulen.insert(t.toUpper());
        out << t;
    }
    return out;
}

} // namespace

namespace muadil {

QString MinimumKatMesaji() { return QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"); }

// Both values are rounded up before the test, and a minimum of 0 or less imposes no rule. With a
// minimum of 6, 12 passes, 14 fails, and 11.2 rounds to 12 and passes.
bool MinimumKati(double miktar, double minSiparis) {
    const double enAz = std::ceil(minSiparis);
    if (enAz <= 0) return true;
    return std::fmod(std::ceil(miktar), enAz) == 0;
}

// Each code is converted with TurkceCevir and quoted with sqlQuote, then the codes are joined by
// commas inside parentheses with a leading space; an empty list gives " ()".
QString TamamlayiciListesi(const QStringList& kodlar) {
    QStringList parcalar;
    for (const QString& k : kodlar) parcalar << sqlQuote(TurkceCevir(k));
    return QStringLiteral(" (") + parcalar.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace muadil

// ---- the equivalents window and the complement list ----

TMuadil::TMuadil(Database& db, TProgramUser& user, const TProperties& p, Ui& ui) : m_db(db), m_user(user), m_p(p), m_ui(ui) {}

ResultSet TMuadil::MuadilStok(const QString& muadilId) {
    return m_db.query(QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"),
                      {{QStringLiteral("CARIKOD"), m_user.CariKodu},
                       {QStringLiteral("MUADILID"), muadilId},
                       {QStringLiteral("ISPLASIYER"), m_user.plasiyer()}});
}

// Returns MiktarOdak when the quantity is not a multiple of the minimum (with a message) or is
// below 1 (without one); otherwise writes the basket line and returns Yazildi.
TMuadil::Siparis TMuadil::SiparisVer(const QString& stokKodu, double miktar, double minSiparis) {
    if (!muadil::MinimumKati(miktar, minSiparis)) {
        m_ui.MesajGoster(muadil::MinimumKatMesaji(), Ui::Dikkat);
        return Siparis::MiktarOdak;
    }
    // Checked after the multiple rule: with a minimum of 1, a quantity of 0.5 rounds up to 1,
    // passes that test, and stops here without a message.
    if (miktar < 1) return Siparis::MiktarOdak;
    const bool plasiyer = m_user.plasiyer();
    // kayit_id is the salesman code for a salesman and the customer code otherwise.
    Params prm{{QStringLiteral("miktar"), miktar},
               {QStringLiteral("plasiyermi"), m_user.Plasiyermi},
               {QStringLiteral("plasiyer_kodu"), m_user.PlasiyerKodu},
               {QStringLiteral("terminal_no"), m_user.TerninalNo},
               {QStringLiteral("kayit_id"), plasiyer ? m_user.PlasiyerKodu : m_user.CariKodu}};
    // The existing line is looked up only by stock code and customer code, so at most the first
    // match is updated.
    const ResultSet satir = m_db.query(
        QStringLiteral("SELECT inckeyno,miktar,kayit_id,cep_isk,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
                       "and cari_kodu=:cari_kodu"),
        {{QStringLiteral("stok_kodu"), stokKodu}, {QStringLiteral("cari_kodu"), m_user.CariKodu}});
    if (satir.empty()) {
        // A new line gets 0 for cep_isk and OZELFIYAT and an empty sp_not.
        prm.set(QStringLiteral("cari_kodu"), m_user.CariKodu);
        prm.set(QStringLiteral("stok_kodu"), stokKodu);
        prm.set(QStringLiteral("cep_isk"), 0.0);
        prm.set(QStringLiteral("sp_not"), QString());
        prm.set(QStringLiteral("OZELFIYAT"), 0.0);
        m_db.exec(sepet::InsertMetni(), prm);
    } else {
        // The old quantity is replaced; the line keeps its discount, note and special price.
        const Row r = satir.first();
        prm.set(QStringLiteral("cep_isk"), r.number(QStringLiteral("cep_isk")));
        prm.set(QStringLiteral("sp_not"), r.text(QStringLiteral("sp_not")));
        prm.set(QStringLiteral("OZELFIYAT"), r.number(QStringLiteral("OZELFIYAT")));
        // inckeyno selects the line that UpdateMetni rewrites.
        prm.set(QStringLiteral("inckeyno"), r.integer(QStringLiteral("inckeyno")));
        m_db.exec(sepet::UpdateMetni(), prm);
    }
    return Siparis::Yazildi;
}

// The window closes after an order unless MuadilCokluEkleme is set.
bool TMuadil::siparisSonrasiKapanir() const { return !m_p.MuadilCokluEkleme; }

ResultSet TMuadil::TamamlayiciGruplari(const QString& stokKodu) {
    return m_db.query(QStringLiteral("select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu"),
                      {{QStringLiteral("stok_kodu"), stokKodu}});
}

QStringList TMuadil::GrupUyeleri(qint64 tamamlayiciId) {
    QStringList kodlar;
    for (const Row& r : m_db.query(QStringLiteral("select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id"),
                                   {{QStringLiteral("id"), tamamlayiciId}}))
        kodlar << r.text(0);
    return kodlar;
}

// ---- equivalence groups ----

TStokMuadil::TStokMuadil(Database& db, Ui& ui) : m_db(db), m_ui(ui) {}

QStringList TStokMuadil::Markalar() {
    QStringList out;
    for (const Row& r : m_db.query(QStringLiteral("EXEC ap_Marka"))) out << r.text(QStringLiteral("MARKA"));
    return out;
}

// The first 64 rows are fetched into satirlar and the stream is kept in akis for the rest. When
// the stream is already at its end, akis is reset, so an empty akis means every row is in
// satirlar.
TStokMuadil::Sonuc TStokMuadil::Bul(const QString& metin, const QString& marka, const QString& muadilId) {
    Sonuc s;
    s.akis = m_db.stream(QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"),
                         {{QStringLiteral("METIN"), metin}, {QStringLiteral("MARKA"), marka}, {QStringLiteral("MUADILID"), muadilId}});
    s.satirlar = ResultSet(s.akis->columns());
    s.akis->fetch(s.satirlar, 64);
    if (s.akis->atEnd()) s.akis.reset();
    return s;
}

// Runs one query per code and stays index-aligned with kodlar; a code with no stock card gets 0,
// the same as an ungrouped one.
QList<qint64> TStokMuadil::gruplari(const QStringList& kodlar) {
    QList<qint64> out;
    for (const QString& k : kodlar) {
        const ResultSet r = m_db.query(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU =:KOD"),
                                       {{QStringLiteral("KOD"), k}});
        out << (r.empty() ? 0 : r.first().integer(0));
    }
    return out;
}

// For each distinct non-zero former group, if exactly one card still carries that id, the id is
// cleared and the code reported. Groups with zero or several remaining members are left alone. For
// example, if group 5 held A, B and C and A and B move to a new group, C is released.
QStringList TStokMuadil::tekKalanlariCoz(const QList<qint64>& gruplar) {
    QStringList cozulen;
    QSet<qint64> bakilan;
    for (qint64 g : gruplar) {
        if (g == 0 || bakilan.contains(g)) continue;
        bakilan.insert(g);
        const ResultSet uyeler = m_db.query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID =:MUID"),
                                            {{QStringLiteral("MUID"), g}});
        if (uyeler.rowCount() != 1) continue;
        const QString kod = uyeler.first().text(0);
        m_db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD"), {{QStringLiteral("KOD"), kod}});
        cozulen << kod;
    }
    return cozulen;
}

namespace {
QString cozulenSatiri(const QStringList& cozulen) {
    if (cozulen.isEmpty()) return QString();
    return QStringLiteral("\nGrubunda tek kalan stok da muadillikten çıkarıldı: ") + cozulen.join(QStringLiteral(", "));
}
} // namespace

bool TStokMuadil::MuadilYap(const QStringList& secilen) {
    const QStringList kodlar = tekil(secilen);
    // At least two distinct codes are needed after trimming and removing duplicates.
    if (kodlar.size() < 2) {
        m_ui.MesajGoster(QStringLiteral("Muadil grubu için en az iki stok seçmelisiniz.."), Ui::Dikkat);
        return false;
    }
    const QList<qint64> eski = gruplari(kodlar);
    // The selection is one whole group already: a new number would change nothing.
    if (eski.first() != 0 && std::all_of(eski.cbegin(), eski.cend(), [&](qint64 g) { return g == eski.first(); })) {
        // Equal ids are not enough on their own. Group 5 holding A, B and C with A and B selected
        // gives a count of 3, not 2, so the regrouping still goes ahead and splits off C.
        const qint64 uyeSayisi = m_db.query(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID =:MUID"),
                                            {{QStringLiteral("MUID"), eski.first()}})
                                     .first()
                                     .integer(0);
        if (uyeSayisi == kodlar.size()) {
            m_ui.MesajGoster(QStringLiteral("Seçilen stoklar zaten aynı muadil grubunda.."), Ui::Dikkat);
            return false;
        }
    }
    if (!m_ui.OnayAl(QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz"))) return false;
    QStringList cozulen;
    {
        // The next number is read under the write lock, so two users never get the same one.
        Transaction tx(m_db);
        const ResultSet sonraki = m_db.query(QStringLiteral("SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)"));
        // The new id is at least 1, even when the result is empty or reads 0.
        const qint64 yeni = std::max<qint64>(1, sonraki.empty() ? 0 : sonraki.first().integer(0));
        for (const QString& k : kodlar)
            m_db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD"),
                      {{QStringLiteral("MUID"), yeni}, {QStringLiteral("KOD"), k}});
        // Runs in the same transaction after the new ids are written, so the former groups are
        // counted without the codes that moved.
        cozulen = tekKalanlariCoz(eski);
        tx.commit();
    }
    m_ui.MesajGoster(QStringLiteral("Seçilen stoklar muadil yapıldı..") + cozulenSatiri(cozulen), Ui::Olumlu);
    return true;
}

bool TStokMuadil::MuadildenCikar(const QStringList& secilen) {
    const QStringList kodlar = tekil(secilen);
    const QList<qint64> eski = gruplari(kodlar);
    // An empty selection, or one whose codes are all ungrouped or have no card, is refused here.
    if (std::none_of(eski.cbegin(), eski.cend(), [](qint64 g) { return g != 0; })) {
        m_ui.MesajGoster(QStringLiteral("Seçilen stokların hiçbiri bir muadil grubunda değil.."), Ui::Dikkat);
        return false;
    }
    if (!m_ui.OnayAl(QStringLiteral("Seçili stoklar muadillikten çıkarılacak eminmisiniz"))) return false;
    QStringList cozulen;
    {
        Transaction tx(m_db);
        for (const QString& k : kodlar)
            m_db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD"), {{QStringLiteral("KOD"), k}});
        cozulen = tekKalanlariCoz(eski);
        tx.commit();
    }
    m_ui.MesajGoster(QStringLiteral("Seçilen stoklar muadillikten çıkarıldı..") + cozulenSatiri(cozulen), Ui::Olumlu);
    return true;
}

// ---- complement groups ----

TTamamlayiciTanim::TTamamlayiciTanim(Database& db, Ui& ui) : m_db(db), m_ui(ui) {}

QString TTamamlayiciTanim::GrupYokMesaji() { return QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."); }
QString TTamamlayiciTanim::StokYokMesaji(const QString& stokKodu) {
    return QStringLiteral("Stok kartı bulunamadı, kaydedilmedi: ") + stokKodu;
}
QString TTamamlayiciTanim::UyeVarMesaji(const QString& stokKodu) {
    return QStringLiteral("Bu stok grupta zaten var: ") + stokKodu;
}
QString TTamamlayiciTanim::SilmeSorusu() { return QStringLiteral("Kayıt silinecek eminmisiniz...."); }

ResultSet TTamamlayiciTanim::Gruplar() {
    return m_db.query(QStringLiteral("SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama"));
}

// Uses two queries: names come from a join with the stock cards, keyed by upper-case code, and
// then every member row is read. A member whose card is missing still appears, with an empty name.
QList<TTamamlayiciTanim::Uye> TTamamlayiciTanim::Uyeler(qint64 tamamlayiciId) {
    const Params prm{{QStringLiteral("tamamlayici_id"), tamamlayiciId}};
    QHash<QString, QString> adlar;
    for (const Row& r : m_db.query(QStringLiteral("SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM "
                                                  "tb_tamamlayici_urundetay,tb_stoksabit where  "
                                                  "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and "
                                                  "tamamlayici_id=:tamamlayici_id"),
                                   prm))
        adlar.insert(r.text(QStringLiteral("stok_kodu")).toUpper(), r.text(QStringLiteral("Stok_adi")));
    QList<Uye> uyeler;
    for (const Row& r :
         m_db.query(QStringLiteral("SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id"), prm)) {
        Uye u;
        u.inckeyno = r.integer(QStringLiteral("inckeyno"));
        u.stokKodu = r.text(QStringLiteral("stok_kodu"));
        u.stokAdi = adlar.value(u.stokKodu.toUpper());
        uyeler << u;
    }
    return uyeler;
}

// Returns the group id, or 0 when the trimmed description is empty. A non-zero id renames that
// group; 0 inserts a new one and reads its id with @@IDENTITY inside the same transaction.
qint64 TTamamlayiciTanim::GrupKaydet(qint64 id, const QString& aciklama) {
    const QString ad = aciklama.trimmed();
    if (ad.isEmpty()) return 0;
    if (id != 0) {
        m_db.exec(QStringLiteral("UPDATE tb_tamamlayici_urun SET aciklama=:aciklama WHERE tamamlayici_id=:tamamlayici_id"),
                  {{QStringLiteral("aciklama"), ad}, {QStringLiteral("tamamlayici_id"), id}});
        return id;
    }
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:aciklama)"), {{QStringLiteral("aciklama"), ad}});
    const qint64 yeni = m_db.query(QStringLiteral("SELECT @@IDENTITY")).first().integer(0);
    tx.commit();
    return yeni;
}

bool TTamamlayiciTanim::GrupSil(qint64 id) {
    // Nothing is deleted for id 0 or when the user declines.
    if (id == 0 || !m_ui.OnayAl(SilmeSorusu())) return false;
    // The members go with their group.
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:id"), {{QStringLiteral("id"), id}});
    m_db.exec(QStringLiteral("DELETE FROM tb_tamamlayici_urun WHERE tamamlayici_id=:id"), {{QStringLiteral("id"), id}});
    tx.commit();
    return true;
}

// Checks run in order: blank code, missing group, missing stock card, duplicate in the group;
// every failure but the first shows a message. The code is then saved as the card spells it:
// inckeyno 0 inserts a member, and any other value rewrites that member row.
bool TTamamlayiciTanim::UyeKaydet(qint64 tamamlayiciId, qint64 inckeyno, const QString& stokKodu) {
    const QString kod = stokKodu.trimmed();
    if (kod.isEmpty()) return false;
    if (tamamlayiciId == 0
        || m_db.query(QStringLiteral("SELECT tamamlayici_id FROM tb_tamamlayici_urun WHERE tamamlayici_id=:id"),
                      {{QStringLiteral("id"), tamamlayiciId}})
               .empty()) {
        m_ui.MesajGoster(GrupYokMesaji(), Ui::Dikkat);
        return false;
    }
    const ResultSet kart = m_db.query(QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"),
                                      {{QStringLiteral("stok_kodu"), kod}});
    if (kart.empty()) {
        m_ui.MesajGoster(StokYokMesaji(kod), Ui::Dikkat);
        return false;
    }
    // The code as the card spells it.
    const QString kartKodu = kart.first().text(0);
    // The row being edited is left out of the duplicate check, so saving a member again under its
    // own code passes.
    const ResultSet var = m_db.query(
        QStringLiteral("SELECT inckeyno FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:id "
                       "AND stok_kodu=:stok_kodu AND inckeyno<>:inckeyno"),
        {{QStringLiteral("id"), tamamlayiciId}, {QStringLiteral("stok_kodu"), kartKodu}, {QStringLiteral("inckeyno"), inckeyno}});
    if (!var.empty()) {
        m_ui.MesajGoster(UyeVarMesaji(kartKodu), Ui::Dikkat);
        return false;
    }
    if (inckeyno == 0)
        m_db.exec(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (:tamamlayici_id, :stok_kodu)"),
                  {{QStringLiteral("tamamlayici_id"), tamamlayiciId}, {QStringLiteral("stok_kodu"), kartKodu}});
    else
        m_db.exec(QStringLiteral("UPDATE tb_tamamlayici_urundetay SET stok_kodu=:stok_kodu WHERE inckeyno=:inckeyno"),
                  {{QStringLiteral("stok_kodu"), kartKodu}, {QStringLiteral("inckeyno"), inckeyno}});
    return true;
}

bool TTamamlayiciTanim::UyeSil(qint64 inckeyno) {
    // Removes one member row after confirmation; inckeyno 0 is refused.
    if (inckeyno == 0 || !m_ui.OnayAl(SilmeSorusu())) return false;
    m_db.exec(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay WHERE inckeyno=:inckeyno"),
              {{QStringLiteral("inckeyno"), inckeyno}});
    return true;
}
