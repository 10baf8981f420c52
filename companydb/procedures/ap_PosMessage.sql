-- The notice of sales support about card payments: the newest payment not announced yet
-- (BILDIRILDI 0), which is marked announced; no row when every payment was announced. One
-- row: CARI_KOD, CARI_ISIM, TUTAR.
CREATE PROCEDURE ap_PosMessage
AS
CREATE TEMP TABLE IF NOT EXISTS pos_bildirim (ISLEMNO TEXT);
DELETE FROM temp.pos_bildirim;
INSERT INTO temp.pos_bildirim (ISLEMNO)
SELECT ISLEMNO FROM TB_SANALPOSODEME WHERE IFNULL(BILDIRILDI, 0) = 0 ORDER BY ISLEMTARIHI DESC, ISLEMNO DESC LIMIT 1;
UPDATE TB_SANALPOSODEME SET BILDIRILDI = 1 WHERE ISLEMNO IN (SELECT ISLEMNO FROM temp.pos_bildirim);
SELECT p.CARI_KOD, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, IFNULL(p.TUTAR, 0) AS TUTAR
FROM temp.pos_bildirim b
JOIN TB_SANALPOSODEME p ON p.ISLEMNO = b.ISLEMNO
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD;
