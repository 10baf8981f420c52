#pragma once
// The customer's own orders (tabSiparis): the waiting and the transferred orders, each with
// the lines of the order in focus, and putting an earlier order into the basket again.

#include "core/db/database.h"

#include <QWidget>

class QMenu;
class QTabWidget;
class QTableView;
class ResultSetModel;
class TProgramUser;
class Ui;

class TSiparisListesi {
public:
    TSiparisListesi(Database& db, const TProgramUser& user, Ui& ui);

    static QString SiparisMetni();  // "EXEC ap_Siparis :CARIKOD,:ONAY"
    static QString DetayMetni();    // "EXEC ap_SiparisDetay :CARIKOD,:ONAY"
    static QString SepeteMetni();   // "EXEC ap_SiparisToSepet :SIPNO,..."

    // The account's orders in the state onay ("H" waiting, "E" transferred) and their lines.
    ResultSet Siparisler(const QString& onay);
    ResultSet Detaylar(const QString& onay);
    // "Sipariş içeriğini sepete ekle": asks, puts the order's lines into the basket and says so.
    // Without an order (siparisNo 0) nothing is added and nothing is claimed. True when added.
    bool SepeteEkle(qint64 siparisNo);

private:
    Database& m_db;
    const TProgramUser& m_user;
    Ui& m_ui;
};

class SiparisSayfasi : public QWidget {
    Q_OBJECT
public:
    SiparisSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent = nullptr);

    // Lists the orders of the tab in front again (showing a tab does it too).
    void yenile();
    QTabWidget* sayfalar() const { return pgcSiparis; }
    // The header and line grids of a tab: 0 waiting, 1 transferred.
    QTableView* siparisGrid(int sekme) const { return m_sekmeler[sekme].siparis; }
    QTableView* detayGrid(int sekme) const { return m_sekmeler[sekme].detay; }
    // "Sipariş içeriğini sepete ekle" on the focused order of the tab in front.
    void sepeteEkle();

Q_SIGNALS:
    // Lines went into the basket (the basket page lists again).
    void sepeteEklendi();

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Sekme {
        QString onay;
        QTableView* siparis = nullptr;
        QTableView* detay = nullptr;
        ResultSetModel* siparisModel = nullptr;
        ResultSetModel* detayModel = nullptr;
        ResultSet detaylar;
    };
    void sekmeKur(int i, const QString& onay, const QString& ad, const QString& baslik);
    void detayGoster(int i);

    TSiparisListesi m_liste;
    QTabWidget* pgcSiparis = nullptr;
    QMenu* ppSiparisler = nullptr;
    Sekme m_sekmeler[2];
};
