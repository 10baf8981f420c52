-- The electronic document of an invoice: its UUID and the viewer's document type TIP. No row
-- when the invoice has none.
CREATE PROCEDURE ap_eBelgeBilgi
    @BELGENO TEXT
AS
SELECT UUID, TIP, CARI_KOD, TARIH
FROM TB_EBELGE
WHERE BELGE_NO = @BELGENO
LIMIT 1;
