-- The products of the equivalence maintenance window, by three filters, each only when given:
--   @METIN     words that must all occur in the product's search text (code, maker code, OEM
--              numbers, name, brand), compared in upper case with plain Latin letters and
--              literally: quotes, '%' and '_' are plain characters
--   @MARKA     supplier (brand) name
--   @MUADILID  equivalence group number (as text)
-- Without any filter the products of every equivalence group are listed. The rows come in the
-- order of their group, ungrouped products last, then by code, so that the members of a group
-- stand together; the keys are put in that order before the columns of a row are read.
--
-- Columns: IMG 1 with a picture; STOK_BAKIYE the main warehouse (tb_ayarlar.DEPO_KODU);
-- SATIS1 the list price; MUADIL_KOD the group number (0 for none); the card's brand, group and
-- category codes and its KULL1S..KULL8S fields.
CREATE PROCEDURE ap_HizliStok
    @METIN TEXT = '',
    @MARKA TEXT = '',
    @MUADILID TEXT = ''
AS
WITH RECURSIVE
girdi AS MATERIALIZED (
    SELECT af_EngChange(TRIM(IFNULL(@METIN, ''))) AS metin,
           TRIM(IFNULL(@MARKA, '')) AS marka,
           CASE WHEN TRIM(IFNULL(@MUADILID, '')) = '' THEN NULL ELSE CAST(TRIM(@MUADILID) AS INTEGER) END AS grup,
           IFNULL((SELECT t.DEPO_KODU FROM tb_ayarlar t ORDER BY t.ID LIMIT 1), 1) AS depo
),
kelime(n, w, rest) AS (
    SELECT 0, '', metin || ' ' FROM girdi
    UNION ALL
    SELECT n + 1, substr(rest, 1, instr(rest, ' ') - 1), LTRIM(substr(rest, instr(rest, ' ') + 1))
    FROM kelime WHERE rest <> '' AND n < 20
),
kelimeler AS MATERIALIZED (
    SELECT w FROM kelime WHERE n > 0 AND w <> ''
),
-- The trigram index query of the words of 3 or more characters; NULL without such a word.
indeks AS MATERIALIZED (
    SELECT group_concat('"' || REPLACE(w, '"', '""') || '"', ' AND ') AS ifade FROM kelimeler WHERE length(w) >= 3
),
-- The cards whose search text holds every word: the index gives the candidates when it can,
-- otherwise every search text is tested.
metinli AS MATERIALIZED (
    SELECT v.RID AS rid
    FROM girdi g
    CROSS JOIN indeks i
    CROSS JOIN FT_STOKARAMA f
    CROSS JOIN VW_STOKARAMA v
    WHERE g.metin <> '' AND i.ifade IS NOT NULL AND f.FT_STOKARAMA MATCH i.ifade AND v.RID = f.rowid
      AND NOT EXISTS (SELECT 1 FROM kelimeler k WHERE instr(v.METIN, k.w) = 0)
    UNION ALL
    SELECT v.RID
    FROM girdi g
    CROSS JOIN indeks i
    CROSS JOIN VW_STOKARAMA v
    WHERE g.metin <> '' AND i.ifade IS NULL
      AND NOT EXISTS (SELECT 1 FROM kelimeler k WHERE instr(v.METIN, k.w) = 0)
),
-- The keys in the list's order. Without a filter the grouped cards are walked in the order of
-- IX_STOKSABIT_MUADIL, so the first screen comes without reading the others; a group number
-- takes its cards from the same index; the text and the supplier alone test the cards. (Each
-- branch's LIMIT keeps its order; a LIMIT 0 skips a branch that is not the one.)
bulunan AS (
    SELECT rid
    FROM (SELECT s.rowid AS rid
          FROM TB_STOKSABIT s
          WHERE s.MUADILID <> 0
          ORDER BY s.MUADILID, s.STOK_KODU
          LIMIT (SELECT CASE WHEN metin = '' AND marka = '' AND grup IS NULL THEN -1 ELSE 0 END FROM girdi))
    UNION ALL
    SELECT rid
    FROM (SELECT s.rowid AS rid
          FROM girdi g
          CROSS JOIN TB_STOKSABIT s
          WHERE s.MUADILID = g.grup AND s.MUADILID <> 0
            AND (g.metin = '' OR s.rowid IN (SELECT rid FROM metinli))
            AND (g.marka = '' OR s.MARKA = g.marka)
          ORDER BY s.STOK_KODU
          LIMIT (SELECT CASE WHEN IFNULL(grup, 0) <> 0 THEN -1 ELSE 0 END FROM girdi))
    UNION ALL
    SELECT rid
    FROM (SELECT s.rowid AS rid
          FROM girdi g
          CROSS JOIN TB_STOKSABIT s
          WHERE (g.metin <> '' OR g.marka <> '' OR g.grup = 0)
            AND (g.metin = '' OR s.rowid IN (SELECT rid FROM metinli))
            AND (g.marka = '' OR s.MARKA = g.marka)
            AND (g.grup IS NULL OR IFNULL(s.MUADILID, 0) = g.grup)
          ORDER BY CASE WHEN IFNULL(s.MUADILID, 0) = 0 THEN 1 ELSE 0 END, s.MUADILID, s.STOK_KODU
          LIMIT (SELECT CASE WHEN IFNULL(grup, 0) = 0 AND (metin <> '' OR marka <> '' OR grup = 0) THEN -1 ELSE 0 END
                 FROM girdi))
)
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = s.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       s.STOK_KODU,
       s.STOK_ADI,
       s.URETICI_KODU,
       IFNULL((SELECT d.BAKIYE FROM TB_STOKDEPO d WHERE d.STOK_KODU = s.STOK_KODU AND d.DEPO_KODU = a.depo), 0) AS STOK_BAKIYE,
       IFNULL(s.SATIS_FIAT1, 0) AS SATIS1,
       IFNULL(s.MUADILID, 0) AS MUADIL_KOD,
       s.MARKA,
       s.GRUP_KODU,
       s.KOD_1, s.KOD_2, s.KOD_3, s.KOD_4, s.KOD_5,
       s.KULL1S, s.KULL2S, s.KULL3S, s.KULL4S, s.KULL5S, s.KULL6S, s.KULL7S, s.KULL8S
FROM bulunan b
CROSS JOIN girdi a
CROSS JOIN TB_STOKSABIT s
WHERE s.rowid = b.rid;
