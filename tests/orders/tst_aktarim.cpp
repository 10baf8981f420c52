// Transferring orders into the ERP: the sales order written field by field against the company
// order, the list and detail transfers with their checks and messages, an order that reaches
// the ERP exactly once whatever fails on the way (and when two terminals transfer it at once),
// and the whole way from the real sign-in to the printed order.

#include "companydb/generator.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/kayityazici.h"
#include "fixtures/pdfmetni.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "orders/aktarim.h"
#include "orders/erp/erpbelgeyazici.h"
#include "orders/erp/raporluyazici.h"
#include "ui/rapor/rapor.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstdio>

using namespace companydb;

namespace {

// vtsunucu_dbase names the ERP company. The fixture and the child process both use it as
// AktarimSirketi.
QString erpSirketi(Database& db) { return db.query("SELECT vtsunucu_dbase FROM tb_ayarlar").first().text(0); }

// The ERP login of the demo salesman as the sign-in hands it to the session.
void erpKullanicisi(Database& db, TProgramUser& u) {
    // Reads the demo salesman's ERP user name and stored password. Kod64Coz decodes the password
    // before it is put on the session, so the transfer logs in as that user.
    const Row r = db.query("SELECT NETSISADI, NETSISFIFRE FROM tb_plasiyer WHERE PLASIYER_KODU = :K",
                           {{"K", kDemoSalesmanCode.toString()}})
                      .first();
    u.TicarisetUser = r.text("NETSISADI");
    u.TicarisetPassword = Kod64Coz(r.text("NETSISFIFRE"));
}

// One test's transfer: the demo salesman's session, the settings of the demo company, the
// kernel on the test company database and a printer that keeps what it prints.
struct Aktarim {
    // t is declared first, so it is built before erp points at t.db() and destroyed after
    // everything that uses it.
    TestDatabase t;
    TProperties p;
    // The session starts as the demo salesman's. The constructor then adds the ERP login.
    TProgramUser u = DemoPlasiyerOturumu();
    ScriptedUi ui;
    // The recording printer keeps each printed document in belgeler, which the tests count and
    // inspect.
    KayitYazici yazici;
    NetsisAyarlari erp;

    // The constructor fills the ERP company, series 'A', the ERP login, and the connection and
    // printer the ERP settings use.
    Aktarim() {
        p.AktarimSirketi = erpSirketi(t.db());
        p.SeriNo = "A";
        erpKullanicisi(t.db(), u);
        erp.baglanti = &t.db();
        erp.yazici = &yazici;
    }
    // Each call builds a new TSiparisAktarim over the fixture's database, session, settings, UI
    // and ERP settings. A test must change p or erp before calling for the change to reach the
    // transfer.
    TSiparisAktarim aktarim() { return TSiparisAktarim(t.db(), u, p, ui, erp); }

    // The i-th waiting, unlocked order of the demo.
    qint64 bekleyen(int i = 0) {
        // Ordering by siparis_no with OFFSET i gives a distinct waiting order for each i. That
        // lets one test use several orders at once.
        return t
            ->query("SELECT siparis_no FROM tb_siparis WHERE onaylanmis = 'H' AND kilitli = 'H' ORDER BY siparis_no"
                    " LIMIT 1 OFFSET :N",
                    {{"N", i}})
            .first()
            .integer(0);
    }
    Row siparis(qint64 no) { return t->query("SELECT * FROM tb_siparis WHERE siparis_no = :N", {{"N", no}}).first(); }
    ResultSet kalemler(qint64 no) {
        return t->query("SELECT * FROM tb_siparisdetay WHERE siparis_no = :N ORDER BY inckeyno", {{"N", no}});
    }
    qint64 sayi(const QString& sql, const Params& prm = {}) { return t->query(sql, prm).first().integer(0); }
    // The last number used in series 'A' for BELGE_TIPI 7. Document numbers are 'A' followed by
    // the next number padded to 14 digits.
    qint64 sonNo() { return sayi("SELECT SON_NO FROM TBLERPSERI WHERE SERI = 'A' AND BELGE_TIPI = 7"); }
    // ERP sales orders that name the company order as their reference.
    qint64 erpBelgesi(qint64 no) {
        // Counts ERP sales orders by ACIKLAMA, which the transfer fills with the company order
        // number as text.
        return sayi("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND ACIKLAMA = :N", {{"N", QString::number(no)}});
    }
    void set(const QString& sql, const Params& prm) { t->exec(sql, prm); }
    // A new waiting order, a copy of another one's header and lines.
    qint64 kopya(qint64 kaynak) {
        // The copy gets MAX+1 as its number. It is written waiting ('H'), accounting-approved
        // ('E') and unlocked ('H'), with the source's lines copied in inckeyno order.
        const qint64 no = sayi("SELECT MAX(siparis_no) + 1 FROM tb_siparis");
        set("INSERT INTO tb_siparis (siparis_no, cari_kodu, cari_isim, kayit_carikodu, plasiyermi, plasiyer_kodu, tarih,"
            " kosul_kodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, ISNAKLIYE, NAKLIYE_TUTAR, onaylanmis,"
            " muhasebe_onay, kilitli) SELECT :N, cari_kodu, cari_isim, kayit_carikodu, plasiyermi, plasiyer_kodu, tarih,"
            " kosul_kodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, ISNAKLIYE, NAKLIYE_TUTAR, 'H', 'E', 'H'"
            " FROM tb_siparis WHERE siparis_no = :S",
            {{"N", no}, {"S", kaynak}});
        set("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, netfiyat, brutfiyat, kdv_orani, isk1, isk2, isk3, isk4,"
            " isk5, isk6, cari_kodu, sp_not, DEPO_KODU) SELECT :N, stok_kodu, miktar, netfiyat, brutfiyat, kdv_orani, isk1, isk2,"
            " isk3, isk4, isk5, isk6, cari_kodu, sp_not, DEPO_KODU FROM tb_siparisdetay WHERE siparis_no = :S ORDER BY inckeyno",
            {{"N", no}, {"S", kaynak}});
        return no;
    }

    // The company order and the ERP agree: transferred means exactly one ERP document holding
    // its lines and recorded on the order; waiting means no ERP document at all.
    void uyumlu(qint64 no) {
        // Any onaylanmis other than 'E' or 'H' fails here, with the value in the failure text.
        const Row s = siparis(no);
        const QString durum = s.text("onaylanmis");
        QVERIFY2(durum == "E" || durum == "H", qPrintable(durum));
        if (durum == "H") {
            QCOMPARE(erpBelgesi(no), 0);
            QCOMPARE(s.text("entegre"), QString("H"));
            QVERIFY(s.text("entegre_no").isEmpty());
            return;
        }
        QCOMPARE(erpBelgesi(no), 1);
        const QString belge = s.text("entegre_no");
        // 15 is the series letter plus 14 digits.
        QCOMPARE(belge.size(), 15);
        QCOMPARE(s.text("entegre"), QString("E"));
        // The document numbered entegre_no must point back to this order through ACIKLAMA.
        QCOMPARE(t->query("SELECT ACIKLAMA FROM TBLSIPAMAS WHERE FATIRS_NO = :B AND FTIRSIP = '6'", {{"B", belge}}).first().text(0),
                 QString::number(no));
        // The ERP document has exactly as many lines as the company order, and one TBLFATUEK row.
        QCOMPARE(sayi("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :B AND STHAR_FTIRSIP = '6'", {{"B", belge}}),
                 kalemler(no).rowCount());
        QCOMPARE(sayi("SELECT COUNT(*) FROM TBLFATUEK WHERE FATIRSNO = :B AND FKOD = '6'", {{"B", belge}}), 1);
    }
};

// A text of n characters whose parts can be told apart (ten of each letter in turn).
QString metin(int n) {
    // Each run of ten characters takes the next letter and wraps after z. For example, metin(25)
    // is ten 'a', ten 'b' and five 'c', so pieces cut every 100 characters start with different
    // letters.
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(u'a' + (i / 10) % 26);
    return s;
}

} // namespace

