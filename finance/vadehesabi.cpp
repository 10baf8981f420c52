/*
 * Runs the weighted-average due date calculator and its entry dialog. TFrmVade forwards user input
 * to a TVadeHesabi member. An amount is added as a row when focus leaves it. A base-date change
 * recalculates every row when focus leaves the date box. Row delete and clear call the matching
 * calculation methods. After each change the dialog copies the calculator's result into the
 * read-only boxes and rebuilds the grid model from its rows. Amounts are summed as whole kuruş and
 * weighted days as kuruş times days, so rounding depends only on integers up to the double's
 * precision.
 */
#include "finance/vadehesabi.h"

#include "core/db/database.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kTutarBicimi = QStringLiteral(",0.00;-,0.00");
const QString kGunBicimi = QStringLiteral(",0;-,0");
const QString kTarihBicimi = QStringLiteral("dd.MM.yyyy");

// Rounds to the nearest whole kuruş, e.g. 12.34 becomes 1234. Every sum goes through this, so the
// total never drifts by floating cents.
qint64 kurus(double tutar) { return std::llround(tutar * 100.0); }

} // namespace

// ---- the calculation ----

TVadeHesabi::TVadeHesabi() : m_baz(QDate::currentDate()) { m_sonuc.ortVade = QDate::currentDate(); }

int TVadeHesabi::GunSayisi(const QDate& baz, const QDate& vade) { return int(baz.daysTo(vade)); }

// Worked examples: 250 over 100 gives q=2 and kalan=50, so 2*50 equals 100 and q stays 2 because 2
// is even. -250 over 100 gives q=-3 and kalan=50; it is a tie and -3 is odd, so the result is -2.
int TVadeHesabi::OrtalamaGun(double agirlikliKurus, qint64 toplamKurus) {
    const double t = double(toplamKurus);
    // The whole part below the quotient and what remains of the weighted sum over it; the
    // remainder against half the total decides, so 2.5 is a tie and not 2.4999...
    double q = std::floor(agirlikliKurus / t);
    double kalan = agirlikliKurus - q * t;
    // These two branches correct a floor that landed one off through division error, so that 0 <=
    // kalan < t holds before the comparison.
    if (kalan < 0) {
        q -= 1;
        kalan += t;
    } else if (kalan >= t) {
        q += 1;
        kalan -= t;
    }
    const double iki = 2 * kalan;
    if (iki > t || (iki == t && std::fmod(q, 2.0) != 0)) q += 1;
    return int(q);
}

void TVadeHesabi::Ac() {
    m_satirlar.clear();
    m_toplamKurus = 0;
    m_agirlikliKurus = 0;
}

void TVadeHesabi::Sifirla() {
    m_sayac = 0;
    Ac();
}

// The sums are cumulative, so rows must be fed in entry order. Example with base 1 Jan: 100.00 due
// 11 Jan gives 10000 kuruş and 10 days, so VD_GUN is 10. Then 300.00 due 31 Jan gives a total of
// 40000 and a weighted sum of 1,000,000, so VD_GUN is 25 (26 Jan). m_sonuc always ends as the last
// row's values.
void TVadeHesabi::satiriHesapla(VadeSatiri& s) {
    const qint64 tutar = kurus(s.VD_TUTAR);
    m_toplamKurus += tutar;
    s.VD_TOPLAM = double(m_toplamKurus) / 100.0;
    m_agirlikliKurus += double(GunSayisi(m_baz, s.VD_VADE)) * double(tutar);
    // Rows of amounts below half a kuruş count as nothing; the average stays with the rows before.
    s.VD_GUN = m_toplamKurus > 0 ? OrtalamaGun(m_agirlikliKurus, m_toplamKurus) : m_sonuc.gun;
    s.VD_ORTVADE = m_baz.addDays(s.VD_GUN);
    m_sonuc = {s.VD_TOPLAM, s.VD_GUN, s.VD_ORTVADE};
}

bool TVadeHesabi::TutarGirildi(const QDate& vade, double tutar) {
    // Zero, negative and NaN amounts are rejected here, although the amount box accepts negatives.
    if (!(tutar > 0)) return false;
    VadeSatiri s;
    s.INC_KEYNO = ++m_sayac;
    s.VD_VADE = vade;
    s.VD_TUTAR = tutar;
    satiriHesapla(s);
    m_satirlar.push_back(s);
    return true;
}

