/*
 * Exports item models to Excel files in two formats. One path writes .xlsx through libxlsxwriter;
 * the other writes a SpreadsheetML XML file with QXmlStreamWriter. Both read each cell through
 * readCell and numberFormat, so the same value becomes the same typed cell either way. SaveToExcel
 * and GridXlsxYaz take their columns and widths from the view's header, while ExportViewToExcel
 * writes every model column. ExcelAktarimiEkle keeps one "Excel'e Aktar" action per grid (or per
 * shared menu) by storing QPointer references in dynamic properties, so calling it again reuses
 * the item instead of adding another.
 */
#include "ui/dialogs/excel.h"

#include "core/db/database.h"
#include "core/ui.h"
#include "ui/grid/resultsetmodel.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>
#include <QTableView>
#include <QTreeView>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <cmath>

namespace {

// The longest text an Excel cell holds.
constexpr qsizetype kHucreUzunlugu = 32767;

// The type a model value is exported as. Empty cells are skipped in .xlsx and written as blank
// cells in XML.
enum class CellKind { Empty, Number, Boolean, Date, DateTime, Text };

// One exported value. Only the field that matches kind is meaningful; dateTime serves both Date
// and DateTime.
struct Cell {
    CellKind kind = CellKind::Empty;
    double number = 0;
    bool boolean = false;
    QDateTime dateTime;
    QString text;
};

// Prefers EditRole so numbers and dates keep their raw type rather than their displayed text.
// Non-finite numbers such as NaN or infinity, invalid dates and empty strings all stay Empty. A
// QDateTime at exactly 00:00 counts as a plain Date, so it is written without a time part.
Cell readCell(const QAbstractItemModel& model, const QModelIndex& index) {
    QVariant v = model.data(index, Qt::EditRole);
    if (!v.isValid()) v = model.data(index, Qt::DisplayRole);
    Cell c;
    if (!v.isValid() || v.isNull()) return c;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        c.number = v.toDouble();
        if (std::isfinite(c.number)) c.kind = CellKind::Number;
        break;
    case QMetaType::Bool:
        c.kind = CellKind::Boolean;
        c.boolean = v.toBool();
        break;
    case QMetaType::QDate:
        c.dateTime = QDateTime(v.toDate(), QTime(0, 0));
        if (c.dateTime.isValid()) c.kind = CellKind::Date;
        break;
    case QMetaType::QDateTime:
        c.dateTime = v.toDateTime();
        if (c.dateTime.isValid()) c.kind = c.dateTime.time() == QTime(0, 0) ? CellKind::Date : CellKind::DateTime;
        break;
    default:
        c.text = v.toString();
        if (!c.text.isEmpty()) c.kind = CellKind::Text;
        break;
    }
    return c;
}

// A format set on the cell itself overrides the column's format from the header. An empty result
// means the number is written with the default format.
QString numberFormat(const QAbstractItemModel& model, const QModelIndex& index) {
    const QString cell = model.data(index, ResultSetModel::BicimRole).toString();
    if (!cell.isEmpty()) return cell;
    return model.headerData(index.column(), Qt::Horizontal, ResultSetModel::BicimRole).toString();
}

QString caption(const QAbstractItemModel& model, int column) {
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// For a model with 3 columns this returns [0, 1, 2]; for a model with none it returns an empty
// list.
QList<int> allColumns(const QAbstractItemModel& model) {
    QList<int> out;
    for (int c = 0; c < model.columnCount(); ++c) out << c;
    return out;
}

// Characters XML 1.0 cannot carry are left out.
QString xmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF) continue;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue;
        out += c;
    }
    return out;
}

} // namespace

QString ExcelFiltresi() { return QStringLiteral("Excel  (*.xls)"); }

// QFileInfo::suffix is the text after the last dot. "rapor.xls" gives suffix "xls", keeps "rapor."
// and returns "rapor.xlsx"; "a.b.xls" returns "a.b.xlsx"; "rapor" returns "rapor.xlsx".
QString XlsxDosyaAdi(const QString& secilen) {
    const QFileInfo info(secilen);
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return QString(secilen + QStringLiteral(".xlsx"));
    return QString(secilen.left(secilen.size() - suffix.size()) + QStringLiteral("xlsx"));
}

