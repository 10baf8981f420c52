/*
 * Holds three classes that share nothing but references to the database, the session user and the
 * Ui. HizliCariListesi keeps one filter flag at a time, set by Bas, and turns it into statement
 * text and parameters. CariSecimi opens a lookup through the rehber hook or TRehber, loads the
 * chosen code into the shared TProgramUser, then calls whichever hooks the main window has set.
 * SepetCariDegistirme checks a target against the salesman's restriction lines before running the
 * transfer procedure.
 */
#include "basket/carisecimi.h"

#include "basket/rehberturleri.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/ui.h"

// ---- quick customer list ----

bool HizliCariListesi::Bas(Dugme dugme, const QString& aramaMetni) {
    // After a successful press at most one of the three flags is true. A rejected "Ara" press with
    // empty text leaves the flags and the earlier search text untouched.
    switch (dugme) {
    case Tumu:
        m_sepet = m_online = m_ara = false;
        return true;
    case Sepet:
        m_sepet = true;
        m_online = m_ara = false;
        return true;
    case Online:
        m_online = true;
        m_sepet = m_ara = false;
        return true;
    case Ara:
        if (aramaMetni.isEmpty()) return false;
        m_ara = true;
        m_sepet = m_online = false;
        m_aramaMetni = aramaMetni;
        return true;
    }
    // Reached only for a value outside the enum; nothing changes.
    return false;
}

QString HizliCariListesi::AramaDeseni(const QString& metin) {
    QString desen;
    const QString cevrilmis = TurkceCevir(metin);
    // The reserve is only a capacity hint; each escaped character adds two more, and the string
    // grows as needed.
    desen.reserve(cevrilmis.size() + 8);
    desen += u'%';
    for (const QChar c : cevrilmis) {
        // Each pattern character is wrapped in brackets so the LIKE matches it literally. If
        // TurkceCevir leaves "10%" unchanged, the result is "%10[%]%".
        if (c == u'%' || c == u'_' || c == u'[') {
            desen += u'[';
            desen += c;
            desen += u']';
        } else {
            desen += c;
        }
    }
    desen += u'%';
    return desen;
}

QString HizliCariListesi::Metin(const QStringList& plasiyerKisit) const {
    QStringList satirlar;
    // "WHERE 1=1" lets every optional line that follows start with AND, whatever combination is
    // present.
    satirlar << QStringLiteral("SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) "
                               "as GECIKME from VW_CARIBAKIYE WHERE 1=1");
    if (m_sepet) satirlar << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)");
    if (m_ara) satirlar << QStringLiteral("AND CARI_KOD + CARI_ISIM LIKE :ARA");
    // Keeps accounts that have a live connection to the database named by DBFILTER. The account
    // code is taken as the part of the program name before ".t", matched against TB_CARISABIT.
    if (m_online) {
        satirlar << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections")
                 << QStringLiteral("inner join master.sys.sysprocesses on (spid = session_id)")
                 << QStringLiteral("INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = "
                                   "TB_CARISABIT.CARI_KOD)")
                 << QStringLiteral("AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')");
    }
    // Restriction lines are pasted in as SQL text. Empty and repeated lines are dropped and
    // first-seen order is kept, so {"AND A", "", "AND A", "AND B"} adds two lines.
    QStringList eklenen;
    for (const QString& s : plasiyerKisit) {
        if (s.isEmpty() || eklenen.contains(s)) continue;
        eklenen << s;
        satirlar << s;
    }
    satirlar << QStringLiteral("ORDER BY CARI_KOD");
    return satirlar.join(u'\n');
}

Params HizliCariListesi::Parametreler(const TProperties& props) const {
    // Each parameter is added only when its placeholder is in Metin's text under the same flag, so
    // text and parameters always agree.
    Params p{{QStringLiteral("VADE"), props.Vade_GecmisGun}};
    if (m_online) p.set(QStringLiteral("DBFILTER"), props.KDatabase);
    if (m_ara) p.set(QStringLiteral("ARA"), AramaDeseni(m_aramaMetni));
    return p;
}

ResultSet HizliCariListesi::Calistir(Database& db, const TProperties& props, const QStringList& plasiyerKisit) const {
    return db.query(Metin(plasiyerKisit), Parametreler(props));
}

// ---- the account choice ----

CariSecimi::CariSecimi(Database& db, TProgramUser& user, const TProperties& props, Ui& ui)
    : m_db(db), m_user(user), m_props(props), m_ui(ui) {}

bool CariSecimi::Plasiyer() const {
    return m_user.plasiyer();
}

