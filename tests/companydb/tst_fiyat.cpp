// The price context that the search (ap_Liste), the product information read when adding
// (ap_StokBilgiGetir) and the basket (ap_Sepet) have in common: the warehouses shown, the
// account's discount chain with the running campaign, and the stock of each warehouse. Every
// price, discount and stock column of the three is checked, for every product, against the
// rules written out plainly here, for accounts of different conditions, no account, other
// warehouse settings, campaigns and stock records.

#include "companydb/generator.h"
#include "fixtures/testdatabase.h"

#include <QDateTime>
#include <QTest>

#include <cmath>

using namespace companydb;

namespace {

// The raw inputs of the rules for every product, for the account :C: a code that is no
// account's has no condition and multipliers of 1; the campaign is the one whose dates hold
// :NOW; the stock rows are those of the warehouses :D0, :D1, :D2.
const char* const kGirdiler = R"(
SELECT s.STOK_KODU, IFNULL(s.SATIS_FIAT1, 0) AS LISTE, IFNULL(s.KDV_ORANI, 0) AS KDV,
       s.FABRIKA_STOK, s.SIPARIS_ILE, s.ARAYINIZ, IFNULL(s.MUADILID, 0) AS MUADILID,
       IFNULL(c.kl_carpan, 1) AS CARPAN, IFNULL(c.kl_iskcarpan, 1) AS ISKCARPAN,
       k.GENEL_ISK1, k.GENEL_ISK2, k.GENEL_ISK3, kd.ISK4, kd.ISK5, kd.ISK7,
       km.KAMPANYA_TIPI, km.ISKONTO, km.NET_FIYAT, km.ACIKLAMA,
       d0.BAKIYE AS B0, d0.KRITIK_MIKTAR AS K0, d0.MALKABUL_MIKTAR AS M0, d0.YOLDAKI_MIKTAR AS Y0,
       d0.GIRIS_MIKTAR AS GIRIS, d0.CIKIS_MIKTAR AS CIKIS,
       d1.BAKIYE AS B1, d1.KRITIK_MIKTAR AS K1, d1.MALKABUL_MIKTAR AS M1, d1.YOLDAKI_MIKTAR AS Y1,
       d2.BAKIYE AS B2, d2.KRITIK_MIKTAR AS K2, d2.MALKABUL_MIKTAR AS M2, d2.YOLDAKI_MIKTAR AS Y2,
       (SELECT COUNT(*) FROM TB_STOKSABIT m WHERE m.MUADILID = s.MUADILID AND m.STOK_KODU <> s.STOK_KODU) AS ESDEGER,
       (SELECT COUNT(*) FROM TB_STOKSABIT m JOIN TB_STOKDEPO md ON md.STOK_KODU = m.STOK_KODU AND md.DEPO_KODU = :D0
         WHERE m.MUADILID = s.MUADILID AND m.STOK_KODU <> s.STOK_KODU AND md.BAKIYE > 0) AS STOKLU_ESDEGER
FROM TB_STOKSABIT s
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = :C
LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU
LEFT JOIN TB_KOSULDETAY kd ON kd.KOSUL_KODU = c.KOSUL_KODU AND kd.MARKA = s.MARKA
LEFT JOIN TB_KAMPANYA km ON km.STOK_KODU = s.STOK_KODU AND (km.BASLAMA_TARIHI IS NULL OR km.BASLAMA_TARIHI <= :NOW)
                        AND (km.BITIS_TARIHI IS NULL OR km.BITIS_TARIHI >= :NOW)
LEFT JOIN TB_STOKDEPO d0 ON d0.STOK_KODU = s.STOK_KODU AND d0.DEPO_KODU = :D0
LEFT JOIN TB_STOKDEPO d1 ON d1.STOK_KODU = s.STOK_KODU AND d1.DEPO_KODU = :D1
LEFT JOIN TB_STOKDEPO d2 ON d2.STOK_KODU = s.STOK_KODU AND d2.DEPO_KODU = :D2)";

// The first stock status rule that holds (the top of schema.sql); NULL quantities count as 0.
QString durum(const Row& r, int depo) {
    const auto v = [&](const char* ad) { return r.number(QString(QLatin1String(ad)) + QString::number(depo)); };
    if (v("B") > v("K")) return QStringLiteral("1VAR");
    if (v("B") > 0) return QStringLiteral("2KRT");
    if (v("M") > 0) return QStringLiteral("3MAL");
    if (v("Y") > 0) return QStringLiteral("3YOL");
    if (r.number("FABRIKA_STOK") > 0) return QStringLiteral("3TOP");
    if (r.number("SIPARIS_ILE") != 0) return QStringLiteral("4SU");
    if (r.number("ARAYINIZ") != 0) return QStringLiteral("3ARA");
    return QStringLiteral("5YOK");
}

