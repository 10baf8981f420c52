// The finance page through the real program: sign-in, "Finans", the movements and their
// totals, the password gate, the printed statement and aging read back from their PDFs, the
// double click on a movement, the invoice detail, the region aging list and the on-screen
// aging page.

#include "app/anapencere.h"
#include "app/uygulama.h"
#include "companydb/generator.h"
#include "core/session/programuser.h"
#include "core/inifile.h"
#include "core/text.h"
#include "core/version.h"
#include "finance/bolgeyaslandirma.h"
#include "finance/carihareket.h"
#include "finance/faturadetay.h"
#include "finance/finanssayfasi.h"
#include "fixtures/pdfmetni.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testkurulum.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

using namespace companydb;

namespace {

// The real program on a fresh test database, signed in through the sign-in screen.
struct Program {
    TestDatabase t;
    std::unique_ptr<TestKurulum> kurulum;
    ScriptedUi ui;
    std::unique_ptr<Uygulama> uygulama;
    QTemporaryDir dir;

    // hazirla changes the database before the program starts.
    explicit Program(bool plasiyer = false, const QString& ayarlar = QString(), bool ozelYaslandirma = false,
                     const std::function<void(Database&)>& hazirla = {}) {
        t->exec("UPDATE tb_ayarlar SET VERSIYON = :V", {{"V", ProgramVersiyonu()}});
        if (!ayarlar.isEmpty()) t->exec("UPDATE tb_ayarlar SET " + ayarlar);
        if (hazirla) hazirla(t.db());
        t.db().close();
        const QString kod = plasiyer ? kDemoSalesmanCode.toString() : kDemoCustomerCode.toString();
        const QString sifre = plasiyer ? kDemoSalesmanPassword.toString() : kDemoCustomerPassword.toString();
        kurulum = std::make_unique<TestKurulum>(t.file(), kod, plasiyer ? 0 : 1);
        if (ozelYaslandirma) IniYaz("Kurulum.ini", "Kurulum", "OzelYaslandirma", "True");
        ui.dialogs.push_back([kod, sifre](QDialog& d) {
            d.show();
            d.findChild<QLineEdit*>("edtKullaniciKodu")->setText(kod);
            d.findChild<QLineEdit*>("edtKullaniciSifre")->setText(sifre);
            d.findChild<QPushButton*>("btnEvet")->click();
            return d.result();
        });
        if (plasiyer) {
            // The account lookup of the start-up: the first account of the salesman.
            ui.dialogs.push_back([](QDialog& d) {
                auto& f = dynamic_cast<TBaseRehberForm&>(d);
                f.Bul();
                f.Sec();
                return f.result();
            });
        }
        uygulama = std::make_unique<Uygulama>(&ui);
        ana().show();
        if (!ana().baslat()) qFatal("start-up failed");
        // Messages and waits of the start-up (due-date warnings...) are not this test's.
        ui.messages.clear();
        ui.waitShown = 0;
    }
    ~Program() {
        ui.answer({true});
        ana().close();
    }
    TfrmListeMain& ana() { return uygulama->ana(); }
    Database& db() { return uygulama->data.dbSirket; }
    FinansSayfasi* finans() { return ana().findChild<FinansSayfasi*>("FinansSayfasi"); }
    template <class W> W* w(const char* name) {
        W* x = ana().findChild<W*>(name);
        if (!x) qFatal("no widget %s", name);
        return x;
    }
    void tikla(const char* name) { w<QAbstractButton>(name)->click(); }
    QString sayfa() { return ana().aktifSayfa(); }
    QString finansSayfasi() { return finans()->sayfalar()->currentWidget()->objectName(); }
    double toplam(const QString& sql) { return db().query(sql).first().number(0); }

