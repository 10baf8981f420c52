-- Embedded company database of Torvala: the order system's own tables (tb_/TB_), the Netsis
-- ERP tables the program reads (TBL...) and the views both are read through (VW_/vw_).
--
-- Conventions of this file:
--  * SQLite dialect. Every TEXT column compares case-insensitively (COLLATE NOCASE), as the
--    production server's collation does.
--  * Dates and times are ISO text 'YYYY-MM-DD HH:MM:SS'; amounts are REAL.
--  * Flags that the program compares with "E" are TEXT 'E' / 'H'; flags it reads as booleans
--    are INTEGER 0 / 1 (declared BIT).
--  * Names beginning with tv_ belong to the database layer and are never created here.
--  * Functions that only the program registers on its connections (GETDATE, af_EngChange,
--    af_StokDurum, ...) appear in views and triggers only: SQLite looks them up when a
--    statement reads the view or fires the trigger, so the file runs in a bare sqlite3 shell
--    too.
--
-- Stock status of a product in a warehouse (VW_STOKDURUM, vw_liste), first rule that holds:
--    balance above the critical quantity      1VAR   in stock
--    balance above 0                          2KRT   critical
--    goods being received (MALKABUL_MIKTAR)   3MAL
--    goods on the way (YOLDAKI_MIKTAR)        3YOL   supply in progress
--    factory / wholesaler stock (FABRIKA_STOK) 3TOP
--    product supplied on order (SIPARIS_ILE)  4SU
--    product to be asked for (ARAYINIZ)       3ARA
--    otherwise                                5YOK   out of stock
--
-- Account movement kinds (TBLCAHAR.HAREKET_TURU): A opening balance, B sales invoice,
-- C return invoice, D cash, E cheque, F promissory note, G bank transfer, H card payment,
-- J journal voucher. Invoice details exist for B and C.

------------------------------------------------------------------------------------------
-- Settings, branches, currencies
------------------------------------------------------------------------------------------

-- One row: the settings the program loads after sign-in, the single shipping branch used
-- when several branches are off, and the switches that stop the program for a user kind.
CREATE TABLE tb_ayarlar (
    ID                              INTEGER PRIMARY KEY,
    teccat_adres                    TEXT COLLATE NOCASE,
    ISKATALOG                       BIT DEFAULT 0,
    KATALOG_NAME                    TEXT COLLATE NOCASE,
    VTSUNUCU_ADRES                  TEXT COLLATE NOCASE,
    VTSUNUCU_USER                   TEXT COLLATE NOCASE,
    VTSUNUCU_PASSWORD               TEXT COLLATE NOCASE,   -- in the program's text encoding
    vtsunucu_dbase                  TEXT COLLATE NOCASE,
    WEBADRESI                       TEXT COLLATE NOCASE,
    SERINO                          TEXT COLLATE NOCASE,
    VERSIYON                        TEXT COLLATE NOCASE,
    YAZIHIZI                        INTEGER DEFAULT 100,
    ISK1NAME                        TEXT COLLATE NOCASE,
    ISK2NAME                        TEXT COLLATE NOCASE,
    ISK3NAME                        TEXT COLLATE NOCASE,
    ISK4NAME                        TEXT COLLATE NOCASE,
    ISK5NAME                        TEXT COLLATE NOCASE,
    ISK6NAME                        TEXT COLLATE NOCASE,
    ISK7NAME                        TEXT COLLATE NOCASE,
    KMPISKONTOSU                    TEXT COLLATE NOCASE,
    CEPISKNAME                      TEXT COLLATE NOCASE,
    DOVIZ_ISVISIBLE                 BIT DEFAULT 0,
    HDOKUM_ISPASSWORD               BIT DEFAULT 0,
    ISIRSALIYE                      BIT DEFAULT 0,
    FATURA_KILIT                    BIT DEFAULT 0,
    ISSEPETSORGU                    BIT DEFAULT 0,
    ISPRINTCHECK                    BIT DEFAULT 0,
    FATURA_MESAJ                    TEXT COLLATE NOCASE,
    TUM_KILIT                       BIT DEFAULT 0,
    TUM_MESAJ                       TEXT COLLATE NOCASE,
    PRG_BASLIK                      TEXT COLLATE NOCASE,
    ISMINSIPARIS                    BIT DEFAULT 0,
    ISPLSCHANGE                     BIT DEFAULT 0,
    IS_SIPARISLIMIT                 BIT DEFAULT 0,
    IS_KARGOLIMIT                   BIT DEFAULT 0,
    SIPARIS_LIMITMESAJ              TEXT COLLATE NOCASE,
    KARGO_LIMITMESAJ                TEXT COLLATE NOCASE,
    SIPARIS_LIMITTUTAR              FLOAT DEFAULT 0,
    KARGO_LIMITTUTAR                FLOAT DEFAULT 0,
    NAKLIYE_TUTAR                   FLOAT DEFAULT 150,     -- transport charge of an order below the cargo limit
    YASLANDIRMA                     BIT DEFAULT 0,
    IRSALIYE_OZELDIZAYN             BIT DEFAULT 0,
    KDVDAHIL                        BIT DEFAULT 0,
    ISSIPARISBAKIYE                 BIT DEFAULT 0,
    WEBOEM                          BIT DEFAULT 0,
    BANNER_SURE                     INTEGER DEFAULT 18,
    BANNER_TEKRAR                   INTEGER DEFAULT 100,
    YAZI_TEKRAR                     INTEGER DEFAULT 3,
    VADE_UYARI                      BIT DEFAULT 0,
    VADE_ALTLIMIT                   FLOAT DEFAULT 0,
    VADE_GECMISGUN                  INTEGER DEFAULT 30,
    VADE_MESAJ                      TEXT COLLATE NOCASE,
    ISBAKIYETAKIBI                  BIT DEFAULT 0,
    ISKALEMNOT                      BIT DEFAULT 0,
    COKLUCARI                       BIT DEFAULT 0,
    PROJE_KODU                      TEXT COLLATE NOCASE,
    IS_PROJE                        BIT DEFAULT 0,
    AKTARIM_TIPI                    TEXT COLLATE NOCASE,
    DEK_SERINO                      TEXT COLLATE NOCASE,
    IS_AKTARIM                      BIT DEFAULT 0,
    MUADILVARYOK                    BIT DEFAULT 0,
    EKRAN_KARARTMA                  BIT DEFAULT 0,
    MUADIL_AYRIEKRAN                BIT DEFAULT 0,
    PRG_BILGI                       TEXT COLLATE NOCASE,
    IS_COKLUSUBE                    BIT DEFAULT 0,
    PUAN_AKTIF                      BIT DEFAULT 0,
    PUAN_URUN                       BIT DEFAULT 0,
    MUADILCOKLUEKLEME               BIT DEFAULT 0,
    SIPARIS_DEGISIM                 BIT DEFAULT 0,
    SIPARIS_ISKONTODEGISTIREMESIN   BIT DEFAULT 0,
    SANALPOS_EXTERNAL               BIT DEFAULT 0,
    IADE_AKTIF                      BIT DEFAULT 0,
    CEKSENET_BUGUN_UYARI            BIT DEFAULT 0,
    IADEURL                         TEXT COLLATE NOCASE,
    SEPET_HIZLICARI                 BIT DEFAULT 0,
    AYLIKBORC_GOSTER                BIT DEFAULT 0,
    STOKBAKIYECOLON                 INTEGER DEFAULT 1,
    STOKBAKIYECAPTION1              TEXT COLLATE NOCASE,
    STOKBAKIYECAPTION2              TEXT COLLATE NOCASE,
    STOKBAKIYECAPTION3              TEXT COLLATE NOCASE,
    STOKBAKIYECAPTION4              TEXT COLLATE NOCASE,
    ISKAMPANYA                      BIT DEFAULT 0,
    KAMPANYA_ADRES                  TEXT COLLATE NOCASE,
    DUYURU_ADRES                    TEXT COLLATE NOCASE,
    SEPET_KARSILANABILIR            BIT DEFAULT 0,
    IS_YOLDASIPMIKTARI              BIT DEFAULT 0,
    KATALOG_GORUNUM                 BIT DEFAULT 0,
    RENK1                           INTEGER,               -- row colours of products 1..3 (RGB), NULL: default
    RENK2                           INTEGER,
    RENK3                           INTEGER,
    SANALPOS_ISACTIVE               BIT DEFAULT 0,
    SANALPOS_WEB_ADRESYENI          TEXT COLLATE NOCASE,
    SERIOTOGELSIN                   TEXT COLLATE NOCASE DEFAULT 'H',
    MUHASEBEONAY                    TEXT COLLATE NOCASE DEFAULT 'H',
    YASLANDIRMACIKSIN               TEXT COLLATE NOCASE DEFAULT 'H',
    MUSTERIISIM                     TEXT COLLATE NOCASE DEFAULT 'E',
    YURUYENYAZI                     TEXT COLLATE NOCASE DEFAULT 'H',
    POS_IMAGE                       BLOB,                  -- PNG shown on the POS notice page
    ALTBANNER                       TEXT COLLATE NOCASE DEFAULT 'H',
    FIYATSEKMESI                    TEXT COLLATE NOCASE DEFAULT 'H',
    MUADILGELSIN                    TEXT COLLATE NOCASE DEFAULT 'H',
    SIPARIS_UYARISI                 TEXT COLLATE NOCASE DEFAULT 'H',
    USTBANNER                       TEXT COLLATE NOCASE DEFAULT 'H',
    SUBE_KODU                       INTEGER DEFAULT 0,
    DEPO_KODU                       INTEGER DEFAULT 1,     -- main warehouse: the stock status of vw_liste
    SUBE_ADI                        TEXT COLLATE NOCASE,
    PROGRAMMUSTERI_ISPASSIVE        BIT DEFAULT 0,
    PROGRAMPLASIYER_ISPASSIVE       BIT DEFAULT 0,
    PROGRAMPASSIVE_MESSAGE          TEXT COLLATE NOCASE
);

-- Shipping branches and their warehouses.
CREATE TABLE TB_SUBELER (
    SUBE_KODU   INTEGER NOT NULL,
    DEPO_KODU   INTEGER NOT NULL,
    SUBE_ADI    TEXT COLLATE NOCASE,
    PRIMARY KEY (SUBE_KODU, DEPO_KODU)
);

-- Currency rates; DOVIZ_ID 1 dollar, 2 euro.
CREATE TABLE TB_DOVIZ (
    DOVIZ_ID     INTEGER PRIMARY KEY,
    DOVIZ_KODU   TEXT COLLATE NOCASE,
    DOVIZ_ADI    TEXT COLLATE NOCASE,
    DOVIZ_DEGER  FLOAT DEFAULT 0,
    TARIH        DATETIME
);

-- The salesman in charge of an account, as shown to the customer.
CREATE TABLE TB_PLSKAYIT (
    KOD       TEXT COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA  TEXT COLLATE NOCASE,
    CEPTEL    TEXT COLLATE NOCASE,
    EMAIL     TEXT COLLATE NOCASE
);

-- ERP company per year of stock movements.
CREATE TABLE TB_STOKTABLO (
    YIL     INTEGER PRIMARY KEY,
    SIRKET  TEXT COLLATE NOCASE
);

------------------------------------------------------------------------------------------
-- Users: salesmen and sales support, customer accounts, terminals, connections
------------------------------------------------------------------------------------------

-- Salesmen (KULLANICITIPI 1) and sales-support users (2). SIFRE is the MD5 of the password
-- (Windows-1254 bytes, 32 upper-case hex digits). PLSKISIT is a condition line appended to
-- account lookups ("AND PLASIYER_KODU='P01'"); empty means every account.
-- The kl_ columns are the user's column layout of the search and basket grids
-- (0 hidden, 1 shown, 2 not available).
CREATE TABLE tb_plasiyer (
    PLASIYER_GIRIS_KODU         TEXT COLLATE NOCASE PRIMARY KEY,
    PLASIYER_KODU               TEXT COLLATE NOCASE,       -- ERP salesman code; empty for sales support
    PLASIYER_ACIKLAMA           TEXT COLLATE NOCASE,
    SIFRE                       TEXT COLLATE NOCASE,
    KULLANICITIPI               INTEGER DEFAULT 1,
    AKTIF                       TEXT COLLATE NOCASE DEFAULT 'E',
    NETSISADI                   TEXT COLLATE NOCASE,
    NETSISFIFRE                 TEXT COLLATE NOCASE,       -- in the program's text encoding
    PLSKISIT                    TEXT COLLATE NOCASE,
    ISK_ISACTIVE                BIT DEFAULT 0,
    ISKKISIT_ISACTIVE           BIT DEFAULT 0,
    SIPARIS_MESSAGE             BIT DEFAULT 0,
    POS_MESSAGE                 BIT DEFAULT 0,
    ISOZELFIYAT                 BIT DEFAULT 0,
    IADEYETKI                   TEXT COLLATE NOCASE,
    BYEDEK                      BIT DEFAULT 0,
    FYEDEK                      FLOAT DEFAULT 0,
    SYEDEK                      TEXT COLLATE NOCASE,
    CEPTEL                      TEXT COLLATE NOCASE,
    EMAIL                       TEXT COLLATE NOCASE,
    BOLGE                       TEXT COLLATE NOCASE,
    SATIS_PRIM_ORANI            FLOAT DEFAULT 0,           -- premium percent of net sales
    TAHSILAT_PRIM_ORANI         FLOAT DEFAULT 0,           -- premium percent of collections
    kl_baslik                   TEXT COLLATE NOCASE DEFAULT 'SATIŞ FİYATINIZ',
    kl_carpan                   FLOAT DEFAULT 1,
    kl_iskcarpan                FLOAT DEFAULT 1,
    kl_resim                    SMALLINT DEFAULT 1,
    kl_stok_kodu                SMALLINT DEFAULT 1,
    kl_stok_adi                 SMALLINT DEFAULT 1,
    kl_marka                    SMALLINT DEFAULT 1,
    kl_arac                     SMALLINT DEFAULT 1,
    kl_TedarikciDurum           SMALLINT DEFAULT 1,
    kl_birim                    SMALLINT DEFAULT 1,
    kl_min_siparisadet          SMALLINT DEFAULT 1,
    KL_KOLIADEDI                SMALLINT DEFAULT 1,
    kl_stok_durumu              SMALLINT DEFAULT 1,
    kl_bakiye                   SMALLINT DEFAULT 1,
    kl_liste_fiyati             SMALLINT DEFAULT 1,
    kl_kampanya_fiyati          SMALLINT DEFAULT 1,
    kl_isk1                     SMALLINT DEFAULT 1,
    kl_isk2                     SMALLINT DEFAULT 1,
    kl_isk3                     SMALLINT DEFAULT 1,
    kl_isk4                     SMALLINT DEFAULT 1,
    kl_isk5                     SMALLINT DEFAULT 1,
    kl_isk6                     SMALLINT DEFAULT 1,
    kl_isk7                     SMALLINT DEFAULT 1,
    kl_net_maliyet              SMALLINT DEFAULT 1,
    kl_kdv_dahil_net_maliyet    SMALLINT DEFAULT 1,
    kl_sizin_fiyatiniz          SMALLINT DEFAULT 0,
    kl_isk_fiat                 SMALLINT DEFAULT 0,
    kl_muadil                   SMALLINT DEFAULT 1,
    kl_tamamlayici              SMALLINT DEFAULT 1,
    kl_ureticikodu              SMALLINT DEFAULT 1,
    kl_rafkodu                  SMALLINT DEFAULT 1,
    kl_kampanya                 SMALLINT DEFAULT 1,
    kl_stoknot                  SMALLINT DEFAULT 1,
    kl_dovizfiat                SMALLINT DEFAULT 1,
    kl_doviztipi                SMALLINT DEFAULT 1
);

