// Benchmark of the banner and footer loaders against the user-interface thread: a small
// generated company database with many valid pictures (by default 300 per banner position and
// 300 footer pictures, JPEG with noise so that decoding costs what real pictures cost), the
// three strips with their picture controls on a shown window, and a 1 ms timer on the
// user-interface thread that records the longest gap between its ticks while the three
// loaders read and decode their lists and hand them over. Each round starts the three loaders
// at once and ends when all three lists are shown; the longest gap of each round is kept.
// Printed: the median and the maximum of the rounds' longest gaps, the same for an idle event
// loop, the median time until all three lists are shown, and whether the longest gap stays
// within 16 ms. On a machine whose processors are busy with other work, the gaps of an idle
// loop show how much of a gap is the system's scheduling; the longest single piece of work
// the user-interface thread did while the loaders ran (wall time and the thread's own
// processor time) shows what the loaders themselves cost it.
//
//   bench_banner [--resim N] [--tur N]

#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "content/banner.h"
#include "content/bannerkutusu.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <time.h>

#include <tuple>

namespace {

using namespace bench;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The longest event the user-interface thread handled, in wall time and in its own
// processor time, while olcuyor is set.
class OlcenUygulama : public QApplication {
public:
    using QApplication::QApplication;
    bool olcuyor = false;
    double enUzunMs = 0, enUzunCpuMs = 0;
    bool notify(QObject* o, QEvent* e) override {
        if (!olcuyor || derinlik > 0) return QApplication::notify(o, e);
        ++derinlik;
        QElapsedTimer t;
        t.start();
        const double cpu = threadCpuMs();
        const bool r = QApplication::notify(o, e);
        enUzunCpuMs = std::max(enUzunCpuMs, threadCpuMs() - cpu);
        enUzunMs = std::max(enUzunMs, double(t.nsecsElapsed()) / 1e6);
        --derinlik;
        return r;
    }

private:
    int derinlik = 0;
};

QByteArray gurultuluJpeg(int w, int h, quint32 tohum) {
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator r(tohum);
    for (int y = 0; y < h; ++y) {
        auto* satir = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) satir[x] = qRgb(int(r.bounded(256)), (x * 255) / w, (y * 255) / h);
    }
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 85);
    return b;
}

// The longest gap between the ticks of a 1 ms timer while bitti() is false.
struct Olcum {
    double enUzunMs = 0;
    double sureMs = 0;
};

