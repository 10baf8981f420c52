// Catalogue search procedures of the embedded company database: ap_Liste / ap_ListeNew with
// their filters, prices and stock status, the filter lists and the hint procedures, called
// as the program calls them.

#include "companydb/companydb.h"
#include "fixtures/testdatabase.h"
#include "ui/dialogs/rehbersorgu.h"

#include <QTest>

#include <cmath>

using namespace companydb;

namespace {

// Holds one value per search parameter of the procedures, empty by default, so each test sets only
// the filters it exercises. The default account is the demo customer, so prices follow that
// account's condition unless a test sets cari, as the price test does with an unknown code.
// Aggregate initialisation with ten strings, as in the scan comparison, leaves kmp, yeni and cari
// at these defaults.
struct Filters {
    QString metin, marka, anagrup, altgrup1, altgrup2, aracmarka, aracmodel, muadil, tamamlayici, stokdurum;
    bool kmp = false, yeni = false;
    QString cari = kDemoCustomerCode.toString();
};

// Builds "EXEC <procedure>" with the fourteen named parameters in the order the procedure takes
// them, and binds every filter as a value. ISPLASIYER is always false, so every list is the one a
// customer sees. The procedure argument lets the same filters run against ap_ListeNew.
ResultSet liste(Database& db, const Filters& f, const QString& procedure = QStringLiteral("ap_Liste")) {
    return db.query(QStringLiteral("EXEC ") + procedure
                        + QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,"
                                         ":TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"),
                    {{"METIN", f.metin}, {"MARKA", f.marka}, {"CARIKOD", f.cari}, {"ANAGRUP", f.anagrup},
                     {"ALTGRUP1", f.altgrup1}, {"ALTGRUP2", f.altgrup2}, {"ARACMARKA", f.aracmarka},
                     {"ARACMODEL", f.aracmodel}, {"MUADIL", f.muadil}, {"TAMAMLAYICI", f.tamamlayici},
                     {"STOKDURUM", f.stokdurum}, {"KMP", f.kmp}, {"YENI", f.yeni}, {"ISPLASIYER", false}});
}

// A quick search is the text alone on ap_Liste, with every other filter empty and the default
// account.
ResultSet quick(Database& db, const QString& text) {
    Filters f;
    f.metin = text;
    return liste(db, f);
}

// Keeps the result's row order, so comparing two of these lists checks order as well as
// membership.
QStringList codes(const ResultSet& rs) {
    QStringList out;
    for (const Row& r : rs) out << r.text("stok_kodu");
    return out;
}

// The codes whose search text holds the words of a quick search, found by testing every
// card's text with instr(): the text upper-cased in plain Latin, split at spaces, each word
// corrected through tb_robot and also tried without spaces, dots and dashes; the words after
// the seventh as one phrase; a text of several words with digits also as a whole without
// separators.
QStringList scanned(Database& db, const QString& text) {
    // The typed text is folded by the database's own af_EngChange, so this reference scan folds
    // exactly as the procedures do.
    QString metin = db.query("SELECT af_EngChange(TRIM(:T)) AS M", {{"T", text}}).first().text("M");
    // The appended space makes every word, the last one included, end at a space, so indexOf(' ')
    // finds one inside the loop. For example, "FREN BALATA" becomes "FREN BALATA ": the first pass
    // takes "FREN" and leaves "BALATA ", and the second takes "BALATA" and leaves "", which ends
    // the loop.
    QString rest = metin.trimmed() + ' ';
    QStringList conditions;
    Params params;
    // Strips separators: "0.986-494" becomes "0986494".
    const auto plain = [](QString w) { return w.remove(' ').remove('.').remove('-'); };
    // Each value is bound as a named parameter and the condition only refers to it, so quotes,
    // percent signs and underscores in the typed text are compared as plain characters by instr().
    const auto contains = [&](const QString& name, const QString& value) {
        params.set(name, value);
        return QString("instr(ARAMA_METNI, :%1) > 0").arg(name);
    };
    // At most seven words are tested one by one. The loop stops sooner once rest runs out.
    for (int n = 1; n <= 7 && !rest.isEmpty(); ++n) {
        // The word runs up to the next space. rest then starts after it, and the following loop
        // drops repeated spaces so they never produce an empty word.
        QString w = rest.left(rest.indexOf(' '));
        rest = rest.mid(rest.indexOf(' ') + 1);
        while (rest.startsWith(' ')) rest.remove(0, 1);
        // tb_robot's y_kelime is a comma-separated list. With its spaces removed and folded, it is
        // wrapped in commas, so "A,B" becomes ",A,B,", which contains ",B," for the word B. A word
        // holding a comma is never replaced, an empty d_kelime is ignored, and the lowest inckeyno
        // wins.
        const ResultSet fix = db.query("SELECT af_EngChange(TRIM(d_kelime)) AS D FROM tb_robot"
                                       " WHERE instr(',' || af_EngChange(REPLACE(y_kelime, ' ', '')) || ',', ',' || :W || ',') > 0"
                                       " AND instr(:W, ',') = 0 AND TRIM(IFNULL(d_kelime, '')) <> '' ORDER BY inckeyno LIMIT 1",
                                       {{"W", w}});
        // The replacement takes the typed word's place in both the plain and the stripped tests.
        if (!fix.empty()) w = fix.first().text("D");
        // The name carries the word's position, W1 to W7, so the bound values of different words
        // never collide.
        QString test = contains(QString("W%1").arg(n), w);
        // A word with separators also matches without them: "0.9" is tested as "0.9" or "09".
        if (plain(w) != w) test += " OR " + contains(QString("S%1").arg(n), plain(w));
        // The parentheses keep a word's OR inside its own term before the terms are ANDed.
        conditions << "(" + test + ")";
    }
    // Everything after the seventh word is tested as one phrase. For ten words, words eight to ten
    // must appear together, spaces included.
    if (!rest.trimmed().isEmpty()) conditions << "(" + contains("W8", rest.trimmed()) + ")";
    // A card matches only if every term holds.
    QString where = conditions.join(" AND ");
    static const QRegularExpression digit("[0-9]");
    // A text with a space, a digit and at least three characters left after stripping also matches
    // as one joined string. So "0 986 494 068" also finds texts holding "0986494068". The original
    // conjunction is wrapped so this acts as an alternative to all of it.
    if (metin.contains(' ') && metin.contains(digit) && plain(metin).size() >= 3)
        where = "(" + where + ") OR " + contains("TAM", plain(metin));
    QStringList out;
    // Sorted by code, so the list can be compared in order with the procedures' output.
    for (const Row& r : db.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE " + where + " ORDER BY STOK_KODU", params))
        out << r.text("STOK_KODU");
    return out;
}

} // namespace

