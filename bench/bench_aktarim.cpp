// Benchmark of transferring orders into the ERP on the large generated company database: one
// order of 200 lines through the list transfer (claim, number, the sales order with its lines
// written by the ERP gateway, save, write-back, commit and the print object reading it back),
// and a list transfer of 50 orders of 20 lines. Each against the same writes done directly on
// the raw SQLite handle of a second connection (claim, number, header, explanations, lines,
// write-back in one write transaction, committed as the program commits: WAL with
// synchronous=NORMAL). The orders are set waiting again before every run, outside the timing.
// Prints the medians and their ratios.
//
//   bench_aktarim [--dosya FILE] [--yeniden] [--tur N]

#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "orders/aktarim.h"
#include "orders/erp/erpbelgeyazici.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>

namespace {

using namespace bench;

// The print object reads the saved document back; nothing is laid out.
class BosYazici final : public ErpBelgeYazici {
public:
    // Adds the line count of every document it is handed; kalem is never reset, so it sums over
    // the warm-up and all rounds.
    void yazdir(const ErpBasilacakBelge& belge) override { kalem += qint64(belge.kalemler.size()); }
    qint64 kalem = 0;
};

// Orders of the demo customer with n lines each, waiting; their numbers.
QList<qint64> siparisHazirla(sqlite3* raw, int adet, int satir) {
    // The numbering and both inserts run in one write transaction, so the new numbers follow the
    // current maximum: with a maximum of 5000 and adet 2 they are 5001 and 5002, and an empty
    // table starts at 1.
    QList<qint64> no;
    rawExec(raw, "BEGIN IMMEDIATE");
    Ham enBuyuk(raw, "SELECT IFNULL(MAX(siparis_no), 0) FROM tb_siparis");
    sqlite3_stmt* st = enBuyuk.bagla();
    sqlite3_step(st);
    qint64 son = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    Ham ust(raw,
            "INSERT INTO tb_siparis (siparis_no, cari_kodu, cari_isim, kayit_carikodu, plasiyermi, plasiyer_kodu, tarih,"
            " kayit_tarih, kosul_kodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, onaylanmis, kilitli)"
            " SELECT ?1, CARI_KOD, CARI_ISIM, CARI_KOD, 'H', '', datetime('now'), datetime('now'), KOSUL_KODU,"
            " 'Aktarım ölçümü', 0, 1, 'BVAR', 'ARAS KARGO', 'H', 'H' FROM TB_CARISABIT WHERE CARI_KOD = ?2");
    Ham kalem(raw,
              "INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, netfiyat, brutfiyat, kdv_orani, isk1, isk2,"
              " isk4, DEPO_KODU, sp_not)"
              " SELECT ?1, STOK_KODU, 1 + (rowid % 7), ROUND(SATIS_FIAT1 * 0.8, 2), SATIS_FIAT1, KDV_ORANI, 10, 5, 2.5, 1, ''"
              " FROM TB_STOKSABIT WHERE rowid % 97 = ?3 AND SATIS_FIAT1 > 0"
              " AND instr(STOK_KODU, '_K') = 0 ORDER BY rowid LIMIT ?2");
    for (int i = 0; i < adet; ++i) {
        ++son;
        // The header is copied from the demo customer's account row; if that row is missing no
        // header is inserted, while the lines still are.
        ust.calistir(son, companydb::kDemoCustomerCode.toString());
        // Lines come from products whose rowid leaves remainder i % 97, so neighbouring orders
        // draw different products: at most satir of them, quantity 1 to 7 from rowid % 7, net
        // price 80% of the list price, discounts 10, 5 and 2.5.
        kalem.calistir(son, satir, i % 97);
        no << son;
    }
    rawExec(raw, "COMMIT");
    return no;
}

// Removes the benchmark's orders (their note says so) and their ERP documents, also those an
// interrupted run left.
void temizle(sqlite3* raw) {
    rawExec(raw, "BEGIN IMMEDIATE");
    // Documents are found through TBLSIPAMAS, whose ACIKLAMA holds the order number as text joined
    // to orders with the bench note. Their lines and extras go first, since deleting the headers
    // earlier would leave these two subqueries finding nothing.
    rawExec(raw,
            "DELETE FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND FISNO IN (SELECT m.FATIRS_NO FROM TBLSIPAMAS m"
            " JOIN tb_siparis s ON m.ACIKLAMA = CAST(s.siparis_no AS TEXT) WHERE m.FTIRSIP = '6'"
            " AND s.siparis_not = 'Aktarım ölçümü')");
    rawExec(raw,
            "DELETE FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO IN (SELECT m.FATIRS_NO FROM TBLSIPAMAS m"
            " JOIN tb_siparis s ON m.ACIKLAMA = CAST(s.siparis_no AS TEXT) WHERE m.FTIRSIP = '6'"
            " AND s.siparis_not = 'Aktarım ölçümü')");
    rawExec(raw,
            "DELETE FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND ACIKLAMA IN (SELECT CAST(siparis_no AS TEXT) FROM tb_siparis"
            " WHERE siparis_not = 'Aktarım ölçümü')");
    // Order lines go before the orders for the same reason: their subquery finds them by the
    // order's note.
    rawExec(raw,
            "DELETE FROM tb_siparisdetay WHERE siparis_no IN (SELECT siparis_no FROM tb_siparis"
            " WHERE siparis_not = 'Aktarım ölçümü')");
    rawExec(raw, "DELETE FROM tb_siparis WHERE siparis_not = 'Aktarım ölçümü'");
    rawExec(raw, "COMMIT");
}

// Puts the orders back to waiting and clears their transfer marks; without it the direct claim of
// a later round, which needs onaylanmis = 'H', would match no row.
void bekletmeyeAl(sqlite3* raw, const QList<qint64>& siparisler) {
    rawExec(raw, "BEGIN IMMEDIATE");
    Ham h(raw, "UPDATE tb_siparis SET onaylanmis = 'H', entegre = 'H', entegre_no = NULL, aktaran = NULL WHERE siparis_no = ?1");
    for (qint64 s : siparisler) h.calistir(s);
    rawExec(raw, "COMMIT");
}

// The yardstick: the transfer's writes done directly, the order's lines read once.
class Dogrudan {
public:
    // Every statement is built once here, so aktar only binds and steps; the raw handle stays with
    // main, which closes it.
    explicit Dogrudan(sqlite3* raw)
        : m_raw(raw), m_sahiplen(raw, "UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = ?1 AND onaylanmis = 'H'"),
          m_numara(raw, "UPDATE TBLERPSERI SET SON_NO = SON_NO + 1 WHERE SERI = 'A' AND BELGE_TIPI = 7 RETURNING SON_NO"),
          m_ust(raw, "SELECT cari_kodu, kayit_carikodu, SUBE_KODU, siparis_not, SEVKTIPI, SEVKFIRMA FROM tb_siparis WHERE siparis_no = ?1"),
          m_kalemler(raw,
                     "SELECT stok_kodu, miktar, brutfiyat, kdv_orani, isk1, isk2, isk3, isk4, isk5, isk6, DEPO_KODU, sp_not"
                     " FROM tb_siparisdetay WHERE siparis_no = ?1 ORDER BY inckeyno"),
          m_stok(raw, "SELECT SAT_DOV_TIP, DOV_SATFIAT FROM TBLSTSABIT WHERE STOK_KODU = ?1"),
          m_belge(raw,
                  "INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA, BRUTTUTAR, KDV,"
                  " GENELTOPLAM, KDV_DAHILMI, FATKALEM_ADEDI, KAYITTARIHI) VALUES (?1, '6', ?2, ?3, date('now'), 2, ?4, ?5,"
                  " ?6, ?7, 'H', ?8, datetime('now'))"),
          m_ek(raw,
               "INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK3, ACIK4, ACIK8, ACIK11)"
               " VALUES (?1, '6', ?2, ?3, ?4, ?5, ?6, ?7)"),
          m_satir(raw,
                  "INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK,"
                  " STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3,"
                  " STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_DOVTIP, STHAR_DOVFIAT, STHAR_ACIKLAMA, STRA_SIPKONT,"
                  " EKALAN1) VALUES (?1, ?2, ?3, '6', ?4, date('now'), ?5, 'C', 'H', ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13,"
                  " ?14, ?15, ?16, ?17, ?18, ?19)"),
          m_geriYaz(raw,
                    "UPDATE tb_siparis SET siparis_yanit = '', onaylanmis = 'E', onay_tarih = datetime('now'),"
                    " aktaran = 'P01', entegre = 'E', entegre_no = ?1 WHERE siparis_no = ?2") {}

