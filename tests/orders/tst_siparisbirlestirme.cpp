// Turning open order balances into one ERP waybill: what the waybill holds, the checks before
// it, a waybill written whole or not at all whatever fails on the way (and when two users
// merge the same balances at once), the program's own waybill print, and the whole way from
// the real sign-in of sales support to the ERP tables.

#include "companydb/generator.h"
#include "core/datamodule.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/kayityazici.h"
#include "fixtures/pdfmetni.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "orders/erp/erpbelgeyazici.h"
#include "orders/siparisbirlestirme.h"
#include "orders/siparisdetay.h"
#include "orders/siparisonay.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace companydb;
using Kim = GirisliProgram::Kim;

namespace {

// Order number of the ERP order that bakiyeSiparisi writes; every query reads that order back by
// it, so each test has exactly one such order. At 15 characters it has the length of a generated
// waybill number: the series letter and 14 digits.
const QString kFisNo = QStringLiteral("BKY000000000001");
// Number of the program's own order that this ERP order belongs to. It is stored as the ERP
// order's ACIKLAMA text and keys the tb_siparis_temp lines, so the temporary lines can be found
// from the ERP order.
const qint64 kSirketSiparisi = 990001;

// One line of the test order. Each line is ordered with 10, so acik 7 gives a delivered quantity
// of 3. What a waybill can take of the line is limited by bakiye: {5, 2} ships only 2.
struct Kalem {
    double acik;   // open quantity (ordered 10, delivered 10 - acik)
    double bakiye; // stock of the main warehouse
};

// What bakiyeSiparisi hands back: the account it used, the stock codes in the order of the lines,
// and the branch.
struct Bakiyeler {
    QString cari;
    QStringList stoklar;
    int sube = 0;
};

// One ERP order of the first account with a line per entry, its explanations, the temporary
// order lines, and an open "SEVK" request for every line.
Bakiyeler bakiyeSiparisi(Database& db, const QList<Kalem>& kalemler) {
    Bakiyeler b;
    // The smallest non-empty account code, so each run picks the same account from the generated
    // data.
    b.cari = db.query("SELECT MIN(CARI_KOD) FROM TB_CARISABIT WHERE CARI_KOD <> ''").first().text(0);
    b.sube = int(db.query("SELECT SUBE_KODU FROM TB_AYARLAR").first().integer(0));
    // Falls back to depot 1 when the settings row has no depot code; the stock balances and order
    // lines are written to that same depot.
    const int depo = int(db.query("SELECT IFNULL(DEPO_KODU, 1) FROM tb_ayarlar ORDER BY ID LIMIT 1").first().integer(0));
    // Takes one stock code per entry, in code order; line i uses row i, so bk.stoklar[i] matches
    // kalemler[i].
    const ResultSet st = db.query("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT :N", {{"N", int(kalemler.size())}});
    // Clears the account's earlier requests so the open requests counted later come only from this
    // order.
    db.exec("DELETE FROM tb_siparisbakiyeislem WHERE cari_kod = :C", {{"C", b.cari}});
    // The order header. Its ACIKLAMA carries kSirketSiparisi as text, the one link from the ERP
    // order to the temporary lines written below.
    db.exec("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA)"
            " VALUES (:SUBE, '6', :NO, :C, '2026-11-02 10:30:00', 2, :A)",
            {{"SUBE", b.sube}, {"NO", kFisNo}, {"C", b.cari}, {"A", QString::number(kSirketSiparisi)}});
    // The explanations the waybill must copy; waybillHoldsWhatCanBeShippedNow reads ACIK1, ACIK4
    // and ACIK8 back from the waybill's own TBLFATUEK row.
    db.exec("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK4, ACIK8) VALUES (:SUBE, '6', :NO, :C,"
            " 'BVAR', 'Aras Kargo', 'Koli içinde gönderin')",
            {{"SUBE", b.sube}, {"NO", kFisNo}, {"C", b.cari}});
    for (int i = 0; i < kalemler.size(); ++i) {
        const QString stok = st.row(i).text(0);
        b.stoklar << stok;
        // INSERT OR REPLACE sets the stock to exactly bakiye, even when the generated data already
        // holds a row for this stock and depot.
        db.exec("INSERT OR REPLACE INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE) VALUES (:S, :D, :B)",
                {{"S", stok}, {"D", depo}, {"B", kalemler[i].bakiye}});
        // Each line is ordered with 10, net price 72, gross 100, and discounts 0.0002 and 10.
        // STRA_SIPKONT = i + 1 gives the sequence teslimler sorts by. FIRMA_DOVTUT holds the
        // delivered quantity, 10 - acik, so acik 7 stores 3. EKALAN1 and the 30 in STHAR_ODEGUN
        // are the notes and terms the waybill lines must carry over.
        db.exec("INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK,"
                " STHAR_GCMIK2, STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_SATISK, STHAR_SATISK2, STHAR_ACIKLAMA,"
                " STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, EKALAN1, STHAR_ODEGUN) VALUES (:SUBE, :D, :NO, '6', :S,"
                " '2026-11-02', 10, 10, 'C', 'H', 72, 100, 0.0002, 10, :C, :C, :K, :T, :E, 30)",
                {{"SUBE", b.sube},
                 {"D", depo},
                 {"NO", kFisNo},
                 {"S", stok},
                 {"C", b.cari},
                 {"K", i + 1},
                 {"T", 10 - kalemler[i].acik},
                 {"E", QString("not %1").arg(i + 1)}});
        // The temporary line holds the open quantity; the tests expect a line to go only once its
        // quantity is on a waybill.
        db.exec("INSERT OR REPLACE INTO tb_siparis_temp (siparis_no, stok_kodu, miktar) VALUES (:N, :S, :M)",
                {{"N", kSirketSiparisi}, {"S", stok}, {"M", kalemler[i].acik}});
        // An open ('A') "SEVK" request per line, with the open quantity as its remainder.
        db.exec("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum,"
                " ACIKLAMA, KAYITID, TERMINALNO) VALUES (:C, '2026-12-01', :S, :NO, :M, 'SEVK', 'A', 'Gönderin', :C, 1)",
                {{"C", b.cari}, {"S", stok}, {"NO", kFisNo}, {"M", kalemler[i].acik}});
    }
    return b;
}

// One back-office user's waybill work on its own connection to the test database.
struct Birlestirme {
    // Each Birlestirme opens its own connection on the shared test database, so two of them act as
    // two users.
    TestDatabase& t;
    // Must stay declared before data, which is built from it: members are initialised in
    // declaration order.
    TProperties p;
    TProgramUser u = DemoPlasiyerOturumu();
    ScriptedUi ui;
    // Records the ERP's prints; a print that fails is made by setting its hata.
    KayitYazici yazici;
    TDataListeModul data{p};
    // The ERP is wired to this object's connection and recorder, so its writes land in the test
    // database inside the same transaction handling the tests check.
    NetsisAyarlari erp;

