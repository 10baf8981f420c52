/*
 * Converts between Unicode text and the Windows-1254 Turkish code page, and builds the Kod64
 * encoding and MD5 digests on those bytes. Kod64Yaz, Kod64Coz and Md5Hex all go through
 * Cp1254Bytes or Cp1254Text, so a text round-trips only through the same mapping both ways.
 * YaziyaCevir writes amounts in Turkish words from a fixed-width digit string, and TimeToMinute
 * turns clock times into minutes since midnight.
 */
#include "core/text.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Windows-1254 bytes 0x80..0x9F. Undefined positions hold the control character of the same
// value, as Windows itself decodes them.
constexpr std::array<char16_t, 32> kCp1254High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178,
};

// Where Windows-1254 differs from Latin-1 above 0x9F: the six Turkish letters.
struct TurkishByte {
    unsigned char byte;
    char16_t unicode;
};
constexpr std::array<TurkishByte, 6> kCp1254Turkish = {{
    {0xD0, 0x011E}, // Ğ
    {0xDD, 0x0130}, // İ
    {0xDE, 0x015E}, // Ş
    {0xF0, 0x011F}, // ğ
    {0xFD, 0x0131}, // ı
    {0xFE, 0x015F}, // ş
}};

// Bytes below 0x80 are ASCII, 0x80..0x9F come from kCp1254High by offset, six bytes come from the
// Turkish list, and every other byte keeps its Latin-1 value.
char16_t cp1254ToUnicode(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kCp1254High[b - 0x80];
    for (const TurkishByte& t : kCp1254Turkish)
        if (t.byte == b)
            return t.unicode;
    return b;
}

char unicodeToCp1254(char16_t u)
{
    if (u < 0x80)
        return static_cast<char>(u);
    if (u >= 0xA0 && u <= 0xFF) {
        // Latin-1 positions taken over by the Turkish letters are not in the code page.
        for (const TurkishByte& t : kCp1254Turkish)
            if (t.byte == u)
                return '?';
        return static_cast<char>(u);
    }
    for (const TurkishByte& t : kCp1254Turkish)
        if (t.unicode == u)
            return static_cast<char>(t.byte);
    // Reverse lookup in the high table; its control-character entries map back to their own byte,
    // so a 0x81 from Cp1254Text comes back as 0x81.
    for (std::size_t i = 0; i < kCp1254High.size(); ++i)
        if (kCp1254High[i] == u)
            return static_cast<char>(0x80 + i);
    // Anything else becomes '?', including each half of a surrogate pair, so one character outside
    // the Basic Multilingual Plane turns into two.
    return '?';
}

int kod64Value(QChar c)
{
    // Built once: 128 entries set to -1, then each alphabet character's ASCII code gets its
    // position 0..63. Non-ASCII characters always read -1.
    static const std::array<signed char, 128> table = [] {
        std::array<signed char, 128> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(kKod64Alfabe[i])] = static_cast<signed char>(i);
        return t;
    }();
    const char16_t u = c.unicode();
    return u < 128 ? table[u] : -1;
}

const std::array<QString, 10>& birler()
{
    static const std::array<QString, 10> words = {
        QString(),         QStringLiteral("BİR"),   QStringLiteral("İKİ"),
        QStringLiteral("ÜÇ"),  QStringLiteral("DÖRT"),  QStringLiteral("BEŞ"),
        QStringLiteral("ALTI"), QStringLiteral("YEDİ"), QStringLiteral("SEKİZ"),
        QStringLiteral("DOKUZ"),
    };
    return words;
}

const std::array<QString, 10>& onlar()
{
    static const std::array<QString, 10> words = {
        QString(),             QStringLiteral("ON"),     QStringLiteral("YİRMİ"),
        QStringLiteral("OTUZ"),   QStringLiteral("KIRK"),   QStringLiteral("ELLİ"),
        QStringLiteral("ALTMIŞ"), QStringLiteral("YETMİŞ"), QStringLiteral("SEKSEN"),
        QStringLiteral("DOKSAN"),
    };
    return words;
}

int digitAt(const QString& digits, qsizetype i)
{
    const int d = digits.at(i).digitValue();
    return d < 0 ? 0 : d;
}

} // namespace

// Shuffled order of A-Z, a-z, 0-9, '-' and '_'.
const char kKod64Alfabe[65] = "FynbgLOePfkZH9rQ_vWYVsautI2JxdhA1BqKXCD-lzi4U0GwmNTocjp5MR6783SE";

QByteArray Cp1254Bytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(unicodeToCp1254(c.unicode()));
    return out;
}

QString Cp1254Text(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(QChar(cp1254ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

QString TurkceCevir(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case u'Ş': c = u'þ'; break;
        case u'ş': c = u'Þ'; break;
        case u'İ': c = u'Ý'; break;
        case u'ı': c = u'ý'; break;
        case u'Ğ': c = u'Ð'; break;
        case u'ğ': c = u'ð'; break;
        default: break;
        }
    }
    return out;
}

QString KarakterDegistir(const QString& text, QChar oldChar, QChar newChar)
{
    QString out = text;
    out.replace(oldChar, newChar);
    return out;
}

QString Kod64Yaz(const QString& text)
{
    const QByteArray bytes = Cp1254Bytes(text);
    QString out;
    out.reserve(bytes.size() * 4 / 3 + 2);
    quint32 acc = 0;
    int bits = 0;
    for (char ch : bytes) {
        // Bits accumulate most significant first; whenever six or more are pending, the top six
        // pick the next alphabet character.
        acc = (acc << 8) | static_cast<unsigned char>(ch);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.append(QLatin1Char(kKod64Alfabe[(acc >> bits) & 0x3F]));
        }
        // Keeps only the bits not yet written, so acc never holds more than 13 bits.
        acc &= (1u << bits) - 1;
    }
    // Leftover bits are padded with zeros on the right: one byte gives one full character and 2
    // bits, so two characters; three bytes give exactly four.
    if (bits > 0)
        out.append(QLatin1Char(kKod64Alfabe[(acc << (6 - bits)) & 0x3F]));
    return out;
}

