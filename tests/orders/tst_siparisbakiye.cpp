// The open ERP order balances: which order lines the account's list shows and what it computes
// for them, the requests of "Sipariş Bakiye İşlemleri" (the checks of "Kaydet", the sum of the
// lines to ship), taking a balance line into the basket (also by two users at once, on two
// connections to the same database file), and the main paths through the real program: the
// customer's list and request, the salesman's take-over, the windows of the search grid, the
// salesman's list and the start on the balance page.

#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "companydb/generator.h"
#include "core/properties.h"
#include "core/sepetyazimi.h"
#include "core/session/programuser.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "orders/bakiyeislem.h"
#include "orders/siparisbakiye.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace companydb;
using Kim = GirisliProgram::Kim;

namespace {

// The order number given to every header and line that siparisSatiri writes unless a test passes
// another one; the tests compare the listed FISNO and the stored siparis_no against it.
const QString kSiparis = "BTEST0000000001";

// An ERP sales order of the account with one line; alan/deger change the line or, with the
// prefix "m.", the header. Returns the line's INCKEYNO.
qint64 siparisSatiri(Database& db, const QString& cari, const QString& stok, const QVariantMap& degisen = {},
                     const QString& no = kSiparis) {
    // Header defaults: type 2 with no UPDATE_KODU. The data rows of openLineRules show that type
    // 1, type 3 or an UPDATE_KODU of "Y" hide the line, while a missing type keeps it listed.
    QVariantMap m{{"TIPI", 2}, {"UPDATE_KODU", QVariant()}, {"TARIH", "2026-03-10 00:00:00"}};
    // Line defaults: 10 ordered and 4 delivered (FIRMA_DOVTUT), so 6 are open; at a net price of
    // 12.5 the open amount is 6 * 12.5 = 75. "H" with "C" marks an open customer line. The second
    // quantity equals the first, and the free-goods fields are zero.
    QVariantMap t{{"STHAR_GCMIK", 10.0}, {"STHAR_GCMIK2", 10.0},   {"FIRMA_DOVTUT", 4.0}, {"STHAR_HTUR", "H"},
                  {"STHAR_GCKOD", "C"},  {"C_YEDEK6", QVariant()}, {"L_YEDEK9", 0},       {"STHAR_MALFISK", 0.0},
                  {"FIRMA_DOVMAL", 0.0}, {"KKMALF", 0.0},          {"STHAR_NF", 12.5},    {"STHAR_TARIH", "2026-03-10 00:00:00"}};
    // A key such as "m.TIPI" loses its first two characters and overrides the header value "TIPI";
    // any other key overrides a line value. A key the insert statements below never read has no
    // effect.
    for (auto it = degisen.cbegin(); it != degisen.cend(); ++it) {
        if (it.key().startsWith("m.")) m[it.key().mid(2)] = it.value();
        else t[it.key()] = it.value();
    }
    // The header is written with INSERT OR IGNORE, so repeated calls with the same number add
    // lines under one header, as sumLabelFollowsShipRows does with three lines. Header changes
    // passed to such a later call are then not applied if the table rejects the duplicate. The
    // fixed ACIKLAMA '4711' is the description openLineRules expects in the list.
    db.exec("INSERT OR IGNORE INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA, UPDATE_KODU)"
            " VALUES (0, '6', :NO, :CARI, :TARIH, :TIPI, '4711', :UK)",
            {{"NO", no}, {"CARI", cari}, {"TARIH", m["TARIH"]}, {"TIPI", m["TIPI"]}, {"UK", m["UPDATE_KODU"]}});
    // The account goes into both STHAR_ACIKLAMA and STHAR_CARIKOD; urun and the view queries in
    // the tests select lines by STHAR_ACIKLAMA.
    db.exec("INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2,"
            " STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, FIRMA_DOVMAL,"
            " STHAR_MALFISK, KKMALF, L_YEDEK9, C_YEDEK6)"
            " VALUES (0, :NO, '6', :STOK, :TARIH, :GCMIK, :GCMIK2, :GCKOD, :HTUR, :NF, :CARI, :CARI, 1, :DOVTUT, :DOVMAL,"
            " :MALFISK, :KKMALF, :L9, :C6)",
            {{"NO", no},
             {"STOK", stok},
             {"TARIH", t["STHAR_TARIH"]},
             {"GCMIK", t["STHAR_GCMIK"]},
             {"GCMIK2", t["STHAR_GCMIK2"]},
             {"GCKOD", t["STHAR_GCKOD"]},
             {"HTUR", t["STHAR_HTUR"]},
             {"NF", t["STHAR_NF"]},
             {"CARI", cari},
             {"DOVTUT", t["FIRMA_DOVTUT"]},
             {"DOVMAL", t["FIRMA_DOVMAL"]},
             {"MALFISK", t["STHAR_MALFISK"]},
             {"KKMALF", t["KKMALF"]},
             {"L9", t["L_YEDEK9"]},
             {"C6", t["C_YEDEK6"]}});
    // The line just inserted is taken to be the one with the highest INCKEYNO in the table.
    return db.query("SELECT MAX(INCKEYNO) FROM TBLSIPATRA").first().integer(0);
}

// A product the account has no other order line for, with a known main-warehouse stock.
QString urun(Database& db, double stok) {
    // Picks the smallest stock code that has no order line for the demo customer and no MUADILID,
    // so the line a test inserts is the only one for that product and account.
    const QString kod = db.query("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE STOK_KODU NOT IN"
                                 " (SELECT STOK_KODU FROM TBLSIPATRA WHERE STHAR_ACIKLAMA = :C) AND IFNULL(MUADILID, 0) = 0",
                                 {{"C", kDemoCustomerCode.toString()}})
                            .first()
                            .text(0);
    // INSERT OR REPLACE sets the warehouse-1 balance even if the product already had one. With 3,
    // as in openLineRules, the quantity to invoice is limited to 3 of the 6 open.
    db.exec("INSERT OR REPLACE INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE) VALUES (:K, 1, :B)", {{"K", kod}, {"B", stok}});
    return kod;
}

// Linear search by INCKEYNO; -1 means the line is not in the list, which openLineRules compares
// with its expectation.
int satirBul(const ResultSet& rs, qint64 key) {
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.row(r).integer("INCKEYNO") == key) return r;
    return -1;
}