class TestAktarim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesComeWithTheirColumnsInOrder() {
        Aktarim a;
        const qint64 no = a.bekleyen();
        TSiparisAktarim akt = a.aktarim();
        const ResultSet k = akt.Kalemler(no);
        const ResultSet d = a.kalemler(no);
        QVERIFY(!d.empty());
        QCOMPARE(k.rowCount(), d.rowCount());
        // Each listed column must exist in Kalemler's result.
        for (const char* c : {"SIRA",
                              "STOK_KODU",
                              "stok_adi",
                              "sp_not",
                              "marka",
                              "URETICI_KODU",
                              "RAF_KODU",
                              "brutfiyat",
                              "miktar",
                              "genel_isk1",
                              "genel_isk2",
                              "genel_isk3",
                              "isk1",
                              "isk2",
                              "isk3",
                              "isk4",
                              "isk5",
                              "isk6",
                              "netfiyat",
                              "nettoplam",
                              "stok_bakiye",
                              "tutar",
                              "iskonto_yapilmis_tutar",
                              "kdv_tutar",
                              "DEPO_KODU",
                              "KDV_ORANI",
                              "inckeyno",
                              "br1_payda"})
            QVERIFY2(k.columnIndex(c) >= 0, c);
        for (int i = 0; i < d.rowCount(); ++i) {
            const Row r = k.row(i), s = d.row(i);
            // SIRA numbers the lines from 1 in inckeyno order, the same order a.kalemler uses.
            QCOMPARE(r.integer("SIRA"), i + 1);
            QCOMPARE(r.integer("inckeyno"), s.integer("inckeyno"));
            QCOMPARE(r.text("STOK_KODU"), s.text("stok_kodu"));
            QCOMPARE(r.number("MIKTAR"), s.number("miktar"));
            QCOMPARE(r.number("brutfiyat"), s.number("brutfiyat"));
            QCOMPARE(r.number("isk6"), s.number("isk6"));
            QCOMPARE(r.integer("DEPO_KODU"), s.integer("DEPO_KODU"));
            QCOMPARE(r.number("KDV_ORANI"), s.number("kdv_orani"));
            // Amounts are rounded to two decimals. For example, brutfiyat 10.125 times miktar 3 is
            // 30.375, which becomes 30.38.
            QCOMPARE(r.number("tutar"), std::round(s.number("brutfiyat") * s.number("miktar") * 100) / 100);
            QCOMPARE(r.number("nettoplam"), std::round(s.number("netfiyat") * s.number("miktar") * 100) / 100);
            // The balance and shelf come from TB_STOKDEPO, for the line's own product and depot.
            const Row depo = a.t->query("SELECT BAKIYE, RAF_KODU FROM TB_STOKDEPO WHERE STOK_KODU = :S AND DEPO_KODU = :D",
                                        {{"S", s.text("stok_kodu")}, {"D", s.integer("DEPO_KODU")}})
                                 .first();
            QCOMPARE(r.number("stok_bakiye"), depo.number("BAKIYE"));
            QCOMPARE(r.text("RAF_KODU"), depo.text("RAF_KODU"));
            // Every demo line must reach a depot row with a shelf code.
            QVERIFY(!r.text("RAF_KODU").isEmpty());
        }
        // Passing true to UstBilgi adds the address columns. Without the flag, ADRES1 is absent.
        const ResultSet u = akt.UstBilgi(no, true);
        QCOMPARE(u.rowCount(), 1);
        QCOMPARE(u.first().text("cari_isim"), a.siparis(no).text("cari_isim"));
        QVERIFY(u.columnIndex("ADRES1") >= 0);
        QVERIFY(akt.UstBilgi(no).columnIndex("ADRES1") < 0);
        QVERIFY(akt.Bekliyor(no));
        // An order number that does not exist gives no lines.
        QVERIFY(akt.Kalemler(-1).empty());
    }

    // The sales order as the list transfer writes it, against the company order.
    void orderIsWrittenFieldByField() {
        Aktarim a;
        const qint64 no = a.bekleyen();
        const QString cari = a.siparis(no).text("cari_kodu");
        // 120 characters fill ACIK8 with the first 100 and ACIK9 with the last 20.
        const QString not_ = metin(120);
        // Freight flag with amount 150, the salesman flag with code P02, and the shipping type and
        // company. Each is checked in the ERP header or its extra fields.
        a.set("UPDATE tb_siparis SET siparis_not = :N, ISNAKLIYE = 1, NAKLIYE_TUTAR = 150, plasiyermi = 'E', plasiyer_kodu = 'P02',"
              " SEVKTIPI = 'BVAR', SEVKFIRMA = 'ARAS KARGO' WHERE siparis_no = :S",
              {{"N", not_}, {"S", no}});
        // CARICARPAN 1.5 multiplies the product's DOV_SATFIAT into each line's STHAR_DOVFIAT.
        a.set("UPDATE TB_CARISABIT SET CARICARPAN = 1.5 WHERE CARI_KOD = :C", {{"C", cari}});
        // Only the first line gets a note, so EKALAN1 can be told apart per line.
        a.set("UPDATE tb_siparisdetay SET sp_not = 'Koli içinde' WHERE inckeyno = (SELECT MIN(inckeyno) FROM tb_siparisdetay"
              " WHERE siparis_no = :S)",
              {{"S", no}});
        const qint64 numara = a.sonNo();
        TSiparisAktarim akt = a.aktarim();
        // The one scripted answer says yes to the confirmation question that ListeAktar asks.
        a.ui.answer({true});
        QCOMPARE(akt.ListeAktar({{no, "H"}}), TSiparisAktarim::ListeSonucu::Tamamlandi);
        QCOMPARE(a.ui.questions, QStringList{"Sipariş Netsis'e Aktarılacak. Eminmisiniz"});
        QVERIFY(a.ui.messages.isEmpty());
        // The wait window is shown once and hidden again by the end.
        QCOMPARE(a.ui.waitShown, 1);
        QVERIFY(!a.ui.waitVisible);
        // If SON_NO was 41 before, the document is 'A' followed by 00000000000042, and SON_NO
        // becomes 42.
        const QString belge = "A" + QString::number(numara + 1).rightJustified(14, '0');
        QCOMPARE(akt.aktarilanlar(), QStringList{belge});
        QCOMPARE(a.sonNo(), numara + 1);

        const Row s = a.siparis(no);
        QCOMPARE(s.text("onaylanmis"), QString("E"));
        QCOMPARE(s.text("entegre"), QString("E"));
        QCOMPARE(s.text("entegre_no"), belge);
        QCOMPARE(s.text("aktaran"), a.u.KullaniciKodu);
        QCOMPARE(s.text("siparis_yanit"), QString());
        // The approval time is now, allowing two minutes of slack.
        QVERIFY(s.dateTime("onay_tarih").secsTo(QDateTime::currentDateTime()) < 120);

        const Row h = a.t->query("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = :B AND FTIRSIP = '6'", {{"B", belge}}).first();
        const Row kart = a.t->query("SELECT * FROM TB_CARISABIT WHERE CARI_KOD = :C", {{"C", cari}}).first();
        // The ERP header takes kayit_carikodu, not cari_kodu, while PLA_KODU comes from the
        // account card.
        QCOMPARE(h.text("CARI_KODU"), s.text("kayit_carikodu"));
        QCOMPARE(h.dateTime("TARIH").date(), QDate::currentDate());
        QCOMPARE(h.dateTime("ODEMETARIHI").date(), QDate::currentDate());
        QCOMPARE(h.text("KDV_DAHILMI"), QString("H"));
        QCOMPARE(h.text("PLA_KODU"), kart.text("PLASIYER_KODU"));
        QCOMPARE(h.text("ACIKLAMA"), QString::number(no));
        // FAT_ALTM1 carries the order's NAKLIYE_TUTAR of 150.
        QCOMPARE(h.number("FAT_ALTM1"), 150.0);
        QVERIFY(h.isNull("KOD2"));
        QVERIFY(h.isNull("PROJE_KODU"));
        QVERIFY(h.isNull("KOSULKODU")); // the branch prices without conditions
        QCOMPARE(h.integer("SUBE_KODU"), s.integer("SUBE_KODU"));
        QCOMPARE(h.text("KAYITYAPANKUL"), a.u.TicarisetUser);

        const Row x = a.t->query("SELECT * FROM TBLFATUEK WHERE FATIRSNO = :B AND FKOD = '6'", {{"B", belge}}).first();
        // ACIK3 and ACIK4 take SEVKTIPI and SEVKFIRMA, and ACIK11 takes plasiyer_kodu.
        QCOMPARE(x.text("ACIK3"), QString("BVAR"));
        QCOMPARE(x.text("ACIK4"), QString("ARAS KARGO"));
        QCOMPARE(x.text("ACIK8"), not_.left(100));
        QCOMPARE(x.text("ACIK9"), not_.mid(100));
        QCOMPARE(x.text("ACIK9").size(), 20);
        // A note of 120 characters leaves ACIK10 null rather than empty.
        QVERIFY(x.isNull("ACIK10"));
        QCOMPARE(x.text("ACIK11"), QString("P02"));
        // ISNAKLIYE 1 is expected to write this fixed text into ACIK14.
        QCOMPARE(x.text("ACIK14"), QString("NAKLİYE YAZILACAK"));

        const ResultSet d = a.kalemler(no);
        // ERP lines ordered by STRA_SIPKONT match the order lines in inckeyno order, index by
        // index.
        const ResultSet l = a.t->query("SELECT * FROM TBLSIPATRA WHERE FISNO = :B ORDER BY STRA_SIPKONT", {{"B", belge}});
        QCOMPARE(l.rowCount(), d.rowCount());
        for (int i = 0; i < d.rowCount(); ++i) {
            const Row k = d.row(i), e = l.row(i);
            const Row stok = a.t->query("SELECT * FROM TBLSTSABIT WHERE STOK_KODU = :S", {{"S", k.text("stok_kodu")}}).first();
            QCOMPARE(e.text("STOK_KODU"), k.text("stok_kodu"));
            QCOMPARE(e.number("STHAR_GCMIK"), k.number("miktar"));
            QCOMPARE(e.integer("DEPO_KODU"), k.integer("DEPO_KODU"));
            QCOMPARE(e.number("STHAR_KDV"), k.number("kdv_orani"));
            QCOMPARE(e.number("STHAR_BF"), k.number("brutfiyat"));
            // STHAR_SATISK holds isk1 divided by 100000. For example, isk1 20 is stored as 0.0002.
            QCOMPARE(e.number("STHAR_SATISK") * 100000, k.number("isk1"));
            QCOMPARE(e.number("STHAR_SATISK2"), k.number("isk2"));
            QCOMPARE(e.number("STRA_SATISK3"), k.number("isk3"));
            QCOMPARE(e.number("STRA_SATISK4"), k.number("isk4"));
            QCOMPARE(e.number("STRA_SATISK5"), k.number("isk5"));
            QCOMPARE(e.number("STRA_SATISK6"), k.number("isk6"));
            QCOMPARE(e.integer("STHAR_DOVTIP"), stok.integer("SAT_DOV_TIP"));
            QCOMPARE(e.integer("STRA_FIYATDOVTIP"), stok.integer("SAT_DOV_TIP"));
            // The product's DOV_SATFIAT times the account's CARICARPAN of 1.5.
            QCOMPARE(e.number("STHAR_DOVFIAT"), stok.number("DOV_SATFIAT") * 1.5);
            // Without condition pricing there are no payment days and no due date.
            QCOMPARE(e.integer("STHAR_ODEGUN"), 0);
            QVERIFY(e.isNull("VADE_TARIHI"));
            QCOMPARE(e.text("EKALAN1"), k.text("sp_not"));
            QCOMPARE(e.dateTime("STHAR_TESTAR").date(), QDate::currentDate());
        }
        QCOMPARE(l.row(0).text("EKALAN1"), QString("Koli içinde"));

        // Printed after the transfer, as saved.
        QCOMPARE(a.yazici.belgeler.size(), size_t(1));
        QCOMPARE(a.yazici.belgeler[0].ust.belgeNo, belge);
        QCOMPARE(a.yazici.belgeler[0].ust.cariKodu, cari);
        // The transfer leaves no transaction open on the connection.
        QCOMPARE(a.t->transactionDepth(), 0);
        a.uyumlu(no);
    }

    void settingsReachTheDocument_data() {
        QTest::addColumn<bool>("kdvDahil");
        QTest::addColumn<bool>("proje");
        QTest::addColumn<QString>("marka");
        QTest::newRow("prices with VAT") << true << false << "Merivan";
        QTest::newRow("project") << false << true << "Merivan";
        QTest::newRow("Pravoli flag") << false << false << "Pravoli";
    }
    void settingsReachTheDocument() {
        QFETCH(bool, kdvDahil);
        QFETCH(bool, proje);
        QFETCH(QString, marka);
        Aktarim a;
        a.p.KdvDahil = kdvDahil;
        a.p.ProjeAktif = proje;
        a.p.ProjeKodu = "PRJ-7";
        a.p.FCompanyBr = marka;
        const qint64 no = a.bekleyen();
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        QCOMPARE(akt.ListeAktar({{no, "H"}}), TSiparisAktarim::ListeSonucu::Tamamlandi);
        const QString belge = akt.aktarilanlar().value(0);
        const Row h = a.t->query("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = :B", {{"B", belge}}).first();
        QCOMPARE(h.text("KDV_DAHILMI"), QString(kdvDahil ? "E" : "H"));
        QCOMPARE(h.text("PROJE_KODU"), QString(proje ? "PRJ-7" : ""));
        // KOD2 is 'E' only for the second FCompanyBr value in the rows. Otherwise it stays empty.
        QCOMPARE(h.text("KOD2"), QString(marka == "Pravoli" ? "E" : ""));
        // When projects are on, every line carries the project code. When off, no line does.
        QCOMPARE(a.sayi("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :B AND PROJE_KODU = 'PRJ-7'", {{"B", belge}}),
                 proje ? a.kalemler(no).rowCount() : 0);
    }

    // The note is cut into three columns of 100 characters, and anything past 300 is dropped. For
    // example, 250 characters split 100/100/50, and 301 characters keep 300.
    void noteIsCutIntoThreeHundredCharacters_data() {
        QTest::addColumn<int>("uzunluk");
        QTest::addColumn<int>("acik8");
        QTest::addColumn<int>("acik9");
        QTest::addColumn<int>("acik10");
        QTest::newRow("empty") << 0 << 0 << 0 << 0;
        QTest::newRow("100") << 100 << 100 << 0 << 0;
        QTest::newRow("120") << 120 << 100 << 20 << 0;
        QTest::newRow("250") << 250 << 100 << 100 << 50;
        QTest::newRow("301") << 301 << 100 << 100 << 100;
    }
    void noteIsCutIntoThreeHundredCharacters() {
        QFETCH(int, uzunluk);
        QFETCH(int, acik8);
        QFETCH(int, acik9);
        QFETCH(int, acik10);
        Aktarim a;
        const qint64 no = a.bekleyen();
        const QString not_ = metin(uzunluk);
        a.set("UPDATE tb_siparis SET siparis_not = :N WHERE siparis_no = :S", {{"N", not_}, {"S", no}});
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        akt.ListeAktar({{no, "H"}});
        const Row x = a.t->query("SELECT ACIK8, ACIK9, ACIK10 FROM TBLFATUEK WHERE FATIRSNO = :B AND FKOD = '6'",
                                 {{"B", akt.aktarilanlar().value(0)}})
                          .first();
        // QString::mid past the end of the note gives an empty string, which the empty-column rows
        // rely on.
        QCOMPARE(x.text("ACIK8"), not_.mid(0, acik8));
        QCOMPARE(x.text("ACIK9"), not_.mid(100, acik9));
        QCOMPARE(x.text("ACIK10"), not_.mid(200, acik10));
        QCOMPARE(x.text("ACIK8") + x.text("ACIK9") + x.text("ACIK10"), not_.left(300));
    }

    // ReelCode cuts at the first '_K', with the underscore and an upper-case K. A code starting
    // with '_K' gives an empty string, and '_k' or 'K' alone cut nothing.
    void reelCodeIsThePartBeforeTheFirstK_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("reel");
        QTest::newRow("plain") << "BSH.0 986 494 068"
                               << "BSH.0 986 494 068";
        QTest::newRow("suffix") << "BSH.0 986 494 068_K2"
                                << "BSH.0 986 494 068";
        QTest::newRow("several") << "MOT.1_K1_K2"
                                 << "MOT.1";
        QTest::newRow("only suffix") << "_K3"
                                     << "";
        QTest::newRow("lower case is no suffix") << "MOT.1_k2"
                                                 << "MOT.1_k2";
        QTest::newRow("K without underscore") << "MOT.K2"
                                              << "MOT.K2";
    }
    void reelCodeIsThePartBeforeTheFirstK() {
        QFETCH(QString, kod);
        QFETCH(QString, reel);
        QCOMPARE(TSiparisAktarim::ReelCode(kod), reel);
    }

    // Lines of suffixed codes reach the ERP under the ERP's own card.
    void suffixedCodesAreSentWithTheirErpCode() {
        Aktarim a;
        const qint64 no = a.bekleyen();
        const QString kaynak = a.kalemler(no).first().text("stok_kodu");
        // Gives the reel code its own TB_STOKSABIT card, copied from the suffixed product's card,
        // so the ERP line can be sent under it.
        a.set("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, SATIS_FIAT1, KDV_ORANI, DOVIZ_TIPI, DOV_FIAT)"
              " SELECT 'BSH.0 986 494 068', STOK_ADI, SATIS_FIAT1, KDV_ORANI, 2, 7.5 FROM TB_STOKSABIT WHERE STOK_KODU = :S",
              {{"S", kSuffixProductCode.toString()}});
        // MOT.1 needs a card of its own, because the 'MOT.1_K1_K2' line below is sent under MOT.1.
        a.set("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, KDV_ORANI) VALUES ('MOT.1', 'YAĞ', 20)", {});
        // The first line's product becomes the suffixed code. A further line with a doubly
        // suffixed code is added after it.
        a.set("UPDATE tb_siparisdetay SET stok_kodu = :K WHERE siparis_no = :S AND stok_kodu = :E",
              {{"K", kSuffixProductCode.toString()}, {"S", no}, {"E", kaynak}});
        a.set("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, brutfiyat, kdv_orani, DEPO_KODU)"
              " VALUES (:S, 'MOT.1_K1_K2', 3, 10, 20, 1)",
              {{"S", no}});
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        QCOMPARE(akt.ListeAktar({{no, "H"}}), TSiparisAktarim::ListeSonucu::Tamamlandi);
        const QStringList kodlar = [&] {
            QStringList k;
            for (const Row r : a.t->query("SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = :B ORDER BY STRA_SIPKONT",
                                          {{"B", akt.aktarilanlar().value(0)}}))
                k << r.text(0);
            return k;
        }();
        // The first ERP line carries the first line's reel code. The last carries MOT.1, stripped
        // at its first '_K'.
        QCOMPARE(kodlar.first(), QString("BSH.0 986 494 068"));
        QCOMPARE(kodlar.last(), QString("MOT.1"));
        QCOMPARE(kodlar.size(), a.kalemler(no).rowCount());
        a.uyumlu(no);
    }

    // Condition pricing needs both the branch's parameter and the account's condition; then the
    // two condition steps run and the lines take the condition's payment terms.
    void conditionPricingNeedsBranchAndAccount_data() {
        QTest::addColumn<bool>("sube");
        QTest::addColumn<bool>("cari");
        QTest::newRow("both") << true << true;
        QTest::newRow("branch only") << true << false;
        QTest::newRow("account only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void conditionPricingNeedsBranchAndAccount() {
        QFETCH(bool, sube);
        QFETCH(bool, cari);
        Aktarim a;
        const qint64 no = a.bekleyen();
        const Row s = a.siparis(no);
        // C_YEDEK16 'E' on the branch's parameters and a non-empty KOSUL_KODU on the account are
        // both needed. VADE_GUN 45 gives the condition's payment days.
        a.set("UPDATE TBLSFATUPRM SET C_YEDEK16 = :K WHERE SUBE_KODU = :S", {{"K", sube ? "E" : "H"}, {"S", s.integer("SUBE_KODU")}});
        a.set("UPDATE TB_CARISABIT SET KOSUL_KODU = :K, VADE_GUN = 45 WHERE CARI_KOD = :C",
              {{"K", cari ? "KSL-9" : ""}, {"C", s.text("cari_kodu")}});
        const bool kosullu = sube && cari;
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        QCOMPARE(akt.ListeAktar({{no, "H"}}), TSiparisAktarim::ListeSonucu::Tamamlandi);
        const QString belge = akt.aktarilanlar().value(0);
        const Row h = a.t->query("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = :B", {{"B", belge}}).first();
        QCOMPARE(h.text("KOSULKODU"), QString(kosullu ? "KSL-9" : ""));
        for (const Row l : a.t->query("SELECT * FROM TBLSIPATRA WHERE FISNO = :B", {{"B", belge}})) {
            // Under condition pricing, each line gets 45 payment days and a due date of today plus
            // 45. Otherwise it gets 0 and null.
            QCOMPARE(l.integer("STHAR_ODEGUN"), kosullu ? 45 : 0);
            QCOMPARE(l.isNull("VADE_TARIHI"), !kosullu);
            if (kosullu) QCOMPARE(l.dateTime("VADE_TARIHI").date(), QDate::currentDate().addDays(45));
        }

        // The condition steps run only under condition pricing: a failing step fails the transfer
        // only then.
        Aktarim b;
        // A second fixture on its own fresh database, so the failing run cannot touch the first
        // order.
        const qint64 no2 = b.bekleyen();
        const Row s2 = b.siparis(no2);
        b.set("UPDATE TBLSFATUPRM SET C_YEDEK16 = :K WHERE SUBE_KODU = :S", {{"K", sube ? "E" : "H"}, {"S", s2.integer("SUBE_KODU")}});
        b.set("UPDATE TB_CARISABIT SET KOSUL_KODU = :K WHERE CARI_KOD = :C",
              {{"K", cari ? "KSL-9" : ""}, {"C", s2.text("cari_kodu")}});
        // The condition step is made to fail with this text. The failure surfaces only if the step
        // runs.
        b.erp.hataEkle(netsisislem::KosulUygula, "Koşul uygulanamadı");
        TSiparisAktarim akt2 = b.aktarim();
        b.ui.answer({true});
        bool hata = false;
        try {
            akt2.ListeAktar({{no2, "H"}});
        } catch (const AktarimHatasi& e) {
            hata = true;
            QCOMPARE(e.metin(), QString("Netsis Uyari Mesajı: Koşul uygulanamadı"));
        }
        // The error is raised exactly when both conditions hold. In either case uyumlu then checks
        // that the order and the ERP still agree.
        QCOMPARE(hata, kosullu);
        b.uyumlu(no2);
    }

    // The header's salesman: the one picked in the detail window when it may be changed, the
    // account card's otherwise; an account without a salesman sends none.
    void salesmanOfTheHeader_data() {
        QTest::addColumn<bool>("degisebilir");
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("kart");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("changeable, picked") << true << "P03"
                                            << "P01"
                                            << "P03";
        QTest::newRow("changeable, none picked") << true << ""
                                                 << "P01"
                                                 << "P01";
        QTest::newRow("not changeable") << false << "P03"
                                        << "P01"
                                        << "P01";
        QTest::newRow("account without salesman") << false << ""
                                                  << ""
                                                  << "";
    }
    void salesmanOfTheHeader() {
        QFETCH(bool, degisebilir);
        QFETCH(QString, secilen);
        QFETCH(QString, kart);
        QFETCH(QString, beklenen);
        Aktarim a;
        // SeriOtomatik lets the empty belgeNo of the detail input take the series' next number.
        a.p.IsPlasiyerChange = degisebilir;
        a.p.SeriOtomatik = true;
        const qint64 no = a.bekleyen();
        // An empty card value is written as NULL, for the account-without-salesman row.
        a.set("UPDATE TB_CARISABIT SET PLASIYER_KODU = :P WHERE CARI_KOD = :C",
              {{"P", kart.isEmpty() ? QVariant() : QVariant(kart)}, {"C", a.siparis(no).text("cari_kodu")}});
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        TSiparisAktarim::DetayGirdisi g;
        g.siparisNo = no;
        g.seri = "A";
        g.tarih = QDate(2025, 3, 14);
        g.plasiyerKodu = secilen;
        // belgeNo() then holds the number of the written document, which the header query looks
        // up.
        QCOMPARE(akt.DetayAktar(g), TSiparisAktarim::DetaySonucu::Aktarildi);
        QCOMPARE(a.t->query("SELECT PLA_KODU FROM TBLSIPAMAS WHERE FATIRS_NO = :B", {{"B", akt.belgeNo()}}).first().text(0), beklenen);
        a.uyumlu(no);
    }

    void lockedAndTransferredOrdersAreSkipped() {
        Aktarim a;
        // Four distinct waiting orders. Three are changed below so that only the first may be
        // transferred.
        const qint64 no = a.bekleyen(0), silinmis = a.bekleyen(1), kilitli = a.bekleyen(2), aktarilmis = a.bekleyen(3);
        // An onaylanmis of 'S' must be skipped and left as it is.
        a.set("UPDATE tb_siparis SET onaylanmis = 'S' WHERE siparis_no = :S", {{"S", silinmis}});
        a.set("UPDATE tb_siparis SET kilitli = 'E' WHERE siparis_no = :S", {{"S", kilitli}});
        // Transferred by someone else since the list was read.
        a.set("UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = :S", {{"S", aktarilmis}});
        // The ERP document count before the transfer, so exactly one new document can be required.
        const qint64 once = a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS");
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        // The locked order by its grid row; the grid's row of an order locked meanwhile says 'H'.
        QCOMPARE(akt.ListeAktar({{kilitli, "E"}, {aktarilmis, "H"}, {silinmis, "H"}, {999999, "H"}, {no, "H"}}),
                 TSiparisAktarim::ListeSonucu::Tamamlandi);
        QVERIFY(a.ui.messages.isEmpty());
        QCOMPARE(akt.aktarilanlar().size(), 1);
        QCOMPARE(a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS"), once + 1);
        QCOMPARE(a.siparis(kilitli).text("onaylanmis"), QString("H"));
        QCOMPARE(a.siparis(silinmis).text("onaylanmis"), QString("S"));
        QCOMPARE(a.siparis(no).text("onaylanmis"), QString("E"));
        QCOMPARE(a.yazici.belgeler.size(), size_t(1));
    }

    void listTransferNeedsASelectionAndAYes() {
        Aktarim a;
        TSiparisAktarim akt = a.aktarim();
        // An empty selection stops with a message before any question is asked.
        QCOMPARE(akt.ListeAktar({}), TSiparisAktarim::ListeSonucu::Secilmedi);
        QCOMPARE(a.ui.lastMessage(), QString("İrsaliye'ye çevirilecek satırları seçmelisiniz..."));
        QVERIFY(a.ui.questions.isEmpty());
        const qint64 no = a.bekleyen();
        a.ui.answer({false});
        // Answering no returns Vazgecildi without showing the wait window or writing anything.
        QCOMPARE(akt.ListeAktar({{no, "H"}}), TSiparisAktarim::ListeSonucu::Vazgecildi);
        QCOMPARE(a.ui.waitShown, 0);
        a.uyumlu(no);
        QCOMPARE(a.siparis(no).text("onaylanmis"), QString("H"));
    }

    // The detail transfer's checks in their order; none writes anything.
    void detailChecksStopBeforeWriting_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("belgeNo");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("sonuc");
        // Each row's sira lists every question and message in the order it appeared.
        QTest::addColumn<QStringList>("sira"); // "M:" message, "Q:" question
        using S = TSiparisAktarim::DetaySonucu;
        const QString soru = "Q:Sipariş Netsis'e Aktarılacak. Eminmisiniz";
        QTest::newRow("accounting approval")
            << "muhasebe"
            << "" << 0 << true << int(S::Durdu) << QStringList{"M:Muhasebe Onayından sonra netsise çevirebilirsiniz...."};
        QTest::newRow("no lines") << "kalemsiz"
                                  << "" << 0 << true << int(S::Durdu) << QStringList{"M:Siparişte Kalem Bilgileri Bulunamadı"};
        // A typed document number of 14 or 16 characters returns NumaraKutusu with no message and
        // no question.
        QTest::newRow("14-character number") << ""
                                             << "A0000000000001" << 0 << true << int(S::NumaraKutusu) << QStringList{};
        QTest::newRow("16-character number") << ""
                                             << "A000000000000001" << 0 << true << int(S::NumaraKutusu) << QStringList{};
        QTest::newRow("no account") << "carisiz"
                                    << "" << 0 << true << int(S::Durdu) << QStringList{"M:Sipariş Üst Bilgileri Bulunamadı"};
        // 281 characters are refused before the question. The 'no' row shows that 280 pass the
        // checks and reach it.
        QTest::newRow("281-character reply")
            << ""
            << "" << 281 << true << int(S::Durdu) << QStringList{"M:Cevap en fazla 280 karakter olabilir..."};
        QTest::newRow("no") << ""
                            << "" << 280 << false << int(S::Kapat) << QStringList{soru};
        // Whether the order was already transferred is checked only after the yes. The question
        // therefore comes before the message.
        QTest::newRow("already transferred")
            << "aktarilmis"
            << "" << 0 << true << int(S::Kapat) << QStringList{soru, "M:Sipariş sisteme aktarılmış tekrar aktaramazsınız.."};
    }
    void detailChecksStopBeforeWriting() {
        QFETCH(QString, durum);
        QFETCH(QString, belgeNo);
        QFETCH(int, cevap);
        QFETCH(bool, evet);
        QFETCH(int, sonuc);
        QFETCH(QStringList, sira);
        Aktarim a;
        // With MuhasebeOnay on, the order's muhasebe_onay decides the first check.
        a.p.MuhasebeOnay = true;
        a.p.SeriOtomatik = true;
        const qint64 no = a.bekleyen();
        a.set("UPDATE tb_siparis SET muhasebe_onay = :M WHERE siparis_no = :S", {{"M", durum == "muhasebe" ? "H" : "E"}, {"S", no}});
        if (durum == "kalemsiz") a.set("DELETE FROM tb_siparisdetay WHERE siparis_no = :S", {{"S", no}});
        // An account code with no account card makes the header lookup fail.
        if (durum == "carisiz") a.set("UPDATE tb_siparis SET cari_kodu = 'YOK.00.000' WHERE siparis_no = :S", {{"S", no}});
        if (durum == "aktarilmis") a.set("UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = :S", {{"S", no}});
        const qint64 once = a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS");
        const qint64 numara = a.sonNo();
        a.ui.answer({evet});
        TSiparisAktarim akt = a.aktarim();
        TSiparisAktarim::DetayGirdisi g;
        g.siparisNo = no;
        g.belgeNo = belgeNo;
        g.seri = "A";
        g.tarih = QDate::currentDate();
        g.cevap = metin(cevap);
        // DetaySonucu is compared as int because the data columns store it that way.
        QCOMPARE(int(akt.DetayAktar(g)), sonuc);
        QStringList gorulen;
        for (const QString& q : a.ui.questions) gorulen << "Q:" + q;
        for (const auto& m : a.ui.messages) gorulen << "M:" + m.text;
        QCOMPARE(gorulen, sira);
        // Every stopping message is of the Dikkat kind.
        for (const auto& m : a.ui.messages) QCOMPARE(m.kind, int(Ui::Dikkat));
        // No ERP header, no series number and no status change. No transaction may be left open.
        QCOMPARE(a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS"), once);
        QCOMPARE(a.sonNo(), numara);
        QCOMPARE(a.siparis(no).text("onaylanmis"), QString(durum == "aktarilmis" ? "E" : "H"));
        QCOMPARE(a.t->transactionDepth(), 0);
    }

    // The detail transfer with the window's number, date, reply and printing.
    void detailTransferTakesTheWindowsValues_data() {
        QTest::addColumn<QString>("belgeNo");
        QTest::addColumn<bool>("otomatik");
        QTest::addColumn<bool>("basim");
        QTest::newRow("typed number, printed") << "B00000000000042" << false << true;
        QTest::newRow("number of the series") << "" << true << false;
    }
    void detailTransferTakesTheWindowsValues() {
        QFETCH(QString, belgeNo);
        QFETCH(bool, otomatik);
        QFETCH(bool, basim);
        Aktarim a;
        a.p.SeriOtomatik = otomatik;
        const qint64 no = a.bekleyen();
        const qint64 numara = a.sonNo();
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        TSiparisAktarim::DetayGirdisi g;
        g.siparisNo = no;
        g.belgeNo = belgeNo;
        g.seri = "A";
        g.tarih = QDate(2025, 3, 14);
        g.cevap = metin(280);
        g.basim = basim;
        QCOMPARE(akt.DetayAktar(g), TSiparisAktarim::DetaySonucu::Aktarildi);
        // A typed number is used as given and leaves SON_NO alone. With otomatik, the series' next
        // number is taken and SON_NO rises by one.
        const QString beklenen = otomatik ? "A" + QString::number(numara + 1).rightJustified(14, '0') : belgeNo;
        QCOMPARE(akt.belgeNo(), beklenen);
        QCOMPARE(a.sonNo(), numara + (otomatik ? 1 : 0));
        QCOMPARE(a.ui.messages.size(), 1);
        QCOMPARE(a.ui.lastMessage(), QString("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."));
        QCOMPARE(a.ui.messages.first().kind, int(Ui::Olumlu));
        const Row s = a.siparis(no);
        QCOMPARE(s.text("entegre_no"), beklenen);
        QCOMPARE(s.text("siparis_yanit"), metin(280));
        const Row h = a.t->query("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = :B", {{"B", beklenen}}).first();
        // TARIH takes the window's date at midnight, not the current time.
        QCOMPARE(h.dateTime("TARIH"), QDateTime(QDate(2025, 3, 14), QTime(0, 0)));
        // The document is printed only when basim is set.
        QCOMPARE(a.yazici.belgeler.size(), size_t(basim ? 1 : 0));
        a.uyumlu(no);

        // Once transferred, the order is refused.
        a.ui.answer({true});
        // Calling again with the same input is refused as already transferred, and no second ERP
        // document appears.
        QCOMPARE(akt.DetayAktar(g), TSiparisAktarim::DetaySonucu::Kapat);
        QCOMPARE(a.ui.lastMessage(), QString("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."));
        QCOMPARE(a.erpBelgesi(no), 1);
    }

    // A failed detail transfer leaves the order waiting, gives back the number the ERP header
    // held and raises the ERP's text.
    void failedDetailTransferGivesTheNumberBack_data() {
        QTest::addColumn<QString>("belgeNo");
        QTest::addColumn<QString>("seri");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("geriVerilen");
        // In the rows, geriVerilen '*' stands for the series' next number, computed at run time.
        // belgeNo '=' stands for an existing ERP number.
        QTest::newRow("save fails, typed number") << "B00000000000042"
                                                  << "A"
                                                  << "Kaydet"
                                                  << "Netsis Uyari Mesajı: Cari kart kilitli"
                                                  << "B00000000000042";
        QTest::newRow("save fails, number of the series") << ""
                                                          << "A"
                                                          << "Kaydet"
                                                          << "Netsis Uyari Mesajı: Cari kart kilitli"
                                                          << "*";
        // Series '1' fails before any number is taken, so no number is given back.
        QTest::newRow("series not a letter") << ""
                                             << "1"
                                             << ""
                                             << "Netsis Uyari Mesajı: Numara Alınamadı. Hata mesaji: Seri tanımlı değil: 1"
                                             << "";
        QTest::newRow("number taken") << "="
                                      << "A"
                                      << ""
                                      << "Netsis Uyari Mesajı: Bu numarayla kayıtlı belge var: "
                                      << "=";
    }
    void failedDetailTransferGivesTheNumberBack() {
        QFETCH(QString, belgeNo);
        QFETCH(QString, seri);
        QFETCH(QString, islem);
        QFETCH(QString, hata);
        QFETCH(QString, geriVerilen);
        Aktarim a;
        a.p.SeriOtomatik = true;
        // An empty islem registers no ERP fault. Those rows fail on the series or on the taken
        // number instead.
        if (!islem.isEmpty()) a.erp.hataEkle(islem, "Cari kart kilitli");
        const qint64 numara = a.sonNo();
        if (belgeNo == "=") {
            // The lowest existing sales order number is retyped to force a collision. The message
            // ends with that number, and the same number is given back.
            belgeNo = a.t->query("SELECT MIN(FATIRS_NO) FROM TBLSIPAMAS WHERE FTIRSIP = '6'").first().text(0);
            hata += belgeNo;
            geriVerilen = belgeNo;
        }
        // The number the series would hand out, which the failed transfer must give back.
        if (geriVerilen == "*") geriVerilen = "A" + QString::number(numara + 1).rightJustified(14, '0');
        const qint64 no = a.bekleyen();
        const qint64 once = a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS");
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        TSiparisAktarim::DetayGirdisi g;
        g.siparisNo = no;
        g.belgeNo = belgeNo;
        g.seri = seri;
        g.tarih = QDate::currentDate();
        try {
            akt.DetayAktar(g);
            QFAIL("the transfer went through");
        } catch (const AktarimHatasi& e) {
            QCOMPARE(e.metin(), hata);
            // The exception carries the document number and the order number along with the text.
            QCOMPARE(e.belgeNo(), geriVerilen);
            QCOMPARE(e.siparisNo(), no);
        }
        // A failed detail transfer raises its error instead of showing a message.
        QVERIFY(a.ui.messages.isEmpty());
        QCOMPARE(a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS"), once);
        QCOMPARE(a.sonNo(), numara); // the number went back with the rollback
        QCOMPARE(a.t->transactionDepth(), 0);
        a.uyumlu(no);
        QCOMPARE(a.siparis(no).text("onaylanmis"), QString("H"));
    }

    // Lines deleted after the window was loaded: the transfer finds none and writes nothing.
    void linesDeletedMeanwhileStopTheTransfer() {
        Aktarim a;
        const qint64 no = a.bekleyen();
        TSiparisAktarim akt = a.aktarim();
        a.ui.answer({true});
        const qint64 numara = a.sonNo();
        // adimOncesi runs before each named step. Deleting the lines just before Sahiplen stands
        // for another user deleting them after the window was loaded.
        akt.adimOncesi = [&](QStringView adim) {
            if (adim == aktarimadim::Sahiplen) a.set("DELETE FROM tb_siparisdetay WHERE siparis_no = :S", {{"S", no}});
        };
        try {
            akt.ListeAktar({{no, "H"}});
            QFAIL("an order without lines was transferred");
        } catch (const AktarimHatasi& e) {
            QCOMPARE(e.metin(), QString("Netsis Uyari Mesajı: Siparişte Kalem Bilgileri Bulunamadı"));
        }
        QCOMPARE(a.siparis(no).text("onaylanmis"), QString("H"));
        QCOMPARE(a.erpBelgesi(no), 0);
        QCOMPARE(a.sonNo(), numara);
        // The wait window is hidden even though the transfer threw.
        QVERIFY(!a.ui.waitVisible);
    }

    // Every step of one list transfer of two orders made to fail in turn: the orders done stay
    // done, the failing one and the rest stay waiting, and the ERP holds exactly the documents
    // of the orders that are done.
    void failureAtEachStepKeepsOrderAndErpInAgreement_data() {
        QTest::addColumn<QString>("adim");
        QTest::addColumn<int>("aktarilan"); // orders transferred of the two
        QTest::addColumn<QString>("hata");  // raised; empty when none
        QTest::addColumn<QStringList>("mesajlar");
        const QString x = "Bağlantı hatası";
        // A kernel failure is shown as a message and ends the list with Durdu, without throwing.
        QTest::newRow("kernel") << QString(netsisislem::KernelCreate.toString()) << 0 << ""
                                << QStringList{"NetopenX ayarları bulunamıyor..." + x};
        // A company failure both shows a message and throws.
        QTest::newRow("company") << QString(netsisislem::SirketCreate.toString()) << 0
                                 << "Netsis Uyari Mesajı: Şirket açılamadı: " + x << QStringList{"Netsis Hata : " + x};
        QTest::newRow("document") << QString(netsisislem::YeniBelge.toString()) << 0 << "Netsis Uyari Mesajı: " + x << QStringList{};
        QTest::newRow("number") << QString(netsisislem::GetFaturaNo.toString()) << 0
                                << "Netsis Uyari Mesajı: Numara Alınamadı. Hata mesaji: " + x << QStringList{};
        QTest::newRow("condition query") << QString(netsisislem::SorguAc.toString()) << 0 << "Netsis Uyari Mesajı: " + x
                                         << QStringList{};
        QTest::newRow("new line") << QString(netsisislem::YeniKalem.toString()) << 0 << "Netsis Uyari Mesajı: " + x << QStringList{};
        QTest::newRow("line source") << QString(netsisislem::Kalem.toString()) << 0 << "Netsis Uyari Mesajı: " + x << QStringList{};
        QTest::newRow("save") << QString(netsisislem::Kaydet.toString()) << 0 << "Netsis Uyari Mesajı: " + x << QStringList{};
        QTest::newRow("claim") << QString(aktarimadim::Sahiplen.toString()) << 0 << "Netsis Uyari Mesajı: " + x << QStringList{};
        QTest::newRow("write-back") << QString(aktarimadim::GeriYaz.toString()) << 0 << "Netsis Uyari Mesajı: " + x << QStringList{};
        QTest::newRow("commit") << QString(aktarimadim::Onayla.toString()) << 0 << "Netsis Uyari Mesajı: " + x << QStringList{};
        // The second order's save fails, so the first order stays transferred.
        QTest::newRow("second order's save") << "Kaydet2" << 1 << "Netsis Uyari Mesajı: " + x << QStringList{};
        // Failing to create the print object throws after the first order was saved. The second
        // order is never started.
        QTest::newRow("print object") << QString(netsisislem::YeniBasim.toString()) << 1
                                      << "Netsis Uyari Mesajı: Sipariş Basılamadı. Hata mesaji: " + x << QStringList{};
        // A failing print or printer is only shown once for each order. Both orders still
        // transfer, and nothing throws.
        QTest::newRow("print") << QString(netsisislem::SiparisBas.toString()) << 2 << "" << QStringList{"Hata: " + x, "Hata: " + x};
        QTest::newRow("printer") << "yazici" << 2 << "" << QStringList{"Hata: " + x, "Hata: " + x};
        // Closing the company fails after the first order, which stays transferred.
        QTest::newRow("close") << QString(netsisislem::SirketClose.toString()) << 1 << "Netsis Uyari Mesajı: " + x << QStringList{};
    }
    void failureAtEachStepKeepsOrderAndErpInAgreement() {
        QFETCH(QString, adim);
        QFETCH(int, aktarilan);
        QFETCH(QString, hata);
        QFETCH(QStringList, mesajlar);
        const QString x = "Bağlantı hatası";
        Aktarim a;
        // The three database steps fail by an injected connection loss, not through the ERP fault
        // list.
        const bool veritabani = adim == aktarimadim::Sahiplen || adim == aktarimadim::GeriYaz || adim == aktarimadim::Onayla;
        if (adim == "yazici") a.yazici.hata = x;
        else if (adim != "Kaydet2" && !veritabani) a.erp.hataEkle(adim, x);
        const qint64 bir = a.bekleyen(0), iki = a.bekleyen(1);
        const qint64 once = a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS");
        const qint64 numara = a.sonNo();
        TSiparisAktarim akt = a.aktarim();
        int sahiplenme = 0;
        akt.adimOncesi = [&](QStringView ad) {
            // The connection drops just before the named database step runs.
            if (veritabani && ad == adim) a.t->injectConnectionLoss(x);
            // The second order's kernel is made after its claim, with the fault.
            if (adim == "Kaydet2" && ad == aktarimadim::Sahiplen && ++sahiplenme == 2)
                akt.erpAyarlari().hataEkle(netsisislem::Kaydet, x);
        };
        a.ui.answer({true});
        QString hataMetni;
        try {
            // The result is compared only when ListeAktar returns. A throw leaves hataMetni to be
            // checked instead.
            QCOMPARE(akt.ListeAktar({{bir, "H"}, {iki, "H"}}),
                     adim == netsisislem::KernelCreate ? TSiparisAktarim::ListeSonucu::Durdu : TSiparisAktarim::ListeSonucu::Tamamlandi);
        } catch (const AktarimHatasi& e) {
            hataMetni = e.metin();
        }
        QCOMPARE(hataMetni, hata);
        QStringList gorulen;
        for (const auto& m : a.ui.messages) gorulen << m.text;
        QCOMPARE(gorulen, mesajlar);
        QVERIFY(!a.ui.waitVisible);
        // After an injected connection loss the connection may be closed, so it is reopened before
        // the checks.
        if (!a.t->isOpen()) QVERIFY(a.t->reopen());
        QCOMPARE(a.t->transactionDepth(), 0);
        QCOMPARE(a.siparis(bir).text("onaylanmis"), QString(aktarilan >= 1 ? "E" : "H"));
        QCOMPARE(a.siparis(iki).text("onaylanmis"), QString(aktarilan >= 2 ? "E" : "H"));
        a.uyumlu(bir);
        a.uyumlu(iki);
        // The ERP documents and the series number grow by exactly the orders transferred. A failed
        // order's number is not consumed.
        QCOMPARE(a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS"), once + aktarilan);
        QCOMPARE(a.sonNo(), numara + aktarilan);
        // A print failure still transfers the orders but leaves the recording printer empty.
        const bool basildi = adim != netsisislem::SiparisBas && adim != "yazici" && adim != netsisislem::YeniBasim;
        QCOMPARE(a.yazici.belgeler.size(), size_t(basildi ? aktarilan : 0));
    }

    // Two terminals transferring the same orders at the same moment: each order reaches the ERP
    // exactly once.
    void twoProcessesTransferAnOrderOnce() {
        Aktarim a;
        QStringList siparisler;
        // Twelve new waiting orders, copied in turn from the first three waiting orders, so that
        // every copy has lines.
        for (int i = 0; i < 12; ++i) siparisler << QString::number(a.kopya(a.bekleyen(i % 3)));
        const qint64 once = a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS");
        const qint64 numara = a.sonNo();
        QProcess bir, iki;
        const QString self = QCoreApplication::applicationFilePath();
        const QString liste = siparisler.join(',');
        // Each child reruns this executable in its --aktar mode, with its own named connection to
        // the same database.
        bir.start(self, {"--aktar", a.t.connectionString("bir"), liste});
        iki.start(self, {"--aktar", a.t.connectionString("iki"), liste});
        QVERIFY(bir.waitForStarted() && iki.waitForStarted());
        // Each child may take up to 240 seconds.
        QVERIFY(bir.waitForFinished(240000) && iki.waitForFinished(240000));
        int toplam = 0;
        for (QProcess* p : {&bir, &iki}) {
            const QString cikti = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
            // A non-zero exit shows the child's output and errors in the failure text.
            QVERIFY2(p->exitCode() == 0, qPrintable(cikti + QString::fromUtf8(p->readAllStandardError())));
            QVERIFY2(cikti.startsWith("AKTARILAN "), qPrintable(cikti));
            // The child prints 'AKTARILAN ' followed by its count. mid(10) skips those ten
            // characters.
            toplam += cikti.mid(10).toInt();
        }
        // The two counts summing to 12 means that no order was transferred by both terminals and
        // none was lost.
        QCOMPARE(toplam, 12);
        for (const QString& s : siparisler) {
            QCOMPARE(a.siparis(s.toLongLong()).text("onaylanmis"), QString("E"));
            a.uyumlu(s.toLongLong());
        }
        QCOMPARE(a.sayi("SELECT COUNT(*) FROM TBLSIPAMAS"), once + 12);
        // Twelve new ERP documents and twelve series numbers, none consumed by the terminal that
        // lost an order.
        QCOMPARE(a.sonNo(), numara + 12);
    }

    // The main path: the salesman signs in through the real sign-in screen; the transfer runs on
    // the program's own connection, settings and session and prints through the program's
    // printer, whose preview is read back from its PDF.
    void signedInUserTransfersAndPrintsAnOrder() {
        GirisliProgram prog(true);
        Uygulama& u = *prog.uygulama;
        const qint64 no =
            prog.db().query("SELECT MIN(siparis_no) FROM tb_siparis WHERE onaylanmis = 'H' AND kilitli = 'H'").first().integer(0);
        const QString stok = prog.db()
                                 .query("SELECT stok_kodu FROM tb_siparisdetay WHERE siparis_no = :S ORDER BY inckeyno", {{"S", no}})
                                 .first()
                                 .text(0);
        QTemporaryDir dir;
        QStringList sayfalar;
        // The preview dialog is written to a PDF, its page texts are kept, and the dialog is
        // accepted so that printing finishes.
        prog.ui.dialogs.push_back([&](QDialog& d) {
            auto& o = dynamic_cast<RaporOnizleme&>(d);
            if (o.rapor().pdfYaz(dir.filePath("siparis.pdf"))) sayfalar = PdfSayfalari(dir.filePath("siparis.pdf"));
            return int(QDialog::Accepted);
        });
        RaporluBelgeYazici yazici(prog.ui);
        // The transfer runs on the signed-in program's own database, session, settings and UI. The
        // ERP settings are built from its data with the report printer.
        TSiparisAktarim akt(prog.db(), u.user, u.properties, prog.ui, AktarimErpAyarlari(u.data, &yazici));
        prog.ui.answer({true});
        QCOMPARE(akt.ListeAktar({{no, "H"}}), TSiparisAktarim::ListeSonucu::Tamamlandi);
        QVERIFY2(prog.ui.messages.isEmpty(), qPrintable(prog.ui.lastMessage()));
        const QString belge = akt.aktarilanlar().value(0);
        // The document number starts with the program's own series letter.
        QVERIFY(belge.startsWith(u.properties.SeriNo));
        const Row s = prog.db().query("SELECT * FROM tb_siparis WHERE siparis_no = :S", {{"S", no}}).first();
        QCOMPARE(s.text("onaylanmis"), QString("E"));
        QCOMPARE(s.text("entegre_no"), belge);
        // aktaran records the salesman's code, while the ERP header records the ERP user the
        // sign-in supplied.
        QCOMPARE(s.text("aktaran"), kDemoSalesmanCode.toString());
        QCOMPARE(prog.db().query("SELECT KAYITYAPANKUL FROM TBLSIPAMAS WHERE FATIRS_NO = :B", {{"B", belge}}).first().text(0),
                 kDemoNetsisUser.toString());
        // The printed order fits on one page, which shows the title, the document number and the
        // first line's product.
        QCOMPARE(sayfalar.size(), 1);
        QVERIFY(sayfalar.first().contains("SATIŞ SİPARİŞİ"));
        QVERIFY(sayfalar.first().contains(belge));
        QVERIFY2(sayfalar.first().contains(stok), qPrintable(sayfalar.first()));
    }
};

// One terminal transferring the given orders in a list transfer; prints how many it transferred.
static int aktar(const QString& baglanti, const QString& liste) {
    // Exit 1 when a std::exception escapes, with its text on stderr. Exit 2 when any message was
    // shown. Exit 0 otherwise.
    try {
        Database db;
        db.open(baglanti);
        TProperties p;
        p.AktarimSirketi = erpSirketi(db);
        p.SeriNo = QStringLiteral("A");
        TProgramUser u = DemoPlasiyerOturumu();
        erpKullanicisi(db, u);
        ScriptedUi ui;
        KayitYazici yazici;
        NetsisAyarlari erp;
        erp.baglanti = &db;
        erp.yazici = &yazici;
        int toplam = 0;
        // One order a run, so that both terminals meet on every order.
        for (const QString& s : liste.split(u',')) {
            // A new transfer is made for each order, and a yes is queued for each run, because
            // each ListeAktar asks its question once.
            TSiparisAktarim akt(db, u, p, ui, erp);
            ui.answer({true});
            akt.ListeAktar({{s.toLongLong(), QStringLiteral("H")}});
            // aktarilanlar holds this run's documents: one when this terminal transferred the
            // order, none when it was skipped.
            toplam += int(akt.aktarilanlar().size());
        }
        std::printf("AKTARILAN %d\n", toplam);
        return ui.messages.isEmpty() ? 0 : 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

int main(int argc, char** argv) {
    // Given exactly three arguments after the program name, starting with --aktar, the program
    // runs as a transfer terminal with a core application. Otherwise the tests run under
    // QApplication, which the sign-in screen and preview dialog need.
    if (argc == 4 && qstrcmp(argv[1], "--aktar") == 0) {
        QCoreApplication app(argc, argv);
        return aktar(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TestAktarim test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aktarim.moc"
