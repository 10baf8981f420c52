#pragma once
// The stock item record: the price and stock information of the product being added to the
// basket, read for the account being worked for, and the account's existing basket line of
// that product. One instance lives with the main window and is reused for every add.

#include <QString>

class Database;
class TProgramUser;
class Ui;

class TStokBilgi {
public:
    QString StokKodu;
    QString StokAdi;            // STOK_ADI
    double ListeFiat = 0;       // LISTE_FIAT
    double NetFiat = 0;         // NETMALIYET
    double KdvliNetFiyat = 0;   // KDVNETMALIYET
    QString StokDurum;          // STOK_DURUM
    QString StokDurum1;         // STOK_DURUM1
    QString StokDurum2;         // STOK_DURUM2
    int FabrikaDurum = 0;       // TSTOKDURUM
    int MinSiparis = 0;         // BR1_PAYDA
    bool Yeni = true;           // not yet in the account's basket
    int Image = 0;              // IMG
    int KoliAdedi = 0;          // BR2_PAYDA
    QString Birim;              // OLCU_BR1
    double SiparisMiktar = 0;   // miktar of the existing line
    double CepIsk = 0;          // cep_isk of the existing line
    int IskontoKisit = 0;       // KISIT
    int KayitNumarasi = 0;      // inckeyno of the existing line
    QString GonderimYeri;       // "liste" or "sepet"
    QString SatirNot;           // sp_not of the existing line
    QString Uyari;              // UYARI
    double OzelFiyat = 0;       // OZELFIYAT of the existing line

    static QString BilgiGetirMetni();   // "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"
    static QString SepetKontrolMetni(); // the basket line lookup by product and account
    static QString SiparisKontrolMetni(); // "EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"

    // Reads the product for the current account. Returns false (fields unchanged) when the
    // procedure returns no row.
    bool BilgiGetir(Database& db, const TProgramUser& user);
    // Looks up the account's basket line of StokKodu and fills Yeni and the line fields. From
    // a list ("liste") an existing line is announced first with who added it and how many.
    void SepetKotrol(Database& db, const TProgramUser& user, Ui& ui);
    // Quantity of the product still open in the account's earlier orders; 0 without a row.
    double SiparisKontrol(Database& db, const QString& sCariKod) const;
};
