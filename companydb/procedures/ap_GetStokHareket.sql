-- Every stock movement of a product in one ERP year, oldest first: the year is the company
-- that holds it (TB_STOKTABLO.SIRKET, or the year itself), @SUBEKODU 0 or NULL every branch,
-- else that branch. Goods in (STHAR_GCKOD 'G') count in CLC_GIRIS_MIK, goods out ('C') in
-- CLC_CIKIS_MIK; BAKIYE is the movement's own in minus out and YBAKIYE the product's running
-- balance, carried over from the movements of the years before. KDVLI is the net price with
-- its VAT; ACIKLAMA the other side of the movement (the account, its name, the line's note).
--
-- With @PLASIYERKODU, the movements of customer accounts of other salesmen (the account card's
-- salesman) are left out; the running balance still counts every movement, it is the
-- product's stock. Read through IX_TBLSTHAR_STOK.
CREATE PROCEDURE ap_GetStokHareket
    @STOKKODU TEXT,
    @SUBEKODU INTEGER = 0,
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
devir AS MATERIALIZED (
    SELECT IFNULL(SUM(CASE h.STHAR_GCKOD WHEN 'G' THEN h.STHAR_GCMIK WHEN 'C' THEN -h.STHAR_GCMIK ELSE 0 END), 0) AS miktar
    FROM yil CROSS JOIN TBLSTHAR h
    WHERE h.STOK_KODU = @STOKKODU AND h.STHAR_TARIH < yil.bas
      AND (IFNULL(@SUBEKODU, 0) = 0 OR h.SUBE_KODU = @SUBEKODU)
),
hareket AS (
    SELECT h.*,
           CASE WHEN h.STHAR_GCKOD = 'G' THEN IFNULL(h.STHAR_GCMIK, 0) ELSE 0 END AS giris,
           CASE WHEN h.STHAR_GCKOD = 'C' THEN IFNULL(h.STHAR_GCMIK, 0) ELSE 0 END AS cikis
    FROM yil CROSS JOIN TBLSTHAR h
    WHERE h.STOK_KODU = @STOKKODU AND h.STHAR_TARIH >= yil.bas AND h.STHAR_TARIH < yil.son
      AND (IFNULL(@SUBEKODU, 0) = 0 OR h.SUBE_KODU = @SUBEKODU)
),
satir AS (
    SELECT h.*, h.giris - h.cikis AS bakiye,
           (SELECT miktar FROM devir) + SUM(h.giris - h.cikis) OVER (ORDER BY h.STHAR_TARIH, h.INCKEYNO
                                                                    ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS ybakiye
    FROM hareket h
)
SELECT h.INCKEYNO, h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, IFNULL(h.STHAR_NF, 0) AS STHAR_NF,
       ROUND(IFNULL(h.STHAR_NF, 0) * (1 + IFNULL(h.STHAR_KDV, 0) / 100.0), 4) AS KDVLI,
       IFNULL(h.STHAR_DOVTIP, 0) AS STHAR_DOVTIP, IFNULL(h.STHAR_DOVFIAT, 0) AS STHAR_DOVFIAT, h.SUBE_KODU, h.DEPO_KODU,
       h.giris AS CLC_GIRIS_MIK, h.cikis AS CLC_CIKIS_MIK, h.bakiye AS BAKIYE, h.ybakiye AS YBAKIYE,
       TRIM(IFNULL(h.STHAR_ACIKLAMA, '') || IFNULL(' - ' || c.CARI_ISIM, '') || IFNULL(' (' || h.EKALAN1 || ')', '')) AS ACIKLAMA,
       h.STHAR_GCKOD, h.STHAR_GCMIK, IFNULL(h.STHAR_BF, 0) AS STHAR_BF, IFNULL(h.STHAR_KDV, 0) AS STHAR_KDV, h.PLASIYER_KODU,
       h.STHAR_ACIKLAMA, h.IRSALIYE_NO, h.IRSALIYE_TARIH, IFNULL(h.STHAR_SATISK, 0) AS STHAR_SATISK1,
       IFNULL(h.STHAR_SATISK2, 0) AS STHAR_SATISK2, IFNULL(h.STRA_SATISK3, 0) AS STRA_SATISK3,
       IFNULL(h.STRA_SATISK4, 0) AS STRA_SATISK4, IFNULL(h.STRA_SATISK5, 0) AS STRA_SATISK5,
       IFNULL(h.STRA_SATISK6, 0) AS STRA_SATISK6, IFNULL(h.STHAR_MALFISK, 0) AS STHAR_MALFISK,
       IFNULL(h.STHAR_ODEGUN, 0) AS STHAR_ODEGUN, h.S_YEDEK2, h.STOK_KODU
FROM satir h
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = h.STHAR_ACIKLAMA
WHERE IFNULL(@PLASIYERKODU, '') = '' OR c.CARI_KOD IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU
ORDER BY h.STHAR_TARIH, h.INCKEYNO;
