#pragma once
// The visit and collection form "Ziyaret / Tahsilat Formu" of one account and one day: the
// account, the aging button, the entry row of a collection, the day's collections with their
// popup, the visit's arrival, departure and notes, and the status bar with the average due
// date, the total and the count. The caller sets fCariKod, fCariIsim and fdate before it shows
// the form; the form is made for one use. Its logic is TTahsilat.

#include "finance/tahsilat.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QToolButton;
class ResultSetModel;
class TYaslandirma;

// A "Bugün" button beside a date box: today's date, or the present time in a box that shows
// the time as well.
QToolButton* BugunDugmesi(QDateTimeEdit* kutu, const QString& ad, QWidget* parent);

class TfrmTahsilat : public QDialog {
    Q_OBJECT
public:
    // yaslandirma prints the account's aging ("Yaşlandirma").
    TfrmTahsilat(Database& db, const TProgramUser& user, Ui& ui, TYaslandirma& yaslandirma, QWidget* parent = nullptr);
    ~TfrmTahsilat() override;

    // Set by the caller before the form is shown.
    QString fCariKod;
    QString fCariIsim;
    QDate fdate;

    TTahsilat& tahsilat() { return m_tahsilat; }
    ResultSetModel* model() const { return m_model; }
    QMenu* popup() const { return m_popup; }

    // "btnKaydet".
    void kaydet();
    // "Kayıt Sil" on the current collection.
    void kayitSil();
    // "Yaşlandirma".
    void yaslandirma();

    // Every way of closing goes through here: the visit is saved by the close rules.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void formGosterildi();
    void girisiSifirla();
    void tahsilatlariGoster();
    void sekilDegisti(int sekil);

    TTahsilat m_tahsilat;
    TYaslandirma& m_yaslandirma;
    Ui& m_ui;
    QLineEdit* edtCariKod = nullptr;
    QLineEdit* edtCariIsim = nullptr;
    QPushButton* btnYaslandirma = nullptr;
    QComboBox* cmbYapilanTahsilatSekli = nullptr;
    QDateEdit* dtYapilanVade = nullptr;
    QDoubleSpinBox* numYapilanTahsilatMiktari = nullptr;
    QLineEdit* edtYapilanNot = nullptr;
    QToolButton* btnKaydet = nullptr;
    QTableView* grdOdemeView = nullptr;
    ResultSetModel* m_model = nullptr;
    QMenu* m_popup = nullptr;
    QDateTimeEdit* dtGTarih = nullptr;
    QDateTimeEdit* dtCTarih = nullptr;
    QPlainTextEdit* memNotlar = nullptr;
    QStatusBar* stALt = nullptr;
    QList<QLabel*> m_paneller;
    QPushButton* btnTamam = nullptr;
    bool m_gosterildi = false;
};
