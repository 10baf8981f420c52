-- The open items of accounts, for the aging lists and the monthly debt: what is left of the
-- debits after the credits have paid the oldest ones first (FIFO).
--
-- A movement counts with its net amount BORC - ALACAK (NULL as 0, a negative amount with its
-- sign): a positive net is a debit, a negative one a credit. Paying the oldest debits first
-- leaves open exactly the newest debits that make up the balance, so the balance (from the
-- totals the movement triggers keep, TB_CARIHAREKET_TOPLAM) is covered by walking the account's
-- debits from the newest back through IX_TBLCAHAR_CARI, each taking what it can of what is left,
-- until the balance is covered. The walk reads only the movements since the oldest open item,
-- never the account's whole history nor another account's. Amounts are counted in whole kuruş,
-- so the open items add up to the balance exactly. What the debits cannot cover (movements
-- without a date, which the walk does not reach) is one item without a date, the oldest of all.
-- An account whose balance is 0 or less has no open items.
--
-- Accounts: @CARIKOD (@BOLGE 0), or every customer of the salesman @PLASIYERKODU (@BOLGE 1;
-- NULL: every customer). The items stay in temp.acik_kalem of the connection:
--   CARI_KOD, SIRA (1 the newest), INCKEYNO, TARIH, VADE (due date: VADE_TARIHI, else the date),
--   BELGE_NO, ACIKLAMA, KURUS (open amount in kuruş), GUN (days past due today, NULL for the
--   item without a date).
CREATE PROCEDURE ap_AcikKalemHesapla
    @CARIKOD TEXT = NULL,
    @PLASIYERKODU TEXT = NULL,
    @BOLGE BIT = 0
AS
CREATE TEMP TABLE IF NOT EXISTS acik_kalem (
    CARI_KOD TEXT COLLATE NOCASE, SIRA INTEGER, INCKEYNO INTEGER, TARIH DATETIME, VADE DATETIME, BELGE_NO TEXT,
    ACIKLAMA TEXT, KURUS INTEGER, KALAN INTEGER, GUN INTEGER
);
DELETE FROM temp.acik_kalem;
INSERT INTO temp.acik_kalem (CARI_KOD, SIRA, INCKEYNO, TARIH, VADE, BELGE_NO, ACIKLAMA, KURUS, KALAN)
WITH RECURSIVE
hesap (CARI_KOD, KALAN) AS (
    SELECT c.CARI_KOD, CAST(ROUND((IFNULL(t.BORC, 0) - IFNULL(t.ALACAK, 0)) * 100) AS INTEGER)
    FROM TB_CARISABIT c LEFT JOIN TB_CARIHAREKET_TOPLAM t ON t.CARI_KOD = c.CARI_KOD
    WHERE IFNULL(@BOLGE, 0) = 0 AND c.CARI_KOD = @CARIKOD
    UNION ALL
    SELECT c.CARI_KOD, CAST(ROUND((IFNULL(t.BORC, 0) - IFNULL(t.ALACAK, 0)) * 100) AS INTEGER)
    FROM TB_CARISABIT c LEFT JOIN TB_CARIHAREKET_TOPLAM t ON t.CARI_KOD = c.CARI_KOD
    WHERE IFNULL(@BOLGE, 0) <> 0 AND @PLASIYERKODU IS NOT NULL AND c.PLASIYER_KODU = @PLASIYERKODU
    UNION ALL
    SELECT c.CARI_KOD, CAST(ROUND((IFNULL(t.BORC, 0) - IFNULL(t.ALACAK, 0)) * 100) AS INTEGER)
    FROM TB_CARISABIT c LEFT JOIN TB_CARIHAREKET_TOPLAM t ON t.CARI_KOD = c.CARI_KOD
    WHERE IFNULL(@BOLGE, 0) <> 0 AND @PLASIYERKODU IS NULL
),
-- Each step takes the next older debit of the account (the key of IX_TBLCAHAR_CARI below the
-- last one) while some of the balance is left.
yuru (CARI_KOD, SIRA, INCKEYNO, TARIH, VADE, BELGE_NO, ACIKLAMA, KURUS, KALAN) AS (
    SELECT CARI_KOD, 0, 0, '9999-12-31', NULL, NULL, NULL, 0, KALAN FROM hesap WHERE KALAN > 0
    UNION ALL
    SELECT y.CARI_KOD, y.SIRA + 1, h.INCKEYNO, h.TARIH, IFNULL(h.VADE_TARIHI, h.TARIH), h.BELGE_NO, h.ACIKLAMA,
           MIN(CAST(ROUND((IFNULL(h.BORC, 0) - IFNULL(h.ALACAK, 0)) * 100) AS INTEGER), y.KALAN),
           y.KALAN - MIN(CAST(ROUND((IFNULL(h.BORC, 0) - IFNULL(h.ALACAK, 0)) * 100) AS INTEGER), y.KALAN)
    FROM yuru y
    JOIN TBLCAHAR h ON h.INCKEYNO = (
        SELECT x.INCKEYNO FROM TBLCAHAR x INDEXED BY IX_TBLCAHAR_CARI
        WHERE x.CARI_KOD = y.CARI_KOD AND (x.TARIH, x.INCKEYNO) < (y.TARIH, y.INCKEYNO)
          AND ROUND((IFNULL(x.BORC, 0) - IFNULL(x.ALACAK, 0)) * 100) > 0
        ORDER BY x.TARIH DESC, x.INCKEYNO DESC LIMIT 1)
    WHERE y.KALAN > 0
)
SELECT CARI_KOD, SIRA, INCKEYNO, TARIH, VADE, BELGE_NO, ACIKLAMA, KURUS, KALAN FROM yuru;
-- What the debits did not cover: one item without a date, after the oldest walked.
INSERT INTO temp.acik_kalem (CARI_KOD, SIRA, INCKEYNO, TARIH, VADE, BELGE_NO, ACIKLAMA, KURUS, KALAN)
SELECT CARI_KOD, MAX(SIRA) + 1, NULL, NULL, NULL, '', 'ÖNCEKİ BAKİYE', MIN(KALAN), 0
FROM temp.acik_kalem GROUP BY CARI_KOD HAVING MIN(KALAN) > 0;
DELETE FROM temp.acik_kalem WHERE SIRA = 0;
UPDATE temp.acik_kalem
SET GUN = CAST(julianday(date(GETDATE())) - julianday(date(VADE)) AS INTEGER)
WHERE VADE IS NOT NULL;
