-- The notifications for salesmen that are active, the newest first.
CREATE PROCEDURE ap_PlasiyerBildirim
AS
SELECT BASLIK, ACIKLAMA, TARIH
FROM TB_PLASIYERBILDIRIM
WHERE IFNULL(AKTIF, 0) <> 0
ORDER BY TARIH DESC, INCKEYNO DESC;