-- Customer accounts. SIFRE1..SIFRE12: the MD5 password of each terminal (see tb_plasiyer).
-- CARI_DURUMU: 'B' locked for invoicing, 'C' locked for everything. AKTIF 'H': passive
-- account that may not sign in. AYNICARI: group code shared by the accounts of one owner.
-- KOSUL_KODU: the price condition (TB_KOSUL). ONODEME: orders must be paid before they are
-- placed. KULL2S..KULL8S, KULL8N: user-defined fields of the account card.
CREATE TABLE TB_CARISABIT (
    CARI_KOD                    TEXT COLLATE NOCASE PRIMARY KEY,
    CARI_ISIM                   TEXT COLLATE NOCASE,
    ADRES1                      TEXT COLLATE NOCASE,
    ADRES2                      TEXT COLLATE NOCASE,
    IL                          TEXT COLLATE NOCASE,
    ILCE                        TEXT COLLATE NOCASE,
    TEL1                        TEXT COLLATE NOCASE,
    TEL2                        TEXT COLLATE NOCASE,
    EMAIL                       TEXT COLLATE NOCASE,
    VERGI_DAIRESI               TEXT COLLATE NOCASE,
    VERGI_NO                    TEXT COLLATE NOCASE,
    PLASIYER_KODU               TEXT COLLATE NOCASE,
    KOSUL_KODU                  TEXT COLLATE NOCASE,
    GRUBU                       TEXT COLLATE NOCASE,
    KOD_ACIKLAMA                TEXT COLLATE NOCASE,       -- sales region
    AYNICARI                    TEXT COLLATE NOCASE DEFAULT '',
    CARI_DURUMU                 TEXT COLLATE NOCASE DEFAULT '',
    AKTIF                       TEXT COLLATE NOCASE DEFAULT 'E',
    IS_KARGOLIMIT               BIT DEFAULT 0,
    CARICARPAN                  FLOAT DEFAULT 1,
    VADE_GUN                    INTEGER DEFAULT 60,
    RISK_LIMITI                 FLOAT DEFAULT 0,
    ONODEME                     BIT DEFAULT 0,
    EFATURA                     BIT DEFAULT 0,
    IADEYETKI                   TEXT COLLATE NOCASE,
    BYEDEK                      BIT DEFAULT 0,
    FYEDEK                      FLOAT DEFAULT 0,
    SYEDEK                      TEXT COLLATE NOCASE,
    KULL2S                      TEXT COLLATE NOCASE,
    KULL3S                      TEXT COLLATE NOCASE,
    KULL4S                      TEXT COLLATE NOCASE,
    KULL6S                      TEXT COLLATE NOCASE,
    KULL8S                      TEXT COLLATE NOCASE,
    KULL8N                      FLOAT DEFAULT 0,
    KAYIT_TARIHI                DATETIME,
    SIFRE1                      TEXT COLLATE NOCASE,
    SIFRE2                      TEXT COLLATE NOCASE,
    SIFRE3                      TEXT COLLATE NOCASE,
    SIFRE4                      TEXT COLLATE NOCASE,
    SIFRE5                      TEXT COLLATE NOCASE,
    SIFRE6                      TEXT COLLATE NOCASE,
    SIFRE7                      TEXT COLLATE NOCASE,
    SIFRE8                      TEXT COLLATE NOCASE,
    SIFRE9                      TEXT COLLATE NOCASE,
    SIFRE10                     TEXT COLLATE NOCASE,
    SIFRE11                     TEXT COLLATE NOCASE,
    SIFRE12                     TEXT COLLATE NOCASE,
    kl_baslik                   TEXT COLLATE NOCASE DEFAULT 'SATIŞ FİYATINIZ',
    kl_carpan                   FLOAT DEFAULT 1,
    kl_iskcarpan                FLOAT DEFAULT 1,
    kl_resim                    SMALLINT DEFAULT 1,
    kl_stok_kodu                SMALLINT DEFAULT 1,
    kl_stok_adi                 SMALLINT DEFAULT 1,
    kl_marka                    SMALLINT DEFAULT 1,
    kl_arac                     SMALLINT DEFAULT 1,
    kl_TedarikciDurum           SMALLINT DEFAULT 1,
    kl_birim                    SMALLINT DEFAULT 1,
    kl_min_siparisadet          SMALLINT DEFAULT 1,
    KL_KOLIADEDI                SMALLINT DEFAULT 1,
    kl_stok_durumu              SMALLINT DEFAULT 1,
    kl_bakiye                   SMALLINT DEFAULT 2,
    kl_liste_fiyati             SMALLINT DEFAULT 1,
    kl_kampanya_fiyati          SMALLINT DEFAULT 0,
    kl_isk1                     SMALLINT DEFAULT 1,
    kl_isk2                     SMALLINT DEFAULT 1,
    kl_isk3                     SMALLINT DEFAULT 1,
    kl_isk4                     SMALLINT DEFAULT 1,
    kl_isk5                     SMALLINT DEFAULT 1,
    kl_isk6                     SMALLINT DEFAULT 1,
    kl_isk7                     SMALLINT DEFAULT 0,
    kl_net_maliyet              SMALLINT DEFAULT 1,
    kl_kdv_dahil_net_maliyet    SMALLINT DEFAULT 1,
    kl_sizin_fiyatiniz          SMALLINT DEFAULT 0,
    kl_isk_fiat                 SMALLINT DEFAULT 0,
    kl_muadil                   SMALLINT DEFAULT 1,
    kl_tamamlayici              SMALLINT DEFAULT 1,
    kl_ureticikodu              SMALLINT DEFAULT 1,
    kl_rafkodu                  SMALLINT DEFAULT 2,
    kl_kampanya                 SMALLINT DEFAULT 1,
    kl_stoknot                  SMALLINT DEFAULT 1,
    kl_dovizfiat                SMALLINT DEFAULT 0,
    kl_doviztipi                SMALLINT DEFAULT 0
);
CREATE INDEX IX_CARISABIT_PLASIYER ON TB_CARISABIT (PLASIYER_KODU, CARI_KOD);
CREATE INDEX IX_CARISABIT_AYNICARI ON TB_CARISABIT (AYNICARI);

