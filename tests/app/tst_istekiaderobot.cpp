// The request window, the returns hand-over and the search's keyword corrections, driven through
// the real program after sign-in: what they store, the refusals and messages, and a keyword
// change seen by the next search.

#include "fixtures/girisliprogram.h"
#include "orders/iade.h"
#include "support/robot/robotformu.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <QUrlQuery>

using Kim = GirisliProgram::Kim;

namespace {

qint64 sayi(Database& db, const QString& sql, const Params& p = {}) { return db.query(sql, p).first().integer(0); }

int aramaSatirlari(GirisliProgram& p, const QString& metin) {
    p.tikla("btnArama");
    p.w<QLineEdit>("edtHizliArama")->setText(metin);
    p.tikla("btnBul");
    return p.w<QTableView>("grdAramaView")->model()->rowCount();
}

// Types a text key by key (Turkish letters too).
void yaz(QWidget* e, const QString& metin) {
    for (QChar c : metin) {
        QKeyEvent bas(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &bas);
    }
}

// Types into a box and leaves it forward, as the Tab key does.
void yazVeGec(QLineEdit* e, const QString& metin) {
    e->setFocus();
    e->clear();
    yaz(e, metin);
    QFocusEvent cikis(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(e, &cikis);
}

template <class W> W* w(QWidget& d, const char* ad) {
    W* x = d.findChild<W*>(QLatin1String(ad));
    if (!x) qFatal("no widget %s", ad);
    return x;
}

} // namespace

class TstIstekIadeRobot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void harfCevirme_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("büyük harfler") << "AMORTİSÖR ŞAFT ĞÇÜ" << "AMORTISOR SAFT GCU";
        QTest::newRow("küçük harfler yalnız ı") << "kılıç şöğü i" << "kIlIç şöğü i";
        QTest::newRow("latin") << "BALATA" << "BALATA";
    }
    void harfCevirme() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(TRobotKelime::HarfCevir(girdi), beklenen);
    }

    // The checks that keep a correction from spoiling searches.
    void denetim_data() {
        QTest::addColumn<QString>("dogru");
        QTest::addColumn<QString>("yanlis");
        QTest::addColumn<QString>("mesajda"); // empty: accepted
        QTest::newRow("geçerli") << "SANZIMAN" << "SANZUMAN,ŞANSİMAN" << "";
        QTest::newRow("tek harf doğru") << "A" << "AA" << "\"A\"";
        QTest::newRow("tek harf yanlış") << "FAR" << "FARR,F" << "\"F\"";
        QTest::newRow("yalnız yüzde") << "FAR" << "%" << "'%'";
        QTest::newRow("yalnız boşluk") << "FAR" << " " << "boş";
        QTest::newRow("boş kelime arada") << "FAR" << "FARR,,FARI" << "boş";
        QTest::newRow("kendisi yanlışı") << "FAR" << "FARR,far" << "FAR → FAR";
        // BALATA corrects BALATTA in the demo; BALATA → BALATTA would go round.
        QTest::newRow("geri dönen zincir") << "BALATTA" << "BALATA" << "BALATA → BALATTA → BALATA";
        QTest::newRow("Türkçe harfle geri dönen") << "BALATTA" << "balata" << "BALATA → BALATTA → BALATA";
    }
    void denetim() {
        QFETCH(QString, dogru);
        QFETCH(QString, yanlis);
        QFETCH(QString, mesajda);
        TestDatabase t;
        ScriptedUi ui;
        TRobotKelime r(t.db(), ui);
        const qint64 once = sayi(t.db(), "SELECT COUNT(*) FROM tb_robot");
        RobotKaydi k{0, dogru, yanlis};
        const bool kaydedildi = r.Kaydet(k);
        QCOMPARE(kaydedildi, mesajda.isEmpty());
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_robot"), once + (kaydedildi ? 1 : 0));
        if (kaydedildi) {
            QVERIFY(ui.messages.isEmpty());
            QVERIFY(k.inckeyno > 0);
            QCOMPARE(r.AnahtaraGore(k.inckeyno)->yanlis, QStringLiteral("SANZUMAN,SANSIMAN"));
        } else {
            QVERIFY2(ui.lastMessage().contains(mesajda), qPrintable(ui.lastMessage()));
        }
    }

    // Sales support opens the keyword window from the "İşlemler" tab, finds an existing word,
    // adds a correction, refuses an incomplete one silently and deletes after the question; the
    // next search follows the change.
    void robotPenceresiVeArama() {
        GirisliProgram p(Kim::Destek);
        QCOMPARE(aramaSatirlari(p, "FARR"), 0);
        const int far = aramaSatirlari(p, "FAR");
        QVERIFY(far > 0);

        qint64 balata = sayi(p.db(), "SELECT inckeyno FROM tb_robot WHERE d_kelime = 'BALATA'");
        p.ui.answer({false, true});
        const int mesajlar = p.ui.messages.size(); // the empty search's
        p.ui.dialogs.push_back([&](QDialog& d) -> int {
            [&] {
                auto& f = static_cast<TfrmRobot&>(d);
                f.show();
                QCOMPARE(f.durum(), TBaseForm::Durum::Ekle);
                QVERIFY(!w<QPushButton>(d, "btnEkle")->isEnabled());
                QVERIFY(w<QPushButton>(d, "btnKAYDET")->isEnabled());
                auto* dogru = w<QLineEdit>(d, "edtDogru");
                auto* yanlis = w<QLineEdit>(d, "edtYanlis");

                // An existing word opens its record, no duplicate.
                yazVeGec(dogru, "balata");
                QCOMPARE(f.kayit().inckeyno, balata);
                QCOMPARE(yanlis->text(), QStringLiteral("BALATTA,BALAT,BALETA"));
                QCOMPARE(f.durum(), TBaseForm::Durum::Duzenle);
                w<QPushButton>(d, "btnVAZGEC")->click();
                QCOMPARE(f.durum(), TBaseForm::Durum::Gozat);

                // A new word without misspellings: refused without a message.
                w<QPushButton>(d, "btnEkle")->click();
                yazVeGec(dogru, "FAR");
                QCOMPARE(f.durum(), TBaseForm::Durum::Ekle);
                w<QPushButton>(d, "btnKAYDET")->click();
                QCOMPARE(p.ui.messages.size(), mesajlar);
                QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM tb_robot WHERE d_kelime = 'FAR'"), 0);

                // Completed: stored with the robot letters, list read again, boxes emptied.
                yaz(yanlis, "FARR,FARİ");
                w<QPushButton>(d, "btnKAYDET")->click();
                QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM tb_robot WHERE d_kelime = 'FAR' AND y_kelime = 'FARR,FARI'"), 1);
                QVERIFY(dogru->text().isEmpty());
                QCOMPARE(f.durum(), TBaseForm::Durum::Gozat);
                QCOMPARE(f.grid()->model()->rowCount(), int(sayi(p.db(), "SELECT COUNT(*) FROM tb_robot")));

                // Deleting BALATA: "no" keeps it, "yes" removes it.
                int satir = -1;
                for (int i = 0; i < f.grid()->model()->rowCount(); ++i)
                    if (f.grid()->model()->index(i, 1).data().toString() == QLatin1String("BALATA")) satir = i;
                QVERIFY(satir >= 0);
                f.satirAc(satir);
                QCOMPARE(dogru->text(), QStringLiteral("BALATA"));
                w<QPushButton>(d, "btnSIL")->click();
                QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM tb_robot WHERE d_kelime = 'BALATA'"), 1);
                w<QPushButton>(d, "btnSIL")->click();
                QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM tb_robot WHERE d_kelime = 'BALATA'"), 0);
                QCOMPARE(p.ui.questions, QStringList({"Kayıt Silinecek eminmisiniz", "Kayıt Silinecek eminmisiniz"}));
            }();
            return QDialog::Accepted;
        });
        p.tikla("btnRobot");
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(aramaSatirlari(p, "FARR"), far);
    }

    // "İstek Öneri": an empty text is refused, spaces are a text; the writer is the account
    // for a customer and the salesman for a salesman; Enter adds no line.
    void istekOneri_data() {
        QTest::addColumn<bool>("plasiyer");
        QTest::newRow("müşteri") << false;
        QTest::newRow("plasiyer") << true;
    }
    void istekOneri() {
        QFETCH(bool, plasiyer);
        GirisliProgram p(plasiyer ? Kim::Plasiyer : Kim::Musteri);
        const qint64 once = sayi(p.db(), "SELECT IFNULL(MAX(INCKEYNO), 0) FROM TB_ISTEKSIKAYET");
        p.ui.dialogs.push_back([&](QDialog& d) -> int {
            [&] {
                auto* memo = w<QPlainTextEdit>(d, "memNote");
                w<QPushButton>(d, "btnGonder")->click();
                QCOMPARE(p.ui.lastMessage(), QStringLiteral("Mesaj Boş geçilemez"));
                QCOMPARE(d.result(), int(QDialog::Rejected));
                QTest::keyClicks(memo, "  ");
                QTest::keyClick(memo, Qt::Key_Return);
                QCOMPARE(memo->toPlainText(), QStringLiteral("  "));
                w<QPushButton>(d, "btnGonder")->click();
                QCOMPARE(d.result(), int(QDialog::Accepted));
            }();
            return d.result();
        });
        p.tikla("btnIstekSikayet");
        QVERIFY(p.ui.dialogs.empty());
        const ResultSet rs = p.db().query("SELECT CARI_KOD, KAYITID, MESSAGE FROM TB_ISTEKSIKAYET WHERE INCKEYNO > :N",
                                          {{"N", once}});
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.first().text(0), p.user().CariKodu);
        QCOMPARE(rs.first().text(1), plasiyer ? p.user().PlasiyerKodu : p.user().CariKodu);
        QCOMPARE(rs.first().text(2), QStringLiteral("  "));
    }

    // "İade": every showing of the page registers a request and opens the returns application
    // with its number; a failing registration opens nothing.
    void iade_data() {
        QTest::addColumn<bool>("plasiyer");
        QTest::newRow("müşteri") << false;
        QTest::newRow("plasiyer") << true;
    }
    void iade() {
        QFETCH(bool, plasiyer);
        GirisliProgram p(plasiyer ? Kim::Plasiyer : Kim::Musteri);
        QVERIFY(p.gosterilir("btnIade"));
        p.tikla("btnIade");
        QCOMPARE(p.ana().aktifSayfa(), QStringLiteral("TabIade"));
        p.tikla("btnArama");
        p.tikla("btnIade");
        const ResultSet rs = p.db().query("SELECT IADENO, CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI FROM TB_IADEISTEK "
                                          "WHERE KAYIT_ZAMANI >= date('now', 'localtime') ORDER BY IADENO DESC LIMIT 2");
        QCOMPARE(rs.rowCount(), 2);
        QCOMPARE(p.ui.addresses.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const Row r = rs.row(1 - i);
            const QUrl adres = p.ui.addresses.at(i);
            QCOMPARE(QUrlQuery(adres).queryItemValue("iadegirisid"), QString::number(r.integer(0)));
            QVERIFY(adres.toString().startsWith(p.db().query("SELECT IADEURL FROM tb_ayarlar").first().text(0) + "?"));
            QCOMPARE(r.text(1), p.user().CariKodu);
            QCOMPARE(r.text(2), p.user().IadeYetki);
            QCOMPARE(r.text(3), plasiyer ? p.user().PlasiyerKodu : QString::number(p.user().TerninalNo));
            QCOMPARE(r.text(4), plasiyer ? QString() : p.user().Cariisim);
            QCOMPARE(r.integer(5), plasiyer ? 1 : 0);
        }

        p.tikla("btnArama");
        p.db().exec("DROP TABLE TB_IADEISTEK");
        bool hata = false;
        try {
            p.tikla("btnIade");
        } catch (const DatabaseError&) {
            hata = true;
        }
        QVERIFY(hata);
        QCOMPARE(p.ui.addresses.size(), 2);
    }

    // The address is the setting, the query key and the number as the procedure gave it.
    void iadeAdresi() {
        TestDatabase t;
        TProperties pr;
        pr.IadeUrl = QStringLiteral("http://127.0.0.1:8/iade");
        TProgramUser u;
        TIade i(t.db(), pr, u);
        QCOMPARE(i.Adres(0).toString(), QStringLiteral("http://127.0.0.1:8/iade?iadegirisid=0"));
        QCOMPARE(i.Adres(1234).toString(), QStringLiteral("http://127.0.0.1:8/iade?iadegirisid=1234"));
    }
};

QTEST_MAIN(TstIstekIadeRobot)
#include "tst_istekiaderobot.moc"
