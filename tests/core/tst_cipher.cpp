// Enciphering of the stored connection values: key derivation, Triple-DES and AES with the
// final-block rule, and refusal of malformed values.

#include "core/cipher.h"
#include "core/text.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Cipher)

namespace {

// Kod64 of "Torvala Deneme Anahtarı".
const QString kProgramKey = u"sO3TdDLUtWygIaRCJaV1_aRB2evBxwc"_s;

// QByteArray::fromHex skips characters that are not hex digits, so a mistyped digit shortens the
// value instead of failing.
QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

// Each dispatcher sends Cipher::Aes to the AES function and any other value to Triple-DES, so
// every data-driven row runs the same code for both ciphers.
QByteArray sifreleVeri(Cipher c, const QByteArray& plain, const QByteArray& key)
{
    return c == Cipher::Aes ? AesSifreleVeri(plain, key) : TripleDesSifreleVeri(plain, key);
}
QByteArray cozVeri(Cipher c, const QByteArray& data, const QByteArray& key)
{
    return c == Cipher::Aes ? AesCozVeri(data, key) : TripleDesCozVeri(data, key);
}
QString sifrele(Cipher c, const QString& plain, const QByteArray& key)
{
    return c == Cipher::Aes ? AesSifrele(plain, key) : TripleDesSifrele(plain, key);
}
QString coz(Cipher c, const QString& base64, const QByteArray& key)
{
    return c == Cipher::Aes ? AesCoz(base64, key) : TripleDesCoz(base64, key);
}
// The block size drives the expected enciphered lengths and the size of the hand-made final blocks
// in malformed_data.
int blockOf(Cipher c) { return c == Cipher::Aes ? 16 : 8; }

// One enciphered block whose deciphered bytes are exactly `block` (no final-block rule):
// the first block of a value made of `block` plus anything.
QString singleBlock(Cipher c, const QByteArray& block, const QByteArray& key)
{
    // Enciphering `block` adds a final block under the final-block rule; keeping only the first
    // block.size() bytes leaves one enciphered block. Alone, that block deciphers to exactly
    // `block`, so a test can supply a final block the rule would never produce.
    return QString::fromLatin1(sifreleVeri(c, block, key).left(block.size()).toBase64());
}

} // namespace

