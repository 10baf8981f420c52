// Visits and collections: what a collection may be saved with, the weighted average due date of
// the day's collections, the visit saved (or asked for) when the form closes, an earlier day's
// form that still adds today's rows, deleting with confirmation, the collection list's total
// against the tables, and a salesman entering a collection through the real program from the
// sign-in to the list.

#include "companydb/generator.h"
#include "core/session/programuser.h"
#include "finance/tahsilat.h"
#include "finance/tahsilatformu.h"
#include "finance/tahsilatlistesi.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace companydb;
using Kim = GirisliProgram::Kim;

namespace {

const QDate kBugun = QDate::currentDate();

template <class W> W* kontrol(QWidget& d, const char* ad) {
    W* w = d.findChild<W*>(QLatin1String(ad));
    if (!w) qFatal("no control %s", ad);
    return w;
}

// The demo salesman's first account, with no visits and no collections left.
QString bosHesap(Database& db) {
    const QString kod = db.query("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU = :P ORDER BY CARI_KOD",
                                 {{"P", kDemoSalesmanCode.toString()}})
                            .first()
                            .text(0);
    db.exec("DELETE FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K", {{"K", kod}});
    db.exec("DELETE FROM TB_ZIYARET WHERE cari_kod = :K", {{"K", kod}});
    return kod;
}

void tahsilatEkle(Database& db, const QString& kod, const QDate& gun, const QString& sekil, const QVariant& vade, double miktar) {
    db.exec("INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, TL_NOT, TL_KAYDEDEN) "
            "VALUES (:K, :T, :S, :V, :M, '', 'P01')",
            {{"K", kod}, {"T", gun}, {"S", sekil}, {"V", vade}, {"M", miktar}});
}

void ziyaretEkle(Database& db, const QString& kod, const QDate& gun, const QString& notlar) {
    db.exec("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) VALUES (:K, :T, :G, :C, :N)",
            {{"K", kod}, {"T", gun}, {"G", QDateTime(gun, QTime(10, 0))}, {"C", QDateTime(gun, QTime(11, 30))}, {"N", notlar}});
}

// A count over the account's rows; :T is today.
qint64 sayi(Database& db, const char* sql, const QString& kod) {
    return db.query(sql, {{"K", kod}, {"T", kBugun}}).first().integer(0);
}

TProgramUser plasiyer() {
    TProgramUser u;
    u.Plasiyermi = "E";
    u.PlasiyerKodu = kDemoSalesmanCode.toString();
    u.CariPlasiyerKodu = kDemoSalesmanCode.toString();
    return u;
}

int satirBul(ResultSetModel* m, const QString& kod, const QDate& gun) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->metin(r, "CARI_KOD") == kod && m->deger(r, m->kolon("grdUListesiViewTARIH")).toDateTime().date() == gun) return r;
    return -1;
}

} // namespace

