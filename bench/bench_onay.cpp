// Benchmark of the order approval list on the large generated company database with 5 000 more
// waiting orders (three lines each): (a) opening the list ("Yenile": the list read, the model
// filled, the grid laid out and painted with its footer) against the rows of ap_BekleyenSiparis
// read directly on the raw SQLite handle; (b) the longest stall of the event loop while the
// timer's refresh runs, measured by a 1 ms timer ticking meanwhile. Prints the medians and the
// ratio. The bench's orders are removed again at the end.
//
//   bench_onay [--dosya FILE] [--yeniden] [--tur N]

#include "bench/benchortak.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/sqlitefunctions.h"
#include "core/session/programuser.h"
#include "orders/siparisonay.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QApplication>
#include <QEventLoop>
#include <QLocale>
#include <QTableView>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>

namespace {

using namespace bench;

constexpr int kSiparis = 5000;

// The bench's orders (and their lines) leave the file.
void temizle(sqlite3* raw) {
    rawExec(raw, "BEGIN IMMEDIATE");
    rawExec(raw, "DELETE FROM tb_siparisdetay WHERE siparis_no IN (SELECT siparis_no FROM tb_siparis WHERE siparis_not = 'Onay ölçümü')");
    rawExec(raw, "DELETE FROM tb_siparis WHERE siparis_not = 'Onay ölçümü'");
    rawExec(raw, "COMMIT");
}

// kSiparis waiting orders spread over the accounts, each with three lines; one in ten locked.
void hazirla(sqlite3* raw) {
    rawExec(raw, "BEGIN IMMEDIATE");
    rawExec(raw, "CREATE TEMP TABLE onay_sayac (n INTEGER PRIMARY KEY)");
    rawExec(raw, "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 5000) INSERT INTO onay_sayac SELECT n FROM s");
    rawExec(raw,
            "INSERT INTO tb_siparis (siparis_no, cari_kodu, cari_isim, kayit_carikodu, plasiyermi, plasiyer_kodu, tarih,"
            " kayit_tarih, kosul_kodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, genel_toplam, onaylanmis,"
            " muhasebe_onay, kilitli, kilit_aciklama)"
            " SELECT (SELECT MAX(siparis_no) FROM tb_siparis) + o.n, c.CARI_KOD, c.CARI_ISIM, c.CARI_KOD, 'H', '',"
            " datetime('now', '-' || (o.n % 48) || ' hours'), datetime('now'), c.KOSUL_KODU, 'Onay ölçümü', 0, 1, 'N',"
            " 'ARAS KARGO', 100 + (o.n * 37 % 9000) / 3.0, 'H', 'H', CASE WHEN o.n % 10 = 0 THEN 'E' ELSE 'H' END,"
            " CASE WHEN o.n % 10 = 0 THEN 'Fiyat kontrolü' ELSE '' END"
            " FROM onay_sayac o JOIN TB_CARISABIT c ON c.rowid = 1 + o.n % (SELECT COUNT(*) FROM TB_CARISABIT)"
            " ORDER BY o.n");
    rawExec(raw,
            "INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, netfiyat, brutfiyat, kdv_orani, DEPO_KODU, sp_not)"
            " SELECT s.siparis_no, k.STOK_KODU, 1 + j.n, 10, 12, 20, 1, ''"
            " FROM tb_siparis s JOIN (SELECT 0 AS n UNION ALL SELECT 1 UNION ALL SELECT 2) j"
            " JOIN TB_STOKSABIT k ON k.rowid = 1 + (s.siparis_no * 3 + j.n) % 1000"
            " WHERE s.siparis_not = 'Onay ölçümü'");
    rawExec(raw, "DROP TABLE temp.onay_sayac");
    rawExec(raw, "COMMIT");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const Secenekler sec = secenekler(5, 5);
    const QString& file = sec.dosya;
    const bool rebuild = sec.yeniden;
    const int turlar = sec.tur;

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, file, rebuild);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 30000);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    temizle(raw);
    hazirla(raw);

    // Sales support signed in.
    TProgramUser u;
    u.KullaniciTipi = 2;
    u.Plasiyermi = QStringLiteral("E");
    u.KullaniciKodu = companydb::kDemoSupportCode.toString();

    // The procedure alone, every column of every row read, as "Kilitliler Gelmesin" asks it.
    DogrudanYordam dogrudan(raw, yordamGovdesi(raw, "ap_BekleyenSiparis"));
    const Params kilit{{QStringLiteral("KILIT"), QStringLiteral("H")}};
    qsizetype hamSatir = 0;
    dogrudan.calistir(kilit);
    std::vector<double> ham;
    for (int i = 0; i < turlar; ++i) ham.push_back(timeMs([&] { hamSatir = dogrudan.calistir(kilit).back(); }));

    // The page as the sales-support page shows it.
    SiparisOnaySayfasi sayfa(db, u, ui);
    sayfa.resize(1280, 700);
    sayfa.show();
    QApplication::processEvents();
    QTableView* grid = sayfa.grid();
    const auto ac = [&] {
        sayfa.yenile(false);
        grid->doItemsLayout();
        grid->viewport()->repaint();
        sayfa.altBilgi()->repaint();
    };
    ac();
    std::vector<double> acilis;
    for (int i = 0; i < turlar; ++i) {
        sayfa.model()->temizle();
        QApplication::processEvents();
        acilis.push_back(timeMs(ac));
    }
    const int satir = sayfa.model()->rowCount();
    double tutar = 0;
    for (int r = 0; r < satir; ++r) tutar += sayfa.model()->sayi(r, QStringLiteral("genel_toplam"));

    // The timer's refresh while a 1 ms timer ticks: the longest gap between two ticks.
    std::vector<double> durma;
    for (int i = 0; i < turlar; ++i) {
        QElapsedTimer saat;
        double son = 0, enUzun = 0;
        QTimer tik;
        tik.setTimerType(Qt::PreciseTimer);
        tik.setInterval(1);
        QObject::connect(&tik, &QTimer::timeout, [&] {
            const double simdi = double(saat.nsecsElapsed()) / 1e6;
            enUzun = std::max(enUzun, simdi - son);
            son = simdi;
        });
        QEventLoop dongu;
        QTimer::singleShot(30, &sayfa, [&] { sayfa.yenile(true); });
        QTimer::singleShot(30 + 400, &dongu, &QEventLoop::quit);
        saat.start();
        tik.start();
        dongu.exec();
        tik.stop();
        durma.push_back(enUzun);
    }

    const double h = median(ham), a = median(acilis);
    out() << "Onay listesi: " << satir << " bekleyen sipariş (doğrudan " << hamSatir << " satır), Tutar toplamı "
          << sayfa.altBilgi()->metin(QStringLiteral("genel_toplam")) << ", alt bilgi adedi "
          << sayfa.altBilgi()->metin(QStringLiteral("siparis_no")) << "\n";
    if (std::abs(sayfa.altBilgi()->deger(QStringLiteral("genel_toplam")) - tutar) > 0.005
        || sayfa.altBilgi()->deger(QStringLiteral("siparis_no")) != satir)
        out() << "  Alt bilgi satırlarla uyuşmuyor!\n";
    out() << "  ap_BekleyenSiparis doğrudan: " << ms(h) << " ms\n";
    out() << "  Liste açılışı (okunmuş, dolmuş, boyanmış): " << ms(a) << " ms (hedef ≤ 300 ms), oran "
          << QString::number(a / h, 'f', 2) << "\n";
    out() << "  Zamanlayıcı yenilemesinde en uzun olay döngüsü duraklaması: " << ms(median(durma)) << " ms (hedef ≤ 100 ms)\n";

    temizle(raw);
    sqlite3_close(raw);
    return 0;
}
