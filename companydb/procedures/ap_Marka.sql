-- Suppliers (product brands) of the search panel, in alphabetical order.
CREATE PROCEDURE ap_Marka
AS
SELECT MARKA, ACIKLAMA
FROM TB_MARKA
ORDER BY MARKA;
