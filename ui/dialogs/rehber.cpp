/*
 * Builds the lookup dialog from the RehberTanim of a kind: a scrollable column of search boxes, a
 * read-only table over ResultSetModel, and Tamam/İptal. Bul copies every box into the RehberSorgu,
 * runs it on the Database, loads the rows and moves the focus to the grid. Sec reads the returned
 * column of the current row into m_sonuc and accepts. Failures go to hata, which prefers the
 * static hataIsleyici. Enter is routed through eventFilter, and the default button follows the
 * application focus through odakDegisti. The destructor cuts both before Qt destroys the children.
 * RehberCreate wraps one show of the dialog.
 */
#include "ui/dialogs/rehber.h"

#include "core/text.h"
#include "core/ui.h"
#include "ui/dialogs/excel.h"
#include "ui/dialogs/pencere.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>

// ---- dialog ----

std::function<void(const std::exception&)> TBaseRehberForm::hataIsleyici;

// RehberTanim::Al throws std::logic_error for an unregistered kind, so the constructor fails
// before any widget is made.
TBaseRehberForm::TBaseRehberForm(Database& db, TRehberListType tur, bool zorunlu, const QStringList& kisitlar,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_db(db), m_sorgu(RehberTanim::Al(tur)), m_zorunlu(zorunlu) {
    // Empty restriction lines are dropped by KisitEkle; the rest are kept in the given order.
    m_sorgu.KisitEkle(kisitlar);
    const RehberTanim& t = m_sorgu.tanim();
    setObjectName(QStringLiteral("TBaseRehberForm"));
    setWindowTitle(t.baslik);
    setSizeGripEnabled(true);
    // Takes the window colour of the parent's top-level window so the dialog matches it.
    if (parent) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, parent->window()->palette().color(QPalette::Window));
        setPalette(pal);
    }

    // Left panel: "Bul" and one labelled search box per column, 44 pixels apart.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlArama"));
    panel->setFixedWidth(kSolPanel);
    m_btnBul = new QPushButton(QStringLiteral("Bul"), panel);
    m_btnBul->setObjectName(QStringLiteral("btnBul"));
    m_btnBul->setGeometry(8, 8, kSolPanel - 16, 30);
    // Enter anywhere in the dialog presses Bul, except while odakDegisti has cleared the default
    // because the focus is in the grid.
    m_btnBul->setAutoDefault(false);
    m_btnBul->setDefault(true);
    connect(m_btnBul, &QPushButton::clicked, this, &TBaseRehberForm::Bul);

    // Example: the first label is at 46 and its box at 64. With five columns, top ends at 46 +
    // 5x44 = 266, so the panel is 270 pixels high.
    int top = 46;
    for (const RehberKolon& k : t.kolonlar) {
        auto* label = new QLabel(QString(QStringLiteral("  ") + k.baslik), panel);
        label->setObjectName(QString(QStringLiteral("lbl") + k.alan));
        label->setGeometry(4, top, kSolPanel - 8, 18);
        auto* box = new QLineEdit(panel);
        // The box's object name is the field name. Bul passes it to setArama and aramaKutusu
        // searches by it.
        box->setObjectName(k.alan);
        box->setGeometry(8, top + 18, kSolPanel - 16, 23);
        box->setAccessibleName(k.baslik);
        label->setBuddy(box);
        box->installEventFilter(this);
        m_kutular << box;
        top += kKutuAraligi;
    }
    const int panelHeight = top + 4;
    panel->setMinimumHeight(panelHeight);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sbArama"));
    scroll->setAccessibleName(QStringLiteral("Arama alanları"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a resizable widget and the panel's minimum height, the panel scrolls vertically once
    // the dialog is shorter than the boxes.
    scroll->setWidgetResizable(true);
    scroll->setWidget(panel);
    scroll->setFixedWidth(kSolPanel);
    scroll->viewport()->setAutoFillBackground(false);
    panel->setAutoFillBackground(false);

    // The grid.
    m_model = new ResultSetModel(this);
    QList<ResultSetModel::Kolon> columns;
    // The model's columns follow the definition's order, which applyWidths relies on when it sets
    // widths by position.
    for (const RehberKolon& k : t.kolonlar) columns.push_back({k.alan, k.baslik, k.bicim});
    m_model->setKolonlar(columns);
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grdRehber"));
    m_grid->setAccessibleName(t.baslik);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setTabKeyNavigation(false);
    m_grid->setWordWrap(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setFixedWidth(14);
    m_grid->installEventFilter(this);
    // A double-click on any cell chooses the current row, which the click has just made current.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex&) { Sec(); });
    // The header forgets its section sizes when the model is reset by a new search.
    const auto applyWidths = [this] {
        const QList<RehberKolon>& k = m_sorgu.tanim().kolonlar;
        for (int i = 0; i < k.size(); ++i) m_grid->setColumnWidth(i, k.at(i).genislik);
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, applyWidths);
    // Applied once here for the empty grid; after that, every model reset reapplies the widths.
    applyWidths();

    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), m_grid);
    excel->setObjectName(QStringLiteral("actExcelAktar"));
    connect(excel, &QAction::triggered, this, [this] { SaveToExcel(m_grid, this); });
    m_grid->addAction(excel);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    ExcelAktarimiEkle(m_grid);

    // Buttons.
    m_btnEvet = new QPushButton(QStringLiteral("Tamam"));
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    m_btnEvet->setMinimumWidth(90);
    connect(m_btnEvet, &QPushButton::clicked, this, &TBaseRehberForm::Sec);
    m_btnHayir = new QPushButton(QStringLiteral("İptal"));
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    m_btnHayir->setMinimumWidth(90);
    connect(m_btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(scroll);
    middle->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_btnEvet);
    bottom->addWidget(m_btnHayir);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // The connection is kept because qApp outlives the dialog, and the destructor must cut it
    // before the focus moves during teardown.
    m_odakBaglantisi = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { odakDegisti(now); });

    setMinimumSize(kSolPanel + 200, 240);
    // Example: the cari kind has nine columns, so the panel height is 46 + 9x44 + 4 = 446. That
    // plus 60 gives 506, which is above 440, so the dialog opens 1080 by 506. The five stock
    // columns give 330, so 440 is used.
    resize(t.genislik, qMax(kTasarimYukseklik, panelHeight + 60));
    if (parent) PencereOrtala(this, parent);
}

