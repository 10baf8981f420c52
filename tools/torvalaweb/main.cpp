// torvala-web: the demo's local stand-in for the distributor's web applications (virtual POS,
// second payment system, campaign, announcement and catalogue pages), served on 127.0.0.1
// from the embedded company database file.
//   torvala-web --dosya <company database> [--port <port>]

#include "tools/torvalaweb/websunucusu.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvala-web"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Torvala tanıtım web sunucusu"));
    p.addHelpOption();
    const QCommandLineOption dosya(QStringLiteral("dosya"), QStringLiteral("Şirket veritabanı dosyası"), QStringLiteral("dosya"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Dinlenecek port"), QStringLiteral("port"),
                                  QStringLiteral("18089"));
    p.addOption(dosya);
    p.addOption(port);
    p.process(app);
    if (!p.isSet(dosya)) {
        std::fputs("torvala-web: --dosya gerekli\n", stderr);
        return 2;
    }
    try {
        torvalaweb::WebSunucusu sunucu(p.value(dosya));
        const quint16 dinlenen = sunucu.dinle(quint16(p.value(port).toUInt()));
        if (dinlenen == 0) {
            std::fprintf(stderr, "torvala-web: %s portu dinlenemiyor\n", qUtf8Printable(p.value(port)));
            return 1;
        }
        std::printf("torvala-web: http://127.0.0.1:%u/\n", unsigned(dinlenen));
        std::fflush(stdout);
        return app.exec();
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "torvala-web: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
}
