-- The tracking lists of the accounts of salesman @PLASIYERKODU (the account card's salesman),
-- or of every account when it is NULL or empty: account, product, wanted quantity, when it
-- was put on the list, and the product's balance and list price in the main warehouse now.
-- By account, then in the order the products were put on the list.
CREATE PROCEDURE ap_TakipListesiTum
    @PLASIYERKODU TEXT = NULL
AS
SELECT t.CARI_KODU AS CARI_KOD, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, t.STOK_KODU, IFNULL(v.stok_adi, '') AS STOK_ADI,
       IFNULL(v.URETICI_KODU, '') AS URETICI_KODU, IFNULL(c.PLASIYER_KODU, '') AS PLASIYER_KODU, t.KAYIT_ZAMANI,
       IFNULL(v.MARKA, '') AS MARKA, IFNULL(v.STOK_BAKIYE, 0) AS STOK_BAKIYE, IFNULL(v.LISTE_FIAT, 0) AS LISTE_FIAT,
       IFNULL(t.MIKTAR, 0) AS MIKTAR, IFNULL(v.stok_durum, '5YOK') AS STOK_DURUM, t.INCKEYNO
FROM tb_stoktakiplistesi t
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = t.CARI_KODU
LEFT JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU
WHERE IFNULL(@PLASIYERKODU, '') = '' OR c.PLASIYER_KODU = @PLASIYERKODU
ORDER BY t.CARI_KODU, t.KAYIT_ZAMANI, t.INCKEYNO;
