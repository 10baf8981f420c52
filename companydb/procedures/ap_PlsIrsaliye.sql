-- The sales waybills (FTIRSIP '3') not yet invoiced (FATURALANDI 'H') of the customers of
-- @PLASIYERKODU (the account's salesman in TB_CARISABIT); NULL lists every customer's, as the
-- other salesman lists do for a user without a salesman code. The oldest first, with the
-- account's name and place and the document's amounts.
--
-- Cost: the open waybills come from IX_TBLFATUIRS_BEKLEYEN, which holds only them; each
-- account is read by its key.
CREATE PROCEDURE ap_PlsIrsaliye
    @PLASIYERKODU TEXT = NULL
AS
SELECT f.SUBE_KODU, f.FATIRS_NO, f.TARIH, f.CARI_KODU, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, IFNULL(c.IL, '') AS IL,
       IFNULL(c.ILCE, '') AS ILCE, IFNULL(c.PLASIYER_KODU, '') AS PLASIYER_KODU, IFNULL(f.FATKALEM_ADEDI, 0) AS KALEM_ADEDI,
       IFNULL(f.BRUTTUTAR, 0) AS BRUTTUTAR,
       IFNULL(f.SAT_ISKT, 0) + IFNULL(f.GEN_ISK1T, 0) + IFNULL(f.GEN_ISK2T, 0) + IFNULL(f.GEN_ISK3T, 0) AS ISKONTO,
       IFNULL(f.GENELTOPLAM, 0) - IFNULL(f.KDV, 0) AS ARATOPLAM, IFNULL(f.KDV, 0) AS KDV,
       IFNULL(f.GENELTOPLAM, 0) AS GENELTOPLAM, IFNULL(f.ACIKLAMA, '') AS ACIKLAMA
FROM TBLFATUIRS f
JOIN TB_CARISABIT c ON c.CARI_KOD = f.CARI_KODU
WHERE f.FTIRSIP = '3' AND f.FATURALANDI = 'H'
  AND (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
ORDER BY f.TARIH, f.FATIRS_NO;
