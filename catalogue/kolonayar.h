#pragma once
// The column layout dialog TfrmKolonAyar ("Ayarlar", from "Alan Ayarları" of the search grid)
// and its logic TKolonAyar: reads the user's row of tb_carisabit / tb_plasiyer and writes the
// switched states back. A row whose state is 2 (not available) is not listed and keeps its 2.

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

class Database;
class TProgramUser;
class TProperties;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;

struct KolonAyarDegerleri {
    bool satirVar = false;
    QString baslik;
    double carpan = 0;
    double iskCarpan = 0;
    QHash<QString, int> durumlar; // state column -> 0, 1 or 2
};

class TKolonAyar {
public:
    TKolonAyar(Database& db, const TProgramUser& user);

    // The state columns of the dialog in its order (without kl_TedarikciDurum).
    static const QStringList& DialogAlanlari();
    // The dialog's row caption of a state column; the discount rows take the settings' names.
    static QString SatirBasligi(const QString& alan, const TProperties& p);

    // "select * from tb_carisabit where cari_kod=:kodu" (or tb_plasiyer); without a row the
    // start values: every state 2.
    KolonAyarDegerleri oku();
    // The update of the user's row with the dialog's values.
    void kaydet(const KolonAyarDegerleri& d);

private:
    Database& m_db;
    const TProgramUser& m_user;
};

class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    TfrmKolonAyar(Database& db, const TProgramUser& user, const TProperties& p, QWidget* parent = nullptr);

    // Runs after "Kaydet" has written the row (the main window's GetGridValues).
    std::function<void()> kaydedildi;

    KolonAyarDegerleri degerler() const;
    QCheckBox* satir(const QString& alan) const { return m_satirlar.value(alan); }

private:
    void kaydet();

    TKolonAyar m_ayar;
    KolonAyarDegerleri m_ilk;
    QHash<QString, QCheckBox*> m_satirlar;
    QLineEdit* edtBaslik = nullptr;
    QDoubleSpinBox *numCarpan = nullptr, *numIskCarpan = nullptr;
};
