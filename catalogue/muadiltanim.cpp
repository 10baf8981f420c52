/*
 * Builds the two back-office group windows. TfrmStokMuadil puts three filter boxes over a product
 * grid: bul passes the filters to TStokMuadil and streams the result into HizliStokModeli, and
 * each context-menu action sends the selected stock codes to TStokMuadil and then searches again.
 * TfrmTamamlayici shows the groups on the left and the current group's members on the right, each
 * list ending in a new-row line. An edited key cell is saved through TTamamlayiciTanim, and the
 * grid is read again afterwards. While the grids are being filled, m_dolduruluyor stops their own
 * change signals from being treated as user edits.
 */
#include "catalogue/muadiltanim.h"

#include "catalogue/rehberturleri.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "ui/dialogs/excel.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/gridikonlari.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The product grid of the equivalence window: the picture column as its icon.
class HizliStokModeli : public ResultSetModel {
public:
    using ResultSetModel::ResultSetModel;

protected:
    // For the IMG column, matched case-insensitively, the cell's integer is turned into an icon by
    // gridikon::Kolon and the number is not displayed. Every other column and role falls through
    // to the base model.
    QVariant hucreVerisi(int satir, int kolon, int role) const override {
        if (kolonlar().at(kolon).alan.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0) {
            if (role == Qt::DecorationRole) return gridikon::Kolon(QStringLiteral("IMG"), hucre(satir, kolon).toInt());
            if (role == Qt::DisplayRole) return QVariant();
        }
        return ResultSetModel::hucreVerisi(satir, kolon, role);
    }
};

// A filter box that writes in upper case, as the codes are kept.
QLineEdit* buyukHarfKutusu(const char* ad, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(u8(ad));
    // textEdited fires only on user input and not on setText, so the setText below does not run
    // this handler again. The early return avoids rewriting the text when it is already upper
    // case. The cursor is restored because setText moves it to the end. The Turkish locale makes
    // "i" become "İ".
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString buyuk = QLocale(QLocale::Turkish).toUpper(t);
        if (buyuk == t) return;
        const int imlec = e->cursorPosition();
        e->setText(buyuk);
        e->setCursorPosition(imlec);
    });
    return e;
}

// The new-row line of a grid, and the row key kept on its first cell.
constexpr int kAnahtarRole = Qt::UserRole + 1;
// kYeniSatirRole is true only on the cell built by yeniSatirHucresi. The grids use it to tell the
// placeholder line apart from stored rows.
constexpr int kYeniSatirRole = Qt::UserRole + 2;

// The placeholder carries key 0. For the group grid this is also what seciliGrup returns when
// there is no item, so uyeleriOku reads no members while the new-row line is current.
QTableWidgetItem* yeniSatirHucresi(const char* metin) {
    auto* i = new QTableWidgetItem(u8(metin));
    i->setData(kYeniSatirRole, true);
    i->setData(kAnahtarRole, qint64(0));
    i->setForeground(QColor(128, 128, 128));
    QFont f = i->font();
    f.setItalic(true);
    i->setFont(f);
    return i;
}