// What the procedures must show for each product, by the names used below: a net price
// campaign (type 1) sets the price and clears every discount; a percent campaign (type 2) is
// the sixth discount; the others are the condition's general discounts and its line discounts
// for the product's brand. The net price is the list price after the seven discounts.
QHash<QString, QVariantMap> beklenen(Database& db, const QString& cari) {
    // The main warehouse is tb_ayarlar.DEPO_KODU (1 when unset), the other two the lowest
    // other warehouse codes of the branches.
    const QVariant anaDepo = db.query("SELECT DEPO_KODU FROM tb_ayarlar ORDER BY ID LIMIT 1").first().value(0);
    const qint64 d0 = anaDepo.isNull() ? 1 : anaDepo.toLongLong();
    QVariantList diger;
    for (const Row& r : db.query("SELECT DISTINCT DEPO_KODU FROM TB_SUBELER WHERE DEPO_KODU <> :D ORDER BY DEPO_KODU", {{"D", d0}}))
        diger << r.value(0);
    while (diger.size() < 2) diger << QVariant();
    const QString simdi = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");

    QHash<QString, QVariantMap> out;
    for (const Row& r : db.query(kGirdiler, {{"C", cari}, {"NOW", simdi}, {"D0", d0}, {"D1", diger[0]}, {"D2", diger[1]}})) {
        const int kampanya = int(r.integer("KAMPANYA_TIPI"));
        const bool netKampanya = kampanya == 1;
        const double oran[7] = {netKampanya ? 0 : r.number("GENEL_ISK1"), netKampanya ? 0 : r.number("GENEL_ISK2"),
                                netKampanya ? 0 : r.number("GENEL_ISK3"), netKampanya ? 0 : r.number("ISK4"),
                                netKampanya ? 0 : r.number("ISK5"),       kampanya == 2 ? r.number("ISKONTO") : 0,
                                netKampanya ? 0 : r.number("ISK7")};
        double net = r.number("LISTE");
        for (double o : oran) net *= 1 - o / 100.0;
        if (netKampanya) net = r.number("NET_FIYAT");
        const double kdvli = net * (1 + r.number("KDV") / 100.0);
        QVariantMap b{{"liste", r.number("LISTE")},
                      {"net", net},
                      {"kdvnet", kdvli},
                      {"sizin", kdvli * r.number("CARPAN")},
                      {"iskfiat", net * r.number("ISKCARPAN")},
                      {"kampanya", kampanya},
                      {"aciklama", r.text("ACIKLAMA")},
                      {"giris", r.number("GIRIS")},
                      {"cikis", r.number("CIKIS")},
                      {"muadil", r.integer("MUADILID") == 0 ? 0 : r.integer("STOKLU_ESDEGER") > 0 ? 1 : r.integer("ESDEGER") > 0 ? 2 : 0}};
        for (int i = 0; i < 7; ++i) b.insert(QString("oran%1").arg(i + 1), oran[i]);
        for (int d = 0; d < 3; ++d) {
            b.insert(QString("durum%1").arg(d), durum(r, d));
            b.insert(QString("bakiye%1").arg(d), r.number(QString("B%1").arg(d)));
        }
        out.insert(r.text("STOK_KODU"), b);
    }
    return out;
}

// A procedure column and the expected value it shows; prices are rounded to 2 places.
struct Sutun {
    const char* ad;
    const char* deger;
    bool yuvarlanmis = false;
};

const std::vector<Sutun> kArama = {
    {"LISTE_FIAT", "liste"}, {"oran1", "oran1"}, {"oran2", "oran2"}, {"oran3", "oran3"}, {"oran4", "oran4"},
    {"ORAN5", "oran5"}, {"ORAN6", "oran6"}, {"ORAN7", "oran7"}, {"netmaliyet", "net", true},
    {"KDVNETMALIYET", "kdvnet", true}, {"sizin_fiat", "sizin", true}, {"ISKFIAT", "iskfiat", true},
    {"KAMPANYA", "kampanya"}, {"KMP_ACIKLAMA", "aciklama"}, {"stok_durum", "durum0"}, {"stok_durum1", "durum1"},
    {"stok_durum2", "durum2"}, {"stok_bakiye", "bakiye0"}, {"stok_bakiye1", "bakiye1"}, {"stok_bakiye2", "bakiye2"},
    {"GIRISMIK", "giris"}, {"CIKISMIK", "cikis"}, {"muadil", "muadil"}};
