#pragma once
// The ERP kernel that writes the ERP's own tables through Database: a sales order (type 7,
// stored with FTIRSIP '6') as TBLSIPAMAS with TBLSIPATRA lines, a waybill (type 2, stored
// '3') as TBLFATUIRS with TBLSTHAR lines, both with their TBLFATUEK explanations; document
// numbers from the series of TBLERPSERI, taken atomically.
//
// Which connection: the kernel writes through the connection it is given.
//  * On the embedded database that is the company connection (the ERP tables live in the
//    company file; a second connection would wait on the company connection's write lock).
//    The company is checked against TBLERPSIRKET and the user against TBLERPKULLANICI; a
//    saved document is a savepoint inside whatever transaction is open, so a transfer that
//    rolls back its company transaction takes the document with it.
//  * On SQL Server it is the ERP database connection (dbNetsis). Opening the company logs in
//    to that server's company database with the ERP user's own login, which the server
//    checks; the documents are saved on that connection, one transaction each.

#include "orders/erp/netsis.h"

#include <QHash>
#include <QString>

#include <memory>

class Database;
class ErpBelgeYazici;

// The names of the operations, for fault injection.
namespace netsisislem {
inline constexpr QStringView KernelCreate = u"KernelCreate";
inline constexpr QStringView SirketCreate = u"SirketCreate";
inline constexpr QStringView SirketClose = u"SirketClose";
inline constexpr QStringView YeniBelge = u"YeniBelge";
inline constexpr QStringView GetFaturaNo = u"GetFaturaNo";
inline constexpr QStringView YeniKalem = u"YeniKalem";
inline constexpr QStringView Kalem = u"Kalem";
inline constexpr QStringView KosulluKalem = u"KosulluKalem";
inline constexpr QStringView KosulBul = u"KosulBul";
inline constexpr QStringView KosulUygula = u"KosulUygula";
inline constexpr QStringView Kaydet = u"Kaydet";
inline constexpr QStringView YeniSorgu = u"YeniSorgu";
inline constexpr QStringView SorguAc = u"SorguAc";
inline constexpr QStringView SorguCalistir = u"SorguCalistir";
inline constexpr QStringView YeniBasim = u"YeniBasim";
inline constexpr QStringView SiparisBas = u"SiparisBas";
} // namespace netsisislem

// What the kernel is made with.
struct NetsisAyarlari {
    // The connection the ERP is reached through (see above); none, or a closed one, means the
    // ERP is not configured and the kernel cannot be made.
    Database* baglanti = nullptr;
    // The printer of the print object; without one, printing fails with the ERP's text.
    ErpBelgeYazici* yazici = nullptr;
    // Fault injection: an operation named here (netsisislem) fails with the given text
    // instead of doing its work, in every kernel made with these settings afterwards.
    QHash<QString, QString> hatalar;

    void hataEkle(QStringView islem, const QString& metin) { hatalar.insert(islem.toString(), metin); }
};

// The kernel (the ERP's KernelCreate). Raises NetsisHatasi when the ERP is not configured;
// the caller shows NetsisMesaji(netsismesaj::kKernel, text).
std::unique_ptr<NetsisKernel> netsisKernelOlustur(const NetsisAyarlari& ayarlar);
