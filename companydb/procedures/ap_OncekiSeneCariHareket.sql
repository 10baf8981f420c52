-- Last calendar year's statement of an account: its movements dated in the year before the
-- current one, with the columns of ap_CariHareket; BAKIYE runs over that year's movements from
-- 0 (the year's opening movement carries what came before), so the last row's BAKIYE is the
-- debit total less the credit total of ap_OncekiSeneCariToplam. Read through the date range of
-- IX_TBLCAHAR_CARI.
CREATE PROCEDURE ap_OncekiSeneCariHareket
    @CARIKOD TEXT
AS
WITH yil AS MATERIALIZED (
    SELECT printf('%04d-01-01', CAST(strftime('%Y', GETDATE()) AS INTEGER) - 1) AS bas,
           printf('%04d-01-01', CAST(strftime('%Y', GETDATE()) AS INTEGER)) AS bit
)
SELECT h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.PLASIYER_KODU, h.VADE_TARIHI, h.BORC, h.ALACAK,
       ROUND(SUM(h.BORC - h.ALACAK) OVER (ORDER BY h.TARIH, h.INCKEYNO ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2)
           AS BAKIYE,
       h.EBELGE, h.KARGO, h.UUID, h.TIP, h.KARGOHTML, h.HAREKET_TURU
FROM (SELECT v.* FROM yil y CROSS JOIN VW_CARIHAREKET v
      WHERE v.CARI_KOD = @CARIKOD AND v.TARIH >= y.bas AND v.TARIH < y.bit ORDER BY v.TARIH, v.INCKEYNO) h
ORDER BY h.TARIH, h.INCKEYNO;