const std::vector<Sutun> kStokBilgi = {{"LISTE_FIAT", "liste"},     {"NETMALIYET", "net", true},
                                       {"KDVNETMALIYET", "kdvnet", true}, {"STOK_DURUM", "durum0"},
                                       {"STOK_DURUM1", "durum1"},   {"STOK_DURUM2", "durum2"}};
const std::vector<Sutun> kSepet = {
    {"Liste_fiat", "liste"}, {"ORAN1", "oran1"}, {"ORAN2", "oran2"}, {"ORAN3", "oran3"}, {"ORAN4", "oran4"},
    {"ORAN5", "oran5"}, {"ORAN6", "oran6"}, {"ORAN7", "oran7"}, {"NETMALIYET", "net", true},
    {"KDVNETMALIYET", "kdvnet", true}, {"KAMPANYA", "kampanya"}, {"stok_durum", "durum0"}, {"stok_durum1", "durum1"},
    {"stok_durum2", "durum2"}, {"STOK_BAKIYE", "bakiye0"}, {"STOK_BAKIYE1", "bakiye1"}, {"STOK_BAKIYE2", "bakiye2"},
    {"muadil", "muadil"}};

// Every row of a procedure's result, by product, against the expected values; every product once.
void karsilastir(const char* yordam, const ResultSet& rs, const char* kodSutunu, const std::vector<Sutun>& sutunlar,
                 const QHash<QString, QVariantMap>& beklenenler) {
    QSet<QString> gorulen;
    for (const Row& r : rs) {
        const QString kod = r.text(kodSutunu);
        QVERIFY2(beklenenler.contains(kod), qPrintable(QString("%1: %2").arg(yordam, kod)));
        QVERIFY2(!gorulen.contains(kod), qPrintable(QString("%1: %2 twice").arg(yordam, kod)));
        gorulen.insert(kod);
        const QVariantMap& b = beklenenler[kod];
        for (const Sutun& s : sutunlar) {
            const QVariant got = r.value(s.ad), want = b.value(s.deger);
            const bool ok = want.typeId() == QMetaType::QString ? got.toString() == want.toString()
                : s.yuvarlanmis                              ? std::abs(got.toDouble() - want.toDouble()) <= 0.0051
                                                             : got.toDouble() == want.toDouble();
            QVERIFY2(ok, qPrintable(QString("%1 %2 %3: %4, expected %5").arg(yordam, kod, s.ad, got.toString(), want.toString())));
        }
    }
    QCOMPARE(gorulen.size(), beklenenler.size());
}

} // namespace

