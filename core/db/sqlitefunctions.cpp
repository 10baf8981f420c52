/*
 * Adds T-SQL behaviour to a SQLite connection as scalar SQL functions: LIKE and PATINDEX with the
 * server's wildcards and case folding, date arithmetic and parts, CONVERT, '+', string functions,
 * RAISERROR, DB_NAME and accent folding. registerFunctions installs them all, each wrapped in
 * guarded<>, then runs every registrar that addExtension has collected, under the registry's
 * mutex. The functions report the server's errors by throwing FunctionError or TooBig.
 * resultFromException turns the exception in flight into the matching sqlite3_result_error* call.
 * LIKE and PATINDEX share one pattern compiler and one matcher over case-folded code points. The
 * date functions share toDateTime, dateArg and checkDateRange.
 */
#include "core/db/sqlitefunctions.h"

#include <QDateTime>
#include <QMutex>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace embedded {
namespace {

// An error that ends a function's call with the server's message; guarded<> makes it the
// call's result.
class FunctionError : public std::runtime_error {
public:
    explicit FunctionError(const char* message) : std::runtime_error(message) {}
    explicit FunctionError(const std::string& message) : std::runtime_error(message) {}
};

// A result longer than the connection allows (SQLITE_LIMIT_LENGTH).
struct TooBig {};

// The server's own texts for overflow and conversion failures. Each is thrown as a FunctionError,
// so the SQL caller sees this exact wording as the error message.
const char* const kBigintOverflow = "Arithmetic overflow error converting expression to data type bigint.";
const char* const kIntOverflow = "Arithmetic overflow error converting expression to data type int.";
const char* const kDatetimeOverflow = "Arithmetic overflow error converting expression to data type datetime.";
const char* const kDateaddOverflow = "Adding a value to a 'datetime' column caused an overflow.";
const char* const kDateConversion = "Conversion failed when converting date and/or time from character string.";

// __builtin_add_overflow reports a wrap instead of letting it happen. For example, INT64_MAX + 1
// raises kBigintOverflow rather than returning INT64_MIN.
qint64 checkedAdd(qint64 a, qint64 b) {
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw FunctionError(kBigintOverflow);
    return sum;
}

// The longest text or blob a result may have on this connection.
sqlite3_uint64 lengthLimit(sqlite3_context* ctx) {
    // Passing -1 as the new value only reads the connection's current limit; it leaves the limit
    // unchanged.
    return sqlite3_uint64(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1));
}

// An optional sign and digits only: a text the server reads as an integer.
bool integerShaped(const QString& t) {
    // The sign is skipped first, so a lone "-" or an empty text fails the next check. "+12"
    // passes, while "1.5" and " 12" fail; callers trim before asking.
    qsizetype i = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9') return false;
    return true;
}

// ---- UTF-8 and case folding ----

void decodeUtf8(const unsigned char* s, int n, std::vector<char32_t>& out) {
    // Decodes leniently, without validating continuation bytes. A lead byte whose sequence would
    // run past n, or a byte that starts no sequence, becomes one code point equal to its byte
    // value. Clearing first lets callers reuse a thread_local buffer. Reserving n is enough
    // because there are never more code points than bytes.
    out.clear();
    out.reserve(size_t(n));
    for (int i = 0; i < n;) {
        const unsigned char c = s[i];
        char32_t cp;
        int len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c >> 5) == 0x6 && i + 1 < n) { cp = char32_t(((c & 0x1F) << 6) | (s[i + 1] & 0x3F)); len = 2; }
        else if ((c >> 4) == 0xE && i + 2 < n) { cp = char32_t(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F)); len = 3; }
        else if ((c >> 3) == 0x1E && i + 3 < n) {
            cp = char32_t(((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F));
            len = 4;
        } else { cp = c; len = 1; }
        out.push_back(cp);
        i += len;
    }
}

// Case folding as the server's case-insensitive collation compares; the dotted and dotless
// Turkish i fold together with i.
inline char32_t fold(char32_t c) {
    // ASCII letters are lower-cased directly, so the common case skips the Unicode table. For
    // example, 'I' becomes 'i'.
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c == 0x130 || c == 0x131) return U'i';
    return QChar::toCaseFolded(c);
}

