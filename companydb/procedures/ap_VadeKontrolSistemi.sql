-- The overdue debt of an account (S1): what the account still owes of the debts that fell due
-- more than @VADE days ago. Payments settle the oldest debts first, so it is the debit of those
-- movements less every credit of the account (from the totals the movement triggers keep),
-- never below 0.
CREATE PROCEDURE ap_VadeKontrolSistemi
    @CARIKOD TEXT,
    @VADE INTEGER = 0
AS
SELECT ROUND(MAX(0, IFNULL((SELECT SUM(h.BORC) FROM TBLCAHAR h
                             WHERE h.CARI_KOD = @CARIKOD AND IFNULL(h.BORC, 0) > 0
                               AND date(IFNULL(h.VADE_TARIHI, h.TARIH)) < date('now', 'localtime', '-' || IFNULL(@VADE, 0) || ' days')), 0)
                    - IFNULL((SELECT t.ALACAK FROM TB_CARIHAREKET_TOPLAM t WHERE t.CARI_KOD = @CARIKOD), 0)), 2) AS S1;
