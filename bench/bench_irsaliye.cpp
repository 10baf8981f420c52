// Benchmark of merging order balances into an ERP waybill on the large generated company
// database: 100 open balance lines of one ERP order made into one waybill through the waybill
// dialog's logic (the account check, number, header with the order's explanations, the lines
// written by the ERP gateway with their order lines counted as delivered, the temporary order
// lines removed, save and commit), against the same writes done directly on the raw SQLite
// handle of a second connection in one write transaction (committed as the program commits:
// WAL with synchronous=NORMAL). Also the reading of the 100 lines ("Stokları Getir") against
// the bare join. The balances are opened again before every run, outside the timing. Prints
// the medians and their ratios.
//
//   bench_irsaliye [--dosya FILE] [--yeniden] [--tur N]

#include "bench/benchortak.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/datamodule.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/text.h"
#include "orders/acikkalem.h"
#include "orders/aktarim.h"
#include "orders/erp/erpbelgeyazici.h"
#include "orders/siparisbirlestirme.h"

#include <QCoreApplication>

#include <sqlite3.h>

namespace {

using namespace bench;

// The number of open lines each bench order gets. It is the LIMIT ?6 in hazirla.
constexpr int kSatir = 100;
// The program path merges the first order and Dogrudan merges the second, so the two never deliver
// each other's balances. The BNC prefix lets every LIKE 'BNC%' cleanup find them.
const char* const kProgramSiparisi = "BNC000000000001";
const char* const kDogrudanSiparis = "BNC000000000002";

// The waybills that delivered the bench's orders, inside the caller's transaction.
void irsaliyeleriSil(sqlite3* raw) {
    // Finds the waybill numbers through the TBLSTHAR lines that reference BNC orders, so the
    // extension and header rows must go first. Deleting the lines first would leave those headers
    // with nothing to match them.
    rawExec(raw,
            "DELETE FROM TBLFATUEK WHERE FKOD = '3' AND FATIRSNO IN (SELECT FISNO FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'"
            " AND STHAR_SIPNUM LIKE 'BNC%')");
    rawExec(raw,
            "DELETE FROM TBLFATUIRS WHERE FTIRSIP = '3' AND FATIRS_NO IN (SELECT FISNO FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'"
            " AND STHAR_SIPNUM LIKE 'BNC%')");
    rawExec(raw, "DELETE FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3' AND STHAR_SIPNUM LIKE 'BNC%'");
}

// Removes the bench's orders and the waybills that delivered them, also those an interrupted
// run left.
void temizle(sqlite3* raw) {
    // BEGIN IMMEDIATE takes the write lock at the start, and the whole cleanup commits as one
    // step.
    rawExec(raw, "BEGIN IMMEDIATE");
    irsaliyeleriSil(raw);
    rawExec(raw, "DELETE FROM TBLSIPATRA WHERE FISNO LIKE 'BNC%'");
    rawExec(raw, "DELETE FROM TBLSIPAMAS WHERE FATIRS_NO LIKE 'BNC%'");
    rawExec(raw, "DELETE FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO LIKE 'BNC%'");
    rawExec(raw, "DELETE FROM tb_siparis_temp WHERE siparis_no IN (990001, 990002)");
    rawExec(raw, "COMMIT");
}

// Two ERP orders of the demo customer with 100 open lines each on products in stock.
void hazirla(sqlite3* raw, int sube, int depo) {
    rawExec(raw, "BEGIN IMMEDIATE");
    Ham ust(raw,
            "INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA)"
            " VALUES (?1, '6', ?2, ?3, datetime('now'), 2, ?4)");
    Ham ek(raw,
           "INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK4, ACIK8)"
           " VALUES (?1, '6', ?2, ?3, 'BVAR', 'ARAS KARGO', 'Ölçüm')");
    // Each line has quantity 3 and nothing delivered yet (FIRMA_DOVTUT 0). Its net price is 80 %
    // of SATIS_FIAT1. Its line number comes from ROW_NUMBER, 1 to 100, and STHAR_ACIKLAMA carries
    // the account code. Only depot rows holding at least 3 qualify.
    Ham satir(raw,
              "INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK,"
              " STHAR_GCMIK2, STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_SATISK, STHAR_SATISK2,"
              " STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, STHAR_ODEGUN)"
              " SELECT ?1, ?2, ?3, '6', d.STOK_KODU, datetime('now'), 3, 3, 'C', 'H', ROUND(s.SATIS_FIAT1 * 0.8, 2),"
              " s.SATIS_FIAT1, 0.0001, 10, ?4, ?4, ROW_NUMBER() OVER (ORDER BY d.STOK_KODU), 0, 30"
              " FROM TB_STOKDEPO d JOIN TB_STOKSABIT s ON s.STOK_KODU = d.STOK_KODU"
              " WHERE d.DEPO_KODU = ?2 AND d.BAKIYE >= 3 AND s.SATIS_FIAT1 > 0 AND instr(d.STOK_KODU, '_K') = 0"
              " AND (s.rowid % 2) = ?5 ORDER BY d.STOK_KODU LIMIT ?6");
    Ham temp(raw,
             "INSERT OR REPLACE INTO tb_siparis_temp (siparis_no, stok_kodu, miktar)"
             " SELECT ?1, STOK_KODU, 3 FROM TBLSIPATRA WHERE FISNO = ?2");
    const QString cari = companydb::kDemoCustomerCode.toString();
    // i serves both as the offset of the temp order number and as the rowid parity of the order's
    // products.
    int i = 0;
    for (const char* no : {kProgramSiparisi, kDogrudanSiparis}) {
        const QString n = QString::fromLatin1(no);
        ust.calistir(sube, n, cari, QString::number(990001 + i));
        ek.calistir(sube, n, cari);
        satir.calistir(sube, depo, n, cari, i, kSatir);
        temp.calistir(990001 + i, n);
        ++i;
    }
    rawExec(raw, "COMMIT");
}

// Every balance open again, the waybills made of them gone.
void yenidenAc(sqlite3* raw) {
    // Resetting FIRMA_DOVTUT to 0 makes every line's open quantity STHAR_GCMIK - FIRMA_DOVTUT
    // equal to 3 again. The temp rows are rebuilt from the header's ACIKLAMA.
    rawExec(raw, "BEGIN IMMEDIATE");
    irsaliyeleriSil(raw);
    rawExec(raw, "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 0 WHERE FISNO LIKE 'BNC%'");
    rawExec(raw,
            "INSERT OR REPLACE INTO tb_siparis_temp (siparis_no, stok_kodu, miktar) SELECT CAST(m.ACIKLAMA AS INTEGER),"
            " t.STOK_KODU, 3 FROM TBLSIPATRA t JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO WHERE t.FISNO LIKE 'BNC%'");
    rawExec(raw, "COMMIT");
}

// The yardstick: the waybill's writes done directly, the order's lines read once.
class Dogrudan {
public:
    // All statements are prepared once here, so each timed irsaliye pays only for binding,
    // stepping and committing.
    explicit Dogrudan(sqlite3* raw)
        : m_raw(raw),
          m_numara(raw, "UPDATE TBLERPSERI SET SON_NO = SON_NO + 1 WHERE SERI = 'A' AND BELGE_TIPI = 2 RETURNING SON_NO"),
          m_kalemler(raw,
                     "SELECT t.STOK_KODU, t.STHAR_GCMIK - t.FIRMA_DOVTUT, t.STHAR_BF, t.STHAR_NF, t.STRA_SIPKONT,"
                     " t.DEPO_KODU, t.SUBE_KODU, t.STHAR_ACIKLAMA, m.ACIKLAMA FROM TBLSIPATRA t"
                     " JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP"
                     " WHERE t.FISNO = ?1 AND t.STHAR_HTUR = 'H' ORDER BY t.INCKEYNO DESC"),
          m_stok(raw, "SELECT KDV_ORANI, SAT_DOV_TIP, DOV_SATFIAT FROM TBLSTSABIT WHERE STOK_KODU = ?1"),
          m_ust(raw,
                "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, BRUTTUTAR, KDV, GENELTOPLAM,"
                " KDV_DAHILMI, FATKALEM_ADEDI, KAYITTARIHI) VALUES (?1, '3', ?2, ?3, date('now'), ?4, ?5, ?6, 'H', ?7,"
                " datetime('now'))"),
          m_ek(raw,
               "INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK4, ACIK8)"
               " SELECT ?1, '3', ?2, ?3, ACIK1, ACIK4, ACIK8 FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO = ?4"),
          m_satir(raw,
                  "INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_BGTIP, STOK_KODU, STHAR_TARIH,"
                  " STHAR_GCMIK, STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_KDV, STHAR_ACIKLAMA, STHAR_CARIKOD,"
                  " STHAR_SIPNUM, STRA_SIPKONT, IRSALIYE_NO, STHAR_DOVTIP, STHAR_DOVFIAT, SIRA) VALUES (?1, ?2, ?3, '3',"
                  " 'I', ?4, date('now'), ?5, 'C', 'I', ?6, ?7, ?8, ?9, ?9, ?10, ?11, ?3, ?12, ?13, ?14)"),
          m_teslim(raw,
                   "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + ?1 WHERE FISNO = ?2 AND STRA_SIPKONT = ?3"
                   " AND STHAR_ACIKLAMA = ?4 AND STHAR_FTIRSIP = '6' AND STHAR_GCKOD = 'C' AND STHAR_HTUR = 'H'"
                   " AND STHAR_GCMIK - FIRMA_DOVTUT >= ?1 - 0.000001"),
          m_temp(raw, "DELETE FROM tb_siparis_temp WHERE siparis_no = ?1 AND stok_kodu = ?2") {}

