-- An account's purchases by brand over the months @STARTMONTH to @ENDMONTH (1..12, both
-- included) of the current year: its sales invoice lines (TBLSTHAR, STHAR_FTIRSIP '1', read
-- from IX_TBLSTHAR_CARISATIS alone), quantity x net price summed per product, then per brand of
-- the product (IX_STOKSABIT_SIRA); one row per brand (marka, the key of ap_CariMarkaAnalizDetay's MARKA), the
-- largest first.
CREATE PROCEDURE ap_CariMarkaAnaliz
    @CARIKOD TEXT,
    @STARTMONTH INTEGER = 1,
    @ENDMONTH INTEGER = 12
AS
WITH urun AS (
    SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK * h.STHAR_NF) AS tutar
      FROM TBLSTHAR h INDEXED BY IX_TBLSTHAR_CARISATIS
     WHERE h.STHAR_ACIKLAMA = @CARIKOD AND h.STHAR_FTIRSIP = '1'
       AND h.STHAR_TARIH >= date('now', 'localtime', 'start of year', '+' || (CAST(@STARTMONTH AS INTEGER) - 1) || ' months')
       AND h.STHAR_TARIH < date('now', 'localtime', 'start of year', '+' || CAST(@ENDMONTH AS INTEGER) || ' months')
     GROUP BY h.STOK_KODU
)
SELECT IFNULL(s.MARKA, '') AS marka, ROUND(SUM(u.tutar), 2) AS satis_tutari
FROM urun u
LEFT JOIN TB_STOKSABIT s INDEXED BY IX_STOKSABIT_SIRA ON s.STOK_KODU = u.STOK_KODU
GROUP BY IFNULL(s.MARKA, '')
ORDER BY satis_tutari DESC, marka;
