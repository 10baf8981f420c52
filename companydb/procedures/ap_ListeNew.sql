-- The catalogue view of the search: the rows and columns of ap_Liste with STOK_IMG, the
-- product's first picture. The parameters are ap_Liste's, in the same order.
CREATE PROCEDURE ap_ListeNew
    @METIN TEXT = '',
    @MARKA TEXT = '',
    @CARIKOD TEXT = '',
    @ANAGRUP TEXT = '',
    @ALTGRUP1 TEXT = '',
    @ALTGRUP2 TEXT = '',
    @ARACMARKA TEXT = '',
    @ARACMODEL TEXT = '',
    @MUADIL TEXT = '',
    @TAMAMLAYICI TEXT = '',
    @STOKDURUM TEXT = '',
    @KMP BIT = 0,
    @YENI BIT = 0,
    @ISPLASIYER BIT = 0
AS
EXEC ap_Liste @METIN, @MARKA, @CARIKOD, @ANAGRUP, @ALTGRUP1, @ALTGRUP2, @ARACMARKA, @ARACMODEL, @MUADIL,
              @TAMAMLAYICI, @STOKDURUM, @KMP, @YENI, @ISPLASIYER, 1;
