// The helpers every part of the demo generator uses: dates, statement errors, texts and codes.

#include "companydb/generator/ortak.h"

#include <cmath>

namespace companydb::detail {

// Each field is written right to left by taking value % 10, so every field is zero-padded to its
// width and a year above four digits loses its leading digits. For example, secondsOfDay 32525
// gives hour 9, minute 542 % 60 = 2 and second 5, written as "09:02:05".
DateText dateText(QDate d, int secondsOfDay) {
    DateText t{};
    auto put = [&t](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            t.text[at + i] = char('0' + value % 10);
            value /= 10;
        }
    };
    put(0, d.year(), 4);
    t.text[4] = '-';
    put(5, d.month(), 2);
    t.text[7] = '-';
    put(8, d.day(), 2);
    t.text[10] = ' ';
    // Hours wrap modulo 24, so 86400 seconds prints 00:00:00 on the same date and does not move to
    // the next day.
    put(11, (secondsOfDay / 3600) % 24, 2);
    t.text[13] = ':';
    put(14, (secondsOfDay / 60) % 60, 2);
    t.text[16] = ':';
    put(17, secondsOfDay % 60, 2);
    // The terminator makes the text a C string, while the statement binder still passes exactly 19
    // bytes.
    t.text[19] = '\0';
    return t;
}

// The thrown message joins the failing text with the connection's latest SQLite error message.
[[noreturn]] void fail(sqlite3* db, const QString& what) {
    const QString message = what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    throw std::runtime_error(message.toStdString());
}

QString u8(const char* s) { return QString::fromUtf8(s); }
QStringList u8list(const char* s) { return QString::fromUtf8(s).split(u'|', Qt::SkipEmptyParts); }

// Scaling by 100 and then rounding keeps two decimals, for example 12.3456 → 1234.56 → 1235 →
// 12.35.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

QString plainUpper(QStringView s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'ç': case u'Ç': out += u'C'; break;
        case u'ğ': case u'Ğ': case u'ð': case u'Ð': out += u'G'; break;
        case u'ı': case u'İ': case u'ý': case u'Ý': case u'i': out += u'I'; break;
        case u'ö': case u'Ö': out += u'O'; break;
        case u'ş': case u'Ş': case u'þ': case u'Þ': out += u'S'; break;
        case u'ü': case u'Ü': out += u'U'; break;
        default: out += c.toUpper(); break;
        }
    }
    return out;
}

QString stripped(QStringView s) {
    QString out;
    const QString up = plainUpper(s);
    out.reserve(up.size());
    for (QChar c : up)
        if (c.isLetterOrNumber()) out += c;
    return out;
}

QString fillPattern(QStringView pattern, Rng& rng) {
    QString s;
    s.reserve(pattern.size());
    for (QChar c : pattern) {
        // Each '#' or '@' takes one draw from rng, so changing a pattern shifts every later number
        // from the same stream.
        if (c == u'#') s += QChar(u'0' + rng.range(0, 9));
        else if (c == u'@') s += QChar(u'A' + rng.range(0, 25));
        else s += c;
    }
    return s;
}

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }
// The number is padded with zeros up to the width but never cut, so a longer number keeps all of
// its digits.
QString digits(qint64 v, int width) { return QString::number(v).rightJustified(width, u'0'); }

QString titleCase(QStringView s) {
    QString out;
    out.reserve(s.size());
    bool first = true;
    for (QChar c : s) {
        if (c == u' ') {
            first = true;
            out += c;
            continue;
        }
        // Only a space starts a new word, so "ALİ-VELİ" becomes "Ali-veli".
        if (first) out += c;
        else if (c == u'I') out += u'ı';
        else if (c == u'İ') out += u'i';
        else out += c.toLower();
        first = false;
    }
    return out;
}

} // namespace companydb::detail
