// Two terminals at the same moment: two processes call the procedures that read and then
// write (sign-in, moving a basket to another account) a thousand times each on one embedded
// company database. Every call succeeds and no write is lost: each sign-in leaves its
// connection-log row, and the baskets' total quantity never changes however the lines move.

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
};

int main(int argc, char** argv) {
    if (argc == 5 && qstrcmp(argv[1], "--terminal") == 0) {
        QCoreApplication app(argc, argv);
        return terminal(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TestEszamanlilik test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eszamanlilik.moc"
