#include "core/kullaniciklasoru.h"

#include "core/inifile.h"
#include "core/properties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A relative name that stays inside its folder ("sirket.db", "veri/sirket.db"); anything else
// (an absolute path, "../x") is not the installation's own file and is not copied.
bool klasorIcindeMi(const QString& ad) {
    if (ad.isEmpty() || QFileInfo(ad).isAbsolute() || QDir::isAbsolutePath(ad)) return false;
    const QString temiz = QDir::cleanPath(ad);
    return temiz != QLatin1String("..") && !temiz.startsWith(QLatin1String("../")) && temiz != QLatin1String(".");
}

// Copies kaynak to hedef unless hedef exists. The copy is the user's to change.
QString kopyala(const QString& kaynak, const QString& hedef, bool* kopyalandi) {
    *kopyalandi = false;
    if (QFileInfo::exists(hedef) || !QFileInfo(kaynak).isFile()) return {};
    if (!QDir().mkpath(QFileInfo(hedef).absolutePath()))
        return QStringLiteral("Klasör oluşturulamadı: ") + QFileInfo(hedef).absolutePath();
    const QString gecici = hedef + QStringLiteral(".kopyalaniyor");
    QFile::remove(gecici);
    QFile k(kaynak);
    if (!k.copy(gecici)) {
        QFile::remove(gecici);
        return QStringLiteral("Dosya kopyalanamadı: ") + kaynak + QStringLiteral(" → ") + hedef + QStringLiteral(" (")
            + k.errorString() + u')';
    }
    QFile g(gecici);
    g.setPermissions(g.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!g.rename(hedef)) {
        const QString neden = g.errorString();
        QFile::remove(gecici);
        return QStringLiteral("Dosya kopyalanamadı: ") + hedef + QStringLiteral(" (") + neden + u')';
    }
    *kopyalandi = true;
    return {};
}

} // namespace

QString KullaniciVeriKlasoru() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

KullaniciKlasoruSonucu KullaniciKlasorunuHazirla(const QString& kurulumKlasoru, const QString& veriKlasoru) {
    KullaniciKlasoruSonucu sonuc;
    if (veriKlasoru.isEmpty()) {
        sonuc.hata = QStringLiteral("Kullanıcının veri klasörü bulunamadı.");
        return sonuc;
    }
    const QDir kurulum(kurulumKlasoru);
    const QDir veri(veriKlasoru);
    if (!QDir().mkpath(veri.absolutePath())) {
        sonuc.hata = QStringLiteral("Klasör oluşturulamadı: ") + veri.absolutePath();
        return sonuc;
    }

    const QString kurulumIni = QString::fromLatin1(TProperties::kKurulumIni);
    QStringList dosyalar{kurulumIni, QString::fromLatin1(TProperties::kAyarlarIni)};
    // The database the installation names; the user's own Kurulum.ini may name another one, and
    // then that is the user's business.
    const QString gomulu = IniOku(kurulum.filePath(kurulumIni), QStringLiteral("Kurulum"),
                                  QStringLiteral("GomuluVeritabani"), QString()).trimmed();
    if (klasorIcindeMi(gomulu)) dosyalar << QDir::cleanPath(gomulu);

    for (const QString& ad : std::as_const(dosyalar)) {
        bool kopyalandi = false;
        sonuc.hata = kopyala(kurulum.filePath(ad), veri.filePath(ad), &kopyalandi);
        if (!sonuc.tamam()) return sonuc;
        if (kopyalandi) sonuc.kopyalanan << ad;
    }
    return sonuc;
}
