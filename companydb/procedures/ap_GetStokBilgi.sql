-- The free information text of a product (TBLSTOKBIL); no row when it has none.
CREATE PROCEDURE ap_GetStokBilgi
    @STOKKODU TEXT
AS
SELECT BILGI
FROM TBLSTOKBIL
WHERE STOK_KODU = @STOKKODU AND IFNULL(BILGI, '') <> '';