class TestCipher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyText()
    {
        // Both derivations are pinned for kProgramKey: the key text is 16 uppercase hex digits and
        // the cipher key is 16 bytes.
        QCOMPARE(AnahtarMetni(kProgramKey), u"4C0DB6AB11436F73"_s);
        QCOMPARE(SifreAnahtari(kProgramKey), hex("298d5f17145ab01457bf896c635514ff"));
        static const QRegularExpression form(u"^[0-9A-F]{16}$"_s);
        // The form must hold for empty, one-character, symbol-only and non-ASCII Kod64 input, so
        // no input yields a shorter or lowercase key text.
        for (const QString& key : {QString(), u"x"_s, u"***"_s, Kod64Yaz(u"İŞĞÜ"_s)})
            QVERIFY2(form.match(AnahtarMetni(key)).hasMatch(), qPrintable(AnahtarMetni(key)));
        QVERIFY(AnahtarMetni(Kod64Yaz(u"a"_s)) != AnahtarMetni(Kod64Yaz(u"b"_s)));
    }

    // The primitives are the standard ciphers: with K1 = K2 two-key Triple-DES is single DES
    // (the classic 133457799BBCDFF1 vector); AES-128 is the FIPS-197 appendix C.1 vector.
    // The first enciphered block is the plain first block, untouched by the final-block rule.
    void knownAnswers()
    {
        const QByteArray desKey = hex("133457799BBCDFF1");
        // An 8-byte plain value enciphers to 16 bytes, because the final-block rule adds a whole
        // block; left(8) keeps only the standard DES block.
        QCOMPARE(TripleDesSifreleVeri(hex("0123456789ABCDEF"), desKey + desKey).left(8),
                 hex("85E813540F0AB405"));
        QCOMPARE(AesSifreleVeri(hex("00112233445566778899aabbccddeeff"), hex("000102030405060708090a0b0c0d0e0f")).left(16),
                 hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<Cipher>("cipher");
        QTest::newRow("3DES") << Cipher::TripleDes;
        QTest::newRow("AES") << Cipher::Aes;
    }
    void roundTrip()
    {
        QFETCH(Cipher, cipher);
        const QByteArray key = SifreAnahtari(kProgramKey);
        const int block = blockOf(cipher);
        const QByteArray source("Data Source=SUNUCU\\SQLEXPRESS;User ID=sa;Password=x;");
        // Without this guard, left(len) could return fewer than len bytes and the size check below
        // would test the wrong length.
        QVERIFY(source.size() > 40);
        for (int len = 0; len <= 40; ++len) {
            const QByteArray plain = source.left(len);
            const QByteArray enciphered = sifreleVeri(cipher, plain, key);
            // A whole block is always added, e.g. 3DES len 7 gives 8 bytes, len 8 gives 16, and
            // AES len 0 gives 16. So the last block always holds the rule's count byte.
            QCOMPARE(enciphered.size(), (len / block + 1) * block);
            QCOMPARE(cozVeri(cipher, enciphered, key), plain);
        }
        for (const QString& text : {QString(), u"Şifre: ğüşıöç İĞ"_s, u"€ ünï ✓"_s}) {
            // Both paths must round-trip: the raw key bytes, and DegerSifrele/DegerCoz, which take
            // the key text and derive the key themselves.
            QCOMPARE(coz(cipher, sifrele(cipher, text, key), key), text);
            QCOMPARE(DegerCoz(DegerSifrele(text, kProgramKey, cipher), kProgramKey, cipher), text);
        }
    }

    // Values enciphered once with kProgramKey; a change of any constant or rule breaks these.
    void fixedVectors_data()
    {
        QTest::addColumn<Cipher>("cipher");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("base64");
        QTest::newRow("3DES empty") << Cipher::TripleDes << QString() << u"T22e06ncGmA="_s;
        QTest::newRow("3DES short") << Cipher::TripleDes << u"sa"_s << u"gLYX8Ky3bsg="_s;
        QTest::newRow("3DES server") << Cipher::TripleDes << u"Sunucu\\SQLEXPRESS"_s
                                     << u"jl0f/fCecnxTJmfDW4rZB9CgMfGUM4Z7"_s;
        QTest::newRow("3DES Turkish") << Cipher::TripleDes << u"Şifre: ğüşıöç İĞ 12345678"_s
                                      << u"gyJgNoLeDRR+j1eWhEKmybPG9+3bvOsyCuMMEHePwKSgW0yLaX1z8w=="_s;
        QTest::newRow("AES empty") << Cipher::Aes << QString() << u"Ot6DCfUpTk37OWLWCbj9bw=="_s;
        QTest::newRow("AES short") << Cipher::Aes << u"sa"_s << u"1VItNaE2+cvlgGmnfQluZA=="_s;
        QTest::newRow("AES server") << Cipher::Aes << u"Sunucu\\SQLEXPRESS"_s
                                    << u"7y4/7qg5Ot9ouLlWqu+nhrUZmgArIx4m9XtCdsPftNY="_s;
        QTest::newRow("AES Turkish") << Cipher::Aes << u"Şifre: ğüşıöç İĞ 12345678"_s
                                     << u"pXPRbzUXm7c7Eh2mAEJuYTgwVa/8+zCEi1NpSV301sO9B1EP+UdnCCAA5WRXGaD6"_s;
    }
    void fixedVectors()
    {
        QFETCH(Cipher, cipher);
        QFETCH(QString, plain);
        QFETCH(QString, base64);
        // The exact match means the same plain value and key always give the same Base64, so no
        // random value enters the enciphering.
        QCOMPARE(DegerSifrele(plain, kProgramKey, cipher), base64);
        QCOMPARE(DegerCoz(base64, kProgramKey, cipher), plain);
        // Leading spaces and a trailing CR/LF must be ignored before Base64 decoding.
        QCOMPARE(DegerCoz(u"  "_s + base64 + u"\r\n"_s, kProgramKey, cipher), plain); // as read from a file
    }

    void malformed_data()
    {
        QTest::addColumn<Cipher>("cipher");
        QTest::addColumn<QString>("base64");
        QTest::addColumn<QByteArray>("key");
        const QByteArray key = SifreAnahtari(kProgramKey);
        const QByteArray otherKey = SifreAnahtari(Kod64Yaz(u"başka anahtar"_s));
        for (Cipher c : {Cipher::TripleDes, Cipher::Aes}) {
            const char* name = c == Cipher::Aes ? "AES" : "3DES";
            const int b = blockOf(c);
            // The row helper names each row after its cipher and puts the cipher in the first
            // column, so each call appends only the Base64 text and the key.
            auto row = [&](const char* what) -> QTestData& { return QTest::addRow("%s %s", name, what) << c; };
            row("empty") << QString() << key;
            row("not Base64") << u"@@@@####"_s << key;
            row("non-ASCII") << u"T22e06ncGmAş"_s << key;
            // b+3 bytes is not a multiple of the block size, so the last block is incomplete.
            row("partial block") << QString::fromLatin1(QByteArray(b + 3, 'x').toBase64()) << key;
            row("count byte out of range")
                << singleBlock(c, QByteArray(b - 1, 'a') + char(b), key) << key;
            row("count byte 255") << singleBlock(c, QByteArray(b - 1, 'a') + char(0xFF), key) << key;
            // The count 2 keeps "ab", but the bytes after it are 'z', not zero.
            row("filler not zero") << singleBlock(c, QByteArray("ab") + QByteArray(b - 3, 'z') + char(2), key) << key;
            // The block itself is well formed; only the two kept bytes fail UTF-8 decoding.
            row("not UTF-8") << singleBlock(c, QByteArray("\xFF\xFE") + QByteArray(b - 3, '\0') + char(2), key) << key;
            row("wrong key") << sifrele(c, u"Sunucu\\SQLEXPRESS"_s, key) << otherKey;
            // 15 bytes is one short of the 16 that SifreAnahtari yields.
            row("short key") << sifrele(c, u"sa"_s, key) << key.left(15);
        }
    }
    void malformed()
    {
        QFETCH(Cipher, cipher);
        QFETCH(QString, base64);
        QFETCH(QByteArray, key);
        try {
            // Any return counts as a failure, and the deciphered text is shown to help diagnose
            // it.
            const QString plain = coz(cipher, base64, key);
            QFAIL(qPrintable(u"accepted, gave: "_s + plain));
        } catch (const CipherError& e) {
            QVERIFY(!e.message().isEmpty());
            // what() must carry the same text as message(), so callers catching std::exception see
            // it too.
            QCOMPARE(QString::fromStdString(e.what()), e.message());
        }
    }

    void badKeyWhenEnciphering()
    {
        // Triple-DES here takes the 16-byte derived key, so an 8-byte key must be refused; AES
        // must refuse an empty key.
        QVERIFY_THROWS_EXCEPTION(CipherError, TripleDesSifrele(u"x"_s, QByteArray(8, 'k')));
        QVERIFY_THROWS_EXCEPTION(CipherError, AesSifrele(u"x"_s, QByteArray()));
    }
};

QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
