// The order procedures of the embedded company database: placing the basket as an order with
// the basket's own prices and totals, the scope, the transport charge, the refusals that leave
// the basket as it was, the shipping types offered, and the overdue amount and the cheques due
// today that the warnings read.

#include "companydb/generator.h"
#include "fixtures/testdatabase.h"

#include <QTest>

#include <cmath>

using namespace companydb;

namespace {

const QString kCari = kDemoCustomerCode.toString();

// Puts n products of the demo catalogue into the demo customer's basket: every third line
// with an extra discount, every fifth with a special price, the fourth unmarked, the sixth
// from another terminal (outside the user basket of terminal 1). Returns the keys.
QList<qint64> sepetDoldur(Database& db, int n) {
    db.exec("DELETE FROM tb_sepet WHERE cari_kodu = :C", {{"C", kCari}});
    const ResultSet urunler = db.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU LIMIT :N",
                                       {{"N", n}});
    QList<qint64> keys;
    for (int i = 0; i < urunler.rowCount(); ++i) {
        db.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id,"
                " sp_not, OZELFIYAT, sp_onay) VALUES (:C, :S, :M, 'H', '', :T, :CEP, :C, :NOT, :OZ, :ON)",
                {{"C", kCari}, {"S", urunler.row(i).text("STOK_KODU")}, {"M", 1 + i % 4}, {"T", i == 5 ? 2 : 1},
                 {"CEP", i % 3 == 0 ? 2.5 : 0.0}, {"NOT", QString("not %1").arg(i)}, {"OZ", i % 5 == 4 ? 77.77 : 0.0},
                 {"ON", i == 3 ? 0 : 1}});
        keys << db.query("SELECT MAX(inckeyno) AS K FROM tb_sepet").first().integer("K");
    }
    return keys;
}

Params siparisParametreleri(bool tumu, bool nakliye = false) {
    return {{"CARIKOD", kCari}, {"PLASIYERMI", "H"}, {"PLASIYERKODU", ""}, {"TERMINALNO", 1}, {"TUMU", tumu},
            {"SIPARISNOT", "Acil, öğleden önce"}, {"SEVKTIPI", "BVAR"}, {"SEVKFIRMA", "ARAS KARGO"}, {"NAKLIYE", nakliye},
            {"SUBEKODU", "0"}, {"DEPOKODU", 1}, {"MESAJ", QString()}, {"GONDERENID", kCari}};
}

CallResult sepet(Database& db, bool tumu) {
    return db.call("ap_Sepet", {{"CARIKOD", kCari}, {"PLASIYERMI", "H"}, {"PLASIYERKODU", ""}, {"TERMINALNO", 1}, {"TUMU", tumu}});
}

qint64 sayi(Database& db, const QString& sql, const Params& p = {}) { return db.query(sql, p).first().integer("N"); }

} // namespace

