#pragma once
// The region aging list of the salesman page (tabBolgeYaslandirma "Bölge Yaşlandırma
// Listesi"): one row per customer of the salesman with the balance spread over six age bands,
// "Yenile" to load it, and a popup that prints the selected customer's statement or aging or
// exports the list.

#include "finance/yaslandirma.h"

#include <QWidget>

class QTableView;
class GridAltBilgi;
class ResultSetModel;
class FinansSayfasi;

class BolgeYaslandirmaSayfasi : public QWidget {
    Q_OBJECT
public:
    // finans prints the statement and the aging of the selected row.
    BolgeYaslandirmaSayfasi(TYaslandirma& yaslandirma, FinansSayfasi& finans, QWidget* parent = nullptr);

    // "Yenile".
    void yenile();
    // The popup's items on the current row.
    void cariHareketGoster();
    void yaslandirmaGoster();

    QTableView* grid() const { return grdYaslandirmaView; }
    ResultSetModel* model() const { return m_model; }
    GridAltBilgi* altBilgi() const { return m_alt; }

private:
    QString seciliCari() const;
    TYaslandirma& m_yaslandirma;
    FinansSayfasi& m_finans;
    QTableView* grdYaslandirmaView = nullptr;
    ResultSetModel* m_model = nullptr;
    GridAltBilgi* m_alt = nullptr;
};
