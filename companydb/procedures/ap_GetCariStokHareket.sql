-- The stock movements of a product with one account in one ERP year, oldest first: the lines
-- of the invoices and waybills written to the account (STHAR_ACIKLAMA) and of its returns. The
-- year is the company that holds it (TB_STOKTABLO.SIRKET, or the year itself). Goods in
-- (returns, STHAR_GCKOD 'G') count in CLC_GIRIS_MIK, goods out in CLC_CIKIS_MIK. The amounts
-- of a line: tutar its gross amount (STHAR_BF), iskonto_yapilmis_tutar after the discounts
-- (STHAR_NF), kdv_tutar the VAT of that; a return counts negative, so that the sums are what
-- the account took.
--
-- With @PLASIYERKODU the account must be one of that salesman's (the account card's
-- salesman), else nothing is listed. Read through IX_TBLSTHAR_CARI.
CREATE PROCEDURE ap_GetCariStokHareket
    @STOKKODU TEXT,
    @CARIKOD TEXT,
    @YIL TEXT,
    @PLASIYERKODU TEXT = NULL
AS
WITH
yil AS MATERIALIZED (
    SELECT printf('%04d-01-01', y.YIL) AS bas, printf('%04d-01-01', y.YIL + 1) AS son
    FROM TB_STOKTABLO y
    WHERE y.SIRKET = @YIL OR CAST(y.YIL AS TEXT) = @YIL
    ORDER BY y.YIL DESC
    LIMIT 1
),
cari AS MATERIALIZED (
    SELECT c.CARI_KOD, c.CARI_ISIM
    FROM TB_CARISABIT c
    WHERE c.CARI_KOD = @CARIKOD AND (IFNULL(@PLASIYERKODU, '') = '' OR c.PLASIYER_KODU = @PLASIYERKODU)
)
SELECT h.INCKEYNO, h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, IFNULL(h.STHAR_NF, 0) AS STHAR_NF,
       ROUND(IFNULL(h.STHAR_NF, 0) * (1 + IFNULL(h.STHAR_KDV, 0) / 100.0), 4) AS KDVLI,
       IFNULL(h.STHAR_DOVTIP, 0) AS STHAR_DOVTIP, IFNULL(h.STHAR_DOVFIAT, 0) AS STHAR_DOVFIAT, h.SUBE_KODU, h.DEPO_KODU,
       CASE WHEN h.STHAR_GCKOD = 'G' THEN IFNULL(h.STHAR_GCMIK, 0) ELSE 0 END AS CLC_GIRIS_MIK,
       CASE WHEN h.STHAR_GCKOD = 'C' THEN IFNULL(h.STHAR_GCMIK, 0) ELSE 0 END AS CLC_CIKIS_MIK,
       ROUND((CASE h.STHAR_GCKOD WHEN 'G' THEN -1 ELSE 1 END) * IFNULL(h.STHAR_GCMIK, 0) * IFNULL(h.STHAR_BF, 0), 2) AS tutar,
       ROUND((CASE h.STHAR_GCKOD WHEN 'G' THEN -1 ELSE 1 END) * IFNULL(h.STHAR_GCMIK, 0) * IFNULL(h.STHAR_NF, 0), 2) AS iskonto_yapilmis_tutar,
       ROUND((CASE h.STHAR_GCKOD WHEN 'G' THEN -1 ELSE 1 END) * IFNULL(h.STHAR_GCMIK, 0) * IFNULL(h.STHAR_NF, 0) * IFNULL(h.STHAR_KDV, 0) / 100.0, 2) AS kdv_tutar,
       TRIM(h.STHAR_ACIKLAMA || ' - ' || IFNULL(c.CARI_ISIM, '') || IFNULL(' (' || h.EKALAN1 || ')', '')) AS ACIKLAMA,
       h.STHAR_GCKOD, h.STHAR_GCMIK, IFNULL(h.STHAR_BF, 0) AS STHAR_BF, IFNULL(h.STHAR_KDV, 0) AS STHAR_KDV, h.PLASIYER_KODU,
       h.STHAR_ACIKLAMA, h.IRSALIYE_NO, h.IRSALIYE_TARIH, IFNULL(h.STHAR_SATISK, 0) AS STHAR_SATISK1,
       IFNULL(h.STHAR_SATISK2, 0) AS STHAR_SATISK2, IFNULL(h.STRA_SATISK3, 0) AS STRA_SATISK3,
       IFNULL(h.STRA_SATISK4, 0) AS STRA_SATISK4, IFNULL(h.STRA_SATISK5, 0) AS STRA_SATISK5,
       IFNULL(h.STRA_SATISK6, 0) AS STRA_SATISK6, IFNULL(h.STHAR_MALFISK, 0) AS STHAR_MALFISK,
       IFNULL(h.STHAR_ODEGUN, 0) AS STHAR_ODEGUN, h.S_YEDEK2, h.STOK_KODU
FROM yil
CROSS JOIN cari c
CROSS JOIN TBLSTHAR h
WHERE h.STHAR_ACIKLAMA = c.CARI_KOD AND h.STOK_KODU = @STOKKODU
  AND h.STHAR_TARIH >= yil.bas AND h.STHAR_TARIH < yil.son
ORDER BY h.STHAR_TARIH, h.INCKEYNO;