-- The terminals (installations) of an account and their rights. A customer may sign in only
-- on a terminal listed here (and with that terminal's password in TB_CARISABIT).
CREATE TABLE TB_CARITERMINAL (
    CARI_KOD            TEXT COLLATE NOCASE NOT NULL,
    TERMINALNO          INTEGER NOT NULL,
    ACIKLAMA            TEXT COLLATE NOCASE,
    AKTIF               TEXT COLLATE NOCASE DEFAULT 'E',
    SIPARIS_GECME       BIT DEFAULT 1,
    ARAMA_YAPSIN        BIT DEFAULT 1,
    HAREKET_GORME       BIT DEFAULT 1,
    YASLANDIRMA_GORME   BIT DEFAULT 1,
    POS_KULLANIM        BIT DEFAULT 1,
    BEKLEMEVRAK_GORME   BIT DEFAULT 1,
    ENCOKSATAN_GORME    BIT DEFAULT 1,
    REPXPERT_GORME      BIT DEFAULT 1,
    RESIM_GOSTER        BIT DEFAULT 1,
    MUADIL_GOSTER       BIT DEFAULT 1,
    MIKTAR_GOSTERME     BIT DEFAULT 0,
    PRIMARY KEY (CARI_KOD, TERMINALNO)
) WITHOUT ROWID;

-- One row per sign-in attempt (not for check-only calls); closed by the logout.
CREATE TABLE TB_BAGLANTILOG (
    BAGLANTIID      INTEGER PRIMARY KEY AUTOINCREMENT,
    KULLANICI_KODU  TEXT COLLATE NOCASE,
    CARI_KOD        TEXT COLLATE NOCASE,
    PLASIYERMI      TEXT COLLATE NOCASE,
    TERMINALNO      INTEGER,
    SONUC           INTEGER,
    GIRIS_ZAMANI    DATETIME,
    CIKIS_ZAMANI    DATETIME,
    HDDID           TEXT COLLATE NOCASE,
    CPUID           TEXT COLLATE NOCASE,
    PRODUCTID       TEXT COLLATE NOCASE,
    WANIP           TEXT COLLATE NOCASE,
    LANIP           TEXT COLLATE NOCASE
);
CREATE INDEX IX_BAGLANTILOG_KULLANICI ON TB_BAGLANTILOG (KULLANICI_KODU, GIRIS_ZAMANI);

------------------------------------------------------------------------------------------
-- Catalogue
------------------------------------------------------------------------------------------

CREATE TABLE TB_MARKA (
    MARKA     TEXT COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA  TEXT COLLATE NOCASE,
    ULKE      TEXT COLLATE NOCASE,
    KISAKOD   TEXT COLLATE NOCASE                      -- prefix of the brand's stock codes
);

-- Main categories and their sub categories; a sub category's code starts with the code of
-- its main category ("01" -> "01.03"). Products carry them in KOD_1 and KOD_2.
CREATE TABLE TB_ANAKATEGORI (
    KOD       TEXT COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA  TEXT COLLATE NOCASE,
    SIRA      INTEGER DEFAULT 0
);
CREATE TABLE TB_ALTKATEGORI (
    KOD       TEXT COLLATE NOCASE PRIMARY KEY,
    ANA_KOD   TEXT COLLATE NOCASE,
    ACIKLAMA  TEXT COLLATE NOCASE,
    SIRA      INTEGER DEFAULT 0
);
-- Second sub group (fitting position); products carry it in KOD_3.
CREATE TABLE TB_ALTKATEGORI2 (
    KOD       TEXT COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA  TEXT COLLATE NOCASE
);

CREATE TABLE TB_ARACMARKA (
    ARAC_MARKA  TEXT COLLATE NOCASE PRIMARY KEY,
    SIRA        INTEGER DEFAULT 0
);
CREATE TABLE TB_ARACMODEL (
    ARAC_MARKA  TEXT COLLATE NOCASE NOT NULL,
    ARAC_MODEL  TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (ARAC_MARKA, ARAC_MODEL)
) WITHOUT ROWID;

-- Product cards. SATIS_FIAT1 is the list price (TL, VAT excluded), SATIS_FIAT2 the campaign
-- price, ALIS_FIAT1/2 purchase prices; DOVIZ_TIPI (TB_DOVIZ id, 0 for TL) with DOV_FIAT the
-- price in that currency. BR1_PAYDA: minimum order quantity (orders are multiples of it);
-- BR2_PAYDA: quantity per package. MUADILID: equivalence group, 0 for none. GRUP_KODU holds
-- the brand (as the ERP keeps it); KOD_1 main category, KOD_2 sub category, KOD_3 position.
-- KULL1S is the shelf code. SIPARIS_ILE, ARAYINIZ, FABRIKA_STOK feed the stock status (see
-- the top of this file); TEDARIKCI_NOT is the supplier stock note. KISIT: highest extra
-- discount percent a salesman may give (0 none). UYARI: a warning confirmed before ordering.
-- RENK: row colour 0..3. YENI: new product. ARAMA_METNI: search text kept with the card: the
-- stock code, maker code and OEM numbers as written and without separators, the name and the
-- brand, in upper case with Turkish letters written as plain Latin ones.
CREATE TABLE TB_STOKSABIT (
    STOK_KODU       TEXT COLLATE NOCASE PRIMARY KEY,
    STOK_ADI        TEXT COLLATE NOCASE,
    URETICI_KODU    TEXT COLLATE NOCASE,
    MARKA           TEXT COLLATE NOCASE,
    GRUP_KODU       TEXT COLLATE NOCASE,
    KOD_1           TEXT COLLATE NOCASE,
    KOD_2           TEXT COLLATE NOCASE,
    KOD_3           TEXT COLLATE NOCASE,
    KOD_4           TEXT COLLATE NOCASE,
    KOD_5           TEXT COLLATE NOCASE,
    ARAC_MARKA      TEXT COLLATE NOCASE,
    OLCU_BR1        TEXT COLLATE NOCASE DEFAULT 'ADET',
    OLCU_BR2        TEXT COLLATE NOCASE DEFAULT 'KOLİ',
    BR1_PAYDA       INTEGER DEFAULT 1,
    BR2_PAYDA       INTEGER DEFAULT 1,
    SATIS_FIAT1     FLOAT DEFAULT 0,
    SATIS_FIAT2     FLOAT DEFAULT 0,
    SATIS_FIAT3     FLOAT DEFAULT 0,
    ALIS_FIAT1      FLOAT DEFAULT 0,
    ALIS_FIAT2      FLOAT DEFAULT 0,
    KDV_ORANI       FLOAT DEFAULT 20,
    DOVIZ_TIPI      INTEGER DEFAULT 0,
    DOV_FIAT        FLOAT DEFAULT 0,
    MUADILID        INTEGER DEFAULT 0,
    ONCEKI_KOD      TEXT COLLATE NOCASE,
    ASGARI_STOK     FLOAT DEFAULT 0,
    AZAMI_STOK      FLOAT DEFAULT 0,
    YENI            BIT DEFAULT 0,
    SIPARIS_ILE     BIT DEFAULT 0,
    ARAYINIZ        BIT DEFAULT 0,
    FABRIKA_STOK    FLOAT DEFAULT 0,
    TEDARIKCI_NOT   TEXT COLLATE NOCASE,
    KISIT           INTEGER DEFAULT 0,
    UYARI           TEXT COLLATE NOCASE,
    RENK            INTEGER DEFAULT 0,
    STOKPUAN        FLOAT DEFAULT 0,
    STOKPUANDEGER   FLOAT DEFAULT 0,
    ACIKLAMA        TEXT COLLATE NOCASE,
    ACIKLAMA1       TEXT COLLATE NOCASE,
    ACIKLAMA2       TEXT COLLATE NOCASE,
    KULL1S          TEXT COLLATE NOCASE,
    KULL2S          TEXT COLLATE NOCASE,
    KULL3S          TEXT COLLATE NOCASE,
    KULL4S          TEXT COLLATE NOCASE,
    KULL5S          TEXT COLLATE NOCASE,
    KULL6S          TEXT COLLATE NOCASE,
    KULL7S          TEXT COLLATE NOCASE,
    KULL8S          TEXT COLLATE NOCASE,
    FIAT_TARIHI     DATETIME,
    KAYIT_TARIHI    DATETIME,
    ARAMA_METNI     TEXT COLLATE NOCASE
);
CREATE INDEX IX_STOKSABIT_MARKA ON TB_STOKSABIT (MARKA);
CREATE INDEX IX_STOKSABIT_KATEGORI ON TB_STOKSABIT (KOD_1, KOD_2);
-- With the code, the equivalents of a product are found from the index alone (the search's
-- muadil column looks at every equivalent of every hit).
CREATE INDEX IX_STOKSABIT_MUADIL ON TB_STOKSABIT (MUADILID, STOK_KODU) WHERE MUADILID <> 0;
CREATE INDEX IX_STOKSABIT_YENI ON TB_STOKSABIT (YENI) WHERE YENI <> 0;
-- The list's order with the columns of the broad filters: a search by brand or category walks
-- this index in code order and tests the cards without reading the card table.
CREATE INDEX IX_STOKSABIT_SIRA ON TB_STOKSABIT (STOK_KODU, KOD_1, KOD_2, KOD_3, MARKA);
-- The quick search scans the search texts: this index holds them with the row numbers only,
-- a fraction of the pages of the card table.
CREATE INDEX IX_STOKSABIT_ARAMA ON TB_STOKSABIT (ARAMA_METNI);
-- The search text of every card by row number. A card written by another program without a
-- search text gets one built from its code, maker code, name and brand (the quick search
-- builds the same text for such cards).
CREATE VIEW VW_STOKARAMA AS
SELECT rowid AS RID,
       COALESCE(ARAMA_METNI, af_EngChange(STOK_KODU || ' ' || IFNULL(URETICI_KODU, '') || ' ' || IFNULL(STOK_ADI, '')
                                          || ' ' || IFNULL(MARKA, ''))) AS METIN
FROM TB_STOKSABIT;
-- Trigram index of the search texts: "FT_STOKARAMA MATCH '"ABC"'" gives the rows whose text
-- holds ABC (any text of 3 or more characters, compared exactly as instr() does). The texts
-- themselves stay in the card table (VW_STOKARAMA); 'rebuild' fills the index again from it.
-- The triggers keep it in step with the cards; a delete must name the text that was indexed,
-- which the view's expression gives from the old row.
CREATE VIRTUAL TABLE FT_STOKARAMA USING fts5(METIN, content='VW_STOKARAMA', content_rowid='RID',
                                             tokenize='trigram case_sensitive 1', columnsize=0);
-- The product lookup's accent-folded searches of the code and of the name take their candidates
-- from this index: a product's search text holds its folded code and name, so every product
-- whose folded code or name matches the lookup's pattern has a search text that matches it too
-- (the pattern becomes a GLOB: the index is case-sensitive, the texts are upper case).
INSERT INTO tv_search_indexes (SOURCE, COLUMN_NAME, KEY_COLUMN, CANDIDATES)
SELECT 'vw_liste', k.c, 'stok_kodu',
       'SELECT s.STOK_KODU FROM FT_STOKARAMA f JOIN TB_STOKSABIT s ON s.rowid = f.rowid WHERE f.METIN GLOB '
       || 'REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(:DESEN, ''['', ''[[]''), ''*'', ''[*]''), ''?'', ''[?]''), ''%'', ''*''), ''_'', ''?'')'
FROM (SELECT 'stok_kodu' AS c UNION ALL SELECT 'stok_adi') k;
CREATE TRIGGER TR_STOKSABIT_ARAMA_EKLE AFTER INSERT ON TB_STOKSABIT
BEGIN
    INSERT INTO FT_STOKARAMA (rowid, METIN)
    VALUES (NEW.rowid, COALESCE(NEW.ARAMA_METNI, af_EngChange(NEW.STOK_KODU || ' ' || IFNULL(NEW.URETICI_KODU, '') || ' '
                                                              || IFNULL(NEW.STOK_ADI, '') || ' ' || IFNULL(NEW.MARKA, ''))));
END;
CREATE TRIGGER TR_STOKSABIT_ARAMA_SIL AFTER DELETE ON TB_STOKSABIT
BEGIN
    INSERT INTO FT_STOKARAMA (FT_STOKARAMA, rowid, METIN)
    VALUES ('delete', OLD.rowid, COALESCE(OLD.ARAMA_METNI, af_EngChange(OLD.STOK_KODU || ' ' || IFNULL(OLD.URETICI_KODU, '') || ' '
                                                                        || IFNULL(OLD.STOK_ADI, '') || ' ' || IFNULL(OLD.MARKA, ''))));
END;
CREATE TRIGGER TR_STOKSABIT_ARAMA_DEGISTIR AFTER UPDATE OF STOK_KODU, URETICI_KODU, STOK_ADI, MARKA, ARAMA_METNI ON TB_STOKSABIT
BEGIN
    INSERT INTO FT_STOKARAMA (FT_STOKARAMA, rowid, METIN)
    VALUES ('delete', OLD.rowid, COALESCE(OLD.ARAMA_METNI, af_EngChange(OLD.STOK_KODU || ' ' || IFNULL(OLD.URETICI_KODU, '') || ' '
                                                                        || IFNULL(OLD.STOK_ADI, '') || ' ' || IFNULL(OLD.MARKA, ''))));
    INSERT INTO FT_STOKARAMA (rowid, METIN)
    VALUES (NEW.rowid, COALESCE(NEW.ARAMA_METNI, af_EngChange(NEW.STOK_KODU || ' ' || IFNULL(NEW.URETICI_KODU, '') || ' '
                                                              || IFNULL(NEW.STOK_ADI, '') || ' ' || IFNULL(NEW.MARKA, ''))));
END;

-- Stock per product and warehouse. BAKIYE = GIRIS_MIKTAR - CIKIS_MIKTAR. KRITIK_MIKTAR: the
-- critical quantity; YOLDAKI_MIKTAR: on order from the supplier; MALKABUL_MIKTAR: being
-- received; MUSTERI_SIPARIS / SATICI_SIPARIS: open customer / supplier order quantities.
-- RAF_KODU: the product's shelf in the warehouse.
CREATE TABLE TB_STOKDEPO (
    STOK_KODU        TEXT COLLATE NOCASE NOT NULL,
    DEPO_KODU        INTEGER NOT NULL,
    BAKIYE           FLOAT DEFAULT 0,
    KRITIK_MIKTAR    FLOAT DEFAULT 0,
    YOLDAKI_MIKTAR   FLOAT DEFAULT 0,
    MALKABUL_MIKTAR  FLOAT DEFAULT 0,
    GIRIS_MIKTAR     FLOAT DEFAULT 0,
    CIKIS_MIKTAR     FLOAT DEFAULT 0,
    MUSTERI_SIPARIS  FLOAT DEFAULT 0,
    SATICI_SIPARIS   FLOAT DEFAULT 0,
    RAF_KODU         TEXT COLLATE NOCASE,
    PRIMARY KEY (STOK_KODU, DEPO_KODU)
) WITHOUT ROWID;

-- Vehicles a product fits.
CREATE TABLE TB_STOKARAC (
    STOK_KODU   TEXT COLLATE NOCASE NOT NULL,
    ARAC_MARKA  TEXT COLLATE NOCASE NOT NULL,
    ARAC_MODEL  TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (STOK_KODU, ARAC_MARKA, ARAC_MODEL)
) WITHOUT ROWID;
CREATE INDEX IX_STOKARAC_ARAC ON TB_STOKARAC (ARAC_MARKA, ARAC_MODEL, STOK_KODU);

-- OEM numbers of a product.
CREATE TABLE TB_STOKOEM (
    STOK_KODU  TEXT COLLATE NOCASE NOT NULL,
    OEM_NO     TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (STOK_KODU, OEM_NO)
) WITHOUT ROWID;
CREATE INDEX IX_STOKOEM_OEM ON TB_STOKOEM (OEM_NO);

-- Pictures: stored files (one copy of each picture) and which product shows which file under
-- which name; read through TBLEVRAK.
CREATE TABLE TB_RESIMDOSYA (
    DOSYA_ID   INTEGER PRIMARY KEY,
    BILGI      BLOB,
    GENISLIK   INTEGER,
    YUKSEKLIK  INTEGER
);
CREATE TABLE TB_STOKRESIM (
    STOK_KODU  TEXT COLLATE NOCASE NOT NULL,
    SIRA       INTEGER NOT NULL,
    DOSYAADI   TEXT COLLATE NOCASE,
    DOSYA_ID   INTEGER NOT NULL,
    PRIMARY KEY (STOK_KODU, SIRA)
) WITHOUT ROWID;

-- Campaigns: type 1 net price campaign (NET_FIYAT), type 2 percent campaign (ISKONTO).
CREATE TABLE TB_KAMPANYA (
    STOK_KODU       TEXT COLLATE NOCASE PRIMARY KEY,
    KAMPANYA_TIPI   INTEGER NOT NULL,
    ISKONTO         FLOAT DEFAULT 0,
    NET_FIYAT       FLOAT DEFAULT 0,
    ACIKLAMA        TEXT COLLATE NOCASE,
    BASLAMA_TARIHI  DATETIME,
    BITIS_TARIHI    DATETIME
) WITHOUT ROWID;

-- Price conditions of the accounts: three general discounts (ORAN1..ORAN3 of the lists) and
-- per-brand line discounts (ORAN4, ORAN5, ORAN7); ORAN6 is the campaign discount.
CREATE TABLE TB_KOSUL (
    KOSUL_KODU  TEXT COLLATE NOCASE PRIMARY KEY,
    ACIKLAMA    TEXT COLLATE NOCASE,
    GENEL_ISK1  FLOAT DEFAULT 0,
    GENEL_ISK2  FLOAT DEFAULT 0,
    GENEL_ISK3  FLOAT DEFAULT 0,
    VADE_GUN    INTEGER DEFAULT 60
);
CREATE TABLE TB_KOSULDETAY (
    KOSUL_KODU  TEXT COLLATE NOCASE NOT NULL,
    MARKA       TEXT COLLATE NOCASE NOT NULL,
    ISK4        FLOAT DEFAULT 0,
    ISK5        FLOAT DEFAULT 0,
    ISK7        FLOAT DEFAULT 0,
    PRIMARY KEY (KOSUL_KODU, MARKA)
) WITHOUT ROWID;

-- List price changes (the previous price is FIAT1 of the price change list).
CREATE TABLE TB_FIYATDEGISIM (
    INCKEYNO    INTEGER PRIMARY KEY,
    STOK_KODU   TEXT COLLATE NOCASE,
    TARIH       DATETIME,
    ESKI_FIYAT  FLOAT,
    YENI_FIYAT  FLOAT
);
CREATE INDEX IX_FIYATDEGISIM_TARIH ON TB_FIYATDEGISIM (TARIH, STOK_KODU);
CREATE INDEX IX_FIYATDEGISIM_STOK ON TB_FIYATDEGISIM (STOK_KODU, TARIH);

-- Complement groups and their members.
CREATE TABLE tb_tamamlayici_urun (
    tamamlayici_id  INTEGER PRIMARY KEY,
    aciklama        TEXT COLLATE NOCASE NOT NULL
);
CREATE TABLE tb_tamamlayici_urundetay (
    inckeyno        INTEGER PRIMARY KEY,
    tamamlayici_id  INTEGER NOT NULL,
    stok_kodu       TEXT COLLATE NOCASE
);
CREATE INDEX IX_TAMAMLAYICIDETAY_GRUP ON tb_tamamlayici_urundetay (tamamlayici_id);
CREATE INDEX IX_TAMAMLAYICIDETAY_STOK ON tb_tamamlayici_urundetay (stok_kodu);

-- OEM price list (local OEM price page) and the catalogue links.
CREATE TABLE TB_OEMFIYAT (
    INCKEYNO   INTEGER PRIMARY KEY,
    OEM        TEXT COLLATE NOCASE,
    OEM_KODU   TEXT COLLATE NOCASE,
    OEM_ADI    TEXT COLLATE NOCASE,
    OEM_FIAT   FLOAT,
    OEM_BIRIM  TEXT COLLATE NOCASE,
    OEM_TARIH  DATETIME
);
CREATE TABLE TB_KATALOG (
    INCKEYNO      INTEGER PRIMARY KEY,
    KATALOGISIM   TEXT COLLATE NOCASE,
    KATALOGADRES  TEXT COLLATE NOCASE,
    SIRA          INTEGER DEFAULT 0
);

-- Search keyword corrections.
CREATE TABLE tb_robot (
    inckeyno  INTEGER PRIMARY KEY,
    d_kelime  TEXT COLLATE NOCASE,
    y_kelime  TEXT COLLATE NOCASE
);
CREATE INDEX IX_ROBOT_KELIME ON tb_robot (d_kelime);

-- Search log, one row per search.
CREATE TABLE TB_ARAMA (
    INCKEYNO    INTEGER PRIMARY KEY,
    KULLID      TEXT COLLATE NOCASE,
    TERMINALNO  INTEGER,
    KISIT1      TEXT COLLATE NOCASE,
    SONUC       INTEGER,
    AKTIFSURE   FLOAT,
    LOGINID     INTEGER,
    ZAMANI      DATETIME DEFAULT (datetime('now','localtime'))
);
CREATE INDEX IX_ARAMA_ZAMANI ON TB_ARAMA (ZAMANI);
CREATE INDEX IX_ARAMA_LOGIN ON TB_ARAMA (LOGINID);

------------------------------------------------------------------------------------------
-- Basket, tracking list, orders, payments, returns
------------------------------------------------------------------------------------------

-- Basket lines (one per product and account). sp_onay: line selected for ordering.
CREATE TABLE tb_sepet (
    inckeyno       INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kodu      TEXT COLLATE NOCASE NOT NULL,
    stok_kodu      TEXT COLLATE NOCASE NOT NULL,
    miktar         FLOAT DEFAULT 0,
    plasiyermi     TEXT COLLATE NOCASE DEFAULT 'H',
    plasiyer_kodu  TEXT COLLATE NOCASE DEFAULT '',
    terminal_no    INTEGER DEFAULT 1,
    cep_isk        FLOAT DEFAULT 0,
    kayit_id       TEXT COLLATE NOCASE,
    sp_not         TEXT COLLATE NOCASE DEFAULT '',
    OZELFIYAT      FLOAT DEFAULT 0,
    sp_onay        INTEGER DEFAULT 1,
    kayit_zamani   DATETIME DEFAULT (datetime('now','localtime'))
);
CREATE INDEX IX_SEPET_CARI ON tb_sepet (cari_kodu, stok_kodu);
CREATE INDEX IX_SEPET_STOK ON tb_sepet (stok_kodu);

-- Products an account waits for (onay 1: approved to move into the basket).
CREATE TABLE tb_stoktakiplistesi (
    INCKEYNO      INTEGER PRIMARY KEY,
    CARI_KODU     TEXT COLLATE NOCASE,
    STOK_KODU     TEXT COLLATE NOCASE,
    MIKTAR        FLOAT DEFAULT 0,
    onay          INTEGER DEFAULT 0,
    KAYIT_ZAMANI  DATETIME DEFAULT (datetime('now','localtime'))
);
CREATE INDEX IX_STOKTAKIP_CARI ON tb_stoktakiplistesi (CARI_KODU, STOK_KODU);

-- Shipping types offered when an order is placed.
CREATE TABLE TB_SEVKTIPI (
    SEVK_TIPI      TEXT COLLATE NOCASE PRIMARY KEY,
    SEVK_ACIKLAMA  TEXT COLLATE NOCASE,
    SIRA           INTEGER DEFAULT 0,
    AKTIF          BIT DEFAULT 1
);

-- Order headers. onaylanmis: 'H' waiting, 'E' transferred to the ERP, 'X' transfer failed
-- (HATAACK tells why), 'S' deleted. ONAYLAYAN: who changed the state or approved the
-- accounting check. kilitli 'E': locked for processing.
CREATE TABLE tb_siparis (
    siparis_no       INTEGER PRIMARY KEY,
    cari_kodu        TEXT COLLATE NOCASE,
    cari_isim        TEXT COLLATE NOCASE,
    kayit_carikodu   TEXT COLLATE NOCASE,
    plasiyermi       TEXT COLLATE NOCASE DEFAULT 'H',
    plasiyer_kodu    TEXT COLLATE NOCASE DEFAULT '',
    tarih            DATETIME,
    kayit_tarih      DATETIME,
    kosul_kodu       TEXT COLLATE NOCASE,
    siparis_not      TEXT COLLATE NOCASE DEFAULT '',
    SUBE_KODU        INTEGER DEFAULT 0,
    DEPO_KODU        INTEGER DEFAULT 1,
    SEVKTIPI         TEXT COLLATE NOCASE DEFAULT '',
    SEVKFIRMA        TEXT COLLATE NOCASE DEFAULT '',
    ISNAKLIYE        BIT DEFAULT 0,
    NAKLIYE_TUTAR    FLOAT DEFAULT 0,
    brut_toplam      FLOAT DEFAULT 0,
    iskonto          FLOAT DEFAULT 0,
    kdv              FLOAT DEFAULT 0,
    genel_toplam     FLOAT DEFAULT 0,
    vade             INTEGER DEFAULT 0,
    genel_isk1t      FLOAT DEFAULT 0,
    genel_isk2t      FLOAT DEFAULT 0,
    genel_isk3t      FLOAT DEFAULT 0,
    genel_isk1o      FLOAT DEFAULT 0,
    genel_isk2o      FLOAT DEFAULT 0,
    genel_isk3o      FLOAT DEFAULT 0,
    onaylanmis       TEXT COLLATE NOCASE DEFAULT 'H',
    onay_tarih       DATETIME,
    ONAYLAYAN        TEXT COLLATE NOCASE,
    aktaran          TEXT COLLATE NOCASE,
    entegre          TEXT COLLATE NOCASE DEFAULT 'H',
    entegre_no       TEXT COLLATE NOCASE,
    siparis_yanit    TEXT COLLATE NOCASE,
    muhasebe_onay    TEXT COLLATE NOCASE DEFAULT 'H',
    kilitli          TEXT COLLATE NOCASE DEFAULT 'H',
    kilit_sifre      TEXT COLLATE NOCASE DEFAULT '',
    kilit_aciklama   TEXT COLLATE NOCASE,
    kilit_kullanici  TEXT COLLATE NOCASE,
    HATAACK          TEXT COLLATE NOCASE,
    GONDEREN_ID      TEXT COLLATE NOCASE,
    TERMINAL_NO      INTEGER DEFAULT 1
);
CREATE INDEX IX_SIPARIS_CARI ON tb_siparis (cari_kodu, onaylanmis, tarih);
CREATE INDEX IX_SIPARIS_DURUM ON tb_siparis (onaylanmis, siparis_no);
CREATE INDEX IX_SIPARIS_TARIH ON tb_siparis (tarih);

-- Order lines. isk1..isk6: line discount percents; genel_isk1..3: the general discounts.
CREATE TABLE tb_siparisdetay (
    inckeyno     INTEGER PRIMARY KEY,
    siparis_no   INTEGER NOT NULL,
    kayit_tarih  DATETIME,
    stok_kodu    TEXT COLLATE NOCASE,
    miktar       FLOAT DEFAULT 0,
    netfiyat     FLOAT DEFAULT 0,
    brutfiyat    FLOAT DEFAULT 0,
    kdv_orani    FLOAT DEFAULT 20,
    isk1         FLOAT DEFAULT 0,
    isk2         FLOAT DEFAULT 0,
    isk3         FLOAT DEFAULT 0,
    isk4         FLOAT DEFAULT 0,
    isk5         FLOAT DEFAULT 0,
    isk6         FLOAT DEFAULT 0,
    liste_fiat   FLOAT DEFAULT 0,
    doviz_tipi   INTEGER DEFAULT 0,
    cari_kodu    TEXT COLLATE NOCASE,
    kosul_kodu   TEXT COLLATE NOCASE,
    genel_isk1   FLOAT DEFAULT 0,
    genel_isk2   FLOAT DEFAULT 0,
    genel_isk3   FLOAT DEFAULT 0,
    kayit_id     TEXT COLLATE NOCASE,
    gonderen_id  TEXT COLLATE NOCASE,
    terminal_no  INTEGER DEFAULT 1,
    sp_not       TEXT COLLATE NOCASE DEFAULT '',
    DEPO_KODU    INTEGER DEFAULT 1
);
CREATE INDEX IX_SIPARISDETAY_SIPARIS ON tb_siparisdetay (siparis_no);
CREATE INDEX IX_SIPARISDETAY_STOK ON tb_siparisdetay (stok_kodu, siparis_no);

-- Order lines kept until the ERP waybill takes them.
CREATE TABLE tb_siparis_temp (
    siparis_no  INTEGER NOT NULL,
    stok_kodu   TEXT COLLATE NOCASE NOT NULL,
    miktar      FLOAT DEFAULT 0,
    PRIMARY KEY (siparis_no, stok_kodu)
) WITHOUT ROWID;

-- Requests to cancel ('IPTAL') or ship ('SEVK') open ERP order balances; durum 'A' open,
-- 'K' closed. siparis_no is the ERP order number.
CREATE TABLE tb_siparisbakiyeislem (
    inc_key_no         INTEGER PRIMARY KEY,
    cari_kod           TEXT COLLATE NOCASE,
    islem_tarih        DATETIME,
    stok_kodu          TEXT COLLATE NOCASE,
    siparis_no         TEXT COLLATE NOCASE,
    kalan_miktar       FLOAT DEFAULT 0,
    islem              TEXT COLLATE NOCASE,
    durum              TEXT COLLATE NOCASE DEFAULT 'A',
    ACIKLAMA           TEXT COLLATE NOCASE,
    KAYITID            TEXT COLLATE NOCASE,
    TERMINALNO         INTEGER,
    kapatan_kullanici  TEXT COLLATE NOCASE,
    kapatma_tarihi     DATETIME
);
CREATE INDEX IX_SIPARISBAKIYEISLEM_CARI ON tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no);
CREATE INDEX IX_SIPARISBAKIYEISLEM_DURUM ON tb_siparisbakiyeislem (durum);

