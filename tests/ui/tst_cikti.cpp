// What the program hands out, through the real program signed in: every list grid of every
// user kind offers "Excel'e Aktar" and writes the rows it shows into a workbook; the basket and
// an order print through the report preview, which saves them as PDF.

#include "basket/sepetsayfasi.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/pdfmetni.h"
#include "orders/siparisdetay.h"
#include "orders/siparisonay.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Kim = GirisliProgram::Kim;

namespace {

// The pages that hold lists, opened one after the other so that lists made on first showing
// are there too.
const char* const kListeSayfalari[] = {"tabArama", "tabSepet", "tabSiparis", "tabStok", "tabFinans",
                                       "tabPlasiyer", "tabSatisDestek", "tabSanalPOS"};

// The exports the start-up's visibility rules keep to some users: the search and the basket
// to sales support, the brand sales analysis to the staff.
bool gorunmeli(const QString& oge, Kim kim) {
    if (oge == QLatin1String("mnItemArama_Excel") || oge == QLatin1String("mnItemSepet_Excel")) return kim == Kim::Destek;
    if (oge == QLatin1String("mmMarkaSatis")) return kim != Kim::Musteri;
    return true;
}

bool icinde(QObject* o, const QMetaObject& tur) {
    for (QObject* p = o->parent(); p; p = p->parent())
        if (p->metaObject()->inherits(&tur)) return true;
    return false;
}

// The list grids of a window: tables and trees, without the lists inside combo boxes and
// calendars.
QList<QAbstractItemView*> gridler(QWidget& w) {
    QList<QAbstractItemView*> out;
    for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>()) {
        if (!qobject_cast<QTableView*>(v) && !v->inherits("QTreeView")) continue;
        if (icinde(v, QComboBox::staticMetaObject) || icinde(v, QCalendarWidget::staticMetaObject)) continue;
        out << v;
    }
    return out;
}

// Why a grid's "Excel'e Aktar" cannot be reached from its context menu; empty when it can.
QString excelEksigi(QAbstractItemView* g) {
    QAction* a = ExcelAktarimi(g);
    if (!a) return QStringLiteral("no item");
    if (a->text() != QStringLiteral("Excel'e Aktar")) return QStringLiteral("caption ") + a->text();
    if (g->contextMenuPolicy() == Qt::ActionsContextMenu) return g->actions().contains(a) ? QString() : QStringLiteral("not an action");
    if (g->contextMenuPolicy() == Qt::CustomContextMenu) {
        for (QObject* o : a->associatedObjects())
            if (qobject_cast<QMenu*>(o)) return QString();
        return QStringLiteral("not in a menu");
    }
    return QStringLiteral("no context menu");
}

