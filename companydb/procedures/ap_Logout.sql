-- Closes the connection log row that the sign-in returned as BAGLANTIID. Unknown or already
-- closed ids change nothing.
CREATE PROCEDURE ap_Logout
    @ID INTEGER
AS
UPDATE TB_BAGLANTILOG SET CIKIS_ZAMANI = GETDATE()
 WHERE BAGLANTIID = CAST(@ID AS INTEGER) AND CIKIS_ZAMANI IS NULL;
