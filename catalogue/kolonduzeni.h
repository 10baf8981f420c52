#pragma once
// The user's column layout of the search grid (and the basket and balance columns that share
// its state columns): states kept per user in tb_carisabit / tb_plasiyer, 0 hidden, 1 shown,
// 2 not available, NULL as 0.

#include <QHash>
#include <QString>
#include <QStringList>

class Database;
class TProgramUser;
class TProperties;

struct KolonDurumu {
    QString alan;          // state column, e.g. "kl_bakiye"
    QString satir;         // row of the layout dialog ("st_bakiye"); empty when not in the dialog
    QString baslik;        // row caption; empty for the discount rows (captioned from the settings)
    QStringList kontroller; // controls shown or hidden together
    QStringList ikinci;     // shown only when StokDurum > 1
    QStringList ucuncu;     // shown only when StokDurum = 3
};

// Every state column in the order of the layout table.
const QList<KolonDurumu>& KolonDurumlari();

struct GridDuzeni {
    QString sizinFiatBaslik;       // caption of grdAramaViewSizinFiat
    QHash<QString, bool> gorunur;  // control objectName -> visible
};

namespace kolonduzeni {

// The layout read from one user's row (states by column name; a missing column reads 0).
GridDuzeni Hesapla(const QHash<QString, int>& durumlar, const QString& baslik, int stokDurum, bool puanUygulamasi,
                   bool puanDeger);
// "tb_carisabit"/"cari_kod" for a customer, "tb_plasiyer"/"plasiyer_giris_kodu" for a salesman.
QString Tablo(const TProgramUser& user);
QString AnahtarAlan(const TProgramUser& user);
// The user's key: CariKodu for a customer, KullaniciKodu for a salesman.
QString Anahtar(const TProgramUser& user);
// The layout statement of GetGridValues, with the key as the parameter :KOD.
QString OkumaMetni(const TProgramUser& user);

} // namespace kolonduzeni

// GetGridValues: reads the user's row and computes the layout; no row hides every column.
GridDuzeni GetGridValues(Database& db, const TProgramUser& user, const TProperties& p);
