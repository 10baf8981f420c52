#pragma once
// The order information dialog "Sipariş Bilgi" (TfrmSiparisBilgi): the shipping type of the
// order, chosen from the types the company database offers the account (or typed when it
// offers none), and the balance tracking choice. The first offered row is the prompt and is
// never accepted.

#include "core/db/database.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class TProgramUser;
class TProperties;
class Ui;

class TfrmSiparisBilgi : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisBilgi(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, QWidget* parent = nullptr);

    static QString SevkTipiMetni(); // "EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"

    // Runs the shipping-type statement and fills the box; done when the dialog is first shown.
    void Hazirla();
    // "Tamam": refuses the prompt row (or an empty typed type) with a message, else accepts.
    void Tamam();

    // The results.
    QString sevkTipi() const;
    QString bakiyeTakip() const; // "BVAR"/"BYOK" with balance tracking on, else empty

protected:
    void showEvent(QShowEvent* e) override;

private:
    void secimDegisti();

    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    ResultSet m_tipler;
    bool m_hazir = false;
    QComboBox* cmbSevkSekli = nullptr;
    QGroupBox* grbBakiyeTakibi = nullptr;
    QComboBox* cmbBakiyeTakibi = nullptr;
    QLineEdit* edtSonSiparis = nullptr;
    QPlainTextEdit* memAciklama = nullptr;
};
