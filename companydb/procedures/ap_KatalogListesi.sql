-- The catalogue links of the catalogue page, in their order.
CREATE PROCEDURE ap_KatalogListesi
AS
SELECT KATALOGISIM AS katalogisim, KATALOGADRES AS katalogadres FROM TB_KATALOG ORDER BY SIRA, KATALOGISIM;