    // The next preview is written to a PDF and read back; its pages' texts.
    QStringList* onizlemeyiOku() {
        auto* sayfalar = new QStringList;
        m_okunan.reset(sayfalar);
        ui.dialogs.push_back([this, sayfalar](QDialog& d) {
            auto* o = qobject_cast<RaporOnizleme*>(&d);
            if (!o) return int(QDialog::Rejected);
            const QString pdf = dir.filePath("onizleme.pdf");
            if (o->rapor().pdfYaz(pdf)) *sayfalar = PdfSayfalari(pdf);
            return int(QDialog::Accepted);
        });
        return sayfalar;
    }
    std::unique_ptr<QStringList> m_okunan;
};

QString tutar(double v) { return carihareket::Tutar(v); }

} // namespace

class TestFinans : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "Finans" then "Cari Hesap Getir": the account's movements with a running balance that
    // ends at the balance, the totals of the movement table, the caption of the side.
    void statementTotalsThroughTheProgram() {
        Program p;
        p.tikla("btnFinans");
        QCOMPARE(p.sayfa(), QString("tabFinans"));
        QCOMPARE(p.finansSayfasi(), QString("tabCariHareket"));
        p.tikla("btnCariHesap");
        const QString kod = kDemoCustomerCode.toString();
        const double borc = p.toplam("SELECT ROUND(SUM(IFNULL(BORC,0)),2) FROM TBLCAHAR WHERE CARI_KOD = '" + kod + "'");
        const double alacak = p.toplam("SELECT ROUND(SUM(IFNULL(ALACAK,0)),2) FROM TBLCAHAR WHERE CARI_KOD = '" + kod + "'");
        const int adet = int(p.toplam("SELECT COUNT(*) FROM TBLCAHAR WHERE CARI_KOD = '" + kod + "'"));
        QVERIFY(adet > 0);
        ResultSetModel* m = p.finans()->hareketModeli();
        QCOMPARE(m->rowCount(), adet);
        QCOMPARE(p.w<QLineEdit>("numBorcToplami")->text(), tutar(borc));
        QCOMPARE(p.w<QLineEdit>("numAlacakToplami")->text(), tutar(alacak));
        QCOMPARE(p.w<QLineEdit>("numBakiye")->text(), tutar(std::abs(borc - alacak)));
        QCOMPARE(p.w<QGroupBox>("grpBakiye")->title(),
                 borc - alacak > 0 ? QString("Borç Bakiye") : QString("Alacak Bakiye"));
        double bakiye = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            bakiye += m->deger(r, "BORC").toDouble() - m->deger(r, "ALACAK").toDouble();
            QCOMPARE(m->deger(r, "BAKIYE").toDouble(), std::round(bakiye * 100) / 100);
        }
        QCOMPARE(m->deger(m->rowCount() - 1, "BAKIYE").toDouble(), std::round((borc - alacak) * 100) / 100);
        // The last movement is the current row; the grid's hidden columns stay hidden.
        QCOMPARE(p.w<QTableView>("grdCarihareketView")->currentIndex().row(), adet - 1);
        QVERIFY(p.w<QTableView>("grdCarihareketView")->isColumnHidden(carihareket::UUID));
        QVERIFY(p.ui.messages.isEmpty());
        QVERIFY(!p.ui.waitVisible);
        QCOMPARE(p.ui.waitShown, 1);
    }

    // The side of the balance: equal totals and a larger credit are "Alacak Bakiye" with the
    // positive difference; an account without movements shows zeros and keeps the caption.
    void balanceCaption_data() {
        QTest::addColumn<double>("borc");
        QTest::addColumn<double>("alacak");
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("debit") << 1500.25 << 500.0 << "1.000,25" << "Borç Bakiye";
        QTest::newRow("equal") << 700.10 << 700.10 << "0,00" << "Alacak Bakiye";
        QTest::newRow("credit") << 100.0 << 350.5 << "250,50" << "Alacak Bakiye";
        // Less than half a kuruş apart: the boxes show the same amount, so no debit balance.
        QTest::newRow("half a kuruş") << 200.004 << 200.0 << "0,00" << "Alacak Bakiye";
        QTest::newRow("no movement") << 0.0 << 0.0 << "0,00" << "";
    }
    void balanceCaption() {
        QFETCH(double, borc);
        QFETCH(double, alacak);
        QFETCH(QString, bakiye);
        QFETCH(QString, baslik);
        Program p;
        const QString kod = kDemoCustomerCode.toString();
        p.db().exec("DELETE FROM TBLCAHAR WHERE CARI_KOD = :K", {{"K", kod}});
        if (borc > 0 || alacak > 0) {
            p.db().exec("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU) "
                        "VALUES (:K, '2026-01-05', '2026-02-05', 'A1', 'Fatura', :B, 0, 'B'), "
                        "(:K, '2026-01-06', '2026-01-06', 'T1', 'Tahsilat', 0, :A, 'D')",
                        {{"K", kod}, {"B", borc}, {"A", alacak}});
        }
        p.tikla("btnFinans");
        auto* grup = p.w<QGroupBox>("grpBakiye");
        grup->setTitle("önceki");
        p.tikla("btnCariHesap");
        QCOMPARE(p.w<QLineEdit>("numBakiye")->text(), bakiye);
        QCOMPARE(grup->title(), baslik.isEmpty() ? QString("önceki") : baslik);
        if (baslik.isEmpty()) {
            QCOMPARE(p.finans()->hareketModeli()->rowCount(), 0);
            QCOMPARE(p.w<QLineEdit>("numBorcToplami")->text(), QString("0,00"));
        }
    }

    // A customer with the setting is asked once per visit; a wrong password is refused and
    // the dialog stays; cancelling lands on the search page. A salesman is never asked.
    void passwordGate() {
        Program p(false, "HDOKUM_ISPASSWORD = 1");
        int sorulan = 0;
        p.ui.dialogs.push_back([&](QDialog& d) {
            ++sorulan;
            d.show();
            d.findChild<QLineEdit*>("edtSifre")->setText("yanlis");
            d.findChild<QPushButton*>("btnTamam")->click();
            if (!d.isVisible()) return d.result();
            d.findChild<QLineEdit*>("edtSifre")->setText(kDemoCustomerPassword.toString());
            d.findChild<QPushButton*>("btnTamam")->click();
            return d.result();
        });
        p.tikla("btnFinans");
        QCOMPARE(sorulan, 1);
        QCOMPARE(p.ui.lastMessage(), QString("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."));
        QCOMPARE(p.finans()->sifreKapisi(), 1);
        QCOMPARE(p.sayfa(), QString("tabFinans"));
        // Other pages of the visit ask nothing; "Finans" again asks again.
        p.finans()->sayfalar()->setCurrentWidget(p.w<QWidget>("tabEvrakListesi"));
        p.finans()->sayfalar()->setCurrentWidget(p.w<QWidget>("tabCariHareket"));
        QCOMPARE(sorulan, 1);
        p.tikla("btnArama");
        QCOMPARE(p.finans()->sifreKapisi(), 0);
        p.ui.dialogs.push_back([&](QDialog&) {
            ++sorulan;
            return int(QDialog::Rejected);
        });
        p.tikla("btnFinans");
        QCOMPARE(sorulan, 2);
        QCOMPARE(p.sayfa(), QString("tabArama"));
        QVERIFY(p.w<QToolButton>("btnArama")->isChecked());
    }

    void salesmanIsNotAskedForThePassword() {
        Program s(true, "HDOKUM_ISPASSWORD = 1");
        int sorulan = 0;
        s.ui.dialogs.push_back([&](QDialog&) {
            ++sorulan;
            return int(QDialog::Rejected);
        });
        s.tikla("btnFinans");
        QCOMPARE(sorulan, 0);
        QCOMPARE(s.sayfa(), QString("tabFinans"));
        QCOMPARE(s.finansSayfasi(), QString("tabCariHareket"));
    }

    // "Cari Hesap Yazdır": the statement in the preview, read back from its PDF: the account,
    // the company, the totals and the page numbers.
    void statementPrints() {
        Program p;
        p.tikla("btnFinans");
        QStringList* sayfalar = p.onizlemeyiOku();
        p.tikla("btnCariPrint");
        QVERIFY(!sayfalar->isEmpty());
        const QString metin = sayfalar->join("\n");
        const QString kod = kDemoCustomerCode.toString();
        const double borc = p.toplam("SELECT ROUND(SUM(IFNULL(BORC,0)),2) FROM TBLCAHAR WHERE CARI_KOD = '" + kod + "'");
        const double alacak = p.toplam("SELECT ROUND(SUM(IFNULL(ALACAK,0)),2) FROM TBLCAHAR WHERE CARI_KOD = '" + kod + "'");
        QVERIFY2(metin.contains(kod), qPrintable(metin.left(500)));
        QVERIFY(metin.contains(p.uygulama->user.Cariisim.left(20)));
        QVERIFY(metin.contains(tutar(borc)));
        QVERIFY(metin.contains(tutar(alacak)));
        QVERIFY(metin.contains(tutar(borc - alacak)));
        QVERIFY(sayfalar->first().contains("Fiş No"));
        QVERIFY(sayfalar->last().contains(QString("Sayfa %1 / %1").arg(sayfalar->size())));
    }

    // "Önceki Sene ": last year's movements and totals; without any, the positive message.
    void previousYearStatement() {
        Program p;
        p.tikla("btnFinans");
        const QString kod = kDemoCustomerCode.toString();
        const QString yil = QString::number(QDate::currentDate().year() - 1);
        const double borc = p.toplam("SELECT ROUND(SUM(IFNULL(BORC,0)),2) FROM TBLCAHAR WHERE CARI_KOD = '" + kod
                                     + "' AND strftime('%Y', TARIH) = '" + yil + "'");
        QVERIFY(borc > 0);
        QStringList* sayfalar = p.onizlemeyiOku();
        p.tikla("btnOncekiSene");
        QVERIFY(sayfalar->join("\n").contains(tutar(borc)));
        p.db().exec("DELETE FROM TBLCAHAR WHERE CARI_KOD = :K AND strftime('%Y', TARIH) = :Y", {{"K", kod}, {"Y", yil}});
        p.tikla("btnOncekiSene");
        QCOMPARE(p.ui.lastMessage(), QString("Önceki seneden cari hareketi bulunmamaktadır."));
        QCOMPARE(p.ui.messages.last().kind, int(Ui::Olumlu));
    }

    // "Yaşlandırma Hesapla": the open items, the debt under them equal to the account's
    // balance, no condition code for a customer; an account that owes nothing gets the message.
    void agingReport() {
        Program p;
        p.tikla("btnFinans");
        const QString kod = kDemoCustomerCode.toString();
        QStringList* sayfalar = p.onizlemeyiOku();
        p.tikla("btnYaslandirma");
        const QString metin = sayfalar->join("\n");
        QVERIFY2(!metin.isEmpty(), qPrintable(p.ui.lastMessage()));
        const ResultSet satirlar = p.finans()->yaslandirma().YaslandirmaRaporu(kod)->satirlar;
        const double borc = satirlar.row(satirlar.rowCount() - 1).number("TOPLAM");
        double toplam = 0;
        for (const Row r : satirlar) toplam += r.number("TUTAR");
        QCOMPARE(std::round(toplam * 100) / 100, std::round(borc * 100) / 100);
        QVERIFY(metin.contains(tutar(borc)));
        QVERIFY(metin.contains("Toplam Gecikme Günü"));
        QVERIFY(metin.contains(QRegularExpression("Koşul :\\s*\\n")));

        // Everything paid: no report, the message.
        p.db().exec("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU) "
                    "VALUES (:K, '2026-12-01', '2026-12-01', 'T9', 'Tahsilat', 0, :A, 'D')",
                    {{"K", kod}, {"A", p.toplam("SELECT BORC - ALACAK FROM TB_CARIHAREKET_TOPLAM WHERE CARI_KOD = '" + kod + "'")}});
        p.ui.dialogs.clear();
        p.tikla("btnYaslandirma");
        QCOMPARE(p.ui.lastMessage(), QString("Müşterinin borcu bulunmamaktadır."));
    }

    // A double click on a movement: the e-document cell opens the viewer, the date of an
    // invoice opens its detail; an empty e-document cell or another kind of movement nothing.
    void movementDoubleClick() {
        Program p;
        p.tikla("btnFinans");
        p.tikla("btnCariHesap");
        ResultSetModel* m = p.finans()->hareketModeli();
        int ebelge = -1, fatura = -1, diger = -1, bos = -1;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString tur = m->metin(r, "HAREKET_TURU");
            if (ebelge < 0 && m->metin(r, "EBELGE") == "Getir") ebelge = r;
            if (bos < 0 && m->metin(r, "EBELGE").isEmpty()) bos = r;
            if (fatura < 0 && tur == "B") fatura = r;
            if (diger < 0 && tur != "B" && tur != "C") diger = r;
        }
        QVERIFY(ebelge >= 0 && fatura >= 0 && diger >= 0 && bos >= 0);
        FinansSayfasi* f = p.finans();
        f->hareketCiftTiklandi(m->index(bos, carihareket::EBelge));
        QVERIFY(p.ui.addresses.isEmpty());
        f->hareketCiftTiklandi(m->index(ebelge, carihareket::EBelge));
        QCOMPARE(p.ui.addresses.size(), 1);
        const QUrl adres = p.ui.addresses.first();
        QCOMPARE(adres.path(), QString("/home/index"));
        QCOMPARE(QUrlQuery(adres).queryItemValue("uuid"), m->metin(ebelge, "UUID"));
        QCOMPARE(QUrlQuery(adres).queryItemValue("MusteriId"), p.uygulama->properties.MusteriID);

        int acilan = 0;
        QString belgeNo;
        const auto yakala = [&](QDialog& d) {
            ++acilan;
            if (auto* e = d.findChild<QLineEdit*>("edtBelgeNo")) {
                d.show();
                belgeNo = e->text();
            }
            return int(QDialog::Accepted);
        };
        p.ui.dialogs.push_back(yakala);
        f->hareketCiftTiklandi(m->index(diger, carihareket::Tarih));
        QCOMPARE(acilan, 0);
        p.ui.dialogs.clear();
        p.ui.dialogs.push_back(yakala);
        f->hareketCiftTiklandi(m->index(fatura, carihareket::Tarih));
        QCOMPARE(acilan, 1);
        QCOMPARE(belgeNo, m->metin(fatura, "BELGE_NO"));
    }

    // The invoice detail: the lines of the document's kind, the first discount as a percentage,
    // the totals, the print with the amount in words; "E-Belge Getir" only for a sales invoice.
    void invoiceDetail_data() {
        QTest::addColumn<QString>("ftirsip");
        QTest::newRow("sales invoice") << "1";
        QTest::newRow("sales waybill") << "3";
    }
    void invoiceDetail() {
        QFETCH(QString, ftirsip);
        Program p;
        const ResultSet h = p.db().query("SELECT FATIRS_NO, CARI_KODU, TARIH, GENELTOPLAM FROM TBLFATUIRS WHERE FTIRSIP = :F "
                                         "AND FATKALEM_ADEDI > 0 ORDER BY FATIRS_NO LIMIT 1",
                                         {{"F", ftirsip}});
        QVERIFY(!h.empty());
        const Row r = h.first();
        TFrmFaturaDetay d(p.db(), p.uygulama->properties, p.ui, &p.ana());
        d.FaturaNo = r.text("FATIRS_NO");
        d.CariKodu = r.text("CARI_KODU");
        d.fTarih = r.dateTime("TARIH");
        d.setCariIsim("MÜŞTERİ ŞİŞLİ");
        d.show();
        QCOMPARE(d.findChild<QLineEdit*>("edtBelgeNo")->text(), r.text("FATIRS_NO"));
        const auto filtre = TFaturaDetay::SatirFiltresi(ftirsip);
        const int satir = int(p.toplam("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = '" + r.text("FATIRS_NO") + "' AND STHAR_FTIRSIP = '"
                                       + ftirsip + "' AND STHAR_GCKOD = '" + filtre->gckod + "' AND STHAR_BGTIP = '"
                                       + filtre->bgtip + "'"));
        QVERIFY(satir > 0);
        QCOMPARE(d.detay().satirlar().rowCount(), satir);
        double net = 0;
        for (const Row l : d.detay().satirlar()) {
            QCOMPARE(l.number("ISK1"), std::round(l.number("STHAR_SATISK") * 100000 * 1e6) / 1e6);
            net += l.number("NETTUTAR");
        }
        QCOMPARE(d.findChild<QLineEdit*>("pnlGenelToplam")->text(), tutar(r.number("GENELTOPLAM")));
        QCOMPARE(d.findChild<QLineEdit*>("cxDBTextEdit4")->text(), QString("MÜŞTERİ ŞİŞLİ"));
        QVERIFY(net > 0);

        QStringList* sayfalar = p.onizlemeyiOku();
        d.basimYap();
        const QString metin = sayfalar->join("\n").simplified();
        QVERIFY2(metin.contains("YALNIZ : " + YaziyaCevir(r.number("GENELTOPLAM"), 0).trimmed()), qPrintable(metin.right(400)));
        QVERIFY(metin.contains("P09-FROI"));
        QVERIFY(metin.contains(tutar(r.number("GENELTOPLAM"))));

        d.eBelgeGetir();
        QCOMPARE(p.ui.addresses.size(), ftirsip == "1" && d.detay().eBelgeVar() ? 1 : 0);
    }

    // A wrong date finds no header: the dialog stays empty, without a message.
    void invoiceNotFound() {
        Program p;
        TFrmFaturaDetay d(p.db(), p.uygulama->properties, p.ui, &p.ana());
        d.FaturaNo = "YOK000000000001";
        d.CariKodu = kDemoCustomerCode.toString();
        d.fTarih = QDateTime(QDate(1990, 1, 1), QTime(0, 0));
        d.show();
        QVERIFY(d.findChild<QLineEdit*>("edtBelgeNo")->text().isEmpty());
        QVERIFY(p.ui.messages.isEmpty());
        d.basimYap();
        QVERIFY(p.ui.messages.isEmpty());
    }

    // The salesman's region aging list: one row per customer, the six bands adding up to the
    // balance, the footer summing them; "Cari Hareket Göster" prints the row's account.
    void regionAging() {
        Program p(true);
        auto* sayfa = p.ana().findChild<BolgeYaslandirmaSayfasi*>("tabBolgeYaslandirma");
        QVERIFY(sayfa);
        p.tikla("btnYaslandirmaYenile");
        ResultSetModel* m = sayfa->model();
        QVERIFY(m->rowCount() > 0);
        double bakiye = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            double bantlar = 0;
            for (int s = 1; s <= 6; ++s) bantlar += m->deger(r, "S" + QString::number(s)).toDouble();
            QCOMPARE(std::round(bantlar * 100) / 100, std::round(m->deger(r, "BAKIYE").toDouble() * 100) / 100);
            bakiye += m->deger(r, "BAKIYE").toDouble();
        }
        QCOMPARE(sayfa->altBilgi()->deger("grdYaslandirmaViewBAKIYE"), bakiye);
        QCOMPARE(m->headerData(m->kolon("grdYaslandirmaViewS6"), Qt::Horizontal).toString(), QString("[91..9999]"));
        // A row of another account than the session's.
        int satir = 0;
        while (satir < m->rowCount() && m->metin(satir, "CARI_KOD") == p.uygulama->user.CariKodu) ++satir;
        QVERIFY(satir < m->rowCount());
        const QString kod = m->metin(satir, "CARI_KOD");
        sayfa->grid()->setCurrentIndex(m->index(satir, 0));
        QStringList* sayfalar = p.onizlemeyiOku();
        sayfa->cariHareketGoster();
        QVERIFY(sayfalar->join("\n").contains("Kod        : " + kod) || sayfalar->join("\n").contains(kod));
        QVERIFY(!sayfalar->join("\n").contains(p.uygulama->user.CariKodu + " "));
    }

    // With the installation's special aging the aging page shows after sign-in, filled for
    // the account; when its first open item is red the finance page opens on it. Red rows are
    // drawn red.
    void onScreenAging_data() {
        QTest::addColumn<bool>("ilkKirmizi");
        QTest::newRow("first item red") << true;
        QTest::newRow("first item not red") << false;
    }
    void onScreenAging() {
        QFETCH(bool, ilkKirmizi);
        // The oldest open item is overdue, or every due date lies far ahead.
        const QString kod = kDemoCustomerCode.toString();
        Program p(false, QString(), true, [&](Database& db) {
            db.exec(ilkKirmizi ? "UPDATE TBLCAHAR SET VADE_TARIHI = '2020-01-01' WHERE CARI_KOD = :K AND BORC > 0"
                               : "UPDATE TBLCAHAR SET VADE_TARIHI = '2099-01-01' WHERE CARI_KOD = :K",
                    {{"K", kod}});
        });
        FinansSayfasi* f = p.finans();
        QVERIFY(f->sayfaGorunur("tabYaslandirma"));
        YaslandirmaModeli* m = f->yaslandirmaModeli();
        QVERIFY(m->rowCount() > 0);
        QCOMPARE(m->kirmizi(0), ilkKirmizi);
        QCOMPARE(p.sayfa() == "tabFinans" && p.finansSayfasi() == "tabYaslandirma", ilkKirmizi);
        QCOMPARE(p.w<QLineEdit>("edtYCariKod")->text(), kod);
        QCOMPARE(p.w<QLineEdit>("edtYCariisim")->text(), p.uygulama->user.Cariisim);
        for (int r = 0; r < m->rowCount(); ++r)
            QCOMPARE(m->index(r, 0).data(Qt::BackgroundRole).value<QColor>() == QColor(255, 119, 119), m->kirmizi(r));
    }

    // BA/BS: the finance page lists the current account's, the sales-support page every
    // customer's ("Yenile").
    void babsLists() {
        Program p;
        p.tikla("btnFinans");
        p.finans()->sayfalar()->setCurrentWidget(p.w<QWidget>("tabBABS"));
        auto* cari = p.w<QTableView>("grdBABSView");
        QVERIFY(cari->model()->rowCount() > 0);
        for (int r = 0; r < cari->model()->rowCount(); ++r)
            QCOMPARE(cari->model()->index(r, 0).data().toString(), kDemoCustomerCode.toString());
        p.tikla("btnBABS");
        auto* hepsi = p.w<QTableView>("grdBABS");
        QVERIFY(hepsi->model()->rowCount() > cari->model()->rowCount());
        p.finans()->sayfalar()->setCurrentWidget(p.w<QWidget>("tabBankaHesaplari"));
        QVERIFY(p.w<QTableView>("grdBankaView")->model()->rowCount() > 0);
    }

    // Pending documents and points: "Getir" fills the grid, the footer sums the amounts.
    void pendingDocumentsAndPoints() {
        Program p(false, "PUAN_AKTIF = 1");
        p.tikla("btnFinans");
        QVERIFY(p.finans()->sayfaGorunur("tabPuan"));
        p.tikla("btnEvrakGetir");
        auto* evrak = p.w<QTableView>("grdEvrakView");
        auto* alt = p.w<GridAltBilgi>("grdEvrakViewAlt");
        double toplam = 0;
        for (int r = 0; r < evrak->model()->rowCount(); ++r)
            toplam += evrak->model()->index(r, 4).data(GridModeli::HamDegerRole).toDouble();
        QCOMPARE(alt->deger("grdEvrakViewTutar"), toplam);
        p.tikla("BtnPuan");
        auto* puan = p.w<QTableView>("grdPuanView");
        QCOMPARE(puan->model()->rowCount(),
                 int(p.toplam("SELECT COUNT(*) FROM TB_PUAN WHERE CARI_KOD = '" + kDemoCustomerCode.toString() + "'")));
        QVERIFY(p.w<GridAltBilgi>("grdPuanViewAlt")->metin("PUAN").startsWith("Toplam "));
    }
};

QTEST_MAIN(TestFinans)
#include "tst_finans.moc"