QString argText(sqlite3_value* v) {
    // The text is read before its byte count, so the count is the UTF-8 length of that same
    // conversion. A NULL value gives a null QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is destroyed when this function
    // returns.
    sqlite3_result_text64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Most functions below return NULL as soon as any argument is NULL, as the server does for these
// built-ins.
bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// ---- LIKE with the server's rules ----

struct PatternItem {
    // Char holds one folded code point and One is '_'. Many is '%'. Class is a bracket set of
    // inclusive folded ranges; negated is set for a leading '^'.
    enum Kind { Char, One, Many, Class } kind;
    char32_t c = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
};

// The pattern side is folded here; callers fold the subject, which makes every comparison
// case-insensitive. For example, "[^0-9]" becomes one negated Class with the range ('0','9'), and
// "a%%b" becomes Char, Many, Char.
std::vector<PatternItem> compilePattern(const std::vector<char32_t>& p, char32_t esc) {
    std::vector<PatternItem> out;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        // An escape character followed by anything makes that next character literal. An escape in
        // the last position escapes nothing and is read as an ordinary pattern character.
        if (esc && c == esc && i + 1 < p.size()) { out.push_back({PatternItem::Char, fold(p[++i]), false, {}}); continue; }
        // Consecutive '%' collapse into one Many, so the matcher has a single point to back-track
        // to.
        if (c == U'%') { if (out.empty() || out.back().kind != PatternItem::Many) out.push_back({PatternItem::Many, 0, false, {}}); continue; }
        if (c == U'_') { out.push_back({PatternItem::One, 0, false, {}}); continue; }
        if (c == U'[') {
            size_t j = i + 1;
            PatternItem item{PatternItem::Class, 0, false, {}};
            if (j < p.size() && p[j] == U'^') { item.negated = true; ++j; }
            bool closed = false;
            for (bool firstChar = true; j < p.size(); ++j, firstChar = false) {
                // A ']' directly after '[' or '[^' is a member of the set, not its end: "[]a]"
                // holds ']' and 'a'.
                if (p[j] == U']' && !firstChar) { closed = true; break; }
                char32_t lo = fold(p[j]), hi = lo;
                // A range needs a character after '-' that is not ']'. So "[a-]" holds 'a' and '-'
                // as two single members.
                if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') { hi = fold(p[j + 2]); j += 2; }
                item.ranges.push_back({lo, hi});
            }
            if (closed) { out.push_back(std::move(item)); i = j; continue; }
            // An unclosed '[' is an ordinary character.
        }
        // An unclosed '[' lands here as a literal, and i is not advanced, so the characters after
        // it are compiled normally.
        out.push_back({PatternItem::Char, fold(c), false, {}});
    }
    return out;
}

// Many never matches one character here; matchPattern handles it separately.
inline bool matchOne(const PatternItem& it, char32_t c) {
    switch (it.kind) {
    case PatternItem::Char: return it.c == c;
    case PatternItem::One: return true;
    case PatternItem::Class: {
        bool in = false;
        for (const auto& r : it.ranges)
            if (c >= r.first && c <= r.second) { in = true; break; }
        // A negated class matches exactly the characters that fall outside all of its ranges.
        return in != it.negated;
    }
    case PatternItem::Many: return false;
    }
    return false;
}

// Wildcard match of s[0, n) with back-tracking to the last '%'.
bool matchPattern(const std::vector<PatternItem>& p, const char32_t* s, size_t n) {
    // starP is the last '%' seen and starS is the subject position it currently absorbs up to. On
    // a mismatch, that '%' takes one more character and matching resumes just after it. Trace
    // "a%c" on "abc": 'a' matches, '%' records si=1, 'c' fails against 'b', and the retry at si=2
    // matches.
    size_t pi = 0, si = 0, starP = SIZE_MAX, starS = 0;
    while (si < n) {
        if (pi < p.size() && p[pi].kind == PatternItem::Many) { starP = pi++; starS = si; continue; }
        if (pi < p.size() && matchOne(p[pi], s[si])) { ++pi; ++si; continue; }
        if (starP != SIZE_MAX) { pi = starP + 1; si = ++starS; continue; }
        return false;
    }
    while (pi < p.size() && p[pi].kind == PatternItem::Many) ++pi;
    return pi == p.size();
}

bool matchPattern(const std::vector<PatternItem>& p, const std::vector<char32_t>& s) {
    return matchPattern(p, s.data(), s.size());
}

// Holds a compiled pattern as SQLite auxiliary data, which the destructor lambda in likeFunc
// frees.
struct CompiledLike {
    std::vector<PatternItem> items;
};

// SQLite calls like(pattern, text) for "text LIKE pattern", so argv[0] is the pattern and argv[1]
// the subject. Defining like() replaces the behaviour of SQLite's LIKE operator.
void likeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    // Slot 0 is the auxiliary data of the pattern argument. It is present only when SQLite kept a
    // compiled form from an earlier row of this statement.
    const CompiledLike* compiled = static_cast<const CompiledLike*>(sqlite3_get_auxdata(ctx, 0));
    if (!compiled) {
        char32_t esc = 0;
        if (argc == 3) {
            std::vector<char32_t> e;
            decodeUtf8(sqlite3_value_text(argv[2]), sqlite3_value_bytes(argv[2]), e);
            // The escape text must decode to exactly one code point; an empty escape and a
            // two-character escape both end the call with this error.
            if (e.size() != 1) { sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1); return; }
            esc = e[0];
        }
        // SQLite keeps a compiled pattern with the statement only when the pattern is a constant
        // or a parameter. A pattern that a subquery gives is the same text row after row (a
        // category filter walks hundreds of thousands of cards with it): the last pattern of
        // this thread is kept here, so it is not compiled again for every row.
        thread_local struct {
            std::string text;
            char32_t esc = 0;
            bool valid = false;
            CompiledLike like;
        } son;
        const char* metin = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const auto uzunluk = size_t(sqlite3_value_bytes(argv[0]));
        // The cache is reused only when the escape and the exact pattern bytes both match what
        // this thread compiled last.
        if (!son.valid || son.esc != esc || son.text.size() != uzunluk || son.text.compare(0, uzunluk, metin, uzunluk) != 0) {
            std::vector<char32_t> p;
            decodeUtf8(sqlite3_value_text(argv[0]), int(uzunluk), p);
            son.like = CompiledLike{compilePattern(p, esc)};
            son.text.assign(metin, uzunluk);
            son.esc = esc;
            son.valid = true;
            // SQLite gets its own copy because it may discard, or destroy at once, whatever it is
            // given. Handing it a pointer into son could then free memory it does not own.
            sqlite3_set_auxdata(ctx, 0, new CompiledLike(son.like), [](void* d) { delete static_cast<CompiledLike*>(d); });
        }
        // The pointer stays valid for this call, since only a later call on this thread replaces
        // son.like.
        compiled = &son.like;
    }
    // Reused per thread so that scanning many rows does not allocate a fresh buffer for each row;
    // decodeUtf8 clears it first.
    thread_local std::vector<char32_t> s;
    decodeUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), s);
    for (auto& c : s) c = fold(c);
    // The pattern was folded when compiled, so folding the subject makes the match
    // case-insensitive. The same fold lets 'İ', 'ı' and 'I' all match 'i'.
    sqlite3_result_int(ctx, matchPattern(compiled->items, s));
}

