-- The message of a place for a user: 'A' after sign-in, 'P' the first pop-up. A salesman signs
-- in with @PLAKODU (and no account), a customer with @CARIKOD (and no salesman code).
--
-- A message is for the user when it is active, today is within its validity (BASLAMA_ZAMANI,
-- BITIS_ZAMANI; an empty end leaves it open), its HEDEF is 'H' or the user's kind ('M'
-- customers, 'P' salesmen), and its CARI_KOD or PLASIYER_KODU, when set, names the user. A
-- pop-up is not shown again on the day this user saw it on this terminal (tb_reklamdetay); of
-- several the one shown least recently comes first. After sign-in the newest message comes
-- first.
CREATE PROCEDURE ap_GetMessage
    @PLAKODU TEXT = '',
    @CARIKOD TEXT = '',
    @TERMINALNO INTEGER = 1,
    @YERI TEXT = 'A'
AS
WITH
girdi AS MATERIALIZED (
    SELECT IFNULL(@PLAKODU, '') AS plakodu, IFNULL(@CARIKOD, '') AS carikod,
           CASE WHEN IFNULL(@PLAKODU, '') <> '' THEN 1 ELSE 0 END AS plasiyer,
           CASE WHEN IFNULL(@PLAKODU, '') <> '' THEN @PLAKODU ELSE IFNULL(@CARIKOD, '') END AS musteri,
           CAST(IFNULL(@TERMINALNO, 0) AS INTEGER) AS terminal, UPPER(IFNULL(@YERI, '')) AS yeri,
           GETDATE() AS simdi
),
uygun AS (
    SELECT r.INCKEYNO, r.TIP, r.ACIKLAMA, r.RESIM, g.yeri,
           (SELECT MAX(d.GOSTERIM_ZAMANI) FROM tb_reklamdetay d
             WHERE d.reklam_id = r.INCKEYNO AND d.musteri_id = g.musteri AND d.terminal_no = g.terminal) AS son
    FROM girdi g
    JOIN TB_REKLAM r ON UPPER(r.YERI) = g.yeri
    WHERE IFNULL(r.AKTIF, 0) <> 0
      AND (r.BASLAMA_ZAMANI IS NULL OR r.BASLAMA_ZAMANI <= g.simdi)
      AND (r.BITIS_ZAMANI IS NULL OR r.BITIS_ZAMANI >= g.simdi)
      AND (IFNULL(r.HEDEF, 'H') = 'H' OR r.HEDEF = CASE WHEN g.plasiyer = 1 THEN 'P' ELSE 'M' END)
      AND (IFNULL(r.CARI_KOD, '') = '' OR (g.plasiyer = 0 AND r.CARI_KOD = g.carikod))
      AND (IFNULL(r.PLASIYER_KODU, '') = '' OR (g.plasiyer = 1 AND r.PLASIYER_KODU = g.plakodu))
      AND g.musteri <> ''
)
SELECT INCKEYNO, TIP, ACIKLAMA, RESIM
FROM uygun
WHERE yeri <> 'P' OR son IS NULL OR SUBSTR(son, 1, 10) < SUBSTR(GETDATE(), 1, 10)
ORDER BY CASE WHEN yeri = 'P' THEN IFNULL(son, '') ELSE '' END, CASE WHEN yeri = 'P' THEN INCKEYNO ELSE -INCKEYNO END;
