-- Non-moving stock: products with a balance in the main warehouse that no stock movement has
-- touched within the last @DAY days, the largest stock value (balance x list price) first, at
-- most 1 000 rows: what ties up the most money is what the salesman should offer. @CARIKOD is
-- the account asking. The products with a balance come in the order of their stock value
-- from TB_STOKLISTESIRA (DEGER) and each one's movements of the period are probed through
-- IX_TBLSTHAR_STOK, until the list is full.
CREATE PROCEDURE ap_HareketsizStok
    @CARIKOD TEXT,
    @DAY INTEGER
AS
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       v.stok_kodu, v.stok_adi, v.URETICI_KODU AS uretici_kodu, v.STOK_BAKIYE AS stok_bakiye, v.MARKA AS marka,
       v.arac_marka, v.LISTE_FIAT
FROM (SELECT k.STOK_KODU
        FROM TB_STOKLISTESIRA k
       WHERE k.DEGER IS NOT NULL
         AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h
                          WHERE h.STOK_KODU = k.STOK_KODU AND h.STHAR_TARIH >= date('now', 'localtime', '-' || IFNULL(@DAY, 30) || ' day'))
       ORDER BY k.DEGER DESC, k.STOK_KODU
       LIMIT 1000) g
CROSS JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU;