// Rows keep their entry numbers and due dates. Only VD_TOPLAM, VD_GUN and VD_ORTVADE are
// rewritten.
void TVadeHesabi::Hesapla() {
    m_toplamKurus = 0;
    m_agirlikliKurus = 0;
    for (VadeSatiri& s : m_satirlar) satiriHesapla(s);
    // Without rows nothing is left to show: the result goes back to that of an empty table.
    if (m_satirlar.isEmpty()) m_sonuc = {0, 0, QDate::currentDate()};
}

bool TVadeHesabi::SatirSil(int satir) {
    if (satir < 0 || satir >= m_satirlar.size()) return false;
    // Later rows' running figures depend on this one, so the whole table is recalculated rather
    // than just dropping the row.
    m_satirlar.removeAt(satir);
    Hesapla();
    return true;
}

void TVadeHesabi::BazTarihiDegistir(const QDate& baz) {
    m_baz = baz;
    Hesapla();
}

void TVadeHesabi::Temizle() {
    Ac();
    m_sonuc = {0, 0, QDate::currentDate()};
}

// ---- the dialog ----

namespace {

// Every date box shares the dd.MM.yyyy display and a calendar popup. The result date box turns the
// popup off again.
QDateEdit* tarihKutusu(const char* ad, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(ad));
    d->setDisplayFormat(kTarihBicimi);
    d->setCalendarPopup(true);
    return d;
}

// The result numbers are read-only line edits, filled with already formatted text, not spin boxes.
QLineEdit* sonucKutusu(const char* ad, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

} // namespace

