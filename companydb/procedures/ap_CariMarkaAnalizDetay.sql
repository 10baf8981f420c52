-- The products behind ap_CariMarkaAnaliz: per brand (MARKA) and product the quantity the
-- account bought on sales invoices in the months @STARTMONTH to @ENDMONTH of the current year,
-- the most bought first within a brand.
CREATE PROCEDURE ap_CariMarkaAnalizDetay
    @CARIKOD TEXT,
    @STARTMONTH INTEGER = 1,
    @ENDMONTH INTEGER = 12
AS
WITH urun AS (
    SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS MIKTAR
      FROM TBLSTHAR h INDEXED BY IX_TBLSTHAR_CARISATIS
     WHERE h.STHAR_ACIKLAMA = @CARIKOD AND h.STHAR_FTIRSIP = '1'
       AND h.STHAR_TARIH >= date('now', 'localtime', 'start of year', '+' || (CAST(@STARTMONTH AS INTEGER) - 1) || ' months')
       AND h.STHAR_TARIH < date('now', 'localtime', 'start of year', '+' || CAST(@ENDMONTH AS INTEGER) || ' months')
     GROUP BY h.STOK_KODU
)
SELECT IFNULL(s.MARKA, '') AS MARKA, u.STOK_KODU, IFNULL(s.STOK_ADI, '') AS STOK_ADI, u.MIKTAR
FROM urun u
LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = u.STOK_KODU
ORDER BY 1, u.MIKTAR DESC, u.STOK_KODU;
