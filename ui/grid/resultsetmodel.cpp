/*
 * Turns result cells into grid text. SayiBicimle splits an Excel-style number format into
 * sections, reads the chosen one with parseSection and writes the number with formatPattern.
 * ResultSetModel maps its own column list onto GridModeli's and reads ISO date strings as
 * QDateTime in deger. hucreVerisi then picks the text, alignment or format for each role. The
 * display, edit and alignment roles all go through deger, so a text cell matching the date pattern
 * is shown and edited as a date. Numeric cells take their column's format through
 * kolonlar().at(kolon), so the column index must lie within that list.
 */
#include "ui/grid/resultsetmodel.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// One parsed section. maxDecimals is how many decimals may show; minDecimals is how many must,
// counted up to the last '0' after the point. valid is false when the section has no digit pattern
// at all.
struct NumberPattern {
    QString prefix, suffix;
    int maxDecimals = 0;
    int minDecimals = 0;
    bool grouping = false;
    bool valid = false;
};

// Reads the literal text parts ("TL", \x, plain characters) and the digit pattern of one
// section of an Excel number format.
NumberPattern parseSection(const QString& section) {
    // Before collects prefix text and the first placeholder switches to Digits. Any literal after
    // that switches to After, from which point '0' and '#' are plain suffix text. Traced on
    // "#,##0.00 \"TL\"": the ',' sets grouping, the two '0's after '.' give maxDecimals 2 and
    // minDecimals 2, and the space and "TL" make the suffix " TL".
    enum { Before, Digits, After } state = Before;
    NumberPattern p;
    bool afterPoint = false;
    auto literal = [&](QStringView text) {
        if (state == Digits) state = After;
        (state == Before ? p.prefix : p.suffix).append(text);
    };
    // A '.' or ',' before any digit belongs to the pattern only when a placeholder follows it at
    // once, so ".00" has a point while the point in leading text such as "No." stays in the
    // prefix.
    auto digitFollows = [&](qsizetype i) {
        return i + 1 < section.size() && (section.at(i + 1) == u'0' || section.at(i + 1) == u'#');
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'"') {
            // An unterminated quote takes the rest of the section as text.
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(QStringView(section).mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'\\' && i + 1 < section.size()) {
            // A backslash as the very last character fails the size check and is kept itself by
            // the last branch.
            literal(QStringView(section).mid(++i, 1));
        } else if (c == u'_' || c == u'*') {
            ++i; // spacing and fill directives
        } else if ((c == u'0' || c == u'#') && state != After) {
            state = Digits;
            // Only placeholders after the point count as decimals, and a '#' raises maxDecimals
            // alone: "0.0#" gives max 2, min 1.
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == u'0') p.minDecimals = p.maxDecimals;
            }
        } else if (c == u'.' && !afterPoint && (state == Digits || (state == Before && digitFollows(i)))) {
            state = Digits;
            afterPoint = true;
        } else if (c == u',' && !afterPoint && (state == Digits || (state == Before && digitFollows(i)))) {
            state = Digits;
            p.grouping = true;
        } else {
            literal(QStringView(&c, 1));
        }
    }
    // A text-only section never leaves Before, so all of its text sits in the prefix and callers
    // print it without a number.
    p.valid = state != Before;
    return p;
}

QString formatPattern(double value, const NumberPattern& p) {
    QLocale locale;
    if (!p.grouping) locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    else locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString number = locale.toString(value, 'f', p.maxDecimals);
    // Trailing zeros are dropped only among the optional places. With "#,###.##" (max 2, min 0) in
    // a Turkish locale, 1234.5 becomes "1.234,50" and then "1.234,5". 1234 becomes "1.234,00",
    // then "1.234,", and with the point chopped, "1.234".
    if (p.maxDecimals > p.minDecimals) {
        const QString point = locale.decimalPoint();
        int drop = 0;
        while (drop < p.maxDecimals - p.minDecimals && number.at(number.size() - 1 - drop) == u'0') ++drop;
        number.chop(drop);
        if (number.endsWith(point)) number.chop(point.size());
    }
    return p.prefix + number + p.suffix;
}

const QRegularExpression& isoDateTime() {
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,3})?)?)?$"));
    return re;
}

