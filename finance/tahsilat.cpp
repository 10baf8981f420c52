/*
 * Keeps the collections and the visit record of one account on one day. Ac finds or starts that
 * day's TB_ZIYARET row and loads the day's rows of TB_TAHSILATLISTESI. Each save or delete reloads
 * that list and recalculates the panel figures (count, total, average due date) in whole kuruş. A
 * new visit is inserted on Kapat; a loaded one becomes Duzenleme when its exit time or notes
 * change, and Kapat then updates it. Ac must run before the other calls, and Kapat acts once per
 * Ac.
 */
#include "finance/tahsilat.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"

#include <QLocale>
#include <QTime>

#include <cmath>

namespace {

// Amounts are rounded to whole kuruş so that sums are exact integers, e.g. 10.5 becomes 1050.
qint64 kurus(double tutar) { return std::llround(tutar * 100.0); }

// Times are kept to the second, as the database keeps them.
QDateTime saniyeyeKadar(QDateTime t) {
    const QTime s = t.time();
    t.setTime(QTime(s.hour(), s.minute(), s.second()));
    return t;
}

// Seven panels: labels at 0, 2 and 4, their values at 1, 3 and 5, and 6 left empty; durumHesapla
// fills 1, 3 and 5.
QStringList bosPaneller() {
    return {
        QStringLiteral("Ortalama Vade"), QString(), QStringLiteral("Toplam"), QString(), QStringLiteral("Belge Adedi"), QString(), QString()};
}

} // namespace

const char* const TTahsilat::kTahsilatSekilleri[7] = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};

// A negative value means no form is chosen yet, and it is treated like cheque and note.
bool TTahsilat::VadeSecilir(int sekil) { return sekil == kCek || sekil == kSenet || sekil < 0; }

// An empty form text counts as no choice, like a negative index.
bool TTahsilat::VadeSecilir(const QString& sekil) {
    return sekil.isEmpty() || sekil == u8(kTahsilatSekilleri[kCek]) || sekil == u8(kTahsilatSekilleri[kSenet]);
}

TTahsilat::TTahsilat(Database& db, const TProgramUser& user, Ui& ui)
    : m_db(db), m_user(user), m_ui(ui), m_paneller(bosPaneller()) {}

void TTahsilat::Ac(const QString& cariKod, const QDate& tarih) {
    m_cariKod = cariKod;
    m_tarih = tarih;
    // Clearing the flag lets Kapat run once more for the newly opened visit.
    m_kapandi = false;
    const ResultSet z = m_db.query(QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih"),
                                   {{QStringLiteral("cari_kod"), cariKod}, {QStringLiteral("tarih"), tarih}});
    m_ziyaret = ZiyaretSatiri();
    if (z.empty()) {
        // No visit that day: a new one, dated with the day of entry, saved only on close.
        const QDateTime simdi = saniyeyeKadar(QDateTime::currentDateTime());
        m_ziyaret.durum = ZiyaretSatiri::Yeni;
        m_ziyaret.cari_kod = cariKod;
        m_ziyaret.tarih = QDate::currentDate();
        m_ziyaret.giristarih = simdi;
        m_ziyaret.cikistarih = simdi;
    } else {
        // Only the first row is used when the day has several visits.
        const Row r = z.first();
        m_ziyaret.durum = ZiyaretSatiri::Gozatma;
        m_ziyaret.INCKEYNO = r.integer(QStringLiteral("INCKEYNO"));
        m_ziyaret.cari_kod = r.text(QStringLiteral("cari_kod"));
        m_ziyaret.tarih = r.dateTime(QStringLiteral("tarih")).date();
        m_ziyaret.giristarih = r.dateTime(QStringLiteral("giristarih"));
        m_ziyaret.cikistarih = r.dateTime(QStringLiteral("cikistarih"));
        m_ziyaret.notlar = r.text(QStringLiteral("notlar"));
    }
    TahsilatlariYukle();
}

void TTahsilat::TahsilatlariYukle() {
    m_tahsilatlar = m_db.query(QStringLiteral("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH"),
                               {{QStringLiteral("CARIKOD"), m_cariKod}, {QStringLiteral("TARIH"), m_tarih}});
    // KayitSil and the saving of a new visit in Kapat require this flag, so both refuse until a
    // list has been loaded.
    m_acik = true;
    durumHesapla();
}

