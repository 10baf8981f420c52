-- The products that left stock between two days (both whole days): the sales invoice and
-- waybill lines of TBLSTHAR (STHAR_GCKOD 'C'), one row per product and day with the quantity,
-- newest first, with the columns of the arrivals list (ap_BUGUNGIREN). @CARIKOD is the account
-- asking; no account's own movements are named. The days and products are summed and put in
-- order from IX_TBLSTHAR_GCTARIH alone, before any other column is computed: the columns of a
-- row are computed as it is read, so the first rows come without computing the others (the
-- LIMIT keeps the inner order for the rows, which add no ORDER BY of their own).
CREATE PROCEDURE ap_BUGUNCIKAN
    @CARIKOD TEXT,
    @ILK DATETIME,
    @SON DATETIME
AS
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       g.STHAR_TARIH, v.stok_kodu, v.stok_adi, v.URETICI_KODU AS uretici_kodu, g.STHAR_GCMIK,
       CASE WHEN IFNULL(v.MUADIL_GRUP, 0) = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT m JOIN TB_STOKDEPO d ON d.STOK_KODU = m.STOK_KODU
                          WHERE m.MUADILID = v.MUADIL_GRUP AND m.MUADILID <> 0 AND m.STOK_KODU <> v.stok_kodu AND d.BAKIYE > 0) THEN 1
            ELSE 2 END AS muadil,
       CAST(IFNULL(v.MUADIL_GRUP, 0) AS TEXT) AS muadil_kod,
       v.stok_durum, v.MARKA AS marka, v.arac_marka, v.LISTE_FIAT
FROM (SELECT date(h.STHAR_TARIH) AS STHAR_TARIH, h.STOK_KODU, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK
        FROM TBLSTHAR h
       WHERE h.STHAR_TARIH >= date(@ILK) AND h.STHAR_TARIH < date(@SON, '+1 day') AND h.STHAR_GCKOD = 'C'
       GROUP BY date(h.STHAR_TARIH), h.STOK_KODU
       ORDER BY date(h.STHAR_TARIH) DESC, h.STOK_KODU
       LIMIT -1) g
CROSS JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU;
