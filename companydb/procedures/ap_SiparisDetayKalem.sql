-- The lines of one order, as the order detail window lists them and the transfer writes them
-- into the ERP, in the order they were entered (SIRA counts them from 1). tutar is the gross
-- amount (brutfiyat x miktar), nettoplam and iskonto_yapilmis_tutar the net amount (netfiyat x
-- miktar), kdv_tutar the VAT on the net amount. stok_bakiye and RAF_KODU are those of the
-- line's warehouse, br1_payda the product's pack size. Read through IX_SIPARISDETAY_SIPARIS.
CREATE PROCEDURE ap_SiparisDetayKalem
    @SIPARIS_NO INTEGER
AS
SELECT ROW_NUMBER() OVER (ORDER BY d.inckeyno) AS SIRA, d.inckeyno, d.siparis_no, d.stok_kodu AS STOK_KODU,
       IFNULL(s.STOK_ADI, '') AS stok_adi, IFNULL(d.sp_not, '') AS sp_not, IFNULL(s.MARKA, '') AS marka,
       IFNULL(s.URETICI_KODU, '') AS URETICI_KODU, IFNULL(sd.RAF_KODU, '') AS RAF_KODU,
       IFNULL(d.brutfiyat, 0) AS brutfiyat, IFNULL(d.miktar, 0) AS MIKTAR,
       IFNULL(d.genel_isk1, 0) AS genel_isk1, IFNULL(d.genel_isk2, 0) AS genel_isk2, IFNULL(d.genel_isk3, 0) AS genel_isk3,
       IFNULL(d.isk1, 0) AS isk1, IFNULL(d.isk2, 0) AS isk2, IFNULL(d.isk3, 0) AS isk3,
       IFNULL(d.isk4, 0) AS isk4, IFNULL(d.isk5, 0) AS isk5, IFNULL(d.isk6, 0) AS isk6,
       IFNULL(d.netfiyat, 0) AS netfiyat, ROUND(IFNULL(d.netfiyat, 0) * IFNULL(d.miktar, 0), 2) AS nettoplam,
       IFNULL(sd.BAKIYE, 0) AS stok_bakiye,
       ROUND(IFNULL(d.brutfiyat, 0) * IFNULL(d.miktar, 0), 2) AS tutar,
       ROUND(IFNULL(d.netfiyat, 0) * IFNULL(d.miktar, 0), 2) AS iskonto_yapilmis_tutar,
       ROUND(IFNULL(d.netfiyat, 0) * IFNULL(d.miktar, 0) * IFNULL(d.kdv_orani, 0) / 100.0, 2) AS kdv_tutar,
       IFNULL(d.DEPO_KODU, 1) AS DEPO_KODU, IFNULL(d.kdv_orani, 0) AS KDV_ORANI, IFNULL(s.BR1_PAYDA, 1) AS br1_payda
FROM tb_siparisdetay d
LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu
LEFT JOIN TB_STOKDEPO sd ON sd.STOK_KODU = d.stok_kodu AND sd.DEPO_KODU = d.DEPO_KODU
WHERE d.siparis_no = @SIPARIS_NO
ORDER BY d.inckeyno;
