-- Ten footer pictures from row @IPOS on, the newest record first: only those valid now
-- (started, and ending today or later), the same pictures the program counts before it asks
-- page by page.
CREATE PROCEDURE ap_GetFooterTr
    @IPOS INTEGER = 0
AS
SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
FROM TB_FOOTER
WHERE BASLAMA_ZAMANI <= GETDATE()
  AND BITIS_ZAMANI >= DATEADD('dd', 0, DATEDIFF('dd', 0, GETDATE()))
ORDER BY INCKEYNO DESC
LIMIT 10 OFFSET MAX(0, IFNULL(@IPOS, 0));
