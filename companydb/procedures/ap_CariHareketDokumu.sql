-- The printed statement of an account: the rows and totals of ap_CariHareket, with the
-- account's title, address, province, district and telephone from its card (at most 100, 100,
-- 30, 30 and 30 characters; empty for a code that is no account's).
CREATE PROCEDURE ap_CariHareketDokumu
    @CARIKOD TEXT,
    @TBORC FLOAT OUTPUT,
    @TALACAK FLOAT OUTPUT,
    @CARIISIM TEXT OUTPUT,
    @CARIADRES TEXT OUTPUT,
    @CARIL TEXT OUTPUT,
    @CARIILCE TEXT OUTPUT,
    @CARITEL TEXT OUTPUT
AS
EXEC ap_CariHareket @CARIKOD;
SELECT ROUND(IFNULL((SELECT t.BORC FROM TB_CARIHAREKET_TOPLAM t WHERE t.CARI_KOD = @CARIKOD), 0), 2) AS TBORC,
       ROUND(IFNULL((SELECT t.ALACAK FROM TB_CARIHAREKET_TOPLAM t WHERE t.CARI_KOD = @CARIKOD), 0), 2) AS TALACAK,
       SUBSTR(IFNULL(c.CARI_ISIM, ''), 1, 100) AS CARIISIM, SUBSTR(IFNULL(c.ADRES1, ''), 1, 100) AS CARIADRES,
       SUBSTR(IFNULL(c.IL, ''), 1, 30) AS CARIL, SUBSTR(IFNULL(c.ILCE, ''), 1, 30) AS CARIILCE,
       SUBSTR(IFNULL(c.TEL1, ''), 1, 30) AS CARITEL
FROM (SELECT 1) x LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = @CARIKOD;
