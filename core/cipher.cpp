/*
 * Derives a 16-byte key from a program key and enciphers values with Triple-DES or AES-128 in ECB
 * over whole blocks, framed by the final-block rule. The text functions go from UTF-8 through the
 * block cipher to Base64 and back. The Coz path checks the key, the Base64, the block count, the
 * final block and the UTF-8 in turn, and throws CipherError at the first failure. Triple-DES runs
 * through EVP and falls back to the deprecated DES API; AES has no fallback.
 */
#include "core/cipher.h"

#include "core/text.h"

#include <QCryptographicHash>
#include <QDate>
#include <QStringDecoder>

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <memory>

// DES_ecb3_encrypt stands in when the EVP provider refuses Triple-DES.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <openssl/des.h>
#pragma GCC diagnostic pop

namespace {

// The constants of the key text. Every installation's enciphered values were made with
// them: changing any of them makes all stored connection values unreadable.
constexpr quint16 kKontrolSabiti = 0x7B3A;
const QDate kSabitTarih(2004, 3, 21);
constexpr std::array<quint32, 4> kKarismaAnahtari = {0x4B1E93D7u, 0x2865F00Cu, 0xA9523E81u, 0x17C46DB8u};
constexpr int kKarismaTurlari = 4;

const QString& hataMesaji()
{
    static const QString text = QStringLiteral("Şifreli değer çözülemedi");
    return text;
}

// Each byte shifts the hash 4 bits left; any bits reaching the top nibble are folded into bits
// 4..7 and then cleared, so the result always stays below 2^28.
quint32 elfHash(const QByteArray& bytes)
{
    quint32 h = 0;
    for (char ch : bytes) {
        h = (h << 4) + static_cast<unsigned char>(ch);
        const quint32 g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

// XTEA-style keyed mixing of a 64-bit block, kKarismaTurlari cycles.
void karistir(quint32& v0, quint32& v1)
{
    constexpr quint32 delta = 0x9E3779B9u;
    quint32 sum = 0;
    // Each cycle changes both halves, each keyed by a word picked from bits of the running sum;
    // nothing here inverts it, as it only scrambles the key text.
    for (int i = 0; i < kKarismaTurlari; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + kKarismaAnahtari[sum & 3]);
        sum += delta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + kKarismaAnahtari[(sum >> 11) & 3]);
    }
}

void checkKey(const QByteArray& key16)
{
    if (key16.size() != 16)
        throw CipherError(QStringLiteral("Şifre anahtarı 16 bayt olmalı"));
}

QByteArray legacyTripleDes(const QByteArray& in, const QByteArray& key16, bool encrypt)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    DES_cblock k1;
    DES_cblock k2;
    // The s1, s2, s1 order below matches EVP's two-key EDE, so both paths produce the same bytes.
    for (int i = 0; i < 8; ++i) {
        k1[i] = static_cast<unsigned char>(key16.at(i));
        k2[i] = static_cast<unsigned char>(key16.at(8 + i));
    }
    DES_key_schedule s1;
    DES_key_schedule s2;
    DES_set_key_unchecked(&k1, &s1);
    DES_set_key_unchecked(&k2, &s2);
    QByteArray out(in.size(), Qt::Uninitialized);
    // Only whole 8-byte blocks are processed; every caller here passes a multiple of 8.
    for (qsizetype off = 0; off + 8 <= in.size(); off += 8) {
        DES_cblock src;
        DES_cblock dst;
        std::memcpy(src, in.constData() + off, 8);
        DES_ecb3_encrypt(&src, &dst, &s1, &s2, &s1, encrypt ? DES_ENCRYPT : DES_DECRYPT);
        std::memcpy(out.data() + off, dst, 8);
    }
    return out;
#pragma GCC diagnostic pop
}

// ECB over whole blocks, no padding. Returns false when EVP cannot run the cipher.
bool evpEcb(const EVP_CIPHER* cipher, const QByteArray& in, const QByteArray& key16, bool encrypt,
            QByteArray& out)
{
    if (!cipher)
        return false;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                         &EVP_CIPHER_CTX_free);
    if (!ctx)
        return false;
    const auto* key = reinterpret_cast<const unsigned char*>(key16.constData());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        return false;
    // Padding is off so the output has exactly the input's length and the final-block rule does
    // the framing. An input that is not whole blocks then makes EVP_CipherFinal_ex fail.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // The spare EVP_MAX_BLOCK_LENGTH bytes cover anything EVP may write beyond the input length.
    QByteArray result(in.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    auto* dst = reinterpret_cast<unsigned char*>(result.data());
    int len = 0;
    if (EVP_CipherUpdate(ctx.get(), dst, &len, reinterpret_cast<const unsigned char*>(in.constData()),
                         static_cast<int>(in.size())) != 1)
        return false;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), dst + len, &tail) != 1)
        return false;
    result.truncate(len + tail);
    out = result;
    return true;
}

QByteArray tripleDesBlocks(const QByteArray& in, const QByteArray& key16, bool encrypt)
{
    QByteArray out;
    // Any EVP failure, including a null cipher from a provider without Triple-DES, sends the work
    // to legacyTripleDes.
    if (evpEcb(EVP_des_ede_ecb(), in, key16, encrypt, out) && out.size() == in.size())
        return out;
    return legacyTripleDes(in, key16, encrypt);
}

QByteArray aesBlocks(const QByteArray& in, const QByteArray& key16, bool encrypt)
{
    QByteArray out;
    if (!evpEcb(EVP_aes_128_ecb(), in, key16, encrypt, out) || out.size() != in.size())
        throw CipherError(QStringLiteral("AES şifrelemesi çalıştırılamadı"));
    return out;
}

