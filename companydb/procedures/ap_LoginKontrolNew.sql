-- Sign-in of a customer account (on one of its terminals) or of a salesman / sales-support
-- user (@ISPLASIYER). @PASS is the MD5 of the typed password in 32 hexadecimal digits.
-- SONUC, checked in this order:
--   6  unknown user code (no such account, or no such salesman sign-in code)
--   5  customers: the terminal is not defined for the account (no TB_CARITERMINAL row, a
--      passive terminal, a number outside 1..12 or no password stored for it)
--   7  wrong password
--   4  passive account or user (AKTIF <> 'E')
--   2  incomplete definitions: an account without a salesman; a user without a user kind,
--      or a salesman (kind 1) without an ERP salesman code
--   0  accepted
-- Every call except a check-only one (@ISKONTROL) writes a row into TB_BAGLANTILOG; its id is
-- returned as BAGLANTIID (0 for a check-only call) and is closed by ap_Logout.
-- One row is always returned. It carries the columns of both modes; the user's values are
-- filled only when SONUC is 0. KULLANICITIPI is 0 for customers. PLSKISIT is the condition
-- line appended to account lookups: the stored one, else "AND PLASIYER_KODU='<code>'" for a
-- salesman with a code, else empty (every account).
CREATE PROCEDURE ap_LoginKontrolNew
    @GIRISKODU TEXT,
    @PASS TEXT,
    @TERMINALNO INTEGER,
    @ISPLASIYER BIT = 0,
    @ISKONTROL BIT = 0,
    @HDDID TEXT = '',
    @CPUID TEXT = '',
    @PRODUCTID TEXT = '',
    @WANIP TEXT = '',
    @LANIP TEXT = ''
