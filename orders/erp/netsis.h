#pragma once
// The Netsis ERP as the orders see it: the kernel, the company, a document (sales order or
// waybill) with its header and lines, the document number, the ERP's query object and its
// print object. Orders and waybills reach the ERP only through these objects; every failure
// raises NetsisHatasi carrying the ERP's own text, and the callers put it into the messages
// below. netsisKernelOlustur (erp/netsiskernel.h) makes the kernel that writes the ERP's own
// tables through Database.

#include "core/db/database.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <stdexcept>

// A failed ERP call; metin() is the ERP's text.
class NetsisHatasi : public std::runtime_error {
public:
    explicit NetsisHatasi(const QString& metin);
    QString metin() const { return m_metin; }

private:
    QString m_metin;
};

// The messages the callers show or raise for a failed ERP call, "%s" standing for the ERP's
// text (the NetsisMesaji helpers fill it in).
namespace netsismesaj {
inline constexpr QStringView kKernel = u"NetopenX ayarları bulunamıyor...%s"; // attention message, stop
inline constexpr QStringView kSirket = u"Netsis Hata : %s";                   // attention message
inline constexpr QStringView kNumara = u"Numara Alınamadı. Hata mesaji: %s";  // raised by GetFaturaNo
inline constexpr QStringView kBasim = u"Hata: %s";                            // attention message
inline constexpr QStringView kUyari = u"Netsis Uyari Mesajı: %s";             // any error of a transfer
inline constexpr QStringView kSiparisBasilamadi = u"Sipariş Basılamadı. Hata mesaji: %s";
inline constexpr QStringView kIrsaliyeBasilamadi = u"Irsaliye Basılamadı. Hata mesaji: %s";
inline constexpr QStringView kFaturaKaydedilemedi = u"Fatura Kaydedilemedi. Hata mesaji: %s";
} // namespace netsismesaj

// The message with the ERP's text in place of "%s".
QString NetsisMesaji(QStringView kalip, const QString& metin);

// The ERP's document types the program writes.
enum class NetsisBelgeTipi { SatisIrsaliyesi = 2, SatisSiparisi = 7 };

// The header of a document. Dates left invalid take the header date when the document is
// saved (the registration date takes the current time).
struct NetsisBelgeUst {
    QString belgeNo;  // FATIRS_NO, 15 characters
    QString cariKodu; // CARI_KODU
    QDateTime tarih;  // TARIH
    // The further dates: delivery date of the order lines (STHAR_TESTAR), the lines' movement
    // date (STHAR_TARIH), the payment date (ODEMETARIHI), the waybill date of waybill lines
    // (IRSALIYE_TARIH) and the registration time (KAYITTARIHI).
    QDateTime teslimTarihi;
    QDateTime fiiliTarih;
    QDateTime odemeTarihi;
    QDateTime irsaliyeTarihi;
    QDateTime kayitTarihi;
    bool kdvDahil = false;              // KDV_DAHILMI: the lines' prices include VAT
    QString plasiyerKodu;               // PLA_KODU
    QString projeKodu;                  // PROJE_KODU
    QString aciklama;                   // the reference, stored as ACIKLAMA (the company order number)
    std::array<QString, 14> ekAciklama; // ACIK1 .. ACIK14 of TBLFATUEK; ekAciklama[0] is ACIK1
    double nakliyeTutari = 0;           // transport amount (FAT_ALTM1)
    QString ozelKod;                    // the one-letter flag, stored as KOD2
    // Set by the ERP: the branch the company was opened for, and the condition of the account
    // with its payment days (the first condition step).
    int subeKodu = 0;
    QString kosulKodu;
    int odemeGunu = 0;

    QString& ACIK(int n) { return ekAciklama.at(size_t(n - 1)); } // n = 1 .. 14
    const QString& ACIK(int n) const { return ekAciklama.at(size_t(n - 1)); }
};

// A line of a document. A new line takes the ERP's defaults from the stock card: the VAT
// rate, the currency type and currency price of its sales price, and (while the document's
// first flag holds) its sales price as the gross price.
struct NetsisKalem {
    QString stokKodu;
    double miktar = 0;               // STHAR_GCMIK
    double brutFiyat = 0;            // STHAR_BF
    double netFiyat = 0;             // STHAR_NF; 0: computed from the gross price and the discounts
    double kdvOrani = 0;             // STHAR_KDV
    std::array<double, 6> iskonto{}; // discount rates 1 .. 6 in percent
    int depoKodu = 0;                // DEPO_KODU
    QString aciklama;                // EKALAN1
    QString projeKodu;               // PROJE_KODU
    QString siparisNo;               // the order a waybill line delivers (STHAR_SIPNUM)
    int siparisKalemKey = 0;         // the order line it delivers (STRA_SIPKONT)
    int odemeGunu = 0;               // STHAR_ODEGUN
    QDateTime vadeTarihi;            // VADE_TARIHI
    int dovizTipi = 0;               // the ERP's integer default: currency type of the price (STHAR_DOVTIP)
    int fiyatDovizTipi = 0;          // the second integer field (STRA_FIYATDOVTIP)
    double dovizFiyati = 0;          // the ERP's floating-point default: currency price (STHAR_DOVFIAT)
};

