-- The pending cheques and notes of an account that fall due today, with the columns of the
-- pending-documents list (ap_CekSenet).
CREATE PROCEDURE ap_CekSenet_BuGun
    @CARIKOD TEXT
AS
SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, IFNULL(TUTAR, 0) AS TUTAR, EVRAK_BILGI, CIRO_TARIH, CIRO_ISIM, SERINO
FROM TB_CEKSENET
WHERE CARI_KOD = @CARIKOD AND DURUM = 'B' AND date(VADETARIH) = date('now', 'localtime')
ORDER BY VADETARIH, INCKEYNO;
