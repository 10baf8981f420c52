-- Last calendar year's debit and credit totals of an account (the rows of
-- ap_OncekiSeneCariHareket), 2 places; one row, 0 and 0 without movements. Summed over the
-- account's date range of IX_TBLCAHAR_CARI, which holds the amounts.
CREATE PROCEDURE ap_OncekiSeneCariToplam
    @CARIKOD TEXT
AS
WITH yil AS MATERIALIZED (
    SELECT printf('%04d-01-01', CAST(strftime('%Y', GETDATE()) AS INTEGER) - 1) AS bas,
           printf('%04d-01-01', CAST(strftime('%Y', GETDATE()) AS INTEGER)) AS bit
)
SELECT ROUND(IFNULL(SUM(IFNULL(h.BORC, 0)), 0), 2) AS BORC, ROUND(IFNULL(SUM(IFNULL(h.ALACAK, 0)), 0), 2) AS ALACAK
FROM yil y CROSS JOIN TBLCAHAR h INDEXED BY IX_TBLCAHAR_CARI
WHERE h.CARI_KOD = @CARIKOD AND h.TARIH >= y.bas AND h.TARIH < y.bit;
