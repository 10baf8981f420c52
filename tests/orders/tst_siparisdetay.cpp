// The order detail window as sales support uses it from the approval list: the header, the
// totals, the account's balance and the grade; deleting and changing lines with the totals
// written again; the accounting approval, deleting the order, and the transfer into the ERP with
// its number box.

#include "fixtures/girisliprogram.h"
#include "orders/aktarim.h"
#include "orders/siparisdetay.h"
#include "orders/siparisonay.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cmath>

using Kim = GirisliProgram::Kim;

namespace {

Row siparis(Database& db, qint64 no) {
    return db.query(QStringLiteral("SELECT * FROM tb_siparis WHERE siparis_no = :N"), {{QStringLiteral("N"), no}}).first();
}

double r2(double v) { return std::round(v * 100) / 100; }

// The totals of an order worked out by hand from its lines and its general discounts.
struct Toplamlar {
    double brut = 0, iskonto = 0, kdv = 0, genel = 0;
};
Toplamlar beklenen(Database& db, qint64 no) {
    const Row s = siparis(db, no);
    const double f = (1 - s.number(QStringLiteral("genel_isk1o")) / 100) * (1 - s.number(QStringLiteral("genel_isk2o")) / 100)
                     * (1 - s.number(QStringLiteral("genel_isk3o")) / 100);
    Toplamlar t;
    for (const Row& d : db.query(QStringLiteral("SELECT * FROM tb_siparisdetay WHERE siparis_no = :N"), {{QStringLiteral("N"), no}})) {
        double p = 1;
        for (int i = 1; i <= 6; ++i) p *= 1 - d.number(QStringLiteral("isk%1").arg(i)) / 100;
        const double b = d.number(QStringLiteral("brutfiyat")) * d.number(QStringLiteral("miktar"));
        t.brut += b;
        t.iskonto += b * (1 - f * p);
        t.kdv += b * f * p * d.number(QStringLiteral("kdv_orani")) / 100;
    }
    t.genel = t.brut - t.iskonto + t.kdv;
    return t;
}

void toplamlarTutar(Database& db, qint64 no) {
    const Toplamlar t = beklenen(db, no);
    const Row s = siparis(db, no);
    QCOMPARE(s.number(QStringLiteral("brut_toplam")), r2(t.brut));
    QCOMPARE(s.number(QStringLiteral("iskonto")), r2(t.iskonto));
    QCOMPARE(s.number(QStringLiteral("kdv")), r2(t.kdv));
    QCOMPARE(s.number(QStringLiteral("genel_toplam")), r2(t.genel));
}

// Signs in as sales support, brings the approval list forward and focuses a waiting order with
// at least two lines; its number.
qint64 siparisSec(GirisliProgram& w) {
    w.tikla("btnSatisDestek");
    SiparisOnaySayfasi* onay = w.ana().siparisOnaySayfasi();
    ResultSetModel* m = onay->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->metin(r, QStringLiteral("ONAYLANMIS")) != QLatin1String("H") || m->sayi(r, QStringLiteral("KALEMADEDI")) < 2) continue;
        onay->grid()->setCurrentIndex(onay->grid()->model()->index(r, 1));
        return m->metin(r, QStringLiteral("siparis_no")).toLongLong();
    }
    qFatal("no waiting order with two lines");
    return 0;
}

// Focuses an order of the approval list.
void odakla(GirisliProgram& w, qint64 no) {
    SiparisOnaySayfasi* onay = w.ana().siparisOnaySayfasi();
    for (int r = 0; r < onay->model()->rowCount(); ++r)
        if (onay->model()->metin(r, QStringLiteral("siparis_no")).toLongLong() == no)
            return onay->grid()->setCurrentIndex(onay->grid()->model()->index(r, 1));
    qFatal("order not in the list");
}

