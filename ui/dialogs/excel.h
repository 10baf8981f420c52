#pragma once
// Excel export of grids. SaveToExcel asks for a file and writes the grid as an Excel 2007
// workbook (.xlsx) with libxlsxwriter: the visible columns in their order with their
// captions and widths, every row of the model, numbers as numbers in the grid's number
// format, dates as dates, texts as texts. ExportViewToExcel writes every field of a data set
// in the older Excel format under the extension ".xls" (see excel.cpp for the file format).
//
// A model gives the number format of a column through headerData(column, Qt::Horizontal,
// ResultSetModel::BicimRole), or of a cell through data(index, ResultSetModel::BicimRole),
// as an Excel format code ("#,##0.00"). Raw values are read with Qt::EditRole (falling back
// to Qt::DisplayRole); flat table models are exported (no child rows).

#include <QList>
#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QMenu;
class QWidget;
class ResultSet;

// The filter of the save dialog.
QString ExcelFiltresi();
// The file written for a name chosen in the save dialog: its extension replaced by ".xlsx",
// or ".xlsx" appended when it has none.
QString XlsxDosyaAdi(const QString& secilen);

// Asks for a file name with a save dialog (dlgExcelKaydet, opened through Ui::DialogAc) and
// writes the grid there (extension ".xlsx"). Nothing happens when the dialog is cancelled; a
// failure is reported with MesajGoster.
void SaveToExcel(QAbstractItemView* grid, QWidget* parent = nullptr);

// The context-menu item "Excel'e Aktar" of a list grid, which runs SaveToExcel on it. With the
// grid's own context menu (a menu the page pops up on customContextMenuRequested) the item is
// that menu's "Excel'e Aktar" when it has one, and is added at its end otherwise; a menu that
// several grids share exports the grid it was last opened on. Without a menu the item is one
// of the grid's actions, which the grid then shows as its context menu. Called again for the
// same grid it returns the item it has.
QAction* ExcelAktarimiEkle(QAbstractItemView* grid, QMenu* menu = nullptr);
// The grid's "Excel'e Aktar" item; null when the grid has none.
QAction* ExcelAktarimi(const QAbstractItemView* grid);
// The work of SaveToExcel for a given file: fetches every row of the grid's model, then
// writes the visible columns in their visual order with their widths.
bool GridXlsxYaz(QAbstractItemView* grid, const QString& dosyaAdi);

// Writes the model as an .xlsx workbook: a bold header row of the column captions, then
// every row. kolonlar: the model columns in order (empty: all); pikselGenislikleri: their
// widths on screen (empty: from the captions). False when the file could not be written.
bool KaydetXlsx(const QAbstractItemModel& model, const QString& dosyaAdi, const QList<int>& kolonlar = {},
                const QList<int>& pikselGenislikleri = {});

// Writes every column of the model (or every field of the result, captioned with the field
// names) in the Excel 2003 XML spreadsheet format, under the given name (".xls").
bool ExportViewToExcel(const QAbstractItemModel& model, const QString& dosyaAdi);
bool ExportViewToExcel(const ResultSet& kayitlar, const QString& dosyaAdi);

// Fetches the rows a lazily filling model has not loaded yet.
void TumunuYukle(QAbstractItemModel& model);
