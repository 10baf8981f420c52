-- The on-screen aging of an account: the open items of ap_GetYaslandirma (the oldest first)
-- with the account's card.
--
-- Rows: tarih, fisno, aciklama (at most 80 characters), vade, tutar (open amount), gun (days
-- past the due date, negative while not yet due), TOPLAM the running total (the last row's is
-- the debt), ORTALAMA the amount-weighted average of gun over the rows so far, Kirmizimi 1 for
-- an item that is due or overdue (due today or earlier, or without a date), else 0.
-- Outputs: those of ap_GetYaslandirma (@ODEMEVADE the average due date), and the user-defined
-- fields 2, 3, 4, 6, 8 (text, at most 50 characters) and 8 (number) of the account's card.
CREATE PROCEDURE ap_GetYaslandirmaRNK
    @CARIKOD TEXT,
    @GECIKMEGUN INTEGER OUTPUT,
    @ODEMEVADE DATETIME OUTPUT,
    @CARIISIM TEXT OUTPUT,
    @CARIADRES TEXT OUTPUT,
    @CARIL TEXT OUTPUT,
    @CARIILCE TEXT OUTPUT,
    @CARITEL TEXT OUTPUT,
    @CARIKOSULKOD TEXT OUTPUT,
    @KULL2S TEXT OUTPUT,
    @KULL3S TEXT OUTPUT,
    @KULL4S TEXT OUTPUT,
    @KULL6S TEXT OUTPUT,
    @KULL8S TEXT OUTPUT,
    @KULL8N FLOAT OUTPUT
AS
EXEC ap_AcikKalemHesapla @CARIKOD, NULL, 0;
SELECT k.TARIH AS tarih, IFNULL(k.BELGE_NO, '') AS fisno, SUBSTR(IFNULL(k.ACIKLAMA, ''), 1, 80) AS aciklama,
       k.VADE AS vade, k.KURUS / 100.0 AS tutar, k.GUN AS gun,
       SUM(k.KURUS) OVER w / 100.0 AS TOPLAM,
       ROUND(IFNULL(SUM(CASE WHEN k.GUN IS NOT NULL THEN k.KURUS * 1.0 * k.GUN END) OVER w
                    / SUM(CASE WHEN k.GUN IS NOT NULL THEN k.KURUS END) OVER w, 0), 2) AS ORTALAMA,
       CASE WHEN k.GUN IS NULL OR k.GUN >= 0 THEN 1 ELSE 0 END AS Kirmizimi
FROM temp.acik_kalem k
WINDOW w AS (ORDER BY k.SIRA DESC ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)
ORDER BY k.SIRA DESC;
SELECT CASE WHEN o.gun > 0 THEN CAST(ROUND(o.gun) AS INTEGER) ELSE 0 END AS GECIKMEGUN,
       CASE WHEN o.gun IS NULL THEN NULL
            ELSE datetime(julianday(date(GETDATE())) - ROUND(o.gun)) END AS ODEMEVADE,
       SUBSTR(IFNULL(c.CARI_ISIM, ''), 1, 100) AS CARIISIM, SUBSTR(IFNULL(c.ADRES1, ''), 1, 100) AS CARIADRES,
       SUBSTR(IFNULL(c.IL, ''), 1, 30) AS CARIL, SUBSTR(IFNULL(c.ILCE, ''), 1, 30) AS CARIILCE,
       SUBSTR(IFNULL(c.TEL1, ''), 1, 30) AS CARITEL, SUBSTR(IFNULL(c.KOSUL_KODU, ''), 1, 12) AS CARIKOSULKOD,
       SUBSTR(IFNULL(c.KULL2S, ''), 1, 50) AS KULL2S, SUBSTR(IFNULL(c.KULL3S, ''), 1, 50) AS KULL3S,
       SUBSTR(IFNULL(c.KULL4S, ''), 1, 50) AS KULL4S, SUBSTR(IFNULL(c.KULL6S, ''), 1, 50) AS KULL6S,
       SUBSTR(IFNULL(c.KULL8S, ''), 1, 50) AS KULL8S, IFNULL(c.KULL8N, 0) AS KULL8N
FROM (SELECT SUM(KURUS * 1.0 * GUN) / SUM(KURUS) AS gun FROM temp.acik_kalem WHERE GUN IS NOT NULL) o
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = @CARIKOD;
