-- The supplier stock note of a product (TB_STOKSABIT.TEDARIKCI_NOT), shown while the product
-- is available at the factory or wholesaler. Salesmen (@PLASIYERMI) also read the quantity
-- of the open supplier orders. No row when there is nothing to say.
CREATE PROCEDURE ap_TedarikciStokAciklama
    @STOKKODU TEXT,
    @PLASIYERMI BIT = 0
AS
SELECT ACIKLAMA
FROM (SELECT TRIM(IFNULL(s.TEDARIKCI_NOT, '')
                  || CASE WHEN IFNULL(@PLASIYERMI, 0) <> 0 AND IFNULL(d.SIPARIS, 0) > 0
                          THEN ' Açık satıcı siparişi: ' || CAST(d.SIPARIS AS INTEGER) || ' adet.'
                          ELSE '' END) AS ACIKLAMA
        FROM TB_STOKSABIT s
        LEFT JOIN (SELECT SUM(SATICI_SIPARIS) AS SIPARIS FROM TB_STOKDEPO WHERE STOK_KODU = @STOKKODU) d ON 1 = 1
       WHERE s.STOK_KODU = @STOKKODU) t
WHERE ACIKLAMA <> '';
