-- Price and stock information of one product for one account, read when the product is added
-- to the basket. One row when the product exists, none otherwise.
--
-- Prices are those of the catalogue search (ap_Liste): the list price, the account's general
-- discounts (TB_KOSUL), its line discounts for the product's brand (TB_KOSULDETAY) and a running
-- campaign (a net price campaign replaces the price and clears the discounts, a percent campaign
-- adds its discount). NETMALIYET and KDVNETMALIYET are rounded to 2 places.
-- STOK_DURUM / STOK_DURUM1 / STOK_DURUM2: the main warehouse (tb_ayarlar.DEPO_KODU) and the
-- other warehouses of TB_SUBELER in code order, by the rules of VW_STOKDURUM.
-- KISIT: the highest extra discount percent allowed; UYARI: the text to confirm before ordering.
CREATE PROCEDURE ap_StokBilgiGetir
    @STOK_KODU TEXT,
    @CARIKOD TEXT = ''
AS
WITH
girdi AS MATERIALIZED (
    SELECT IFNULL(@CARIKOD, '') AS carikod, GETDATE() AS simdi,
           IFNULL((SELECT a.DEPO_KODU FROM tb_ayarlar a ORDER BY a.ID LIMIT 1), 1) AS depo0
),
ara AS MATERIALIZED (
    SELECT g.*,
           (SELECT MIN(DEPO_KODU) FROM TB_SUBELER WHERE DEPO_KODU <> g.depo0) AS depo1,
           (SELECT DEPO_KODU FROM TB_SUBELER WHERE DEPO_KODU <> g.depo0 GROUP BY DEPO_KODU ORDER BY DEPO_KODU LIMIT 1 OFFSET 1) AS depo2,
           IFNULL(k.GENEL_ISK1, 0) AS g1, IFNULL(k.GENEL_ISK2, 0) AS g2, IFNULL(k.GENEL_ISK3, 0) AS g3,
           c.KOSUL_KODU AS kosul
    FROM girdi g
    LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = g.carikod
    LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU
),
satir AS (
    SELECT s.*, IFNULL(s.SATIS_FIAT1, 0) AS liste,
           km.KAMPANYA_TIPI AS ktip, km.NET_FIYAT AS knet,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE a.g1 END AS o1,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE a.g2 END AS o2,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE a.g3 END AS o3,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK4, 0) END AS o4,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK5, 0) END AS o5,
           CASE WHEN km.KAMPANYA_TIPI = 2 THEN IFNULL(km.ISKONTO, 0) ELSE 0 END AS o6,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK7, 0) END AS o7,
           d0.BAKIYE AS b0, d0.KRITIK_MIKTAR AS k0, d0.YOLDAKI_MIKTAR AS y0, d0.MALKABUL_MIKTAR AS m0,
           d1.BAKIYE AS b1, d1.KRITIK_MIKTAR AS k1, d1.YOLDAKI_MIKTAR AS y1, d1.MALKABUL_MIKTAR AS m1,
           d2.BAKIYE AS b2, d2.KRITIK_MIKTAR AS k2, d2.YOLDAKI_MIKTAR AS y2, d2.MALKABUL_MIKTAR AS m2
    FROM TB_STOKSABIT s
    CROSS JOIN ara a
    LEFT JOIN TB_KOSULDETAY kd ON kd.KOSUL_KODU = a.kosul AND kd.MARKA = s.MARKA
    LEFT JOIN TB_KAMPANYA km ON km.STOK_KODU = s.STOK_KODU
                            AND IFNULL(km.BASLAMA_TARIHI, a.simdi) <= a.simdi
                            AND IFNULL(km.BITIS_TARIHI, a.simdi) >= a.simdi
    LEFT JOIN TB_STOKDEPO d0 ON d0.STOK_KODU = s.STOK_KODU AND d0.DEPO_KODU = a.depo0
    LEFT JOIN TB_STOKDEPO d1 ON d1.STOK_KODU = s.STOK_KODU AND d1.DEPO_KODU = a.depo1
    LEFT JOIN TB_STOKDEPO d2 ON d2.STOK_KODU = s.STOK_KODU AND d2.DEPO_KODU = a.depo2
    WHERE s.STOK_KODU = @STOK_KODU
),
hesap AS (
    SELECT x.*,
           CASE WHEN x.ktip = 1 THEN IFNULL(x.knet, 0)
                ELSE af_IskontoluFiyat(x.liste, x.o1, x.o2, x.o3, x.o4, x.o5, x.o6, x.o7) END AS net,
           af_StokDurum(x.b0, x.k0, x.m0, x.y0, x.FABRIKA_STOK, x.SIPARIS_ILE, x.ARAYINIZ) AS durum0,
           af_StokDurum(x.b1, x.k1, x.m1, x.y1, x.FABRIKA_STOK, x.SIPARIS_ILE, x.ARAYINIZ) AS durum1,
           af_StokDurum(x.b2, x.k2, x.m2, x.y2, x.FABRIKA_STOK, x.SIPARIS_ILE, x.ARAYINIZ) AS durum2
    FROM satir x
)
SELECT h.STOK_KODU,
       h.STOK_ADI,
       h.liste AS LISTE_FIAT,
       ROUND(h.net, 2) AS NETMALIYET,
       ROUND(h.net * (1 + IFNULL(h.KDV_ORANI, 0) / 100.0), 2) AS KDVNETMALIYET,
       h.durum0 AS STOK_DURUM,
       h.durum1 AS STOK_DURUM1,
       h.durum2 AS STOK_DURUM2,
       CASE WHEN h.FABRIKA_STOK > 0 THEN 1 ELSE 0 END AS TSTOKDURUM,
       IFNULL(h.BR1_PAYDA, 1) AS BR1_PAYDA,
       CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = h.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       IFNULL(h.BR2_PAYDA, 1) AS BR2_PAYDA,
       IFNULL(h.OLCU_BR1, '') AS OLCU_BR1,
       IFNULL(h.KISIT, 0) AS KISIT,
       IFNULL(h.UYARI, '') AS UYARI,
       IFNULL(h.KDV_ORANI, 0) AS KDV_ORANI,
       IFNULL(h.STOKPUAN, 0) AS STOKPUAN,
       IFNULL(h.STOKPUANDEGER, 0) AS STOKPUANDEGER
FROM hesap h;
