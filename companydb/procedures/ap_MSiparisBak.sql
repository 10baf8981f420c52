-- The open ERP order balances of an account (the customer's "Sipariş Bakiyeleri"): its open
-- sales order lines (VW_SIPARISBAKIYE) dated from @ILKTARIH to @SONTARIH, both days whole; a
-- date left NULL leaves that side open.
--
-- Every TBLSIPATRA column comes back, with the header's TIPI, KOD2 and ACIKLAMA (the company
-- order number), TESLIMMIK delivered and KALANMIK open, the product's name, maker code, brand,
-- stock status and balance of the main warehouse, muadil (0 no equivalents, 1 an equivalent
-- has stock in the main warehouse, 2 none has), KESILECEKMIK what can be shipped now (the open
-- quantity, at most the stock balance), BAKIYE the stock balance, STHAR_SATISK1 the first
-- discount as a rate and NETTUTAR the open quantity at the net price. The newest lines first.
--
-- Cost: the account's open lines come from IX_TBLSIPATRA_CARI; the header and the product are
-- read by their keys, the equivalents by IX_STOKSABIT_MUADIL (which holds only MUADILID <> 0,
-- hence the repeated condition) with their stock by its key.
CREATE PROCEDURE ap_MSiparisBak
    @CARKODS TEXT,
    @ILKTARIH DATETIME = NULL,
    @SONTARIH DATETIME = NULL
AS
SELECT v.*,
       s.stok_adi AS STOK_ADI, s.URETICI_KODU, s.MARKA, s.stok_durum AS STOK_DURUM, s.STOK_BAKIYE,
       CASE WHEN IFNULL(s.MUADIL_GRUP, 0) = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT e
                         CROSS JOIN TB_STOKDEPO ed ON ed.STOK_KODU = e.STOK_KODU
                                                  AND ed.DEPO_KODU = IFNULL((SELECT a.DEPO_KODU FROM tb_ayarlar a ORDER BY a.ID LIMIT 1), 1)
                         WHERE e.MUADILID = s.MUADIL_GRUP AND e.MUADILID <> 0 AND e.STOK_KODU <> s.stok_kodu AND ed.BAKIYE > 0) THEN 1
            WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT e
                         WHERE e.MUADILID = s.MUADIL_GRUP AND e.MUADILID <> 0 AND e.STOK_KODU <> s.stok_kodu) THEN 2
            ELSE 0 END AS muadil,
       CASE WHEN v.KALANMIK > s.STOK_BAKIYE THEN s.STOK_BAKIYE ELSE v.KALANMIK END AS KESILECEKMIK,
       s.STOK_BAKIYE AS BAKIYE,
       IFNULL(v.STHAR_SATISK, 0) * 100000 AS STHAR_SATISK1,
       v.KALANMIK * IFNULL(v.STHAR_NF, 0) AS NETTUTAR
FROM VW_SIPARISBAKIYE v
JOIN vw_liste s ON s.stok_kodu = v.STOK_KODU
WHERE v.STHAR_ACIKLAMA = @CARKODS
  AND (@ILKTARIH IS NULL OR v.STHAR_TARIH >= @ILKTARIH)
  AND (@SONTARIH IS NULL OR v.STHAR_TARIH < date(@SONTARIH, '+1 day'))
ORDER BY v.STHAR_TARIH DESC, v.INCKEYNO DESC;
