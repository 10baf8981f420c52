-- Moves the marked basket lines (sp_onay 1) of account @EskiCariKod to account @YeniCariKod:
-- every marked line of the account (@TumSepet) or only those written by salesman
-- @PLASIYERKODU. A product the target's basket already holds is merged into the target's line
-- (the quantities are added, the moved line disappears); other lines change their account.
-- Nothing moves when the target is not an account, equals the source, or no line is marked.
-- Answers one row: SONUC 0 moved, 1 unknown target account, 2 target equals source, 3 no
-- marked line; AKTARILAN the lines that changed account, BIRLESTIRILEN the lines merged;
-- ACIKLAMA the result in words.
CREATE PROCEDURE ap_SepetCariDegisim
    @EskiCariKod TEXT,
    @YeniCariKod TEXT,
    @PLASIYERKODU TEXT = '',
    @TumSepet BIT = 1
AS
CREATE TEMP TABLE IF NOT EXISTS sepet_aktar (inckeyno INTEGER PRIMARY KEY, hedef INTEGER);
DELETE FROM temp.sepet_aktar;
INSERT INTO temp.sepet_aktar (inckeyno, hedef)
SELECT sp.inckeyno,
       (SELECT t.inckeyno FROM tb_sepet t
         WHERE t.cari_kodu = @YeniCariKod AND t.stok_kodu = sp.stok_kodu ORDER BY t.inckeyno LIMIT 1)
FROM tb_sepet sp
WHERE sp.cari_kodu = @EskiCariKod
  AND IFNULL(sp.sp_onay, 0) = 1
  AND (UPPER(CAST(IFNULL(@TumSepet, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E')
       OR IFNULL(sp.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, ''))
  AND IFNULL(@YeniCariKod, '') <> IFNULL(@EskiCariKod, '')
  AND EXISTS (SELECT 1 FROM TB_CARISABIT c WHERE c.CARI_KOD = @YeniCariKod);
UPDATE tb_sepet
   SET miktar = IFNULL(miktar, 0) + (SELECT IFNULL(SUM(s.miktar), 0) FROM tb_sepet s JOIN temp.sepet_aktar a ON a.inckeyno = s.inckeyno
                                      WHERE a.hedef = tb_sepet.inckeyno),
       kayit_zamani = datetime('now', 'localtime')
 WHERE inckeyno IN (SELECT hedef FROM temp.sepet_aktar WHERE hedef IS NOT NULL);
DELETE FROM tb_sepet WHERE inckeyno IN (SELECT inckeyno FROM temp.sepet_aktar WHERE hedef IS NOT NULL);
UPDATE tb_sepet SET cari_kodu = @YeniCariKod
 WHERE inckeyno IN (SELECT inckeyno FROM temp.sepet_aktar WHERE hedef IS NULL);
SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM TB_CARISABIT c WHERE c.CARI_KOD = @YeniCariKod) THEN 1
            WHEN IFNULL(@YeniCariKod, '') = IFNULL(@EskiCariKod, '') THEN 2
            WHEN n.toplam = 0 THEN 3 ELSE 0 END AS SONUC,
       n.toplam - n.birlesen AS AKTARILAN,
       n.birlesen AS BIRLESTIRILEN,
       CASE WHEN NOT EXISTS (SELECT 1 FROM TB_CARISABIT c WHERE c.CARI_KOD = @YeniCariKod) THEN 'Aktarılacak cari bulunamadı.'
            WHEN IFNULL(@YeniCariKod, '') = IFNULL(@EskiCariKod, '') THEN 'Aktarılacak cari sepetin carisi ile aynı.'
            WHEN n.toplam = 0 THEN 'Aktarılacak seçili ürün yok.'
            ELSE 'Seçili ürünler aktarıldı.' END AS ACIKLAMA
FROM (SELECT COUNT(*) AS toplam, COUNT(hedef) AS birlesen FROM temp.sepet_aktar) n;
