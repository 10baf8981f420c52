// The report engine on a long account statement: 20 000 movements filled into the template,
// laid out and broken into pages (what the user waits for before the preview shows), and the
// whole PDF written. Prints medians and the page count.
//
//   bench_rapor [--satir 20000] [--tur 5] [--genel]
//
// --genel lays every row out through QTextDocument (Rapor::setHizliDizgi(false)), for comparing
// the time and the page count with the engine's own row layout.

#include "benchortak.h"
#include "ui/rapor/rapor.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTemporaryDir>

namespace {

using namespace bench;

// Report template the engine fills: the frxCariHareket section repeats once per row, and Sayfa and
// ToplamSayfa are page placeholders; it is written to a temporary file below because Rapor is
// built from a path.
const char* const kSablon = R"(<style>
body { font-size: 8pt; }
th { text-align: left; border-bottom: 1px solid black; white-space: nowrap; }
.tutar { text-align: right; white-space: nowrap; }
</style>
<header><p><b>{{FirmaUnvan}}</b></p><p>Kod : {{CariKod}} &nbsp; Sayın : {{CariIsim}}</p></header>
<main><table width="100%" cellspacing="0" cellpadding="2">
<thead><tr><th>Tarih</th><th>Fiş No</th><th>Açıklama</th><th>Vade Tarihi</th>
<th class="tutar">Borç</th><th class="tutar">Alacak</th><th class="tutar">Bakiye</th></tr></thead>
{{#frxCariHareket}}<tr><td>{{TARIH}}</td><td>{{BELGE_NO}}</td><td>{{ACIKLAMA}}</td><td>{{VADE_TARIHI}}</td>
<td class="tutar">{{BORC}}</td><td class="tutar">{{ALACAK}}</td><td class="tutar">{{BAKIYE}}</td></tr>
{{/frxCariHareket}}</table></main>
<footer><p align="center">Sayfa {{Sayfa}} / {{ToplamSayfa}}</p></footer>
)";

// Builds n synthetic movements with a running balance: rows where i % 3 is nonzero are debits of i
// * 1.25, the others credits of i * 2.5, so i = 1, 2, 3 give balances 1.25, 3.75 and -3.75.
QList<QVariantMap> hareketler(int n) {
    QList<QVariantMap> rows;
    rows.reserve(n);
    double bakiye = 0;
    for (int i = 1; i <= n; ++i) {
        const double borc = (i % 3) ? i * 1.25 : 0, alacak = (i % 3) ? 0 : i * 2.5;
        bakiye += borc - alacak;
        // Every 50th row carries a long description, so some rows may wrap onto two lines and
        // change the page breaks; both dates cycle through 365 days.
        rows.append({{QStringLiteral("TARIH"), QDate(2024, 1, 1).addDays(i % 365)},
                     {QStringLiteral("BELGE_NO"), QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0'))},
                     {QStringLiteral("ACIKLAMA"),
                      (i % 50) ? QStringLiteral("Satış faturası")
                               : QStringLiteral("İade faturası, kısmi iade; açıklama iki satıra sarar mı diye uzun tutulmuş bir metin")},
                     {QStringLiteral("VADE_TARIHI"), QDate(2024, 2, 1).addDays(i % 365)},
                     {QStringLiteral("BORC"), borc},
                     {QStringLiteral("ALACAK"), alacak},
                     {QStringLiteral("BAKIYE"), bakiye}});
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QStringList args = app.arguments();
    // With no --satir the default is 20 000; a given value is clamped to at least 1, so a
    // non-numeric value becomes 1.
    const int satir = secenek("--satir").isEmpty() ? 20000 : std::max(1, secenek("--satir").toInt());
    // Without --tur, toInt yields 0 and the count becomes 3; larger values are used as given.
    const int turlar = std::max(3, secenek("--tur").toInt());
    const bool genel = args.contains(QStringLiteral("--genel"));

    QTemporaryDir dir;
    const QString sablon = dir.filePath(QStringLiteral("ekstre.html"));
    {
        QFile f(sablon);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(kSablon);
    }
    SessizUi ui;
    // The rows are built once, outside the timed rounds, so the timings cover only the engine's
    // work.
    const QList<QVariantMap> rows = hareketler(satir);
    const RaporBicimleri bicim = {{QStringLiteral("TARIH"), RaporBicim::Tarih},
                                  {QStringLiteral("VADE_TARIHI"), RaporBicim::Tarih},
                                  {QStringLiteral("BORC"), RaporBicim::Para},
                                  {QStringLiteral("ALACAK"), RaporBicim::Para},
                                  {QStringLiteral("BAKIYE"), RaporBicim::Para}};

    std::vector<double> doldur, hazirla, pdf;
    int sayfa = 0;
    bool hizli = false;
    // Each round builds a fresh Rapor, so no filled or laid-out state carries over between rounds;
    // the page count and layout flag are taken from the last round.
    for (int t = 0; t < turlar; ++t) {
        Rapor r(sablon, ui);
        // With --genel the engine's own row layout is turned off, so every row goes through
        // QTextDocument instead.
        r.setHizliDizgi(!genel);
        r.setDegisken(QStringLiteral("FirmaUnvan"), QStringLiteral("MERİVAN OTOMOTİV"));
        r.setDegisken(QStringLiteral("CariKod"), QStringLiteral("120.01.001"));
        r.setDegisken(QStringLiteral("CariIsim"), QStringLiteral("Usta Oto Servis"));
        // Filling the rows and preparing the pages are timed separately; the printed total is the
        // sum of the two medians, not the median of per-round sums.
        doldur.push_back(timeMs([&] { r.setSatirlar(QStringLiteral("frxCariHareket"), rows, bicim); }));
        hazirla.push_back(timeMs([&] { r.hazirla(); }));
        sayfa = r.sayfaSayisi();
        hizli = r.hizliDizildi();
        // The PDF is written only in the first round, so its time is a single measurement rather
        // than a median.
        if (t == 0) pdf.push_back(timeMs([&] { r.pdfYaz(dir.filePath(QStringLiteral("ekstre.pdf"))); }));
    }
    out() << "Cari hesap dökümü, " << satir << " hareket, " << sayfa << " sayfa, "
          << (hizli ? "satırlar motorca dizildi" : "satırlar QTextDocument ile dizildi") << ": satırlar " << ms(median(doldur))
          << " ms, hazırlık (şablon + dizgi + sayfalama) " << ms(median(hazirla)) << " ms, toplam "
          << ms(median(doldur) + median(hazirla)) << " ms (hedef < 2000 ms); PDF yazımı " << ms(pdf.front()) << " ms\n";
    out().flush();
    return 0;
}