template <class Bitti> Olcum olc(Bitti&& bitti) {
    Olcum o;
    QElapsedTimer saat;
    saat.start();
    qint64 onceki = saat.nsecsElapsed();
    QTimer t;
    t.setTimerType(Qt::PreciseTimer);
    t.setInterval(1);
    QEventLoop dongu;
    QObject::connect(&t, &QTimer::timeout, &dongu, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        o.enUzunMs = std::max(o.enUzunMs, double(simdi - onceki) / 1e6);
        onceki = simdi;
        if (bitti()) dongu.quit();
    });
    t.start();
    dongu.exec();
    o.sureMs = double(saat.nsecsElapsed()) / 1e6;
    return o;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    OlcenUygulama app(argc, argv);
    const QString resimSecenegi = secenek("--resim");
    const QString turSecenegi = secenek("--tur");
    const int resim = resimSecenegi.isEmpty() ? 300 : std::max(1, resimSecenegi.toInt());
    const int tur = turSecenegi.isEmpty() ? 9 : std::max(3, turSecenegi.toInt());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("banner.db"));
    companydb::build(file, companydb::DemoSize::tiny());
    const QString baglanti = ConnectionString::embedded(file, QStringLiteral("banner"));
    {
        Database db;
        db.open(ConnectionString::embedded(file, QStringLiteral("bench")));
        Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM TB_BANNER"));
        db.exec(QStringLiteral("DELETE FROM TB_FOOTER"));
        const QString bas = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        const QString bit = QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
        for (int i = 0; i < resim; ++i) {
            for (const char* konum : {"L", "R"})
                db.exec(QStringLiteral("INSERT INTO TB_BANNER (KONUM, RESIM, MARKA, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                                       " VALUES (:K, :R, 'BOSCH', 'A', :B, :E)"),
                        {{QStringLiteral("K"), QString::fromLatin1(konum)},
                         {QStringLiteral("R"), gurultuluJpeg(345, 152, quint32(i * 2 + (konum[0] == 'L')))},
                         {QStringLiteral("B"), bas},
                         {QStringLiteral("E"), bit}});
            db.exec(QStringLiteral("INSERT INTO TB_FOOTER (RESIM, MARKA, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                                   " VALUES (:R, 'CASTROL', 'A', :B, :E)"),
                    {{QStringLiteral("R"), gurultuluJpeg(1200, 54, quint32(100000 + i))},
                     {QStringLiteral("B"), bas},
                     {QStringLiteral("E"), bit}});
        }
        tx.commit();
    }

    SessizUi ui;
    QWidget pencere;
    pencere.resize(1280, 400);
    QTimer tmrSol, tmrSag, tmrFooter;
    for (QTimer* t : {&tmrSol, &tmrSag, &tmrFooter}) t->setInterval(3600000);
    int sayacSol = 0, sayacSag = 0, sayacFooter = 0, tekrarSol = 100, tekrarSag = 100, tekrarFooter = 100;
    const auto bag = [&] { return baglanti; };
    BannerSeridi sol(QStringLiteral("L"), tmrSol, sayacSol, tekrarSol, bag, ui);
    BannerSeridi sag(QStringLiteral("R"), tmrSag, sayacSag, tekrarSag, bag, ui);
    BannerSeridi footer(QString(), tmrFooter, sayacFooter, tekrarFooter, bag, ui);
    auto* dikey = new QVBoxLayout(&pencere);
    auto* ust = new QHBoxLayout;
    auto* kSol = new BannerKutusu(sol, QStringLiteral("imgRightBanner"), &pencere);
    auto* kSag = new BannerKutusu(sag, QStringLiteral("imgLeftBanner"), &pencere);
    for (BannerKutusu* k : {kSol, kSag}) {
        k->setFixedSize(345, 152);
        ust->addWidget(k);
    }
    ust->addStretch(1);
    dikey->addLayout(ust);
    dikey->addStretch(1);
    auto* kFooter = new BannerKutusu(footer, QStringLiteral("imgFooter"), &pencere);
    kFooter->setFixedHeight(54);
    dikey->addWidget(kFooter);
    pencere.show();

    out() << "Resim: " << resim << " sol, " << resim << " sağ banner, " << resim << " footer; tur: " << tur << "\n";
    out().flush();

    // An idle event loop as the yardstick.
    std::vector<double> bos;
    for (int i = 0; i < tur; ++i) {
        int n = 0;
        bos.push_back(olc([&] { return ++n >= 300; }).enUzunMs);
    }

    std::vector<double> bosluk, sure, isDuvar, isCpu;
    for (int i = 0; i < tur + 1; ++i) {
        // Each round loads all three strips again (the counters at their repeat counts).
        for (auto [s, sayac, tekrar] : {std::tuple{&sol, &sayacSol, &tekrarSol}, std::tuple{&sag, &sayacSag, &tekrarSag},
                                        std::tuple{&footer, &sayacFooter, &tekrarFooter}}) {
            *sayac = *tekrar - 1;
            s->tik();
        }
        app.enUzunMs = app.enUzunCpuMs = 0;
        app.olcuyor = true;
        const Olcum o = olc([&] { return !sol.yukleniyor() && !sag.yukleniyor() && !footer.yukleniyor(); });
        // The pictures shown are painted within the round.
        pencere.repaint();
        app.olcuyor = false;
        if (sol.liste().size() != resim || sag.liste().size() != resim || footer.liste().size() != resim) {
            out() << "Eksik liste: " << sol.liste().size() << " / " << sag.liste().size() << " / " << footer.liste().size() << "\n";
            return 1;
        }
        if (i == 0) continue; // warm-up
        bosluk.push_back(o.enUzunMs);
        sure.push_back(o.sureMs);
        isDuvar.push_back(app.enUzunMs);
        isCpu.push_back(app.enUzunCpuMs);
    }

    const double medyan = median(bosluk), enFazla = *std::max_element(bosluk.begin(), bosluk.end());
    out() << "Boş olay döngüsü, en uzun ara: medyan " << ms(median(bos)) << " ms, en fazla "
          << ms(*std::max_element(bos.begin(), bos.end())) << " ms\n";
    out() << "Yükleme sırasında en uzun ara: medyan " << ms(medyan) << " ms, en fazla " << ms(enFazla) << " ms\n";
    out() << "Kullanıcı arayüzü iş parçacığının en uzun tek işi: medyan " << ms(median(isDuvar)) << " ms (işlemci "
          << ms(median(isCpu)) << " ms), en fazla " << ms(*std::max_element(isDuvar.begin(), isDuvar.end())) << " ms (işlemci "
          << ms(*std::max_element(isCpu.begin(), isCpu.end())) << " ms)\n";
    out() << "Üç listenin gösterilmesi: medyan " << ms(median(sure)) << " ms\n";
    out() << "Sınır 16 ms: " << (enFazla <= 16.0 ? "tamam" : "AŞILDI") << "\n";
    out().flush();
    return 0;
}
