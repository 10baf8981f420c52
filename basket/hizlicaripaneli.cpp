/*
 * Builds the quick account panel, where three filter buttons and a search box drive a
 * HizliCariListesi and its result fills a ResultSetModel that a QListView shows as cards. Each
 * button sets the list's filter through Bas and then calls yenile. yenile runs the list against
 * the database with the salesman restriction and replaces the model's rows; a failed query empties
 * the model and rethrows. CariKartDelegate draws each model row as a card of caption/value lines,
 * one per column, and sizes the card from the column count. Activating a card hands its first
 * column to CariSecimi.
 */
#include "basket/hizlicaripaneli.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "ui/grid/resultsetmodel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// sizeHint and paint share these three values, so a card's reserved size and its drawn layout stay
// in step.
constexpr int kKartGenislik = 230;
constexpr int kSatirYukseklik = 17;
constexpr int kKenar = 6;

// The order here is the card's line order, and kartAc reads column 0 as the account code, so
// CARI_KOD must stay first. The static list is built once on first call.
const QList<ResultSetModel::Kolon>& kartKolonlari() {
    static const QList<ResultSetModel::Kolon> kolonlar{
        {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), QString()},
        {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), QString()},
        {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu"), QString()},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), QStringLiteral("#,##0.00")},
        {QStringLiteral("GECIKME"), QStringLiteral("Vadesi Geçmiş"), QStringLiteral("#,##0.00")},
    };
    return kolonlar;
}

} // namespace

// ---- cards ----

QList<QPair<QString, QString>> CariKartDelegate::KartSatirlari(const QModelIndex& index) {
    // An index with no model (an invalid one) yields an empty list, and paint then draws only the
    // card frame.
    QList<QPair<QString, QString>> satirlar;
    const QAbstractItemModel* m = index.model();
    if (!m) return satirlar;
    for (int c = 0; c < m->columnCount(); ++c) {
        // The caption comes from the model's horizontal header, so it follows the captions set in
        // setKolonlar; the value is the cell's display text.
        satirlar.append({m->headerData(c, Qt::Horizontal).toString(), m->index(index.row(), c).data().toString()});
    }
    return satirlar;
}

QSize CariKartDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    Q_UNUSED(option);
    // With the five columns the height is 5 * 17 + 2 * 6 = 97 and the width is 230; with no model
    // it is only the two margins, 12.
    const int n = index.model() ? index.model()->columnCount() : 0;
    return {kKartGenislik, n * kSatirYukseklik + 2 * kKenar};
}

void CariKartDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card sits 2 px inside its cell on every side and is filled with the highlight colour
    // when selected.
    const QRect kart = option.rect.adjusted(2, 2, -2, -2);
    const bool secili = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->setBrush(secili ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base));
    painter->drawRoundedRect(kart, 4, 4);
    const QColor yazi = secili ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text);
    const int baslikGenislik = 88;
    int y = kart.top() + kKenar - 2;
    QFont kalin = option.font;
    kalin.setBold(true);
    for (const auto& [baslik, deger] : KartSatirlari(index)) {
        const QRect baslikAlani(kart.left() + kKenar, y, baslikGenislik, kSatirYukseklik);
        // The value fills what is left of the card after a 4 px gap and kKenar on the right; for a
        // 230 px cell the card is 226 wide and the value gets 122 px.
        const QRect degerAlani(baslikAlani.right() + 4, y, kart.right() - baslikAlani.right() - 4 - kKenar, kSatirYukseklik);
        painter->setPen(yazi);
        painter->setFont(kalin);
        painter->drawText(baslikAlani, Qt::AlignLeft | Qt::AlignVCenter, baslik);
        painter->setFont(option.font);
        // Only the value is elided, with "…" at the right, so long names do not run past the card
        // edge.
        painter->drawText(degerAlani, Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(deger, Qt::ElideRight, degerAlani.width()));
        y += kSatirYukseklik;
    }
    // Restores the pen, brush, font and render hint changed above, so later items are not drawn
    // with them.
    painter->restore();
}

// ---- panel ----

