#pragma once
// "Sipariş Bakiye İşlemleri": the window over the listed balance lines in which the account
// asks to cancel ("İptal Et") or to ship ("Sevk Et") lines, each with a description; the
// label sums the net amount of the lines to ship. The rules of "Kaydet" live in TSiparisBakiye.

#include "orders/siparisbakiye.h"
#include "ui/grid/resultsetmodel.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QTableView;

// The balance lines with the two editable columns "İşlem" (the codes "IPTAL", "SEVK" or empty,
// shown as "İptal Et" / "Sevk Et") and "Açıklama" (at most 200 characters).
class BakiyeIslemModeli : public ResultSetModel {
    Q_OBJECT
public:
    static constexpr const char* kIslem = "grdIslemIslem";
    static constexpr const char* kAciklama = "grdIslemAciklama";

    explicit BakiyeIslemModeli(QObject* parent = nullptr);
    void setSatirlar(const ResultSet& satirlar);

    QString islem(int satir) const { return m_islem.value(satir); }
    QString aciklama(int satir) const { return m_aciklama.value(satir); }
    // The caption of an operation code, and the code of a caption.
    static QString islemAdi(const QString& kod);
    // The requests as the rows hold them, in the rows' order.
    QList<TSiparisBakiye::Istek> istekler() const;
    // The net amount (NETTUTAR) of the rows marked "SEVK".
    double sevkTutari() const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // An operation or a description changed.
    void degisti();

private:
    QVector<QString> m_islem, m_aciklama;
};

class TfrmSiparisBakiyeIslem : public QDialog {
    Q_OBJECT
public:
    // satirlar: the balance list's rows; bakiyeGorunur shows the column "Bakiye".
    TfrmSiparisBakiyeIslem(TSiparisBakiye& bakiye, const ResultSet& satirlar, bool bakiyeGorunur, QWidget* parent = nullptr);

    // "Kaydet": the requests are saved and the window closes, or it stays open with a message.
    void kaydet();
    BakiyeIslemModeli* model() const { return m_model; }
    QTableView* grid() const { return grdSiparisBakiyeIslemView; }
    QLabel* tutarEtiketi() const { return lblSecilenTutar; }

private:
    void tutarYaz();

    TSiparisBakiye& m_bakiye;
    BakiyeIslemModeli* m_model = nullptr;
    QTableView* grdSiparisBakiyeIslemView = nullptr;
    QLabel* lblSecilenTutar = nullptr;
};
