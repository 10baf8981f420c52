-- Registers a payment request for the virtual POS and answers its number in @ODEMENO. The
-- POS page (Home/IndexNewLite?SiparisOnNo=<number>) shows the request: the account, and the
-- amount to pay (@TUTAR; 0 lets the payer enter it). Requests of an order payment carry the
-- order's note, branch, warehouse and freight flag so that the order can be placed once it is
-- paid. Only an active account of TB_CARISABIT gets a request; otherwise @ODEMENO is 0.
CREATE PROCEDURE ap_OdemeIstekKaydet
    @CARIKOD TEXT,
    @PLASIYERMI TEXT,
    @PLASIYERKODU TEXT,
    @TERMINALNO INTEGER,
    @TUMU BIT,
    @SIPARISNOT TEXT,
    @SEVKTIPI TEXT,
    @SEVKFIRMA TEXT,
    @GONDERENID TEXT,
    @NAKLIYE FLOAT,
    @SUBEKODU TEXT,
    @DEPOKODU TEXT,
    @TUTAR FLOAT,
    @ODEMENO INTEGER OUTPUT
AS
INSERT INTO TB_ODEMEISTEK (CARI_KOD, PLASIYERMI, PLASIYER_KODU, TERMINALNO, TUMU, SIPARISNOT, SEVKTIPI, SEVKFIRMA,
                           GONDERENID, NAKLIYE, SUBEKODU, DEPOKODU, TUTAR, DURUM, KAYIT_ZAMANI)
SELECT c.CARI_KOD, IFNULL(@PLASIYERMI, 'H'), IFNULL(@PLASIYERKODU, ''), @TERMINALNO,
       CASE WHEN UPPER(CAST(IFNULL(@TUMU, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E') THEN 1 ELSE 0 END,
       IFNULL(@SIPARISNOT, ''), IFNULL(@SEVKTIPI, ''), IFNULL(@SEVKFIRMA, ''), IFNULL(@GONDERENID, ''),
       CASE WHEN IFNULL(@NAKLIYE, 0) <> 0 THEN 1 ELSE 0 END, IFNULL(@SUBEKODU, ''), IFNULL(@DEPOKODU, ''),
       CASE WHEN IFNULL(@TUTAR, 0) > 0 THEN ROUND(@TUTAR, 2) ELSE 0 END, 'B', GETDATE()
FROM TB_CARISABIT c
WHERE c.CARI_KOD = @CARIKOD AND IFNULL(c.AKTIF, 'E') = 'E';
SELECT CASE WHEN changes() > 0 THEN last_insert_rowid() ELSE 0 END AS ODEMENO;