// The count includes the current account itself, so "more than one" means at least one other. An
// empty AyniCari matches no row and gives 0.
int CariSecimi::BagliCariSayisi() {
    const ResultSet rs = m_db.query(QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"),
                                    {{QStringLiteral("AYNIKOD"), m_user.AyniCari}});
    return rs.empty() ? 0 : int(rs.first().integer(0));
}

bool CariSecimi::CariSecimAcik() {
    // A salesman short-circuits, so the count query runs only for customers with the CokluCari
    // setting.
    if (Plasiyer()) return true;
    return m_props.CokluCari && BagliCariSayisi() > 1;
}

QString CariSecimi::rehberAc(TRehberListType tur, const QStringList& kisit) {
    // The hook wins when set (tests and the main window can replace the lookup). Otherwise TRehber
    // opens the list directly.
    if (rehber) return rehber(tur, kisit);
    return TRehber::RehberCreate(m_db, tur, false, kisit);
}

// The session tells the pages (OturumBildirici::cariDegisti).
void CariSecimi::yukle(const QString& cariKod) { m_user.MusteriYukle(m_db, cariKod, m_user.TerninalNo, m_props.EkBilgi); }

void CariSecimi::DurumMesaji() {
    // Any state other than B or C shows nothing.
    if (m_user.Durumu == QLatin1String("B")) m_ui.MesajGoster(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), Ui::Dikkat);
    else if (m_user.Durumu == QLatin1String("C")) m_ui.MesajGoster(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), Ui::Dikkat);
}

bool CariSecimi::CariSec() {
    const bool plasiyer = Plasiyer();
    // A customer reaches the choice only with linked accounts.
    if (!plasiyer && !CariSecimAcik()) return false;
    if (aramaTemizle) aramaTemizle();
    if (baglantiKontrol && !baglantiKontrol()) return false;
    // On the salesman path the totals, state message, warnings and aging run even when the lookup
    // was cancelled, but the result is still false.
    if (plasiyer) {
        const QString cari = rehberAc(rbCari, m_user.PlasiyerCariKisit);
        if (!cari.isEmpty()) yukle(cari);
        // Without a choice the unchanged account is reported all the same.
        if (ekstreToplamlariTemizle) ekstreToplamlariTemizle();
        DurumMesaji();
        if (vadeUyarilari) vadeUyarilari();
        // yaslandirma runs only with the setting on and both hooks set. The finance aging page
        // opens only when it returns true.
        if (m_props.OzelYaslandirma && yaslandirma && yaslandirma() && finansYaslandirmaAc) finansYaslandirmaAc();
        return !cari.isEmpty();
    }
    // The lookup takes restriction lines as text, not parameters, so the group code goes in
    // through sqlQuote. A customer sees only accounts of their own AyniCari group.
    const QString cari = rehberAc(rbMusteri, {QString(QStringLiteral("AND AYNICARI <> '' AND AYNICARI =") + sqlQuote(m_user.AyniCari))});
    if (cari.isEmpty()) return false;
    yukle(cari);
    return true;
}

bool CariSecimi::PlasiyerAcikSepet() {
    if (!Plasiyer()) return false;
    // Limited to baskets whose plasiyer_kodu is the signed-in user's own code.
    const QString cari = rehberAc(rbPlsAcikSepet, {QString(QStringLiteral("and plasiyer_kodu=") + sqlQuote(m_user.KullaniciKodu))});
    if (cari.isEmpty()) return false;
    yukle(cari);
    return true;
}

bool CariSecimi::TumAcikSepet() {
    // Only user kind 2 gets this lookup, with no restriction; any other kind returns false without
    // opening it.
    if (m_user.KullaniciTipi != 2) return false;
    const QString cari = rehberAc(rbTumAcikSepet, {});
    if (cari.isEmpty()) return false;
    yukle(cari);
    return true;
}

bool CariSecimi::MusteriAcikSepet() {
    if (!Plasiyer()) return false;
    // Uses the same restriction lines as the salesman's account choice, so only his customers'
    // baskets are offered.
    const QString cari = rehberAc(rbMusteriAcikSepet, m_user.PlasiyerCariKisit);
    if (cari.isEmpty()) return false;
    yukle(cari);
    return true;
}

void CariSecimi::KartSecildi(const QString& cariKod) {
    // Unlike CariSec there is no connection check, no warnings and no aging here.
    if (cariKod.isEmpty()) return;
    yukle(cariKod);
    if (ekstreToplamlariTemizle) ekstreToplamlariTemizle();
    DurumMesaji();
}

// ---- transfer of basket lines ----