// ---- dates ----

const QDate kBaseDate(1900, 1, 1);

// Whole seconds only; any milliseconds are dropped from every date result built with this.
QString dateText(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Days from kBaseDate to the first and past the last day of the server's datetime
// (1753-01-01 .. 9999-12-31).
constexpr double kFirstDay = -53690;
constexpr double kPastLastDay = 2958464;

// Reads a date the way the server converts texts and numbers to datetime: false for a text
// that is no date; a number of days outside the datetime range raises the server's error.
bool toDateTime(sqlite3_value* v, QDateTime& out) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        if (!(d >= kFirstDay && d < kPastLastDay)) throw FunctionError(kDatetimeOverflow);
        const double days = std::floor(d);
        out = QDateTime(kBaseDate.addDays(qint64(days)), QTime(0, 0)).addMSecs(qint64(std::llround((d - days) * 86400000.0)));
        return true;
    }
    case SQLITE_TEXT: {
        const QString s = argText(v).trimmed();
        static const char* formats[] = {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyyMMdd",
                                        "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy", "yyyyMMdd HH:mm:ss"};
        for (const char* f : formats) {
            const QString fs = QString::fromLatin1(f);
            // Formats of a different length than the input cannot match and are skipped. The
            // ".zzz" formats are always tried because the input's fraction length varies. The
            // first format that parses wins, so a 10-character text tries "yyyy-MM-dd" before
            // "dd.MM.yyyy".
            if (fs.size() != s.size() && !fs.contains(QLatin1String(".zzz"))) continue;
            QDateTime dt = QDateTime::fromString(s, fs);
            if (dt.isValid()) { out = dt; return true; }
        }
        return false;
    }
    // NULL and BLOB values are never dates.
    default: return false;
    }
}

QDateTime dateArg(sqlite3_value* v) {
    QDateTime dt;
    // Turns "not a date" into the server's conversion error, so each date function below fails the
    // same way.
    if (!toDateTime(v, dt)) throw FunctionError(kDateConversion);
    return dt;
}

// A result of date arithmetic: the server's datetime range, or its overflow error.
void checkDateRange(const QDateTime& dt) {
    // An invalid result from Qt's arithmetic is reported as the same overflow as a year outside
    // 1753..9999.
    if (!dt.isValid() || dt.date().year() < 1753 || dt.date().year() > 9999) throw FunctionError(kDateaddOverflow);
}

QString partName(sqlite3_value* v) {
    // Matching is case-insensitive. An unknown part maps to an empty QString, which falls through
    // to each caller's "unknown date part" branch.
    const QString p = argText(v).toLower();
    static const QHash<QString, QString> alias = {
        {QStringLiteral("yy"), QStringLiteral("year")}, {QStringLiteral("yyyy"), QStringLiteral("year")},
        {QStringLiteral("year"), QStringLiteral("year")}, {QStringLiteral("qq"), QStringLiteral("quarter")},
        {QStringLiteral("q"), QStringLiteral("quarter")}, {QStringLiteral("quarter"), QStringLiteral("quarter")},
        {QStringLiteral("mm"), QStringLiteral("month")}, {QStringLiteral("m"), QStringLiteral("month")},
        {QStringLiteral("month"), QStringLiteral("month")}, {QStringLiteral("dy"), QStringLiteral("dayofyear")},
        {QStringLiteral("y"), QStringLiteral("dayofyear")}, {QStringLiteral("dayofyear"), QStringLiteral("dayofyear")},
        {QStringLiteral("dd"), QStringLiteral("day")}, {QStringLiteral("d"), QStringLiteral("day")},
        {QStringLiteral("day"), QStringLiteral("day")}, {QStringLiteral("wk"), QStringLiteral("week")},
        {QStringLiteral("ww"), QStringLiteral("week")}, {QStringLiteral("week"), QStringLiteral("week")},
        {QStringLiteral("dw"), QStringLiteral("weekday")}, {QStringLiteral("weekday"), QStringLiteral("weekday")},
        {QStringLiteral("hh"), QStringLiteral("hour")}, {QStringLiteral("hour"), QStringLiteral("hour")},
        {QStringLiteral("mi"), QStringLiteral("minute")}, {QStringLiteral("n"), QStringLiteral("minute")},
        {QStringLiteral("minute"), QStringLiteral("minute")}, {QStringLiteral("ss"), QStringLiteral("second")},
        {QStringLiteral("s"), QStringLiteral("second")}, {QStringLiteral("second"), QStringLiteral("second")},
        {QStringLiteral("ms"), QStringLiteral("millisecond")}, {QStringLiteral("millisecond"), QStringLiteral("millisecond")}};
    return alias.value(p);
}

