-- Models of one vehicle make, in alphabetical order; none for an empty or unknown make.
CREATE PROCEDURE ap_AracModel
    @MARKA TEXT
AS
SELECT ARAC_MODEL
FROM TB_ARACMODEL
WHERE ARAC_MARKA = @MARKA
ORDER BY ARAC_MODEL;