TBaseRehberForm::~TBaseRehberForm() {
    // QWidget's destructor runs after this one: it hides the dialog (the focus leaves it) and
    // destroys the children (the model, the grid, the boxes, which get their last events then).
    // No slot or filter of this class may run on the half-destroyed dialog.
    disconnect(m_odakBaglantisi);
    // findChildren searches recursively, so the boxes inside the scroll area are included.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
}

const ResultSet& TBaseRehberForm::kayitlar() const { return m_model->sonuc(); }

QLineEdit* TBaseRehberForm::aramaKutusu(const QString& alan) const {
    // Case-insensitive, so an ilkOdak written in another case still finds its box; a name with no
    // box gives null.
    for (QLineEdit* box : m_kutular)
        if (box->objectName().compare(alan, Qt::CaseInsensitive) == 0) return box;
    return nullptr;
}

void TBaseRehberForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // When ilkOdak names no box, the focus is left where Qt puts it.
    if (QLineEdit* box = aramaKutusu(m_sorgu.tanim().ilkOdak)) box->setFocus(Qt::OtherFocusReason);
}

bool TBaseRehberForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Enter or Return is taken; with any modifier the key goes on to the normal
        // handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (watched == m_grid) {
                Sec();
                return true;
            }
            // qobject_cast gives null for anything that is not a line edit, and the list holds no
            // null, so other widgets fall through.
            if (m_kutular.contains(qobject_cast<QLineEdit*>(watched))) {
                Bul();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBaseRehberForm::odakDegisti(QWidget* now) {
    // Focus moving to another window, or to no widget, leaves the default button as it is.
    if (!now || now->window() != this) return;
    // While the grid has the focus Enter chooses the row, so "Bul" is not the default button.
    const bool inGrid = now == m_grid || m_grid->isAncestorOf(now);
    if (inGrid) m_btnBul->setDefault(false);
    else if (qobject_cast<QLineEdit*>(now) || now == m_btnBul) m_btnBul->setDefault(true);
}

void TBaseRehberForm::Bul() {
    // Every box is passed, including empty ones, so a cleared box removes its earlier search term.
    for (QLineEdit* box : m_kutular) m_sorgu.setArama(box->objectName(), box->text());
    try {
        const ResultSet rows = m_sorgu.Calistir(m_db);
        m_model->setSonuc(rows);
        // m_acik records that the last search succeeded. A failure empties the grid and clears it,
        // so Sec then refuses.
        m_acik = true;
    } catch (const std::exception& e) {
        m_acik = false;
        m_model->temizle();
        hata(e);
        return;
    }
    // Making the first row current lets Enter or Tamam choose it without a click.
    if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 0));
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool TBaseRehberForm::Sec() {
    const ResultSet& rows = kayitlar();
    // Before a successful search, or with no rows, nothing is chosen and the dialog stays open.
    if (!m_acik || rows.empty()) return false;
    const QModelIndex current = m_grid->currentIndex();
    // With no current index the first row is used.
    const int row = current.isValid() ? current.row() : 0;
    try {
        // A missing column or row throws into hata. The dialog then stays open and m_sonuc keeps
        // its old value.
        m_sonuc = rows.row(row).text(m_sorgu.tanim().donenKolon);
    } catch (const std::exception& e) {
        hata(e);
        return false;
    }
    accept();
    return true;
}

void TBaseRehberForm::hata(const std::exception& e) {
    if (hataIsleyici) {
        hataIsleyici(e);
        return;
    }
    // For a DatabaseError its own message is shown; any other exception shows what() decoded with
    // the local 8-bit codec.
    const auto* dbError = dynamic_cast<const DatabaseError*>(&e);
    Ui::current().MesajGoster(dbError ? dbError->message() : QString::fromLocal8Bit(e.what()), Ui::Dikkat);
}

// ---- entry point ----

QString TRehber::RehberCreate(Database& db, TRehberListType kind, bool compulsory, const QStringList& restrictions,
                              QWidget* parent) {
    TBaseRehberForm form(db, kind, compulsory, restrictions, parent);
    // Cancelling, or any result other than Accepted, gives empty text. A chosen row whose value is
    // empty also gives empty text.
    if (Ui::current().DialogAc(form) != QDialog::Accepted) return QString();
    return form.Sonuc();
}