void TTahsilat::durumHesapla() {
    if (m_tahsilatlar.empty()) {
        // Nothing left that day (the last one was deleted): no figures of rows that are gone.
        m_paneller = bosPaneller();
        return;
    }
    const QDate bugun = QDate::currentDate();
    qint64 toplam = 0;
    qint64 agirlikli = 0;
    for (const Row r : m_tahsilatlar) {
        const qint64 tutar = kurus(r.number(QStringLiteral("TL_MIKTAR")));
        toplam += tutar;
        // Each amount is weighted by its days to due. For example, 100 TL due in 10 days and 300
        // TL due today give 1000000 and 40000 kuruş.
        agirlikli += qint64(GunFarki(bugun, r.dateTime(QStringLiteral("TL_VADE")))) * tutar;
    }
    QLocale yerel;
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    m_paneller[5] = QString::number(m_tahsilatlar.rowCount());
    // The total is written without group separators in the default locale's shortest form, e.g.
    // 40000 kuruş gives 400.
    m_paneller[3] = yerel.toString(double(toplam) / 100.0, 'f', QLocale::FloatingPointShortest);
    // Amounts that add up to 0 have no average due date.
    const std::optional<int> gun = OrtalamaGun(agirlikli, toplam);
    // With the numbers above, 1000000 / 40000 = 25 days after today, written dd.MM.yyyy.
    m_paneller[1] = gun ? bugun.addDays(*gun).toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

int TTahsilat::GunFarki(const QDate& bugun, const QDateTime& vade) {
    // A payment without a due date counts as due today.
    if (!vade.isValid()) return 0;
    qint64 gun = bugun.daysTo(vade.date());
    // Before today a part of a day brings the difference one day nearer to 0.
    if (gun < 0 && vade.time() > QTime(0, 0)) ++gun;
    return int(gun);
}

std::optional<int> TTahsilat::OrtalamaGun(qint64 agirlikliKurus, qint64 toplamKurus) {
    if (toplamKurus == 0) return std::nullopt;
    // A positive divisor keeps the floor and remainder steps below correct for a negative total.
    if (toplamKurus < 0) {
        toplamKurus = -toplamKurus;
        agirlikliKurus = -agirlikliKurus;
    }
    // The floor of the quotient and its remainder; the remainder against half the total
    // decides, a tie going to the even neighbour.
    qint64 q = agirlikliKurus / toplamKurus;
    qint64 kalan = agirlikliKurus % toplamKurus;
    // C++ division truncates toward zero, so a negative remainder is shifted to the floor. For
    // example, -7/2 gives q -3 and remainder -1, which becomes q -4 and remainder 1. That is a
    // tie, and -4 is even, so the result is -4.
    if (kalan < 0) {
        q -= 1;
        kalan += toplamKurus;
    }
    if (2 * kalan > toplamKurus || (2 * kalan == toplamKurus && q % 2 != 0)) q += 1;
    return int(q);
}

void TTahsilat::setCikisTarihi(const QDateTime& cikis) {
    // An unchanged value leaves a loaded visit in Gozatma, so Kapat writes nothing.
    if (cikis == m_ziyaret.cikistarih) return;
    m_ziyaret.cikistarih = cikis;
    if (m_ziyaret.durum == ZiyaretSatiri::Gozatma) m_ziyaret.durum = ZiyaretSatiri::Duzenleme;
}

void TTahsilat::setNotlar(const QString& notlar) {
    if (notlar == m_ziyaret.notlar) return;
    m_ziyaret.notlar = notlar;
    if (m_ziyaret.durum == ZiyaretSatiri::Gozatma) m_ziyaret.durum = ZiyaretSatiri::Duzenleme;
}

TTahsilat::Kayit TTahsilat::TahsilatKaydet(const QString& sekil, const QDate& vade, double miktar, const QString& notlar) {
    // An exact zero returns quietly, with no message.
    if (miktar == 0) return Kayit::TutarSifir;
    if (!vade.isValid()) {
        m_ui.MesajGoster(QStringLiteral("Vade tarihi geçerli bir tarih değil. Lütfen vadeyi kontrol ediniz."), Ui::Dikkat);
        return Kayit::Reddedildi;
    }
    const QDate bugun = QDate::currentDate();
    // Past due dates are refused only for forms whose due date is chosen; the other forms may
    // carry any valid date.
    if (VadeSecilir(sekil) && vade < bugun) {
        m_ui.MesajGoster(QStringLiteral("Çek ve senetlerin vadesi bugünden önce olamaz."), Ui::Dikkat);
        return Kayit::Reddedildi;
    }
    // TL_NOT holds 200 characters; a letter is never cut in two.
    QString kisaNot = notlar;
    if (kisaNot.size() > kNotUzunlugu) {
        qsizetype n = kNotUzunlugu;
        // The limit counts UTF-16 units. If unit 200 would be a high surrogate, it is dropped too
        // and 199 units are kept.
        if (kisaNot.at(n - 1).isHighSurrogate()) --n;
        kisaNot.truncate(n);
    }
    {
        Transaction tx(m_db);
        // The row is dated today whatever day was opened, and the salesman code is stored as its
        // recorder.
        m_db.exec(QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN)"
                                 "VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)"),
                  {{QStringLiteral("CARIKOD"), m_cariKod},
                   {QStringLiteral("TARIH"), bugun},
                   {QStringLiteral("TAHSILATSEKLI"), sekil},
                   {QStringLiteral("VADE"), vade},
                   {QStringLiteral("MIKTAR"), miktar},
                   {QStringLiteral("NOT"), kisaNot},
                   {QStringLiteral("KAYDEDEN"), m_user.PlasiyerKodu}});
        tx.commit();
    }
    // Reloading brings the new row into the list and the panel figures.
    TahsilatlariYukle();
    return Kayit::Kaydedildi;
}

