-- The equivalents window: every product of one equivalence group (@MUADILID, the group number
-- as text; 0, empty or not a number gives no rows) in code order, with the prices and stock of
-- one account (@CARIKOD) as the catalogue search gives them (ap_Liste, VW_CARIFIYAT; a code
-- that is no account's gets list prices). @ISPLASIYER: the caller is a salesman; the columns
-- are the same for both kinds of user.
--
-- The group's members come from IX_STOKSABIT_MUADIL (group number, code) alone; only their
-- cards are read.
--
-- Columns: IMG 1 with a picture; STOKICON the digits 1 bought by the account this year, 2 last
-- year, 3 in its basket, 4 in other baskets; br1_payda the minimum order quantity (orders are
-- multiples of it), br2_payda the quantity per package; STOK_DURUM / STOK_BAKIYE the main
-- warehouse (tb_ayarlar.DEPO_KODU), STOK_DURUM1 / STOK_BAKIYE1 and STOK_DURUM2 / STOK_BAKIYE2
-- the other warehouses of TB_SUBELER in code order; NETMALIYET the list price after the
-- account's discounts and a running campaign, KDVNETMALIYET with the product's VAT, both
-- rounded to 2 places.
CREATE PROCEDURE ap_MuadilStok
    @CARIKOD TEXT = '',
    @MUADILID TEXT = '',
    @ISPLASIYER BIT = 0
AS
WITH
girdi AS MATERIALIZED (
    SELECT CAST(TRIM(IFNULL(@MUADILID, '')) AS INTEGER) AS grup,
           IFNULL(@CARIKOD, '') AS carikod,
           IFNULL((SELECT c.CARI_KOD FROM TB_CARISABIT c WHERE c.CARI_KOD = @CARIKOD), '') AS fiyatcari,
           substr(GETDATE(), 1, 4) || '-01-01' AS buyil,
           (CAST(substr(GETDATE(), 1, 4) AS INTEGER) - 1) || '-01-01' AS gecenyil
),
uye AS MATERIALIZED (
    SELECT s.rowid AS rid
    FROM girdi g
    CROSS JOIN TB_STOKSABIT s
    WHERE g.grup <> 0 AND s.MUADILID = g.grup AND s.MUADILID <> 0
    ORDER BY s.STOK_KODU
),
satir AS (
    SELECT f.*, a.carikod, a.buyil, a.gecenyil
    FROM uye u
    CROSS JOIN girdi a
    JOIN VW_CARIFIYAT f ON f.RID = u.rid AND f.CARI_KOD IN (@CARIKOD, '') AND f.CARI_KOD = (SELECT fiyatcari FROM girdi)
)
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = h.STOK_KODU) THEN 1 ELSE 0 END AS IMG,
       h.STOK_KODU,
       h.STOK_ADI,
       h.MARKA,
       h.URETICI_KODU,
       IFNULL(h.BR1_PAYDA, 1) AS br1_payda,
       IFNULL(h.BR2_PAYDA, 1) AS br2_payda,
       CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR t WHERE t.STHAR_ACIKLAMA = h.carikod AND t.STOK_KODU = h.STOK_KODU
                                                   AND t.STHAR_TARIH >= h.buyil AND t.STHAR_GCKOD = 'C') THEN '1' ELSE '' END
       || CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR t WHERE t.STHAR_ACIKLAMA = h.carikod AND t.STOK_KODU = h.STOK_KODU
                                                      AND t.STHAR_TARIH >= h.gecenyil AND t.STHAR_TARIH < h.buyil
                                                      AND t.STHAR_GCKOD = 'C') THEN '2' ELSE '' END
       || CASE WHEN EXISTS (SELECT 1 FROM tb_sepet sp WHERE sp.cari_kodu = h.carikod AND sp.stok_kodu = h.STOK_KODU)
               THEN '3' ELSE '' END
       || CASE WHEN EXISTS (SELECT 1 FROM tb_sepet sp WHERE sp.stok_kodu = h.STOK_KODU AND sp.cari_kodu <> h.carikod)
               THEN '4' ELSE '' END AS STOKICON,
       h.STOK_DURUM,
       h.STOK_DURUM1,
       h.STOK_DURUM2,
       IFNULL(h.BAKIYE, 0) AS STOK_BAKIYE,
       IFNULL(h.BAKIYE1, 0) AS STOK_BAKIYE1,
       IFNULL(h.BAKIYE2, 0) AS STOK_BAKIYE2,
       ROUND(h.NET_FIYAT, 2) AS NETMALIYET,
       ROUND(h.NET_FIYAT * (1 + IFNULL(h.KDV_ORANI, 0) / 100.0), 2) AS KDVNETMALIYET
FROM satir h
ORDER BY h.STOK_KODU;