// The editor of a key cell: the new-row line starts empty; the lookup button sits at its end.
class TanimTemsilcisi : public QStyledItemDelegate {
public:
    // m_rehber may be empty. In that case createEditor adds no lookup button.
    TanimTemsilcisi(std::function<QString()> rehber, QObject* parent)
        : QStyledItemDelegate(parent), m_rehber(std::move(rehber)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && m_rehber) {
            // Uses the theme's find icon if there is one, and otherwise the style's file-dialog
            // icon.
            const QIcon simge = QIcon::fromTheme(QStringLiteral("edit-find"),
                                                 e->style()->standardIcon(QStyle::SP_FileDialogContentsView));
            QAction* a = e->addAction(simge, QLineEdit::TrailingPosition);
            a->setObjectName(QStringLiteral("actRehber"));
            a->setToolTip(QStringLiteral("Rehber"));
            a->setText(QStringLiteral("..."));
            // The lambda keeps its own copy of the callable and does not point back into the
            // delegate. The editor e is the connection's context, so the connection ends when the
            // editor is destroyed.
            const std::function<QString()> rehber = m_rehber;
            QObject::connect(a, &QAction::triggered, e, [e, rehber] {
                // An empty answer leaves the editor text unchanged. This happens when the lookup
                // is cancelled, and always for the group column, whose callable only moves the
                // selection.
                const QString secilen = rehber();
                if (!secilen.isEmpty()) e->setText(secilen);
            });
        }
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // On the new-row line the editor opens empty rather than with the grey placeholder text,
        // so the user types into a blank cell. All other cells get their stored text.
        if (index.data(kYeniSatirRole).toBool()) {
            if (auto* e = qobject_cast<QLineEdit*>(editor)) {
                e->clear();
                return;
            }
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    std::function<QString()> m_rehber;
};

// Creates an empty grid with one column per caption. AnyKeyPressed lets typing start an edit.
// Single row selection means the current row alone identifies the record.
QTableWidget* tanimGridi(const char* ad, const QStringList& basliklar, QWidget* parent) {
    auto* g = new QTableWidget(0, int(basliklar.size()), parent);
    g->setObjectName(u8(ad));
    g->setHorizontalHeaderLabels(basliklar);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// ---- equivalence groups ----

TfrmStokMuadil::TfrmStokMuadil(Database& db, Ui& ui, QWidget* parent) : QDialog(parent), m_muadil(db, ui), m_ui(ui) {
    setObjectName(QStringLiteral("TfrmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    // The window is modeless and deletes itself when closed, so callers must not keep its pointer
    // after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* l = new QVBoxLayout(this);
    auto* filtre = new QGridLayout;
    // Each filter gets a caption in row 0 and its widget in row 1 of the same column. The caption
    // is made the widget's buddy.
    const auto yerlestir = [&](int sutun, const QString& baslik, QWidget* w) {
        auto* lb = new QLabel(baslik, this);
        lb->setBuddy(w);
        filtre->addWidget(lb, 0, sutun);
        filtre->addWidget(w, 1, sutun);
    };
    edtHizli2 = buyukHarfKutusu("edtHizli2", this);
    edtHizli2->setMinimumWidth(200);
    yerlestir(0, QStringLiteral("Hızlı Arama"), edtHizli2);
    cmbMarka = new QComboBox(this);
    cmbMarka->setObjectName(QStringLiteral("cmbMarka"));
    cmbMarka->setMinimumContentsLength(14);
    yerlestir(1, QStringLiteral("Marka"), cmbMarka);
    edtMuadil = buyukHarfKutusu("edtMuadil", this);
    yerlestir(2, QStringLiteral("Muadil id"), edtMuadil);
    btnSHBul = new QPushButton(QStringLiteral("Bul"), this);
    btnSHBul->setObjectName(QStringLiteral("btnSHBul"));
    // Being the default button, Bul runs when Enter is pressed in the filter boxes.
    btnSHBul->setDefault(true);
    filtre->addWidget(btnSHBul, 1, 3);
    // The empty column 4 takes the extra width, which keeps the filters packed to the left.
    filtre->setColumnStretch(4, 1);
    l->addLayout(filtre);
    connect(btnSHBul, &QPushButton::clicked, this, &TfrmStokMuadil::bul);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdStokMuadilView"));
    m_grid->setAccessibleName(QStringLiteral("Stoklar"));
    m_model = new HizliStokModeli(this);
    // The columns: caption, result field, width.
    struct Kolon {
        const char* baslik;
        const char* alan;
        int genislik;
        const char* bicim;
    };
    // The order of this table is the column order: setColumnWidth below uses the same index. bicim
    // is the display format handed to the model, and an empty string means none is given.
    const Kolon kolonlar[] = {{"Resim", "IMG", 40, ""},
                              {"Stok Kodu", "STOK_KODU", 120, ""},
                              {"Stok Adı", "STOK_ADI", 400, ""},
                              {"Üretici Kodu", "URETICI_KODU", 80, ""},
                              {"Stok Bakiye", "STOK_BAKIYE", 80, "#,##0"},
                              {"Satış Fiyat1", "SATIS1", 100, "#,##0.00 \"TL\""},
                              {"Muadil ID", "MUADIL_KOD", 80, "0"},
                              {"Marka", "MARKA", 80, ""},
                              {"Grup Kodu", "GRUP_KODU", 60, ""},
                              {"Kod 1", "KOD_1", 60, ""},
                              {"Kod 2", "KOD_2", 60, ""},
                              {"Kod 3", "KOD_3", 60, ""},
                              {"Kod 4", "KOD_4", 60, ""},
                              {"Kod 5", "KOD_5", 60, ""},
                              {"Kull1s", "KULL1S", 60, ""},
                              {"Kull2s", "KULL2S", 60, ""},
                              {"Kull3s", "KULL3S", 60, ""},
                              {"Kull4s", "KULL4S", 60, ""},
                              {"Kull5s", "KULL5S", 60, ""},
                              {"Kull6s", "KULL6S", 60, ""},
                              {"Kull7s", "KULL7S", 60, ""},
                              {"Kull8s", "KULL8S", 60, ""}};
    QList<ResultSetModel::Kolon> mk;
    // ResultSetModel::Kolon takes its fields in a different order from the local struct: field,
    // caption, format.
    for (const Kolon& k : kolonlar) mk.push_back({u8(k.alan), u8(k.baslik), u8(k.bicim)});
    m_model->setKolonlar(mk);
    m_grid->setModel(m_model);
    for (int i = 0; i < int(std::size(kolonlar)); ++i) m_grid->setColumnWidth(i, kolonlar[i].genislik);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets several products be selected together, as muadilYap needs.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    l->addWidget(m_grid, 1);

    pmMuadil = new QMenu(this);
    pmMuadil->setObjectName(QStringLiteral("pmStokMuadil"));
    const auto oge = [this](const char* ad, const char* metin, void (TfrmStokMuadil::*islem)()) {
        QAction* a = pmMuadil->addAction(u8(metin));
        a->setObjectName(u8(ad));
        connect(a, &QAction::triggered, this, islem);
        return a;
    };
    oge("mnMuadilYap", "Seçilenleri Muadil yap", &TfrmStokMuadil::muadilYap);
    oge("mnMuadildenCikar", "Seçilenleri Muadilden Çıkar", &TfrmStokMuadil::muadildenCikar);
    oge("mnMuadilExcel", "Excel'e Aktar", &TfrmStokMuadil::excel);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmMuadil->popup(m_grid->viewport()->mapToGlobal(pos)); });
    ExcelAktarimiEkle(m_grid, pmMuadil);
    resize(1200, 640);
}

// The brand list and the first search run only on the first show. Later shows keep the filters and
// results as they were.
void TfrmStokMuadil::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_acildi) return;
    m_acildi = true;
    cmbMarka->clear();
    cmbMarka->addItem(QString());
    cmbMarka->addItems(m_muadil.Markalar());
    // The first item is empty and the current index is -1. bul passes a null brand while the index
    // is below 0.
    cmbMarka->setCurrentIndex(-1);
    bul();
}

