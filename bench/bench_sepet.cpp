// Benchmark of the basket page on the large generated company database (200 000 products),
// signed in as the demo customer with 1 000 basket lines: the basket refresh (actSepetOpen
// until the grid holds the lines and the totals are shown) against the body of ap_Sepet run
// statement by statement on the raw SQLite handle of a second connection (same functions,
// same parameter values, every column of every row read). Prints both medians and their
// ratio; also the refresh with the attainable totals group shown.
//
//   bench_sepet [--dosya FILE] [--yeniden] [--tur N] [--satir N]
//   (FILE is kept between runs unless --yeniden; its basket lines of the demo customer are
//   replaced on every run)

#include "basket/sepetmodeli.h"
#include "basket/sepetsayfasi.h"
#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/generator.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "core/db/procedure.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>

namespace {

using namespace bench;

// Replaces the demo customer's basket with n lines of different products (every seventh
// unmarked), as the add dialog writes them.
void sepetiDoldur(Database& db, const TProgramUser& u, int n) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), u.CariKodu}});
    const ResultSet urunler =
        db.query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT :N"), {{QStringLiteral("N"), n * 97}});
    int i = 0;
    for (int r = 0; r < urunler.rowCount() && i < n; r += 97, ++i) {
        db.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                               " cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) VALUES (:C, :S, :M, 'H', '', 1, 0, :C, '', 0, :O)"),
                {{QStringLiteral("C"), u.CariKodu},
                 {QStringLiteral("S"), urunler.row(r).text(0)},
                 {QStringLiteral("M"), 1 + i % 12},
                 {QStringLiteral("O"), i % 7 == 6 ? 0 : 1}});
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QStringList args = app.arguments();
    QString file = secenek("--dosya");
    if (file.isEmpty()) file = QStringLiteral("bench-buyuk.db");
    const bool rebuild = args.contains(QStringLiteral("--yeniden"));
    const int turlar = std::max(7, secenek("--tur").toInt());
    const int satirSayisi = secenek("--satir").isEmpty() ? 1000 : std::max(1, secenek("--satir").toInt());

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, file, rebuild);

    TProperties p;
    TProgramUser u = musteri();
    sepetiDoldur(db, u, satirSayisi);

    SepetSayfasi sayfa(db, p, u, ui);
    sayfa.resize(1280, 800);
    sayfa.show();
    QApplication::processEvents();
    QAction* yenile = sayfa.findChild<QAction*>(QStringLiteral("actSepetOpen"));
    auto* genelToplam = sayfa.findChild<QLineEdit*>(QStringLiteral("numGenelToplam"));
    QTableView* grid = sayfa.grid();
    if (!yenile || !genelToplam || !grid) {
        out() << "Sepet sayfasının denetimleri bulunamadı\n";
        return 1;
    }

    // actSepetOpen to a painted grid holding the lines with the totals shown.
    int satirEkran = 0;
    QString toplamMetni;
    const auto sayfadaYenile = [&] {
        yenile->trigger();
        grid->viewport()->repaint();
        QApplication::processEvents();
        satirEkran = sayfa.model()->rowCount();
        toplamMetni = genelToplam->text();
    };

    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    DogrudanYordam dogrudan(raw, yordamGovdesi(raw, "ap_Sepet"));
    const Params params{{QStringLiteral("CARIKOD"), u.CariKodu},
                        {QStringLiteral("PLASIYERMI"), u.Plasiyermi},
                        {QStringLiteral("PLASIYERKODU"), u.PlasiyerKodu},
                        {QStringLiteral("TERMINALNO"), u.TerninalNo},
                        {QStringLiteral("TUMU"), true}};

    std::vector<double> ekran, sqlite, katman;
    qsizetype satirSqlite = 0;
    sayfadaYenile(); // warm-up: statements prepared, pages read once
    dogrudan.calistir(params);
    for (int i = 0; i < turlar; ++i) {
        ekran.push_back(timeMs(sayfadaYenile));
        sqlite.push_back(timeMs([&] {
            // The lines come before the final row of the outputs.
            const std::vector<qsizetype> n = dogrudan.calistir(params);
            satirSqlite = n.size() >= 2 ? n[n.size() - 2] : 0;
        }));
        katman.push_back(timeMs([&] { db.call(QStringLiteral("ap_Sepet"), params); }));
    }
    const double e = median(ekran), s = median(sqlite);
    out() << "Sepet yenileme (" << satirEkran << " satır; doğrudan " << satirSqlite << "; Genel Toplam " << toplamMetni
        << "): actSepetOpen → tablo ve toplamlar " << ms(e) << " ms, doğrudan SQLite " << ms(s) << " ms, oran "
        << QString::number(e / s, 'f', 2) << " (hedef ≤ 150 ms)\n";
    out() << "    ayrıntı: Database::call(ap_Sepet) " << ms(median(katman)) << " ms\n";
    out().flush();

    // With the attainable totals group shown, ap_SepetKarsilanabilirTutar runs too.
    p.gorunum.SepetKarsilanabilir = true;
    SepetSayfasi karsilanabilir(db, p, u, ui);
    QAction* yenile2 = karsilanabilir.findChild<QAction*>(QStringLiteral("actSepetOpen"));
    std::vector<double> ikili;
    yenile2->trigger();
    for (int i = 0; i < turlar; ++i) ikili.push_back(timeMs([&] {
        yenile2->trigger();
        QApplication::processEvents();
    }));
    out() << "Karşılanabilir toplamlarla yenileme: " << ms(median(ikili)) << " ms (numKToplam "
        << karsilanabilir.findChild<QLineEdit*>(QStringLiteral("numKToplam"))->text() << ")\n";
    sqlite3_close(raw);
    return 0;
}
