// The customer's own orders through the real program: the order just placed waits in
// "Onaylanmamış Siparişler" with its lines, a transferred one shows under "Onaylanmış
// Siparişler" with its ERP number, and an earlier order goes into the basket again (quantities
// added to lines already there).

#include "companydb/generator.h"
#include "fixtures/girisliprogram.h"
#include "orders/siparislistesi.h"
#include "ui/grid/resultsetmodel.h"

#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace companydb;

namespace {

const QString kCari = kDemoCustomerCode.toString();

// A waiting order of the demo customer with three lines of the first priced products; its number.
qint64 siparisYaz(Database& db, const QString& onay, const QString& entegreNo = QString()) {
    const qint64 no = db.query(QStringLiteral("SELECT IFNULL(MAX(siparis_no), 0) + 1 FROM tb_siparis")).first().integer(0);
    db.exec(QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu, cari_isim, tarih, genel_toplam, siparis_not, onaylanmis, "
                           "entegre_no) VALUES (:N, :C, 'Test', "
                           "MAX(datetime('now', '+1 minute'), (SELECT datetime(MAX(tarih), '+1 minute') FROM tb_siparis)), "
                           "1234.5, 'Liste testi', :O, :E)"),
            {{QStringLiteral("N"), no}, {QStringLiteral("C"), kCari}, {QStringLiteral("O"), onay}, {QStringLiteral("E"), entegreNo}});
    db.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, netfiyat, kdv_orani, cari_kodu) "
                           "SELECT :N, STOK_KODU, 2, 10, 20, :C FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU LIMIT 3"),
            {{QStringLiteral("N"), no}, {QStringLiteral("C"), kCari}});
    return no;
}

} // namespace

class TestSiparisListesi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void customerSeesOrdersAndOrdersAgain() {
        qint64 bekleyen = 0, aktarilan = 0;
        GirisliProgram w(false, [&](Database& db) {
            db.exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), kCari}});
            bekleyen = siparisYaz(db, QStringLiteral("H"));
            aktarilan = siparisYaz(db, QStringLiteral("E"), QStringLiteral("A00000000000042"));
            // One product of the order is in the basket already.
            db.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, sp_onay) SELECT :C, MIN(STOK_KODU), 5, 0 "
                                   "FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0"),
                    {{QStringLiteral("C"), kCari}});
        });
        w.tikla("btnSiparis");
        QCOMPARE(w.ana().aktifSayfa(), QStringLiteral("tabSiparis"));
        auto* pgc = w.w<QTabWidget>("pgcSiparis");
        QCOMPARE(pgc->currentWidget()->objectName(), QStringLiteral("tab_bekleyensiparistakibi"));
        auto* siparisler = w.w<QTableView>("grdBekleyenSiparisView");
        auto* m = qobject_cast<ResultSetModel*>(siparisler->model());
        QVERIFY(m->rowCount() > 0);
        QCOMPARE(m->metin(0, QStringLiteral("siparis_no")).toLongLong(), bekleyen); // the newest first
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Genel Toplam"));
        QCOMPARE(m->data(m->index(0, 2)).toString(), QStringLiteral("1.234,50"));
        for (int r = 0; r < m->rowCount(); ++r) QVERIFY(m->metin(r, QStringLiteral("siparis_no")).toLongLong() != aktarilan);
        auto* detay = w.w<QTableView>("grdBekleyenSiparisDetayView");
        QCOMPARE(detay->model()->rowCount(), 3); // the lines of the order in focus only

        pgc->setCurrentIndex(1);
        auto* onayli = qobject_cast<ResultSetModel*>(w.w<QTableView>("grdOnaylanmisSiparisView")->model());
        QCOMPARE(onayli->metin(0, QStringLiteral("siparis_no")).toLongLong(), aktarilan);
        QCOMPARE(onayli->metin(0, QStringLiteral("entegre_no")), QStringLiteral("A00000000000042"));

        // The transferred order into the basket again.
        w.ui.answer({true});
        w.ana().findChild<SiparisSayfasi*>()->sepeteEkle();
        QCOMPARE(w.ui.questions.last(), QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?"));
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("Siparişin tüm kalemleri sepete eklendi"));
        const Row sepet = w.db().query(QStringLiteral("SELECT COUNT(*) AS N, SUM(miktar) AS M, SUM(sp_onay) AS O FROM tb_sepet "
                                                      "WHERE cari_kodu = :C"), {{QStringLiteral("C"), kCari}}).first();
        QCOMPARE(sepet.integer(QStringLiteral("N")), qint64(3));
        QCOMPARE(sepet.number(QStringLiteral("M")), 5.0 + 3 * 2.0);
        QCOMPARE(sepet.integer(QStringLiteral("O")), qint64(3));

        // "No" adds nothing.
        w.ui.answer({false});
        w.ui.messages.clear();
        w.ana().findChild<SiparisSayfasi*>()->sepeteEkle();
        QVERIFY(w.ui.messages.isEmpty());
        QCOMPARE(w.db().query(QStringLiteral("SELECT SUM(miktar) FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), kCari}})
                     .first().number(0), 11.0);
    }
};

QTEST_MAIN(TestSiparisListesi)
#include "tst_siparislistesi.moc"