// Stops as soon as fetchMore adds no rows, so a model that keeps reporting canFetchMore cannot
// keep this loop running forever.
void TumunuYukle(QAbstractItemModel& model) {
    while (model.canFetchMore(QModelIndex())) {
        const int before = model.rowCount();
        model.fetchMore(QModelIndex());
        if (model.rowCount() == before) break;
    }
}

void SaveToExcel(QAbstractItemView* grid, QWidget* parent) {
    if (!grid || !grid->model()) return;
    QFileDialog dialog(parent ? parent : grid->window(), QStringLiteral("Excel'e Aktar"), QString(), ExcelFiltresi());
    dialog.setObjectName(QStringLiteral("dlgExcelKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A cancelled dialog, or one accepted with no file selected, returns without writing anything
    // or showing a message.
    if (Ui::current().DialogAc(dialog) != QDialog::Accepted) return;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) return;
    if (!GridXlsxYaz(grid, XlsxDosyaAdi(chosen)))
        Ui::current().MesajGoster(QStringLiteral("Excel dosyası oluşturulamadı."), Ui::Dikkat);
}

namespace {

// Dynamic property names. The grid's property holds its export action and the shared menu's
// property holds the grid it was last opened on, both as QPointer so a deleted object reads as
// null.
constexpr const char* kExcelOgesi = "excelAktarimi";
constexpr const char* kMenuGridi = "excelGridi";
const QString kExcelMetni = QStringLiteral("Excel'e Aktar");

} // namespace

// Goes through QPointer so an action that has since been deleted yields null rather than a
// dangling pointer.
QAction* ExcelAktarimi(const QAbstractItemView* grid) {
    return grid ? qobject_cast<QAction*>(grid->property(kExcelOgesi).value<QPointer<QObject>>().data()) : nullptr;
}

QAction* ExcelAktarimiEkle(QAbstractItemView* grid, QMenu* menu) {
    if (!grid) return nullptr;
    if (QAction* var = ExcelAktarimi(grid)) {
        // With no menu given, or when the stored item is already in this menu, the existing item
        // is returned unchanged.
        if (!menu || menu->actions().contains(var)) return var;
        // The item a grid was made with gives way to the context menu the page gives it later.
        if (var->parent() == grid) {
            grid->removeAction(var);
            delete var;
        }
    }
    QAction* oge = nullptr;
    if (menu) {
        // The grid the shared menu was opened on; the menu's signal runs before it is shown.
        QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                         [menu, grid] { menu->setProperty(kMenuGridi, QVariant::fromValue(QPointer<QObject>(grid))); });
        // Takes the last action in the menu whose text matches. Because the triggered handler is
        // connected only when this function creates the action, several grids sharing one menu
        // also share one item and one handler.
        for (QAction* a : menu->actions())
            if (a->text() == kExcelMetni) oge = a;
        if (!oge) {
            oge = menu->addAction(kExcelMetni);
            // This is the grid that created the item. It is used when the menu's property holds no
            // live grid, for example when the menu was never opened through
            // customContextMenuRequested.
            QPointer<QAbstractItemView> ilk(grid);
            QObject::connect(oge, &QAction::triggered, menu, [menu, ilk] {
                auto* g = qobject_cast<QAbstractItemView*>(menu->property(kMenuGridi).value<QPointer<QObject>>().data());
                if (!g) g = ilk.data();
                if (g) SaveToExcel(g, g->window());
            });
        }
    } else {
        // Reuses an action with the same text that was already placed on the grid, so the grid
        // does not get a second one.
        for (QAction* a : grid->actions())
            if (a->text() == kExcelMetni) oge = a;
    }
    if (!menu && !oge) {
        oge = new QAction(kExcelMetni, grid);
        QObject::connect(oge, &QAction::triggered, grid, [grid] { SaveToExcel(grid, grid->window()); });
        grid->addAction(oge);
        // A grid with CustomContextMenu keeps that policy so the page's own handler still runs;
        // any other policy becomes ActionsContextMenu so the added action is shown.
        if (grid->contextMenuPolicy() != Qt::CustomContextMenu) grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    // oge is non-null at this point in every branch, so a later ExcelAktarimi call finds this
    // item.
    grid->setProperty(kExcelOgesi, QVariant::fromValue(QPointer<QObject>(oge)));
    return oge;
}

bool GridXlsxYaz(QAbstractItemView* grid, const QString& dosyaAdi) {
    if (!grid || !grid->model()) return false;
    QAbstractItemModel& model = *grid->model();
    TumunuYukle(model);
    QHeaderView* header = nullptr;
    // Views other than QTableView and QTreeView have no header to read here, so all columns are
    // exported with widths derived from their captions.
    if (auto* table = qobject_cast<QTableView*>(grid)) header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<QTreeView*>(grid)) header = tree->header();
    if (!header) return KaydetXlsx(model, dosyaAdi);
    QList<int> columns, widths;
    // Walks the columns in screen order. If logical column 2 has been dragged to the front,
    // columns becomes [2, 0, 1], and hidden sections are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical)) continue;
        columns << logical;
        widths << header->sectionSize(logical);
    }
    return KaydetXlsx(model, dosyaAdi, columns, widths);
}

