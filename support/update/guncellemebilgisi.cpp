#include "support/update/guncellemebilgisi.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

constexpr int kEnFazlaDosya = 1000;
// 4 GiB: far above any program file; keeps sizes sane.
constexpr qint64 kEnBuyukBoyut = qint64(4) * 1024 * 1024 * 1024;
constexpr qint64 kEnBuyukSira = qint64(1) << 53;

using Bolumler = QHash<QString, QHash<QString, QString>>; // lower-case section -> lower-case key -> value

std::optional<Bolumler> bolumlereAyir(const QByteArray& text) {
    if (text.contains('\0')) return std::nullopt;
    const QString s = QString::fromUtf8(text);
    Bolumler result;
    QString current;
    bool inSection = false;
    const QStringList lines = s.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) return std::nullopt;
            current = line.mid(1, line.size() - 2).trimmed().toLower();
            if (current.isEmpty() || result.contains(current)) return std::nullopt;
            result.insert(current, {});
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inSection || eq <= 0) return std::nullopt;
        const QString key = line.left(eq).trimmed().toLower();
        if (result[current].contains(key)) return std::nullopt;
        result[current].insert(key, line.mid(eq + 1).trimmed());
    }
    return result;
}

bool sayi(const QString& text, qint64 min, qint64 max, qint64& out) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok && !text.isEmpty() && out >= min && out <= max;
}

} // namespace

bool GuncellemeBilgisi::gecerliAd(const QString& name) {
    if (name.isEmpty() || name == u'.' || name == QStringLiteral("..") || name.size() > 255) return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

std::optional<GuncellemeBilgisi> GuncellemeBilgisi::coz(const QByteArray& text) {
    const auto sections = bolumlereAyir(text);
    if (!sections) return std::nullopt;
    const auto head = sections->constFind(QStringLiteral("guncelleme"));
    if (head == sections->cend()) return std::nullopt;

    GuncellemeBilgisi info;
    info.versiyon = head->value(QStringLiteral("versiyon"));
    if (info.versiyon.isEmpty()) return std::nullopt;
    if (!sayi(head->value(QStringLiteral("sira")), 1, kEnBuyukSira, info.sira)) return std::nullopt;
    qint64 count = 0;
    if (!sayi(head->value(QStringLiteral("dosyalar")), 1, kEnFazlaDosya, count)) return std::nullopt;

    QSet<QString> names;
    for (qint64 i = 1; i <= count; ++i) {
        const auto sec = sections->constFind(QStringLiteral("dosya") + QString::number(i));
        if (sec == sections->cend()) return std::nullopt;
        GuncellemeDosyasi f;
        f.ad = sec->value(QStringLiteral("ad"));
        if (!gecerliAd(f.ad) || names.contains(f.ad.toLower())) return std::nullopt;
        names.insert(f.ad.toLower());
        if (!sayi(sec->value(QStringLiteral("boyut")), 0, kEnBuyukBoyut, f.boyut)) return std::nullopt;
        const QString hex = sec->value(QStringLiteral("sha256"));
        if (hex.size() != 64) return std::nullopt;
        for (const QChar c : hex)
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return std::nullopt;
        f.sha256 = QByteArray::fromHex(hex.toLatin1());
        info.dosyalar << f;
    }
    return info;
}

QByteArray GuncellemeBilgisi::yaz() const {
    QString s = QStringLiteral("[Guncelleme]\nVersiyon=") + versiyon + QStringLiteral("\nSira=") + QString::number(sira)
        + QStringLiteral("\nDosyalar=")
        + QString::number(dosyalar.size()) + u'\n';
    for (qsizetype i = 0; i < dosyalar.size(); ++i) {
        const GuncellemeDosyasi& f = dosyalar.at(i);
        s += QStringLiteral("\n[Dosya") + QString::number(i + 1) + QStringLiteral("]\nAd=") + f.ad
            + QStringLiteral("\nBoyut=") + QString::number(f.boyut) + QStringLiteral("\nSHA256=")
            + QString::fromLatin1(f.sha256.toHex()) + u'\n';
    }
    return s.toUtf8();
}
