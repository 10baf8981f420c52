#pragma once
// Enciphering of the stored connection values (server, user, password, ...). The values are
// kept as Base64 text of a block cipher's output; the 128-bit cipher key comes from the
// program key of the installation (FProgramKey, stored in Kod64).
//
// Final block: every enciphered value ends with one block that holds the bytes left over
// after the whole blocks (0 .. block size - 1 of them), zero bytes after them, and in its
// last byte the number of leftover bytes. A value that fills whole blocks therefore gets one
// more block of zeros (last byte 0). Enciphered length = (plain length / block + 1) * block.

#include <QByteArray>
#include <QString>

#include <stdexcept>

enum class Cipher { TripleDes, Aes };

// An enciphered value that cannot be deciphered: not Base64, a length that is not a whole
// number of blocks, a final block that breaks the rule above, text that is not UTF-8 (the
// usual sign of a wrong key), or a key that is not 16 bytes.
class CipherError : public std::runtime_error {
public:
    explicit CipherError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The key text of a program key: 16 upper-case hex digits.
QString AnahtarMetni(const QString& programKey);
// The 16-byte cipher key of a program key (MD5 of its key text).
QByteArray SifreAnahtari(const QString& programKey);

// Two-key Triple-DES (EDE, ECB; K1 = key[0..7], K2 = key[8..15], K3 = K1) of bytes, with the
// final-block rule. The Coz functions throw CipherError.
QByteArray TripleDesSifreleVeri(const QByteArray& plain, const QByteArray& key16);
QByteArray TripleDesCozVeri(const QByteArray& enciphered, const QByteArray& key16);
// AES-128 (ECB) of bytes, with the final-block rule. The Coz functions throw CipherError.
QByteArray AesSifreleVeri(const QByteArray& plain, const QByteArray& key16);
QByteArray AesCozVeri(const QByteArray& enciphered, const QByteArray& key16);

// Text (UTF-8) to Base64 and back. The Coz functions throw CipherError, also for empty text.
QString TripleDesSifrele(const QString& plain, const QByteArray& key16);
QString TripleDesCoz(const QString& base64, const QByteArray& key16);
QString AesSifrele(const QString& plain, const QByteArray& key16);
QString AesCoz(const QString& base64, const QByteArray& key16);

// The same with the cipher key of a program key.
QString DegerSifrele(const QString& plain, const QString& programKey, Cipher cipher);
QString DegerCoz(const QString& base64, const QString& programKey, Cipher cipher);
