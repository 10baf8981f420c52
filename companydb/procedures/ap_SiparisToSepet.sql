-- Puts the lines of an earlier order into its account's basket again, marked for ordering: a
-- product already in the basket gets the order's quantity added to its line, any other
-- product a new line written with the session's salesman flag, code, terminal and recorder.
-- Unknown order numbers change nothing.
CREATE PROCEDURE ap_SiparisToSepet
    @SIPNO INTEGER,
    @PLASIYERMI TEXT = 'H',
    @PLASIYERKODU TEXT = '',
    @TERMINALNO INTEGER = 1,
    @KAYITID TEXT = ''
AS
CREATE TEMP TABLE IF NOT EXISTS siparis_sepet (cari_kodu TEXT, stok_kodu TEXT, miktar FLOAT, sp_not TEXT);
DELETE FROM temp.siparis_sepet;
INSERT INTO temp.siparis_sepet
SELECT h.cari_kodu, d.stok_kodu, SUM(d.miktar), MAX(IFNULL(d.sp_not, ''))
FROM tb_siparis h
JOIN tb_siparisdetay d ON d.siparis_no = h.siparis_no
WHERE h.siparis_no = @SIPNO AND d.miktar > 0
GROUP BY h.cari_kodu, d.stok_kodu;
UPDATE tb_sepet
SET miktar = miktar + (SELECT y.miktar FROM temp.siparis_sepet y WHERE y.cari_kodu = tb_sepet.cari_kodu AND y.stok_kodu = tb_sepet.stok_kodu),
    sp_onay = 1
WHERE inckeyno IN (SELECT MIN(sp.inckeyno) FROM tb_sepet sp JOIN temp.siparis_sepet y ON y.cari_kodu = sp.cari_kodu AND y.stok_kodu = sp.stok_kodu
                   GROUP BY sp.cari_kodu, sp.stok_kodu);
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay)
SELECT y.cari_kodu, y.stok_kodu, y.miktar, IFNULL(@PLASIYERMI, 'H'), IFNULL(@PLASIYERKODU, ''), @TERMINALNO, 0, IFNULL(@KAYITID, ''),
       y.sp_not, 0, 1
FROM temp.siparis_sepet y
WHERE NOT EXISTS (SELECT 1 FROM tb_sepet sp WHERE sp.cari_kodu = y.cari_kodu AND sp.stok_kodu = y.stok_kodu);