QString unzipPart(const QString& file, const QString& part) {
    QProcess p;
    p.start("unzip", {"-p", file, part});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the save dialog of an export with the file name.
std::function<int(QDialog&)> dosyaSec(const QString& ad, const QString& dialogAdi) {
    return [ad, dialogAdi](QDialog& d) {
        auto* f = qobject_cast<QFileDialog*>(&d);
        if (!f || f->objectName() != dialogAdi) return int(QDialog::Rejected);
        f->selectFile(ad);
        return int(QDialog::Accepted);
    };
}

// Answers a report preview: "PDF olarak kaydet" into pdf, then the preview is closed. baslik
// receives the preview's title.
std::function<int(QDialog&)> pdfeKaydet(ScriptedUi& ui, const QString& pdf, QString* baslik) {
    return [&ui, pdf, baslik](QDialog& d) {
        auto* o = qobject_cast<RaporOnizleme*>(&d);
        if (!o) return int(QDialog::Rejected);
        *baslik = o->windowTitle();
        ui.dialogs.push_front(dosyaSec(pdf, QStringLiteral("dlgPdfKaydet")));
        if (auto* b = o->findChild<QToolButton*>(QStringLiteral("btnPdfKaydet"))) b->click();
        return int(QDialog::Rejected);
    };
}

void bosSepet(Database& db) { db.exec(QStringLiteral("DELETE FROM tb_sepet")); }

// Two products of the demo catalogue in the basket of the session's account, marked.
QStringList sepeteKoy(GirisliProgram& p) {
    const ResultSet urunler =
        p.db().query(QStringLiteral("SELECT STOK_KODU, STOK_ADI FROM TB_STOKSABIT WHERE IFNULL(STOK_ADI, '') <> '' ORDER BY STOK_KODU LIMIT 2"));
    QStringList kodlar;
    for (const Row u : urunler) {
        p.db().exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, sp_onay)"
                                   " VALUES (:C, :S, :M, :PM, :PK, :T, 'test', 1)"),
                    {{QStringLiteral("C"), p.user().CariKodu},
                     {QStringLiteral("S"), u.text(0)},
                     {QStringLiteral("M"), 3 + kodlar.size()},
                     {QStringLiteral("PM"), p.user().Plasiyermi},
                     {QStringLiteral("PK"), p.user().PlasiyerKodu},
                     {QStringLiteral("T"), p.user().TerninalNo}});
        kodlar << u.text(0);
    }
    return kodlar;
}

} // namespace

