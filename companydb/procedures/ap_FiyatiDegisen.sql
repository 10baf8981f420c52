-- The products whose list price changed within the last @DAY days (TB_FIYATDEGISIM): one row
-- per product with the price before its earliest change of the period (FIAT1) and its list
-- price now, the latest change first. @CARIKOD is the account asking. The products are put in
-- order from the changes alone, before any other column is computed: the columns of a row are
-- computed as it is read, so the first rows come without computing the others (the LIMIT keeps
-- the inner order for the rows, which add no ORDER BY of their own).
CREATE PROCEDURE ap_FiyatiDegisen
    @CARIKOD TEXT,
    @DAY INTEGER
AS
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       v.stok_kodu, v.stok_adi, v.URETICI_KODU AS uretici_kodu, v.stok_durum, v.MARKA AS marka, v.arac_marka,
       (SELECT f.ESKI_FIYAT FROM TB_FIYATDEGISIM f
         WHERE f.STOK_KODU = g.STOK_KODU AND f.TARIH >= g.ILK ORDER BY f.TARIH, f.INCKEYNO LIMIT 1) AS FIAT1,
       v.LISTE_FIAT, g.SON AS TARIH
FROM (SELECT d.STOK_KODU, MIN(d.TARIH) AS ILK, MAX(d.TARIH) AS SON
        FROM TB_FIYATDEGISIM d
       WHERE d.TARIH >= date('now', 'localtime', '-' || IFNULL(@DAY, 10) || ' day')
       GROUP BY d.STOK_KODU
       ORDER BY MAX(d.TARIH) DESC, d.STOK_KODU
       LIMIT -1) g
CROSS JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU;
