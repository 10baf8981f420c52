#pragma once
// Returns of goods: the program registers a return request of the signed-in user in the
// company database and hands the user over to the distributor's returns web application in the
// system's browser (IADEURL?iadegirisid=<request number>). Page "TabIade" shows only a
// waiting text; every time it is shown a new request is registered.

#include <QUrl>
#include <QWidget>

class Database;
class TProgramUser;
class TProperties;

class TIade {
public:
    TIade(Database& db, const TProperties& p, const TProgramUser& user);

    // Registers a request through ap_IadeIstekKaydet and answers its number (whatever the
    // procedure returned, 0 included). A database error is raised to the caller.
    int IstekKaydet();
    // The returns application's address for a request.
    QUrl Adres(int iadeNo) const;

private:
    Database& m_db;
    const TProperties& m_p;
    const TProgramUser& m_user;
};

// The work-area page "TabIade": its panel text.
class IadeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit IadeSayfasi(QWidget* parent = nullptr);
};
