-- Quantity of a product still open in the earlier orders of an account: the lines of its
-- orders in this system that wait for the transfer to the ERP (onaylanmis 'H'), plus the
-- undelivered part of its open ERP customer order lines (TBLSIPATRA, STHAR_HTUR 'H').
-- Always one row; whole quantities come back as integers.
CREATE PROCEDURE ap_BekleyenSiparisMiktar
    @STOKKODU TEXT,
    @CARIKODU TEXT
AS
SELECT CASE WHEN M = CAST(M AS INTEGER) THEN CAST(M AS INTEGER) ELSE M END AS MIKTAR
FROM (SELECT IFNULL((SELECT SUM(d.miktar)
                       FROM tb_siparis s JOIN tb_siparisdetay d ON d.siparis_no = s.siparis_no
                      WHERE s.cari_kodu = @CARIKODU AND s.onaylanmis = 'H' AND d.stok_kodu = @STOKKODU), 0)
           + IFNULL((SELECT SUM(t.STHAR_GCMIK - IFNULL(t.FIRMA_DOVTUT, 0))
                       FROM TBLSIPATRA t
                      WHERE t.STHAR_ACIKLAMA = @CARIKODU AND t.STOK_KODU = @STOKKODU AND t.STHAR_GCKOD = 'C'
                        AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > IFNULL(t.FIRMA_DOVTUT, 0)), 0) AS M) t;
