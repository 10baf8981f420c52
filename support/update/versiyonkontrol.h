#pragma once
// The version check: the version the distributor requires (tb_ayarlar.VERSIYON) against the
// running program's own version. The comparison is exact text: "3.1.0.7" and "3.1.0.07"
// differ, an older required version also differs, and so does an empty one.

#include <QString>

class Database;

class VersiyonKontrol {
public:
    // True when the required version is not exactly the program's version text.
    static bool farkliMi(const QString& required, const QString& own);
    // The required version: VERSIYON of the first row of tb_ayarlar, empty without a row.
    static QString gerekenVersiyon(Database& db);
    // The timer's whole test: the required version differs from the running program's.
    static bool guncellemeGerekli(Database& db, const QString& own);
};
