-- The open ERP order balances of one product over every account ("Müşteri Sipariş
-- Bakiyeleri" of the search grid): the product's open sales order lines (VW_SIPARISBAKIYE),
-- @SUBEKODU 0 or NULL every branch, else that branch; with the account's name, TESLIMMIK
-- delivered and KALANMIK open. The newest lines first.
--
-- Cost: the product's open lines come from IX_TBLSIPATRA_STOK.
CREATE PROCEDURE ap_StokMusteriSiparis
    @STOKKODU TEXT,
    @SUBEKODU INTEGER = 0
AS
SELECT v.STHAR_TARIH, v.FISNO, v.STOK_KODU, v.STHAR_ACIKLAMA AS CARI_KODU, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM,
       v.SUBE_KODU, IFNULL(v.STHAR_GCMIK, 0) AS STHAR_GCMIK, v.TESLIMMIK, v.KALANMIK, v.INCKEYNO
FROM VW_SIPARISBAKIYE v
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = v.STHAR_ACIKLAMA
WHERE v.STOK_KODU = @STOKKODU
  AND (IFNULL(@SUBEKODU, 0) = 0 OR v.SUBE_KODU = @SUBEKODU)
ORDER BY v.STHAR_TARIH DESC, v.INCKEYNO DESC;
