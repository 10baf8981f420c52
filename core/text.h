#pragma once
// Text helpers shared by the program and its tools: the Turkish letter mapping of the old
// code page fonts, the program's own 6-bit text encoding (Kod64), MD5 digests of texts,
// amounts written out in Turkish words and "hh:mm" times as minutes.

#include <QByteArray>
#include <QChar>
#include <QString>

class QTime;

// The Windows-1254 (Turkish) bytes of a text; a character the code page lacks becomes '?'.
QByteArray Cp1254Bytes(const QString& text);
// The text of Windows-1254 bytes. The seven byte values the code page leaves undefined map
// to the control characters of the same value, so every byte sequence round-trips.
QString Cp1254Text(const QByteArray& bytes);

// Replaces Ş by þ, ş by Þ, İ by Ý, ı by ý, Ğ by Ð and ğ by ð (the shapes the Turkish letters
// have in the Latin-1 fonts of the receipt printers); every other character is kept.
QString TurkceCevir(const QString& text);

// Replaces every occurrence of oldChar by newChar.
QString KarakterDegistir(const QString& text, QChar oldChar, QChar newChar);

// The 64 characters of the Kod64 text encoding, in value order 0..63. Every installation and
// tool shares this order: changing it makes stored values unreadable.
extern const char kKod64Alfabe[65];

// Encodes the Windows-1254 bytes of the text in 6-bit groups, most significant bits first,
// one character per group; the 2 or 4 bits left at the end make one last character (shifted
// left). No padding.
QString Kod64Yaz(const QString& text);
// Decodes Kod64 text back to its Windows-1254 text. Decoding stops at the first character
// outside the alphabet: malformed input gives the prefix decoded so far.
QString Kod64Coz(const QString& code);

// MD5 of the text's Windows-1254 bytes as 32 upper-case hex digits.
QString Md5Hex(const QString& text);

// The amount in Turkish words, e.g. 1234.56 -> "BİNİKİYÜZOTUZDÖRT.TL / ELLİALTI.KR ".
// mode 0: lira and kuruş; 1: lira only ("... .TL "); 2: kuruş only ("... .KR ").
// The sign is ignored. Amounts of 19 or more integer digits (>= 1e18), NaN, infinities and
// unknown modes give empty text. The amount is read with 15 significant digits, at least two
// decimals (so a computed 30.299999999999997 is 30,30); kuruş are then its first two decimals,
// not rounded.
QString YaziyaCevir(double amount, int mode);

// Minutes since midnight; -1 for an invalid time.
int TimeToMinute(const QTime& time);
// Minutes since midnight of "hh:mm" (also "h:mm" and "hh:mm:ss"); -1 for any other text.
int TimeToMinute(const QString& text);
