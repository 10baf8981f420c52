/*
 * Reads, checks and writes tb_robot rows. Lookups convert the word with HarfCevir, because it is
 * stored in that form. Denetle compares words in search form (arama) and refuses empty words,
 * words that are too short, a lone '%', and any chain of corrections that returns to its start; it
 * builds that chain from the other stored records plus the one being saved. Kaydet runs the
 * checks, then converts and inserts or updates, finding a new record's key by rereading the rows
 * that hold its correct word.
 */
#include "support/robot/robotkelime.h"

#include "core/db/sqlitefunctions.h"
#include "core/ui.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

RobotKaydi kayit(const Row& r) {
    return {r.integer(QStringLiteral("inckeyno")), r.text(QStringLiteral("d_kelime")), r.text(QStringLiteral("y_kelime"))};
}

// A word as the search compares it: Turkish letters as plain Latin capitals, no spaces.
QString arama(const QString& w) { return embedded::engChange(w).remove(u' ').trimmed(); }

// The misspellings of a list; an empty one stays in the list as an empty text.
QStringList yanlislar(const QString& liste) {
    QStringList out;
    // split keeps empty parts: "BALATTA,,BALETA" gives three items with an empty middle one, and a
    // trailing comma gives an empty last item. Denetle reports both.
    for (const QString& w : liste.split(u',')) out << arama(w);
    return out;
}

// The size is measured after arama, so "A" and "%" are refused, while "A B" becomes "AB" and
// passes.
bool anlamsiz(const QString& w) { return w.size() < 2 || w == QLatin1String("%"); }

} // namespace

TRobotKelime::TRobotKelime(Database& db, Ui& ui) : m_db(db), m_ui(ui) {}

QString TRobotKelime::HarfCevir(const QString& text) {
    QString s = text;
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0x0130: c = u'I'; break; // İ
        case 0x011E: c = u'G'; break; // Ğ
        case 0x015E: c = u'S'; break; // Ş
        case 0x0131: c = u'I'; break; // ı
        case 0x00C7: c = u'C'; break; // Ç
        case 0x00D6: c = u'O'; break; // Ö
        case 0x00DC: c = u'U'; break; // Ü
        default: break;
        }
    }
    return s;
}

QString TRobotKelime::ListeMetni() { return QStringLiteral("select * from tb_robot order by d_kelime"); }
QString TRobotKelime::KelimeMetni() { return QStringLiteral("select * from tb_robot where d_kelime=:d_kelime"); }
QString TRobotKelime::AnahtarMetni() { return QStringLiteral("select * from tb_robot where inckeyno=:inckeyno"); }

ResultSet TRobotKelime::Liste() { return m_db.query(ListeMetni()); }

std::optional<RobotKaydi> TRobotKelime::KelimeyeGore(const QString& dogru) {
    // An exact match on the converted word; when several rows match, only the first is used.
    const ResultSet rs = m_db.query(KelimeMetni(), {{QStringLiteral("d_kelime"), HarfCevir(dogru)}});
    if (rs.empty()) return std::nullopt;
    return kayit(rs.first());
}

std::optional<RobotKaydi> TRobotKelime::AnahtaraGore(qint64 inckeyno) {
    const ResultSet rs = m_db.query(AnahtarMetni(), {{QStringLiteral("inckeyno"), inckeyno}});
    if (rs.empty()) return std::nullopt;
    return kayit(rs.first());
}

