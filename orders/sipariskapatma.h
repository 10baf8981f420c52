#pragma once
// Closing open ERP order balances: the closing dialog by order or account ("Sipariş Kapatma",
// TfrmSiparisKapatma) and by brand (TfrmMarkaSiparisKapatma). What the dialogs check, fetch and
// close; no widgets (the dialogs are sipariskapatmaformu.h).
//
// A line is closed in the ERP through the kernel's query object: the order line is marked
// closed (STHAR_HTUR 'K') and the movements that deliver it follow (STHAR_SIP_TURU 'K'); when
// the lines came from the balance requests, the line's request is closed as well. Each line is
// closed on its own: a failure stops the run, and the lines closed before it stay closed. The
// failure is raised as "Netsis Uyari Mesajı: <ERP text>" for the program's error window.

#include "core/db/database.h"
#include "orders/acikkalem.h"
#include "orders/erp/netsiskernel.h"

#include <QList>
#include <QString>
#include <QStringList>

class TProgramUser;
class TProperties;
class Ui;

class TSiparisKapatma {
public:
    TSiparisKapatma(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp);

    // The branches of "Şube Kodu", the first one chosen.
    QStringList Subeler();

    // "Sipariş No": a customer order of the ERP with that number exists.
    bool SiparisVar(const QString& belgeNo);
    // "Cari Kodu": the account exists.
    static QString CariSorgusu() {
        return QStringLiteral("SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD");
    }
    bool CariVar(const QString& cariKodu);
    // "Marka": the brand as the brand list has it, empty when there is none. The typed text is
    // looked up as the old code page fonts write it (TurkceCevir) and, failing that, as typed,
    // so that brands with Turkish letters are found either way.
    static QString MarkaSorgusu() { return QStringLiteral("SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA"); }
    QString Marka(const QString& yazilan);

    // "Stokları Getir" of the closing dialog: by order number when one is given, else by
    // account (the lines of the account's open "IPTAL" requests when talepten). Neither given:
    // false, and the focus goes to "Cari Kodu".
    bool Getir(const QString& belgeNo, const QString& cariKodu, bool talepten, int subeKodu, ResultSet& sonuc);
    // "Stokları Getir" of the brand closing: the brand's open lines of every account.
    ResultSet MarkaGetir(const QString& marka, int subeKodu);

    // A line chosen for closing, as the list shows it.
    struct Satir {
        QString fisNo;    // FISNO
        QString stokKodu; // STOK_KODU
        int sipKont = 0;  // STRA_SIPKONT
        QString cariKodu; // STHAR_ACIKLAMA
        qint64 talep = 0; // INC_KEY_NO of its balance request; 0 without one
    };
    static Satir SatirOku(const Row& r);

    enum class Sonuc {
        ListeBos,   // the list is open but empty: focus the first code
        Secilmedi,  // nothing selected: told so
        Vazgecildi, // the question was answered "no"
        Durdu,      // the ERP kernel could not be made: told so
        Kapatildi   // every selected line closed: told so; the dialog is emptied
    };
    // "Siparişleri Kapat" over the selected lines (in their order). listeAcik: a list was
    // fetched; talepten: "Sipariş Bakiye İşlemlerindekini getir" is ticked (the lines'
    // requests are closed too). marka: the brand closing's empty-selection message.
    Sonuc Kapat(const QList<Satir>& secili, bool listeAcik, int satirSayisi, bool talepten, int subeKodu, bool marka = false);

    // The ERP settings each run makes its kernel with (tests inject the ERP's faults here).
    NetsisAyarlari& erpAyarlari() { return m_erp; }

private:
    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    NetsisAyarlari m_erp;
};
