// Excel export of grids: the .xlsx workbook of SaveToExcel (visible columns, every row, typed
// cells with the grid's number formats) and the XML spreadsheet written under ".xls".

#include "fixtures/scriptedui.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QAbstractItemModelTester>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

namespace {

// This name mixes the XML-special characters <, >, &, and both quote kinds with Turkish letters.
// It tests escaping and UTF-8 in both export formats.
const QString kName = "Şişli Yağ Filtresi <ığüşöç> & \"O'Ring\"";

// Two rows of a grid as the embedded database gives them (dates as text).
ResultSet sampleRows() {
    // The five values appended in each loop fill one row of these five columns, in this order.
    ResultSet rs(QStringList{"STOK_ADI", "MIKTAR", "TUTAR", "TARIH", "NOT"});
    for (const QVariant& v : {QVariant(kName), QVariant(qint64(12)), QVariant(1234.5), QVariant("2025-03-31 00:00:00"), QVariant("gizli not")})
        rs.append(v);
    // The second row holds a negative integer, a fraction, a date with a time, and a null for NOT.
    // The XML export writes that null as a cell without data.
    for (const QVariant& v : {QVariant("İkinci satır"), QVariant(qint64(-3)), QVariant(0.1), QVariant("2025-04-01 14:30:00"), QVariant()})
        rs.append(v);
    return rs;
}

void fillModel(ResultSetModel& model) {
    // Each entry is a field, its caption and its number format. Only TUTAR gets a format. The
    // order here sets the model's column order.
    model.setKolonlar({{"STOK_ADI", "Stok Adı", {}},
                       {"MIKTAR", "Miktar", {}},
                       {"TUTAR", "Tutar", "#,##0.00"},
                       {"TARIH", "Tarih", {}},
                       {"NOT", "Not", {}}});
    model.setSonuc(sampleRows());
}

// A model that hands out its rows ten at a time, as lazily filling grids do.
class LazyModel final : public QAbstractTableModel {
public:
    // Thirty-five rows in all, ten present at first. An export that stops at rowCount() would miss
    // 25 of them.
    int total = 35;
    int loaded = 10;
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : loaded; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return i.column() == 0 ? QVariant(QString("Satır %1").arg(i.row() + 1)) : QVariant(i.row() + 1);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return s == 0 ? "Ad" : "No";
        return {};
    }
    // Only the root can grow, and only while fewer than total rows are loaded.
    bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && loaded < total; }
    void fetchMore(const QModelIndex&) override {
        // Each fetch adds at most ten rows, which gives batches of 10, 10 and 5. For example, with
        // loaded = 30, n = 5 and rows 30 to 34 are inserted.
        const int n = qMin(10, total - loaded);
        beginInsertRows({}, loaded, loaded + n - 1);
        loaded += n;
        endInsertRows();
    }
};

bool haveUnzip() { return !QStandardPaths::findExecutable("unzip").isEmpty(); }

// "unzip -p" prints one part of the archive to stdout. A failure or the 30-second timeout gives an
// empty string, so the contains() checks fail instead of hanging.
QString unzipPart(const QString& file, const QString& part) {
    QProcess p;
    p.start("unzip", {"-p", file, part});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the first n bytes of the file, or an empty array if the file cannot be opened.
QByteArray head(const QString& file, int n) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

// The cells of an XML spreadsheet: rows of (type, text) pairs, plus the style of each cell.
struct SheetCell {
    QString type, text, style;
};
// Walks the file with a stream reader and keeps only elements in the SpreadsheetML namespace.
// Style records the current ID, so the NumberFormat that follows is filed under it. Each Row
// starts a list, each Cell appends a cell carrying its StyleID, and Data fills in the type and
// text of the last cell. A cell without Data keeps an empty type. An unreadable file or malformed
// XML gives an empty list.
QList<QList<SheetCell>> readSpreadsheet(const QString& file, QHash<QString, QString>* formats) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader x(&f);
    QList<QList<SheetCell>> rows;
    QString styleId;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const QString ns = "urn:schemas-microsoft-com:office:spreadsheet";
        if (x.namespaceUri() != ns) continue;
        if (x.name() == u"Style") styleId = x.attributes().value(ns, "ID").toString();
        else if (x.name() == u"NumberFormat" && formats) formats->insert(styleId, x.attributes().value(ns, "Format").toString());
        else if (x.name() == u"Row") rows.append(QList<SheetCell>());
        else if (x.name() == u"Cell" && !rows.isEmpty()) rows.last().append({{}, {}, x.attributes().value(ns, "StyleID").toString()});
        else if (x.name() == u"Data" && !rows.isEmpty() && !rows.last().isEmpty()) {
            rows.last().last().type = x.attributes().value(ns, "Type").toString();
            rows.last().last().text = x.readElementText();
        }
    }
    if (x.hasError()) return {};
    return rows;
}

} // namespace

