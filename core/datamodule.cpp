/*
 * Builds connection strings from the settings and keeps two connections: the company database
 * (dbSirket), through the embedded file or SQL Server, and the Netsis database (dbNetsis).
 * Failures are shown through Ui and returned as false. The onLost and onReopened callbacks let
 * other parts react to the company connection.
 */
#include "core/datamodule.h"

#include "core/properties.h"
#include "core/ui.h"

#include <QDir>
#include <QFileInfo>

#include "core/inifile.h"

TDataListeModul::TDataListeModul(TProperties& properties) : m_properties(properties) {}

QString TDataListeModul::UygulamaAdi(const QString& kullaniciKodu, int terminalNo, const QString& versiyon) {
    // For example, "ABC", 3 and "2.1" give "ABC.t3.v2.1".
    return kullaniciKodu + QStringLiteral(".t") + QString::number(terminalNo) + QStringLiteral(".v") + versiyon;
}

QString TDataListeModul::SirketBaglantiMetni(const QString& uygulamaAdi) const {
    const TProperties& p = m_properties;
    // A non-empty GomuluVeritabani wins over the server settings, and a relative path is taken
    // from the program folder.
    if (!p.GomuluVeritabani.isEmpty()) {
        const QString file = QFileInfo(p.GomuluVeritabani).isAbsolute()
            ? p.GomuluVeritabani
            : QDir(programKlasoru()).filePath(p.GomuluVeritabani);
        return ConnectionString::embedded(file, uygulamaAdi) + QStringLiteral(";Initial Catalog=") + p.VeritabaniAdi()
            + QStringLiteral(";User ID=") + p.VeritabaniKullanici();
    }
    return ConnectionString::sqlServer(p.VeritabaniKullanici(), p.VeritabaniAdi(), p.HostName(),
                                       QString::number(p.Port()), p.VeritabaniSifre(), uygulamaAdi);
}

QString TDataListeModul::BannerConnection() const { return SirketBaglantiMetni(QStringLiteral("banner")); }

QString TDataListeModul::NetsisBaglantiMetni() const {
    const TProperties& p = m_properties;
    return ConnectionString::sqlServer(p.vtUserName, p.AktarimSirketi, p.vtHostName, p.vtPassword, QStringLiteral("B2B"));
}

bool TDataListeModul::NetsisBaglan(Ui& ui) {
    // Closing first means a failed open leaves dbNetsis closed rather than on its old connection.
    // Only DatabaseError is caught; other exceptions reach the caller.
    dbNetsis.close();
    try {
        dbNetsis.open(NetsisBaglantiMetni());
        return true;
    } catch (const DatabaseError& e) {
        ui.MesajGoster(QStringLiteral("Netsis Server'e bağlanamadı !...") + e.message(), Ui::Dikkat);
        return false;
    }
}

bool TDataListeModul::BaglantiKontrol(Ui& ui) {
    if (!dbSirket.reopen()) {
        ui.MesajGoster(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"), Ui::Dikkat);
        if (onLost) onLost();
        return false;
    }
    if (onReopened) {
        // Exceptions from onReopened are swallowed, so a restored connection still returns true.
        try {
            onReopened();
        } catch (...) {
            // the presence channel retries at its next tick
        }
    }
    return true;
}