void getdateFunc(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, dateText(QDateTime::currentDateTime()));
}

// The arguments are (part, number, date), in the server's order.
void dateaddFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QString part = partName(argv[0]);
    QDateTime dt = dateArg(argv[2]);
    // The server takes the number as an int.
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) throw FunctionError(kIntOverflow);
    // A step past the whole datetime range ends here, before the date arithmetic could
    // overflow; a smaller one is checked on its result.
    const auto atMost = [n](qint64 steps) {
        // Worked example: DATEADD(year, 10001, ...) is rejected here before addYears runs.
        // DATEADD(year, 9000, '2000-01-01') passes this check but fails checkDateRange at year
        // 11000.
        if (n < -steps || n > steps) throw FunctionError(kDateaddOverflow);
    };
    if (part == QLatin1String("year")) {
        atMost(10000);
        dt = dt.addYears(int(n));
    } else if (part == QLatin1String("quarter")) {
        atMost(40000);
        // |n| is at most 40000 here, so n * 3 fits in an int.
        dt = dt.addMonths(int(n * 3));
    } else if (part == QLatin1String("month")) {
        atMost(120000);
        dt = dt.addMonths(int(n));
    } else if (part == QLatin1String("day") || part == QLatin1String("dayofyear") || part == QLatin1String("weekday")) {
        // dayofyear and weekday add days, just as day does.
        atMost(qint64(kPastLastDay - kFirstDay));
        dt = dt.addDays(n);
    } else if (part == QLatin1String("week")) {
        atMost(qint64(kPastLastDay - kFirstDay) / 7 + 1);
        dt = dt.addDays(n * 7);
    } else if (part == QLatin1String("hour")) {
        atMost(qint64(kPastLastDay - kFirstDay) * 24);
        dt = dt.addSecs(n * 3600);
    } else if (part == QLatin1String("minute")) dt = dt.addSecs(n * 60);
    else if (part == QLatin1String("second")) dt = dt.addSecs(n);
    else if (part == QLatin1String("millisecond")) dt = dt.addMSecs(n);
    else { sqlite3_result_error(ctx, "DATEADD: unknown date part", -1); return; }
    checkDateRange(dt);
    resultText(ctx, dateText(dt));
}

// Counts boundaries crossed, not time elapsed. For example, DATEDIFF(year, '2023-12-31',
// '2024-01-01') is 1. The same holds for month, and for hour, where the minutes are ignored.
void datediffFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QString part = partName(argv[0]);
    const QDateTime a = dateArg(argv[1]), b = dateArg(argv[2]);
    qint64 r = 0;
    const qint64 days = a.date().daysTo(b.date());
    if (part == QLatin1String("year")) r = b.date().year() - a.date().year();
    else if (part == QLatin1String("quarter")) r = (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
    else if (part == QLatin1String("month")) r = (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
    else if (part == QLatin1String("day") || part == QLatin1String("dayofyear") || part == QLatin1String("weekday")) r = days;
    else if (part == QLatin1String("week")) {
        // Sundays crossed, as the server counts weeks.
        const QDate sa = a.date().addDays(-(a.date().dayOfWeek() % 7)), sb = b.date().addDays(-(b.date().dayOfWeek() % 7));
        r = sa.daysTo(sb) / 7;
    } else if (part == QLatin1String("hour")) r = days * 24 + b.time().hour() - a.time().hour();
    else if (part == QLatin1String("minute")) r = (days * 24 + b.time().hour() - a.time().hour()) * 60 + b.time().minute() - a.time().minute();
    else if (part == QLatin1String("second")) r = QDateTime(a.date(), QTime(a.time().hour(), a.time().minute(), a.time().second())).secsTo(QDateTime(b.date(), QTime(b.time().hour(), b.time().minute(), b.time().second())));
    else if (part == QLatin1String("millisecond")) r = a.msecsTo(b);
    else { sqlite3_result_error(ctx, "DATEDIFF: unknown date part", -1); return; }
    sqlite3_result_int64(ctx, r);
}

void datepartFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QString part = partName(argv[0]);
    const QDateTime dt = dateArg(argv[1]);
    const QDate d = dt.date();
    qint64 r = 0;
    if (part == QLatin1String("year")) r = d.year();
    else if (part == QLatin1String("quarter")) r = (d.month() - 1) / 3 + 1;
    else if (part == QLatin1String("month")) r = d.month();
    else if (part == QLatin1String("dayofyear")) r = d.dayOfYear();
    else if (part == QLatin1String("day")) r = d.day();
    else if (part == QLatin1String("week")) r = d.weekNumber();
    else if (part == QLatin1String("weekday")) r = d.dayOfWeek() % 7 + 1; // Sunday is 1
    else if (part == QLatin1String("hour")) r = dt.time().hour();
    else if (part == QLatin1String("minute")) r = dt.time().minute();
    else if (part == QLatin1String("second")) r = dt.time().second();
    else if (part == QLatin1String("millisecond")) r = dt.time().msec();
    else { sqlite3_result_error(ctx, "DATEPART: unknown date part", -1); return; }
    sqlite3_result_int64(ctx, r);
}

// Part selects the field when compiled: 0 is year, 1 is month and 2 is day. These back YEAR, MONTH
// and DAY.
template <int Part>
void ymdFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QDateTime dt = dateArg(argv[0]);
    sqlite3_result_int(ctx, Part == 0 ? dt.date().year() : Part == 1 ? dt.date().month() : dt.date().day());
}

