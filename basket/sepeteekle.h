#pragma once
// The one entry into the basket (SiparisEkle of the main window): reads the product for the
// account being worked for, asks the questions the product and the settings call for, and
// shows the add dialog, which inserts or updates the account's tb_sepet line.

#include <QHash>
#include <QString>

#include <functional>

class Database;
class QWidget;
class TProgramUser;
class TProperties;
class TStokBilgi;
class Ui;

// What the add dialog reads of the search grid: which of its columns are visible and their
// captions, by the column names (grdAramaViewListeFiyati, grdAramaViewNetMaliyet,
// grdAramaViewKDVDahilMaliyet, grdAramaViewStokDurumu, grdAramaViewStokDurumu1,
// grdAramaViewStokDurumu2, grdAramaViewBakiye1, grdAramaViewBakiye2, grdAramaViewFabrikaStok).
// A column that is not listed counts as hidden.
struct AramaKolonBilgisi {
    QHash<QString, bool> gorunur;
    QHash<QString, QString> baslik;

    bool Gorunur(const QString& kolon) const { return gorunur.value(kolon, false); }
    QString Baslik(const QString& kolon) const { return baslik.value(kolon); }
};

// The price and warehouse fields of the add dialog, as the search grid shows its columns.
struct SiparisEkleKolonlari {
    bool listeFiyati = false, netFiyat = false, kdvliNetFiyat = false;
    bool depo1 = false, depo2 = false; // cmbDurum1/pnlDepo1, cmbDurum2/pnlDepo2
    bool fabrika = false;              // PnlFabrika and cmbDurumFabrika
    QString depoBaslik, depo1Baslik, depo2Baslik, fabrikaBaslik;
};
// fabrikaVar: the product's factory status is 1.
SiparisEkleKolonlari SiparisEkleKolonlariniHesapla(const AramaKolonBilgisi& kolonlar, bool fabrikaVar);

// Adds product sStokkodu to the basket of user.CariKodu, or changes its line. sGonderimYeri is
// "liste" from a product list and "sepet" from the basket. The dialog is shown with
// ui.DialogAc and freed afterwards. resimGoster opens the product's picture window (code, name).
// Returns true when a basket line was written, so that the caller can refresh what it shows.
bool SiparisEkleCalistir(Database& db, TProgramUser& user, const TProperties& props, Ui& ui, TStokBilgi& bilgi,
                         const AramaKolonBilgisi& kolonlar, const QString& sStokkodu, const QString& sGonderimYeri,
                         QWidget* parent = nullptr,
                         std::function<void(const QString& kod, const QString& ad)> resimGoster = {});
