-- Catalogue search with the prices, discounts and stock status of one account (@CARIKOD).
--
-- Filters (each only when given; a search without any gives no rows):
--   @METIN       quick search over TB_STOKSABIT.ARAMA_METNI (code, maker code, OEM numbers as
--                written and without separators, name, brand; upper-case plain Latin). The
--                text is upper-cased with Turkish letters written as Latin ones, split at
--                spaces, and each word is corrected through tb_robot (y_kelime lists the wrong
--                spellings of d_kelime). A product matches when every word (or the word without
--                spaces, dots and dashes) occurs in its search text; words after the seventh
--                must occur as one phrase. A text of several words with digits also matches
--                when it occurs without spaces, dots and dashes (a part number typed with
--                other separators).
--                Everything is compared literally: quotes, '%' and '_' are plain characters.
--   @MARKA       supplier (brand) name            @ANAGRUP   main category pattern ("01%")
--   @ALTGRUP1    sub category code ("01.03")      @ALTGRUP2  fitting position code (KOD_3)
--   @ARACMARKA / @ARACMODEL  vehicle the product fits (TB_STOKARAC)
--   @MUADIL      equivalence group number         @STOKDURUM S1..S8, status of the main warehouse
--   @TAMAMLAYICI the member codes of a complement group as " ('A','B')": read as a list of
--                quoted texts, never as a statement
--   @KMP         products with a running campaign @YENI      new products
--   @ISPLASIYER  the caller is a salesman; the columns are the same for both kinds of user.
--   @RESIMLI     fill STOK_IMG with the product's first picture (the catalogue view, ap_ListeNew);
--                the program's own calls leave it out and get NULL there.
--
-- Prices and stock are the account's context of VW_CARIFIYAT (a code that is no account's
-- gets list prices). Prices: LISTE_FIAT is the list price (SATIS_FIAT1). oran1..oran3 are the
-- general discounts of the account's condition (TB_KOSUL.GENEL_ISK1..3), oran4 / ORAN5 / ORAN7
-- its line discounts for the product's brand (TB_KOSULDETAY.ISK4, ISK5, ISK7), ORAN6 the
-- discount of a running percent campaign. netmaliyet = LISTE_FIAT x (1 - oran1/100) x ... x
-- (1 - ORAN7/100); a running net price campaign sets netmaliyet to its NET_FIYAT and the
-- discounts to 0. KDVNETMALIYET adds the product's VAT. sizin_fiat is KDVNETMALIYET times the
-- account's multiplier kl_carpan, ISKFIAT netmaliyet times kl_iskcarpan. Amounts are rounded to
-- 2 places.
--
-- Stock: stok_durum / stok_bakiye are the main warehouse (tb_ayarlar.DEPO_KODU),
-- stok_durum1 / stok_bakiye1 and stok_durum2 / stok_bakiye2 the other warehouses of
-- TB_SUBELER in code order, stok_bakiye3 the total of every warehouse. The status codes follow
-- VW_STOKDURUM. TSTOKDURUM 1: the factory has stock. GIRISMIK / CIKISMIK: quantities in and out
-- of the main warehouse.
--
-- Other columns: STOKICON the digits 1 bought by the account this year, 2 last year, 3 in its
-- basket, 4 in other baskets; muadil 0 no equivalents, 1 an equivalent has stock in the main
-- warehouse, 2 none has; muadil_kod the group number; tamamlayici 1 in a complement group;
-- KAMPANYA the running campaign's type (1 net price, 2 percent) with KMP_ACIKLAMA; RENK1 the
-- row colour 0..3; IMG 1 with a picture; STOKNOT 1 with an information text.
CREATE PROCEDURE ap_Liste
    @METIN TEXT = '',
    @MARKA TEXT = '',
    @CARIKOD TEXT = '',
    @ANAGRUP TEXT = '',
    @ALTGRUP1 TEXT = '',
    @ALTGRUP2 TEXT = '',
    @ARACMARKA TEXT = '',
    @ARACMODEL TEXT = '',
    @MUADIL TEXT = '',
    @TAMAMLAYICI TEXT = '',
    @STOKDURUM TEXT = '',
    @KMP BIT = 0,
    @YENI BIT = 0,
    @ISPLASIYER BIT = 0,
    @RESIMLI BIT = 0
