-- The second pop-up's message for a user (place 'B'), chosen as ap_GetMessage chooses a pop-up:
-- for the user, valid today, not yet shown today to this user on this terminal, the one shown
-- least recently first. Each user and terminal keeps one display row per message in
-- tb_reklamdetay: the row is made here when the message is first offered (without a display
-- time), and the program sets its time when the window is closed.
CREATE PROCEDURE ap_GetMessage2
    @PLAKODU TEXT = '',
    @CARIKOD TEXT = '',
    @TERMINALNO INTEGER = 1
AS
CREATE TEMP TABLE IF NOT EXISTS mesaj2 (INCKEYNO INTEGER, TIP TEXT, ACIKLAMA TEXT, RESIM BLOB, musteri TEXT, terminal INTEGER);
DELETE FROM temp.mesaj2;
INSERT INTO temp.mesaj2
WITH
girdi AS MATERIALIZED (
    SELECT IFNULL(@PLAKODU, '') AS plakodu, IFNULL(@CARIKOD, '') AS carikod,
           CASE WHEN IFNULL(@PLAKODU, '') <> '' THEN 1 ELSE 0 END AS plasiyer,
           CASE WHEN IFNULL(@PLAKODU, '') <> '' THEN @PLAKODU ELSE IFNULL(@CARIKOD, '') END AS musteri,
           CAST(IFNULL(@TERMINALNO, 0) AS INTEGER) AS terminal, GETDATE() AS simdi
),
uygun AS (
    SELECT r.INCKEYNO, r.TIP, r.ACIKLAMA, r.RESIM, g.musteri, g.terminal,
           (SELECT MAX(d.GOSTERIM_ZAMANI) FROM tb_reklamdetay d
             WHERE d.reklam_id = r.INCKEYNO AND d.musteri_id = g.musteri AND d.terminal_no = g.terminal) AS son
    FROM girdi g
    JOIN TB_REKLAM r ON UPPER(r.YERI) = 'B'
    WHERE IFNULL(r.AKTIF, 0) <> 0
      AND (r.BASLAMA_ZAMANI IS NULL OR r.BASLAMA_ZAMANI <= g.simdi)
      AND (r.BITIS_ZAMANI IS NULL OR r.BITIS_ZAMANI >= g.simdi)
      AND (IFNULL(r.HEDEF, 'H') = 'H' OR r.HEDEF = CASE WHEN g.plasiyer = 1 THEN 'P' ELSE 'M' END)
      AND (IFNULL(r.CARI_KOD, '') = '' OR (g.plasiyer = 0 AND r.CARI_KOD = g.carikod))
      AND (IFNULL(r.PLASIYER_KODU, '') = '' OR (g.plasiyer = 1 AND r.PLASIYER_KODU = g.plakodu))
      AND g.musteri <> ''
)
SELECT INCKEYNO, TIP, ACIKLAMA, RESIM, musteri, terminal
FROM uygun
WHERE son IS NULL OR SUBSTR(son, 1, 10) < SUBSTR(GETDATE(), 1, 10)
ORDER BY IFNULL(son, ''), INCKEYNO
LIMIT 1;
INSERT INTO tb_reklamdetay (reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI)
SELECT m.INCKEYNO, m.terminal, m.musteri, NULL
FROM temp.mesaj2 m
WHERE NOT EXISTS (SELECT 1 FROM tb_reklamdetay d
                   WHERE d.reklam_id = m.INCKEYNO AND d.musteri_id = m.musteri AND d.terminal_no = m.terminal);
SELECT INCKEYNO, TIP, ACIKLAMA, RESIM FROM temp.mesaj2;
