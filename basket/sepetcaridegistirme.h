#pragma once
// "Sepette seçili ürünleri Farklı Cariye Aktarma": moves the marked basket lines of the current
// account to another account (SepetCariDegistirme does the work).

#include "basket/carisecimi.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class TProgramUser;
class Ui;

class TfrmSepetCariDegistirme : public QDialog {
    Q_OBJECT
public:
    TfrmSepetCariDegistirme(Database& db, TProgramUser& user, Ui& ui, const QString& cariKod, const QString& cariIsim,
                            bool tumSepet, QWidget* parent = nullptr);

    // Opens the dialog for the session's current account through Ui::DialogAc; the result
    // (QDialog::Accepted when lines were moved). The caller refreshes the basket afterwards.
    static int Ac(Database& db, TProgramUser& user, Ui& ui, bool tumSepet, QWidget* parent = nullptr);

    // The account lookup of "..."; unset: the rbCari lookup with the salesman's restriction lines.
    std::function<QString(const QStringList&)> rehber;

    QString fCariKod;
    QString fCariIsim;
    bool fTumSepet = false;

public Q_SLOTS:
    // Leaving txtyeniCariKod: an empty box or an unknown code takes the focus back; a found
    // account's name fills txtyeniCariisim. True when the code names an account.
    bool YeniCariKontrol();
    void RehberAc();
    void Degistir();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void odakGeriAl();

    Database& m_db;
    TProgramUser& m_user;
    Ui& m_ui;
    SepetCariDegistirme m_islem;
    QLineEdit* txtCariKod = nullptr;
    QLineEdit* txtCariIsim = nullptr;
    QLineEdit* txtyeniCariKod = nullptr;
    QLineEdit* txtyeniCariisim = nullptr;
    QPushButton* btnRehber = nullptr;
    QPushButton* btnEvet = nullptr;
    QPushButton* btnHayir = nullptr;
    bool m_kontrolde = false;
};
