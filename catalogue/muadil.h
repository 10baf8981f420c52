#pragma once
// Equivalent and complementary products without their screens: the equivalents of a group for
// the account being worked for (ap_MuadilStok) and the order of an equivalent into tb_sepet;
// the complement groups of a product and the member list that the search reads; the upkeep of
// the equivalence groups (MUADILID of TB_STOKSABIT) and of the complement groups
// (tb_tamamlayici_urun, tb_tamamlayici_urundetay) with their checks. Every change of more than
// one row runs in one transaction, so a refused or failed change leaves the tables as they were.

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TProgramUser;
class TProperties;
class Ui;

// Which stock columns the grid that opens the equivalents window shows, and the captions of
// the search grid's balance columns; the window shows its own columns alike.
struct MuadilGorunumu {
    bool fStokDurumVisible = true;
    bool fStokDurum1Visible = false;
    bool fStokDurum2Visible = false;
    bool fStokBakiyeVisible = false;
    bool fStokBakiye1Visible = false;
    bool fStokBakiye2Visible = false;
    bool fstokDurumFVisible = false;
    bool koliAdetVisible = true; // the search grid's package column
    QString fStokBakiyeCaption, fStokBakiye1Caption, fStokBakiye2Caption;
};

namespace muadil {

// Texts shown by the equivalents and complements.
QString MinimumKatMesaji();
// The whole-number ceiling of the quantity is a multiple of the ceiling of the minimum; a
// minimum of 0 or less does not restrict.
bool MinimumKati(double miktar, double minSiparis);
// The member list of a complement group as the search takes it: " (" + each code converted
// with TurkceCevir and quoted as an SQL text (inner quotes doubled), separated by "," + ")".
QString TamamlayiciListesi(const QStringList& kodlar);

} // namespace muadil

// The equivalents window's and the complement list's work.
class TMuadil {
public:
    TMuadil(Database& db, TProgramUser& user, const TProperties& p, Ui& ui);

    // "EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER" for the group number.
    ResultSet MuadilStok(const QString& muadilId);

    enum class Siparis {
        Yazildi,    // the basket line is written
        MiktarOdak, // refused: the focus goes back to the quantity
    };
    // Orders an equivalent: the minimum multiple (message), a quantity below 1 (silence), then
    // the account's basket line of the code is written with this quantity: a new line, or the
    // old line's quantity replaced, keeping its extra discount, note and special price. None of
    // the add dialog's questions are asked.
    Siparis SiparisVer(const QString& stokKodu, double miktar, double minSiparis);
    // The window closes after an order unless the setting lets several equivalents be ordered
    // in one visit.
    bool siparisSonrasiKapanir() const;

    // The complement groups of a product (vw_tamamlayici_grupstok).
    ResultSet TamamlayiciGruplari(const QString& stokKodu);
    // The member codes of a complement group.
    QStringList GrupUyeleri(qint64 tamamlayiciId);

private:
    Database& m_db;
    TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
};

// The upkeep of the equivalence groups (the window "Muadil Stok Tanımlama").
class TStokMuadil {
public:
    TStokMuadil(Database& db, Ui& ui);

    // The suppliers of cmbMarka (ap_Marka).
    QStringList Markalar();
    // "EXEC ap_HizliStok :METIN,:MARKA,:MUADILID", streamed (the first rows read).
    struct Sonuc {
        ResultSet satirlar;
        std::unique_ptr<ResultStream> akis;
    };
    Sonuc Bul(const QString& metin, const QString& marka, const QString& muadilId);

    // "Seçilenleri Muadil yap": after the question, the selected products get the next group
    // number. Refused with a message: fewer than two products, or products that already make
    // up one group. A group that the change leaves with a single product is dissolved too.
    // True when the tables changed.
    bool MuadilYap(const QStringList& kodlar);
    // "Seçilenleri Muadilden Çıkar": after the question, the selected products leave their
    // groups; a product left alone in its group leaves it as well. Refused with a message when
    // none of them is in a group. True when the tables changed.
    bool MuadildenCikar(const QStringList& kodlar);

private:
    // Sets a group with no more than one product to 0; returns the products released.
    QStringList tekKalanlariCoz(const QList<qint64>& gruplar);
    QList<qint64> gruplari(const QStringList& kodlar);

    Database& m_db;
    Ui& m_ui;
};

// The upkeep of the complement groups (the window "Tamamlayıcı Grup Stok Tanımlama").
class TTamamlayiciTanim {
public:
    TTamamlayiciTanim(Database& db, Ui& ui);

    // "SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama".
    ResultSet Gruplar();
    // The members of a group with their product names (empty for a code the cards lack).
    struct Uye {
        qint64 inckeyno = 0;
        QString stokKodu;
        QString stokAdi;
    };
    QList<Uye> Uyeler(qint64 tamamlayiciId);

    // Writes a group's name: a new group when id is 0 (its new id is returned), else the group
    // id. A name left empty is not saved (silently): 0 is returned.
    qint64 GrupKaydet(qint64 id, const QString& aciklama);
    // Deletes a group and its members after "Kayıt silinecek eminmisiniz....". True when deleted.
    bool GrupSil(qint64 id);
    // Writes a member (inckeyno 0: a new member) of a group. An empty code is not saved
    // (silently); a group not saved yet gives "Tamamlayıcı Grubunu tanımlamalısınız..."; a code
    // the cards lack, or one the group has already, is refused with a message. True when saved.
    bool UyeKaydet(qint64 tamamlayiciId, qint64 inckeyno, const QString& stokKodu);
    // Deletes a member after "Kayıt silinecek eminmisiniz....". True when deleted.
    bool UyeSil(qint64 inckeyno);

    static QString GrupYokMesaji();
    static QString StokYokMesaji(const QString& stokKodu);
    static QString UyeVarMesaji(const QString& stokKodu);
    static QString SilmeSorusu();

private:
    Database& m_db;
    Ui& m_ui;
};
