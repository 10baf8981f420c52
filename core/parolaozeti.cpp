/*
 * Makes and checks password digests with OpenSSL's PBKDF2. ParolaOzeti draws a 16-byte salt,
 * derives 32 bytes with 60000 rounds through turet and joins the parts into one text.
 * ParolaOzetiDogrula splits that text and derives again with the stored salt and round count.
 */
#include "core/parolaozeti.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

constexpr int kTurSayisi = 60000;
constexpr int kTuzUzunlugu = 16;
constexpr int kOzetUzunlugu = 32;

QByteArray turet(const QString& parola, const QByteArray& tuz, int tur) {
    const QByteArray p = parola.toUtf8();
    QByteArray out(kOzetUzunlugu, Qt::Uninitialized);
    // Throws rather than return a digest that OpenSSL failed to compute.
    if (PKCS5_PBKDF2_HMAC(p.constData(), int(p.size()), reinterpret_cast<const unsigned char*>(tuz.constData()), int(tuz.size()),
                          tur, EVP_sha256(), int(out.size()), reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        throw std::runtime_error("PBKDF2 hesaplanamadı");
    return out;
}

} // namespace

QString ParolaOzeti(const QString& parola) {
    QByteArray tuz(kTuzUzunlugu, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(tuz.data()), int(tuz.size())) != 1)
        throw std::runtime_error("rastgele tuz üretilemedi");
    return QStringLiteral("pbkdf2-sha256$") + QString::number(kTurSayisi) + u'$' + QString::fromLatin1(tuz.toBase64()) + u'$'
        + QString::fromLatin1(turet(parola, tuz, kTurSayisi).toBase64());
}

bool ParolaOzetiDogrula(const QString& parola, const QString& ozet) {
    const QStringList parca = ozet.split(u'$');
    if (parca.size() != 4 || parca[0] != QLatin1String("pbkdf2-sha256")) return false;
    bool ok = false;
    const int tur = parca[1].toInt(&ok);
    // The round count comes from the stored text, so digests made with another count still verify.
    // The upper bound keeps a stored value from asking for unbounded work.
    if (!ok || tur < 1 || tur > 10000000) return false;
    const QByteArray tuz = QByteArray::fromBase64(parca[2].toLatin1());
    const QByteArray beklenen = QByteArray::fromBase64(parca[3].toLatin1());
    if (tuz.isEmpty() || beklenen.size() != kOzetUzunlugu) return false;
    const QByteArray hesap = turet(parola, tuz, tur);
    // The comparison takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(hesap.constData(), beklenen.constData(), size_t(kOzetUzunlugu)) == 0;
}
