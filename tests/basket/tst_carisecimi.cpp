// Choosing the account being worked for: the quick customer list (statement, filters, cards),
// the account choice of salesmen and of customers with linked accounts, the transfer of basket
// lines to another account, the product basket list and the customer information window.

#include "basket/carisecimi.h"
#include "basket/hizlicaripaneli.h"
#include "basket/musteribilgi.h"
#include "basket/rehberturleri.h"
#include "basket/sepetcaridegistirme.h"
#include "basket/urunsepetlistesi.h"
#include "core/properties.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "ui/grid/resultsetmodel.h"

#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// Expected fixed head of every quick-list statement; :VADE is taken from Vade_GecmisGun, which
// hizliListeMetni sets to 30 and reads back.
const QString kBase = "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) "
                      "as GECIKME from VW_CARIBAKIYE WHERE 1=1";
const QString kOnline = "AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections\n"
                        "inner join master.sys.sysprocesses on (spid = session_id)\n"
                        "INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = TB_CARISABIT.CARI_KOD)\n"
                        "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')";
// Salesman restriction line. It is used as the user's PlasiyerCariKisit and as the restriction
// handed to the list, and the checks below expect it to reach the guides unchanged.
const QString kKisit = "AND PLASIYER_KODU='P01'";

// Collects CARI_KOD from each row, in result order.
QStringList kodlar(const ResultSet& rs) {
    QStringList out;
    for (const Row r : rs) out << r.text("CARI_KOD");
    return out;
}

// Reads column 0 of each model row as text; the tests rely on that column holding the account
// code.
QStringList modelKodlari(const ResultSetModel* m) {
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i) out << m->index(i, 0).data().toString();
    return out;
}

// Codes of salesman P01's accounts sorted by code. The default limit is large enough to return all
// of them.
QStringList plasiyerCarileri(Database& db, int adet = 100000) {
    return kodlar(db.query("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU='P01' ORDER BY CARI_KOD LIMIT :N", {{"N", adet}}));
}

// Inserts one basket line flagged 'E' with sp_onay 1. The salesman code fills both plasiyer_kodu
// and kayit_id, so a line inserted with "P02" belongs to another salesman.
void sepetSatiri(Database& db, const QString& cari, const QString& stok, double miktar, const QString& plasiyer = "P01") {
    db.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, kayit_id, sp_onay)"
            " VALUES (:C, :S, :M, 'E', :P, :P, 1)",
            {{"C", cari}, {"S", stok}, {"M", miktar}, {"P", plasiyer}});
}

// Demo salesman session whose only restriction line is kKisit.
TProgramUser plasiyer() {
    TProgramUser u = DemoPlasiyerOturumu();
    u.PlasiyerCariKisit = {kKisit};
    return u;
}

} // namespace

