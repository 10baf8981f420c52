// Placing an order: the checks of "Sipariş Gönder" in their order, on the logic with a
// scripted user, and the whole way through the real program: the start-up reminders, the
// basket page's button, the order information dialog, the order in the company database with
// the basket's totals, and the failures that leave the basket as it was.

#include "basket/sepetmodeli.h"
#include "basket/sepetsayfasi.h"
#include "companydb/generator.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "finance/finanssayfasi.h"
#include "finance/sanalpos.h"
#include "finance/sanalpossayfasi.h"
#include "finance/uyarilar.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/testoturum.h"
#include "orders/siparisbilgi.h"
#include "orders/siparisgonder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QWebEngineView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace companydb;

namespace {

// A user who answers questions from a queue and keeps what was shown and asked in one sequence.
struct SiraliUi : Ui {
    // Holds everything the user met, in one order: "M:" messages, "Q:" questions and "E:" error
    // texts come from this class, and the test's hooks append "vade", "odeme:<flag>" and "bilgi"
    // to the same list, so their position relative to the messages is compared as one sequence.
    QStringList sira;
    // Answers are taken from the front, one per question; a row's list holds exactly the answers
    // its questions need.
    QList<bool> cevaplar;
    void MesajGoster(const QString& text, int) override { sira << QStringLiteral("M:") + text; }
    bool OnayAl(const QString& text) override {
        sira << QStringLiteral("Q:") + text;
        // An empty queue answers "no", so a question the row did not script stops the flow as a
        // refusal would.
        return !cevaplar.isEmpty() && cevaplar.takeFirst();
    }
    // The error box's title is dropped; only its text is recorded, under "E:".
    void HataKutusu(const QString&, const QString& text) override { sira << QStringLiteral("E:") + text; }
    void BeklemeGoster() override {}
    void BeklemeGizle() override {}
    // No real dialog is ever opened here; the order information dialog is reached through the
    // siparisBilgisi hook instead.
    int DialogAc(QDialog&) override { return QDialog::Rejected; }
};

// The demo customer's code as a QString, bound as :C by sepeteKoy and sayi.
const QString kCari = kDemoCustomerCode.toString();

// Marked lines of the first n priced products in the demo customer's basket.
void sepeteKoy(Database& db, int n, int miktar = 1) {
    // The customer's basket is emptied first, so afterwards it holds exactly the lines inserted
    // below.
    db.exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), kCari}});
    // Takes the first n products with a sales price above zero, by STOK_KODU, each with quantity
    // miktar, as a customer's line ('H', no salesman) marked with sp_onay 1; sepeteKoy(db, 30, 2)
    // gives 30 lines of 2 each. With fewer priced products there are fewer lines.
    db.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, sp_onay) "
                           "SELECT :C, STOK_KODU, :M, 'H', '', 1, :C, 1 FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 "
                           "ORDER BY STOK_KODU LIMIT :N"),
            {{QStringLiteral("C"), kCari}, {QStringLiteral("M"), miktar}, {QStringLiteral("N"), n}});
}

// Runs a one-row query with :C bound to the demo customer and returns its first column as an
// integer; used for COUNT and MAX queries.
qint64 sayi(Database& db, const QString& sql) { return db.query(sql, {{QStringLiteral("C"), kCari}}).first().integer(0); }

} // namespace