HizliCariPaneli::HizliCariPaneli(Database& db, TProgramUser& user, const TProperties& props, CariSecimi& secim, Ui& ui,
                                 QWidget* parent)
    : QWidget(parent), m_db(db), m_user(user), m_props(props), m_secim(secim), m_ui(ui) {
    setObjectName(QStringLiteral("pnlCari"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(2, 2, 2, 2);

    auto* dugmeler = new QHBoxLayout;
    btnTumCari = new QPushButton(QStringLiteral("Tümü"), this);
    btnTumCari->setObjectName(QStringLiteral("btnTumCari"));
    btnSepetCari = new QPushButton(QStringLiteral("Sepet"), this);
    btnSepetCari->setObjectName(QStringLiteral("btnSepetCari"));
    btnOnlineCari = new QPushButton(QStringLiteral("Online"), this);
    btnOnlineCari->setObjectName(QStringLiteral("btnOnlineCari"));
    dugmeler->addWidget(btnTumCari);
    dugmeler->addWidget(btnSepetCari);
    dugmeler->addWidget(btnOnlineCari);
    dikey->addLayout(dugmeler);

    auto* arama = new QHBoxLayout;
    edtSepetCari = new QLineEdit(this);
    edtSepetCari->setObjectName(QStringLiteral("edtSepetCari"));
    edtSepetCari->setAccessibleName(QStringLiteral("Cari ara"));
    btnAraCari = new QPushButton(QStringLiteral("Ara"), this);
    btnAraCari->setObjectName(QStringLiteral("btnAraCari"));
    arama->addWidget(edtSepetCari, 1);
    arama->addWidget(btnAraCari);
    dikey->addLayout(arama);

    // The panel owns the model; the delegate below is parented to the view, so both go away with
    // the panel.
    m_model = new ResultSetModel(this);
    m_model->setKolonlar(kartKolonlari());
    cxgPersons = new QListView(this);
    cxgPersons->setObjectName(QStringLiteral("cxgPersons"));
    cxgPersons->setAccessibleName(QStringLiteral("Cariler"));
    cxgPersons->setModel(m_model);
    cxgPersons->setItemDelegate(new CariKartDelegate(cxgPersons));
    cxgPersons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgPersons->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every card has the same size, because sizeHint depends only on the column count, so the view
    // can skip measuring each row.
    cxgPersons->setUniformItemSizes(true);
    cxgPersons->setSpacing(2);
    dikey->addWidget(cxgPersons, 1);
    setMinimumWidth(kKartGenislik + 30);

    connect(btnTumCari, &QPushButton::clicked, this, &HizliCariPaneli::TumuBas);
    connect(btnSepetCari, &QPushButton::clicked, this, &HizliCariPaneli::SepetBas);
    connect(btnOnlineCari, &QPushButton::clicked, this, &HizliCariPaneli::OnlineBas);
    connect(btnAraCari, &QPushButton::clicked, this, &HizliCariPaneli::AraBas);
    // Enter in the search box runs the same search as the Ara button.
    connect(edtSepetCari, &QLineEdit::returnPressed, this, &HizliCariPaneli::AraBas);
    // activated: double click, and Enter on the current card.
    connect(cxgPersons, &QListView::activated, this, &HizliCariPaneli::kartAc);
}

void HizliCariPaneli::yenile() {
    // With the quick-list setting off nothing is queried and the model keeps whatever rows it
    // already had.
    if (!m_props.SepetRehber_HizliCari) return;
    // A set plasiyerKisit callback takes precedence over the user's stored restriction.
    const QStringList kisit = plasiyerKisit ? plasiyerKisit() : m_user.PlasiyerCariKisit;
    try {
        m_model->setSonuc(m_liste.Calistir(m_db, m_props, kisit));
    } catch (const DatabaseError&) {
        // The list is emptied; the error goes on to the program's handler (log, report,
        // reconnecting a lost connection).
        m_model->temizle();
        // The model is cleared before rethrowing, so rows from an earlier filter are not left on
        // screen after a failed query.
        throw;
    }
}

void HizliCariPaneli::TumuBas() {
    m_liste.Bas(HizliCariListesi::Tumu);
    yenile();
}

void HizliCariPaneli::SepetBas() {
    m_liste.Bas(HizliCariListesi::Sepet);
    yenile();
}

void HizliCariPaneli::OnlineBas() {
    m_liste.Bas(HizliCariListesi::Online);
    yenile();
}

void HizliCariPaneli::AraBas() {
    // A refresh happens only when Bas returns true; otherwise the shown list stays as it was.
    if (m_liste.Bas(HizliCariListesi::Ara, edtSepetCari->text())) yenile();
}

void HizliCariPaneli::kartAc(const QModelIndex& index) {
    if (!index.isValid()) return;
    // Column 0 of the activated row is read whatever column the index points at, giving the
    // CARI_KOD value.
    const QString cari = m_model->index(index.row(), 0).data().toString();
    m_secim.KartSecildi(cari);
}
