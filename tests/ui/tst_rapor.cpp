// The report engine: templates filled with texts and rows, laid out on pages with a page
// header and footer, written to PDF and read back with pdftotext; the preview and its PDF
// button; a missing or broken template.

#include "core/db/database.h"
#include "core/text.h"
#include "fixtures/pdfmetni.h"
#include "fixtures/scriptedui.h"
#include "ui/rapor/rapor.h"

#include <QFileDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Every test that prints the built-in statement template reads it from this Qt resource path. The
// missing-template test uses a sibling resource name that does not resolve.
const QString kEkstre = QStringLiteral(":/test/ui/raporlar/ekstre.html");

// Runs pdfinfo on the file and returns its text report, waiting up to 60 seconds. On a timeout or
// non-zero exit it returns an empty string, so the page-size regex finds no match and the test
// fails at hasMatch.
QString pdfinfo(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Writes an ad-hoc template into the test's temporary directory and returns its path. If the file
// cannot be opened it returns an empty string, which Rapor then receives as a template path.
QString sablonYaz(const QTemporaryDir& dir, const QString& name, const QString& html) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(html.toUtf8());
    return path;
}

// Fills the header variables the statement template uses. The Turkish dotted and dotless I, Ğ, Ş
// and Ç are there so that the PDF text checks catch any lost or case-folded letter.
void hesabiDoldur(Rapor& r) {
    r.setDegisken("FirmaUnvan", "MERİVAN OTOMOTİV YEDEK PARÇA SAN. ŞTİ.");
    r.setDegisken("CariKod", "120.01.001");
    r.setDegisken("CariIsim", "Işıl Güneş Çağlar Öğütücü");
    r.setDegisken("CariAdres", "Gül Sk. No:5 İçerenköy");
    r.setDegisken("CariIL", "İSTANBUL");
    r.setDegisken("CariILCE", "ATAŞEHİR");
    r.setDegisken("CariTEL", "0216 555 12 34");
}

// n movements; every seventh has a description of about 500 characters.
QList<QVariantMap> hareketler(int n) {
    // Worked example: row 7 gets BORC 70.7 and BAKIYE 10.1·(1+…+7) = 282.8. Its description
    // "Fatura H00007" grows with words such as " uzun7k1z", " uzun7k2z" until it reaches at least
    // 500 characters.
    QList<QVariantMap> rows;
    double bakiye = 0;
    for (int i = 1; i <= n; ++i) {
        QString aciklama = QString("Fatura H%1").arg(i, 5, 10, QChar('0'));
        if (i % 7 == 0) {
            // The k and trailing z around the numbers make each uzun word unique. For example,
            // "uzun7k1z" cannot occur inside "uzun70k1z" or "uzun7k11z", which the whole-row check
            // later relies on when it counts matches.
            for (int w = 1; aciklama.size() < 500; ++w) aciklama += QString(" uzun%1k%2z").arg(i).arg(w);
        }
        const double borc = i * 10.1;
        bakiye += borc;
        rows.append({{"TARIH", QDate(2024, 1, 1).addDays(i)},
                     {"BELGE_NO", QString("F%1").arg(i, 6, 10, QChar('0'))},
                     {"ACIKLAMA", aciklama},
                     {"VADE_TARIHI", QDate(2024, 2, 1).addDays(i)},
                     {"BORC", borc},
                     {"ALACAK", 0.0},
                     {"BAKIYE", bakiye}});
    }
    return rows;
}

// The words of a PDF with their places, one sorted list per page (pdftotext -bbox): the same
// text at the same places, whatever order the words were drawn in.
QList<QStringList> pdfKelimeleri(const QString& pdf) {
    QProcess p;
    // -bbox makes pdftotext emit XHTML with one <word> element per word, with coordinates in
    // points. Characters such as < and & inside a word therefore come out escaped as &lt; and
    // &amp;.
    p.start("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Captures xMin, yMin, xMax and yMax and the escaped word text. Only the first two coordinates
    // and the text are used.
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re");
    QList<QStringList> pages;
    // Splitting on "<page " leaves the document preamble in element 0, which mid(1) drops, so each
    // remaining chunk is one page in order.
    for (const QString& page : html.split("<page ").mid(1)) {
        QStringList words;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Puts yMin first, then xMin, each right-aligned in 9 characters with 2 decimals, for
            // example "    72.50    56.69 Satış". Plain string sorting then orders non-negative
            // coordinates top to bottom, then left to right.
            words << QString("%1 %2 %3").arg(m.captured(2).toDouble(), 9, 'f', 2).arg(m.captured(1).toDouble(), 9, 'f', 2).arg(m.captured(5));
        }
        // Sorting makes the list independent of drawing order. Two PDFs compare equal exactly when
        // they have the same words at the same rounded positions.
        words.sort();
        pages << words;
    }
    return pages;
}