class TstCariSecimi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Turkish locale so upper-case literals and headers compare as written; rehberTurleriniKaydet
    // runs once before any test.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        basket::rehberTurleriniKaydet();
    }

    // ---- quick list statement ----

    void hizliListeMetni_data() {
        QTest::addColumn<int>("dugme");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<QStringList>("parametreler");
        // Expected tail: each restriction line once, in first-seen order, then ORDER BY. The input
        // at the QCOMPARE lists kKisit twice, and only one copy may survive.
        const QString son = "\n" + kKisit + "\nAND GRUBU='BAYİ'\nORDER BY CARI_KOD";
        // Tümü adds no filter of its own, so it needs only VADE.
        QTest::newRow("Tümü") << int(HizliCariListesi::Tumu) << QString() << QString(kBase + son) << QStringList{"VADE"};
        QTest::newRow("Sepet") << int(HizliCariListesi::Sepet) << QString()
                               << QString(kBase + "\nAND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)" + son) << QStringList{"VADE"};
        QTest::newRow("Online") << int(HizliCariListesi::Online) << QString() << QString(kBase + "\n" + kOnline + son)
                                << QStringList{"VADE", "DBFILTER"};
        // The typed text holds a quote, a percent sign and an underscore. The expected statement
        // only carries the :ARA placeholder.
        QTest::newRow("Ara") << int(HizliCariListesi::Ara) << "o'to %5_"
                             << QString(kBase + "\nAND CARI_KOD + CARI_ISIM LIKE :ARA" + son) << QStringList{"VADE", "ARA"};
    }
    void hizliListeMetni() {
        QFETCH(int, dugme);
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QFETCH(QStringList, parametreler);
        TProperties props;
        props.Vade_GecmisGun = 30;
        props.KDatabase = "MERIVAN";
        HizliCariListesi l;
        // Sepet is pressed first so the next press must replace its flag rather than add to it.
        l.Bas(HizliCariListesi::Sepet); // the previous flag is cleared by every button
        QVERIFY(l.Bas(HizliCariListesi::Dugme(dugme), metin));
        // Restriction lines once each and in order.
        QCOMPARE(l.Metin({kKisit, "AND GRUBU='BAYİ'", kKisit}), beklenen);
        // Parameter names are compared as an ordered list: VADE first, then DBFILTER or ARA.
        const Params p = l.Parametreler(props);
        QStringList adlar;
        for (const auto& [ad, deger] : p.items()) adlar << ad;
        QCOMPARE(adlar, parametreler);
        QCOMPARE(p.value("VADE").toInt(), 30);
        if (p.contains("DBFILTER")) QCOMPARE(p.value("DBFILTER").toString(), QString("MERIVAN"));
        // The typed text is a parameter; its pattern characters are matched literally.
        if (p.contains("ARA")) QCOMPARE(p.value("ARA").toString(), QString("%o'to [%]5[_]%"));
        // The typed text is never spliced into the statement itself.
        QVERIFY(!beklenen.contains("o'to"));
    }

    // A quote, a percent sign and an underscore in the search text are searched as they are.
    void araMetniParametre_data() {
        QTest::addColumn<QString>("metin");
        QTest::newRow("quote") << "'NUN";
        QTest::newRow("percent") << "%50";
        QTest::newRow("underscore") << "O_X";
        QTest::newRow("all") << "KUTU'NUN %50 OTO_X";
    }
    void araMetniParametre() {
        QFETCH(QString, metin);
        TestDatabase t;
        // The first P01 account gets a name that contains every test string, so each data row has
        // one target that must be found.
        const QString hedef = plasiyerCarileri(t.db(), 1).first();
        t->exec("UPDATE TB_CARISABIT SET CARI_ISIM = 'KUTU''NUN %50 OTO_X' WHERE CARI_KOD = :C", {{"C", hedef}});
        TProperties props;
        HizliCariListesi l;
        QVERIFY(l.Bas(HizliCariListesi::Ara, metin));
        const ResultSet rs = l.Calistir(t.db(), props, {kKisit});
        QVERIFY(kodlar(rs).contains(hedef));
        // Each returned row must contain the typed text literally in code plus name, ignoring
        // case.
        for (const Row r : rs) QVERIFY2(QString(r.text("CARI_KOD") + r.text("CARI_ISIM")).contains(metin, Qt::CaseInsensitive), qPrintable(r.text("CARI_ISIM")));
    }

    // ---- the panel ----

    void panelFiltreleri() {
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = plasiyer();
        TProperties props;
        // SepetRehber_HizliCari is switched on before the panel is built.
        props.SepetRehber_HizliCari = true;
        CariSecimi secim(t.db(), user, props, ui);
        HizliCariPaneli panel(t.db(), user, props, secim, ui);
        QCOMPARE(panel.objectName(), QString("pnlCari"));

        // At least three accounts are needed because indexes 1 and 2 receive basket lines.
        const QStringList tumu = plasiyerCarileri(t.db());
        QVERIFY(tumu.size() >= 3);
        const QString baska = t->query("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU<>'P01'").first().text(0);
        t->exec("DELETE FROM tb_sepet");
        sepetSatiri(t.db(), tumu[2], "X1", 1);
        sepetSatiri(t.db(), tumu[1], "X1", 1);
        // A basket line of another salesman's account, which kKisit must keep out of the Sepet
        // list.
        sepetSatiri(t.db(), baska, "X1", 1); // not the salesman's account

        auto* model = panel.model();
        QTest::mouseClick(panel.findChild<QPushButton*>("btnSepetCari"), Qt::LeftButton);
        // The lines were inserted as tumu[2] then tumu[1], yet the list comes back sorted by code
        // and without baska.
        QCOMPARE(modelKodlari(model), (QStringList{tumu[1], tumu[2]}));
        QVERIFY(panel.liste().sepet());

        // "Ara" with an empty box changes nothing.
        QTest::mouseClick(panel.findChild<QPushButton*>("btnAraCari"), Qt::LeftButton);
        QVERIFY(panel.liste().sepet());
        QVERIFY(!panel.liste().ara());
        // The row count stays at the two basket accounts.
        QCOMPARE(model->rowCount(), 2);

        QTest::mouseClick(panel.findChild<QPushButton*>("btnTumCari"), Qt::LeftButton);
        // All brings back every P01 account, in the same order as plasiyerCarileri.
        QCOMPARE(modelKodlari(model), tumu);

        // Enter in the box searches.
        auto* kutu = panel.findChild<QLineEdit*>("edtSepetCari");
        // Searching on a full code leaves exactly that account.
        kutu->setText(tumu[2]);
        QTest::keyClick(kutu, Qt::Key_Return);
        QCOMPARE(modelKodlari(model), QStringList{tumu[2]});
        // Column 4 is the GECIKME column of the statement, shown under this header.
        QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QString("Vadesi Geçmiş"));

        // Enter on a card loads the account.
        auto* kartlar = panel.findChild<QListView*>("cxgPersons");
        int temizlenen = 0;
        // Counts calls so the test can check that loading an account clears the statement totals
        // once.
        secim.ekstreToplamlariTemizle = [&] { ++temizlenen; };
        kartlar->setCurrentIndex(model->index(0, 0));
        QTest::keyClick(kartlar, Qt::Key_Return);
        // Return on the selected card loads that account into the session.
        QCOMPARE(user.CariKodu, tumu[2]);
        QCOMPARE(temizlenen, 1);
    }

    void online() {
        TestDatabase t;
        ScriptedUi ui;
        // The second connection's name starts with this code followed by ".t", which is what the
        // Online filter matches.
        const QString bagli = "120.01.002";
        Database diger;
        diger.open(t.connectionString(bagli + ".t1.v1.0.0.1") + ";Initial Catalog=MERIVAN");
        TProperties props;
        props.KDatabase = "MERIVAN";
        HizliCariListesi l;
        l.Bas(HizliCariListesi::Online);
        QCOMPARE(kodlar(l.Calistir(t.db(), props, {})), QStringList{bagli});
        // Once that connection is closed, no live program name matches, so the list is empty.
        diger.close();
        QVERIFY(l.Calistir(t.db(), props, {}).empty());
    }

    // ---- the account choice ----

    void musteriBagliCariYok() {
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = DemoMusteriOturumu();
        TProperties props;
        // CokluCari enables the choice for customers; the test clears it again at the end.
        props.CokluCari = true;
        CariSecimi secim(t.db(), user, props, ui);
        QStringList acilan;
        secim.rehber = [&](TRehberListType tur, const QStringList& kisit) {
            acilan << QString::number(int(tur)) + "|" + kisit.join("|");
            return QString("120.01.002");
        };
        // With empty AYNICARI the customer has no linked accounts, so CariSec returns false and no
        // guide opens.
        t->exec("UPDATE TB_CARISABIT SET AYNICARI = '' WHERE CARI_KOD IN ('120.01.001','120.01.002')");
        user.MusteriYukle(t.db(), user.CariKodu, 1);
        QVERIFY(!secim.CariSecimAcik());
        QVERIFY(!secim.CariSec());
        QVERIFY(acilan.isEmpty());

        // Two accounts of one owner: the choice opens on the linked accounts.
        t->exec("UPDATE TB_CARISABIT SET AYNICARI = 'G1' WHERE CARI_KOD IN ('120.01.001','120.01.002')");
        user.MusteriYukle(t.db(), user.CariKodu, 1);
        QVERIFY(secim.CariSecimAcik());
        QVERIFY(secim.CariSec());
        // The guide opens as rbMusteri, restricted to non-empty AYNICARI equal to the customer's
        // own group, "G1".
        QCOMPARE(acilan, QStringList{QString::number(int(rbMusteri)) + "|AND AYNICARI <> '' AND AYNICARI ='G1'"});
        // The code returned by the guide becomes the session's account.
        QCOMPARE(user.CariKodu, QString("120.01.002"));
        // Without the setting nothing opens.
        props.CokluCari = false;
        QVERIFY(!secim.CariSecimAcik());
    }

    void plasiyerDurumMesaji_data() {
        QTest::addColumn<bool>("secer");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        // secer says whether the guide returns an account; durum is the CARI_DURUMU written to the
        // chosen account, or to the current one when nothing is chosen.
        QTest::newRow("chosen C") << true << "C" << "Müşteri Tüm işlemlere Kilitli";
        QTest::newRow("chosen B") << true << "B" << "Müşteri Fatura işlemlerine kilitli";
        // Even when nothing is chosen, the current account's B state still raises its warning.
        QTest::newRow("closed, current B") << false << "B" << "Müşteri Fatura işlemlerine kilitli";
        // An empty state gives no message.
        QTest::newRow("chosen open") << true << "" << "";
    }
    void plasiyerDurumMesaji() {
        QFETCH(bool, secer);
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = plasiyer();
        TProperties props;
        props.OzelYaslandirma = true;
        const QString hedef = plasiyerCarileri(t.db(), 2).last();
        user.MusteriYukle(t.db(), plasiyerCarileri(t.db(), 1).first(), 1);
        // The state goes to the target when one is chosen, otherwise to the already loaded
        // account.
        t->exec("UPDATE TB_CARISABIT SET CARI_DURUMU = :D WHERE CARI_KOD = :C", {{"D", durum}, {"C", secer ? hedef : user.CariKodu}});
        // Without a choice nothing reloads the account, so the session's Durumu is set by hand.
        if (!secer) user.Durumu = durum;
        const QString onceki = user.CariKodu;

        CariSecimi secim(t.db(), user, props, ui);
        QStringList olaylar;
        secim.aramaTemizle = [&] { olaylar << "temizle"; };
        // Each hook records its call so the whole order of CariSec can be compared.
        secim.baglantiKontrol = [&] { olaylar << "baglanti"; return true; };
        secim.rehber = [&](TRehberListType tur, const QStringList& kisit) {
            olaylar << "rehber";
            // The inner lambda gives QCOMPARE a void function to return from, because the outer
            // lambda returns a QString.
            [&] { QCOMPARE(tur, rbCari); QCOMPARE(kisit, QStringList{kKisit}); }();
            return secer ? hedef : QString();
        };
        OturumBildirici bildirim;
        // The notifier's cariDegisti records the loaded state and how many messages existed at
        // load time.
        user.bildirici = &bildirim;
        QObject::connect(&bildirim, &OturumBildirici::cariDegisti,
                         [&] { olaylar << "yukle:" + user.Durumu + ":" + QString::number(ui.messages.size()); });
        secim.ekstreToplamlariTemizle = [&] { olaylar << "ekstre"; };
        secim.vadeUyarilari = [&] { olaylar << "vade:" + QString::number(ui.messages.size()); };
        secim.yaslandirma = [&] { olaylar << "yaslandirma"; return true; };
        secim.finansYaslandirmaAc = [&] { olaylar << "finans"; };

        QCOMPARE(secim.CariSec(), secer);
        QCOMPARE(user.CariKodu, secer ? hedef : onceki);
        const int n = mesaj.isEmpty() ? 0 : 1;
        // Clearing, connection check and guide come first. The load happens only on a choice and
        // before any message ("yukle:…:0"). The status warning comes before the due warnings
        // ("vade:1"). The statement, due-date, ageing and finance hooks run even when nothing was
        // chosen.
        QStringList beklenen{"temizle", "baglanti", "rehber"};
        if (secer) beklenen << "yukle:" + durum + ":0";
        beklenen << "ekstre" << "vade:" + QString::number(n) << "yaslandirma" << "finans";
        QCOMPARE(olaylar, beklenen);
        QCOMPARE(ui.messages.size(), n);
        if (n) {
            QCOMPARE(ui.messages[0].text, mesaj);
            QCOMPARE(ui.messages[0].kind, int(Ui::Dikkat));
        }
    }

    void baglantiYoksaRehberAcilmaz() {
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = plasiyer();
        TProperties props;
        CariSecimi secim(t.db(), user, props, ui);
        bool acildi = false;
        // A failed connection check must stop CariSec before the guide opens.
        secim.baglantiKontrol = [] { return false; };
        secim.rehber = [&](TRehberListType, const QStringList&) { acildi = true; return QString(); };
        QVERIFY(!secim.CariSec());
        QVERIFY(!acildi);
    }

    void acikSepetRehberleri() {
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = plasiyer();
        // A quote in the user code must be doubled in the salesman filter: P0'1 becomes 'P0''1'.
        user.KullaniciKodu = "P0'1";
        TProperties props;
        CariSecimi secim(t.db(), user, props, ui);
        QStringList acilan;
        secim.rehber = [&](TRehberListType tur, const QStringList& kisit) {
            acilan << QString::number(int(tur)) + "|" + kisit.join("|");
            return QString();
        };
        secim.PlasiyerAcikSepet();
        secim.MusteriAcikSepet();
        // With the default user type the all-baskets guide does not open.
        QVERIFY(!secim.TumAcikSepet()); // sales support only
        // Type 2 opens the all-baskets guide, with an empty restriction.
        user.KullaniciTipi = 2;
        secim.TumAcikSepet();
        // The salesman basket filters on his own code, the customer basket uses his restriction
        // lines, and the all-baskets guide has none.
        QCOMPARE(acilan, (QStringList{QString::number(int(rbPlsAcikSepet)) + "|and plasiyer_kodu='P0''1'",
                                      QString::number(int(rbMusteriAcikSepet)) + "|" + kKisit,
                                      QString::number(int(rbTumAcikSepet)) + "|"}));
    }

    // ---- transfer of basket lines ----

    void aktarimDialog_data() {
        QTest::addColumn<bool>("tumSepet");
        // false moves only this user's lines; true moves every line of the source account.
        QTest::newRow("Kullanıcı Sepeti") << false;
        QTest::newRow("Tüm Sepet") << true;
    }
    void aktarimDialog() {
        QFETCH(bool, tumSepet);
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = plasiyer();
        user.MusteriYukle(t.db(), user.CariKodu, 1);
        const QString kaynak = user.CariKodu;
        // Another account of the same salesman.
        const QString hedef = t->query("SELECT MIN(CARI_KOD) FROM TB_CARISABIT WHERE PLASIYER_KODU='P01' AND CARI_KOD<>:C",
                                       {{"C", kaynak}}).first().text(0);
        const QString hedefIsim = t->query("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:C", {{"C", hedef}}).first().text(0);
        t->exec("DELETE FROM tb_sepet");
        sepetSatiri(t.db(), kaynak, "A1", 1);
        // This line belongs to P02, so it moves only when the whole basket is transferred.
        sepetSatiri(t.db(), kaynak, "B1", 2, "P02"); // another salesman's line
        sepetSatiri(t.db(), kaynak, "C1", 3);
        // The target already holds C1, so the moved C1 must be merged: 3 + 4 = 7.
        sepetSatiri(t.db(), hedef, "C1", 4); // the target already holds C1

        // Runs when Ac shows the dialog; its return value is what Ac receives as the dialog
        // result.
        ui.dialogs.push_back([&](QDialog& d) {
            // The inner lambda lets QCOMPARE and QVERIFY return early from a void function.
            [&] {
                QCOMPARE(d.windowTitle(), QString("Sepette seçili ürünleri Farklı Cariye Aktarma"));
                QCOMPARE(d.findChild<QLineEdit*>("txtCariKod")->text(), kaynak);
                QCOMPARE(d.findChild<QLineEdit*>("txtCariIsim")->text(), user.Cariisim);
                d.show();
                // The dialog has to be the active window so that the focus change to btnEvet is
                // delivered.
                QApplication::setActiveWindow(&d);
                QVERIFY(QTest::qWaitForWindowActive(&d));
                auto* kod = d.findChild<QLineEdit*>("txtyeniCariKod");
                auto* evet = d.findChild<QPushButton*>("btnEvet");
                kod->setFocus();
                QTest::keyClicks(kod, hedef);
                evet->setFocus(); // leaving the box checks the code
                QCOMPARE(d.findChild<QLineEdit*>("txtyeniCariisim")->text(), hedefIsim);
                // Queues a yes for the confirmation question asked on btnEvet.
                ui.answer({true});
                QTest::mouseClick(evet, Qt::LeftButton);
            }();
            return d.result();
        });
        QCOMPARE(TfrmSepetCariDegistirme::Ac(t.db(), user, ui, tumSepet), int(QDialog::Accepted));
        QCOMPARE(ui.questions, QStringList{"Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!..."});
        QVERIFY(ui.messages.isEmpty());

        const ResultSet rs = t->query("SELECT cari_kodu, stok_kodu, miktar FROM tb_sepet ORDER BY stok_kodu, cari_kodu");
        QStringList satirlar;
        // Each line is rendered as stock:account:quantity, sorted by stock and then account.
        for (const Row r : rs) satirlar << r.text(1) + ":" + r.text(0) + ":" + QString::number(r.number(2));
        // In both cases A1 moves and C1 merges to 7; B1 moves only in the whole-basket case.
        const QStringList beklenen = tumSepet
            ? QStringList{"A1:" + hedef + ":1", "B1:" + hedef + ":2", "C1:" + hedef + ":7"}
            : QStringList{"A1:" + hedef + ":1", "B1:" + kaynak + ":2", "C1:" + hedef + ":7"};
        QCOMPARE(satirlar, beklenen);
    }

    void aktarimHatalari_data() {
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("soruldu");
        // Empty, blank or same-as-source codes are rejected before any question. An unknown code
        // is asked about first and then reported as not found.
        QTest::newRow("empty") << "" << "Yeni cari Kod girmelisiniz." << false;
        QTest::newRow("blank") << "  " << "Yeni cari Kod girmelisiniz." << false;
        QTest::newRow("same") << "120.01.001" << "Yeni cari Kod girmelisiniz." << false;
        QTest::newRow("unknown") << "999.99.999" << "Aktarılacak cari bulunamadı." << true;
    }
    void aktarimHatalari() {
        QFETCH(QString, yeni);
        QFETCH(QString, mesaj);
        QFETCH(bool, soruldu);
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = plasiyer();
        t->exec("DELETE FROM tb_sepet");
        sepetSatiri(t.db(), "120.01.001", "A1", 1);
        SepetCariDegistirme islem(t.db(), user, ui);
        // Only the source code itself has a name; none of the other codes exists.
        QVERIFY(islem.HedefIsim(yeni).isEmpty() || yeni == "120.01.001");
        // A yes is queued for the case where the question is asked.
        ui.answer({true});
        QVERIFY(!islem.Degistir("120.01.001", yeni, true));
        QCOMPARE(ui.lastMessage(), mesaj);
        QCOMPARE(ui.messages.last().kind, int(Ui::Dikkat));
        QCOMPARE(ui.questions.size(), soruldu ? 1 : 0);
        // The line must still belong to the source account after the refusal.
        QCOMPARE(t->query("SELECT cari_kodu FROM tb_sepet").first().text(0), QString("120.01.001"));
    }

    // A salesman moves lines only to an account he may work for, whatever code he types.
    void aktarimBaskaPlasiyerinCarisineYapilmaz() {
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = plasiyer();
        // The check is only meaningful while the salesman has a restriction.
        QVERIFY(!user.PlasiyerCariKisit.join("").isEmpty());
        const QString baska = t->query("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU<>'P01' ORDER BY CARI_KOD").first().text(0);
        t->exec("DELETE FROM tb_sepet");
        sepetSatiri(t.db(), "120.01.001", "A1", 1);
        SepetCariDegistirme islem(t.db(), user, ui);
        // Another salesman's account is not allowed, while one of P01's own accounts is.
        QVERIFY(!islem.HedefIzinli(baska));
        QVERIFY(islem.HedefIzinli(plasiyerCarileri(t.db(), 1).first()));
        ui.answer({true});
        QVERIFY(!islem.Degistir("120.01.001", baska, true));
        // The refusal uses the same message as an unknown code.
        QCOMPARE(ui.lastMessage(), QString("Aktarılacak cari bulunamadı."));
        QCOMPARE(t->query("SELECT cari_kodu FROM tb_sepet").first().text(0), QString("120.01.001"));
    }

    void hedefKontrolPlasiyerSatiri() {
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser user = plasiyer();
        SepetCariDegistirme islem(t.db(), user, ui);
        // Without a salesman code for the account, only the code is checked.
        QCOMPARE(islem.HedefKontrolMetni(), QString("SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD"));
        user.CariPlasiyerKodu = "P01";
        // Once CariPlasiyerKodu is set, the target must also belong to that salesman, added on a
        // new line.
        QCOMPARE(islem.HedefKontrolMetni(),
                 QString("SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD\nAND PLASIYER_KODU =:PLASIYERKODU"));
        const QString baska = t->query("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU<>'P01'").first().text(0);
        QVERIFY(islem.HedefIsim(baska).isEmpty());
        QVERIFY(!islem.HedefIsim(plasiyerCarileri(t.db(), 1).first()).isEmpty());
    }

    // ---- product basket list and customer information ----

    void urunSepetListesi() {
        TestDatabase t;
        ScriptedUi ui;
        t->exec("DELETE FROM tb_sepet");
        const QString stok = t->query("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU").first().text(0);
        sepetSatiri(t.db(), "120.01.001", stok, 2);
        sepetSatiri(t.db(), "120.01.002", stok, 5);
        // A line of another stock, which the list for this stock must leave out.
        sepetSatiri(t.db(), "120.01.002", "BASKA", 1);
        TfrmUrunSepetListesi dlg(t.db(), stok);
        QCOMPARE(dlg.windowTitle(), QString("Stok SepetListesi"));
        // The model stays empty until the dialog is shown.
        QCOMPARE(dlg.model()->rowCount(), 0);
        dlg.show();
        auto* grid = dlg.findChild<QTableView*>("grdSepetListesi");
        // The two lines of this stock come from different accounts.
        QCOMPARE(grid->model()->rowCount(), 2);
        QStringList basliklar;
        for (int c = 0; c < grid->model()->columnCount(); ++c) basliklar << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(basliklar, (QStringList{"Tarih", "Stok Kodu", "Stok Adı", "Cari İsim", "Miktarı", "Terminal No", "Kaydeden",
                                         "Plasiyermi", "Not"}));
        QCOMPARE(grid->model()->index(0, 1).data().toString(), stok);
        // Tamam closes the dialog.
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnTamam"), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
    }

    void musteriBilgi() {
        // Only session fields are used here; no database is opened.
        TProgramUser user = DemoPlasiyerOturumu();
        user.Cariisim = "DEMO OTO";
        user.CariAdres = "Atatürk Cad. No:1";
        user.CariIl = "İSTANBUL";
        user.CariIlce = "KADIKÖY";
        user.CariTel = "0216 000 00 00";
        TfrmMusteriBilgi dlg(user);
        QCOMPARE(dlg.windowTitle(), QString("Müşteri Bilgileri"));
        const QList<QPair<QString, QString>> beklenen{{"memUnvan", "DEMO OTO"},
                                                      {"memAdres", "Atatürk Cad. No:1"},
                                                      {"memILILCE", "İSTANBUL / KADIKÖY"},
                                                      {"memTel", "0216 000 00 00"}};
        for (const auto& [ad, metin] : beklenen) {
            auto* m = dlg.findChild<QPlainTextEdit*>(ad);
            QVERIFY2(m, qPrintable(ad));
            QCOMPARE(m->toPlainText(), metin);
            // Every information box is read-only.
            QVERIFY(m->isReadOnly());
        }
        QVERIFY(dlg.findChild<QPushButton*>("btnTamam"));
    }
};

// QTEST_MAIN builds an application with widgets, which the dialogs and the panel need.
QTEST_MAIN(TstCariSecimi)
#include "tst_carisecimi.moc"
