-- Critical stock of the main warehouse: the products whose balance has fallen to or below
-- their minimum (ASGARI_STOK, when one is set), with what came in and went out, the open
-- customer and supplier orders and the prices, the furthest below the minimum first. The
-- products come in that order from TB_STOKLISTESIRA (KRITIK, the balance less the minimum),
-- so the first rows are read without looking at the others.
CREATE PROCEDURE ap_KritikStok
AS
SELECT s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, s.KOD_2, s.KOD_3,
       IFNULL(d.GIRIS_MIKTAR, 0) AS GIRIS_MIK, IFNULL(d.CIKIS_MIKTAR, 0) AS CIKIS_MIK,
       IFNULL(d.BAKIYE, 0) AS STOK_BAKIYE, s.ASGARI_STOK AS asgari_stok, s.AZAMI_STOK,
       IFNULL(d.MUSTERI_SIPARIS, 0) AS STOK_MUSSIPMIK, IFNULL(d.SATICI_SIPARIS, 0) AS stok_satsipmik,
       s.SATIS_FIAT1, s.SATIS_FIAT2, s.ALIS_FIAT1, s.ALIS_FIAT2
FROM TB_STOKLISTESIRA k
CROSS JOIN TB_STOKSABIT s ON s.STOK_KODU = k.STOK_KODU
LEFT JOIN TB_STOKDEPO d
       ON d.STOK_KODU = s.STOK_KODU
      AND d.DEPO_KODU = IFNULL((SELECT a.DEPO_KODU FROM tb_ayarlar a ORDER BY a.ID LIMIT 1), 1)
WHERE k.KRITIK IS NOT NULL
ORDER BY k.KRITIK, k.STOK_KODU;