class TestFiyat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pricingContext_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("changes"); // statements run first
        const QString demo = kDemoCustomerCode.toString();
        const QString other = QStringLiteral("120.01.002");
        QTest::newRow("demo customer") << demo << QStringList{};
        QTest::newRow("three general discounts") << other << QStringList{"UPDATE TB_CARISABIT SET KOSUL_KODU = 'BAYİ' WHERE CARI_KOD = '120.01.002'"};
        QTest::newRow("account without a condition") << other << QStringList{"UPDATE TB_CARISABIT SET KOSUL_KODU = NULL WHERE CARI_KOD = '120.01.002'"};
        QTest::newRow("condition with brand discounts only")
            << other
            << QStringList{"UPDATE TB_CARISABIT SET KOSUL_KODU = 'SADECE.MARKA' WHERE CARI_KOD = '120.01.002'",
                           "INSERT INTO TB_KOSULDETAY (KOSUL_KODU, MARKA, ISK4, ISK5, ISK7)"
                           " SELECT 'SADECE.MARKA', MARKA, 6, 2.5, 1 FROM TB_STOKSABIT GROUP BY MARKA"};
        QTest::newRow("unknown account") << "120.99.999" << QStringList{};
        QTest::newRow("no account") << "" << QStringList{};
        QTest::newRow("price multipliers")
            << demo << QStringList{"UPDATE TB_CARISABIT SET kl_carpan = 1.18, kl_iskcarpan = 0.9 WHERE CARI_KOD = '120.01.001'"};
        QTest::newRow("another main warehouse") << demo << QStringList{"UPDATE tb_ayarlar SET DEPO_KODU = 2"};
        QTest::newRow("main warehouse unset") << demo << QStringList{"UPDATE tb_ayarlar SET DEPO_KODU = NULL"};
        QTest::newRow("other warehouses of several branches")
            << demo
            << QStringList{"DELETE FROM TB_SUBELER WHERE DEPO_KODU = 2",
                           "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (5, 4, 'DÖRT'), (6, 3, 'ÜÇ BİS'), (7, 9, 'DOKUZ')",
                           "INSERT INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR, YOLDAKI_MIKTAR)"
                           " SELECT STOK_KODU, 4, rowid % 4, 1, rowid % 3 FROM TB_STOKSABIT WHERE rowid % 2 = 0"};
        QTest::newRow("campaigns of every kind")
            << demo
            << QStringList{"INSERT OR REPLACE INTO TB_KAMPANYA (STOK_KODU, KAMPANYA_TIPI, ISKONTO, NET_FIYAT, ACIKLAMA, BASLAMA_TARIHI, BITIS_TARIHI)"
                           " SELECT STOK_KODU, CASE WHEN rowid % 2 = 0 THEN 1 ELSE 2 END,"
                           "  CASE rowid % 4 WHEN 1 THEN 12.5 WHEN 3 THEN NULL ELSE 0 END,"
                           "  CASE rowid % 4 WHEN 0 THEN 99.99 WHEN 2 THEN NULL ELSE 0 END, 'KAMPANYA ' || rowid,"
                           "  CASE rowid % 5 WHEN 0 THEN NULL WHEN 1 THEN '2000-01-01 00:00:00' WHEN 2 THEN '2999-01-01 00:00:00'"
                           "   ELSE '2001-06-01 00:00:00' END,"
                           "  CASE rowid % 5 WHEN 3 THEN '2002-01-01 00:00:00' WHEN 4 THEN NULL ELSE '2999-12-31 23:59:59' END"
                           " FROM TB_STOKSABIT WHERE rowid % 3 = 0"};
        QTest::newRow("stock records of every kind")
            << demo
            << QStringList{"UPDATE TB_STOKDEPO SET KRITIK_MIKTAR = NULL WHERE STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 4 = 0)",
                           "UPDATE TB_STOKDEPO SET BAKIYE = 0, MALKABUL_MIKTAR = 2 WHERE STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 5 = 0)",
                           "UPDATE TB_STOKDEPO SET BAKIYE = -1, YOLDAKI_MIKTAR = 4 WHERE STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 7 = 0)",
                           "DELETE FROM TB_STOKDEPO WHERE STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 3 = 0) AND DEPO_KODU <> 3",
                           "UPDATE TB_STOKSABIT SET FABRIKA_STOK = 0, SIPARIS_ILE = rowid % 2, ARAYINIZ = 1 WHERE rowid % 3 = 0"};
    }
    void pricingContext() {
        QFETCH(QString, account);
        QFETCH(QStringList, changes);
        TestDatabase t;
        for (const QString& sql : changes) t->exec(sql);
        const QHash<QString, QVariantMap> b = beklenen(t.db(), account);
        QCOMPARE(b.size(), int(t->query("SELECT COUNT(*) FROM TB_STOKSABIT").first().integer(0)));

        // The search, over every product.
        karsilastir("ap_Liste", t->query("EXEC ap_Liste @ANAGRUP = :A, @CARIKOD = :C", {{"A", "%"}, {"C", account}}), "stok_kodu",
                    kArama, b);
        if (QTest::currentTestFailed()) return;

        // The product information, one product at a time.
        ResultSet bilgi;
        for (const QString& kod : b.keys()) {
            const ResultSet rs = t->query("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD", {{"STOK_KODU", kod}, {"CARIKOD", account}});
            QCOMPARE(rs.rowCount(), 1);
            karsilastir("ap_StokBilgiGetir", rs, "STOK_KODU", kStokBilgi, {{kod, b[kod]}});
            if (QTest::currentTestFailed()) return;
        }

        // The basket holding every product once.
        t->exec("DELETE FROM tb_sepet WHERE cari_kodu = :C", {{"C", account}});
        t->exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, sp_onay)"
                " SELECT :C, STOK_KODU, 1, 'H', '', 1, 1 FROM TB_STOKSABIT",
                {{"C", account}});
        const CallResult sepet = t->call("ap_Sepet", {{"CARIKOD", account}, {"PLASIYERMI", "H"}, {"PLASIYERKODU", ""},
                                                      {"TERMINALNO", 1}, {"TUMU", true}});
        karsilastir("ap_Sepet", sepet.rows, "stok_kodu", kSepet, b);
    }
};

QTEST_GUILESS_MAIN(TestFiyat)
#include "tst_fiyat.moc"