class TestCikti : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable("unzip").isEmpty(), "unzip (installed by the scripts) reads the workbooks");
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "pdftotext (installed by the scripts) reads the PDFs");
    }

    void everyListGridOffersExcel_data() {
        QTest::addColumn<Kim>("kim");
        QTest::newRow("müşteri") << Kim::Musteri;
        QTest::newRow("plasiyer") << Kim::Plasiyer;
        QTest::newRow("satış destek") << Kim::Destek;
    }
    void everyListGridOffersExcel() {
        QFETCH(Kim, kim);
        GirisliProgram p(kim);
        for (const char* s : kListeSayfalari)
            if (p.ana().sayfa(QLatin1String(s))) p.ana().sayfaAc(QLatin1String(s));
        const QList<QAbstractItemView*> liste = gridler(p.ana());
        QVERIFY2(liste.size() >= 15, qPrintable(QString::number(liste.size())));
        QStringList eksik;
        for (QAbstractItemView* g : liste) {
            const QString neden = excelEksigi(g);
            if (!neden.isEmpty()) eksik << g->objectName() + QStringLiteral(": ") + neden;
        }
        QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(QStringLiteral(", "))));
        // Shown to everyone but where the visibility rules keep an export to some users.
        for (QAbstractItemView* g : liste) {
            QAction* a = ExcelAktarimi(g);
            QVERIFY2(a->isVisible() == gorunmeli(a->objectName(), kim), qPrintable(g->objectName()));
        }
    }

    // Sales support exports the basket it lists: the visible columns with their captions and
    // every line, the quantities as numbers.
    void basketExportsToExcel() {
        GirisliProgram p(Kim::Destek, QString(), bosSepet);
        const QStringList kodlar = sepeteKoy(p);
        QCOMPARE(kodlar.size(), 2);
        p.tikla("btnSepet");
        auto* grid = p.w<QTableView>("grdSepetView");
        QCOMPARE(grid->model()->rowCount(), 2);
        QAction* excel = ExcelAktarimi(grid);
        QVERIFY(excel);
        QCOMPARE(excel->objectName(), QStringLiteral("mnItemSepet_Excel"));
        const QString dosya = m_dir.filePath("sepet.xls");
        p.ui.dialogs.push_back(dosyaSec(dosya, QStringLiteral("dlgExcelKaydet")));
        excel->trigger();
        QVERIFY(p.ui.dialogs.empty());
        const QString xlsx = m_dir.filePath("sepet.xlsx");
        QVERIFY(QFile::exists(xlsx));
        const QString metinler = unzipPart(xlsx, "xl/sharedStrings.xml");
        for (const QString& k : kodlar) QVERIFY2(metinler.contains(k), qPrintable(k));
        QVERIFY(metinler.contains(QStringLiteral("Stok Kodu")));
        QVERIFY(metinler.contains(QStringLiteral("Miktar")));
        const QString sayfa = unzipPart(xlsx, "xl/worksheets/sheet1.xml");
        QCOMPARE(sayfa.count(QStringLiteral("<row ")), 3);
        QVERIFY(sayfa.contains(QStringLiteral("<v>3</v>")));
        QVERIFY(p.ui.messages.isEmpty());
    }

    // A shared context menu exports the grid it was opened on: the customer's order lists.
    void sharedMenuExportsTheGridItWasOpenedOn() {
        GirisliProgram p(Kim::Musteri);
        p.tikla("btnSiparis");
        auto* bekleyen = p.w<QTableView>("grdBekleyenSiparisView");
        auto* onayli = p.w<QTableView>("grdOnaylanmisSiparisView");
        QCOMPARE(ExcelAktarimi(bekleyen), ExcelAktarimi(onayli));
        Q_EMIT onayli->customContextMenuRequested(QPoint(1, 1));
        const QString dosya = m_dir.filePath("onayli.xlsx");
        p.ui.dialogs.push_back(dosyaSec(dosya, QStringLiteral("dlgExcelKaydet")));
        ExcelAktarimi(onayli)->trigger();
        QVERIFY(QFile::exists(dosya));
        // The approved orders' own columns are in the workbook.
        QVERIFY(unzipPart(dosya, "xl/sharedStrings.xml").contains(QStringLiteral("Entegre No")));
        for (QMenu* m : p.ana().findChildren<QMenu*>()) m->hide();
    }

    // From the sign-in: the basket with its lines, "Yazdır", the preview, "PDF olarak kaydet";
    // the PDF holds the account, every line and the totals as the page shows them.
    void basketPrintsToPdf() {
        GirisliProgram p(Kim::Musteri, QString(), bosSepet);
        const QStringList kodlar = sepeteKoy(p);
        QCOMPARE(kodlar.size(), 2);
        p.tikla("btnSepet");
        SepetSayfasi* sayfa = p.ana().findChild<SepetSayfasi*>();
        QVERIFY(sayfa);
        QCOMPARE(sayfa->actSepetYazdir->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        const QString pdf = m_dir.filePath("sepet.pdf");
        QString baslik;
        p.ui.dialogs.push_back(pdfeKaydet(p.ui, pdf, &baslik));
        p.tikla("btnSepetYazdir");
        QVERIFY(p.ui.dialogs.empty());
        QVERIFY2(p.ui.messages.isEmpty(), qPrintable(p.ui.lastMessage()));
        QCOMPARE(baslik, QStringLiteral("Sepet ") + p.user().CariKodu);
        const QString metin = PdfSayfalari(pdf).join(u'\n');
        QVERIFY(metin.contains(QStringLiteral("SEPET")));
        QVERIFY(metin.contains(p.user().CariKodu));
        const ResultSet& satirlar = sayfa->sepet().satirlar();
        QCOMPARE(satirlar.rowCount(), 2);
        for (const Row s : satirlar) {
            QVERIFY2(metin.contains(s.text(QStringLiteral("stok_kodu"))), qPrintable(s.text(QStringLiteral("stok_kodu"))));
            QVERIFY2(metin.contains(Rapor::para(s.number(QStringLiteral("NETTOPLAM")))), qPrintable(metin));
        }
        for (const char* ad : {"numBrutTutar", "numIskonto", "numAraToplam", "numKDV", "numGenelToplam"}) {
            const QString tutar = p.w<QLineEdit>(ad)->text();
            QVERIFY(!tutar.isEmpty());
            QVERIFY2(metin.contains(tutar), qPrintable(QString::fromLatin1(ad) + QStringLiteral(" ") + tutar));
        }
        for (const char* baslikMetni : {"Brüt Tutar", "Ara Toplam", "KDV", "Genel Toplam", "Net Toplam"})
            QVERIFY(metin.contains(QString::fromUtf8(baslikMetni)));
    }

    void emptyBasketPrintsNothing() {
        GirisliProgram p(Kim::Musteri, QString(), bosSepet);
        p.tikla("btnSepet");
        p.tikla("btnSepetYazdir");
        QCOMPARE(p.ui.lastMessage(), QStringLiteral("Sepette yazdırılacak ürün yok."));
    }

    // Sales support opens a waiting order and prints it: the order's number, account, lines and
    // totals in the PDF.
    void orderDetailPrintsToPdf() {
        GirisliProgram p(Kim::Destek);
        p.tikla("btnSatisDestek");
        SiparisOnaySayfasi* onay = p.ana().siparisOnaySayfasi();
        ResultSetModel* m = onay->model();
        int satir = -1;
        for (int r = 0; r < m->rowCount() && satir < 0; ++r)
            if (m->metin(r, QStringLiteral("ONAYLANMIS")) == QLatin1String("H") && m->sayi(r, QStringLiteral("KALEMADEDI")) >= 2) satir = r;
        QVERIFY(satir >= 0);
        onay->grid()->setCurrentIndex(onay->grid()->model()->index(satir, 1));
        const qint64 no = m->metin(satir, QStringLiteral("siparis_no")).toLongLong();
        const QString pdf = m_dir.filePath("siparis.pdf");
        QString baslik;
        QStringList kodlar;
        bool acildi = false;
        p.ui.dialogs.push_back([&](QDialog& d) {
            auto* detay = qobject_cast<TFrmSiparisDetay*>(&d);
            if (!detay) return int(QDialog::Rejected);
            acildi = true;
            ResultSetModel* k = detay->kalemler();
            for (int r = 0; r < k->rowCount(); ++r) kodlar << k->metin(r, QStringLiteral("stok_kodu"));
            p.ui.dialogs.push_front(pdfeKaydet(p.ui, pdf, &baslik));
            d.findChild<QPushButton*>(QStringLiteral("btnYazdir"))->click();
            return int(QDialog::Rejected);
        });
        p.tikla("btnSiparisAc");
        QVERIFY(acildi);
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(baslik, QStringLiteral("Sipariş %1").arg(no));
        QVERIFY(!kodlar.isEmpty());
        const QString metin = PdfSayfalari(pdf).join(u'\n');
        QVERIFY(metin.contains(QString::number(no)));
        for (const QString& k : kodlar) QVERIFY2(metin.contains(k), qPrintable(k));
        const Row s = p.db().query(QStringLiteral("SELECT cari_kodu, genel_toplam, kdv FROM tb_siparis WHERE siparis_no = :N"),
                                   {{QStringLiteral("N"), no}}).first();
        QVERIFY(metin.contains(s.text(0)));
        QVERIFY2(metin.contains(Rapor::para(s.number(1))), qPrintable(Rapor::para(s.number(1))));
        QVERIFY(metin.contains(Rapor::para(s.number(2))));
    }

    void discountRatesInARow_data() {
        QTest::addColumn<QList<double>>("oranlar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("hiç") << QList<double>{0, 0} << "";
        QTest::newRow("tam") << QList<double>{10, 0, 5} << "10+5";
        QTest::newRow("kesirli") << QList<double>{12.5, 0.25} << "12,5+0,25";
        QTest::newRow("yüz") << QList<double>{100} << "100";
    }
    void discountRatesInARow() {
        QFETCH(QList<double>, oranlar);
        QFETCH(QString, metin);
        QCOMPARE(Rapor::oranlar(oranlar), metin);
    }
};

QTEST_MAIN(TestCikti)
#include "tst_cikti.moc"
