-- The orders of an account in one processing state (@ONAY: 'H' waiting, 'E' transferred), the
-- newest first, read through IX_SIPARIS_CARI.
CREATE PROCEDURE ap_Siparis
    @CARIKOD TEXT,
    @ONAY TEXT = 'H'
AS
SELECT siparis_no, tarih, genel_toplam, siparis_not, entegre_no, ONAYLAYAN AS onaylayan, aktaran AS AKTARAN, onay_tarih,
       siparis_yanit
FROM tb_siparis
WHERE cari_kodu = @CARIKOD AND onaylanmis = @ONAY
ORDER BY tarih DESC, siparis_no DESC;
