#pragma once
// The order detail window "Sipariş Detay" of the back office: one waiting order with its
// header, totals, the account's balance and the order's profitability grade, its lines (delete,
// change, totals recalculated), the accounting approval, deleting the order, and its transfer
// into the ERP ("Netsis'e Aktar"). TSiparisDetay holds the statements; the window wires them.

#include "core/db/database.h"
#include "orders/erp/netsiskernel.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class GridAltBilgi;
class ResultSetModel;
class TProgramUser;
class TProperties;
class Ui;

class TSiparisDetay {
public:
    TSiparisDetay(Database& db, const TProgramUser& user);

    struct Bakiye {
        double borc = 0, alacak = 0, bakiye = 0;
    };
    // The account's debit and credit totals; the balance is the distance between them.
    Bakiye CariBakiye(const QString& cariKodu);

    // The grade letter of a margin in percent: "H" for none or a loss, "G" up to 5, ... "A"
    // above 30.
    static QString PuanHarfi(double marj);
    // The order's grade from its net total and its purchase cost; empty for an order with
    // neither (nothing to grade), "H" for one given away at a cost.
    static QString Puan(double netToplam, double alisToplam);
    QString SiparisPuani(qint64 siparisNo);

    // The general discount rates of the order, in percent.
    using GenelIskonto = std::array<double, 3>;
    // Writes the order's totals again from its lines (brut_toplam, iskonto, kdv, genel_toplam
    // and the amounts of the three general discounts).
    void TutarHesapla(qint64 siparisNo, const QString& cariKodu, const GenelIskonto& genel);
    // Deletes one line and writes the totals again, together.
    void SatirSil(qint64 inckeyno, qint64 siparisNo, const QString& cariKodu, const GenelIskonto& genel);
    // Changes a line's quantity and its six discounts; its net price follows them.
    void SatirGuncelle(qint64 inckeyno, double miktar, const std::array<double, 6>& isk);

    void MuhasebeOnayla(qint64 siparisNo);
    // The order is marked deleted ('S') by the user; its rows stay.
    void SiparisSil(qint64 siparisNo);
    // The salesmen one may put on the order (PLASIYER_KODU, PLASIYER_ACIKLAMA).
    ResultSet Plasiyerler();

private:
    Database& m_db;
    const TProgramUser& m_user;
};

// "Stok Güncelleme": the quantity and the discounts of one order line.
class TfrmSepetStokGuncel : public QDialog {
    Q_OBJECT
public:
    struct Satir {
        qint64 inckeyno = 0;
        QString stokKodu, stokAdi;
        double brutFiyat = 0, stokBakiye = 0, koliAdedi = 1, miktar = 0;
        std::array<double, 6> isk{};
    };
    TfrmSepetStokGuncel(TSiparisDetay& detay, Ui& ui, const Satir& satir, bool iskontoKilitli, QWidget* parent = nullptr);
    // "Güncelle": writes the line and closes; a failure is told and changes nothing.
    void Guncelle();

private:
    TSiparisDetay& m_detay;
    Ui& m_ui;
    qint64 m_inckeyno;
    QDoubleSpinBox* edtMiktar = nullptr;
    std::array<QDoubleSpinBox*, 6> edtIsk{};
};

class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    // erp: the ERP settings the transfer makes its kernel with (its printer must outlive the
    // window).
    TFrmSiparisDetay(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp,
                     qint64 siparisNo, QWidget* parent = nullptr);
    ~TFrmSiparisDetay() override;

    qint64 SiparisNo() const { return m_siparisNo; }
    // Whether the order was found with its lines.
    bool yuklendi() const { return m_yuklendi; }

    // The actions of the window, as its buttons and menu run them.
    void SatirSil();
    void SatirDegistir(int satir);
    void MuhasebeOnay();
    void SiparisiSil();
    void NetsiseAktar();
    // "Yazdır" (actYazdir, Ctrl+P): the order as the window shows it, in the report preview.
    void Yazdir();

    // The aging report of an account (the finance page shows it).
    std::function<void(const QString& cariKodu)> yaslandirmaAc;
    // The waybill dialog of the account's open order lines, after a transfer.
    std::function<void(const QString& cariKodu)> irsaliyeyeCevir;

    ResultSetModel* kalemler() const { return m_kalemModel; }
    GridAltBilgi* altBilgi() const { return m_altBilgi; }

private:
    bool Yukle();
    // The header read again and shown.
    void ustuOku();
    void ustuGoster();
    void kalemleriAc();
    void bakiyeVePuan();
    TSiparisDetay::GenelIskonto genelIskonto() const;

    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    NetsisAyarlari m_erp;
    TSiparisDetay m_detay;
    qint64 m_siparisNo;
    bool m_yuklendi = false;
    ResultSet m_ust;
    QString m_cariKodu;
    int m_subeKodu = 0;

    QTableView* grdSiparisDetayView = nullptr;
    ResultSetModel* m_kalemModel = nullptr;
    GridAltBilgi* m_altBilgi = nullptr;
    QDoubleSpinBox *numBorc = nullptr, *numAlacak = nullptr, *numBakiye = nullptr;
    QLineEdit* edtPuan = nullptr;
    QLineEdit *edtSeriNo = nullptr, *edtSiparisNo = nullptr;
    QDateEdit* dtSipTarih = nullptr;
    QCheckBox* chkBasim = nullptr;
    QLabel* lblPlasiyerKodu = nullptr;
    QComboBox* cmbPlasiyerKodu = nullptr;
    QPlainTextEdit* edtCevap = nullptr;
    QPushButton *btnSiparisSil = nullptr, *btnMuhasebeOnay = nullptr;
};
