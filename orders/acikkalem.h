#pragma once
// Open ERP order lines: the undelivered remainders (balances) of the customers' ERP sales
// orders, as the closing dialogs and the waybill dialog select them, and the small statements
// those dialogs share (branches, the order header lookup, the order's explanations, closing a
// line in the ERP, closing a balance request, removing the temporary order line). No widgets.
//
// A line is open while all of these hold: it is on the chosen branch; it is a customer line
// still marked open (STHAR_HTUR 'H', STHAR_GCKOD 'C'); its header is not being updated
// (UPDATE_KODU 'Y') and is not of type 1 or 3; the line is not marked 'P' (C_YEDEK6); and
// something is still to deliver (quantity or free goods, by the second unit when L_YEDEK9 is -1).
// Every selection returns every TBLSIPATRA column, the header's TIPI, KOD2 and ACIKLAMA (the
// company order number), the product's name, maker code and brand, and
//   TESLIMMIK    delivered (FIRMA_DOVTUT)
//   KALANMIK     open (STHAR_GCMIK - FIRMA_DOVTUT)
//   BAKIYE       the stock balance of the main warehouse
//   KESILECEKMIK what can be shipped now: the smaller of the open quantity and the balance
//   STHAR_SATISK1 the first discount in percent (it is stored as percent / 100000)
// with, for the waybill, NETTUTAR (open quantity x net price), FATIRS_NO and CARI_KODU, and for
// the closing dialogs SIPDURUM ("Açık" / "Kapalı").

#include "core/db/database.h"

#include <QString>

namespace acikkalem {

// Who selects: the closing dialogs or the waybill dialog.
enum class Amac { Kapatma, Irsaliye };

// Which lines: one order (:FISNO), one account (:CKOD1, :CKOD2 both the account), one account's
// lines named by its open balance requests (closing: 'IPTAL', waybill: 'SEVK'; also returns the
// request's INC_KEY_NO), or one brand for every account (:MKOD; the closing by brand).
enum class Secim { SiparisNo, Cari, Talep, Marka };

// The selection statement; the branch is :SUBE_KODU.
QString Sorgu(Amac amac, Secim secim);

// The statement with its parameters: deger is the order number, the account or the brand.
ResultSet Oku(Database& db, Amac amac, Secim secim, int subeKodu, const QString& deger);

// The branches offered: every branch of TB_SUBELER with several branches, else the company's.
QString SubeSorgusu(bool cokluSube);
QStringList Subeler(Database& db, bool cokluSube);

// The account of a customer order typed by number (:BELGENO), or no row.
QString SiparisCarisiSorgusu();

// The order's explanations ACIK1 .. ACIK14 (:FATIRSNO, :CKOD).
QString EkAciklamaSorgusu();

// Closing one ERP order line: the order line, then the movements that deliver it. The values
// are the row's FISNO, STOK_KODU, STRA_SIPKONT and STHAR_ACIKLAMA as parameters.
QString SiparisKalemKapatmaSorgusu(); // :FISNO, :STOK_KODU, :STRA_SIPKONT, :STHAR_ACIKLAMA
QString HareketKapatmaSorgusu();      // :FISNO, :STOK_KODU, :STRA_SIPKONT

// Closing a balance request (:KAPATAN, :INC_KEY_NO), at the server's time.
QString TalepKapatmaSorgusu();
void TalepKapat(Database& db, qint64 incKeyNo, const QString& kapatan);

// The temporary order line of a company order (:siparis_no) and product (:stok_kodu).
QString TempSilmeSorgusu();

} // namespace acikkalem
