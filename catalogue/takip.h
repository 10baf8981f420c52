#pragma once
// The tracking list (tb_stoktakiplistesi): products an account waits for with the quantity it
// wants; adding and removing them, the account's and the salesman's lists, the check for
// tracked products that have come into stock and moving the approved ones into the basket.
// No widgets here: the tracking windows and pages wire their controls to TTakipListesi.

#include "core/db/database.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QThread;
class TProgramUser;
class Ui;

class TTakipListesi {
public:
    TTakipListesi(Database& db, const TProgramUser& user, Ui& ui);
    Ui& ui() const { return m_ui; }

    // The statements, as the company database is asked.
    static QString VarMiMetni();    // the duplicate test
    static QString EkleMetni();     // the insert
    static QString ListeMetni();    // "EXEC ap_TakipListesi :CARIKOD"
    static QString SilMetni();      // "DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY"
    static QString TumListeMetni(); // "EXEC ap_TakipListesiTum :PLASIYERKODU"
    static QString GelenlerMetni(); // qryTakipKontrol: the tracked products in stock now

    // "Takibe Ekle" of "Takip Listesine Ekle".
    enum class EklemeSonucu { Eklendi, ZatenVar, MiktarYok };
    // A product the account tracks already is refused with the attention message; a quantity
    // not above 0 stores nothing (the window puts the focus back on the quantity).
    EklemeSonucu Ekle(const QString& stokKodu, double miktar);
    bool TakipEdiliyor(const QString& stokKodu);

    // The account's list (the orders page), and a row of it removed by its key. A key that
    // is not the account's removes nothing.
    ResultSet Liste();
    void Sil(qint64 key);
    // The tracking lists of the salesman's accounts (all accounts without a salesman filter).
    ResultSet TumListe();

    // The account's tracked products whose stock status is "1VAR" or "2KRT".
    ResultSet Gelenler();
    // The "Onay" tick of an arrived row, stored as it is made (1 approved, 0 not).
    void OnayYaz(qint64 key, bool onay);

    // "Sepete Ekle" over the approved rows (their keys, in order): each product goes into the
    // account's basket with the tracked quantity and leaves the tracking list, all in one
    // transaction: a failure leaves the basket and the list as they were and is raised again.
    // A product with a basket line gets the quantity added to that line; a key that is no
    // longer on the account's list is passed over. Returns the products moved.
    int SepeteAktar(const QList<qint64>& onaylananlar);
    // The quantity of the basket line that goes with a tracking row (the statements).
    static QString SepetSatiriMetni();
    static QString SepetEkleMetni();
    static QString SepetGuncelleMetni();

private:
    Database& m_db;
    const TProgramUser& m_user;
    Ui& m_ui;
};

// The arrival check of the timer and of "Takip Listesi Denetle" reads on a thread of its own,
// with a connection of its own opened with the company connection's string, so that a long
// list never holds the window; its result comes back on the thread that started it.
class TakipDenetimi : public QObject {
    Q_OBJECT
public:
    explicit TakipDenetimi(QObject* parent = nullptr);
    // Waits for a read still running.
    ~TakipDenetimi() override;
    bool calisiyor() const { return m_is != nullptr; }
    // Starts reading the arrivals of the account (GelenlerMetni); bitti gets them, hatali the
    // message of a failure. False when a read runs already.
    bool baslat(const QString& baglanti, const QString& cariKodu, std::function<void(const ResultSet&)> bitti,
                std::function<void(const QString&)> hatali);
    // Blocks until the running read has ended and its callback has run (tests, shutdown).
    void bekle();

private:
    QThread* m_is = nullptr;
};
