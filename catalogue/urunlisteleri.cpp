/*
 * Builds and shows the ready-made product lists. TUrunListeleri turns a list kind into its
 * statement and parameters, refusing too-wide date ranges with a message, and either reads every
 * row at once (Getir) or opens a stream whose first screen is read at once (Ac).
 * UrunListesiSayfasi builds one page per kind: the kind's filter controls, a "Getir" button, a
 * read-only grid over a ResultSetModel seen through the icon proxy ListeGorunumu, and an Excel
 * context menu. Enter and double clicks reach the owner only through the callbacks oturumAcik,
 * sepeteEkle, resimAc and muadilAc; each is checked before it is called, so an unset one does
 * nothing.
 */
#include "catalogue/urunlisteleri.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "ui/dialogs/erisilebilirlik.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridikonlari.h"
#include "ui/grid/resultsetmodel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QAction>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

// ---- the logic ----

TUrunListeleri::TUrunListeleri(Database& db, const TProgramUser& user, Ui& ui) : m_db(db), m_user(user), m_ui(ui) {}

// The title also becomes the grid's accessible name; a value outside the enum gives an empty
// string.
QString TUrunListeleri::Baslik(Tur tur) {
    switch (tur) {
    case BugunGiren: return QStringLiteral("Bugün Giren Ürünler");
    case BugunCikan: return QStringLiteral("Bugün Çıkanlar");
    case EnCokSatan: return QStringLiteral("En Çok Satan Ürünler");
    case AlinanUrunler: return QStringLiteral("Alınan Ürünler");
    case HareketsizStok: return QStringLiteral("Hareketsiz Stok");
    case FiyatiDegisen: return QStringLiteral("Fiyatı Değişen Ürünler");
    case KritikStok: return QStringLiteral("Kritik Stok Raporu");
    }
    return {};
}

// The named parameters here must match what parametreler binds: ILK and SON only for the two date
// lists, DAY only for the two day lists, CARIKOD for every list but critical stock.
QString TUrunListeleri::Metin(Tur tur) {
    switch (tur) {
    case BugunGiren: return QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON");
    case BugunCikan: return QStringLiteral("EXEC ap_BUGUNCIKAN :CARIKOD,:ILK,:SON");
    case EnCokSatan: return QStringLiteral("EXEC ap_CokSatan :CARIKOD");
    case AlinanUrunler: return QStringLiteral("EXEC ap_AlinanUrunler :CARIKOD");
    case HareketsizStok: return QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY");
    case FiyatiDegisen: return QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY");
    case KritikStok: return QStringLiteral("EXEC ap_KritikStok");
    }
    return {};
}

// A non-zero result also marks the list as one that takes a date pair. Example: arrivals accept at
// most 10 days, departures 30.
int TUrunListeleri::EnFazlaGun(Tur tur) {
    return tur == BugunGiren ? 10 : tur == BugunCikan ? 30 : 0;
}

// Example: arrivals from 1 to 12 March give daysTo 11, above 10, so the message is shown and
// nothing is returned; 1 to 11 March gives 10 and is accepted.
std::optional<Params> TUrunListeleri::parametreler(Tur tur, const QDate& ilk, const QDate& son, int gun) {
    Params p;
    // The initialised if skips the whole block for lists whose maximum is 0, so their date
    // arguments are never bound.
    if (const int enFazla = EnFazlaGun(tur)) {
        if (ilk.daysTo(son) > enFazla) {
            m_ui.MesajGoster(QStringLiteral("En Fazla %1 Gün aralık sorgulayabilirsiniz...").arg(enFazla), Ui::Dikkat);
            return std::nullopt;
        }
        p.set(QStringLiteral("ILK"), ilk);
        p.set(QStringLiteral("SON"), son);
    }
    if (tur == HareketsizStok || tur == FiyatiDegisen) p.set(QStringLiteral("DAY"), gun);
    // The critical stock statement takes no account, so the signed-in account is bound for the
    // other six lists only.
    if (tur != KritikStok) p.set(QStringLiteral("CARIKOD"), m_user.CariKodu);
    return p;
}

// Reads every row in one query. Ac is the streamed form the pages use.
std::optional<ResultSet> TUrunListeleri::Getir(Tur tur, const QDate& ilk, const QDate& son, int gun) {
    const std::optional<Params> p = parametreler(tur, ilk, son, gun);
    if (!p) return std::nullopt;
    return m_db.query(Metin(tur), *p);
}

