/*
 * Reads one of two shipping lists from a stored procedure and shows it in a read-only grid with a
 * row count and an amount sum in the footer. TSevkListesi picks the procedure by its kind and runs
 * it. SevkListesiSayfasi owns one list and reads it again on Yenile. For the ready-to-ship kind,
 * the page turns a double click into the birlestirmeIstendi signal and reads the list again once
 * the signal's handlers return or raise.
 */
#include "orders/sevkhazir.h"

#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// ---- the logic ----

TSevkListesi::TSevkListesi(Database& db, Tur tur) : m_db(db), m_tur(tur) {}

QString TSevkListesi::ListeMetni(Tur tur) {
    // Any kind other than SevkeHazir gives the unshippable list's procedure.
    return tur == Tur::SevkeHazir ? QStringLiteral("EXEC ap_SevkeHazirStok") : QStringLiteral("EXEC ap_SevkEdilemeyenStok");
}

ResultSet TSevkListesi::Liste() { return m_db.query(ListeMetni(m_tur)); }

// ---- the page ----

namespace {

// Each column's object name is the grid's name plus its field: grdSevkHazirView with fisno gives
// grdSevkHazirViewfisno, and the footer finds its columns by these names. Quantities drop zero
// decimals, and the amount format has its own section for negatives.
QList<ResultSetModel::Kolon> SevkKolonlari(const QString& grid) {
    const QString miktar = QStringLiteral("#,##0.##");
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    const auto k = [&grid](const char* alan, const QString& baslik, const QString& bicim = QString()) {
        return ResultSetModel::Kolon{QLatin1String(alan), baslik, bicim, grid + QLatin1String(alan)};
    };
    return {k("kod1", QStringLiteral("Bölge")),
            k("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu")),
            k("CARI_KOD", QStringLiteral("Cari Kod")),
            k("CARI_ISIM", QStringLiteral("Cari İsim")),
            k("fisno", QStringLiteral("Siparis No")),
            k("tarih", QStringLiteral("Tarih")),
            k("STOK_KODU", QStringLiteral("Stok Kodu")),
            k("STOK_ADI", QStringLiteral("Stok Adı")),
            k("URETICI_KODU", QStringLiteral("Üretici Kodu")),
            k("MARKA", QStringLiteral("Marka")),
            k("GRUP_KODU", QStringLiteral("Grup Kodu")),
            k("KOD_1", QStringLiteral("Kod 1")),
            k("KOD_2", QStringLiteral("Kod 2")),
            k("KOD_3", QStringLiteral("Kod 3")),
            k("STOK_DURUM", QStringLiteral("Durumu")),
            k("BAKIYE", QStringLiteral("Bakiye"), miktar),
            k("miktar", QStringLiteral("Sipariş Miktarı"), miktar),
            k("TESLIMMIK", QStringLiteral("Sevk Edilen"), miktar),
            k("KALANMIK", QStringLiteral("Kalan Miktar"), miktar),
            k("kalantutar", QStringLiteral("Kalan Tutar"), tutar)};
}

} // namespace

SevkListesiSayfasi::SevkListesiSayfasi(Database& db, TSevkListesi::Tur tur, QWidget* parent) : QWidget(parent), m_liste(db, tur) {
    // The kind decides every object name below and whether double clicks are handled.
    const bool hazir = tur == TSevkListesi::Tur::SevkeHazir;
    setObjectName(hazir ? QStringLiteral("tabSevkHazir") : QStringLiteral("tabSevkEdilemeyen"));
    const QString gridAdi = hazir ? QStringLiteral("grdSevkHazirView") : QStringLiteral("grdSevkEdilemeyenView");
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(hazir ? QStringLiteral("btnSevkHazirYenile") : QStringLiteral("btnSevkEdilemeyenYenile"));
    connect(btnYenile, &QPushButton::clicked, this, &SevkListesiSayfasi::yenile);
    ust->addWidget(btnYenile);
    ust->addStretch(1);
    l->addLayout(ust);

    m_grid = new QTableView(this);
    m_grid->setObjectName(gridAdi);
    m_grid->setAccessibleName(hazir ? QStringLiteral("Sevke Hazır") : QStringLiteral("Sevk Edilemeyen"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_model = new ResultSetModel(m_grid);
    ExcelAktarimiEkle(m_grid);
    m_model->setObjectName(hazir ? QStringLiteral("qrySevkHazir") : QStringLiteral("qrySevkEdilemeyen"));
    m_model->setKolonlar(SevkKolonlari(gridAdi));
    m_grid->setModel(m_model);
    l->addWidget(m_grid, 1);
    m_altBilgi = new GridAltBilgi(m_grid, this);
    // Footer: the row count under fisno and the sum of kalantutar.
    m_altBilgi->ekle(gridAdi + QStringLiteral("fisno"), GridAltBilgi::Adet, QStringLiteral("0"));
    m_altBilgi->ekle(gridAdi + QStringLiteral("kalantutar"), GridAltBilgi::Toplam, QStringLiteral("#,###.##"));
    l->addWidget(m_altBilgi);

    if (hazir)
        connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
            if (i.isValid()) satirAc(i.row());
        });
}

void SevkListesiSayfasi::yenile() {
    // An unset girisYapildi does not block the read; only one that answers false does.
    if (girisYapildi && !girisYapildi()) return;
    m_model->setSonuc(m_liste.Liste());
    // Widths fit to contents once, on the first non-empty read. The grid property records this, so
    // later reads keep the widths the user set.
    if (!m_model->sonuc().empty() && !m_grid->property("genislikAyarli").toBool()) {
        m_grid->resizeColumnsToContents();
        m_grid->setProperty("genislikAyarli", true);
    }
}

void SevkListesiSayfasi::satirAc(int satir) {
    // A call for the other kind, or for a row outside the model, does nothing.
    if (m_liste.tur() != TSevkListesi::Tur::SevkeHazir || satir < 0 || satir >= m_model->rowCount()) return;
    const QString cari = m_model->metin(satir, QStringLiteral("CARI_KOD"));
    // The list is read again whatever the dialog did, also when it failed.
    try {
        // With direct connections the handlers run inside this emit. The catch reads the list
        // again before passing the failure on.
        Q_EMIT birlestirmeIstendi(cari);
    } catch (...) {
        yenile();
        throw;
    }
    yenile();
}
