-- What a salesman's customers returned and paid, as percentages of what they bought, over the
-- months @BAS to @BIT (1..12, both included) of the current year, from the account movements
-- that carry his code (TBLCAHAR, from IX_TBLCAHAR_PLASIYERPRIM alone). Total sales: the debit of the
-- sales invoices ('B'). Rows, in this order, each MIKTAR = amount / total sales x 100 (0 when
-- nothing was sold):
--   IADEYUZDE        return invoices ('C')
--   CEKODEMEYUZDE    cheques ('E')
--   SENETODEMEYUZDE  promissory notes ('F')
--   NAKITODEMEYUZDE  cash ('D')
--   HAVALEODEMEYUZDE bank transfers ('G')
--   KKARTIODEMEYUZDE card payments ('H')
-- @PLASIYERKODU NULL: every salesman's movements.
CREATE PROCEDURE ap_PlsOdemeAnalizi
    @PLASIYERKODU TEXT = NULL,
    @BAS INTEGER = 1,
    @BIT INTEGER = 12
AS
WITH hareket AS (
    SELECT h.HAREKET_TURU, h.BORC, h.ALACAK FROM TBLCAHAR h INDEXED BY IX_TBLCAHAR_PLASIYERPRIM
     WHERE @PLASIYERKODU IS NOT NULL AND h.PLASIYER_KODU = @PLASIYERKODU
       AND h.TARIH >= date('now', 'localtime', 'start of year', '+' || (CAST(@BAS AS INTEGER) - 1) || ' months')
       AND h.TARIH < date('now', 'localtime', 'start of year', '+' || CAST(@BIT AS INTEGER) || ' months')
    UNION ALL
    SELECT h.HAREKET_TURU, h.BORC, h.ALACAK FROM TBLCAHAR h INDEXED BY IX_TBLCAHAR_TARIH
     WHERE @PLASIYERKODU IS NULL
       AND h.TARIH >= date('now', 'localtime', 'start of year', '+' || (CAST(@BAS AS INTEGER) - 1) || ' months')
       AND h.TARIH < date('now', 'localtime', 'start of year', '+' || CAST(@BIT AS INTEGER) || ' months')
),
toplam AS (
    SELECT SUM(CASE WHEN HAREKET_TURU = 'B' THEN IFNULL(BORC, 0) - IFNULL(ALACAK, 0) ELSE 0 END) AS satis,
           SUM(CASE WHEN HAREKET_TURU = 'C' THEN IFNULL(ALACAK, 0) - IFNULL(BORC, 0) ELSE 0 END) AS iade,
           SUM(CASE WHEN HAREKET_TURU = 'E' THEN IFNULL(ALACAK, 0) - IFNULL(BORC, 0) ELSE 0 END) AS cek,
           SUM(CASE WHEN HAREKET_TURU = 'F' THEN IFNULL(ALACAK, 0) - IFNULL(BORC, 0) ELSE 0 END) AS senet,
           SUM(CASE WHEN HAREKET_TURU = 'D' THEN IFNULL(ALACAK, 0) - IFNULL(BORC, 0) ELSE 0 END) AS nakit,
           SUM(CASE WHEN HAREKET_TURU = 'G' THEN IFNULL(ALACAK, 0) - IFNULL(BORC, 0) ELSE 0 END) AS havale,
           SUM(CASE WHEN HAREKET_TURU = 'H' THEN IFNULL(ALACAK, 0) - IFNULL(BORC, 0) ELSE 0 END) AS kkarti
      FROM hareket
),
oran AS (
    SELECT 1 AS SIRA, 'IADEYUZDE' AS ISLEM, iade AS tutar, satis FROM toplam
    UNION ALL SELECT 2, 'CEKODEMEYUZDE', cek, satis FROM toplam
    UNION ALL SELECT 3, 'SENETODEMEYUZDE', senet, satis FROM toplam
    UNION ALL SELECT 4, 'NAKITODEMEYUZDE', nakit, satis FROM toplam
    UNION ALL SELECT 5, 'HAVALEODEMEYUZDE', havale, satis FROM toplam
    UNION ALL SELECT 6, 'KKARTIODEMEYUZDE', kkarti, satis FROM toplam
)
SELECT ISLEM, CASE WHEN IFNULL(satis, 0) > 0 THEN ROUND(IFNULL(tutar, 0) * 100.0 / satis, 2) ELSE 0.0 END AS MIKTAR
FROM oran
ORDER BY SIRA;
