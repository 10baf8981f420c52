#pragma once
// The back office's list of the customers' balance requests (tab "Sipariş Bakiye İşlemleri" of
// the sales-support page): the open requests to cancel ("IPTAL") or to ship ("SEVK") the open
// balance of an ERP order line, "Yenile", and "İşlemleri Kapat", which closes every listed
// request. A double click acts on the row's account: a cancel request asks for the closing
// dialog with the account's requested lines, a ship request for the waybill dialog in the same
// way; any other row asks for nothing. The list is read again afterwards in every case.

#include "core/db/database.h"

#include <QWidget>

#include <functional>

class QTableView;
class ResultSetModel;
class TProgramUser;
class Ui;

class TSiparisBakiyeIslem {
public:
    TSiparisBakiyeIslem(Database& db, const TProgramUser& user, Ui& ui);

    static QString ListeMetni() { return QStringLiteral("EXEC ap_SiparisBakiyeIslemleri"); }
    ResultSet Liste();

    // "İşlemleri Kapat": asks, then closes every listed request (inc_key_no) in the name of the
    // session's salesman code and says so. False when the question was answered "no".
    bool IslemleriKapat(const ResultSet& liste);

    // What a double click on a row with this operation asks for.
    enum class Tur { Yok, Kapatma, Birlestirme };
    static Tur SatirTuru(const QString& islem);

private:
    Database& m_db;
    const TProgramUser& m_user;
    Ui& m_ui;
};

class SiparisBakiyeIslemSayfasi : public QWidget {
    Q_OBJECT
public:
    SiparisBakiyeIslemSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent = nullptr);

    // "Yenile" (and the tab brought forward): reads the list again while a user is signed in.
    void yenile();
    // "İşlemleri Kapat".
    void islemleriKapat();
    // The double click on a row.
    void satirAc(int satir);

    QTableView* grid() const { return grdSiparisBakiyeIslemView; }
    ResultSetModel* model() const { return m_model; }

    // Whether a user is signed in; the list is read only then.
    std::function<bool()> girisYapildi;

Q_SIGNALS:
    // The closing dialog for the account, its requested lines fetched.
    void kapatmaIstendi(const QString& cariKodu);
    // The waybill dialog for the account, its requested lines fetched.
    void birlestirmeIstendi(const QString& cariKodu);

private:
    TSiparisBakiyeIslem m_islem;
    QTableView* grdSiparisBakiyeIslemView = nullptr;
    ResultSetModel* m_model = nullptr;
};
