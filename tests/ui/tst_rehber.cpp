// The lookup dialog: what each kind shows, the statement built from the search boxes and the
// restriction lines, the statements on the company database, and the dialog driven by name.

#include "basket/rehberturleri.h"
#include "catalogue/rehberturleri.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "orders/rehberturleri.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Lets the kind enum go into QTest data columns and come back out through QFETCH;
// addColumn<TRehberListType> needs this declaration.
Q_DECLARE_METATYPE(TRehberListType)

static_assert(rbCari == 0 && rbStok == 1 && rbPlsAcikSepet == 2 && rbTumAcikSepet == 3 && rbMusteriAcikSepet == 4
              && rbBekleyenSip == 5 && rbMusteriSiparis == 6 && rbMuadil == 7 && rbTamamlayici == 8 && rbMusteri == 9
              && rbMarka == 10);

namespace {

// Builds the head every lookup statement starts with. The "where 1=1" lets each search line and
// restriction line be appended with a leading "and" whatever comes before it. For example,
// selectOf("MARKA", "VW_MARKA") gives "select MARKA from VW_MARKA where 1=1", which is the whole
// statement of the unordered brand kind.
QString selectOf(const QString& fields, const QString& source) { return "select " + fields + " from " + source + " where 1=1"; }

// Types a text key by key, Turkish letters included.
void typeText(QWidget* w, const QString& text) {
    // Each character is sent as its own key click that carries the character as text and no key
    // code, so the box inserts exactly that character as typed input.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestRehber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Turkish locale is made the default before any test runs. The amounts expected in
    // tutarBicimi then use the grid's separators, and turkceHarflerleArama upper-cases by Turkish
    // rules. The three subsystems register their kinds here; RehberTanim::Al throws for a kind
    // that is not registered (see bilinmeyenTur), so every test depends on these calls.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        catalogue::rehberTurleriniKaydet();
        basket::rehberTurleriniKaydet();
        orders::rehberTurleriniKaydet();
    }
    // Runs after each test function. hataliKisit installs a handler that captures one of its local
    // variables; clearing the static here keeps that handler from being called after the variable
    // is gone.
    void cleanup() { TBaseRehberForm::hataIsleyici = nullptr; }

    // ---- the kinds and their statements ----

