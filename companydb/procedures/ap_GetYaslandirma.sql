-- The printed aging of an account: its open items (ap_AcikKalemHesapla: what the credits leave
-- of the debits, the oldest paid first) in print order, the oldest first.
--
-- Rows: FISNO the document number, ACIKLAMA its description (at most 80 characters), VADE the
-- due date, TARIH the document date, TUTAR the open amount, GUN the days past the due date
-- today (negative while not yet due), ADAT = TUTAR x GUN, TOPLAM the running total; TOPLAM of
-- the last row is the account's debt (its balance). An account that owes nothing has no rows.
--
-- @GECIKMEGUN: the delay of the debt, the amount-weighted average of GUN over the open items
-- (0 when they are not due on average). @ODEMEVADE: the average due date of the open items
-- (today less that average), the day on which paying the whole debt at once equals paying each
-- item on its due date; NULL without open items. The account's card fills the text outputs.
CREATE PROCEDURE ap_GetYaslandirma
    @CARIKOD TEXT,
    @GECIKMEGUN INTEGER OUTPUT,
    @ODEMEVADE DATETIME OUTPUT,
    @CARIISIM TEXT OUTPUT,
    @CARIADRES TEXT OUTPUT,
    @CARIL TEXT OUTPUT,
    @CARIILCE TEXT OUTPUT,
    @CARITEL TEXT OUTPUT,
    @CARIKOSULKOD TEXT OUTPUT
AS
EXEC ap_AcikKalemHesapla @CARIKOD, NULL, 0;
SELECT IFNULL(k.BELGE_NO, '') AS FISNO, SUBSTR(IFNULL(k.ACIKLAMA, ''), 1, 80) AS ACIKLAMA, k.VADE,
       k.KURUS / 100.0 AS TUTAR, ROUND(k.KURUS * IFNULL(k.GUN, 0) / 100.0, 2) AS ADAT, k.GUN,
       SUM(k.KURUS) OVER (ORDER BY k.SIRA DESC ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) / 100.0 AS TOPLAM,
       k.TARIH
FROM temp.acik_kalem k
ORDER BY k.SIRA DESC;
SELECT CASE WHEN o.gun > 0 THEN CAST(ROUND(o.gun) AS INTEGER) ELSE 0 END AS GECIKMEGUN,
       CASE WHEN o.gun IS NULL THEN NULL
            ELSE datetime(julianday(date(GETDATE())) - ROUND(o.gun)) END AS ODEMEVADE,
       SUBSTR(IFNULL(c.CARI_ISIM, ''), 1, 100) AS CARIISIM, SUBSTR(IFNULL(c.ADRES1, ''), 1, 100) AS CARIADRES,
       SUBSTR(IFNULL(c.IL, ''), 1, 30) AS CARIL, SUBSTR(IFNULL(c.ILCE, ''), 1, 30) AS CARIILCE,
       SUBSTR(IFNULL(c.TEL1, ''), 1, 30) AS CARITEL, SUBSTR(IFNULL(c.KOSUL_KODU, ''), 1, 12) AS CARIKOSULKOD
FROM (SELECT SUM(KURUS * 1.0 * GUN) / SUM(KURUS) AS gun FROM temp.acik_kalem WHERE GUN IS NOT NULL) o
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = @CARIKOD;
