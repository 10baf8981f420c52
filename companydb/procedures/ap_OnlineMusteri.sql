-- The customers connected now: one row per open connection of the program whose application
-- name is "<account>.t<terminal>.v<version>" (the server's session list, sysprocesses) and whose
-- account is a customer of @PLASIYERKODU (NULL: of any salesman). UTERM and UVERSIYON are read
-- from the application name; UIP, the number of searches (SORGU_SAYISI) and the active minutes
-- the searches last reported (AKTIF_SURE) come from the account's open sign-in on that terminal
-- (TB_BAGLANTILOG, TB_ARAMA); UTIME is when the connection opened and PERIOD how long it has
-- been open (a time of day). @COMPANY is the edition asking: this database holds one company,
-- so every connection to it is that company's.
CREATE PROCEDURE ap_OnlineMusteri
    @PLASIYERKODU TEXT = NULL,
    @COMPANY TEXT = NULL
AS
WITH baglanti AS (
    SELECT p.spid, p.login_time,
           substr(p.program_name, 1, instr(p.program_name, '.t') - 1) AS kod,
           substr(p.program_name, instr(p.program_name, '.t') + 2) AS kalan
      FROM tv_sysprocesses p
     WHERE IFNULL(p.program_name, '') LIKE '%.t%' AND p.dbid > 0
),
oturum AS (
    SELECT b.spid, b.login_time, b.kod,
           CASE WHEN instr(b.kalan, '.v') > 0 THEN substr(b.kalan, 1, instr(b.kalan, '.v') - 1) ELSE b.kalan END AS terminal,
           CASE WHEN instr(b.kalan, '.v') > 0 THEN substr(b.kalan, instr(b.kalan, '.v') + 2) ELSE '' END AS versiyon
      FROM baglanti b
),
musteri AS (
    SELECT o.*, c.CARI_ISIM,
           (SELECT l.BAGLANTIID FROM TB_BAGLANTILOG l INDEXED BY IX_BAGLANTILOG_KULLANICI
             WHERE l.KULLANICI_KODU = o.kod AND l.PLASIYERMI = 'H' AND l.SONUC = 0 AND l.CIKIS_ZAMANI IS NULL
               AND l.TERMINALNO = CAST(o.terminal AS INTEGER)
             ORDER BY l.GIRIS_ZAMANI DESC LIMIT 1) AS giris
      FROM oturum o
      JOIN TB_CARISABIT c ON c.CARI_KOD = o.kod
     WHERE @PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU
)
SELECT m.kod AS cari_kod, IFNULL(m.CARI_ISIM, '') AS cari_isim,
       IFNULL(NULLIF(l.WANIP, ''), IFNULL(l.LANIP, '')) AS UIP, m.terminal AS UTERM, m.versiyon AS UVERSIYON,
       (SELECT COUNT(*) FROM TB_ARAMA a WHERE a.LOGINID = m.giris) AS SORGU_SAYISI,
       IFNULL((SELECT MAX(a.AKTIFSURE) FROM TB_ARAMA a WHERE a.LOGINID = m.giris), 0) AS AKTIF_SURE,
       m.login_time AS UTIME,
       time(MAX(0, strftime('%s', 'now', 'localtime') - strftime('%s', m.login_time)), 'unixepoch') AS PERIOD
FROM musteri m
LEFT JOIN TB_BAGLANTILOG l ON l.BAGLANTIID = m.giris
ORDER BY m.kod, m.spid;
