-- Deletes the basket of an account: every line (@TUMU) or only the lines of the user basket,
-- those written with the session's salesman flag, salesman code and terminal.
CREATE PROCEDURE ap_SepetDelete
    @CARIKOD TEXT,
    @PLASIYERMI TEXT = 'H',
    @PLASIYERKODU TEXT = '',
    @TERMINALNO INTEGER = 1,
    @TUMU BIT = 1
AS
DELETE FROM tb_sepet
WHERE cari_kodu = @CARIKOD
  AND (UPPER(CAST(IFNULL(@TUMU, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E')
       OR (plasiyermi = IFNULL(@PLASIYERMI, '') AND IFNULL(plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
           AND terminal_no = @TERMINALNO));
