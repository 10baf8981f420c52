-- The orders that wait for the back office: waiting ('H') and failed transfers ('X'), the
-- oldest first, with the branch's name, the account's place and salesman, the number of lines,
-- whether a note was written and the lock's reason. @KILIT 'H' leaves the locked orders out;
-- without it every such order is listed. The lock password stays in the table: it is compared
-- by the lock dialog's statement and never read into the list.
CREATE PROCEDURE ap_BekleyenSiparis
    @KILIT TEXT = NULL
AS
SELECT CASE WHEN IFNULL(s.kilitli, 'H') <> 'H' THEN IFNULL(s.kilit_aciklama, '') ELSE '' END AS KILIT_SEBEP,
       s.siparis_no, IFNULL(b.SUBE_ADI, '') AS SUBEADI, s.tarih, s.SEVKTIPI, s.SEVKFIRMA, IFNULL(s.kilitli, 'H') AS kilitli,
       s.cari_kodu, s.kosul_kodu AS KOSUL_KODU,
       (SELECT COUNT(*) FROM tb_siparisdetay d WHERE d.siparis_no = s.siparis_no) AS KALEMADEDI,
       CASE WHEN s.plasiyermi = 'E' THEN s.plasiyer_kodu ELSE IFNULL(c.PLASIYER_KODU, '') END AS PLASIYER_KODU,
       s.muhasebe_onay, s.cari_isim, c.ILCE, c.IL, s.genel_toplam, s.siparis_not,
       CASE WHEN IFNULL(s.siparis_not, '') <> '' THEN 'E' ELSE 'H' END AS IS_NOT,
       s.onaylanmis AS ONAYLANMIS,
       CASE WHEN s.plasiyermi = 'E' THEN 'Plasiyer: ' || IFNULL(s.plasiyer_kodu, '') ELSE 'Müşteri' END AS YETKILI,
       IFNULL(s.kilit_aciklama, '') AS KILIT_ACIKLAMA, IFNULL(s.HATAACK, '') AS HATAACK
FROM tb_siparis s
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = s.cari_kodu
LEFT JOIN TB_SUBELER b ON b.SUBE_KODU = s.SUBE_KODU AND b.DEPO_KODU = s.DEPO_KODU
WHERE s.onaylanmis IN ('H', 'X')
  AND (@KILIT IS NULL OR IFNULL(s.kilitli, 'H') = @KILIT)
ORDER BY s.siparis_no;
