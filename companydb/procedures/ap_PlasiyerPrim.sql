-- The premiums of a salesman over a period, one row per account movement of his customers
-- between @BASLAMA and @BITIS (days, inclusive), the movements that carry his code
-- (TBLCAHAR.PLASIYER_KODU, read from IX_TBLCAHAR_PLASIYERPRIM alone):
--   'Satis Prim'     a sales invoice (HAREKET_TURU 'B'): TUTAR its amount without VAT
--                    (GENELTOPLAM - KDV of the invoice header), PRIM TUTAR x SATIS_PRIM_ORANI %
--   'Iade Prim'      a return invoice ('C'): the same, negative (the premium paid on the sale
--                    is taken back)
--   'Tahsilat Prim'  a collection: cash 'D', cheque 'E', note 'F', transfer 'G', card 'H':
--                    TUTAR the amount collected, PRIM TUTAR x TAHSILAT_PRIM_ORANI %
-- Opening balances and journal vouchers earn nothing and are not listed. The rates are the
-- salesman's own (tb_plasiyer of his ERP code). @PLASIYERKODU NULL: every salesman's movements,
-- each at its own salesman's rates. HAREKET_TURU is the movement's kind; invoice rows ('B', 'C')
-- open the invoice of BELGE_NO, CARI_KOD and TARIH.
CREATE PROCEDURE ap_PlasiyerPrim
    @PLASIYERKODU TEXT = NULL,
    @BASLAMA DATETIME,
    @BITIS DATETIME
AS
WITH hareket AS (
    SELECT h.PLASIYER_KODU, h.TARIH, h.HAREKET_TURU, h.BORC, h.ALACAK, h.SUBE_KODU, h.BELGE_NO, h.CARI_KOD, h.VADE_TARIHI,
           h.ACIKLAMA
      FROM TBLCAHAR h INDEXED BY IX_TBLCAHAR_PLASIYERPRIM
     WHERE @PLASIYERKODU IS NOT NULL AND h.PLASIYER_KODU = @PLASIYERKODU
       AND h.TARIH >= date(@BASLAMA) AND h.TARIH < date(@BITIS, '+1 day')
       AND h.HAREKET_TURU IN ('B', 'C', 'D', 'E', 'F', 'G', 'H')
    UNION ALL
    SELECT h.PLASIYER_KODU, h.TARIH, h.HAREKET_TURU, h.BORC, h.ALACAK, h.SUBE_KODU, h.BELGE_NO, h.CARI_KOD, h.VADE_TARIHI,
           h.ACIKLAMA
      FROM TBLCAHAR h INDEXED BY IX_TBLCAHAR_TARIH
     WHERE @PLASIYERKODU IS NULL
       AND h.TARIH >= date(@BASLAMA) AND h.TARIH < date(@BITIS, '+1 day')
       AND h.HAREKET_TURU IN ('B', 'C', 'D', 'E', 'F', 'G', 'H')
),
oran AS (
    SELECT PLASIYER_KODU, MAX(IFNULL(SATIS_PRIM_ORANI, 0)) AS SATIS, MAX(IFNULL(TAHSILAT_PRIM_ORANI, 0)) AS TAHSILAT
      FROM tb_plasiyer WHERE IFNULL(PLASIYER_KODU, '') <> '' GROUP BY PLASIYER_KODU
),
satir AS (
    SELECT h.HAREKET_TURU, h.BELGE_NO, h.TARIH, h.VADE_TARIHI, h.CARI_KOD, h.ACIKLAMA,
           CASE h.HAREKET_TURU
                WHEN 'B' THEN IFNULL(f.GENELTOPLAM - f.KDV, h.BORC)
                WHEN 'C' THEN -IFNULL(f.GENELTOPLAM - f.KDV, h.ALACAK)
                ELSE IFNULL(h.ALACAK, 0) - IFNULL(h.BORC, 0) END AS TUTAR,
           CASE WHEN h.HAREKET_TURU IN ('B', 'C') THEN IFNULL(o.SATIS, 0) ELSE IFNULL(o.TAHSILAT, 0) END AS ORAN
      FROM hareket h
      LEFT JOIN TBLFATUIRS f
             ON h.HAREKET_TURU IN ('B', 'C') AND f.SUBE_KODU = h.SUBE_KODU
            AND f.FTIRSIP = CASE h.HAREKET_TURU WHEN 'B' THEN '1' ELSE '2' END
            AND f.FATIRS_NO = h.BELGE_NO AND f.CARI_KODU = h.CARI_KOD
      LEFT JOIN oran o ON o.PLASIYER_KODU = h.PLASIYER_KODU
)
SELECT CASE s.HAREKET_TURU WHEN 'B' THEN 'Satis Prim' WHEN 'C' THEN 'Iade Prim' ELSE 'Tahsilat Prim' END AS TIPI,
       s.BELGE_NO, s.TARIH, s.VADE_TARIHI, s.CARI_KOD, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, IFNULL(s.ACIKLAMA, '') AS ACIKLAMA,
       ROUND(s.TUTAR, 2) AS TUTAR, ROUND(s.TUTAR * s.ORAN / 100.0, 2) AS PRIM, s.HAREKET_TURU
FROM satir s
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = s.CARI_KOD
ORDER BY s.TARIH, s.CARI_KOD, s.BELGE_NO;