// Example with the default ilkSatir of 64: a list of 40 rows is read whole here and the stream is
// dropped; one of 10 000 keeps the stream for the remaining rows.
std::optional<TUrunListeleri::Sonuc> TUrunListeleri::Ac(Tur tur, const QDate& ilk, const QDate& son, int gun, int ilkSatir) {
    const std::optional<Params> p = parametreler(tur, ilk, son, gun);
    if (!p) return std::nullopt;
    Sonuc s;
    s.akis = m_db.stream(Metin(tur), *p);
    // The empty result takes its columns from the stream, so the fetched rows match the
    // statement's shape.
    s.satirlar = ResultSet(s.akis->columns());
    s.akis->fetch(s.satirlar, ilkSatir);
    // A null akis is how the caller learns that no rows are left.
    if (s.akis->atEnd()) s.akis.reset();
    return s;
}

// ---- the page ----

namespace {

using Kolon = ResultSetModel::Kolon;

// Builds a column from its field name, its header and an optional number format.
Kolon k(const char* alan, const QString& baslik, const QString& bicim = QString()) { return {QLatin1String(alan), baslik, bicim}; }

// Each kind's columns in display order. Field names differ in case between lists (URETICI_KODU for
// best sellers, uretici_kodu elsewhere), so each is written as that list's result names it.
QList<Kolon> Kolonlar(TUrunListeleri::Tur tur) {
    // Money always shows two decimals; quantities show at most two.
    const QString para = QStringLiteral("#,##0.00"), adet = QStringLiteral("#,##0.##");
    const Kolon resim = k("IMG", QStringLiteral("Resim")), kod = k("stok_kodu", QStringLiteral("Stok Kodu")),
                ad = k("stok_adi", QStringLiteral("Ürün Adı")), uretici = k("uretici_kodu", QStringLiteral("Üretici Kodu")),
                durum = k("stok_durum", QStringLiteral("Stok Durum")), marka = k("marka", QStringLiteral("Marka")),
                arac = k("arac_marka", QStringLiteral("Araç")), fiyat = k("LISTE_FIAT", QStringLiteral("Liste Fiyatı "), para),
                muadil = k("muadil", QStringLiteral("Muadil"));
    switch (tur) {
    case TUrunListeleri::BugunGiren:
        // The quantity that came in is the salesmen's (the start-up shows the column to them).
        return {resim, kod, ad, uretici, {QStringLiteral("STHAR_GCMIK"), QStringLiteral("Bakiye"), adet, QStringLiteral("grdBugunViewBugunMiktar")},
                muadil, durum, marka, arac, fiyat};
    case TUrunListeleri::BugunCikan:
        return {resim, k("STHAR_TARIH", QStringLiteral("Tarih")), kod, ad, uretici, k("STHAR_GCMIK", QStringLiteral("Miktar"), adet),
                muadil, durum, marka, arac, fiyat};
    case TUrunListeleri::EnCokSatan: return {resim, kod, ad, k("URETICI_KODU", QStringLiteral("Üretici Kodu")), durum, marka, arac, fiyat};
    case TUrunListeleri::AlinanUrunler:
        return {resim, kod, ad, uretici, durum, marka, k("STHAR_GCMIK", QStringLiteral("Adet"), adet),
                k("STHAR_TARIH", QStringLiteral("Tarih")), fiyat};
    case TUrunListeleri::HareketsizStok:
        return {resim, kod, ad, uretici, k("stok_bakiye", QStringLiteral("Stok Bakiye"), adet), marka, arac, fiyat};
    case TUrunListeleri::FiyatiDegisen:
        return {resim, kod, ad, uretici, durum, marka, arac, k("FIAT1", QStringLiteral("Önceki Fiyat"), para), fiyat};
    case TUrunListeleri::KritikStok:
        return {k("STOK_KODU", QStringLiteral("Stok Kodu")),         k("STOK_ADI", QStringLiteral("Stok Adı")),
                k("URETICI_KODU", QStringLiteral("Üretici Kodu")),   k("MARKA", QStringLiteral("Marka")),
                k("KOD_2", QStringLiteral("Kod 2")),                 k("KOD_3", QStringLiteral("Kod 3")),
                k("GIRIS_MIK", QStringLiteral("Giriş Mik."), adet),  k("CIKIS_MIK", QStringLiteral("Çıkış Mik."), adet),
                k("STOK_BAKIYE", QStringLiteral("Stok Bakiye"), adet), k("asgari_stok", QStringLiteral("Asgari Miktar"), adet),
                k("AZAMI_STOK", QStringLiteral("Azami Miktar"), adet), k("STOK_MUSSIPMIK", QStringLiteral("Müşteri Sipariş"), adet),
                k("stok_satsipmik", QStringLiteral("Satıcı Sipariş"), adet), k("SATIS_FIAT1", QStringLiteral("Liste Fiyatı"), para),
                k("SATIS_FIAT2", QStringLiteral("Kampanya Fiyat"), para), k("ALIS_FIAT1", QStringLiteral("Alış Fiyatı 1"), para),
                k("ALIS_FIAT2", QStringLiteral("Alış Fiyatı 2"), para)};
    }
    return {};
}

// The grid's object name per kind; SayfaAdi gives the page's, which gorunurlukUygula matches to
// show or hide the page's tab.
const char* GridAdi(TUrunListeleri::Tur tur) {
    switch (tur) {
    case TUrunListeleri::BugunGiren: return "grdBugunView";
    case TUrunListeleri::BugunCikan: return "cxGridDBTableView13";
    case TUrunListeleri::EnCokSatan: return "grdEnCokSatanView";
    case TUrunListeleri::AlinanUrunler: return "cxGridDBTableView8";
    case TUrunListeleri::HareketsizStok: return "grdHareketsizStokView";
    case TUrunListeleri::FiyatiDegisen: return "grdFiyatDegisenView";
    case TUrunListeleri::KritikStok: return "cxGridDBTableView10";
    }
    return "";
}

const char* SayfaAdi(TUrunListeleri::Tur tur) {
    switch (tur) {
    case TUrunListeleri::BugunGiren: return "tabBugunGirenler";
    case TUrunListeleri::BugunCikan: return "tabBugunCikan";
    case TUrunListeleri::EnCokSatan: return "tabEnCokSatan";
    case TUrunListeleri::AlinanUrunler: return "tabAlinanUrunler";
    case TUrunListeleri::HareketsizStok: return "tabHareketsizStok";
    case TUrunListeleri::FiyatiDegisen: return "tabFiyatDegisen";
    case TUrunListeleri::KritikStok: return "tabKritikStok";
    }
    return "";
}

// The picture, status and equivalents columns show their icons instead of their codes.
class ListeGorunumu : public QIdentityProxyModel {
public:
    // Keeps the source model to read raw cells and column fields; only the display, decoration and
    // tooltip roles of the three icon columns are changed.
    ListeGorunumu(ResultSetModel* kaynak, QObject* parent) : QIdentityProxyModel(parent), m_kaynak(kaynak) { setSourceModel(kaynak); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::ToolTipRole))
            return QIdentityProxyModel::data(i, role);
        // value() gives an empty column for an index outside the list, so such a cell is never
        // treated as an icon cell.
        const QString alan = m_kaynak->kolonlar().value(i.column()).alan;
        const bool ikonlu = alan.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0
                            || alan.compare(QLatin1String("muadil"), Qt::CaseInsensitive) == 0
                            || alan.compare(QLatin1String("stok_durum"), Qt::CaseInsensitive) == 0;
        if (!ikonlu) return QIdentityProxyModel::data(i, role);
        const QVariant v = m_kaynak->hucre(i.row(), i.column());
        const bool durum = alan.compare(QLatin1String("stok_durum"), Qt::CaseInsensitive) == 0;
        switch (role) {
        // The cell's code is hidden; only its icon is drawn.
        case Qt::DisplayRole: return QString();
        case Qt::DecorationRole: {
            const QPixmap p = durum ? gridikon::StokDurum(v.toString())
                                    : gridikon::Kolon(alan.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0 ? QStringLiteral("IMG")
                                                                                                                   : QStringLiteral("muadil"),
                                                      v.toInt());
            // A null pixmap means no icon for that value, so nothing is decorated.
            return p.isNull() ? QVariant() : QVariant(p);
        }
        // Only the status column gets a tooltip, its raw code; picture and equivalents cells get
        // none.
        default: return durum ? v.toString() : QVariant();
        }
    }

