#pragma once
// The stock movements of a product in one ERP year: all of them ("Stok Hareket") or those of
// one account ("Cari Bazda Stok Hareket"), under the product's code or its previous one, and
// which movements a user may open in the detail window. No widgets here: the movement
// windows copy their boxes into this class and show what it reads.

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class TProgramUser;
class TProperties;

// One item of the year box "Yıl": the year shown and the ERP company that holds it.
struct HareketYili {
    QString yil;
    QString sirket;
};

// The sums of a movement list's footer.
struct HareketToplamlari {
    double giris = 0;  // CLC_GIRIS_MIK
    double cikis = 0;  // CLC_CIKIS_MIK
    double bakiye = 0; // BAKIYE: in minus out
    double tutar = 0;  // tutar, iskonto_yapilmis_tutar, kdv_tutar (account movements)
    double iskontoluTutar = 0;
    double kdvTutar = 0;
};

class TStokHareket {
public:
    enum class Tur { Tum, Cari };

    TStokHareket(Database& db, const TProgramUser& user, const TProperties& p, Tur tur);

    static QString TumHareketMetni();  // "EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"
    static QString CariHareketMetni(); // "EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU"

    Tur tur() const { return m_tur; }
    // The product the window was opened for (fStokKodu, fStokAdi) and its previous code.
    void setUrun(const QString& stokKodu, const QString& stokAdi);
    QString stokKodu() const { return m_stokKodu; }
    QString stokAdi() const { return m_stokAdi; }
    QString oncekiKod() const { return m_oncekiKod; }

    // The years, newest first (TB_STOKTABLO).
    QList<HareketYili> Yillar();
    // "Önceki Kodu" of the product; empty when it has none.
    QString OncekiKoduOku();

    // The accounts of the account box: those sharing the session's account group (AyniCari),
    // or only the session's account when the group gives none. The session's account first.
    QStringList Cariler();
    // The account box is a choice among these: an account not on the list is never queried.
    bool cariIzinli(const QString& cariKod) const { return m_cariler.contains(cariKod, Qt::CaseInsensitive); }

    // fGercekKod: true queries with the product's code, false with its previous code.
    bool gercekKod() const { return m_gercekKod; }
    QString kullanilanKod() const { return m_gercekKod ? m_stokKodu : m_oncekiKod; }
    // "Önceki kodu ile sorgula": nothing without a previous code (false); otherwise the code in
    // use switches and true is returned (the window queries again).
    bool OncekiKodDegistir();

    // The movements of the code in use in the year of that company: all of them, or those of
    // the account (the account must be one of Cariler(), else the result is empty).
    ResultSet Hareketler(const QString& sirket, const QString& cariKod = QString());

    // The salesman filter of the statements: CariPlasiyerKodu, or null when it is empty.
    QVariant plasiyerFiltresi() const;
    // A double-click opens the detail window: for a salesman, on an open list with rows.
    bool detayAcilir(bool listeAcik, int satirSayisi) const;
    // A movement that brought goods in (STHAR_GCKOD "G") is drawn with StyleStokGiris.
    static bool girisHareketi(const QString& gcKod) { return gcKod.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0; }
    // Columns "Kdv'li Fiyat", "Döviz Tipi" and "Döviz Fiyat" are hidden in the Kelbrin edition.
    bool dovizKolonlariGizli() const;

    static HareketToplamlari Toplamlar(const ResultSet& rs);

private:
    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Tur m_tur;
    QString m_stokKodu, m_stokAdi, m_oncekiKod;
    QStringList m_cariler;
    bool m_gercekKod = true;
};
