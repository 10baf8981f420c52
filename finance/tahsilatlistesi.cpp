/*
 * Provides the salesman page's collection list: two date boxes with "Bugün" buttons, a read-only
 * grid with a footer total, and a popup for Excel export. Getir reads the range through
 * TTahsilatListesi into the model and records that the list has been loaded. "Tahsilat Kaydet" and
 * a double click both reach formAc, which runs a TfrmTahsilat for one account and day. Afterwards
 * the list is read again only if it had been loaded before.
 */
#include "finance/tahsilatlistesi.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "finance/tahsilatformu.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// One grid column: field name, header text and initial width. The array's order is the grid's
// column order, and widths are applied by that index.
struct KolonTanim {
    const char* alan;
    const char* baslik;
    int genislik;
};

const KolonTanim kKolonlar[] = {
    {"PLASIYER_KODU", "Plasiyer Kodu", 90}, {"TARIH", "Tarih", 90}, {"CARI_KOD", "Cari Kod", 110},
    {"CARI_ISIM", "Cari İsim", 300},        {"IL", "İl", 100},      {"ILCE", "İlçe", 100},
    {"TAHSILAT", "Tahsilat Miktarı", 120},
};

QDateEdit* tarihKutusu(const char* ad, QWidget* parent) {
    // Both range boxes start at today, so a plain Getir lists today's collections.
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(u8(ad));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

} // namespace

TahsilatListesiSayfasi::TahsilatListesiSayfasi(Database& db, const TProgramUser& user, Ui& ui, TYaslandirma& yaslandirma, QWidget* parent)
    : QWidget(parent), m_db(db), m_user(user), m_ui(ui), m_yaslandirma(yaslandirma), m_liste(db, user) {
    setObjectName(QStringLiteral("tabTahsil"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    dtTahsilatBas = tarihKutusu("dtTahsilatBas", this);
    dtTahsilatBit = tarihKutusu("dtTahsilatBit", this);
    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("btnTahsilatGetir"));
    auto* kayit = new QPushButton(QStringLiteral("Tahsilat Kaydet"), this);
    kayit->setObjectName(QStringLiteral("btnTahsilatKayit"));
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(dtTahsilatBas);
    ust->addWidget(BugunDugmesi(dtTahsilatBas, QStringLiteral("btnTahsilatBasBugun"), this));
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(dtTahsilatBit);
    ust->addWidget(BugunDugmesi(dtTahsilatBit, QStringLiteral("btnTahsilatBitBugun"), this));
    ust->addWidget(getir);
    ust->addWidget(kayit);
    ust->addStretch(1);
    l->addLayout(ust);

    grdUListesiView = new QTableView(this);
    grdUListesiView->setObjectName(QStringLiteral("grdUListesiView"));
    grdUListesiView->setAccessibleName(QStringLiteral("Tahsilat listesi"));
    m_model = new ResultSetModel(grdUListesiView);
    QList<ResultSetModel::Kolon> kolonlar;
    for (const KolonTanim& k : kKolonlar) {
        const QString alan = QLatin1String(k.alan);
        // Only TAHSILAT gets the money format. Each column's object name is "grdUListesiView" plus
        // the field, which the footer uses for the total and satirAc uses to find TARIH.
        kolonlar.push_back({alan, u8(k.baslik), alan == QLatin1String("TAHSILAT") ? QStringLiteral(",0.00;-,0.00") : QString(),
                            QStringLiteral("grdUListesiView") + alan});
    }
    m_model->setKolonlar(kolonlar);
    grdUListesiView->setModel(m_model);
    grdUListesiView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUListesiView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUListesiView->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < int(std::size(kKolonlar)); ++i)
        grdUListesiView->horizontalHeader()->resizeSection(i, kKolonlar[i].genislik);
    l->addWidget(grdUListesiView, 1);
    m_alt = new GridAltBilgi(grdUListesiView, this);
    m_alt->setObjectName(QStringLiteral("grdUListesiViewAlt"));
    // The footer sums the TAHSILAT column under the caption "Toplam".
    m_alt->ekle(QStringLiteral("grdUListesiViewTAHSILAT"), GridAltBilgi::Toplam, QStringLiteral("#,###.##"), QStringLiteral("Toplam"));
    l->addWidget(m_alt);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("ppTahsilatListesi"));
    QAction* excel = m_popup->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mmTahsilatExcel"));
    connect(excel, &QAction::triggered, this, [this] { SaveToExcel(grdUListesiView, this); });
    grdUListesiView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdUListesiView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(grdUListesiView->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(grdUListesiView, m_popup);

    connect(getir, &QPushButton::clicked, this, &TahsilatListesiSayfasi::Getir);
    connect(kayit, &QPushButton::clicked, this, &TahsilatListesiSayfasi::TahsilatKaydet);
    // A double click outside any row gives an invalid index and opens nothing.
    connect(grdUListesiView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) satirAc(i.row());
    });
}

void TahsilatListesiSayfasi::Getir() {
    m_model->setSonuc(m_liste.Getir(dtTahsilatBas->date(), dtTahsilatBit->date()));
    m_getirildi = true;
}

// The session user's own account and today's date.
void TahsilatListesiSayfasi::TahsilatKaydet() { formAc(m_user.CariKodu, m_user.Cariisim, QDate::currentDate()); }

void TahsilatListesiSayfasi::satirAc(int satir) {
    // The range check protects against a row number that the model does not have.
    if (satir < 0 || satir >= m_model->rowCount()) return;
    // TARIH is read as a value and cut to its date, so a stored time of day does not change which
    // day's form opens.
    const QVariant tarih = m_model->deger(satir, m_model->kolon(QStringLiteral("grdUListesiViewTARIH")));
    formAc(m_model->metin(satir, QStringLiteral("CARI_KOD")), m_model->metin(satir, QStringLiteral("CARI_ISIM")),
           tarih.toDateTime().date());
}

void TahsilatListesiSayfasi::formAc(const QString& cariKod, const QString& cariIsim, const QDate& tarih) {
    {
        TfrmTahsilat form(m_db, m_user, m_ui, m_yaslandirma, this);
        form.fCariKod = cariKod;
        form.fCariIsim = cariIsim;
        form.fdate = tarih;
        m_ui.DialogAc(form);
    }
    // What the form saved shows in a list that is already on the screen.
    if (m_getirildi) Getir();
}
