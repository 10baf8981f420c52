#pragma once
// The publisher's signature over the update-information file: an Ed25519 signature of the
// file's exact bytes, sent beside it as "MOupdate.sig" (the signature in base64 on one line).
// The program trusts one public key, chosen when it is built (TORVALA_UPDATE_PUBLIC_KEY);
// the private key stays with the publisher, who signs a list with `torvala-admin imzala`.

#include <QByteArray>
#include <QString>

namespace GuncellemeImzasi {

// The public key (PEM) built into the program.
QByteArray yerlesikAnahtar();

// The signature file's text for text, signed with a private key in PEM form; empty with
// *hata set when the key cannot be read or is not an Ed25519 key.
QByteArray imzala(const QByteArray& text, const QByteArray& ozelAnahtarPem, QString* hata = nullptr);

// True when imzaDosyasi (the signature file's text) is a valid signature of text by the
// public key (PEM). Any malformed input is simply not valid.
bool dogrula(const QByteArray& text, const QByteArray& imzaDosyasi, const QByteArray& acikAnahtarPem);

} // namespace GuncellemeImzasi