    void irsaliye(const QString& siparis) {
        rawExec(m_raw, "BEGIN IMMEDIATE");
        sqlite3_stmt* n = m_numara.bagla();
        sqlite3_step(n);
        // The waybill number is "A" followed by the counter padded to 14 digits: 57 becomes
        // A00000000000057.
        const QString no = QStringLiteral("A") + QString::number(sqlite3_column_int64(n, 0)).rightJustified(14, u'0');
        sqlite3_reset(n);
        struct Satir {
            QString stok;
            double miktar, brut, net;
            qint64 kont, depo;
        };
        std::vector<Satir> satirlar;
        // hazirla writes the same branch and account on every line of an order, and the header
        // join gives the same ACIKLAMA for all of them, so the last row's values stand for the
        // whole order.
        qint64 sube = 0;
        QString cari, sirketSiparisi;
        sqlite3_stmt* k = m_kalemler.bagla(siparis);
        while (sqlite3_step(k) == SQLITE_ROW) {
            // Column 1 is the open quantity. Column 7 is STHAR_ACIKLAMA, where hazirla stored the
            // account code.
            satirlar.push_back({rawValue(k, 0).toString(), sqlite3_column_double(k, 1), sqlite3_column_double(k, 2),
                                sqlite3_column_double(k, 3), sqlite3_column_int64(k, 4), sqlite3_column_int64(k, 5)});
            sube = sqlite3_column_int64(k, 6);
            cari = rawValue(k, 7).toString();
            sirketSiparisi = rawValue(k, 8).toString();
        }
        // The statements are reset rather than finalized, so the next run can bind them again.
        sqlite3_reset(k);
        double brut = 0, net = 0, kdv = 0;
        int sira = 0;
        for (const Satir& s : satirlar) {
            // Looks up each product's VAT rate and currency fields in TBLSTSABIT, one query per
            // line.
            sqlite3_stmt* st = m_stok.bagla(s.stok);
            sqlite3_step(st);
            const double oran = sqlite3_column_double(st, 0);
            const qint64 dovTip = sqlite3_column_int64(st, 1);
            const double dovFiat = sqlite3_column_double(st, 2);
            sqlite3_reset(st);
            // For quantity 3, net price 80 and a rate of 20, net grows by 240 and kdv by 48, and
            // the header's total adds 288.
            brut += s.miktar * s.brut;
            net += s.miktar * s.net;
            kdv += s.miktar * s.net * oran / 100;
            m_satir.calistir(sube, s.depo, no, s.stok, s.miktar, s.net, s.brut, oran, cari, siparis, s.kont, dovTip, dovFiat, ++sira);
            // Adds the delivered quantity only to the order line with this number and account
            // whose open quantity still covers it, allowing a 0.000001 tolerance.
            m_teslim.calistir(s.miktar, siparis, s.kont, cari);
            m_temp.calistir(sirketSiparisi.toLongLong(), s.stok);
        }
        // The header goes last because its totals and line count are known only after the loop.
        m_ust.calistir(sube, no, cari, brut, kdv, net + kdv, int(satirlar.size()));
        // Copies the order extension's ACIK1, ACIK4 and ACIK8 onto the waybill's extension row
        // (FKOD '3').
        m_ek.calistir(sube, no, cari, siparis);
        rawExec(m_raw, "COMMIT");
    }

private:
    sqlite3* m_raw;
    Ham m_numara, m_kalemler, m_stok, m_ust, m_ek, m_satir, m_teslim, m_temp;
};

} // namespace