class TestSiparis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order holds the marked lines of the scope at the prices the basket showed, its
    // totals are the basket's, and the ordered lines leave the basket.
    void orderIsTheBasketTheUserSaw_data() {
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<bool>("nakliye");
        QTest::newRow("whole basket") << true << false;
        QTest::newRow("user basket, with transport") << false << true;
    }
    void orderIsTheBasketTheUserSaw() {
        QFETCH(bool, tumu);
        QFETCH(bool, nakliye);
        TestDatabase t;
        Database& db = t.db();
        sepetDoldur(db, 24);
        const CallResult gorulen = sepet(db, tumu);
        QHash<QString, double> netler;
        int isaretli = 0;
        for (const Row r : gorulen.rows) {
            if (r.integer("sp_onay") != 1) continue;
            ++isaretli;
            netler.insert(r.text("stok_kodu"), r.number("NETMALIYET"));
        }
        const qint64 sonraki = sayi(db, "SELECT IFNULL(MAX(siparis_no), 0) + 1 AS N FROM tb_siparis");

        const CallResult r = db.call("ap_SiparisKaydetDepo", siparisParametreleri(tumu, nakliye));
        QCOMPARE(r.output("MESAJ").toString(), QString("Sipariş Numaranız : %1").arg(sonraki));

        const Row h = db.query("SELECT * FROM tb_siparis WHERE siparis_no = :N", {{"N", sonraki}}).first();
        const double brut = gorulen.output("BRUTTUTAR").toDouble(), isk = gorulen.output("TOPLAMISK").toDouble(),
                     kdv = gorulen.output("KDV").toDouble();
        const double tasima = nakliye ? 150.0 : 0.0;
        QCOMPARE(h.number("brut_toplam"), brut);
        QCOMPARE(h.number("iskonto"), isk);
        QCOMPARE(h.number("kdv"), kdv);
        QCOMPARE(h.number("genel_toplam"), std::round((brut - isk + kdv + tasima) * 100) / 100);
        QCOMPARE(h.integer("ISNAKLIYE"), nakliye ? 1 : 0);
        QCOMPARE(h.number("NAKLIYE_TUTAR"), tasima);
        QCOMPARE(h.text("onaylanmis"), QString("H"));
        QCOMPARE(h.text("cari_kodu"), kCari);
        QVERIFY(!h.text("cari_isim").isEmpty());
        QCOMPARE(h.text("siparis_not"), QString("Acil, öğleden önce"));
        QCOMPARE(h.text("SEVKTIPI"), QString("BVAR"));
        QCOMPARE(h.text("SEVKFIRMA"), QString("ARAS KARGO"));
        QCOMPARE(h.text("GONDEREN_ID"), kCari);

        const ResultSet satirlar = db.query("SELECT * FROM tb_siparisdetay WHERE siparis_no = :N", {{"N", sonraki}});
        QCOMPARE(satirlar.rowCount(), isaretli);
        for (const Row s : satirlar) {
            QCOMPARE(s.number("netfiyat"), netler.value(s.text("stok_kodu")));
            // The line's discounts give its net price back from the gross price.
            double fiyat = s.number("brutfiyat");
            for (const char* k : {"isk1", "isk2", "isk3", "isk4", "isk5", "isk6"}) fiyat *= 1 - s.number(k) / 100.0;
            QVERIFY2(std::abs(fiyat - s.number("netfiyat")) < 0.005, qPrintable(s.text("stok_kodu")));
            QVERIFY(s.text("sp_not").startsWith("not "));
        }
        // What was ordered left the basket; the unmarked line and the lines outside the scope stay.
        QCOMPARE(sayi(db, "SELECT COUNT(*) AS N FROM tb_sepet WHERE cari_kodu = :C", {{"C", kCari}}), qint64(tumu ? 1 : 2));
        QCOMPARE(sayi(db, "SELECT COUNT(*) AS N FROM tb_sepet WHERE cari_kodu = :C AND sp_onay = 1 AND terminal_no = 1",
                      {{"C", kCari}}), qint64(0));
    }

    // A refusal or an error inside the procedure leaves no order and the basket as it was.
    void failureLeavesTheBasket_data() {
        QTest::addColumn<QString>("hazirlik");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("nothing marked") << "UPDATE tb_sepet SET sp_onay = 0"
                                        << "Sepette sipariş verilecek işaretli ürün bulunamadı.";
        // The header is written, then the lines fail.
        QTest::newRow("error writing the lines")
            << "ALTER TABLE tb_siparisdetay RENAME COLUMN sp_not TO sp_not_eski"
            << "ap_SiparisKaydetDepo (companydb/procedures/ap_SiparisKaydetDepo.sql): table tb_siparisdetay has no column named sp_not";
    }
    void failureLeavesTheBasket() {
        QFETCH(QString, hazirlik);
        QFETCH(QString, mesaj);
        TestDatabase t;
        Database& db = t.db();
        sepetDoldur(db, 12);
        db.exec(hazirlik);
        const auto durum = [&] {
            QStringList out;
            for (const Row r : db.query("SELECT inckeyno, stok_kodu, miktar, sp_onay FROM tb_sepet WHERE cari_kodu = :C "
                                        "ORDER BY inckeyno", {{"C", kCari}}))
                out << QString("%1 %2 %3 %4").arg(r.integer("inckeyno")).arg(r.text("stok_kodu")).arg(r.number("miktar"))
                           .arg(r.integer("sp_onay"));
            return out;
        };
        const QStringList once = durum();
        const qint64 siparisler = sayi(db, "SELECT COUNT(*) AS N FROM tb_siparis");
        const qint64 satirlar = sayi(db, "SELECT COUNT(*) AS N FROM tb_siparisdetay");
        try {
            db.call("ap_SiparisKaydetDepo", siparisParametreleri(true));
            QFAIL("the order was placed");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), mesaj);
        }
        QCOMPARE(durum(), once);
        QCOMPARE(sayi(db, "SELECT COUNT(*) AS N FROM tb_siparis"), siparisler);
        QCOMPARE(sayi(db, "SELECT COUNT(*) AS N FROM tb_siparisdetay"), satirlar);
    }

    // The shipping types: the prompt first, then the types with the account's last order of each.
    void shippingTypes() {
        TestDatabase t;
        Database& db = t.db();
        sepetDoldur(db, 3);
        db.call("ap_SiparisKaydetDepo", siparisParametreleri(true));
        const ResultSet rs = db.query("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP", {{"CARIKOD", kCari}, {"TIP", false}});
        QVERIFY(rs.rowCount() > 2);
        QCOMPARE(rs.row(0).text("SEVK_TIPI"), QString("SEÇİNİZ"));
        const qint64 son = sayi(db, "SELECT MAX(siparis_no) AS N FROM tb_siparis");
        bool bulundu = false;
        for (const Row r : rs) {
            if (r.text("SEVK_TIPI") != "ARAS KARGO") continue;
            bulundu = true;
            QVERIFY2(r.text("SEVK_DETAY").startsWith(QString("No %1 - ").arg(son)), qPrintable(r.text("SEVK_DETAY")));
            QVERIFY(!r.text("SEVK_ACIKLAMA").isEmpty());
        }
        QVERIFY(bulundu);
    }

    // The overdue amount: debts due more than the given days ago, less every payment, not below 0.
    void overdueAmount_data() {
        QTest::addColumn<int>("gun");
        QTest::addColumn<double>("odeme");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("30 days, part paid") << 30 << 300.0 << 700.0;
        QTest::newRow("0 days, part paid") << 0 << 300.0 << 1200.0;
        QTest::newRow("everything paid") << 0 << 2000.0 << 0.0;
        QTest::newRow("90 days, nothing that old") << 90 << 0.0 << 0.0;
    }
    void overdueAmount() {
        QFETCH(int, gun);
        QFETCH(double, odeme);
        QFETCH(double, beklenen);
        TestDatabase t;
        Database& db = t.db();
        db.exec("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('T.VADE', 'Vade Test')");
        const auto hareket = [&](int gunOnce, int vadeGunOnce, double borc, double alacak) {
            db.exec("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK) VALUES ('T.VADE', "
                    "date('now', 'localtime', :G), date('now', 'localtime', :V), :B, :A)",
                    {{"G", QString("-%1 days").arg(gunOnce)}, {"V", QString("-%1 days").arg(vadeGunOnce)}, {"B", borc}, {"A", alacak}});
        };
        hareket(120, 60, 1000, 0);
        hareket(40, 10, 500, 0);
        hareket(5, 0, 0, odeme);
        const ResultSet rs = db.query("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE", {{"CARIKOD", "T.VADE"}, {"VADE", gun}});
        QCOMPARE(rs.first().number("S1"), beklenen);
    }

    // The cheques due today of the demo customer, with the columns of the pending documents.
    void chequesDueToday() {
        TestDatabase t;
        const ResultSet rs = t->query("EXEC ap_CekSenet_BuGun :CARIKOD", {{"CARIKOD", kCari}});
        QVERIFY(rs.rowCount() > 0);
        for (const char* kolon : {"EVRAK_TIPI", "EVRAKNO", "VADETARIH", "TUTAR", "SERINO"}) QVERIFY(rs.columnIndex(kolon) >= 0);
        for (const Row r : rs) QCOMPARE(r.value("VADETARIH").toDate(), QDate::currentDate());
        QCOMPARE(t->query("EXEC ap_CekSenet_BuGun :CARIKOD", {{"CARIKOD", "YOK.YOK"}}).rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSiparis)
#include "tst_siparis.moc"