QByteArray withFinalBlock(const QByteArray& plain, int block)
{
    // For example, with block 8, 13 bytes leave rest 5, get 3 zero bytes and a last byte of 5, for
    // 16 bytes. 16 bytes leave rest 0 and get a whole zero block, for 24 bytes.
    const auto rest = static_cast<int>(plain.size() % block);
    QByteArray padded = plain;
    padded.append(QByteArray(block - rest, '\0'));
    padded[padded.size() - 1] = static_cast<char>(rest);
    return padded;
}

QByteArray withoutFinalBlock(const QByteArray& raw, int block)
{
    // raw is never empty here, since checkEnciphered ran first. Reversing the 16-byte example:
    // count 5, start 8, bytes 13 and 14 must be zero, and left(13) is returned. A count of 8 or
    // more cannot come from withFinalBlock.
    const int count = static_cast<unsigned char>(raw.back());
    if (count >= block)
        throw CipherError(hataMesaji());
    const qsizetype start = raw.size() - block;
    for (qsizetype i = start + count; i < raw.size() - 1; ++i)
        if (raw.at(i) != '\0')
            throw CipherError(hataMesaji());
    return raw.left(start + count);
}

void checkEnciphered(const QByteArray& enciphered, int block)
{
    if (enciphered.isEmpty() || enciphered.size() % block != 0)
        throw CipherError(hataMesaji());
}

QByteArray fromBase64(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Non-ASCII characters are rejected before toLatin1, which would otherwise turn them into
    // other bytes.
    for (QChar c : trimmed)
        if (c.unicode() > 0x7F)
            throw CipherError(hataMesaji());
    const auto result = QByteArray::fromBase64Encoding(trimmed.toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    // Whitespace is trimmed only at the ends, and anything else outside the alphabet aborts
    // decoding. Empty text decodes to empty bytes and fails later in checkEnciphered.
    if (!result)
        throw CipherError(hataMesaji());
    return result.decoded;
}

QString fromUtf8Strict(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // hasError is set on any invalid sequence, so it is rejected rather than silently substituted.
    if (decoder.hasError())
        throw CipherError(hataMesaji());
    return text;
}

} // namespace

CipherError::CipherError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString AnahtarMetni(const QString& programKey)
{
    const quint32 hash = elfHash(Cp1254Bytes(Kod64Coz(programKey)));
    // The fixed date's day number counted from the base date, cut to 16 bits, fills the low half
    // of v0 under the control constant.
    const auto days = static_cast<quint16>(QDate(1899, 12, 30).daysTo(kSabitTarih));
    quint32 v0 = (quint32(kKontrolSabiti) << 16) | days;
    quint32 v1 = hash;
    karistir(v0, v1);
    // Two 8-digit zero-padded hex halves give the 16-digit key text.
    return QStringLiteral("%1%2").arg(v0, 8, 16, QLatin1Char('0')).arg(v1, 8, 16, QLatin1Char('0')).toUpper();
}

QByteArray SifreAnahtari(const QString& programKey)
{
    // Only digits and A-F occur, so toLatin1 loses nothing.
    return QCryptographicHash::hash(AnahtarMetni(programKey).toLatin1(), QCryptographicHash::Md5);
}

QByteArray TripleDesSifreleVeri(const QByteArray& plain, const QByteArray& key16)
{
    checkKey(key16);
    return tripleDesBlocks(withFinalBlock(plain, 8), key16, true);
}

QByteArray TripleDesCozVeri(const QByteArray& enciphered, const QByteArray& key16)
{
    checkKey(key16);
    checkEnciphered(enciphered, 8);
    return withoutFinalBlock(tripleDesBlocks(enciphered, key16, false), 8);
}

QByteArray AesSifreleVeri(const QByteArray& plain, const QByteArray& key16)
{
    checkKey(key16);
    return aesBlocks(withFinalBlock(plain, 16), key16, true);
}

QByteArray AesCozVeri(const QByteArray& enciphered, const QByteArray& key16)
{
    checkKey(key16);
    checkEnciphered(enciphered, 16);
    return withoutFinalBlock(aesBlocks(enciphered, key16, false), 16);
}

QString TripleDesSifrele(const QString& plain, const QByteArray& key16)
{
    return QString::fromLatin1(TripleDesSifreleVeri(plain.toUtf8(), key16).toBase64());
}

QString TripleDesCoz(const QString& base64, const QByteArray& key16)
{
    // The key is checked first, so a wrong-length key reports the key error rather than the
    // generic one.
    checkKey(key16);
    return fromUtf8Strict(TripleDesCozVeri(fromBase64(base64), key16));
}

QString AesSifrele(const QString& plain, const QByteArray& key16)
{
    return QString::fromLatin1(AesSifreleVeri(plain.toUtf8(), key16).toBase64());
}

QString AesCoz(const QString& base64, const QByteArray& key16)
{
    checkKey(key16);
    return fromUtf8Strict(AesCozVeri(fromBase64(base64), key16));
}

QString DegerSifrele(const QString& plain, const QString& programKey, Cipher cipher)
{
    // The key is derived anew on each call. The cipher choice must match between enciphering and
    // deciphering, because nothing in the value records it.
    const QByteArray key = SifreAnahtari(programKey);
    return cipher == Cipher::Aes ? AesSifrele(plain, key) : TripleDesSifrele(plain, key);
}

QString DegerCoz(const QString& base64, const QString& programKey, Cipher cipher)
{
    const QByteArray key = SifreAnahtari(programKey);
    return cipher == Cipher::Aes ? AesCoz(base64, key) : TripleDesCoz(base64, key);
}