-- Payment requests handed to the virtual POS (ODEMENO is the payment number).
CREATE TABLE TB_ODEMEISTEK (
    ODEMENO        INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD       TEXT COLLATE NOCASE,
    PLASIYERMI     TEXT COLLATE NOCASE,
    PLASIYER_KODU  TEXT COLLATE NOCASE,
    TERMINALNO     INTEGER,
    TUMU           BIT DEFAULT 0,
    SIPARISNOT     TEXT COLLATE NOCASE,
    SEVKTIPI       TEXT COLLATE NOCASE,
    SEVKFIRMA      TEXT COLLATE NOCASE,
    GONDERENID     TEXT COLLATE NOCASE,
    NAKLIYE        FLOAT DEFAULT 0,
    SUBEKODU       TEXT COLLATE NOCASE,
    DEPOKODU       TEXT COLLATE NOCASE,
    TUTAR          FLOAT DEFAULT 0,
    DURUM          TEXT COLLATE NOCASE DEFAULT 'B',    -- 'B' waiting, 'O' paid, 'I' cancelled
    SIPARIS_NO     INTEGER,
    KAYIT_ZAMANI   DATETIME
);
CREATE INDEX IX_ODEMEISTEK_CARI ON TB_ODEMEISTEK (CARI_KOD, KAYIT_ZAMANI);

-- Card payments made on the virtual POS (receipts). BILDIRILDI: sales support was notified.
CREATE TABLE TB_SANALPOSODEME (
    ISLEMNO             TEXT COLLATE NOCASE PRIMARY KEY,
    ODEMENO             INTEGER,
    CARI_KOD            TEXT COLLATE NOCASE,
    PLASIYER_KODU       TEXT COLLATE NOCASE,
    ISLEMTARIHI         DATETIME,
    BANKAADI            TEXT COLLATE NOCASE,
    TAKSITSAYISI        INTEGER DEFAULT 1,
    KARTUZERINDEKIISIM  TEXT COLLATE NOCASE,
    CEPTELEFONU         TEXT COLLATE NOCASE,
    KARTNO              TEXT COLLATE NOCASE,
    ONAYKODU            TEXT COLLATE NOCASE,
    TUTAR               FLOAT DEFAULT 0,
    KOMISYONLUTUTAR     FLOAT DEFAULT 0,
    IPADRES             TEXT COLLATE NOCASE,
    IS3D                BIT DEFAULT 1,
    BILDIRILDI          BIT DEFAULT 0
) WITHOUT ROWID;
CREATE INDEX IX_SANALPOSODEME_CARI ON TB_SANALPOSODEME (CARI_KOD, ISLEMTARIHI);
CREATE INDEX IX_SANALPOSODEME_TARIH ON TB_SANALPOSODEME (ISLEMTARIHI);

-- Other payment systems (the second POS page).
CREATE TABLE tb_snlps_DigerOdemeSistemleri (
    INCKEYNO    INTEGER PRIMARY KEY,
    SISTEM_ADI  TEXT COLLATE NOCASE,
    URL         TEXT COLLATE NOCASE,
    ISAKTIF     BIT DEFAULT 0
);

-- Return requests handed to the returns web application.
CREATE TABLE TB_IADEISTEK (
    IADENO        INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KOD      TEXT COLLATE NOCASE,
    ROLE          TEXT COLLATE NOCASE,
    KULLID        TEXT COLLATE NOCASE,
    KULLISIM      TEXT COLLATE NOCASE,
    PLASIYERMI    BIT DEFAULT 0,
    KAYIT_ZAMANI  DATETIME
);

------------------------------------------------------------------------------------------
-- Finance: cheques and notes, points, e-documents, bank accounts, collections and visits
------------------------------------------------------------------------------------------

-- Cheques and notes received from the accounts. DURUM 'B' pending, 'T' collected,
-- 'C' endorsed to another party.
CREATE TABLE TB_CEKSENET (
    INCKEYNO     INTEGER PRIMARY KEY,
    CARI_KOD     TEXT COLLATE NOCASE,
    EVRAK_TIPI   TEXT COLLATE NOCASE,                  -- 'ÇEK' or 'SENET'
    EVRAKNO      TEXT COLLATE NOCASE,
    VADETARIH    DATETIME,
    ASIL_BORCLU  TEXT COLLATE NOCASE,
    TUTAR        FLOAT DEFAULT 0,
    EVRAK_BILGI  TEXT COLLATE NOCASE,                  -- bank and branch, or place of issue
    CIRO_TARIH   DATETIME,
    CIRO_ISIM    TEXT COLLATE NOCASE,
    SERINO       TEXT COLLATE NOCASE,
    DURUM        TEXT COLLATE NOCASE DEFAULT 'B'
);
CREATE INDEX IX_CEKSENET_CARI ON TB_CEKSENET (CARI_KOD, VADETARIH);

-- Loyalty points earned.
CREATE TABLE TB_PUAN (
    INCKEYNO  INTEGER PRIMARY KEY,
    CARI_KOD  TEXT COLLATE NOCASE,
    TARIH     DATETIME,
    BELGE_NO  TEXT COLLATE NOCASE,
    ACIKLAMA  TEXT COLLATE NOCASE,
    PUAN      FLOAT DEFAULT 0
);
CREATE INDEX IX_PUAN_CARI ON TB_PUAN (CARI_KOD, TARIH);

-- Electronic documents of invoices (TIP: the viewer's document type).
CREATE TABLE TB_EBELGE (
    BELGE_NO  TEXT COLLATE NOCASE NOT NULL,
    CARI_KOD  TEXT COLLATE NOCASE NOT NULL,
    UUID      TEXT COLLATE NOCASE,
    TIP       TEXT COLLATE NOCASE,
    TARIH     DATETIME,
    PRIMARY KEY (BELGE_NO, CARI_KOD)
) WITHOUT ROWID;

-- Carriers whose shipments can be tracked: an invoice shipped with SEVK_TIPI (TBLFATUEK.ACIK2)
-- is tracked at TAKIP_ADRESI followed by the invoice number.
CREATE TABLE TB_KARGOFIRMA (
    SEVK_TIPI     TEXT COLLATE NOCASE PRIMARY KEY,
    TAKIP_ADRESI  TEXT COLLATE NOCASE
) WITHOUT ROWID;

-- The distributor's bank accounts.
CREATE TABLE TB_BANKABILGILERI (
    INCKEYNO   INTEGER PRIMARY KEY,
    BANKA_ADI  TEXT COLLATE NOCASE,
    SUBESI     TEXT COLLATE NOCASE,
    HESAP_NO   TEXT COLLATE NOCASE,
    IBAN_NO    TEXT COLLATE NOCASE,
    ACIKLAMA   TEXT COLLATE NOCASE,
    SIRA       INTEGER DEFAULT 0
);

-- Payments collected by salesmen on their visits, and the visits.
CREATE TABLE TB_TAHSILATLISTESI (
    TL_INCKEYNO       INTEGER PRIMARY KEY,
    TL_CARIKOD        TEXT COLLATE NOCASE,
    TL_TARIH          DATETIME,
    TL_TAHSILATSEKLI  TEXT COLLATE NOCASE,
    TL_VADE           DATETIME,
    TL_MIKTAR         FLOAT DEFAULT 0,
    TL_NOT            TEXT COLLATE NOCASE,
    TL_KAYDEDEN       TEXT COLLATE NOCASE
);
CREATE INDEX IX_TAHSILATLISTESI_CARI ON TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH);
CREATE INDEX IX_TAHSILATLISTESI_TARIH ON TB_TAHSILATLISTESI (TL_TARIH);

CREATE TABLE TB_ZIYARET (
    INCKEYNO    INTEGER PRIMARY KEY,
    cari_kod    TEXT COLLATE NOCASE,
    tarih       DATETIME,
    giristarih  DATETIME,
    cikistarih  DATETIME,
    notlar      TEXT COLLATE NOCASE
);
CREATE INDEX IX_ZIYARET_CARI ON TB_ZIYARET (cari_kod, tarih);
CREATE INDEX IX_ZIYARET_TARIH ON TB_ZIYARET (tarih);

------------------------------------------------------------------------------------------
-- Content: banners, footer, messages, scrolling text, notifications, requests
------------------------------------------------------------------------------------------

-- Banners (KONUM 'L' left, 'R' right) and footer pictures (JPEG). ISLINK 'A': a double click
-- searches ARAMATEXT / MARKA; 'W': opens LINK.
CREATE TABLE TB_BANNER (
    INCKEYNO        INTEGER PRIMARY KEY,
    KONUM           TEXT COLLATE NOCASE,
    RESIM           BLOB,
    ARAMATEXT       TEXT COLLATE NOCASE,
    MARKA           TEXT COLLATE NOCASE,
    LINK            TEXT COLLATE NOCASE,
    ISLINK          TEXT COLLATE NOCASE,
    ACIKLAMA        TEXT COLLATE NOCASE,
    BASLAMA_ZAMANI  DATETIME,
    BITIS_ZAMANI    DATETIME
);
CREATE INDEX IX_BANNER_KONUM ON TB_BANNER (KONUM, BASLAMA_ZAMANI);
CREATE TABLE TB_FOOTER (
    INCKEYNO        INTEGER PRIMARY KEY,
    RESIM           BLOB,
    ARAMATEXT       TEXT COLLATE NOCASE,
    MARKA           TEXT COLLATE NOCASE,
    LINK            TEXT COLLATE NOCASE,
    ISLINK          TEXT COLLATE NOCASE,
    ACIKLAMA        TEXT COLLATE NOCASE,
    BASLAMA_ZAMANI  DATETIME,
    BITIS_ZAMANI    DATETIME
);