// Normalises any accepted date text or day number to "yyyy-MM-dd HH:mm:ss"; anything else raises
// the conversion error.
void datetimeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    resultText(ctx, dateText(dateArg(argv[0])));
}

// Keeps the date and sets the time to midnight.
void dateFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    resultText(ctx, dateText(QDateTime(dateArg(argv[0]).date(), QTime(0, 0))));
}

// CONVERT(type, value, style) with the date styles the program uses.
void convertFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QString type = argText(argv[0]).toUpper();
    sqlite3_value* v = argv[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const int style = sqlite3_value_type(argv[2]) == SQLITE_NULL ? -1 : sqlite3_value_int(argv[2]);
    const int length = sqlite3_value_int(argv[3]);
    // Any type containing CHAR counts here, so CHAR, VARCHAR, NCHAR and NVARCHAR all take this
    // branch.
    if (type.contains(QLatin1String("CHAR")) || type == QLatin1String("TEXT") || type == QLatin1String("NTEXT")) {
        QString out;
        QDateTime dt;
        // A style changes only a text value that parses as a date. Numbers, non-date texts and
        // unknown styles are returned as their text unchanged.
        if (style >= 0 && sqlite3_value_type(v) == SQLITE_TEXT && toDateTime(v, dt)) {
            switch (style) {
            case 104: out = dt.toString(QStringLiteral("dd.MM.yyyy")); break;
            case 103: out = dt.toString(QStringLiteral("dd/MM/yyyy")); break;
            case 112: out = dt.toString(QStringLiteral("yyyyMMdd")); break;
            case 108: out = dt.toString(QStringLiteral("HH:mm:ss")); break;
            case 23: out = dt.toString(QStringLiteral("yyyy-MM-dd")); break;
            case 120: out = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); break;
            case 121: out = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); break;
            default: out = argText(v);
            }
        } else {
            out = argText(v);
        }
        // The length cut counts QString units, not bytes; a length of 0 or less leaves the text
        // whole.
        if (length > 0) out = out.left(length);
        resultText(ctx, out);
        return;
    }
    if (type == QLatin1String("INT") || type == QLatin1String("BIGINT") || type == QLatin1String("SMALLINT")
        || type == QLatin1String("TINYINT")) {
        const std::string overflow = "Arithmetic overflow error converting expression to data type "
            + type.toLower().toStdString() + '.';
        qint64 r = 0;
        if (sqlite3_value_type(v) == SQLITE_TEXT) {
            const QString t = argText(v).trimmed();
            bool ok = false;
            r = t.toLongLong(&ok);
            // An integer-looking text too long for 64 bits is an overflow, for example
            // "99999999999999999999". Other texts, such as "12.5" or "abc", are conversion
            // failures.
            if (!ok && integerShaped(t)) throw FunctionError(overflow);
            if (!ok) { sqlite3_result_error(ctx, "Conversion failed when converting the varchar value to data type int.", -1); return; }
        } else if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            r = sqlite3_value_int64(v);
        } else {
            // Truncated toward zero, as the server converts; only a value inside 64 bits converts.
            const double d = sqlite3_value_double(v);
            // The bounds are -2^63 inclusive and 2^63 exclusive, both exact doubles, and NaN fails
            // as well. The cast then truncates toward zero: -2.7 becomes -2.
            if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) throw FunctionError(overflow);
            r = qint64(d);
        }
        const auto [low, high] = type == QLatin1String("INT")
            ? std::pair<qint64, qint64>(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
            : type == QLatin1String("SMALLINT")
            ? std::pair<qint64, qint64>(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())
            : type == QLatin1String("TINYINT")
            ? std::pair<qint64, qint64>(0, 255)
            : std::pair<qint64, qint64>(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        // Example: CONVERT(SMALLINT, 40000) and CONVERT(TINYINT, -1) both raise the overflow that
        // names the target type.
        if (r < low || r > high) throw FunctionError(overflow);
        sqlite3_result_int64(ctx, r);
        return;
    }
    if (type == QLatin1String("FLOAT") || type == QLatin1String("REAL") || type == QLatin1String("DECIMAL")
        || type == QLatin1String("NUMERIC") || type == QLatin1String("MONEY")) {
        // The numeric types all become a double; no scale or rounding is applied.
        sqlite3_result_double(ctx, sqlite3_value_double(v));
        return;
    }
    if (type == QLatin1String("BIT")) { sqlite3_result_int(ctx, sqlite3_value_double(v) != 0); return; }
    // Numbers are read as day counts from 1900-01-01, so CONVERT(DATETIME, 1) gives 1900-01-02
    // 00:00:00.
    if (type == QLatin1String("DATETIME") || type == QLatin1String("SMALLDATETIME") || type == QLatin1String("DATETIME2")) {
        QDateTime dt;
        if (!toDateTime(v, dt)) { sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1); return; }
        resultText(ctx, dateText(dt));
        return;
    }
    // Passing &argv[1] makes the value dateFunc's first argument.
    if (type == QLatin1String("DATE")) { dateFunc(ctx, 1, &argv[1]); return; }
    const QByteArray msg = "CONVERT: unknown data type " + type.toUtf8();
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// '+' of the server: texts concatenate, numbers add, a date plus a number adds days. An
// integer sum past 64 bits is the server's overflow error, not a wrapped or inexact value.
void addFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const int ta = sqlite3_value_type(argv[0]), tb = sqlite3_value_type(argv[1]);
    const bool textA = ta == SQLITE_TEXT || ta == SQLITE_BLOB, textB = tb == SQLITE_TEXT || tb == SQLITE_BLOB;
    if (textA && textB) {
        const auto* pa = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const int la = sqlite3_value_bytes(argv[0]);
        const auto* pb = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        const int lb = sqlite3_value_bytes(argv[1]);
        const sqlite3_uint64 total = sqlite3_uint64(la) + sqlite3_uint64(lb);
        // The combined length is checked before any allocation; TooBig becomes SQLITE_TOOBIG
        // through resultFromException.
        if (total > lengthLimit(ctx)) throw TooBig{};
        std::string s;
        s.reserve(size_t(total));
        s.append(pa ? pa : "", pa ? size_t(la) : 0).append(pb ? pb : "", pb ? size_t(lb) : 0);
        sqlite3_result_text64(ctx, s.data(), sqlite3_uint64(s.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    if (!textA && !textB) {
        if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER)
            sqlite3_result_int64(ctx, checkedAdd(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1])));
        else sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
        return;
    }
    sqlite3_value* txt = textA ? argv[0] : argv[1];
    sqlite3_value* num = textA ? argv[1] : argv[0];
    const QString t = argText(txt).trimmed();
    // An integer operand with integer-shaped text gives an integer sum: '5' + 3 = 8. Text too long
    // for 64 bits is the bigint overflow.
    if (sqlite3_value_type(num) == SQLITE_INTEGER && integerShaped(t)) {
        bool ok = false;
        const qint64 i = t.toLongLong(&ok);
        if (!ok) throw FunctionError(kBigintOverflow);
        sqlite3_result_int64(ctx, checkedAdd(i, sqlite3_value_int64(num)));
        return;
    }
    bool ok = false;
    // Any other numeric text gives a floating sum, so '1.5' + 2 = 3.5, and '5' + 0.5 also lands
    // here.
    const double d = t.toDouble(&ok);
    if (ok) {
        sqlite3_result_double(ctx, d + sqlite3_value_double(num));
        return;
    }
    QDateTime dt;
    // Date text plus a number adds days, fractions included: '2024-01-01' + 1.5 gives '2024-01-02
    // 12:00:00'. The bound keeps the millisecond product far from overflowing 64 bits.
    if (toDateTime(txt, dt)) {
        const double n = sqlite3_value_double(num);
        if (!(n > -(kPastLastDay - kFirstDay) && n < kPastLastDay - kFirstDay)) throw FunctionError(kDateaddOverflow);
        dt = dt.addMSecs(qint64(std::llround(n * 86400000.0)));
        checkDateRange(dt);
        resultText(ctx, dateText(dt));
        return;
    }
    // Text that is neither a number nor a date gives the server's conversion error, quoting the
    // trimmed text.
    const QByteArray msg = "Conversion failed when converting the varchar value '" + t.toUtf8() + "' to data type int.";
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// Returns the 1-based start of the first match, or 0 when there is none. For example,
// PATINDEX('%b%', 'abc') becomes the pattern "b%", which fails at 'a' and matches at index 1,
// giving 2.
void patindexFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    std::vector<char32_t> p, s;
    decodeUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), p);
    decodeUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), s);
    for (auto& c : s) c = fold(c);
    // The pattern is matched at each start position; a leading '%' is what makes it a search.
    if (!p.empty() && p.front() == U'%') p.erase(p.begin());
    // A trailing '%' is added when missing, so the pattern only has to match a prefix of the rest
    // from each start.
    if (p.empty() || p.back() != U'%') p.push_back(U'%');
    const auto items = compilePattern(p, 0);
    for (size_t i = 0; i < s.size(); ++i) {
        if (matchPattern(items, s.data() + i, s.size() - i)) {
            sqlite3_result_int64(ctx, qint64(i) + 1);
            return;
        }
    }
    sqlite3_result_int(ctx, 0);
}

void charindexFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    // Compares with Qt's case-insensitive rules, not fold(). indexOf gives -1 for no match, so the
    // +1 below turns that into 0.
    const QString needle = argText(argv[0]), hay = argText(argv[1]);
    // A start before 1 searches from the first character, one past the text finds nothing.
    const qint64 start = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    if (start > 1 && start - 1 > hay.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // Example: CHARINDEX('b', 'abcb', 3) searches from index 2, finds index 3, and returns 4.
    const qsizetype from = start > 1 ? qsizetype(start - 1) : 0;
    sqlite3_result_int64(ctx, hay.indexOf(needle, from, Qt::CaseInsensitive) + 1);
}

// SUBSTRING(text, start, length) as the server counts: positions before 1 use up length.
void substringFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QString s = argText(argv[0]);
    const qint64 start = sqlite3_value_int64(argv[1]);
    const qint64 len = sqlite3_value_int64(argv[2]);
    if (len < 0) { sqlite3_result_error(ctx, "Invalid length parameter passed to the substring function.", -1); return; }
    // Exclusive, 1-based. A sum past 64 bits lies past every text: the rest from start on,
    // as the server answers a length beyond the text.
    qint64 end = 0;
    // end is the exclusive 1-based position start + len. Worked example: SUBSTRING('abcdef', -1,
    // 4) gives end 3, from 1 and the result "ab".
    if (__builtin_add_overflow(start, len, &end)) end = std::numeric_limits<qint64>::max();
    const qint64 from = qMax<qint64>(1, start);
    // Nothing remains when the window ends at or before position 1, or begins past the text; the
    // result is an empty text, not NULL.
    if (end <= from || from > s.size()) { resultText(ctx, QString()); return; }
    resultText(ctx, s.mid(qsizetype(from - 1), qsizetype(qMin<qint64>(end - from, s.size() - (from - 1)))));
}

void lenFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    // Only trailing spaces are ignored, as the server counts: 'ab  ' gives 2 and '  ab' gives 4.
    // The count is in QString units.
    QString s = argText(argv[0]);
    while (s.endsWith(u' ')) s.chop(1);
    sqlite3_result_int64(ctx, s.size());
}

template <bool Left>
void leftRightFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QString s = argText(argv[0]);
    const qint64 n = sqlite3_value_int64(argv[1]);
    // n is clamped to 0 .. size, so a negative or zero count gives an empty text and a count past
    // the end gives the whole text.
    const qsizetype count = n <= 0 ? 0 : n >= s.size() ? s.size() : qsizetype(n);
    resultText(ctx, Left ? s.left(count) : s.right(count));
}

// REPLICATE(text, count): a result past the connection's length limit is SQLITE_TOOBIG before
// anything is allocated.
void replicateFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto bytes = sqlite3_uint64(sqlite3_value_bytes(argv[0]));
    const qint64 count = sqlite3_value_int64(argv[1]);
    // An empty text or a count of 0 or less gives an empty text, not NULL.
    if (!text || bytes == 0 || count <= 0) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    sqlite3_uint64 total = 0;
    // The product is checked for 64-bit wrap first, so a huge count cannot slip under the limit by
    // wrapping.
    if (__builtin_mul_overflow(bytes, sqlite3_uint64(count), &total) || total > lengthLimit(ctx)) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    auto* out = static_cast<char*>(sqlite3_malloc64(total));
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // total is an exact multiple of bytes, so the last copy ends exactly at total.
    for (sqlite3_uint64 at = 0; at < total; at += bytes) std::memcpy(out + at, text, size_t(bytes));
    // SQLite takes ownership of out and frees it with sqlite3_free, which matches
    // sqlite3_malloc64.
    sqlite3_result_text64(ctx, out, total, sqlite3_free, SQLITE_UTF8);
}

void isnumericFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) { sqlite3_result_int(ctx, 1); return; }
    bool ok = false;
    argText(argv[0]).trimmed().toDouble(&ok);
    // Numbers are always 1. Text counts only when it parses as a double after trimming; a BLOB or
    // NULL gives 0.
    sqlite3_result_int(ctx, t == SQLITE_TEXT && ok);
}

void newidFunc(sqlite3_context* ctx, int, sqlite3_value**) {
    // Gives 36 upper-case characters without braces.
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

// RAISERROR(message [, severity, state]) as a function, for procedure bodies:
// "SELECT RAISERROR('...', 16, 1) WHERE <condition>" ends the procedure with that message,
// undoing what it wrote. The message is marked so that the error reaches the caller as the
// server gives it, without the statement's context in front.
void raiserrorFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Only the message is read. The 3-argument form accepts a severity and a state but ignores
    // them.
    const QByteArray msg = QByteArray(1, kRaisedMarker) + argText(argv[0]).toUtf8();
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

void dbnameFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The user data is the QString given to this registration in registerFunctions.
    const auto* name = static_cast<const QString*>(sqlite3_user_data(ctx));
    // DB_NAME() and DB_NAME(NULL) return the name, as does DB_NAME(1); any other id gives NULL.
    if (argc == 1 && sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_int(argv[0]) != 1) { sqlite3_result_null(ctx); return; }
    resultText(ctx, *name);
}

void engChangeFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const int n = sqlite3_value_bytes(argv[0]);
    const unsigned char* p = sqlite3_value_text(argv[0]);
    const bool strip = argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT && sqlite3_value_bytes(argv[1]) > 0;
    bool ascii = !strip;
    // The fast path needs an all-ASCII text and no second argument. Its upper-casing of a-z gives
    // the same result engChange would.
    for (int i = 0; ascii && i < n; ++i) ascii = p[i] < 0x80;
    if (ascii) { // the common case: upper-case plain Latin in place
        std::string s(reinterpret_cast<const char*>(p), size_t(n));
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = char(c - 32);
        sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    QString s = engChange(argText(argv[0]));
    if (strip)
        for (QChar c : argText(argv[1])) s.remove(c);
    resultText(ctx, s);
}

// Each DB_NAME registration owns its own QString, so SQLite's destructor call frees each one
// exactly once.
void destroyName(void* p) { delete static_cast<QString*>(p); }

// Registrars that addExtension collects; registerFunctions runs them on each connection it sets
// up. The mutex serialises adding registrars with running them.
struct Extensions {
    QMutex mutex;
    std::vector<std::function<void(sqlite3*)>> list;
};

Extensions& extensions() {
    // Built on first use, so addExtension can be called during static initialisation of other
    // files.
    static Extensions e;
    return e;
}

} // namespace

// The bare throw rethrows the exception being handled, so this must be called inside a catch
// block. Called with none active, it ends the program through std::terminate. TooBig and bad_alloc
// map to SQLite's own codes. A std::exception passes its what() text, and anything else gets a
// fixed message.
void resultFromException(sqlite3_context* ctx) noexcept {
    try {
        throw;
    } catch (const TooBig&) {
        sqlite3_result_error_toobig(ctx);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) { // FunctionError, DatabaseError ...: their UTF-8 message
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "Fonksiyon tanınmayan bir hatayla bitti", -1);
    }
}

