// Equivalent and complementary products: the procedures over the generated data, ordering an
// equivalent, the member list of a complement group, the back office's upkeep of both kinds of
// group with its refusals, and the main paths through the real program (search, double click or
// Ctrl+D, the equivalents window, the basket).

#include "basket/sepetmodeli.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/muadil.h"
#include "catalogue/muadilsiparis.h"
#include "catalogue/muadiltanim.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using Kim = GirisliProgram::Kim;

namespace {

qint64 sayi(Database& db, const QString& sql, const Params& p = {}) { return db.query(sql, p).first().integer(0); }

// The first product (by code) of an equivalence group of at least two, with a list price.
struct Grup {
    qint64 id = 0;
    QStringList uyeler; // in code order
};
Grup birGrup(Database& db) {
    Grup g;
    g.id = sayi(db,
                "SELECT s.MUADILID FROM TB_STOKSABIT s WHERE s.MUADILID <> 0 AND IFNULL(s.SATIS_FIAT1, 0) > 0 "
                "AND (SELECT COUNT(*) FROM TB_STOKSABIT m WHERE m.MUADILID = s.MUADILID) >= 2 ORDER BY s.STOK_KODU LIMIT 1");
    for (const Row& r : db.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = :G ORDER BY STOK_KODU", {{"G", g.id}}))
        g.uyeler << r.text(0);
    return g;
}

QString birGrupsuz(Database& db, int sira = 0) {
    return db.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = 0 ORDER BY STOK_KODU LIMIT 1 OFFSET :N", {{"N", sira}})
        .first()
        .text(0);
}

qint64 grubu(Database& db, const QString& kod) {
    return sayi(db, "SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = :K", {{"K", kod}});
}

int satirBul(const GridModeli* m, const QString& alan, const QString& deger) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->metin(r, alan) == deger) return r;
    return -1;
}

// The basket line of the demo customer for a product: quantity, extra discount, note.
struct SepetSatiri {
    bool var = false;
    double miktar = 0, cepIsk = 0;
    QString not_;
};
SepetSatiri sepetSatiri(Database& db, const QString& cari, const QString& kod) {
    const ResultSet r = db.query("SELECT miktar, cep_isk, sp_not FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :K",
                                 {{"C", cari}, {"K", kod}});
    if (r.empty()) return {};
    return {true, r.first().number(0), r.first().number(1), r.first().text(2)};
}

// Searches a text on the search page of the running program.
void ara(GirisliProgram& p, const QString& metin) {
    p.tikla("btnArama");
    p.w<QLineEdit>("edtHizliArama")->setText(metin);
    p.tikla("btnBul");
}

void ciftTikla(QTableView* g, const QModelIndex& i) {
    g->scrollTo(i);
    const QPoint nokta = g->visualRect(i).center();
    // A double click is the second press of a click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, nokta);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, nokta);
}

} // namespace

