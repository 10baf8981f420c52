#pragma once
// Card payments through the distributor's virtual POS: the prepayment check of an order, the
// payment request that gives the POS page its payment number, the addresses of the POS page
// and of the second payment system, the card receipts and the notice of new card payments.
// No widgets: the POS page and the order screen wire their controls to these operations.

#include "core/db/database.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class QDate;
class Rapor;
class Ui;

class TProgramUser;
class TProperties;

// A payment request as ap_OdemeIstekKaydet takes it.
struct OdemeIstegi {
    bool tumu = false;           // @TUMU: the whole basket is being ordered
    QString siparisNot;          // @SIPARISNOT
    QString sevkTipi, sevkFirma; // @SEVKTIPI, @SEVKFIRMA
    bool nakliye = false;        // @NAKLIYE (sent as float 1/0)
    QString subeKodu, depoKodu;  // @SUBEKODU, @DEPOKODU
    double tutar = 0;            // @TUTAR
    // The request of the POS page itself: "DIREK POS", everything else empty or 0 (the amount
    // is entered on the POS page).
    static OdemeIstegi direkPos();
};

class TSanalPos {
public:
    TSanalPos(Database& db, TProgramUser& user, TProperties& p);

    // The answer of the prepayment check: payment is required first, and its amount.
    struct Yonlendirme {
        bool gerekli = false;
        double tutar = 0;
    };
    // "EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI" for the current account and
    // the basket's grand total. No row or a false first column: no prepayment.
    Yonlendirme OdemeyeYonlendir(double genelToplam, bool nakliye);

    // Registers a payment request through ap_OdemeIstekKaydet and returns its number
    // (@ODEMENO; 0 when the database gave none). The salesman code goes with an order's
    // payment only; the sender is the account for a customer, the salesman code for a salesman.
    int OdemeIstekKaydet(const OdemeIstegi& istek, bool siparisOdemesi);

    // The POS page of a payment number (0 too): SanalPosUrl + "Home/IndexNewLite?SiparisOnNo=" + n.
    QUrl PosAdresi(int odemeNo) const;

    // The second payment system: its active row ("ORVENTAL") gives SanalPOsUrl2; true when it
    // exists.
    bool Pos2Hazirla();
    // Its page for the current account and user (customer: the account; salesman: his code).
    QUrl Pos2Adresi() const;

    // The card receipts of the current account ("EXEC ap_BankaMakbuz :KOD"), oldest first.
    ResultSet BankaMakbuz();
    // The receipt (Makbuz, A5 landscape) of row satir of the receipts, ready to preview or to
    // write as a PDF; nothing for a row the list does not have.
    std::unique_ptr<Rapor> Makbuz(const ResultSet& makbuzlar, int satir, Ui& ui) const;

    // The salesman's POS report: the card payments of his accounts (all accounts when the
    // session has no salesman filter) between two days, both included.
    ResultSet SanalPOSOdeme(const QDate& baslama, const QDate& bitis);

    // The notice of the newest card payment not announced yet ("EXEC ap_PosMessage", which
    // marks it announced): its two lines, "<column 1> <column 2>" and "<amount> TL Ödeme";
    // nothing when there is none or the statement fails.
    std::optional<QStringList> PosBildirimi();

private:
    Database& m_db;
    TProgramUser& m_user;
    TProperties& m_p;
};
