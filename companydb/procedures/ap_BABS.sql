-- The BA/BS totals: per account, month and kind, the number of invoices and their amount without
-- VAT, from the totals the invoice triggers keep (TB_BABS_TOPLAM): TIP 'BS' sales to the account,
-- 'BA' purchases from it (returns); AY the month 'YYYY-MM'. @CARIKOD: that customer's months;
-- NULL: every customer's (the suppliers' purchase invoices are not listed). Either way one range of the table's key, read in its order (nothing is
-- sorted, so the list of every account streams).
CREATE PROCEDURE ap_BABS
    @CARIKOD TEXT = NULL
AS
SELECT b.CARI_KODU, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, IFNULL(c.VERGI_DAIRESI, '') AS vergi_dairesi,
       IFNULL(c.VERGI_NO, '') AS vergi_no, b.AY, b.BELGE_ADEDI, b.TIP, ROUND(b.NETTOPLAM, 2) AS NETTOPLAM
FROM TB_BABS_TOPLAM b
JOIN TB_CARISABIT c ON c.CARI_KOD = b.CARI_KODU
WHERE b.CARI_KODU BETWEEN IFNULL(@CARIKOD, '') AND IFNULL(@CARIKOD, char(1114111))
  AND b.BELGE_ADEDI > 0
ORDER BY b.CARI_KODU, b.AY, b.TIP;