bool TTahsilat::KayitSil(int satir) {
    // False without a loaded list or for a row outside it; nothing is asked or deleted then.
    if (!m_acik || m_tahsilatlar.empty() || satir < 0 || satir >= m_tahsilatlar.rowCount()) return false;
    if (!m_ui.OnayAl(QStringLiteral("Kayıt silinecek eminmisiniz.."))) return false;
    // The key is read before the delete, since the reload replaces m_tahsilatlar.
    const qint64 anahtar = m_tahsilatlar.row(satir).integer(QStringLiteral("TL_INCKEYNO"));
    try {
        m_db.exec(QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno"),
                  {{QStringLiteral("inckeyno"), anahtar}});
    } catch (const DatabaseError&) {
        // After a failed delete the list is still reloaded so it matches the database; the error
        // then goes to the caller.
        TahsilatlariYukle();
        throw;
    }
    TahsilatlariYukle();
    return true;
}

bool TTahsilat::Kapat() {
    if (m_kapandi) return false;
    // The flag is set before any check, so a refused or declined close is not asked again until
    // the next Ac.
    m_kapandi = true;
    if (m_ziyaret.durum == ZiyaretSatiri::Yeni) {
        if (!m_acik) return false;
        // A visit with no collections is saved only if the user agrees.
        if (m_tahsilatlar.empty() && !m_ui.OnayAl(QStringLiteral("Ziyaret kaydı oluşturulsun mu?"))) return false;
        ziyaretKaydet();
        return true;
    }
    if (m_ziyaret.durum == ZiyaretSatiri::Duzenleme) {
        ziyaretKaydet();
        return true;
    }
    // A visit loaded and left unchanged needs no write.
    return false;
}

void TTahsilat::ziyaretKaydet() {
    Params p{{QStringLiteral("cari_kod"), m_ziyaret.cari_kod},
             {QStringLiteral("tarih"), m_ziyaret.tarih},
             {QStringLiteral("giristarih"), m_ziyaret.giristarih},
             {QStringLiteral("cikistarih"), m_ziyaret.cikistarih},
             {QStringLiteral("notlar"), m_ziyaret.notlar}};
    Transaction tx(m_db);
    if (m_ziyaret.durum == ZiyaretSatiri::Yeni) {
        m_db.exec(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) "
                                 "VALUES (:cari_kod, :tarih, :giristarih, :cikistarih, :notlar)"),
                  p);
    } else {
        p.set(QStringLiteral("INCKEYNO"), m_ziyaret.INCKEYNO);
        m_db.exec(QStringLiteral("UPDATE TB_ZIYARET SET cari_kod=:cari_kod, tarih=:tarih, giristarih=:giristarih, "
                                 "cikistarih=:cikistarih, notlar=:notlar WHERE INCKEYNO=:INCKEYNO"),
                  p);
    }
    tx.commit();
    // Set only after the commit, so a failed write leaves the state as it was.
    m_ziyaret.durum = ZiyaretSatiri::Gozatma;
}

ResultSet TTahsilatListesi::Getir(const QDate& bas, const QDate& bit) {
    // The salesman filter: the session's salesman, or every salesman without one.
    const QVariant plasiyer = m_user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(m_user.CariPlasiyerKodu);
    // The dates go to the procedure as given.
    return m_db.query(QStringLiteral("EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT"),
                      {{QStringLiteral("PLSKODU"), plasiyer}, {QStringLiteral("BAS"), bas}, {QStringLiteral("BIT"), bit}});
}
