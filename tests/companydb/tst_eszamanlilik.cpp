// Two terminals at the same moment: two processes call the procedures that read and then
// write (sign-in, moving a basket to another account, placing an order) many times each on one
// embedded company database. Every call succeeds and no write is lost: each sign-in leaves its
// connection-log row, the baskets' total quantity never changes however the lines move, and a
// basket placed from both terminals at once becomes one order, never two and never an empty one.

#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "fixtures/testdatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cstdio>

namespace {

constexpr int kTur = 1000;

// One terminal: signs in and moves the marked basket lines of one account to another, kTur
// times; prints the number of failed calls and the first failure.
int terminal(const QString& connection, const QString& from, const QString& to) {
    Database db;
    int failures = 0;
    QString first;
    try {
        db.open(connection);
    } catch (const DatabaseError& e) {
        std::printf("HATA %d %s\n", kTur, qPrintable(e.message()));
        return 1;
    }
    for (int i = 0; i < kTur; ++i) {
        for (int step = 0; step < 2; ++step) {
            try {
                if (step == 0) {
                    db.call(QStringLiteral("ap_LoginKontrolNew"), {{QStringLiteral("GIRISKODU"), from},
                                                                  {QStringLiteral("PASS"), QStringLiteral("0")},
                                                                  {QStringLiteral("TERMINALNO"), 1}});
                } else {
                    db.exec(QStringLiteral("UPDATE tb_sepet SET sp_onay = 1 WHERE cari_kodu = :C"), {{QStringLiteral("C"), from}});
                    db.call(QStringLiteral("ap_SepetCariDegisim"),
                            {{QStringLiteral("EskiCariKod"), from}, {QStringLiteral("YeniCariKod"), to}});
                }
            } catch (const DatabaseError& e) {
                if (failures++ == 0) first = e.message();
            }
        }
    }
    std::printf("HATA %d %s\n", failures, qPrintable(first));
    return 0;
}

constexpr int kSiparisTur = 150;
const QString kBosSepet = QStringLiteral("Sepette sipariş verilecek işaretli ürün bulunamadı.");

// One terminal placing orders: puts a line into the account's basket and places the whole
// basket, kSiparisTur times. A call that finds the basket already ordered by the other terminal
// fails with the empty-basket message; any other failure is counted and the first one printed.
int siparisTerminali(const QString& connection, const QString& cari, const QString& stok) {
    Database db;
    int failures = 0, empty = 0;
    QString first;
    try {
        db.open(connection);
    } catch (const DatabaseError& e) {
        std::printf("HATA %d 0 %s\n", kSiparisTur, qPrintable(e.message()));
        return 1;
    }
    for (int i = 0; i < kSiparisTur; ++i) {
        try {
            db.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay) VALUES (:C, :S, 1, 1)"),
                    {{QStringLiteral("C"), cari}, {QStringLiteral("S"), stok}});
            db.call(QStringLiteral("ap_SiparisKaydetDepo"),
                    {{QStringLiteral("CARIKOD"), cari}, {QStringLiteral("TUMU"), true}, {QStringLiteral("MESAJ"), QString()}});
        } catch (const DatabaseError& e) {
            if (e.message() == kBosSepet) {
                ++empty;
                continue;
            }
            if (failures++ == 0) first = e.message();
        }
    }
    std::printf("HATA %d %d %s\n", failures, empty, qPrintable(first));
    return 0;
}

} // namespace