TFrmVade::TFrmVade(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    resize(620, 480);
    auto* l = new QVBoxLayout(this);

    auto* ust = new QHBoxLayout;
    auto* giris = new QGroupBox(this);
    giris->setObjectName(QStringLiteral("pnlGiris"));
    auto* gl = new QGridLayout(giris);
    dtBAZ = tarihKutusu("dtBAZ", giris);
    dtVade = tarihKutusu("dtVade", giris);
    numTutar = new QDoubleSpinBox(giris);
    numTutar->setObjectName(QStringLiteral("numTutar"));
    numTutar->setDecimals(2);
    // Negative amounts can be typed, but TutarGirildi ignores them, so they never add a row.
    numTutar->setRange(-999999999999.99, 999999999999.99);
    numTutar->setGroupSeparatorShown(true);
    numTutar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numTutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gl->addWidget(new QLabel(QStringLiteral("Baz Tarihi"), giris), 0, 0);
    gl->addWidget(dtBAZ, 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("Vade Tarihi"), giris), 1, 0);
    gl->addWidget(dtVade, 1, 1);
    gl->addWidget(new QLabel(QStringLiteral("Tutar"), giris), 2, 0);
    gl->addWidget(numTutar, 2, 1);
    ust->addWidget(giris, 1);

    auto* sonuc = new QGroupBox(this);
    sonuc->setObjectName(QStringLiteral("pnlSonuc"));
    auto* sl = new QGridLayout(sonuc);
    numOrtGun = sonucKutusu("numOrtGun", sonuc);
    dtOrtVade = tarihKutusu("dtOrtVade", sonuc);
    dtOrtVade->setReadOnly(true);
    dtOrtVade->setCalendarPopup(false);
    dtOrtVade->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numToplam = sonucKutusu("numToplam", sonuc);
    sl->addWidget(new QLabel(QStringLiteral("Ort. Gün"), sonuc), 0, 0);
    sl->addWidget(numOrtGun, 0, 1);
    sl->addWidget(new QLabel(QStringLiteral("Ort Vade"), sonuc), 1, 0);
    sl->addWidget(dtOrtVade, 1, 1);
    sl->addWidget(new QLabel(QStringLiteral("Toplam"), sonuc), 2, 0);
    sl->addWidget(numToplam, 2, 1);
    auto* dugmeler = new QVBoxLayout;
    btnAdatDegistir = new QPushButton(QStringLiteral("Baz Tarih Değiştir"), sonuc);
    btnAdatDegistir->setObjectName(QStringLiteral("btnAdatDegistir"));
    auto* btnTemizle = new QPushButton(QStringLiteral("Temizle"), sonuc);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    auto* btnKapat = new QPushButton(QStringLiteral("Kapat"), sonuc);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    for (QPushButton* b : {btnAdatDegistir, btnTemizle, btnKapat}) {
        // Enter moves between the controls; it never presses a button.
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    sl->addLayout(dugmeler, 0, 2, 3, 1);
    ust->addWidget(sonuc, 1);
    l->addLayout(ust);

    grdVadeView = new QTableView(this);
    grdVadeView->setObjectName(QStringLiteral("grdVadeView"));
    grdVadeView->setAccessibleName(QStringLiteral("Vade satırları"));
    grdVadeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVadeView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVadeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVadeView->verticalHeader()->setVisible(false);
    grdVadeView->horizontalHeader()->setStretchLastSection(true);
    // The model lists five columns. INC_KEYNO is in the result set but is not shown.
    m_model = new ResultSetModel(grdVadeView);
    m_model->setKolonlar(
        {{QStringLiteral("VD_VADE"), QStringLiteral("Vade Tarihi"), {}, QStringLiteral("grdVadeViewVD_VADE")},
         {QStringLiteral("VD_TUTAR"), QStringLiteral("Tutar"), kTutarBicimi, QStringLiteral("grdVadeViewVD_TUTAR")},
         {QStringLiteral("VD_TOPLAM"), QStringLiteral("Toplam"), kTutarBicimi, QStringLiteral("grdVadeViewVD_TOPLAM")},
         {QStringLiteral("VD_GUN"), QStringLiteral("Gün"), {}, QStringLiteral("grdVadeViewVD_GUN")},
         {QStringLiteral("VD_ORTVADE"), QStringLiteral("Adat Tarihi"), {}, QStringLiteral("grdVadeViewVD_ORTVADE")}});
    grdVadeView->setModel(m_model);
    l->addWidget(grdVadeView, 1);

    // The grid's popup; Delete on the grid does the same.
    pmVade = new QMenu(this);
    pmVade->setObjectName(QStringLiteral("pmVade"));
    QAction* mmSatirSil = pmVade->addAction(QStringLiteral("Satır Sil"));
    mmSatirSil->setObjectName(QStringLiteral("mmSatirSil"));
    mmSatirSil->setShortcut(QKeySequence::Delete);
    // WidgetShortcut makes Delete act only while the grid itself has focus, not in the input
    // boxes.
    mmSatirSil->setShortcutContext(Qt::WidgetShortcut);
    grdVadeView->addAction(mmSatirSil);
    grdVadeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdVadeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmVade->popup(grdVadeView->viewport()->mapToGlobal(p)); });
    connect(mmSatirSil, &QAction::triggered, this, &TFrmVade::satirSil);

    // Typing a base date only stores it. Existing rows are recalculated in bazCikis, when focus
    // leaves after "Baz Tarih Değiştir".
    connect(dtBAZ, &QDateEdit::dateChanged, this, [this](QDate d) { m_hesap.setBazTarihi(d); });
    connect(btnAdatDegistir, &QPushButton::clicked, this, &TFrmVade::bazTarihDegistir);
    connect(btnTemizle, &QPushButton::clicked, this, &TFrmVade::temizle);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::close);

    // Every control of the dialog: Enter moves on like Tab, and the focus leaving the amount,
    // the two result numbers or the base date runs its handler.
    const QList<QWidget*> kontroller = findChildren<QWidget*>();
    for (QWidget* w : kontroller) {
        if (qobject_cast<QMenu*>(w)) continue;
        w->installEventFilter(this);
        m_suzulen.push_back(w);
    }

    m_hesap.Sifirla();
    girisiSifirla();
    // This runs after the dateChanged connection, so the calculator also receives today as its
    // base date.
    dtBAZ->setDate(QDate::currentDate());
    sonucuGoster();
    tabloyuGoster();
}

TFrmVade::~TFrmVade() {
    // The controls go with the dialog's base: none may reach this dialog's handlers meanwhile.
    for (QWidget* w : std::as_const(m_suzulen)) w->removeEventFilter(this);
}

void TFrmVade::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_gosterildi) return;
    m_gosterildi = true;
    // A new use: both dates today, amount 0, entry numbers from 1, an empty table and a free
    // base date.
    m_hesap.Sifirla();
    dtBAZ->setDate(QDate::currentDate());
    girisiSifirla();
    dtBAZ->setEnabled(true);
    m_bazDegisecek = false;
    tabloyuGoster();
    dtBAZ->setFocus(Qt::OtherFocusReason);
}