// First column of the first row as an integer, used for COUNT(*) queries.
qint64 sayi(Database& db, const QString& sql, const Params& p = {}) { return db.query(sql, p).first().integer(0); }

// A Ui whose questions run a step of the test before they are answered "Evet".
class SoranUi final : public Ui {
public:
    // One-shot hook: it runs inside the next question, before the answer is given.
    std::function<void()> soruda;
    // Message texts only, without their kind, and question texts, in the order they were asked.
    QStringList mesajlar, sorular;
    void MesajGoster(const QString& text, int) override { mesajlar << text; }
    bool OnayAl(const QString& text) override {
        sorular << text;
        // std::exchange clears the hook before calling it, so it runs once even if the hook itself
        // leads to another question on this Ui.
        if (soruda) std::exchange(soruda, nullptr)();
        return true;
    }
    void HataKutusu(const QString&, const QString&) override {}
    void BeklemeGoster() override {}
    void BeklemeGizle() override {}
    // Dialogs are never shown and always return 0.
    int DialogAc(QDialog&) override { return 0; }
};

// Turns row r of a balance list into the line that SepeteEkle takes, with KALANMIK as the
// quantity. r must be a valid row.
BakiyeSatiri satirOf(const ResultSet& rs, int r) {
    return {rs.row(r).integer("INCKEYNO"), rs.row(r).text("STOK_KODU"), rs.row(r).text("FISNO"), rs.row(r).number("KALANMIK")};
}

// The balance page of the orders page, brought forward.
SiparisBakiyeSayfasi* bakiyeSayfasi(GirisliProgram& w) {
    // Opening the orders page comes first; only then is the balance tab made current.
    w.tikla("btnSiparis");
    SiparisBakiyeSayfasi* s = w.ana().siparisBakiyeSayfasi();
    w.w<QTabWidget>("pgcSiparis")->setCurrentWidget(s);
    return s;
}

} // namespace