class TestEszamanlilik : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoTerminalsLoseNothing() {
        TestDatabase t;
        const ResultSet accounts = t->query(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 2"));
        QCOMPARE(accounts.rowCount(), 2);
        const QString a = accounts.row(0).text(QStringLiteral("CARI_KOD"));
        const QString b = accounts.row(1).text(QStringLiteral("CARI_KOD"));
        const ResultSet products = t->query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 6"));
        for (int i = 0; i < products.rowCount(); ++i)
            t->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay) VALUES (:C, :S, :M, 1)"),
                    {{QStringLiteral("C"), i % 2 ? a : b}, {QStringLiteral("S"), products.row(i).text(QStringLiteral("STOK_KODU"))},
                     {QStringLiteral("M"), i + 1}});
        const auto total = [&] {
            return t->query(QStringLiteral("SELECT SUM(miktar) AS T FROM tb_sepet WHERE cari_kodu IN (:A, :B)"),
                            {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}}).row(0).number(QStringLiteral("T"));
        };
        const auto logRows = [&] {
            return t->query(QStringLiteral("SELECT COUNT(*) AS N FROM TB_BAGLANTILOG")).row(0).integer(QStringLiteral("N"));
        };
        const double totalBefore = total();
        const qint64 logBefore = logRows();

        // The two terminals move the baskets in opposite directions.
        QProcess one, two;
        const QString self = QCoreApplication::applicationFilePath();
        one.start(self, {QStringLiteral("--terminal"), t.connectionString(), a, b});
        two.start(self, {QStringLiteral("--terminal"), t.connectionString(), b, a});
        QVERIFY(one.waitForStarted() && two.waitForStarted());
        QVERIFY(one.waitForFinished(240000) && two.waitForFinished(240000));
        const QByteArray outOne = one.readAllStandardOutput().trimmed(), outTwo = two.readAllStandardOutput().trimmed();
        QCOMPARE(one.exitCode(), 0);
        QCOMPARE(two.exitCode(), 0);
        // "HATA <failed calls> <first failure>"
        QVERIFY2(outOne.split(' ').value(1) == "0", outOne.constData());
        QVERIFY2(outTwo.split(' ').value(1) == "0", outTwo.constData());

        QCOMPARE(logRows(), logBefore + 2 * kTur);
        QCOMPARE(total(), totalBefore);
    }

    void twoTerminalsPlaceOneOrderPerBasket() {
        TestDatabase t;
        const QString cari = t->query(QStringLiteral("SELECT MIN(CARI_KOD) AS C FROM TB_CARISABIT")).row(0).text(QStringLiteral("C"));
        const QString stok = t->query(QStringLiteral("SELECT MIN(STOK_KODU) AS S FROM TB_STOKSABIT")).row(0).text(QStringLiteral("S"));
        t->exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), cari}});
        const qint64 ordersBefore = t->query(QStringLiteral("SELECT COUNT(*) AS N FROM tb_siparis")).row(0).integer(QStringLiteral("N"));
        const qint64 lastBefore = t->query(QStringLiteral("SELECT IFNULL(MAX(siparis_no), 0) AS N FROM tb_siparis")).row(0).integer(QStringLiteral("N"));

        QProcess one, two;
        const QString self = QCoreApplication::applicationFilePath();
        for (QProcess* p : {&one, &two}) p->start(self, {QStringLiteral("--siparis"), t.connectionString(), cari, stok});
        QVERIFY(one.waitForStarted() && two.waitForStarted());
        QVERIFY(one.waitForFinished(240000) && two.waitForFinished(240000));
        int empty = 0;
        for (QProcess* p : {&one, &two}) {
            const QByteArray out = p->readAllStandardOutput().trimmed();
            QCOMPARE(p->exitCode(), 0);
            // "HATA <failed calls> <empty baskets> <first failure>"
            QVERIFY2(out.split(' ').value(1) == "0", out.constData());
            empty += out.split(' ').value(2).toInt();
        }

        qInfo("%d of %d calls found the basket already ordered by the other terminal", empty, 2 * kSiparisTur);
        // Every line put into the basket is in exactly one order or still in the basket; every
        // new order has lines; an order was placed for every call that did not find the basket
        // empty.
        const Params c{{QStringLiteral("C"), cari}, {QStringLiteral("L"), lastBefore}};
        const double ordered = t->query(QStringLiteral("SELECT IFNULL(SUM(d.miktar), 0) AS M FROM tb_siparisdetay d "
                                                       "WHERE d.siparis_no > :L AND d.cari_kodu = :C"), c).row(0).number(QStringLiteral("M"));
        const double left = t->query(QStringLiteral("SELECT IFNULL(SUM(miktar), 0) AS M FROM tb_sepet WHERE cari_kodu = :C"), c)
                                .row(0).number(QStringLiteral("M"));
        QCOMPARE(ordered + left, double(2 * kSiparisTur));
        QCOMPARE(t->query(QStringLiteral("SELECT COUNT(*) AS N FROM tb_siparis s WHERE s.siparis_no > :L AND NOT EXISTS "
                                         "(SELECT 1 FROM tb_siparisdetay d WHERE d.siparis_no = s.siparis_no)"), c)
                     .row(0).integer(QStringLiteral("N")), qint64(0));
        const qint64 orders = t->query(QStringLiteral("SELECT COUNT(*) AS N FROM tb_siparis")).row(0).integer(QStringLiteral("N"));
        QCOMPARE(orders - ordersBefore, qint64(2 * kSiparisTur - empty));
    }
};

int main(int argc, char** argv) {
    if (argc == 5 && qstrcmp(argv[1], "--terminal") == 0) {
        QCoreApplication app(argc, argv);
        return terminal(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    if (argc == 5 && qstrcmp(argv[1], "--siparis") == 0) {
        QCoreApplication app(argc, argv);
        companydb::registerCompanyFunctions();
        return siparisTerminali(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TestEszamanlilik test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eszamanlilik.moc"
