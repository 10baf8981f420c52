/*
 * Decides whether an update is needed by reading the required version from tb_ayarlar and
 * comparing it as exact text with the running program's version.
 */
#include "support/update/versiyonkontrol.h"

#include "core/db/database.h"

bool VersiyonKontrol::farkliMi(const QString& required, const QString& own) {
    return required.isEmpty() || required != own;
}

QString VersiyonKontrol::gerekenVersiyon(Database& db) {
    const ResultSet rs = db.query(QStringLiteral("select VERSIYON from tb_ayarlar"));
    if (rs.empty()) return {};
    return rs.first().text(QStringLiteral("VERSIYON"));
}

bool VersiyonKontrol::guncellemeGerekli(Database& db, const QString& own) {
    return farkliMi(gerekenVersiyon(db), own);
}
