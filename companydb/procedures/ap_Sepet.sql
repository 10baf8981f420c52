-- The basket of an account with prices, discounts, stock and totals.
--
-- Lines: every line of the account (@TUMU) or the user basket, the lines written with the
-- session's salesman flag, salesman code and terminal. All lines are listed, marked (sp_onay 1)
-- or not, in the order they were put into the basket; the totals count the marked lines only.
--
-- Prices are those of the catalogue search (ap_Liste): LISTE_FIAT, the general discounts
-- ORAN1..ORAN3 of the account's condition, its brand discounts ORAN4 / ORAN5 / ORAN7, the percent
-- campaign ORAN6, a net price campaign replacing the price. On top of that the line's own extra
-- discount (cep_isk) applies, and a special price (OZELFIYAT above 0) replaces the net price.
-- NETMALIYET is the line's net unit price, NETTOPLAM = NETMALIYET x miktar; KDVNETMALIYET and
-- KDVLINETTOPLAM add the product's VAT. Amounts are rounded to 2 places.
--
-- Totals of the marked lines: @BRUTTUTAR the list price amount, @TOPLAMISK the whole discount
-- (gross minus net), @SATIRISK the part of it that is not the account's general discounts, @KDV
-- the VAT of the net amount. The net total is @BRUTTUTAR - @TOPLAMISK, with VAT plus @KDV.
--
-- The computed lines stay in temp.sepet_hesap of the connection for ap_SepetKarsilanabilirTutar.
CREATE PROCEDURE ap_Sepet
    @CARIKOD TEXT,
    @PLASIYERMI TEXT = 'H',
    @PLASIYERKODU TEXT = '',
    @TERMINALNO INTEGER = 1,
    @TUMU BIT = 1,
    @BRUTTUTAR FLOAT OUTPUT,
    @SATIRISK FLOAT OUTPUT,
    @TOPLAMISK FLOAT OUTPUT,
    @KDV FLOAT OUTPUT
