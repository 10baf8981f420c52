-- Main product categories: value (KOD) and description, in their display order.
CREATE PROCEDURE ap_AnaKategori
AS
SELECT KOD, ACIKLAMA
FROM TB_ANAKATEGORI
ORDER BY SIRA, KOD;
