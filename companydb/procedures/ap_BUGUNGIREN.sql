-- The products that came into stock between two days (both whole days): the purchase
-- receipts of TBLSTHAR (STHAR_GCKOD 'G' of an incoming invoice, STHAR_FTIRSIP '2', from a
-- supplier: customers' returns, whose account is a card of TB_CARISABIT, are left out), one row per product with the quantity received, its main-warehouse status
-- and list price (vw_liste), IMG 1 when it has a picture, muadil 0 without equivalents, 1 when
-- one of them is in stock, 2 when none is, and muadil_kod its equivalence group. @CARIKOD is the
-- account asking; arrivals are the same for every account. The products are summed and put in
-- order from IX_TBLSTHAR_GCTARIH before any other column is computed: the columns of a row are
-- computed as it is read (the LIMIT keeps the inner order for the rows, which add no ORDER BY
-- of their own).
CREATE PROCEDURE ap_BUGUNGIREN
    @CARIKOD TEXT,
    @ILK DATETIME,
    @SON DATETIME
AS
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = v.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       v.stok_kodu, v.stok_adi, v.URETICI_KODU AS uretici_kodu, g.STHAR_GCMIK,
       CASE WHEN IFNULL(v.MUADIL_GRUP, 0) = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT m JOIN TB_STOKDEPO d ON d.STOK_KODU = m.STOK_KODU
                          WHERE m.MUADILID = v.MUADIL_GRUP AND m.MUADILID <> 0 AND m.STOK_KODU <> v.stok_kodu AND d.BAKIYE > 0) THEN 1
            ELSE 2 END AS muadil,
       CAST(IFNULL(v.MUADIL_GRUP, 0) AS TEXT) AS muadil_kod,
       v.stok_durum, v.MARKA AS marka, v.arac_marka, v.LISTE_FIAT
FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK, MAX(h.STHAR_TARIH) AS SON_TARIH
        FROM TBLSTHAR h
       WHERE h.STHAR_TARIH >= date(@ILK) AND h.STHAR_TARIH < date(@SON, '+1 day')
         AND h.STHAR_GCKOD = 'G' AND h.STHAR_FTIRSIP = '2' AND NOT EXISTS (SELECT 1 FROM TB_CARISABIT c WHERE c.CARI_KOD = h.STHAR_ACIKLAMA)
       GROUP BY h.STOK_KODU
       ORDER BY MAX(h.STHAR_TARIH) DESC, h.STOK_KODU
       LIMIT -1) g
CROSS JOIN vw_liste v ON v.stok_kodu = g.STOK_KODU;