bool TFrmVade::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter with no modifier other than the keypad flag is consumed, so the dialog's
        // default-button handling never sees it.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && isVisible() && !m_cikisIsleniyor) {
        // Only the focus moving to another control counts, not another window or a popup.
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(e)->reason();
        if (neden != Qt::ActiveWindowFocusReason && neden != Qt::PopupFocusReason) {
            if (o == numTutar || o == numOrtGun || o == numToplam) {
                // The amount box takes the typed text first, as its own focus-out would.
                numTutar->interpretText();
                tutarCikis();
            } else if (o == dtBAZ) {
                dtBAZ->interpretText();
                bazCikis();
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmVade::tutarCikis() {
    m_cikisIsleniyor = true;
    // Whether or not a row was added, leaving the amount locks the base date. That date can only
    // be changed again through the button or "Temizle".
    if (m_hesap.TutarGirildi(dtVade->date(), numTutar->value())) {
        sonucuGoster();
        // The new row is the last one, so it becomes the grid's current row.
        tabloyuGoster(int(m_hesap.satirlar().size()) - 1);
    }
    dtBAZ->setEnabled(false);
    girisiSifirla();
    dtVade->setFocus(Qt::OtherFocusReason);
    m_cikisIsleniyor = false;
}

void TFrmVade::bazCikis() {
    // Without a prior "Baz Tarih Değiştir", leaving the base date does nothing. The date typed at
    // start was already passed on by dateChanged.
    if (!m_bazDegisecek) return;
    m_cikisIsleniyor = true;
    // Focus moves before the flag is cleared. The resulting focus-out of dtBAZ comes back to the
    // filter while m_cikisIsleniyor is set, and is ignored.
    dtVade->setFocus(Qt::OtherFocusReason);
    m_bazDegisecek = false;
    dtBAZ->setEnabled(false);
    m_hesap.BazTarihiDegistir(dtBAZ->date());
    sonucuGoster();
    // The grid is rebuilt, so the current row is taken first and selected again afterwards.
    tabloyuGoster(grdVadeView->currentIndex().row());
    m_cikisIsleniyor = false;
}

void TFrmVade::bazTarihDegistir() {
    m_bazDegisecek = true;
    dtBAZ->setEnabled(true);
    dtBAZ->setFocus(Qt::OtherFocusReason);
}

void TFrmVade::temizle() {
    // Entry numbers continue from the last one because Temizle keeps the counter. Only a new show
    // restarts them.
    m_hesap.Temizle();
    girisiSifirla();
    sonucuGoster();
    tabloyuGoster();
    dtBAZ->setEnabled(true);
    dtBAZ->setFocus(Qt::OtherFocusReason);
}

void TFrmVade::satirSil() {
    // With no current row this is -1, SatirSil refuses it and nothing changes.
    const int satir = grdVadeView->currentIndex().row();
    if (!m_hesap.SatirSil(satir)) return;
    sonucuGoster();
    // Selects the row now at the deleted position, or the new last row. If the table is empty this
    // is -1 and nothing is selected.
    tabloyuGoster(std::min(satir, int(m_hesap.satirlar().size()) - 1));
}

void TFrmVade::girisiSifirla() {
    dtVade->setDate(QDate::currentDate());
    numTutar->setValue(0);
}

void TFrmVade::sonucuGoster() {
    const TVadeHesabi::Sonuc& s = m_hesap.sonuc();
    numToplam->setText(SayiBicimle(s.toplam, kTutarBicimi));
    numOrtGun->setText(SayiBicimle(s.gun, kGunBicimi));
    dtOrtVade->setDate(s.ortVade);
}

void TFrmVade::tabloyuGoster(int seciliSatir) {
    // The appends below must follow this column order, one value per column for each row.
    ResultSet rs(QStringList{QStringLiteral("INC_KEYNO"), QStringLiteral("VD_VADE"), QStringLiteral("VD_TUTAR"),
                             QStringLiteral("VD_TOPLAM"), QStringLiteral("VD_GUN"), QStringLiteral("VD_ORTVADE")});
    for (const VadeSatiri& s : m_hesap.satirlar()) {
        rs.appendInteger(s.INC_KEYNO);
        rs.append(s.VD_VADE);
        rs.appendReal(s.VD_TUTAR);
        rs.appendReal(s.VD_TOPLAM);
        rs.appendInteger(s.VD_GUN);
        rs.append(s.VD_ORTVADE);
    }
    m_model->setSonuc(rs);
    // Out-of-range positions, such as -1 after a clear, leave the grid with no current row.
    if (seciliSatir >= 0 && seciliSatir < m_model->rowCount()) grdVadeView->setCurrentIndex(m_model->index(seciliSatir, 0));
}