    void aktar(qint64 siparis) {
        // BEGIN IMMEDIATE takes the write lock at the start, so the claim, number, inserts and
        // write-back of one order commit together.
        rawExec(m_raw, "BEGIN IMMEDIATE");
        m_sahiplen.calistir(siparis);
        sqlite3_stmt* n = m_numara.bagla();
        sqlite3_step(n);
        // The document number is the series letter and SON_NO padded to 14 digits: 42 gives
        // A00000000000042.
        const QString no = QStringLiteral("A") + QString::number(sqlite3_column_int64(n, 0)).rightJustified(14, u'0');
        // The RETURNING statement is stepped to its end so it is not left active, as the reads
        // below are finished too.
        while (sqlite3_step(n) == SQLITE_ROW) {
        }
        sqlite3_stmt* u = m_ust.bagla(siparis);
        sqlite3_step(u);
        const QString cari = rawValue(u, 1).toString();
        const qint64 sube = sqlite3_column_int64(u, 2);
        const QString not_ = rawValue(u, 3).toString();
        const QString sevkTipi = rawValue(u, 4).toString(), sevkFirma = rawValue(u, 5).toString();
        // A statement left on a row keeps its read snapshot after the commit, and the next write
        // transaction of this handle could then not start: every read is finished.
        sqlite3_reset(u);
        struct Satir {
            QString stok, not_;
            double miktar, brut, kdv, isk[6];
            qint64 depo;
        };
        std::vector<Satir> satirlar;
        sqlite3_stmt* k = m_kalemler.bagla(siparis);
        while (sqlite3_step(k) == SQLITE_ROW) {
            // Columns map as: code 0, note 11, quantity 1, gross price 2, VAT rate 3, the six
            // discounts 4 to 9, depot 10.
            Satir s{rawValue(k, 0).toString(),   rawValue(k, 11).toString(),  sqlite3_column_double(k, 1),
                    sqlite3_column_double(k, 2), sqlite3_column_double(k, 3), {},
                    sqlite3_column_int64(k, 10)};
            for (int i = 0; i < 6; ++i) s.isk[i] = sqlite3_column_double(k, 4 + i);
            satirlar.push_back(s);
        }
        // Discounts apply one after another on the gross price: 100 with 10, 5 and 2.5 gives 100 ×
        // 0.9 × 0.95 × 0.975 = 83.3625; at quantity 3 and 18% VAT that adds 300 gross, 250.0875
        // net and 45.01575 VAT. Totals are not rounded.
        double brut = 0, net = 0, kdv = 0;
        for (const Satir& s : satirlar) {
            double f = s.brut;
            for (double d : s.isk) f *= 1 - d / 100;
            brut += s.miktar * s.brut;
            net += s.miktar * f;
            kdv += s.miktar * f * s.kdv / 100;
        }
        // ACIKLAMA gets the order number as text, which temizle uses to find these documents; the
        // grand total is net plus VAT, and the line count is the number of lines read.
        m_belge.calistir(sube, no, cari, QString::number(siparis), brut, kdv, net + kdv, int(satirlar.size()));
        // The note is cut to its first 100 characters.
        m_ek.calistir(sube, no, cari, sevkTipi, sevkFirma, not_.left(100), cari);
        int sira = 0;
        // Each line looks up the product's currency type and price, resets that lookup before the
        // next line, and gets its sequence number counting from 1.
        for (const Satir& s : satirlar) {
            sqlite3_stmt* st = m_stok.bagla(s.stok);
            sqlite3_step(st);
            const qint64 dovTip = sqlite3_column_int64(st, 0);
            const double dovFiat = sqlite3_column_double(st, 1);
            sqlite3_reset(st);
            double f = s.brut;
            for (double d : s.isk) f *= 1 - d / 100;
            // The net price is worked out again the same way as in the totals.
            m_satir.calistir(sube, s.depo, no, s.stok, s.miktar, f, s.brut, s.kdv, s.isk[0] / 100000, s.isk[1], s.isk[2],
                             s.isk[3], s.isk[4], s.isk[5], dovTip, dovFiat, cari, ++sira, s.not_);
        }
        // The write-back marks the order transferred with the new document number.
        m_geriYaz.calistir(no, siparis);
        rawExec(m_raw, "COMMIT");
    }

private:
    sqlite3* m_raw;
    Ham m_sahiplen, m_numara, m_ust, m_kalemler, m_stok, m_belge, m_ek, m_satir, m_geriYaz;
};

} // namespace

