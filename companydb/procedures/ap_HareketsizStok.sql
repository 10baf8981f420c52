-- Non-moving stock: products with a balance in the main warehouse that no stock movement has
-- touched within the last @DAY days, the largest stock value (balance x list price) first, at
-- most 1 000 rows: what ties up the most money is what the salesman should offer. @CARIKOD is
-- the account asking. Movements are probed per product through IX_TBLSTHAR_STOK.
CREATE PROCEDURE ap_HareketsizStok
    @CARIKOD TEXT,
    @DAY INTEGER
AS
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       v.stok_kodu, v.stok_adi, v.URETICI_KODU AS uretici_kodu, v.STOK_BAKIYE AS stok_bakiye, v.MARKA AS marka,
       v.arac_marka, v.LISTE_FIAT
FROM vw_liste v
WHERE v.STOK_BAKIYE > 0
  AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h
                   WHERE h.STOK_KODU = v.stok_kodu AND h.STHAR_TARIH >= date('now', 'localtime', '-' || IFNULL(@DAY, 30) || ' day'))
ORDER BY v.STOK_BAKIYE * IFNULL(v.LISTE_FIAT, 0) DESC, v.stok_kodu
LIMIT 1000;
