-- Places the order of an account's basket: the marked lines of the scope (@TUMU: every line of
-- the account, otherwise the user basket of the session's salesman flag, code and terminal)
-- become one order in tb_siparis / tb_siparisdetay with state 'H', and leave the basket.
--
-- Prices, discounts and totals are those ap_Sepet shows for the same lines (it computes them
-- into temp.sepet_hesap), so the order's totals are the basket's totals the user saw. A line's
-- discounts are stored so that brutfiyat x (1 - isk1/100) ... x (1 - isk6/100) gives its net
-- price: isk1..isk3 the account's general discounts, isk4 and isk5 the brand discounts, isk6
-- what remains (the campaign, the line's extra discount, a special price).
--
-- With @NAKLIYE (the order is below the cargo limit and the user agreed) the order carries the
-- transport charge of the settings (ISNAKLIYE, NAKLIYE_TUTAR), added to the grand total.
--
-- The whole procedure is one transaction, taken with the write lock at its start: two
-- terminals placing the same basket at once make one order; the second finds no marked line
-- left and fails with a message, as does a basket with no marked line. @MESAJ gives the number.
CREATE PROCEDURE ap_SiparisKaydetDepo
    @CARIKOD TEXT,
    @PLASIYERMI TEXT = 'H',
    @PLASIYERKODU TEXT = '',
    @TERMINALNO INTEGER = 1,
    @TUMU BIT = 1,
    @SIPARISNOT TEXT = '',
    @SEVKTIPI TEXT = '',
    @SEVKFIRMA TEXT = '',
    @NAKLIYE BIT = 0,
    @SUBEKODU TEXT = '0',
    @DEPOKODU INTEGER = 1,
    @MESAJ TEXT OUTPUT,
    @GONDERENID TEXT = ''
AS
EXEC ap_Sepet @CARIKOD, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, @TUMU;
SELECT RAISERROR('Sepette sipariş verilecek işaretli ürün bulunamadı.', 16, 1)
WHERE NOT EXISTS (SELECT 1 FROM temp.sepet_hesap WHERE sp_onay = 1 AND miktar > 0);
CREATE TEMP TABLE IF NOT EXISTS siparis_yeni (siparis_no INTEGER, nakliye FLOAT, zaman TEXT);
DELETE FROM temp.siparis_yeni;
INSERT INTO temp.siparis_yeni
SELECT IFNULL((SELECT MAX(siparis_no) FROM tb_siparis), 0) + 1,
       CASE WHEN UPPER(CAST(IFNULL(@NAKLIYE, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E')
            THEN IFNULL((SELECT NAKLIYE_TUTAR FROM tb_ayarlar ORDER BY ID LIMIT 1), 0) ELSE 0 END,
       datetime('now', 'localtime');
INSERT INTO tb_siparis (siparis_no, cari_kodu, cari_isim, kayit_carikodu, plasiyermi, plasiyer_kodu, tarih, kayit_tarih,
                        kosul_kodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, ISNAKLIYE, NAKLIYE_TUTAR,
                        brut_toplam, iskonto, kdv, genel_toplam, vade, genel_isk1t, genel_isk2t, genel_isk3t,
                        genel_isk1o, genel_isk2o, genel_isk3o, onaylanmis, onay_tarih, entegre, muhasebe_onay, kilitli,
                        GONDEREN_ID, TERMINAL_NO)
SELECT y.siparis_no, @CARIKOD, IFNULL(c.CARI_ISIM, ''), @CARIKOD, IFNULL(@PLASIYERMI, 'H'), IFNULL(@PLASIYERKODU, ''),
       date(y.zaman), y.zaman, c.KOSUL_KODU, SUBSTR(IFNULL(@SIPARISNOT, ''), 1, 280),
       CAST(IFNULL(NULLIF(@SUBEKODU, ''), '0') AS INTEGER), IFNULL(@DEPOKODU, 1),
       IFNULL(@SEVKTIPI, ''), IFNULL(@SEVKFIRMA, ''), CASE WHEN y.nakliye > 0 THEN 1 ELSE 0 END, y.nakliye,
       t.brut, t.brut - t.net, t.kdv, ROUND(t.net + t.kdv + y.nakliye, 2), IFNULL(c.VADE_GUN, 0),
       t.g1, t.g2, t.g3, t.o1, t.o2, t.o3, 'H', y.zaman, 'H', 'H', 'H', IFNULL(@GONDERENID, ''), @TERMINALNO
FROM temp.siparis_yeni y
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = @CARIKOD
CROSS JOIN (
    SELECT ROUND(IFNULL(SUM(brut), 0), 2) AS brut, ROUND(IFNULL(SUM(net), 0), 2) AS net,
           ROUND(IFNULL(SUM(kdv), 0), 2) AS kdv,
           ROUND(IFNULL(SUM(brut * o1 / 100.0), 0), 2) AS g1,
           ROUND(IFNULL(SUM(brut * (1 - o1 / 100.0) * o2 / 100.0), 0), 2) AS g2,
           ROUND(IFNULL(SUM(brut * (1 - o1 / 100.0) * (1 - o2 / 100.0) * o3 / 100.0), 0), 2) AS g3,
           IFNULL(MAX(o1), 0) AS o1, IFNULL(MAX(o2), 0) AS o2, IFNULL(MAX(o3), 0) AS o3
    FROM (SELECT ROUND(liste * miktar, 2) AS brut, ROUND(ROUND(net, 2) * miktar, 2) AS net,
                 ROUND(ROUND(net, 2) * miktar, 2) * kdv_orani / 100.0 AS kdv,
                 IFNULL(o1, 0) AS o1, IFNULL(o2, 0) AS o2, IFNULL(o3, 0) AS o3
          FROM temp.sepet_hesap WHERE sp_onay = 1 AND miktar > 0)
) t;
INSERT INTO tb_siparisdetay (siparis_no, kayit_tarih, stok_kodu, miktar, netfiyat, brutfiyat, kdv_orani,
                             isk1, isk2, isk3, isk4, isk5, isk6, liste_fiat, doviz_tipi, cari_kodu, kosul_kodu,
                             genel_isk1, genel_isk2, genel_isk3, kayit_id, gonderen_id, terminal_no, sp_not, DEPO_KODU)
SELECT y.siparis_no, y.zaman, h.stok_kodu, h.miktar, ROUND(h.net, 2), h.liste, h.kdv_orani,
       IFNULL(h.o1, 0), IFNULL(h.o2, 0), IFNULL(h.o3, 0), IFNULL(h.o4, 0), IFNULL(h.o5, 0),
       CASE WHEN h.liste * (1 - IFNULL(h.o1, 0) / 100.0) * (1 - IFNULL(h.o2, 0) / 100.0) * (1 - IFNULL(h.o3, 0) / 100.0)
                        * (1 - IFNULL(h.o4, 0) / 100.0) * (1 - IFNULL(h.o5, 0) / 100.0) > 0
            THEN ROUND(100.0 * (1 - ROUND(h.net, 2) / (h.liste * (1 - IFNULL(h.o1, 0) / 100.0) * (1 - IFNULL(h.o2, 0) / 100.0)
                        * (1 - IFNULL(h.o3, 0) / 100.0) * (1 - IFNULL(h.o4, 0) / 100.0) * (1 - IFNULL(h.o5, 0) / 100.0))), 6)
            ELSE 0 END,
       h.liste, 0, @CARIKOD, c.KOSUL_KODU, IFNULL(h.o1, 0), IFNULL(h.o2, 0), IFNULL(h.o3, 0),
       IFNULL(sp.kayit_id, ''), IFNULL(@GONDERENID, ''), @TERMINALNO, IFNULL(sp.sp_not, ''), IFNULL(@DEPOKODU, 1)
FROM temp.sepet_hesap h
JOIN tb_sepet sp ON sp.inckeyno = h.inckeyno
CROSS JOIN temp.siparis_yeni y
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = @CARIKOD
WHERE h.sp_onay = 1 AND h.miktar > 0
ORDER BY sp.kayit_zamani, sp.inckeyno;
DELETE FROM tb_sepet WHERE inckeyno IN (SELECT inckeyno FROM temp.sepet_hesap WHERE sp_onay = 1 AND miktar > 0);
SELECT 'Sipariş Numaranız : ' || siparis_no AS MESAJ FROM temp.siparis_yeni;