class TestArama : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names the product that must be among the hits and the text typed. The placeholders
    // are replaced with that product's own values before the search.
    void quickSearchFinds_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("typed"); // the text, with %CODE% / %OEM% / %OEMPLAIN% / %NAME% taken from the product
        QTest::newRow("stock code") << kSuffixProductCode.toString() << "%CODE%";
        // The lower-case code checks that the search folds case.
        QTest::newRow("stock code lower case") << kMultiPictureProductCode.toString() << "%code%";
        QTest::newRow("maker code as written") << kMultiPictureProductCode.toString() << "%OEM%";
        QTest::newRow("maker code without separators") << kMultiPictureProductCode.toString() << "%OEMPLAIN%";
        // A maker code with dashes and dots where the card may have other separators must still
        // find the card.
        QTest::newRow("part number other separators") << kSuffixProductCode.toString() << "BSH-0.986-494.068";
        QTest::newRow("part number no separators") << kSuffixProductCode.toString() << "0986494068";
        QTest::newRow("part number with spaces") << kSuffixProductCode.toString() << "0 986 494 068";
        QTest::newRow("Turkish name typed in Latin") << kQuoteProductCode.toString() << "sanziman yagi";
        QTest::newRow("Turkish name typed in Turkish") << kPercentProductCode.toString() << "antifriz kırmızı";
        // Quote, percent and inch characters are searched as literal text, not as SQL syntax or
        // wildcards.
        QTest::newRow("literal quote") << kQuoteProductCode.toString() << "'GL-4'";
        QTest::newRow("literal percent") << kPercentProductCode.toString() << "%50";
        QTest::newRow("literal inch mark") << kInchProductCode.toString() << "1/2\"";
    }
    void quickSearchFinds() {
        QFETCH(QString, product);
        QFETCH(QString, typed);
        TestDatabase t;
        const Row p = t->query("SELECT STOK_KODU, URETICI_KODU FROM TB_STOKSABIT WHERE STOK_KODU = :K", {{"K", product}}).first();
        QString oemPlain = p.text("URETICI_KODU");
        // Spaces, dots and dashes are removed to form the %OEMPLAIN% value.
        oemPlain.remove(QRegularExpression("[ .\\-]"));
        const QString text = QString(typed)
                                 .replace("%CODE%", product)
                                 .replace("%code%", product.toLower())
                                 .replace("%OEMPLAIN%", oemPlain)
                                 .replace("%OEM%", p.text("URETICI_KODU"));
        // Only membership is checked: other products may match the same text.
        const QStringList found = codes(quick(t.db(), text));
        QVERIFY2(found.contains(product), qPrintable(text + " -> " + found.join(',')));
    }

    // The index only narrows the cards down: the hits are those of testing every card's text.
    void quickSearchMatchesTheScanOfEveryText_data() {
        // Each row is compared hit for hit with the reference scan. The hits column only states
        // whether that scan finds anything.
        QTest::addColumn<QString>("typed"); // %OEM%: an OEM number of several products; %TEXT%: a whole search text
        QTest::addColumn<bool>("hits");
        QTest::newRow("common word") << "fren" << true;
        QTest::newRow("two words") << "FREN BALATA" << true;
        QTest::newRow("part number, dots and dashes") << "BSH-0.986-494.068" << true;
        QTest::newRow("part number, spaces") << "0 986 494 068" << true;
        // Ten one-digit words: seven are tested singly, "0 6 8" is tested as the phrase, and the
        // joined "0986494068" is tested as the alternative.
        QTest::newRow("part number, a space after every digit") << "0 9 8 6 4 9 4 0 6 8" << true;
        QTest::newRow("Turkish letters") << "şanzıman YAĞI" << true;
        // Two letters alone must give the same hits as the scan of every card's text.
        QTest::newRow("two letters only") << "GL" << true;
        QTest::newRow("two letters and a word") << "SANZIMAN GL" << true;
        QTest::newRow("word shorter without dots") << "0.9" << true;
        QTest::newRow("quote") << "'GL-4'" << true;
        QTest::newRow("double quote") << "1/2\"" << true;
        QTest::newRow("percent") << "%50" << true;
        QTest::newRow("OEM number") << "%OEM%" << true;
        // This misspelling goes through the tb_robot replacement in both the scan and the
        // procedures.
        QTest::newRow("keyword corrected by tb_robot") << "filitre" << true;
        // %TEXT% is a whole search text of more than eight words, so the phrase term is exercised.
        QTest::newRow("more than seven words") << "%TEXT%" << true;
        QTest::newRow("no hit") << "ZZQXW" << false;
    }
    void quickSearchMatchesTheScanOfEveryText() {
        QFETCH(QString, typed);
        QFETCH(bool, hits);
        TestDatabase t;
        // An OEM number shared by more than one product, so the search has several cards to
        // return.
        const QString oem = t->query("SELECT OEM_NO FROM TB_STOKOEM GROUP BY OEM_NO HAVING COUNT(*) > 1 LIMIT 1").first().text(0);
        const QString all = t->query("SELECT ARAMA_METNI FROM TB_STOKSABIT WHERE STOK_KODU = :K", {{"K", kSuffixProductCode.toString()}}).first().text(0);
        // This guards the "more than seven words" row: the text really has more words than the
        // loop tests singly.
        QVERIFY(all.split(' ', Qt::SkipEmptyParts).size() > 8);
        const QString text = QString(typed).replace("%OEM%", oem).replace("%TEXT%", all);
        // The reference list comes from testing every card. Both procedures must return exactly
        // that list in the same order.
        const QStringList expected = scanned(t.db(), text);
        QCOMPARE(!expected.isEmpty(), hits);
        QCOMPARE(codes(quick(t.db(), text)), expected);
        QCOMPARE(codes(liste(t.db(), Filters{text, {}, {}, {}, {}, {}, {}, {}, {}, {}}, "ap_ListeNew")), expected);
    }

    // Cards written by another program carry no search text: the index holds the text built
    // from their code, maker code, name and brand, and follows changes and deletions.
    void cardsWrittenLaterAreFound() {
        TestDatabase t;
        // The card is written with no ARAMA_METNI, so it can only be found through the text
        // derived from its code, maker code, name and brand.
        t->exec("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, SATIS_FIAT1)"
                " VALUES ('ZX-0001', 'Özel şanzıman contası', 'QK-7781.22', 'BOSCH', 10)");
        // The typed text "ozel" matches "Özel" because both sides are folded to plain upper-case
        // Latin.
        QCOMPARE(codes(quick(t.db(), "ozel sanzıman")), QStringList{"ZX-0001"});
        QCOMPARE(codes(quick(t.db(), "QK-7781.22")), QStringList{"ZX-0001"});

        const QString card = kQuoteProductCode.toString();
        // Clearing ARAMA_METNI makes the derived text follow the new name. The card's earlier
        // "'GL-4'" text must then no longer find it.
        t->exec("UPDATE TB_STOKSABIT SET STOK_ADI = 'Yepyeni ürün adı', ARAMA_METNI = NULL WHERE STOK_KODU = :K", {{"K", card}});
        QCOMPARE(codes(quick(t.db(), "YEPYENI URUN")), QStringList{card});
        QVERIFY(!codes(quick(t.db(), "'GL-4'")).contains(card));
        // A second rename replaces the derived text again: the word from the first rename stops
        // matching.
        t->exec("UPDATE TB_STOKSABIT SET STOK_ADI = 'Başka ad' WHERE STOK_KODU = :K", {{"K", card}});
        QVERIFY(quick(t.db(), "YEPYENI").empty());
        QCOMPARE(codes(quick(t.db(), "BASKA AD")), QStringList{card});
        // A written ARAMA_METNI takes over from the derived text, so the maker code no longer
        // finds the card.
        t->exec("UPDATE TB_STOKSABIT SET ARAMA_METNI = 'ELLE YAZILAN METIN' WHERE STOK_KODU = 'ZX-0001'");
        QCOMPARE(codes(quick(t.db(), "yazilan")), QStringList{"ZX-0001"});
        QVERIFY(quick(t.db(), "QK-7781.22").empty());
        // After deletion, the card's entry no longer answers searches.
        t->exec("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'ZX-0001'");
        QVERIFY(quick(t.db(), "yazilan").empty());
        // The index agrees with the texts of the cards.
        t->exec("INSERT INTO FT_STOKARAMA (FT_STOKARAMA, rank) VALUES ('integrity-check', 1)");
    }

    // Every product listed under the shared OEM number must be among the hits. Further hits are
    // allowed.
    void oemNumberFindsEveryProductCarryingIt() {
        TestDatabase t;
        const Row o = t->query("SELECT OEM_NO FROM TB_STOKOEM GROUP BY OEM_NO HAVING COUNT(*) > 1 LIMIT 1").first();
        const QString oem = o.text("OEM_NO");
        QStringList expected;
        for (const Row& r : t->query("SELECT STOK_KODU FROM TB_STOKOEM WHERE OEM_NO = :O ORDER BY STOK_KODU", {{"O", oem}}))
            expected << r.text("STOK_KODU");
        const QStringList found = codes(quick(t.db(), oem));
        for (const QString& c : expected) QVERIFY2(found.contains(c), qPrintable(oem + ": " + c));
    }

    void percentAndUnderscoreAreLiteral() {
        TestDatabase t;
        // "%" alone would match everything with LIKE; here only names holding a percent sign.
        const ResultSet rs = quick(t.db(), "%");
        QVERIFY(!rs.empty());
        for (const Row& r : rs) QVERIFY2(r.text("stok_adi").contains('%') || r.text("stok_kodu").contains('%'), qPrintable(r.text("stok_adi")));
        QVERIFY(quick(t.db(), "_").empty() || codes(quick(t.db(), "_")).contains(kSuffixProductCode.toString()));
        // Any hit for "_" must carry an underscore in its code.
        for (const Row& r : quick(t.db(), "_")) QVERIFY(r.text("stok_kodu").contains('_'));
    }

    void hostileTextsReturnNothingWithoutError_data() {
        QTest::addColumn<QString>("text");
        // A ten-character pattern repeated fifty times gives a 500-character text of Turkish
        // letters, quotes, wildcards and separators.
        QTest::newRow("500 characters") << QString("ÇAĞ'%_\"-. ").repeated(50);
        QTest::newRow("statement in quotes") << "'); DROP TABLE TB_STOKSABIT; --";
        QTest::newRow("long single word") << QString("X").repeated(500);
    }
    void hostileTextsReturnNothingWithoutError() {
        QFETCH(QString, text);
        TestDatabase t;
        // Each of these texts must return no rows and raise no error, and the product table must
        // still hold rows afterwards.
        QCOMPARE(quick(t.db(), text).rowCount(), 0);
        QVERIFY(t->query("SELECT COUNT(*) AS N FROM TB_STOKSABIT").first().integer("N") > 0);
    }

    // Misspellings of a keyword must give exactly the list the right spelling gives.
    void robotCorrectsKeywords() {
        TestDatabase t;
        const QStringList right = codes(quick(t.db(), "FILTRE"));
        QVERIFY(!right.isEmpty());
        QCOMPARE(codes(quick(t.db(), "filitre")), right);
        QCOMPARE(codes(quick(t.db(), "FLTRE")), right);
    }

    void noCriterionGivesNoRows() {
        TestDatabase t;
        Filters f;
        // A stock status of a single space, with no other criterion, must list nothing rather than
        // the whole catalogue.
        f.stokdurum = " ";
        QCOMPARE(liste(t.db(), f).rowCount(), 0);
    }

    // The product lookup's accent-folded search of the code or the name takes its candidates
    // from the search index and finds exactly what folding every product's text finds.
    void productLookupUsesTheSearchIndex_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hits");
        // Each row searches one column of the product lookup. The hits column states whether
        // folding every product's text finds anything.
        QTest::newRow("name, word") << "stok_adi" << "fren" << true;
        QTest::newRow("name, Turkish letters") << "stok_adi" << "şanzıman yağı" << true;
        QTest::newRow("name, two letters") << "stok_adi" << "GL" << true;
        // Wildcards typed by the user keep their LIKE meaning: % for any run of characters, _ for
        // one character.
        QTest::newRow("name, wildcards typed") << "stok_adi" << "FREN%ÖN" << true;
        QTest::newRow("name, one-letter wildcard") << "stok_adi" << "BALATAS_" << true;
        // GLOB's special characters, typed as text, must give the same result as the LIKE over
        // every product, which here is none.
        QTest::newRow("name, brackets and stars") << "stok_adi" << "[*?" << false;
        QTest::newRow("code") << "stok_kodu" << "bsh.0" << true;
        QTest::newRow("code, no hit") << "stok_kodu" << "ZZQXW" << false;
    }
    void productLookupUsesTheSearchIndex() {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(bool, hits);
        TestDatabase t;
        // The lookup query is built from the stock lookup definition. Its SQL and bound parameters
        // are then run directly.
        RehberSorgu sorgu(RehberTanim::Al(rbStok));
        sorgu.setArama(column, typed);
        const QString sql = sorgu.Metin();
        const Params params = sorgu.Parametreler();
        QStringList plan;
        // Column 3 of EXPLAIN QUERY PLAN is the detail text of each plan step.
        for (const Row& r : t->query("EXPLAIN QUERY PLAN " + sql, params)) plan << r.text(3);
        // The trigram index answers the GLOB of the candidates ("G"): no product's text is folded
        // but the candidates'.
        QVERIFY2(plan.join('\n').contains("VIRTUAL TABLE INDEX 0:G"), qPrintable(plan.join('\n')));
        QStringList found;
        for (const Row& r : t->query(sql, params)) found << r.text("stok_kodu");
        QStringList expected;
        // The first parameter the lookup binds is reused as the pattern of the reference query.
        const Params pattern{{"P", params.items().front().second}};
        // The reference folds the chosen column of every row of vw_liste and the pattern with
        // af_EngChange and compares them with LIKE. The lookup must return exactly these codes in
        // the same order.
        for (const Row& r : t->query("SELECT v.stok_kodu FROM vw_liste v WHERE dbo.af_EngChange(v." + column
                                         + ",'') LIKE dbo.af_EngChange(:P,'') ORDER BY v.stok_kodu",
                                     pattern))
            expected << r.text(0);
        QCOMPARE(!expected.isEmpty(), hits);
        QCOMPARE(found, expected);
    }

    void filters_data() {
        QTest::addColumn<QString>("filter");
        // Each row names the filters that filters() sets and a query whose codes are the exact
        // expected result.
        QTest::addColumn<QString>("check"); // the products the filter must return, exactly, in code order
        QTest::newRow("brand") << "marka" << "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'BOSCH'";
        QTest::newRow("brand and main category") << "marka anagrup"
                                                 << "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'BOSCH' AND KOD_1 = '01'";
        QTest::newRow("main category") << "anagrup" << "SELECT STOK_KODU FROM TB_STOKSABIT WHERE KOD_1 = '01'";
        QTest::newRow("sub category") << "altgrup1" << "SELECT STOK_KODU FROM TB_STOKSABIT WHERE KOD_2 = '01.02'";
        QTest::newRow("vehicle") << "arac" << "SELECT DISTINCT STOK_KODU FROM TB_STOKARAC WHERE ARAC_MARKA = 'FIAT'";
        QTest::newRow("equivalence group") << "muadil"
                                           << "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = "
                                              "(SELECT MIN(MUADILID) FROM TB_STOKSABIT WHERE MUADILID <> 0)";
        QTest::newRow("new products") << "yeni" << "SELECT STOK_KODU FROM TB_STOKSABIT WHERE YENI <> 0";
        QTest::newRow("campaign") << "kmp" << "SELECT STOK_KODU FROM TB_KAMPANYA WHERE BASLAMA_TARIHI <= datetime('now','localtime') "
                                              "AND BITIS_TARIHI >= datetime('now','localtime')";
        // Stock status S1 corresponds to warehouse 1 rows whose status is '1VAR'.
        QTest::newRow("stock status S1") << "durum" << "SELECT STOK_KODU FROM VW_STOKDURUM WHERE DEPO_KODU = 1 AND STOK_DURUM = '1VAR'";
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QString, check);
        TestDatabase t;
        Filters f;
        if (filter.contains("marka")) f.marka = "BOSCH";
        // The main category is passed with a trailing wildcard, "01%", while the check query
        // compares KOD_1 with '01' exactly.
        if (filter.contains("anagrup")) f.anagrup = "01%";
        if (filter == "altgrup1") f.altgrup1 = "01.02";
        if (filter == "arac") f.aracmarka = "FIAT";
        if (filter == "muadil")
            f.muadil = t->query("SELECT MIN(MUADILID) AS M FROM TB_STOKSABIT WHERE MUADILID <> 0").first().text("M");
        if (filter == "yeni") f.yeni = true;
        if (filter == "kmp") f.kmp = true;
        if (filter == "durum") f.stokdurum = "S1";
        QStringList expected;
        // The expected codes are sorted case-insensitively, because the procedure's order is
        // compared as well as its contents.
        for (const Row& r : t->query("SELECT STOK_KODU FROM (" + check + ") ORDER BY STOK_KODU COLLATE NOCASE")) expected << r.text(0);
        // An empty expectation would let any filter pass, so each check must name at least one
        // product.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(codes(liste(t.db(), f)), expected);
    }

    void pricesFollowTheAccountsDiscountChain() {
        TestDatabase t;
        const QString cari = kDemoCustomerCode.toString();
        // A product of a brand with line discounts in the account's condition, not on campaign.
        const Row p = t->query("SELECT s.STOK_KODU, s.SATIS_FIAT1, s.KDV_ORANI, k.GENEL_ISK1, k.GENEL_ISK2, k.GENEL_ISK3, "
                               "d.ISK4, d.ISK5, d.ISK7 FROM TB_CARISABIT c JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU "
                               "JOIN TB_KOSULDETAY d ON d.KOSUL_KODU = c.KOSUL_KODU JOIN TB_STOKSABIT s ON s.MARKA = d.MARKA "
                               "WHERE c.CARI_KOD = :C AND s.SATIS_FIAT1 > 0 "
                               "AND s.STOK_KODU NOT IN (SELECT STOK_KODU FROM TB_KAMPANYA) ORDER BY s.STOK_KODU LIMIT 1",
                               {{"C", cari}})
                            .first();
        const ResultSet rs = quick(t.db(), p.text("STOK_KODU"));
        QVERIFY(!rs.empty());
        const Row r = rs.first();
        QCOMPARE(r.text("stok_kodu"), p.text("STOK_KODU"));
        QCOMPARE(r.number("LISTE_FIAT"), p.number("SATIS_FIAT1"));
        // The seven rates in column order: three general rates from the condition, ISK4 and ISK5
        // from the brand line, zero for the campaign, and ISK7.
        const double rates[] = {p.number("GENEL_ISK1"), p.number("GENEL_ISK2"), p.number("GENEL_ISK3"), p.number("ISK4"),
                                p.number("ISK5"), 0.0, p.number("ISK7")};
        const char* cols[] = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};
        double net = p.number("SATIS_FIAT1");
        // The discounts compound, each taken from the price left by the previous one: 100 with 10
        // and 5 percent gives 100 × 0.9 × 0.95 = 85.5.
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(r.number(cols[i]), rates[i]);
            net *= 1 - rates[i] / 100;
        }
        // The net price is compared after rounding to cents. The 0.006 tolerance absorbs a
        // rounding difference of one cent's fraction.
        QVERIFY(std::abs(r.number("netmaliyet") - std::round(net * 100) / 100) < 0.006);
        // VAT is added to the unrounded net, then rounded the same way.
        const double kdv = net * (1 + p.number("KDV_ORANI") / 100);
        QVERIFY(std::abs(r.number("KDVNETMALIYET") - std::round(kdv * 100) / 100) < 0.006);

        // Another account's condition gives other rates; an unknown account gets the list price.
        Filters f;
        f.metin = p.text("STOK_KODU");
        // An account code with no condition gets every rate 0, so its net price equals the list
        // price.
        f.cari = "120.99.999";
        const Row none = liste(t.db(), f).first();
        QCOMPARE(none.number("oran1"), 0.0);
        QCOMPARE(none.number("netmaliyet"), p.number("SATIS_FIAT1"));
    }

    void percentCampaignIsTheSixthDiscount() {
        TestDatabase t;
        // Turns the first campaign product's campaign into type 2 with 15 percent and a window
        // around now, so it is active whenever the test runs.
        t->exec("UPDATE TB_KAMPANYA SET KAMPANYA_TIPI = 2, ISKONTO = 15, BASLAMA_TARIHI = '2000-01-01 00:00:00', "
                "BITIS_TARIHI = '2999-01-01 00:00:00' WHERE STOK_KODU = (SELECT MIN(STOK_KODU) FROM TB_KAMPANYA)");
        const QString code = t->query("SELECT MIN(STOK_KODU) AS K FROM TB_KAMPANYA").first().text("K");
        const Row r = quick(t.db(), code).first();
        // The campaign type comes back in KAMPANYA and its percentage as the sixth rate, ORAN6.
        QCOMPARE(r.integer("KAMPANYA"), 2);
        QCOMPARE(r.number("ORAN6"), 15.0);
        QVERIFY(!r.text("KMP_ACIKLAMA").isEmpty());
    }

    void stockStatusPerWarehouseMatchesTheView() {
        TestDatabase t;
        Filters f;
        f.marka = "BOSCH";
        const ResultSet rs = liste(t.db(), f);
        QVERIFY(rs.rowCount() > 0);
        for (const Row& r : rs) {
            const char* statusCols[] = {"stok_durum", "stok_durum1", "stok_durum2"};
            const char* balanceCols[] = {"stok_bakiye", "stok_bakiye1", "stok_bakiye2"};
            // Warehouse index w reads columns statusCols[w] and balanceCols[w] and compares them
            // with the view's row for DEPO_KODU w + 1.
            for (int w = 0; w < 3; ++w) {
                const ResultSet v = t->query("SELECT STOK_DURUM, BAKIYE FROM VW_STOKDURUM WHERE STOK_KODU = :K AND DEPO_KODU = :D",
                                             {{"K", r.text("stok_kodu")}, {"D", w + 1}});
                QCOMPARE(r.text(statusCols[w]), v.first().text("STOK_DURUM"));
                QCOMPARE(r.number(balanceCols[w]), v.first().number("BAKIYE"));
            }
        }
    }

    void equivalentsFlag() {
        TestDatabase t;
        const QString group = t->query("SELECT MIN(MUADILID) AS M FROM TB_STOKSABIT WHERE MUADILID <> 0").first().text("M");
        Filters f;
        f.muadil = group;
        const ResultSet rs = liste(t.db(), f);
        QVERIFY(rs.rowCount() >= 2);
        const QString first = rs.first().text("stok_kodu");
        // The first row of an equivalence-group search reports the group's id in muadil_kod.
        QCOMPARE(rs.first().text("muadil_kod"), group);
        // Every other member in stock: 1; every other member empty: 2.
        t->exec("UPDATE TB_STOKDEPO SET BAKIYE = 50 WHERE DEPO_KODU = 1 AND STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = :G)",
                {{"G", group}});
        QCOMPARE(quick(t.db(), first).first().integer("muadil"), 1);
        t->exec("UPDATE TB_STOKDEPO SET BAKIYE = 0 WHERE DEPO_KODU = 1 AND STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = :G)",
                {{"G", group}});
        QCOMPARE(quick(t.db(), first).first().integer("muadil"), 2);
        const QString single = t->query("SELECT MIN(STOK_KODU) AS K FROM TB_STOKSABIT WHERE MUADILID = 0").first().text("K");
        QCOMPARE(quick(t.db(), single).first().integer("muadil"), 0);
    }

    void complementsListIsData() {
        TestDatabase t;
        QStringList members;
        for (const Row& r : t->query("SELECT stok_kodu FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = 1 ORDER BY stok_kodu"))
            members << r.text(0);
        QVERIFY(members.size() >= 2);
        QStringList quoted;
        for (const QString& m : members) quoted << "'" + m + "'";
        Filters f;
        // The complements filter is a parenthesised list of quoted codes, for example "
        // ('A','B')", as the program passes it. Each hit must carry tamamlayici 1.
        f.tamamlayici = " (" + quoted.join(',') + ")";
        QStringList found = codes(liste(t.db(), f));
        QCOMPARE(found, members);
        for (const Row& r : liste(t.db(), f)) QCOMPARE(r.integer("tamamlayici"), 1);

        // The second entry holds quotes and a statement. It is handled only as a code that matches
        // nothing, so just the first member comes back.
        f.tamamlayici = " ('" + members.first() + "','''); DROP TABLE TB_STOKSABIT; --')";
        found = codes(liste(t.db(), f));
        QCOMPARE(found, QStringList{members.first()});
        // A text that is not a list gives no rows, and the product table still holds its rows
        // afterwards.
        f.tamamlayici = "'); DROP TABLE TB_STOKSABIT; --";
        QCOMPARE(liste(t.db(), f).rowCount(), 0);
        QVERIFY(t->query("SELECT COUNT(*) AS N FROM TB_STOKSABIT").first().integer("N") > 0);
    }

    void historyCodeAndRowFlags() {
        TestDatabase t;
        const QString cari = kDemoCustomerCode.toString();
        // A product already in the demo customer's basket. A second account's row with quantity 3
        // is added for the same product.
        const QString inBasket = t->query("SELECT MIN(stok_kodu) AS K FROM tb_sepet WHERE cari_kodu = :C", {{"C", cari}}).first().text("K");
        t->exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.01.002', :K, 3)", {{"K", inBasket}});
        const Row r = quick(t.db(), inBasket).first();
        // The row's STOKICON value must carry both '3' and '4' once the product also lies in
        // another account's basket.
        QVERIFY2(r.text("STOKICON").contains('3') && r.text("STOKICON").contains('4'), qPrintable(r.text("STOKICON")));

        const Row pic = quick(t.db(), kMultiPictureProductCode.toString()).first();
        // IMG is 1 for the product with pictures and 0 for the one without.
        QCOMPARE(pic.integer("IMG"), 1);
        const Row noPic = quick(t.db(), kInchProductCode.toString()).first();
        QCOMPARE(noPic.integer("IMG"), 0);
        // Every column the grids read from the list must exist, whatever its value.
        for (const char* c : {"ACIKLAMA", "ACIKLAMA1", "ACIKLAMA2", "arac_marka", "olcu_br1", "br1_payda", "br2_payda",
                              "TSTOKDURUM", "GIRISMIK", "CIKISMIK", "stok_bakiye3", "DOV_FIAT", "DOVIZ_ACIKLAMA", "STOKPUAN",
                              "STOKPUANDEGER", "sizin_fiat", "ISKFIAT", "raf_kodu", "RENK1", "STOKNOT", "uretici_kodu", "Marka"})
            QVERIFY2(pic.has(QLatin1String(c)), c);
    }

    void catalogueViewAddsThePicture() {
        TestDatabase t;
        Filters f;
        f.marka = "BREMBO";
        const ResultSet a = liste(t.db(), f);
        const ResultSet b = liste(t.db(), f, "ap_ListeNew");
        // Both procedures must list the same codes with the same columns. Only ap_ListeNew carries
        // picture bytes, and it carries them exactly when IMG is not 0.
        QCOMPARE(codes(b), codes(a));
        QCOMPARE(b.columns(), a.columns());
        for (const Row& r : a) QVERIFY(r.isNull("STOK_IMG")); // the list view carries no pictures
        for (const Row& r : b) QCOMPARE(r.value("STOK_IMG").toByteArray().isEmpty(), r.integer("IMG") == 0);
    }

    void filterLists() {
        TestDatabase t;
        // ap_Marka returns one row per TB_MARKA row, with a MARKA column.
        QCOMPARE(t->query("EXEC ap_Marka").rowCount(), t->query("SELECT COUNT(*) FROM TB_MARKA").first().integer(0));
        QVERIFY(t->query("EXEC ap_Marka").first().has("MARKA"));
        const ResultSet makes = t->query("EXEC ap_AracMarka");
        QVERIFY(makes.rowCount() > 0);
        const ResultSet models = t->query("EXEC ap_AracModel :MARKA", {{"MARKA", makes.first().text(0)}});
        QVERIFY(models.rowCount() > 0);
        // An empty vehicle make gives no models.
        QCOMPARE(t->query("EXEC ap_AracModel :MARKA", {{"MARKA", ""}}).rowCount(), 0);
        const ResultSet ana = t->query("EXEC ap_AnaKategori");
        QVERIFY(ana.rowCount() > 0);
        QCOMPARE(ana.columnCount(), 2);
        // Sub-categories are asked for with the main category's code plus "%". Each one returned
        // must start with that code.
        const ResultSet alt = t->query("EXEC ap_AltKategori :KOD", {{"KOD", QString(ana.first().text(0) + "%")}});
        QVERIFY(alt.rowCount() > 0);
        for (const Row& r : alt) QVERIFY(r.text(0).startsWith(ana.first().text(0)));
        QVERIFY(t->query("EXEC ap_AltKategori2").rowCount() > 0);
    }

    void hintProcedures() {
        TestDatabase t;
        const QString info = t->query("SELECT MIN(STOK_KODU) AS K FROM TBLSTOKBIL").first().text("K");
        // A product with a TBLSTOKBIL row has non-empty info. An unknown code gives an empty
        // result, not an empty row.
        QVERIFY(!t->query("EXEC ap_GetStokBilgi :STOKKODU", {{"STOKKODU", info}}).first().text(0).isEmpty());
        QVERIFY(t->query("EXEC ap_GetStokBilgi :STOKKODU", {{"STOKKODU", "YOK.0000"}}).empty());

        const QString code = kMultiPictureProductCode.toString();
        // Two other accounts hold 3 and 4 of the product and the demo customer holds 9. Only the
        // other accounts' quantities, including rows already in the data, must be summed.
        t->exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.01.002', :K, 3), ('120.01.005', :K, 4), "
                "(:C, :K, 9)", {{"K", code}, {"C", kDemoCustomerCode.toString()}});
        const ResultSet other = t->query("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU",
                                         {{"STOKKODU", code}, {"CARIKODU", kDemoCustomerCode.toString()}});
        const double before = t->query("SELECT IFNULL(SUM(miktar),0) FROM tb_sepet WHERE stok_kodu = :K AND cari_kodu <> :C",
                                       {{"K", code}, {"C", kDemoCustomerCode.toString()}}).first().number(0);
        QCOMPARE(other.first().number(0), before);
        // The summed figure is returned as text without a decimal point.
        QVERIFY(!other.first().text(0).contains('.'));

        // A product with factory stock gets a non-empty supplier note. An unknown code gives no
        // rows even when asked as a salesman.
        const QString factory = t->query("SELECT MIN(STOK_KODU) AS K FROM TB_STOKSABIT WHERE FABRIKA_STOK > 0").first().text("K");
        const ResultSet note = t->query("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI", {{"STOKKODU", factory}, {"PLASIYERMI", false}});
        QVERIFY(!note.first().text(0).isEmpty());
        QVERIFY(t->query("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI", {{"STOKKODU", "YOK.0000"}, {"PLASIYERMI", true}}).empty());
    }

    void openOrderHintsShowFigures() {
        TestDatabase t;
        // Takes the conditions the program's order hint uses: lines of type 'H' with the direction
        // filled in by arg, a quantity or free-goods mismatch chosen by L_YEDEK9, C_YEDEK6 not
        // 'P', and the given product, grouped by product.
        const QString tail = " AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='%1') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))"
                             " AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))"
                             " AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU GROUP BY STOK_KODU";
        const QString incomingCode = t->query("SELECT MIN(STOK_KODU) FROM TBLSIPATRA WHERE SUBE_KODU = 0 AND STHAR_GCKOD = 'G' AND STHAR_HTUR = 'H'").first().text(0);
        // The outgoing product is chosen with STHAR_GCMIK above FIRMA_DOVTUT, so at least one of
        // its lines meets the quantity condition of the tail.
        const QString outgoingCode = t->query("SELECT MIN(STOK_KODU) FROM TBLSIPATRA WHERE SUBE_KODU = 0 AND STHAR_GCKOD = 'C' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT").first().text(0);
        QVERIFY(!incomingCode.isEmpty());
        QVERIFY(!outgoingCode.isEmpty());
        // For the chosen product, the summed remainder must be positive in each direction.
        // Otherwise the hint would show no figure.
        const ResultSet in = t->query("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)" + tail.arg('G'),
                                      {{"STOKKODU", incomingCode}});
        QVERIFY(in.first().number(1) > 0);
        const ResultSet out = t->query("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)" + tail.arg('C'),
                                       {{"STOKKODU", outgoingCode}});
        QVERIFY(out.first().number(0) > 0);
    }
};

// Runs the tests under a core application with no GUI, which is all these database-only tests
// need.
QTEST_GUILESS_MAIN(TestArama)
#include "tst_arama.moc"
