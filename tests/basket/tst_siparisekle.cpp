// Adding a product to the basket without the dialog: the quantity, minimum-multiple, package
// and discount rules, the questions before the dialog, and the insert and update of tb_sepet.

#include "basket/siparisekle.h"
#include "core/sepetyazimi.h"
#include "basket/stokbilgi.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"

#include <QLocale>
#include <QtTest>

namespace {

// satirOku filters tb_sepet on this account, ekle and guncelle expect a customer's row to carry it
// as kayit_id, and baslat puts its pending order under it.
const QString kCari = "120.01.001";

// The demo salesman, who may give the extra discount.
TProgramUser plasiyer() {
    // Starts from the demo salesman session and turns CepIsk on; onay then sets CepIskKisit per
    // row to switch the discount limit on or off.
    TProgramUser u = DemoPlasiyerOturumu();
    u.CepIsk = true;
    return u;
}

// A product with a list price, its order rules set as the test needs and no basket line.
QString urunHazirla(Database& db, int minSiparis, int koli, int kisit = 0, const QString& uyari = QString(),
                    double fiyat = 100)
{
    // Takes the lowest-coded product whose SATIS_FIAT1 is positive; first() expects at least one
    // such row in the test data.
    const QString kod = db.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU").first().text(0);
    // bilgiGetir shows TStokBilgi reading these columns back as MinSiparis, KoliAdedi,
    // IskontoKisit, Uyari, ListeFiat and Birim; the unit is set to ADET, so the whole-number
    // quantity rule applies.
    db.exec("UPDATE TB_STOKSABIT SET BR1_PAYDA = :M, BR2_PAYDA = :K, KISIT = :I, UYARI = :U, SATIS_FIAT1 = :F,"
            " OLCU_BR1 = 'ADET' WHERE STOK_KODU = :S",
            {{"M", minSiparis}, {"K", koli}, {"I", kisit}, {"U", uyari}, {"F", fiyat}, {"S", kod}});
    // Removes every basket row of this product for any account, so Hazirla finds no line unless
    // the test writes one itself.
    db.exec("DELETE FROM tb_sepet WHERE stok_kodu = :S", {{"S", kod}});
    return kod;
}

// One tb_sepet row as read back; adet is the number of matching rows, so a test can tell none, one
// and duplicates apart.
struct Satir {
    int adet = 0;
    double miktar = 0, cepIsk = 0, ozelFiyat = 0;
    QString plasiyermi, plasiyerKodu, kayitId, spNot;
    int terminal = 0;
};

// Reads this product's rows for kCari only. With no rows it returns adet 0 and every other field
// at its default; with several, only the first row's columns are copied.
Satir satirOku(Database& db, const QString& kod)
{
    const ResultSet rs = db.query("SELECT * FROM tb_sepet WHERE stok_kodu = :S AND cari_kodu = :C", {{"S", kod}, {"C", kCari}});
    Satir s;
    s.adet = rs.rowCount();
    if (rs.empty()) return s;
    const Row r = rs.first();
    s.miktar = r.number("miktar");
    s.cepIsk = r.number("cep_isk");
    s.ozelFiyat = r.number("OZELFIYAT");
    s.plasiyermi = r.text("plasiyermi");
    s.plasiyerKodu = r.text("plasiyer_kodu");
    s.kayitId = r.text("kayit_id");
    s.spNot = r.text("sp_not");
    // terminal_no is narrowed to int; ekle expects 1.
    s.terminal = int(r.integer("terminal_no"));
    return s;
}

} // namespace