AS
CREATE TEMP TABLE IF NOT EXISTS sepet_hesap (
    inckeyno INTEGER, stok_kodu TEXT, miktar FLOAT, sp_onay INTEGER, kdv_orani FLOAT,
    liste FLOAT, genel FLOAT, net FLOAT, b0 FLOAT,
    o1 FLOAT, o2 FLOAT, o3 FLOAT, o4 FLOAT, o5 FLOAT, o6 FLOAT, o7 FLOAT, ktip INTEGER,
    durum0 TEXT, durum1 TEXT, durum2 TEXT, durum3 TEXT, b1 FLOAT, b2 FLOAT, b3 FLOAT, depo0 INTEGER
);
DELETE FROM temp.sepet_hesap;
INSERT INTO temp.sepet_hesap
WITH
girdi AS MATERIALIZED (
    SELECT IFNULL(@CARIKOD, '') AS carikod, GETDATE() AS simdi,
           CASE WHEN UPPER(CAST(IFNULL(@TUMU, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E') THEN 1 ELSE 0 END AS tumu,
           IFNULL(@PLASIYERMI, '') AS plasiyermi, IFNULL(@PLASIYERKODU, '') AS plasiyerkodu, @TERMINALNO AS terminal,
           IFNULL((SELECT a.DEPO_KODU FROM tb_ayarlar a ORDER BY a.ID LIMIT 1), 1) AS depo0
),
ara AS MATERIALIZED (
    SELECT g.*,
           (SELECT MIN(DEPO_KODU) FROM TB_SUBELER WHERE DEPO_KODU <> g.depo0) AS depo1,
           (SELECT DEPO_KODU FROM TB_SUBELER WHERE DEPO_KODU <> g.depo0 GROUP BY DEPO_KODU ORDER BY DEPO_KODU LIMIT 1 OFFSET 1) AS depo2,
           IFNULL(k.GENEL_ISK1, 0) AS g1, IFNULL(k.GENEL_ISK2, 0) AS g2, IFNULL(k.GENEL_ISK3, 0) AS g3,
           c.KOSUL_KODU AS kosul
    FROM girdi g
    LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = g.carikod
    LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU
),
satir AS (
    SELECT sp.inckeyno, sp.stok_kodu, IFNULL(sp.miktar, 0) AS miktar, IFNULL(sp.sp_onay, 0) AS sp_onay,
           IFNULL(sp.cep_isk, 0) AS cep, IFNULL(sp.OZELFIYAT, 0) AS ozel,
           IFNULL(s.KDV_ORANI, 0) AS kdv, IFNULL(s.SATIS_FIAT1, 0) AS liste,
           s.FABRIKA_STOK, s.SIPARIS_ILE, s.ARAYINIZ, a.depo0,
           km.KAMPANYA_TIPI AS ktip, km.NET_FIYAT AS knet,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE a.g1 END AS o1,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE a.g2 END AS o2,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE a.g3 END AS o3,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK4, 0) END AS o4,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK5, 0) END AS o5,
           CASE WHEN km.KAMPANYA_TIPI = 2 THEN IFNULL(km.ISKONTO, 0) ELSE 0 END AS o6,
           CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK7, 0) END AS o7,
           d0.BAKIYE AS b0, d0.KRITIK_MIKTAR AS k0, d0.YOLDAKI_MIKTAR AS y0, d0.MALKABUL_MIKTAR AS m0,
           d1.BAKIYE AS b1, d1.KRITIK_MIKTAR AS k1, d1.YOLDAKI_MIKTAR AS y1, d1.MALKABUL_MIKTAR AS m1,
           d2.BAKIYE AS b2, d2.KRITIK_MIKTAR AS k2, d2.YOLDAKI_MIKTAR AS y2, d2.MALKABUL_MIKTAR AS m2,
           (SELECT SUM(t.BAKIYE) FROM TB_STOKDEPO t WHERE t.STOK_KODU = sp.stok_kodu) AS b3,
           (SELECT SUM(t.KRITIK_MIKTAR) FROM TB_STOKDEPO t WHERE t.STOK_KODU = sp.stok_kodu) AS k3,
           (SELECT SUM(t.YOLDAKI_MIKTAR) FROM TB_STOKDEPO t WHERE t.STOK_KODU = sp.stok_kodu) AS y3,
           (SELECT SUM(t.MALKABUL_MIKTAR) FROM TB_STOKDEPO t WHERE t.STOK_KODU = sp.stok_kodu) AS m3
    FROM ara a
    CROSS JOIN tb_sepet sp
    LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = sp.stok_kodu
    LEFT JOIN TB_KOSULDETAY kd ON kd.KOSUL_KODU = a.kosul AND kd.MARKA = s.MARKA
    LEFT JOIN TB_KAMPANYA km ON km.STOK_KODU = sp.stok_kodu
                            AND IFNULL(km.BASLAMA_TARIHI, a.simdi) <= a.simdi
                            AND IFNULL(km.BITIS_TARIHI, a.simdi) >= a.simdi
    LEFT JOIN TB_STOKDEPO d0 ON d0.STOK_KODU = sp.stok_kodu AND d0.DEPO_KODU = a.depo0
    LEFT JOIN TB_STOKDEPO d1 ON d1.STOK_KODU = sp.stok_kodu AND d1.DEPO_KODU = a.depo1
    LEFT JOIN TB_STOKDEPO d2 ON d2.STOK_KODU = sp.stok_kodu AND d2.DEPO_KODU = a.depo2
    WHERE sp.cari_kodu = a.carikod
      AND (a.tumu = 1 OR (sp.plasiyermi = a.plasiyermi AND IFNULL(sp.plasiyer_kodu, '') = a.plasiyerkodu
                          AND sp.terminal_no = a.terminal))
),
fiyat AS (
    SELECT x.*,
           x.liste * (1 - x.o1 / 100.0) * (1 - x.o2 / 100.0) * (1 - x.o3 / 100.0) AS genel,
           CASE WHEN x.ktip = 1 THEN IFNULL(x.knet, 0)
                ELSE af_IskontoluFiyat(x.liste, x.o1, x.o2, x.o3, x.o4, x.o5, x.o6, x.o7) END AS katalog
    FROM satir x
)
SELECT f.inckeyno, f.stok_kodu, f.miktar, f.sp_onay, f.kdv, f.liste, f.genel,
       CASE WHEN f.ozel > 0 THEN f.ozel ELSE f.katalog * (1 - f.cep / 100.0) END,
       IFNULL(f.b0, 0),
       f.o1, f.o2, f.o3, f.o4, f.o5, f.o6, f.o7, IFNULL(f.ktip, 0),
       af_StokDurum(f.b0, f.k0, f.m0, f.y0, f.FABRIKA_STOK, f.SIPARIS_ILE, f.ARAYINIZ),
       af_StokDurum(f.b1, f.k1, f.m1, f.y1, f.FABRIKA_STOK, f.SIPARIS_ILE, f.ARAYINIZ),
       af_StokDurum(f.b2, f.k2, f.m2, f.y2, f.FABRIKA_STOK, f.SIPARIS_ILE, f.ARAYINIZ),
       af_StokDurum(f.b3, f.k3, f.m3, f.y3, f.FABRIKA_STOK, f.SIPARIS_ILE, f.ARAYINIZ),
       IFNULL(f.b1, 0), IFNULL(f.b2, 0), IFNULL(f.b3, 0), f.depo0
