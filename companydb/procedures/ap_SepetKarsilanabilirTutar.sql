-- The part of the basket's marked lines that the stock of the main warehouse can cover: each
-- line counts with the smaller of its quantity and the warehouse balance (nothing when the
-- balance is 0 or less), at the line's net price of ap_Sepet. TOPLAMTUTAR is the net amount,
-- KDVTUTAR its VAT. Lines as in ap_Sepet (@TUMU: every line of the account, otherwise the
-- user basket). Always one row.
CREATE PROCEDURE ap_SepetKarsilanabilirTutar
    @CARIKOD TEXT,
    @PLASIYERMI TEXT = 'H',
    @PLASIYERKODU TEXT = '',
    @TERMINALNO INTEGER = 1,
    @TUMU BIT = 1
AS
EXEC ap_Sepet @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU;
SELECT ROUND(IFNULL(SUM(tutar), 0), 2) AS TOPLAMTUTAR,
       ROUND(IFNULL(SUM(tutar * kdv_orani / 100.0), 0), 2) AS KDVTUTAR
FROM (SELECT ROUND(ROUND(net, 2) * MAX(MIN(miktar, b0), 0), 2) AS tutar, kdv_orani
        FROM temp.sepet_hesap WHERE sp_onay = 1) t;
