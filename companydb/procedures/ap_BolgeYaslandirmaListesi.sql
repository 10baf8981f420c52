-- The region aging list of a salesman: one row per customer of @PLASIYERKODU (NULL: every
-- customer), with the balance spread over six age bands by days past the due date of the open
-- items (ap_AcikKalemHesapla, the oldest debits paid first):
--   S1  not yet due or due today (days past due 0 or less; "[-60..0]" reaches back to the
--       furthest due date as well)
--   S2  1 to 15 days past due
--   S3  16 to 30
--   S4  31 to 45
--   S5  46 to 90
--   S6  91 days and more, and what has no date
-- An account with a credit balance or none has no open items: its BAKIYE (0 or less) stands in
-- S1. S1..S6 add up to BAKIYE, the balance of the totals the movement triggers keep (2 places).
-- VADE is the account's term in days, KILIT its lock state (CARI_DURUMU: '' open, 'B' locked
-- for invoicing, 'C' locked).
--
-- Cost: the customers come from IX_CARISABIT_PLASIYER, their balances from
-- TB_CARIHAREKET_TOPLAM; for each customer that owes something the walk reads its movements
-- since its oldest open item through IX_TBLCAHAR_CARI, nothing older and no other account's.
CREATE PROCEDURE ap_BolgeYaslandirmaListesi
    @PLASIYERKODU TEXT = NULL
AS
EXEC ap_AcikKalemHesapla NULL, @PLASIYERKODU, 1;
WITH bant AS MATERIALIZED (
    SELECT CARI_KOD,
           SUM(CASE WHEN GUN IS NOT NULL AND GUN <= 0 THEN KURUS ELSE 0 END) AS k1,
           SUM(CASE WHEN GUN BETWEEN 1 AND 15 THEN KURUS ELSE 0 END) AS k2,
           SUM(CASE WHEN GUN BETWEEN 16 AND 30 THEN KURUS ELSE 0 END) AS k3,
           SUM(CASE WHEN GUN BETWEEN 31 AND 45 THEN KURUS ELSE 0 END) AS k4,
           SUM(CASE WHEN GUN BETWEEN 46 AND 90 THEN KURUS ELSE 0 END) AS k5,
           SUM(CASE WHEN GUN IS NULL OR GUN > 90 THEN KURUS ELSE 0 END) AS k6
    FROM temp.acik_kalem GROUP BY CARI_KOD
),
musteri AS (
    SELECT c.* FROM TB_CARISABIT c WHERE @PLASIYERKODU IS NOT NULL AND c.PLASIYER_KODU = @PLASIYERKODU
    UNION ALL
    SELECT c.* FROM TB_CARISABIT c WHERE @PLASIYERKODU IS NULL
)
SELECT IFNULL(c.KOD_ACIKLAMA, '') AS KOD_ACIKLAMA, IFNULL(c.PLASIYER_KODU, '') AS PLASIYER_KODU, IFNULL(c.IL, '') AS IL,
       IFNULL(c.ILCE, '') AS ILCE, c.CARI_KOD, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, IFNULL(c.KOSUL_KODU, '') AS KOSUL_KODU,
       IFNULL(c.VADE_GUN, 0) AS VADE, c.kurus / 100.0 AS BAKIYE, IFNULL(c.CARI_DURUMU, '') AS KILIT,
       CASE WHEN g.CARI_KOD IS NULL THEN c.kurus ELSE g.k1 END / 100.0 AS S1,
       IFNULL(g.k2, 0) / 100.0 AS S2, IFNULL(g.k3, 0) / 100.0 AS S3, IFNULL(g.k4, 0) / 100.0 AS S4,
       IFNULL(g.k5, 0) / 100.0 AS S5, IFNULL(g.k6, 0) / 100.0 AS S6
FROM (SELECT m.*, CAST(ROUND((IFNULL(t.BORC, 0) - IFNULL(t.ALACAK, 0)) * 100) AS INTEGER) AS kurus
      FROM musteri m LEFT JOIN TB_CARIHAREKET_TOPLAM t ON t.CARI_KOD = m.CARI_KOD) c
LEFT JOIN bant g ON g.CARI_KOD = c.CARI_KOD
ORDER BY c.PLASIYER_KODU, c.CARI_KOD;