bool KaydetXlsx(const QAbstractItemModel& model, const QString& dosyaAdi, const QList<int>& kolonlar,
                const QList<int>& pikselGenislikleri) {
    const QList<int> columns = kolonlar.isEmpty() ? allColumns(model) : kolonlar;
    const int rows = model.rowCount();
    // The header takes one sheet row, so the data rows plus one must fit within libxlsxwriter's
    // row limit. On any of these failures no file is created.
    if (qint64(rows) + 1 > qint64(LXW_ROW_MAX) || columns.size() > qsizetype(LXW_COL_MAX) || dosyaAdi.isEmpty())
        return false;

    // libxlsxwriter takes a char* path, so the name is converted with Qt's file-name encoding.
    const QByteArray path = QFile::encodeName(dosyaAdi);
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sayfa1");
    // ok becomes false on the first failed write. When the sheet could not be added, every write
    // is skipped but the workbook is still closed below.
    bool ok = sheet != nullptr;
    const auto check = [&ok](lxw_error e) {
        if (e != LXW_NO_ERROR) ok = false;
    };

    lxw_format* headerFormat = workbook_add_format(workbook);
    format_set_bold(headerFormat);
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    lxw_format* dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat, "dd.mm.yyyy hh:mm");
    QHash<QString, lxw_format*> numberFormats;
    // Formats are cached per format code, so all cells sharing a code share one lxw_format. An
    // empty code yields null, which means the default format.
    const auto formatFor = [&](const QString& code) -> lxw_format* {
        if (code.isEmpty()) return nullptr;
        auto it = numberFormats.find(code);
        if (it != numberFormats.end()) return it.value();
        lxw_format* f = workbook_add_format(workbook);
        format_set_num_format(f, code.toUtf8().constData());
        numberFormats.insert(code, f);
        return f;
    };
    const auto writeText = [&](lxw_row_t r, lxw_col_t c, const QString& text, lxw_format* f) {
        // A cell holds at most 32767 characters.
        check(worksheet_write_string(sheet, r, c, text.left(kHucreUzunlugu).toUtf8().constData(), f));
    };

    if (ok) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString title = caption(model, columns.at(i));
            writeText(0, lxw_col_t(i), title, headerFormat);
            // Screen pixels divided by 7 approximates Excel's character width, so 140 px gives 20.
            // Without a pixel width the caption length plus 2 is clamped to 8..60, so "Tutar"
            // gives 8. Any width below 2 is raised to 2.
            double width = i < pikselGenislikleri.size() ? pikselGenislikleri.at(i) / 7.0
                                                         : double(qBound(8, int(title.size()) + 2, 60));
            check(worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), qMax(2.0, width), nullptr));
        }
        // Freezes the header row so it stays visible while the sheet is scrolled.
        worksheet_freeze_panes(sheet, 1, 0);

        // The row loop stops at the first failed write; the current row still finishes its
        // remaining columns.
        for (int r = 0; r < rows && ok; ++r) {
            const auto row = lxw_row_t(r + 1);
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const QModelIndex index = model.index(r, columns.at(i));
                const Cell cell = readCell(model, index);
                const auto col = lxw_col_t(i);
                switch (cell.kind) {
                case CellKind::Empty:
                    break;
                case CellKind::Number:
                    check(worksheet_write_number(sheet, row, col, cell.number, formatFor(numberFormat(model, index))));
                    break;
                case CellKind::Boolean:
                    check(worksheet_write_boolean(sheet, row, col, cell.boolean ? 1 : 0, nullptr));
                    break;
                case CellKind::Date:
                case CellKind::DateTime: {
                    const QDate d = cell.dateTime.date();
                    const QTime t = cell.dateTime.time();
                    // Milliseconds are folded into fractional seconds, so 12:30:05.500 is written
                    // with seconds 5.5.
                    lxw_datetime dt{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                    check(worksheet_write_datetime(sheet, row, col, &dt,
                                                   cell.kind == CellKind::Date ? dateFormat : dateTimeFormat));
                    break;
                }
                case CellKind::Text:
                    writeText(row, col, cell.text, nullptr);
                    break;
                }
            }
        }
    }
    // The workbook is closed on every path so that it is freed. Success requires both that every
    // write succeeded and that the close succeeded.
    const lxw_error closed = workbook_close(workbook);
    return ok && closed == LXW_NO_ERROR;
}

