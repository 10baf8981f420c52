-- Registers a return request of the signed-in user and answers its number in @IADENO; the
-- returns web application (IADEURL?iadegirisid=<number>) takes the user over from there.
-- @ROLE is the user's return role, @KULLID the customer's terminal number or the salesman's
-- code, @KULLISIM the customer's name (empty for a salesman).
CREATE PROCEDURE ap_IadeIstekKaydet
    @CARIKOD TEXT,
    @ROLE TEXT,
    @KULLID TEXT,
    @KULLISIM TEXT,
    @PLASIYERMI BIT,
    @IADENO INTEGER OUTPUT
AS
INSERT INTO TB_IADEISTEK (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI, KAYIT_ZAMANI)
VALUES (IFNULL(@CARIKOD, ''), IFNULL(@ROLE, ''), IFNULL(@KULLID, ''), IFNULL(@KULLISIM, ''),
        CASE WHEN UPPER(CAST(IFNULL(@PLASIYERMI, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E') THEN 1 ELSE 0 END, GETDATE());
SELECT last_insert_rowid() AS IADENO;
