-- The tracking list of an account: the products it waits for with the quantity it wants and
-- the stock status of the main warehouse now, in the order they were put on the list. A
-- product without a card is listed with its code only. Read through IX_STOKTAKIP_CARI.
CREATE PROCEDURE ap_TakipListesi
    @CARIKOD TEXT
AS
SELECT t.INCKEYNO, t.STOK_KODU AS stok_kodu, IFNULL(v.stok_adi, '') AS stok_Adi, IFNULL(v.MARKA, '') AS MARKA,
       IFNULL(v.URETICI_KODU, '') AS URETICI_KODU, IFNULL(t.MIKTAR, 0) AS miktar, IFNULL(v.stok_durum, '5YOK') AS stok_durum,
       IFNULL(v.STOK_BAKIYE, 0) AS STOK_BAKIYE, IFNULL(t.onay, 0) AS onay, t.KAYIT_ZAMANI
FROM tb_stoktakiplistesi t
LEFT JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU
WHERE t.CARI_KODU = @CARIKOD
ORDER BY t.KAYIT_ZAMANI, t.INCKEYNO;
