// The product lists read their keys in the list's order from indexes and from the order table
// TB_STOKLISTESIRA that the card and stock triggers keep. Each list must give exactly what the
// plain statement gives (aggregate the movements, join the products, sort the computed rows):
// the same columns, rows and order, before and after every kind of write the table follows.

#include "catalogue/urunlisteleri.h"
#include "core/session/programuser.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "ui/grid/resultsetmodel.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

using Tur = TUrunListeleri::Tur;

namespace {

// The lists as plain statements: every row computed, then sorted.
QString referans(Tur tur) {
    // IMG is 1 when the product has at least one row in TB_STOKRESIM and 0 otherwise; EXISTS gives
    // one row per product however many images it has.
    const QString resim = QStringLiteral(
        "CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = v.stok_kodu) THEN 1 ELSE 0 END AS IMG");
    const QString sutun = QStringLiteral("v.stok_kodu, v.stok_adi, v.URETICI_KODU AS uretici_kodu");
    // muadil is 0 when the product has no group (NULL or 0). It is 1 when another card of the same
    // group has a positive BAKIYE in any TB_STOKDEPO row, with no warehouse filter, and 2
    // otherwise. Example: group 7 with another card holding 3 anywhere gives 1. muadil_kod is the
    // group as text, '0' when there is none.
    const QString muadil = QStringLiteral(
        "CASE WHEN IFNULL(v.MUADIL_GRUP, 0) = 0 THEN 0 "
        "     WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT m JOIN TB_STOKDEPO d ON d.STOK_KODU = m.STOK_KODU "
        "                   WHERE m.MUADILID = v.MUADIL_GRUP AND m.MUADILID <> 0 AND m.STOK_KODU <> v.stok_kodu AND d.BAKIYE > 0) THEN 1 "
        "     ELSE 2 END AS muadil, CAST(IFNULL(v.MUADIL_GRUP, 0) AS TEXT) AS muadil_kod");
    // Each case fills only the pieces it uses: EnCokSatan takes just the image column,
    // AlinanUrunler has no muadil columns, and KritikStok takes none.
    switch (tur) {
    case Tur::BugunGiren:
        // Sums incoming ('G') movements of type '2' from ILK to SON and skips those whose
        // STHAR_ACIKLAMA is an account code. Comparing with `< date(:SON, '+1 day')` keeps the
        // whole SON day even when STHAR_TARIH carries a time. Newest entry comes first, and ties
        // go by stock code.
        return QStringLiteral("SELECT %1, %2, g.STHAR_GCMIK, %3, v.stok_durum, v.MARKA AS marka, v.arac_marka, v.LISTE_FIAT "
                              "FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK, MAX(h.STHAR_TARIH) AS SON_TARIH FROM TBLSTHAR h "
                              "       WHERE h.STHAR_TARIH >= date(:ILK) AND h.STHAR_TARIH < date(:SON, '+1 day') "
                              "         AND h.STHAR_GCKOD = 'G' AND h.STHAR_FTIRSIP = '2' "
                              "         AND NOT EXISTS (SELECT 1 FROM TB_CARISABIT c WHERE c.CARI_KOD = h.STHAR_ACIKLAMA) "
                              "       GROUP BY h.STOK_KODU) g "
                              "JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU ORDER BY g.SON_TARIH DESC, v.stok_kodu")
            .arg(resim, sutun, muadil);
    case Tur::BugunCikan:
        // Groups by calendar day and product, so a product that left on two days gives two rows;
        // date() drops the time so that a day's movements fall together.
        return QStringLiteral(
                   "SELECT %1, g.STHAR_TARIH, %2, g.STHAR_GCMIK, %3, v.stok_durum, v.MARKA AS marka, v.arac_marka, v.LISTE_FIAT "
                   "FROM (SELECT date(h.STHAR_TARIH) AS STHAR_TARIH, h.STOK_KODU, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK FROM TBLSTHAR h "
                   "       WHERE h.STHAR_TARIH >= date(:ILK) AND h.STHAR_TARIH < date(:SON, '+1 day') AND h.STHAR_GCKOD = 'C' "
                   "       GROUP BY date(h.STHAR_TARIH), h.STOK_KODU) g "
                   "JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU ORDER BY g.STHAR_TARIH DESC, v.stok_kodu")
            .arg(resim, sutun, muadil);
    case Tur::EnCokSatan:
        // Takes the 100 largest outgoing quantities of the last 90 days. The STOK_KODU tie-break
        // inside the subquery fixes which products make the cut when quantities are equal, and the
        // outer ORDER BY repeats it for the result.
        return QStringLiteral("SELECT %1, v.stok_kodu, v.stok_adi, v.URETICI_KODU, v.stok_durum, v.MARKA AS marka, v.arac_marka, v.LISTE_FIAT, g.MIKTAR "
                              "FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS MIKTAR FROM TBLSTHAR h "
                              "       WHERE h.STHAR_TARIH >= date('now', 'localtime', '-90 day') AND h.STHAR_GCKOD = 'C' "
                              "       GROUP BY h.STOK_KODU ORDER BY MIKTAR DESC, h.STOK_KODU LIMIT 100) g "
                              "JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU ORDER BY g.MIKTAR DESC, v.stok_kodu")
            .arg(resim);
    case Tur::AlinanUrunler:
        // Everything that ever went out to the account in :CARIKOD, one row per product, with the
        // latest movement first.
        return QStringLiteral("SELECT %1, %2, v.stok_durum, v.MARKA AS marka, g.STHAR_GCMIK, g.STHAR_TARIH, v.LISTE_FIAT "
                              "FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK, MAX(h.STHAR_TARIH) AS STHAR_TARIH FROM TBLSTHAR h "
                              "       WHERE h.STHAR_ACIKLAMA = :CARIKOD AND h.STHAR_GCKOD = 'C' GROUP BY h.STOK_KODU) g "
                              "JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU ORDER BY g.STHAR_TARIH DESC, v.stok_kodu")
            .arg(resim, sutun);
    case Tur::HareketsizStok:
        // Products with a positive balance and no movement of any kind in the last :DAY days. They
        // are ordered by balance times list price, with a NULL price counting as 0, and the first
        // 1000 are kept.
        return QStringLiteral("SELECT %1, %2, v.STOK_BAKIYE AS stok_bakiye, v.MARKA AS marka, v.arac_marka, v.LISTE_FIAT "
                              "FROM vw_liste v WHERE v.STOK_BAKIYE > 0 "
                              "  AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = v.stok_kodu "
                              "                     AND h.STHAR_TARIH >= date('now', 'localtime', '-' || :DAY || ' day')) "
                              "ORDER BY v.STOK_BAKIYE * IFNULL(v.LISTE_FIAT, 0) DESC, v.stok_kodu LIMIT 1000")
            .arg(resim, sutun);
    case Tur::FiyatiDegisen:
        // FIAT1 is the ESKI_FIYAT of the earliest change inside the window, with INCKEYNO deciding
        // between changes on the same date, so it is the price before the window's first change.
        // TARIH is the latest change.
        return QStringLiteral("SELECT %1, %2, v.stok_durum, v.MARKA AS marka, v.arac_marka, "
                              "(SELECT f.ESKI_FIYAT FROM TB_FIYATDEGISIM f WHERE f.STOK_KODU = g.STOK_KODU AND f.TARIH >= g.ILK "
                              "  ORDER BY f.TARIH, f.INCKEYNO LIMIT 1) AS FIAT1, v.LISTE_FIAT, g.SON AS TARIH "
                              "FROM (SELECT d.STOK_KODU, MIN(d.TARIH) AS ILK, MAX(d.TARIH) AS SON FROM TB_FIYATDEGISIM d "
                              "       WHERE d.TARIH >= date('now', 'localtime', '-' || :DAY || ' day') GROUP BY d.STOK_KODU) g "
                              "JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU ORDER BY g.SON DESC, v.stok_kodu")
            .arg(resim, sutun);
    case Tur::KritikStok:
        // Uses the warehouse of the first tb_ayarlar row by ID, or warehouse 1 when that table is
        // empty; a missing stock row counts as 0. Listed when the minimum is positive and the
        // balance is at or below it, shortest first. Example: minimum 5 and balance 2 sort by -3,
        // ahead of minimum 4 and balance 4 at 0.
        return QStringLiteral(
            "SELECT s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, s.KOD_2, s.KOD_3, "
            "IFNULL(d.GIRIS_MIKTAR, 0) AS GIRIS_MIK, IFNULL(d.CIKIS_MIKTAR, 0) AS CIKIS_MIK, IFNULL(d.BAKIYE, 0) AS STOK_BAKIYE, "
            "s.ASGARI_STOK AS asgari_stok, s.AZAMI_STOK, IFNULL(d.MUSTERI_SIPARIS, 0) AS STOK_MUSSIPMIK, "
            "IFNULL(d.SATICI_SIPARIS, 0) AS stok_satsipmik, s.SATIS_FIAT1, s.SATIS_FIAT2, s.ALIS_FIAT1, s.ALIS_FIAT2 "
            "FROM TB_STOKSABIT s LEFT JOIN TB_STOKDEPO d ON d.STOK_KODU = s.STOK_KODU "
            " AND d.DEPO_KODU = IFNULL((SELECT a.DEPO_KODU FROM tb_ayarlar a ORDER BY a.ID LIMIT 1), 1) "
            "WHERE s.ASGARI_STOK > 0 AND IFNULL(d.BAKIYE, 0) <= s.ASGARI_STOK "
            "ORDER BY IFNULL(d.BAKIYE, 0) - s.ASGARI_STOK, s.STOK_KODU");
    // A type not listed gets an empty statement.
    default: return {};
    }
}

const QList<Tur> kListeler{Tur::BugunGiren,     Tur::BugunCikan,    Tur::EnCokSatan, Tur::AlinanUrunler,
                           Tur::HareketsizStok, Tur::FiyatiDegisen, Tur::KritikStok};

QString musteri(Database& db) {
    // The account that appears on the most outgoing movements, so the AlinanUrunler list of that
    // account is not empty.
    return db
        .query(QStringLiteral("SELECT STHAR_ACIKLAMA FROM TBLSTHAR WHERE STHAR_GCKOD = 'C' GROUP BY STHAR_ACIKLAMA "
                              "ORDER BY COUNT(*) DESC LIMIT 1"))
        .first()
        .text(0);
}

// The result as text, a line per row, every column with its name and value.
QStringList satirlar(const ResultSet& r) {
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList hucre;
        for (int c = 0; c < r.columnCount(); ++c) {
            const QVariant v = r.cell(i, c);
            // Upper-casing the names makes an alias's case irrelevant. The NULL marker keeps a
            // NULL apart from an empty string, which toString() would otherwise print the same.
            hucre << r.columns()[c].toUpper() + u'=' + (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        out << hucre.join(u'|');
    }
    return out;
}

// Every list, read through the program's streamed path to its end, equals its plain statement.
void listelerReferanslaAyni(Database& db, const QString& cari) {
    TProgramUser u;
    // AlinanUrunler is read for the account held by the user.
    u.CariKodu = cari;
    ScriptedUi ui;
    TUrunListeleri l(db, u, ui);
    const QDate son = QDate::currentDate();
    for (Tur tur : kListeler) {
        // The start date is today minus the longest range the type allows, and the same dates are
        // bound into the reference statement.
        const QDate ilk = son.addDays(-TUrunListeleri::EnFazlaGun(tur));
        // Every product of the small database moved this month: non-moving stock looks at one day.
        const int gun = tur == Tur::HareketsizStok ? 1 : 30;
        std::optional<TUrunListeleri::Sonuc> s = l.Ac(tur, ilk, son, gun, 3);
        QVERIFY(s);
        // Starts from the rows Ac returned at once; when there is a stream, fetch is called with 7
        // until it reports nothing more, adding into okunan.
        ResultSet okunan = s->satirlar;
        if (s->akis)
            while (s->akis->fetch(okunan, 7) > 0) {
            }
        // Every parameter is bound, although each statement uses only some of them.
        const ResultSet beklenen = db.query(referans(tur),
                                            {{QStringLiteral("CARIKOD"), cari},
                                             {QStringLiteral("ILK"), ilk.toString(Qt::ISODate)},
                                             {QStringLiteral("SON"), son.toString(Qt::ISODate)},
                                             {QStringLiteral("DAY"), gun}});
        // An empty reference would make the comparisons pass trivially, so each list must have
        // rows in this data.
        QVERIFY2(!beklenen.empty(), qPrintable(TUrunListeleri::Baslik(tur)));
        // Column names must match in order, up to letter case.
        QCOMPARE(okunan.columns().join(u',').toUpper(), beklenen.columns().join(u',').toUpper());
        QCOMPARE(satirlar(okunan), satirlar(beklenen));
        // The whole list at once is the same.
        QCOMPARE(satirlar(*l.Getir(tur, ilk, son, gun)), satirlar(beklenen));
    }
}

// The order table holds exactly what its view computes from the cards and stock.
void siraTablosuGuncel(Database& db) {
    // Counts the rows of one side missing from the other. Run both ways, it proves the two sets
    // are equal; EXCEPT works on distinct rows, so duplicates are not counted.
    const QString fark = QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM %1 EXCEPT SELECT * FROM %2)");
    QCOMPARE(db.query(fark.arg(QStringLiteral("TB_STOKLISTESIRA"), QStringLiteral("VW_STOKLISTESIRA"))).first().integer(0), qint64(0));
    QCOMPARE(db.query(fark.arg(QStringLiteral("VW_STOKLISTESIRA"), QStringLiteral("TB_STOKLISTESIRA"))).first().integer(0), qint64(0));
}

} // namespace

