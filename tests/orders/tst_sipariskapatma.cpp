// Closing open ERP order balances and the back office's lists around them: the closing dialog
// by account with and without the balance requests, the brand closing, the ERP failing in the
// middle of a run, the request list with its double click and "İşlemleri Kapat", the
// ready-to-ship and not-shippable lists, and the whole way from the sales-support sign-in to
// closed ERP lines.

#include "companydb/generator.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "orders/sevkhazir.h"
#include "orders/siparisbakiyeislem.h"
#include "orders/sipariskapatma.h"
#include "orders/sipariskapatmaformu.h"
#include "ui/grid/resultsetmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <sqlite3.h>

using namespace companydb;
using Kim = GirisliProgram::Kim;

namespace {

// The ERP order's document number; the trigger in erpFailureInTheMiddleKeepsTheLinesClosedBefore
// and the "header type 3" row repeat this text.
const QString kNo = QStringLiteral("KPT000000000001");

// One ERP order of three open lines (10 ordered, 3 delivered each) for an account, on products
// with stock, each line with a delivering movement; what the tests look at.
struct Siparis {
    // cari is the account, marka the brand all three products share.
    QString cari, marka;
    // The products of the order's lines, in STRA_SIPKONT order 1, 2, 3.
    QStringList stoklar;
    // The branch read from TB_AYARLAR, passed on to Getir and Kapat.
    int sube = 0;
};

Siparis siparisYaz(Database& db, const QString& cari = QString()) {
    Siparis s;
    // With no account given, the lowest account code is used.
    s.cari = cari.isEmpty() ? db.query("SELECT MIN(CARI_KOD) FROM TB_CARISABIT").first().text(0) : cari;
    s.sube = int(db.query("SELECT SUBE_KODU FROM TB_AYARLAR").first().integer(0));
    // The brand with the most products, so the LIMIT 3 below can find three of the same brand.
    const Row m = db.query("SELECT MARKA FROM TB_STOKSABIT WHERE IFNULL(MARKA, '') <> '' GROUP BY MARKA ORDER BY COUNT(*) DESC LIMIT 1")
                      .first();
    s.marka = m.text(0);
    for (const Row r : db.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = :M ORDER BY STOK_KODU LIMIT 3", {{"M", s.marka}}))
        s.stoklar << r.text(0);
    // The depot of the first tb_ayarlar row, 1 when it is null; the stock rows are written there.
    const int depo = int(db.query("SELECT IFNULL(DEPO_KODU, 1) FROM tb_ayarlar ORDER BY ID LIMIT 1").first().integer(0));
    // The order header: type '6', TIPI 2; readyAndNotShippableSplitTheOpenLines changes TIPI to 3
    // to take the order out of both lists.
    db.exec("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA)"
            " VALUES (:SUBE, '6', :NO, :C, '2026-11-02', 2, '4711')",
            {{"SUBE", s.sube}, {"NO", kNo}, {"C", s.cari}});
    // Per product: 100 in stock (an existing stock row is replaced), an open line ('H') of 10 at
    // net price 8 with 3 delivered (FIRMA_DOVTUT), and a waybill movement of 3 linked by
    // STHAR_SIPNUM and STRA_SIPKONT = i + 1. Remaining: 10 - 3 = 7, worth 7 * 8 = 56.
    for (int i = 0; i < s.stoklar.size(); ++i) {
        db.exec("INSERT OR REPLACE INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE) VALUES (:S, :D, 100)",
                {{"S", s.stoklar[i]}, {"D", depo}});
        db.exec("INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2,"
                " STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT)"
                " VALUES (:SUBE, :NO, '6', :S, '2026-11-02', 10, 10, 'C', 'H', 8, 10, :C, :C, :K, 3)",
                {{"SUBE", s.sube}, {"NO", kNo}, {"S", s.stoklar[i]}, {"C", s.cari}, {"K", i + 1}});
        db.exec("INSERT INTO TBLSTHAR (SUBE_KODU, FISNO, STHAR_FTIRSIP, STHAR_BGTIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK,"
                " STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_SIPNUM, STRA_SIPKONT, STHAR_SIP_TURU)"
                " VALUES (:SUBE, 'IRS000000000001', '3', 'I', :S, '2026-11-03', 3, 'C', :C, :NO, :K, 'H')",
                {{"SUBE", s.sube}, {"NO", kNo}, {"S", s.stoklar[i]}, {"C", s.cari}, {"K", i + 1}});
    }
    return s;
}

// The line's state in the ERP: the order line and its delivering movement.
QString siparisDurumu(Database& db, int kn) {
    // "K" means closed and "H" open in the tests; the line is found by document number and its
    // line number.
    return db.query("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = :NO AND STRA_SIPKONT = :K", {{"NO", kNo}, {"K", kn}}).first().text(0);
}
QString hareketDurumu(Database& db, int kn) {
    // The delivering movement's own flag, which closing must set to "K" along with the order line.
    return db
        .query("SELECT STHAR_SIP_TURU FROM TBLSTHAR WHERE STHAR_SIPNUM = :NO AND STRA_SIPKONT = :K", {{"NO", kNo}, {"K", kn}})
        .first()
        .text(0);
}

// Writes an open request ('A') for the order's product with 7 remaining and returns the highest
// key as the new request's key.
qint64 talepYaz(Database& db, const QString& cari, const QString& stok, const QString& islem) {
    db.exec("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum, ACIKLAMA)"
            " VALUES (:C, '2026-11-05', :S, :NO, 7, :I, 'A', 'test')",
            {{"C", cari}, {"S", stok}, {"NO", kNo}, {"I", islem}});
    return db.query("SELECT MAX(inc_key_no) FROM tb_siparisbakiyeislem").first().integer(0);
}

QString talepDurumu(Database& db, qint64 key) {
    return db.query("SELECT durum FROM tb_siparisbakiyeislem WHERE inc_key_no = :K", {{"K", key}}).first().text(0);
}

// The session of the demo sales-support user with its ERP login, the demo company and the
// kernel on the test company database.
struct Ortam {
    // Each Ortam has its own database; the ERP connection points to it, so the ERP's writes show
    // in the same tables the helpers read.
    TestDatabase t;
    TProperties p;
    TProgramUser u = DemoPlasiyerOturumu();
    ScriptedUi ui;
    NetsisAyarlari erp;

    Ortam() {
        // The transfer company is the one named in the database settings.
        p.AktarimSirketi = t->query("SELECT vtsunucu_dbase FROM tb_ayarlar").first().text(0);
        // The ERP login is taken from the demo salesman's row, its password decoded with Kod64Coz;
        // PlasiyerKodu is then set to the sales-support code, the name the closed requests are
        // checked against.
        const Row r = t->query("SELECT NETSISADI, NETSISFIFRE FROM tb_plasiyer WHERE PLASIYER_KODU = :K",
                               {{"K", kDemoSalesmanCode.toString()}})
                          .first();
        u.TicarisetUser = r.text("NETSISADI");
        u.TicarisetPassword = Kod64Coz(r.text("NETSISFIFRE"));
        u.PlasiyerKodu = kDemoSupportCode.toString();
        erp.baglanti = &t.db();
    }
    // Builds a new TSiparisKapatma over the current settings; changes to erp (such as hataEkle)
    // made before the call are seen by it.
    TSiparisKapatma kapatma() { return TSiparisKapatma(t.db(), u, p, ui, erp); }
};

// Turns the chosen rows of a Getir result into the Satir list Kapat takes.
QList<TSiparisKapatma::Satir> satirlar(const ResultSet& r, std::initializer_list<int> hangileri) {
    QList<TSiparisKapatma::Satir> out;
    for (int i : hangileri) out << TSiparisKapatma::SatirOku(r.row(i));
    return out;
}

// Replaces the grid's selection with whole rows, as a user's click would select them.
void sec(QTableView* g, std::initializer_list<int> satirlar) {
    g->selectionModel()->clearSelection();
    for (int r : satirlar)
        g->selectionModel()->select(g->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class TestSiparisKapatma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // By account the lines of every order of the account are listed; the selected ones are
    // closed in the ERP (the order line and its movements), the others stay open. With the
    // request box the lines are those of the account's cancel requests, and closing them
    // closes the requests too, in the name of the user.
    void closingWithAndWithoutTheRequestBox_data() {
        QTest::addColumn<bool>("talepten");
        QTest::newRow("by account") << false;
        QTest::newRow("from the requests") << true;
    }
    void closingWithAndWithoutTheRequestBox() {
        QFETCH(bool, talepten);
        Ortam o;
        const Siparis s = siparisYaz(o.t.db());
        // Only this test's three requests remain, so the request listing can be counted exactly.
        o.t->exec("DELETE FROM tb_siparisbakiyeislem");
        const qint64 iptal1 = talepYaz(o.t.db(), s.cari, s.stoklar[0], "IPTAL");
        const qint64 sevk = talepYaz(o.t.db(), s.cari, s.stoklar[1], "SEVK");
        const qint64 iptal3 = talepYaz(o.t.db(), s.cari, s.stoklar[2], "IPTAL");
        TSiparisKapatma k = o.kapatma();
        ResultSet r;
        // By account (no document number); talepten chooses the account's cancel requests instead
        // of its order lines.
        QVERIFY(k.Getir(QString(), s.cari, talepten, s.sube, r));
        // Requested: the two cancel requests; by account: this order's three lines (and others).
        QList<int> bizim;
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.row(i).text("FISNO") == kNo) bizim << i;
        QCOMPARE(bizim.size(), talepten ? 2 : 3);
        const int ilk = bizim[0];
        o.ui.answer({true});
        QCOMPARE(k.Kapat(satirlar(r, {ilk}), true, r.rowCount(), talepten, s.sube), TSiparisKapatma::Sonuc::Kapatildi);
        QCOMPARE(o.ui.questions, QStringList{"Siparişler Kapatılacak. Eminmisiniz"});
        QCOMPARE(o.ui.lastMessage(), QString("Siparişler Kapatıldı"));
        QCOMPARE(o.ui.messages.back().kind, int(Ui::Olumlu));
        QCOMPARE(siparisDurumu(o.t.db(), 1), QString("K"));
        QCOMPARE(hareketDurumu(o.t.db(), 1), QString("K"));
        // Closing also fills YEDEK17 on the closed line.
        QVERIFY(
            !o.t->query("SELECT YEDEK17 FROM TBLSIPATRA WHERE FISNO = :NO AND STRA_SIPKONT = 1", {{"NO", kNo}}).first().value(0).isNull());
        for (int kn : {2, 3}) {
            QCOMPARE(siparisDurumu(o.t.db(), kn), QString("H"));
            QCOMPARE(hareketDurumu(o.t.db(), kn), QString("H"));
        }
        // The request closes only when closing came from the requests; the SEVK request and the
        // other cancel stay open either way.
        QCOMPARE(talepDurumu(o.t.db(), iptal1), QString(talepten ? "K" : "A"));
        QCOMPARE(talepDurumu(o.t.db(), sevk), QString("A"));
        QCOMPARE(talepDurumu(o.t.db(), iptal3), QString("A"));
        if (talepten)
            QCOMPARE(
                o.t->query("SELECT kapatan_kullanici FROM tb_siparisbakiyeislem WHERE inc_key_no = :K", {{"K", iptal1}}).first().text(0),
                kDemoSupportCode.toString());
        // The closed line has left the selection.
        QVERIFY(k.Getir(kNo, QString(), false, s.sube, r));
        // Reading by document number afterwards gives only the two lines still open.
        QCOMPARE(r.rowCount(), 2);
    }

    void closingChecksBeforeTheErp_data() {
        // Brand closing, which uses its own "nothing selected" text.
        QTest::addColumn<bool>("marka");
        // Whether a list is open; satirSayisi is the row count passed with it.
        QTest::addColumn<bool>("listeAcik");
        QTest::addColumn<int>("satirSayisi");
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("mesaj");
        using S = TSiparisKapatma::Sonuc;
        // An open but empty list stops with ListeBos and no message.
        QTest::newRow("open empty list") << false << true << 0 << true << int(S::ListeBos) << QString();
        QTest::newRow("nothing selected") << false << true << 3 << true << int(S::Secilmedi)
                                          << "İrsaliye'ye çevirilecek satırları seçmelisiniz...";
        // Without a list the result is Secilmedi even with 0 rows, so ListeBos needs an open list.
        QTest::newRow("no list") << false << false << 0 << true << int(S::Secilmedi)
                                 << "İrsaliye'ye çevirilecek satırları seçmelisiniz...";
        QTest::newRow("brand, nothing selected")
            << true << true << 3 << true << int(S::Secilmedi) << "Kapatılacak satırları seçmelisiniz...";
        // Only this row passes a selection; answering "no" gives Vazgecildi with no message.
        QTest::newRow("answered no") << false << true << 3 << false << int(S::Vazgecildi) << QString();
    }
    void closingChecksBeforeTheErp() {
        QFETCH(bool, marka);
        QFETCH(bool, listeAcik);
        QFETCH(int, satirSayisi);
        QFETCH(bool, cevap);
        QFETCH(int, sonuc);
        QFETCH(QString, mesaj);
        Ortam o;
        const Siparis s = siparisYaz(o.t.db());
        TSiparisKapatma k = o.kapatma();
        ResultSet r;
        QVERIFY(k.Getir(kNo, QString(), false, s.sube, r));
        // The selection of rows 0 and 1 is passed only in the Vazgecildi row; the others pass
        // none.
        const bool secili = sonuc == int(TSiparisKapatma::Sonuc::Vazgecildi);
        o.ui.answer({cevap});
        const auto secim = secili ? satirlar(r, {0, 1}) : QList<TSiparisKapatma::Satir>{};
        QCOMPARE(int(k.Kapat(secim, listeAcik, satirSayisi, false, s.sube, marka)), sonuc);
        QCOMPARE(o.ui.lastMessage(), mesaj);
        // Every refusal message is shown as a warning (Dikkat).
        if (!mesaj.isEmpty()) QCOMPARE(o.ui.messages.back().kind, int(Ui::Dikkat));
        // No row reaches the ERP, so all three lines stay open.
        for (int kn : {1, 2, 3}) QCOMPARE(siparisDurumu(o.t.db(), kn), QString("H"));
    }

    // The ERP refusing the second line: the first stays closed, the second and third stay
    // open, and the failure is raised as the ERP's warning for the error window.
    void erpFailureInTheMiddleKeepsTheLinesClosedBefore() {
        Ortam o;
        const Siparis s = siparisYaz(o.t.db());
        o.t->exec("DELETE FROM tb_siparisbakiyeislem");
        const qint64 t1 = talepYaz(o.t.db(), s.cari, s.stoklar[0], "IPTAL");
        const qint64 t2 = talepYaz(o.t.db(), s.cari, s.stoklar[1], "IPTAL");
        // The ERP refuses to change the order's second line.
        const char* tetik = "CREATE TRIGGER tr_test_kilit BEFORE UPDATE ON TBLSIPATRA WHEN OLD.FISNO = 'KPT000000000001'"
                            " AND OLD.STRA_SIPKONT = 2 BEGIN SELECT RAISE(ABORT, 'Kayıt kilitli'); END";
        // The trigger is created through the raw SQLite handle of the test database.
        QCOMPARE(sqlite3_exec(static_cast<sqlite3*>(o.t->sqliteHandle()), tetik, nullptr, nullptr, nullptr), SQLITE_OK);
        TSiparisKapatma k = o.kapatma();
        ResultSet r;
        QVERIFY(k.Getir(QString(), s.cari, true, s.sube, r));
        QCOMPARE(r.rowCount(), 2);
        o.ui.answer({true});
        try {
            // Kapat must throw NetsisHatasi; reaching the next line means no failure was raised.
            k.Kapat(satirlar(r, {0, 1}), true, r.rowCount(), true, s.sube);
            QFAIL("no failure raised");
        } catch (const NetsisHatasi& e) {
            QVERIFY2(e.metin().startsWith("Netsis Uyari Mesajı: "), qPrintable(e.metin()));
            QVERIFY2(e.metin().contains("Kayıt kilitli"), qPrintable(e.metin()));
        }
        // The success message never appears after a failure.
        for (const ScriptedUi::Message& m : o.ui.messages) QVERIFY(m.text != "Siparişler Kapatıldı");
        QCOMPARE(siparisDurumu(o.t.db(), 1), QString("K"));
        QCOMPARE(hareketDurumu(o.t.db(), 1), QString("K"));
        QCOMPARE(talepDurumu(o.t.db(), t1), QString("K"));
        for (int kn : {2, 3}) {
            QCOMPARE(siparisDurumu(o.t.db(), kn), QString("H"));
            QCOMPARE(hareketDurumu(o.t.db(), kn), QString("H"));
        }
        QCOMPARE(talepDurumu(o.t.db(), t2), QString("A"));
    }

    // The kernel's query failing from the first line closes nothing; without a kernel the
    // user is told and nothing is closed either.
    void erpFaultsCloseNothing_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<QString>("mesaj");
        // hataEkle makes the named ERP operation fail with the given text; the first two rows fail
        // on the query and throw.
        QTest::newRow("statement") << QString(netsisislem::SorguCalistir.toString()) << true << QString();
        QTest::newRow("query object") << QString(netsisislem::YeniSorgu.toString()) << true << QString();
        // A failing company is both reported and thrown.
        QTest::newRow("company") << QString(netsisislem::SirketCreate.toString()) << true << "Netsis Hata : ERP kapalı";
        // A failing kernel is only reported: Kapat returns Durdu without throwing.
        QTest::newRow("kernel") << QString(netsisislem::KernelCreate.toString()) << false
                                << "NetopenX ayarları bulunamıyor...ERP kapalı";
    }
    void erpFaultsCloseNothing() {
        QFETCH(QString, islem);
        QFETCH(bool, raised);
        QFETCH(QString, mesaj);
        Ortam o;
        const Siparis s = siparisYaz(o.t.db());
        o.erp.hataEkle(islem, "ERP kapalı");
        TSiparisKapatma k = o.kapatma();
        ResultSet r;
        QVERIFY(k.Getir(kNo, QString(), false, s.sube, r));
        o.ui.answer({true});
        bool atildi = false;
        try {
            // When Kapat throws, this comparison is skipped; when it returns, the result must be
            // Durdu.
            QCOMPARE(k.Kapat(satirlar(r, {0, 1}), true, r.rowCount(), false, s.sube), TSiparisKapatma::Sonuc::Durdu);
        } catch (const NetsisHatasi& e) {
            atildi = true;
            QVERIFY2(e.metin().startsWith("Netsis Uyari Mesajı: "), qPrintable(e.metin()));
        }
        QCOMPARE(atildi, raised);
        // The first message shown is the expected one, whatever follows it.
        if (!mesaj.isEmpty()) QCOMPARE(o.ui.messages.first().text, mesaj);
        for (int kn : {1, 2, 3}) QCOMPARE(siparisDurumu(o.t.db(), kn), QString("H"));
    }

    // The brand closing lists the brand's open lines of every account on branch 0, checks the
    // brand against the brand list (as typed or in the old fonts' letters), and empties only
    // the brand after closing.
    void brandClosingSelectsAndClosesTheBrandsLines() {
        Ortam o;
        const Siparis s = siparisYaz(o.t.db());
        // Moves the order's lines to branch 0, where the brand closing is listed below.
        o.t->exec("UPDATE TBLSIPATRA SET SUBE_KODU = 0 WHERE FISNO = :NO", {{"NO", kNo}});
        TfrmMarkaSiparisKapatma d(o.t.db(), o.u, o.p, o.ui, o.erp);
        QCOMPARE(d.windowTitle(), QString("Sipariş Kapatma"));
        // Picks branch "0"; the next check makes sure that entry exists.
        d.subeKodu()->setCurrentIndex(d.subeKodu()->findText("0"));
        QVERIFY(d.subeKodu()->currentIndex() >= 0);
        d.marka()->setText("YOK BÖYLE MARKA");
        // MarkaKontrol refuses a brand that is not in the brand list.
        QVERIFY(!d.MarkaKontrol());
        d.marka()->setText(s.marka);
        QVERIFY(d.MarkaKontrol());
        d.findChild<QPushButton*>("btnStoklariGetir")->click();
        QVERIFY(d.listeAcik());
        ResultSetModel* m = d.model();
        QVERIFY(m->rowCount() >= 3);
        QList<int> bizim;
        for (int i = 0; i < m->rowCount(); ++i) {
            // Every listed row has the brand, whatever the account.
            QCOMPARE(m->sonuc().row(i).text("MARKA"), s.marka);
            if (m->metin(i, "FISNO") == kNo) bizim << i;
        }
        QCOMPARE(bizim.size(), 3);
        // Nothing selected.
        d.findChild<QPushButton*>("btnSiparisleriKapat")->click();
        QCOMPARE(o.ui.lastMessage(), QString("Kapatılacak satırları seçmelisiniz..."));
        sec(d.grid(), {bizim[0], bizim[2]});
        o.ui.answer({true});
        d.findChild<QPushButton*>("btnSiparisleriKapat")->click();
        QCOMPARE(o.ui.lastMessage(), QString("Siparişler Kapatıldı"));
        QCOMPARE(siparisDurumu(o.t.db(), 1), QString("K"));
        QCOMPARE(siparisDurumu(o.t.db(), 2), QString("H"));
        QCOMPARE(siparisDurumu(o.t.db(), 3), QString("K"));
        // After closing only the brand is emptied and the list closed; the branch choice stays.
        QVERIFY(d.marka()->text().isEmpty());
        QVERIFY(!d.listeAcik());
        QCOMPARE(d.subeKodu()->currentText(), QString("0"));
    }

    void brandCheckFindsTurkishLetters() {
        Ortam o;
        // A brand stored as typed is found and returned as stored.
        o.t->exec("INSERT OR IGNORE INTO TB_MARKA (MARKA) VALUES ('ŞİMŞEK TEST')");
        TSiparisKapatma k = o.kapatma();
        QCOMPARE(k.Marka("ŞİMŞEK TEST"), QString("ŞİMŞEK TEST"));
        // A brand stored in its TurkceCevir form is found from the typed letters and returned in
        // the stored form; an unknown brand gives an empty string.
        o.t->exec("INSERT OR IGNORE INTO TB_MARKA (MARKA) VALUES (:M)", {{"M", TurkceCevir("ÖZ İŞ")}});
        QCOMPARE(k.Marka("ÖZ İŞ"), TurkceCevir("ÖZ İŞ"));
        QVERIFY(k.Marka("HİÇ YOK").isEmpty());
    }

    // The dialog's fields: the order and account checks, editing a code closes the list, and
    // "Stokları Getir" without codes sends the focus to "Cari Kodu".
    void closingDialogFields() {
        Ortam o;
        const Siparis s = siparisYaz(o.t.db());
        TfrmSiparisKapatma d(o.t.db(), o.u, o.p, o.ui, o.erp);
        d.show();
        d.activateWindow();
        // The focus checks below need the dialog to be the active window.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The branch combo starts on its first entry.
        QCOMPARE(d.subeKodu()->currentIndex(), 0);
        d.belgeNo()->setText("YOK000000000001");
        // BelgeNoKontrol refuses an unknown document number and CariKoduKontrol an unknown
        // account.
        QVERIFY(!d.BelgeNoKontrol());
        d.belgeNo()->setText(kNo);
        QVERIFY(d.BelgeNoKontrol());
        d.cariKodu()->setText("YOKBOYLECARI");
        QVERIFY(!d.CariKoduKontrol());
        d.cariKodu()->setText(s.cari);
        QVERIFY(d.CariKoduKontrol());
        d.findChild<QPushButton*>("btnStoklariGetir")->click();
        // By document and account the three lines are listed as open, with "Belge Tarihi" as the
        // first header, the key column hidden and several rows selectable.
        QCOMPARE(d.model()->rowCount(), 3);
        QCOMPARE(d.model()->metin(0, "SIPDURUM"), QString("Açık"));
        QCOMPARE(d.model()->headerData(0, Qt::Horizontal).toString(), QString("Belge Tarihi"));
        QVERIFY(d.grid()->isColumnHidden(d.model()->kolon("grdSiparisKapatmaViewINC_KEY_NO")));
        QCOMPARE(d.grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Any edit of the document number closes the list and empties the model.
        QTest::keyClick(d.belgeNo(), Qt::Key_Backspace);
        QVERIFY(!d.listeAcik());
        QCOMPARE(d.model()->rowCount(), 0);
        // Fetching with both codes empty opens no list and puts the focus on "Cari Kodu".
        d.belgeNo()->clear();
        d.cariKodu()->clear();
        d.findChild<QPushButton*>("btnStoklariGetir")->click();
        QVERIFY(!d.listeAcik());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.cariKodu()));
        // An open but empty list sends the focus to "Sipariş No".
        o.t->exec("DELETE FROM tb_siparisbakiyeislem");
        d.cariKodu()->setText(s.cari);
        // With the request box ticked and no requests, the list opens empty.
        d.siparisBakiyeIslem()->setChecked(true);
        d.findChild<QPushButton*>("btnStoklariGetir")->click();
        QVERIFY(d.listeAcik());
        QCOMPARE(d.model()->rowCount(), 0);
        d.cariKodu()->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.cariKodu()));
        // Closing an open empty list shows no message; it only moves the focus to the document
        // number.
        d.findChild<QPushButton*>("btnSiparisleriKapat")->click();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.belgeNo()));
        QVERIFY(o.ui.messages.isEmpty());
        // Enter moves on.
        d.belgeNo()->clear();
        d.belgeNo()->setFocus();
        // Return in an empty document number moves the focus to the account code.
        QTest::keyClick(d.belgeNo(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.cariKodu()));
    }

    // "Sevke Hazır" takes the open lines of which something can be shipped now; "Sevk
    // Edilemeyen" the other open lines; a closed line is in neither.
    void readyAndNotShippableSplitTheOpenLines_data() {
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<int>("hazir");
        QTest::addColumn<int>("edilemeyen");
        // With stock the first product's line is ready to ship; zero stock or no stock row makes
        // it not shippable.
        QTest::newRow("in stock") << QString() << 1 << 0;
        QTest::newRow("no stock") << "UPDATE TB_STOKDEPO SET BAKIYE = 0 WHERE STOK_KODU = :S" << 0 << 1;
        QTest::newRow("no stock row") << "DELETE FROM TB_STOKDEPO WHERE STOK_KODU = :S" << 0 << 1;
        // Everything delivered except the free goods counts as not shippable.
        QTest::newRow("only free goods open")
            << "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 10, STHAR_MALFISK = 2 WHERE STOK_KODU = :S" << 0 << 1;
        // Closed lines, fully delivered lines (10 of 10) and orders with header type 3 are in
        // neither list.
        QTest::newRow("closed") << "UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE STOK_KODU = :S" << 0 << 0;
        QTest::newRow("delivered") << "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 10 WHERE STOK_KODU = :S" << 0 << 0;
        // The :S condition holds for any product code, so this statement takes the same S binding
        // as the others.
        QTest::newRow("header type 3") << "UPDATE TBLSIPAMAS SET TIPI = 3 WHERE FATIRS_NO = 'KPT000000000001' AND :S <> ''" << 0 << 0;
    }
    void readyAndNotShippableSplitTheOpenLines() {
        QFETCH(QString, degisiklik);
        QFETCH(int, hazir);
        QFETCH(int, edilemeyen);
        TestDatabase t;
        const Siparis s = siparisYaz(t.db());
        // The row's change touches the first product only; its line is the one counted.
        if (!degisiklik.isEmpty()) t->exec(degisiklik, {{"S", s.stoklar[0]}});
        // Counts this order's rows for the first product, or returns -1 when a row has the wrong
        // account or wrong remainders: with 3 delivered, KALANMIK is 10 - 3 = 7 and kalantutar 7 *
        // 8 = 56.
        const auto say = [&](TSevkListesi::Tur tur) {
            int n = 0;
            for (const Row r : TSevkListesi(t.db(), tur).Liste())
                if (r.text("fisno") == kNo && r.text("STOK_KODU") == s.stoklar[0]) {
                    ++n;
                    if (r.text("CARI_KOD") != s.cari || r.number("KALANMIK") != 10 - r.number("TESLIMMIK")
                        || qAbs(r.number("kalantutar") - r.number("KALANMIK") * 8) > 1e-9)
                        return -1;
                }
            return n;
        };
        QCOMPARE(say(TSevkListesi::Tur::SevkeHazir), hazir);
        QCOMPARE(say(TSevkListesi::Tur::SevkEdilemeyen), edilemeyen);
    }

    // The request list lists the open requests with the account's and the product's names;
    // "İşlemleri Kapat" closes every listed one after the question.
    void requestListAndClosingAll() {
        Ortam o;
        const Siparis s = siparisYaz(o.t.db());
        // The generated data already holds open requests; all of them are listed, plus the one
        // written below.
        const qint64 acik = o.t->query("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'A'").first().integer(0);
        QVERIFY(acik > 0);
        const qint64 key = talepYaz(o.t.db(), s.cari, s.stoklar[0], "IPTAL");
        TSiparisBakiyeIslem islem(o.t.db(), o.u, o.ui);
        const ResultSet r = islem.Liste();
        QCOMPARE(qint64(r.rowCount()), acik + 1);
        int bizim = -1;
        for (int i = 0; i < r.rowCount(); ++i) {
            // Every listed request shows its kind, and the new one also shows the account's and
            // product's names.
            QVERIFY(!r.row(i).text("islem").isEmpty());
            if (r.row(i).integer("inc_key_no") == key) bizim = i;
        }
        QVERIFY(bizim >= 0);
        const Row son = r.row(bizim);
        QCOMPARE(son.text("cari_kod"), s.cari);
        QVERIFY(!son.text("cari_isim").isEmpty());
        QVERIFY(!son.text("stok_adi").isEmpty());
        QCOMPARE(son.text("ACIKLAMA"), QString("test"));

        // Answering "no" returns false and closes nothing.
        o.ui.answer({false});
        QVERIFY(!islem.IslemleriKapat(r));
        QCOMPARE(qint64(islem.Liste().rowCount()), acik + 1);
        o.ui.answer({true});
        QVERIFY(islem.IslemleriKapat(r));
        QCOMPARE(o.ui.questions.last(), QString("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz.."));
        QCOMPARE(o.ui.lastMessage(), QString("İşlemler tamamlandı.."));
        QCOMPARE(o.ui.messages.back().kind, int(Ui::Olumlu));
        QVERIFY(islem.Liste().empty());
        // Every listed request, old and new, is closed in the support user's name with a closing
        // date.
        QCOMPARE(o.t->query("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'K' AND kapatan_kullanici = :K"
                            " AND kapatma_tarihi IS NOT NULL",
                            {{"K", kDemoSupportCode.toString()}})
                     .first()
                     .integer(0),
                 acik + 1);
    }

    // A double click on a request: "IPTAL" asks for the closing dialog, "SEVK" for the
    // waybill dialog, anything else for nothing; the list is read again in every case.
    void requestRowKindsOnDoubleClick_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<int>("kapatma");
        QTest::addColumn<int>("birlestirme");
        QTest::newRow("cancel") << "IPTAL" << 1 << 0;
        QTest::newRow("ship") << "SEVK" << 0 << 1;
        QTest::newRow("other") << "BILGI" << 0 << 0;
    }
    void requestRowKindsOnDoubleClick() {
        QFETCH(QString, islem);
        QFETCH(int, kapatma);
        QFETCH(int, birlestirme);
        Ortam o;
        const Siparis s = siparisYaz(o.t.db());
        o.t->exec("DELETE FROM tb_siparisbakiyeislem");
        talepYaz(o.t.db(), s.cari, s.stoklar[0], islem);
        SiparisBakiyeIslemSayfasi sayfa(o.t.db(), o.u, o.ui);
        sayfa.yenile();
        QCOMPARE(sayfa.model()->rowCount(), 1);
        QSignalSpy k(&sayfa, &SiparisBakiyeIslemSayfasi::kapatmaIstendi);
        QSignalSpy b(&sayfa, &SiparisBakiyeIslemSayfasi::birlestirmeIstendi);
        // What the dialog did meanwhile shows after the double click.
        const auto kapat = [&] { o.t->exec("UPDATE tb_siparisbakiyeislem SET durum = 'K'"); };
        connect(&sayfa, &SiparisBakiyeIslemSayfasi::kapatmaIstendi, this, kapat);
        connect(&sayfa, &SiparisBakiyeIslemSayfasi::birlestirmeIstendi, this, kapat);
        // This request is added after the list was read, so it only shows if the list is read
        // again: 0 rows after a signal closed everything, 2 rows otherwise.
        o.t->exec("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem, durum) VALUES ('X', 'IPTAL', 'A')");
        sayfa.satirAc(0);
        QCOMPARE(int(k.count()), kapatma);
        QCOMPARE(int(b.count()), birlestirme);
        // Each signal carries the request's account code as its first argument.
        if (kapatma) QCOMPARE(k.first().first().toString(), s.cari);
        if (birlestirme) QCOMPARE(b.first().first().toString(), s.cari);
        QCOMPARE(sayfa.model()->rowCount(), (kapatma + birlestirme) > 0 ? 0 : 2);
    }

    // A double click on "Sevke Hazır" asks for the waybill dialog of the row's account and
    // reads the list again; "Sevk Edilemeyen" asks for nothing.
    void readyToShipDoubleClickAsksForTheWaybill() {
        TestDatabase t;
        const Siparis s = siparisYaz(t.db());
        // Without stock for the third product both lists have at least one row.
        t->exec("UPDATE TB_STOKDEPO SET BAKIYE = 0 WHERE STOK_KODU = :S", {{"S", s.stoklar[2]}});
        for (TSevkListesi::Tur tur : {TSevkListesi::Tur::SevkeHazir, TSevkListesi::Tur::SevkEdilemeyen}) {
            SevkListesiSayfasi sayfa(t.db(), tur);
            sayfa.yenile();
            QVERIFY(sayfa.model()->rowCount() > 0);
            QSignalSpy b(&sayfa, &SevkListesiSayfasi::birlestirmeIstendi);
            const int n = sayfa.model()->rowCount();
            sayfa.satirAc(0);
            // Only "Sevke Hazır" asks for the waybill dialog, passing the row's account; the row
            // count is unchanged after reading again.
            QCOMPARE(int(b.count()), tur == TSevkListesi::Tur::SevkeHazir ? 1 : 0);
            if (!b.isEmpty()) QCOMPARE(b.first().first().toString(), sayfa.model()->metin(0, "CARI_KOD"));
            QCOMPARE(sayfa.model()->rowCount(), n);
        }
        Q_UNUSED(s);
    }

    // The main path: sales support signs in, opens "Sipariş Kapatma" on the "İşlemler" tab,
    // fetches an account's lines, closes two of them, and the ERP has them closed.
    void closingThroughTheRealProgram() {
        Siparis s;
        // Sales support signs in after the setup wrote the ERP order.
        GirisliProgram w(Kim::Destek, QString(), [&s](Database& db) { s = siparisYaz(db); });
        w.tikla("btnSatisDestek");
        auto* pgc = w.w<QTabWidget>("pgcSatisDestek");
        pgc->setCurrentWidget(w.w<QWidget>("tabIslemler"));
        bool acildi = false;
        w.ui.dialogs.push_back([&](QDialog& d) {
            auto* f = qobject_cast<TfrmSiparisKapatma*>(&d);
            if (!f) return int(QDialog::Rejected);
            acildi = true;
            d.show();
            f->cariKodu()->setText(s.cari);
            d.findChild<QPushButton*>("btnStoklariGetir")->click();
            QList<int> bizim;
            for (int i = 0; i < f->model()->rowCount(); ++i)
                if (f->model()->metin(i, "FISNO") == kNo) bizim << i;
            if (bizim.size() != 3) return int(QDialog::Rejected);
            sec(f->grid(), {bizim[0], bizim[1]});
            w.ui.answer({true});
            d.findChild<QPushButton*>("btnSiparisleriKapat")->click();
            if (!f->cariKodu()->text().isEmpty() || f->listeAcik()) return int(QDialog::Rejected);
            return int(QDialog::Accepted);
        });
        // The button opens the dialog through ScriptedUi, where the handler above runs.
        w.tikla("btnSiparisKapatma");
        QVERIFY(acildi);
        QCOMPARE(w.ui.lastMessage(), QString("Siparişler Kapatıldı"));
        QCOMPARE(siparisDurumu(w.db(), 1), QString("K"));
        QCOMPARE(siparisDurumu(w.db(), 2), QString("K"));
        QCOMPARE(siparisDurumu(w.db(), 3), QString("H"));
        QCOMPARE(hareketDurumu(w.db(), 1), QString("K"));
        QCOMPARE(hareketDurumu(w.db(), 2), QString("K"));
        QCOMPARE(hareketDurumu(w.db(), 3), QString("H"));
    }

    // The request list of the real program: a cancel request opens the closing dialog for its
    // account with the request box ticked and the requested line fetched; closing it closes
    // the request, and the list shown afterwards no longer has it.
    void requestListThroughTheRealProgram() {
        Siparis s;
        qint64 talep = 0;
        // The account's own requests are removed, so the only one for it is the cancel request for
        // the second product.
        GirisliProgram w(Kim::Destek, QString(), [&](Database& db) {
            s = siparisYaz(db);
            db.exec("DELETE FROM tb_siparisbakiyeislem WHERE cari_kod = :C", {{"C", s.cari}});
            talep = talepYaz(db, s.cari, s.stoklar[1], "IPTAL");
        });
        w.tikla("btnSatisDestek");
        auto* pgc = w.w<QTabWidget>("pgcSatisDestek");
        // The request list page is found by its object name.
        auto* sayfa = w.ana().findChild<SiparisBakiyeIslemSayfasi*>("tabSiparisBakiyeIslem");
        QVERIFY(sayfa);
        QCOMPARE(pgc->tabText(pgc->indexOf(sayfa)), QString("Sipariş Bakiye İşlemleri"));
        pgc->setCurrentWidget(sayfa);
        int satir = -1;
        for (int i = 0; i < sayfa->model()->rowCount(); ++i)
            if (sayfa->model()->sonuc().row(i).integer("inc_key_no") == talep) satir = i;
        QVERIFY(satir >= 0);
        bool acildi = false;
        // The dialog must open for the request's account with the box ticked and only the
        // requested product's line; otherwise it is rejected and the checks below fail.
        w.ui.dialogs.push_back([&](QDialog& d) {
            auto* f = qobject_cast<TfrmSiparisKapatma*>(&d);
            if (!f || f->cariKodu()->text() != s.cari || !f->siparisBakiyeIslem()->isChecked() || f->model()->rowCount() != 1
                || f->model()->metin(0, "STOK_KODU") != s.stoklar[1])
                return int(QDialog::Rejected);
            acildi = true;
            sec(f->grid(), {0});
            w.ui.answer({true});
            d.findChild<QPushButton*>("btnSiparisleriKapat")->click();
            return int(QDialog::Accepted);
        });
        // Emitting the grid's doubleClicked signal stands for the user's double click.
        Q_EMIT sayfa->grid()->doubleClicked(sayfa->grid()->model()->index(satir, 0));
        QVERIFY(acildi);
        QCOMPARE(siparisDurumu(w.db(), 2), QString("K"));
        QCOMPARE(talepDurumu(w.db(), talep), QString("K"));
        // The list is read again after the dialog, so the closed request is gone.
        for (int i = 0; i < sayfa->model()->rowCount(); ++i)
            QVERIFY(sayfa->model()->sonuc().row(i).integer("inc_key_no") != talep);

        // The two shipping lists are on the page too, each with its own "Yenile".
        auto* hazir = w.ana().findChild<SevkListesiSayfasi*>("tabSevkHazir");
        auto* edilemeyen = w.ana().findChild<SevkListesiSayfasi*>("tabSevkEdilemeyen");
        QVERIFY(hazir && edilemeyen);
        QCOMPARE(pgc->tabText(pgc->indexOf(hazir)), QString("Sevke Hazır"));
        QCOMPARE(pgc->tabText(pgc->indexOf(edilemeyen)), QString("Sevk Edilemeyen"));
        // Each shipping list has its own refresh button; after it, this order shows in "Sevke
        // Hazır" with "Bölge" as the first header.
        w.tikla("btnSevkHazirYenile");
        bool bizim = false;
        for (int i = 0; i < hazir->model()->rowCount(); ++i) bizim |= hazir->model()->metin(i, "fisno") == kNo;
        QVERIFY(bizim);
        QCOMPARE(hazir->model()->headerData(0, Qt::Horizontal).toString(), QString("Bölge"));
        // A double click asks the main window for the waybill dialog and reads the list again.
        // The waybill dialog opens for the row's account with its lines fetched, the request
        // box unticked.
        const int n = hazir->model()->rowCount();
        QString cari, kutu;
        int satirlar = -1;
        // Records what the waybill dialog opened with, then rejects it.
        w.ui.dialogs.push_back([&](QDialog& d) {
            cari = d.findChild<QLineEdit*>("edtCariKodu")->text();
            kutu = d.findChild<QCheckBox*>("chkSiparisBakiyeIslem")->isChecked() ? "E" : "H";
            satirlar = d.findChild<QTableView*>("grdSiparisBirlestirme")->model()->rowCount();
            return int(QDialog::Rejected);
        });
        Q_EMIT hazir->grid()->doubleClicked(hazir->grid()->model()->index(0, 0));
        QCOMPARE(cari, hazir->model()->metin(0, "CARI_KOD"));
        QCOMPARE(kutu, QString("H"));
        QVERIFY(satirlar > 0);
        // The list was read again and still has the same number of rows.
        QCOMPARE(hazir->model()->rowCount(), n);

        // A "SEVK" request opens it with the box ticked and the request's line fetched.
        pgc->setCurrentWidget(sayfa);
        // A SEVK request is added while the program runs, so the list is refreshed to show it.
        const qint64 sevk = talepYaz(w.db(), s.cari, s.stoklar[0], "SEVK");
        sayfa->yenile();
        satir = -1;
        for (int i = 0; i < sayfa->model()->rowCount(); ++i)
            if (sayfa->model()->sonuc().row(i).integer("inc_key_no") == sevk) satir = i;
        QVERIFY(satir >= 0);
        QStringList stoklar;
        w.ui.dialogs.push_back([&](QDialog& d) {
            kutu = d.findChild<QCheckBox*>("chkSiparisBakiyeIslem")->isChecked() ? "E" : "H";
            const auto* m = d.findChild<QTableView*>("grdSiparisBirlestirme")->model();
            // Column 4 of the waybill grid is read as the product code of each fetched line.
            for (int r = 0; r < m->rowCount(); ++r) stoklar << m->index(r, 4).data().toString();
            return int(QDialog::Rejected);
        });
        Q_EMIT sayfa->grid()->doubleClicked(sayfa->grid()->model()->index(satir, 0));
        QCOMPARE(kutu, QString("E"));
        // Only the request's product is fetched.
        QCOMPARE(stoklar, QStringList{s.stoklar[0]});
    }
};

QTEST_MAIN(TestSiparisKapatma)
#include "tst_sipariskapatma.moc"