QVariant readDate(const QString& text) {
    // The length bounds reject most texts before the expression runs: a bare date has 10
    // characters, and seconds with three fraction digits make 23. A non-match returns an invalid
    // QVariant, so the caller keeps the text.
    if (text.size() < 10 || text.size() > 23 || !isoDateTime().match(text).hasMatch()) return {};
    QString s = text;
    s.replace(u'T', u' ');
    // The first format that parses wins; a bare date comes back as a QDateTime at midnight.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    return {};
}

// Bool is not listed, so booleans get their own E/H text rather than a number format.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

QString SayiBicimle(double value, const QString& excelBicimi) {
    if (std::isnan(value) || std::isinf(value)) return QString();
    if (excelBicimi.trimmed().isEmpty() || excelBicimi.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
    const QStringList sections = excelBicimi.split(u';');
    // With two or more sections, a negative value uses the second with its sign removed; that
    // section's own text carries any sign or brackets. A text-only second section replaces the
    // number. With one section, the first is used and the locale writes the minus.
    if (value < 0 && sections.size() > 1) {
        const NumberPattern negative = parseSection(sections.at(1));
        if (negative.valid) return formatPattern(-value, negative);
        return negative.prefix + negative.suffix;
    }
    // Zero, -0 included, takes the third section when there is one; with two sections it falls
    // through to the first.
    if (value == 0 && sections.size() > 2) {
        const NumberPattern zero = parseSection(sections.at(2));
        return zero.valid ? formatPattern(0, zero) : zero.prefix + zero.suffix;
    }
    const NumberPattern positive = parseSection(sections.at(0));
    // A first section without a digit pattern falls back to the shortest form instead of printing
    // only its text.
    if (!positive.valid) return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
    return formatPattern(value, positive);
}

ResultSetModel::ResultSetModel(QObject* parent) : GridModeli(parent) {}

void ResultSetModel::setKolonlar(const QList<Kolon>& kolonlar) {
    QList<GridModeli::Kolon> tasarim;
    // An empty name or caption falls back to the field name.
    for (const Kolon& k : kolonlar) tasarim.push_back({k.ad.isEmpty() ? k.alan : k.ad, k.alan, k.baslik.isEmpty() ? k.alan : k.baslik, 0, k.bicim});
    GridModeli::setKolonlar(tasarim);
}

QList<GridModeli::Kolon> ResultSetModel::gorunenKolonlar(const QList<GridModeli::Kolon>& tasarim, const ResultSet& sonuc) const {
    // A column list from setKolonlar wins. Only without one does every result field appear, in
    // result order, under its own name and with no format.
    if (!tasarim.isEmpty()) return tasarim;
    QList<GridModeli::Kolon> out;
    for (const QString& alan : sonuc.columns()) out.push_back({alan, alan, alan, 0, QString()});
    return out;
}

QVariant ResultSetModel::deger(int row, int column) const {
    const QVariant v = hucre(row, column);
    // Only string cells are checked; a cell the database already gave as a date or number is
    // returned unchanged.
    if (v.typeId() == QMetaType::QString) {
        const QVariant date = readDate(v.toString());
        if (date.isValid()) return date;
    }
    return v;
}

QVariant ResultSetModel::hucreVerisi(int satir, int kolon, int role) const {
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant v = deger(satir, kolon);
        if (v.isNull()) return QString();
        if (isNumber(v)) return SayiBicimle(v.toDouble(), kolonlar().at(kolon).bicim);
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            // A value at exactly 00:00 shows as the date only; any other time adds hours and
            // minutes, without seconds.
            return QLocale().toString(dt, dt.time() == QTime(0, 0) ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm"));
        }
        if (v.typeId() == QMetaType::QDate) return QLocale().toString(v.toDate(), QStringLiteral("dd.MM.yyyy"));
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("E") : QStringLiteral("H");
        return v.toString();
    }
    case Qt::EditRole: return deger(satir, kolon);
    case Qt::TextAlignmentRole:
        if (isNumber(deger(satir, kolon))) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    // BicimRole returns the column's raw format string, which is empty when none was set.
    case BicimRole: return kolonlar().at(kolon).bicim;
    default: return {};
    }
}