void TfrmStokMuadil::bul() {
    // The model's current read is released before the new result stream replaces it.
    m_model->okumayiBirak();
    TStokMuadil::Sonuc s = m_muadil.Bul(edtHizli2->text(), cmbMarka->currentIndex() < 0 ? QString() : cmbMarka->currentText(),
                                        edtMuadil->text());
    m_model->setAkis(s.satirlar, std::move(s.akis));
}

QStringList TfrmStokMuadil::secilenKodlar() const {
    QList<int> satirlar;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows()) satirlar << i.row();
    // selectedRows follows the order of selection, so the rows are sorted first. For example,
    // selecting row 5 and then row 2 gives the codes of rows 2 and 5.
    std::sort(satirlar.begin(), satirlar.end());
    QStringList kodlar;
    for (int r : satirlar) kodlar << m_model->metin(r, QStringLiteral("STOK_KODU"));
    return kodlar;
}

void TfrmStokMuadil::muadilYap() {
    const QStringList kodlar = secilenKodlar();
    if (kodlar.isEmpty()) return;
    // The grid is searched again only when the operation reports success, so it then shows the new
    // group values.
    if (m_muadil.MuadilYap(kodlar)) bul();
}

void TfrmStokMuadil::muadildenCikar() {
    const QStringList kodlar = secilenKodlar();
    if (kodlar.isEmpty()) return;
    if (m_muadil.MuadildenCikar(kodlar)) bul();
}

void TfrmStokMuadil::excel() {
    m_ui.BeklemeGoster();
    // All remaining rows are read first, so the export covers the whole result and not only the
    // rows fetched so far. If that read fails, nothing is exported.
    const bool tamam = m_model->tumunuOku();
    m_ui.BeklemeGizle();
    if (tamam) SaveToExcel(m_grid, this);
}

// ---- complement groups ----

