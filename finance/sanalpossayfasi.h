#pragma once
// The virtual POS page of the main window (tabSanalPOS): the announcement picture
// (tabPosDuyuru), the POS web page of a payment request (tabPos), the second payment system
// (tabPos2, shown only when it is active) and the card receipts (tabPosMakbuz) with their
// printed receipt. Showing tabPos (or "Sayfayı Yenile") registers a payment request and opens
// its page; an order that must be paid first opens the page through SiparisOdemesi.

#include "finance/sanalpos.h"

#include <QWidget>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QWebEngineView;
class ResultSetModel;
class TProgramUser;
class TProperties;
class Ui;

class SanalPosSayfasi : public QWidget {
    Q_OBJECT
public:
    SanalPosSayfasi(Database& db, TProperties& p, TProgramUser& user, Ui& ui, QWidget* parent = nullptr);

    TSanalPos& sanalPos() { return m_pos; }

    // Direct POS (showing tabPos, "Sayfayı Yenile"): a new payment request and its page; skipped
    // once after an order payment has opened the page.
    void DirekPos();
    // The second payment system's page (showing tabPos2, its "Sayfayı Yenile"); errors are
    // ignored.
    void Pos2Ac();
    // The second payment system at start: tabPos2 is shown when it is active.
    void SanalPos2Hazirla();
    // The receipts of the current account (showing tabPosMakbuz), the newest current.
    void MakbuzlariYukle();
    // The receipt of the current row in the preview; nothing without rows.
    void MakbuzYazdir();
    // "Sanal Pos": the payment page for the Lodrin edition, the receipts otherwise.
    void SanalPosAc();

    // An order that must be paid first: marks tabPos as loaded, brings it to the front (the
    // main window shows btnSanalPos pressed), registers the order's payment request, tells the
    // user and opens the POS page of its number. Returns the number.
    int SiparisOdemesi(const OdemeIstegi& istek);
    // The same for a request the caller has registered already: mark, bring to the front,
    // open the page of odemeNo.
    void siparisOdemesiAc(int odemeNo);

    // The POS page's one-shot marker: the page was just opened by an order payment.
    bool posEtiketi() const { return m_posEtiketi; }

    QTabWidget* sayfalar() const { return pgcSanalPOS; }
    QWebEngineView* posTarayici() const { return WebBrowserPos; }
    QWebEngineView* pos2Tarayici() const { return WebBrowserPos2; }
    QTableView* makbuzGrid() const { return grdPosMakbuzView; }
    ResultSetModel* makbuzModeli() const { return m_makbuzModel; }

Q_SIGNALS:
    // The POS page is to be the active work-area page (tabSanalPOS, btnSanalPos pressed).
    void sayfaIstendi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void adresAc(const QUrl& adres);
    void sekmeleriUygula(const QHash<QString, bool>& v);
    void posSayfasiOne();

    Database& m_db;
    TProperties& m_p;
    TProgramUser& m_user;
    Ui& m_ui;
    TSanalPos m_pos;
    bool m_posEtiketi = false;
    bool m_pos2Aktif = false;
    QTabWidget* pgcSanalPOS = nullptr;
    QWidget *tabPosDuyuru = nullptr, *tabPos = nullptr, *tabPos2 = nullptr, *tabPosMakbuz = nullptr;
    QLabel* imgPOS = nullptr;
    QLabel* lblPosBilgi = nullptr;
    QWebEngineView *WebBrowserPos = nullptr, *WebBrowserPos2 = nullptr;
    QPushButton *btnPos = nullptr, *btnPos2 = nullptr;
    QTableView* grdPosMakbuzView = nullptr;
    ResultSetModel* m_makbuzModel = nullptr;
    QMenu* ppPosMakbuz = nullptr;

public:
    QLabel* posResmi() const { return imgPOS; }
};
