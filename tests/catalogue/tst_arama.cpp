// The product search without its screen: parameters, criterion test, messages, log row and
// history; the stock and price hints with their colours; the column layout of the grid.

#include "catalogue/arama.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/kolonayar.h"
#include "catalogue/kolonduzeni.h"
#include "ui/grid/stokipucu.h"
#include "core/properties.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "ui/grid/gridikonlari.h"
#include "ui/grid/urunhucresi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QAbstractItemModelTester>
#include <QTest>
#include <QToolTip>

// Registers the criteria type with Qt's metatype system so it can serve as a QTest data column and
// be read with `QFETCH`.
Q_DECLARE_METATYPE(AramaKriterleri)

namespace {

// Criteria that hold only the quick-search text.
AramaKriterleri metin(const QString& t) {
    AramaKriterleri k;
    k.hizliArama = t;
    return k;
}

} // namespace

// The search page inside a stand-in tabArama page.
struct Sayfa {
    TestDatabase t;
    ScriptedUi ui;
    TProperties p;
    TProgramUser u;
    // Named "tabArama" and made the page's parent; `pageControls` checks that parenthood.
    QWidget tab;
    // Owned by `tab` through Qt parenting. Because `tab` is declared after the database, UI,
    // properties and session, the page is deleted before any of them.
    AramaSayfasi* s;
    // Declared after `s` and so destroyed before it. It checks the model's signals and internal
    // consistency for the whole test and reports any breach as a QtTest failure.
    std::unique_ptr<QAbstractItemModelTester> tester;
    QStringList eklenen;
    explicit Sayfa(bool salesman = false) : u(salesman ? DemoPlasiyerOturumu() : DemoMusteriOturumu()) {
        tab.setObjectName("tabArama");
        s = new AramaSayfasi(t.db(), p, u, ui, &tab);
        tester = std::make_unique<QAbstractItemModelTester>(s->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The page acts as if its search tab is the current one. `searchRunsOneStatementAndLogs`
        // shows that messages depend on this.
        s->aramaSekmesiAktif = [] { return true; };
        // Records every product code the page asks to add to the basket, in order.
        QObject::connect(s, &AramaSayfasi::siparisEkleIstendi, [this](const QString& k) { eklenen << k; });
    }
    template <class T> T* w(const char* name) {
        T* x = s->findChild<T*>(name);
        if (!x) qFatal("no control %s", name);
        return x;
    }
    // Always the first stock code in code order, so repeated calls within a test give the same
    // product.
    QString birStokKodu() { return t->query("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU").first().text(0); }
    // Always returns true so callers can wrap it in `QVERIFY`. The search result is checked
    // separately.
    bool ara(const QString& metin) {
        w<QLineEdit>("edtHizliArama")->setText(metin);
        QTest::mouseClick(w<QPushButton>("btnBul"), Qt::LeftButton);
        return true;
    }
};

class TestArama : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // ---- statement and parameters ----

    void statement() {
        // Fourteen named parameters in a fixed order. `parameters` checks that the parameter list
        // has the same length and the same first and last names.
        QCOMPARE(arama::AramaMetni(false), "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                                           ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
        // The catalogue view calls the other procedure with the same parameter list.
        QVERIFY(arama::AramaMetni(true).startsWith("EXEC ap_ListeNew :METIN,"));
    }

    void parameters_data() {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<AramaKriterleri>("k");
        QTest::addColumn<bool>("salesman");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QVariant>("expected");

        AramaKriterleri bos;
        AramaKriterleri ana;
        // Comma expressions: every field assignment on the line runs, from left to right.
        ana.anaIndex = 2, ana.anaDeger = "FRN", ana.anaMetin = "Fren";
        AramaKriterleri anaBlank;
        // A selected first item whose value is blank. For the main group this reads like no
        // selection.
        anaBlank.anaIndex = 0, anaBlank.anaDeger = " ", anaBlank.anaMetin = " ";
        AramaKriterleri alt;
        alt.alt1Index = 0, alt.alt1Deger = "FRN01", alt.alt2Index = 1, alt.alt2Deger = "X2";
        AramaKriterleri durumBlank;
        durumBlank.durumIndex = 0;
        AramaKriterleri durum5;
        durum5.durumIndex = 5;
        AramaKriterleri full = metin("FİLTRE");
        full.marka = "BOSCH", full.aracMarka = "FORD", full.aracModel = "FOCUS", full.muadil = "77",
        full.tamamlayici = " ('A','B')", full.kampanya = true, full.yeni = true;
        AramaKriterleri gizli = ana;
        // Extra filters that only some editions use, mapping them onto the group parameters.
        gizli.ldYedek = true, gizli.grupKodu = "G1", gizli.orjinalKodu = "OR1";

        const QString m = "Merivan";
        QTest::newRow("METIN") << m << full << false << "METIN" << QVariant("FİLTRE");
        QTest::newRow("MARKA") << m << full << false << "MARKA" << QVariant("BOSCH");
        QTest::newRow("CARIKOD") << m << full << false << "CARIKOD" << QVariant(companydb::kDemoCustomerCode.toString());
        QTest::newRow("ARACMARKA") << m << full << false << "ARACMARKA" << QVariant("FORD");
        QTest::newRow("ARACMODEL") << m << full << false << "ARACMODEL" << QVariant("FOCUS");
        QTest::newRow("MUADIL") << m << full << false << "MUADIL" << QVariant("77");
        QTest::newRow("TAMAMLAYICI") << m << full << false << "TAMAMLAYICI" << QVariant(" ('A','B')");
        QTest::newRow("KMP") << m << full << false << "KMP" << QVariant(true);
        QTest::newRow("YENI off") << m << bos << false << "YENI" << QVariant(false);
        QTest::newRow("ISPLASIYER customer") << m << bos << false << "ISPLASIYER" << QVariant(false);
        QTest::newRow("ISPLASIYER salesman") << m << bos << true << "ISPLASIYER" << QVariant(true);
        QTest::newRow("ANAGRUP none") << m << bos << false << "ANAGRUP" << QVariant(QString());
        QTest::newRow("ANAGRUP blank item") << m << anaBlank << false << "ANAGRUP" << QVariant(QString());
        // The main group becomes a prefix match: value "FRN" is sent as "FRN%".
        QTest::newRow("ANAGRUP item") << m << ana << false << "ANAGRUP" << QVariant("FRN%");
        QTest::newRow("ALTGRUP1 none") << m << bos << false << "ALTGRUP1" << QVariant(QString());
        QTest::newRow("ALTGRUP1 item") << m << alt << false << "ALTGRUP1" << QVariant("FRN01");
        QTest::newRow("ALTGRUP2 item") << m << alt << false << "ALTGRUP2" << QVariant("X2");
        QTest::newRow("STOKDURUM none") << m << bos << false << "STOKDURUM" << QVariant(QString());
        // The blank status item sends a single space. Its absence sends an empty string, and index
        // 5 sends "S5".
        QTest::newRow("STOKDURUM blank") << m << durumBlank << false << "STOKDURUM" << QVariant(" ");
        QTest::newRow("STOKDURUM Yok") << m << durum5 << false << "STOKDURUM" << QVariant("S5");
        // This edition ignores the hidden filters.
        QTest::newRow("Merivan ANAGRUP") << m << gizli << false << "ANAGRUP" << QVariant("FRN%");
        // For the edition named in these rows the extra filters leave both sub-group parameters
        // empty, even though they are set.
        QTest::newRow("Merivan ALTGRUP1") << m << gizli << false << "ALTGRUP1" << QVariant(QString());
        QTest::newRow("Merivan ALTGRUP2") << m << gizli << false << "ALTGRUP2" << QVariant(QString());
        // The other editions use the extra filters instead of the group choices. The rows fix
        // exactly which parameter gets "E", the original code or the group code, and one edition
        // even empties the main group.
        QTest::newRow("Kelbrin ALTGRUP2") << "Kelbrin" << gizli << false << "ALTGRUP2" << QVariant("E");
        QTest::newRow("Ozvelt ALTGRUP1") << "Ozvelt" << gizli << false << "ALTGRUP1" << QVariant("E");
        QTest::newRow("Ozvelt ALTGRUP2") << "Ozvelt" << gizli << false << "ALTGRUP2" << QVariant("E");
        QTest::newRow("Tundrax ANAGRUP") << "Tundrax" << gizli << false << "ANAGRUP" << QVariant("OR1");
        QTest::newRow("Pravoli ALTGRUP1") << "Pravoli" << gizli << false << "ALTGRUP1" << QVariant("G1");
        QTest::newRow("Pravoli empty") << "Pravoli" << ana << false << "ANAGRUP" << QVariant(QString());
    }
    void parameters() {
        QFETCH(QString, edition);
        QFETCH(AramaKriterleri, k);
        QFETCH(bool, salesman);
        QFETCH(QString, param);
        QFETCH(QVariant, expected);
        TProperties p;
        p.FCompanyBr = edition;
        const Params ps = arama::AramaParametreleri(k, salesman ? DemoPlasiyerOturumu() : DemoMusteriOturumu(), p);
        // Whatever the edition and criteria, the list always has fourteen entries, from METIN to
        // ISPLASIYER.
        QCOMPARE(ps.items().size(), size_t(14));
        QCOMPARE(ps.items().front().first, QString("METIN"));
        QCOMPARE(ps.items().back().first, QString("ISPLASIYER"));
        QVERIFY(ps.contains(param));
        QCOMPARE(ps.value(param), expected);
    }

    // ---- criterion test, messages, log text ----

    void criterion_data() {
        QTest::addColumn<AramaKriterleri>("k");
        QTest::addColumn<bool>("expected");
        QTest::newRow("nothing") << AramaKriterleri() << false;
        QTest::newRow("text") << metin("A") << true;
        AramaKriterleri k;
        // A selected main group counts through its text, even when that text is a single space.
        k.anaIndex = 0, k.anaMetin = " ";
        QTest::newRow("main group blank item text") << k << true;
        k = {};
        // The status combo counts through its index alone, unlike the sub-group checked below.
        k.durumIndex = 0;
        QTest::newRow("status blank item") << k << true;
        k = {};
        k.kampanya = true;
        QTest::newRow("campaign") << k << true;
        k = {};
        k.ldYedek = true;
        QTest::newRow("LD spare") << k << true;
        k = {};
        k.tamamlayici = " ('X')";
        QTest::newRow("complements") << k << true;
        k = {};
        k.grupKodu = "E";
        QTest::newRow("group code") << k << true;
        k = {};
        k.alt1Index = 0; // a selection without text does not count
        QTest::newRow("sub group index only") << k << false;
    }
    void criterion() {
        QFETCH(AramaKriterleri, k);
        QFETCH(bool, expected);
        QCOMPARE(arama::KriterVar(k), expected);
    }

    void noResultMessage_data() {
        QTest::addColumn<AramaKriterleri>("k");
        QTest::addColumn<QString>("expected");
        AramaKriterleri k;
        k.anaIndex = 1, k.anaDeger = "FRN", k.anaMetin = "Fren";
        // With only a main group there is no no-result message at all.
        QTest::newRow("main group alone") << k << QString();
        QTest::newRow("text") << metin("BALATA") << QString(" BALATA aramalı  ürün bulunamadı.. ");
        k = metin("BALATA");
        k.marka = "BOSCH", k.kampanya = true, k.yeni = true;
        // Pieces appear as brand, campaign, new and then the text, each followed by a double
        // space.
        QTest::newRow("all pieces") << k
                                    << QString("BOSCH Markalı  Kampanyalı  Yeni  BALATA aramalı  ürün bulunamadı.. ");
    }
    void noResultMessage() {
        QFETCH(AramaKriterleri, k);
        QFETCH(QString, expected);
        QCOMPARE(arama::SonucYokMesaji(k), expected);
    }

    void criteriaText_data() {
        QTest::addColumn<AramaKriterleri>("k");
        QTest::addColumn<QString>("expected");
        AramaKriterleri k;
        k.durumIndex = 0;
        // The blank status item counts as a criterion but adds nothing to the log text.
        QTest::newRow("status blank item") << k << QString();
        k.durumIndex = 3;
        QTest::newRow("status") << k << QString("[Stok Durumu]->{Tedarik Sürecinde} ");
        k = {};
        k.anaIndex = 0, k.anaMetin = " ";
        QTest::newRow("main group blank") << k << QString("[Ana Ürün Grubu]->{ } ");
        k = metin("X1");
        k.aracMarka = "FORD", k.aracModel = "FOCUS", k.durumIndex = 1, k.marka = "BOSCH", k.anaMetin = "Fren",
        k.alt1Metin = "Disk", k.alt2Metin = "Ön", k.kampanya = true, k.yeni = true, k.muadil = "5", k.orjinalKodu = "O",
        k.grupKodu = "G", k.tamamlayici = " ('A')";
        // Parts come in this fixed order, each written as "[label]->{value} ". Flags show as "x".
        // The complements filter is set here but does not appear in the text.
        QTest::newRow("every part in order")
            << k
            << QString("[Hızlı Arama]->{X1} [Araç Marka]->{FORD} [Araç Model]->{FOCUS} [Stok Durumu]->{Var} "
                       "[Tedarikçi]->{BOSCH} [Ana Ürün Grubu]->{Fren} [Alt Ürün Grubu 1]->{Disk} [Alt Ürün Grubu 2]->{Ön} "
                       "[Kampanya]->{x} [Yeni]->{x} [Muadil]->{5} [Orjinal Kodu]->{O} [Grup Kodu]->{G} ");
    }
    void criteriaText() {
        QFETCH(AramaKriterleri, k);
        QFETCH(QString, expected);
        QCOMPARE(arama::KriterMetni(k), expected);
    }

    void activeTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("minutes");
        QTest::newRow("zero") << "00:00:00" << 0.0;
        // Only hours and minutes count: 00:05:59 gives 5, and 02:03:10 gives 2 × 60 + 3 = 123.
        // Unreadable text gives 0.
        QTest::newRow("seconds dropped") << "00:05:59" << 5.0;
        QTest::newRow("hours") << "02:03:10" << 123.0;
        QTest::newRow("unreadable") << "" << 0.0;
    }
    void activeTime() {
        QFETCH(QString, text);
        QFETCH(double, minutes);
        QCOMPARE(arama::AktifSureDakika(text), minutes);
    }

