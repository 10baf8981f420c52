#include "core/guncellemeimzasi.h"

#include "core/guncellemeanahtari.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

constexpr int kImzaBoyu = 64; // Ed25519

struct BioSil {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct AnahtarSil {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BaglamSil {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Anahtar = std::unique_ptr<EVP_PKEY, AnahtarSil>;

Anahtar anahtarOku(const QByteArray& pem, bool ozel) {
    std::unique_ptr<BIO, BioSil> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    if (!bio) return nullptr;
    // A null password callback with an empty password: an enciphered key is refused, not asked for.
    Anahtar key(ozel ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char*>(""))
                     : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, const_cast<char*>("")));
    if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
    return key;
}

} // namespace

namespace GuncellemeImzasi {

QByteArray yerlesikAnahtar() { return QByteArray(kGuncellemeAnahtari); }

QByteArray imzala(const QByteArray& text, const QByteArray& ozelAnahtarPem, QString* hata) {
    const Anahtar key = anahtarOku(ozelAnahtarPem, true);
    if (!key) {
        if (hata) *hata = QStringLiteral("Ed25519 özel anahtarı okunamadı");
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, BaglamSil> ctx(EVP_MD_CTX_new());
    QByteArray sig(kImzaBoyu, '\0');
    size_t len = size_t(sig.size());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                          reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size())) != 1
        || len != size_t(kImzaBoyu)) {
        if (hata) *hata = QStringLiteral("Güncelleme listesi imzalanamadı");
        return {};
    }
    return sig.toBase64() + '\n';
}

bool dogrula(const QByteArray& text, const QByteArray& imzaDosyasi, const QByteArray& acikAnahtarPem) {
    const QByteArray line = imzaDosyasi.trimmed();
    const auto decoded = QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kImzaBoyu) return false;
    const Anahtar key = anahtarOku(acikAnahtarPem, false);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, BaglamSil> ctx(EVP_MD_CTX_new());
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
                            size_t(kImzaBoyu), reinterpret_cast<const unsigned char*>(text.constData()),
                            size_t(text.size())) == 1;
}

} // namespace GuncellemeImzasi