-- Messages to the users. TIP 'M' text, 'R' picture (PNG in RESIM). YERI 'A' after sign-in,
-- 'P' pop-up A, 'B' pop-up B. HEDEF 'H' everybody, 'M' customers, 'P' salesmen; CARI_KOD or
-- PLASIYER_KODU, when set, restrict the message to that account or salesman.
CREATE TABLE TB_REKLAM (
    INCKEYNO        INTEGER PRIMARY KEY,
    TIP             TEXT COLLATE NOCASE,
    ACIKLAMA        TEXT COLLATE NOCASE,
    RESIM           BLOB,
    YERI            TEXT COLLATE NOCASE,
    HEDEF           TEXT COLLATE NOCASE DEFAULT 'H',
    CARI_KOD        TEXT COLLATE NOCASE,
    PLASIYER_KODU   TEXT COLLATE NOCASE,
    BASLAMA_ZAMANI  DATETIME,
    BITIS_ZAMANI    DATETIME,
    AKTIF           BIT DEFAULT 1
);

-- Displays of messages, per message, terminal and user (account or salesman code).
CREATE TABLE tb_reklamdetay (
    INCKEYNO         INTEGER PRIMARY KEY,
    reklam_id        INTEGER,
    terminal_no      INTEGER,
    musteri_id       TEXT COLLATE NOCASE,
    GOSTERIM_ZAMANI  DATETIME DEFAULT (datetime('now','localtime'))
);
CREATE INDEX IX_REKLAMDETAY ON tb_reklamdetay (reklam_id, musteri_id, terminal_no);

-- Scrolling texts (sure: seconds each text stays). HEDEF as in TB_REKLAM.
CREATE TABLE TB_YURUYENYAZI (
    INCKEYNO        INTEGER PRIMARY KEY,
    YAZI            TEXT COLLATE NOCASE,
    SURE            INTEGER DEFAULT 30,
    HEDEF           TEXT COLLATE NOCASE DEFAULT 'H',
    SIRA            INTEGER DEFAULT 0,
    BASLAMA_ZAMANI  DATETIME,
    BITIS_ZAMANI    DATETIME,
    AKTIF           BIT DEFAULT 1
);

-- Notifications for salesmen.
CREATE TABLE TB_PLASIYERBILDIRIM (
    INCKEYNO  INTEGER PRIMARY KEY,
    BASLIK    TEXT COLLATE NOCASE,
    ACIKLAMA  TEXT COLLATE NOCASE,
    TARIH     DATETIME,
    AKTIF     BIT DEFAULT 1
);

-- Requests and suggestions sent by the users.
CREATE TABLE TB_ISTEKSIKAYET (
    INCKEYNO      INTEGER PRIMARY KEY,
    CARI_KOD      TEXT COLLATE NOCASE,
    KAYITID       TEXT COLLATE NOCASE,
    MESSAGE       TEXT COLLATE NOCASE,
    KAYIT_ZAMANI  DATETIME DEFAULT (datetime('now','localtime'))
);

------------------------------------------------------------------------------------------
-- Netsis ERP tables
------------------------------------------------------------------------------------------
-- FTIRSIP: '1' sales invoice, '2' purchase invoice, '3' sales waybill, '4' purchase waybill,
-- '6' sales order, '7' purchase order. In movement lines the first sales discount
-- STHAR_SATISK is stored as percent / 100000 (10 % is 0.0001); the other discounts as percent.

-- Order headers; ACIKLAMA holds the company order number (tb_siparis.siparis_no).
CREATE TABLE TBLSIPAMAS (
    SUBE_KODU       INTEGER NOT NULL DEFAULT 0,
    FTIRSIP         TEXT COLLATE NOCASE NOT NULL,
    FATIRS_NO       TEXT COLLATE NOCASE NOT NULL,
    CARI_KODU       TEXT COLLATE NOCASE NOT NULL,
    TARIH           DATETIME,
    TIPI            INTEGER DEFAULT 2,
    ACIKLAMA        TEXT COLLATE NOCASE,
    KOD1            TEXT COLLATE NOCASE,
    KOD2            TEXT COLLATE NOCASE,
    KOSULKODU       TEXT COLLATE NOCASE,
    PLA_KODU        TEXT COLLATE NOCASE,
    PROJE_KODU      TEXT COLLATE NOCASE,
    BRUTTUTAR       FLOAT DEFAULT 0,
    SAT_ISKT        FLOAT DEFAULT 0,
    GEN_ISK1T       FLOAT DEFAULT 0,
    GEN_ISK2T       FLOAT DEFAULT 0,
    GEN_ISK3T       FLOAT DEFAULT 0,
    GEN_ISK1O       FLOAT DEFAULT 0,
    GEN_ISK2O       FLOAT DEFAULT 0,
    GEN_ISK3O       FLOAT DEFAULT 0,
    KDV             FLOAT DEFAULT 0,
    GENELTOPLAM     FLOAT DEFAULT 0,
    FAT_ALTM1       FLOAT DEFAULT 0,                   -- transport amount
    KDV_DAHILMI     TEXT COLLATE NOCASE DEFAULT 'H',
    ODEMEGUNU       INTEGER DEFAULT 0,
    ODEMETARIHI     DATETIME,
    FATKALEM_ADEDI  INTEGER DEFAULT 0,
    UPDATE_KODU     TEXT COLLATE NOCASE,
    KAYITTARIHI     DATETIME,
    KAYITYAPANKUL   TEXT COLLATE NOCASE,
    PRIMARY KEY (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU)
) WITHOUT ROWID;
CREATE INDEX IX_TBLSIPAMAS_CARI ON TBLSIPAMAS (CARI_KODU, TARIH);
CREATE INDEX IX_TBLSIPAMAS_NO ON TBLSIPAMAS (FATIRS_NO);

-- Order lines. STHAR_GCMIK ordered, FIRMA_DOVTUT delivered; STHAR_HTUR 'H' open, 'K' closed;
-- STHAR_GCKOD 'C' customer order, 'G' supplier order; STHAR_ACIKLAMA the account code;
-- STRA_SIPKONT the line number within the order.
CREATE TABLE TBLSIPATRA (
    INCKEYNO        INTEGER PRIMARY KEY,
    SUBE_KODU       INTEGER DEFAULT 0,
    DEPO_KODU       INTEGER DEFAULT 1,
    FISNO           TEXT COLLATE NOCASE,
    STHAR_FTIRSIP   TEXT COLLATE NOCASE,
    STOK_KODU       TEXT COLLATE NOCASE,
    STHAR_TARIH     DATETIME,
    STHAR_TESTAR    DATETIME,
    STHAR_GCMIK     FLOAT DEFAULT 0,
    STHAR_GCMIK2    FLOAT DEFAULT 0,
    STHAR_GCKOD     TEXT COLLATE NOCASE,
    STHAR_HTUR      TEXT COLLATE NOCASE DEFAULT 'H',
    STHAR_NF        FLOAT DEFAULT 0,
    STHAR_BF        FLOAT DEFAULT 0,
    STHAR_KDV       FLOAT DEFAULT 20,
    STHAR_SATISK    FLOAT DEFAULT 0,
    STHAR_SATISK2   FLOAT DEFAULT 0,
    STRA_SATISK3    FLOAT DEFAULT 0,
    STRA_SATISK4    FLOAT DEFAULT 0,
    STRA_SATISK5    FLOAT DEFAULT 0,
    STRA_SATISK6    FLOAT DEFAULT 0,
    STHAR_MALFISK   FLOAT DEFAULT 0,
    STHAR_DOVTIP    INTEGER DEFAULT 0,
    STHAR_DOVFIAT   FLOAT DEFAULT 0,
    STRA_FIYATDOVTIP INTEGER DEFAULT 0,
    STHAR_ODEGUN    INTEGER DEFAULT 0,
    STHAR_ACIKLAMA  TEXT COLLATE NOCASE,
    STHAR_CARIKOD   TEXT COLLATE NOCASE,
    STRA_SIPKONT    INTEGER DEFAULT 0,
    FIRMA_DOVTUT    FLOAT DEFAULT 0,
    FIRMA_DOVMAL    FLOAT DEFAULT 0,
    KKMALF          FLOAT DEFAULT 0,
    L_YEDEK9        INTEGER DEFAULT 0,
    C_YEDEK6        TEXT COLLATE NOCASE,
    PLASIYER_KODU   TEXT COLLATE NOCASE,
    KOSULKODU       TEXT COLLATE NOCASE,
    EKALAN1         TEXT COLLATE NOCASE,
    VADE_TARIHI     DATETIME,
    PROJE_KODU      TEXT COLLATE NOCASE,
    YEDEK17         DATETIME
);
CREATE INDEX IX_TBLSIPATRA_FISNO ON TBLSIPATRA (FISNO, STRA_SIPKONT);
CREATE INDEX IX_TBLSIPATRA_CARI ON TBLSIPATRA (STHAR_ACIKLAMA, STHAR_HTUR, STOK_KODU);
CREATE INDEX IX_TBLSIPATRA_STOK ON TBLSIPATRA (STOK_KODU, STHAR_GCKOD, STHAR_HTUR);
-- The open customer lines only (the back office's ready-to-ship and not-shippable lists).
CREATE INDEX IX_TBLSIPATRA_ACIK ON TBLSIPATRA (STHAR_ACIKLAMA, FISNO, STRA_SIPKONT) WHERE STHAR_HTUR = 'H' AND STHAR_GCKOD = 'C';

-- Stock movements (invoice and waybill lines, receipts). STHAR_BGTIP 'F' invoice, 'I' waybill;
-- STHAR_SIPNUM / STRA_SIPKONT the order line the movement delivers; SIRA line order.
CREATE TABLE TBLSTHAR (
    INCKEYNO        INTEGER PRIMARY KEY,
    SUBE_KODU       INTEGER DEFAULT 0,
    DEPO_KODU       INTEGER DEFAULT 1,
    FISNO           TEXT COLLATE NOCASE,
    STHAR_FTIRSIP   TEXT COLLATE NOCASE,
    STHAR_BGTIP     TEXT COLLATE NOCASE,
    STOK_KODU       TEXT COLLATE NOCASE,
    STHAR_TARIH     DATETIME,
    STHAR_GCMIK     FLOAT DEFAULT 0,
    STHAR_GCMIK2    FLOAT DEFAULT 0,
    STHAR_GCKOD     TEXT COLLATE NOCASE,
    STHAR_HTUR      TEXT COLLATE NOCASE,
    STHAR_NF        FLOAT DEFAULT 0,
    STHAR_BF        FLOAT DEFAULT 0,
    STHAR_KDV       FLOAT DEFAULT 20,
    STHAR_SATISK    FLOAT DEFAULT 0,
    STHAR_SATISK2   FLOAT DEFAULT 0,
    STRA_SATISK3    FLOAT DEFAULT 0,
    STRA_SATISK4    FLOAT DEFAULT 0,
    STRA_SATISK5    FLOAT DEFAULT 0,
    STRA_SATISK6    FLOAT DEFAULT 0,
    STHAR_MALFISK   FLOAT DEFAULT 0,
    STHAR_DOVTIP    INTEGER DEFAULT 0,
    STHAR_DOVFIAT   FLOAT DEFAULT 0,
    STRA_FIYATDOVTIP INTEGER DEFAULT 0,
    STHAR_ODEGUN    INTEGER DEFAULT 0,
    STHAR_ACIKLAMA  TEXT COLLATE NOCASE,
    STHAR_CARIKOD   TEXT COLLATE NOCASE,
    STHAR_SIPNUM    TEXT COLLATE NOCASE,
    STRA_SIPKONT    INTEGER DEFAULT 0,
    STHAR_SIP_TURU  TEXT COLLATE NOCASE,
    PLASIYER_KODU   TEXT COLLATE NOCASE,
    IRSALIYE_NO     TEXT COLLATE NOCASE,
    IRSALIYE_TARIH  DATETIME,
    S_YEDEK2        TEXT COLLATE NOCASE,
    EKALAN          TEXT COLLATE NOCASE,
    EKALAN1         TEXT COLLATE NOCASE,
    VADE_TARIHI     DATETIME,
    PROJE_KODU      TEXT COLLATE NOCASE,
    SIRA            INTEGER DEFAULT 0
);
CREATE INDEX IX_TBLSTHAR_FIS ON TBLSTHAR (FISNO, STHAR_ACIKLAMA, SIRA);
CREATE INDEX IX_TBLSTHAR_STOK ON TBLSTHAR (STOK_KODU, STHAR_TARIH);
-- A product's stock before a day (the balance carried into a year's movements) from the index alone.
CREATE INDEX IX_TBLSTHAR_STOKBAKIYE ON TBLSTHAR (STOK_KODU, STHAR_TARIH, SUBE_KODU, STHAR_GCKOD, STHAR_GCMIK);
CREATE INDEX IX_TBLSTHAR_CARI ON TBLSTHAR (STHAR_ACIKLAMA, STOK_KODU, STHAR_TARIH);
CREATE INDEX IX_TBLSTHAR_TARIH ON TBLSTHAR (STHAR_TARIH, STHAR_GCKOD);

-- Invoice and waybill headers.
CREATE TABLE TBLFATUIRS (
    SUBE_KODU       INTEGER NOT NULL DEFAULT 0,
    FTIRSIP         TEXT COLLATE NOCASE NOT NULL,
    FATIRS_NO       TEXT COLLATE NOCASE NOT NULL,
    CARI_KODU       TEXT COLLATE NOCASE NOT NULL,
    TARIH           DATETIME,
    TIPI            INTEGER DEFAULT 2,                 -- 1 closed, 2 open, 3 sundry, 4 return, 5 loss return
    ACIKLAMA        TEXT COLLATE NOCASE,
    KOD1            TEXT COLLATE NOCASE,
    KOD2            TEXT COLLATE NOCASE,
    KAYITTARIHI     DATETIME,
    KOSULKODU       TEXT COLLATE NOCASE,
    KDV_DAHILMI     TEXT COLLATE NOCASE DEFAULT 'H',
    FATKALEM_ADEDI  INTEGER DEFAULT 0,
    BRUTTUTAR       FLOAT DEFAULT 0,
    SAT_ISKT        FLOAT DEFAULT 0,
    GEN_ISK1T       FLOAT DEFAULT 0,
    GEN_ISK2T       FLOAT DEFAULT 0,
    GEN_ISK3T       FLOAT DEFAULT 0,
    GEN_ISK1O       FLOAT DEFAULT 0,
    GEN_ISK2O       FLOAT DEFAULT 0,
    GEN_ISK3O       FLOAT DEFAULT 0,
    FAT_ALTM1       FLOAT DEFAULT 0,
    FAT_ALTM2       FLOAT DEFAULT 0,
    ODEMEGUNU       INTEGER DEFAULT 0,
    ODEMETARIHI     DATETIME,
    KDV             FLOAT DEFAULT 0,
    GENELTOPLAM     FLOAT DEFAULT 0,
    PLA_KODU        TEXT COLLATE NOCASE,
    PROJE_KODU      TEXT COLLATE NOCASE,
    FATURALANDI     TEXT COLLATE NOCASE DEFAULT 'E',   -- waybills: 'H' until invoiced
    PRIMARY KEY (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU)
) WITHOUT ROWID;
CREATE INDEX IX_TBLFATUIRS_NO ON TBLFATUIRS (FATIRS_NO, CARI_KODU);
CREATE INDEX IX_TBLFATUIRS_CARI ON TBLFATUIRS (CARI_KODU, TARIH);
CREATE INDEX IX_TBLFATUIRS_TARIH ON TBLFATUIRS (TARIH, FTIRSIP);
-- The sales waybills not yet invoiced (ap_PlsIrsaliye): a few rows of a large table.
CREATE INDEX IX_TBLFATUIRS_BEKLEYEN ON TBLFATUIRS (TARIH, FATIRS_NO) WHERE FTIRSIP = '3' AND FATURALANDI = 'H';

