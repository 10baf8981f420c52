// Quick entry into the basket from a list of part numbers: the matching of typed codes with
// the catalogue's rules (separators, case, Turkish letters, maker codes and OEM numbers, the
// keyword corrections), merged duplicates, the Excel and .csv readers, the rules of the add
// asked once for the whole list, and the whole path from the clipboard of a signed-in customer.

#include "basket/hizligiris.h"
#include "basket/hizligirisdialog.h"
#include "basket/sepetmodeli.h"
#include "basket/sepetsayfasi.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/xlsxtablo.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"

#include <QClipboard>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

namespace {

// The search text of a card as the cards keep it: each code as written and without separators.
QString aramaMetni(const QString& kod, const QString& uretici, const QStringList& oem, const QString& ad) {
    // Each non-empty code among the stock code, the maker code and the OEM numbers adds two words:
    // its engChange form and its hizli::kodAnahtari key. An empty maker code therefore adds no
    // blank words.
    QStringList p;
    for (const QString& k : QStringList{kod, uretici} + oem)
        if (!k.isEmpty()) p << embedded::engChange(k) << hizli::kodAnahtari(k);
    // The product name and the fixed word HIZLI close the text, so every product made here shares
    // the same last word.
    p << embedded::engChange(ad) << "HIZLI";
    return p.join(' ');
}

// Inserts one product with brand and group HIZLI, unit ADET and 20 % VAT; minSiparis goes to
// BR1_PAYDA and koli to BR2_PAYDA. For example, urunEkle(db, "HZL.MIN-1", "", {}, 5) gives
// BR1_PAYDA 5, BR2_PAYDA 1 and price 50, and a fiyat of 0 makes a product that cannot be ordered.
void urunEkle(Database& db, const QString& kod, const QString& uretici, const QStringList& oem, int minSiparis = 1, int koli = 1,
              double fiyat = 50) {
    const QString ad = "HIZLI GİRİŞ ÜRÜNÜ " + kod;
    db.exec(
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, GRUP_KODU, OLCU_BR1, BR1_PAYDA, BR2_PAYDA,"
        " SATIS_FIAT1, KDV_ORANI, ARAMA_METNI) VALUES (:K, :A, :U, 'HIZLI', 'HIZLI', 'ADET', :M, :B, :F, 20, :T)",
        {{"K", kod}, {"A", ad}, {"U", uretici}, {"M", minSiparis}, {"B", koli}, {"F", fiyat}, {"T", aramaMetni(kod, uretici, oem, ad)}});
    // One TB_STOKOEM row per OEM number. The same digits stored on two products, even with
    // different separators, are what make a typed number ambiguous.
    for (const QString& o : oem) db.exec("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_NO) VALUES (:K, :O)", {{"K", kod}, {"O", o}});
}

// The products of the matching table.
void urunleriHazirla(Database& db) {
    // One product carries a stock code, a spaced maker code and an OEM number, so all three ways
    // of typing it can be checked against the same card.
    urunEkle(db, "HZL.0986-452.041", "0 986 452 041", {"55 22 3416"});
    // A stock code with a Turkish letter, matched both when typed with Ş and when typed with a
    // plain S.
    urunEkle(db, "HZL.ŞAFT-12", "", {});
    urunEkle(db, "HZL.FILTRE-9", "", {});
    // HZL.BALATA-1 and HZL.BALATA-2 hold the same OEM digits, once with spaces and once with
    // dashes, so "7700 500 168" gives two candidates.
    urunEkle(db, "HZL.BALATA-1", "", {"7700 500 168"});
    urunEkle(db, "HZL.BALATA-2", "", {"7700-500-168"});
    urunEkle(db, "HZL.DUP-1", "", {});
    // The OEM number of HZL.KOPYA-7 is the stock code of HZL.DUP-1, so typing that text hits one
    // product by stock code and another by OEM.
    urunEkle(db, "HZL.KOPYA-7", "", {"HZL.DUP-1"});
    // A keyword correction row: the "keyword correction" case relies on it to find HZL.FILTRE-9
    // from "hzl flitre 9".
    db.exec("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('FİLTRE', 'FLITRE,FILTERE')");
}

// Turns each line into its matched stock code, or "?" plus the typed code when no single product
// was chosen. One comparison then checks the order, the merging and the matching together.
QStringList kodlar(const QList<HizliSatir>& satirlar) {
    QStringList out;
    for (const HizliSatir& s : satirlar) out << (s.urun() ? s.urun()->stokKodu : "?" + s.kod);
    return out;
}

// Returns -1 when the account has no basket row for the product, so "not added" is told apart from
// a quantity of 0.
double sepetMiktari(Database& db, const QString& cari, const QString& kod) {
    const ResultSet rs = db.query("SELECT miktar FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S", {{"C", cari}, {"S", kod}});
    return rs.empty() ? -1 : rs.first().number(0);
}

} // namespace

