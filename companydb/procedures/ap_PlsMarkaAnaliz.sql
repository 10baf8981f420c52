-- A salesman's sales by brand over the months @STARTMONTH to @ENDMONTH (1..12, both included)
-- of the current year: the sales invoice lines (TBLSTHAR, STHAR_FTIRSIP '1') that carry his
-- code, quantity x net price, summed per brand of the product; the largest first.
-- @PLASIYERKODU NULL: every salesman's lines. The salesman's lines of the months come from
-- IX_TBLSTHAR_PLASIYER alone, summed per product first; the brands from IX_STOKSABIT_SIRA alone.
CREATE PROCEDURE ap_PlsMarkaAnaliz
    @PLASIYERKODU TEXT = NULL,
    @STARTMONTH INTEGER = 1,
    @ENDMONTH INTEGER = 12
AS
WITH satir AS (
    SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK * h.STHAR_NF) AS tutar
      FROM TBLSTHAR h INDEXED BY IX_TBLSTHAR_PLASIYER
     WHERE @PLASIYERKODU IS NOT NULL AND h.PLASIYER_KODU = @PLASIYERKODU AND h.STHAR_FTIRSIP = '1'
       AND h.STHAR_TARIH >= date('now', 'localtime', 'start of year', '+' || (CAST(@STARTMONTH AS INTEGER) - 1) || ' months')
       AND h.STHAR_TARIH < date('now', 'localtime', 'start of year', '+' || CAST(@ENDMONTH AS INTEGER) || ' months')
     GROUP BY h.STOK_KODU
    UNION ALL
    SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK * h.STHAR_NF) AS tutar
      FROM TBLSTHAR h INDEXED BY IX_TBLSTHAR_TARIH
     WHERE @PLASIYERKODU IS NULL AND h.STHAR_FTIRSIP = '1'
       AND h.STHAR_TARIH >= date('now', 'localtime', 'start of year', '+' || (CAST(@STARTMONTH AS INTEGER) - 1) || ' months')
       AND h.STHAR_TARIH < date('now', 'localtime', 'start of year', '+' || CAST(@ENDMONTH AS INTEGER) || ' months')
     GROUP BY h.STOK_KODU
)
SELECT IFNULL(s.MARKA, '') AS marka, ROUND(SUM(t.tutar), 2) AS satis_tutari
FROM satir t
LEFT JOIN TB_STOKSABIT s INDEXED BY IX_STOKSABIT_SIRA ON s.STOK_KODU = t.STOK_KODU
GROUP BY IFNULL(s.MARKA, '')
ORDER BY satis_tutari DESC, marka;
