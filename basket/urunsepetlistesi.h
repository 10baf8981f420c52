#pragma once
// "Stok SepetListesi": the basket lines of every account that hold one product.

#include <QDialog>

class Database;
class QTableView;
class ResultSetModel;

class TfrmUrunSepetListesi : public QDialog {
    Q_OBJECT
public:
    TfrmUrunSepetListesi(Database& db, const QString& stokKodu, QWidget* parent = nullptr);

    QString fStokKodu;

    // Runs "EXEC ap_StokSepetListesi :STOKKODU" into the grid (on show).
    void Yukle();
    ResultSetModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Database& m_db;
    QTableView* grdSepetListesi = nullptr;
    ResultSetModel* m_model = nullptr;
};