AS
WITH RECURSIVE
girdi AS MATERIALIZED (
    SELECT af_EngChange(TRIM(IFNULL(@METIN, ''))) AS metin,
           TRIM(IFNULL(@MARKA, '')) AS marka,
           IFNULL(@ANAGRUP, '') AS anagrup,
           TRIM(IFNULL(@ALTGRUP1, '')) AS altgrup1,
           TRIM(IFNULL(@ALTGRUP2, '')) AS altgrup2,
           TRIM(IFNULL(@ARACMARKA, '')) AS aracmarka,
           TRIM(IFNULL(@ARACMODEL, '')) AS aracmodel,
           CASE WHEN TRIM(IFNULL(@MUADIL, '')) = '' THEN 0 ELSE CAST(TRIM(@MUADIL) AS INTEGER) END AS muadil,
           TRIM(IFNULL(@TAMAMLAYICI, '')) AS tamamlayici,
           CASE UPPER(TRIM(IFNULL(@STOKDURUM, '')))
                WHEN 'S1' THEN '1VAR' WHEN 'S2' THEN '2KRT' WHEN 'S3' THEN '3YOL' WHEN 'S4' THEN '4SU'
                WHEN 'S5' THEN '5YOK' WHEN 'S6' THEN '3ARA' WHEN 'S7' THEN '3MAL' WHEN 'S8' THEN '3TOP'
                ELSE '' END AS durum,
           CASE WHEN UPPER(CAST(IFNULL(@KMP, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E') THEN 1 ELSE 0 END AS kmp,
           CASE WHEN UPPER(CAST(IFNULL(@YENI, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E') THEN 1 ELSE 0 END AS yeni,
           IFNULL(@CARIKOD, '') AS carikod,
           -- The account whose prices apply: '' (none) for a code that is no account's.
           IFNULL((SELECT c.CARI_KOD FROM TB_CARISABIT c WHERE c.CARI_KOD = @CARIKOD), '') AS fiyatcari,
           GETDATE() AS simdi
),
-- The words of the quick-search text: rows 1..7, the rest of the text stays in row 7's rest.
kelime(n, w, rest) AS (
    SELECT 0, '', TRIM(metin) || ' ' FROM girdi
    UNION ALL
    SELECT n + 1, substr(rest, 1, instr(rest, ' ') - 1), LTRIM(substr(rest, instr(rest, ' ') + 1))
    FROM kelime WHERE rest <> '' AND n < 7
),
duzelt AS (
    SELECT n, w2 AS w, NULLIF(REPLACE(REPLACE(REPLACE(w2, ' ', ''), '.', ''), '-', ''), w2) AS ws
    FROM (SELECT n, IFNULL((SELECT af_EngChange(TRIM(r.d_kelime)) FROM tb_robot r
                             WHERE instr(',' || af_EngChange(REPLACE(r.y_kelime, ' ', '')) || ',', ',' || k.w || ',') > 0
                               AND instr(k.w, ',') = 0 AND TRIM(IFNULL(r.d_kelime, '')) <> ''
                             ORDER BY r.inckeyno LIMIT 1), k.w) AS w2
            FROM kelime k WHERE n > 0 AND k.w <> '')
),
-- The words the trigram index of the search texts (FT_STOKARAMA) can look up, as one query of
-- it: each word of 3 or more characters (or its form without separators, when that has 3 or
-- more too) as quoted literal texts; NULL when no word qualifies.
indeks(kelimeler) AS (
    SELECT group_concat(p, ' AND ')
    FROM (SELECT '"' || REPLACE(w, '"', '""') || '"'
                 || CASE WHEN ws IS NULL THEN '' ELSE ' OR "' || REPLACE(ws, '"', '""') || '"' END AS p
          FROM duzelt WHERE length(w) >= 3 AND (ws IS NULL OR length(ws) >= 3)
          UNION ALL
          SELECT '"' || REPLACE(TRIM(rest), '"', '""') || '"' FROM kelime WHERE n = 7 AND length(TRIM(rest)) >= 3)
),
-- The complement group's codes: the text is split at commas and each item loses its
-- parentheses, spaces and one pair of enclosing quotes ('' inside stands for ').
tparca(item, rest) AS (
    SELECT NULL, TRIM(tamamlayici, ' ()') || ',' FROM girdi WHERE tamamlayici <> ''
    UNION ALL
    SELECT TRIM(substr(rest, 1, instr(rest, ',') - 1), ' ()'), substr(rest, instr(rest, ',') + 1)
    FROM tparca WHERE rest <> ''
),
tamam AS (
    SELECT DISTINCT REPLACE(CASE WHEN length(item) >= 2 AND substr(item, 1, 1) = '''' AND substr(item, -1, 1) = ''''
                                 THEN substr(item, 2, length(item) - 2) ELSE item END, '''''', '''') AS kod
    FROM tparca WHERE item IS NOT NULL AND item <> ''
),
ara AS MATERIALIZED (
    SELECT g.*,
           IFNULL((SELECT w FROM duzelt WHERE n = 1), '') AS w1, (SELECT ws FROM duzelt WHERE n = 1) AS s1,
           IFNULL((SELECT w FROM duzelt WHERE n = 2), '') AS w2, (SELECT ws FROM duzelt WHERE n = 2) AS s2,
           IFNULL((SELECT w FROM duzelt WHERE n = 3), '') AS w3, (SELECT ws FROM duzelt WHERE n = 3) AS s3,
           IFNULL((SELECT w FROM duzelt WHERE n = 4), '') AS w4, (SELECT ws FROM duzelt WHERE n = 4) AS s4,
           IFNULL((SELECT w FROM duzelt WHERE n = 5), '') AS w5, (SELECT ws FROM duzelt WHERE n = 5) AS s5,
           IFNULL((SELECT w FROM duzelt WHERE n = 6), '') AS w6, (SELECT ws FROM duzelt WHERE n = 6) AS s6,
           IFNULL((SELECT w FROM duzelt WHERE n = 7), '') AS w7, (SELECT ws FROM duzelt WHERE n = 7) AS s7,
           IFNULL((SELECT TRIM(rest) FROM kelime WHERE n = 7), '') AS w8,
           (SELECT kelimeler FROM indeks) AS kelimeler,
           CASE WHEN instr(g.metin, ' ') > 0 AND g.metin GLOB '*[0-9]*'
                THEN REPLACE(REPLACE(REPLACE(g.metin, ' ', ''), '.', ''), '-', '') END AS tam,
           CASE WHEN g.metin <> '' OR g.marka <> '' OR g.anagrup <> '' OR g.altgrup1 <> '' OR g.altgrup2 <> ''
                  OR g.aracmarka <> '' OR g.aracmodel <> '' OR g.muadil <> 0 OR g.tamamlayici <> '' OR g.durum <> ''
                  OR g.kmp <> 0 OR g.yeni <> 0 THEN 1 ELSE 0 END AS kriter,
           substr(g.simdi, 1, 4) || '-01-01' AS buyil,
           (CAST(substr(g.simdi, 1, 4) AS INTEGER) - 1) || '-01-01' AS gecenyil
    FROM girdi g
),
depolar AS MATERIALIZED (
    SELECT a.*,
           -- The index query: every word, or the whole text without separators.
           CASE WHEN a.kelimeler IS NULL THEN NULL
                WHEN length(a.tam) >= 3 THEN '(' || a.kelimeler || ') OR "' || REPLACE(a.tam, '"', '""') || '"'
                ELSE a.kelimeler END AS ifade,
           -- A filter that leaves few cards: equivalents, complements, campaign, new, vehicle.
           CASE WHEN a.muadil <> 0 OR a.tamamlayici <> '' OR a.kmp <> 0 OR a.yeni <> 0 OR a.aracmarka <> ''
                  OR a.aracmodel <> '' THEN 1 ELSE 0 END AS dar
    FROM ara a
),
-- The products whose search text holds the quick-search words. With a word of 3 or more
-- characters the trigram index gives the candidates (a superset: the words of fewer
-- characters are left out of its query) and the texts of those are tested. Otherwise every
-- search text is: IX_STOKSABIT_ARAMA keeps them with their row numbers, a fraction of the
-- pages of the card table. The one row of the parameters stays outside the loops (CROSS JOIN
-- keeps that order). A card without a search text (written by another program) has it built
-- from its row; in the scan the subquery runs for such cards only, so it reads the index alone.
-- Both branches test the same words the same way.
metinli AS MATERIALIZED (
    SELECT s.rid
    FROM depolar a
    CROSS JOIN FT_STOKARAMA f
    CROSS JOIN (SELECT v.RID AS rid, v.METIN AS m FROM VW_STOKARAMA v) s
    WHERE a.kriter = 1 AND a.metin <> '' AND a.ifade IS NOT NULL
      AND f.FT_STOKARAMA MATCH a.ifade AND s.rid = f.rowid
      AND ((a.w1 = '' OR instr(s.m, a.w1) > 0 OR instr(s.m, a.s1) > 0)
           AND (a.w2 = '' OR instr(s.m, a.w2) > 0 OR instr(s.m, a.s2) > 0)
           AND (a.w3 = '' OR instr(s.m, a.w3) > 0 OR instr(s.m, a.s3) > 0)
           AND (a.w4 = '' OR instr(s.m, a.w4) > 0 OR instr(s.m, a.s4) > 0)
           AND (a.w5 = '' OR instr(s.m, a.w5) > 0 OR instr(s.m, a.s5) > 0)
           AND (a.w6 = '' OR instr(s.m, a.w6) > 0 OR instr(s.m, a.s6) > 0)
           AND (a.w7 = '' OR instr(s.m, a.w7) > 0 OR instr(s.m, a.s7) > 0)
           AND (a.w8 = '' OR instr(s.m, a.w8) > 0)
           OR (length(a.tam) >= 3 AND instr(s.m, a.tam) > 0))
    UNION ALL
    SELECT s.rid
    FROM depolar a
    CROSS JOIN (SELECT t.rowid AS rid,
                       COALESCE(t.ARAMA_METNI,
                                (SELECT af_EngChange(x.STOK_KODU || ' ' || IFNULL(x.URETICI_KODU, '') || ' '
                                                     || IFNULL(x.STOK_ADI, '') || ' ' || IFNULL(x.MARKA, ''))
                                 FROM TB_STOKSABIT x WHERE x.rowid = t.rowid)) AS m
                FROM TB_STOKSABIT t) s
    WHERE a.kriter = 1 AND a.metin <> '' AND a.ifade IS NULL
      AND ((a.w1 = '' OR instr(s.m, a.w1) > 0 OR instr(s.m, a.s1) > 0)
           AND (a.w2 = '' OR instr(s.m, a.w2) > 0 OR instr(s.m, a.s2) > 0)
           AND (a.w3 = '' OR instr(s.m, a.w3) > 0 OR instr(s.m, a.s3) > 0)
           AND (a.w4 = '' OR instr(s.m, a.w4) > 0 OR instr(s.m, a.s4) > 0)
           AND (a.w5 = '' OR instr(s.m, a.w5) > 0 OR instr(s.m, a.s5) > 0)
           AND (a.w6 = '' OR instr(s.m, a.w6) > 0 OR instr(s.m, a.s6) > 0)
           AND (a.w7 = '' OR instr(s.m, a.w7) > 0 OR instr(s.m, a.s7) > 0)
           AND (a.w8 = '' OR instr(s.m, a.w8) > 0)
           OR (length(a.tam) >= 3 AND instr(s.m, a.tam) > 0))
),
-- The cards that pass the other filters. Not materialized: each use below is flattened into
-- it, so with a text only its hits are read (by row number) and only a search without text
-- scans the card table.
uygun AS NOT MATERIALIZED (
    SELECT s.rowid AS rid, s.STOK_KODU AS kod, a.metin AS metin, a.dar AS dar
    FROM depolar a
    CROSS JOIN TB_STOKSABIT s
    WHERE a.kriter = 1
      AND (a.marka = '' OR s.MARKA = a.marka)
      AND (a.anagrup = '' OR s.KOD_1 LIKE a.anagrup)
      AND (a.altgrup1 = '' OR s.KOD_2 = a.altgrup1)
      AND (a.altgrup2 = '' OR s.KOD_3 = a.altgrup2)
      AND (a.muadil = 0 OR s.MUADILID = a.muadil)
      AND (a.yeni = 0 OR s.YENI <> 0)
      AND (a.aracmarka = '' AND a.aracmodel = ''
           OR s.STOK_KODU IN (SELECT v.STOK_KODU FROM TB_STOKARAC v, girdi gv
                               WHERE (gv.aracmarka = '' OR v.ARAC_MARKA = gv.aracmarka)
                                 AND (gv.aracmodel = '' OR v.ARAC_MODEL = gv.aracmodel)))
      AND (a.tamamlayici = '' OR s.STOK_KODU IN (SELECT kod FROM tamam))
      AND (a.kmp = 0 OR EXISTS (SELECT 1 FROM TB_KAMPANYA km
                                 WHERE km.STOK_KODU = s.STOK_KODU
                                   AND IFNULL(km.BASLAMA_TARIHI, a.simdi) <= a.simdi
                                   AND IFNULL(km.BITIS_TARIHI, a.simdi) >= a.simdi))
),
-- The hits in the list's order, the code. Only the codes are put in order, before any column of
-- the list is computed, so the first rows of the list come without computing the others: the
-- hits of a text and of a filter that leaves few cards have their codes sorted; the broad
-- filters alone (brand, categories) walk the cards in the order of the code index and test
-- them as they come, so even the largest category reads only its first cards for the first
-- screen. (A LIMIT keeps each ORDER BY, and the last branch's LIMIT 0 skips its walk when it
-- is not the one; the "+" keeps an index of a filter from taking the place of the order.)
bulunan AS (
    SELECT rid FROM (SELECT rid FROM uygun WHERE metin <> '' AND rid IN (SELECT rid FROM metinli)
                     ORDER BY +kod LIMIT -1)
    UNION ALL
    SELECT rid FROM (SELECT rid FROM uygun WHERE metin = '' AND dar = 1 ORDER BY +kod LIMIT -1)
    UNION ALL
    SELECT rid FROM (SELECT s.rowid AS rid
                     FROM TB_STOKSABIT s
                     WHERE ((SELECT marka FROM depolar) = '' OR +s.MARKA = (SELECT marka FROM depolar))
                       AND ((SELECT anagrup FROM depolar) = '' OR +s.KOD_1 LIKE (SELECT anagrup FROM depolar))
                       AND ((SELECT altgrup1 FROM depolar) = '' OR +s.KOD_2 = (SELECT altgrup1 FROM depolar))
                       AND ((SELECT altgrup2 FROM depolar) = '' OR +s.KOD_3 = (SELECT altgrup2 FROM depolar))
                     ORDER BY s.STOK_KODU
                     LIMIT (SELECT CASE WHEN kriter = 1 AND metin = '' AND dar = 0 THEN -1 ELSE 0 END FROM depolar))
),
-- The hits: their cards with the account's prices and stock (VW_CARIFIYAT), read by row number,
-- in the order above. The hits drive the join (never a scan): the view's card comes after the
-- tables before it.
satir AS (
    SELECT f.*, a.carikod, a.buyil, a.gecenyil, a.durum
    FROM bulunan b
    CROSS JOIN depolar a
    -- One account context only: with the account as a value, not a column of a later table,
    -- the view's account rows are narrowed before the hits are joined to them.
    JOIN VW_CARIFIYAT f ON f.RID = b.rid AND f.CARI_KOD IN (@CARIKOD, '') AND f.CARI_KOD = (SELECT fiyatcari FROM depolar)
)
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = h.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       h.STOK_KODU AS stok_kodu,
       h.STOK_ADI AS stok_adi,
       CASE WHEN EXISTS (SELECT 1 FROM TBLSTOKBIL sb WHERE sb.STOK_KODU = h.STOK_KODU AND IFNULL(sb.BILGI, '') <> '')
            THEN 1 ELSE 0 END AS STOKNOT,
       h.URETICI_KODU AS uretici_kodu,
       h.MARKA AS Marka,
       h.ACIKLAMA, h.ACIKLAMA1, h.ACIKLAMA2,
       CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR t WHERE t.STHAR_ACIKLAMA = h.carikod AND t.STOK_KODU = h.STOK_KODU
                                                   AND t.STHAR_TARIH >= h.buyil AND t.STHAR_GCKOD = 'C') THEN '1' ELSE '' END
       || CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR t WHERE t.STHAR_ACIKLAMA = h.carikod AND t.STOK_KODU = h.STOK_KODU
                                                      AND t.STHAR_TARIH >= h.gecenyil AND t.STHAR_TARIH < h.buyil
                                                      AND t.STHAR_GCKOD = 'C') THEN '2' ELSE '' END
       || CASE WHEN EXISTS (SELECT 1 FROM tb_sepet sp WHERE sp.cari_kodu = h.carikod AND sp.stok_kodu = h.STOK_KODU)
               THEN '3' ELSE '' END
       || CASE WHEN EXISTS (SELECT 1 FROM tb_sepet sp WHERE sp.stok_kodu = h.STOK_KODU AND sp.cari_kodu <> h.carikod)
               THEN '4' ELSE '' END AS STOKICON,
       h.ARAC_MARKA AS arac_marka,
       CASE WHEN IFNULL(h.MUADILID, 0) = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT m JOIN TB_STOKDEPO md ON md.STOK_KODU = m.STOK_KODU AND md.DEPO_KODU = h.DEPO_KODU
                          WHERE m.MUADILID = h.MUADILID AND m.MUADILID <> 0 AND m.STOK_KODU <> h.STOK_KODU AND md.BAKIYE > 0) THEN 1
            WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT m WHERE m.MUADILID = h.MUADILID AND m.MUADILID <> 0 AND m.STOK_KODU <> h.STOK_KODU) THEN 2
            ELSE 0 END AS muadil,
       IFNULL(h.MUADILID, 0) AS muadil_kod,
       CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay td WHERE td.stok_kodu = h.STOK_KODU) THEN 1 ELSE 0 END AS tamamlayici,
       IFNULL(h.KMP_ACIKLAMA, '') AS KMP_ACIKLAMA,
       h.OLCU_BR1 AS olcu_br1,
       h.BR1_PAYDA AS br1_payda,
       h.BR2_PAYDA AS br2_payda,
       h.STOK_DURUM AS stok_durum,
       h.STOK_DURUM1 AS stok_durum1,
       h.STOK_DURUM2 AS stok_durum2,
       CASE WHEN h.FABRIKA_STOK > 0 THEN 1 ELSE 0 END AS TSTOKDURUM,
       IFNULL(h.GIRIS_MIKTAR, 0) AS GIRISMIK,
       IFNULL(h.CIKIS_MIKTAR, 0) AS CIKISMIK,
       IFNULL(h.BAKIYE, 0) AS stok_bakiye,
       IFNULL(h.BAKIYE1, 0) AS stok_bakiye1,
       IFNULL(h.BAKIYE2, 0) AS stok_bakiye2,
       IFNULL((SELECT SUM(t.BAKIYE) FROM TB_STOKDEPO t WHERE t.STOK_KODU = h.STOK_KODU), 0) AS stok_bakiye3,
       IFNULL(h.KAMPANYA, 0) AS KAMPANYA,
       IFNULL(h.DOV_FIAT, 0) AS DOV_FIAT,
       CASE WHEN IFNULL(h.DOVIZ_TIPI, 0) = 0 THEN 'TL'
            ELSE IFNULL((SELECT dv.DOVIZ_KODU FROM TB_DOVIZ dv WHERE dv.DOVIZ_ID = h.DOVIZ_TIPI), '') END AS DOVIZ_ACIKLAMA,
       h.LISTE_FIAT AS LISTE_FIAT,
       IFNULL(h.STOKPUAN, 0) AS STOKPUAN,
       IFNULL(h.STOKPUANDEGER, 0) AS STOKPUANDEGER,
       h.ORAN1 AS oran1, h.ORAN2 AS oran2, h.ORAN3 AS oran3, h.ORAN4 AS oran4, h.ORAN5 AS ORAN5, h.ORAN6 AS ORAN6,
       h.ORAN7 AS ORAN7,
       ROUND(h.NET_FIYAT, 2) AS netmaliyet,
       ROUND(h.NET_FIYAT * (1 + IFNULL(h.KDV_ORANI, 0) / 100.0), 2) AS KDVNETMALIYET,
       ROUND(h.NET_FIYAT * (1 + IFNULL(h.KDV_ORANI, 0) / 100.0) * h.CARPAN, 2) AS sizin_fiat,
       ROUND(h.NET_FIYAT * h.ISKCARPAN, 2) AS ISKFIAT,
       h.KDV_ORANI AS KDV_ORANI,
       h.KULL1S AS raf_kodu,
       IFNULL(h.RENK, 0) AS RENK1,
       CASE WHEN IFNULL(@RESIMLI, 0) <> 0 THEN
           (SELECT f.BILGI FROM TB_STOKRESIM r JOIN TB_RESIMDOSYA f ON f.DOSYA_ID = r.DOSYA_ID
             WHERE r.STOK_KODU = h.STOK_KODU ORDER BY r.SIRA LIMIT 1) END AS STOK_IMG
FROM satir h
WHERE h.durum = '' OR h.STOK_DURUM = h.durum;