-- Extra explanation fields of invoices, waybills and orders (FKOD = FTIRSIP).
CREATE TABLE TBLFATUEK (
    SUBE_KODU  INTEGER NOT NULL DEFAULT 0,
    FKOD       TEXT COLLATE NOCASE NOT NULL,
    FATIRSNO   TEXT COLLATE NOCASE NOT NULL,
    CKOD       TEXT COLLATE NOCASE NOT NULL,
    ACIK1      TEXT COLLATE NOCASE,
    ACIK2      TEXT COLLATE NOCASE,
    ACIK3      TEXT COLLATE NOCASE,
    ACIK4      TEXT COLLATE NOCASE,
    ACIK5      TEXT COLLATE NOCASE,
    ACIK6      TEXT COLLATE NOCASE,
    ACIK7      TEXT COLLATE NOCASE,
    ACIK8      TEXT COLLATE NOCASE,
    ACIK9      TEXT COLLATE NOCASE,
    ACIK10     TEXT COLLATE NOCASE,
    ACIK11     TEXT COLLATE NOCASE,
    ACIK12     TEXT COLLATE NOCASE,
    ACIK13     TEXT COLLATE NOCASE,
    ACIK14     TEXT COLLATE NOCASE,
    ACIK15     TEXT COLLATE NOCASE,
    ACIK16     TEXT COLLATE NOCASE,
    PRIMARY KEY (SUBE_KODU, FKOD, FATIRSNO, CKOD)
) WITHOUT ROWID;
CREATE INDEX IX_TBLFATUEK_NO ON TBLFATUEK (FATIRSNO, CKOD, FKOD);

-- Account movements (HAREKET_TURU: see the top of this file).
CREATE TABLE TBLCAHAR (
    INCKEYNO       INTEGER PRIMARY KEY,
    SUBE_KODU      INTEGER DEFAULT 0,
    CARI_KOD       TEXT COLLATE NOCASE,
    TARIH          DATETIME,
    VADE_TARIHI    DATETIME,
    BELGE_NO       TEXT COLLATE NOCASE,
    ACIKLAMA       TEXT COLLATE NOCASE,
    BORC           FLOAT DEFAULT 0,
    ALACAK         FLOAT DEFAULT 0,
    HAREKET_TURU   TEXT COLLATE NOCASE,
    PLASIYER_KODU  TEXT COLLATE NOCASE,
    KAYITTARIHI    DATETIME
);
-- An account's movements in date order (ties in entry order) with their amounts: the statement,
-- the totals of a period and the walk of the open items read the index alone.
CREATE INDEX IX_TBLCAHAR_CARI ON TBLCAHAR (CARI_KOD, TARIH, INCKEYNO, BORC, ALACAK);
CREATE INDEX IX_TBLCAHAR_TARIH ON TBLCAHAR (TARIH, HAREKET_TURU);
CREATE INDEX IX_TBLCAHAR_PLASIYER ON TBLCAHAR (PLASIYER_KODU, TARIH);