class TestSiparisEkle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The Turkish locale makes the comma the decimal separator and the dot the group separator:
    // "2,5" parses as 2.5, "1.000.000" as one million, and EklenmisMesaji prints 2.5 as "2,5".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    // The parsed value is kept even when it is rejected (-3, 2.5, 1000001), and unparsable text
    // yields 0. Zero, empty and negative input are refused with an empty message. The limit is
    // inclusive: one million passes and one million and one fails. Fractions are refused for every
    // unit listed here, KG included.
    void miktarOku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("tam") << "12" << "ADET" << true << 12.0 << "";
        QTest::newRow("sifir") << "0" << "ADET" << false << 0.0 << "";
        QTest::newRow("bos") << "" << "ADET" << false << 0.0 << "";
        QTest::newRow("negatif") << "-3" << "ADET" << false << -3.0 << "";
        QTest::newRow("kesirli adet") << "2,5" << "ADET" << false << 2.5
                                      << "Bu ürün ADET biriminde, miktar tam sayı olmalıdır.";
        QTest::newRow("kesirli kg") << "2,5" << "KG" << false << 2.5
                                    << "Bu ürün KG biriminde, miktar tam sayı olmalıdır.";
        QTest::newRow("tam lt") << "4" << "LT" << true << 4.0 << "";
        QTest::newRow("sinir") << "1.000.000" << "ADET" << true << 1000000.0 << "";
        QTest::newRow("cok buyuk") << "1000001" << "ADET" << false << 1000001.0 << "Miktar en fazla 1.000.000 olabilir.";
        QTest::newRow("sayi degil") << "on iki" << "ADET" << false << 0.0 << "Miktar bir sayı olmalıdır.";
    }
    void miktarOku()
    {
        QFETCH(QString, metin);
        QFETCH(QString, birim);
        QFETCH(bool, gecerli);
        QFETCH(double, miktar);
        QFETCH(QString, mesaj);
        const sepet::MiktarSonucu s = sepet::MiktarOku(metin, birim);
        QCOMPARE(s.gecerli, gecerli);
        QCOMPARE(s.miktar, miktar);
        QCOMPARE(s.mesaj, mesaj);
    }

    // MinimumKati accepts whole multiples of the minimum: 12 with 5 leaves 2 and is refused, while
    // 10 with 5 passes. Minimums of 0 and 1 accept anything. The last row expects 4.2 against a
    // minimum of 5 to pass.
    void minimumKati_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("5 ile 12") << 12.0 << 5.0 << false;
        QTest::newRow("5 ile 10") << 10.0 << 5.0 << true;
        QTest::newRow("2 ile 12") << 12.0 << 2.0 << true;
        QTest::newRow("1 ile 7") << 7.0 << 1.0 << true;
        QTest::newRow("minimum 0") << 7.0 << 0.0 << true;
        QTest::newRow("kesir tavan") << 4.2 << 5.0 << true;
    }
    void minimumKati()
    {
        QFETCH(double, miktar);
        QFETCH(double, minimum);
        QFETCH(bool, kabul);
        QCOMPARE(sepet::MinimumKati(miktar, minimum), kabul);
    }

    // The rows expect a suggestion for 5, 7 and 12 with a package of 10, but none for 3, 10 or 20,
    // and none with a package of 1. KoliyeTamamla rounds up to the next whole package whether or
    // not one is suggested: 3 and 7 become 10, 12 becomes 20, and 20 stays.
    void koliOnerisi_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<int>("koli");
        QTest::addColumn<bool>("oneri");
        QTest::addColumn<double>("tamam");
        QTest::newRow("10 ile 7") << 7.0 << 10 << true << 10.0;
        QTest::newRow("10 ile 3") << 3.0 << 10 << false << 10.0;
        QTest::newRow("10 ile 10") << 10.0 << 10 << false << 10.0;
        QTest::newRow("10 ile 20") << 20.0 << 10 << false << 20.0;
        QTest::newRow("10 ile 12") << 12.0 << 10 << true << 20.0;
        QTest::newRow("10 ile 5") << 5.0 << 10 << true << 10.0;
        QTest::newRow("koli 1") << 7.0 << 1 << false << 7.0;
    }
    void koliOnerisi()
    {
        QFETCH(double, miktar);
        QFETCH(int, koli);
        QFETCH(bool, oneri);
        QFETCH(double, tamam);
        QCOMPARE(sepet::KoliOnerilir(miktar, koli), oneri);
        QCOMPARE(sepet::KoliyeTamamla(miktar, koli), tamam);
    }

    // The discount comes first and the net price second. 100 at 12.5% gives 87.5. Halving 10.05
    // gives 5.025, expected as 5.02, and halving 10.15 gives 5.075, expected as 5.08; the result
    // keeps two decimals.
    void iskontoFiyat_data()
    {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("12,5 iskonto") << 100.0 << 12.5 << 87.5;
        QTest::newRow("yarim cifte asagi") << 10.05 << 50.0 << 5.02;
        QTest::newRow("yarim cifte yukari") << 10.15 << 50.0 << 5.08;
        QTest::newRow("iskontosuz") << 42.37 << 0.0 << 42.37;
    }
    void iskontoFiyat()
    {
        QFETCH(double, net);
        QFETCH(double, iskonto);
        QFETCH(double, fiyat);
        QCOMPARE(sepet::FiyatHesapla(iskonto, net), fiyat);
    }

    // The price comes first and the net second. The result is (net - price) / net * 100 to two
    // decimals: 200 and 175.25 give 12.375, and 200 and 175.23 give 12.385, both expected as
    // 12.38. A net of 0 gives 0 instead of a division.
    void fiyattanIskonto_data()
    {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("iskonto");
        QTest::newRow("90 fiyat") << 100.0 << 90.0 << 10.0;
        QTest::newRow("87,50 fiyat") << 100.0 << 87.5 << 12.5;
        QTest::newRow("yarim cifte yukari") << 200.0 << 175.25 << 12.38;
        QTest::newRow("yarim cifte asagi") << 200.0 << 175.23 << 12.38;
        QTest::newRow("net sifir") << 0.0 << 10.0 << 0.0;
    }
    void fiyattanIskonto()
    {
        QFETCH(double, net);
        QFETCH(double, fiyat);
        QFETCH(double, iskonto);
        QCOMPARE(sepet::IskontoHesapla(fiyat, net), iskonto);
    }

    // The texts are compared letter for letter, spelling included, and onay, guncelle and baslat
    // embed the same strings, so any change in wording shows up in all of them. An unknown status
    // code gives an empty description.
    void metinler()
    {
        QCOMPARE(sepet::IskontoLimitMesaji(5), QString("En Fazla Yapabileceğiniz iskonto 5 dır."));
        QCOMPARE(sepet::KoliSorusu(10, "ADET"), QString("Ürünün Kolisi 10 ADET Koliye tamamlamak istermisiniz.."));
        QCOMPARE(sepet::EklenmisMesaji("P01", 2.5), QString("Bu ürün P01 kullanıcı tarafından 2,5 adet eklenmiş değiştirmek üzeresiniz.."));
        QCOMPARE(sepet::DurumAciklamasi("3YOL"), QString("Tedarik Sürecinde"));
        QCOMPARE(sepet::DurumAciklamasi("XXX"), QString());
    }

    // The confirmation in the order of its checks; nothing is written unless all pass.
    void onay_data()
    {
        // kisitli becomes the session's CepIskKisit. cevaplar are queued answers to questions,
        // sonuc is the expected SepetOnaySonucu as an int, mesajlar lists the warnings in order,
        // and sorular lists the questions asked.
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("koli");
        QTest::addColumn<int>("kisit");
        QTest::addColumn<bool>("kisitli");
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<double>("cepIsk");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QList<bool>>("cevaplar");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<QStringList>("sorular");
        QTest::addColumn<double>("yazilan"); // -1: nothing written
        const QString koli10 = "Ürünün Kolisi 10 ADET Koliye tamamlamak istermisiniz..";
        // The result enum is carried as an int through the data table. Three outcomes appear:
        // written, focus back on the quantity, and the dialog left open.
        const int yaz = int(SepetOnaySonucu::Yazildi), odak = int(SepetOnaySonucu::MiktarOdak),
                  acik = int(SepetOnaySonucu::AcikKalir);
        // A zero quantity sends focus back to the quantity without a message, matching MiktarOku's
        // empty message for it.
        QTest::newRow("sifir") << 1 << 1 << 0 << false << "0" << 0.0 << "" << QList<bool>{} << odak
                               << QStringList{} << QStringList{} << -1.0;
        QTest::newRow("kesirli") << 1 << 1 << 0 << false << "1,5" << 0.0 << "" << QList<bool>{} << odak
                                 << QStringList{"Bu ürün ADET biriminde, miktar tam sayı olmalıdır."} << QStringList{} << -1.0;
        QTest::newRow("min 5 miktar 12") << 5 << 1 << 0 << false << "12" << 0.0 << "" << QList<bool>{} << odak
                                         << QStringList{"Sipariş miktarı minimum adedin katları olmak zorunda"}
                                         << QStringList{} << -1.0;
        QTest::newRow("min 5 miktar 10") << 5 << 1 << 0 << false << "10" << 0.0 << "" << QList<bool>{} << yaz
                                         << QStringList{} << QStringList{} << 10.0;
        // With the limit on, a discount of 7 exceeds KISIT 5 and the dialog stays open; the next
        // row shows that the same 7 is written when the limit is off.
        QTest::newRow("iskonto limiti") << 1 << 1 << 5 << true << "3" << 7.0 << "" << QList<bool>{} << acik
                                        << QStringList{"En Fazla Yapabileceğiniz iskonto 5 dır."} << QStringList{} << -1.0;
        QTest::newRow("limitsiz iskonto") << 1 << 1 << 5 << false << "3" << 7.0 << "" << QList<bool>{} << yaz
                                          << QStringList{} << QStringList{} << 3.0;
        // The 0 to 100 range check appears for rows with the limit on (-2) and off (120).
        QTest::newRow("negatif iskonto") << 1 << 1 << 5 << true << "3" << -2.0 << "" << QList<bool>{} << acik
                                         << QStringList{"İskonto 0 ile 100 arasında olmalıdır."} << QStringList{} << -1.0;
        QTest::newRow("yuzden buyuk iskonto") << 1 << 1 << 5 << false << "3" << 120.0 << "" << QList<bool>{} << acik
                                              << QStringList{"İskonto 0 ile 100 arasında olmalıdır."} << QStringList{} << -1.0;
        // 36 characters is one over the 35-character limit for notes.
        QTest::newRow("uzun not") << 1 << 1 << 0 << false << "3" << 0.0 << QString(36, 'x') << QList<bool>{} << acik
                                  << QStringList{"Not en fazla 35 karakter olabilir."} << QStringList{} << -1.0;
        // Answering yes to the package question writes 10, and answering no keeps 7; the question
        // is asked in both cases.
        QTest::newRow("koli 10 miktar 7 evet") << 1 << 10 << 0 << false << "7" << 0.0 << "" << QList<bool>{true} << yaz
                                               << QStringList{} << QStringList{koli10} << 10.0;
        QTest::newRow("koli 10 miktar 7 hayir") << 1 << 10 << 0 << false << "7" << 0.0 << "" << QList<bool>{false} << yaz
                                                << QStringList{} << QStringList{koli10} << 7.0;
        QTest::newRow("koli 10 miktar 3") << 1 << 10 << 0 << false << "3" << 0.0 << "" << QList<bool>{} << yaz
                                          << QStringList{} << QStringList{} << 3.0;
        QTest::newRow("koli 10 miktar 20") << 1 << 10 << 0 << false << "20" << 0.0 << "" << QList<bool>{} << yaz
                                           << QStringList{} << QStringList{} << 20.0;
        // 12 passes minimum 2, then the yes answer raises it to 20, which is still a multiple of
        // 2.
        QTest::newRow("koli 10 min 2 miktar 12") << 2 << 10 << 0 << false << "12" << 0.0 << "" << QList<bool>{true} << yaz
                                                 << QStringList{} << QStringList{koli10} << 20.0;
    }
    void onay()
    {
        QFETCH(int, minimum);
        QFETCH(int, koli);
        QFETCH(int, kisit);
        QFETCH(bool, kisitli);
        QFETCH(QString, miktar);
        QFETCH(double, cepIsk);
        QFETCH(QString, not_);
        QFETCH(QList<bool>, cevaplar);
        QFETCH(int, sonuc);
        QFETCH(QStringList, mesajlar);
        QFETCH(QStringList, sorular);
        QFETCH(double, yazilan);

        // Each row gets a fresh database, UI script and session, and follows the Baslat, Hazirla,
        // Onayla order that every test here uses.
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = plasiyer();
        u.CepIskKisit = kisitli;
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), minimum, koli, kisit);
        TSiparisEkle ekle(t.db(), u, p, ui, b);
        QVERIFY(ekle.Baslat(kod, "liste"));
        ekle.Hazirla();
        // Answers are queued before Onayla so that ScriptedUi can reply to the package question.
        for (bool c : cevaplar) ui.answers.push_back(c);

        // The fourth field is the special price, 0 here; the fifth is -1 in every call in this
        // file.
        const SepetOnaySonucu s = ekle.Onayla({miktar, cepIsk, not_, 0, -1});
        QCOMPARE(int(s), sonuc);
        QStringList gorulen;
        for (const auto& m : ui.messages) {
            gorulen << m.text;
            // Every message shown during confirmation must be of kind Ui::Dikkat.
            QCOMPARE(m.kind, int(Ui::Dikkat));
        }
        QCOMPARE(gorulen, mesajlar);
        QCOMPARE(ui.questions, sorular);
        const Satir satir = satirOku(t.db(), kod);
        // A refused row must leave no tb_sepet row; a written one must leave exactly one, holding
        // the final quantity and the given discount.
        if (yazilan < 0) {
            QCOMPARE(satir.adet, 0);
        } else {
            QCOMPARE(satir.adet, 1);
            QCOMPARE(satir.miktar, yazilan);
            QCOMPARE(satir.cepIsk, cepIsk);
        }
    }

    // A new line is inserted with the session's columns; a customer writes its account code.
    void ekle_data()
    {
        QTest::addColumn<bool>("plasiyerMi");
        QTest::addColumn<QString>("kayitId");
        QTest::addColumn<QString>("plasiyermi");
        QTest::newRow("musteri") << false << kCari << "H";
        QTest::newRow("plasiyer") << true << "P01" << "E";
    }
    void ekle()
    {
        QFETCH(bool, plasiyerMi);
        QFETCH(QString, kayitId);
        QFETCH(QString, plasiyermi);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        // The customer comes from DemoMusteriOturumu and the salesman from plasiyer(). Their rows
        // differ: kayit_id is the account or P01, and plasiyermi is H or E.
        TProgramUser u = plasiyerMi ? plasiyer() : DemoMusteriOturumu();
        TStokBilgi b;
        // KISIT 10 shows up in the salesman's stock label as "(10)".
        const QString kod = urunHazirla(t.db(), 1, 1, 10);
        TSiparisEkle ekle(t.db(), u, p, ui, b);
        QVERIFY(ekle.Baslat(kod, "liste"));
        const SepetDialogBaslangic d = ekle.Hazirla();
        QVERIFY(!d.guncelleme);
        QCOMPARE(d.buton, QString("Sepete Ekle"));
        // The discount field is shown only to the salesman; the note field is shown to the
        // salesman, or to anyone when KalemNot is set.
        QCOMPARE(d.cepIskGoster, plasiyerMi);
        QCOMPARE(d.notGoster, plasiyerMi || p.KalemNot);
        if (plasiyerMi) QCOMPARE(d.stokEtiketi, QString("Stok Kodu  : (10)"));

        // Clearing the log leaves only the statements issued by the Onayla calls below.
        t->clearStatementLog();
        // A negative special price is refused before anything is written.
        QCOMPARE(ekle.Onayla({"4", 2.5, "acil", -1, -1}), SepetOnaySonucu::AcikKalir);
        QCOMPARE(ui.lastMessage(), QString("Özel fiyat sıfırdan küçük olamaz."));
        // The empty log shows the refusal comes before any SQL.
        QVERIFY(t->statementLog().empty());
        // Clearing the messages makes the final isEmpty check cover only the successful call.
        ui.messages.clear();
        QCOMPARE(ekle.Onayla({"4", 2.5, "acil", 0, -1}), SepetOnaySonucu::Yazildi);
        // The last statement must be exactly the insert text, because no row existed for the
        // product.
        QCOMPARE(t->statementLog().back().text, sepet::InsertMetni());
        const Satir s = satirOku(t.db(), kod);
        QCOMPARE(s.adet, 1);
        QCOMPARE(s.miktar, 4.0);
        QCOMPARE(s.cepIsk, 2.5);
        QCOMPARE(s.spNot, QString("acil"));
        QCOMPARE(s.kayitId, kayitId);
        QCOMPARE(s.plasiyermi, plasiyermi);
        QCOMPARE(s.plasiyerKodu, u.PlasiyerKodu);
        QCOMPARE(s.terminal, 1);
        QVERIFY(ui.messages.isEmpty());
    }

    // An existing line is updated in place; from a list the user is told who added how many first.
    void guncelle_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("liste") << "liste"
                               << QStringList{"Bu ürün P01 kullanıcı tarafından 4 adet eklenmiş değiştirmek üzeresiniz.."};
        QTest::newRow("sepet") << "sepet" << QStringList{};
    }
    void guncelle()
    {
        QFETCH(QString, yer);
        QFETCH(QStringList, mesajlar);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        // With MinSiparisGelsin set, Hazirla starts the quantity at the product's minimum, 2 here.
        p.MinSiparisGelsin = true;
        TProgramUser satici = plasiyer();
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), 2, 1);
        {
            // The salesman first writes 4 with a note and special price 12.5; the block ends that
            // object before the customer's object is built.
            TSiparisEkle ilk(t.db(), satici, p, ui, b);
            QVERIFY(ilk.Baslat(kod, "liste"));
            QCOMPARE(ilk.Hazirla().miktar, 2.0); // starts at the minimum
            QCOMPARE(ilk.Onayla({"4", 0, "not", 12.5, -1}), SepetOnaySonucu::Yazildi);
        }
        ui.messages.clear();

        TProgramUser u = DemoMusteriOturumu();
        // A customer opens the same product. The existing row puts Hazirla into update mode and
        // loads its quantity, note and special price.
        TSiparisEkle ekle(t.db(), u, p, ui, b);
        // From "liste", Hazirla reports the earlier user's code and quantity (P01, 4); from
        // "sepet" it shows nothing.
        QVERIFY(ekle.Baslat(kod, yer));
        const SepetDialogBaslangic d = ekle.Hazirla();
        QStringList gorulen;
        for (const auto& m : ui.messages) gorulen << m.text;
        QCOMPARE(gorulen, mesajlar);
        QVERIFY(d.guncelleme);
        QCOMPARE(d.baslik, QString("Siparişi Güncelle"));
        QCOMPARE(d.buton, QString("Sepeti Güncelle"));
        QCOMPARE(d.miktar, 4.0);
        QCOMPARE(d.satirNot, QString("not"));
        QCOMPARE(d.ozelFiyat, 12.5);
        // The discount field stays hidden because the session is a customer.
        QVERIFY(!d.cepIskGoster);

        t->clearStatementLog();
        // Passing back the loaded discount, note and special price leaves them as they were, so
        // only the quantity changes.
        QCOMPARE(ekle.Onayla({"6", d.cepIsk, d.satirNot, d.ozelFiyat, -1}), SepetOnaySonucu::Yazildi);
        // An existing row is rewritten with the update text, not inserted again.
        QCOMPARE(t->statementLog().back().text, sepet::UpdateMetni());
        const Satir s = satirOku(t.db(), kod);
        QCOMPARE(s.adet, 1);
        QCOMPARE(s.miktar, 6.0); // replaced, not added
        // The update rewrites kayit_id and plasiyermi to the current customer session's values.
        QCOMPARE(s.kayitId, kCari);
        QCOMPARE(s.plasiyermi, QString("H"));
        QCOMPARE(s.spNot, QString("not"));
        QCOMPARE(s.ozelFiyat, 12.5);
    }

    // Before the dialog: the product's warning, the pending-order question and the zero price.
    void baslat_data()
    {
        QTest::addColumn<QString>("uyari");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("bekleyen");
        QTest::addColumn<QList<bool>>("cevaplar");
        QTest::addColumn<bool>("devam");
        QTest::addColumn<QStringList>("sorular");
        QTest::addColumn<QStringList>("mesajlar");
        // The pending-order question embeds the pending quantity, 3 in these rows.
        const QString bekleyen = "Bu stok daha önce sipariş geçilmiş ve bakiyede 3 adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...";
        const QString sifir = "Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.";
        QTest::newRow("sorusuz") << "" << 100.0 << 0.0 << QList<bool>{} << true << QStringList{} << QStringList{};
        // The product's warning is asked as a question, and a no answer makes Baslat return false.
        QTest::newRow("uyari hayir") << "Kontrol edin" << 100.0 << 0.0 << QList<bool>{false} << false
                                     << QStringList{"Kontrol edin"} << QStringList{};
        QTest::newRow("uyari evet") << "Kontrol edin" << 100.0 << 0.0 << QList<bool>{true} << true
                                    << QStringList{"Kontrol edin"} << QStringList{};
        QTest::newRow("bekleyen hayir") << "" << 100.0 << 3.0 << QList<bool>{false} << false << QStringList{bekleyen}
                                        << QStringList{};
        QTest::newRow("bekleyen evet") << "" << 100.0 << 3.0 << QList<bool>{true} << true << QStringList{bekleyen}
                                       << QStringList{};
        // A zero price still lets both questions be asked and answered yes before the zero-price
        // message ends Baslat with false.
        QTest::newRow("sifir fiyat") << "Kontrol edin" << 0.0 << 3.0 << QList<bool>{true, true} << false
                                     << QStringList{"Kontrol edin", bekleyen} << QStringList{sifir};
    }
    void baslat()
    {
        QFETCH(QString, uyari);
        QFETCH(double, fiyat);
        QFETCH(double, bekleyen);
        QFETCH(QList<bool>, cevaplar);
        QFETCH(bool, devam);
        QFETCH(QStringList, sorular);
        QFETCH(QStringList, mesajlar);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        // The pending-order setting is on for every row.
        p.SiparisUyarisi = true;
        TProgramUser u = DemoMusteriOturumu();
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), 1, 1, 0, uyari, fiyat);
        // Pending orders of this product for the account are replaced by one of the given quantity.
        TStokBilgi sorgu;
        sorgu.StokKodu = kod;
        // Clears earlier order details of this product from both tables, so only the order
        // inserted below counts.
        t->exec("DELETE FROM tb_siparisdetay WHERE stok_kodu = :S", {{"S", kod}});
        t->exec("DELETE FROM TBLSIPATRA WHERE STOK_KODU = :S", {{"S", kod}});
        if (bekleyen > 0) {
            // One header with onaylanmis 'H' and one detail line make the pending quantity; the
            // check that follows shows SiparisKontrol returns exactly that amount before Baslat
            // runs.
            t->exec("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis) VALUES (999999, :C, 'H')", {{"C", kCari}});
            t->exec("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar) VALUES (999999, :S, :M)",
                    {{"S", kod}, {"M", bekleyen}});
        }
        QCOMPARE(sorgu.SiparisKontrol(t.db(), kCari), bekleyen);
        for (bool c : cevaplar) ui.answers.push_back(c);

        TSiparisEkle ekle(t.db(), u, p, ui, b);
        QCOMPARE(ekle.Baslat(kod, "liste"), devam);
        QCOMPARE(ui.questions, sorular);
        QStringList gorulen;
        for (const auto& m : ui.messages) gorulen << m.text;
        QCOMPARE(gorulen, mesajlar);
        // Baslat fills the passed TStokBilgi with the code and list price whether it returns true
        // or false.
        QCOMPARE(b.StokKodu, kod);
        QCOMPARE(b.ListeFiat, fiyat);
    }

    void bilgiGetir()
    {
        TestDatabase t;
        TProgramUser u = DemoMusteriOturumu();
        // Minimum 3, package 12, limit 7 and warning "Dikkat" are distinct values, so a swapped
        // column would show up below.
        const QString kod = urunHazirla(t.db(), 3, 12, 7, "Dikkat");
        TStokBilgi b;
        b.StokKodu = kod;
        QVERIFY(b.BilgiGetir(t.db(), u));
        // BilgiGetir's last statement must be exactly BilgiGetirMetni.
        QCOMPARE(t->statementLog().back().text, TStokBilgi::BilgiGetirMetni());
        QCOMPARE(b.MinSiparis, 3);
        QCOMPARE(b.KoliAdedi, 12);
        QCOMPARE(b.IskontoKisit, 7);
        QCOMPARE(b.Uyari, QString("Dikkat"));
        QCOMPARE(b.Birim, QString("ADET"));
        QCOMPARE(b.ListeFiat, 100.0);
        QVERIFY(!b.StokAdi.isEmpty());
        // The demo product's StokDurum must be a code that DurumAciklamasi knows.
        QVERIFY(!sepet::DurumAciklamasi(b.StokDurum).isEmpty());

        // Unknown code: the record keeps the previous product's values.
        b.StokKodu = "YOK.999";
        QVERIFY(!b.BilgiGetir(t.db(), u));
        // The failed lookup leaves MinSiparis at the previous product's 3.
        QCOMPARE(b.MinSiparis, 3);
        ScriptedUi ui;
        TProperties p;
        TSiparisEkle ekle(t.db(), u, p, ui, b);
        // An unknown code stops Baslat with a message naming the code.
        QVERIFY(!ekle.Baslat("YOK.999", "liste"));
        QCOMPARE(ui.lastMessage(), QString("Ürün bilgisi bulunamadı: YOK.999"));
    }
};

// QTEST_MAIN runs every private slot, and the moc include adds the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_MAIN(TestSiparisEkle)
#include "tst_siparisekle.moc"
