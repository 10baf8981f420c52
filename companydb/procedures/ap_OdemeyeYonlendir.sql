-- Whether an order of account @CARIKOD must be paid by card before it is placed: accounts
-- marked for prepayment (TB_CARISABIT.ONODEME) pay every order with a positive total first.
-- One row: ODEMEYEYONLENDIR 1 when payment comes first, 0 otherwise; ODENECEKTUTAR the amount
-- to be paid (the order's grand total @TUTAR), 0 when nothing is to be paid first. An unknown
-- account answers no row.
CREATE PROCEDURE ap_OdemeyeYonlendir
    @CARIKOD TEXT,
    @TUTAR FLOAT = 0,
    @NAKLIYE BIT = 0,
    @PLASIYERMI BIT = 0
AS
SELECT CASE WHEN IFNULL(c.ONODEME, 0) = 1 AND IFNULL(@TUTAR, 0) > 0 THEN 1 ELSE 0 END AS ODEMEYEYONLENDIR,
       CASE WHEN IFNULL(c.ONODEME, 0) = 1 AND IFNULL(@TUTAR, 0) > 0 THEN ROUND(@TUTAR, 2) ELSE 0 END AS ODENECEKTUTAR
FROM TB_CARISABIT c
WHERE c.CARI_KOD = @CARIKOD;
