-- The lines of the orders ap_Siparis lists for the same account and state, with the product's
-- name and maker code and the line's net amounts (with and without VAT).
CREATE PROCEDURE ap_SiparisDetay
    @CARIKOD TEXT,
    @ONAY TEXT = 'H'
AS
SELECT d.siparis_no, d.inckeyno, d.stok_kodu, IFNULL(s.STOK_ADI, '') AS stok_adi, s.URETICI_KODU, d.miktar,
       d.netfiyat AS net_fiat, ROUND(d.netfiyat * d.miktar, 2) AS nettutar,
       ROUND(d.netfiyat * d.miktar * (1 + IFNULL(d.kdv_orani, 0) / 100.0), 2) AS kdvnettutar,
       d.kayit_id AS KAYIT_ID, d.gonderen_id AS GONDEREN_ID
FROM tb_siparis h
JOIN tb_siparisdetay d ON d.siparis_no = h.siparis_no
LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu
WHERE h.cari_kodu = @CARIKOD AND h.onaylanmis = @ONAY
ORDER BY d.siparis_no DESC, d.inckeyno;
