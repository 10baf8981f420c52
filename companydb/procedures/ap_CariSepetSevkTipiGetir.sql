-- The shipping types offered when an account places an order, in their order: the first row
-- is the prompt "SEÇİNİZ", which the order dialog never accepts as a choice. SEVK_DETAY tells
-- the account's last order sent with that type ("" when there is none). @TIP (a salesman
-- places the order) offers the same list.
CREATE PROCEDURE ap_CariSepetSevkTipiGetir
    @CARIKOD TEXT,
    @TIP BIT = 0
AS
SELECT t.SEVK_TIPI AS SEVK_TIPI, IFNULL(t.SEVK_ACIKLAMA, '') AS SEVK_ACIKLAMA,
       IFNULL((SELECT 'No ' || s.siparis_no || ' - ' || strftime('%d.%m.%Y', s.tarih)
                 FROM tb_siparis s
                WHERE s.cari_kodu = @CARIKOD AND s.SEVKFIRMA = t.SEVK_TIPI AND s.onaylanmis <> 'S'
                ORDER BY s.siparis_no DESC LIMIT 1), '') AS SEVK_DETAY
FROM TB_SEVKTIPI t
WHERE IFNULL(t.AKTIF, 1) = 1
ORDER BY t.SIRA, t.SEVK_TIPI;
