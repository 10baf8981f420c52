-- The products the account has bought: its sales lines in TBLSTHAR (STHAR_ACIKLAMA the account,
-- STHAR_GCKOD 'C'), one row per product with the quantity bought (STHAR_GCMIK) and the last
-- day it was bought (STHAR_TARIH), last bought first. The products are summed and put in order
-- from IX_TBLSTHAR_CARIGC alone, before any other column is computed: the columns of a row are
-- computed as it is read, so the first rows come without computing the others (the LIMIT keeps
-- the inner order for the rows, which add no ORDER BY of their own).
CREATE PROCEDURE ap_AlinanUrunler
    @CARIKOD TEXT
AS
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       v.stok_kodu, v.stok_adi, v.URETICI_KODU AS uretici_kodu, v.stok_durum, v.MARKA AS marka,
       g.STHAR_GCMIK, g.STHAR_TARIH, v.LISTE_FIAT
FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK, MAX(h.STHAR_TARIH) AS STHAR_TARIH
        FROM TBLSTHAR h
       WHERE h.STHAR_ACIKLAMA = @CARIKOD AND h.STHAR_GCKOD = 'C'
       GROUP BY h.STOK_KODU
       ORDER BY MAX(h.STHAR_TARIH) DESC, h.STOK_KODU
       LIMIT -1) g
CROSS JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU;
