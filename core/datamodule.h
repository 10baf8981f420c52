#pragma once
// The program's connections: dbSirket to the company database and dbNetsis to the ERP
// database, the connection strings they are opened with, and the reopening of a lost
// company connection.

#include "core/db/database.h"

#include <functional>

class TProperties;
class Ui;

class TDataListeModul {
public:
    explicit TDataListeModul(TProperties& properties);

    Database dbSirket;
    Database dbNetsis;

    // "user code.t terminal.v version": how the server lists this program's connection.
    static QString UygulamaAdi(const QString& kullaniciKodu, int terminalNo, const QString& versiyon);

    // The company database's connection string for this installation: SQL Server at the
    // settings file's server and port with the deciphered credentials, or the embedded
    // database file named by the installation.
    QString SirketBaglantiMetni(const QString& uygulamaAdi) const;
    // The same with the application name "banner", for the banner and footer threads.
    QString BannerConnection() const;
    // The ERP database's connection string from the settings table's values.
    QString NetsisBaglantiMetni() const;

    // Opens dbNetsis (closing it first); on failure shows "Netsis Server'e bağlanamadı !..."
    // with the error text and returns false.
    bool NetsisBaglan(Ui& ui);

    // Reopens the company connection after a loss. When that fails, shows "Ana Makina ile
    // bağlantı koptu. Daha sonra tekrar deneyiniz", runs onLost (sign the user out and close
    // the main window) and returns false. onReopened runs after a successful reopen (the
    // presence channel).
    bool BaglantiKontrol(Ui& ui);
    std::function<void()> onLost;
    std::function<void()> onReopened;

private:
    TProperties& m_properties;
};