    explicit Birlestirme(TestDatabase& test) : t(test) {
        data.dbSirket.open(t.connectionString());
        // The transfer company name comes from the settings table; series "A" with automatic
        // numbering matches the series sonNo reads.
        p.AktarimSirketi = db().query("SELECT vtsunucu_dbase FROM tb_ayarlar").first().text(0);
        p.SeriNo = "A";
        p.SeriOtomatik = true;
        // The ERP credentials are those of the demo salesman; the stored password is passed
        // through Kod64Coz before use.
        const Row r = db().query("SELECT NETSISADI, NETSISFIFRE FROM tb_plasiyer WHERE PLASIYER_KODU = :K",
                                 {{"K", kDemoSalesmanCode.toString()}})
                          .first();
        u.TicarisetUser = r.text("NETSISADI");
        u.TicarisetPassword = Kod64Coz(r.text("NETSISFIFRE"));
        erp.baglanti = &data.dbSirket;
        erp.yazici = &yazici;
    }
    Database& db() { return data.dbSirket; }
    // Builds a fresh merge object bound to this struct's members, so the struct must outlive it.
    TSiparisBirlestirme mantik() { return TSiparisBirlestirme(data, u, p, ui, erp); }
    // The first column of the first row as an integer, used for counts and single values.
    qint64 sayi(const QString& sql, const Params& prm = {}) { return db().query(sql, prm).first().integer(0); }
    // Last number used by series 'A' in TBLERPSERI; a saved waybill raises it by one, a failed one
    // must leave it as it was.
    qint64 sonNo() { return sayi("SELECT SON_NO FROM TBLERPSERI WHERE SERI = 'A' AND BELGE_TIPI = 2"); }
    // The date is fixed, so the header's TARIH can be compared with it; talepten chooses fetching
    // from the open requests.
    TSiparisBirlestirme::Girdi girdi(const Bakiyeler& b, bool talepten = false) {
        TSiparisBirlestirme::Girdi g;
        g.cariKodu = b.cari;
        g.seri = "A";
        g.tarih = QDate(2026, 12, 10);
        g.talepten = talepten;
        g.subeKodu = b.sube;
        return g;
    }
    // Delivered quantity of each line of the order, and the open requests and temporary lines.
    QList<double> teslimler() {
        // One delivered quantity per order line, in line order: {7, 100} and {5, 100} give {3, 5}
        // before a waybill and {10, 10} after.
        QList<double> l;
        for (const Row r : db().query("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :NO ORDER BY STRA_SIPKONT", {{"NO", kFisNo}}))
            l << r.number(0);
        return l;
    }
    qint64 acikTalep() {
        return sayi("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE siparis_no = :NO AND durum = 'A'", {{"NO", kFisNo}});
    }
    qint64 tempSatir() { return sayi("SELECT COUNT(*) FROM tb_siparis_temp WHERE siparis_no = :N", {{"N", kSirketSiparisi}}); }
    // Counts every FTIRSIP '3' header, the type the tests read waybills back as; tests compare
    // before and after, since the generated data may hold some already.
    qint64 irsaliye() { return sayi("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'"); }
};

// Every row index of the fetched list, i.e. select all lines.
QList<int> hepsi(const TSiparisBirlestirme& m) {
    QList<int> s;
    for (int i = 0; i < m.satirlar().rowCount(); ++i) s << i;
    return s;
}

} // namespace

