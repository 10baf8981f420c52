-- The collection list of the salesman page: one row per account and day between the days @BAS
-- and @BIT (both included) that has a visit (TB_ZIYARET) or a collection (TB_TAHSILATLISTESI),
-- for the accounts of salesman @PLSKODU (the account card's salesman), or of every salesman when
-- @PLSKODU is NULL or empty. A visit day without collections is listed with TAHSILAT 0, so that
-- every visit can be opened from the list; collections of a day without a visit row are listed
-- as well. TAHSILAT is the sum of the day's collections of the account, counted once however many
-- visit rows the day has. TARIH is the day itself (midnight). Oldest day first, then salesman and
-- account. The range is read through IX_TAHSILATLISTESI_TARIH and IX_ZIYARET_TARIH.
CREATE PROCEDURE ap_ZiyaretListesi
    @PLSKODU TEXT = NULL,
    @BAS DATETIME,
    @BIT DATETIME
AS
WITH gunler AS (
    SELECT TL_CARIKOD AS CARI_KOD, date(TL_TARIH) AS GUN, IFNULL(TL_MIKTAR, 0) AS TUTAR
    FROM TB_TAHSILATLISTESI
    WHERE TL_TARIH >= date(@BAS) AND TL_TARIH < date(@BIT, '+1 day')
    UNION ALL
    SELECT cari_kod, date(tarih), 0
    FROM TB_ZIYARET
    WHERE tarih >= date(@BAS) AND tarih < date(@BIT, '+1 day')
),
toplam AS (
    SELECT CARI_KOD COLLATE NOCASE AS CARI_KOD, GUN, ROUND(SUM(TUTAR), 2) AS TUTAR
    FROM gunler
    GROUP BY CARI_KOD COLLATE NOCASE, GUN
)
SELECT IFNULL(c.PLASIYER_KODU, '') AS PLASIYER_KODU, t.GUN || ' 00:00:00' AS TARIH, IFNULL(c.CARI_KOD, t.CARI_KOD) AS CARI_KOD,
       IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, IFNULL(c.IL, '') AS IL, IFNULL(c.ILCE, '') AS ILCE, t.TUTAR AS TAHSILAT
FROM toplam t
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = t.CARI_KOD
WHERE IFNULL(@PLSKODU, '') = '' OR c.PLASIYER_KODU = @PLSKODU
ORDER BY t.GUN, IFNULL(c.PLASIYER_KODU, ''), IFNULL(c.CARI_KOD, t.CARI_KOD);