// Folds for accent-insensitive searches. The listed letters become their plain Latin capital,
// other ASCII is upper-cased directly, and the rest goes through QChar::toUpper. For example,
// "çiğdem" becomes "CIGDEM".
QString engChange(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0x00E7: case 0x00C7: out += u'C'; break;          // ç Ç
        case 0x011F: case 0x011E: case 0x00F0: case 0x00D0: out += u'G'; break; // ğ Ğ ð Ð
        case 0x0131: case 0x0130: case 0x00FD: case 0x00DD: out += u'I'; break; // ı İ ý Ý
        case 0x00F6: case 0x00D6: out += u'O'; break;          // ö Ö
        case 0x015F: case 0x015E: case 0x00FE: case 0x00DE: out += u'S'; break; // ş Ş þ Þ
        case 0x00FC: case 0x00DC: out += u'U'; break;          // ü Ü
        default:
            if (c.unicode() < 0x80) out += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
            else out += c.toUpper();
        }
    }
    return out;
}

bool tsqlLike(const QString& text, const QString& pattern, QChar escape) {
    // Goes through UTF-8 so the text and pattern are decoded exactly as likeFunc decodes its
    // arguments.
    const QByteArray t = text.toUtf8(), p = pattern.toUtf8();
    std::vector<char32_t> pv, tv;
    decodeUtf8(reinterpret_cast<const unsigned char*>(p.constData()), int(p.size()), pv);
    decodeUtf8(reinterpret_cast<const unsigned char*>(t.constData()), int(t.size()), tv);
    for (auto& c : tv) c = fold(c);
    // A null escape means no escape character, the same as a 2-argument LIKE.
    return matchPattern(compilePattern(pv, escape.isNull() ? 0 : escape.unicode()), tv);
}

// A registrar added after a connection was set up is never applied to that connection, only to
// later ones.
void addExtension(std::function<void(sqlite3*)> registrar) {
    QMutexLocker lock(&extensions().mutex);
    extensions().list.push_back(std::move(registrar));
}

void registerFunctions(sqlite3* db, const QString& databaseName) {
    // SQLITE_DETERMINISTIC lets SQLite treat a result as fixed for the same arguments. GETDATE,
    // NEWID, RAISERROR and DB_NAME lack it because their results do not depend only on their
    // arguments.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const int utf = SQLITE_UTF8;
    struct F { const char* name; int args; int flags; void (*fn)(sqlite3_context*, int, sqlite3_value**); };
    const F fs[] = {
        {"like", 2, det, guarded<likeFunc>},
        {"like", 3, det, guarded<likeFunc>},
        {"GETDATE", 0, utf, guarded<getdateFunc>},
        {"GETUTCDATE", 0, utf, guarded<getdateFunc>},
        {"DATEADD", 3, det, guarded<dateaddFunc>},
        {"DATEDIFF", 3, det, guarded<datediffFunc>},
        {"DATEPART", 2, det, guarded<datepartFunc>},
        {"YEAR", 1, det, guarded<ymdFunc<0>>},
        {"MONTH", 1, det, guarded<ymdFunc<1>>},
        {"DAY", 1, det, guarded<ymdFunc<2>>},
        {"tsql_datetime", 1, det, guarded<datetimeFunc>},
        {"tsql_date", 1, det, guarded<dateFunc>},
        {"tsql_convert", 4, det, guarded<convertFunc>},
        {"tsql_add", 2, det, guarded<addFunc>},
        {"PATINDEX", 2, det, guarded<patindexFunc>},
        {"CHARINDEX", 2, det, guarded<charindexFunc>},
        {"CHARINDEX", 3, det, guarded<charindexFunc>},
        {"SUBSTRING", 3, det, guarded<substringFunc>},
        {"LEN", 1, det, guarded<lenFunc>},
        {"tsql_left", 2, det, guarded<leftRightFunc<true>>},
        {"tsql_right", 2, det, guarded<leftRightFunc<false>>},
        {"REPLICATE", 2, det, guarded<replicateFunc>},
        {"ISNUMERIC", 1, det, guarded<isnumericFunc>},
        {"NEWID", 0, utf, guarded<newidFunc>},
        {"RAISERROR", 1, utf, guarded<raiserrorFunc>},
        {"RAISERROR", 3, utf, guarded<raiserrorFunc>},
        {"af_EngChange", 1, det, guarded<engChangeFunc>},
        {"af_EngChange", 2, det, guarded<engChangeFunc>},
    };
    // The return codes are not checked; a registration that fails leaves that function undefined
    // on this connection.
    for (const F& f : fs) sqlite3_create_function_v2(db, f.name, f.args, f.flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DB_NAME", 0, utf, new QString(databaseName), guarded<dbnameFunc>, nullptr, nullptr, destroyName);
    sqlite3_create_function_v2(db, "DB_NAME", 1, utf, new QString(databaseName), guarded<dbnameFunc>, nullptr, nullptr, destroyName);
    // Extensions run last, so one that registers an existing name with the same argument count
    // replaces the definition above.
    QMutexLocker lock(&extensions().mutex);
    for (const auto& ext : extensions().list) ext(db);
}

} // namespace embedded
