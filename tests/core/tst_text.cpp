// Text helpers (Turkish letters, Kod64, MD5, amounts in words, times) and the version the
// executables carry.

#include "core/text.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QtEndian>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// A minimal 64-bit little-endian ELF file with one data section named sectionName.
QByteArray elfWithSection(const QByteArray& sectionName, const QByteArray& content)
{
    // The string table starts with a NUL, so name offset 0 is the empty name; sectionName sits at
    // offset 1 and ".shstrtab" follows it, each ending in its own NUL.
    const QByteArray names = QByteArray(1, '\0') + sectionName + '\0' + ".shstrtab" + '\0';
    // The content starts right after the 64-byte ELF header, so every offset after it follows from
    // the content's size.
    const quint64 contentOffset = 64;
    const quint64 namesOffset = contentOffset + quint64(content.size());
    quint64 tableOffset = namesOffset + quint64(names.size());
    // Rounds the section header table up to an 8-byte boundary. For the "valid" row the content is
    // 27 bytes and the names are 28, so 64 + 27 + 28 = 119 becomes 120.
    tableOffset = (tableOffset + 7) & ~quint64(7);

    // Room for three 64-byte section headers. The zero fill leaves header 0 as the null section
    // and leaves every field not written below at zero.
    QByteArray file(qsizetype(tableOffset + 3 * 64), '\0');
    auto put16 = [&](qsizetype at, quint16 v) { qToLittleEndian(v, file.data() + at); };
    auto put32 = [&](qsizetype at, quint32 v) { qToLittleEndian(v, file.data() + at); };
    auto put64 = [&](qsizetype at, quint64 v) { qToLittleEndian(v, file.data() + at); };

    // e_ident: the magic, then class 2 (64-bit), data 1 (little-endian) and version 1.
    file.replace(0, 7, QByteArray("\x7F" "ELF\x02\x01\x01", 7));
    put16(16, 2);      // executable
    put16(18, 0x3E);   // x86-64
    // e_version at offset 20.
    put32(20, 1);
    // e_shoff: where the section header table starts.
    put64(40, tableOffset);
    // e_ehsize, the size of the ELF header.
    put16(52, 64);
    put16(58, 64);     // section header size
    put16(60, 3);      // null, data, names
    put16(62, 2);      // names section index
    // The content and the names overwrite the zeroed area between the header and the table.
    file.replace(qsizetype(contentOffset), content.size(), content);
    file.replace(qsizetype(namesOffset), names.size(), names);

    // Fills one section header: sh_name at 0, sh_type at 4, sh_offset at 24, sh_size at 32 and
    // sh_addralign at 48. The other fields stay zero.
    auto section = [&](int index, quint32 name, quint32 type, quint64 offset, quint64 size) {
        const qsizetype base = qsizetype(tableOffset) + index * 64;
        put32(base, name);
        put32(base + 4, type);
        put64(base + 24, offset);
        put64(base + 32, size);
        put64(base + 48, 1);
    };
    section(1, 1, 1, contentOffset, quint64(content.size()));                        // PROGBITS
    // ".shstrtab" starts after the leading NUL, the section name and its NUL. For
    // ".torvala_version" that is 1 + 16 + 1 = 18.
    section(2, quint32(1 + sectionName.size() + 1), 3, namesOffset, quint64(names.size())); // STRTAB
    return file;
}

QString padded(const QString& version)
{
    QStringList parts = version.split(u'.');
    while (parts.size() < 4)
        parts << u"0"_s;
    return parts.join(u'.');
}

} // namespace