int main(int argc, char** argv) {
    companydb::registerCompanyFunctions();
    QCoreApplication app(argc, argv);
    const Secenekler s = secenekler(5, 11);

    SessizUi ui;
    Ui::setCurrent(&ui);
    TProperties p;
    TDataListeModul data(p);
    // The data module's company connection is the one benchmarked, so TSiparisBirlestirme, built
    // on data, works on the same connection.
    Database& db = data.dbSirket;
    buyukVeritabaniAc(db, s.dosya, s.yeniden);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(s.dosya.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // The second connection waits up to 30 s for locks held by the Database connection.
    sqlite3_busy_timeout(raw, 30000);
    rawExec(raw, "PRAGMA synchronous=NORMAL");
    // The second connection gets the same SQL functions registered, under the name MERIVAN.
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));

    p.AktarimSirketi = db.query(QStringLiteral("SELECT vtsunucu_dbase FROM tb_ayarlar")).first().text(0);
    p.SeriNo = QStringLiteral("A");
    // Series 'A' with automatic numbering is the same series whose TBLERPSERI counter Dogrudan
    // advances.
    p.SeriOtomatik = true;
    TProgramUser u;
    u.KullaniciTipi = 2;
    u.Plasiyermi = QStringLiteral("E");
    u.PlasiyerKodu = u.KullaniciKodu = companydb::kDemoSalesmanCode.toString();
    const Row pls = db.query(QStringLiteral("SELECT NETSISADI, NETSISFIFRE FROM tb_plasiyer WHERE PLASIYER_KODU = :K"),
                             {{QStringLiteral("K"), u.PlasiyerKodu}})
                        .first();
    u.TicarisetUser = pls.text(QStringLiteral("NETSISADI"));
    u.TicarisetPassword = Kod64Coz(pls.text(QStringLiteral("NETSISFIFRE")));
    NetsisAyarlari erp;
    erp.baglanti = &db;
    const int sube = int(db.query(QStringLiteral("SELECT SUBE_KODU FROM TB_AYARLAR")).first().integer(0));
    // The depot falls back to 1 when tb_ayarlar's DEPO_KODU is null.
    const int depo = int(
        db.query(QStringLiteral("SELECT IFNULL(DEPO_KODU, 1) FROM tb_ayarlar ORDER BY ID LIMIT 1")).first().integer(0));

    // Cleaning first removes whatever an interrupted run left, so hazirla's inserts start from an
    // empty BNC state.
    temizle(raw);
    hazirla(raw, sube, depo);
    Dogrudan dogrudan(raw);
    const QString programSiparisi = QString::fromLatin1(kProgramSiparisi);

    TSiparisBirlestirme::Girdi g;
    g.cariKodu = companydb::kDemoCustomerCode.toString();
    g.seri = QStringLiteral("A");
    g.tarih = QDate::currentDate();
    g.subeKodu = sube;
    int satirSayisi = 0;
    // Building the model and reading its lines happen outside the timing. Only IrsaliyeOlustur
    // over every row index is timed.
    const auto programda = [&] {
        TSiparisBirlestirme m(data, u, p, ui, erp);
        m.StoklariGetir(programSiparisi, QString(), false, sube);
        satirSayisi = m.satirlar().rowCount();
        QList<int> hepsi;
        for (int i = 0; i < satirSayisi; ++i) hepsi << i;
        return timeMs([&] {
            try {
                // A result other than Olusturuldu, or an exception, is printed, and its time is
                // still recorded.
                if (m.IrsaliyeOlustur(g, hepsi) != TSiparisBirlestirme::Sonuc::Olusturuldu) out() << "İrsaliye oluşmadı\n";
            } catch (const std::exception& e) {
                out() << NetsisMesaji(netsismesaj::kUyari, ErpHataMetni(e)) << "\n";
            }
        });
    };
    const auto dogrudanda = [&] { return timeMs([&] { dogrudan.irsaliye(QString::fromLatin1(kDogrudanSiparis)); }); };
    // Reading the lines: the program's selection against the bare join of the same rows.
    Ham ciplak(raw,
               "SELECT t.*, v.STOK_ADI, v.STOK_BAKIYE FROM TBLSIPATRA t JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO"
               " AND m.FTIRSIP = t.STHAR_FTIRSIP AND m.CARI_KODU = t.STHAR_ACIKLAMA"
               " JOIN Dravik_VW_STOKSABIT v ON v.STOK_KODU = t.STOK_KODU WHERE t.FISNO = ?1 AND t.STHAR_HTUR = 'H'"
               " ORDER BY t.STHAR_TARIH DESC, t.INCKEYNO DESC");
    const auto okuProgram = [&] {
        return timeMs([&] { acikkalem::Oku(db, acikkalem::Amac::Irsaliye, acikkalem::Secim::SiparisNo, sube, programSiparisi); });
    };
    const auto okuDogrudan = [&] {
        return timeMs([&] {
            sqlite3_stmt* st = ciplak.bagla(programSiparisi);
            // Every cell touched as bytes, none turned into a QVariant.
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_bytes(st, c);
            sqlite3_reset(st);
        });
    };

    // Warm-up of both.
    yenidenAc(raw);
    // One untimed run of each workload after the balances are reopened, so no timed round pays
    // first-use costs.
    programda();
    dogrudanda();
    okuProgram();
    okuDogrudan();

    std::vector<double> pr, dr, po, do_;
    for (int i = 0; i < s.tur; ++i) {
        // The balances are reopened before each round, outside the timing. The reads come before
        // the merges, so they still see all 100 open lines.
        yenidenAc(raw);
        po.push_back(okuProgram());
        do_.push_back(okuDogrudan());
        pr.push_back(programda());
        dr.push_back(dogrudanda());
    }
    const double a = median(pr), b = median(dr), c = median(po), d = median(do_);
    out() << "İrsaliye (" << satirSayisi << " bakiye satırı): " << ms(a) << " ms, doğrudan SQLite " << ms(b) << " ms, oran "
          << QString::number(a / b, 'f', 2) << " (hedef ≤ 500 ms)\n";
    out() << "Satırların okunması: " << ms(c) << " ms, doğrudan SQLite " << ms(d) << " ms, oran "
          << QString::number(c / d, 'f', 2) << "\n";

    // Removes the bench orders, their waybills and the temp rows, so the file is left as it was
    // before the run.
    temizle(raw);
    sqlite3_close(raw);
    return 0;
}