// The older Excel format. Excel's binary .xls (BIFF8 inside an OLE compound file) is not
// written by libxlsxwriter, so the data set is written as an Excel 2003 XML spreadsheet
// (SpreadsheetML): one UTF-8 XML file that every Excel since 2002, LibreOffice and the other
// spreadsheet programs open, with typed cells (numbers, dates, booleans, texts) and number
// formats. Excel notes on opening that the contents are XML while the name ends in ".xls"
// and opens it after the user confirms.
bool ExportViewToExcel(const QAbstractItemModel& model, const QString& dosyaAdi) {
    // Returns false for an empty file name before doing any work.
    if (dosyaAdi.isEmpty()) return false;
    const QList<int> columns = allColumns(model);
    const int rows = model.rowCount();

    // Number formats become named styles, declared before the sheet.
    QHash<QString, QString> styles;
    // A first pass over every cell collects the distinct number codes, because styles must be
    // declared before the sheet. Ids follow the order codes are first seen: the first becomes
    // "sSayi1", the second "sSayi2".
    for (int r = 0; r < rows; ++r)
        for (int c : columns) {
            const QModelIndex index = model.index(r, c);
            const QString code = numberFormat(model, index);
            // Only number cells use these styles, so a code that appears only on text or empty
            // cells declares no style.
            if (!code.isEmpty() && !styles.contains(code) && readCell(model, index).kind == CellKind::Number)
                styles.insert(code, QStringLiteral("sSayi") + QString::number(styles.size() + 1));
        }

    // QSaveFile leaves any existing file untouched until commit; cancelWriting discards the
    // partial output.
    QSaveFile file(dosyaAdi);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QXmlStreamWriter x(&file);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    x.writeStartElement(QStringLiteral("Workbook"));
    x.writeAttribute(QStringLiteral("xmlns"), QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    x.writeAttribute(QStringLiteral("xmlns:o"), QStringLiteral("urn:schemas-microsoft-com:office:office"));
    x.writeAttribute(QStringLiteral("xmlns:x"), QStringLiteral("urn:schemas-microsoft-com:office:excel"));
    x.writeAttribute(QStringLiteral("xmlns:ss"), QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    x.writeAttribute(QStringLiteral("xmlns:html"), QStringLiteral("http://www.w3.org/TR/REC-html40"));

    const auto style = [&x](const QString& id, const QString& format, bool bold) {
        x.writeStartElement(QStringLiteral("Style"));
        x.writeAttribute(QStringLiteral("ss:ID"), id);
        if (bold) {
            x.writeEmptyElement(QStringLiteral("Font"));
            x.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
        }
        if (!format.isEmpty()) {
            x.writeEmptyElement(QStringLiteral("NumberFormat"));
            x.writeAttribute(QStringLiteral("ss:Format"), xmlText(format));
        }
        x.writeEndElement();
    };
    x.writeStartElement(QStringLiteral("Styles"));
    style(QStringLiteral("sBaslik"), QString(), true);
    style(QStringLiteral("sTarih"), QStringLiteral("Short Date"), false);
    // The backslash escapes the space in the format code. "Short Date" is a named format rather
    // than a format code.
    style(QStringLiteral("sTarihSaat"), QStringLiteral("dd/mm/yyyy\\ hh:mm"), false);
    // QHash iteration order is arbitrary, but each id is fixed when it is inserted, so cells still
    // refer to the right style.
    for (auto it = styles.cbegin(); it != styles.cend(); ++it) style(it.value(), it.key(), false);
    x.writeEndElement(); // Styles

    x.writeStartElement(QStringLiteral("Worksheet"));
    x.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Sayfa1"));
    x.writeStartElement(QStringLiteral("Table"));

    const auto data = [&x](const QString& type, const QString& value) {
        x.writeStartElement(QStringLiteral("Data"));
        x.writeAttribute(QStringLiteral("ss:Type"), type);
        x.writeCharacters(value);
        x.writeEndElement();
    };

    x.writeStartElement(QStringLiteral("Row"));
    for (int c : columns) {
        x.writeStartElement(QStringLiteral("Cell"));
        x.writeAttribute(QStringLiteral("ss:StyleID"), QStringLiteral("sBaslik"));
        data(QStringLiteral("String"), xmlText(caption(model, c)));
        x.writeEndElement();
    }
    x.writeEndElement();

    for (int r = 0; r < rows; ++r) {
        x.writeStartElement(QStringLiteral("Row"));
        for (int c : columns) {
            const QModelIndex index = model.index(r, c);
            const Cell cell = readCell(model, index);
            if (cell.kind == CellKind::Empty) {
                // In SpreadsheetML a Cell without ss:Index takes the next column position, so an
                // empty element keeps the following cells in their columns.
                x.writeEmptyElement(QStringLiteral("Cell"));
                continue;
            }
            x.writeStartElement(QStringLiteral("Cell"));
            switch (cell.kind) {
            case CellKind::Number: {
                const QString id = styles.value(numberFormat(model, index));
                if (!id.isEmpty()) x.writeAttribute(QStringLiteral("ss:StyleID"), id);
                // Writes the shortest text that reads back as the same double, so 0.1 is written
                // as "0.1" rather than a long expansion.
                data(QStringLiteral("Number"), QString::number(cell.number, 'g', QLocale::FloatingPointShortest));
                break;
            }
            case CellKind::Boolean:
                data(QStringLiteral("Boolean"), cell.boolean ? QStringLiteral("1") : QStringLiteral("0"));
                break;
            case CellKind::Date:
            case CellKind::DateTime:
                x.writeAttribute(QStringLiteral("ss:StyleID"),
                                 cell.kind == CellKind::Date ? QStringLiteral("sTarih") : QStringLiteral("sTarihSaat"));
                // Dates are written with a time of T00:00:00.000; the style chosen above decides
                // whether the time is displayed.
                data(QStringLiteral("DateTime"), cell.dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
                break;
            case CellKind::Text:
            case CellKind::Empty:
                data(QStringLiteral("String"), xmlText(cell.text));
                break;
            }
            x.writeEndElement(); // Cell
        }
        x.writeEndElement(); // Row
    }
    x.writeEndElement(); // Table
    x.writeEndElement(); // Worksheet
    x.writeEndElement(); // Workbook
    x.writeEndDocument();
    // A device error during writing shows up here; the temporary file is then discarded and the
    // target stays as it was.
    if (x.hasError()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Wraps the result set in a ResultSetModel so the same model export writes its columns and
// captions.
bool ExportViewToExcel(const ResultSet& kayitlar, const QString& dosyaAdi) {
    ResultSetModel model;
    model.setSonuc(kayitlar);
    return ExportViewToExcel(model, dosyaAdi);
}