// Each test builds its own TestDatabase or logged-in program, so what one test writes is not seen
// by another.
class TestSiparisBakiye : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Amounts and quantities are written as the program writes them, in Turkish.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // Which ERP order lines are open balances, and the quantities and amounts computed for them.
    void openLineRules_data() {
        // The changes applied to the default line through siparisSatiri, and whether the line must
        // appear in the March 2026 list.
        QTest::addColumn<QVariantMap>("degisen");
        QTest::addColumn<bool>("listelenir");
        // With the defaults, 10 are ordered and 4 delivered, leaving 6 open.
        QTest::newRow("partly delivered") << QVariantMap{} << true;
        // Delivered equals ordered (10 of 10), so nothing is open.
        QTest::newRow("fully delivered") << QVariantMap{{"FIRMA_DOVTUT", 10.0}} << false;
        QTest::newRow("closed") << QVariantMap{{"STHAR_HTUR", "K"}} << false;
        QTest::newRow("supplier order") << QVariantMap{{"STHAR_GCKOD", "G"}} << false;
        QTest::newRow("header updated") << QVariantMap{{"m.UPDATE_KODU", "Y"}} << false;
        QTest::newRow("header type 1") << QVariantMap{{"m.TIPI", 1}} << false;
        QTest::newRow("header type 3") << QVariantMap{{"m.TIPI", 3}} << false;
        QTest::newRow("header type missing") << QVariantMap{{"m.TIPI", QVariant()}} << true;
        QTest::newRow("marked P") << QVariantMap{{"C_YEDEK6", "P"}} << false;
        // The line is fully delivered, yet it still appears because the free-goods quantity
        // differs from the delivered one (1 against 0).
        QTest::newRow("delivered, free goods differ") << QVariantMap{{"FIRMA_DOVTUT", 10.0}, {"STHAR_MALFISK", 1.0}} << true;
        // With L_YEDEK9 at -1 the second quantity counts: 12 against 10 delivered leaves the line
        // open, even though the first quantity is fully delivered.
        QTest::newRow("second quantity open") << QVariantMap{{"L_YEDEK9", -1}, {"FIRMA_DOVTUT", 10.0}, {"STHAR_GCMIK2", 12.0}} << true;
        // The second quantity of 4 equals the 4 delivered, so the line closes.
        QTest::newRow("second quantity delivered") << QVariantMap{{"L_YEDEK9", -1}, {"STHAR_GCMIK2", 4.0}} << false;
        // Same as the row above, but a KKMALF of 2 keeps the line listed.
        QTest::newRow("second quantity, KKMALF differs")
            << QVariantMap{{"L_YEDEK9", -1}, {"STHAR_GCMIK2", 4.0}, {"KKMALF", 2.0}} << true;
        // The list asks for 1 to 31 March. One minute before 1 March is out, 18:00 on 31 March is
        // in, and midnight of 1 April is out, so the upper bound covers the whole last day.
        QTest::newRow("before the first day") << QVariantMap{{"STHAR_TARIH", "2026-02-28 23:59:00"}} << false;
        QTest::newRow("on the last day") << QVariantMap{{"STHAR_TARIH", "2026-03-31 18:00:00"}} << true;
        QTest::newRow("after the last day") << QVariantMap{{"STHAR_TARIH", "2026-04-01 00:00:00"}} << false;
    }
    // Each row builds a new database, one line for a fresh product with stock 3, and lists the
    // demo customer's balances for March.
    void openLineRules() {
        QFETCH(QVariantMap, degisen);
        QFETCH(bool, listelenir);
        TestDatabase t;
        const QString stok = urun(t.db(), 3);
        const qint64 key = siparisSatiri(t.db(), kDemoCustomerCode.toString(), stok, degisen);
        TProgramUser user = DemoMusteriOturumu();
        ScriptedUi ui;
        TSiparisBakiye bakiye(t.db(), user, ui);
        const ResultSet rs = bakiye.Bakiyeler(QDate(2026, 3, 1), QDate(2026, 3, 31));
        const int r = satirBul(rs, key);
        QCOMPARE(r >= 0, listelenir);
        // Only rows with at most one change check the figures. Rows with several changes alter the
        // quantities, and the rows with one change keep the default 4 delivered, 6 open.
        if (!listelenir || degisen.size() > 1) return;
        const Row row = rs.row(r);
        // TESLIMMIK is the 4 delivered, KALANMIK is 10 - 4 = 6, KESILECEKMIK is min(stock 3, open
        // 6) = 3, and NETTUTAR is 6 * 12.5 = 75.
        QCOMPARE(row.number("TESLIMMIK"), 4.0);
        QCOMPARE(row.number("KALANMIK"), 6.0);
        QCOMPARE(row.number("KESILECEKMIK"), 3.0); // the stock, below the open quantity
        QCOMPARE(row.number("STOK_BAKIYE"), 3.0);
        QCOMPARE(row.number("NETTUTAR"), 6 * 12.5);
        QCOMPARE(row.text("ACIKLAMA"), QString("4711"));
        QCOMPARE(row.text("FISNO"), kSiparis);
        // Another account's lines never show.
        user.CariKodu = kLinkedCustomerCode.toString();
        // The same TSiparisBakiye is queried after the user's account is changed, so the check
        // expects the account to be read on each call and the line to disappear.
        QCOMPARE(satirBul(bakiye.Bakiyeler(QDate(2026, 3, 1), QDate(2026, 3, 31)), key), -1);
    }

    // "Kaydet": at least one operation; only the first row with an operation needs a
    // description; the question; then one open request per row with an operation.
    void requestChecks_data() {
        // Per row: the operation code and description for each line, the answer to the question,
        // the message expected (empty for none), and how many requests must be saved.
        QTest::addColumn<QStringList>("islemler");
        QTest::addColumn<QStringList>("aciklamalar");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("kaydedilen");
        // No row has an operation: the message appears, no question is asked and nothing is saved.
        QTest::newRow("no operation") << QStringList{"", ""} << QStringList{"a", "b"} << true
                                      << "En az bir sipariş için işlem seçmelisiniz..." << 0;
        // The first row with an operation (index 1) has only spaces, which count as empty; the
        // description of a later row does not help.
        QTest::newRow("first operation without description") << QStringList{"", "SEVK", "IPTAL"} << QStringList{"not", "  ", "sonra"}
                                                             << true << "Açıklama kısmını doldurmalısınız..." << 0;
        // Index 1 is the first row with an operation and has a description, so index 2 is saved
        // without one: 2 requests.
        QTest::newRow("later rows need none")
            << QStringList{"", "IPTAL", "SEVK"} << QStringList{"", "Gerek kalmadı", ""} << true << QString() << 2;
        // All checks pass, but "Hayır" to the question saves nothing and no message is shown.
        QTest::newRow("declined") << QStringList{"SEVK"} << QStringList{"Gönderin"} << false << QString() << 0;
    }
    // The lines here use key 0 and stock codes "STK-0", "STK-1" and so on, so the checks are
    // tested without matching real order lines.
    void requestChecks() {
        QFETCH(QStringList, islemler);
        QFETCH(QStringList, aciklamalar);
        QFETCH(bool, evet);
        QFETCH(QString, mesaj);
        QFETCH(int, kaydedilen);
        TestDatabase t;
        const qint64 once = sayi(t.db(), "SELECT COUNT(*) FROM tb_siparisbakiyeislem");
        TProgramUser user = DemoMusteriOturumu();
        ScriptedUi ui;
        ui.answer({evet});
        TSiparisBakiye bakiye(t.db(), user, ui);
        QList<TSiparisBakiye::Istek> istekler;
        for (int i = 0; i < islemler.size(); ++i)
            istekler << TSiparisBakiye::Istek{{0, QString("STK-%1").arg(i), kSiparis, double(i + 1)}, islemler[i], aciklamalar[i]};
        // IstekleriKaydet returns true only when requests were written.
        QCOMPARE(bakiye.IstekleriKaydet(istekler), kaydedilen > 0);
        QCOMPARE(ui.lastMessage(), mesaj);
        // The question is asked exactly when no check message stopped the save.
        QCOMPARE(ui.questions.size(), mesaj.isEmpty() ? 1 : 0);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_siparisbakiyeislem") - once, qint64(kaydedilen));
    }

    // A saved request: the account, today, the line, its operation and description as typed
    // (Turkish letters kept, cut at 200 characters), open, who entered it and where.
    void requestIsStoredAsTyped_data() {
        // The same save is checked for a customer and a salesman session, which differ in the
        // KAYITID written.
        QTest::addColumn<bool>("plasiyer");
        QTest::newRow("customer") << false;
        QTest::newRow("salesman") << true;
    }
    void requestIsStoredAsTyped() {
        QFETCH(bool, plasiyer);
        TestDatabase t;
        TProgramUser user = plasiyer ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        ScriptedUi ui;
        ui.answer({true});
        TSiparisBakiye bakiye(t.db(), user, ui);
        // The text is 26 characters repeated 10 times, 260 in all, so the stored description must
        // be its first 200 characters.
        const QString uzun = QString("Şoföre iletilsin; ığüşöçİ ").repeated(10);
        // Line key 7 and quantity 2.5; the quantity must come back as kalan_miktar.
        QVERIFY(bakiye.IstekleriKaydet({{{7, "STK-1", kSiparis, 2.5}, "SEVK", uzun}}));
        const Row r = t->query("SELECT * FROM tb_siparisbakiyeislem ORDER BY inc_key_no DESC LIMIT 1").first();
        QCOMPARE(r.text("cari_kod"), user.CariKodu);
        QCOMPARE(r.dateTime("islem_tarih").date(), QDate::currentDate());
        QCOMPARE(r.text("stok_kodu"), QString("STK-1"));
        QCOMPARE(r.text("siparis_no"), kSiparis);
        QCOMPARE(r.number("kalan_miktar"), 2.5);
        QCOMPARE(r.text("islem"), QString("SEVK"));
        QCOMPARE(r.text("durum"), QString("A"));
        QCOMPARE(r.text("ACIKLAMA"), uzun.left(200));
        // cari_kod is the session's account in both cases, but KAYITID is the salesman's code for
        // a salesman and the customer's code otherwise.
        QCOMPARE(r.text("KAYITID"), plasiyer ? kDemoSalesmanCode.toString() : kDemoCustomerCode.toString());
        QCOMPARE(r.integer("TERMINALNO"), qint64(user.TerninalNo));
    }

    // The label sums the net amount of the lines marked "Sevk Et", recomputed on every change.
    void sumLabelFollowsShipRows() {
        // Three lines of one product under one order number, told apart only by their net prices.
        TestDatabase t;
        const QString stok = urun(t.db(), 50);
        const QString cari = kDemoCustomerCode.toString();
        siparisSatiri(t.db(), cari, stok, {{"STHAR_NF", 10.25}});                        // 6 open: 61,50
        siparisSatiri(t.db(), cari, stok, {{"STHAR_NF", 100.0}, {"FIRMA_DOVTUT", 9.0}}); // 1 open: 100
        siparisSatiri(t.db(), cari, stok, {{"STHAR_NF", 1000.0}});                       // 6 open: 6000
        TProgramUser user = DemoMusteriOturumu();
        ScriptedUi ui;
        TSiparisBakiye bakiye(t.db(), user, ui);
        // The range is the single day 10 March, which must include lines dated at midnight of that
        // day.
        ResultSet rs = bakiye.Bakiyeler(QDate(2026, 3, 10), QDate(2026, 3, 10));
        QCOMPARE(rs.rowCount(), 3);
        TfrmSiparisBakiyeIslem dlg(bakiye, rs, false, nullptr);
        BakiyeIslemModeli* m = dlg.model();
        QCOMPARE(dlg.tutarEtiketi()->text(), QString("Seçilenlerin Tutarı : 0,00"));
        // Finds the model row by unit price, because all three rows share one stock code; it
        // returns -1 if none matches.
        const auto sat = [&](double nf) {
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->sayi(r, "STHAR_NF") == nf) return r;
            return -1;
        };
        // The operation column is looked up by name, so the test does not depend on the column
        // order.
        const int islem = m->kolon(BakiyeIslemModeli::kIslem);
        QVERIFY(m->setData(m->index(sat(10.25), islem), "SEVK"));
        QVERIFY(m->setData(m->index(sat(100.0), islem), "SEVK"));
        QVERIFY(m->setData(m->index(sat(1000.0), islem), "IPTAL"));
        // Only "SEVK" rows count: 61,50 + 100 = 161,50. The 6000 of the "IPTAL" row is left out.
        QCOMPARE(dlg.tutarEtiketi()->text(), QString("Seçilenlerin Tutarı : 161,50"));
        // The model takes the code "SEVK" or "IPTAL" and displays "Sevk Et" or "İptal Et".
        QCOMPARE(m->index(sat(10.25), islem).data().toString(), QString("Sevk Et"));
        QCOMPARE(m->index(sat(1000.0), islem).data().toString(), QString("İptal Et"));
        // An empty value clears the operation, and the 100 drops out of the sum: 61,50.
        QVERIFY(m->setData(m->index(sat(100.0), islem), QString()));
        QCOMPARE(dlg.tutarEtiketi()->text(), QString("Seçilenlerin Tutarı : 61,50"));
        // "Bakiye" follows the search grid's stock balance column.
        QVERIFY(dlg.grid()->isColumnHidden(m->kolon("grdIslemBakiye")));
    }

    // Taking a balance line: the request row and the basket row, the message; the same line
    // again is refused before the question; "Hayır" writes nothing.
    void takeOverWritesRequestAndBasket_data() {
        // Runs the take-over once as the customer and once as the salesman, which changes
        // plasiyermi and the recorded IDs.
        QTest::addColumn<bool>("plasiyer");
        QTest::newRow("customer") << false;
        QTest::newRow("salesman") << true;
    }
    void takeOverWritesRequestAndBasket() {
        QFETCH(bool, plasiyer);
        TestDatabase t;
        const QString stok = urun(t.db(), 50);
        const qint64 key = siparisSatiri(t.db(), kDemoCustomerCode.toString(), stok);
        TProgramUser user = plasiyer ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        ScriptedUi ui;
        TSiparisBakiye bakiye(t.db(), user, ui);
        // The default line, offered with its 6 open.
        const BakiyeSatiri satir{key, stok, kSiparis, 6};
        // No answer is queued before this call; the expected result is Vazgecildi, the "Hayır"
        // case.
        QCOMPARE(bakiye.SepeteEkle(satir, true), TSiparisBakiye::SepeteAlma::Vazgecildi); // "Hayır"
        QCOMPARE(ui.questions.last(), QString("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz"));
        ui.answer({true});
        // A "yes" answer is queued, but with false as the second argument the take-over still ends
        // in Vazgecildi and writes no basket row.
        QCOMPARE(bakiye.SepeteEkle(satir, false), TSiparisBakiye::SepeteAlma::Vazgecildi); // the list is closed
        const Params p{{"C", user.CariKodu}, {"S", stok}};
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S", p), 0);

        ui.answer({true});
        // A "yes" answer with true as the second argument gives Eklendi.
        QCOMPARE(bakiye.SepeteEkle(satir, true), TSiparisBakiye::SepeteAlma::Eklendi);
        // The quantity 6 appears as "6", without decimals.
        QCOMPARE(ui.messages.last().text, "Sipariş Bakiyesi " + stok + " Kodlu stok 6 adet olarak eklendi");
        QCOMPARE(ui.messages.last().kind, int(Ui::Olumlu));
        const QString kayitId = plasiyer ? kDemoSalesmanCode.toString() : kDemoCustomerCode.toString();
        const Row s = t->query("SELECT * FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S", p).first();
        QCOMPARE(s.number("miktar"), 6.0);
        QCOMPARE(s.number("cep_isk"), 0.0);
        QCOMPARE(s.text("sp_not"), QString("Sipariş Bakiyeden"));
        QCOMPARE(s.number("OZELFIYAT"), 0.0);
        // plasiyermi is "E" for a salesman session and "H" for a customer session; plasiyer_kodu
        // is copied from the session in both cases.
        QCOMPARE(s.text("plasiyermi"), plasiyer ? QString("E") : QString("H"));
        QCOMPARE(s.text("plasiyer_kodu"), user.PlasiyerKodu);
        QCOMPARE(s.text("kayit_id"), kayitId);
        QCOMPARE(s.integer("terminal_no"), qint64(user.TerninalNo));
        // A take-over also writes an open "IPTAL" request for the order line, with the fixed
        // description "Sepete eklendi.".
        const Row i = t->query("SELECT * FROM tb_siparisbakiyeislem WHERE cari_kod = :C AND stok_kodu = :S", p).first();
        QCOMPARE(i.text("siparis_no"), kSiparis);
        QCOMPARE(i.number("kalan_miktar"), 6.0);
        QCOMPARE(i.text("islem"), QString("IPTAL"));
        QCOMPARE(i.text("durum"), QString("A"));
        QCOMPARE(i.text("ACIKLAMA"), QString("Sepete eklendi."));
        QCOMPARE(i.text("KAYITID"), kayitId);
        QCOMPARE(i.dateTime("islem_tarih").date(), QDate::currentDate());

        // Again: refused before the question, nothing more written.
        const int sorular = ui.questions.size();
        // The product is already in the basket, so the call returns SepetteVar without asking the
        // question.
        QCOMPARE(bakiye.SepeteEkle(satir, true), TSiparisBakiye::SepeteAlma::SepetteVar);
        QCOMPARE(ui.lastMessage(), QString("Bu ürün daha önce sepete eklenmiş.."));
        QCOMPARE(ui.questions.size(), sorular);
        // Once the basket line is gone (ordered), the line still open is not taken twice.
        t->exec("DELETE FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S", p);
        ui.answer({true});
        // With the basket row gone, the request row written earlier still blocks the line, so the
        // result is ZatenAlindi.
        QCOMPARE(bakiye.SepeteEkle(satir, true), TSiparisBakiye::SepeteAlma::ZatenAlindi);
        QCOMPARE(ui.lastMessage(), QString("Bu sipariş bakiyesi daha önce sepete eklenmiş.."));
        // Neither refusal adds a request or a basket row.
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE cari_kod = :C AND stok_kodu = :S", p), 1);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S", p), 0);
    }

    // The list shown may be old: a quantity above what is open now, or a line no longer open,
    // is refused and nothing is written.
    void takeOverRefusesWhatIsNoLongerOpen_data() {
        // Per row: the delivered quantity and the line state set after the list was read, and the
        // warning expected.
        QTest::addColumn<double>("teslim");
        QTest::addColumn<QString>("htur");
        QTest::addColumn<QString>("mesaj");
        // Delivered 7 leaves 3 open, fewer than the 6 taken from the list.
        QTest::newRow("delivered meanwhile")
            << 7.0 << "H"
            << "Sepete eklenecek miktar (6 adet) siparişin kalan bakiyesinden (3 adet) fazla olamaz. Listeyi yenileyiniz..";
        // Delivered 10 leaves nothing open.
        QTest::newRow("fully delivered") << 10.0 << "H"
                                         << "Bu sipariş bakiyesi artık açık değil. Listeyi yenileyiniz..";
        // "K" closes the line, whatever its quantities.
        QTest::newRow("closed") << 4.0 << "K"
                                << "Bu sipariş bakiyesi artık açık değil. Listeyi yenileyiniz..";
    }
    // The line is taken from a list read before the database changes, so SepeteEkle must check the
    // current state of the line.
    void takeOverRefusesWhatIsNoLongerOpen() {
        QFETCH(double, teslim);
        QFETCH(QString, htur);
        QFETCH(QString, mesaj);
        TestDatabase t;
        const QString stok = urun(t.db(), 50);
        const qint64 key = siparisSatiri(t.db(), kDemoCustomerCode.toString(), stok);
        TProgramUser user = DemoMusteriOturumu();
        ScriptedUi ui;
        TSiparisBakiye bakiye(t.db(), user, ui);
        const ResultSet rs = bakiye.Bakiyeler(QDate(2026, 3, 1), QDate(2026, 3, 31));
        // satirOf copies the 6 open at the time the list was read.
        const BakiyeSatiri satir = satirOf(rs, satirBul(rs, key));
        QCOMPARE(satir.kalanMiktar, 6.0);
        t->exec("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = :T, STHAR_HTUR = :H WHERE INCKEYNO = :K",
                {{"T", teslim}, {"H", htur}, {"K", key}});
        ui.answer({true});
        // Any refusal passes; the message and its "Dikkat" kind tell which check applied.
        QVERIFY(bakiye.SepeteEkle(satir, true) != TSiparisBakiye::SepeteAlma::Eklendi);
        QCOMPARE(ui.lastMessage(), mesaj);
        QCOMPARE(ui.messages.last().kind, int(Ui::Dikkat));
        // Neither a basket row nor a request may remain for the product.
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu = :S", {{"S", stok}}), 0);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE stok_kodu = :S", {{"S", stok}}), 0);
    }

    // Two users take the same line at once, each on a connection of its own to the same file:
    // both pass the first check, the second finishes while the first is still asking; the
    // first is then told, and the line is in the basket once with one request.
    void concurrentTakeOverOneWins() {
        // A second connection to the same TestDatabase, opened under the name "ikinci", gives the
        // salesman a session of its own.
        TestDatabase t;
        const QString stok = urun(t.db(), 50);
        const qint64 key = siparisSatiri(t.db(), kDemoCustomerCode.toString(), stok);
        Database ikinci;
        ikinci.open(t.connectionString("ikinci"));
        TProgramUser musteri = DemoMusteriOturumu();
        TProgramUser plasiyer = DemoPlasiyerOturumu();
        SoranUi ui1, ui2;
        TSiparisBakiye birinci(t.db(), musteri, ui1);
        TSiparisBakiye oteki(ikinci, plasiyer, ui2);
        const BakiyeSatiri satir{key, stok, kSiparis, 6};
        TSiparisBakiye::SepeteAlma otekiSonuc = TSiparisBakiye::SepeteAlma::Vazgecildi;
        // Inside birinci's question, after its first check has passed, the hook runs oteki's whole
        // take-over. ui2 has no hook and answers "yes".
        ui1.soruda = [&] { otekiSonuc = oteki.SepeteEkle(satir, true); };
        // Once its question is answered, birinci checks again and finds the salesman's basket row.
        QCOMPARE(birinci.SepeteEkle(satir, true), TSiparisBakiye::SepeteAlma::SepetteVar);
        QCOMPARE(otekiSonuc, TSiparisBakiye::SepeteAlma::Eklendi);
        // birinci sees only this one message, and no success message.
        QCOMPARE(ui1.mesajlar, QStringList{"Bu ürün daha önce sepete eklenmiş.."});
        const Params p{{"S", stok}};
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu = :S", p), 1);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE stok_kodu = :S", p), 1);
        // The basket row belongs to the winner, the salesman on the second connection.
        QCOMPARE(t->query("SELECT kayit_id FROM tb_sepet WHERE stok_kodu = :S", p).first().text(0), kDemoSalesmanCode.toString());

        // While the other connection holds the write lock, the take-over cannot write: it
        // waits for the lock, fails when the command's time is up and leaves nothing behind.
        t->exec("DELETE FROM tb_sepet WHERE stok_kodu = :S", p);
        t->exec("DELETE FROM tb_siparisbakiyeislem WHERE stok_kodu = :S", p);
        {
            // The no-op update inside an open transaction on the second connection makes it hold
            // the write lock until the block ends.
            Transaction tx(ikinci);
            ikinci.exec("UPDATE TB_STOKSABIT SET STOK_ADI = STOK_ADI WHERE STOK_KODU = :S", p);
            // Shortens the time the first connection waits for the lock.
            t->setCommandTimeout(1);
            bool hata = false;
            try {
                // ui1's hook was used up above, so this question is answered "yes" with no step
                // run in between.
                birinci.SepeteEkle(satir, true);
            } catch (const DatabaseError&) {
                hata = true;
            }
            QVERIFY(hata);
        }
        // After the lock is released, no basket row and no request may remain from the failed
        // attempt.
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu = :S", p), 0);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE stok_kodu = :S", p), 0);
    }

    // The customer opens his balances on the orders page and asks to ship a line.
    void customerOpensBalancesAndSavesRequest() {
        // The program starts logged in as the demo customer.
        GirisliProgram w(Kim::Musteri);
        auto* islem = w.w<QPushButton>("btnSiparisIslem");
        SiparisBakiyeSayfasi* s = bakiyeSayfasi(w);
        ResultSetModel* m = s->model();
        QVERIFY(m->rowCount() > 0); // the demo customer always keeps an open line
        QVERIFY(!islem->isHidden());
        // The default range runs from 1 January of the previous year to 31 December of the current
        // year.
        QCOMPARE(w.w<QDateEdit>("dtSipBas")->date(), QDate(QDate::currentDate().year() - 1, 1, 1));
        QCOMPARE(w.w<QDateEdit>("dtSipBit")->date(), QDate(QDate::currentDate().year(), 12, 31));
        QCOMPARE(m->headerData(m->kolon("grdv_sb_StokBakiye"), Qt::Horizontal).toString(), QString("Bakiye"));
        const Params p{{"C", kDemoCustomerCode.toString()}};
        // Only the start date is used in this query, so the count assumes no demo line lies after
        // the end of this year.
        QCOMPARE(qint64(m->rowCount()),
                 sayi(w.db(), "SELECT COUNT(*) FROM VW_SIPARISBAKIYE WHERE STHAR_ACIKLAMA = :C AND STHAR_TARIH >= :B",
                      {{"C", kDemoCustomerCode.toString()}, {"B", QDate(QDate::currentDate().year() - 1, 1, 1)}}));
        const qint64 once = sayi(w.db(), "SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE cari_kod = :C", p);
        const QString stok = m->metin(0, "STOK_KODU");

        // The label text is captured inside the dialog, before it closes.
        QString etiket;
        // Queued handlers serve dialogs in order and return their result. This one drives "Sipariş
        // Bakiye İşlemleri" as a user would.
        w.ui.dialogs.push_back([&](QDialog& d) {
            d.show();
            auto& f = dynamic_cast<TfrmSiparisBakiyeIslem&>(d);
            BakiyeIslemModeli* im = f.model();
            // If the dialog does not show the same lines or the expected title, rejecting it
            // leaves nothing saved, and the checks below fail.
            if (im->rowCount() != m->rowCount() || d.windowTitle() != "Sipariş Bakiye İşlemleri") return int(QDialog::Rejected);
            // Through the grid's editors, as the user chooses and types.
            QTableView* g = f.grid();
            const QModelIndex islemHucresi = im->index(0, im->kolon(BakiyeIslemModeli::kIslem));
            g->setCurrentIndex(islemHucresi); // the editor opens on the current cell
            auto* c = g->findChild<QComboBox*>("cmbIslem");
            if (!c) return int(QDialog::Rejected);
            // The code "SEVK" is chosen by item data, and activated is emitted as a user's choice
            // would emit it, so the editor passes the value to the model.
            c->setCurrentIndex(c->findData("SEVK"));
            Q_EMIT c->activated(c->currentIndex());
            etiket = f.tutarEtiketi()->text();
            // "Kaydet" is pressed without a description.
            f.findChild<QPushButton*>("btnKaydet")->click(); // no description yet: stays open
            // If the first "Kaydet" had closed the dialog, the test rejects it.
            if (d.result() == QDialog::Accepted) return int(QDialog::Rejected);
            im->setData(im->index(0, im->kolon(BakiyeIslemModeli::kAciklama)), "Kalan ürünler gönderilsin.");
            // The "yes" is queued only now, so only the second "Kaydet" can reach the question.
            w.ui.answer({true});
            f.findChild<QPushButton*>("btnKaydet")->click();
            return d.result();
        });
        islem->click();
        // The handler has run, so the program opened exactly one dialog.
        QVERIFY(w.ui.dialogs.empty());
        // The label shows the first row's net amount formatted by TutarMetni; the dialog's first
        // row is taken to be the list's first row.
        QCOMPARE(etiket, TSiparisBakiye::TutarMetni(m->sayi(0, "NETTUTAR")));
        QVERIFY(w.ui.messages.size() >= 1);
        QCOMPARE(w.ui.lastMessage(), QString("Açıklama kısmını doldurmalısınız..."));
        QCOMPARE(w.ui.questions.last(), QString("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?."));
        QCOMPARE(sayi(w.db(), "SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE cari_kod = :C", p), once + 1);
        const Row r = w.db().query("SELECT * FROM tb_siparisbakiyeislem WHERE cari_kod = :C ORDER BY inc_key_no DESC LIMIT 1", p).first();
        QCOMPARE(r.text("stok_kodu"), stok);
        QCOMPARE(r.text("islem"), QString("SEVK"));
        QCOMPARE(r.text("KAYITID"), kDemoCustomerCode.toString());
        QCOMPARE(r.text("ACIKLAMA"), QString("Kalan ürünler gönderilsin."));

        // A range without lines hides the request button.
        w.w<QDateEdit>("dtSipBas")->setDate(QDate(2001, 1, 1));
        w.w<QDateEdit>("dtSipBit")->setDate(QDate(2001, 12, 31));
        w.tikla("btnSiparisGetir");
        QCOMPARE(m->rowCount(), 0);
        QVERIFY(islem->isHidden());
    }

    // The salesman takes a balance line of his customer into the basket from the list's menu.
    void salesmanTakesBalanceLineIntoBasket() {
        // The third argument prepares the database before login: the demo customer's basket is
        // emptied so the take-over is not refused as already in the basket.
        GirisliProgram w(Kim::Plasiyer, QString(), [](Database& db) {
            db.exec("DELETE FROM tb_sepet WHERE cari_kodu = :C", {{"C", kDemoCustomerCode.toString()}});
        });
        // The salesman's current account is the demo customer.
        QCOMPARE(w.user().CariKodu, kDemoCustomerCode.toString());
        SiparisBakiyeSayfasi* s = bakiyeSayfasi(w);
        ResultSetModel* m = s->model();
        QVERIFY(m->rowCount() > 0);
        int r = 0;
        while (r < m->rowCount() && m->sayi(r, "KALANMIK") <= 0) ++r;
        QVERIFY(r < m->rowCount());
        // The menu action works on the current row of the grid.
        s->grid()->setCurrentIndex(m->index(r, 0));
        const QString stok = m->metin(r, "STOK_KODU");
        const double kalan = m->sayi(r, "KALANMIK");
        w.ui.answer({true});
        s->findChild<QAction*>("mmSiparisBakiyeSepet")->trigger();
        QCOMPARE(w.ui.questions.last(), QString("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz"));
        QCOMPARE(w.ui.lastMessage(),
                 "Sipariş Bakiyesi " + stok + " Kodlu stok " + QLocale().toString(kalan, 'f', QLocale::FloatingPointShortest)
                     + " adet olarak eklendi");
        const Params p{{"C", kDemoCustomerCode.toString()}, {"S", stok}};
        const Row b = w.db().query("SELECT * FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S", p).first();
        QCOMPARE(b.number("miktar"), kalan);
        QCOMPARE(b.text("plasiyermi"), QString("E"));
        QCOMPARE(b.text("kayit_id"), kDemoSalesmanCode.toString());
        QCOMPARE(b.text("sp_not"), QString("Sipariş Bakiyeden"));
        const Row i = w.db()
                          .query("SELECT * FROM tb_siparisbakiyeislem WHERE cari_kod = :C AND stok_kodu = :S ORDER BY inc_key_no DESC"
                                 " LIMIT 1",
                                 p)
                          .first();
        QCOMPARE(i.text("KAYITID"), kDemoSalesmanCode.toString());
        QCOMPARE(i.text("ACIKLAMA"), QString("Sepete eklendi."));
        QCOMPARE(i.text("siparis_no"), m->metin(r, "FISNO"));
        // Again from the menu: refused with the message, no question.
        const int sorular = w.ui.questions.size();
        s->findChild<QAction*>("mmSiparisBakiyeSepet")->trigger();
        QCOMPARE(w.ui.lastMessage(), QString("Bu ürün daha önce sepete eklenmiş.."));
        QCOMPARE(w.ui.questions.size(), sorular);

        // "Takip Listesine Ekle" opens the tracking window for the product.
        QString baslik;
        // The handler only records which window opened, and rejects it.
        w.ui.dialogs.push_back([&](QDialog& d) {
            baslik = d.objectName();
            return int(QDialog::Rejected);
        });
        s->findChild<QAction*>("mmSiparisBakiyeTakip")->trigger();
        QCOMPARE(baslik, QString("TfrmTakipListesiEkle"));
    }

    // The search grid's two windows: the product's balances over every account, the account's
    // balances of every date; and the salesman page's list of his customers' balances.
    void salesmanSeesBalanceWindowsAndList() {
        QString stok;
        // The setup step picks the product of the customer's open balance line with the lowest
        // INCKEYNO.
        GirisliProgram w(Kim::Plasiyer, QString(), [&stok](Database& db) {
            stok = db.query("SELECT STOK_KODU FROM VW_SIPARISBAKIYE WHERE STHAR_ACIKLAMA = :C ORDER BY INCKEYNO LIMIT 1",
                            {{"C", kDemoCustomerCode.toString()}})
                       .first()
                       .text(0);
        });
        QVERIFY(!stok.isEmpty());
        // The expected row count of the product window: open lines of this product for every
        // account.
        const qint64 hesap = sayi(w.db(), "SELECT COUNT(*) FROM VW_SIPARISBAKIYE WHERE STOK_KODU = :S", {{"S", stok}});
        QVERIFY(hesap > 0);
        w.tikla("btnArama");
        auto* arama = w.w<QLineEdit>("edtHizliArama");
        arama->setText(stok);
        w.tikla("btnBul");
        auto* grid = w.w<QTableView>("grdAramaView");
        AramaModeli* am = w.ana().aramaSayfasi()->model();
        // All rows are read before the loop, so the search for the product covers the whole
        // result.
        QVERIFY(am->tumunuOku());
        int bulunan = -1;
        for (int r = 0; r < am->rowCount() && bulunan < 0; ++r)
            if (am->metin(r, "STOK_KODU") == stok) bulunan = r;
        QVERIFY(bulunan >= 0);
        // Making the found row current decides which product and account the menu actions use.
        grid->setCurrentIndex(grid->model()->index(bulunan, 1));
        int satirlar = -1;
        QString baslik;
        w.ui.dialogs.push_back([&](QDialog& d) {
            auto& f = dynamic_cast<TfrmSiparisBakiyeListesi&>(d);
            baslik = d.windowTitle();
            satirlar = f.model()->rowCount();
            return int(QDialog::Rejected);
        });
        // The product window must list as many rows as the view has for this product over all
        // accounts.
        w.ana().findChild<QAction*>("mmSiparisBakiye")->trigger();
        QCOMPARE(baslik, QString("Müşteri Sipariş Bakiyeleri"));
        QCOMPARE(qint64(satirlar), hesap);

        w.ui.dialogs.push_back([&](QDialog& d) {
            auto& f = dynamic_cast<TfrmSiparisBakiyeListesi&>(d);
            baslik = d.windowTitle();
            satirlar = f.model()->rowCount();
            return int(QDialog::Rejected);
        });
        // The account window counts the customer's lines with no date filter, so every date is
        // included.
        w.ana().findChild<QAction*>("mmSiparisBakiyeCari")->trigger();
        QCOMPARE(baslik, QString("Müşteri bazında sipariş bakiyeleri"));
        QCOMPARE(qint64(satirlar),
                 sayi(w.db(), "SELECT COUNT(*) FROM VW_SIPARISBAKIYE WHERE STHAR_ACIKLAMA = :C",
                      {{"C", kDemoCustomerCode.toString()}}));

        // The salesman page: his customers' balances only.
        w.tikla("btnPlasiyer");
        // The salesman page's balance tab is brought forward after its button is pressed.
        PlasiyerSiparisBakiyeSayfasi* pls = w.ana().plasiyerSiparisBakiyeSayfasi();
        w.w<QTabWidget>("pgcPlasiyer")->setCurrentWidget(pls);
        ResultSetModel* m = pls->model();
        QVERIFY(m->tumunuOku());
        // The expected count joins the view to the accounts through STHAR_ACIKLAMA and keeps the
        // accounts whose PLASIYER_KODU is the session's CariPlasiyerKodu.
        const qint64 beklenen = sayi(w.db(),
                                     "SELECT COUNT(*) FROM VW_SIPARISBAKIYE v JOIN TB_CARISABIT c ON c.CARI_KOD = v.STHAR_ACIKLAMA"
                                     " WHERE c.PLASIYER_KODU = :P",
                                     {{"P", w.user().CariPlasiyerKodu}});
        QVERIFY(beklenen > 0);
        QCOMPARE(qint64(m->rowCount()), beklenen);
        // Every listed row must belong to the salesman; the count alone could match by chance.
        for (int r = 0; r < m->rowCount(); ++r) QCOMPARE(m->metin(r, "PLASIYER_KODU"), w.user().CariPlasiyerKodu);
        QCOMPARE(m->headerData(m->kolon("grdPlsSiparisBakiyeViewTESLIMMIK"), Qt::Horizontal).toString(), QString("Sevk Edilen"));
    }

    // With "ISSIPARISBAKIYE" on and open balances the program starts on the balance list.
    void startsOnBalancesWhenSetAndOpen_data() {
        // Whether open balances exist at login.
        QTest::addColumn<bool>("acikVar");
        QTest::newRow("open lines") << true;
        QTest::newRow("none") << false;
    }
    void startsOnBalancesWhenSetAndOpen() {
        QFETCH(bool, acikVar);
        // The second argument turns on the setting; for "none" the setup step closes every ERP
        // line with "K" before login.
        GirisliProgram w(Kim::Musteri, "ISSIPARISBAKIYE = 1", [acikVar](Database& db) {
            if (!acikVar) db.exec("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K'");
        });
        // The orders tab is active, with the balance page current, only when lines are open.
        QCOMPARE(w.ana().aktifSayfa() == "tabSiparis", acikVar);
        QCOMPARE(w.w<QTabWidget>("pgcSiparis")->currentWidget() == w.ana().siparisBakiyeSayfasi(), acikVar);
        // The row count of the balance page agrees with the case.
        QCOMPARE(w.ana().siparisBakiyeSayfasi()->model()->rowCount() > 0, acikVar);
    }
};

// Builds the application object and runs the private slots, initTestCase first, so the Turkish
// locale is set before any test.
QTEST_MAIN(TestSiparisBakiye)
#include "tst_siparisbakiye.moc"
