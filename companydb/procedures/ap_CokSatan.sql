-- The best sellers: the 100 products sold in the largest quantity over the last 90 days (sales
-- lines of TBLSTHAR, STHAR_GCKOD 'C', read from IX_TBLSTHAR_GCTARIH alone), most sold first, with
-- their main-warehouse status and list price. @CARIKOD is the account asking; the list is the
-- distributor's, the same for every account.
CREATE PROCEDURE ap_CokSatan
    @CARIKOD TEXT
AS
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       v.stok_kodu, v.stok_adi, v.URETICI_KODU, v.stok_durum, v.MARKA AS marka, v.arac_marka, v.LISTE_FIAT,
       g.MIKTAR
FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS MIKTAR
        FROM TBLSTHAR h
       WHERE h.STHAR_TARIH >= date('now', 'localtime', '-90 day') AND h.STHAR_GCKOD = 'C'
       GROUP BY h.STOK_KODU
       ORDER BY MIKTAR DESC, h.STOK_KODU
       LIMIT 100) g
JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU
ORDER BY g.MIKTAR DESC, v.stok_kodu;
