// Benchmark of the stock movements and the tracking list check on a large generated company
// database (200 000 products), as the demo salesman and the demo customer.
//
// Movements: a year of movements of the product with the most movements this year, from the
// statement the window sends to its rows in hand (TStokHareket::Hareketler) and to the window
// filled ("Stok Hareket" shown with its grid and footer), against the bare indexed query that
// gives the same movements (TBLSTHAR by product and date range, every column read on a raw
// SQLite handle). Medians of warm runs and their ratio to the bare query are printed.
//
// Tracking check: the steps of "Takip Listesi Denetle" (the arrivals read on a thread with a
// connection of its own, the arrivals window built on the window's thread) while a 1 ms timer
// measures the longest stall of the event loop; for the demo customer's list and for an account that tracks 2 000 products (added for
// the run and removed afterwards). Medians of the longest stall are printed.
//
//   bench_hareket [--dosya FILE] [--yeniden] [--tur N]
//   (FILE is kept between runs unless --yeniden)

#include "bench/benchortak.h"
#include "catalogue/hareket.h"
#include "catalogue/hareketpencereleri.h"
#include "catalogue/takip.h"
#include "catalogue/takippencereleri.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/properties.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

using namespace bench;

namespace {

volatile quint64 g_okunan = 0;

// The bare query: the product's movements of the year by the index, every column read.
qsizetype duzSorgu(sqlite3* db, const QString& kod, const QString& bas, const QString& son) {
    static const char* sql = "SELECT * FROM TBLSTHAR WHERE STOK_KODU = ?1 AND STHAR_TARIH >= ?2 AND STHAR_TARIH < ?3 "
                             "ORDER BY STHAR_TARIH, INCKEYNO";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    bindValue(st, 1, kod);
    bindValue(st, 2, bas);
    bindValue(st, 3, son);
    qsizetype n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) g_okunan = g_okunan + quint64(sqlite3_column_bytes(st, c));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// The longest gap between the ticks of a 1 ms timer while the event loop runs f, until f's
// work calls the function it is given.
double enUzunDuraklama(const std::function<void(std::function<void()>)>& f) {
    QElapsedTimer saat;
    double enUzun = 0;
    qint64 onceki = 0;
    QTimer tik;
    tik.setInterval(1);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        enUzun = std::max(enUzun, double(simdi - onceki) / 1e6);
        onceki = simdi;
    });
    saat.start();
    tik.start();
    bool bitti = false;
    QTimer::singleShot(20, [&] { f([&] { QTimer::singleShot(20, [&] { bitti = true; }); }); });
    while (!bitti) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return enUzun;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const Secenekler sec = secenekler(7, 7);
    const QString& file = sec.dosya;
    const bool rebuild = sec.yeniden;
    const int turlar = sec.tur;

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, file, rebuild);
    auto* ham = static_cast<sqlite3*>(db.sqliteHandle());
    TProperties p;

    // ---- movements ----
    const Row yil = db.query(QStringLiteral("SELECT YIL, SIRKET FROM TB_STOKTABLO ORDER BY YIL DESC")).first();
    const QString bas = QStringLiteral("%1-01-01").arg(yil.integer(0));
    const QString son = QStringLiteral("%1-01-01").arg(yil.integer(0) + 1);
    const Row enCok = db.query(QStringLiteral("SELECT STOK_KODU, COUNT(*) FROM TBLSTHAR WHERE STHAR_TARIH >= :B AND STHAR_TARIH < :S "
                                              "GROUP BY STOK_KODU ORDER BY 2 DESC LIMIT 1"),
                               {{QStringLiteral("B"), bas}, {QStringLiteral("S"), son}})
                          .first();
    const QString kod = enCok.text(0);
    out() << "En çok hareketli ürün: " << kod << ", " << enCok.integer(1) << " hareket (" << yil.text(0) << ")\n";

    TProgramUser plasiyer;
    plasiyer.KullaniciTipi = 1;
    plasiyer.Plasiyermi = QStringLiteral("E");
    plasiyer.PlasiyerKodu = companydb::kDemoSalesmanCode.toString();
    plasiyer.CariKodu = companydb::kDemoCustomerCode.toString();
    TStokHareket hareket(db, plasiyer, p, TStokHareket::Tur::Tum);
    hareket.setUrun(kod, kod);

    std::vector<double> duz, program, pencere;
    int satir = 0;
    qsizetype duzSatir = 0;
    duzSatir = duzSorgu(ham, kod, bas, son);
    satir = hareket.Hareketler(yil.text(1)).rowCount();
    for (int i = 0; i < turlar; ++i) {
        duz.push_back(timeMs([&] { duzSatir = duzSorgu(ham, kod, bas, son); }));
        program.push_back(timeMs([&] { satir = hareket.Hareketler(yil.text(1)).rowCount(); }));
        pencere.push_back(timeMs([&] {
            TfrmTumStokHareket w(db, plasiyer, p, ui);
            w.ac(kod, kod);
            w.show();
            QApplication::processEvents();
        }));
    }
    out() << "Yıllık hareket (" << satir << " satır, çıplak sorgu " << duzSatir << "): çıplak indeksli sorgu " << ms(median(duz))
          << " ms, ap_GetStokHareket " << ms(median(program)) << " ms (oran "
          << QString::number(median(program) / median(duz), 'f', 1) << "), pencere dolu " << ms(median(pencere))
          << " ms (sınır 200 ms)\n";
    out().flush();

    // ---- tracking check ----
    // What "Takip Listesi Denetle" does: the arrivals read off the window's thread, then the
    // arrivals window built over them.
    TakipDenetimi denetim;
    const auto denetle = [&](const TProgramUser& u) {
        return [&db, &ui, &u, &denetim](std::function<void()> bitince) {
            denetim.baslat(
                db.connectionString(), u.CariKodu,
                [&db, &ui, &u, bitince](const ResultSet& gelenler) {
                    if (!gelenler.empty()) {
                        TTakipListesi takip(db, u, ui);
                        TfrmTakipListesi dlg(takip, gelenler);
                        ui.DialogAc(dlg);
                    }
                    bitince();
                },
                [bitince](const QString& hata) {
                    out() << "Denetim hatası: " << hata << "\n";
                    bitince();
                });
        };
    };
    TProgramUser musteriOturumu = musteri();
    std::vector<double> kucuk;
    for (int i = 0; i < turlar; ++i) kucuk.push_back(enUzunDuraklama(denetle(musteriOturumu)));
    out() << "Takip listesi denetimi (demo müşteri, "
          << db.query(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE CARI_KODU = :C"),
                      {{QStringLiteral("C"), musteriOturumu.CariKodu}})
                 .first()
                 .integer(0)
          << " ürün): en uzun duraklama " << ms(median(kucuk)) << " ms (sınır 100 ms)\n";

    TProgramUser buyuk = musteri();
    buyuk.CariKodu = QStringLiteral("120.01.BENCH");
    db.exec(QStringLiteral("DELETE FROM tb_stoktakiplistesi WHERE CARI_KODU = :C"), {{QStringLiteral("C"), buyuk.CariKodu}});
    db.exec(QStringLiteral("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) SELECT :C, STOK_KODU, 2 FROM TB_STOKSABIT "
                           "WHERE rowid % 100 = 7 LIMIT 2000"),
            {{QStringLiteral("C"), buyuk.CariKodu}});
    std::vector<double> iriList, sorgu;
    for (int i = 0; i < turlar; ++i) {
        iriList.push_back(enUzunDuraklama(denetle(buyuk)));
        sorgu.push_back(timeMs([&] { TTakipListesi(db, buyuk, ui).Gelenler(); }));
    }
    const qint64 gelen = TTakipListesi(db, buyuk, ui).Gelenler().rowCount();
    db.exec(QStringLiteral("DELETE FROM tb_stoktakiplistesi WHERE CARI_KODU = :C"), {{QStringLiteral("C"), buyuk.CariKodu}});
    out() << "Takip listesi denetimi (2000 ürün, " << gelen << " gelen): en uzun duraklama " << ms(median(iriList))
          << " ms (sınır 100 ms), gelenlerin sorgusu " << ms(median(sorgu)) << " ms\n";
    return 0;
}