// Opens the focused order's detail window through "Sipariş Aç" and runs f on it.
void detayla(GirisliProgram& w, const std::function<void(TFrmSiparisDetay&)>& f) {
    bool acildi = false;
    w.ui.dialogs.push_front([&](QDialog& d) {
        auto* detay = qobject_cast<TFrmSiparisDetay*>(&d);
        if (!detay) return int(QDialog::Rejected);
        acildi = true;
        d.show();
        f(*detay);
        return d.result();
    });
    w.tikla("btnSiparisAc");
    QVERIFY(acildi);
}

double kutu(QDialog& d, const char* ad) { return d.findChild<QDoubleSpinBox*>(QLatin1String(ad))->value(); }
QString metin(QDialog& d, const char* ad) { return d.findChild<QLineEdit*>(QLatin1String(ad))->text(); }

} // namespace

class TestSiparisDetay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grade_data() {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("alis");
        QTest::addColumn<QString>("puan");
        QTest::newRow("zarar") << 100.0 << 110.0 << "H";
        QTest::newRow("sifir marj") << 100.0 << 100.0 << "H";
        QTest::newRow("tam 5") << 100.0 << 95.0 << "G";
        QTest::newRow("5,01") << 100.0 << 94.99 << "F";
        QTest::newRow("tam 5, kuruşlu") << 19.99 * 3 << 19.99 * 3 * 0.95 << "G";
        QTest::newRow("tam 20") << 250.0 << 200.0 << "D";
        QTest::newRow("tam 30") << 100.0 << 70.0 << "B";
        QTest::newRow("30,01") << 100.0 << 69.99 << "A";
        QTest::newRow("bedelsiz, maliyetli") << 0.0 << 12.0 << "H";
        QTest::newRow("boş") << 0.0 << 0.0 << "";
    }
    void grade() {
        QFETCH(double, net);
        QFETCH(double, alis);
        QFETCH(QString, puan);
        QCOMPARE(TSiparisDetay::Puan(net, alis), puan);
    }

    // "Sipariş Aç" on a waiting order: the header, the totals, the balance and the grade as the
    // database holds them; deleting a line writes the totals again from the lines left, and
    // deleting the last one leaves every total 0.
    void opensAndDeletesLines() {
        GirisliProgram w(Kim::Destek);
        const qint64 no = siparisSec(w);
        const Row s = siparis(w.db(), no);
        const Row bakiye = w.db().query(QStringLiteral("SELECT SUM(BORC), SUM(ALACAK) FROM TBLCAHAR WHERE CARI_KOD = :C"),
                                        {{QStringLiteral("C"), s.text(QStringLiteral("kayit_carikodu"))}}).first();
        detayla(w, [&](TFrmSiparisDetay& d) {
            QVERIFY(d.yuklendi());
            QCOMPARE(d.windowTitle(), QStringLiteral("Sipariş Detay"));
            QCOMPARE(metin(d, "dbSiparisNo"), QString::number(no));
            QCOMPARE(metin(d, "dbCariKodu"), s.text(QStringLiteral("cari_kodu")));
            QCOMPARE(kutu(d, "dbGenelToplam"), s.number(QStringLiteral("genel_toplam")));
            QCOMPARE(kutu(d, "numBorc"), std::max(0.0, bakiye.number(0)));
            QCOMPARE(kutu(d, "numAlacak"), std::max(0.0, bakiye.number(1)));
            QCOMPARE(kutu(d, "numBakiye"), std::abs(std::max(0.0, bakiye.number(0)) - std::max(0.0, bakiye.number(1))));
            QCOMPARE(metin(d, "edtPuan").size(), 1);
            QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("btnMuhasebeOnay"))->isVisible(), w.uygulama->properties.MuhasebeOnay);
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cmbPlasiyerKodu"))->isVisible(), w.uygulama->properties.IsPlasiyerChange);

            ResultSetModel* k = d.kalemler();
            const int satirlar = k->rowCount();
            QCOMPARE(qint64(satirlar),
                     w.db().query(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :N"), {{QStringLiteral("N"), no}})
                         .first().integer(0));
            double tutar = 0;
            for (int r = 0; r < satirlar; ++r) tutar += k->sayi(r, QStringLiteral("tutar"));
            QCOMPARE(r2(d.altBilgi()->deger(QStringLiteral("tutar"))), r2(tutar));

            auto* grid = d.findChild<QTableView*>(QStringLiteral("grdSiparisDetayView"));
            // "no": nothing is deleted.
            grid->setCurrentIndex(grid->model()->index(0, 1));
            d.SatirSil();
            QCOMPARE(w.ui.questions.last(), QStringLiteral("Satır silinecek eminmisiniz..."));
            QCOMPARE(k->rowCount(), satirlar);
            // "yes", line by line to the last.
            for (int kalan = satirlar - 1; kalan >= 0; --kalan) {
                grid->setCurrentIndex(grid->model()->index(0, 1));
                w.ui.answer({true});
                d.SatirSil();
                QCOMPARE(k->rowCount(), kalan);
                toplamlarTutar(w.db(), no);
                QCOMPARE(kutu(d, "dbGenelToplam"), siparis(w.db(), no).number(QStringLiteral("genel_toplam")));
            }
            const Row bos = siparis(w.db(), no);
            for (const char* c : {"brut_toplam", "iskonto", "kdv", "genel_toplam", "genel_isk1t", "genel_isk2t", "genel_isk3t"})
                QCOMPARE(bos.number(QLatin1String(c)), 0.0);
            QCOMPARE(metin(d, "edtPuan"), QString());
            d.reject();
        });
    }

    // With order changes allowed, a double click on a line opens "Stok Güncelleme": the new
    // quantity and discounts reach the line (its net price with them), the totals and the red
    // style of a fourth discount follow. With the discounts locked their boxes are disabled.
    void changesALine_data() {
        QTest::addColumn<bool>("iskontoKilitli");
        QTest::newRow("iskonto açık") << false;
        QTest::newRow("iskonto kilitli") << true;
    }
    void changesALine() {
        QFETCH(bool, iskontoKilitli);
        GirisliProgram w(Kim::Destek, QStringLiteral("SIPARIS_DEGISIM = 1, SIPARIS_ISKONTODEGISTIREMESIN = %1").arg(iskontoKilitli ? 1 : 0));
        const qint64 no = siparisSec(w);
        detayla(w, [&](TFrmSiparisDetay& d) {
            auto* grid = d.findChild<QTableView*>(QStringLiteral("grdSiparisDetayView"));
            ResultSetModel* k = d.kalemler();
            const qint64 inckeyno = k->deger(0, QStringLiteral("inckeyno")).toLongLong();
            const double brut = k->sayi(0, QStringLiteral("brutfiyat"));
            bool acildi = false;
            w.ui.dialogs.push_back([&](QDialog& g) {
                acildi = g.windowTitle() == QStringLiteral("Stok Güncelleme");
                g.show();
                auto* isk4 = g.findChild<QDoubleSpinBox*>(QStringLiteral("ISK4"));
                if (isk4->isEnabled() == iskontoKilitli) return int(QDialog::Rejected);
                g.findChild<QDoubleSpinBox*>(QStringLiteral("edtMiktar"))->setValue(7);
                if (!iskontoKilitli) {
                    for (int i = 1; i <= 6; ++i) g.findChild<QDoubleSpinBox*>(QStringLiteral("ISK%1").arg(i))->setValue(0);
                    isk4->setValue(10);
                }
                g.findChild<QPushButton*>(QStringLiteral("btnGuncelle"))->click();
                return g.result();
            });
            const QModelIndex hucre = grid->model()->index(0, 2);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(hucre).center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(hucre).center());
            QVERIFY(acildi);
            const Row satir = w.db().query(QStringLiteral("SELECT * FROM tb_siparisdetay WHERE inckeyno = :K"), {{QStringLiteral("K"), inckeyno}}).first();
            QCOMPARE(satir.number(QStringLiteral("miktar")), 7.0);
            if (!iskontoKilitli) {
                QCOMPARE(satir.number(QStringLiteral("isk4")), 10.0);
                QCOMPARE(satir.number(QStringLiteral("netfiyat")), r2(brut * 0.9));
                const int r = [&] {
                    for (int i = 0; i < k->rowCount(); ++i)
                        if (k->deger(i, QStringLiteral("inckeyno")).toLongLong() == inckeyno) return i;
                    return -1;
                }();
                QCOMPARE(grid->model()->index(r, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
            }
            toplamlarTutar(w.db(), no);
            d.reject();
        });
    }

    // "Muhasebe Onay" with the setting on: the aging comes first when it is asked for, then the
    // question; "yes" approves under the user's code and closes the window. "Siparişi Sil" marks
    // the order deleted and keeps its rows.
    void approvesAndDeletes() {
        GirisliProgram w(Kim::Destek, QStringLiteral("MUHASEBEONAY = 'E', YASLANDIRMACIKSIN = 'E', ISPLSCHANGE = 1"));
        const qint64 no = siparisSec(w);
        w.db().exec(QStringLiteral("UPDATE tb_siparis SET muhasebe_onay = 'H' WHERE siparis_no = :N"), {{QStringLiteral("N"), no}});
        bool yaslandirma = false;
        detayla(w, [&](TFrmSiparisDetay& d) {
            auto* onay = d.findChild<QPushButton*>(QStringLiteral("btnMuhasebeOnay"));
            QVERIFY(onay->isVisible());
            auto* plasiyer = d.findChild<QComboBox*>(QStringLiteral("cmbPlasiyerKodu"));
            QVERIFY(plasiyer->isVisible());
            QVERIFY(plasiyer->count() > 1);
            // The transfer is refused until the accounting approval.
            d.findChild<QPushButton*>(QStringLiteral("btnNetsisAktarim"))->click();
            QCOMPARE(w.ui.lastMessage(), QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."));
            QVERIFY(d.isVisible());
            // The aging comes before the question.
            const int sorular = w.ui.questions.size();
            d.yaslandirmaAc = [&](const QString& cari) {
                yaslandirma = cari == siparis(w.db(), no).text(QStringLiteral("cari_kodu")) && w.ui.questions.size() == sorular;
            };
            w.ui.answer({true});
            onay->click();
            QCOMPARE(w.ui.questions.last(), QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz..."));
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QVERIFY(yaslandirma);
        const Row s = siparis(w.db(), no);
        QCOMPARE(s.text(QStringLiteral("muhasebe_onay")), QStringLiteral("E"));
        QCOMPARE(s.text(QStringLiteral("onaylayan")), w.user().KullaniciKodu);

        odakla(w, no);
        detayla(w, [&](TFrmSiparisDetay& d) {
            w.ui.answer({true});
            d.findChild<QPushButton*>(QStringLiteral("btnSiparisSil"))->click();
            QCOMPARE(w.ui.questions.last(), QStringLiteral("Sipariş Silinecek Eminmisiniz"));
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        QCOMPARE(siparis(w.db(), no).text(QStringLiteral("onaylanmis")), QStringLiteral("S"));
        QVERIFY(w.db().query(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :N"), {{QStringLiteral("N"), no}})
                    .first().integer(0) > 0);
    }

    // "Netsis'e Aktar": a number of 14 characters keeps the window open with the focus in its
    // box and no message; the full transfer closes it with the ERP number written back.
    void transfersFromTheWindow() {
        GirisliProgram w(Kim::Destek, QStringLiteral("SERIOTOGELSIN = 'E', SERINO = 'A'"));
        const qint64 no = siparisSec(w);
        detayla(w, [&](TFrmSiparisDetay& d) {
            auto* numara = d.findChild<QLineEdit*>(QStringLiteral("edtSiparisNo"));
            QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("edtSeriNo"))->text(), QStringLiteral("A"));
            numara->setText(QStringLiteral("A0000000000001"));
            const int mesajlar = w.ui.messages.size();
            d.findChild<QPushButton*>(QStringLiteral("btnNetsisAktarim"))->click();
            QCOMPARE(w.ui.messages.size(), mesajlar);
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget(), numara);
            // Pasting beyond the box keeps 15 characters.
            numara->clear();
            QTest::keyClicks(numara, QStringLiteral("A00000000000001999"));
            QCOMPARE(numara->text().size(), TSiparisAktarim::kNumaraUzunlugu);
            numara->clear();
            d.findChild<QCheckBox*>(QStringLiteral("chkBasim"))->setChecked(false);
            w.ui.answer({true});
            d.findChild<QPushButton*>(QStringLiteral("btnNetsisAktarim"))->click();
            QCOMPARE(w.ui.lastMessage(), QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."));
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(numara->text().size(), TSiparisAktarim::kNumaraUzunlugu);
            QVERIFY(numara->text().startsWith(QLatin1Char('A')));
        });
        const Row s = siparis(w.db(), no);
        QCOMPARE(s.text(QStringLiteral("onaylanmis")), QStringLiteral("E"));
        QCOMPARE(w.db().query(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FATIRS_NO = :B AND FTIRSIP = '6'"),
                              {{QStringLiteral("B"), s.text(QStringLiteral("entegre_no"))}}).first().integer(0),
                 1);
        // The transferred order has left the list.
        ResultSetModel* m = w.ana().siparisOnaySayfasi()->model();
        for (int r = 0; r < m->rowCount(); ++r) QVERIFY(m->metin(r, QStringLiteral("siparis_no")).toLongLong() != no);
    }

    // An order whose account card is gone still opens with its lines; its transfer is refused
    // for the missing header and nothing is written.
    void orderWithoutItsAccountCard() {
        GirisliProgram w(Kim::Destek, QStringLiteral("ISPLSCHANGE = 1"));
        const qint64 no = siparisSec(w);
        w.db().exec(QStringLiteral("UPDATE tb_siparis SET cari_kodu = 'YOK.00.000', muhasebe_onay = 'E' WHERE siparis_no = :N"),
                    {{QStringLiteral("N"), no}});
        detayla(w, [&](TFrmSiparisDetay& d) {
            QVERIFY(d.yuklendi());
            QVERIFY(d.kalemler()->rowCount() >= 2);
            QCOMPARE(metin(d, "dbCariKodu"), QString());
            w.ui.answer({true});
            d.findChild<QPushButton*>(QStringLiteral("btnNetsisAktarim"))->click();
            QCOMPARE(w.ui.lastMessage(), QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"));
            QVERIFY(d.isVisible());
            d.reject();
        });
        QCOMPARE(siparis(w.db(), no).text(QStringLiteral("onaylanmis")), QStringLiteral("H"));
    }

    // A transfer that fails in the ERP leaves the window open with the number its header held,
    // the order waiting, and the failure raised for the program's error window.
    void failedTransferKeepsTheWindow() {
        GirisliProgram w(Kim::Destek);
        const qint64 no = siparisSec(w);
        NetsisAyarlari erp = AktarimErpAyarlari(w.uygulama->data, nullptr);
        erp.hataEkle(netsisislem::Kaydet, QStringLiteral("Kayıt hatası"));
        TFrmSiparisDetay d(w.db(), w.user(), w.uygulama->properties, w.ui, erp, no);
        d.show();
        d.findChild<QLineEdit*>(QStringLiteral("edtSiparisNo"))->setText(QStringLiteral("B00000000000123"));
        w.ui.answer({true});
        bool hata = false;
        try {
            d.NetsiseAktar();
        } catch (const AktarimHatasi& e) {
            hata = e.metin().contains(QStringLiteral("Kayıt hatası"));
        }
        QVERIFY(hata);
        QVERIFY(d.isVisible());
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("edtSiparisNo"))->text(), QStringLiteral("B00000000000123"));
        QCOMPARE(siparis(w.db(), no).text(QStringLiteral("onaylanmis")), QStringLiteral("H"));
    }
};

QTEST_MAIN(TestSiparisDetay)
#include "tst_siparisdetay.moc"
