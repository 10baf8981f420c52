#pragma once
// The weighted average due date of several payments (cheques or notes falling due on different
// days): TVadeHesabi keeps the in-memory table qryVade with its running sums and computes each
// row's average days from the base date; TFrmVade ("Vade Tarihi Hesaplama") lets the user enter
// the base date and the payments and shows the table and the result. Nothing is written anywhere.

#include <QDate>
#include <QDialog>
#include <QList>

class QAction;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class ResultSetModel;

// One payment of qryVade, in entry order.
struct VadeSatiri {
    int INC_KEYNO = 0;    // entry number, not renumbered after a delete
    QDate VD_VADE;        // the payment's due date
    double VD_TUTAR = 0;  // the payment's amount
    double VD_TOPLAM = 0; // running total of the amounts up to this row
    int VD_GUN = 0;       // weighted average days from the base date up to this row
    QDate VD_ORTVADE;     // base date + VD_GUN
};

class TVadeHesabi {
public:
    // What the result boxes show: the amount total, the average days and the average due date.
    struct Sonuc {
        double toplam = 0;
        int gun = 0;
        QDate ortVade;
    };

    TVadeHesabi();

    // Signed whole days from the base date to the due date (before the base date: negative).
    static int GunSayisi(const QDate& baz, const QDate& vade);
    // weighted / total rounded to the nearest whole number, halves to the even neighbour
    // (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Both are counted in kuruş (x 100) so that a half is
    // exactly a half; total must be positive.
    static int OrtalamaGun(double agirlikliKurus, qint64 toplamKurus);

    // The base date the next entry and the next recalculation count from.
    QDate bazTarihi() const { return m_baz; }
    void setBazTarihi(const QDate& baz) { m_baz = baz; }

    // Opens the empty table: no rows, both sums 0 (the entry counter stays).
    void Ac();
    // An entered payment: only an amount above 0 adds a row (INC_KEYNO = the next entry number)
    // and moves the sums and the result on; true when a row was added.
    bool TutarGirildi(const QDate& vade, double tutar);
    // Deletes the row at this position and recalculates every row; false for no such row.
    bool SatirSil(int satir);
    // A new base date: every row's days and average due date are counted again from it.
    void BazTarihiDegistir(const QDate& baz);
    // Both sums from 0, then every row in entry order: running total, weighted days, average.
    void Hesapla();
    // "Temizle": the table empty again, the result 0 with today as the average due date. The
    // entry counter is not reset, so entry numbers go on.
    void Temizle();
    // A new use of the calculator: the entry counter from 0 and the table empty.
    void Sifirla();

    const QList<VadeSatiri>& satirlar() const { return m_satirlar; }
    const Sonuc& sonuc() const { return m_sonuc; }
    double tutarToplami() const { return double(m_toplamKurus) / 100.0; }
    double agirlikliGunToplami() const { return m_agirlikliKurus / 100.0; }
    int sayac() const { return m_sayac; }

private:
    // Adds the row to the sums and fills its total, days and average due date.
    void satiriHesapla(VadeSatiri& s);

    QList<VadeSatiri> m_satirlar;
    QDate m_baz;
    qint64 m_toplamKurus = 0;
    double m_agirlikliKurus = 0; // sum of days x amount in kuruş
    int m_sayac = 0;
    Sonuc m_sonuc;
};

class TFrmVade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVade(QWidget* parent = nullptr);
    ~TFrmVade() override;

    TVadeHesabi& hesap() { return m_hesap; }
    ResultSetModel* model() const { return m_model; }
    // The grid's popup ("Satır Sil").
    QMenu* popup() const { return pmVade; }

    // Focus left the amount box (or one of the two read-only result numbers).
    void tutarCikis();
    // Focus left the base date box.
    void bazCikis();
    void bazTarihDegistir();
    void temizle();
    void satirSil();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void girisiSifirla();
    void sonucuGoster();
    void tabloyuGoster(int seciliSatir = -1);

    TVadeHesabi m_hesap;
    QDateEdit* dtBAZ = nullptr;
    QDateEdit* dtVade = nullptr;
    QDoubleSpinBox* numTutar = nullptr;
    QLineEdit* numOrtGun = nullptr;
    QDateEdit* dtOrtVade = nullptr;
    QLineEdit* numToplam = nullptr;
    QPushButton* btnAdatDegistir = nullptr;
    QTableView* grdVadeView = nullptr;
    ResultSetModel* m_model = nullptr;
    QMenu* pmVade = nullptr;
    QList<QWidget*> m_suzulen;     // the controls whose keys and focus the dialog watches
    bool m_bazDegisecek = false;   // "Baz Tarih Değiştir" was pressed
    bool m_cikisIsleniyor = false; // a focus-leave handler is moving the focus itself
    bool m_gosterildi = false;
};
