#pragma once
// The program's own texts are UTF-8 literals; u8("Sepet Müşteri") makes one a QString where
// QStringLiteral cannot be used (tables of const char*, text put together at run time).

#include <QString>

inline QString u8(const char* s) { return QString::fromUtf8(s); }