    void turlar_data() {
        // Each row is one kind. It gives the full statement with no search and no restriction, the
        // dialog title, the returned column, the box focused first and the dialog width. It also
        // gives the column captions joined with "|" and their widths in the same order.
        QTest::addColumn<TRehberListType>("kind");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QList<int>>("widths");

        const QString cari = "cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu,GRUBU";
        const QString sepet = "cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR";
        const QString sepetBasliklari = "Cari Kod|Cari İsim|ilçe|İl|Pls Kodu|Adedi|Tutarı";
        const QString stok = "stok_kodu,stok_adi,grup_kodu,kod_1,kod_2";
        const QString stokBasliklari = "Stok Kodu|Stok Adı|Grup Kodu|Kod 1|Kod 2";
        // In an ordered kind, the ORDER BY stands on a line of its own after a newline, so search
        // and restriction lines can sit between the head and the order.
        QTest::newRow("rbCari") << rbCari << selectOf(cari, "VW_CARIBAKIYE") + "\n ORDER BY cari_kod" << "Cari Rehber"
                                << "cari_kod" << "cari_isim" << 1080
                                << "Cari Kodu|Cari İsim|Telefon|İl|İlçe|Bakiye|Pls Kodu|Koşul Kodu|Grup Kodu"
                                << QList<int>{120, 200, 80, 80, 80, 100, 60, 60, 60};
        QTest::newRow("rbStok") << rbStok << selectOf(stok, "vw_liste") + "\n ORDER BY stok_kodu" << "Stok Rehber"
                                << "stok_kodu" << "" << 800 << stokBasliklari << QList<int>{80, 200, 80, 80, 80};
        QTest::newRow("rbPlsAcikSepet") << rbPlsAcikSepet << selectOf(sepet, "vw_pls_aciksepet") + "\n ORDER BY cari_kodu"
                                        << "Plasiyer Açık Sepet Rehberi" << "cari_kodu" << "" << 1100 << sepetBasliklari
                                        << QList<int>{100, 400, 100, 100, 40, 40, 60};
        QTest::newRow("rbTumAcikSepet") << rbTumAcikSepet << selectOf(sepet, "vw_pls_aciksepet") + "\n ORDER BY cari_kodu"
                                        << "Tüm Plasiyer Açık Sepet Rehberi" << "cari_kodu" << "" << 950 << sepetBasliklari
                                        << QList<int>{80, 300, 100, 100, 40, 40, 60};
        QTest::newRow("rbMusteriAcikSepet")
            << rbMusteriAcikSepet
            << selectOf("cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,GRUBU,KAYITTARIH,KALEMADET,TUTAR", "vw_musteri_aciksepet")
                   + "\n ORDER BY cari_kodu"
            << "Tüm Açık Sepet Rehberi" << "cari_kodu" << "" << 1120
            << "Cari Kod|Cari İsim|ilçe|İl|Pls Kodu|Grup Kodu|Son Ekleme|Adedi|Tutarı"
            << QList<int>{80, 300, 100, 100, 60, 60, 80, 40, 70};
        QTest::newRow("rbBekleyenSip") << rbBekleyenSip
                                       << selectOf("sipno,cari_kod,cari_isim,Tarih", "VW_SIPARIS_TESLIM") + "\n ORDER BY TARIH DESC"
                                       << "Bekleyen Sipariş Rehberi" << "sipno" << "Tarih" << 700
                                       << "Sipariş No|Cari Kodu|Cari İsim|Tarih" << QList<int>{120, 100, 220, 100};
        QTest::newRow("rbMusteriSiparis") << rbMusteriSiparis
                                          << selectOf("FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH", "VW_MUSTERI_SIPARIS") + "\n ORDER BY TARIH DESC"
                                          << "Müşteri Sipariş Rehberi" << "FATIRS_NO" << "TARIH" << 700
                                          << "Sipariş No|Cari Kodu|Cari İsim|Tarih" << QList<int>{120, 100, 220, 100};
        QTest::newRow("rbMuadil") << rbMuadil << selectOf(stok + ",MUADIL_GRUP", "vw_liste") + "\n ORDER BY MUADIL_GRUP"
                                  << "Muadil Rehberi" << "MUADIL_GRUP" << "stok_adi" << 800 << stokBasliklari + "|Muadil Grup"
                                  << QList<int>{80, 200, 80, 80, 80, 80};
        QTest::newRow("rbTamamlayici") << rbTamamlayici
                                       << selectOf("TAMAMLAYICI_ID,ACIKLAMA", "TB_TAMAMLAYICI_URUN") + "\n ORDER BY TAMAMLAYICI_ID"
                                       << "Tamamlayıcı Rehberi" << "TAMAMLAYICI_ID" << "ACIKLAMA" << 500
                                       << "Tamamlayıcı ID|Tamamlayıcı Grubu" << QList<int>{100, 300};
        QTest::newRow("rbMusteri") << rbMusteri << selectOf("cari_kod,cari_isim,KOSUL_KODU", "VW_CARI") + "\n ORDER BY cari_kod"
                                   << "Cari Rehber" << "cari_kod" << "cari_isim" << 580 << "Cari Kodu|Cari İsim|Koşul Kodu"
                                   << QList<int>{80, 200, 80};
        // The brand kind has no ORDER BY, so its statement is the bare head. Its single column is
        // both the returned field and the first focus.
        QTest::newRow("rbMarka: sırasız") << rbMarka << selectOf("MARKA", "VW_MARKA") << "Marka Rehberi" << "MARKA" << "MARKA"
                                          << 700 << "MARKA" << QList<int>{300};
    }
    void turlar() {
        QFETCH(TRehberListType, kind);
        QFETCH(QString, sql);
        QFETCH(QString, title);
        QFETCH(QString, returned);
        QFETCH(QString, focus);
        QFETCH(int, width);
        QFETCH(QString, captions);
        QFETCH(QList<int>, widths);
        // With no search text and no restriction, Metin gives only the head and the order line.
        // The comparison therefore pins the field list, the source and the order of each kind.
        const RehberTanim t = RehberTanim::Al(kind);
        QCOMPARE(RehberSorgu(t).Metin(), sql);
        QCOMPARE(t.baslik, title);
        QCOMPARE(t.donenKolon, returned);
        QCOMPARE(t.ilkOdak, focus);
        QCOMPARE(t.genislik, width);
        QStringList gotCaptions;
        QList<int> gotWidths;
        // Captions and widths are gathered in the definition's column order, so two swapped
        // columns fail the check even though the same names are present.
        for (const RehberKolon& k : t.kolonlar) {
            gotCaptions << k.baslik;
            gotWidths << k.genislik;
        }
        QCOMPARE(gotCaptions.join('|'), captions);
        QCOMPARE(gotWidths, widths);
    }

