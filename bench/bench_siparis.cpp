// Benchmark of placing an order on the large generated company database (200 000 products):
// the demo customer's basket of 200 marked lines is sent, timed from "Tamam" of the order
// information dialog to the success message (the procedure's parameter list, the call of
// ap_SiparisKaydetDepo and its result), against the same bodies run statement by statement on
// the raw SQLite handle of a second connection (ap_Sepet's computation of the lines, then the
// order's inserts and the basket's delete, in one write transaction, with the same parameter
// values). The basket is filled again before every run, outside the timing. Prints both
// medians and their ratio, and the statements the program sent for one order.
//
//   bench_siparis [--dosya FILE] [--yeniden] [--tur N] [--satir N]

#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "core/db/procedure.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "orders/siparisgonder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>

namespace {

using namespace bench;

// The user of the benchmark: every question is answered "Evet"; the time of the success
// message is taken.
class ZamanliUi : public SessizUi {
public:
    QElapsedTimer saat;
    double sure = -1;
    QString son;
    void MesajGoster(const QString& text, int kind) override {
        if (kind == Ui::Olumlu && saat.isValid()) sure = double(saat.nsecsElapsed()) / 1e6;
        son = text;
    }
};

// Replaces the demo customer's basket with n marked lines of different products.
void sepetiDoldur(sqlite3* raw, const QString& cari, int n) {
    rawExec(raw, "BEGIN IMMEDIATE");
    const QByteArray c = cari.toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "DELETE FROM tb_sepet WHERE cari_kodu = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, c.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(raw,
                       "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,"
                       " kayit_id, sp_not, OZELFIYAT, sp_onay)"
                       " SELECT ?1, STOK_KODU, 1 + (rowid % 12), 'H', '', 1, 0, ?1, '', 0, 1 FROM TB_STOKSABIT"
                       " WHERE rowid % 97 = 0 ORDER BY rowid LIMIT ?2",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, c.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, n);
    sqlite3_step(st);
    sqlite3_finalize(st);
    rawExec(raw, "COMMIT");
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
    const int satirSayisi = secenek("--satir").isEmpty() ? 200 : std::max(1, secenek("--satir").toInt());

    ZamanliUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, file, rebuild);
    TProperties p;
    TProgramUser u = musteri();
    u.SiparisGecebilme = true;

    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw, 30000);
    // Committed as the program's connection commits (WAL, no sync of every commit).
    rawExec(raw, "PRAGMA synchronous=NORMAL");
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));

    // The program: the action with the answers of a user who confirms the dialog at once.
    TSiparisGonder gonder(db, u, p, ui);
    gonder.sepetGirdisi = [] {
        SiparisGirdisi g;
        g.genelToplam = 1; // the checks only ask that something is marked
        g.subeDegeri = QStringLiteral("01");
        g.depoKodu = 1;
        g.sepetAcik = g.satirVar = true;
        return g;
    };
    gonder.siparisBilgisi = [&ui] {
        SiparisBilgisi b{true, QStringLiteral("ARAS KARGO"), QString()};
        ui.saat.start(); // "Tamam"
        return b;
    };
    const auto programda = [&] {
        ui.sure = -1;
        ui.saat.invalidate();
        if (gonder.Gonder() != TSiparisGonder::Sonuc::Kaydedildi) out() << "Sipariş kaydedilemedi: " << ui.son << "\n";
        return ui.sure;
    };

    // The reference: the same bodies on the raw handle.
    QString govde = yordamGovdesi(raw, "ap_SiparisKaydetDepo");
    govde.remove(QRegularExpression(QStringLiteral(R"(EXEC ap_Sepet[^;]*;)")));
    DogrudanYordam sepet(raw, yordamGovdesi(raw, "ap_Sepet"));
    DogrudanYordam siparis(raw, govde);
    const Params params{{QStringLiteral("CARIKOD"), u.CariKodu}, {QStringLiteral("PLASIYERMI"), u.Plasiyermi},
                        {QStringLiteral("PLASIYERKODU"), u.PlasiyerKodu}, {QStringLiteral("TERMINALNO"), u.TerninalNo},
                        {QStringLiteral("TUMU"), true}, {QStringLiteral("SIPARISNOT"), QString()},
                        {QStringLiteral("SEVKTIPI"), QString()}, {QStringLiteral("SEVKFIRMA"), QStringLiteral("ARAS KARGO")},
                        {QStringLiteral("NAKLIYE"), false}, {QStringLiteral("SUBEKODU"), QStringLiteral("0")},
                        {QStringLiteral("DEPOKODU"), 1}, {QStringLiteral("MESAJ"), QString()},
                        {QStringLiteral("GONDERENID"), u.CariKodu}};
    const auto dogrudan = [&] {
        return timeMs([&] {
            rawExec(raw, "BEGIN IMMEDIATE");
            sepet.calistir(params);
            siparis.calistir(params);
            rawExec(raw, "COMMIT");
        });
    };

    // Warm-up of both: statements prepared, pages read once.
    sepetiDoldur(raw, u.CariKodu, satirSayisi);
    programda();
    sepetiDoldur(raw, u.CariKodu, satirSayisi);
    dogrudan();

    std::vector<double> program, sqlite;
    int satir = 0;
    for (int i = 0; i < turlar; ++i) {
        sepetiDoldur(raw, u.CariKodu, satirSayisi);
        db.clearStatementLog();
        program.push_back(programda());
        satir = int(db.query(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = (SELECT MAX(siparis_no) FROM tb_siparis)"))
                        .first().integer(0));
        sepetiDoldur(raw, u.CariKodu, satirSayisi);
        sqlite.push_back(dogrudan());
    }
    const double e = median(program), s = median(sqlite);
    out() << "Sipariş (" << satir << " satır): \"Tamam\" → \"" << ui.son << "\" " << ms(e) << " ms, doğrudan SQLite " << ms(s)
          << " ms, oran " << QString::number(e / s, 'f', 2) << " (hedef ≤ 300 ms)\n";
    out() << "    bir siparişin ifadeleri:";
    db.clearStatementLog();
    sepetiDoldur(raw, u.CariKodu, satirSayisi);
    programda();
    for (const auto& k : db.statementLog()) out() << "\n      " << k.kind << " " << k.text;
    out() << "\n";
    sqlite3_close(raw);
    return 0;
}