-- The debit and credit totals of every account's movements, kept by the triggers below as the
-- movements are written, so that a list of accounts with their balances (the account lookup)
-- never sums the movement table while the user waits. Amounts are kept to 4 decimals, so that
-- adding and taking away the same movements gives back exactly the same total.
CREATE TABLE TB_CARIHAREKET_TOPLAM (
    CARI_KOD  TEXT COLLATE NOCASE PRIMARY KEY,
    BORC      FLOAT NOT NULL DEFAULT 0,
    ALACAK    FLOAT NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE TRIGGER TR_CAHAR_TOPLAM_EKLE AFTER INSERT ON TBLCAHAR WHEN NEW.CARI_KOD IS NOT NULL
BEGIN
    INSERT INTO TB_CARIHAREKET_TOPLAM (CARI_KOD, BORC, ALACAK)
    VALUES (NEW.CARI_KOD, IFNULL(NEW.BORC, 0), IFNULL(NEW.ALACAK, 0))
    ON CONFLICT (CARI_KOD) DO UPDATE SET BORC = ROUND(BORC + excluded.BORC, 4), ALACAK = ROUND(ALACAK + excluded.ALACAK, 4);
END;
CREATE TRIGGER TR_CAHAR_TOPLAM_SIL AFTER DELETE ON TBLCAHAR
BEGIN
    UPDATE TB_CARIHAREKET_TOPLAM SET BORC = ROUND(BORC - IFNULL(OLD.BORC, 0), 4), ALACAK = ROUND(ALACAK - IFNULL(OLD.ALACAK, 0), 4)
    WHERE CARI_KOD = OLD.CARI_KOD;
END;
CREATE TRIGGER TR_CAHAR_TOPLAM_DEGISTIR AFTER UPDATE OF CARI_KOD, BORC, ALACAK ON TBLCAHAR
BEGIN
    UPDATE TB_CARIHAREKET_TOPLAM SET BORC = ROUND(BORC - IFNULL(OLD.BORC, 0), 4), ALACAK = ROUND(ALACAK - IFNULL(OLD.ALACAK, 0), 4)
    WHERE CARI_KOD = OLD.CARI_KOD;
    INSERT INTO TB_CARIHAREKET_TOPLAM (CARI_KOD, BORC, ALACAK)
    SELECT NEW.CARI_KOD, IFNULL(NEW.BORC, 0), IFNULL(NEW.ALACAK, 0) WHERE NEW.CARI_KOD IS NOT NULL
    ON CONFLICT (CARI_KOD) DO UPDATE SET BORC = ROUND(BORC + excluded.BORC, 4), ALACAK = ROUND(ALACAK + excluded.ALACAK, 4);
END;

-- Monthly invoice totals per account for the BA/BS lists, kept by the triggers below as the
-- invoices are written: TIP 'BS' the sales invoices to the account (FTIRSIP '1'), 'BA' the
-- purchase invoices from it (FTIRSIP '2'); AY is the invoice month 'YYYY-MM'; NETTOPLAM the
-- amount without VAT (GENELTOPLAM - KDV). A list of every account reads this table, never the
-- invoices themselves.
CREATE TABLE TB_BABS_TOPLAM (
    CARI_KODU    TEXT COLLATE NOCASE NOT NULL,
    AY           TEXT NOT NULL,
    TIP          TEXT NOT NULL,
    BELGE_ADEDI  INTEGER NOT NULL DEFAULT 0,
    NETTOPLAM    FLOAT NOT NULL DEFAULT 0,
    PRIMARY KEY (CARI_KODU, AY, TIP)
) WITHOUT ROWID;
CREATE TRIGGER TR_FATUIRS_BABS_EKLE AFTER INSERT ON TBLFATUIRS WHEN NEW.FTIRSIP IN ('1', '2')
BEGIN
    INSERT INTO TB_BABS_TOPLAM (CARI_KODU, AY, TIP, BELGE_ADEDI, NETTOPLAM)
    VALUES (NEW.CARI_KODU, IFNULL(SUBSTR(NEW.TARIH, 1, 7), ''), CASE NEW.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END, 1,
            ROUND(IFNULL(NEW.GENELTOPLAM, 0) - IFNULL(NEW.KDV, 0), 4))
    ON CONFLICT (CARI_KODU, AY, TIP) DO UPDATE SET BELGE_ADEDI = BELGE_ADEDI + 1,
        NETTOPLAM = ROUND(NETTOPLAM + excluded.NETTOPLAM, 4);
END;
CREATE TRIGGER TR_FATUIRS_BABS_SIL AFTER DELETE ON TBLFATUIRS WHEN OLD.FTIRSIP IN ('1', '2')
BEGIN
    UPDATE TB_BABS_TOPLAM SET BELGE_ADEDI = BELGE_ADEDI - 1,
        NETTOPLAM = ROUND(NETTOPLAM - (IFNULL(OLD.GENELTOPLAM, 0) - IFNULL(OLD.KDV, 0)), 4)
    WHERE CARI_KODU = OLD.CARI_KODU AND AY = IFNULL(SUBSTR(OLD.TARIH, 1, 7), '')
      AND TIP = CASE OLD.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END;
    DELETE FROM TB_BABS_TOPLAM WHERE CARI_KODU = OLD.CARI_KODU AND AY = IFNULL(SUBSTR(OLD.TARIH, 1, 7), '')
      AND TIP = CASE OLD.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END AND BELGE_ADEDI <= 0;
END;
CREATE TRIGGER TR_FATUIRS_BABS_DEGISTIR AFTER UPDATE OF CARI_KODU, TARIH, FTIRSIP, GENELTOPLAM, KDV ON TBLFATUIRS
BEGIN
    UPDATE TB_BABS_TOPLAM SET BELGE_ADEDI = BELGE_ADEDI - 1,
        NETTOPLAM = ROUND(NETTOPLAM - (IFNULL(OLD.GENELTOPLAM, 0) - IFNULL(OLD.KDV, 0)), 4)
    WHERE OLD.FTIRSIP IN ('1', '2') AND CARI_KODU = OLD.CARI_KODU AND AY = IFNULL(SUBSTR(OLD.TARIH, 1, 7), '')
      AND TIP = CASE OLD.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END;
    DELETE FROM TB_BABS_TOPLAM WHERE OLD.FTIRSIP IN ('1', '2') AND CARI_KODU = OLD.CARI_KODU
      AND AY = IFNULL(SUBSTR(OLD.TARIH, 1, 7), '') AND TIP = CASE OLD.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END
      AND BELGE_ADEDI <= 0;
    INSERT INTO TB_BABS_TOPLAM (CARI_KODU, AY, TIP, BELGE_ADEDI, NETTOPLAM)
    SELECT NEW.CARI_KODU, IFNULL(SUBSTR(NEW.TARIH, 1, 7), ''), CASE NEW.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END, 1,
           ROUND(IFNULL(NEW.GENELTOPLAM, 0) - IFNULL(NEW.KDV, 0), 4)
    WHERE NEW.FTIRSIP IN ('1', '2')
    ON CONFLICT (CARI_KODU, AY, TIP) DO UPDATE SET BELGE_ADEDI = BELGE_ADEDI + 1,
        NETTOPLAM = ROUND(NETTOPLAM + excluded.NETTOPLAM, 4);
END;

-- Free information text of a product.
CREATE TABLE TBLSTOKBIL (
    STOK_KODU  TEXT COLLATE NOCASE PRIMARY KEY,
    BILGI      TEXT COLLATE NOCASE
) WITHOUT ROWID;

-- Invoice parameters per branch; C_YEDEK16 'E': condition pricing.
CREATE TABLE TBLSFATUPRM (
    SUBE_KODU  INTEGER PRIMARY KEY,
    C_YEDEK16  TEXT COLLATE NOCASE DEFAULT 'H'
);

-- What the ERP keeps for itself on the embedded database (on the server the ERP database and
-- its logins do this): the companies it knows (TProperties.AktarimSirketi names one), its
-- users with a salted digest of their password (never the password itself; see
-- core/parolaozeti.h), and the last number given in each document series. BELGE_TIPI is the
-- ERP's document type: 7 sales order, 2 sales waybill. A number is the series followed by
-- SON_NO, zero-padded to 15 characters.
CREATE TABLE TBLERPSIRKET (
    SIRKET  TEXT COLLATE NOCASE PRIMARY KEY
) WITHOUT ROWID;

CREATE TABLE TBLERPKULLANICI (
    KULLANICI     TEXT COLLATE NOCASE PRIMARY KEY,
    PAROLA_OZETI  TEXT NOT NULL
) WITHOUT ROWID;

CREATE TABLE TBLERPSERI (
    SERI        TEXT COLLATE NOCASE NOT NULL,
    BELGE_TIPI  INTEGER NOT NULL,
    SON_NO      INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (SERI, BELGE_TIPI)
) WITHOUT ROWID;

------------------------------------------------------------------------------------------
-- Views
------------------------------------------------------------------------------------------

-- ERP cards, read from the order system's copies.
CREATE VIEW TBLCASABIT AS
SELECT CARI_KOD, CARI_ISIM, ADRES1 AS CARI_ADRES, IL AS CARI_IL, ILCE AS CARI_ILCE,
       TEL1 AS CARI_TEL, EMAIL, VERGI_DAIRESI, VERGI_NO AS VERGI_NUMARASI, PLASIYER_KODU,
       GRUBU AS GRUP_KODU, KOD_ACIKLAMA AS RAPOR_KODU1, VADE_GUN AS VADE_GUNU, KOSUL_KODU AS KOSULKODU
FROM TB_CARISABIT;

CREATE VIEW TBLSTSABIT AS
SELECT STOK_KODU, STOK_ADI, URETICI_KODU, GRUP_KODU, KOD_1, KOD_2, KOD_3, KOD_4, KOD_5,
       OLCU_BR1, OLCU_BR2, BR1_PAYDA AS PAYDA_1, BR2_PAYDA AS PAYDA_2, SATIS_FIAT1, SATIS_FIAT2,
       SATIS_FIAT3, ALIS_FIAT1, ALIS_FIAT2, KDV_ORANI, DOVIZ_TIPI AS SAT_DOV_TIP,
       DOV_FIAT AS DOV_SATFIAT, ASGARI_STOK, AZAMI_STOK
FROM TB_STOKSABIT;

CREATE VIEW TBLSTSABITEK AS
SELECT STOK_KODU, KULL1S, KULL2S, KULL3S, KULL4S, KULL5S, KULL6S, KULL7S, KULL8S
FROM TB_STOKSABIT;

-- Documents of the ERP: the pictures of the products (BILGI holds the file's bytes).
CREATE VIEW TBLEVRAK AS
SELECT r.STOK_KODU AS KOD, r.SIRA, r.DOSYAADI, d.BILGI
FROM TB_STOKRESIM r JOIN TB_RESIMDOSYA d ON d.DOSYA_ID = r.DOSYA_ID;

-- The ERP's own names of the order line and movement tables, through which its query object
-- closes order lines.
CREATE VIEW SIPATRA AS SELECT * FROM TBLSIPATRA;
CREATE TRIGGER TR_SIPATRA_UPDATE INSTEAD OF UPDATE ON SIPATRA
BEGIN
    UPDATE TBLSIPATRA SET STHAR_HTUR = NEW.STHAR_HTUR, YEDEK17 = NEW.YEDEK17,
           FIRMA_DOVTUT = NEW.FIRMA_DOVTUT, FIRMA_DOVMAL = NEW.FIRMA_DOVMAL,
           STHAR_GCMIK = NEW.STHAR_GCMIK, C_YEDEK6 = NEW.C_YEDEK6, EKALAN1 = NEW.EKALAN1
     WHERE INCKEYNO = OLD.INCKEYNO;
END;
CREATE VIEW STHAR AS SELECT * FROM TBLSTHAR;
CREATE TRIGGER TR_STHAR_UPDATE INSTEAD OF UPDATE ON STHAR
BEGIN
    UPDATE TBLSTHAR SET STHAR_SIP_TURU = NEW.STHAR_SIP_TURU, STHAR_HTUR = NEW.STHAR_HTUR,
           EKALAN = NEW.EKALAN, EKALAN1 = NEW.EKALAN1
     WHERE INCKEYNO = OLD.INCKEYNO;
END;

-- Accounts as the program reads them (no passwords).
CREATE VIEW VW_CARI AS
SELECT CARI_KOD, CARI_ISIM, ADRES1, ADRES2, IL, ILCE, TEL1, TEL2, EMAIL, VERGI_DAIRESI, VERGI_NO,
       PLASIYER_KODU, KOSUL_KODU, GRUBU, KOD_ACIKLAMA, AYNICARI, CARI_DURUMU, AKTIF,
       IS_KARGOLIMIT, VADE_GUN, RISK_LIMITI, ONODEME
FROM TB_CARISABIT;

-- Accounts with their balance (debit minus credit of all account movements, from the totals the
-- movement triggers keep).
CREATE VIEW VW_CARIBAKIYE AS
SELECT c.CARI_KOD, c.CARI_ISIM, c.ADRES1, c.IL, c.ILCE, c.TEL1, c.PLASIYER_KODU, c.KOSUL_KODU,
       c.GRUBU, c.KOD_ACIKLAMA, c.AYNICARI, c.CARI_DURUMU, c.AKTIF, c.VADE_GUN,
       IFNULL(t.BORC, 0) AS BORC,
       IFNULL(t.ALACAK, 0) AS ALACAK,
       IFNULL(t.BORC - t.ALACAK, 0) AS BAKIYE,
       ROUND(IFNULL(t.BORC - t.ALACAK, 0), 2) AS BAKIYE_R
FROM TB_CARISABIT c
LEFT JOIN TB_CARIHAREKET_TOPLAM t ON t.CARI_KOD = c.CARI_KOD;

-- Account movements as the statement shows them: amounts with NULL read as 0 (a negative amount
-- keeps its sign), EBELGE 'Getir' with the UUID and TIP of the invoice's electronic document
-- when it has one, KARGO 'Getir' with the tracking address KARGOHTML when a sales invoice went
-- with a carrier of TB_KARGOFIRMA. Read per account (CARI_KOD = ...), in the order of
-- IX_TBLCAHAR_CARI (TARIH, INCKEYNO); the other tables are looked up by their keys.
CREATE VIEW VW_CARIHAREKET AS
SELECT h.INCKEYNO, h.CARI_KOD, h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.PLASIYER_KODU, h.VADE_TARIHI,
       IFNULL(h.BORC, 0) AS BORC, IFNULL(h.ALACAK, 0) AS ALACAK,
       CASE WHEN e.UUID IS NOT NULL THEN 'Getir' ELSE '' END AS EBELGE,
       CASE WHEN k.TAKIP_ADRESI IS NOT NULL THEN 'Getir' ELSE '' END AS KARGO,
       e.UUID, e.TIP, k.TAKIP_ADRESI || h.BELGE_NO AS KARGOHTML, h.HAREKET_TURU
FROM TBLCAHAR h
LEFT JOIN TB_EBELGE e ON e.BELGE_NO = h.BELGE_NO AND e.CARI_KOD = h.CARI_KOD
LEFT JOIN TBLFATUEK f ON h.HAREKET_TURU = 'B' AND f.SUBE_KODU = h.SUBE_KODU AND f.FKOD = '1' AND f.FATIRSNO = h.BELGE_NO
                     AND f.CKOD = h.CARI_KOD
LEFT JOIN TB_KARGOFIRMA k ON k.SEVK_TIPI = f.ACIK2;

-- Stock status of every product in every warehouse (rules at the top of this file).
CREATE VIEW VW_STOKDURUM AS
SELECT d.STOK_KODU, d.DEPO_KODU, d.BAKIYE, d.KRITIK_MIKTAR, d.YOLDAKI_MIKTAR, d.MALKABUL_MIKTAR,
       d.GIRIS_MIKTAR, d.CIKIS_MIKTAR, d.MUSTERI_SIPARIS, d.SATICI_SIPARIS,
       CASE WHEN d.BAKIYE > d.KRITIK_MIKTAR THEN '1VAR'
            WHEN d.BAKIYE > 0 THEN '2KRT'
            WHEN d.MALKABUL_MIKTAR > 0 THEN '3MAL'
            WHEN d.YOLDAKI_MIKTAR > 0 THEN '3YOL'
            WHEN s.FABRIKA_STOK > 0 THEN '3TOP'
            WHEN s.SIPARIS_ILE <> 0 THEN '4SU'
            WHEN s.ARAYINIZ <> 0 THEN '3ARA'
            ELSE '5YOK' END AS STOK_DURUM
FROM TB_STOKDEPO d JOIN TB_STOKSABIT s ON s.STOK_KODU = d.STOK_KODU;

-- Products with the stock of the main warehouse (tb_ayarlar.DEPO_KODU).
CREATE VIEW vw_liste AS
SELECT s.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi, s.GRUP_KODU AS grup_kodu,
       s.KOD_1 AS kod_1, s.KOD_2 AS kod_2, s.KOD_3 AS kod_3, s.MUADILID AS MUADIL_GRUP,
       s.MARKA, s.URETICI_KODU, s.ARAC_MARKA AS arac_marka, s.OLCU_BR1, s.BR1_PAYDA, s.BR2_PAYDA,
       s.SATIS_FIAT1 AS LISTE_FIAT, s.KDV_ORANI, s.KULL1S AS raf_kodu, s.YENI,
       IFNULL(d.BAKIYE, 0) AS STOK_BAKIYE,
       CASE WHEN IFNULL(d.BAKIYE, 0) > IFNULL(d.KRITIK_MIKTAR, 0) THEN '1VAR'
            WHEN IFNULL(d.BAKIYE, 0) > 0 THEN '2KRT'
            WHEN IFNULL(d.MALKABUL_MIKTAR, 0) > 0 THEN '3MAL'
            WHEN IFNULL(d.YOLDAKI_MIKTAR, 0) > 0 THEN '3YOL'
            WHEN s.FABRIKA_STOK > 0 THEN '3TOP'
            WHEN s.SIPARIS_ILE <> 0 THEN '4SU'
            WHEN s.ARAYINIZ <> 0 THEN '3ARA'
            ELSE '5YOK' END AS stok_durum
FROM TB_STOKSABIT s
LEFT JOIN TB_STOKDEPO d
       ON d.STOK_KODU = s.STOK_KODU
      AND d.DEPO_KODU = IFNULL((SELECT a.DEPO_KODU FROM tb_ayarlar a ORDER BY a.ID LIMIT 1), 1);

-- Every product card as each account sees it: the card's own columns (RID its row number) with
-- the account's prices and the stock of the warehouses shown, as the catalogue search, the
-- product information read when adding and the basket have them (ap_Liste, ap_StokBilgiGetir,
-- ap_Sepet).
--  * The account: CARI_KOD with its price multipliers CARPAN / ISKCARPAN (kl_carpan /
--    kl_iskcarpan). CARI_KOD '' is the context without an account (a salesman who has not
--    chosen one, a code that is no account's): no discounts, multipliers 1. A procedure reads
--    the rows of one account with
--        f.CARI_KOD IN (@CARIKOD, '') AND f.CARI_KOD = <@CARIKOD if an account has it, else ''>
--    where the IN lets SQLite read those two accounts only and the second term picks the one
--    that applies.
--  * The price: LISTE_FIAT is the list price (SATIS_FIAT1). ORAN1..ORAN3 are the general
--    discounts of the account's condition (TB_KOSUL.GENEL_ISK1..3), ORAN4 / ORAN5 / ORAN7 its
--    line discounts for the product's brand (TB_KOSULDETAY.ISK4, ISK5, ISK7), ORAN6 the discount
--    of a running percent campaign. NET_FIYAT is the list price after the seven, not rounded
--    (af_IskontoluFiyat); a running net price campaign sets it to its NET_FIYAT and the
--    discounts to 0. KAMPANYA is the running campaign's type (1 net price, 2 percent, NULL
--    none) and KMP_ACIKLAMA its text. A campaign runs while now lies within its dates; a date
--    left empty leaves that side open.
--  * The stock: DEPO_KODU is the main warehouse (tb_ayarlar.DEPO_KODU, 1 when unset),
--    DEPO_KODU1 / DEPO_KODU2 the next two warehouses of TB_SUBELER in code order. For each,
--    BAKIYE / BAKIYE1 / BAKIYE2 is the balance (NULL without a stock row) and STOK_DURUM /
--    STOK_DURUM1 / STOK_DURUM2 the status by the rules at the top of this file (af_StokDurum);
--    GIRIS_MIKTAR / CIKIS_MIKTAR are the quantities in and out of the main warehouse.
-- The accounts (at most two for a join as above) and the warehouses with now are read once per
-- statement (the LIMIT keeps SQLite from copying the warehouse row's subqueries into every
-- product row). The rest is found by keys: the CROSS JOINs put the card after every table a
-- statement names before the view, so a join on RID or STOK_KODU reads only the products those
-- rows name, never the whole card table.
CREATE VIEW VW_CARIFIYAT AS
SELECT s.*, s.rowid AS RID, c.CARI_KOD, c.CARPAN, c.ISKCARPAN, IFNULL(s.SATIS_FIAT1, 0) AS LISTE_FIAT,
       km.KAMPANYA_TIPI AS KAMPANYA, km.ACIKLAMA AS KMP_ACIKLAMA,
       CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE c.GENEL_ISK1 END AS ORAN1,
       CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE c.GENEL_ISK2 END AS ORAN2,
       CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE c.GENEL_ISK3 END AS ORAN3,
       CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK4, 0) END AS ORAN4,
       CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK5, 0) END AS ORAN5,
       CASE WHEN km.KAMPANYA_TIPI = 2 THEN IFNULL(km.ISKONTO, 0) ELSE 0 END AS ORAN6,
       CASE WHEN km.KAMPANYA_TIPI = 1 THEN 0 ELSE IFNULL(kd.ISK7, 0) END AS ORAN7,
       -- Without a net price campaign the discounts are those above, read directly.
       CASE WHEN km.KAMPANYA_TIPI = 1 THEN IFNULL(km.NET_FIYAT, 0)
            ELSE af_IskontoluFiyat(IFNULL(s.SATIS_FIAT1, 0), c.GENEL_ISK1, c.GENEL_ISK2, c.GENEL_ISK3, IFNULL(kd.ISK4, 0),
                                   IFNULL(kd.ISK5, 0), CASE WHEN km.KAMPANYA_TIPI = 2 THEN IFNULL(km.ISKONTO, 0) ELSE 0 END,
                                   IFNULL(kd.ISK7, 0)) END AS NET_FIYAT,
       w.DEPO_KODU, d0.BAKIYE, d0.GIRIS_MIKTAR, d0.CIKIS_MIKTAR,
       af_StokDurum(d0.BAKIYE, d0.KRITIK_MIKTAR, d0.MALKABUL_MIKTAR, d0.YOLDAKI_MIKTAR, s.FABRIKA_STOK, s.SIPARIS_ILE,
                    s.ARAYINIZ) AS STOK_DURUM,
       w.DEPO_KODU1, d1.BAKIYE AS BAKIYE1,
       af_StokDurum(d1.BAKIYE, d1.KRITIK_MIKTAR, d1.MALKABUL_MIKTAR, d1.YOLDAKI_MIKTAR, s.FABRIKA_STOK, s.SIPARIS_ILE,
                    s.ARAYINIZ) AS STOK_DURUM1,
       w.DEPO_KODU2, d2.BAKIYE AS BAKIYE2,
       af_StokDurum(d2.BAKIYE, d2.KRITIK_MIKTAR, d2.MALKABUL_MIKTAR, d2.YOLDAKI_MIKTAR, s.FABRIKA_STOK, s.SIPARIS_ILE,
                    s.ARAYINIZ) AS STOK_DURUM2
FROM (SELECT c.CARI_KOD, c.KOSUL_KODU, IFNULL(k.GENEL_ISK1, 0) AS GENEL_ISK1, IFNULL(k.GENEL_ISK2, 0) AS GENEL_ISK2,
             IFNULL(k.GENEL_ISK3, 0) AS GENEL_ISK3, IFNULL(c.kl_carpan, 1) AS CARPAN, IFNULL(c.kl_iskcarpan, 1) AS ISKCARPAN
      FROM TB_CARISABIT c
      LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU
      UNION ALL
      SELECT '', NULL, 0, 0, 0, 1, 1 WHERE NOT EXISTS (SELECT 1 FROM TB_CARISABIT WHERE CARI_KOD = '')) c
CROSS JOIN (SELECT GETDATE() AS SIMDI, a.DEPO_KODU,
                   (SELECT MIN(b.DEPO_KODU) FROM TB_SUBELER b WHERE b.DEPO_KODU <> a.DEPO_KODU) AS DEPO_KODU1,
                   (SELECT b.DEPO_KODU FROM TB_SUBELER b WHERE b.DEPO_KODU <> a.DEPO_KODU
                     GROUP BY b.DEPO_KODU ORDER BY b.DEPO_KODU LIMIT 1 OFFSET 1) AS DEPO_KODU2
            FROM (SELECT IFNULL((SELECT t.DEPO_KODU FROM tb_ayarlar t ORDER BY t.ID LIMIT 1), 1) AS DEPO_KODU) a
            LIMIT 1) w
CROSS JOIN TB_STOKSABIT s
LEFT JOIN TB_KOSULDETAY kd ON kd.KOSUL_KODU = c.KOSUL_KODU AND kd.MARKA = s.MARKA
LEFT JOIN TB_KAMPANYA km ON km.STOK_KODU = s.STOK_KODU
                        AND IFNULL(km.BASLAMA_TARIHI, w.SIMDI) <= w.SIMDI
                        AND IFNULL(km.BITIS_TARIHI, w.SIMDI) >= w.SIMDI
LEFT JOIN TB_STOKDEPO d0 ON d0.STOK_KODU = s.STOK_KODU AND d0.DEPO_KODU = w.DEPO_KODU
LEFT JOIN TB_STOKDEPO d1 ON d1.STOK_KODU = s.STOK_KODU AND d1.DEPO_KODU = w.DEPO_KODU1
LEFT JOIN TB_STOKDEPO d2 ON d2.STOK_KODU = s.STOK_KODU AND d2.DEPO_KODU = w.DEPO_KODU2;

-- The stock view of the waybill selections.
CREATE VIEW Dravik_VW_STOKSABIT AS
SELECT stok_kodu AS STOK_KODU, stok_adi AS STOK_ADI, URETICI_KODU, MARKA, grup_kodu AS GRUP_KODU,
       kod_1 AS KOD_1, kod_2 AS KOD_2, kod_3 AS KOD_3, OLCU_BR1, LISTE_FIAT AS SATIS_FIAT1,
       KDV_ORANI, raf_kodu AS KULL1S, STOK_BAKIYE, stok_durum AS STOK_DURUM