    // ---- history ----

    void history() {
        AramaGecmisi g;
        // Twenty-two searches; only the newest twenty-one are kept, so S1 drops out.
        for (int i = 1; i <= 22; ++i) g.ekle(AramaGecmisKaydi::from(metin(QString("S%1").arg(i))));
        // After the reset the next `onceki` returns the newest entry. Each later call steps one
        // entry older and wraps from the oldest back to the newest.
        g.imleciSifirla();
        QCOMPARE(g.onceki().hizliArama, QString("S22")); // the latest first
        QCOMPARE(g.onceki().hizliArama, QString("S21"));
        // Eighteen presses walk from S20 down to S3, which makes the next press the twenty-first.
        for (int i = 3; i < 21; ++i) g.onceki();
        QCOMPARE(g.onceki().hizliArama, QString("S2")); // 21st press: the oldest kept; S1 is gone
        QCOMPARE(g.onceki().hizliArama, QString("S22")); // wraps
    }

    void historyEntryKeepsFilters() {
        AramaKriterleri k = metin("A");
        k.kampanya = true, k.durumIndex = 4, k.marka = "M", k.aracMarka = "AM", k.aracModel = "MD", k.orjinalKodu = "O",
        k.grupKodu = "G", k.anaIndex = 2, k.muadil = "9";
        // An entry copies every filter field. Fields never set, such as `yeni`, come back at their
        // defaults.
        const AramaGecmisKaydi e = AramaGecmisKaydi::from(k);
        QCOMPARE(e.durumIndex, 4);
        QCOMPARE(e.aracModel, QString("MD"));
        QCOMPARE(e.grupKodu, QString("G"));
        QVERIFY(e.kampanya && !e.yeni);
    }

    // ---- the search action ----

    void noSearchRight() {
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        // A customer without the search right gets a kind-1 message and `YetkiYok`, and no
        // statement is run.
        u.Aramayapsin = false;
        TArama a(t.db(), u, p, ui);
        t->clearStatementLog();
        const auto s = a.ara(metin("X"));
        QVERIFY(s.durum == TArama::Durum::YetkiYok);
        QCOMPARE(ui.lastMessage(), QString("Arama yapma yetkiniz bulunmamaktadır"));
        QCOMPARE(ui.messages.back().kind, 1);
        QVERIFY(t->statementLog().empty());
        // A salesman searches whatever the flag says.
        TProgramUser pl = DemoPlasiyerOturumu();
        QVERIFY(TArama(t.db(), pl, p, ui).yetkiVar());
    }

    void noCriterion() {
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        TArama a(t.db(), u, p, ui);
        // Moves the history cursor so the check below can show that a refused search resets it to
        // 0.
        a.gecmis().onceki(); // cursor moved
        t->clearStatementLog();
        const auto s = a.ara(AramaKriterleri());
        // An empty search is refused before the database is touched: kind-1 message, no
        // statements.
        QVERIFY(s.durum == TArama::Durum::KriterYok);
        QCOMPARE(ui.lastMessage(), QString("En az bir kriter seçmelisiniz..."));
        QCOMPARE(ui.messages.back().kind, 1);
        QVERIFY(t->statementLog().empty());
        QCOMPARE(a.gecmis().imlec(), 0);
    }

