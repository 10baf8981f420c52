-- The card receipts of account @KOD: every payment the virtual POS recorded for it, oldest
-- first (the list shows the newest at its end). Read through IX_SANALPOSODEME_CARI. KARTNO is
-- the masked number the POS recorded; the full number is never stored.
CREATE PROCEDURE ap_BankaMakbuz
    @KOD TEXT
AS
SELECT p.ISLEMTARIHI, p.BANKAADI, p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.CEPTELEFONU AS CepTelefonu, p.ONAYKODU,
       p.ISLEMNO, IFNULL(p.KOMISYONLUTUTAR, 0) AS KOMISYONLUTUTAR, p.CARI_KOD, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM,
       p.KARTNO, p.IPADRES, IFNULL(p.TUTAR, 0) AS TUTAR, p.IS3D, p.ODEMENO
FROM TB_SANALPOSODEME p
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD
WHERE p.CARI_KOD = @KOD
ORDER BY p.ISLEMTARIHI, p.ISLEMNO;
