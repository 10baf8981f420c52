-- The products of a list of part numbers (the basket's quick entry from a spreadsheet), with
-- the prices and stock status of one account (@CARIKOD).
--
-- @KODLAR is a JSON array of the typed codes; line n of the result belongs to element n - 1
-- (SIRA counts from 1). Each code is compared as the catalogue search compares its words:
-- upper case with Turkish letters written as Latin ones, split at spaces, each word corrected
-- through tb_robot (y_kelime lists the wrong spellings of d_kelime), then without spaces, dots
-- and dashes. A product matches when that key equals its stock code, its maker code or one of
-- its OEM numbers written the same way; ALAN says which (1 stock code, 2 maker code, 3 OEM
-- number). A code without a row matched nothing; a code with several rows matched several
-- products. The keys of the cards are indexed (schema: IX_STOKSABIT_KODANAHTAR and the two
-- beside it), so no card is scanned.
--
-- Prices and stock are those of ap_StokBilgiGetir (VW_CARIFIYAT for the account).
CREATE PROCEDURE ap_HizliGirisBul
    @KODLAR TEXT = '[]',
    @CARIKOD TEXT = ''
AS
WITH RECURSIVE
kod AS MATERIALIZED (
    SELECT CAST(j.key AS INTEGER) + 1 AS sira, TRIM(CAST(j.value AS TEXT)) AS ham,
           af_EngChange(TRIM(CAST(j.value AS TEXT))) AS metin
    FROM json_each(IFNULL(@KODLAR, '[]')) j
    WHERE j.type IN ('text', 'integer', 'real') AND TRIM(CAST(j.value AS TEXT)) <> ''
),
robot AS MATERIALIZED (
    SELECT r.inckeyno, ',' || af_EngChange(REPLACE(r.y_kelime, ' ', '')) || ',' AS y, af_EngChange(TRIM(r.d_kelime)) AS d
    FROM tb_robot r
    WHERE TRIM(IFNULL(r.d_kelime, '')) <> ''
),
-- The words of each code, corrected one by one and joined again.
parca(sira, anahtar, rest) AS (
    SELECT sira, '', metin || ' ' FROM kod
    UNION ALL
    SELECT sira,
           anahtar || IFNULL((SELECT r.d FROM robot r
                               WHERE instr(r.y, ',' || substr(rest, 1, instr(rest, ' ') - 1) || ',') > 0
                                 AND instr(substr(rest, 1, instr(rest, ' ') - 1), ',') = 0
                               ORDER BY r.inckeyno LIMIT 1),
                             substr(rest, 1, instr(rest, ' ') - 1)),
           LTRIM(substr(rest, instr(rest, ' ') + 1))
    FROM parca WHERE rest <> ''
),
anahtar AS MATERIALIZED (
    SELECT p.sira, k.ham, REPLACE(REPLACE(REPLACE(p.anahtar, ' ', ''), '.', ''), '-', '') AS k
    FROM parca p JOIN kod k ON k.sira = p.sira
    WHERE p.rest = ''
),
-- The cards whose key (IX_STOKSABIT_KODANAHTAR, IX_STOKSABIT_URETICIANAHTAR,
-- IX_STOKOEM_ANAHTAR) equals the typed one, or whose code or OEM number is the typed text as
-- it stands (a word the corrections change is still found as written).
aday AS MATERIALIZED (
    SELECT a.sira, s.rowid AS rid, 1 AS alan
    FROM anahtar a CROSS JOIN TB_STOKSABIT s
    WHERE a.k <> '' AND REPLACE(REPLACE(REPLACE(af_EngChange(s.STOK_KODU), ' ', ''), '.', ''), '-', '') = a.k
    UNION ALL
    SELECT a.sira, s.rowid, 1 FROM anahtar a CROSS JOIN TB_STOKSABIT s WHERE s.STOK_KODU = a.ham
    UNION ALL
    SELECT a.sira, s.rowid, 2
    FROM anahtar a CROSS JOIN TB_STOKSABIT s
    WHERE a.k <> '' AND REPLACE(REPLACE(REPLACE(af_EngChange(s.URETICI_KODU), ' ', ''), '.', ''), '-', '') = a.k
    UNION ALL
    SELECT a.sira, s.rowid, 3
    FROM anahtar a CROSS JOIN TB_STOKOEM o CROSS JOIN TB_STOKSABIT s
    WHERE a.k <> '' AND REPLACE(REPLACE(REPLACE(af_EngChange(o.OEM_NO), ' ', ''), '.', ''), '-', '') = a.k AND s.STOK_KODU = o.STOK_KODU
    UNION ALL
    SELECT a.sira, s.rowid, 3
    FROM anahtar a CROSS JOIN TB_STOKOEM o CROSS JOIN TB_STOKSABIT s
    WHERE o.OEM_NO = a.ham AND s.STOK_KODU = o.STOK_KODU
),
eslesme AS MATERIALIZED (
    SELECT sira, rid, MIN(alan) AS alan FROM aday GROUP BY sira, rid
),
hesap AS MATERIALIZED (
    SELECT IFNULL((SELECT c.CARI_KOD FROM TB_CARISABIT c WHERE c.CARI_KOD = @CARIKOD), '') AS fiyatcari
)
SELECT e.sira AS SIRA,
       e.alan AS ALAN,
       f.STOK_KODU,
       f.STOK_ADI,
       IFNULL(f.MARKA, '') AS MARKA,
       f.LISTE_FIAT,
       ROUND(f.NET_FIYAT, 2) AS NETMALIYET,
       ROUND(f.NET_FIYAT * (1 + IFNULL(f.KDV_ORANI, 0) / 100.0), 2) AS KDVNETMALIYET,
       f.STOK_DURUM,
       IFNULL(f.BR1_PAYDA, 1) AS BR1_PAYDA,
       IFNULL(f.BR2_PAYDA, 1) AS BR2_PAYDA,
       IFNULL(f.OLCU_BR1, '') AS OLCU_BR1
FROM eslesme e
CROSS JOIN hesap h
JOIN VW_CARIFIYAT f ON f.RID = e.rid AND f.CARI_KOD IN (@CARIKOD, '') AND f.CARI_KOD = h.fiyatcari
ORDER BY e.sira, e.alan, f.STOK_KODU;