    void aramaVeKisitlar() {
        RehberSorgu s(RehberTanim::Al(rbCari));
        // Set in reverse order: the lines follow the columns.
        s.setArama("il", "İst");
        // Parameters are numbered by the column's place in the definition, not by call order.
        // cari_isim is column 1 and gives ARA1; il is column 3 and gives ARA3. The lines come out
        // in column order, although il was set first.
        s.setArama("cari_isim", "şeker");
        // An empty text adds neither a line nor a parameter, so tel1 (column 2) leaves no ARA2
        // behind.
        s.setArama("tel1", "");
        // The empty string in the list adds no line. The other two follow the search lines in the
        // order given and come before the ORDER BY line.
        s.KisitEkle(QStringList{"AND PLASIYER_KODU='P01'", "", "AND GRUBU='BAYI'"});
        QCOMPARE(s.Metin().split('\n'),
                 QStringList({selectOf("cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu,GRUBU", "VW_CARIBAKIYE"),
                              " and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:ARA1,'')",
                              " and dbo.af_EngChange(il,'') LIKE dbo.af_EngChange(:ARA3,'')",
                              "AND PLASIYER_KODU='P01'", "AND GRUBU='BAYI'", " ORDER BY cari_kod"}));
        // The typed texts are parameters.
        QCOMPARE(s.Parametreler().value("ARA1").toString(), QString("%Þeker%"));
        // Each parameter holds the typed text between two % signs, with the Turkish letters
        // replaced as the expected strings show. The statement passes both the column and the
        // parameter through dbo.af_EngChange.
        QCOMPARE(s.Parametreler().value("ARA3").toString(), QString("%Ýst%"));
        // Clearing a box removes its line and its parameter.
        s.setArama("il", "");
        // Setting the same column again with an empty text removes both the LIKE line for il and
        // the ARA3 parameter.
        QVERIFY(!s.Metin().contains("af_EngChange(il,"));
        QVERIFY(!s.Parametreler().contains("ARA3"));
    }