private:
    ResultSetModel* m_kaynak;
};

// Both boxes start at today, so an untouched pair spans 0 days and passes the range check.
QDateEdit* tarihKutusu(QWidget* parent, const char* ad) {
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(QLatin1String(ad));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

} // namespace

UrunListesiSayfasi::UrunListesiSayfasi(TUrunListeleri& listeler, TUrunListeleri::Tur tur, QWidget* parent)
    : QWidget(parent), m_listeler(listeler), m_tur(tur) {
    setObjectName(QLatin1String(SayfaAdi(tur)));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    const auto etiketli = [this, ust](const QString& baslik, QWidget* w) {
        auto* e = new QLabel(baslik, this);
        e->setBuddy(w);
        ust->addWidget(e);
        ust->addWidget(w);
    };
    // Only the date and day lists get filter controls; for the other kinds m_ilk, m_son and m_gun
    // stay null, and getir passes an invalid date or 0 in their place.
    if (tur == TUrunListeleri::BugunGiren || tur == TUrunListeleri::BugunCikan) {
        const bool giren = tur == TUrunListeleri::BugunGiren;
        m_ilk = tarihKutusu(this, giren ? "dtBaslangic" : "dtCikBaslama");
        m_son = tarihKutusu(this, giren ? "dtBitis" : "dtCikBitis");
        etiketli(QStringLiteral("Başlangıç Tarihi"), m_ilk);
        etiketli(QStringLiteral("Bitiş Tarihi"), m_son);
    } else if (tur == TUrunListeleri::HareketsizStok || tur == TUrunListeleri::FiyatiDegisen) {
        const bool hareketsiz = tur == TUrunListeleri::HareketsizStok;
        m_gun = new QSpinBox(this);
        m_gun->setObjectName(QLatin1String(hareketsiz ? "numGun" : "spnGUN"));
        // Days run from 1 to 3650; non-moving stock starts at 30, price changes at 10.
        m_gun->setRange(1, 3650);
        m_gun->setValue(hareketsiz ? 30 : 10);
        etiketli(hareketsiz ? QStringLiteral("Belirtilen gün içinde hareketsiz stok")
                            : QStringLiteral("Belirtilen Gün içinde Fiyatı değişenler"),
                 m_gun);
    }
    auto* getirDugmesi = new QPushButton(tur == TUrunListeleri::KritikStok ? QStringLiteral("Yenile") : QStringLiteral("Getir"), this);
    getirDugmesi->setObjectName(QStringLiteral("btnGetir"));
    ust->addWidget(getirDugmesi);
    ust->addStretch(1);
    l->addLayout(ust);
    connect(getirDugmesi, &QPushButton::clicked, this, &UrunListesiSayfasi::getir);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QLatin1String(GridAdi(tur)));
    m_grid->setAccessibleName(TUrunListeleri::Baslik(tur));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // The grid shows the proxy, not the model. The proxy is an identity one, so the grid's indices
    // keep the model's row and column numbers, and the handlers below use them on m_model
    // directly.
    m_model = new ResultSetModel(m_grid);
    m_model->setKolonlar(Kolonlar(tur));
    m_grid->setModel(new ListeGorunumu(m_model, m_grid));
    // The arrivals' quantity column starts hidden and is found by its identifier, not its field;
    // gorunurlukUygula can show it again under that name.
    if (tur == TUrunListeleri::BugunGiren) m_grid->setColumnHidden(m_model->kolon(QStringLiteral("grdBugunViewBugunMiktar")), true);
    l->addWidget(m_grid, 1);
    // The filter sees Return and Enter before the table view does (see eventFilter).
    m_grid->installEventFilter(this);
    // Enter adds the product of the line to the basket, on the lists that offer it.
    if (tur != TUrunListeleri::AlinanUrunler && tur != TUrunListeleri::KritikStok) {
        // The action is created only for lists that feed the basket; for the others m_sepeteEkle
        // stays null.
        m_sepeteEkle = erisilebilirlik::tusEylemi(m_grid, "actSepeteEkle", QStringLiteral("Sepete Ekle"), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
        connect(m_sepeteEkle, &QAction::triggered, this, &UrunListesiSayfasi::enter);
    }
    connect(m_grid, &QTableView::doubleClicked, this, &UrunListesiSayfasi::ciftTiklandi);

    auto* menu = new QMenu(this);
    QAction* excel = menu->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mnExcel"));
    connect(excel, &QAction::triggered, this, [this] { SaveToExcel(m_grid, this); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is in viewport coordinates, so it is mapped to global coordinates for the
    // popup.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(m_grid, menu);
}

// Each key is either a column identifier, found when kolon returns 0 or more, or the page's own
// object name. Example: {"grdBugunViewBugunMiktar": true} shows the arrivals' quantity;
// {"tabBugunGirenler": false} hides the page's tab. Keys that match neither change nothing.
void UrunListesiSayfasi::gorunurlukUygula(const QHash<QString, bool>& gorunur) {
    for (auto it = gorunur.cbegin(); it != gorunur.cend(); ++it) {
        if (const int c = m_model->kolon(it.key()); c >= 0) m_grid->setColumnHidden(c, !it.value());
        if (it.key() == objectName())
            if (auto* pgc = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
                pgc->setTabVisible(pgc->indexOf(this), it.value());
    }
}

void UrunListesiSayfasi::getir() {
    // The account's own lists wait for a signed-in user.
    const bool hesabin = m_tur == TUrunListeleri::EnCokSatan || m_tur == TUrunListeleri::AlinanUrunler
                         || m_tur == TUrunListeleri::HareketsizStok;
    // With no oturumAcik set the sign-in is not checked.
    if (hesabin && oturumAcik && !oturumAcik()) return;
    std::optional<TUrunListeleri::Sonuc> r = m_listeler.Ac(m_tur, m_ilk ? m_ilk->date() : QDate(),
                                                           m_son ? m_son->date() : QDate(), m_gun ? m_gun->value() : 0);
    // Refused (range too wide, after the message): the grid keeps its previous rows.
    if (!r) return;
    // The first screen is shown at once; the rest is read as the grid scrolls and while the
    // program is idle.
    m_model->setAkis(r->satirlar, std::move(r->akis));
    m_grid->resizeColumnsToContents();
}

// The cases are tried in order: picture cell, equivalents cell, then basket. Critical stock does
// nothing on a double click.
void UrunListesiSayfasi::ciftTiklandi(const QModelIndex& index) {
    if (!index.isValid() || m_tur == TUrunListeleri::KritikStok) return;
    const int r = index.row();
    const QString alan = m_model->kolonlar().value(index.column()).alan;
    const QString kod = m_model->metin(r, QStringLiteral("stok_kodu"));
    // Column 0 is the picture column on every list that gets this far; the window opens only when
    // the row's IMG value is "1".
    if (index.column() == 0 && m_model->metin(r, QStringLiteral("IMG")) == QLatin1String("1")) {
        // The lists of the salesman's page do not step through their rows.
        const bool adimli = m_tur != TUrunListeleri::HareketsizStok && m_tur != TUrunListeleri::FiyatiDegisen;
        if (resimAc) resimAc(kod, m_model->metin(r, QStringLiteral("stok_adi")), adimli ? m_grid : nullptr);
        return;
    }
    // Example: a muadil count of 3 opens the group named by muadil_kod; a count of 0 falls through
    // to the basket.
    if ((m_tur == TUrunListeleri::BugunGiren || m_tur == TUrunListeleri::BugunCikan)
        && alan.compare(QLatin1String("muadil"), Qt::CaseInsensitive) == 0 && m_model->sayi(r, QStringLiteral("muadil")) > 0) {
        if (muadilAc) muadilAc(m_model->metin(r, QStringLiteral("muadil_kod")));
        return;
    }
    // Rows without a product code add nothing.
    if (sepeteEkle && !kod.isEmpty()) sepeteEkle(kod);
}

void UrunListesiSayfasi::enter() {
    // Also reached through the action, so the same lists are excluded here.
    if (m_tur == TUrunListeleri::AlinanUrunler || m_tur == TUrunListeleri::KritikStok) return;
    const QModelIndex c = m_grid->currentIndex();
    if (!c.isValid()) return;
    const QString kod = m_model->metin(c.row(), QStringLiteral("stok_kodu"));
    if (sepeteEkle && !kod.isEmpty()) sepeteEkle(kod);
}

bool UrunListesiSayfasi::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are always consumed on the grid, even on lists with no action, so the
        // view never acts on them itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_sepeteEkle) m_sepeteEkle->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