QString TRobotKelime::Denetle(const RobotKaydi& k) {
    const QString dogru = arama(k.dogru);
    const QStringList yanlis = yanlislar(k.yanlis);
    // The empty check runs over all words before the length check, so a blank item reports the
    // blank-word message.
    for (const QString& w : QStringList(dogru) + yanlis)
        if (w.isEmpty())
            return QStringLiteral("Anahtar kelime boş olamaz; virgüllerin arasında boş kelime bırakmayınız.");
    for (const QString& w : QStringList(dogru) + yanlis)
        if (anlamsiz(w))
            return QStringLiteral("\"%1\" anahtar kelime olamaz: kelimeler en az iki karakter olmalı, yalnız '%' kaydedilemez.")
                .arg(w);

    // Corrections as edges misspelling → correct word, this record's in place of its stored ones.
    QHash<QString, QStringList> kenar;
    // Every stored record except the one being saved (matched by key) adds edges, so its old
    // misspellings do not count against its new ones.
    for (const Row& r : Liste()) {
        if (k.inckeyno != 0 && r.integer(QStringLiteral("inckeyno")) == k.inckeyno) continue;
        const QString d = arama(r.text(QStringLiteral("d_kelime")));
        if (d.isEmpty()) continue;
        for (const QString& w : yanlislar(r.text(QStringLiteral("y_kelime"))))
            if (!w.isEmpty()) kenar[w] << d;
    }
    for (const QString& w : yanlis) kenar[w] << dogru;

    // From each misspelling of this record: a path that comes back to it is a circle.
    for (const QString& bas : yanlis) {
        QHash<QString, QString> onceki; // word → the word it was reached from
        QStringList sira{bas};
        QSet<QString> gorulen{bas};
        while (!sira.isEmpty()) {
            const QString w = sira.takeFirst();
            for (const QString& d : kenar.value(w)) {
                if (d == bas) {
                    QStringList yol{bas};
                    // The path is walked backwards through onceki, and each word is inserted after
                    // the start so the words come out in forward order.
                    for (QString x = w; x != bas; x = onceki.value(x)) yol.insert(1, x);
                    yol << bas;
                    return QStringLiteral("Bu düzeltme kendi başına dönüyor (%1); kayıt yapılmadı.").arg(yol.join(QStringLiteral(" → ")));
                }
                // Words already reached are not queued again, so the search ends even when circles
                // exist that do not pass through bas.
                if (gorulen.contains(d)) continue;
                gorulen.insert(d);
                onceki.insert(d, w);
                sira << d;
            }
        }
    }
    return QString();
}

bool TRobotKelime::Kaydet(RobotKaydi& k) {
    // The check is on the raw texts: a box holding only a space passes here, and Denetle then
    // refuses it, because arama leaves it empty.
    if (k.dogru.isEmpty() || k.yanlis.isEmpty()) return false;
    if (const QString neden = Denetle(k); !neden.isEmpty()) {
        m_ui.MesajGoster(neden, Ui::Dikkat);
        return false;
    }
    // Conversion comes after the checks; arama already handles the Turkish letters in its own way.
    k.dogru = HarfCevir(k.dogru);
    k.yanlis = HarfCevir(k.yanlis);
    const Params p{{QStringLiteral("d_kelime"), k.dogru}, {QStringLiteral("y_kelime"), k.yanlis}};
    if (k.inckeyno == 0) {
        m_db.exec(QStringLiteral("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (:d_kelime, :y_kelime)"), p);
        // The insert returns no key, so the highest key among the rows holding this converted word
        // is taken.
        for (const Row& r : m_db.query(KelimeMetni(), {{QStringLiteral("d_kelime"), k.dogru}}))
            k.inckeyno = std::max(k.inckeyno, r.integer(QStringLiteral("inckeyno")));
    } else {
        // The update reuses the insert parameters and adds the key for the WHERE clause.
        Params u = p;
        u.set(QStringLiteral("inckeyno"), k.inckeyno);
        m_db.exec(QStringLiteral("UPDATE tb_robot SET d_kelime=:d_kelime, y_kelime=:y_kelime WHERE inckeyno=:inckeyno"), u);
    }
    return true;
}

void TRobotKelime::Sil(qint64 inckeyno) {
    // No check is made here; the form deletes only records with a non-zero key.
    m_db.exec(QStringLiteral("delete from tb_robot where inckeyno=:inckeyno"), {{QStringLiteral("inckeyno"), inckeyno}});
}
