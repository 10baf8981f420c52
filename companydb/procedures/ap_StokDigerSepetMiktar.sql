-- Quantity of a product in the baskets of every account except @CARIKODU. Always one row;
-- whole quantities come back as integers.
CREATE PROCEDURE ap_StokDigerSepetMiktar
    @STOKKODU TEXT,
    @CARIKODU TEXT
AS
SELECT CASE WHEN M = CAST(M AS INTEGER) THEN CAST(M AS INTEGER) ELSE M END AS MIKTAR
FROM (SELECT IFNULL(SUM(miktar), 0) AS M
        FROM tb_sepet
       WHERE stok_kodu = @STOKKODU AND cari_kodu <> IFNULL(@CARIKODU, '')) t;