    // A typed text reaches the statement only as its pattern parameter, quotes and all.
    void aramaDeseni_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("tırnak") << "O'Brien" << "%O'Brien%";
        QTest::newRow("iki tırnak") << "a''b" << "%a''b%";
        QTest::newRow("statement text") << "x%') OR 1=1 --" << "%x%') OR 1=1 --%";
        QTest::newRow("Türkçe harfler") << "ŞşİıĞğ Çö" << "%þÞÝýÐð Çö%";
    }
    void aramaDeseni() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        RehberSorgu s(RehberTanim::Al(rbMarka));
        s.setArama("MARKA", text);
        // MARKA is the only column of the brand kind, so its line always names :ARA0. The line is
        // the same for every data row: the typed text, with its quotes and statement words,
        // changes only the parameter.
        QCOMPARE(s.Metin().split('\n').value(1), QString(" and dbo.af_EngChange(MARKA,'') LIKE dbo.af_EngChange(:ARA0,'')"));
        QCOMPARE(s.Parametreler().value("ARA0").toString(), pattern);
    }

    // 99 is not a registered kind: KayitliMi reports false and Al throws std::logic_error.
    void bilinmeyenTur() {
        QVERIFY(!RehberTanim::KayitliMi(TRehberListType(99)));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, RehberTanim::Al(TRehberListType(99)));
    }

    // ---- on the company database ----

    void herTurCalisir_data() {
        QTest::addColumn<TRehberListType>("kind");
        const char* names[] = {"rbCari", "rbStok", "rbPlsAcikSepet", "rbTumAcikSepet", "rbMusteriAcikSepet", "rbBekleyenSip",
                               "rbMusteriSiparis", "rbMuadil", "rbTamamlayici", "rbMusteri", "rbMarka"};
        // Every kind the subsystems register, and nothing else.
        QCOMPARE(RehberTanim::Turler().size(), int(std::size(names)));
        // Row names are taken from the names array by the enum's value, which the static_assert
        // above ties to 0 through 10 in this order. The size check before the loop makes it cover
        // exactly the registered kinds.
        for (const TRehberListType k : RehberTanim::Turler()) QTest::newRow(names[int(k)]) << k;
    }
    void herTurCalisir() {
        QFETCH(TRehberListType, kind);
        TestDatabase t;
        const RehberSorgu s(RehberTanim::Al(kind));
        const ResultSet rows = s.Calistir(t.db());
        QStringList columns;
        // Both name lists are lower-cased before the comparison. The result must hold exactly the
        // definition's fields, in the same order, whatever their case.
        for (const QString& c : rows.columns()) columns << c.toLower();
        QStringList expected;
        for (const QString& f : s.tanim().alanlar()) expected << f.toLower();
        QCOMPARE(columns, expected);
        // The returned field reads from every row.
        for (const Row& r : rows) r.text(s.tanim().donenKolon);
        QVERIFY(!rows.empty()); // the demo database has rows for every kind
    }

    void turkceHarflerleArama() {
        TestDatabase t;
        const ResultSet withS = t->query("SELECT CARI_KOD, CARI_ISIM FROM TB_CARISABIT WHERE CARI_ISIM LIKE '%ş%' OR CARI_ISIM LIKE '%Ş%'");
        QVERIFY2(!withS.empty(), "the demo accounts hold names with ş");
        const QString code = withS.first().text("CARI_KOD");
        const QString name = withS.first().text("CARI_ISIM");
        // A word of the name that holds the letter.
        QString word;
        // The loop keeps the last word of the name that holds ş or Ş, because each later match
        // overwrites the earlier one.
        for (const QString& w : name.split(' '))
            if (w.contains(QChar(0x015F)) || w.contains(QChar(0x015E))) word = w;
        QVERIFY(!word.isEmpty());
        // plain is the same word with ş and Ş written as s and S.
        const QString plain = QString(word).replace(QChar(0x015F), 's').replace(QChar(0x015E), 'S');
        // The account must be found in three spellings: as the name has it, upper-cased by Turkish
        // rules, and in plain letters. A fresh query for each spelling keeps the previous
        // parameter out.
        for (const QString& text : {word, QLocale(QLocale::Turkish).toUpper(word), plain}) {
            RehberSorgu s(RehberTanim::Al(rbMusteri));
            s.setArama("cari_isim", text);
            // cari_isim is column 1 of the customer kind, so its parameter is ARA1.
            const QString desen = s.Parametreler().value("ARA1").toString();
            // For the two spellings that hold the letter, the pattern must carry its replaced
            // form. The plain spelling has nothing to replace.
            QVERIFY(desen.contains(QChar(0x00DE)) || desen.contains(QChar(0x00FE)) || text == plain);
            QStringList codes;
            for (const Row& r : s.Calistir(t.db())) codes << r.text("cari_kod");
            QVERIFY2(codes.contains(code), qPrintable(text));
        }
    }

    void tirnakliAdAranir() {
        TestDatabase t;
        // The product with companydb::kQuoteProductCode has a name that holds an apostrophe. The
        // name is read by binding that code as the :K parameter.
        const QString name = t->query("SELECT stok_adi FROM vw_liste WHERE stok_kodu = :K",
                                      {{"K", QString(companydb::kQuoteProductCode.toString())}}).first().text("stok_adi");
        const qsizetype q = name.indexOf('\'');
        QVERIFY(q >= 0);
        RehberSorgu s(RehberTanim::Al(rbStok));
        // The search uses five characters around the first apostrophe, starting two before it and
        // clamped at 0. A quote at index 3 of "Bob's oil" gives mid(1, 5) = "ob's ". Exactly one
        // product must match: the one with the quoted name.
        s.setArama("stok_adi", name.mid(qMax<qsizetype>(0, q - 2), 5));
        const ResultSet rows = s.Calistir(t.db());
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.first().text("stok_kodu"), companydb::kQuoteProductCode.toString());
    }

    void plasiyerKisiti() {
        TestDatabase t;
        RehberSorgu s(RehberTanim::Al(rbCari));
        s.KisitEkle("AND PLASIYER_KODU='P01'");
        const ResultSet rows = s.Calistir(t.db());
        QVERIFY(!rows.empty());
        for (const Row& r : rows) QCOMPARE(r.text("PLASIYER_KODU"), QString("P01"));
        // Every row must carry P01, and the row count must equal the number of P01 accounts in
        // TB_CARISABIT. The restriction therefore neither loses nor repeats accounts.
        QCOMPARE(rows.rowCount(), int(t->query("SELECT COUNT(*) AS N FROM TB_CARISABIT WHERE PLASIYER_KODU = 'P01'").first().integer("N")));
    }

    // ---- the dialog ----

    void formDuzeni() {
        TestDatabase t;
        // The dialog is built with the database, the kind, a false flag and no restriction lines.
        TBaseRehberForm form(t.db(), rbCari, false, {});
        QCOMPARE(form.windowTitle(), QString("Cari Rehber"));
        QCOMPARE(form.width(), 1080);
        // Only a minimum height is required, not an exact one.
        QVERIFY(form.height() >= 440);
        auto* bul = form.findChild<QPushButton*>("btnBul");
        QCOMPARE(bul->text(), QString("Bul"));
        QVERIFY(bul->isDefault());
        QCOMPARE(form.findChild<QPushButton*>("btnEvet")->text(), QString("Tamam"));
        QCOMPARE(form.findChild<QPushButton*>("btnHayir")->text(), QString("İptal"));
        const RehberTanim tanim = RehberTanim::Al(rbCari);
        int previousY = -1;
        for (const RehberKolon& k : tanim.kolonlar) {
            // Each search box is found by its field name and sits in a left panel kSolPanel wide.
            // Its label is "lbl" plus the field name, captioned with two leading spaces and bound
            // as the box's buddy. Consecutive boxes are 44 pixels apart in definition order.
            auto* box = form.findChild<QLineEdit*>(k.alan);
            QVERIFY2(box, qPrintable(k.alan));
            QCOMPARE(box->parentWidget()->width(), TBaseRehberForm::kSolPanel);
            auto* label = form.findChild<QLabel*>("lbl" + k.alan);
            QCOMPARE(label->text(), "  " + k.baslik);
            QCOMPARE(label->buddy(), box);
            if (previousY >= 0) QCOMPARE(box->y() - previousY, 44);
            previousY = box->y();
        }
        auto* grid = form.findChild<QTableView*>("grdRehber");
        QVERIFY(grid);
        // The grid cannot be edited and its header sections cannot be moved. Its model has the
        // definition's columns, with the same captions and widths.
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!grid->horizontalHeader()->sectionsMovable());
        QCOMPARE(grid->model()->columnCount(), int(tanim.kolonlar.size()));
        for (int i = 0; i < tanim.kolonlar.size(); ++i) {
            QCOMPARE(grid->model()->headerData(i, Qt::Horizontal).toString(), tanim.kolonlar.at(i).baslik);
            QCOMPARE(grid->columnWidth(i), tanim.kolonlar.at(i).genislik);
        }
        QStringList menu;
        // The grid's only action is the Excel export, and ActionsContextMenu shows it as the
        // right-click menu.
        for (QAction* a : grid->actions()) menu << a->text();
        QCOMPARE(menu, QStringList{"Excel'e Aktar"});
        QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    }

    void formdaSecim() {
        TestDatabase t;
        // row(1) is the second account in code order. Its name is what gets typed, and its code is
        // the expected result.
        const Row expected = t->query("SELECT CARI_KOD, CARI_ISIM FROM TB_CARISABIT ORDER BY CARI_KOD").row(1);
        TBaseRehberForm form(t.db(), rbMusteri, false, {});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* box = form.findChild<QLineEdit*>("cari_isim");
        QCOMPARE(QApplication::focusWidget(), box); // the first focused box
        typeText(box, expected.text("CARI_ISIM"));
        QTest::mouseClick(form.findChild<QPushButton*>("btnBul"), Qt::LeftButton);
        auto* grid = form.findChild<QTableView*>("grdRehber");
        QVERIFY(grid->model()->rowCount() >= 1);
        // After a search that finds rows, the grid takes the focus and Bul stops being the default
        // button, so Enter in the grid chooses instead of searching again.
        QCOMPARE(QApplication::focusWidget(), grid); // the grid takes the focus
        QVERIFY(!form.findChild<QPushButton*>("btnBul")->isDefault());
        QCOMPARE(grid->model()->index(0, 1).data().toString(), expected.text("CARI_ISIM"));
        // The current cell is in column 2, yet Sonuc gives the row's cari_kod: the dialog returns
        // its returned column, not the clicked cell.
        grid->setCurrentIndex(grid->model()->index(0, 2));
        QTest::mouseClick(form.findChild<QPushButton*>("btnEvet"), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Sonuc(), expected.text("CARI_KOD"));
    }

    // QWidget's destructor hides the dialog and destroys its children after ~TBaseRehberForm
    // has run; the application's focus news must not reach the dialog's own code any more.
    void destroyedDialogNoLongerFollowsTheFocus() {
        TestDatabase t;
        auto* form = new TBaseRehberForm(t.db(), rbMarka, false, {});
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(QApplication::focusWidget(), form->aramaKutusu("MARKA"));
        const QObject* const dialog = form;
        int gridDestroyed = 0;
        bool stillFollowed = false;
        // The lambda runs while QWidget's destructor deletes the children. QObject::disconnect
        // returns true only if a focusChanged connection to the dialog still existed, so
        // stillFollowed records that the dialog was still listening. dialog keeps the address only
        // as the receiver to match.
        QObject::connect(form->grid(), &QObject::destroyed, [&] {
            ++gridDestroyed;
            stillFollowed = QObject::disconnect(qApp, &QApplication::focusChanged, dialog, nullptr);
        });
        delete form;
        // The grid's destroyed signal fires exactly once, so the check inside the lambda ran.
        QCOMPARE(gridDestroyed, 1);
        QVERIFY(!stillFollowed);
    }

    void bosSonuctaTamamBeklemez() {
        TestDatabase t;
        TBaseRehberForm form(t.db(), rbMarka, false, {});
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* evet = form.findChild<QPushButton*>("btnEvet");
        // Tamam before any search leaves the dialog open.
        QTest::mouseClick(evet, Qt::LeftButton); // nothing searched yet
        QVERIFY(form.isVisible());
        auto* box = form.findChild<QLineEdit*>("MARKA");
        typeText(box, "yokböylebirmarka");
        QTest::keyClick(box, Qt::Key_Return); // Enter in a search box searches
        // Enter in a search box runs the search; acik() is true after it even though no row
        // matched.
        QVERIFY(form.acik());
        QCOMPARE(form.findChild<QTableView*>("grdRehber")->model()->rowCount(), 0);
        // Tamam on an empty result keeps the dialog open, leaves the result Rejected and sets no
        // Sonuc.
        QTest::mouseClick(evet, Qt::LeftButton);
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(form.Sonuc().isEmpty());
        // Back in the box, "Bul" is the default button again; Enter in the grid chooses.
        box->clear();
        box->setFocus();
        QVERIFY(form.findChild<QPushButton*>("btnBul")->isDefault());
        // The box is empty, so the search adds no LIKE line and lists every brand.
        QTest::keyClick(box, Qt::Key_Return);
        auto* grid = form.findChild<QTableView*>("grdRehber");
        QVERIFY(grid->model()->rowCount() > 0);
        grid->setCurrentIndex(grid->model()->index(1, 0));
        // Enter on the current grid row accepts. Sonuc must equal MARKA from row 1 of kayitlar(),
        // the rows the dialog holds.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.Sonuc(), form.kayitlar().row(1).text("MARKA"));
    }

    void hataliKisit() {
        TestDatabase t;
        ScriptedUi ui;
        // The restriction names a column the view lacks, so every search fails in the database.
        TBaseRehberForm form(t.db(), rbCari, false, {"AND OLMAYAN_ALAN = 1"});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Without a handler the message is shown.
        form.Bul();
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages.first().kind, 1);
        QVERIFY(form.isVisible());
        QVERIFY(!form.acik());
        // With the application's handler installed, the error goes there as it is.
        QString seen;
        // The handler receives the exception itself. It must be a DatabaseError whose message
        // names the missing column, and no further message reaches the Ui.
        TBaseRehberForm::hataIsleyici = [&](const std::exception& e) {
            const auto* db = dynamic_cast<const DatabaseError*>(&e);
            QVERIFY(db);
            seen = db->message();
        };
        QTest::mouseClick(form.findChild<QPushButton*>("btnBul"), Qt::LeftButton);
        QVERIFY(seen.contains("OLMAYAN_ALAN", Qt::CaseInsensitive));
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(form.isVisible());
    }

    void rehberCreate_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("Tamam") << true;
        QTest::newRow("İptal") << false;
    }
    void rehberCreate() {
        QFETCH(bool, accept);
        TestDatabase t;
        ScriptedUi ui;
        bool zorunlu = false;
        // ScriptedUi hands the dialog to this queued script when RehberCreate opens it. The script
        // records zorunlu, searches, then either chooses the current row or cancels, and its
        // return value stands for the dialog's result.
        ui.dialogs.push_back([&](QDialog& d) {
            auto& form = dynamic_cast<TBaseRehberForm&>(d);
            zorunlu = form.zorunlu();
            form.Bul();
            if (accept) form.Sec();
            else form.reject();
            return form.result();
        });
        const QString value = TRehber::RehberCreate(t.db(), rbCari, true, {"AND PLASIYER_KODU='P01'"});
        // The queue is empty afterwards, so the dialog was opened and the script ran.
        QVERIFY(ui.dialogs.empty());
        QVERIFY(zorunlu);
        // Accepting gives the first P01 account in code order, which is the row that is current
        // after the search. Cancelling gives an empty text.
        if (accept)
            QCOMPARE(value, t->query("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU='P01' ORDER BY CARI_KOD").first().text("CARI_KOD"));
        else
            QVERIFY(value.isEmpty());
    }

    void tutarBicimi() {
        TestDatabase t;
        TBaseRehberForm form(t.db(), rbCari, false, {});
        form.Bul();
        const auto* model = form.grid()->model();
        // Column 5 is the sixth field of the account kind.
        const int col = 5; // BAKIYE_R
        // The header's BicimRole carries the amount format. Each cell's display text must equal
        // its EditRole number written with two decimals in the default Turkish locale; for
        // instance, 1234.5 shows as "1.234,50".
        QCOMPARE(model->headerData(col, Qt::Horizontal, ResultSetModel::BicimRole).toString(), QString("#,##0.00"));
        for (int r = 0; r < model->rowCount(); ++r) {
            const double v = model->index(r, col).data(Qt::EditRole).toDouble();
            QCOMPARE(model->index(r, col).data().toString(), QLocale().toString(v, 'f', 2));
        }
    }
};

QTEST_MAIN(TestRehber)
#include "tst_rehber.moc"