    void logRow_data() {
        QTest::addColumn<bool>("salesman");
        QTest::addColumn<QString>("kullid");
        QTest::newRow("customer") << false << companydb::kDemoCustomerCode.toString();
        QTest::newRow("salesman") << true << companydb::kDemoSalesmanCode.toString();
    }
    void logRow() {
        QFETCH(bool, salesman);
        QFETCH(QString, kullid);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = salesman ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        TArama a(t.db(), u, p, ui);
        // Fixed connection id and active time let the log row be found and give an exact
        // AKTIFSURE: 01:02:03 → 62 minutes.
        a.baglantiId = [] { return qint64(4711); };
        a.aktifSure = [] { return QString("01:02:03"); };
        AramaKriterleri k = metin("ZZ");
        k.kampanya = true;
        a.logYaz(k, 12);
        const ResultSet r = t->query("SELECT KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID FROM TB_ARAMA WHERE LOGINID=4711");
        QCOMPARE(r.rowCount(), 1);
        const Row row = r.first();
        // KULLID is the session's own code, customer or salesman. TERMINALNO is 1, and KISIT1 is
        // the criteria text built by `KriterMetni`.
        QCOMPARE(row.text("KULLID"), kullid);
        QCOMPARE(row.integer("TERMINALNO"), 1);
        QCOMPARE(row.text("KISIT1"), QString("[Hızlı Arama]->{ZZ} [Kampanya]->{x} "));
        QCOMPARE(row.integer("SONUC"), 12);
        QCOMPARE(row.number("AKTIFSURE"), 62.0);
        QCOMPARE(row.integer("LOGINID"), 4711);
    }

    void searchRunsOneStatementAndLogs() {
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        TArama a(t.db(), u, p, ui);
        t->clearStatementLog();
        TArama::Sonuc s;
        // A text that matches nothing still completes as `Tamam`, with zero rows and the no-result
        // message.
        s = a.ara(metin("YOKBOYLEBIRURUNXYZ"));
        QVERIFY(s.durum == TArama::Durum::Tamam);
        QCOMPARE(s.satirlar.rowCount(), 0);
        QCOMPARE(ui.lastMessage(), QString(" YOKBOYLEBIRURUNXYZ aramalı  ürün bulunamadı.. "));
        // Exactly two statements: the search itself first, then the log insert, whose SONUC
        // records the 0.
        QCOMPARE(t->statementLog().size(), size_t(2));
        QCOMPARE(t->statementLog()[0].text, arama::AramaMetni(false));
        QCOMPARE(t->query("SELECT SONUC FROM TB_ARAMA ORDER BY INCKEYNO DESC").first().integer("SONUC"), 0);
        // Index 20 holds the newest history entry.
        QCOMPARE(a.gecmis().kayit(20).hizliArama, QString("YOKBOYLEBIRURUNXYZ"));

        // Through the equivalents: no history entry, no message when the tab is elsewhere.
        AramaKriterleri m;
        // An equivalents search run through the second argument, with false. The checks show that
        // it neither adds a history entry nor shows a message.
        m.muadil = "-1";
        ui.messages.clear();
        a.ara(m, false);
        QCOMPARE(a.gecmis().kayit(20).hizliArama, QString("YOKBOYLEBIRURUNXYZ"));
        QVERIFY(ui.messages.isEmpty());
    }

    // ---- stock status and price hints ----

