// Benchmark of the basket's quick entry on the large generated company database (200 000
// products): 1 000 typed lines (stock codes in lower case and with spaces for their dots and
// dashes, maker codes, OEM numbers and a few unknown codes) read, merged and matched with the
// account's prices and stock (THizliGiris::yukle, ap_HizliGirisBul), as the preview gets them.
// Prints the median; the target is 2 s.
//
//   bench_hizligiris [--dosya FILE] [--yeniden] [--tur N] [--satir N]

#include "basket/hizligiris.h"
#include "bench/benchortak.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/procedure.h"
#include "core/properties.h"

#include <QCoreApplication>
#include <QFile>

namespace {

using namespace bench;

// Line i of the list: a product's code typed one of four ways, or an unknown code.
tablo::Satirlar liste(Database& db, int n) {
    const ResultSet urunler = db.query(
        QStringLiteral("SELECT s.STOK_KODU, IFNULL(s.URETICI_KODU, ''), IFNULL((SELECT MIN(o.OEM_NO) FROM TB_STOKOEM o"
                       " WHERE o.STOK_KODU = s.STOK_KODU), '') FROM TB_STOKSABIT s WHERE s.rowid % 150 = 7 ORDER BY s.rowid LIMIT :N"),
        {{QStringLiteral("N"), n}});
    tablo::Satirlar out;
    for (int i = 0; i < n; ++i) {
        const Row r = urunler.row(i % std::max(1, urunler.rowCount()));
        QString kod;
        switch (i % 5) {
        case 0: kod = r.text(0).toLower(); break;
        case 1: kod = r.text(0).replace(u'.', u' ').replace(u'-', u' '); break;
        case 2: kod = r.text(1).isEmpty() ? r.text(0) : r.text(1); break;
        case 3: kod = r.text(2).isEmpty() ? r.text(0) : r.text(2); break;
        default: kod = QStringLiteral("YOK-%1-X").arg(i); break;
        }
        out << QStringList{kod, QString::number(1 + i % 9)};
    }
    return out;
}

// A large database kept from an older build lacks the key indexes of the codes: they are built
// from this build's schema (once; the file keeps them).
void anahtarIndeksleri(Database& db) {
    QFile f(QStringLiteral(":/companydb/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) return;
    for (QString st : embedded::splitStatements(QString::fromUtf8(f.readAll()))) {
        if (!st.contains(QLatin1String("ANAHTAR ON"))) continue;
        st.replace(QLatin1String("CREATE INDEX "), QLatin1String("CREATE INDEX IF NOT EXISTS "));
        db.exec(st);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Secenekler s = secenekler(3, 7);
    const QString satir = secenek("--satir");
    const int n = satir.isEmpty() ? 1000 : satir.toInt();

    companydb::registerCompanyFunctions();
    Database db;
    buyukVeritabaniAc(db, s.dosya, s.yeniden);
    out() << "Kod anahtarı indeksleri: " << ms(timeMs([&] { anahtarIndeksleri(db); })) << " ms\n";
    TProgramUser user = musteri();
    TProperties props;
    SessizUi ui;
    const tablo::Satirlar tablo = liste(db, n);

    std::vector<double> sureler;
    int bulundu = 0, birden = 0, yok = 0;
    for (int t = 0; t < s.tur; ++t) {
        THizliGiris g(db, user, props, ui);
        sureler.push_back(timeMs([&] { g.yukle(tablo, false); }));
        bulundu = g.sayi(HizliDurum::Bulundu);
        birden = g.sayi(HizliDurum::Birden);
        yok = g.sayi(HizliDurum::Bulunamadi);
    }
    out() << "Hızlı giriş, " << n << " satır eşleştirme (ap_HizliGirisBul): " << ms(median(sureler)) << " ms (hedef 2000 ms)\n"
          << "  bulundu " << bulundu << ", birden fazla " << birden << ", bulunamadı " << yok << "\n";
    return 0;
}
