-- Vehicle makes of the search panel, in their display order.
CREATE PROCEDURE ap_AracMarka
AS
SELECT ARAC_MARKA
FROM TB_ARACMARKA
ORDER BY SIRA, ARAC_MARKA;
