-- The salesmen an order can be put on: every active user with an ERP salesman code, once per
-- code (the first description), in code order.
CREATE PROCEDURE ap_GetPlasiyer
AS
SELECT PLASIYER_KODU, MIN(IFNULL(PLASIYER_ACIKLAMA, '')) AS PLASIYER_ACIKLAMA
FROM tb_plasiyer
WHERE IFNULL(PLASIYER_KODU, '') <> '' AND IFNULL(AKTIF, 'E') = 'E'
GROUP BY PLASIYER_KODU
ORDER BY PLASIYER_KODU;
