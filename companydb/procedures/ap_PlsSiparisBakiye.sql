-- The open ERP order balances of a salesman's customers ("Müşteri Sipariş Bakiyeleri" of the
-- salesman page): the open sales order lines (VW_SIPARISBAKIYE) of the accounts whose card
-- names @PLASIYERKODU (NULL: every account), @SUBEKODU 0 or NULL every branch, else that
-- branch. With the account's name, town and district, the product's name, maker code, brand
-- and stock balance, TESLIMMIK delivered and KALANMIK open; by account, the newest lines first.
--
-- Cost: the accounts in code order (the CROSS JOIN keeps them first), then each account's open
-- lines from IX_TBLSIPATRA_CARI, sorted within the account only: the first screen comes
-- without reading every account's lines.
CREATE PROCEDURE ap_PlsSiparisBakiye
    @PLASIYERKODU TEXT = NULL,
    @SUBEKODU INTEGER = NULL
AS
SELECT IFNULL(c.PLASIYER_KODU, '') AS PLASIYER_KODU, c.CARI_KOD AS CARI_KODU, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM,
       IFNULL(c.IL, '') AS IL, IFNULL(c.ILCE, '') AS ILCE, v.FISNO, v.STHAR_TARIH, v.STOK_KODU,
       s.stok_adi AS STOK_ADI, s.URETICI_KODU, s.MARKA, s.STOK_BAKIYE,
       IFNULL(v.STHAR_GCMIK, 0) AS STHAR_GCMIK, v.TESLIMMIK, v.KALANMIK, v.INCKEYNO
FROM TB_CARISABIT c
CROSS JOIN VW_SIPARISBAKIYE v ON v.STHAR_ACIKLAMA = c.CARI_KOD
JOIN vw_liste s ON s.stok_kodu = v.STOK_KODU
WHERE (@PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU)
  AND (IFNULL(@SUBEKODU, 0) = 0 OR v.SUBE_KODU = @SUBEKODU)
ORDER BY c.CARI_KOD, v.STHAR_TARIH DESC, v.INCKEYNO DESC;
