// The order approval list through the real program, as sales support uses it: the waiting
// orders with their count and sum, locking and unlocking (the password compared by the
// statement), the locked ones left out or shown, the transfer error window with "Tekrar Dene",
// the timer's announcement, "Netsis'e Aktar ve Yazdır" over the selected orders, and the check
// boxes and the columns shown as the user left them in the last session.

#include "companydb/generator.h"
#include "fixtures/girisliprogram.h"
#include "orders/siparisonay.h"
#include "ui/dialogs/masaustubildirimi.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace companydb;
using Kim = GirisliProgram::Kim;

namespace {

int satir(ResultSetModel* m, qint64 no) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->metin(r, QStringLiteral("siparis_no")).toLongLong() == no) return r;
    return -1;
}

qint64 sayi(Database& db, const QString& sql) { return db.query(sql).first().integer(0); }

} // namespace

class TestSiparisOnay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The user's settings go to a folder of this run, empty for every case.
    void initTestCase() {
        QVERIFY(m_ayarlar.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ayarlar.path());
    }
    void init() { QSettings(QStringLiteral("Torvala"), QStringLiteral("Merivan")).clear(); }

    void listLocksAndShowsErrors() {
        GirisliProgram w(Kim::Destek);
        w.tikla("btnSatisDestek");
        auto* pgc = w.w<QTabWidget>("pgcSatisDestek");
        SiparisOnaySayfasi* onay = w.ana().siparisOnaySayfasi();
        QCOMPARE(pgc->currentWidget(), onay);
        ResultSetModel* m = onay->model();
        const qint64 bekleyen = sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE onaylanmis IN ('H','X') AND kilitli = 'H'"));
        QVERIFY(bekleyen > 1);
        QCOMPARE(qint64(m->rowCount()), bekleyen);
        QCOMPARE(onay->altBilgi()->deger(QStringLiteral("siparis_no")), double(bekleyen));
        QCOMPARE(m->headerData(m->kolon(QStringLiteral("genel_toplam")), Qt::Horizontal).toString(), QStringLiteral("Tutar"));

        // Locking the first order: it leaves the list while "Kilitliler Gelmesin" is ticked.
        const qint64 no = m->metin(0, QStringLiteral("siparis_no")).toLongLong();
        onay->grid()->setCurrentIndex(onay->grid()->model()->index(0, 1));
        w.ui.dialogs.push_back([](QDialog& d) {
            d.show();
            if (d.windowTitle() != QStringLiteral("Sipariş Kilitle")) return int(QDialog::Rejected);
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click(); // no password: stays open
            if (d.result() == QDialog::Accepted) return int(QDialog::Rejected);
            d.findChild<QLineEdit*>(QStringLiteral("edtSifre"))->setText(QStringLiteral("Gizli-1"));
            d.findChild<QLineEdit*>(QStringLiteral("edtKilitSebebi"))->setText(QStringLiteral("Fiyat kontrolü"));
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            return d.result();
        });
        w.tikla("btnKilitle");
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("Sipariş İşleme Kilitlenmiştir.."));
        QCOMPARE(satir(m, no), -1);
        w.w<QCheckBox>("chkKilit")->setChecked(false);
        const int r = satir(m, no);
        QVERIFY(r >= 0);
        const QModelIndex kilit = onay->grid()->model()->index(r, m->kolon(QStringLiteral("kilitli")));
        QCOMPARE(kilit.data(Qt::ToolTipRole).toString(), QStringLiteral("Fiyat kontrolü"));
        QVERIFY(!kilit.data(Qt::DecorationRole).isNull());
        // The password never reaches the list.
        QCOMPARE(m->kolon(QStringLiteral("kilit_sifre")), -1);

        // A locked order does not open; a wrong password keeps it locked, the right one opens it.
        onay->grid()->setCurrentIndex(onay->grid()->model()->index(r, 1));
        w.tikla("btnSiparisAc");
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."));
        w.ui.dialogs.push_back([&w](QDialog& d) {
            d.show();
            if (d.windowTitle() != QStringLiteral("Sipariş Kilit Aç")) return int(QDialog::Rejected);
            auto* sifre = d.findChild<QLineEdit*>(QStringLiteral("edtSifre"));
            sifre->setText(QStringLiteral("gizli-1"));
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            if (w.ui.lastMessage() != QStringLiteral("Girdiğiniz şifre hatalı") || d.result() == QDialog::Accepted)
                return int(QDialog::Rejected);
            sifre->setText(QStringLiteral("Gizli-1"));
            d.findChild<QPushButton*>(QStringLiteral("btnTamam"))->click();
            return d.result();
        });
        w.tikla("btnKilitle");
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("Sipariş Kilidi Açılmıştır.."));
        QCOMPARE(w.db().query(QStringLiteral("SELECT kilitli FROM tb_siparis WHERE siparis_no = :N"), {{QStringLiteral("N"), no}})
                     .first().text(0), QStringLiteral("H"));

        // A failed transfer shows why, and "Tekrar Dene" puts it back to waiting.
        w.db().exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'X', HATAACK = 'Stok kartı bulunamadı' WHERE siparis_no = :N"),
                    {{QStringLiteral("N"), no}});
        w.tikla("btnYenile");
        const int x = satir(m, no);
        QCOMPARE(onay->grid()->model()->index(x, m->kolon(QStringLiteral("ONAYLANMIS"))).data().toString(),
                 QStringLiteral("Hata Aktarılamadı"));
        onay->grid()->setCurrentIndex(onay->grid()->model()->index(x, 1));
        QString gosterilen;
        w.ui.dialogs.push_back([&gosterilen](QDialog& d) {
            d.show();
            gosterilen = d.findChild<QPlainTextEdit*>(QStringLiteral("memHataAck"))->toPlainText();
            d.findChild<QPushButton*>(QStringLiteral("btnTekrarDene"))->click();
            return d.result();
        });
        onay->hataGoster();
        QCOMPARE(gosterilen, QStringLiteral("Stok kartı bulunamadı"));
        QCOMPARE(w.db().query(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = :N"), {{QStringLiteral("N"), no}})
                     .first().text(0), QStringLiteral("H"));
    }

    // The timer's refresh announces the waiting orders with the last one's account and the
    // count, unless the user is looking at the list in the active program.
    void timerAnnouncesNewOrders() {
        GirisliProgram w(Kim::Destek);
        SiparisOnaySayfasi* onay = w.ana().siparisOnaySayfasi();
        w.tikla("btnSepet");
        QVERIFY(QMetaObject::invokeMethod(&w.ana().tmrSiparisOnay, "timeout"));
        auto* bildirim = w.ana().findChild<MasaustuBildirimi*>();
        QVERIFY(bildirim);
        const int n = onay->model()->rowCount();
        QCOMPARE(bildirim->baslik(), QStringLiteral("Uyari (%1)").arg(n));
        QCOMPARE(bildirim->mesaj(), onay->model()->metin(n - 1, QStringLiteral("cari_kodu")) + QLatin1Char(' ')
                                        + onay->model()->metin(n - 1, QStringLiteral("cari_isim")));
        delete bildirim;
        // Looking at the list: nothing is announced.
        onay->bakiliyor = [] { return true; };
        QVERIFY(QMetaObject::invokeMethod(&w.ana().tmrSiparisOnay, "timeout"));
        QVERIFY(!w.ana().findChild<MasaustuBildirimi*>());
    }

    // "Netsis'e Aktar ve Yazdır" over two selected orders: both reach the ERP and leave the list.
    void listTransferOfTheSelectedOrders() {
        GirisliProgram w(Kim::Destek);
        w.tikla("btnSatisDestek");
        SiparisOnaySayfasi* onay = w.ana().siparisOnaySayfasi();
        ResultSetModel* m = onay->model();
        QVERIFY(m->rowCount() >= 2);
        const qint64 a = m->metin(0, QStringLiteral("siparis_no")).toLongLong(), b = m->metin(1, QStringLiteral("siparis_no")).toLongLong();
        auto* sm = onay->grid()->selectionModel();
        sm->select(onay->grid()->model()->index(0, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sm->select(onay->grid()->model()->index(1, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        int basilan = 0;
        for (int i = 0; i < 2; ++i)
            w.ui.dialogs.push_back([&basilan](QDialog& d) {
                basilan += qobject_cast<RaporOnizleme*>(&d) != nullptr;
                return int(QDialog::Accepted);
            });
        w.ui.answer({true});
        w.ana().findChild<QAction*>(QStringLiteral("mmNetsisAktar"))->trigger();
        QCOMPARE(w.ui.questions.last(), QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"));
        QCOMPARE(basilan, 2);
        for (qint64 no : {a, b}) {
            const Row s = w.db().query(QStringLiteral("SELECT onaylanmis, entegre_no FROM tb_siparis WHERE siparis_no = :N"),
                                       {{QStringLiteral("N"), no}}).first();
            QCOMPARE(s.text(0), QStringLiteral("E"));
            QVERIFY(!s.text(1).isEmpty());
            QCOMPARE(satir(m, no), -1);
        }
    }

    // The three check boxes and the columns the user hid or widened come back in the next
    // session; the lock reason stays hidden and the note column shown.
    void settingsSurviveARestart() {
        const auto kolon = [](GirisliProgram& w, const char* ad) {
            return w.ana().siparisOnaySayfasi()->model()->kolon(QLatin1String(ad));
        };
        {
            GirisliProgram w(Kim::Destek);
            w.tikla("btnSatisDestek");
            QTableView* g = w.ana().siparisOnaySayfasi()->grid();
            for (const char* ad : {"chkSes", "chkMesaj", "chkKilit"}) QVERIFY(w.w<QCheckBox>(ad)->isChecked());
            w.w<QCheckBox>("chkSes")->setChecked(false);
            w.w<QCheckBox>("chkKilit")->setChecked(false);
            // The header's menu: a ticked item per column, none for the lock reason or the note.
            Q_EMIT g->horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
            auto* menu = w.w<QMenu>("ppKolonlar");
            QVERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), g->model()->columnCount() - 2);
            QVERIFY(!menu->findChild<QAction*>(QStringLiteral("KILIT_SEBEP")));
            QVERIFY(!menu->findChild<QAction*>(QStringLiteral("grdSiparisOnayViewSiparisNot")));
            QAction* il = menu->findChild<QAction*>(QStringLiteral("IL"));
            QVERIFY(il);
            QCOMPARE(il->text(), QStringLiteral("İl"));
            QVERIFY(il->isChecked());
            il->trigger();
            menu->close();
            QVERIFY(g->isColumnHidden(kolon(w, "IL")));
            g->setColumnWidth(kolon(w, "cari_isim"), 321);
        } // the program closes and stores them
        {
            GirisliProgram w(Kim::Destek);
            QTableView* g = w.ana().siparisOnaySayfasi()->grid();
            QVERIFY(!w.w<QCheckBox>("chkSes")->isChecked());
            QVERIFY(w.w<QCheckBox>("chkMesaj")->isChecked());
            QVERIFY(!w.w<QCheckBox>("chkKilit")->isChecked());
            QVERIFY(g->isColumnHidden(kolon(w, "IL")));
            QVERIFY(g->isColumnHidden(kolon(w, "KILIT_SEBEP")));
            QVERIFY(!g->isColumnHidden(kolon(w, "grdSiparisOnayViewSiparisNot")));
            QVERIFY(!g->isColumnHidden(kolon(w, "cari_kodu")));
            QCOMPARE(g->columnWidth(kolon(w, "cari_isim")), 321);
            // The list is read with "Kilitliler Gelmesin" as left: the locked orders come too.
            w.db().exec(QStringLiteral("UPDATE tb_siparis SET kilitli = 'E' WHERE siparis_no = (SELECT MIN(siparis_no) FROM tb_siparis "
                                       "WHERE onaylanmis = 'H')"));
            w.tikla("btnSatisDestek");
            QCOMPARE(qint64(w.ana().siparisOnaySayfasi()->model()->rowCount()),
                     sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE onaylanmis IN ('H','X')")));
            // Shown again through the menu, and stored so.
            Q_EMIT g->horizontalHeader()->customContextMenuRequested(QPoint(5, 5));
            auto* menu = w.w<QMenu>("ppKolonlar");
            QAction* il = menu->findChild<QAction*>(QStringLiteral("IL"));
            QVERIFY(il && !il->isChecked());
            il->trigger();
            menu->close();
            QVERIFY(!g->isColumnHidden(kolon(w, "IL")));
        }
        GirisliProgram w(Kim::Destek);
        QVERIFY(!w.ana().siparisOnaySayfasi()->grid()->isColumnHidden(kolon(w, "IL")));
    }

    // The header's menu keeps the last column showing.
    void lastColumnCannotBeHidden() {
        GirisliProgram w(Kim::Destek);
        SiparisOnaySayfasi* onay = w.ana().siparisOnaySayfasi();
        onay->kolonMenusuHazirla();
        auto* menu = w.w<QMenu>("ppKolonlar");
        const QList<QAction*> hepsi = menu->actions();
        for (int i = 1; i < hepsi.size(); ++i) hepsi[i]->trigger();
        onay->kolonMenusuHazirla();
        const QList<QAction*> kalan = menu->actions();
        QVERIFY(kalan.first()->isChecked());
        QVERIFY(!kalan.first()->isEnabled());
        for (int i = 1; i < kalan.size(); ++i) QVERIFY(!kalan[i]->isChecked() && kalan[i]->isEnabled());
    }

private:
    QTemporaryDir m_ayarlar;
};

QTEST_MAIN(TestSiparisOnay)
#include "tst_siparisonay.moc"
