// Torvala: the ordering client. Until the windows arrive, the program opens the company
// database of its installation and reports what it found.

#include "core/datamodule.h"
#include "core/db/database.h"
#include "core/inifile.h"
#include "core/properties.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Torvala"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString folder = qEnvironmentVariable("TORVALA_KLASOR");
    if (!folder.isEmpty()) setProgramKlasoru(folder);

    QTextStream out(stdout);
    try {
        TProperties properties;
        TDataListeModul data(properties);
        const QString kod = TProperties::KurulumOku(QStringLiteral("KullaniciKodu"));
        const int terminal = TProperties::KurulumOku(QStringLiteral("TerminalNo"), QStringLiteral("1")).toInt();
        data.dbSirket.open(data.SirketBaglantiMetni(TDataListeModul::UygulamaAdi(kod, terminal, ProgramVersiyonu())));
        properties.AyarlariYukle(data.dbSirket);
        const QLocale tr;
        auto count = [&](const QString& table) {
            return tr.toString(data.dbSirket.query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table).first().integer(0));
        };
        out << "Torvala " << ProgramVersiyonu() << " — " << properties.Company << "\n"
            << "Veritabanı: " << (properties.GomuluVeritabani.isEmpty() ? QStringLiteral("SQL Server") : properties.GomuluVeritabani) << "\n"
            << "Ürün: " << count(QStringLiteral("TB_STOKSABIT")) << ", cari: " << count(QStringLiteral("TB_CARISABIT"))
            << ", plasiyer: " << count(QStringLiteral("tb_plasiyer")) << "\n"
            << "Gerekli sürüm: " << properties.Versiyon << "\n"
            << "Pencereler bir sonraki sürümde geliyor.\n";
        return 0;
    } catch (const DatabaseError& e) {
        out << "Hata: " << e.message() << "\n";
    } catch (const std::exception& e) {
        out << "Hata: " << QString::fromUtf8(e.what()) << "\n";
    }
    return 1;
}
