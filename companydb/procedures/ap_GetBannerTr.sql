-- Ten banner pictures of a position ('L' left, 'R' right) from row @IPOS on, in the order of
-- their record numbers: only those valid now (started, and ending today or later), the same
-- pictures the program counts before it asks page by page.
CREATE PROCEDURE ap_GetBannerTr
    @KONUM TEXT,
    @IPOS INTEGER = 0
AS
SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
FROM TB_BANNER
WHERE KONUM = @KONUM
  AND BASLAMA_ZAMANI <= GETDATE()
  AND BITIS_ZAMANI >= DATEADD('dd', 0, DATEDIFF('dd', 0, GETDATE()))
ORDER BY INCKEYNO
LIMIT 10 OFFSET MAX(0, IFNULL(@IPOS, 0));