// n movements with Turkish text: every seventh description about 500 characters, one of them
// (the 50th) so long that its row is taller than a page, and values with white space, markup
// and empty fields among them.
QList<QVariantMap> turkceHareketler(int n) {
    QList<QVariantMap> rows;
    double bakiye = 0;
    for (int i = 1; i <= n; ++i) {
        QString aciklama = QString("Satış faturası Ğ%1 çıkış").arg(i);
        if (i % 7 == 0) {
            // Multiples of 7 grow to 500 characters, except row 49, which grows to at least 6000
            // so that one row is taller than a page.
            for (int w = 1; aciklama.size() < (i == 49 ? 6000 : 500); ++w)
                aciklama += QString(" şanzıman%1yağı%2 İÇERENKÖY-ığdır/Üsküdar").arg(i).arg(w);
        }
        // Multiples of 11 replace any description, including the long one at row 77. The new text
        // has leading and trailing spaces, a tab, a newline, literal tags and an entity.
        if (i % 11 == 0) aciklama = "  Şanzıman\t<b>yağı</b> &amp;  çığır\n Öğütücü  ";
        // Rows divisible by 3 are credits. For example, row 3 has BORC 0 and ALACAK 22.5, so
        // BAKIYE drops by 22.5. Other rows are debits of i·12.35.
        const double borc = i % 3 ? i * 12.35 : 0, alacak = i % 3 ? 0 : i * 7.5;
        bakiye += borc - alacak;
        // BELGE_NO is null on multiples of 13 and VADE_TARIHI is null on multiples of 5, so the
        // formatter also meets empty values inside real rows.
        rows.append({{"TARIH", QDate(2024, 1, 1).addDays(i)},
                     {"BELGE_NO", i % 13 == 0 ? QVariant() : QVariant(QString("F%1").arg(i, 6, 10, QChar('0')))},
                     {"ACIKLAMA", aciklama},
                     {"VADE_TARIHI", i % 5 == 0 ? QVariant() : QVariant(QDate(2024, 2, 1).addDays(i))},
                     {"BORC", borc},
                     {"ALACAK", alacak},
                     {"BAKIYE", bakiye}});
    }
    return rows;
}

// Column formats shared by the movement tests. BELGE_NO and ACIKLAMA are not listed, so they go
// through with no format.
const RaporBicimleri kHareketBicimi = {{"TARIH", RaporBicim::Tarih},
                                       {"VADE_TARIHI", RaporBicim::Tarih},
                                       {"BORC", RaporBicim::Para},
                                       {"ALACAK", RaporBicim::Para},
                                       {"BAKIYE", RaporBicim::Para}};

} // namespace