AS
DROP TABLE IF EXISTS temp.t_giris;
CREATE TEMP TABLE t_giris AS
SELECT CASE WHEN IFNULL(@ISPLASIYER, 0) <> 0 THEN 1 ELSE 0 END AS PLS,
       p.PLASIYER_GIRIS_KODU AS P_KOD, p.PLASIYER_KODU AS P_PLASIYER, p.SIFRE AS P_SIFRE,
       p.AKTIF AS P_AKTIF, p.KULLANICITIPI AS P_TIP, p.NETSISADI, p.NETSISFIFRE,
       CASE WHEN p.PLSKISIT IS NOT NULL THEN p.PLSKISIT
            WHEN IFNULL(p.PLASIYER_KODU, '') <> '' THEN 'AND PLASIYER_KODU=''' || REPLACE(p.PLASIYER_KODU, '''', '''''') || ''''
            ELSE '' END AS P_KISIT,
       p.ISK_ISACTIVE, p.ISKKISIT_ISACTIVE, p.SIPARIS_MESSAGE, p.POS_MESSAGE, p.ISOZELFIYAT,
       p.IADEYETKI AS P_IADE, p.BYEDEK AS P_BYEDEK, p.FYEDEK AS P_FYEDEK, p.SYEDEK AS P_SYEDEK,
       c.CARI_KOD AS C_KOD, c.AKTIF AS C_AKTIF, c.PLASIYER_KODU AS C_PLASIYER, c.CARI_DURUMU,
       c.IS_KARGOLIMIT, c.IADEYETKI AS C_IADE, c.BYEDEK AS C_BYEDEK, c.FYEDEK AS C_FYEDEK,
       c.SYEDEK AS C_SYEDEK,
       t.CARI_KOD AS T_KOD, t.AKTIF AS T_AKTIF,
       CASE CAST(@TERMINALNO AS INTEGER)
            WHEN 1 THEN c.SIFRE1 WHEN 2 THEN c.SIFRE2 WHEN 3 THEN c.SIFRE3 WHEN 4 THEN c.SIFRE4
            WHEN 5 THEN c.SIFRE5 WHEN 6 THEN c.SIFRE6 WHEN 7 THEN c.SIFRE7 WHEN 8 THEN c.SIFRE8
            WHEN 9 THEN c.SIFRE9 WHEN 10 THEN c.SIFRE10 WHEN 11 THEN c.SIFRE11 WHEN 12 THEN c.SIFRE12
       END AS C_SIFRE,
       -1 AS SONUC,
       0 AS BAGLANTIID
FROM (SELECT 1 AS BIR) b
LEFT JOIN tb_plasiyer p
       ON IFNULL(@ISPLASIYER, 0) <> 0 AND p.PLASIYER_GIRIS_KODU = @GIRISKODU
LEFT JOIN TB_CARISABIT c
       ON IFNULL(@ISPLASIYER, 0) = 0 AND c.CARI_KOD = @GIRISKODU
LEFT JOIN TB_CARITERMINAL t
       ON t.CARI_KOD = c.CARI_KOD AND t.TERMINALNO = CAST(@TERMINALNO AS INTEGER);
UPDATE t_giris SET SONUC =
    CASE WHEN PLS = 1 THEN
              CASE WHEN P_KOD IS NULL THEN 6
                   WHEN IFNULL(P_SIFRE, '') = '' OR UPPER(P_SIFRE) <> UPPER(IFNULL(@PASS, '')) THEN 7
                   WHEN IFNULL(P_AKTIF, 'E') <> 'E' THEN 4
                   WHEN P_TIP IS NULL OR (P_TIP = 1 AND IFNULL(P_PLASIYER, '') = '') THEN 2
                   ELSE 0 END
         ELSE
              CASE WHEN C_KOD IS NULL THEN 6
                   WHEN T_KOD IS NULL OR IFNULL(T_AKTIF, 'E') <> 'E' OR IFNULL(C_SIFRE, '') = '' THEN 5
                   WHEN UPPER(C_SIFRE) <> UPPER(IFNULL(@PASS, '')) THEN 7
                   WHEN IFNULL(C_AKTIF, 'E') <> 'E' THEN 4
                   WHEN IFNULL(C_PLASIYER, '') = '' THEN 2
                   ELSE 0 END
    END;
INSERT INTO TB_BAGLANTILOG (KULLANICI_KODU, CARI_KOD, PLASIYERMI, TERMINALNO, SONUC, GIRIS_ZAMANI,
                            HDDID, CPUID, PRODUCTID, WANIP, LANIP)
SELECT @GIRISKODU, C_KOD, CASE WHEN PLS = 1 THEN 'E' ELSE 'H' END, CAST(@TERMINALNO AS INTEGER), SONUC,
       GETDATE(), @HDDID, @CPUID, @PRODUCTID, @WANIP, @LANIP
FROM t_giris
WHERE IFNULL(@ISKONTROL, 0) = 0;
UPDATE t_giris SET BAGLANTIID = last_insert_rowid() WHERE IFNULL(@ISKONTROL, 0) = 0;
SELECT SONUC,
       CASE WHEN SONUC = 0 AND PLS = 0 THEN IFNULL(CARI_DURUMU, '') END AS CARIDURUM,
       CASE WHEN SONUC = 0 THEN CASE WHEN PLS = 1 THEN IFNULL(P_PLASIYER, '') ELSE C_PLASIYER END END AS PLSKODU,
       CASE WHEN SONUC = 0 AND PLS = 0 THEN IFNULL(IS_KARGOLIMIT, 0) END AS IS_KARGOLIMIT,
       CASE WHEN SONUC = 0 THEN IFNULL(CASE WHEN PLS = 1 THEN P_BYEDEK ELSE C_BYEDEK END, 0) END AS BYEDEK,
       CASE WHEN SONUC = 0 THEN IFNULL(CASE WHEN PLS = 1 THEN P_FYEDEK ELSE C_FYEDEK END, 0) END AS FYEDEK,
       CASE WHEN SONUC = 0 THEN IFNULL(CASE WHEN PLS = 1 THEN P_SYEDEK ELSE C_SYEDEK END, '') END AS SYEDEK,
       CASE WHEN SONUC = 0 THEN IFNULL(CASE WHEN PLS = 1 THEN P_IADE ELSE C_IADE END, '') END AS IADEYETKI,
       CASE WHEN SONUC = 0 THEN CASE WHEN PLS = 1 THEN P_TIP ELSE 0 END END AS KULLANICITIPI,
       CASE WHEN SONUC = 0 AND PLS = 1 THEN IFNULL(NETSISADI, '') END AS NETSISADI,
       CASE WHEN SONUC = 0 AND PLS = 1 THEN IFNULL(NETSISFIFRE, '') END AS NETSISFIFRE,
       CASE WHEN SONUC = 0 AND PLS = 1 THEN P_KISIT END AS PLSKISIT,
       CASE WHEN SONUC = 0 AND PLS = 1 THEN IFNULL(ISK_ISACTIVE, 0) END AS ISK_ISACTIVE,
       CASE WHEN SONUC = 0 AND PLS = 1 THEN IFNULL(ISKKISIT_ISACTIVE, 0) END AS ISKKISIT_ISACTIVE,
       CASE WHEN SONUC = 0 AND PLS = 1 THEN IFNULL(SIPARIS_MESSAGE, 0) END AS SIPARIS_MESSAGE,
       CASE WHEN SONUC = 0 AND PLS = 1 THEN IFNULL(POS_MESSAGE, 0) END AS POS_MESSAGE,
       CASE WHEN SONUC = 0 AND PLS = 1 THEN IFNULL(ISOZELFIYAT, 0) END AS ISOZELFIYAT,
       BAGLANTIID
FROM t_giris;
