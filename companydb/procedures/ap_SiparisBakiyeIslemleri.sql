-- The back office's list of the open balance requests (durum 'A'): the customers' requests to
-- cancel ('IPTAL') or to ship ('SEVK') the open balance of an ERP order line, the oldest first,
-- with the account's and the product's names. inc_key_no is the request's key (closing it).
--
-- Cost: the open requests come from IX_SIPARISBAKIYEISLEM_DURUM (closed ones are never read);
-- each account and product is read by its key.
CREATE PROCEDURE ap_SiparisBakiyeIslemleri
AS
SELECT b.inc_key_no, b.cari_kod, IFNULL(c.CARI_ISIM, '') AS cari_isim, b.islem_tarih, b.stok_kodu,
       IFNULL(s.STOK_ADI, '') AS stok_adi, b.siparis_no, IFNULL(b.kalan_miktar, 0) AS kalan_miktar, b.islem,
       IFNULL(b.ACIKLAMA, '') AS ACIKLAMA, b.KAYITID, b.TERMINALNO
FROM tb_siparisbakiyeislem b
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = b.cari_kod
LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = b.stok_kodu
WHERE b.durum = 'A'
ORDER BY b.islem_tarih, b.inc_key_no;