// Each slot pair named x_data/x is a data-driven QTest case: the _data slot adds the rows and the
// slot runs once per row.
class TestText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // initTestCase runs once before every other slot, so each test formats with the Turkish
    // locale.
    void initTestCase()
    {
        // The program runs with the Turkish locale (',' as decimal separator).
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // The rows pin the mapping Ş→þ and ş→Þ, which swaps case, while İ→Ý, ı→ý, Ğ→Ð and ğ→ð keep
    // their case. Ç, Ö and Ü pass through unchanged.
    void turkceCevir_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ascii") << u"Torvala 1.0 ABC xyz"_s << u"Torvala 1.0 ABC xyz"_s;
        QTest::newRow("capital S cedilla -> small thorn") << u"Ş"_s << u"þ"_s;
        QTest::newRow("small s cedilla -> capital thorn") << u"ş"_s << u"Þ"_s;
        QTest::newRow("all six") << u"ŞşİıĞğ"_s << u"þÞÝýÐð"_s;
        QTest::newRow("other Turkish kept") << u"ÇçÖöÜü"_s << u"ÇçÖöÜü"_s;
        QTest::newRow("words") << u"İŞ AĞACI ışık"_s << u"Ýþ AÐACI ýÞýk"_s;
    }
    void turkceCevir()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TurkceCevir(input), expected);
    }

    // Every occurrence is replaced. No match, or an empty string, comes back unchanged.
    void karakterDegistir()
    {
        QCOMPARE(KarakterDegistir(u"a.b.c"_s, u'.', u','), u"a,b,c"_s);
        QCOMPARE(KarakterDegistir(u"şış"_s, u'ş', u's'), u"sıs"_s);
        QCOMPARE(KarakterDegistir(u"abc"_s, u'x', u'y'), u"abc"_s);
        QCOMPARE(KarakterDegistir(QString(), u'x', u'y'), QString());
    }

    // Cp1254Text and Cp1254Bytes must agree with Qt's windows-1254 decoder for all 256 bytes.
    void cp1254MatchesCodec()
    {
        QStringDecoder decoder("windows-1254");
        QVERIFY2(decoder.isValid(), "the program's text encoding needs Qt's windows-1254 codec");
        // These bytes skip the comparison with the codec, but they still have to round-trip
        // through Cp1254Text and Cp1254Bytes.
        const QByteArray undefined("\x81\x8D\x8E\x8F\x90\x9D\x9E");
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            const QString own = Cp1254Text(byte);
            QCOMPARE(Cp1254Bytes(own), byte); // every byte round-trips
            if (undefined.contains(char(b)))
                continue;
            QCOMPARE(own, decoder.decode(byte));
        }
        QCOMPARE(Cp1254Bytes(u"ĞÜŞİÖÇğüşıöç"_s), QByteArray("\xD0\xDC\xDE\xDD\xD6\xC7\xF0\xFC\xFE\xFD\xF6\xE7"));
        // A character outside the code page is written as '?', so the round trip does not hold for
        // it.
        QCOMPARE(Cp1254Bytes(u"a\u4E2Db"_s), QByteArray("a?b")); // not in the code page
    }

    void kod64_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("code");
        // Fixed vectors of the alphabet: a changed alphabet or bit order breaks these.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("1 byte") << u"A"_s << u"__"_s;
        QTest::newRow("2 bytes") << u"AB"_s << u"_VP"_s;
        QTest::newRow("3 bytes") << u"ABC"_s << u"_Vfb"_s;
        QTest::newRow("word") << u"Torvala"_s << u"sO3TdDLUt_"_s;
        QTest::newRow("version") << u"0.1.0.1"_s << u"HnMNZKFGH_"_s;
        QTest::newRow("Turkish") << u"Şişli Ağaç ığüö İ"_s << u"5D-SJOX1_AyBRTb38QopP9c"_s;
    }
    void kod64()
    {
        QFETCH(QString, plain);
        QFETCH(QString, code);
        QCOMPARE(Kod64Yaz(plain), code);
        QCOMPARE(Kod64Coz(code), plain);
    }

    void kod64RoundTripAllBytes()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Lengths 0, 37, 74 … 222: the next step, 259, passes 256 and ends the loop.
        for (qsizetype len = 0; len <= all.size(); len += 37) {
            const QString text = Cp1254Text(all.left(len));
            const QString code = Kod64Yaz(text);
            // One character per 6 bits, rounded up. For 37 bytes that is (296 + 5) / 6 = 50.
            QCOMPARE(code.size(), (len * 8 + 5) / 6);
            QCOMPARE(Kod64Coz(code), text);
        }
        QCOMPARE(QByteArray(kKod64Alfabe).size(), 64);
        // Bytes 00 10 83 are the bit groups 000000 000001 000010 000011, that is indices 0, 1, 2
        // and 3. This fixes a most-significant-bit-first grouping that maps to the first four
        // alphabet characters.
        QCOMPARE(Kod64Yaz(Cp1254Text(QByteArray("\x00\x10\x83", 3))), QString::fromLatin1(kKod64Alfabe, 4));
    }

    // Decoding stops at the first character outside the alphabet and keeps only the whole bytes
    // decoded before it. In "_V Pfb" the "_V" is 12 bits, one byte "A"; a lone "_" is 6 bits and
    // gives nothing.
    void kod64StopsAtForeignCharacter_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("star after 3 bytes") << u"_Vfb*VP"_s << u"ABC"_s;
        QTest::newRow("equals padding") << u"__=="_s << u"A"_s;
        QTest::newRow("space inside") << u"_V Pfb"_s << u"A"_s;
        QTest::newRow("foreign first") << u"+_Vfb"_s << QString();
        QTest::newRow("Turkish letter") << u"_Vfbş_Vfb"_s << u"ABC"_s;
        QTest::newRow("lone char") << u"_"_s << QString();
    }
    void kod64StopsAtForeignCharacter()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(Kod64Coz(code), expected);
    }

    // Md5Hex is upper-case hex over the text's CP1254 bytes, so the Turkish row checks the
    // encoding as well as the hash.
    void md5Hex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << QString() << u"D41D8CD98F00B204E9800998ECF8427E"_s;
        QTest::newRow("abc") << u"abc"_s << u"900150983CD24FB0D6963F7D28E17F72"_s;
        QTest::newRow("Turkish (CP1254 bytes)") << u"Şişli Ağaç"_s << u"65DEB326123B451B5AEA47BC1889F385"_s;
    }
    void md5Hex()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(Md5Hex(text), hex);
    }

    // The mode picks the parts: 0 is lira and kuruş, 1 lira only, 2 kuruş only, and any other mode
    // gives an empty string. Words are joined without spaces and end with a trailing space.
    void yaziyaCevir_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1234.56") << 1234.56 << 0 << u"BİNİKİYÜZOTUZDÖRT.TL / ELLİALTI.KR "_s;
        QTest::newRow("1001000") << 1001000.0 << 0 << u"BİRMİLYONBİN.TL / .KR "_s;
        QTest::newRow("100 lira only") << 100.0 << 1 << u"YÜZ.TL "_s;
        QTest::newRow("0.05 kurus only") << 0.05 << 2 << u"BEŞ.KR "_s;
        // One fraction digit counts as tens of kuruş: 10.5 gives fifty kuruş.
        QTest::newRow("one fraction digit is tens") << 10.5 << 0 << u"ON.TL / ELLİ.KR "_s;
        QTest::newRow("zero") << 0.0 << 0 << u".TL / .KR "_s;
        // Thousands read "İKİBİN" but never "BİRBİN" for 1000, while 11000 keeps BİR inside
        // "ONBİR".
        QTest::newRow("2000") << 2000.0 << 1 << u"İKİBİN.TL "_s;
        QTest::newRow("11000 keeps BIR") << 11000.0 << 1 << u"ONBİRBİN.TL "_s;
        QTest::newRow("101000") << 101000.0 << 1 << u"YÜZBİRBİN.TL "_s;
        QTest::newRow("milyar") << 1e9 << 1 << u"BİRMİLYAR.TL "_s;
        QTest::newRow("katrilyon") << 2e15 << 1 << u"İKİKATRİLYON.TL "_s;
        QTest::newRow("18 digits") << 123456789012345678.0 << 1
                                   << u"YÜZYİRMİÜÇKATRİLYONDÖRTYÜZELLİALTITRİLYONYEDİYÜZSEKSENDOKUZMİLYAR"
                                      u"ONİKİMİLYONÜÇYÜZKIRKBEŞBİNALTIYÜZSEKSEN.TL "_s;
        // 0.999 gives 99 kuruş, not a rounded lira, yet the rows below expect binary values just
        // under a kuruş to count as that kuruş.
        QTest::newRow("kurus truncated") << 0.999 << 2 << u"DOKSANDOKUZ.KR "_s;
        // Computed amounts whose binary value lies just below the kuruş they mean.
        QTest::newRow("10.1 x 3") << 10.1 * 3 << 0 << u"OTUZ.TL / OTUZ.KR "_s;
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 2 << u"OTUZ.KR "_s;
        QTest::newRow("4.35 x 100") << 4.35 * 100 << 0 << u"DÖRTYÜZOTUZBEŞ.TL / .KR "_s;
        QTest::newRow("1.15 x 3") << 1.15 * 3 << 0 << u"ÜÇ.TL / KIRKBEŞ.KR "_s;
        QTest::newRow("0.57 x 100") << 0.57 * 100 << 1 << u"ELLİYEDİ.TL "_s;
        QTest::newRow("8.2 - 0.2") << 8.2 - 0.2 << 0 << u"SEKİZ.TL / .KR "_s;
        QTest::newRow("999 999 999 999,99") << 999999999999.99 << 0
                                            << u"DOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİN"
                                               u"DOKUZYÜZDOKSANDOKUZ.TL / DOKSANDOKUZ.KR "_s;
        QTest::newRow("14 digits keep their kurus") << 12345678901234.56 << 2 << u"ELLİALTI.KR "_s;
        QTest::newRow("tiny, no exponent") << 1e-7 << 0 << u".TL / .KR "_s;
        QTest::newRow("negative as positive") << -1234.56 << 0 << u"BİNİKİYÜZOTUZDÖRT.TL / ELLİALTI.KR "_s;
        // From 19 integer digits up, and for NaN and infinity, the result is empty. A negative
        // amount is read as its absolute value.
        QTest::newRow("19 digits refused") << 1e18 << 0 << QString();
        QTest::newRow("huge refused") << 1e300 << 1 << QString();
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0 << QString();
        QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << 0 << QString();
        QTest::newRow("unknown mode") << 5.0 << 3 << QString();
    }
    void yaziyaCevir()
    {
        QFETCH(double, amount);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(YaziyaCevir(amount, mode), expected);
    }

    // The result is hours × 60 + minutes: "9:05" gives 545. Surrounding spaces are trimmed,
    // seconds are dropped, and any invalid or out-of-range text gives -1.
    void timeToMinute_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        QTest::newRow("midnight") << u"00:00"_s << 0;
        QTest::newRow("last minute") << u"23:59"_s << 1439;
        QTest::newRow("one-digit hour") << u"9:05"_s << 545;
        QTest::newRow("seconds ignored") << u"12:30:45"_s << 750;
        QTest::newRow("spaces") << u" 08:15 "_s << 495;
        QTest::newRow("hour 24") << u"24:00"_s << -1;
        QTest::newRow("minute 60") << u"12:60"_s << -1;
        QTest::newRow("letters") << u"ab:cd"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void timeToMinute()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(TimeToMinute(text), minutes);
    }
    // The QTime overload also drops seconds: 13:15:59 gives 13 × 60 + 15 = 795. An invalid QTime
    // gives -1.
    void timeToMinuteOfTime()
    {
        QCOMPARE(TimeToMinute(QTime(13, 15, 59)), 795);
        QCOMPARE(TimeToMinute(QTime()), -1);
    }

    // The test executable itself must carry the build's version. All three accessors report it
    // padded to four parts.
    void ownExecutableCarriesVersion()
    {
        const QString expected = padded(QStringLiteral(TORVALA_VERSION_TEXT));
        QCOMPARE(VersiyonAl(QCoreApplication::applicationFilePath()), expected);
        QCOMPARE(ProgramVersiyonu(), expected);
        QCOMPARE(DerlenenVersiyon(), expected);
    }

    // The version is read only from a "TORVALA-VERSION:" marker inside the section named
    // ".torvala_version", and it must be four numbers. Leading zeros are dropped, and trailing
    // NULs after the version are ignored.
    void versionOfOtherFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        const QByteArray name(".torvala_version");
        QTest::newRow("valid") << elfWithSection(name, QByteArrayLiteral("TORVALA-VERSION:2.3.40.5\0\0\0")) << u"2.3.40.5"_s;
        QTest::newRow("leading zeros") << elfWithSection(name, QByteArrayLiteral("TORVALA-VERSION:01.0.0.7")) << u"1.0.0.7"_s;
        QTest::newRow("garbage version") << elfWithSection(name, QByteArrayLiteral("TORVALA-VERSION:x.y")) << QString();
        QTest::newRow("three numbers") << elfWithSection(name, QByteArrayLiteral("TORVALA-VERSION:1.2.3")) << QString();
        QTest::newRow("number too big") << elfWithSection(name, QByteArrayLiteral("TORVALA-VERSION:1.2.3.70000")) << QString();
        QTest::newRow("no marker") << elfWithSection(name, QByteArrayLiteral("1.2.3.4")) << QString();
        QTest::newRow("marker in another section")
            << elfWithSection(".rodata", QByteArrayLiteral("TORVALA-VERSION:1.2.3.4")) << QString();
        // Cutting the file to 100 bytes removes the section table that e_shoff points to.
        QTest::newRow("truncated ELF")
            << elfWithSection(name, QByteArrayLiteral("TORVALA-VERSION:1.2.3.4")).left(100) << QString();
        QTest::newRow("text file") << QByteArrayLiteral("TORVALA-VERSION:1.2.3.4\n") << QString();
        QTest::newRow("empty file") << QByteArray() << QString();
    }
    // Each row's bytes are written to a fresh temporary file, which is read back through
    // VersiyonAl.
    void versionOfOtherFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"program"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        QCOMPARE(VersiyonAl(path), expected);
    }

    // A missing path, a folder and an empty path all give an empty string and do not fail.
    void versionOfMissingFile()
    {
        QTemporaryDir dir;
        QCOMPARE(VersiyonAl(dir.filePath(u"missing"_s)), QString());
        QCOMPARE(VersiyonAl(dir.path()), QString()); // a folder
        QCOMPARE(VersiyonAl(QString()), QString());
    }
};

// QTEST_GUILESS_MAIN builds only a QCoreApplication, enough for applicationFilePath in
// ownExecutableCarriesVersion.
QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