class TestMuadil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- the procedures ----

    void equivalentsAreTheWholeGroupWithTheAccountsPrices() {
        TestDatabase t;
        const Grup g = birGrup(t.db());
        QVERIFY2(g.uyeler.size() >= 2, "the demo data has no equivalence group of two");
        const QString cari = DemoMusteriOturumu().CariKodu;
        const ResultSet r = t->query("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER",
                                     {{"CARIKOD", cari}, {"MUADILID", QString::number(g.id)}, {"ISPLASIYER", false}});
        QStringList kodlar;
        for (const Row& row : r) kodlar << row.text("STOK_KODU");
        QCOMPARE(kodlar, g.uyeler);
        // The prices are those the add dialog reads for the same account.
        const Row bilgi = t->query("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD", {{"STOK_KODU", g.uyeler[0]}, {"CARIKOD", cari}}).first();
        QCOMPARE(r.first().number("NETMALIYET"), bilgi.number("NETMALIYET"));
        QCOMPARE(r.first().number("KDVNETMALIYET"), bilgi.number("KDVNETMALIYET"));
        QCOMPARE(r.first().text("STOK_DURUM"), bilgi.text("STOK_DURUM"));
        for (const char* kolon : {"IMG", "STOK_ADI", "MARKA", "URETICI_KODU", "br1_payda", "br2_payda", "STOKICON", "STOK_DURUM1",
                                  "STOK_DURUM2", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2"})
            QVERIFY2(r.columns().contains(QLatin1String(kolon), Qt::CaseInsensitive), kolon);
    }

    void noGroupGivesNoEquivalents_data() {
        QTest::addColumn<QString>("grup");
        QTest::newRow("zero") << "0";
        QTest::newRow("empty") << "";
        QTest::newRow("not a number") << "ABC";
        QTest::newRow("no such group") << "99999999";
    }
    void noGroupGivesNoEquivalents() {
        QFETCH(QString, grup);
        TestDatabase t;
        QCOMPARE(t->query("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER",
                          {{"CARIKOD", ""}, {"MUADILID", grup}, {"ISPLASIYER", true}})
                     .rowCount(),
                 0);
    }

    void quickStockListFilters() {
        TestDatabase t;
        const Grup g = birGrup(t.db());
        const auto bul = [&](const QString& metin, const QString& marka, const QString& muadil) {
            return t->query("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID", {{"METIN", metin}, {"MARKA", marka}, {"MUADILID", muadil}});
        };
        // By group: its members.
        QStringList kodlar;
        for (const Row& r : bul("", "", QString::number(g.id))) kodlar << r.text("STOK_KODU");
        QCOMPARE(kodlar, g.uyeler);
        // By code, in lower case: that product, with its group and the card's columns.
        const ResultSet kod = bul(g.uyeler[0].toLower(), "", "");
        bool bulundu = false;
        for (const Row& r : kod) bulundu |= r.text("STOK_KODU") == g.uyeler[0] && r.integer("MUADIL_KOD") == g.id;
        QVERIFY(bulundu);
        for (const char* kolon : {"IMG", "STOK_ADI", "URETICI_KODU", "STOK_BAKIYE", "SATIS1", "MARKA", "GRUP_KODU", "KOD_5", "KULL8S"})
            QVERIFY2(kod.columns().contains(QLatin1String(kolon), Qt::CaseInsensitive), kolon);
        // Without filters: the grouped products only, members of a group together.
        const ResultSet hepsi = bul("", "", "");
        QCOMPARE(qint64(hepsi.rowCount()), sayi(t.db(), "SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID <> 0"));
        qint64 onceki = 0;
        for (const Row& r : hepsi) {
            QVERIFY(r.integer("MUADIL_KOD") >= onceki);
            onceki = r.integer("MUADIL_KOD");
        }
        // A supplier: only its products; a quote is a plain character.
        const QString marka = t->query("SELECT MARKA FROM TB_STOKSABIT WHERE STOK_KODU = :K", {{"K", g.uyeler[0]}}).first().text(0);
        for (const Row& r : bul("", marka, "")) QCOMPARE(r.text("MARKA"), marka);
        QCOMPARE(bul("X' OR '1'='1", "", "").rowCount(), 0);
    }

    // ---- ordering an equivalent ----

    void orderingAnEquivalent_data() {
        QTest::addColumn<double>("onceki"); // the basket line's quantity before; 0: no line
        QTest::addColumn<int>("minimum");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<bool>("yazildi");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<double>("sonra"); // the line's quantity after; 0: no line
        const QString kat = muadil::MinimumKatMesaji();
        QTest::newRow("new line") << 0.0 << 1 << 4.0 << true << "" << 4.0;
        QTest::newRow("6 replaces 10") << 10.0 << 1 << 6.0 << true << "" << 6.0;
        QTest::newRow("quantity 0: silence") << 10.0 << 1 << 0.0 << false << "" << 10.0;
        QTest::newRow("quantity 0 without a line") << 0.0 << 5 << 0.0 << false << "" << 0.0;
        QTest::newRow("not a multiple of the minimum") << 0.0 << 5 << 7.0 << false << kat << 0.0;
        QTest::newRow("a multiple of the minimum") << 10.0 << 5 << 15.0 << true << "" << 15.0;
    }
    void orderingAnEquivalent() {
        QFETCH(double, onceki);
        QFETCH(int, minimum);
        QFETCH(double, miktar);
        QFETCH(bool, yazildi);
        QFETCH(QString, mesaj);
        QFETCH(double, sonra);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        const QString kod = birGrup(t.db()).uyeler[0];
        if (onceki > 0)
            t->exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id,"
                    " sp_not, OZELFIYAT) VALUES (:C, :K, :M, 'E', 'P1', 9, 7.5, 'P1', 'acil', 12.5)",
                    {{"C", u.CariKodu}, {"K", kod}, {"M", onceki}});
        TMuadil m(t.db(), u, p, ui);
        QCOMPARE(m.SiparisVer(kod, miktar, minimum) == TMuadil::Siparis::Yazildi, yazildi);
        QCOMPARE(ui.lastMessage(), mesaj);
        const SepetSatiri s = sepetSatiri(t.db(), u.CariKodu, kod);
        QCOMPARE(s.var, sonra > 0);
        QCOMPARE(s.miktar, sonra);
        if (!s.var || !yazildi) return;
        const Row r = t->query("SELECT plasiyermi, terminal_no, kayit_id, cep_isk, sp_not, OZELFIYAT FROM tb_sepet "
                               "WHERE cari_kodu = :C AND stok_kodu = :K",
                               {{"C", u.CariKodu}, {"K", kod}})
                          .first();
        // The session's columns are written; an old line keeps its discount, note and price.
        QCOMPARE(r.text("plasiyermi"), QString("H"));
        QCOMPARE(r.integer("terminal_no"), qint64(u.TerninalNo));
        QCOMPARE(r.text("kayit_id"), u.CariKodu);
        QCOMPARE(r.number("cep_isk"), onceki > 0 ? 7.5 : 0.0);
        QCOMPARE(r.text("sp_not"), onceki > 0 ? QString("acil") : QString());
        QCOMPARE(r.number("OZELFIYAT"), onceki > 0 ? 12.5 : 0.0);
    }

    // ---- complements ----

    void complementListQuotesEachCode_data() {
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QString>("liste");
        QTest::newRow("two") << QStringList{"BSH.123", "VAL-9"} << " ('BSH.123','VAL-9')";
        QTest::newRow("quote doubled") << QStringList{"AB'C"} << " ('AB''C')";
        QTest::newRow("turkish letters converted") << QStringList{"ŞİĞ"} << QString(" ('") + TurkceCevir("ŞİĞ") + "')";
    }
    void complementListQuotesEachCode() {
        QFETCH(QStringList, kodlar);
        QFETCH(QString, liste);
        QCOMPARE(muadil::TamamlayiciListesi(kodlar), liste);
    }

    // The complement list of a search row: a double click on a group searches its members,
    // a member whose code holds a quote among them, and the list closes.
    void complementGroupIsSearched() {
        QString grupAdi;
        QStringList uyeler;
        GirisliProgram p(Kim::Musteri, QString(), [&](Database& db) {
            const qint64 id = sayi(db, "SELECT MIN(tamamlayici_id) FROM tb_tamamlayici_urun");
            grupAdi = db.query("SELECT aciklama FROM tb_tamamlayici_urun WHERE tamamlayici_id = :I", {{"I", id}}).first().text(0);
            db.exec("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1) VALUES ('TST''01', 'TEST PARCA', 'BOSCH', 10)");
            db.exec("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (:I, 'TST''01')", {{"I", id}});
            for (const Row& r : db.query("SELECT stok_kodu FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :I", {{"I", id}}))
                uyeler << r.text(0);
        });
        QVERIFY(uyeler.size() >= 3);
        ara(p, uyeler[0]);
        AramaSayfasi* s = p.ana().aramaSayfasi();
        const int r = satirBul(s->model(), "stok_kodu", uyeler[0]);
        QVERIFY(r >= 0);
        QCOMPARE(s->model()->sayi(r, "tamamlayici"), 1.0);
        QString gosterilen;
        p.ui.dialogs.push_back([&](QDialog& d) {
            auto* l = qobject_cast<TfrmTamamlayiciUrun*>(&d);
            if (!l) return int(QDialog::Rejected);
            d.show();
            const int g = satirBul(l->model(), "aciklama", grupAdi);
            gosterilen = l->model()->metin(std::max(g, 0), "aciklama");
            ciftTikla(l->grid(), l->model()->index(std::max(g, 0), 0));
            return d.result();
        });
        ciftTikla(s->grid(), s->model()->index(r, s->model()->kolon("grdAramaViewtamamlayici")));
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(gosterilen, grupAdi);
        QStringList bulunan;
        for (int i = 0; i < s->model()->rowCount(); ++i) bulunan << s->model()->metin(i, "stok_kodu");
        std::sort(uyeler.begin(), uyeler.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        std::sort(bulunan.begin(), bulunan.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(bulunan, uyeler);
        QVERIFY(p.w<QLineEdit>("edtTamamlayici")->text().isEmpty());
    }

    // ---- the equivalents through the real program ----

    // With MuadilUygulama off a double click on the equivalents cell lists the group in the
    // result grid; the panel stays cleared and edtMuadil empty.
    void doubleClickListsTheGroupInTheSearch() {
        Grup g;
        GirisliProgram p(Kim::Musteri, QString(), [&](Database& db) { g = birGrup(db); });
        ara(p, g.uyeler[0]);
        AramaSayfasi* s = p.ana().aramaSayfasi();
        const int r = satirBul(s->model(), "stok_kodu", g.uyeler[0]);
        QVERIFY(r >= 0);
        QVERIFY(s->model()->sayi(r, "muadil") > 0);
        ciftTikla(s->grid(), s->model()->index(r, s->model()->kolon("grdAramaViewmuadil")));
        QStringList bulunan;
        for (int i = 0; i < s->model()->rowCount(); ++i) bulunan << s->model()->metin(i, "stok_kodu");
        QCOMPARE(bulunan, g.uyeler);
        QVERIFY(p.w<QLineEdit>("edtMuadil")->text().isEmpty());
        QVERIFY(p.w<QLineEdit>("edtHizliArama")->text().isEmpty());
    }

    // A product in no group: its equivalents cell does nothing.
    void productWithoutEquivalentsHasNoAction() {
        QString kod;
        GirisliProgram p(Kim::Musteri, "MUADIL_AYRIEKRAN = 1", [&](Database& db) { kod = birGrupsuz(db); });
        ara(p, kod);
        AramaSayfasi* s = p.ana().aramaSayfasi();
        const int r = satirBul(s->model(), "stok_kodu", kod);
        QVERIFY(r >= 0);
        QCOMPARE(s->model()->sayi(r, "muadil"), 0.0);
        const int satirlar = s->model()->rowCount();
        bool acildi = false;
        p.ui.dialogs.push_back([&](QDialog&) {
            acildi = true;
            return int(QDialog::Rejected);
        });
        s->grid()->setCurrentIndex(s->model()->index(r, 1));
        p.ana().findChild<QAction*>("mmMuadilleriniGoster")->trigger();
        ciftTikla(s->grid(), s->model()->index(r, s->model()->kolon("grdAramaViewmuadil")));
        QVERIFY(!acildi);
        QCOMPARE(s->model()->rowCount(), satirlar);
        QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu = :K", {{"K", kod}}), qint64(0));
    }

    // With MuadilUygulama on, Ctrl+D opens the equivalents window: the group with the search
    // grid's balance captions; an equivalent is ordered into the basket and the window closes.
    void ctrlDOpensTheWindowAndOrdersAnEquivalent() {
        Grup g;
        GirisliProgram p(Kim::Musteri, "MUADIL_AYRIEKRAN = 1", [&](Database& db) {
            g = birGrup(db);
            db.exec("UPDATE TB_STOKSABIT SET BR1_PAYDA = 2 WHERE MUADILID = :G", {{"G", g.id}});
        });
        ara(p, g.uyeler[0]);
        AramaSayfasi* s = p.ana().aramaSayfasi();
        const int r = satirBul(s->model(), "stok_kodu", g.uyeler[0]);
        QVERIFY(r >= 0);
        s->grid()->setCurrentIndex(s->model()->index(r, 1));
        QAction* menu = p.ana().findChild<QAction*>("mmMuadilleriniGoster");
        QCOMPARE(menu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        const QString hedef = g.uyeler.last();
        QStringList kodlar;
        QString baslik, mesaj;
        bool koliGorunur = false;
        p.ui.dialogs.push_back([&](QDialog& d) {
            auto* m = qobject_cast<TfrmMuadilSiparis*>(&d);
            if (!m) return int(QDialog::Rejected);
            d.show();
            for (int i = 0; i < m->model()->rowCount(); ++i) kodlar << m->model()->metin(i, "STOK_KODU");
            baslik = m->model()->headerData(m->model()->kolon("grdMuadilViewColumnBakiye"), Qt::Horizontal).toString();
            koliGorunur = !m->grid()->isColumnHidden(m->model()->kolon("grdMuadilViewColumnKoliAdet"));
            const int h = satirBul(m->model(), "STOK_KODU", hedef);
            // 3 is not a multiple of the minimum 2: the message, the window stays.
            m->model()->setData(m->model()->index(h, m->model()->kolon("grdMuadilViewColumnMiktar")), 3);
            m->ekleDugmesi(h)->click();
            mesaj = p.ui.lastMessage();
            if (!d.isVisible()) return int(QDialog::Rejected);
            m->model()->setData(m->model()->index(h, m->model()->kolon("grdMuadilViewColumnMiktar")), 4);
            m->ekleDugmesi(h)->click();
            return d.result();
        });
        const qsizetype sorular = p.ui.questions.size();
        menu->trigger();
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(kodlar, g.uyeler);
        QCOMPARE(baslik, s->model()->headerData(s->model()->kolon("grdAramaViewBakiye"), Qt::Horizontal).toString());
        QCOMPARE(koliGorunur, !s->grid()->isColumnHidden(s->model()->kolon("grdAramaViewKoliAdet")));
        QCOMPARE(mesaj, muadil::MinimumKatMesaji());
        const SepetSatiri satir = sepetSatiri(p.db(), p.user().CariKodu, hedef);
        QVERIFY(satir.var);
        QCOMPARE(satir.miktar, 4.0);
        // The add dialog's questions were not asked.
        QCOMPARE(p.ui.questions.size(), sorular);
    }

    // From the basket the window always opens; ordering 6 of a line that had 10 leaves 6 and
    // the basket shows it once the window closes.
    void basketLineQuantityIsReplaced() {
        Grup g;
        GirisliProgram p(Kim::Musteri, QString(), [&](Database& db) {
            g = birGrup(db);
            db.exec("UPDATE TB_STOKSABIT SET BR1_PAYDA = 1 WHERE MUADILID = :G", {{"G", g.id}});
        });
        const QString kod = g.uyeler[0];
        // The first order through the window from the search: a line of 10.
        TMuadil(p.db(), p.user(), TProperties(), p.ui).SiparisVer(kod, 10, 1);
        p.tikla("btnSepet");
        SepetSayfasi* sepet = p.ana().sepetSayfasi();
        const int r = satirBul(sepet->model(), "stok_kodu", kod);
        QVERIFY(r >= 0);
        QCOMPARE(sepet->model()->sayi(r, "miktar"), 10.0);
        QVERIFY(sepet->model()->sayi(r, "muadil") > 0);
        p.ui.dialogs.push_back([&](QDialog& d) {
            auto* m = qobject_cast<TfrmMuadilSiparis*>(&d);
            if (!m) return int(QDialog::Rejected);
            d.show();
            const int h = satirBul(m->model(), "STOK_KODU", kod);
            m->model()->setData(m->model()->index(h, m->model()->kolon("grdMuadilViewColumnMiktar")), 6);
            m->ekleDugmesi(h)->click();
            return d.result();
        });
        ciftTikla(sepet->grid(), sepet->model()->index(r, sepet->model()->kolon("grdv_spt_Muadil")));
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(sepetSatiri(p.db(), p.user().CariKodu, kod).miktar, 6.0);
        QCOMPARE(sepet->model()->sayi(satirBul(sepet->model(), "stok_kodu", kod), "miktar"), 6.0);
    }

    // Quantity 0 in the window: no message, no basket change, the window stays open.
    void zeroQuantityChangesNothing() {
        TestDatabase t;
        ScriptedUi ui;
        TProperties prop;
        TProgramUser u = DemoMusteriOturumu();
        const Grup g = birGrup(t.db());
        const qint64 once = sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet");
        TfrmMuadilSiparis w(t.db(), u, prop, ui);
        w.fMuadilID = QString::number(g.id);
        w.show();
        QCOMPARE(w.model()->rowCount(), int(g.uyeler.size()));
        w.ekleDugmesi(0)->click();
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(!w.siparisVerildi());
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet"), once);
        // The quantity cell is the only one to edit.
        for (int c = 0; c < w.model()->columnCount(); ++c)
            QCOMPARE(bool(w.model()->flags(w.model()->index(0, c)) & Qt::ItemIsEditable),
                     w.model()->kolonAdi(c) == QLatin1String("grdMuadilViewColumnMiktar"));
    }

    // With several at once allowed the window stays open after an order.
    void severalEquivalentsInOneVisit() {
        TestDatabase t;
        ScriptedUi ui;
        TProperties prop;
        prop.MuadilCokluEkleme = true;
        TProgramUser u = DemoMusteriOturumu();
        const Grup g = birGrup(t.db());
        t->exec("UPDATE TB_STOKSABIT SET BR1_PAYDA = 1 WHERE MUADILID = :G", {{"G", g.id}});
        TfrmMuadilSiparis w(t.db(), u, prop, ui);
        w.fMuadilID = QString::number(g.id);
        w.show();
        w.model()->setMiktar(0, 2);
        w.model()->setMiktar(1, 3);
        w.ekleDugmesi(0)->click();
        QVERIFY(w.isVisible());
        w.ekleDugmesi(1)->click();
        QVERIFY(w.isVisible());
        QCOMPARE(sepetSatiri(t.db(), u.CariKodu, g.uyeler[0]).miktar, 2.0);
        QCOMPARE(sepetSatiri(t.db(), u.CariKodu, g.uyeler[1]).miktar, 3.0);
        // The group read again shows both in the basket.
        QVERIFY(w.model()->metin(0, "STOKICON").contains('3'));
        QCOMPARE(w.model()->miktar(1), 3);
    }

    // ---- the equivalence groups ----

    void makingGroupsRefusesWhatChangesNothing_data() {
        QTest::addColumn<int>("kac"); // products selected: 1 one ungrouped, 2 a whole group
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("one product") << 1 << "Muadil grubu için en az iki stok seçmelisiniz..";
        QTest::newRow("the whole group again") << 2 << "Seçilen stoklar zaten aynı muadil grubunda..";
    }
    void makingGroupsRefusesWhatChangesNothing() {
        QFETCH(int, kac);
        QFETCH(QString, mesaj);
        TestDatabase t;
        ScriptedUi ui;
        ui.answer({true});
        const Grup g = birGrup(t.db());
        const QStringList kodlar = kac == 1 ? QStringList{birGrupsuz(t.db())} : g.uyeler;
        const qint64 enBuyuk = sayi(t.db(), "SELECT MAX(MUADILID) FROM TB_STOKSABIT");
        TStokMuadil m(t.db(), ui);
        QVERIFY(!m.MuadilYap(kodlar));
        QCOMPARE(ui.lastMessage(), mesaj);
        QVERIFY(ui.questions.isEmpty());
        QCOMPARE(sayi(t.db(), "SELECT MAX(MUADILID) FROM TB_STOKSABIT"), enBuyuk);
        for (const QString& k : kodlar) QCOMPARE(grubu(t.db(), k), kac == 1 ? 0 : g.id);
    }

    // Two products, one of a group of two: they get a new number, and the product left alone
    // in the old group leaves it as well.
    void newGroupDissolvesTheOneLeftBehind() {
        TestDatabase t;
        ScriptedUi ui;
        QString eskiUye;
        qint64 eski = 0;
        for (const Row& r :
             t->query("SELECT MUADILID FROM TB_STOKSABIT WHERE MUADILID <> 0 GROUP BY MUADILID HAVING COUNT(*) = 2 LIMIT 1"))
            eski = r.integer(0);
        QVERIFY(eski != 0);
        const QStringList eskiler = [&] {
            QStringList l;
            for (const Row& r : t->query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = :G ORDER BY STOK_KODU", {{"G", eski}}))
                l << r.text(0);
            return l;
        }();
        const QString yeniUye = birGrupsuz(t.db());
        const qint64 enBuyuk = sayi(t.db(), "SELECT MAX(MUADILID) FROM TB_STOKSABIT");
        TStokMuadil m(t.db(), ui);
        // "Hayır": nothing changes.
        ui.answer({false});
        QVERIFY(!m.MuadilYap({eskiler[0], yeniUye}));
        QCOMPARE(ui.questions.last(), QString("Seçili stoklar muadil yapılacak eminmisiniz"));
        QCOMPARE(grubu(t.db(), yeniUye), qint64(0));
        ui.answer({true});
        QVERIFY(m.MuadilYap({eskiler[0], yeniUye}));
        QCOMPARE(grubu(t.db(), eskiler[0]), enBuyuk + 1);
        QCOMPARE(grubu(t.db(), yeniUye), enBuyuk + 1);
        QCOMPARE(grubu(t.db(), eskiler[1]), qint64(0));
        QCOMPARE(ui.messages.last().kind, int(Ui::Olumlu));
        QCOMPARE(ui.lastMessage(),
                 "Seçilen stoklar muadil yapıldı..\nGrubunda tek kalan stok da muadillikten çıkarıldı: " + eskiler[1]);
    }

    void takingOutOfGroups() {
        TestDatabase t;
        ScriptedUi ui;
        TStokMuadil m(t.db(), ui);
        // None of them in a group: refused before any question.
        const QString grupsuz = birGrupsuz(t.db());
        QVERIFY(!m.MuadildenCikar({grupsuz}));
        QCOMPARE(ui.lastMessage(), QString("Seçilen stokların hiçbiri bir muadil grubunda değil.."));
        QVERIFY(ui.questions.isEmpty());
        // A group of three loses one: the other two stay equivalents.
        qint64 uclu = 0;
        for (const Row& r :
             t->query("SELECT MUADILID FROM TB_STOKSABIT WHERE MUADILID <> 0 GROUP BY MUADILID HAVING COUNT(*) >= 3 LIMIT 1"))
            uclu = r.integer(0);
        QVERIFY(uclu != 0);
        QStringList uyeler;
        for (const Row& r : t->query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = :G ORDER BY STOK_KODU", {{"G", uclu}}))
            uyeler << r.text(0);
        ui.answer({true, true});
        QVERIFY(m.MuadildenCikar({uyeler[0], grupsuz}));
        QCOMPARE(ui.lastMessage(), QString("Seçilen stoklar muadillikten çıkarıldı.."));
        QCOMPARE(grubu(t.db(), uyeler[0]), qint64(0));
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID = :G", {{"G", uclu}}), qint64(uyeler.size() - 1));
        // Taking out all but the last: the last one leaves the group too.
        QVERIFY(m.MuadildenCikar(uyeler.mid(1, uyeler.size() - 2)));
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID = :G", {{"G", uclu}}), qint64(0));
        QVERIFY(ui.lastMessage().endsWith(uyeler.last()));
    }

    // ---- the complement groups ----

    void complementUpkeepChecks() {
        TestDatabase t;
        ScriptedUi ui;
        TTamamlayiciTanim c(t.db(), ui);
        const QString kod = birGrupsuz(t.db());
        // A member without a saved group.
        QVERIFY(!c.UyeKaydet(0, 0, kod));
        QCOMPARE(ui.lastMessage(), TTamamlayiciTanim::GrupYokMesaji());
        // A group without a name is not saved, silently.
        const int mesajlar = int(ui.messages.size());
        QCOMPARE(c.GrupKaydet(0, "   "), qint64(0));
        QCOMPARE(int(ui.messages.size()), mesajlar);
        const qint64 id = c.GrupKaydet(0, "CLIO FREN SETİ");
        QVERIFY(id > 0);
        QCOMPARE(t->query("SELECT aciklama FROM tb_tamamlayici_urun WHERE tamamlayici_id = :I", {{"I", id}}).first().text(0),
                 QString("CLIO FREN SETİ"));
        // Empty code: silent; unknown code: named and refused; a code typed in lower case is
        // kept as the card spells it; the same code twice is refused.
        QVERIFY(!c.UyeKaydet(id, 0, " "));
        QCOMPARE(int(ui.messages.size()), mesajlar);
        QVERIFY(!c.UyeKaydet(id, 0, "YOK'1"));
        QCOMPARE(ui.lastMessage(), TTamamlayiciTanim::StokYokMesaji("YOK'1"));
        QVERIFY(c.UyeKaydet(id, 0, kod.toLower()));
        QVERIFY(!c.UyeKaydet(id, 0, kod));
        QCOMPARE(ui.lastMessage(), TTamamlayiciTanim::UyeVarMesaji(kod));
        const QList<TTamamlayiciTanim::Uye> uyeler = c.Uyeler(id);
        QCOMPARE(uyeler.size(), 1);
        QCOMPARE(uyeler[0].stokKodu, kod);
        QVERIFY(!uyeler[0].stokAdi.isEmpty());
        // A member whose card is gone shows an empty name.
        t->exec("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (:I, 'ESKI-KOD')", {{"I", id}});
        QCOMPARE(c.Uyeler(id).last().stokAdi, QString());
        // Deleting the group asks and takes its members with it.
        ui.answer({false});
        QVERIFY(!c.GrupSil(id));
        QCOMPARE(ui.questions.last(), TTamamlayiciTanim::SilmeSorusu());
        ui.answer({true});
        QVERIFY(c.GrupSil(id));
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :I", {{"I", id}}), qint64(0));
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_tamamlayici_urun WHERE tamamlayici_id = :I", {{"I", id}}), qint64(0));
    }

    // ---- the back office's windows through the real program ----

    void backOfficeMakesAGroupAndAComplementGroup() {
        GirisliProgram p(Kim::Destek);
        p.tikla("btnSatisDestek");
        auto* pgc = p.w<QTabWidget>("pgcSatisDestek");
        QWidget* islemler = p.w<QWidget>("tabIslemler");
        QCOMPARE(pgc->tabText(pgc->indexOf(islemler)), QString("İşlemler"));
        QCOMPARE(p.w<QPushButton>("btnMuadil")->text(), QString("Muadil Ürün Tanımlama"));

        // Equivalence groups: two ungrouped products found by their codes become one group.
        p.tikla("btnMuadil");
        auto* sm = p.w<TfrmStokMuadil>("TfrmStokMuadil");
        QVERIFY(sm->isVisible());
        QCOMPARE(sm->windowTitle(), QString("Muadil Stok Tanımlama"));
        // On show: every grouped product.
        QVERIFY(sm->model()->rowCount() > 0);
        QVERIFY(sm->model()->sayi(0, "MUADIL_KOD") > 0);
        const QString a = birGrupsuz(p.db(), 0), b = birGrupsuz(p.db(), 1);
        // The ungrouped products: group number 0.
        sm->findChild<QLineEdit*>("edtMuadil")->setText("0");
        sm->findChild<QPushButton*>("btnSHBul")->click();
        QVERIFY(sm->model()->tumunuOku());
        const int r1 = satirBul(sm->model(), "STOK_KODU", a), r2 = satirBul(sm->model(), "STOK_KODU", b);
        QVERIFY(r1 >= 0 && r2 >= 0);
        auto* sel = sm->grid()->selectionModel();
        sel->select(sm->model()->index(r1, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        sel->select(sm->model()->index(r2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(sm->secilenKodlar(), (QStringList{a, b}));
        p.ui.answer({true});
        sm->findChild<QAction*>("mnMuadilYap")->trigger();
        QCOMPARE(p.ui.lastMessage(), QString("Seçilen stoklar muadil yapıldı.."));
        const qint64 g = grubu(p.db(), a);
        QVERIFY(g > 0);
        QCOMPARE(grubu(p.db(), b), g);
        sm->close();

        // Complement groups: a new group by its new-row line, a member by the stock lookup.
        p.tikla("btnTamamlayici");
        auto* tw = p.w<TfrmTamamlayici>("TfrmTamamlayici");
        QVERIFY(tw->isVisible());
        QTableWidget* gruplar = tw->gruplar();
        const int yeni = gruplar->rowCount() - 1;
        QCOMPARE(gruplar->item(yeni, 0)->text(), QString("Yeni Kayıt Ekleyiniz.."));
        QCOMPARE(tw->uyeler()->item(tw->uyeler()->rowCount() - 1, 0)->text(), QString("Yeni Kayıt Ekleyiniz..."));
        gruplar->item(yeni, 0)->setText("AAA TEST SETİ");
        QCoreApplication::processEvents();
        const qint64 id = sayi(p.db(), "SELECT tamamlayici_id FROM tb_tamamlayici_urun WHERE aciklama = 'AAA TEST SETİ'");
        QVERIFY(id > 0);
        QCOMPARE(tw->seciliGrup(), id);
        tw->rehber = [&](TRehberListType tur) { return tur == rbStok ? a : QString(); };
        tw->uyeler()->setCurrentCell(tw->uyeler()->rowCount() - 1, 0);
        tw->stokRehberi();
        QCoreApplication::processEvents();
        QCOMPARE(tw->uyeler()->item(0, 0)->text(), a);
        QVERIFY(!tw->uyeler()->item(0, 1)->text().isEmpty());
        // An unknown code typed into the new-row line is refused with its message.
        tw->uyeler()->item(tw->uyeler()->rowCount() - 1, 0)->setText("YOK-KOD");
        QCoreApplication::processEvents();
        QCOMPARE(p.ui.lastMessage(), TTamamlayiciTanim::StokYokMesaji("YOK-KOD"));
        QCOMPARE(sayi(p.db(), "SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :I", {{"I", id}}), qint64(1));
        tw->close();
    }
};

QTEST_MAIN(TestMuadil)
#include "tst_muadil.moc"
