-- The debt of an account by month: its open items (ap_AcikKalemHesapla) summed per month of
-- their due date, the earliest first. SURE names the month ("Mart 2026"; "Tarihsiz" for what
-- has no date), BORCT the amount due in it; together they make the account's debt. An account
-- that owes nothing has no rows.
CREATE PROCEDURE ap_GetAylikBorc
    @CARIKOD TEXT
AS
EXEC ap_AcikKalemHesapla @CARIKOD, NULL, 0;
SELECT CASE WHEN ay IS NULL THEN 'Tarihsiz'
            ELSE CASE CAST(SUBSTR(ay, 6, 2) AS INTEGER)
                     WHEN 1 THEN 'Ocak' WHEN 2 THEN 'Şubat' WHEN 3 THEN 'Mart' WHEN 4 THEN 'Nisan'
                     WHEN 5 THEN 'Mayıs' WHEN 6 THEN 'Haziran' WHEN 7 THEN 'Temmuz' WHEN 8 THEN 'Ağustos'
                     WHEN 9 THEN 'Eylül' WHEN 10 THEN 'Ekim' WHEN 11 THEN 'Kasım' ELSE 'Aralık' END
                 || ' ' || SUBSTR(ay, 1, 4) END AS SURE,
       kurus / 100.0 AS BORCT
FROM (SELECT SUBSTR(VADE, 1, 7) AS ay, SUM(KURUS) AS kurus FROM temp.acik_kalem GROUP BY SUBSTR(VADE, 1, 7)) m
ORDER BY ay IS NOT NULL, ay;
