-- The distributor's bank accounts, in their order.
CREATE PROCEDURE ap_BankaBilgileri
AS
SELECT BANKA_ADI AS banka_adi, SUBESI AS subesi, HESAP_NO AS hesap_no, IBAN_NO AS iban_no, ACIKLAMA AS aciklama
FROM TB_BANKABILGILERI
ORDER BY SIRA, INCKEYNO;
