-- Sub categories of a main category. @KOD is the main category's code followed by "%"
-- ("01%"); a sub category's code starts with its main category's code ("01.03").
CREATE PROCEDURE ap_AltKategori
    @KOD TEXT
AS
SELECT KOD, ACIKLAMA
FROM TB_ALTKATEGORI
WHERE KOD LIKE IFNULL(@KOD, '') OR ANA_KOD = IFNULL(@KOD, '')
ORDER BY SIRA, KOD;
