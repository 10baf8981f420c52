-- Price and stock information of one product for one account, read when the product is added
-- to the basket. One row when the product exists, none otherwise.
--
-- Prices and stock are those of the catalogue search (ap_Liste), from VW_CARIFIYAT: the list
-- price after the account's discounts and a running campaign; NETMALIYET and KDVNETMALIYET are
-- rounded to 2 places. STOK_DURUM / STOK_DURUM1 / STOK_DURUM2: the main warehouse
-- (tb_ayarlar.DEPO_KODU) and the other warehouses of TB_SUBELER in code order.
-- KISIT: the highest extra discount percent allowed; UYARI: the text to confirm before ordering.
CREATE PROCEDURE ap_StokBilgiGetir
    @STOK_KODU TEXT,
    @CARIKOD TEXT = ''
AS
SELECT f.STOK_KODU,
       f.STOK_ADI,
       f.LISTE_FIAT,
       ROUND(f.NET_FIYAT, 2) AS NETMALIYET,
       ROUND(f.NET_FIYAT * (1 + IFNULL(f.KDV_ORANI, 0) / 100.0), 2) AS KDVNETMALIYET,
       f.STOK_DURUM,
       f.STOK_DURUM1,
       f.STOK_DURUM2,
       CASE WHEN f.FABRIKA_STOK > 0 THEN 1 ELSE 0 END AS TSTOKDURUM,
       IFNULL(f.BR1_PAYDA, 1) AS BR1_PAYDA,
       CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = f.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       IFNULL(f.BR2_PAYDA, 1) AS BR2_PAYDA,
       IFNULL(f.OLCU_BR1, '') AS OLCU_BR1,
       IFNULL(f.KISIT, 0) AS KISIT,
       IFNULL(f.UYARI, '') AS UYARI,
       IFNULL(f.KDV_ORANI, 0) AS KDV_ORANI,
       IFNULL(f.STOKPUAN, 0) AS STOKPUAN,
       IFNULL(f.STOKPUANDEGER, 0) AS STOKPUANDEGER
FROM VW_CARIFIYAT f
WHERE f.STOK_KODU = @STOK_KODU
  AND f.CARI_KOD IN (@CARIKOD, '')
  AND f.CARI_KOD = IFNULL((SELECT c.CARI_KOD FROM TB_CARISABIT c WHERE c.CARI_KOD = @CARIKOD), '');
