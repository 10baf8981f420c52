-- "Sevk Edilemeyen": the open balances of the customers' ERP order lines that cannot be
-- shipped now. A line is open by the rules of the closing and waybill selections (a customer
-- line still marked open, its header neither being updated nor of type 1 or 3, not marked 'P',
-- something still to deliver), on every branch. It cannot be shipped when its product has no
-- stock in the main warehouse (vw_liste's STOK_BAKIYE 0 or less) or nothing of its ordered
-- quantity is open (only free goods are): the lines of which the waybill would ship nothing
-- (KESILECEKMIK 0). The others are in ap_SevkeHazirStok. By account, order and line;
-- kalantutar is the open quantity at the line's net price.
--
-- Cost: the open lines come from IX_TBLSIPATRA_ACIK, which holds only the open customer
-- lines; each header, account and product is read by its key.
CREATE PROCEDURE ap_SevkEdilemeyenStok
AS
SELECT IFNULL(c.KOD_ACIKLAMA, '') AS kod1, IFNULL(c.PLASIYER_KODU, '') AS PLASIYER_KODU, m.CARI_KODU AS CARI_KOD,
       IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, t.FISNO AS fisno, t.STHAR_TARIH AS tarih, t.STOK_KODU,
       v.stok_adi AS STOK_ADI, v.URETICI_KODU, v.MARKA, v.grup_kodu AS GRUP_KODU, v.kod_1 AS KOD_1, v.kod_2 AS KOD_2,
       v.kod_3 AS KOD_3, v.stok_durum AS STOK_DURUM, v.STOK_BAKIYE AS BAKIYE, t.STHAR_GCMIK AS miktar,
       t.FIRMA_DOVTUT AS TESLIMMIK, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * IFNULL(t.STHAR_NF, 0), 2) AS kalantutar,
       t.SUBE_KODU, t.STRA_SIPKONT, t.INCKEYNO
FROM TBLSIPATRA t
JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP AND m.CARI_KODU = t.STHAR_ACIKLAMA
JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = m.CARI_KODU
WHERE t.STHAR_HTUR = 'H' AND t.STHAR_GCKOD = 'C'
  AND IFNULL(m.UPDATE_KODU, '') <> 'Y' AND m.TIPI NOT IN (1, 3)
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND ((IFNULL(t.L_YEDEK9, 0) <> -1 AND (t.STHAR_GCMIK > t.FIRMA_DOVTUT OR t.STHAR_MALFISK <> t.FIRMA_DOVMAL))
       OR (t.L_YEDEK9 = -1 AND (t.STHAR_GCMIK2 <> t.FIRMA_DOVTUT OR t.KKMALF <> t.FIRMA_DOVMAL)))
  AND NOT (t.STHAR_GCMIK - t.FIRMA_DOVTUT > 0 AND v.STOK_BAKIYE > 0)
ORDER BY m.CARI_KODU, t.FISNO, t.STRA_SIPKONT;