FROM fiyat f;
SELECT h.sp_onay AS sp_onay,
       sp.inckeyno AS INCKEYNO,
       sp.stok_kodu AS stok_kodu,
       IFNULL(s.STOK_ADI, '') AS STOK_ADI,
       CASE WHEN EXISTS (SELECT 1 FROM TB_STOKRESIM r WHERE r.STOK_KODU = sp.stok_kodu) THEN 1 ELSE 0 END AS IMG,
       IFNULL(sp.sp_not, '') AS sp_not,
       IFNULL(sp.kayit_id, '') AS sepet_kayit,
       s.URETICI_KODU AS uretici_kodu,
       sp.kayit_zamani AS kayit_zamani,
       s.MARKA AS marka,
       CASE WHEN IFNULL(s.MUADILID, 0) = 0 THEN 0
            WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT m JOIN TB_STOKDEPO md ON md.STOK_KODU = m.STOK_KODU AND md.DEPO_KODU = h.depo0
                          WHERE m.MUADILID = s.MUADILID AND m.MUADILID <> 0 AND m.STOK_KODU <> s.STOK_KODU AND md.BAKIYE > 0) THEN 1
            WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT m WHERE m.MUADILID = s.MUADILID AND m.MUADILID <> 0 AND m.STOK_KODU <> s.STOK_KODU) THEN 2
            ELSE 0 END AS muadil,
       IFNULL(s.MUADILID, 0) AS muadil_kod,
       h.miktar AS miktar,
       h.durum0 AS stok_durum, h.durum1 AS stok_durum1, h.durum2 AS stok_durum2, h.durum3 AS stok_durum3,
       CASE WHEN s.FABRIKA_STOK > 0 THEN 1 ELSE 0 END AS TSTOKDURUM,
       h.b0 AS STOK_BAKIYE, h.b1 AS STOK_BAKIYE1, h.b2 AS STOK_BAKIYE2, h.b3 AS STOK_BAKIYE3,
       s.OLCU_BR1 AS olcu_br1,
       h.liste AS Liste_fiat,
       h.o1 AS ORAN1, h.o2 AS ORAN2, h.o3 AS ORAN3, h.o4 AS ORAN4, h.o5 AS ORAN5, h.o6 AS ORAN6, h.o7 AS ORAN7,
       IFNULL(sp.cep_isk, 0) AS cep_isk,
       IFNULL(sp.OZELFIYAT, 0) AS OZELFIYAT,
       ROUND(h.net, 2) AS NETMALIYET,
       ROUND(h.net * (1 + h.kdv_orani / 100.0), 2) AS KDVNETMALIYET,
       ROUND(ROUND(h.net, 2) * h.miktar, 2) AS NETTOPLAM,
       ROUND(ROUND(ROUND(h.net, 2) * h.miktar, 2) * (1 + h.kdv_orani / 100.0), 2) AS KDVLINETTOPLAM,
       h.kdv_orani AS KDV_ORANI,
       s.KULL1S AS raf_kodu,
       h.ktip AS KAMPANYA,
       IFNULL(s.RENK, 0) AS RENK1
FROM temp.sepet_hesap h
JOIN tb_sepet sp ON sp.inckeyno = h.inckeyno
LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = h.stok_kodu
ORDER BY sp.kayit_zamani, sp.inckeyno;
SELECT ROUND(IFNULL(SUM(brut), 0), 2) AS BRUTTUTAR,
       ROUND(IFNULL(SUM(genel - net), 0), 2) AS SATIRISK,
       ROUND(IFNULL(SUM(brut - net), 0), 2) AS TOPLAMISK,
       ROUND(IFNULL(SUM(net * kdv_orani / 100.0), 0), 2) AS KDV
FROM (SELECT ROUND(liste * miktar, 2) AS brut, ROUND(genel * miktar, 2) AS genel,
             ROUND(ROUND(net, 2) * miktar, 2) AS net, kdv_orani
        FROM temp.sepet_hesap WHERE sp_onay = 1) t;