QString Kod64Coz(const QString& code)
{
    QByteArray bytes;
    bytes.reserve(code.size() * 3 / 4 + 1);
    quint32 acc = 0;
    int bits = 0;
    for (QChar c : code) {
        const int v = kod64Value(c);
        if (v < 0)
            break;
        acc = (acc << 6) | static_cast<quint32>(v);
        bits += 6;
        // Each character adds 6 bits, so at most one byte completes at a time; the 2 or 4 leftover
        // bits of a final character never reach 8 and are dropped, so two characters decode to one
        // byte.
        if (bits >= 8) {
            bits -= 8;
            bytes.append(static_cast<char>((acc >> bits) & 0xFF));
        }
        acc &= (1u << bits) - 1;
    }
    return Cp1254Text(bytes);
}

QString Md5Hex(const QString& text)
{
    const QByteArray digest = QCryptographicHash::hash(Cp1254Bytes(text), QCryptographicHash::Md5);
    // toHex gives lower-case digits; they are upper-cased here, so callers comparing stored
    // digests of either case must ignore case.
    return QString::fromLatin1(digest.toHex().toUpper());
}

QString YaziyaCevir(double amount, int mode)
{
    if (mode < 0 || mode > 2 || !std::isfinite(amount))
        return QString();
    amount = std::fabs(amount);
    if (amount >= 1e18)
        return QString();

    // The amount with 15 significant digits (at least two decimals), as the general number
    // format writes it, without exponent or group separators: a computed amount then reads as
    // the amount meant (10.1 * 3 is 30.299999999999997 in binary and reads 30.30) instead of
    // one kuruş short, and up to 13 integer digits still keep both kuruş digits. From 15
    // integer digits on a double holds no kuruş and every digit is written. The digits are the
    // same in every locale that writes Latin digits, so the C locale's '.' stands for the
    // separator.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    // Digits before the point: 1 below 1, else floor(log10)+1; 1234.56 gives 4 and so 11 decimals,
    // 0.5 gives 1 and 14 decimals.
    const int integerDigits = amount < 1 ? 1 : int(std::floor(std::log10(amount))) + 1;
    QString number = integerDigits >= 15 ? c.toString(amount, 'f', QLocale::FloatingPointShortest)
                                         : c.toString(amount, 'f', std::max(2, 15 - integerDigits));
    const QString separator = QStringLiteral(".");
    // The shortest form of a whole amount such as 1e15 has no point, so .00 is added for the split
    // below.
    if (!number.contains(separator))
        number += separator + QStringLiteral("00");
    const qsizetype sep = number.indexOf(separator);
    QString integer = number.left(sep).trimmed();
    QString fraction = number.mid(sep + 1, 2).trimmed();
    if (integer.size() > 18)
        return QString();
    // Left-padded to 18 digits, read as six groups of three from the highest; 1000000 gives the
    // groups 000 000 000 001 000 000.
    integer = integer.rightJustified(18, u'0');
    // A one-digit fraction counts as tens: "5" becomes "50".
    fraction = fraction.leftJustified(2, u'0');

    const auto& units = birler();
    const auto& tens = onlar();
    static const std::array<QString, 6> scales = {
        QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"), QStringLiteral("MİLYAR"),
        QStringLiteral("MİLYON"),    QStringLiteral("BİN"),     QString(),
    };

    QString integerWords;
    for (int g = 0; g < 6; ++g) {
        const int h = digitAt(integer, g * 3);
        const int t = digitAt(integer, g * 3 + 1);
        const int u = digitAt(integer, g * 3 + 2);
        QString words;
        // A hundreds digit of 1 is written YÜZ alone, not BİRYÜZ.
        if (h == 1)
            words += QStringLiteral("YÜZ");
        else if (h >= 2)
            words += units[h] + QStringLiteral("YÜZ");
        words += tens[t];
        words += units[u];
        // An all-zero group adds no scale word, because both word tables hold empty text at 0.
        if (!words.isEmpty())
            words += scales[g];
        // Only the thousands group drops BİR: 1000 reads BİN, but 1000000 keeps BİRMİLYON.
        if (g == 4 && words == QStringLiteral("BİRBİN"))
            words = QStringLiteral("BİN");
        integerWords += words;
    }
    // For 0.5 the integer words are empty and the fraction reads ELLİ, so mode 0 gives ".TL /
    // ELLİ.KR ".
    const QString fractionWords = tens[digitAt(fraction, 0)] + units[digitAt(fraction, 1)];

    switch (mode) {
    case 0: return integerWords + QStringLiteral(".TL / ") + fractionWords + QStringLiteral(".KR ");
    case 1: return integerWords + QStringLiteral(".TL ");
    default: return fractionWords + QStringLiteral(".KR ");
    }
}

int TimeToMinute(const QTime& time)
{
    if (!time.isValid())
        return -1;
    return time.hour() * 60 + time.minute();
}

int TimeToMinute(const QString& text)
{
    const QString t = text.trimmed();
    // H takes one or two hour digits, so "9:05" and "09:05" both give 545; seconds are parsed but
    // dropped.
    QTime time = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    return TimeToMinute(time);
}
