-- The scrolling texts for a user, in their order: active, valid today, for everybody ('H') or
-- the user's kind ('M' customers with @CARIKOD, 'P' salesmen with @PLAKODU). sure is the
-- seconds a text stays (30 when it is not set).
CREATE PROCEDURE ap_GetYuruyenYazi
    @PLAKODU TEXT = '',
    @CARIKOD TEXT = ''
AS
SELECT y.YAZI AS yazi, CASE WHEN IFNULL(y.SURE, 0) > 0 THEN y.SURE ELSE 30 END AS sure
FROM TB_YURUYENYAZI y
WHERE IFNULL(y.AKTIF, 0) <> 0
  AND (y.BASLAMA_ZAMANI IS NULL OR y.BASLAMA_ZAMANI <= GETDATE())
  AND (y.BITIS_ZAMANI IS NULL OR y.BITIS_ZAMANI >= GETDATE())
  AND (IFNULL(y.HEDEF, 'H') = 'H' OR y.HEDEF = CASE WHEN IFNULL(@PLAKODU, '') <> '' THEN 'P' ELSE 'M' END)
ORDER BY IFNULL(y.SIRA, 0), y.INCKEYNO;
