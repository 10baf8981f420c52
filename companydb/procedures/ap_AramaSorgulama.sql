-- The searches a salesman's customers made between @BASTARIH and @BITTARIH (days, both
-- included), newest first: the account (KULLID, its name), when, the search text (KISIT1) and
-- how many products it found (SONUC). The customers come from IX_CARISABIT_PLASIYER, their
-- searches from IX_ARAMA_KULLANICI. @PLAKODU NULL: every account's searches of the days
-- (searches of salesmen, whose KULLID is no account, are not listed).
CREATE PROCEDURE ap_AramaSorgulama
    @PLAKODU TEXT = NULL,
    @BASTARIH DATETIME,
    @BITTARIH DATETIME
AS
WITH arama AS (
    SELECT a.INCKEYNO, a.KULLID, c.CARI_ISIM, a.ZAMANI, a.KISIT1, a.SONUC
      FROM TB_CARISABIT c JOIN TB_ARAMA a INDEXED BY IX_ARAMA_KULLANICI
        ON a.KULLID = c.CARI_KOD AND a.ZAMANI >= date(@BASTARIH) AND a.ZAMANI < date(@BITTARIH, '+1 day')
     WHERE @PLAKODU IS NOT NULL AND c.PLASIYER_KODU = @PLAKODU
    UNION ALL
    SELECT a.INCKEYNO, a.KULLID, c.CARI_ISIM, a.ZAMANI, a.KISIT1, a.SONUC
      FROM TB_ARAMA a JOIN TB_CARISABIT c ON c.CARI_KOD = a.KULLID
     WHERE @PLAKODU IS NULL AND a.ZAMANI >= date(@BASTARIH) AND a.ZAMANI < date(@BITTARIH, '+1 day')
)
SELECT KULLID, IFNULL(CARI_ISIM, '') AS cari_isim, ZAMANI, IFNULL(KISIT1, '') AS KISIT1, SONUC
FROM arama
ORDER BY ZAMANI DESC, INCKEYNO DESC;
