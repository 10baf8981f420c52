-- Second sub groups (fitting positions): value (KOD) and description.
CREATE PROCEDURE ap_AltKategori2
AS
SELECT KOD, ACIKLAMA
FROM TB_ALTKATEGORI2
ORDER BY ACIKLAMA;