SepetCariDegistirme::SepetCariDegistirme(Database& db, TProgramUser& user, Ui& ui) : m_db(db), m_user(user), m_ui(ui) {}

QString SepetCariDegistirme::HedefKontrolMetni() const {
    QString metin = QStringLiteral("SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD");
    // HedefIsim sets PLASIYERKODU under the same condition, so the placeholder never lacks its
    // value.
    if (!m_user.CariPlasiyerKodu.isEmpty()) metin += QStringLiteral("\nAND PLASIYER_KODU =:PLASIYERKODU");
    return metin;
}

QString SepetCariDegistirme::HedefIzinMetni() const {
    QStringList satirlar{QStringLiteral("select cari_kod from VW_CARIBAKIYE where 1=1"), QStringLiteral("AND cari_kod=:CARIKOD")};
    // Empty lines are skipped, but repeats are kept, unlike Metin's list.
    for (const QString& k : m_user.PlasiyerCariKisit)
        if (!k.isEmpty()) satirlar << k;
    return satirlar.join(u'\n');
}

bool SepetCariDegistirme::HedefIzinli(const QString& yeniCari) {
    return !m_db.query(HedefIzinMetni(), {{QStringLiteral("CARIKOD"), yeniCari}}).empty();
}

QString SepetCariDegistirme::HedefIsim(const QString& yeniCari) {
    // Two queries run: the permission check first, then the name. An empty result from either
    // gives empty text.
    if (!HedefIzinli(yeniCari)) return QString();
    Params p{{QStringLiteral("CARIKOD"), yeniCari}};
    if (!m_user.CariPlasiyerKodu.isEmpty()) p.set(QStringLiteral("PLASIYERKODU"), m_user.CariPlasiyerKodu);
    const ResultSet rs = m_db.query(HedefKontrolMetni(), p);
    return rs.empty() ? QString() : rs.first().text(QStringLiteral("CARI_ISIM"));
}

bool SepetCariDegistirme::Degistir(const QString& eskiCari, const QString& yeniCari, bool tumSepet) {
    const QString yeni = yeniCari.trimmed();
    // Both codes are trimmed and compared without case, so " c001 " against "C001" is refused. The
    // procedure receives the trimmed new code but eskiCari as given.
    if (yeni.isEmpty() || yeni.compare(eskiCari.trimmed(), Qt::CaseInsensitive) == 0) {
        m_ui.MesajGoster(QStringLiteral("Yeni cari Kod girmelisiniz."), Ui::Dikkat);
        return false;
    }
    // The confirmation comes before the permission query, so a refused target is reported only
    // after the user has agreed.
    if (!m_ui.OnayAl(QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!..."))) return false;
    if (!HedefIzinli(yeni)) {
        m_ui.MesajGoster(QStringLiteral("Aktarılacak cari bulunamadı."), Ui::Dikkat);
        return false;
    }
    const ResultSet rs = m_db.query(QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"),
                                    {{QStringLiteral("EskiCariKod"), eskiCari},
                                     {QStringLiteral("YeniCariKod"), yeni},
                                     {QStringLiteral("PLASIYERKODU"), m_user.KullaniciKodu},
                                     {QStringLiteral("TumSepet"), tumSepet}});
    // The procedure answers SONUC 0 when lines moved, 1 when the target is not an account, 3
    // when no line was marked. Nothing is written in the last two cases, so the user is told
    // instead of the dialog closing as if the lines had moved; an unknown target keeps the
    // dialog open for another code.
    if (rs.empty() || rs.columnIndex(QStringLiteral("SONUC")) < 0) return true;
    // A result with no rows or no SONUC column is treated as a transfer that ran.
    const qint64 sonuc = rs.first().integer(QStringLiteral("SONUC"));
    if (sonuc == 0) return true;
    // The procedure's own ACIKLAMA text is preferred when the column exists and is not empty.
    const QString aciklama = rs.columnIndex(QStringLiteral("ACIKLAMA")) >= 0 ? rs.first().text(QStringLiteral("ACIKLAMA")) : QString();
    if (sonuc == 1) {
        m_ui.MesajGoster(aciklama.isEmpty() ? QStringLiteral("Aktarılacak cari bulunamadı.") : aciklama, Ui::Dikkat);
        return false;
    }
    // Any SONUC other than 0, 1 or 3 returns true without a message, and the dialog closes.
    if (sonuc == 3) m_ui.MesajGoster(aciklama.isEmpty() ? QStringLiteral("Aktarılacak seçili ürün yok.") : aciklama, Ui::Dikkat);
    return true;
}