FROM vw_liste;

CREATE VIEW VW_MARKA AS
SELECT MARKA FROM TB_MARKA;

CREATE VIEW vw_tamamlayici_grupstok AS
SELECT d.stok_kodu, u.tamamlayici_id, u.aciklama
FROM tb_tamamlayici_urundetay d JOIN tb_tamamlayici_urun u ON u.tamamlayici_id = d.tamamlayici_id;

-- Open baskets filled by salesmen, per account and salesman (PLASIYER_KODU is the salesman
-- who wrote the lines). TUTAR: quantity times list price.
CREATE VIEW vw_pls_aciksepet AS
SELECT c.CARI_KOD AS cari_kodu, c.CARI_ISIM AS cari_isim, c.ILCE AS ilce, c.IL AS il,
       b.PLASIYER_KODU, b.KALEMADET, b.TUTAR, b.KAYITTARIH
FROM (SELECT sp.cari_kodu AS CARI_KODU, sp.plasiyer_kodu AS PLASIYER_KODU, COUNT(*) AS KALEMADET,
             ROUND(SUM(sp.miktar * IFNULL(st.SATIS_FIAT1, 0)), 2) AS TUTAR,
             MAX(sp.kayit_zamani) AS KAYITTARIH
        FROM tb_sepet sp LEFT JOIN TB_STOKSABIT st ON st.STOK_KODU = sp.stok_kodu
       WHERE sp.plasiyermi = 'E'
       GROUP BY sp.cari_kodu, sp.plasiyer_kodu) b
JOIN TB_CARISABIT c ON c.CARI_KOD = b.CARI_KODU;

-- Every open basket, per account (PLASIYER_KODU is the account's salesman).
CREATE VIEW vw_musteri_aciksepet AS
SELECT c.CARI_KOD AS cari_kodu, c.CARI_ISIM AS cari_isim, c.ILCE AS ilce, c.IL AS il,
       c.PLASIYER_KODU, c.GRUBU, b.KAYITTARIH, b.KALEMADET, b.TUTAR
FROM (SELECT sp.cari_kodu AS CARI_KODU, COUNT(*) AS KALEMADET,
             ROUND(SUM(sp.miktar * IFNULL(st.SATIS_FIAT1, 0)), 2) AS TUTAR,
             MAX(sp.kayit_zamani) AS KAYITTARIH
        FROM tb_sepet sp LEFT JOIN TB_STOKSABIT st ON st.STOK_KODU = sp.stok_kodu
       GROUP BY sp.cari_kodu) b
JOIN TB_CARISABIT c ON c.CARI_KOD = b.CARI_KODU;

-- ERP sales orders that still have undelivered, open lines.
CREATE VIEW VW_SIPARIS_TESLIM AS
SELECT m.FATIRS_NO AS sipno, m.CARI_KODU AS cari_kod, c.CARI_ISIM AS cari_isim, m.TARIH AS Tarih,
       m.ACIKLAMA AS SIPARIS_NO, m.SUBE_KODU
FROM TBLSIPAMAS m JOIN TB_CARISABIT c ON c.CARI_KOD = m.CARI_KODU
WHERE m.FTIRSIP = '6'
  AND EXISTS (SELECT 1 FROM TBLSIPATRA t
               WHERE t.FISNO = m.FATIRS_NO AND t.STHAR_ACIKLAMA = m.CARI_KODU
                 AND t.STHAR_HTUR = 'H' AND t.STHAR_GCKOD = 'C'
                 AND t.STHAR_GCMIK > t.FIRMA_DOVTUT);

-- ERP sales orders of the accounts.
CREATE VIEW VW_MUSTERI_SIPARIS AS
SELECT m.FATIRS_NO, m.CARI_KODU AS CARI_KOD, c.CARI_ISIM, m.TARIH, m.ACIKLAMA AS SIPARIS_NO,
       m.SUBE_KODU, m.GENELTOPLAM
FROM TBLSIPAMAS m JOIN TB_CARISABIT c ON c.CARI_KOD = m.CARI_KODU
WHERE m.FTIRSIP = '6';

-- The open balance lines of the ERP sales orders: the customer order lines (STHAR_GCKOD 'C')
-- not closed (STHAR_HTUR 'H') under a header that is neither updated ('Y') nor of type 1 or 3,
-- not marked 'P', with something still open: the delivered quantity (FIRMA_DOVTUT) below the
-- ordered one or the free goods differing; the lines with L_YEDEK9 -1 compare the second
-- quantity and KKMALF instead. With the header's TIPI, KOD2, ACIKLAMA (the company order
-- number), FATIRS_NO and CARI_KODU, TESLIMMIK delivered and KALANMIK open. Every balance list
-- and the take-over of a balance line into the basket read the lines through this view.
CREATE VIEW VW_SIPARISBAKIYE AS
SELECT t.*, m.TIPI, m.KOD2, m.ACIKLAMA, m.FATIRS_NO, m.CARI_KODU,
       IFNULL(t.FIRMA_DOVTUT, 0) AS TESLIMMIK,
       IFNULL(t.STHAR_GCMIK, 0) - IFNULL(t.FIRMA_DOVTUT, 0) AS KALANMIK
FROM TBLSIPATRA t
JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP AND m.CARI_KODU = t.STHAR_ACIKLAMA
WHERE t.STHAR_HTUR = 'H' AND t.STHAR_GCKOD = 'C'
  AND IFNULL(m.UPDATE_KODU, '') <> 'Y' AND IFNULL(m.TIPI, 0) NOT IN (1, 3)
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND CASE WHEN IFNULL(t.L_YEDEK9, 0) <> -1
           THEN IFNULL(t.STHAR_GCMIK, 0) > IFNULL(t.FIRMA_DOVTUT, 0) OR IFNULL(t.STHAR_MALFISK, 0) <> IFNULL(t.FIRMA_DOVMAL, 0)
           ELSE IFNULL(t.STHAR_GCMIK2, 0) <> IFNULL(t.FIRMA_DOVTUT, 0) OR IFNULL(t.KKMALF, 0) <> IFNULL(t.FIRMA_DOVMAL, 0) END;

------------------------------------------------------------------------------------------
-- Product lists
------------------------------------------------------------------------------------------

-- Sales and receipts of a period by kind and day: the best sellers, today's departures and
-- arrivals read their movements, products and quantities from this index alone.
CREATE INDEX IX_TBLSTHAR_GCTARIH ON TBLSTHAR (STHAR_GCKOD, STHAR_TARIH, STOK_KODU, STHAR_GCMIK);
-- An account's purchases per product with their days and quantities in entry order, from the
-- index alone (the products the account has bought).
CREATE INDEX IX_TBLSTHAR_CARIGC ON TBLSTHAR (STHAR_ACIKLAMA, STHAR_GCKOD, STOK_KODU, STHAR_TARIH, INCKEYNO, STHAR_GCMIK);

-- The order of the non-moving and critical stock lists, per product, from the main warehouse
-- (tb_ayarlar.DEPO_KODU, 1 when unset): DEGER the stock value (balance x list price) of a
-- product with a balance above 0, KRITIK the balance less the minimum (ASGARI_STOK) of a
-- product with a minimum whose balance has fallen to or below it; NULL otherwise, and no row
-- when both are NULL. The lists walk the indexes below in their order, so their first rows
-- come without looking at every product. VW_STOKLISTESIRA computes the row of a product; the
-- triggers below write it again whenever a balance, a list price, a minimum or the main
-- warehouse changes, and the demo generator fills the table once after its bulk load.
CREATE TABLE TB_STOKLISTESIRA (
    STOK_KODU  TEXT COLLATE NOCASE PRIMARY KEY,
    DEGER      FLOAT,
    KRITIK     FLOAT
) WITHOUT ROWID;
CREATE INDEX IX_STOKLISTESIRA_DEGER ON TB_STOKLISTESIRA (DEGER DESC, STOK_KODU) WHERE DEGER IS NOT NULL;
CREATE INDEX IX_STOKLISTESIRA_KRITIK ON TB_STOKLISTESIRA (KRITIK, STOK_KODU) WHERE KRITIK IS NOT NULL;
-- The values are the lists' own expressions over vw_liste's balance and price (IFNULL(BAKIYE, 0),
-- SATIS_FIAT1), so that the stored order is exactly theirs.
CREATE VIEW VW_STOKLISTESIRA AS
SELECT STOK_KODU, DEGER, KRITIK
FROM (SELECT s.STOK_KODU,
             CASE WHEN IFNULL(d.BAKIYE, 0) > 0 THEN IFNULL(d.BAKIYE, 0) * IFNULL(s.SATIS_FIAT1, 0) END AS DEGER,
             CASE WHEN s.ASGARI_STOK > 0 AND IFNULL(d.BAKIYE, 0) <= s.ASGARI_STOK THEN IFNULL(d.BAKIYE, 0) - s.ASGARI_STOK END AS KRITIK
      FROM TB_STOKSABIT s
      LEFT JOIN TB_STOKDEPO d
             ON d.STOK_KODU = s.STOK_KODU
            AND d.DEPO_KODU = IFNULL((SELECT a.DEPO_KODU FROM tb_ayarlar a ORDER BY a.ID LIMIT 1), 1))
WHERE DEGER IS NOT NULL OR KRITIK IS NOT NULL;
CREATE TRIGGER TR_STOKDEPO_LISTESIRA_EKLE AFTER INSERT ON TB_STOKDEPO
BEGIN
    DELETE FROM TB_STOKLISTESIRA WHERE STOK_KODU = NEW.STOK_KODU;
    INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK) SELECT * FROM VW_STOKLISTESIRA WHERE STOK_KODU = NEW.STOK_KODU;
END;
CREATE TRIGGER TR_STOKDEPO_LISTESIRA_SIL AFTER DELETE ON TB_STOKDEPO
BEGIN
    DELETE FROM TB_STOKLISTESIRA WHERE STOK_KODU = OLD.STOK_KODU;
    INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK) SELECT * FROM VW_STOKLISTESIRA WHERE STOK_KODU = OLD.STOK_KODU;
END;
CREATE TRIGGER TR_STOKDEPO_LISTESIRA_DEGISTIR AFTER UPDATE OF STOK_KODU, DEPO_KODU, BAKIYE ON TB_STOKDEPO
BEGIN
    DELETE FROM TB_STOKLISTESIRA WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU);
    INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK)
    SELECT * FROM VW_STOKLISTESIRA WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU);
END;
CREATE TRIGGER TR_STOKSABIT_LISTESIRA_EKLE AFTER INSERT ON TB_STOKSABIT
BEGIN
    DELETE FROM TB_STOKLISTESIRA WHERE STOK_KODU = NEW.STOK_KODU;
    INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK) SELECT * FROM VW_STOKLISTESIRA WHERE STOK_KODU = NEW.STOK_KODU;
END;
CREATE TRIGGER TR_STOKSABIT_LISTESIRA_SIL AFTER DELETE ON TB_STOKSABIT
BEGIN
    DELETE FROM TB_STOKLISTESIRA WHERE STOK_KODU = OLD.STOK_KODU;
END;
CREATE TRIGGER TR_STOKSABIT_LISTESIRA_DEGISTIR AFTER UPDATE OF STOK_KODU, SATIS_FIAT1, ASGARI_STOK ON TB_STOKSABIT
BEGIN
    DELETE FROM TB_STOKLISTESIRA WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU);
    INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK)
    SELECT * FROM VW_STOKLISTESIRA WHERE STOK_KODU IN (OLD.STOK_KODU, NEW.STOK_KODU);
END;
-- Another main warehouse changes every product's row: the table is written again.
CREATE TRIGGER TR_AYARLAR_LISTESIRA_EKLE AFTER INSERT ON tb_ayarlar
BEGIN
    DELETE FROM TB_STOKLISTESIRA;
    INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK) SELECT * FROM VW_STOKLISTESIRA ORDER BY STOK_KODU;
END;
CREATE TRIGGER TR_AYARLAR_LISTESIRA_SIL AFTER DELETE ON tb_ayarlar
BEGIN
    DELETE FROM TB_STOKLISTESIRA;
    INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK) SELECT * FROM VW_STOKLISTESIRA ORDER BY STOK_KODU;
END;
CREATE TRIGGER TR_AYARLAR_LISTESIRA_DEGISTIR AFTER UPDATE OF ID, DEPO_KODU ON tb_ayarlar
WHEN OLD.ID IS NOT NEW.ID OR OLD.DEPO_KODU IS NOT NEW.DEPO_KODU
BEGIN
    DELETE FROM TB_STOKLISTESIRA;
    INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK) SELECT * FROM VW_STOKLISTESIRA ORDER BY STOK_KODU;
END;

------------------------------------------------------------------------------------------
-- Salesman analyses
------------------------------------------------------------------------------------------

-- A salesman's invoice lines of a period by kind, with the product, quantity and net price:
-- his brand sales read this index alone (ap_PlsMarkaAnaliz).
CREATE INDEX IX_TBLSTHAR_PLASIYER ON TBLSTHAR (PLASIYER_KODU, STHAR_FTIRSIP, STHAR_TARIH, STOK_KODU, STHAR_GCMIK, STHAR_NF);
-- A salesman's account movements of a period with what his premiums and collection ratios read
-- (ap_PlasiyerPrim, ap_PlsOdemeAnalizi), from the index alone.
CREATE INDEX IX_TBLCAHAR_PLASIYERPRIM ON TBLCAHAR (PLASIYER_KODU, TARIH, HAREKET_TURU, BORC, ALACAK, SUBE_KODU, BELGE_NO, CARI_KOD,
                                                   VADE_TARIHI, ACIKLAMA);
-- An account's invoice lines of a period by kind, with the product, quantity and net price: its
-- brand sales read this index alone (ap_CariMarkaAnaliz, ap_CariMarkaAnalizDetay).
CREATE INDEX IX_TBLSTHAR_CARISATIS ON TBLSTHAR (STHAR_ACIKLAMA, STHAR_FTIRSIP, STHAR_TARIH, STOK_KODU, STHAR_GCMIK, STHAR_NF);
-- An account's searches in time order (the searches of a salesman's customers, ap_AramaSorgulama).
CREATE INDEX IX_ARAMA_KULLANICI ON TB_ARAMA (KULLID, ZAMANI);

-- The keys of the product codes, as the basket's quick entry compares a typed part number
-- (ap_HizliGirisBul): upper case with Turkish letters as Latin ones, without spaces, dots and
-- dashes. One index for the stock code, the maker code and the OEM numbers each.
CREATE INDEX IX_STOKSABIT_KODANAHTAR ON TB_STOKSABIT (REPLACE(REPLACE(REPLACE(af_EngChange(STOK_KODU), ' ', ''), '.', ''), '-', ''));
CREATE INDEX IX_STOKSABIT_URETICIANAHTAR ON TB_STOKSABIT (REPLACE(REPLACE(REPLACE(af_EngChange(URETICI_KODU), ' ', ''), '.', ''), '-', ''));
CREATE INDEX IX_STOKOEM_ANAHTAR ON TB_STOKOEM (REPLACE(REPLACE(REPLACE(af_EngChange(OEM_NO), ' ', ''), '.', ''), '-', ''));