class TestTahsilat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // A collection of exactly 0 ends silently; a negative one is a correction and is saved;
    // a due date that is no date, or a cheque or note due before today, is refused with a
    // message and nothing is written.
    void saveValidation_data() {
        QTest::addColumn<int>("sekil");
        QTest::addColumn<QDate>("vade");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("mesaj");

        const int kaydedildi = int(TTahsilat::Kayit::Kaydedildi);
        const int sifir = int(TTahsilat::Kayit::TutarSifir);
        const int red = int(TTahsilat::Kayit::Reddedildi);
        const QString gecersiz = "Vade tarihi geçerli bir tarih değil. Lütfen vadeyi kontrol ediniz.";
        const QString gecmis = "Çek ve senetlerin vadesi bugünden önce olamaz.";
        QTest::newRow("cash") << 0 << kBugun << 250.5 << kaydedildi << QString();
        QTest::newRow("zero amount") << 0 << kBugun << 0.0 << sifir << QString();
        QTest::newRow("zero amount beats a bad date") << 1 << QDate() << 0.0 << sifir << QString();
        QTest::newRow("negative correction") << 3 << kBugun << -75.25 << kaydedildi << QString();
        QTest::newRow("cheque due later") << 1 << kBugun.addDays(45) << 1000.0 << kaydedildi << QString();
        QTest::newRow("note due today") << 2 << kBugun << 10.0 << kaydedildi << QString();
        QTest::newRow("cheque due yesterday") << 1 << kBugun.addDays(-1) << 1000.0 << red << gecmis;
        QTest::newRow("note due last year") << 2 << kBugun.addYears(-1) << 1000.0 << red << gecmis;
        QTest::newRow("no due date") << 1 << QDate() << 1000.0 << red << gecersiz;
        QTest::newRow("transfer without a date") << 3 << QDate() << 1000.0 << red << gecersiz;
    }
    void saveValidation() {
        QFETCH(int, sekil);
        QFETCH(QDate, vade);
        QFETCH(double, miktar);
        QFETCH(int, sonuc);
        QFETCH(QString, mesaj);
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = plasiyer();
        const QString kod = bosHesap(t.db());
        TTahsilat tahsilat(t.db(), u, ui);
        tahsilat.Ac(kod, kBugun);
        const QString sekilAdi = QString::fromUtf8(TTahsilat::kTahsilatSekilleri[sekil]);
        QCOMPARE(int(tahsilat.TahsilatKaydet(sekilAdi, vade, miktar, "not")), sonuc);
        QCOMPARE(ui.lastMessage(), mesaj);
        const ResultSet rows = t->query("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K", {{"K", kod}});
        QCOMPARE(rows.rowCount(), sonuc == int(TTahsilat::Kayit::Kaydedildi) ? 1 : 0);
        QCOMPARE(tahsilat.tahsilatlar().rowCount(), rows.rowCount());
        if (rows.empty()) return;
        const Row r = rows.first();
        QCOMPARE(r.text("TL_TAHSILATSEKLI"), sekilAdi);
        QCOMPARE(r.dateTime("TL_TARIH"), QDateTime(kBugun, QTime(0, 0)));
        QCOMPARE(r.dateTime("TL_VADE").date(), vade);
        QCOMPARE(r.number("TL_MIKTAR"), miktar);
        QCOMPARE(r.text("TL_KAYDEDEN"), kDemoSalesmanCode.toString());
    }

    // The note is written as typed through its parameter, Turkish letters and quotes included,
    // and cut to the 200 characters the column holds.
    void noteKeepsItsTextUpTo200Characters_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kaydedilen");
        const QString harfler = "ğüşıöçĞÜŞİÖÇ 'x'; DROP TABLE TB_ZIYARET; -- ";
        QString uzun;
        while (uzun.size() < 250) uzun += harfler;
        QTest::newRow("letters and quotes") << harfler << harfler;
        QTest::newRow("longer than 200") << uzun << uzun.left(200);
        QTest::newRow("exactly 200") << uzun.left(200) << uzun.left(200);
        // A letter outside the basic plane is never cut in two.
        const QString ikili = QString(199, u'a') + QString::fromUtf8("😀") + "b";
        QTest::newRow("pair at the edge") << ikili << QString(199, u'a');
    }
    void noteKeepsItsTextUpTo200Characters() {
        QFETCH(QString, yazilan);
        QFETCH(QString, kaydedilen);
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = plasiyer();
        const QString kod = bosHesap(t.db());
        TTahsilat tahsilat(t.db(), u, ui);
        tahsilat.Ac(kod, kBugun);
        QCOMPARE(int(tahsilat.TahsilatKaydet("Nakit", kBugun, 10, yazilan)), int(TTahsilat::Kayit::Kaydedildi));
        QCOMPARE(t->query("SELECT TL_NOT FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K", {{"K", kod}}).first().text(0), kaydedilen);
        QVERIFY(ui.messages.isEmpty());
    }

    // The status bar: the count, the total as plain text and today plus the weighted average
    // days of the day's collections, rounded half to even; what is due before today counts
    // negative, a part of a day is cut toward 0, and amounts adding up to 0 have no average.
    void averageDueDate_data() {
        QTest::addColumn<QList<QVariant>>("vadeler");
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<QString>("ortalama");
        QTest::addColumn<QString>("toplam");
        const auto gun = [](int n) { return QVariant(kBugun.addDays(n)); };
        const auto tarih = [](int n) { return kBugun.addDays(n).toString("dd.MM.yyyy"); };
        QTest::newRow("10 in 10 days, 30 today: 2.5 gives 2")
            << QList<QVariant>{gun(10), gun(0)} << QList<double>{10, 30} << tarih(2) << "40";
        QTest::newRow("cheque due yesterday") << QList<QVariant>{gun(-1)} << QList<double>{500} << tarih(-1) << "500";
        QTest::newRow("due today") << QList<QVariant>{gun(0)} << QList<double>{500} << tarih(0) << "500";
        QTest::newRow("3.5 gives 4") << QList<QVariant>{gun(7), gun(0)} << QList<double>{10, 10} << tarih(4) << "20";
        QTest::newRow("-2.5 gives -2") << QList<QVariant>{gun(-5), gun(0)} << QList<double>{10, 10} << tarih(-2) << "20";
        QTest::newRow("yesterday noon is cut to 0")
            << QList<QVariant>{QDateTime(kBugun.addDays(-1), QTime(12, 0))} << QList<double>{100} << tarih(0) << "100";
        QTest::newRow("no separators") << QList<QVariant>{gun(0), gun(0)} << QList<double>{1000, 234.5} << tarih(0) << "1234,5";
        QTest::newRow("correction") << QList<QVariant>{gun(30), gun(0)} << QList<double>{300, -100} << tarih(45) << "200";
        QTest::newRow("adding up to 0") << QList<QVariant>{gun(10), gun(0)} << QList<double>{50, -50} << QString() << "0";
    }
    void averageDueDate() {
        QFETCH(QList<QVariant>, vadeler);
        QFETCH(QList<double>, tutarlar);
        QFETCH(QString, ortalama);
        QFETCH(QString, toplam);
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = plasiyer();
        const QString kod = bosHesap(t.db());
        for (int i = 0; i < vadeler.size(); ++i) tahsilatEkle(t.db(), kod, kBugun, "Çek", vadeler[i], tutarlar[i]);
        TTahsilat tahsilat(t.db(), u, ui);
        tahsilat.Ac(kod, kBugun);
        const QStringList p = tahsilat.durumPanelleri();
        QCOMPARE(p.size(), 7);
        QCOMPARE(p[0], QString("Ortalama Vade"));
        QCOMPARE(p[1], ortalama);
        QCOMPARE(p[2], QString("Toplam"));
        QCOMPARE(p[3], toplam);
        QCOMPARE(p[4], QString("Belge Adedi"));
        QCOMPARE(p[5], QString::number(vadeler.size()));
        QCOMPARE(p[6], QString());
    }

    // A new visit without collections is written only when the user says yes, with arrival
    // and departure at the form's opening time; with a collection it is written without a
    // question.
    void newVisitIsSavedByTheCloseRules_data() {
        QTest::addColumn<bool>("tahsilatVar");
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<int>("sorular");
        QTest::addColumn<int>("ziyaretler");
        QTest::newRow("no collection, no") << false << false << 1 << 0;
        QTest::newRow("no collection, yes") << false << true << 1 << 1;
        QTest::newRow("with a collection") << true << false << 0 << 1;
    }
    void newVisitIsSavedByTheCloseRules() {
        QFETCH(bool, tahsilatVar);
        QFETCH(bool, cevap);
        QFETCH(int, sorular);
        QFETCH(int, ziyaretler);
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = plasiyer();
        const QString kod = bosHesap(t.db());
        TTahsilat tahsilat(t.db(), u, ui);
        tahsilat.Ac(kod, kBugun);
        QCOMPARE(int(tahsilat.ziyaret().durum), int(ZiyaretSatiri::Yeni));
        QCOMPARE(tahsilat.ziyaret().tarih, kBugun);
        QCOMPARE(tahsilat.ziyaret().giristarih, tahsilat.ziyaret().cikistarih);
        if (tahsilatVar)
            QCOMPARE(int(tahsilat.TahsilatKaydet("Nakit", kBugun, 100, QString())), int(TTahsilat::Kayit::Kaydedildi));
        ui.answer({cevap});
        QCOMPARE(tahsilat.Kapat(), ziyaretler == 1);
        QCOMPARE(ui.questions.size(), sorular);
        if (sorular) QCOMPARE(ui.questions.first(), QString("Ziyaret kaydı oluşturulsun mu?"));
        const ResultSet z = t->query("SELECT * FROM TB_ZIYARET WHERE cari_kod = :K", {{"K", kod}});
        QCOMPARE(z.rowCount(), ziyaretler);
        if (z.empty()) return;
        QCOMPARE(z.first().dateTime("tarih"), QDateTime(kBugun, QTime(0, 0)));
        QCOMPARE(z.first().dateTime("giristarih"), tahsilat.ziyaret().giristarih);
        QCOMPARE(z.first().dateTime("cikistarih"), tahsilat.ziyaret().giristarih);
        // Closing again writes nothing more.
        QVERIFY(!tahsilat.Kapat());
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = :K", kod), qint64(ziyaretler));
    }

    // The form opened again for the same account and day shows the visit saved the first
    // time; its changed notes and departure are saved on close without a question, and an
    // unchanged visit is not written again.
    void reopenedVisitIsShownAndItsChangesSaved() {
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = plasiyer();
        const QString kod = bosHesap(t.db());
        {
            TTahsilat ilk(t.db(), u, ui);
            ilk.Ac(kod, kBugun);
            ilk.setNotlar("Ödeme planı görüşüldü.");
            ui.answer({true});
            QVERIFY(ilk.Kapat());
        }
        ui.questions.clear();
        TTahsilat ikinci(t.db(), u, ui);
        ikinci.Ac(kod, kBugun);
        QCOMPARE(int(ikinci.ziyaret().durum), int(ZiyaretSatiri::Gozatma));
        QCOMPARE(ikinci.ziyaret().notlar, QString("Ödeme planı görüşüldü."));
        ikinci.setNotlar(ikinci.ziyaret().notlar);
        QCOMPARE(int(ikinci.ziyaret().durum), int(ZiyaretSatiri::Gozatma));
        const QDateTime cikis = ikinci.ziyaret().giristarih.addSecs(3600);
        ikinci.setCikisTarihi(cikis);
        ikinci.setNotlar("Sipariş alındı.");
        QCOMPARE(int(ikinci.ziyaret().durum), int(ZiyaretSatiri::Duzenleme));
        QVERIFY(ikinci.Kapat());
        QVERIFY(ui.questions.isEmpty());
        const ResultSet z = t->query("SELECT * FROM TB_ZIYARET WHERE cari_kod = :K", {{"K", kod}});
        QCOMPARE(z.rowCount(), 1);
        QCOMPARE(z.first().text("notlar"), QString("Sipariş alındı."));
        QCOMPARE(z.first().dateTime("cikistarih"), cikis);

        TTahsilat ucuncu(t.db(), u, ui);
        ucuncu.Ac(kod, kBugun);
        QVERIFY(!ucuncu.Kapat());
        QVERIFY(ui.questions.isEmpty());
    }

    // A form opened for an earlier day shows that day's visit and collections, but what it
    // saves is dated today; an earlier day without a visit starts a visit dated today.
    void earlierDayShowsItsDataButAddsToToday() {
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = plasiyer();
        const QString kod = bosHesap(t.db());
        const QDate once = kBugun.addDays(-3);
        ziyaretEkle(t.db(), kod, once, "Stok sayımı yapıldı.");
        tahsilatEkle(t.db(), kod, once, "Nakit", once, 400);
        TTahsilat tahsilat(t.db(), u, ui);
        tahsilat.Ac(kod, once);
        QCOMPARE(int(tahsilat.ziyaret().durum), int(ZiyaretSatiri::Gozatma));
        QCOMPARE(tahsilat.ziyaret().notlar, QString("Stok sayımı yapıldı."));
        QCOMPARE(tahsilat.ziyaret().giristarih, QDateTime(once, QTime(10, 0)));
        QCOMPARE(tahsilat.tahsilatlar().rowCount(), 1);
        QCOMPARE(tahsilat.durumPanelleri()[3], QString("400"));
        QCOMPARE(int(tahsilat.TahsilatKaydet("Havale", kBugun, 250, QString())), int(TTahsilat::Kayit::Kaydedildi));
        // The earlier day's list is shown again: today's row is not in it.
        QCOMPARE(tahsilat.tahsilatlar().rowCount(), 1);
        QCOMPARE(sayi(t.db(),
                      "SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K AND TL_MIKTAR = 250 "
                      "AND TL_TARIH = :T",
                      kod),
                 qint64(1));
        QVERIFY(!tahsilat.Kapat());
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = :K", kod), qint64(1));

        TTahsilat bos(t.db(), u, ui);
        bos.Ac(kod, kBugun.addDays(-5));
        QCOMPARE(int(bos.ziyaret().durum), int(ZiyaretSatiri::Yeni));
        QCOMPARE(bos.ziyaret().tarih, kBugun);
        QVERIFY(bos.tahsilatlar().empty());
    }

    // "Kayıt Sil" asks first; "Hayır" keeps the row, "Evet" deletes it and the figures follow;
    // when the last one goes, no figures of rows that are gone stay.
    void deleteAsksFirst() {
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = plasiyer();
        const QString kod = bosHesap(t.db());
        tahsilatEkle(t.db(), kod, kBugun, "Nakit", kBugun, 100);
        tahsilatEkle(t.db(), kod, kBugun, "Çek", kBugun.addDays(20), 300);
        TTahsilat tahsilat(t.db(), u, ui);
        tahsilat.Ac(kod, kBugun);
        QCOMPARE(tahsilat.durumPanelleri()[5], QString("2"));
        QCOMPARE(tahsilat.durumPanelleri()[1], kBugun.addDays(15).toString("dd.MM.yyyy"));

        ui.answer({false});
        QVERIFY(!tahsilat.KayitSil(1));
        QCOMPARE(ui.questions, QStringList{"Kayıt silinecek eminmisiniz.."});
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K", kod), qint64(2));

        ui.answer({true});
        QVERIFY(tahsilat.KayitSil(1));
        const ResultSet kalan = t->query("SELECT TL_MIKTAR FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K", {{"K", kod}});
        QCOMPARE(kalan.rowCount(), 1);
        QCOMPARE(kalan.first().number(0), 100.0);
        QCOMPARE(tahsilat.durumPanelleri()[5], QString("1"));
        QCOMPARE(tahsilat.durumPanelleri()[3], QString("100"));

        ui.answer({true});
        QVERIFY(tahsilat.KayitSil(0));
        QCOMPARE(tahsilat.durumPanelleri()[1], QString());
        QCOMPARE(tahsilat.durumPanelleri()[3], QString());
        QCOMPARE(tahsilat.durumPanelleri()[5], QString());
        // Nothing left to delete: no question.
        ui.questions.clear();
        QVERIFY(!tahsilat.KayitSil(0));
        QVERIFY(ui.questions.isEmpty());
    }

    // The list of a range: one row per account and day with a visit or a collection, its
    // amounts adding up to what the tables hold for the salesman's accounts, or for every
    // account without a salesman filter.
    void listTotalMatchesTheTables_data() {
        QTest::addColumn<QString>("plasiyerKodu");
        QTest::newRow("demo salesman") << kDemoSalesmanCode.toString();
        QTest::newRow("every salesman") << QString();
    }
    void listTotalMatchesTheTables() {
        QFETCH(QString, plasiyerKodu);
        TestDatabase t;
        TProgramUser u = plasiyer();
        u.CariPlasiyerKodu = plasiyerKodu;
        const QString kod = bosHesap(t.db());
        const QDate bas = kBugun.addDays(-9);
        // A visit without collections, a day with two visit rows and a day with collections only.
        ziyaretEkle(t.db(), kod, kBugun.addDays(-2), QString());
        ziyaretEkle(t.db(), kod, kBugun.addDays(-1), QString());
        ziyaretEkle(t.db(), kod, kBugun.addDays(-1), QString());
        tahsilatEkle(t.db(), kod, kBugun.addDays(-1), "Nakit", kBugun, 120.10);
        tahsilatEkle(t.db(), kod, kBugun.addDays(-1), "Nakit", kBugun, 0.20);
        tahsilatEkle(t.db(), kod, kBugun, "Nakit", kBugun, 55);
        // Outside the range.
        tahsilatEkle(t.db(), kod, bas.addDays(-1), "Nakit", kBugun, 999);

        const ResultSet liste = TTahsilatListesi(t.db(), u).Getir(bas, kBugun);
        for (const char* alan : {"PLASIYER_KODU", "TARIH", "CARI_KOD", "CARI_ISIM", "IL", "ILCE", "TAHSILAT"})
            QVERIFY2(liste.columnIndex(alan) >= 0, alan);
        const QString filtre = plasiyerKodu.isEmpty() ? QString() : QString(" AND c.PLASIYER_KODU = :P");
        const Params p{{"B", bas}, {"E", kBugun.addDays(1)}, {"P", plasiyerKodu}};
        const double beklenen = t->query("SELECT IFNULL(SUM(TL_MIKTAR), 0) FROM TB_TAHSILATLISTESI h JOIN TB_CARISABIT c ON c.CARI_KOD = h.TL_CARIKOD "
                                         "WHERE h.TL_TARIH >= :B AND h.TL_TARIH < :E"
                                             + filtre,
                                         p)
                                    .first()
                                    .number(0);
        const qint64 gunler = t->query("SELECT COUNT(*) FROM (SELECT h.TL_CARIKOD, date(h.TL_TARIH) FROM TB_TAHSILATLISTESI h JOIN TB_CARISABIT c "
                                       "ON c.CARI_KOD = h.TL_CARIKOD WHERE h.TL_TARIH >= :B AND h.TL_TARIH < :E"
                                           + filtre
                                           + " UNION SELECT z.cari_kod, date(z.tarih) FROM TB_ZIYARET z JOIN TB_CARISABIT c ON c.CARI_KOD = z.cari_kod "
                                             "WHERE z.tarih >= :B AND z.tarih < :E"
                                           + filtre + ")",
                                       p)
                                  .first()
                                  .integer(0);
        double toplam = 0;
        for (const Row r : liste) {
            toplam += r.number("TAHSILAT");
            if (!plasiyerKodu.isEmpty()) QCOMPARE(r.text("PLASIYER_KODU"), plasiyerKodu);
        }
        QVERIFY(beklenen > 0);
        QCOMPARE(qint64(liste.rowCount()), gunler);
        QVERIFY(qAbs(toplam - beklenen) < 0.005);

        // The account's own days: the visit without collections shows 0, the day with two
        // visit rows counts its collections once.
        QHash<QDate, double> hesap;
        for (const Row r : liste)
            if (r.text("CARI_KOD") == kod) hesap.insert(r.dateTime("TARIH").date(), r.number("TAHSILAT"));
        QCOMPARE(hesap.size(), 3);
        QCOMPARE(hesap.value(kBugun.addDays(-2), -1), 0.0);
        QCOMPARE(hesap.value(kBugun.addDays(-1)), 120.30);
        QCOMPARE(hesap.value(kBugun), 55.0);
    }

    // The salesman through the real program: the salesman page's "Tahsilat Listesi", "Tahsilat
    // Kaydet" for his account, a zero amount refused silently, a cheque entered with its due
    // date and note, the form closed with the visit saved, and "Getir" listing the day's total
    // with the footer; an earlier day's row opens that day's visit and collections.
    void salesmanEntersACollectionThroughTheProgram() {
        const QDate once = kBugun.addDays(-20);
        GirisliProgram p(Kim::Plasiyer);
        // The account the salesman chose at the start, with no visits or collections but one
        // old visit with a note collected.
        const QString hesap = p.user().CariKodu;
        QVERIFY(!hesap.isEmpty());
        p.db().exec("DELETE FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K", {{"K", hesap}});
        p.db().exec("DELETE FROM TB_ZIYARET WHERE cari_kod = :K", {{"K", hesap}});
        ziyaretEkle(p.db(), hesap, once, "Eski ziyaret notu");
        tahsilatEkle(p.db(), hesap, once, "Senet", once.addDays(60), 700);
        p.tikla("btnPlasiyer");
        auto* pgc = p.w<QTabWidget>("pgcPlasiyer");
        auto* sayfa = p.w<TahsilatListesiSayfasi>("tabTahsil");
        QCOMPARE(pgc->tabText(pgc->indexOf(sayfa)), QString("Tahsilat Listesi"));
        pgc->setCurrentWidget(sayfa);
        QCOMPARE(p.w<QDateEdit>("dtTahsilatBas")->date(), kBugun);
        QCOMPARE(p.w<QDateEdit>("dtTahsilatBit")->date(), kBugun);
        QCOMPARE(p.w<QPushButton>("btnTahsilatGetir")->text(), QString("Getir"));

        QString baslik, cariIsim, ortalama, adet;
        bool sifirSessiz = false, nakitBugun = false, cekSecilir = false, sifirlandi = false;
        int eklenen = 0, kalan = 0;
        p.ui.dialogs.push_back([&](QDialog& d) {
            d.show();
            baslik = d.windowTitle();
            cariIsim = kontrol<QLineEdit>(d, "edtCariIsim")->text();
            auto* sekil = kontrol<QComboBox>(d, "cmbYapilanTahsilatSekli");
            auto* vade = kontrol<QDateEdit>(d, "dtYapilanVade");
            auto* miktar = kontrol<QDoubleSpinBox>(d, "numYapilanTahsilatMiktari");
            auto* kaydet = kontrol<QToolButton>(d, "btnKaydet");
            // Nothing entered: the focus goes to the amount, without a message or a row.
            kaydet->click();
            sifirSessiz = p.ui.messages.isEmpty() && d.focusWidget() == miktar
                && kontrol<QTableView>(d, "grdOdemeView")->model()->rowCount() == 0;
            nakitBugun = !vade->isEnabled() && vade->date() == kBugun;
            sekil->setCurrentIndex(1);
            cekSecilir = vade->isEnabled();
            vade->setDate(kBugun.addDays(30));
            miktar->setValue(1500.75);
            kontrol<QLineEdit>(d, "edtYapilanNot")->setText("Çek no 4711, İş Bankası");
            kaydet->click();
            // The entry row is reset for the next one.
            sifirlandi = sekil->currentIndex() == 0 && miktar->value() == 0 && !vade->isEnabled();
            // A wrong cash entry, deleted again from the grid's popup after the question.
            miktar->setValue(20);
            kaydet->click();
            auto* grid = kontrol<QTableView>(d, "grdOdemeView");
            eklenen = grid->model()->rowCount();
            grid->setCurrentIndex(grid->model()->index(1, 0));
            p.ui.answer({true});
            kontrol<QAction>(d, "mmKayitSil")->trigger();
            kalan = grid->model()->rowCount();
            ortalama = kontrol<QLabel>(d, "stALtPanel1")->text();
            adet = kontrol<QLabel>(d, "stALtPanel5")->text();
            kontrol<QPushButton>(d, "btnTamam")->click();
            return d.result();
        });
        p.tikla("btnTahsilatKayit");
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(baslik, QString("Ziyaret / Tahsilat Formu"));
        QCOMPARE(cariIsim, p.user().Cariisim);
        QVERIFY(sifirSessiz);
        QVERIFY(nakitBugun);
        QVERIFY(cekSecilir);
        QVERIFY(sifirlandi);
        QCOMPARE(adet, QString("1"));
        QCOMPARE(ortalama, kBugun.addDays(30).toString("dd.MM.yyyy"));
        QCOMPARE(eklenen, 2);
        QCOMPARE(kalan, 1);
        // The day had a collection: the visit was written without a question.
        QCOMPARE(p.ui.questions, QStringList{"Kayıt silinecek eminmisiniz.."});
        QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K AND TL_MIKTAR = 20", hesap), qint64(0));
        const ResultSet yazilan = p.db().query("SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K AND TL_MIKTAR = 1500.75",
                                               {{"K", hesap}});
        QCOMPARE(yazilan.rowCount(), 1);
        QCOMPARE(yazilan.first().text("TL_TAHSILATSEKLI"), QString("Çek"));
        QCOMPARE(yazilan.first().text("TL_NOT"), QString("Çek no 4711, İş Bankası"));
        QCOMPARE(yazilan.first().text("TL_KAYDEDEN"), kDemoSalesmanCode.toString());
        QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = :K AND tarih = :T", hesap), qint64(1));

        p.tikla("btnTahsilatGetir");
        ResultSetModel* m = sayfa->model();
        const int r = satirBul(m, hesap, kBugun);
        QVERIFY(r >= 0);
        QCOMPARE(m->sayi(r, "TAHSILAT"), 1500.75);
        QCOMPARE(m->metin(r, "PLASIYER_KODU"), kDemoSalesmanCode.toString());
        double toplam = 0;
        for (int i = 0; i < m->rowCount(); ++i) toplam += m->sayi(i, "TAHSILAT");
        QVERIFY(qAbs(sayfa->altBilgi()->deger("grdUListesiViewTAHSILAT") - toplam) < 0.005);
        QVERIFY(sayfa->altBilgi()->metin("grdUListesiViewTAHSILAT").startsWith("Toplam"));
        QVERIFY(sayfa->popup()->actions().first()->text() == QString("Excel'e Aktar"));

        // An earlier day's row: that day's visit and collection; a collection added there is
        // dated today, and the earlier visit stays as it was.
        p.w<QDateEdit>("dtTahsilatBas")->setDate(once);
        p.tikla("btnTahsilatGetir");
        const int eski = satirBul(m, hesap, once);
        QVERIFY(eski >= 0);
        QCOMPARE(m->sayi(eski, "TAHSILAT"), 700.0);
        QString notlar, giris;
        int satirlar = -1;
        p.ui.dialogs.push_back([&](QDialog& d) {
            d.show();
            notlar = kontrol<QPlainTextEdit>(d, "memNotlar")->toPlainText();
            giris = kontrol<QDateTimeEdit>(d, "dtGTarih")->dateTime().toString("dd.MM.yyyy HH:mm");
            satirlar = kontrol<QTableView>(d, "grdOdemeView")->model()->rowCount();
            kontrol<QDoubleSpinBox>(d, "numYapilanTahsilatMiktari")->setValue(80);
            kontrol<QToolButton>(d, "btnKaydet")->click();
            d.reject();
            return d.result();
        });
        QTableView* grid = sayfa->grid();
        grid->scrollTo(m->index(eski, 2));
        const QRect hucre = grid->visualRect(m->index(eski, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, hucre.center());
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(notlar, QString("Eski ziyaret notu"));
        QCOMPARE(giris, QDateTime(once, QTime(10, 0)).toString("dd.MM.yyyy HH:mm"));
        QCOMPARE(satirlar, 1);
        QCOMPARE(sayi(p.db(),
                      "SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = :K AND TL_MIKTAR = 80 "
                      "AND TL_TARIH = :T",
                      hesap),
                 qint64(1));
        QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = :K", hesap), qint64(2));
        // The list on the screen was read again after the form.
        QCOMPARE(m->sayi(satirBul(m, hesap, kBugun), "TAHSILAT"), 1580.75);
    }
};

QTEST_MAIN(TestTahsilat)
#include "tst_tahsilat.moc"
