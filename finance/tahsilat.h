#pragma once
// Visits and collections. TTahsilat is the logic of the visit and collection form of one
// account and one day (TfrmTahsilat): the day's visit row of TB_ZIYARET (arrival, departure,
// notes), the day's collections of TB_TAHSILATLISTESI with their count, total and weighted
// average due date, saving and deleting a collection, and the visit saved when the form
// closes. TTahsilatListesi reads the salesman page's collection list (ap_ZiyaretListesi).
// Collections and new visits are always dated with the day of entry.

#include "core/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class TProgramUser;
class Ui;

// The visit row of the form.
struct ZiyaretSatiri {
    // Browsing a saved row, a saved row the user changed, or a new row not saved yet.
    enum Durum { Gozatma, Duzenleme, Yeni };
    Durum durum = Yeni;
    qint64 INCKEYNO = 0; // key of a saved row
    QString cari_kod;
    QDate tarih;
    QDateTime giristarih; // arrival
    QDateTime cikistarih; // departure
    QString notlar;
};

class TTahsilat {
public:
    // The collection types of cmbYapilanTahsilatSekli, by index: "Nakit", "Çek", "Senet",
    // "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman".
    static const char* const kTahsilatSekilleri[7];
    static constexpr int kCek = 1;
    static constexpr int kSenet = 2;
    // TL_NOT holds up to this many characters.
    static constexpr int kNotUzunlugu = 200;

    // The user chooses the due date for "Çek" and "Senet" (and with no type selected, -1);
    // every other type is due on the day of entry.
    static bool VadeSecilir(int sekil);
    static bool VadeSecilir(const QString& sekil);

    TTahsilat(Database& db, const TProgramUser& user, Ui& ui);

    // The form is shown for an account and a day: the day's visit (a new row dated today, with
    // arrival and departure now, when the day has none) and the day's collections.
    void Ac(const QString& cariKod, const QDate& tarih);
    // The day's collections read again; the status bar follows when there are rows.
    void TahsilatlariYukle();

    const QString& cariKod() const { return m_cariKod; }
    const QDate& tarih() const { return m_tarih; }
    const ZiyaretSatiri& ziyaret() const { return m_ziyaret; }
    // The user changed the departure time or the notes of the visit.
    void setCikisTarihi(const QDateTime& cikis);
    void setNotlar(const QString& notlar);

    // "btnKaydet". An amount of exactly 0 ends silently (the form puts the focus on the
    // amount box); negative amounts are corrections and are saved. A due date that is not a
    // valid date, or one before today for "Çek" and "Senet", is refused with a message. The
    // note is cut to kNotUzunlugu characters. A saved collection is dated today and reloads
    // the day's collections.
    enum class Kayit { Kaydedildi, TutarSifir, Reddedildi };
    Kayit TahsilatKaydet(const QString& sekil, const QDate& vade, double miktar, const QString& notlar);

    // "Kayıt Sil" on a row of the day's collections: asks for confirmation and deletes it,
    // then reads the collections again (also when the delete fails, whose error goes on to the
    // caller). True when a row was deleted.
    bool KayitSil(int satir);

    // The form closes (never refused): a new visit is saved when the day has collections,
    // otherwise only when the user says so; a changed saved visit is saved without asking.
    // True when the visit was written. A second call does nothing.
    bool Kapat();

    // The day's collections: the list is open once the form has been shown.
    bool tahsilatAcik() const { return m_acik; }
    const ResultSet& tahsilatlar() const { return m_tahsilatlar; }

    // The seven panels of the status bar stALt: "Ortalama Vade", the average due date,
    // "Toplam", the total, "Belge Adedi", the number of collections, and an empty one.
    const QStringList& durumPanelleri() const { return m_paneller; }

    // Whole days from today to a due date, the part of a day truncated toward zero.
    static int GunFarki(const QDate& bugun, const QDateTime& vade);
    // The weighted days over the total, both in kuruş, rounded to the nearest whole day with
    // halves to the even neighbour; nothing when the total is 0.
    static std::optional<int> OrtalamaGun(qint64 agirlikliKurus, qint64 toplamKurus);

private:
    void durumHesapla();
    void ziyaretKaydet();

    Database& m_db;
    const TProgramUser& m_user;
    Ui& m_ui;
    QString m_cariKod;
    QDate m_tarih;
    ZiyaretSatiri m_ziyaret;
    ResultSet m_tahsilatlar;
    QStringList m_paneller;
    bool m_acik = false;
    bool m_kapandi = false;
};

// The collection list of the salesman page ("Getir"): one row per account and day of the range
// with PLASIYER_KODU, TARIH, CARI_KOD, CARI_ISIM, IL, ILCE and TAHSILAT, for the session's
// salesman filter.
class TTahsilatListesi {
public:
    TTahsilatListesi(Database& db, const TProgramUser& user) : m_db(db), m_user(user) {}
    ResultSet Getir(const QDate& bas, const QDate& bit);

private:
    Database& m_db;
    const TProgramUser& m_user;
};
