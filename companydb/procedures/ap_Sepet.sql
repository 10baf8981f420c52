-- The basket of an account with prices, discounts, stock and totals.
--
-- Lines: every line of the account (@TUMU) or the user basket, the lines written with the
-- session's salesman flag, salesman code and terminal. All lines are listed, marked (sp_onay 1)
-- or not, in the order they were put into the basket; the totals count the marked lines only.
--
-- Prices and stock are those of the catalogue search (ap_Liste), from VW_CARIFIYAT: LISTE_FIAT,
-- the general discounts ORAN1..ORAN3 of the account's condition, its brand discounts ORAN4 /
-- ORAN5 / ORAN7, the percent campaign ORAN6, a net price campaign replacing the price. On top of
-- that the line's own extra discount (cep_isk) applies, and a special price (OZELFIYAT above 0)
-- replaces the net price. A line whose product has no card is listed with the price 0 and
-- without discounts or stock status of the warehouses.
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
    SELECT IFNULL(@CARIKOD, '') AS carikod,
           CASE WHEN UPPER(CAST(IFNULL(@TUMU, 0) AS TEXT)) IN ('1', '-1', 'TRUE', 'E') THEN 1 ELSE 0 END AS tumu,
           IFNULL(@PLASIYERMI, '') AS plasiyermi, IFNULL(@PLASIYERKODU, '') AS plasiyerkodu, @TERMINALNO AS terminal,
           -- The account whose prices apply: '' (none) for a code that is no account's.
           IFNULL((SELECT c.CARI_KOD FROM TB_CARISABIT c WHERE c.CARI_KOD = @CARIKOD), '') AS fiyatcari
),
-- The lines asked for, with the row number of their product's card (NULL without a card) and
-- the stock of all warehouses together.
satirlar AS MATERIALIZED (
    SELECT sp.inckeyno, sp.stok_kodu, IFNULL(sp.miktar, 0) AS miktar, IFNULL(sp.sp_onay, 0) AS sp_onay,
           IFNULL(sp.cep_isk, 0) AS cep, IFNULL(sp.OZELFIYAT, 0) AS ozel, s.rowid AS kart,
           (SELECT SUM(t.BAKIYE) FROM TB_STOKDEPO t WHERE t.STOK_KODU = sp.stok_kodu) AS b3,
           (SELECT SUM(t.KRITIK_MIKTAR) FROM TB_STOKDEPO t WHERE t.STOK_KODU = sp.stok_kodu) AS k3,
           (SELECT SUM(t.YOLDAKI_MIKTAR) FROM TB_STOKDEPO t WHERE t.STOK_KODU = sp.stok_kodu) AS y3,
           (SELECT SUM(t.MALKABUL_MIKTAR) FROM TB_STOKDEPO t WHERE t.STOK_KODU = sp.stok_kodu) AS m3
    FROM girdi a
    CROSS JOIN tb_sepet sp
    LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = sp.stok_kodu
    WHERE sp.cari_kodu = a.carikod
      AND (a.tumu = 1 OR (sp.plasiyermi = a.plasiyermi AND IFNULL(sp.plasiyer_kodu, '') = a.plasiyerkodu
                          AND sp.terminal_no = a.terminal))
),
-- The lines of products with a card, with the card's VAT and stock flags and the price and stock
-- for the account (VW_CARIFIYAT).
satir AS (
    SELECT l.*, f.KDV_ORANI, f.FABRIKA_STOK, f.SIPARIS_ILE, f.ARAYINIZ, f.LISTE_FIAT, f.ORAN1, f.ORAN2, f.ORAN3,
           f.ORAN4, f.ORAN5, f.ORAN6, f.ORAN7, f.NET_FIYAT, f.KAMPANYA, f.DEPO_KODU, f.BAKIYE, f.BAKIYE1, f.BAKIYE2,
           f.STOK_DURUM, f.STOK_DURUM1, f.STOK_DURUM2
    FROM girdi g
    CROSS JOIN satirlar l
    JOIN VW_CARIFIYAT f ON f.RID = l.kart AND f.CARI_KOD IN (@CARIKOD, '') AND f.CARI_KOD = g.fiyatcari
)
SELECT h.inckeyno, h.stok_kodu, h.miktar, h.sp_onay, IFNULL(h.KDV_ORANI, 0), h.LISTE_FIAT,
       h.LISTE_FIAT * (1 - h.ORAN1 / 100.0) * (1 - h.ORAN2 / 100.0) * (1 - h.ORAN3 / 100.0),
       CASE WHEN h.ozel > 0 THEN h.ozel ELSE h.NET_FIYAT * (1 - h.cep / 100.0) END,
       IFNULL(h.BAKIYE, 0),
       h.ORAN1, h.ORAN2, h.ORAN3, h.ORAN4, h.ORAN5, h.ORAN6, h.ORAN7, IFNULL(h.KAMPANYA, 0),
       h.STOK_DURUM, h.STOK_DURUM1, h.STOK_DURUM2,
       af_StokDurum(h.b3, h.k3, h.m3, h.y3, h.FABRIKA_STOK, h.SIPARIS_ILE, h.ARAYINIZ),
       IFNULL(h.BAKIYE1, 0), IFNULL(h.BAKIYE2, 0), IFNULL(h.b3, 0), h.DEPO_KODU
FROM satir h
UNION ALL
-- A line whose product has no card: the price 0 (or its special price), no discounts and no
-- stock status of the warehouses.
SELECT l.inckeyno, l.stok_kodu, l.miktar, l.sp_onay, 0, 0, 0, CASE WHEN l.ozel > 0 THEN l.ozel ELSE 0 END, 0,
       NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL,
       af_StokDurum(l.b3, l.k3, l.m3, l.y3, NULL, NULL, NULL), 0, 0, IFNULL(l.b3, 0), NULL
FROM satirlar l
WHERE l.kart IS NULL;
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