// Covers TSiparisGonder's checks on a scripted user, TfrmSiparisBilgi, TVadeUyarilari, and the
// full order path through a signed-in program (GirisliProgram).
class TestSiparisGonder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The checks in their order; each row gives the situation, the answers to the questions
    // and what the user meets, in sequence ("M:" a message, "Q:" a question, "vade" the
    // overdue warning, "odeme:<cargo flag>" the prepayment check, "bilgi" the dialog).
    void checksInTheirOrder_data() {
        // Whether the session is the demo salesman's rather than the demo customer's.
        QTest::addColumn<bool>("plasiyer");
        // The user's SiparisGecebilme right.
        QTest::addColumn<bool>("hak");
        // The basket's grand total handed to TSiparisGonder through sepetGirdisi.
        QTest::addColumn<double>("toplam");
        QTest::addColumn<bool>("kargoHesap"); // the account's cargo limit applies
        // Turns on IsCokluSube, which brings the branch question with the basket's branch caption.
        QTest::addColumn<bool>("cokluSube");
        QTest::addColumn<QString>("durum");   // the account's lock state
        // What the onOdeme hook returns, i.e. whether the account pays first.
        QTest::addColumn<bool>("onOdeme");
        // Answers to the questions asked, in order.
        QTest::addColumn<QList<bool>>("cevaplar");
        // The full sequence expected in SiraliUi::sira.
        QTest::addColumn<QStringList>("beklenen");
        // The expected TSiparisGonder::Sonuc, stored as int so it fits a data column.
        QTest::addColumn<int>("sonuc");
        using S = TSiparisGonder::Sonuc;
        // The message is p.SiparisLimitMesaj as set in the test body, with the "M:" prefix
        // SiraliUi adds.
        const QString limit = QStringLiteral("M:En az 500 TL");
        const QString kargo = QStringLiteral("Q:Kargo alıcıya ait");
        const QString bilgi = QStringLiteral("bilgi");
        // Without the right, nothing else happens: no hook runs and no question is asked.
        QTest::newRow("no right to order") << false << false << 1000.0 << false << false << "" << false << QList<bool>{}
            << QStringList{"M:Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır.."} << int(S::Durdu);
        // The minimum check comes before the empty-basket check: a customer with total 0 gets the
        // limit message, not the "en az bir tane stok" one.
        QTest::newRow("limit before zero total") << false << true << 0.0 << false << false << "" << false << QList<bool>{}
            << QStringList{limit} << int(S::Durdu);
        // 500 equals SiparisLimitTutar and is not below it, so the flow goes on to the overdue
        // hook, the payment check with cargo flag 0 and the dialog; the dialog's empty
        // SiparisBilgisi counts as closed, so the result is still Durdu.
        QTest::newRow("total equal to the minimum passes") << false << true << 500.0 << false << false << "" << false
            << QList<bool>{} << QStringList{"vade", "odeme:0", bilgi} << int(S::Durdu);
        // With the account's cargo limit on, a total equal to KargoLimitTutar (1000) is not asked
        // about.
        QTest::newRow("total equal to the cargo limit passes") << false << true << 1000.0 << true << false << "" << false
            << QList<bool>{} << QStringList{"vade", "odeme:0", bilgi} << int(S::Durdu);
        // A salesman skips the minimum even at 100 (< 500), but 100 is below the cargo limit, so
        // the cargo question comes; "no" stops before the overdue hook.
        QTest::newRow("salesman: no minimum, cargo asked") << true << true << 100.0 << true << false << "" << false
            << QList<bool>{false} << QStringList{kargo} << int(S::Durdu);
        // Agreeing to the cargo question turns the flag passed to onOdeme into 1.
        QTest::newRow("cargo agreed reaches the payment check") << false << true << 700.0 << true << false << "" << false
            << QList<bool>{true} << QStringList{kargo, "vade", "odeme:1", bilgi} << int(S::Durdu);
        // With several branches the question names the basket's subeBasligi; declining it stops
        // before the overdue hook.
        QTest::newRow("branch declined") << false << true << 600.0 << false << true << "" << false << QList<bool>{false}
            << QStringList{"Q:Sipariş MERKEZ - İSTANBUL geçilecek eminmisiniz?"} << int(S::Durdu);
        // Lock state "B" on the account, with FaturaKilit on, shows FaturaMesaj, and only after
        // the overdue hook.
        QTest::newRow("invoice lock after the overdue warning") << false << true << 600.0 << false << false << "B" << false
            << QList<bool>{} << QStringList{"vade", "M:Fatura kilidi"} << int(S::Durdu);
        // Lock state "C" with TumKilit on shows TumMesaj.
        QTest::newRow("full lock") << false << true << 600.0 << false << false << "C" << false << QList<bool>{}
            << QStringList{"vade", "M:Tam kilit"} << int(S::Durdu);
        // A salesman with total 0 passes the minimum, so the empty-selection message comes after
        // the overdue hook.
        QTest::newRow("salesman, zero total") << true << true << 0.0 << false << false << "" << false << QList<bool>{}
            << QStringList{"vade", "M:Sipariş geçmek için en az bir tane stok işaretlemelisiniz..."} << int(S::Durdu);
        // When onOdeme answers true, the result is Odemede and the order information dialog is
        // never reached.
        QTest::newRow("prepayment takes over") << false << true << 600.0 << false << false << "" << true << QList<bool>{}
            << QStringList{"vade", "odeme:0"} << int(S::Odemede);
    }
    void checksInTheirOrder() {
        QFETCH(bool, plasiyer);
        QFETCH(bool, hak);
        QFETCH(double, toplam);
        QFETCH(bool, kargoHesap);
        QFETCH(bool, cokluSube);
        QFETCH(QString, durum);
        QFETCH(bool, onOdeme);
        QFETCH(QList<bool>, cevaplar);
        QFETCH(QStringList, beklenen);
        QFETCH(int, sonuc);
        // Each data row gets its own database, so the account changes below do not carry over to
        // the next row.
        TestDatabase t;
        // Sets the demo account's cargo-limit flag and lock state for this row.
        t->exec(QStringLiteral("UPDATE TB_CARISABIT SET IS_KARGOLIMIT = :K, CARI_DURUMU = :D WHERE CARI_KOD = :C"),
                {{QStringLiteral("K"), kargoHesap}, {QStringLiteral("D"), durum}, {QStringLiteral("C"), kCari}});
        TProgramUser user = plasiyer ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        // Overrides the session's right after the demo session is built.
        user.SiparisGecebilme = hak;
        TProperties p;
        // The minimum is 500 and the cargo limit 1000; the rows' totals are chosen around these
        // two numbers.
        p.SiparisLimitAktif = true;
        p.SiparisLimitTutar = 500;
        p.SiparisLimitMesaj = QStringLiteral("En az 500 TL");
        p.KargoLimitTutar = 1000;
        p.KargoLimitMesaj = QStringLiteral("Kargo alıcıya ait");
        p.IsCokluSube = cokluSube;
        // Both locks are on, so only the account's CARI_DURUMU decides which lock message, if any,
        // is shown.
        p.FaturaKilit = p.TumKilit = true;
        p.FaturaMesaj = QStringLiteral("Fatura kilidi");
        p.TumMesaj = QStringLiteral("Tam kilit");
        SiraliUi ui;
        ui.cevaplar = cevaplar;
        TSiparisGonder s(t.db(), user, p, ui);
        // Replaces reading the basket page: a fixed total, a branch caption for the branch
        // question, and a basket that is open and has lines.
        s.sepetGirdisi = [toplam] {
            SiparisGirdisi g;
            g.genelToplam = toplam;
            g.subeBasligi = QStringLiteral("MERKEZ - İSTANBUL");
            g.sepetAcik = g.satirVar = true;
            return g;
        };
        // The hooks write into ui.sira so the order between them and the messages is checked too.
        s.vadeKontrol = [&] { ui.sira << QStringLiteral("vade"); };
        s.onOdeme = [&](const SiparisGirdisi&, bool nakliye) {
            ui.sira << QStringLiteral("odeme:%1").arg(int(nakliye));
            return onOdeme;
        };
        s.siparisBilgisi = [&] {
            ui.sira << QStringLiteral("bilgi");
            return SiparisBilgisi{}; // closed: no
        };
        // The order count is taken before and compared after: no row of this table creates an
        // order, Odemede included.
        const qint64 siparisler = sayi(t.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis"));
        QCOMPARE(int(s.Gonder()), sonuc);
        QCOMPARE(ui.sira, beklenen);
        QCOMPARE(sayi(t.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), siparisler);
    }

    // The order information dialog: the prompt row is refused and the dialog stays; the types
    // show their description and the account's last order; balance tracking gives its value.
    void orderInformationDialog() {
        TestDatabase t;
        TProgramUser user = DemoMusteriOturumu();
        TProperties p;
        p.BakiyeTakibi = true;
        ScriptedUi ui;
        TfrmSiparisBilgi d(t.db(), user, p, ui);
        d.show();
        // With types in TB_SEVKTIPI the combo starts on the prompt row (index 0) and cannot be
        // typed in.
        auto* cmb = d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
        QCOMPARE(cmb->currentIndex(), 0);
        QVERIFY(!cmb->isEditable());
        // OK on the prompt row shows the message and leaves the dialog visible and not accepted.
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        QCOMPARE(ui.lastMessage(), QStringLiteral("Lüften Sevk Şeklini seçiniz..."));
        QVERIFY(d.isVisible() && d.result() != QDialog::Accepted);
        cmb->setCurrentIndex(1);
        // Choosing a type fills the description box with that type's SEVK_ACIKLAMA from the
        // database.
        QCOMPARE(d.findChild<QPlainTextEdit*>(QStringLiteral("memAciklama"))->toPlainText(),
                 t->query(QStringLiteral("SELECT SEVK_ACIKLAMA FROM TB_SEVKTIPI WHERE SEVK_TIPI = :T"), {{QStringLiteral("T"), cmb->currentText()}})
                     .first().text(0));
        auto* takip = d.findChild<QComboBox*>(QStringLiteral("cmbBakiyeTakibi"));
        // With BakiyeTakibi on, the balance tracking combo's second row is reported as "BYOK".
        takip->setCurrentIndex(1);
        d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.sevkTipi(), cmb->itemText(1));
        QCOMPARE(d.bakiyeTakip(), QStringLiteral("BYOK"));

        // Nothing offered: the type is typed, and an empty one is refused.
        t->exec(QStringLiteral("DELETE FROM TB_SEVKTIPI"));
        // Balance tracking off: bakiyeTakip() is expected to be an empty QString.
        p.BakiyeTakibi = false;
        // With TB_SEVKTIPI empty the combo becomes editable, so the user types the type.
        TfrmSiparisBilgi bos(t.db(), user, p, ui);
        bos.show();
        auto* yazilan = bos.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"));
        QVERIFY(yazilan->isEditable());
        // Clearing the messages makes lastMessage() show only what this second dialog says.
        ui.messages.clear();
        // Tamam() is called directly here; the empty typed text is refused with the same message
        // as the prompt row.
        bos.Tamam();
        QCOMPARE(ui.lastMessage(), QStringLiteral("Lüften Sevk Şeklini seçiniz..."));
        yazilan->setCurrentText(QStringLiteral("KENDİ ARACIMIZ"));
        bos.Tamam();
        QCOMPARE(bos.result(), int(QDialog::Accepted));
        QCOMPARE(bos.sevkTipi(), QStringLiteral("KENDİ ARACIMIZ"));
        QCOMPARE(bos.bakiyeTakip(), QString());
    }

    // The overdue warning's threshold: only an amount above the lower limit is shown.
    void overdueWarningThreshold_data() {
        // Rows sit on both sides of the overdue amount 700: 699.99 is below it and shows the
        // warning, 700 equals it and does not.
        QTest::addColumn<double>("altLimit");
        QTest::addColumn<bool>("gosterilir");
        QTest::newRow("above") << 699.99 << true;
        QTest::newRow("equal") << 700.0 << false;
    }
    void overdueWarningThreshold() {
        QFETCH(double, altLimit);
        QFETCH(bool, gosterilir);
        TestDatabase t;
        // A new account so only the two movements below count towards its overdue debt.
        t->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('T.VADE', 'Vade')"));
        // A 1000 debit due 60 days ago, older than Vade_GecmisGun (30), and a 300 credit from 2
        // days ago without a due date; the expected text gives the overdue amount as 1000 - 300 =
        // 700.
        t->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) VALUES "
                               "('T.VADE', date('now', '-90 days'), date('now', '-60 days'), 1000, 0), "
                               "('T.VADE', date('now', '-2 days'), NULL, 0, 300)"));
        TProgramUser user = DemoMusteriOturumu();
        user.CariKodu = QStringLiteral("T.VADE");
        TProperties p;
        p.Vade_UyariSistemi = true;
        p.Vade_GecmisGun = 30;
        p.Vade_AltLimit = altLimit;
        // Vade_Mesaj is appended directly after "Dir.", hence its leading space.
        p.Vade_Mesaj = QStringLiteral(" Lütfen ödeyiniz.");
        ScriptedUi ui;
        TVadeUyarilari(t.db(), user, p, ui).VadeKontrol();
        QCOMPARE(ui.messages.size(), gosterilir ? 1 : 0);
        if (gosterilir) QCOMPARE(ui.lastMessage(), QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 700,00 TL Dir. Lütfen ödeyiniz."));
        // VadeMesaji writes the amount with dots between thousands and a comma with two decimals:
        // 1234567.891 becomes "1.234.567,89"; an empty suffix leaves the text ending at "Dir.".
        QCOMPARE(TVadeUyarilari::VadeMesaji(1234567.891, QString()), QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 1.234.567,89 TL Dir."));
    }

    // The demo customer signs in, is reminded of the cheque due today (which the pending
    // documents then list), puts lines into the basket and sends them: the dialog refuses the
    // prompt row, the order is placed with the totals the basket showed, the note is cleared
    // and the basket is empty.
    void placesTheOrderThroughTheProgram() {
        GirisliProgram w;
        bool cek = false;
        // The reminders shown at start-up are kept by GirisliProgram; one of them must start with
        // the cheque text.
        for (const auto& m : w.baslangicMesajlari) cek = cek || m.text.startsWith(QStringLiteral("Ödemesi gelen ÇEK Bulunmaktadır."));
        QVERIFY(cek);
        // The pending documents grid lists at least one row after sign-in.
        auto* evrak = w.w<QTableView>("grdEvrakView");
        QVERIFY(evrak->model()->rowCount() > 0);

        // 30 lines of quantity 2, so the total exceeds the demo's cargo limit and no cargo
        // question is asked.
        sepeteKoy(w.db(), 30, 2);
        w.tikla("btnSepet");
        QCOMPARE(w.ana().aktifSayfa(), QStringLiteral("tabSepet"));
        // The grand total shown on the basket page, compared later with the stored order's
        // genel_toplam.
        const double genel = w.ana().sepetSayfasi()->toplamlar().genelToplam;
        QVERIFY(genel > 2500); // above the demo's cargo limit: no cargo question
        auto* not_ = w.w<QTextEdit>("edtNot");
        not_->setPlainText(QStringLiteral("Öğleden önce teslim"));
        // The demo distributor ships from several branches: the first one is chosen.
        QVERIFY(w.w<QGroupBox>("rdoSevkiyatYeri")->isVisible());
        // The branch chosen on the page: its caption appears in the question, the first character
        // of its value is expected as SUBE_KODU and its tag as DEPO_KODU.
        const SubeItem sube = w.ana().sepetSayfasi()->sevkiyatYeri();
        QVERIFY(!sube.caption.isEmpty());
        // Handles the order information dialog: OK on the prompt row must bring the refusal
        // message, otherwise the dialog is rejected and the checks below fail; then the second row
        // is picked and OK returns the dialog's result.
        w.ui.dialogs.push_back([&w](QDialog& d) {
            d.show();
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click(); // the prompt row
            if (w.ui.lastMessage() != QStringLiteral("Lüften Sevk Şeklini seçiniz...")) return int(QDialog::Rejected);
            d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"))->setCurrentIndex(1);
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            return d.result();
        });
        // The expected order number is the highest so far plus one, or 1 when there is no order
        // yet.
        const qint64 no = sayi(w.db(), QStringLiteral("SELECT IFNULL(MAX(siparis_no), 0) + 1 FROM tb_siparis"));
        // Clearing the log leaves only the statements run by sending, so the procedure call can be
        // counted.
        w.db().clearStatementLog();
        w.ui.answer({true}); // the branch the order ships from
        w.tikla("btnHemenGonder");
        // The branch question is the only question; with the total above the cargo limit no cargo
        // question is asked.
        QCOMPARE(w.ui.questions, QStringList{QStringLiteral("Sipariş %1 geçilecek eminmisiniz?").arg(sube.caption)});
        // The dialog handler was consumed, so the dialog was opened exactly through it.
        QVERIFY(w.ui.dialogs.empty());
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("Sipariş Başarıyla Kaydedildi .Sipariş Numaranız : %1").arg(no));
        int kayit = 0;
        // The order procedure must run exactly once for one send.
        for (const auto& e : w.db().statementLog()) kayit += e.text == QLatin1String("ap_SiparisKaydetDepo");
        QCOMPARE(kayit, 1);

        const Row h = w.db().query(QStringLiteral("SELECT * FROM tb_siparis WHERE siparis_no = :N"), {{QStringLiteral("N"), no}}).first();
        QCOMPARE(h.number(QStringLiteral("genel_toplam")), genel);
        QCOMPARE(h.text(QStringLiteral("onaylanmis")), QStringLiteral("H"));
        QCOMPARE(h.text(QStringLiteral("siparis_not")), QStringLiteral("Öğleden önce teslim"));
        // The shipping company stored for the type chosen at index 1, and no carriage flag since
        // no cargo was agreed.
        QCOMPARE(h.text(QStringLiteral("SEVKFIRMA")), QStringLiteral("ARAS KARGO"));
        QCOMPARE(h.integer(QStringLiteral("ISNAKLIYE")), qint64(0));
        QCOMPARE(h.text(QStringLiteral("SUBE_KODU")), sube.value.left(1));
        QCOMPARE(h.integer(QStringLiteral("DEPO_KODU")), qint64(sube.tag));
        // All 30 basket lines become detail lines of the newest order.
        QCOMPARE(sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = (SELECT MAX(siparis_no) FROM tb_siparis)")),
                 qint64(30));
        // After success the basket is empty in the table and on the page, and the note box is
        // cleared.
        QCOMPARE(sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C")), qint64(0));
        QCOMPARE(w.ana().sepetSayfasi()->model()->rowCount(), 0);
        QVERIFY(not_->toPlainText().isEmpty());
    }

    // Closing the dialog is "no", a failing order procedure says so: in both the basket stays
    // as it was and no order is made.
    void basketStaysWhenNotPlaced_data() {
        // bozuk breaks the order procedure by renaming a column it writes.
        QTest::addColumn<bool>("bozuk");
        // The message the failure must start with; empty means no message at all.
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("dialog closed") << false << QString();
        QTest::newRow("procedure fails") << true << QStringLiteral("Sipariş Kaydedilemedi ap_SiparisKaydetDepo");
    }
    void basketStaysWhenNotPlaced() {
        QFETCH(bool, bozuk);
        QFETCH(QString, mesaj);
        // The setup callback changes the database before the program signs in: 40 lines of
        // quantity 3 and, for the failing row, the rename.
        GirisliProgram w(false, [bozuk](Database& db) {
            sepeteKoy(db, 40, 3);
            if (bozuk) db.exec(QStringLiteral("ALTER TABLE tb_siparisdetay RENAME COLUMN sp_not TO sp_not_eski"));
        });
        w.tikla("btnSepet");
        // Closed dialog: rejected without showing; failing row: the third type is picked and the
        // dialog accepted, so the procedure runs and fails.
        w.ui.dialogs.push_back([bozuk](QDialog& d) {
            if (!bozuk) return int(QDialog::Rejected);
            d.show();
            d.findChild<QComboBox*>(QStringLiteral("cmbSevkSekli"))->setCurrentIndex(2);
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            return d.result();
        });
        const qint64 siparisler = sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis"));
        w.ui.answer({true}); // the branch
        w.tikla("btnHemenGonder");
        QVERIFY(w.ui.dialogs.empty());
        // A closed dialog is a plain "no": nothing is shown to the user.
        if (mesaj.isEmpty()) QVERIFY(w.ui.messages.isEmpty());
        else QVERIFY2(w.ui.lastMessage().startsWith(mesaj), qPrintable(w.ui.lastMessage()));
        QCOMPARE(sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), siparisler);
        // All 40 lines are still in the basket and still marked (sp_onay = 1), and the page still
        // lists them.
        QCOMPARE(sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND sp_onay = 1")), qint64(40));
        QCOMPARE(w.ana().sepetSayfasi()->model()->rowCount(), 40);
    }

    // An account that pays first: the order is not placed; one payment request for the basket's
    // total is registered and the POS page opens on its number, the basket left for the payment.
    void prepaymentOpensThePosPage() {
        GirisliProgram w(false, [](Database& db) {
            // ONODEME = 1 on the demo account makes it pay before ordering.
            db.exec(QStringLiteral("UPDATE TB_CARISABIT SET ONODEME = 1 WHERE CARI_KOD = :C"), {{QStringLiteral("C"), kCari}});
            sepeteKoy(db, 30, 2);
        });
        w.tikla("btnSepet");
        const double genel = w.ana().sepetSayfasi()->toplamlar().genelToplam;
        w.w<QTextEdit>("edtNot")->setPlainText(QStringLiteral("Ödemeden sonra"));
        // Requests and orders are counted before sending so exactly one new request and no new
        // order can be checked.
        const qint64 istekler = sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM TB_ODEMEISTEK"));
        const qint64 siparisler = sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis"));
        w.ui.answer({true}); // the branch
        w.tikla("btnHemenGonder");
        // Lets pending events run before the active page and the browser URL are checked.
        QCoreApplication::processEvents();
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz."));
        QCOMPARE(sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM TB_ODEMEISTEK")), istekler + 1);
        // The newest request by ODEMENO is the one just registered.
        const Row istek = w.db().query(QStringLiteral("SELECT * FROM TB_ODEMEISTEK ORDER BY ODEMENO DESC LIMIT 1")).first();
        // The request carries the basket's total and note; type and company stay empty since the
        // prepayment check comes before the order information dialog.
        QCOMPARE(istek.number(QStringLiteral("TUTAR")), genel);
        QCOMPARE(istek.text(QStringLiteral("SIPARISNOT")), QStringLiteral("Ödemeden sonra"));
        QCOMPARE(istek.text(QStringLiteral("SEVKTIPI")), QString());
        QCOMPARE(istek.text(QStringLiteral("SEVKFIRMA")), QString());
        QCOMPARE(istek.text(QStringLiteral("PLASIYERMI")), QStringLiteral("H"));
        QCOMPARE(w.ana().aktifSayfa(), QStringLiteral("tabSanalPOS"));
        SanalPosSayfasi* pos = w.ana().sanalPosSayfasi();
        QCOMPARE(pos->sayfalar()->currentWidget()->objectName(), QStringLiteral("tabPos"));
        QVERIFY(w.w<QToolButton>("btnSanalPos")->isChecked());
        // The POS browser opens the address PosAdresi gives for the request's ODEMENO, which ends
        // with SiparisOnNo=<ODEMENO>.
        QCOMPARE(pos->posTarayici()->url(), pos->sanalPos().PosAdresi(int(istek.integer(QStringLiteral("ODEMENO")))));
        QVERIFY(pos->posTarayici()->url().toString().endsWith(
            QStringLiteral("Home/IndexNewLite?SiparisOnNo=%1").arg(istek.integer(QStringLiteral("ODEMENO")))));
        QCOMPARE(sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis")), siparisler);
        // Neither an order is made nor the basket emptied; its 30 lines stay for after the
        // payment.
        QCOMPARE(sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C")), qint64(30));
    }

    // A note longer than the box takes is cut at its limit, and the user is told.
    void longNoteIsCutAndTold() {
        GirisliProgram w;
        w.tikla("btnSepet");
        auto* not_ = w.w<QTextEdit>("edtNot");
        // 300 characters exceed kNotUzunlugu; the box keeps exactly kNotUzunlugu and the message
        // gives the limit as 280.
        not_->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(not_->toPlainText().size(), SepetSayfasi::kNotUzunlugu);
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("Sipariş notu en fazla 280 karakter olabilir, fazlası alınmadı."));
    }
};

QTEST_MAIN(TestSiparisGonder)
#include "tst_siparisgonder.moc"
