-- The statement of an account: every movement of @CARIKOD in date order (ties in entry order)
-- with the running balance, read through IX_TBLCAHAR_CARI and the view VW_CARIHAREKET.
--
-- Rows: TARIH, BELGE_NO, ACIKLAMA, PLASIYER_KODU, VADE_TARIHI, BORC, ALACAK (NULL as 0, a
-- negative amount with its sign), BAKIYE the balance after the movement (debits less credits so
-- far, 2 places), EBELGE 'Getir' with UUID and TIP when the document has an electronic
-- document, KARGO 'Getir' with KARGOHTML when its shipment can be tracked, HAREKET_TURU the
-- movement kind (B and C have an invoice in TBLFATUIRS).
-- @TBORC / @TALACAK: the account's debit and credit totals (2 places), from the totals the
-- movement triggers keep: they equal the sums of the rows, and the last row's BAKIYE is
-- @TBORC - @TALACAK. An account without movements has no rows and totals 0.
CREATE PROCEDURE ap_CariHareket
    @CARIKOD TEXT,
    @TBORC FLOAT OUTPUT,
    @TALACAK FLOAT OUTPUT
AS
SELECT h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.PLASIYER_KODU, h.VADE_TARIHI, h.BORC, h.ALACAK,
       ROUND(SUM(h.BORC - h.ALACAK) OVER (ORDER BY h.TARIH, h.INCKEYNO ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW), 2)
           AS BAKIYE,
       h.EBELGE, h.KARGO, h.UUID, h.TIP, h.KARGOHTML, h.HAREKET_TURU
FROM (SELECT * FROM VW_CARIHAREKET WHERE CARI_KOD = @CARIKOD ORDER BY TARIH, INCKEYNO) h
ORDER BY h.TARIH, h.INCKEYNO;
SELECT ROUND(IFNULL((SELECT t.BORC FROM TB_CARIHAREKET_TOPLAM t WHERE t.CARI_KOD = @CARIKOD), 0), 2) AS TBORC,
       ROUND(IFNULL((SELECT t.ALACAK FROM TB_CARIHAREKET_TOPLAM t WHERE t.CARI_KOD = @CARIKOD), 0), 2) AS TALACAK;
