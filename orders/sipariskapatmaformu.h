#pragma once
// The closing dialogs of open ERP order balances: "Sipariş Kapatma" by order number or account
// (TfrmSiparisKapatma, with "Sipariş Bakiye İşlemlerindekini getir" for the lines of the
// account's cancel requests) and by brand (TfrmMarkaSiparisKapatma). Both list the open lines
// with "Stokları Getir" (several rows can be selected) and close the selected ones in the ERP
// with "Siparişleri Kapat". The logic is TSiparisKapatma.

#include "orders/rehberturleri.h"
#include "orders/sipariskapatma.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class ResultSetModel;

// What the two dialogs share: the branch, the list and the two buttons.
class KapatmaPenceresi : public QDialog {
    Q_OBJECT
public:
    KapatmaPenceresi(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp,
                     QWidget* parent = nullptr);

    QTableView* grid() const { return grdSiparisKapatmaView; }
    ResultSetModel* model() const { return m_model; }
    QComboBox* subeKodu() const { return cmbSubeKodu; }
    // A list was fetched and not closed since.
    bool listeAcik() const { return m_listeAcik; }
    TSiparisKapatma& kapatma() { return m_kapatma; }

    // "Stokları Getir" and "Siparişleri Kapat".
    virtual void StoklariGetir() = 0;
    void SiparisleriKapat();

protected:
    // The fields above the branch (built by the dialog) and the form around them.
    void olustur(QLayout* alanlar);
    int secilenSube() const;
    void listeyiGoster(const ResultSet& r);
    void listeyiKapat();
    // Enter moves on to the next field.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A code field's check when the focus leaves it for another field of the dialog.
    bool ayriliyor(QEvent* event) const;
    // After a successful closing: the fields emptied as the dialog says.
    virtual void bosalt() = 0;
    // Where an open but empty list sends the focus.
    virtual QWidget* ilkAlan() const = 0;
    virtual bool markaKapatma() const { return false; }
    virtual bool talepten() const { return false; }

    Database& m_db;
    const TProgramUser& m_user;
    TSiparisKapatma m_kapatma;
    QComboBox* cmbSubeKodu = nullptr;
    QPushButton* btnStoklariGetir = nullptr;
    QPushButton* btnSiparisleriKapat = nullptr;
    QTableView* grdSiparisKapatmaView = nullptr;
    ResultSetModel* m_model = nullptr;
    bool m_listeAcik = false;
    bool m_denetimde = false;
};

class TfrmSiparisKapatma : public KapatmaPenceresi {
    Q_OBJECT
public:
    TfrmSiparisKapatma(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp,
                       QWidget* parent = nullptr);

    // Opened for an account: its code filled, the request box ticked as asked and its lines
    // fetched.
    void cariIleAc(const QString& cariKodu, bool talepIle);

    void StoklariGetir() override;
    // The checks of leaving "Sipariş No" and "Cari Kodu" (an empty field passes); false puts
    // the focus back.
    bool BelgeNoKontrol();
    bool CariKoduKontrol();

    QLineEdit* belgeNo() const { return edtBelgeNo; }
    QLineEdit* cariKodu() const { return edtCariKodu; }
    QCheckBox* siparisBakiyeIslem() const { return chkSiparisBakiyeIslem; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void bosalt() override;
    QWidget* ilkAlan() const override;
    bool talepten() const override;

private:
    void rehberAc(QLineEdit* alan, TRehberListType tur);

    QLineEdit* edtBelgeNo = nullptr;
    QLineEdit* edtCariKodu = nullptr;
    QPushButton* btnBelgeNoRehber = nullptr;
    QPushButton* btnCariKoduRehber = nullptr;
    QCheckBox* chkSiparisBakiyeIslem = nullptr;
};

class TfrmMarkaSiparisKapatma : public KapatmaPenceresi {
    Q_OBJECT
public:
    TfrmMarkaSiparisKapatma(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp,
                            QWidget* parent = nullptr);

    void StoklariGetir() override;
    // The check of leaving "Marka" (an empty field passes): the brand must be in the brand
    // list; it is written as the list has it. False puts the focus back.
    bool MarkaKontrol();

    QLineEdit* marka() const { return edtMarka; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void bosalt() override;
    QWidget* ilkAlan() const override;
    bool markaKapatma() const override { return true; }

private:
    QLineEdit* edtMarka = nullptr;
    QPushButton* btnMarkaRehber = nullptr;
};