class TestSiparisBirlestirme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The selected balances become one waybill: what can be shipped now of each line (no line
    // for one without stock), the prices, discounts and notes of the order line, the order's
    // explanations; the order lines count as delivered, their requests close and their
    // temporary lines go.
    void waybillHoldsWhatCanBeShippedNow() {
        // Three lines: {7, 100} ships 7, {5, 2} ships only its stock of 2, {4, 0} ships nothing.
        TestDatabase t;
        Birlestirme b(t);
        const Bakiyeler bk = bakiyeSiparisi(b.db(), {{7, 100}, {5, 2}, {4, 0}});
        TSiparisBirlestirme m = b.mantik();
        QString gosterilen;
        // Captures the number the logic reports when it takes one, to be compared with the saved
        // waybill's.
        m.numaraAlindi = [&](const QString& no) { gosterilen = no; };
        QCOMPARE(m.StoklariGetir(QString(), bk.cari, true, bk.sube), TSiparisBirlestirme::Getir::Getirildi);
        QCOMPARE(m.satirlar().rowCount(), 3);
        // The sum uses the open quantity and the net price, not what stock allows: (7 + 5 + 4) ×
        // 72 = 1152.
        QCOMPARE(m.SeciliTutar({0, 1, 2}), (7 + 5 + 4) * 72.0);
        // Read before the waybill; the new one must take the next number of the series.
        const qint64 numara = b.sonNo();
        // Queues a yes for the confirmation question the waybill asks.
        b.ui.answer({true});
        QCOMPARE(m.IrsaliyeOlustur(b.girdi(bk, true), hepsi(m)), TSiparisBirlestirme::Sonuc::Olusturuldu);
        QCOMPARE(b.ui.questions.last(), QString("Sipariş irsaliyeleştirilecek. Eminmisiniz"));
        QCOMPARE(b.ui.lastMessage(), QString("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
        // Series letter then the number padded to 14 digits: a last number of 41 gives
        // "A00000000000042".
        const QString no = "A" + QString::number(numara + 1).rightJustified(14, '0');
        QCOMPARE(m.belgeNo(), no);
        QCOMPARE(gosterilen, no);

        const Row ust = b.db().query("SELECT * FROM TBLFATUIRS WHERE FTIRSIP = '3' AND FATIRS_NO = :NO", {{"NO", no}}).first();
        QCOMPARE(ust.text("CARI_KODU"), bk.cari);
        QCOMPARE(ust.dateTime("TARIH").date(), QDate(2026, 12, 10));
        const Row ek = b.db().query("SELECT * FROM TBLFATUEK WHERE FKOD = '3' AND FATIRSNO = :NO", {{"NO", no}}).first();
        QCOMPARE(ek.text("ACIK1"), QString("BVAR"));
        QCOMPARE(ek.text("ACIK4"), QString("Aras Kargo"));
        QCOMPARE(ek.text("ACIK8"), QString("Koli içinde gönderin"));
        const ResultSet kalemler = b.db().query("SELECT * FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3' AND FISNO = :NO ORDER BY SIRA",
                                                {{"NO", no}});
        QCOMPARE(kalemler.rowCount(), 2);
        // In the list's order, the newest order line first.
        QCOMPARE(kalemler.row(0).text("STOK_KODU"), bk.stoklar[1]);
        QCOMPARE(kalemler.row(0).number("STHAR_GCMIK"), 2.0);
        QCOMPARE(kalemler.row(1).text("STOK_KODU"), bk.stoklar[0]);
        QCOMPARE(kalemler.row(1).number("STHAR_GCMIK"), 7.0);
        for (const Row k : kalemler) {
            QCOMPARE(k.text("STHAR_SIPNUM"), kFisNo);
            QCOMPARE(k.number("STHAR_BF"), 100.0);
            QCOMPARE(k.number("STHAR_NF"), 72.0);
            // 0.0002 × 100000 rounds to 20; comparing the rounded value shows the tiny discount
            // was carried over and not lost to float precision.
            QCOMPARE(qRound(k.number("STHAR_SATISK") * 100000), 20);
            QCOMPARE(k.number("STHAR_SATISK2"), 10.0);
            QCOMPARE(k.integer("STHAR_ODEGUN"), 30);
        }
        QCOMPARE(kalemler.row(0).text("EKALAN1"), QString("not 2"));
        // 3 + 7 = 10 and 5 + 2 = 7; the third line keeps 6 because nothing of it shipped.
        QCOMPARE(b.teslimler(), (QList<double>{10, 7, 6}));
        // The third line got no waybill line: its request stays open, its temporary line stays.
        QCOMPARE(b.acikTalep(), 1);
        QCOMPARE(b.tempSatir(), 1);
        // The first line's request must be closed ('K') by the user's salesman code with a closing
        // date; the expression gives 1 only when all three hold.
        QCOMPARE(b.sayi("SELECT durum = 'K' AND kapatan_kullanici = :K AND kapatma_tarihi IS NOT NULL FROM tb_siparisbakiyeislem"
                        " WHERE siparis_no = :NO AND stok_kodu = :S",
                        {{"K", b.u.PlasiyerKodu}, {"NO", kFisNo}, {"S", bk.stoklar[0]}}),
                 1);
        // Printing was not asked for.
        QVERIFY(b.yazici.belgeler.empty());
    }

    void checksBeforeTheWaybill_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("mesaj");
        using S = TSiparisBirlestirme::Sonuc;
        // No question is asked in any case but "hayir", so these checks come before the
        // confirmation.
        QTest::newRow("nothing selected") << "secimyok" << int(S::Durdu) << "İrsaliye'ye çevirilecek satırları seçmelisiniz...";
        QTest::newRow("no stock on any selected line") << "stokyok" << int(S::Durdu) << "Teslim edilecek stok bulunamadı......";
        // 14 characters, one short of the 15 of a generated number, and the dialog's number box is
        // pointed to.
        QTest::newRow("number of 14 characters") << "numara" << int(S::IrsaliyeNoKutusu) << "";
        QTest::newRow("no account") << "carisiz" << int(S::CariKutusu) << "";
        // Fetching the unknown order "YOK" leaves the list empty.
        QTest::newRow("open list without lines") << "bosliste" << int(S::SiparisNoKutusu) << "";
        // No answer is queued, so the one question asked gets no yes and the waybill stops.
        QTest::newRow("the question answered no") << "hayir" << int(S::Durdu) << "";
    }
    void checksBeforeTheWaybill() {
        QFETCH(QString, durum);
        QFETCH(int, sonuc);
        QFETCH(QString, mesaj);
        TestDatabase t;
        Birlestirme b(t);
        const Bakiyeler bk = bakiyeSiparisi(b.db(), {{7, 100}, {4, 0}});
        TSiparisBirlestirme m = b.mantik();
        // Every case but "bosliste" fetches the account's balances without the requests.
        m.StoklariGetir(durum == "bosliste" ? QString("YOK") : QString(), bk.cari, false, bk.sube);
        TSiparisBirlestirme::Girdi g = b.girdi(bk);
        QList<int> secili = hepsi(m);
        if (durum == "secimyok") secili.clear();
        if (durum == "stokyok") secili = {1};
        if (durum == "numara") g.irsaliyeNo = "A0000000000001";
        if (durum == "carisiz") g.cariKodu.clear();
        if (durum != "hayir") b.ui.answer({true});
        // Taken after fetching, so only a waybill written by IrsaliyeOlustur could change it.
        const qint64 once = b.irsaliye();
        QCOMPARE(int(m.IrsaliyeOlustur(g, secili)), sonuc);
        QCOMPARE(b.ui.lastMessage(), mesaj);
        QCOMPARE(b.ui.questions.size(), durum == "hayir" ? 1 : 0);
        QCOMPARE(b.irsaliye(), once);
        // Nothing was delivered: 10 - 7 = 3 and 10 - 4 = 6 as written by bakiyeSiparisi.
        QCOMPARE(b.teslimler(), (QList<double>{3, 6}));
    }

    // A failure at any step before the commit leaves no waybill, nothing delivered, every
    // request open, every temporary line and the series' number; a failure of the printing
    // after the commit leaves the waybill saved and says so.
    void waybillIsWrittenWholeOrNotAtAll_data() {
        // ERP operations fail through erp.hataEkle, the program's own steps by throwing from
        // adimOncesi, and "Basim" through the print recorder.
        QTest::addColumn<QString>("islem"); // an ERP operation, a step of the waybill, or "Basim"
        QTest::addColumn<bool>("kaydedilir");
        QTest::addColumn<QString>("hata");
        const QString x = "Cari hesap kartı kilitli";
        // Each expected text is the message behind the "Netsis Uyari Mesajı: " prefix; some steps
        // add a prefix of their own to the injected reason.
        QTest::newRow("company") << QString(netsisislem::SirketCreate.toString()) << false << "Şirket açılamadı: " + x;
        QTest::newRow("document") << QString(netsisislem::YeniBelge.toString()) << false << x;
        QTest::newRow("number") << QString(netsisislem::GetFaturaNo.toString()) << false << "Fatura Kaydedilemedi. Hata mesaji: " + x;
        QTest::newRow("condition query") << QString(netsisislem::SorguAc.toString()) << false << x;
        QTest::newRow("line") << QString(netsisislem::YeniKalem.toString()) << false << x;
        QTest::newRow("temporary line") << QString(birlestirmeadim::TempSil.toString()) << false << x;
        QTest::newRow("request") << QString(birlestirmeadim::TalepKapat.toString()) << false << x;
        QTest::newRow("save") << QString(netsisislem::Kaydet.toString()) << false << x;
        QTest::newRow("commit") << QString(birlestirmeadim::Onayla.toString()) << false << x;
        // The only case where the waybill stays: the print comes after the commit.
        QTest::newRow("print") << "Basim" << true << "Irsaliye Basılamadı. Hata mesaji: " + x;
    }
    void waybillIsWrittenWholeOrNotAtAll() {
        QFETCH(QString, islem);
        QFETCH(bool, kaydedilir);
        QFETCH(QString, hata);
        TestDatabase t;
        Birlestirme b(t);
        const Bakiyeler bk = bakiyeSiparisi(b.db(), {{7, 100}, {5, 100}});
        const QString x = "Cari hesap kartı kilitli";
        // The steps named in birlestirmeadim are failed through adimOncesi; any other name except
        // "Basim" is an ERP operation failed through erp.hataEkle.
        const bool adim = islem == birlestirmeadim::TempSil || islem == birlestirmeadim::TalepKapat || islem == birlestirmeadim::Onayla;
        if (islem == "Basim") b.yazici.hata = x;
        else if (!adim) b.erp.hataEkle(islem, x);
        TSiparisBirlestirme m = b.mantik();
        int gecen = 0;
        // gecen counts only calls naming the chosen step, because && stops before ++gecen
        // otherwise; Onayla throws on its first call, the other steps on their second, i.e. at the
        // second line.
        m.adimOncesi = [&](QStringView a) {
            // The second line's step fails, after the first line's went through.
            if (a == islem && (a == birlestirmeadim::Onayla || ++gecen == 2)) throw DatabaseError(x);
        };
        // Two lines with stock 100 each, so both ship whole and the first line's step always runs
        // through before the failure.
        m.StoklariGetir(QString(), bk.cari, true, bk.sube);
        const qint64 numara = b.sonNo();
        const qint64 once = b.irsaliye();
        TSiparisBirlestirme::Girdi g = b.girdi(bk, true);
        g.basim = true;
        b.ui.answer({true});
        try {
            m.IrsaliyeOlustur(g, hepsi(m));
            QFAIL("nothing failed");
        } catch (const NetsisHatasi& e) {
            QCOMPARE(e.metin(), "Netsis Uyari Mesajı: " + hata);
        }
        // No transaction may be left open on the connection, whatever step failed.
        QCOMPARE(b.db().transactionDepth(), 0);
        QCOMPARE(b.irsaliye(), once + (kaydedilir ? 1 : 0));
        QCOMPARE(b.sayi("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_SIPNUM = :NO", {{"NO", kFisNo}}), kaydedilir ? 2 : 0);
        // Not saved: {3, 5} as written; saved: 3 + 7 and 5 + 5 give {10, 10}.
        QCOMPARE(b.teslimler(), kaydedilir ? (QList<double>{10, 10}) : (QList<double>{3, 5}));
        QCOMPARE(b.acikTalep(), kaydedilir ? 0 : 2);
        QCOMPARE(b.tempSatir(), kaydedilir ? 0 : 2);
        // A failed waybill gives its number back to the series; only the saved one uses it.
        QCOMPARE(b.sonNo(), numara + (kaydedilir ? 1 : 0));
    }

    // Two users merge the same balances at once: the one who saves first gets the waybill, the
    // other's waybill fails whole with the reason, and nothing is delivered twice.
    void sameBalancesMergedTwiceAtOnce() {
        TestDatabase t;
        // Two users, two connections, the same database; ilk writes the order both will merge.
        Birlestirme ilk(t);
        Birlestirme ikinci(t);
        const Bakiyeler bk = bakiyeSiparisi(ilk.db(), {{7, 100}, {5, 100}});
        TSiparisBirlestirme a = ilk.mantik();
        TSiparisBirlestirme b = ikinci.mantik();
        // Both lists are fetched before either saves, so both hold the same balances of kFisNo.
        a.StoklariGetir(kFisNo, QString(), false, bk.sube);
        b.StoklariGetir(kFisNo, QString(), false, bk.sube);
        ilk.ui.answer({true});
        ikinci.ui.answer({true});
        QCOMPARE(a.IrsaliyeOlustur(ilk.girdi(bk), hepsi(a)), TSiparisBirlestirme::Sonuc::Olusturuldu);
        try {
            b.IrsaliyeOlustur(ikinci.girdi(bk), hepsi(b));
            QFAIL("the balances were delivered twice");
        } catch (const NetsisHatasi& e) {
            // The second save meets balances the first already delivered and fails with this
            // reason plus details.
            QVERIFY2(e.metin().startsWith("Netsis Uyari Mesajı: Sipariş bakiyesinden fazla miktar irsaliyeye çevrilemez: "),
                     qPrintable(e.metin()));
        }
        QCOMPARE(ilk.teslimler(), (QList<double>{10, 10}));
        // The two connections see the same count, so the second user's failed waybill left no
        // header behind.
        QCOMPARE(ilk.irsaliye(), ikinci.irsaliye());
        // Only the first user's two lines exist for the order.
        QCOMPARE(ilk.sayi("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_SIPNUM = :NO", {{"NO", kFisNo}}), 2);
        // The second user's list no longer has them.
        QCOMPARE(b.StoklariGetir(kFisNo, QString(), false, bk.sube), TSiparisBirlestirme::Getir::Getirildi);
        QVERIFY(b.satirlar().empty());
    }

    // The program's own waybill print: the account, the orders delivered with the date of the
    // newest, who printed it and the lines with their shelves; no header, no print.
    void ownWaybillPrintNamesItsOrders() {
        TestDatabase t;
        Birlestirme b(t);
        // Selects the program's own print; the ERP's recorder must stay empty.
        b.p.IrsaliyeOzelBasim = true;
        const Bakiyeler bk = bakiyeSiparisi(b.db(), {{7, 100}, {5, 100}});
        TSiparisBirlestirme m = b.mantik();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("irsaliye.pdf");
        // Instead of showing the report, writes it to a PDF whose text is read back below.
        m.raporGoster = [&](Rapor& r) { QVERIFY(r.pdfYaz(pdf)); };
        // Fetching by account takes the open lines of all the account's orders, not only kFisNo.
        m.StoklariGetir(QString(), bk.cari, false, bk.sube);
        TSiparisBirlestirme::Girdi g = b.girdi(bk);
        g.basim = true;
        b.ui.answer({true});
        QCOMPARE(m.IrsaliyeOlustur(g, hepsi(m)), TSiparisBirlestirme::Sonuc::Olusturuldu);
        QVERIFY(b.yazici.belgeler.empty()); // not the ERP's print
        const QString metin = PdfSayfalari(pdf).join('\n');
        // The account's open lines of every order went onto it: each order is named once.
        const ResultSet siparisler = b.db().query(
            "SELECT m.FATIRS_NO, m.TARIH FROM TBLSIPAMAS m WHERE m.FTIRSIP = '6' AND m.FATIRS_NO IN"
            " (SELECT STHAR_SIPNUM FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3' AND FISNO = :NO) ORDER BY m.TARIH",
            {{"NO", m.belgeNo()}});
        // The generated data gives the account more orders with open lines, so the print must name
        // several.
        QVERIFY(siparisler.rowCount() > 1);
        QString numaralar;
        for (const Row r : siparisler) {
            // Each order appears once however many of its lines are on the waybill.
            QCOMPARE(metin.count(r.text(0)), 1);
            numaralar += r.text(0);
        }
        QVERIFY2(metin.contains("Siparişler : "), qPrintable(metin));
        // The rows are sorted by TARIH ascending, so the last row is the newest order.
        QVERIFY(metin.contains("Sipariş Tarihi : "
                               + siparisler.row(siparisler.rowCount() - 1).dateTime("TARIH").toString("dd.MM.yyyy HH:mm:ss")));
        QVERIFY(metin.contains("Yazdıran : " + b.u.KullaniciKodu));
        QVERIFY(metin.contains(m.belgeNo()));
        QVERIFY(metin.contains(bk.stoklar[0]) && metin.contains(bk.stoklar[1]));
        QVERIFY(metin.contains("not 1"));

        bool gosterildi = false;
        m.raporGoster = [&](Rapor&) { gosterildi = true; };
        // An order number that does not exist: no report is shown and the user is told.
        QVERIFY(!m.OzelIrsaliyeBas("YOK000000000001", bk.cari));
        QVERIFY(!gosterildi);
        QCOMPARE(b.ui.lastMessage(), QString("Sipariş bulunamadı tekrar kontrol ediniz..."));
    }

    // Sales support signs in, opens "Sipariş İrsaliyeleştirme", types the order number (which
    // fills the account), fetches the lines, selects two and makes the waybill: the ERP holds
    // exactly those lines.
    void salesSupportMergesBalancesFromSignIn() {
        Bakiyeler bk;
        // Sign-in as sales support with these settings; the lambda writes the test order before
        // the program starts.
        GirisliProgram p(Kim::Destek, "ISPRINTCHECK = 0, SERIOTOGELSIN = 'E'", [&](Database& db) {
            bk = bakiyeSiparisi(db, {{7, 100}, {5, 100}, {4, 100}});
        });
        const qint64 once = p.db().query("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'").first().integer(0);
        QString no;
        // Runs when the waybill dialog opens; if its number boxes are missing it is not the
        // expected dialog and is rejected.
        p.ui.dialogs.push_back([&](QDialog& d) -> int {
            auto* belge = d.findChild<QLineEdit*>("edtBelgeNo");
            auto* cari = d.findChild<QLineEdit*>("edtCariKodu");
            if (!belge || !cari) return QDialog::Rejected;
            // QVERIFY and QCOMPARE return void on failure, so they sit in immediately called
            // lambdas inside this int-returning handler.
            [&] { QVERIFY(!d.findChild<QCheckBox*>("chkBasim")->isChecked()); }();
            belge->setText(kFisNo);
            // Emitting editingFinished is what fills the account from the order number.
            Q_EMIT belge->editingFinished();
            [&] { QCOMPARE(cari->text(), bk.cari); }();
            d.findChild<QPushButton*>("btnStoklariGetir")->click();
            auto* grid = d.findChild<QTableView*>("grdSiparisBirlestirme");
            [&] { QCOMPARE(grid->model()->rowCount(), 3); }();
            // The newest line first: select the rows of the first two lines.
            for (int r = 0; r < 3; ++r) {
                // Column 4 holds the stock code; rows are picked by code because the list shows
                // the newest line first.
                const QString stok = grid->model()->index(r, 4).data().toString();
                if (stok == bk.stoklar[0] || stok == bk.stoklar[1])
                    grid->selectionModel()->select(grid->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            // The two selected lines are worth (7 + 5) × 72 = 864, shown with a decimal comma.
            [&] { QCOMPARE(d.findChild<QLabel*>("lblSecilenTutar")->text(), QString("Seçilenlerin Tutarı : 864,00")); }();
            p.ui.answer({true});
            d.findChild<QPushButton*>("btnIrsaliyeOlustur")->click();
            // Read after the click; the test's later checks only look at the ERP tables.
            no = d.findChild<QLineEdit*>("edtIrsaliyeNo")->text();
            // The dialog starts again for the next waybill.
            [&] {
                QVERIFY(cari->text().isEmpty());
                QCOMPARE(grid->model()->rowCount(), 0);
            }();
            return int(QDialog::Accepted);
        });
        // Opens the dialog; the queued handler must have been used up, as the next check shows.
        p.tikla("btnSiparisIrsaliye");
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(p.ui.lastMessage(), QString("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
        QCOMPARE(p.db().query("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3'").first().integer(0), once + 1);
        const ResultSet kalemler = p.db().query(
            "SELECT h.STOK_KODU, h.STHAR_GCMIK FROM TBLSTHAR h JOIN TBLFATUIRS f ON f.FATIRS_NO = h.FISNO AND f.FTIRSIP = '3'"
            " WHERE h.STHAR_FTIRSIP = '3' AND f.CARI_KODU = :C AND h.STHAR_SIPNUM = :NO ORDER BY h.STOK_KODU",
            {{"C", bk.cari}, {"NO", kFisNo}});
        // Only the two selected lines went onto the waybill, with their open quantities.
        QCOMPARE(kalemler.rowCount(), 2);
        QCOMPARE(kalemler.row(0).text(0), bk.stoklar[0]);
        QCOMPARE(kalemler.row(0).number(1), 7.0);
        QCOMPARE(kalemler.row(1).text(0), bk.stoklar[1]);
        QCOMPARE(kalemler.row(1).number(1), 5.0);
        const ResultSet teslim = p.db().query("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :NO ORDER BY STRA_SIPKONT",
                                              {{"NO", kFisNo}});
        QCOMPARE(teslim.row(0).number(0), 10.0);
        QCOMPARE(teslim.row(1).number(0), 10.0);
        // The unselected third line keeps 10 - 4 = 6 delivered.
        QCOMPARE(teslim.row(2).number(0), 6.0);
    }

    // With waybills in use, the order detail window's transfer goes on, after its question,
    // into the waybill dialog for the order's account with its open lines already fetched:
    // the order just written to the ERP is among them.
    void detailTransferContinuesIntoTheWaybill() {
        // ISIRSALIYE = 1 turns on the step from the detail window into the waybill dialog.
        GirisliProgram w(Kim::Destek, "SERIOTOGELSIN = 'E', SERINO = 'A', ISIRSALIYE = 1, ISPRINTCHECK = 0");
        w.tikla("btnSatisDestek");
        SiparisOnaySayfasi* onay = w.ana().siparisOnaySayfasi();
        qint64 no = 0;
        // Takes the first row that is still "H" in ONAYLANMIS and not locked, makes it current and
        // stops once a number is found.
        for (int r = 0; r < onay->model()->rowCount() && !no; ++r) {
            if (onay->model()->metin(r, "ONAYLANMIS") != "H" || onay->model()->metin(r, "KILITLI") == "E") continue;
            onay->grid()->setCurrentIndex(onay->grid()->model()->index(r, 1));
            no = onay->model()->metin(r, "siparis_no").toLongLong();
        }
        QVERIFY(no);
        const QString cari = w.db().query("SELECT cari_kodu FROM tb_siparis WHERE siparis_no = :N", {{"N", no}}).first().text(0);
        bool detay = false;
        QStringList fisler;
        QString birlestirmeCarisi;
        // First handler, for the order detail window: printing is turned off and two yeses are
        // queued before the transfer is clicked.
        w.ui.dialogs.push_back([&](QDialog& d) {
            detay = qobject_cast<TFrmSiparisDetay*>(&d) != nullptr;
            d.findChild<QCheckBox*>("chkBasim")->setChecked(false);
            w.ui.answer({true, true});
            d.findChild<QPushButton*>("btnNetsisAktarim")->click();
            return d.result();
        });
        // Second handler, for the waybill dialog that follows: records the account and column 1 of
        // each fetched line, then closes.
        w.ui.dialogs.push_back([&](QDialog& d) {
            birlestirmeCarisi = d.findChild<QLineEdit*>("edtCariKodu")->text();
            const auto* m = d.findChild<QTableView*>("grdSiparisBirlestirme")->model();
            for (int r = 0; r < m->rowCount(); ++r) fisler << m->index(r, 1).data().toString();
            return int(QDialog::Rejected);
        });
        w.tikla("btnSiparisAc");
        QVERIFY(detay);
        QVERIFY(w.ui.dialogs.empty());
        QCOMPARE(w.ui.questions.last(), QString("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?"));
        QCOMPARE(birlestirmeCarisi, cari);
        // The ERP number the transfer wrote back to the order must be among the lines the waybill
        // dialog fetched.
        const QString erpNo = w.db().query("SELECT entegre_no FROM tb_siparis WHERE siparis_no = :N", {{"N", no}}).first().text(0);
        QVERIFY2(fisler.contains(erpNo), qPrintable(fisler.join(' ')));
    }
};

QTEST_MAIN(TestSiparisBirlestirme)
#include "tst_siparisbirlestirme.moc"
