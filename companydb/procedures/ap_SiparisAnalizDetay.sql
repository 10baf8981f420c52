-- The lines of the orders ap_SiparisAnaliz lists for the same salesman and days, linked to
-- them by siparis_no: the product with its status in the order's warehouse (the rules of
-- VW_STOKDURUM, read from the warehouse row of the product), the six line
-- discounts, who entered and who sent the line, and its net amounts with and without VAT.
CREATE PROCEDURE ap_SiparisAnalizDetay
    @PLASIYERKODU TEXT = NULL,
    @BASLANGIC DATETIME,
    @BITIS DATETIME
AS
WITH siparis AS (
    SELECT s.siparis_no FROM TB_CARISABIT c JOIN tb_siparis s ON s.cari_kodu = c.CARI_KOD
     WHERE @PLASIYERKODU IS NOT NULL AND c.PLASIYER_KODU = @PLASIYERKODU
       AND s.tarih >= date(@BASLANGIC) AND s.tarih < date(@BITIS, '+1 day') AND s.onaylanmis <> 'S'
    UNION ALL
    SELECT s.siparis_no FROM tb_siparis s
     WHERE @PLASIYERKODU IS NULL
       AND s.tarih >= date(@BASLANGIC) AND s.tarih < date(@BITIS, '+1 day') AND s.onaylanmis <> 'S'
)
SELECT d.siparis_no, d.stok_kodu, IFNULL(k.STOK_ADI, '') AS stok_adi, d.cari_kodu AS CARI_KODU, d.miktar,
       CASE WHEN v.STOK_KODU IS NULL THEN ''
            WHEN v.BAKIYE > v.KRITIK_MIKTAR THEN '1VAR'
            WHEN v.BAKIYE > 0 THEN '2KRT'
            WHEN v.MALKABUL_MIKTAR > 0 THEN '3MAL'
            WHEN v.YOLDAKI_MIKTAR > 0 THEN '3YOL'
            WHEN k.FABRIKA_STOK > 0 THEN '3TOP'
            WHEN k.SIPARIS_ILE <> 0 THEN '4SU'
            WHEN k.ARAYINIZ <> 0 THEN '3ARA'
            ELSE '5YOK' END AS STOK_DURUM,
       d.isk1 AS ISK1, d.isk2 AS ISK2, d.isk3 AS ISK3, d.isk4 AS ISK4, d.isk5 AS ISK5, d.isk6 AS ISK6,
       d.kayit_id AS KAYIT_ID, d.gonderen_id AS GONDEREN_ID, d.netfiyat AS net_fiat,
       ROUND(d.netfiyat * d.miktar, 2) AS nettutar,
       ROUND(d.netfiyat * d.miktar * (1 + IFNULL(d.kdv_orani, 0) / 100.0), 2) AS kdvnettutar
FROM siparis s
JOIN tb_siparisdetay d ON d.siparis_no = s.siparis_no
LEFT JOIN TB_STOKSABIT k ON k.STOK_KODU = d.stok_kodu
LEFT JOIN TB_STOKDEPO v ON v.STOK_KODU = d.stok_kodu AND v.DEPO_KODU = d.DEPO_KODU
ORDER BY d.siparis_no DESC, d.inckeyno;
