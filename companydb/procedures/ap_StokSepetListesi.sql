-- The baskets that hold a product: one row per basket line, newest first.
CREATE PROCEDURE ap_StokSepetListesi
    @STOKKODU TEXT
AS
SELECT sp.kayit_zamani AS KAYIT_ZAMANI, sp.stok_kodu AS STOK_KODU, IFNULL(st.STOK_ADI, '') AS STOK_ADI,
       sp.cari_kodu AS CARI_KODU, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, sp.miktar AS MIKTAR,
       sp.terminal_no AS TERMINAL_NO, sp.kayit_id AS KAYIT_ID, sp.plasiyermi AS PLASIYERMI, sp.sp_not AS SP_NOT
FROM tb_sepet sp
LEFT JOIN TB_STOKSABIT st ON st.STOK_KODU = sp.stok_kodu
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = sp.cari_kodu
WHERE sp.stok_kodu = @STOKKODU
ORDER BY sp.kayit_zamani DESC, sp.inckeyno DESC;