class TestExcel : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // The Turkish locale uses a decimal comma and dot grouping, which the expected texts such as
    // "1.234,50" depend on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // Whatever extension is chosen, the written name ends in .xlsx. Only the file name's last
    // suffix is replaced: "cari.2025.xls" keeps its inner dot, and a dot in a folder name is left
    // alone.
    void dosyaAdi_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("uzantısız") << "/tmp/rapor" << "/tmp/rapor.xlsx";
        QTest::newRow("xls") << "/tmp/rapor.xls" << "/tmp/rapor.xlsx";
        QTest::newRow("büyük harf") << "/tmp/rapor.XLS" << "/tmp/rapor.xlsx";
        QTest::newRow("başka uzantı") << "/tmp/rapor.txt" << "/tmp/rapor.xlsx";
        QTest::newRow("noktalı ad") << "/tmp/cari.2025.xls" << "/tmp/cari.2025.xlsx";
        QTest::newRow("noktalı klasör") << "/tmp/a.b/rapor" << "/tmp/a.b/rapor.xlsx";
    }
    void dosyaAdi() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(XlsxDosyaAdi(chosen), written);
        // The filter has two spaces; kaydetmePenceresi checks that the dialog shows it with one.
        QCOMPARE(ExcelFiltresi(), QString("Excel  (*.xls)"));
    }

    void gridGorunumu() {
        ResultSetModel model;
        // The tester is attached before the model is filled, so the signals sent by setKolonlar
        // and setSonuc are checked as well.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        fillModel(model);
        // The display text follows the column's format and the locale: 1234.5 under "#,##0.00"
        // reads "1.234,50". A date at midnight shows only the date, while one with a time adds
        // hours and minutes. EditRole gives a QDateTime parsed from the database text.
        QCOMPARE(model.index(0, 2).data().toString(), QString("1.234,50"));
        QCOMPARE(model.index(1, 2).data().toString(), QString("0,10"));
        QCOMPARE(model.index(0, 1).data().toString(), QString("12"));
        QCOMPARE(model.index(0, 3).data().toString(), QString("31.03.2025"));
        QCOMPARE(model.index(1, 3).data().toString(), QString("01.04.2025 14:30"));
        QCOMPARE(model.index(0, 3).data(Qt::EditRole).toDateTime(), QDateTime(QDate(2025, 3, 31), QTime(0, 0)));
    }

    void sayiBicimi_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // 1234567.891 is rounded to two places. "#,###.##" has optional digits, so 1234.0 becomes
        // "1.234". "0.0" has no grouping, and an empty format gives the plain locale text.
        QTest::newRow("tutar") << 1234567.891 << "#,##0.00" << "1.234.567,89";
        QTest::newRow("TL") << 1234.5 << "#,##0.00 \"TL\"" << "1.234,50 TL";
        // With two sections, a negative value is written through the second one.
        QTest::newRow("eksi bölüm") << -1234.5 << "#,##0.00;-#,##0.00" << "-1.234,50";
        QTest::newRow("isteğe bağlı haneler") << 1234.5 << "#,###.##" << "1.234,5";
        QTest::newRow("tam sayı") << 1234.0 << "#,###.##" << "1.234";
        QTest::newRow("gruplamasız") << 1234.5 << "0.0" << "1234,5";
        QTest::newRow("biçimsiz") << 0.1 << "" << "0,1";
    }
    void sayiBicimi() {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(SayiBicimle(value, format), text);
    }

    // The export follows what the view shows. The hidden column is left out, and after the section
    // move Tutar is column B and Miktar column C.
    void xlsx() {
        ResultSetModel model;
        fillModel(model);
        QTableView view;
        view.setModel(&model);
        view.setColumnHidden(4, true);              // "Not" is hidden: left out
        view.horizontalHeader()->moveSection(1, 2); // shown as Stok Adı, Tutar, Miktar, Tarih
        view.setColumnWidth(0, 210);
        const QString file = m_dir.filePath("liste.xlsx");
        QVERIFY(GridXlsxYaz(&view, file));
        // An .xlsx file is a zip archive, so it must start with the zip local-header signature.
        QCOMPARE(head(file, 4), QByteArray("PK\x03\x04", 4));
        QVERIFY2(haveUnzip(), "unzip (installed by the scripts) reads the workbook's parts");

        const QString strings = unzipPart(file, "xl/sharedStrings.xml");
        // Either escaping of the double quote is valid XML, so both are accepted.
        QVERIFY(strings.contains("Şişli Yağ Filtresi &lt;ığüşöç&gt; &amp; \"O'Ring\"") || strings.contains("Şişli Yağ Filtresi &lt;ığüşöç&gt; &amp; &quot;O'Ring&quot;"));
        for (const char* s : {"Stok Adı", "Tutar", "Miktar", "Tarih", "İkinci satır"}) QVERIFY2(strings.contains(QString(s)), s);
        QVERIFY(!strings.contains("gizli not"));
        QVERIFY(!strings.contains(">Not<"));

        const QString sheet = unzipPart(file, "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains("<v>1234.5</v>"));
        QVERIFY(sheet.contains("<v>12</v>"));
        QVERIFY(sheet.contains("<v>-3</v>"));
        // Excel counts days from 30.12.1899, so 31.03.2025 is 45747. 14:30 is 14.5/24 = 0.6041666
        // of a day added to the next day's 45748.
        QVERIFY(sheet.contains("<v>45747</v>"));                      // 31.03.2025 as a date serial
        QVERIFY(sheet.contains(QRegularExpression("<v>45748\\.604166")));  // 01.04.2025 14:30
        QVERIFY(sheet.contains("<c r=\"B2\" s=\"")); // the amount in column B (visual order), styled
        QVERIFY(sheet.contains("<c r=\"C2\""));
        QVERIFY(!sheet.contains("<c r=\"E2\"")); // the hidden column is not written
        QVERIFY(sheet.contains("width=\"30"));   // 210 pixels

        const QString styles = unzipPart(file, "xl/styles.xml");
        QVERIFY(styles.contains("formatCode=\"#,##0.00\""));
        QVERIFY(styles.contains("formatCode=\"dd.mm.yyyy\""));
        QVERIFY(styles.contains("formatCode=\"dd.mm.yyyy hh:mm\""));
    }

    // After the header row, 35 data rows end at row 36. A loaded count of 35 proves that fetchMore
    // was driven until canFetchMore turned false.
    void xlsxTumSatirlar() {
        LazyModel model;
        QTableView view;
        view.setModel(&model);
        const QString file = m_dir.filePath("uzun.xlsx");
        QVERIFY(GridXlsxYaz(&view, file));
        QCOMPARE(model.loaded, 35);
        QVERIFY2(haveUnzip(), "unzip (installed by the scripts) reads the workbook's parts");
        const QString sheet = unzipPart(file, "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains("<row r=\"36\""));
        QVERIFY(!sheet.contains("<row r=\"37\""));
    }

    // A missing folder or an empty path must make KaydetXlsx return false.
    void xlsxYazilamaz() {
        ResultSetModel model;
        fillModel(model);
        QVERIFY(!KaydetXlsx(model, m_dir.filePath("olmayan/klasor/liste.xlsx")));
        QVERIFY(!KaydetXlsx(model, QString()));
    }

    void kaydetmePenceresi_data() {
        QTest::addColumn<bool>("choose");
        QTest::newRow("dosya seçilir") << true;
        QTest::newRow("vazgeçilir") << false;
    }
    // ScriptedUi answers the save dialog through its dialogs queue. A chosen "Cari Liste.xls" must
    // appear as "Cari Liste.xlsx", a refusal must write nothing, and neither case may show a
    // message.
    void kaydetmePenceresi() {
        QFETCH(bool, choose);
        ScriptedUi ui;
        ResultSetModel model;
        fillModel(model);
        QTableView view;
        view.setModel(&model);
        const QString dir = m_dir.filePath(choose ? "secilen" : "vazgecilen");
        QDir().mkpath(dir);
        bool seen = false;
        // The save dialog goes through the Ui, which answers it.
        ui.dialogs.push_back([&](QDialog& d) {
            auto* dialog = qobject_cast<QFileDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            seen = true;
            // QCOMPARE returns void when it fails, which is not allowed inside this int-returning
            // lambda. The inner lambda gives the checks a void function to return from.
            [&] {
                QCOMPARE(dialog->objectName(), QString("dlgExcelKaydet"));
                // The dialog shows the filter with its spaces collapsed.
                QCOMPARE(dialog->nameFilters(), QStringList{"Excel (*.xls)"});
                QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            }();
            if (!choose) return int(QDialog::Rejected);
            dialog->setDirectory(dir);
            dialog->selectFile(dir + "/Cari Liste.xls");
            return int(QDialog::Accepted);
        });
        SaveToExcel(&view, nullptr);
        QVERIFY(seen);
        QCOMPARE(QDir(dir).entryList(QDir::Files), choose ? QStringList{"Cari Liste.xlsx"} : QStringList{});
        QVERIFY(ui.messages.isEmpty());
    }

    // Written straight from the model with no view, so every field appears, the hidden one
    // included. Numbers are written with a decimal point whatever the locale, and dates as ISO
    // text with milliseconds.
    void eskiBicim() {
        ResultSetModel model;
        fillModel(model);
        const QString file = m_dir.filePath("alanlar.xls");
        QVERIFY(ExportViewToExcel(model, file));
        QVERIFY(head(file, 64).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QHash<QString, QString> formats;
        const auto rows = readSpreadsheet(file, &formats);
        // One header row plus the two data rows.
        QCOMPARE(rows.size(), 3);
        QStringList header;
        for (const SheetCell& c : rows.at(0)) header << c.text;
        QCOMPARE(header, QStringList({"Stok Adı", "Miktar", "Tutar", "Tarih", "Not"})); // every field, hidden or not
        const auto& r1 = rows.at(1);
        QCOMPARE(r1.size(), 5);
        QCOMPARE(r1.at(0).type, QString("String"));
        QCOMPARE(r1.at(0).text, kName);
        QCOMPARE(r1.at(1).type, QString("Number"));
        QCOMPARE(r1.at(1).text, QString("12"));
        QCOMPARE(r1.at(2).type, QString("Number"));
        QCOMPARE(r1.at(2).text, QString("1234.5"));
        QCOMPARE(formats.value(r1.at(2).style), QString("#,##0.00"));
        QCOMPARE(r1.at(3).type, QString("DateTime"));
        QCOMPARE(r1.at(3).text, QString("2025-03-31T00:00:00.000"));
        QVERIFY(!formats.value(r1.at(3).style).isEmpty());
        QCOMPARE(r1.at(4).text, QString("gizli not"));
        QCOMPARE(rows.at(2).at(3).text, QString("2025-04-01T14:30:00.000"));
        // A null value leaves a Cell with no Data element, so its type is empty.
        QCOMPARE(rows.at(2).at(4).type, QString()); // NULL: an empty cell
    }

    // Written from the ResultSet alone, the headers are the raw field names, and a path that
    // cannot be opened returns false.
    void eskiBicimKayitlardan() {
        const QString file = m_dir.filePath("kayitlar.xls");
        QVERIFY(ExportViewToExcel(sampleRows(), file));
        const auto rows = readSpreadsheet(file, nullptr);
        QCOMPARE(rows.size(), 3);
        QStringList header;
        for (const SheetCell& c : rows.at(0)) header << c.text;
        QCOMPARE(header, QStringList({"STOK_ADI", "MIKTAR", "TUTAR", "TARIH", "NOT"}));
        QCOMPARE(rows.at(2).at(0).text, QString("İkinci satır"));
        QCOMPARE(rows.at(2).at(2).text, QString("0.1"));
        QVERIFY(!ExportViewToExcel(sampleRows(), m_dir.filePath("olmayan/kayitlar.xls")));
    }
};

QTEST_MAIN(TestExcel)
#include "tst_excel.moc"