int main(int argc, char** argv) {
    companydb::registerCompanyFunctions();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file = secenek("--dosya");
    if (file.isEmpty()) file = QStringLiteral("/tmp/torvala-bench-buyuk.db");
    const bool rebuild = args.contains(QStringLiteral("--yeniden"));
    // At least 5 rounds; a missing or non-numeric --tur gives 0 and so 5.
    const int turlar = std::max(5, secenek("--tur").toInt());

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, file, rebuild);
    sqlite3* raw = nullptr;
    // A second connection on the same file; the 30 s busy timeout lets it wait for the program
    // connection's locks instead of failing at once.
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 30000);
    rawExec(raw, "PRAGMA synchronous=NORMAL");
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    // A file kept from an earlier build gets the shelf column the line list reads.
    sqlite3_stmt* raf = nullptr;
    // Preparing fails only when the column is missing, and only then is the column added; LIMIT 0
    // reads no rows.
    if (sqlite3_prepare_v2(raw, "SELECT RAF_KODU FROM TB_STOKDEPO LIMIT 0", -1, &raf, nullptr) != SQLITE_OK)
        rawExec(raw, "ALTER TABLE TB_STOKDEPO ADD COLUMN RAF_KODU TEXT COLLATE NOCASE");
    sqlite3_finalize(raf);

    TProperties p;
    p.AktarimSirketi = db.query(QStringLiteral("SELECT vtsunucu_dbase FROM tb_ayarlar")).first().text(0);
    p.SeriNo = QStringLiteral("A");
    TProgramUser u;
    u.KullaniciTipi = 2;
    u.Plasiyermi = QStringLiteral("E");
    u.PlasiyerKodu = u.KullaniciKodu = companydb::kDemoSalesmanCode.toString();
    const Row pls = db.query(QStringLiteral("SELECT NETSISADI, NETSISFIFRE FROM tb_plasiyer WHERE PLASIYER_KODU = :K"),
                             {{QStringLiteral("K"), u.PlasiyerKodu}})
                        .first();
    u.TicarisetUser = pls.text(QStringLiteral("NETSISADI"));
    u.TicarisetPassword = Kod64Coz(pls.text(QStringLiteral("NETSISFIFRE")));
    BosYazici yazici;
    NetsisAyarlari erp;
    erp.baglanti = &db;
    erp.yazici = &yazici;

    // Orders a broken run left are removed before new ones are made.
    temizle(raw);
    const QList<qint64> buyuk = siparisHazirla(raw, 2, 200);
    const QList<qint64> liste = siparisHazirla(raw, 100, 20);
    // Each path transfers only its own orders, so neither finds an order the other has already
    // claimed.
    const QList<qint64> listeProgram = liste.mid(0, 50), listeDogrudan = liste.mid(50);
    Dogrudan dogrudan(raw);

    const auto programda = [&](const QList<qint64>& siparisler) {
        QList<TSiparisAktarim::SeciliSiparis> secili;
        for (qint64 s : siparisler) secili.push_back({s, QStringLiteral("H")});
        // The transfer object is built outside the timed part; an exception is printed, and that
        // run still counts in the median.
        TSiparisAktarim akt(db, u, p, ui, erp);
        const double t = timeMs([&] {
            try {
                akt.ListeAktar(secili);
            } catch (const std::exception& e) {
                out() << e.what() << "\n";
            }
        });
        if (akt.aktarilanlar().size() != siparisler.size()) out() << "Aktarılamayan sipariş var\n";
        return t;
    };
    const auto dogrudanda = [&](const QList<qint64>& siparisler) {
        return timeMs([&] {
            for (qint64 s : siparisler) dogrudan.aktar(s);
        });
    };

    // Warm-up of both.
    programda({buyuk[0]});
    dogrudanda({buyuk[1]});

    std::vector<double> bir, birHam, elli, elliHam;
    for (int i = 0; i < turlar; ++i) {
        bekletmeyeAl(raw, buyuk + liste);
        bir.push_back(programda({buyuk[0]}));
        birHam.push_back(dogrudanda({buyuk[1]}));
        elli.push_back(programda(listeProgram));
        elliHam.push_back(dogrudanda(listeDogrudan));
    }
    const double b = median(bir), bh = median(birHam), e = median(elli), eh = median(elliHam);
    out() << "Aktarım (200 satırlık sipariş): " << ms(b) << " ms, doğrudan SQLite " << ms(bh) << " ms, oran "
          << QString::number(b / bh, 'f', 2) << " (hedef ≤ 500 ms)\n";
    out() << "Liste aktarımı (50 sipariş × 20 satır): " << ms(e) << " ms, doğrudan SQLite " << ms(eh) << " ms, oran "
          << QString::number(e / eh, 'f', 2) << "\n";

    // The bench's orders and their ERP documents leave the file.
    temizle(raw);
    sqlite3_close(raw);
    return 0;
}
