#pragma once
// Salted, slow digests of passwords that a database keeps for checking a sign-in (the ERP
// users of the embedded company database): PBKDF2 with HMAC-SHA-256 and a random salt of
// 16 bytes, kept as one text "pbkdf2-sha256$<rounds>$<salt>$<digest>" (Base64). The
// password itself is never stored.

#include <QString>

// The digest of a password with a fresh random salt.
QString ParolaOzeti(const QString& parola);
// True when the password gives the stored digest; false for a malformed digest too.
bool ParolaOzetiDogrula(const QString& parola, const QString& ozet);