// The company, opened by NetsisKernel::SirketCreate.
class NetsisSirket {
public:
    virtual ~NetsisSirket() = default;
    virtual void SirketClose() = 0;
};

// A document being written.
class NetsisBelge {
public:
    virtual ~NetsisBelge() = default;
    virtual NetsisBelgeTipi tip() const = 0;
    // The next number of the series for this document type (the series followed by its
    // counter, 15 characters); raises for a series the ERP does not have or has used up.
    virtual QString YeniNumara(const QString& seri) = 0;
    virtual NetsisBelgeUst& Ust() = 0;
    virtual NetsisKalem& YeniKalem(const QString& stokKodu) = 0;
    // Line i (from 0), and the same line as the account's condition prices it (payment days
    // and due date from the condition found by the first condition step).
    virtual NetsisKalem& Kalem(int i) = 0;
    virtual NetsisKalem KosulluKalem(int i) = 0;
    virtual int kalemSayisi() const = 0;
    // The condition steps: the first finds the account's condition (the header's condition
    // code and payment days), the second gives the lines written so far its payment terms.
    virtual void KosulBul() = 0;
    virtual void KosulUygula() = 0;
    // First flag: new lines take the stock card's sales price as their gross price (true until
    // set). Second flag: the document is saved without the account's condition (false until
    // set); otherwise a save without the condition steps still finds and records it.
    virtual void setFiyatListesi(bool acik) = 0;
    virtual bool fiyatListesi() const = 0;
    virtual void setKosulsuz(bool acik) = 0;
    virtual bool kosulsuz() const = 0;
    // Writes the document (one transaction; on the embedded database a savepoint inside the
    // transaction open on the company connection): the header, its explanations and the
    // lines, a line without a net price getting its gross price less its discounts, and the
    // totals. A waybill line that delivers an order line counts as delivered there. Nothing
    // is written when it fails. Afterwards Ust().belgeNo is the number it was saved with.
    virtual void Kaydet() = 0;
};

// The ERP's query object: runs statements on the ERP database. Values that come from outside
// go into :NAME parameters, never into the text.
class NetsisSorgu {
public:
    virtual ~NetsisSorgu() = default;
    virtual void Ac(const QString& sql, const Params& params = {}) = 0;
    virtual bool Bos() const = 0;                                            // the opened statement gave no row
    virtual QString FieldByName(const QString& alan) const = 0;              // of the first row; empty when none
    virtual int Calistir(const QString& sql, const Params& params = {}) = 0; // rows affected
};

// The ERP's print object: prints a saved document.
class NetsisBasim {
public:
    virtual ~NetsisBasim() = default;
    virtual void Yazdir(NetsisBelgeTipi tip, const QString& belgeNo, const QString& cariKodu) = 0;
};

class NetsisKernel {
public:
    virtual ~NetsisKernel() = default;
    // Opens the company (vtTipi 0: SQL Server) for a branch as the ERP user. The database
    // login of the ERP's own settings (vtKullanici, vtParola) is not used: the ERP user's own
    // login is checked.
    virtual std::unique_ptr<NetsisSirket> SirketCreate(int vtTipi, const QString& sirket, const QString& vtKullanici,
                                                       const QString& vtParola, const QString& kullanici, const QString& parola,
                                                       int subeKodu) = 0;
    virtual std::unique_ptr<NetsisBelge> YeniBelge(NetsisSirket& sirket, NetsisBelgeTipi tip) = 0;
    virtual std::unique_ptr<NetsisSorgu> YeniSorgu(NetsisSirket& sirket) = 0;
    virtual std::unique_ptr<NetsisBasim> YeniBasim(NetsisSirket& sirket) = 0;
    // Releases the kernel; its errors are ignored.
    virtual void KernelClose() noexcept = 0;
};

// The next number of a document, with the callers' message: raises NetsisHatasi
// "Numara Alınamadı. Hata mesaji: <ERP text>".
QString GetFaturaNo(NetsisBelge& belge, const QString& seri);