class TestHizliGiris : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets the Turkish locale as the process default once, before any test runs, so every test
    // sees the same locale whatever the machine's setting.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void matchesCodesLikeTheCatalogue_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("stokKodu");
        QTest::addColumn<int>("adaySayisi");
        // The states go into the data table as ints and are compared after an int cast of
        // HizliSatir::durum().
        const int bulundu = int(HizliDurum::Bulundu), birden = int(HizliDurum::Birden), yok = int(HizliDurum::Bulunamadi);
        QTest::newRow("as written") << "HZL.0986-452.041" << bulundu << "HZL.0986-452.041" << 1;
        QTest::newRow("lower case, spaces") << "hzl 0986 452 041" << bulundu << "HZL.0986-452.041" << 1;
        QTest::newRow("no separators") << "HZL0986452041" << bulundu << "HZL.0986-452.041" << 1;
        QTest::newRow("maker code") << "0 986 452 041" << bulundu << "HZL.0986-452.041" << 1;
        QTest::newRow("maker code, dots") << "0986.452.041" << bulundu << "HZL.0986-452.041" << 1;
        QTest::newRow("oem, dashes") << "55-22-3416" << bulundu << "HZL.0986-452.041" << 1;
        QTest::newRow("turkish letters typed") << "hzl.şaft 12" << bulundu << "HZL.ŞAFT-12" << 1;
        QTest::newRow("turkish code typed in latin") << "HZL.SAFT-12" << bulundu << "HZL.ŞAFT-12" << 1;
        QTest::newRow("keyword correction") << "hzl flitre 9" << bulundu << "HZL.FILTRE-9" << 1;
        // The two BALATA products share this number, so the line stays ambiguous: it has two
        // candidates and no product.
        QTest::newRow("oem of two products") << "7700 500 168" << birden << "" << 2;
        // The text is both a stock code and another product's OEM; only the stock-code product
        // becomes a candidate.
        QTest::newRow("stock code beats oem") << "hzl.dup-1" << bulundu << "HZL.DUP-1" << 1;
        QTest::newRow("unknown") << "YOK-999-999" << yok << "" << 0;
        // Too short, SQL-special characters and separators only must all end as not found with no
        // candidates rather than matching everything.
        QTest::newRow("two letters") << "HZ" << yok << "" << 0;
        QTest::newRow("quote and percent") << "A'B%_\"" << yok << "" << 0;
        QTest::newRow("separators only") << " .-. " << yok << "" << 0;
    }
    void matchesCodesLikeTheCatalogue() {
        QFETCH(QString, yazilan);
        QFETCH(int, durum);
        QFETCH(QString, stokKodu);
        QFETCH(int, adaySayisi);
        // Each data row builds its own database, customer session and scripted UI, so no row sees
        // another row's state.
        TestDatabase t;
        urunleriHazirla(t.db());
        TProgramUser user = DemoMusteriOturumu();
        TProperties props;
        ScriptedUi ui;
        THizliGiris g(t.db(), user, props, ui);
        // A single line with quantity "3" and no heading; yukle returns false only when the list
        // holds no code (see emptyListSaysSo).
        QVERIFY(g.yukle(tablo::Satirlar{{yazilan, "3"}}, false));
        QCOMPARE(g.satirlar().size(), 1);
        const HizliSatir& s = g.satirlar().first();
        QCOMPARE(int(s.durum()), durum);
        QCOMPARE(s.adaylar.size(), adaySayisi);
        QCOMPARE(s.urun() ? s.urun()->stokKodu : QString(), stokKodu);
        // The typed quantity is kept whatever the match result, including not found and ambiguous
        // lines.
        QCOMPARE(s.miktar, 3.0);
        // A matched product carries its list price; urunEkle sets 50 by default.
        if (s.urun()) QVERIFY(s.urun()->listeFiat > 0);
    }

    void mergesDuplicates() {
        TestDatabase t;
        urunleriHazirla(t.db());
        TProgramUser user = DemoMusteriOturumu();
        TProperties props;
        ScriptedUi ui;
        THizliGiris g(t.db(), user, props, ui);
        // Heading, the same product typed three ways (the last as its maker code), an unknown
        // code twice, and an ambiguous number.
        QVERIFY(g.yukle(tablo::Satirlar{{"Stok Kodu", "Miktar"},
                                        {"hzl.0986-452.041", "2"},
                                        {"YOK-1", "1"},
                                        {"HZL0986452041", "3"},
                                        {"yok 1", "2"},
                                        {"0 986 452 041", ""},
                                        {"7700500168", "4"}},
                        false));
        // Rows are counted from 1 with the heading as row 1, so the same product sits on rows 2, 4
        // and 6. "YOK-1" and "yok 1" merge into one unknown line shown under its first typed text.
        QCOMPARE(kodlar(g.satirlar()), (QStringList{"HZL.0986-452.041", "?YOK-1", "?7700500168"}));
        // The merged product line adds up as 2 + 3 + 1 = 6: the empty quantity on the maker-code
        // row counts as 1.
        QCOMPARE(g.satirlar()[0].miktar, 6.0);
        QCOMPARE(g.satirlar()[0].kaynaklar, (QList<int>{2, 4, 6}));
        QCOMPARE(g.satirlar()[0].durumMetni(), QString("Birleştirildi (3 satır)"));
        // The two unknown lines add up as 1 + 2 = 3.
        QCOMPARE(g.satirlar()[1].miktar, 3.0);
        QCOMPARE(g.satirlar()[1].durumMetni(), QString("Bulunamadı"));
        QCOMPARE(g.satirlar()[2].durumMetni(), QString("Birden fazla eşleşme (2)"));

        // Picking the product another line already names merges the two; a corrected code too.
        g.kodDegistir(1, "HZL-ŞAFT 12");
        QCOMPARE(kodlar(g.satirlar()), (QStringList{"HZL.0986-452.041", "HZL.ŞAFT-12", "?7700500168"}));
        // The candidate index counts from zero, so 1 picks the second BALATA product.
        g.adaySec(2, 1);
        QCOMPARE(g.satirlar()[2].urun()->stokKodu, QString("HZL.BALATA-2"));
        g.kodDegistir(2, "0986452041");
        QCOMPARE(kodlar(g.satirlar()), (QStringList{"HZL.0986-452.041", "HZL.ŞAFT-12"}));
        QCOMPARE(g.satirlar()[0].miktar, 10.0);
        g.satirSil(1);
        // miktarDegistir replaces the quantity rather than adding to it: the line goes from 10 to
        // 5.
        g.miktarDegistir(0, 5);
        QCOMPARE(kodlar(g.satirlar()), QStringList{"HZL.0986-452.041"});
        QCOMPARE(g.satirlar()[0].miktar, 5.0);
    }

    void readsLinesAndQuantities_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("ondalikNokta");
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QList<double>>("miktarlar");
        QTest::newRow("excel tabs") << "A-1\t2\r\nB-2\t3\r\n" << false << QStringList{"A-1", "B-2"} << QList<double>{2, 3};
        // The heading row is dropped. Without workbook decimals "1.250" reads as 1250 (dot as
        // thousands) and "2,5" as 2.5 (comma as decimal).
        QTest::newRow("semicolons, heading") << "Stok Kodu;Miktar\nA-1;1.250\nB-2;2,5\n"
                                             << false << QStringList{"A-1", "B-2"} << QList<double>{1250, 2.5};
        // A missing or empty quantity reads as 1, and a blank line yields no line at all.
        QTest::newRow("no quantity is one") << "A-1\nB-2;\n\n" << false << QStringList{"A-1", "B-2"} << QList<double>{1, 1};
        // Quoted fields keep the separator inside them, and doubled quotes become one quote.
        QTest::newRow("quoted separator") << "\"A;1\";4\n\"B \"\"2\"\"\";5" << false << QStringList{"A;1", "B \"2\""}
                                          << QList<double>{4, 5};
        // With ondalikNokta true the dot is the decimal point, as in numbers read from a workbook.
        QTest::newRow("workbook decimals") << "A-1;2.125\n" << true << QStringList{"A-1"} << QList<double>{2.125};
        // An unreadable quantity keeps the line, with quantity 0 and miktarHatali set.
        QTest::newRow("bad quantity kept") << "A-1;2\nB-2;iki\n" << false << QStringList{"A-1", "B-2"} << QList<double>{2, 0};
    }
    void readsLinesAndQuantities() {
        QFETCH(QString, metin);
        QFETCH(bool, ondalikNokta);
        QFETCH(QStringList, kodlar);
        QFETCH(QList<double>, miktarlar);
        const QList<hizli::GirdiSatiri> g = hizli::satirlariAyir(tablo::metinOku(metin), ondalikNokta);
        QStringList k;
        QList<double> m;
        for (const hizli::GirdiSatiri& s : g) {
            k << s.kod;
            m << s.miktar;
            // miktarHatali must be set on exactly one line, the B-2 line of the "iki" row.
            QCOMPARE(s.miktarHatali, s.kod == "B-2" && metin.contains("iki"));
        }
        QCOMPARE(k, kodlar);
        QCOMPARE(m, miktarlar);
    }

    void readsCsvAsTurkishExcelWritesIt_data() {
        QTest::addColumn<QByteArray>("icerik");
        // The same text with Turkish letters goes in three encodings; csvCoz must give identical
        // rows for each.
        const QString metin = "Stok Kodu;Miktar\r\nHZL.ŞAFT-12;2,5\r\nĞIDA ÇİĞ;1.000\r\n";
        QTest::newRow("cp1254") << Cp1254Bytes(metin);
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF" + metin.toUtf8());
        QTest::newRow("utf-8") << metin.toUtf8();
    }
    void readsCsvAsTurkishExcelWritesIt() {
        QFETCH(QByteArray, icerik);
        const tablo::Satirlar s = tablo::csvCoz(icerik);
        // csvCoz keeps the heading, so three rows come back; satirlariAyir drops it below.
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0], (QStringList{"Stok Kodu", "Miktar"}));
        QCOMPARE(s[1], (QStringList{"HZL.ŞAFT-12", "2,5"}));
        const QList<hizli::GirdiSatiri> g = hizli::satirlariAyir(s, false);
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].miktar, 2.5);
        QCOMPARE(g[1].kod, QString("ĞIDA ÇİĞ"));
        // With ondalikNokta false, "1.000" reads as one thousand.
        QCOMPARE(g[1].miktar, 1000.0);
    }

    void readsTheFirstSheetOfAWorkbook_data() {
        QTest::addColumn<bool>("sabitBellek");
        // libxlsxwriter's constant_memory mode writes strings inline instead of in the shared
        // string table, so the reader is checked against both layouts.
        QTest::newRow("shared strings") << false;
        QTest::newRow("inline strings") << true;
    }
    void readsTheFirstSheetOfAWorkbook() {
        QFETCH(bool, sabitBellek);
        QTemporaryDir dir;
        const QByteArray yol = dir.filePath("liste.xlsx").toUtf8();
        lxw_workbook_options o{};
        o.constant_memory = sabitBellek ? LXW_TRUE : LXW_FALSE;
        o.tmpdir = nullptr;
        lxw_workbook* wb = workbook_new_opt(yol.constData(), &o);
        lxw_worksheet* ws = workbook_add_worksheet(wb, "İhtiyaç Listesi");
        worksheet_write_string(ws, 0, 0, "Stok Kodu", nullptr);
        worksheet_write_string(ws, 0, 1, "Miktar", nullptr);
        worksheet_write_string(ws, 1, 0, "HZL.ŞAFT-12", nullptr);
        worksheet_write_number(ws, 1, 1, 12, nullptr);
        // A numeric cell holding a code must come back as the digit text "986452041".
        worksheet_write_number(ws, 2, 0, 986452041, nullptr); // a code Excel keeps as a number
        worksheet_write_number(ws, 2, 1, 2.5, nullptr);
        // Row index 3 is left empty and the reader drops it. The cell text holds characters that
        // are escaped in the sheet XML.
        worksheet_write_string(ws, 4, 0, "B & <C>", nullptr);      // a gap row, and XML characters
        // A formula in column C with the cached result 3. Column B stays empty, so the row reads
        // as three cells with an empty middle one.
        worksheet_write_formula_num(ws, 4, 2, "=1+2", nullptr, 3); // column C: B stays empty
        // A second sheet that the reader must ignore: only the first sheet is read.
        lxw_worksheet* ikinci = workbook_add_worksheet(wb, "Diğer");
        worksheet_write_string(ikinci, 0, 0, "İKİNCİ SAYFA", nullptr);
        // Nothing is on disk until workbook_close writes the file; LXW_NO_ERROR means it was
        // written.
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);

        const tablo::OkumaSonucu s = tablo::dosyaOku(QString::fromUtf8(yol));
        QVERIFY2(s.tamam(), qPrintable(s.hata));
        // Four rows, not five, because the empty row was dropped.
        QCOMPARE(s.satirlar.size(), 4);
        QCOMPARE(s.satirlar[0], (QStringList{"Stok Kodu", "Miktar"}));
        QCOMPARE(s.satirlar[1], (QStringList{"HZL.ŞAFT-12", "12"}));
        // Workbook numbers come back with a dot decimal, which is why satirlariAyir is called with
        // true below.
        QCOMPARE(s.satirlar[2], (QStringList{"986452041", "2.5"}));
        QCOMPARE(s.satirlar[3], (QStringList{"B & <C>", "", "3"}));
        const QList<hizli::GirdiSatiri> g = hizli::satirlariAyir(s.satirlar, true);
        // Three lines after the heading. The last has an empty quantity cell, so it counts as 1.
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[1].miktar, 2.5);
        QCOMPARE(g[2].miktar, 1.0);
    }

    void refusesWhatIsNoWorkbook() {
        // Bytes that begin with the zip signature but are no zip, empty bytes, a missing file and
        // an unsupported extension must each fail. The extension case names the two accepted
        // types.
        QCOMPARE(tablo::xlsxOku(QByteArray("PK\x03\x04 not really a zip")).tamam(), false);
        QCOMPARE(tablo::xlsxOku(QByteArray()).tamam(), false);
        QTemporaryDir dir;
        QCOMPARE(tablo::dosyaOku(dir.filePath("yok.xlsx")).tamam(), false);
        QCOMPARE(tablo::dosyaOku(dir.filePath("liste.pdf")).hata, QString("Bu dosya türü okunamaz; .xlsx veya .csv dosyası seçiniz."));
    }

    // Several lines break the same rule: each rule asks once, for all of them.
    void rulesAskOnceForTheWholeList() {
        TestDatabase t;
        Database& db = t.db();
        // Two products with minimum 5, two with package 10, two carrying the same warning text and
        // one priced 0.
        urunEkle(db, "HZL.MIN-1", "", {}, 5);
        urunEkle(db, "HZL.MIN-2", "", {}, 5);
        urunEkle(db, "HZL.KOLI-1", "", {}, 1, 10);
        urunEkle(db, "HZL.KOLI-2", "", {}, 1, 10);
        urunEkle(db, "HZL.UYARI-1", "", {});
        urunEkle(db, "HZL.UYARI-2", "", {});
        urunEkle(db, "HZL.SIFIR-1", "", {}, 1, 1, 0);
        db.exec("UPDATE TB_STOKSABIT SET UYARI = 'Orijinal montaj seti ile kullanılmalıdır.' WHERE STOK_KODU LIKE 'HZL.UYARI-%'");
        TProgramUser user = DemoMusteriOturumu();
        // KOLI-2 is already in the basket with 4 and the note 'eski not'; the add must add to that
        // row and keep its note.
        db.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id,"
                " sp_not, OZELFIYAT) VALUES (:C, 'HZL.KOLI-2', 4, 'H', '', 1, 0, :C, 'eski not', 0)",
                {{"C", user.CariKodu}});
        TProperties props;
        ScriptedUi ui;
        THizliGiris g(db, user, props, ui);
        QVERIFY(g.yukle(tablo::Satirlar{{"HZL.MIN-1", "7"},
                                        {"HZL.MIN-2", "12"},
                                        {"HZL.KOLI-1", "7"},
                                        {"HZL.KOLI-2", "2"},
                                        {"HZL.UYARI-1", "1"},
                                        {"HZL.UYARI-2", "1"},
                                        {"HZL.SIFIR-1", "1"},
                                        {"YOK-42", "1"}},
                        false));
        // Unmatched lines: go on; warnings: yes; in the basket: add; minimum: complete; package: yes.
        ui.answer({true, true, true, true, true});
        // The questions come in a fixed order: unmatched lines, warnings, already in the basket,
        // minimum, package. Each is asked once, whatever the number of lines it covers.
        const THizliGiris::Sonuc s = g.SepeteEkle();
        QCOMPARE(ui.questions.size(), 5);
        QVERIFY(ui.questions[0].contains("YOK-42"));
        QVERIFY(ui.questions[1].contains("HZL.UYARI-1") && ui.questions[1].contains("HZL.UYARI-2"));
        QVERIFY(ui.questions[2].contains("HZL.KOLI-2"));
        QVERIFY(ui.questions[3].startsWith("Sipariş miktarı minimum adedin katları olmak zorunda"));
        QVERIFY(ui.questions[3].contains("HZL.MIN-1") && ui.questions[3].contains("HZL.MIN-2"));
        QVERIFY(ui.questions[4].contains("HZL.KOLI-1") && ui.questions[4].contains("HZL.KOLI-2"));
        QVERIFY(ui.questions[4].contains("Ürünün Kolisi 10 ADET Koliye tamamlamak istermisiniz.."));
        // Six lines are written: MIN-1, MIN-2, KOLI-1, KOLI-2, UYARI-1 and UYARI-2. SIFIR-1 is
        // refused without a question, and YOK-42 is left out after the first answer.
        QCOMPARE(s.yazilan, 6);
        // Completing to the minimum rounds up to the next multiple of 5: 7 becomes 10, and 12
        // becomes 15.
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.MIN-1"), 10.0);
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.MIN-2"), 15.0);
        // Completing to the package rounds up to 10: KOLI-1 goes from 7 to 10, and KOLI-2 goes
        // from 4 + 2 = 6 to 10.
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.KOLI-1"), 10.0);
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.KOLI-2"), 10.0); // 4 in the basket + 2, completed
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.UYARI-2"), 1.0);
        // The zero-priced product has no basket row at all.
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.SIFIR-1"), -1.0);
        QCOMPARE(db.query("SELECT sp_not FROM tb_sepet WHERE stok_kodu = 'HZL.KOLI-2'").first().text(0), QString("eski not"));
        // What did not go in stays in the list with its reason, and the message says so.
        QCOMPARE(kodlar(g.satirlar()), (QStringList{"HZL.SIFIR-1", "?YOK-42"}));
        // The refused line keeps the reason that is also shown to the customer.
        QCOMPARE(g.satirlar()[0].sorun, QString("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."));
        // One Dikkat message sums up the count and lists the lines that did not go in.
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastMessage().startsWith("6 ürün sepete eklendi.\nEklenemeyenler:\nHZL.SIFIR-1: "));
        QCOMPARE(ui.messages.last().kind, int(Ui::Dikkat));
    }

    void declinedRulesLeaveTheirLinesOut() {
        TestDatabase t;
        Database& db = t.db();
        urunEkle(db, "HZL.MIN-1", "", {}, 5);
        urunEkle(db, "HZL.MIN-2", "", {}, 5);
        urunEkle(db, "HZL.KOLI-1", "", {}, 1, 10);
        TProgramUser user = DemoMusteriOturumu();
        TProperties props;
        ScriptedUi ui;
        THizliGiris g(db, user, props, ui);
        // MIN-1 at 7 breaks the minimum of 5, MIN-2 at 10 is already a multiple, and KOLI-1 at 7
        // breaks the package of 10. So only the minimum and package questions are asked.
        QVERIFY(g.yukle(tablo::Satirlar{{"HZL.MIN-1", "7"}, {"HZL.MIN-2", "10"}, {"HZL.KOLI-1", "7"}}, false));
        ui.answer({false, false}); // minimum: no; package: no
        const THizliGiris::Sonuc s = g.SepeteEkle();
        QCOMPARE(ui.questions.size(), 2);
        // Declining the minimum drops MIN-1 and keeps its reason on the line. Declining the
        // package still writes KOLI-1 at the 7 typed, so two lines go in.
        QCOMPARE(s.yazilan, 2);
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.MIN-1"), -1.0);
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.MIN-2"), 10.0);
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.KOLI-1"), 7.0);
        QCOMPARE(g.satirlar().size(), 1);
        QCOMPARE(g.satirlar()[0].sorun, QString("Sipariş miktarı minimum adedin katları olmak zorunda"));

        // Declining to leave the unmatched lines out writes nothing.
        THizliGiris g2(db, user, props, ui);
        QVERIFY(g2.yukle(tablo::Satirlar{{"HZL.KOLI-1", "10"}, {"YOK-1", "1"}}, false));
        // Declining the first question (go on without the unmatched lines) cancels the whole add:
        // no row changes and both lines stay in the list.
        ui.answer({false});
        QVERIFY(g2.SepeteEkle().iptal);
        QCOMPARE(sepetMiktari(db, user.CariKodu, "HZL.KOLI-1"), 7.0);
        QCOMPARE(g2.satirlar().size(), 2);
    }

    void emptyListSaysSo() {
        TestDatabase t;
        TProgramUser user = DemoMusteriOturumu();
        TProperties props;
        ScriptedUi ui;
        THizliGiris g(t.db(), user, props, ui);
        // A heading and a line with an empty code leave no code, so yukle returns false and says
        // why.
        QVERIFY(!g.yukle(tablo::metinOku("Stok Kodu;Miktar\n;\n"), false));
        QCOMPARE(ui.lastMessage(), QString("Listede stok kodu bulunamadı. İlk sütunda stok kodu, ikinci sütunda miktar olmalıdır."));
    }

    // The customer copies lines from Excel, presses Ctrl+V on the basket page, picks the product
    // of an ambiguous line in the preview, fixes an unknown code and puts the list into the basket.
    void pasteIntoTheBasketFromSignIn() {
        // A signed-in customer whose database gets the matching products before the program
        // starts.
        GirisliProgram p(GirisliProgram::Kim::Musteri, QString(), [](Database& db) { urunleriHazirla(db); });
        p.tikla("btnSepet");
        SepetSayfasi* sayfa = p.ana().sepetSayfasi();
        QVERIFY(sayfa->isVisible());
        const int onceki = sayfa->model()->rowCount();
        // Row 2 and row 4 name the same product (2 + 1 = 3), row 3 is ambiguous and row 5 is an
        // unknown code.
        QGuiApplication::clipboard()->setText("Stok Kodu\tMiktar\r\nhzl 0986 452 041\t2\r\n7700 500 168\t3\r\n"
                                              "HZL0986452041\t1\r\nHZLSAFT 12X\t4\r\n");
        QStringList gorulen;
        const qsizetype sorular = p.ui.questions.size();
        // Handles the next dialog; anything other than the quick-entry preview with its grid is
        // rejected, so a wrong dialog cannot add lines.
        p.ui.dialogs.push_back([&](QDialog& d) {
            auto* grid = d.findChild<QTableWidget*>("grdHizliGiris");
            if (d.objectName() != "TfrmHizliGiris" || !grid) return int(QDialog::Rejected);
            for (int r = 0; r < grid->rowCount(); ++r)
                gorulen << grid->item(r, TfrmHizliGiris::kKod)->text() + "|" + grid->item(r, TfrmHizliGiris::kMiktar)->text() + "|"
                        + grid->item(r, TfrmHizliGiris::kStokKodu)->text() + "|" + grid->item(r, TfrmHizliGiris::kDurum)->text();
            // The ambiguous line: pick the second product.
            auto* secim = d.findChild<QComboBox*>("cmbAday1");
            if (!secim) return int(QDialog::Rejected);
            // setCurrentIndex alone does not emit activated, which Qt emits only on user
            // interaction, so the signal is sent by hand to make the dialog take the pick.
            secim->setCurrentIndex(2);
            Q_EMIT secim->activated(2);
            // The unknown code: typed again.
            grid->item(2, TfrmHizliGiris::kKod)->setText("HZL SAFT 12");
            // Lets the cell edit and the pick be processed before the status column is read again.
            QCoreApplication::processEvents();
            gorulen << "--";
            for (int r = 0; r < grid->rowCount(); ++r) gorulen << grid->item(r, TfrmHizliGiris::kDurum)->text();
            d.findChild<QPushButton*>("btnSepeteEkle")->click();
            // The add button closes the preview; its result is what the dialog queue gets back.
            return d.result();
        });
        // Ctrl+V where the user works: the basket grid of the active main window.
        QApplication::setActiveWindow(&p.ana());
        sayfa->grid()->setFocus();
        QVERIFY(sayfa->grid()->hasFocus());
        QTest::keyClick(sayfa->grid(), Qt::Key_V, Qt::ControlModifier);
        // The queued handler was used, so the paste did open the preview.
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(gorulen,
                 (QStringList{"hzl 0986 452 041|3|HZL.0986-452.041|Birleştirildi (2 satır)", "7700 500 168|3||Birden fazla eşleşme (2)",
                              "HZLSAFT 12X|4||Bulunamadı", "--", "Birleştirildi (2 satır)", "Bulundu", "Bulundu"}));
        // No question is asked, because after the fixes no line is unmatched, warned or already in
        // the basket.
        QCOMPARE(p.ui.questions.size(), sorular);
        QCOMPARE(p.ui.lastMessage(), QString("3 ürün sepete eklendi."));
        const QString cari = p.user().CariKodu;
        QCOMPARE(sepetMiktari(p.db(), cari, "HZL.0986-452.041"), 3.0);
        QCOMPARE(sepetMiktari(p.db(), cari, "HZL.BALATA-2"), 3.0);
        QCOMPARE(sepetMiktari(p.db(), cari, "HZL.ŞAFT-12"), 4.0);
        // The basket lists them at once.
        QCOMPARE(sayfa->model()->rowCount(), onceki + 3);
    }

    // "Dosyadan Ekle..." opens the file chooser; a .csv file goes the same way.
    void openCsvFileFromTheBasketPage() {
        GirisliProgram p(GirisliProgram::Kim::Musteri, QString(), [](Database& db) { urunleriHazirla(db); });
        p.tikla("btnSepet");
        QTemporaryDir dir;
        const QString yol = dir.filePath("siparis.csv");
        {
            // The file is written in a block so it is closed before the page reads it.
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // "55.22.3416" is the OEM number written with dots; it must find HZL.0986-452.041.
            f.write(Cp1254Bytes("Stok Kodu;Miktar\r\nhzl.şaft-12;6\r\n55.22.3416;2\r\n"));
        }
        // The first dialog is the file chooser: it selects the written file and accepts. The
        // second is the preview, where pressing add puts the list into the basket.
        p.ui.dialogs.push_back([&](QDialog& d) {
            auto* f = qobject_cast<QFileDialog*>(&d);
            if (!f) return int(QDialog::Rejected);
            f->selectFile(yol);
            return int(QDialog::Accepted);
        });
        p.ui.dialogs.push_back([](QDialog& d) {
            if (d.objectName() != "TfrmHizliGiris") return int(QDialog::Rejected);
            d.findChild<QPushButton*>("btnSepeteEkle")->click();
            return d.result();
        });
        p.tikla("btnHizliGirisDosya");
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(p.ui.lastMessage(), QString("2 ürün sepete eklendi."));
        QCOMPARE(sepetMiktari(p.db(), p.user().CariKodu, "HZL.ŞAFT-12"), 6.0);
        QCOMPARE(sepetMiktari(p.db(), p.user().CariKodu, "HZL.0986-452.041"), 2.0);
    }
};

QTEST_MAIN(TestHizliGiris)
#include "tst_hizligiris.moc"