class TestUrunListesiSirasi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The generated database comes with the order table filled.
    void generatedDatabaseListsAsThePlainStatements() {
        TestDatabase t;
        siraTablosuGuncel(t.db());
        // Without a correct order table the list comparisons would only repeat the failure.
        if (QTest::currentTestFailed()) return;
        // Both KRITIK and DEGER must have values somewhere, so the check does not pass on a table
        // with nothing filled in.
        QCOMPARE(t->query(QStringLiteral("SELECT COUNT(*) FROM TB_STOKLISTESIRA WHERE KRITIK IS NOT NULL")).first().integer(0) > 0,
                 true);
        QCOMPARE(t->query(QStringLiteral("SELECT COUNT(*) FROM TB_STOKLISTESIRA WHERE DEGER IS NOT NULL")).first().integer(0) > 0, true);
        listelerReferanslaAyni(t.db(), musteri(t.db()));
    }

    // Every way a balance, a list price, a minimum, a card or the main warehouse changes keeps
    // the order table and the lists right.
    void writesKeepTheOrder_data() {
        QTest::addColumn<QStringList>("yazilar");
        // Subqueries giving the first and second stock codes, spliced as text into the statements
        // below.
        const QString ilk = QStringLiteral("(SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 1)");
        const QString ikinci = QStringLiteral("(SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 1 OFFSET 1)");
        // The rowid remainders pick spread-out subsets. The last statement sets a negative balance
        // in every warehouse, not only warehouse 1.
        QTest::newRow("bakiye") << QStringList{
            QStringLiteral(
                "UPDATE TB_STOKDEPO SET BAKIYE = 0 WHERE DEPO_KODU = 1 AND STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 3 = 0)"),
            QStringLiteral(
                "UPDATE TB_STOKDEPO SET BAKIYE = BAKIYE + 500 WHERE DEPO_KODU = 1 AND STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 5 = 0)"),
            QStringLiteral(
                "UPDATE TB_STOKDEPO SET BAKIYE = -2 WHERE STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 7 = 0)")};
        QTest::newRow("başka depo") << QStringList{QStringLiteral("UPDATE TB_STOKDEPO SET BAKIYE = 999 WHERE DEPO_KODU <> 1")};
        // Removes main-warehouse rows, puts rows back with small balances, and gives the second
        // card a large balance.
        QTest::newRow("stok satırı silinir ve eklenir") << QStringList{
            QStringLiteral(
                "DELETE FROM TB_STOKDEPO WHERE DEPO_KODU = 1 AND STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 4 = 0)"),
            QStringLiteral(
                "INSERT OR REPLACE INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR) SELECT STOK_KODU, 1, 3, 1 FROM TB_STOKSABIT WHERE rowid % 8 = 0"),
            QStringLiteral("INSERT OR REPLACE INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE) VALUES (%1, 1, 12345)").arg(ikinci)};
        // Moves rows out of warehouse 1, so those products lose their main-warehouse stock row.
        QTest::newRow("depo taşınır") << QStringList{QStringLiteral(
            "UPDATE TB_STOKDEPO SET DEPO_KODU = 9 WHERE DEPO_KODU = 1 AND STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 6 = 0)")};
        QTest::newRow("fiyat ve asgari") << QStringList{
            QStringLiteral("UPDATE TB_STOKSABIT SET SATIS_FIAT1 = SATIS_FIAT1 * 3 WHERE rowid % 2 = 0"),
            QStringLiteral("UPDATE TB_STOKSABIT SET SATIS_FIAT1 = NULL WHERE rowid % 9 = 0"),
            QStringLiteral("UPDATE TB_STOKSABIT SET ASGARI_STOK = 0 WHERE rowid % 3 = 1"),
            QStringLiteral("UPDATE TB_STOKSABIT SET ASGARI_STOK = 100000 WHERE rowid % 10 = 0")};
        QTest::newRow("kart eklenir, silinir, kodu değişir") << QStringList{
            QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, SATIS_FIAT1, ASGARI_STOK) VALUES ('YENI.KART', 'YENİ', 10, 5)"),
            QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = %1").arg(ilk),
            QStringLiteral("UPDATE TB_STOKSABIT SET STOK_KODU = 'ESKI.' || STOK_KODU WHERE STOK_KODU = %1").arg(ikinci)};
        // KritikStok reads its warehouse from the first tb_ayarlar row, so this changes which
        // stock rows count.
        QTest::newRow("ana depo") << QStringList{QStringLiteral("UPDATE tb_ayarlar SET DEPO_KODU = 2")};
        // With every settings row gone, the IFNULL in the KritikStok statement falls back to
        // warehouse 1.
        QTest::newRow("ayar satırı silinir")
            << QStringList{QStringLiteral("UPDATE tb_ayarlar SET DEPO_KODU = 3"), QStringLiteral("DELETE FROM tb_ayarlar")};
        // The inserted movements go to the account bound as :CARI, so AlinanUrunler changes too.
        QTest::newRow("hareketler") << QStringList{
            QStringLiteral(
                "INSERT INTO TBLSTHAR (STOK_KODU, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_ACIKLAMA) "
                "SELECT STOK_KODU, datetime('now', 'localtime', '-1 day'), 4, 'C', :CARI FROM TB_STOKSABIT WHERE rowid % 11 = 0"),
            QStringLiteral("DELETE FROM TBLSTHAR WHERE rowid % 13 = 0")};
    }
    void writesKeepTheOrder() {
        QFETCH(QStringList, yazilar);
        TestDatabase t;
        // The account is chosen before the writes, which may delete its movements.
        const QString cari = musteri(t.db());
        for (const QString& y : yazilar)
            t->exec(y, y.contains(QLatin1String(":CARI")) ? Params{{QStringLiteral("CARI"), cari}} : Params{});
        siraTablosuGuncel(t.db());
        if (QTest::currentTestFailed()) return;
        listelerReferanslaAyni(t.db(), cari);
    }

    // Sales support opens the critical stock list: the grid shows the first screen at once and
    // reads the rest while the program is idle, ending with every row of the plain statement.
    void criticalStockStreamsIntoTheGrid() {
        // Adds 150 cards, KRT.001 to KRT.150, with a minimum of i % 7 + 1, between 1 and 7.
        // Example: i = 13 gives 7. Where no stock row exists, the balance counts as 0, which is at
        // or below every one of these minimums.
        GirisliProgram p(GirisliProgram::Kim::Destek, QString(), [](Database& db) {
            // More critical products than one screen.
            db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
                                   "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, SATIS_FIAT1, ASGARI_STOK) "
                                   "SELECT printf('KRT.%03d', i), 'KRİTİK ' || i, i, i % 7 + 1 FROM n"));
        });
        auto* grid = p.w<QTableView>("cxGridDBTableView10");
        auto* sayfa = qobject_cast<UrunListesiSayfasi*>(grid->parentWidget());
        QVERIFY(sayfa);
        sayfa->findChild<QPushButton*>(QStringLiteral("btnGetir"))->click();
        const ResultSet beklenen = p.db().query(referans(Tur::KritikStok));
        // The list must be longer than the first screen, or there would be nothing left to read
        // later.
        QVERIFY(beklenen.rowCount() > TUrunListeleri::kIlkSatir);
        // Right after the click the model holds fewer rows than the list and is still reading.
        QVERIFY(sayfa->model()->rowCount() < beklenen.rowCount());
        QVERIFY(sayfa->model()->okunuyor());
        // QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it waits, so idle reading can go
        // on, for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!sayfa->model()->okunuyor(), 20000);
        QCOMPARE(satirlar(sayfa->model()->sonuc()), satirlar(beklenen));
    }
};

// QTEST_MAIN is used because the test builds widgets, which need a full application object.
QTEST_MAIN(TestUrunListesiSirasi)
#include "tst_urunlistesirasi.moc"
