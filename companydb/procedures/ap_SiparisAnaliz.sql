-- The orders of a salesman's customers placed between @BASLANGIC and @BITIS (days, both
-- included), one row per order, newest first; deleted orders (onaylanmis 'S') are left out.
-- The customers are the accounts whose salesman is @PLASIYERKODU (IX_CARISABIT_PLASIYER), their
-- orders read through IX_SIPARIS_CARI; NULL: every account's orders of the days.
-- KOD1 the account's region, PLSKODU the account's salesman, plasiyer_kodu the salesman who
-- entered the order (empty when the customer did), IS_NOT 'E' when the order carries a note.
CREATE PROCEDURE ap_SiparisAnaliz
    @PLASIYERKODU TEXT = NULL,
    @BASLANGIC DATETIME,
    @BITIS DATETIME
AS
WITH siparis AS (
    SELECT s.* FROM TB_CARISABIT c JOIN tb_siparis s ON s.cari_kodu = c.CARI_KOD
     WHERE @PLASIYERKODU IS NOT NULL AND c.PLASIYER_KODU = @PLASIYERKODU
       AND s.tarih >= date(@BASLANGIC) AND s.tarih < date(@BITIS, '+1 day') AND s.onaylanmis <> 'S'
    UNION ALL
    SELECT s.* FROM tb_siparis s
     WHERE @PLASIYERKODU IS NULL
       AND s.tarih >= date(@BASLANGIC) AND s.tarih < date(@BITIS, '+1 day') AND s.onaylanmis <> 'S'
)
SELECT IFNULL(c.KOD_ACIKLAMA, '') AS KOD1, s.siparis_no, IFNULL(c.PLASIYER_KODU, '') AS PLSKODU, s.cari_kodu AS cari_kod,
       IFNULL(c.CARI_ISIM, s.cari_isim) AS cari_isim, s.tarih, IFNULL(s.SEVKTIPI, '') AS SEVKTIPI,
       IFNULL(s.SEVKFIRMA, '') AS SEVKFIRMA, IFNULL(s.entegre_no, '') AS entegre_no, s.onaylanmis, s.plasiyermi,
       IFNULL(s.plasiyer_kodu, '') AS plasiyer_kodu, s.genel_toplam, IFNULL(s.siparis_not, '') AS siparis_not,
       CASE WHEN TRIM(IFNULL(s.siparis_not, '')) <> '' THEN 'E' ELSE 'H' END AS IS_NOT,
       IFNULL(s.siparis_yanit, '') AS siparis_yanit
FROM siparis s
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = s.cari_kodu
ORDER BY s.tarih DESC, s.siparis_no DESC;