TfrmTamamlayici::TfrmTamamlayici(Database& db, Ui& ui, QWidget* parent) : QDialog(parent), m_tanim(db, ui) {
    setObjectName(QStringLiteral("TfrmTamamlayici"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The default lookup opens TRehber::RehberCreate for the given kind, parented to this window.
    // It captures db by reference, so the database must outlive the window.
    rehber = [this, &db](TRehberListType tur) { return TRehber::RehberCreate(db, tur, false, {}, this); };
    auto* l = new QVBoxLayout(this);
    auto* bolme = new QSplitter(this);
    l->addWidget(bolme);
    grdGrup = tanimGridi("grdTamamlayiciGrupView", {QStringLiteral("Tamamlayıcı Ürün Grubu")}, bolme);
    grdUye = tanimGridi("grdTamamlayiciDetayView", {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adi")}, bolme);
    bolme->addWidget(grdGrup);
    bolme->addWidget(grdUye);
    // The group column's lookup only moves the current row through grupRehberi. It returns empty
    // so the editor text stays as it is.
    grdGrup->setItemDelegateForColumn(0,
                                      new TanimTemsilcisi(
                                          [this] {
                                              grupRehberi();
                                              return QString();
                                          },
                                          grdGrup));
    // The member column's lookup writes the chosen stock code into the editor. Committing the edit
    // then saves it through uyeDegisti.
    grdUye->setItemDelegateForColumn(0, new TanimTemsilcisi([this] { return rehber ? rehber(rbStok) : QString(); }, grdUye));
    grdUye->setColumnWidth(0, 160);
    connect(grdGrup, &QTableWidget::itemChanged, this, &TfrmTamamlayici::grupDegisti);
    connect(grdUye, &QTableWidget::itemChanged, this, &TfrmTamamlayici::uyeDegisti);
    // Members are read again only when the current row really changes outside a fill. gruplariOku
    // calls uyeleriOku itself after filling.
    connect(grdGrup, &QTableWidget::currentCellChanged, this, [this](int satir, int, int onceki) {
        if (satir != onceki && !m_dolduruluyor) uyeleriOku();
    });
    // Delete removes the current row after the question; F4 opens the column's lookup.
    const auto kisayol = [this](QTableWidget* g, const QKeySequence& tus, auto islem) {
        auto* a = new QAction(g);
        a->setShortcut(tus);
        a->setShortcutContext(Qt::WidgetShortcut);
        g->addAction(a);
        connect(a, &QAction::triggered, this, islem);
    };
    kisayol(grdGrup, QKeySequence(Qt::Key_Delete), [this] { grupSil(); });
    kisayol(grdUye, QKeySequence(Qt::Key_Delete), [this] { uyeSil(); });
    kisayol(grdGrup, QKeySequence(Qt::Key_F4), [this] { grupRehberi(); });
    kisayol(grdUye, QKeySequence(Qt::Key_F4), [this] { stokRehberi(); });
    gruplariOku();
    // The window opens maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
}

qint64 TfrmTamamlayici::seciliGrup() const {
    // With no current row, currentRow is -1, item returns null, and the result is 0.
    const QTableWidgetItem* i = grdGrup->item(grdGrup->currentRow(), 0);
    return i ? i->data(kAnahtarRole).toLongLong() : 0;
}

// gruplariOku(12) with stored groups 5, 12 and 20 fills rows 0 to 2, adds the new-row line as row
// 3 and makes row 1 current. When no id matches, or when 0 is passed, row 0 becomes current: the
// first group, or the new-row line if there are no groups.
void TfrmTamamlayici::gruplariOku(qint64 secilecek) {
    {
        // The guard is restored when this inner block ends, before uyeleriOku runs. uyeleriOku
        // sets its own guard.
        const QScopedValueRollback<bool> koru(m_dolduruluyor, true);
        grdGrup->setRowCount(0);
        int secilecekSatir = 0;
        for (const Row& r : m_tanim.Gruplar()) {
            const int n = grdGrup->rowCount();
            grdGrup->insertRow(n);
            auto* i = new QTableWidgetItem(r.text(QStringLiteral("aciklama")));
            const qint64 id = r.integer(QStringLiteral("tamamlayici_id"));
            i->setData(kAnahtarRole, id);
            grdGrup->setItem(n, 0, i);
            if (id == secilecek) secilecekSatir = n;
        }
        const int n = grdGrup->rowCount();
        grdGrup->insertRow(n);
        grdGrup->setItem(n, 0, yeniSatirHucresi("Yeni Kayıt Ekleyiniz.."));
        // setCurrentCell emits currentCellChanged, which is ignored under the guard. The members
        // are read explicitly below.
        grdGrup->setCurrentCell(secilecekSatir, 0);
    }
    uyeleriOku();
}

void TfrmTamamlayici::uyeleriOku() {
    // The new-row line is added even when the group is 0, so the member grid always has at least
    // one row.
    const QScopedValueRollback<bool> koru(m_dolduruluyor, true);
    grdUye->setRowCount(0);
    const qint64 grup = seciliGrup();
    if (grup != 0) {
        for (const TTamamlayiciTanim::Uye& u : m_tanim.Uyeler(grup)) {
            const int n = grdUye->rowCount();
            grdUye->insertRow(n);
            auto* kod = new QTableWidgetItem(u.stokKodu);
            kod->setData(kAnahtarRole, u.inckeyno);
            grdUye->setItem(n, 0, kod);
            auto* ad = new QTableWidgetItem(u.stokAdi);
            // Only the stock code is edited. The name column is read-only and shows what was
            // stored.
            ad->setFlags(ad->flags() & ~Qt::ItemIsEditable);
            grdUye->setItem(n, 1, ad);
        }
    }
    const int n = grdUye->rowCount();
    grdUye->insertRow(n);
    grdUye->setItem(n, 0, yeniSatirHucresi("Yeni Kayıt Ekleyiniz..."));
    auto* bos = new QTableWidgetItem;
    bos->setFlags(bos->flags() & ~Qt::ItemIsEditable);
    grdUye->setItem(n, 1, bos);
}

void TfrmTamamlayici::grupDegisti(QTableWidgetItem* item) {
    // Changes made during a fill, and changes to columns other than the key column, are not saves.
    if (m_dolduruluyor || !item || item->column() != 0) return;
    const qint64 id = item->data(kAnahtarRole).toLongLong();
    // id is 0 for the new-row line. A non-zero result from GrupKaydet becomes the row made current
    // after the reload, so a newly saved group stays selected. Otherwise the current group is
    // kept.
    const qint64 kaydedilen = m_tanim.GrupKaydet(id, item->text());
    // A row without a name is not saved: the list shows the groups as they are stored. The
    // rows are read again once the edit that changed this one has ended.
    QMetaObject::invokeMethod(
        this, [this, kaydedilen] { gruplariOku(kaydedilen != 0 ? kaydedilen : seciliGrup()); }, Qt::QueuedConnection);
}

void TfrmTamamlayici::uyeDegisti(QTableWidgetItem* item) {
    if (m_dolduruluyor || !item || item->column() != 0) return;
    // The member is saved under the current group. Its key is 0 on the new-row line.
    m_tanim.UyeKaydet(seciliGrup(), item->data(kAnahtarRole).toLongLong(), item->text());
    // After each save the members and their names are read again.
    QMetaObject::invokeMethod(
        this, [this] { uyeleriOku(); }, Qt::QueuedConnection);
}

// The group lookup returns TAMAMLAYICI_ID. Rows are compared by the decimal text of their key, and
// the first one that starts with the trimmed choice wins. For example, "12" would match 120 if
// that row came before 12. If nothing matches, the current row is left unchanged.
void TfrmTamamlayici::grupRehberi() {
    const QString secilen = rehber ? rehber(rbTamamlayici) : QString();
    if (secilen.isEmpty()) return;
    for (int r = 0; r < grdGrup->rowCount(); ++r) {
        const QTableWidgetItem* i = grdGrup->item(r, 0);
        if (!i || i->data(kYeniSatirRole).toBool()) continue;
        if (QString::number(i->data(kAnahtarRole).toLongLong()).startsWith(secilen.trimmed(), Qt::CaseInsensitive)) {
            grdGrup->setCurrentCell(r, 0);
            return;
        }
    }
}

void TfrmTamamlayici::stokRehberi() {
    const int r = grdUye->currentRow();
    // With no current member row, no lookup is opened.
    if (r < 0) return;
    const QString kod = rehber ? rehber(rbStok) : QString();
    if (kod.isEmpty()) return;
    // Writing the code saves the row as an edit of it would.
    grdUye->item(r, 0)->setText(kod);
}

void TfrmTamamlayici::grupSil() {
    // The grid is reloaded only if the delete reports success. Passing 0 makes the first row
    // current.
    if (m_tanim.GrupSil(seciliGrup())) gruplariOku();
}

void TfrmTamamlayici::uyeSil() {
    // With no current row, item is null and nothing is deleted. On the new-row line, key 0 is
    // passed to UyeSil.
    const QTableWidgetItem* i = grdUye->item(grdUye->currentRow(), 0);
    if (i && m_tanim.UyeSil(i->data(kAnahtarRole).toLongLong())) uyeleriOku();
}
