#pragma once
// The back office's order approval list (tab "Sipariş Onay" of the sales-support page): the
// waiting and failed orders, refreshed by the timer that announces new ones, locking and
// unlocking an order, the reason a transfer failed with "Tekrar Dene", and the list transfer
// "Netsis'e Aktar ve Yazdır" of the selected orders.

#include "core/db/database.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class GridAltBilgi;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class ResultSetModel;
class TProgramUser;
class Ui;

class TSiparisOnay {
public:
    TSiparisOnay(Database& db, const TProgramUser& user);

    static QString ListeMetni(); // "EXEC ap_BekleyenSiparis :KILIT"
    // The list; kilitlilerGelmesin ("Kilitliler Gelmesin") leaves the locked orders out,
    // otherwise the parameter is not set.
    ResultSet Liste(bool kilitlilerGelmesin);

    // Locks the order with a password and a reason under the user's code.
    void Kilitle(qint64 siparisNo, const QString& sifre, const QString& aciklama);
    // Unlocks the order when the password is the one it was locked with; false otherwise (the
    // order stays locked). The password is compared by the statement, never read.
    bool KilidiAc(qint64 siparisNo, const QString& sifre);
    // "Tekrar Dene": a failed transfer waits again.
    void TekrarDene(qint64 siparisNo);

private:
    Database& m_db;
    const TProgramUser& m_user;
};

// "Sipariş Kilitle" / "Sipariş Kilit Aç".
class TfrmSiparisKilit : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisKilit(TSiparisOnay& onay, Ui& ui, qint64 siparisNo, const QString& kilitli, const QString& aciklama,
                     QWidget* parent = nullptr);
    void Tamam();

private:
    TSiparisOnay& m_onay;
    Ui& m_ui;
    qint64 m_siparisNo;
    bool m_kilitli;
    QLineEdit* edtSifre = nullptr;
    QLineEdit* edtAciklama = nullptr;
};

// "Hata Açıklama Ekranı": why an order could not be transferred, and "Tekrar Dene".
class TfrmHataAciklama : public QDialog {
    Q_OBJECT
public:
    TfrmHataAciklama(TSiparisOnay& onay, qint64 siparisNo, const QString& hataAck, QWidget* parent = nullptr);
};

class SiparisOnaySayfasi : public QWidget {
    Q_OBJECT
public:
    SiparisOnaySayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent = nullptr);

    // Reads the list again ("Yenile", the timer); errors are swallowed and leave it empty.
    // With duyur (the timer) new orders are announced unless the user is looking at the list
    // in the active program.
    void yenile(bool duyur = false);
    // "Kilitle / Aç", "Hata  Göster" and "Sipariş Aç" on the focused row.
    void kilitle();
    void hataGoster();
    void siparisAc();
    // Fills the header's menu: a ticked item per column the user may show or hide.
    void kolonMenusuHazirla();
    // The selected rows in their order of selection, with their lock column.
    QList<std::pair<qint64, QString>> secilenler() const;

    QTableView* grid() const { return grdSiparisOnayView; }
    ResultSetModel* model() const { return m_model; }
    GridAltBilgi* altBilgi() const { return m_altBilgi; }

    // The list transfer of the selected rows (the main window runs it with the ERP gateway).
    std::function<void()> netsiseAktar;
    // The order detail window for an order.
    std::function<void(qint64)> detayAc;
    // Whether the user is looking at this list in the active program.
    std::function<bool()> bakiliyor;

Q_SIGNALS:
    // New waiting orders: play the sound (ses) and show the notice (mesaj) with the text and count.
    void duyuru(bool ses, bool mesaj, const QString& metin, int adet);

private:
    TSiparisOnay m_onay;
    Ui& m_ui;
    QTableView* grdSiparisOnayView = nullptr;
    ResultSetModel* m_model = nullptr;
    GridAltBilgi* m_altBilgi = nullptr;
    QCheckBox *chkSes = nullptr, *chkMesaj = nullptr, *chkKilit = nullptr;
    QMenu* ppHata = nullptr;
    QMenu* ppKolonlar = nullptr;
};
