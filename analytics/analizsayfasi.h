#pragma once
// One analysis page, built from its row of the analysis table (analiz::Tanim): the filter boxes
// (dates with a today button, or month pickers) and the salesman picker, the "Getir" button,
// the grid with its footer (a master grid with the detail level "Stok Bilgileri" below it on a
// master/detail page), the popup with its export item, and the chart beside the grid, drawn
// from the rows the grid shows. A double click on a premium row asks for the invoice detail.

#include "analytics/analiz.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class GridAltBilgi;
class QChartView;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class ResultSetModel;

class AnalizSayfasi : public QWidget {
    Q_OBJECT
public:
    AnalizSayfasi(TAnaliz& analiz, const analiz::Tanim& tanim, QWidget* parent = nullptr);

    const analiz::Tanim& tanim() const { return m_tanim; }
    // "Getir": runs the analysis with the page's choices.
    void getir();
    // Fills the salesman picker (the pickers start with no salesman chosen).
    void plasiyerleriYukle(const ResultSet& plasiyerler);
    // What the export item does.
    void excelAktar();
    // Shows or hides the page's tab and grid columns named in the map (rights, layouts).
    void gorunurlukUygula(const QHash<QString, bool>& gorunur);

    QTableView* grid() const { return m_grid; }
    QTableView* detayGrid() const { return m_detay; }
    ResultSetModel* model() const { return m_model; }
    ResultSetModel* detayModel() const { return m_detayModel; }
    GridAltBilgi* altBilgi() const { return m_alt; }
    QMenu* popup() const { return m_popup; }
    // The chart's slices or bars as last drawn.
    const QList<analiz::Dilim>& grafikDilimleri() const { return m_dilimler; }
    QChartView* grafik() const { return m_grafik; }

    // The .xls file the order analysis is exported to; empty: cancelled. The program asks
    // with a save dialog; tests set their own.
    std::function<QString()> dosyaAdiSor;

Q_SIGNALS:
    // A premium row wants its invoice: number, account, date, account name.
    void faturaAcIstendi(const QString& belgeNo, const QString& cariKod, const QDateTime& tarih, const QString& cariIsim);

private:
    QWidget* filtreKur();
    QTableView* gridKur(QWidget* parent, const char* ad, const std::vector<analiz::Kolon>& kolonlar, ResultSetModel*& model);
    void detayGoster();
    void grafikCiz();
    void ciftTiklandi(const QModelIndex& index);
    QVariant secilen(const char* ad) const;

    TAnaliz& m_analiz;
    const analiz::Tanim& m_tanim;
    QTableView* m_grid = nullptr;
    QTableView* m_detay = nullptr;
    QTableView* m_odak = nullptr;
    ResultSetModel* m_model = nullptr;
    ResultSetModel* m_detayModel = nullptr;
    QSortFilterProxyModel* m_suzgec = nullptr;
    GridAltBilgi* m_alt = nullptr;
    QMenu* m_popup = nullptr;
    QChartView* m_grafik = nullptr;
    QComboBox* m_plasiyer = nullptr;
    QList<analiz::Dilim> m_dilimler;
};
