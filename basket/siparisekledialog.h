#pragma once
// The add-to-basket dialog "Sipariş Ekle": a borderless modal window (dragged by its
// background) that shows the product being added with its prices and stock statuses and takes
// the quantity, and where allowed a note, a salesman's extra discount and a special price.
// The decisions are TSiparisEkle's; the dialog only wires its controls to them.

#include "basket/sepeteekle.h"

#include <QDialog>
#include <QPoint>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TSiparisEkle;

class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisEkle(TSiparisEkle& ekle, TStokBilgi& bilgi, TProgramUser& user, const TProperties& props, Ui& ui,
                    const AramaKolonBilgisi& kolonlar, QWidget* parent = nullptr);

    // The product's code, prices and stock statuses from the stock item record, before the
    // dialog is shown.
    void DegerleriYukle();
    // The preparation of the dialog: which fields show, the basket line lookup, the starting
    // values, update mode. Runs once: called by the add before the dialog is shown, or else
    // when it is first shown.
    void Hazirla();
    // True once the confirmation has written the basket line.
    bool yazildi() const { return m_yazildi; }

    // Amounts as the dialog shows them ("1.234,56 TL") and a number read back from a field in
    // the user's format ("87,50", "1.234,56 TL"); an empty or unreadable field reads as 0.
    static QString ParaMetni(double deger);
    static QString SayiMetni(double deger); // two decimals, without the currency
    static double SayiOku(const QString& metin);

    int fKoliAdedi = 0;          // quantity per package
    double fkoliOneriAdedi = 0;  // package offer threshold; never set
    QString fBirim;              // unit name

    // Opens the picture window of the product (code, name); empty: the picture button does nothing.
    std::function<void(const QString& kod, const QString& ad)> resimGoster;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SepeteEkleTiklandi();
    void FiyatGuncelle();   // numFiyat from numCepIsk
    void IskontoGuncelle(); // numCepIsk from numFiyat
    void KirmiziBoya(QWidget* w);
    void MiktarOdakla();

    TSiparisEkle& m_ekle;
    TStokBilgi& m_bilgi;
    TProgramUser& m_user;
    const TProperties& m_props;
    Ui& m_ui;
    AramaKolonBilgisi m_kolonlar;
    double m_netFiat = 0;
    bool m_hazir = false;
    bool m_gosterildi = false;
    bool m_yazildi = false;
    bool m_surukleniyor = false;
    QPoint m_surukleFark;

    QLabel* lblSepet = nullptr;
    QLabel* lblStok = nullptr;
    QLineEdit* edtStokKodu = nullptr;
    QLabel* lblStokAdi = nullptr;
    QLineEdit* edtStokAdi = nullptr;
    QLabel* lblListeFiat = nullptr;
    QLineEdit* numListeFiat = nullptr;
    QLabel* lblNetFiat = nullptr;
    QLineEdit* numNetFiat = nullptr;
    QLabel* lblKDVliNetFiyat = nullptr;
    QLineEdit* numKDVliNetFiyat = nullptr;
    QLabel* lblMinSiparis = nullptr;
    QLineEdit* numMinSiparis = nullptr;
    QLabel* lblDurum = nullptr;
    QLabel* pnlDepo = nullptr;
    QLabel* pnlDepo1 = nullptr;
    QLabel* pnlDepo2 = nullptr;
    QLabel* PnlFabrika = nullptr;
    QComboBox* cmbDurum = nullptr;
    QComboBox* cmbDurum1 = nullptr;
    QComboBox* cmbDurum2 = nullptr;
    QComboBox* cmbDurumFabrika = nullptr;
    QFrame* pnlKoli = nullptr;
    QLineEdit* numKoli = nullptr;
    QLabel* lblPuan = nullptr;
    QLineEdit* numPuan = nullptr;
    QLabel* lblPuanDegeri = nullptr;
    QLineEdit* numPuanDegeri = nullptr;
    QPushButton* pnlResim = nullptr;
    QLabel* lblMiktar = nullptr;
    QLineEdit* numMiktar = nullptr;
    QLabel* lblNOT = nullptr;
    QLineEdit* edtNot = nullptr;
    QLabel* lblCep = nullptr;
    QLineEdit* numCepIsk = nullptr;
    QLabel* lblFiyat = nullptr;
    QLineEdit* numFiyat = nullptr;
    QLabel* lblOzelFiyat = nullptr;
    QLineEdit* numOzelFiyat = nullptr; // objectName "numOzelFıyat"
    QPushButton* btnSepeteEkle = nullptr;
    QPushButton* btnIptal = nullptr;
};
