// Benchmark of the back office's lists of open order balances on the large generated company
// database: the request list ("Sipariş Bakiye İşlemleri"), "Sevke Hazır" and "Sevk
// Edilemeyen", each opened as the sales-support page opens it ("Yenile": the procedure run,
// the model filled, the grid laid out and painted) against the rows of its procedure read
// directly on the raw SQLite handle. Prints the medians and the ratio. The large database is
// copied first (the lists only read, but the procedures and the index of this build are put
// into the copy), so the shared file is left as it is.
//
//   bench_kapatma [--dosya FILE] [--yeniden] [--tur N]

#include "bench/benchortak.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/sqlitefunctions.h"
#include "core/session/programuser.h"
#include "orders/sevkhazir.h"
#include "orders/siparisbakiyeislem.h"
#include "ui/grid/resultsetmodel.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTableView>

#include <sqlite3.h>

namespace {

using namespace bench;

// One list: its page opened, and its procedure read directly.
template <class Sayfa>
void olc(const char* ad, const char* yordam, Sayfa& sayfa, QTableView* grid, ResultSetModel* model, sqlite3* raw, int turlar) {
    DogrudanYordam dogrudan(raw, yordamGovdesi(raw, yordam));
    qsizetype hamSatir = 0;
    dogrudan.calistir({});
    std::vector<double> ham;
    for (int i = 0; i < turlar; ++i) ham.push_back(timeMs([&] { hamSatir = dogrudan.calistir({}).back(); }));

    sayfa.resize(1280, 700);
    sayfa.show();
    QApplication::processEvents();
    const auto ac = [&] {
        sayfa.yenile();
        grid->doItemsLayout();
        grid->viewport()->repaint();
    };
    ac();
    std::vector<double> acilis;
    for (int i = 0; i < turlar; ++i) {
        model->temizle();
        QApplication::processEvents();
        acilis.push_back(timeMs(ac));
    }
    const double h = median(ham), a = median(acilis);
    out() << ad << ": " << model->rowCount() << " satır (doğrudan " << hamSatir << ")\n";
    out() << "  " << yordam << " doğrudan: " << ms(h) << " ms\n";
    out() << "  Liste açılışı (okunmuş, dolmuş, boyanmış): " << ms(a) << " ms (hedef ≤ 200 ms), oran "
          << QString::number(a / std::max(h, 0.001), 'f', 2) << "\n";
    out().flush();
    sayfa.hide();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const Secenekler sec = secenekler(5, 7);

    // The lists are measured on a copy of the shared large database.
    const QString kopya = QDir::temp().filePath(QStringLiteral("torvala-bench-kapatma.db"));
    if (sec.yeniden || !QFileInfo::exists(sec.dosya)) {
        Database uretim;
        buyukVeritabaniAc(uretim, sec.dosya, sec.yeniden);
    }
    QFile::remove(kopya);
    if (!QFile::copy(sec.dosya, kopya)) {
        out() << "Kopyalanamadı: " << sec.dosya << "\n";
        return 1;
    }

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, kopya, false);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(kopya.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 30000);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    // A file built before the open lines had their own index gets it now.
    rawExec(raw,
            "CREATE INDEX IF NOT EXISTS IX_TBLSIPATRA_ACIK ON TBLSIPATRA (STHAR_ACIKLAMA, FISNO, STRA_SIPKONT)"
            " WHERE STHAR_HTUR = 'H' AND STHAR_GCKOD = 'C'");
    rawExec(raw, "ANALYZE");

    // Sales support signed in.
    TProgramUser u;
    u.KullaniciTipi = 2;
    u.Plasiyermi = QStringLiteral("E");
    u.KullaniciKodu = companydb::kDemoSupportCode.toString();
    u.PlasiyerKodu = u.KullaniciKodu;

    {
        SiparisBakiyeIslemSayfasi sayfa(db, u, ui);
        olc("Sipariş Bakiye İşlemleri", "ap_SiparisBakiyeIslemleri", sayfa, sayfa.grid(), sayfa.model(), raw, sec.tur);
    }
    {
        SevkListesiSayfasi sayfa(db, TSevkListesi::Tur::SevkeHazir);
        olc("Sevke Hazır", "ap_SevkeHazirStok", sayfa, sayfa.grid(), sayfa.model(), raw, sec.tur);
    }
    {
        SevkListesiSayfasi sayfa(db, TSevkListesi::Tur::SevkEdilemeyen);
        olc("Sevk Edilemeyen", "ap_SevkEdilemeyenStok", sayfa, sayfa.grid(), sayfa.model(), raw, sec.tur);
    }

    sqlite3_close(raw);
    db.close();
    QFile::remove(kopya);
    return 0;
}
