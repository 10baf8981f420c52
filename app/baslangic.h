#pragma once
// Decisions of the start-up and the close of the main window, kept apart from the widgets so
// that they can be tested against a database without a display.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class Database;
class TProperties;
class TProgramUser;
class Ui;

namespace baslangic {

// Which controls of the main window (by objectName) the loaded settings and the user kind
// show (true) or hide (false). Controls of pages that are not built yet simply are not there;
// their pages read the same map when they are built.
QHash<QString, bool> AyarGorunurlukleri(const TProperties& p, const TProgramUser& user);

// The per-distributor block of the edition's brand: properties set on named controls.
struct KontrolDegisikligi {
    QString objectName;
    const char* property;
    QVariant value;
};
std::vector<KontrolDegisikligi> MarkaDegisiklikleri(const QString& companyBr, bool plasiyer);

// The distributor has switched the program off for this kind of user: the message to show
// before the program ends, or empty text when the program may run. Sales support (kind 2)
// is never switched off.
QString ProgramAktifMi(Database& db, int kullaniciTipi);

// The message after a start-up that finished without some of its steps.
QString EksikAdimlarMesaji(const QStringList& adimlar);

// The close query of the main window.
enum class Kapanis { Kapat, SepeteGit, Vazgec };
// sepetDolu runs only when the setting asks for the basket question; a failure counts as empty.
Kapanis KapanisSorgusu(bool oturumAcik, bool isSepetSorgu, const std::function<bool()>& sepetDolu, Ui& ui);

// "exec ap_Logout :ID"; errors are the caller's.
void Cikis(Database& db, qint64 baglantiId);

// The salesman responsible for the account, as the contact box shows it; empty without a row.
struct Temsilci {
    QString ad, cep, mail;
    bool var = false;
};
Temsilci TemsilciBilgisi(Database& db, const QString& plasiyerKodu);

// The account lookup restriction of a salesman and the linked accounts of a customer.
bool CokluCariVar(Database& db, const QString& ayniCari);

} // namespace baslangic