// Each test builds its own ScriptedUi and Rapor. m_dir is shared by all tests, so PDFs with the
// same name are overwritten between data rows.
class TestRapor : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Stops the whole run at once if the poppler tools are missing, rather than failing every PDF
    // test with empty output.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "pdftotext (poppler-utils) is missing");
        QVERIFY2(!QStandardPaths::findExecutable("pdfinfo").isEmpty(), "pdfinfo (poppler-utils) is missing");
    }

    // Row values come in several types: a QDate, a date string, a QDateTime, a null, and ints next
    // to doubles. The checks assert that each prints in Turkish date and money form.
    void statementPrintsTurkishTextMoneyAndWords() {
        ScriptedUi ui;
        Rapor r(kEkstre, ui);
        hesabiDoldur(r);
        QList<QVariantMap> rows = {
            {{"TARIH", QDate(2024, 3, 5)},
             {"BELGE_NO", "F000123"},
             {"ACIKLAMA", "Şanzıman yağı ve çığır"},
             {"VADE_TARIHI", "2024-04-04 00:00:00"},
             {"BORC", 1234.56},
             {"ALACAK", 0},
             {"BAKIYE", 1234.56}},
            {{"TARIH", QDateTime(QDate(2024, 3, 6), QTime(10, 0))},
             {"BELGE_NO", "T000007"},
             {"ACIKLAMA", "Tahsilat"},
             {"VADE_TARIHI", QVariant()},
             {"BORC", 0},
             {"ALACAK", 1234567.891},
             {"BAKIYE", -1233333.331}},
        };
        r.setSatirlar("frxCariHareket", rows, kHareketBicimi);
        // 10.1·3 is stored as 30.2999…, yet the expected text is "OTUZ.TL / OTUZ.KR". The check
        // therefore asserts that YaziyaCevir yields 30 kuruş for it.
        const double toplam = 10.1 * 3;
        r.setDegisken("ToplamBorc", Rapor::para(1234.56));
        r.setDegisken("ToplamAlacak", Rapor::para(1234567.891));
        r.setDegisken("Bakiye", Rapor::para(1234.56 - 1234567.891));
        r.setDegisken("YaziIle", "YALNIZ : " + YaziyaCevir(toplam, 0));

        const QString pdf = m_dir.filePath("ekstre.pdf");
        QVERIFY(r.pdfYaz(pdf));
        // pdfYaz is called without an explicit hazirla, and the page count is read afterwards. Two
        // movements must fit on one page.
        QCOMPARE(r.sayfaSayisi(), 1);
        const QStringList pages = PdfSayfalari(pdf);
        QCOMPARE(pages.size(), 1);
        const QString text = pages.first();
        for (const char* expected :
             {"MERİVAN OTOMOTİV YEDEK PARÇA SAN. ŞTİ.", "Işıl Güneş Çağlar Öğütücü", "İSTANBUL", "ATAŞEHİR", "120.01.001",
              "0216 555 12 34", "Şanzıman yağı ve çığır", "05.03.2024", "04.04.2024", "06.03.2024", "1.234,56", "1.234.567,89",
              "-1.233.333,33", "YALNIZ : OTUZ.TL / OTUZ.KR", "Açıklama", "Vade Tarihi", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + "\n" + text));
        // A successful print must not have shown any message through the UI.
        QVERIFY(ui.messages.isEmpty());
    }

    void longReportRepeatsHeadersAndKeepsEveryRowWhole() {
        ScriptedUi ui;
        Rapor r(kEkstre, ui);
        hesabiDoldur(r);
        const QList<QVariantMap> rows = hareketler(160);
        r.setSatirlar("frxCariHareket", rows, kHareketBicimi);
        // hazirla is called first, so the page count is known before printing and can be compared
        // with the PDF's page count.
        QVERIFY(r.hazirla());
        const int n = r.sayfaSayisi();
        // With 160 rows, every seventh about 500 characters long, at least three pages are
        // expected, so headings and the footer really repeat.
        QVERIFY2(n >= 3, qPrintable(QString::number(n)));

        const QString pdf = m_dir.filePath("uzun.pdf");
        QVERIFY(r.pdfYaz(pdf));
        const QStringList pages = PdfSayfalari(pdf);
        QCOMPARE(pages.size(), n);
        for (int p = 0; p < n; ++p) {
            const QString& page = pages[p];
            QVERIFY2(page.contains("MERİVAN OTOMOTİV YEDEK PARÇA SAN. ŞTİ."), qPrintable(page));
            // Each page must carry the firm line, the column headings and its own "Sayfa p / n"
            // footer.
            QVERIFY2(page.contains("Vade Tarihi"), qPrintable(QString("page %1 lacks the column headings").arg(p + 1)));
            QVERIFY2(page.contains(QString("Sayfa %1 / %2").arg(p + 1).arg(n)), qPrintable(page));
        }
        // Every movement is printed once, all of it on one page: its number, its amounts and
        // every word of a long description.
        const QString all = pages.join(u'\f');
        for (int i = 1; i <= rows.size(); ++i) {
            const QString no = QString("F%1").arg(i, 6, 10, QChar('0'));
            // Each document number appears exactly once across the whole report, so no row is
            // duplicated or dropped at page breaks.
            QCOMPARE(all.count(no), 1);
            // Example: if "F000042" first occurs after two form feeds, the row sits on pages[2],
            // the third page.
            const QString& page = pages[all.left(all.indexOf(no)).count(u'\f')];
            const QVariantMap& row = rows[i - 1];
            // The row's balance, formatted by Rapor::para, must be on the same page as its number,
            // so the row's cells are not split apart.
            QVERIFY2(page.contains(Rapor::para(row["BAKIYE"].toDouble())), qPrintable(no));
            for (const QString& word : row["ACIKLAMA"].toString().split(u' ')) {
                // Only the unique uzun words are checked. Each must appear once in the report and
                // on the number's page, which proves that a long description was not cut across a
                // page break.
                if (!word.startsWith("uzun")) continue;
                QVERIFY2(all.count(word) == 1 && page.contains(word), qPrintable(no + " is cut or lost at " + word));
            }
        }
    }

    void missingTemplateIsNamedOnceAndDrawsNothing_data() {
        QTest::addColumn<QString>("path");
        // Three ways of failing to find a template: a file in a directory that does not exist, a
        // resource name that does not exist, and an empty path.
        QTest::newRow("file") << m_dir.filePath("yok/ekstre.html");
        QTest::newRow("resource") << QString(":/test/ui/raporlar/yok.html");
        QTest::newRow("empty") << QString();
    }
    void missingTemplateIsNamedOnceAndDrawsNothing() {
        QFETCH(QString, path);
        ScriptedUi ui;
        bool dialogOpened = false;
        // If any dialog were shown, this handler would record it and accept it. The test then
        // requires that it was never called.
        ui.dialogs.push_back([&](QDialog&) {
            dialogOpened = true;
            return int(QDialog::Accepted);
        });
        Rapor r(path, ui);
        hesabiDoldur(r);
        const QString pdf = m_dir.filePath("yok.pdf");
        // All four entry points are tried on the same broken Rapor. Together they must still
        // produce exactly one message, which names the path as given, with kind Ui::Dikkat.
        QVERIFY(!r.hazirla());
        QVERIFY(!r.pdfYaz(pdf));
        // onizle must return Rejected without opening its preview dialog.
        QCOMPARE(r.onizle(), int(QDialog::Rejected));
        QCOMPARE(r.sayfaSayisi(), 0);
        QVERIFY(!dialogOpened);
        // A failed pdfYaz must not leave a file behind.
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().text, "Rapor şablonu bulunamadı: " + path);
        QCOMPARE(ui.messages.first().kind, int(Ui::Dikkat));
    }

    void brokenTemplateIsNamed() {
        ScriptedUi ui;
        // The section {{#frxCariHareket}} is opened but never closed, which must be reported as
        // unreadable.
        Rapor r(sablonYaz(m_dir, "bozuk.html", "<main>{{#frxCariHareket}}<p>{{TARIH}}</p></main>"), ui);
        QVERIFY(!r.hazirla());
        QVERIFY(!r.pdfYaz(m_dir.filePath("bozuk.pdf")));
        QCOMPARE(ui.messages.size(), 1);
        // Only the start of the message is compared, so any detail after the path is allowed.
        QVERIFY2(ui.lastMessage().startsWith("Rapor şablonu okunamadı: " + m_dir.filePath("bozuk.html")),
                 qPrintable(ui.lastMessage()));
    }

    void valuesPrintLiterally_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("tags and ampersand") << "<b>Oto & Yedek</b> <i>Parça</i>";
        QTest::newRow("quotes") << "\"Usta\" Oto'nun <br> yeri";
        QTest::newRow("entity") << "Kod &amp; &lt;5&gt;";
        // Mustache-looking values must not be expanded again. CariKod is set below so that
        // re-expansion would visibly turn {{CariKod}} into 120.01.001.
        QTest::newRow("mustache") << "{{CariKod}} {{#x}}y{{/x}}";
    }
    void valuesPrintLiterally() {
        QFETCH(QString, value);
        ScriptedUi ui;
        // The same value goes into a plain variable wrapped in [ ] and into a row field wrapped in
        // ( ), so both substitution paths are checked for literal output.
        Rapor r(sablonYaz(m_dir, "kacis.html", "<main><p>[{{Deger}}]</p><table>{{#S}}<tr><td>({{A}})</td></tr>{{/S}}</table></main>"),
                ui);
        r.setDegisken("Deger", value);
        r.setDegisken("CariKod", "120.01.001");
        r.setSatirlar("S", QList<QVariantMap>{{{"A", value}}});
        const QString pdf = m_dir.filePath("kacis.pdf");
        QVERIFY(r.pdfYaz(pdf));
        const QString text = PdfSayfalari(pdf).join(u'\f');
        QVERIFY2(text.contains("[" + value + "]"), qPrintable(text));
        QVERIFY2(text.contains("(" + value + ")"), qPrintable(text));
    }

    void pageSizeAndOrientation_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        // In points, A4 is about 595×842 and A5 about 420×595. Landscape swaps the two dimensions.
        QTest::newRow("A4 portrait") << int(QPageSize::A4) << int(QPageLayout::Portrait);
        QTest::newRow("A5 portrait") << int(QPageSize::A5) << int(QPageLayout::Portrait);
        QTest::newRow("A5 landscape") << int(QPageSize::A5) << int(QPageLayout::Landscape);
    }
    void pageSizeAndOrientation() {
        QFETCH(int, size);
        QFETCH(int, orientation);
        ScriptedUi ui;
        Rapor r(kEkstre, ui);
        hesabiDoldur(r);
        r.setSatirlar("frxCariHareket", hareketler(40), kHareketBicimi);
        // Uneven margins of 0, 0, 10 and 10 must not change the paper size that pdfinfo reports.
        r.setSayfa(QPageSize::PageSizeId(size), QPageLayout::Orientation(orientation), QMarginsF(0, 0, 10, 10));
        const QString pdf = m_dir.filePath("boyut.pdf");
        QVERIFY(r.pdfYaz(pdf));
        // pdfinfo prints a line of the form "Page size: W x H pts". The two captures are compared
        // with the expected size within 1 point.
        const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(pdfinfo(pdf));
        QVERIFY(m.hasMatch());
        QSizeF expected = QPageSize(QPageSize::PageSizeId(size)).size(QPageSize::Point);
        if (orientation == QPageLayout::Landscape) expected.transpose();
        QVERIFY(qAbs(m.captured(1).toDouble() - expected.width()) < 1);
        QVERIFY(qAbs(m.captured(2).toDouble() - expected.height()) < 1);
        // The page count Rapor reports must match the pages in the written PDF.
        QCOMPARE(PdfSayfalari(pdf).size(), r.sayfaSayisi());
    }

    void smallerPaperNeedsMorePages() {
        ScriptedUi ui;
        Rapor r(kEkstre, ui);
        hesabiDoldur(r);
        r.setSatirlar("frxCariHareket", hareketler(120), kHareketBicimi);
        // sayfaSayisi is read without hazirla, first with the default page and then after
        // setSayfa. The second count must reflect the new, smaller page.
        const int a4 = r.sayfaSayisi();
        r.setSayfa(QPageSize::A5, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
        QVERIFY2(r.sayfaSayisi() > a4, qPrintable(QString("A4 %1, A5 %2").arg(a4).arg(r.sayfaSayisi())));
    }

    void fieldFormats_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("expected");
        const int para = int(RaporBicim::Para), tarih = int(RaporBicim::Tarih), tam = int(RaporBicim::Tam),
                  metin = int(RaporBicim::Metin);
        QTest::newRow("money") << QVariant(1234.56) << para << "1.234,56";
        QTest::newRow("money millions") << QVariant(1234567.891) << para << "1.234.567,89";
        QTest::newRow("money negative") << QVariant(-0.5) << para << "-0,50";
        // -0.004 rounds to zero and must print without a minus sign.
        QTest::newRow("money negative zero") << QVariant(-0.004) << para << "0,00";
        // 10.1·3 is 30.2999… in binary, and it must still round to 30,30.
        QTest::newRow("money computed") << QVariant(10.1 * 3) << para << "30,30";
        QTest::newRow("money null") << QVariant() << para << "0,00";
        // A money value given as text with a dot as decimal point is parsed as a number.
        QTest::newRow("money text") << QVariant("12.5") << para << "12,50";
        QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << tarih << "05.01.2024";
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59))) << tarih << "31.12.2024";
        QTest::newRow("date text") << QVariant("2024-01-05 00:00:00") << tarih << "05.01.2024";
        // A null date prints as an empty string, while a null money value prints as 0,00.
        QTest::newRow("date null") << QVariant() << tarih << "";
        // Text already in dd.MM.yyyy form is kept as it is.
        QTest::newRow("date already written") << QVariant("05.01.2024") << tarih << "05.01.2024";
        // Tam rounds to the nearest whole number and uses a dot for thousands, so 12.6 prints as
        // 13 and -1234 as -1.234.
        QTest::newRow("whole days") << QVariant(12.6) << tam << "13";
        QTest::newRow("whole thousands") << QVariant(-1234.0) << tam << "-1.234";
        QTest::newRow("text") << QVariant("Açık") << metin << "Açık";
    }
    void fieldFormats() {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        QFETCH(QString, expected);
        QCOMPARE(Rapor::bicimle(value, RaporBicim(format)), expected);
    }

    void rowsOfAResultAreBoundByColumnName() {
        ResultSet rs(QStringList{"FISNO", "VADE", "TUTAR", "GUN"});
        // The eight values are appended one after another to a four-column result. The expected
        // lines show that they make two rows in column order: A-1… and A-2….
        for (const QVariant& v : {QVariant("A-1"), QVariant("2024-05-06 00:00:00"), QVariant(2500.0), QVariant(45.4),
                                  QVariant("A-2"), QVariant(), QVariant(), QVariant(3.0)})
            rs.append(v);
        ScriptedUi ui;
        Rapor r(sablonYaz(m_dir, "yas.html",
                          "<main><table>{{#frxYaslandirma}}<tr><td>{{FISNO}}|{{VADE}}|{{TUTAR}}|{{GUN}}</td></tr>"
                          "{{/frxYaslandirma}}</table></main>"),
                ui);
        // The rows are bound by the ResultSet's column names, with formats given per column.
        r.setSatirlar("frxYaslandirma", rs, {{"VADE", RaporBicim::Tarih}, {"TUTAR", RaporBicim::Para}, {"GUN", RaporBicim::Tam}});
        const QString pdf = m_dir.filePath("yas.pdf");
        QVERIFY(r.pdfYaz(pdf));
        const QString text = PdfSayfalari(pdf).join(u'\f');
        QVERIFY2(text.contains("A-1|06.05.2024|2.500,00|45"), qPrintable(text));
        // Row two has a null VADE, which prints empty, a null TUTAR, which prints as 0,00, and GUN
        // 3.0, which prints as 3.
        QVERIFY2(text.contains("A-2||0,00|3"), qPrintable(text));
    }

    void previewOpensThroughUiAndSavesPdf() {
        ScriptedUi ui;
        Rapor r(kEkstre, ui);
        r.setBaslik("Cari Hesap Dökümü");
        hesabiDoldur(r);
        r.setSatirlar("frxCariHareket", hareketler(90), kHareketBicimi);
        const QString pdf = m_dir.filePath("onizleme.pdf");
        QString suggested;
        int pages = 0;
        // Handlers are consumed in the order dialogs open. The first receives the preview. The
        // negative return values only mark which check failed, so the later comparison with
        // Accepted fails.
        ui.dialogs.push_back([&](QDialog& d) {
            auto* preview = qobject_cast<RaporOnizleme*>(&d);
            if (!preview || preview->objectName() != "RaporOnizleme" || &preview->rapor() != &r) return -1;
            pages = preview->rapor().sayfaSayisi();
            auto* button = preview->findChild<QToolButton*>("btnPdfKaydet");
            if (!button || button->text() != "PDF olarak kaydet") return -2;
            // Clicking the PDF button opens the file dialog while the preview is still running,
            // and that dialog is handled by the second handler.
            button->click();
            return int(QDialog::Accepted);
        });
        ui.dialogs.push_back([&](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            // Records the suggested file name, the last path section, before the test redirects
            // the save to its own path.
            suggested = files.selectedFiles().value(0).section('/', -1);
            files.selectFile(pdf);
            return int(QDialog::Accepted);
        });
        QCOMPARE(r.onizle(), int(QDialog::Accepted));
        // Both handlers must have been used, so the file dialog really was opened by the button.
        QVERIFY(ui.dialogs.empty());
        // The suggested name comes from setBaslik with .pdf appended.
        QCOMPARE(suggested, "Cari Hesap Dökümü.pdf");
        QVERIFY(pages >= 2);
        const QStringList text = PdfSayfalari(pdf);
        QCOMPARE(text.size(), pages);
        QVERIFY(text.last().contains(QString("Sayfa %1 / %1").arg(pages)));
        QVERIFY(ui.messages.isEmpty());
    }

    void previewDrawsOnItsPrinter() {
        // What the preview shows is what its printer gets on paintRequested.
        ScriptedUi ui;
        Rapor r(kEkstre, ui);
        hesabiDoldur(r);
        r.setSatirlar("frxCariHareket", hareketler(90), kHareketBicimi);
        QVERIFY(r.hazirla());
        RaporOnizleme preview(r);
        QPrinter* printer = preview.printer();
        // The preview's printer must start with the same page layout that Rapor uses.
        QVERIFY(printer->pageLayout().isEquivalentTo(r.sayfaDuzeni()));
        const QString pdf = m_dir.filePath("yazici.pdf");
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        // Emitting the signal by hand stands in for the preview asking to repaint. Rapor must draw
        // all its pages onto the printer it is given.
        Q_EMIT preview.paintRequested(printer);
        QCOMPARE(PdfSayfalari(pdf).size(), r.sayfaSayisi());
    }

    void engineLaidRowsPrintTheSamePagesAsQTextDocument_data() {
        QTest::addColumn<QString>("sablon");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("engineLaysOut");
        // Columns as wide as their texts, a bold column, text around a field, wider padding, and
        // what to print when there are no rows.
        const QString auto_ = "<style>body { font-size: 8pt; } th { text-align: left; } .tutar { text-align: right; white-space: nowrap; }"
                              " .kalin { font-weight: bold; } td { padding: 3px; }</style>"
                              "<header><p>{{FirmaUnvan}}</p></header><main><p>Hareketler</p><table width=\"100%\" cellspacing=\"1\">"
                              "<thead><tr><th>Tarih</th><th>Belge</th><th>Açıklama</th><th class=\"tutar\">Borç</th><th class=\"tutar\">Bakiye</th></tr></thead>"
                              "{{#frxCariHareket}}<tr><td>{{TARIH}}</td><td class=\"kalin\">No: {{BELGE_NO}}&nbsp;/&nbsp;{{CariKod}}</td><td>{{ACIKLAMA}}</td>"
                              "<td class=\"tutar\">{{BORC}}</td><td class=\"tutar\">{{BAKIYE}}</td></tr>{{/frxCariHareket}}</table>"
                              "<p>{{YaziIle}}{{^frxCariHareket}}Hareket yok{{/frxCariHareket}}</p></main><footer><p>Sayfa {{Sayfa}} / "
                              "{{ToplamSayfa}}</p></footer>";
        // The rows at the very start of a table without headings, followed by nothing.
        const QString bare = "<main><table>{{#frxCariHareket}}<tr><td>{{BELGE_NO}}</td><td>{{ACIKLAMA}}</td>"
                             "<td align=\"right\">{{BAKIYE}}</td></tr>{{/frxCariHareket}}</table></main>";
        // Markup in a cell: QTextDocument lays out every row.
        const QString markup = "<main><table>{{#frxCariHareket}}<tr><td><b>{{BELGE_NO}}</b></td><td>{{ACIKLAMA}}</td></tr>"
                               "{{/frxCariHareket}}</table></main>";
        // The last column tells whether the fast layout is expected to take over for that
        // template.
        QTest::newRow("statement A4") << kEkstre << int(QPageSize::A4) << int(QPageLayout::Portrait) << 300 << true;
        QTest::newRow("statement A5 landscape") << kEkstre << int(QPageSize::A5) << int(QPageLayout::Landscape) << 120 << true;
        QTest::newRow("auto widths A4 landscape")
            << sablonYaz(m_dir, "genis.html", auto_) << int(QPageSize::A4) << int(QPageLayout::Landscape) << 200 << true;
        QTest::newRow("bare table A5") << sablonYaz(m_dir, "yalin.html", bare) << int(QPageSize::A5) << int(QPageLayout::Portrait)
                                       << 150 << true;
        QTest::newRow("markup in a cell") << sablonYaz(m_dir, "bicimli.html", markup) << int(QPageSize::A4)
                                          << int(QPageLayout::Portrait) << 60 << false;
    }
    void engineLaidRowsPrintTheSamePagesAsQTextDocument() {
        QFETCH(QString, sablon);
        QFETCH(int, size);
        QFETCH(int, orientation);
        QFETCH(int, rows);
        QFETCH(bool, engineLaysOut);
        const QList<QVariantMap> movements = turkceHareketler(rows);
        QList<QList<QStringList>> pages;
        QList<int> counts;
        // The same report is printed twice, once with fast layout on and once with it off. The two
        // PDFs must match word for word and in position.
        for (const bool fast : {true, false}) {
            ScriptedUi ui;
            Rapor r(sablon, ui);
            hesabiDoldur(r);
            r.setDegisken("YaziIle", "YALNIZ : ÜÇYÜZ.TL");
            r.setSatirlar("frxCariHareket", movements, kHareketBicimi);
            r.setSayfa(QPageSize::PageSizeId(size), QPageLayout::Orientation(orientation), QMarginsF(10, 10, 10, 10));
            r.setHizliDizgi(fast);
            // hizliDizildi is true only when fast layout was asked for and the template allows it.
            // The markup row expects false even with fast set.
            QCOMPARE(r.hizliDizildi(), fast && engineLaysOut);
            const QString pdf = m_dir.filePath(fast ? "hizli.pdf" : "genel.pdf");
            QVERIFY(r.pdfYaz(pdf));
            counts << r.sayfaSayisi();
            pages << pdfKelimeleri(pdf);
            // The PDF must have as many pages as sayfaSayisi reports.
            QCOMPARE(pages.last().size(), counts.last());
            QVERIFY(ui.messages.isEmpty());
        }
        // At least three pages are needed, so page breaks, including the one inside row 49, are
        // part of the comparison.
        QVERIFY2(counts[0] >= 3, qPrintable(QString::number(counts[0])));
        QCOMPARE(counts[0], counts[1]);
        // The lists are compared per page, so the same words at a different page break would fail
        // here.
        for (int p = 0; p < counts[0]; ++p) QCOMPARE(pages[0][p], pages[1][p]);
        // The texts are there as written, Turkish letters and markup included.
        QString all;
        for (const QStringList& page : pages[0]) all += page.join("\n");
        // The expected strings come from pdftotext's escaped bbox output.
        // "&lt;b&gt;yağı&lt;/b&gt;" and "&amp;amp;" prove that the literal tags and the entity
        // from rows that are multiples of 11 were printed as text.
        for (const char* expected : {"Satış", "faturası", "Ğ5", "çıkış", "şanzıman7yağı1", "İÇERENKÖY-ığdır/Üsküdar", "Öğütücü",
                                     "&lt;b&gt;yağı&lt;/b&gt;", "&amp;amp;"})
            QVERIFY2(all.contains(QString::fromUtf8(expected)), expected);
    }

    void unwritablePdfFails() {
        ScriptedUi ui;
        Rapor r(kEkstre, ui);
        hesabiDoldur(r);
        // The target directory does not exist, so pdfYaz must return false.
        QVERIFY(!r.pdfYaz(m_dir.filePath("yok/klasor/rapor.pdf")));
    }
};

QTEST_MAIN(TestRapor)
#include "tst_rapor.moc"
