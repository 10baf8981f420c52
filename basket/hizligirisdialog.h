#pragma once
// The preview of the basket's quick entry (TfrmHizliGiris): the grid grdHizliGiris with the
// typed code, the quantity, the matched product (code, name, brand), its price and stock
// status and the line's state; the user types another code, picks one of several matches,
// changes quantities and drops lines, then "Sepete Ekle" (btnSepeteEkle) hands the list to
// THizliGiris. The decisions live there; this class only shows the lines.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class THizliGiris;

class TfrmHizliGiris : public QDialog {
    Q_OBJECT
public:
    // fiyatGoster / durumGoster: the price and stock status columns, shown as the basket
    // grid shows its own.
    TfrmHizliGiris(THizliGiris& giris, bool fiyatGoster, bool durumGoster, QWidget* parent = nullptr);

    enum Kolon { kKod, kMiktar, kStokKodu, kStokAdi, kMarka, kFiyat, kStokDurum, kDurum, kKolonSayisi };

    QTableWidget* grid() const { return grdHizliGiris; }
    // Fills the grid from the lines again.
    void doldur();
    // "Sepete Ekle": closes when every line went in, otherwise shows what is left.
    void sepeteEkle();
    void satirSil();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hucreDegisti(int satir, int kolon);

    THizliGiris& m_giris;
    bool m_dolduruluyor = false;
    QTableWidget* grdHizliGiris = nullptr;
    QLabel* lblOzet = nullptr;
    QPushButton *btnSepeteEkle = nullptr, *btnSatirSil = nullptr, *btnIptal = nullptr;
};