    void statusTooltip_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tip");
        // Each status code maps to the text shown beside its icon and to a customer tooltip.
        QTest::newRow("1VAR") << "1VAR" << true << "Var" << "Stok Var";
        QTest::newRow("5YOK") << "5YOK" << true << "Yok" << "Stok Yok";
        QTest::newRow("2KRT") << "2KRT" << true << "Kritik" << "Stok Kritik Miktarda";
        QTest::newRow("3YOL") << "3YOL" << true << "Tedarik Sürecinde" << "Stok Tedarik Sürecinde";
        QTest::newRow("4SU") << "4SU" << true << "Sipariş ile" << "Sipariş Üzerine Getirtilir.";
        QTest::newRow("3ARA") << "3ARA" << true << "Arayınız !!" << "Arayınız..";
        QTest::newRow("3MAL") << "3MAL" << true << "Toplama Aşamasında" << "Mal Kabul Aşamasında.";
        QTest::newRow("3TOP first") << "3TOP" << true << "Fabrikada var" << "Fabrikada var.";
        // "3TOP" has a tooltip only in the first status column. Unknown codes give empty text for
        // both.
        QTest::newRow("3TOP other") << "3TOP" << false << "Fabrikada var" << "";
        QTest::newRow("unknown") << "XX" << true << "" << "";
    }
    void statusTooltip() {
        QFETCH(QString, code);
        QFETCH(bool, first);
        QFETCH(QString, icon);
        QFETCH(QString, tip);
        QCOMPARE(stokipucu::DurumAciklamasi(code), icon);
        QCOMPARE(stokipucu::DurumMusteriIpucu(code, first), tip);
    }

    void statusTooltipByUser_data() {
        QTest::addColumn<bool>("salesman");
        QTest::addColumn<bool>("yolda");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("openOrders");
        // A customer's tooltip never needs a statement. A salesman's reads open orders for "3YOL"
        // in the first column, or for any code there when `YoldaSiparisMiktari` is on. In other
        // columns the salesman gets the plain customer text.
        QTest::newRow("customer 3YOL") << false << true << 0 << "3YOL" << false;
        QTest::newRow("salesman 1VAR") << true << false << 0 << "1VAR" << false;
        QTest::newRow("salesman 3YOL") << true << false << 0 << "3YOL" << true;
        QTest::newRow("salesman yolda 1VAR") << true << true << 0 << "1VAR" << true;
        QTest::newRow("salesman second column 3YOL") << true << true << 1 << "3YOL" << false;
    }
    void statusTooltipByUser() {
        QFETCH(bool, salesman);
        QFETCH(bool, yolda);
        QFETCH(int, column);
        QFETCH(QString, code);
        QFETCH(bool, openOrders);
        TestDatabase t;
        TProperties p;
        p.YoldaSiparisMiktari = yolda;
        const TProgramUser u = salesman ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        TStokIpucu h(t.db(), u, p);
        t->clearStatementLog();
        // "YOK-STOK" has no order rows, so reading open orders gives two empty parts joined by
        // "\r".
        const QString tip = h.durumIpucu(column, code, "YOK-STOK");
        if (openOrders) {
            QCOMPARE(tip, QString("\r")); // no open orders: two empty parts
            QCOMPARE(t->statementLog().size(), size_t(2));
        } else {
            QCOMPARE(tip, stokipucu::DurumMusteriIpucu(code, column == 0));
            QVERIFY(t->statementLog().empty());
        }
    }

    void openOrderText() {
        TestDatabase t;
        TProperties p;
        const QString kod = "OPEN-ORDER-TEST";
        const char* ins = "INSERT INTO TBLSIPATRA(SUBE_KODU,STOK_KODU,STHAR_TARIH,STHAR_GCMIK,STHAR_GCKOD,STHAR_HTUR,"
                          "FIRMA_DOVTUT,L_YEDEK9) VALUES(0,:K,:T,:M,:G,'H',:D,0)";
        // Three order rows for one product: two with code G (10 with `FIRMA_DOVTUT` 4 on 14.03,
        // and 5 on 01.03) and one with code C (7).
        t->exec(ins, {{"K", kod}, {"T", QDateTime(QDate(2026, 3, 14), QTime(0, 0))}, {"M", 10.0}, {"G", "G"}, {"D", 4.0}});
        t->exec(ins, {{"K", kod}, {"T", QDateTime(QDate(2026, 3, 1), QTime(0, 0))}, {"M", 5.0}, {"G", "G"}, {"D", 0.0}});
        t->exec(ins, {{"K", kod}, {"T", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}, {"M", 7.0}, {"G", "C"}, {"D", 0.0}});
        const TProgramUser pl = DemoPlasiyerOturumu();
        // The first part carries the latest G row's date and the quantity the code arrives at, 11.
        // A salesman also gets the C quantity as the customer-order part.
        QCOMPARE(TStokIpucu(t.db(), pl, p).acikSiparisMetni(kod),
                 QString("Siparis Tarihi:14.03.2026 11 Adet\rMüşteri Siparişi :7 Adet"));
        const TProgramUser mu = DemoMusteriOturumu();
        // A customer gets only the dated part; the text still ends with the "\r" separator.
        QCOMPARE(TStokIpucu(t.db(), mu, p).acikSiparisMetni(kod), QString("Siparis Tarihi:14.03.2026 11 Adet\r"));
    }

    void historyTooltip_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("needsQuantity");
        QTest::newRow("1") << "1" << "Bu sene almış" << false;
        QTest::newRow("2") << "2" << "Geçen sene almış" << false;
        QTest::newRow("3") << "3" << "Sepette var" << false;
        // Every code containing 4 needs the other-baskets quantity, which is written into the text
        // with a double space after "adet".
        QTest::newRow("4") << "4" << "Farklı sepetlerde 6 adet  var" << true;
        QTest::newRow("12") << "12" << "Bu Sene ve geçen sene almış" << false;
        QTest::newRow("13") << "13" << "Bu Sene almış ve sepette var" << false;
        QTest::newRow("14") << "14" << "Bu Sene almış ve farklı sepetlerde 6 adet  var" << true;
        QTest::newRow("23") << "23" << "Geçen Sene almış ve sepette var" << false;
        QTest::newRow("24") << "24" << "Geçen Sene almış ve farklı sepetlerde 6 adet  var" << true;
        QTest::newRow("34") << "34" << "Sepette var ve farklı sepetlerde 6 adet  var" << true;
        QTest::newRow("123") << "123" << "Bu Sene, geçen sene almış ve sepette var" << false;
        QTest::newRow("124") << "124" << "Bu Sene, geçen sene almış ve farklı sepetlerde 6 adet  var" << true;
        QTest::newRow("1234") << "1234" << "Bu Sene, geçen sene almış,sepette var ve farklı sepetlerde 6 adet  var" << true;
        // "234" is a known history code whose tooltip is empty. "134" is not a known code at all,
        // as the last check of `historyTooltip` shows.
        QTest::newRow("234 no tooltip") << "234" << "" << false;
        QTest::newRow("134 unknown") << "134" << "" << false;
    }
    void historyTooltip() {
        QFETCH(QString, code);
        QFETCH(QString, tip);
        QFETCH(bool, needsQuantity);
        // "6" is the quantity written into the codes that need one.
        QCOMPARE(stokipucu::GecmisIpucu(code, "6"), tip);
        QCOMPARE(stokipucu::GecmisMiktarGerekir(code), needsQuantity);
        QCOMPARE(urunhucresi::GecmisKodlari().contains(code), code != "134");
    }

    void otherBasketsStatement() {
        TestDatabase t;
        TProperties p;
        const TProgramUser u = DemoMusteriOturumu();
        TStokIpucu h(t.db(), u, p);
        t->clearStatementLog();
        // A code that needs no quantity gives its text without any statement.
        QCOMPARE(h.gecmisIpucu("12", "X"), QString("Bu Sene ve geçen sene almış"));
        QVERIFY(t->statementLog().empty()); // no quantity needed, no statement
        // Code "4" runs the other-baskets procedure exactly once, with the stock and account codes
        // as parameters.
        const QString tip = h.gecmisIpucu("4", "X");
        QVERIFY(tip.startsWith("Farklı sepetlerde "));
        QCOMPARE(t->statementLog().size(), size_t(1));
        QCOMPARE(t->statementLog()[0].text, QString("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"));
    }

    void noteAndFactoryTooltips() {
        TestDatabase t;
        TProperties p;
        const TProgramUser u = DemoMusteriOturumu();
        TStokIpucu h(t.db(), u, p);
        t->clearStatementLog();
        // A column value of 0 means there is nothing to show: empty text and no statement.
        QCOMPARE(h.notIpucu(0, "X"), QString());
        QCOMPARE(h.fabrikaIpucu(0, "X", true), QString());
        QVERIFY(t->statementLog().empty());
        // With the connection lost, the note tooltip comes back empty rather than raising an
        // error.
        t->injectConnectionLoss("kopuk");
        QCOMPARE(h.notIpucu(1, "X"), QString()); // an error gives no tooltip
        t->reopen();
        // After reopening, the factory tooltip runs its procedure with the stock code and the
        // salesman flag.
        h.fabrikaIpucu(1, "X", true);
        QCOMPARE(t->statementLog().back().text, QString("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"));
    }

    void codedColumns_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("varYok");
        QTest::addColumn<QString>("tip");
        QTest::newRow("muadil 1 short") << "muadil" << 1 << false << "Muadili var";
        // The long form also tells whether the equivalent is in stock: 1 means in stock, 2 means
        // not.
        QTest::newRow("muadil 1 long") << "muadil" << 1 << true << "Muadili var, stokta mevcut";
        QTest::newRow("muadil 2 short") << "muadil" << 2 << false << "Muadili var";
        QTest::newRow("muadil 2 long") << "muadil" << 2 << true << "Muadili var, stokta mevcut değil";
        QTest::newRow("muadil 0") << "muadil" << 0 << true << "";
        QTest::newRow("tamamlayici 1") << "tamamlayici" << 1 << false << "Tamamlayıcısı var";
        QTest::newRow("tamamlayici 0") << "tamamlayici" << 0 << false << "";
        QTest::newRow("kampanya 1") << "kampanya" << 1 << false << "Net Fiyat Kampanyası";
        QTest::newRow("kampanya 2") << "kampanya" << 2 << false << "Yüzde Kampanyası";
        QTest::newRow("kampanya 0") << "kampanya" << 0 << false << "";
    }
    void codedColumns() {
        QFETCH(QString, kind);
        QFETCH(int, value);
        QFETCH(bool, varYok);
        QFETCH(QString, tip);
        const QString got = kind == "muadil"        ? stokipucu::MuadilIpucu(value, varYok)
                            : kind == "tamamlayici" ? stokipucu::TamamlayiciIpucu(value)
                                                    : stokipucu::KampanyaIpucu(value);
        QCOMPARE(got, tip);
    }

    void listPriceTooltip_data() {
        QTest::addColumn<QList<double>>("rates");
        QTest::addColumn<QString>("chain");
        // The rows fix the exact discount chains. A trailing zero rate shows as a lone "+", a zero
        // between two rates as an empty slot ("10++2"), and an all-zero list as an empty chain.
        // Rates use the decimal comma.
        QTest::newRow("all seven") << QList<double>{10, 5, 2, 3, 1, 1, 1} << "10+5+2+3+1+1+1";
        QTest::newRow("only first") << QList<double>{10, 0, 0, 0, 0, 0, 0} << "10+";
        QTest::newRow("first and fifth") << QList<double>{10, 0, 0, 0, 2, 0, 0} << "10++2";
        QTest::newRow("none") << QList<double>{0, 0, 0, 0, 0, 0, 0} << "";
        QTest::newRow("decimal comma") << QList<double>{2.5, 0, 0, 0, 0, 0, 0} << "2,5+";
    }
    void listPriceTooltip() {
        QFETCH(QList<double>, rates);
        QFETCH(QString, chain);
        std::array<double, 7> r{};
        for (int i = 0; i < 7; ++i) r[size_t(i)] = rates[i];
        // Net and VAT-inclusive prices appear in Turkish money format. Lines are separated by
        // "\r", with an empty line after the discount chain.
        QCOMPARE(stokipucu::ListeFiyatIpucu(r, 1234.5, 1481.4),
                 "İskonto : %" + chain + "\r\rNet Fiyat : 1.234,50 TL\rKDV'li Net Fiyat : 1.481,40 TL");
    }

    void balanceColours_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("factory");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("text");
        const QColor green(121, 255, 121), blue(9, 154, 233), red(255, 91, 91);
        // A positive balance is black on green. A zero balance is black on blue only in the main
        // column of a factory product; otherwise a zero or negative balance is white on red.
        QTest::newRow("positive") << 3.0 << false << false << green << QColor(Qt::black);
        QTest::newRow("zero main factory") << 0.0 << true << true << blue << QColor(Qt::black);
        QTest::newRow("zero other factory") << 0.0 << false << true << red << QColor(Qt::white);
        QTest::newRow("negative main") << -2.0 << true << false << red << QColor(Qt::white);
    }
    void balanceColours() {
        QFETCH(double, balance);
        QFETCH(bool, main);
        QFETCH(bool, factory);
        QFETCH(QColor, back);
        QFETCH(QColor, text);
        const auto c = urunhucresi::BakiyeRengi(balance, main, factory);
        QCOMPARE(c.zemin, back);
        QCOMPARE(c.yazi, text);
    }

    void rowStyles_data() {
        QTest::addColumn<int>("kampanya");
        QTest::addColumn<int>("renk");
        QTest::addColumn<int>("style");
        QTest::newRow("plain") << 0 << 0 << int(urunhucresi::StilYok);
        QTest::newRow("campaign") << 2 << 0 << int(urunhucresi::StilKampanya);
        // A known colour code (1 to 3) wins over the campaign style. An unknown colour such as 7
        // falls back to the campaign style.
        QTest::newRow("colour wins") << 1 << 3 << int(urunhucresi::StilRenk3);
        QTest::newRow("colour 1") << 0 << 1 << int(urunhucresi::StilRenk1);
        QTest::newRow("unknown colour") << 1 << 7 << int(urunhucresi::StilKampanya);
    }
    void rowStyles() {
        QFETCH(int, kampanya);
        QFETCH(int, renk);
        QFETCH(int, style);
        QCOMPARE(int(urunhucresi::SatirStiliSec(kampanya, renk)), style);
        TProperties p;
        p.gorunum.Renk2 = QColor(1, 2, 3);
        // The campaign style uses `FP_GridKmpColor`, and colour 2 uses `gorunum.Renk2`. Colour 1
        // gives an invalid colour, meaning no background is set.
        QCOMPARE(urunhucresi::SatirZemini(urunhucresi::StilKampanya, p), p.FP_GridKmpColor);
        QCOMPARE(urunhucresi::SatirZemini(urunhucresi::StilRenk2, p), QColor(1, 2, 3));
        QVERIFY(!urunhucresi::SatirZemini(urunhucresi::StilRenk1, p).isValid());
    }

    // ---- column layout ----

    void layout_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("state"); // invalid = NULL/missing
        QTest::addColumn<int>("stokDurum");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("visible");
        // A column state of 1 shows the control. States 0 and 2 (not available) hide it, and so
        // does a missing column.
        QTest::newRow("shown") << "kl_stok_kodu" << QVariant(1) << 1 << "grdAramaViewstokkodu" << true;
        QTest::newRow("hidden") << "kl_stok_kodu" << QVariant(0) << 1 << "grdAramaViewstokkodu" << false;
        QTest::newRow("not available") << "kl_stok_kodu" << QVariant(2) << 1 << "grdAramaViewstokkodu" << false;
        QTest::newRow("NULL") << "kl_stok_kodu" << QVariant() << 1 << "grdAramaViewstokkodu" << false;
        // One `kl_bakiye` state drives every balance column, but the second needs `StokDurum` of
        // at least 2 and the third at least 3.
        QTest::newRow("balance 2nd, StokDurum 1") << "kl_bakiye" << QVariant(1) << 1 << "grdAramaViewBakiye1" << false;
        QTest::newRow("balance 2nd, StokDurum 2") << "kl_bakiye" << QVariant(1) << 2 << "grdAramaViewBakiye1" << true;
        QTest::newRow("balance 3rd, StokDurum 2") << "kl_bakiye" << QVariant(1) << 2 << "grdAramaViewBakiye2" << false;
        QTest::newRow("balance 3rd, StokDurum 3") << "kl_bakiye" << QVariant(1) << 3 << "grdAramaViewBakiye2" << true;
        // The layout also sets the basket grid's balance control, hiding it when the balance is
        // off.
        QTest::newRow("balance off, StokDurum 3") << "kl_bakiye" << QVariant(0) << 3 << "Grdv_Spt_Bakiye2" << false;
        QTest::newRow("status 3rd") << "kl_stok_durumu" << QVariant(1) << 3 << "grdAramaViewStokDurumu2" << true;
        // Settings reach controls outside the search grid: `kl_isk4` drives the label `lblSatir1`,
        // and `kl_TedarikciDurum` the basket grid's factory column.
        QTest::newRow("discount label") << "kl_isk4" << QVariant(1) << 1 << "lblSatir1" << true;
        QTest::newRow("factory stock") << "kl_TedarikciDurum" << QVariant(1) << 1 << "grdSepetViewFabrikaStok" << true;
    }
    void layout() {
        QFETCH(QString, column);
        QFETCH(QVariant, state);
        QFETCH(int, stokDurum);
        QFETCH(QString, control);
        QFETCH(bool, visible);
        QHash<QString, int> states;
        // A missing value leaves the column out of the map, which is how the NULL row is
        // exercised.
        if (state.isValid()) states.insert(column, state.toInt());
        const GridDuzeni g = kolonduzeni::Hesapla(states, "X", stokDurum, false, false);
        QVERIFY(g.gorunur.contains(control));
        QCOMPARE(g.gorunur.value(control), visible);
    }

    void layoutPanelsAndPoints() {
        // With the fourth argument true, `pnlGenel1` stays out of the map, `pnlSatir1` is hidden,
        // and the points column and tab are shown while the point value column is not.
        GridDuzeni g = kolonduzeni::Hesapla({{"kl_isk1", 1}}, "", 1, true, false);
        QVERIFY(!g.gorunur.contains("pnlGenel1"));
        QCOMPARE(g.gorunur.value("pnlSatir1", true), false);
        QCOMPARE(g.gorunur.value("grdAramaViewPuan"), true);
        QCOMPARE(g.gorunur.value("grdAramaViewPuanDeger"), false);
        QCOMPARE(g.gorunur.value("tabPuan"), true);
    }

    void getGridValues_data() {
        QTest::addColumn<bool>("salesman");
        QTest::addColumn<bool>("known");
        QTest::newRow("customer") << false << true;
        QTest::newRow("salesman") << true << true;
        QTest::newRow("unknown key") << false << false;
    }
    void getGridValues() {
        QFETCH(bool, salesman);
        QFETCH(bool, known);
        TestDatabase t;
        TProperties p;
        p.StokDurum = 3;
        p.PuanDeger = true;
        TProgramUser u = salesman ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        // No layout row has this key, so the update changes nothing and the lookup finds no row.
        if (!known) u.CariKodu = "O'NEIL"; // a quote in the key stays a parameter
        const QString tablo = kolonduzeni::Tablo(u), alan = kolonduzeni::AnahtarAlan(u);
        // The table and key column names come from `kolonduzeni` and go into the text; the key
        // value itself is bound as a parameter.
        t->exec(QString("UPDATE %1 SET kl_baslik='FİYATINIZ', kl_stok_kodu=1, kl_bakiye=1, kl_muadil=2, kl_marka=NULL "
                        "WHERE %2=:KOD")
                    .arg(tablo, alan),
                {{"KOD", kolonduzeni::Anahtar(u)}});
        t->clearStatementLog();
        const GridDuzeni g = GetGridValues(t.db(), u, p);
        QCOMPARE(t->statementLog().size(), size_t(1));
        // One statement, and its text does not contain the key, which shows that the key was
        // passed as a parameter.
        QVERIFY(!t->statementLog()[0].text.contains(kolonduzeni::Anahtar(u)));
        QCOMPARE(g.sizinFiatBaslik, known ? QString("FİYATINIZ") : QString());
        QCOMPARE(g.gorunur.value("grdAramaViewstokkodu"), known);
        QCOMPARE(g.gorunur.value("grdAramaViewBakiye2"), known);
        // The default of true in `value` means a false result proves the control is in the map and
        // hidden: `kl_muadil` 2 and `kl_marka` NULL both hide their columns.
        QCOMPARE(g.gorunur.value("grdAramaViewmuadil", true), false);
        QCOMPARE(g.gorunur.value("grdAramaViewMarka", true), false);
        // `PuanDeger` shows the point value column even when no layout row was found.
        QCOMPARE(g.gorunur.value("grdAramaViewPuanDeger"), true);
    }
    // ---- the page ----

    void pageControls() {
        Sayfa f;
        QCOMPARE(f.s->parentWidget(), &f.tab);
        QCOMPARE(f.w<QPushButton>("btnBul")->text(), QString("Bul"));
        QCOMPARE(f.w<QPushButton>("btnTemizle")->text(), QString("Temizle"));
        QCOMPARE(f.w<QPushButton>("btnOnceki")->toolTip(), QString("Önceki Aramalar"));
        QCOMPARE(f.w<QPushButton>("btnGorunum")->text(), QString("Katalog Görünüm"));
        QCOMPARE(f.s->actTemizle->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(f.s->ackHizliArama->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QCOMPARE(f.s->ackIskonto->shortcut(), QKeySequence(Qt::Key_F12));
        auto* durum = f.w<QComboBox>("cmbDurum");
        QCOMPARE(durum->count(), 9);
        QCOMPARE(durum->itemText(7), QString("Mal Kabul Aşamasında"));
        QCOMPARE(durum->itemData(8).toString(), QString("S8"));
        // No status is chosen at start, and the main group index is -1, the value for no
        // selection.
        QCOMPARE(durum->currentIndex(), -1);
        QVERIFY(f.s->kriterler().anaIndex == -1);
        // Designed hidden, but for the purchase and basket history.
        auto* g = f.s->grid();
        const auto* m = f.s->model();
        QVERIFY(!g->isColumnHidden(m->kolon("grdAramaViewStokIcon")));
        QVERIFY(g->isColumnHidden(m->kolon("grdAramaViewstokkodu")));
        QCOMPARE(m->headerData(m->kolon("grdAramaViewSizinFiat"), Qt::Horizontal).toString(), QString("SATIŞ FİYATINIZ"));
        QCOMPARE(m->headerData(m->kolon("grdAramaViewmuadil"), Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Muadillerin gelmesi için çif tıklayınız.."));
        // Fixed header height of 35 pixels.
        QCOMPARE(g->horizontalHeader()->height(), 35);
    }

    void pageUpperCaseInput() {
        Sayfa f;
        // Input is upper-cased by Turkish rules: "i" becomes "İ", so "istanbul" reads "İSTANBUL".
        QTest::keyClicks(f.w<QLineEdit>("edtHizliArama"), "istanbul");
        QCOMPARE(f.w<QLineEdit>("edtHizliArama")->text(), QString("İSTANBUL"));
    }

    void pageListsAndCascades() {
        Sayfa f;
        f.s->filtreListeleriniYukle();
        auto* marka = f.w<QComboBox>("cmbMarka");
        QVERIFY(marka->count() > 1);
        // The brand list starts with an empty item, which is selected, so no brand filter applies.
        QCOMPARE(marka->itemText(0), QString());
        QCOMPARE(marka->currentText(), QString());
        auto* arac = f.w<QComboBox>("cmbAracMarka");
        QVERIFY(arac->count() > 1);
        auto* ana = f.w<QComboBox>("cmbAna");
        QVERIFY(ana->count() > 1);
        // The main group's first item carries a single space as its value.
        QCOMPARE(ana->itemData(0).toString(), QString(" "));
        // Loading the lists selects nothing that counts as a criterion.
        QVERIFY(!f.s->kriterler().hizliArama.size() && !arama::KriterVar(f.s->kriterler()));

        auto* model = f.w<QComboBox>("cmbModel");
        // Picking a vehicle brand fills the models without selecting one. Going back to the blank
        // brand empties the model list.
        arac->setCurrentIndex(1);
        QVERIFY(model->count() > 0);
        QCOMPARE(model->currentIndex(), -1);
        arac->setCurrentIndex(0);
        QCOMPARE(model->count(), 0);

        auto* alt1 = f.w<QComboBox>("cmbAlt1");
        // Picking a main group fills the first sub-group with items whose codes start with the
        // main group's code. The criteria then carry that code.
        ana->setCurrentIndex(1);
        QVERIFY(alt1->count() > 0);
        QCOMPARE(alt1->currentIndex(), -1);
        QVERIFY(alt1->itemData(0).toString().startsWith(ana->itemData(1).toString()));
        QCOMPARE(f.s->kriterler().anaDeger, ana->itemData(1).toString());
    }

    // A search is read as the grid needs it: the first screen at once, the rest while the
    // program is idle. What arrives is exactly the rows, in their order, of reading the
    // statement at once, and the log row gets the whole count.
    void pageStreamsTheWholeResult_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("kampanya");
        QTest::addColumn<bool>("akar"); // more rows than the first screen of 5
        QTest::newRow("many hits") << "A" << false << true;
        QTest::newRow("word") << "FREN" << false << true;
        QTest::newRow("two words") << "FREN DİSKİ" << false << true;
        QTest::newRow("campaign only") << "" << true << false;
        QTest::newRow("nothing") << "QQQYOKXXX" << false << false;
    }
    void pageStreamsTheWholeResult() {
        QFETCH(QString, metin);
        QFETCH(bool, kampanya);
        QFETCH(bool, akar);
        Sayfa f;
        // A first screen of 5 rows, so most searches in the small catalogue have rows left to read
        // afterwards.
        f.s->arama().ilkSatir = 5; // a first screen of the small test catalogue
        f.w<QCheckBox>("chkKmp")->setChecked(kampanya);
        f.w<QLineEdit>("edtHizliArama")->setText(metin);
        f.s->ara();
        // Reference result from running the same statement with the same parameters in one go,
        // while the page is still reading.
        const ResultSet full = f.t->query(arama::AramaMetni(false), arama::AramaParametreleri(f.s->kriterler(), f.u, f.p));
        const AramaModeli* m = f.s->model();
        QCOMPARE(full.rowCount() > 5, akar);
        // Straight after the search the model holds min(total, 5) rows, and it reports that it is
        // still reading only when more are left.
        QCOMPARE(m->rowCount(), std::min(full.rowCount(), 5));
        QCOMPARE(m->okunuyor(), akar);
        // Waits up to 30 s, running the event loop, while the remaining rows are read in idle
        // time.
        QTRY_VERIFY_WITH_TIMEOUT(!m->okunuyor(), 30000);
        const ResultSet& read = m->sonuc();
        QCOMPARE(read.columns(), full.columns());
        QCOMPARE(read.rowCount(), full.rowCount());
        for (int r = 0; r < full.rowCount(); ++r)
            for (int c = 0; c < full.columnCount(); ++c) QCOMPARE(read.cell(r, c), full.cell(r, c));
        // The newest log row records the full count, not the first screen, so the log reflects the
        // whole reading.
        QCOMPARE(f.t->query("SELECT SONUC FROM TB_ARAMA ORDER BY INCKEYNO DESC").first().integer(0), qint64(full.rowCount()));
    }

    // A new search while the old result is still being read ends that reading: the grid holds
    // the new result only, and the old log row counts the rows that were read.
    void newSearchEndsTheOldReading() {
        Sayfa f;
        f.s->arama().ilkSatir = 5;
        // Straight after each other, without the event loop in between.
        f.w<QLineEdit>("edtHizliArama")->setText("A");
        f.s->ara();
        QVERIFY(f.s->model()->okunuyor());
        // Taken with no event loop run since the search, so this is the first screen only.
        const int okunan = f.s->model()->rowCount();
        const QString kod = f.birStokKodu();
        f.w<QLineEdit>("edtHizliArama")->setText(kod);
        f.s->ara();
        // The second search has stopped the first reading, and no reading is left running.
        QVERIFY(!f.s->model()->okunuyor());
        QVERIFY(f.s->model()->rowCount() >= 1);
        // Every row has a stock code and the first is the searched product, so no rows from the
        // old search remain in the grid.
        for (int r = 0; r < f.s->model()->rowCount(); ++r) QVERIFY(!f.s->model()->metin(r, "stok_kodu").isEmpty());
        QCOMPARE(f.s->model()->metin(0, "stok_kodu"), kod);
        const ResultSet log = f.t->query("SELECT KISIT1, SONUC FROM TB_ARAMA ORDER BY INCKEYNO DESC LIMIT 2");
        QCOMPARE(log.rowCount(), 2);
        QVERIFY(log.row(1).text("KISIT1").contains("{A}"));
        // The older log row (second in descending order) counts only the rows read before it was
        // cut off.
        QCOMPARE(log.row(1).integer("SONUC"), qint64(okunan));
        QVERIFY(log.row(0).text("KISIT1").contains(kod));
        QCOMPARE(log.row(0).integer("SONUC"), qint64(f.s->model()->rowCount()));
    }

    void pageSearchFillsGridAndLogs() {
        Sayfa f;
        // Connection id 99 lets the test find this search's log row.
        f.s->baglantiId = [] { return qint64(99); };
        const QString kod = f.birStokKodu();
        QVERIFY(f.ara(kod));
        QVERIFY(f.s->model()->rowCount() >= 1);
        // The button is enabled again once the search is over.
        QVERIFY(f.w<QPushButton>("btnBul")->isEnabled());
        QCOMPARE(f.t->query("SELECT COUNT(*) FROM TB_ARAMA WHERE LOGINID=99").first().integer(0), 1);
        QCOMPARE(f.s->model()->metin(0, "stok_kodu"), kod);

        // Enter on the grid adds the current row; a double click on a plain column too.
        QTest::keyClick(f.s->grid(), Qt::Key_Return);
        QCOMPARE(f.eklenen, QStringList{kod});
        // Makes the stock code column visible, so the double click lands on a plain, shown column.
        f.s->kolonDuzeniUygula(kolonduzeni::Hesapla({{"kl_stok_kodu", 1}}, "FİYAT", 1, false, false));
        const QModelIndex i = f.s->model()->index(0, f.s->model()->kolon("grdAramaViewstokkodu"));
        QVERIFY(!f.s->grid()->isColumnHidden(i.column()));
        Q_EMIT f.s->grid()->doubleClicked(i);
        QCOMPARE(f.eklenen.size(), 2);

        // "<" brings the filters back; F3 clears them and the result.
        f.tab.show();
        QApplication::setActiveWindow(&f.tab);
        QVERIFY(QTest::qWaitForWindowActive(&f.tab));
        f.s->grid()->setFocus();
        QTest::keyClick(f.s->grid(), Qt::Key_F3);
        QCOMPARE(f.w<QLineEdit>("edtHizliArama")->text(), QString());
        QCOMPARE(f.s->model()->rowCount(), 0);
        // The history button restores the last search's text after F3 has cleared it.
        QTest::mouseClick(f.w<QPushButton>("btnOnceki"), Qt::LeftButton);
        QCOMPARE(f.w<QLineEdit>("edtHizliArama")->text(), kod);
    }

    void pageNoResultAndCriterion() {
        Sayfa f;
        QTest::mouseClick(f.w<QPushButton>("btnBul"), Qt::LeftButton);
        QCOMPARE(f.ui.lastMessage(), QString("En az bir kriter seçmelisiniz..."));
        // A refused search leaves the button enabled.
        QVERIFY(f.w<QPushButton>("btnBul")->isEnabled());
        // Switching the view without a criterion changes nothing.
        QTest::mouseClick(f.w<QPushButton>("btnGorunum"), Qt::LeftButton);
        // Switching the view without a criterion only adds the same refusal, as a second message,
        // and keeps the button text.
        QCOMPARE(f.ui.messages.size(), 2);
        QCOMPARE(f.w<QPushButton>("btnGorunum")->text(), QString("Katalog Görünüm"));
        QVERIFY(f.ara("QQQYOKXXX"));
        QCOMPARE(f.ui.lastMessage(), QString(" QQQYOKXXX aramalı  ürün bulunamadı.. "));
        QCOMPARE(f.s->model()->rowCount(), 0);
        // Catalogue view: ap_ListeNew.
        f.t->clearStatementLog();
        // Switching to the catalogue view runs the search again, now with `ap_ListeNew`, and the
        // button offers the list view.
        QTest::mouseClick(f.w<QPushButton>("btnGorunum"), Qt::LeftButton);
        QCOMPARE(f.w<QPushButton>("btnGorunum")->text(), QString("Liste Görünüm"));
        QVERIFY(f.t->statementLog().front().text.startsWith("EXEC ap_ListeNew "));
    }

    void pageEquivalentsSearchKeepsHistory() {
        Sayfa f;
        const ResultSet r = f.t->query("SELECT MUADILID FROM TB_STOKSABIT WHERE IFNULL(MUADILID,0)<>0");
        QVERIFY2(!r.empty(), "the demo data has equivalence groups");
        QVERIFY(f.ara("A"));
        // An equivalents search clears `edtMuadil` and leaves the newest history entry as "A".
        f.s->muadilAra(r.first().text(0));
        QCOMPARE(f.w<QLineEdit>("edtMuadil")->text(), QString());
        QCOMPARE(f.s->arama().gecmis().kayit(20).hizliArama, QString("A"));
    }

    void pageCellTooltipRunsOneStatement() {
        Sayfa f;
        QVERIFY(f.ara(f.birStokKodu()));
        auto* g = f.s->grid();
        const int kolon = f.s->model()->kolon("grdAramaViewStokIcon");
        // Sized so the first row's icon cell has an on-screen rectangle to aim the tooltip event
        // at.
        f.s->grid()->resize(600, 300);
        f.t->clearStatementLog();
        const QRect rect = g->visualRect(f.s->model()->index(0, kolon));
        // A tooltip event at the cell's centre, with local and global positions, sent to the
        // viewport as hovering would.
        QHelpEvent he(QEvent::ToolTip, rect.center(), g->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(g->viewport(), &he);
        // At most the other-baskets quantity of this one cell, never a statement per row.
        const QString kod = f.s->model()->metin(0, "STOKICON");
        QCOMPARE(f.t->statementLog().size(), size_t(stokipucu::GecmisMiktarGerekir(kod) ? 1 : 0));
        // The tooltip window opens only for codes that have text.
        if (!stokipucu::GecmisIpucu(kod, "0").isEmpty()) QVERIFY(f.s->ipucuPenceresi()->isVisible());
        // A customer's status cell needs no statement.
        f.t->clearStatementLog();
        // `hucreIpucu` gives the tooltip for a row and column without any event.
        const QString durum = f.s->hucreIpucu(0, f.s->model()->kolon("grdAramaViewStokDurumu"));
        QCOMPARE(durum, stokipucu::DurumMusteriIpucu(f.s->model()->metin(0, "stok_durum")));
        QVERIFY(f.t->statementLog().empty());
        // The list price tooltip needs no statement at all.
        f.t->clearStatementLog();
        const QString tip = f.s->hucreIpucu(0, f.s->model()->kolon("grdAramaViewListeFiyati"));
        QVERIFY(tip.startsWith("İskonto : %"));
        QVERIFY(f.t->statementLog().empty());
    }

    void pageInfoPanel() {
        Sayfa f;
        const QString kod = f.birStokKodu();
        // Gives the first product an info text, which the panel shows once a search finds the
        // product.
        f.t->exec("INSERT OR REPLACE INTO TBLSTOKBIL(STOK_KODU,BILGI) VALUES(:K,'Montaj bilgisi')", {{"K", kod}});
        auto* panel = f.w<QGroupBox>("pnlIskonto");
        QCOMPARE(panel->title(), QString("Ürün Bilgileri (F12)"));
        QVERIFY(!panel->isVisibleTo(f.s)); // FIYATSEKMESI off
        // F12 shows the panel, and triggering it again hides the panel.
        f.s->ackIskonto->trigger();
        QVERIFY(panel->isVisibleTo(f.s));
        QVERIFY(f.ara(kod));
        QCOMPARE(f.w<QPlainTextEdit>("mmBilgi")->toPlainText(), QString("Montaj bilgisi"));
        // The list price label is filled with money text after the search.
        QVERIFY(f.w<QLabel>("numListeFiyati")->text().endsWith(" TL"));
        f.s->ackIskonto->trigger();
        QVERIFY(!panel->isVisibleTo(f.s));
    }

    void pageContextMenu_data() {
        QTest::addColumn<bool>("salesman");
        QTest::newRow("customer") << false;
        QTest::newRow("salesman") << true;
    }
    void pageContextMenu() {
        QFETCH(bool, salesman);
        Sayfa f(salesman);
        const QList<QAction*> a = f.w<QMenu>("pmArama")->actions();
        QStringList metinler;
        for (QAction* x : a) metinler << x->text();
        QCOMPARE(metinler, (QStringList{"Takip Listesine Ekle", "Alan Ayarları", "Resim Göster", "Muadillerini Göster",
                                        "Tamamlayıcı Ürünleri Göster", "Excel'e Aktar", "Cari Bazda Stok Hareket",
                                        "Stok Hareket", "Stok Kodu Kopyala", "Stok Bazında Sipariş Bakiyelerini Göster",
                                        "Cari Bazında Sipariş Bakiyelerini Göster", "Ürün Sepet Müşteri Listesi"}));
        // The complements and Excel entries are hidden for everyone.
        QVERIFY(!a[4]->isVisible() && !a[5]->isVisible());
        // Stock movement and the product's basket-customer list are shown only to a salesman.
        QCOMPARE(a[7]->isVisible(), salesman);
        QCOMPARE(a[11]->isVisible(), salesman);
        QCOMPARE(a[8]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(a[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    }

    void pageLayoutFromDatabase() {
        Sayfa f;
        // A customer's layout is read from `tb_carisabit` by account code and applied to the grid
        // and its headings.
        f.t->exec("UPDATE tb_carisabit SET kl_baslik='NET', kl_stok_adi=1, kl_marka=0 WHERE cari_kod=:K", {{"K", f.u.CariKodu}});
        f.s->kolonDuzeniniYukle();
        const auto* m = f.s->model();
        QVERIFY(!f.s->grid()->isColumnHidden(m->kolon("grdAramaViewStokAdi")));
        QVERIFY(f.s->grid()->isColumnHidden(m->kolon("grdAramaViewMarka")));
        QCOMPARE(m->headerData(m->kolon("grdAramaViewSizinFiat"), Qt::Horizontal).toString(), QString("NET"));
    }

    // ---- the layout dialog ----

    void layoutDialogRows() {
        TestDatabase t;
        TProperties p;
        p.IskKolon1 = "Genel İsk.";
        const TProgramUser u = DemoMusteriOturumu();
        t->exec("UPDATE tb_carisabit SET kl_marka=2, kl_arac=NULL, kl_stok_kodu=1, kl_baslik='FİYAT', kl_carpan=1.5 "
                "WHERE cari_kod=:K", {{"K", u.CariKodu}});
        TfrmKolonAyar dlg(t.db(), u, p);
        QCOMPARE(dlg.windowTitle(), QString("Ayarlar"));
        // A column marked 2 is not available, so it has neither a row nor a checkbox in the
        // dialog.
        QVERIFY(!dlg.satir("kl_marka"));                   // not available: not listed
        QVERIFY(!dlg.findChild<QCheckBox*>("st_Marka"));
        QVERIFY(dlg.findChild<QCheckBox*>("st_stok_kodu")->isChecked());
        QVERIFY(!dlg.findChild<QCheckBox*>("st_Arac")->isChecked()); // NULL reads 0: listed, unticked
        // The first discount column's label comes from `IskKolon1`.
        QCOMPARE(dlg.findChild<QCheckBox*>("st_isk1")->text(), QString("Genel İsk."));
        QCOMPARE(dlg.findChild<QCheckBox*>("st_tamamlayici")->text(), QString("Tamamlayıcı "));
        QCOMPARE(dlg.findChild<QLineEdit*>("edtBaslik")->text(), QString("FİYAT"));
        QCOMPARE(dlg.findChild<QDoubleSpinBox*>("numCarpan")->value(), 1.5);
        // The dialog offers 31 fields, with `kl_ureticikodu` sixth.
        QCOMPARE(TKolonAyar::DialogAlanlari().size(), 31);
        QCOMPARE(TKolonAyar::DialogAlanlari().at(5), QString("kl_ureticikodu"));
    }

    void layoutDialogSave_data() {
        QTest::addColumn<bool>("salesman");
        QTest::newRow("customer") << false;
        QTest::newRow("salesman") << true;
    }
    void layoutDialogSave() {
        QFETCH(bool, salesman);
        Sayfa f(salesman);
        const QString tablo = kolonduzeni::Tablo(f.u), alan = kolonduzeni::AnahtarAlan(f.u);
        // The layout row of the page's own session, in the customer or salesman table.
        f.t->exec(QString("UPDATE %1 SET kl_marka=2, kl_arac=0, kl_stok_adi=1 WHERE %2=:K").arg(tablo, alan),
                  {{"K", kolonduzeni::Anahtar(f.u)}});
        // The other pages learn of the new layout from the session.
        OturumBildirici oturum;
        // Points the session at a local notifier and counts the visibility signals it sends.
        f.u.bildirici = &oturum;
        int bildirim = 0;
        QObject::connect(&oturum, &OturumBildirici::gorunurlukDegisti, [&bildirim](const QHash<QString, bool>&) { ++bildirim; });
        // Ticks the vehicle column, unticks the stock name, sets a new heading and saves.
        f.ui.dialogs.push_back([](QDialog& d) {
            d.findChild<QCheckBox*>("st_Arac")->setChecked(true);
            d.findChild<QCheckBox*>("st_stok_adi")->setChecked(false);
            d.findChild<QLineEdit*>("edtBaslik")->setText("YENİ BAŞLIK");
            QTest::mouseClick(d.findChild<QPushButton*>("btnKaydet"), Qt::LeftButton);
            return d.result();
        });
        // The menu entry is found by object name, not by text.
        for (QAction* a : f.w<QMenu>("pmArama")->actions())
            if (a->objectName() == "AlanAyarlar1") a->trigger();
        const Row r = f.t->query(QString("SELECT kl_marka,kl_arac,kl_stok_adi,kl_baslik,kl_TedarikciDurum FROM %1 WHERE %2=:K")
                                     .arg(tablo, alan),
                                 {{"K", kolonduzeni::Anahtar(f.u)}})
                          .first();
        QCOMPARE(r.integer("kl_marka"), 2); // stays not available
        // The ticked and unticked columns are stored as 1 and 0, and the new heading is saved as
        // typed.
        QCOMPARE(r.integer("kl_arac"), 1);
        QCOMPARE(r.integer("kl_stok_adi"), 0);
        QCOMPARE(r.text("kl_baslik"), QString("YENİ BAŞLIK"));
        QCOMPARE(bildirim, 1); // the layout was applied again
        const auto* m = f.s->model();
        QCOMPARE(m->headerData(m->kolon("grdAramaViewSizinFiat"), Qt::Horizontal).toString(), QString("YENİ BAŞLIK"));
        // After saving, the page shows the new heading and column choices straight away.
        QVERIFY(!f.s->grid()->isColumnHidden(m->kolon("grdAramaViewArac")));
        QVERIFY(f.s->grid()->isColumnHidden(m->kolon("grdAramaViewStokAdi")));
    }

    void layoutDialogCancel() {
        TestDatabase t;
        TProperties p;
        const TProgramUser u = DemoMusteriOturumu();
        TfrmKolonAyar dlg(t.db(), u, p);
        int cagri = 0;
        // Cancelling must neither call the saved callback nor run any statement.
        dlg.kaydedildi = [&cagri] { ++cagri; };
        t->clearStatementLog();
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnIptal"), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(cagri, 0);
        QVERIFY(t->statementLog().empty());
    }

    void modelColours() {
        TProperties p;
        AramaModeli m(p);
        // A one-row result built by hand. The values are appended in column order, one for each of
        // the seven columns.
        ResultSet r(QStringList{"stok_kodu", "stok_bakiye", "stok_bakiye1", "TSTOKDURUM", "KAMPANYA", "RENK1", "netmaliyet"});
        for (const QVariant& v : {QVariant("A"), QVariant(0.0), QVariant(0.0), QVariant(1), QVariant(1), QVariant(0), QVariant(1234.5)})
            r.append(v);
        m.setSonuc(r);
        const auto hucre = [&m](const char* ad, int role) { return m.index(0, m.kolon(ad)).data(role); };
        // A zero main balance in a row whose `TSTOKDURUM` is 1 gets the blue of `BakiyeRengi`'s
        // zero, main, factory case. The zero second balance is white on red.
        QCOMPARE(hucre("grdAramaViewBakiye", Qt::BackgroundRole).value<QColor>(), QColor(9, 154, 233));
        QCOMPARE(hucre("grdAramaViewBakiye1", Qt::BackgroundRole).value<QColor>(), QColor(255, 91, 91));
        QCOMPARE(hucre("grdAramaViewBakiye1", Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        // `KAMPANYA` 1 with `RENK1` 0 gives the campaign background.
        QCOMPARE(hucre("grdAramaViewstokkodu", Qt::BackgroundRole).value<QColor>(), p.FP_GridKmpColor);
        QCOMPARE(hucre("grdAramaViewNetMaliyet", Qt::DisplayRole).toString(), QString("1.234,50 TL"));
        // The Excel export reads the raw number and the column's format.
        QCOMPARE(hucre("grdAramaViewNetMaliyet", Qt::EditRole).toDouble(), 1234.5);
        // The column also reports its number format through `BicimRole`.
        QCOMPARE(m.headerData(m.kolon("grdAramaViewNetMaliyet"), Qt::Horizontal, GridModeli::BicimRole).toString(), QString("#,##0.00"));
        QVERIFY(!hucre("grdAramaViewKampanya", Qt::DecorationRole).value<QPixmap>().isNull());
    }

    void icons() {
        QList<QImage> goruntuler;
        // Each of the eight status codes has its own 18-pixel-high picture, and an unknown code
        // gets none.
        for (const char* k : {"1VAR", "5YOK", "2KRT", "3YOL", "4SU", "3ARA", "3MAL", "3TOP"}) {
            const QPixmap pm = gridikon::StokDurum(k);
            QVERIFY2(!pm.isNull(), k);
            QCOMPARE(pm.height(), 18);
            QVERIFY2(!goruntuler.contains(pm.toImage()), k); // one picture per code
            goruntuler << pm.toImage();
        }
        QVERIFY(gridikon::StokDurum("XX").isNull());
        goruntuler.clear();
        // Every known history code has its own picture. "134" gets none.
        for (const QString& k : urunhucresi::GecmisKodlari()) {
            const QPixmap pm = gridikon::Gecmis(k);
            QVERIFY(!pm.isNull());
            QVERIFY(!goruntuler.contains(pm.toImage()));
            goruntuler << pm.toImage();
        }
        QVERIFY(gridikon::Gecmis("134").isNull());
        // A column value of 0 has no icon, and values 1 and 2 of the equivalents column have
        // different icons.
        QVERIFY(!gridikon::Kolon("muadil", 2).isNull());
        QVERIFY(gridikon::Kolon("muadil", 0).isNull());
        QVERIFY(gridikon::Kolon("muadil", 1).toImage() != gridikon::Kolon("muadil", 2).toImage());
    }
};

// `QTEST_MAIN` creates the application and runs every private slot of the class.
QTEST_MAIN(TestArama)
#include "tst_arama.moc"
