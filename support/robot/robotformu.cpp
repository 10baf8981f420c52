/*
 * A back-office window that edits tb_robot corrections through TRobotKelime. It shows the whole
 * table in a ResultSetModel grid, with two boxes bound to m_kayit, the record being edited. The
 * base form's state (Gozat, Ekle, Duzenle) and m_kayitVar together tell whether the boxes hold a
 * new or a stored record. The first edit in browse mode switches to editing or adding, and leaving
 * "Doğru Kelime" looks the word up so that an existing word opens its record. After a save or a
 * delete, bitti clears the boxes and rereads the list.
 */
#include "support/robot/robotformu.h"

#include "core/ui.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TfrmRobot::TfrmRobot(Database& db, Ui& ui, QWidget* parent) : TBaseForm(parent), m_robot(db, ui), m_ui(ui) {
    setObjectName(QStringLiteral("TfrmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    auto* form = new QFormLayout;
    edtDogru = new QLineEdit(this);
    edtDogru->setObjectName(QStringLiteral("edtDogru"));
    edtDogru->setAccessibleName(QStringLiteral("Doğru Kelime"));
    edtYanlis = new QLineEdit(this);
    edtYanlis->setObjectName(QStringLiteral("edtYanlis"));
    edtYanlis->setAccessibleName(QStringLiteral("Yanlış Kelimeler"));
    edtYanlis->setPlaceholderText(QStringLiteral("virgülle ayırın: BALATTA,BALETA"));
    form->addRow(QStringLiteral("Doğru Kelime"), edtDogru);
    form->addRow(QStringLiteral("Yanlış Kelimeler"), edtYanlis);
    duzenlemeAlani()->addLayout(form);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdRobot"));
    ExcelAktarimiEkle(m_grid);
    m_grid->setAccessibleName(QStringLiteral("Robot kelime listesi"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    m_model = new ResultSetModel(this);
    // satirAc reads "inckeyno" back from each row, so that column must stay in the model.
    m_model->setKolonlar({{QStringLiteral("inckeyno"), QStringLiteral("Sıra No"), QStringLiteral("0")},
                          {QStringLiteral("d_kelime"), QStringLiteral("Doğru Kelime"), QString()},
                          {QStringLiteral("y_kelime"), QStringLiteral("Yanlış Kelimeler"), QString()}});
    m_grid->setModel(m_model);
    duzenlemeAlani()->addWidget(m_grid, 1);
    setTabOrder(edtDogru, edtYanlis);

    edtDogru->installEventFilter(this);
    // The typed correct word is not copied into m_kayit here; dogruBirakildi and kaydet take it
    // from the box. textEdited fires only on user edits, so goster's setText never changes the
    // state.
    connect(edtDogru, &QLineEdit::textEdited, this, [this] {
        if (durum() == Durum::Gozat) setDurum(m_kayitVar ? Durum::Duzenle : Durum::Ekle);
        m_kayitVar = true;
    });
    connect(edtYanlis, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_kayit.yanlis = t;
        if (durum() == Durum::Gozat) setDurum(m_kayitVar ? Durum::Duzenle : Durum::Ekle);
        m_kayitVar = true;
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { satirAc(i.row()); });
    resize(720, 460);
}

void TfrmRobot::showEvent(QShowEvent* e) {
    TBaseForm::showEvent(e);
    // The list is read and a new record started only on the first show, not each time the window
    // reappears.
    if (m_acildi) return;
    m_acildi = true;
    listeyiOku();
    setDurum(Durum::Gozat);
    kayitEkle();
}

bool TfrmRobot::eventFilter(QObject* o, QEvent* e) {
    if (o == edtDogru && e->type() == QEvent::FocusOut) {
        // Only Tab counts as moving forward; Shift+Tab or a mouse click leaves an empty box
        // without pulling the focus back.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // Leaving for another window or a menu is not leaving the box.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) dogruBirakildi(r == Qt::TabFocusReason);
    }
    return TBaseForm::eventFilter(o, e);
}

void TfrmRobot::listeyiOku() { m_model->setSonuc(m_robot.Liste()); }

void TfrmRobot::goster() {
    edtDogru->setText(m_kayit.dogru);
    edtYanlis->setText(m_kayit.yanlis);
}

void TfrmRobot::kayitEkle() {
    m_kayit = RobotKaydi();
    m_kayitVar = true;
    goster();
    setDurum(Durum::Ekle);
    edtDogru->setFocus();
}

void TfrmRobot::dogruBirakildi(bool ileri) {
    const QString kelime = edtDogru->text();
    if (kelime.isEmpty()) {
        // The focus is set again on the next event-loop turn, after the focus change now in
        // progress has finished; edtDogru as the context drops the call if the box is gone.
        if (ileri) QTimer::singleShot(0, edtDogru, [e = edtDogru] { e->setFocus(); });
        return;
    }
    // The lookup converts the word with HarfCevir, so typing "ÇİVİ" finds a stored "CIVI". The
    // stored record replaces whatever was typed in "Yanlış Kelimeler".
    if (const auto var = m_robot.KelimeyeGore(kelime)) {
        m_kayit = *var;
        m_kayitVar = true;
        goster();
        setDurum(Durum::Duzenle);
        return;
    }
    // An unknown word typed while editing a stored record starts a fresh record, and Yanlış is
    // cleared, so the old key is not overwritten. While already adding, the misspellings typed so
    // far are kept.
    if (durum() != Durum::Ekle) {
        m_kayit = RobotKaydi();
        m_kayitVar = true;
        setDurum(Durum::Ekle);
        edtYanlis->clear();
    }
    m_kayit.dogru = kelime;
}

void TfrmRobot::kaydet() {
    // Both boxes are copied first, because edits in edtDogru otherwise reach m_kayit only on
    // focus-out.
    m_kayit.dogru = edtDogru->text();
    m_kayit.yanlis = edtYanlis->text();
    // A refused save leaves the boxes and the state untouched so the user can correct them.
    if (!m_robot.Kaydet(m_kayit)) return;
    bitti();
}

void TfrmRobot::kayitSil() {
    // A record with key 0 is not stored, so there is nothing to delete.
    if (!m_kayitVar || m_kayit.inckeyno == 0) return;
    if (!m_ui.OnayAl(QStringLiteral("Kayıt Silinecek eminmisiniz"))) return;
    m_robot.Sil(m_kayit.inckeyno);
    bitti();
}

void TfrmRobot::vazgec() {
    // Cancelling an edit of a stored record rereads it, dropping the edits. A record deleted in
    // the meantime gives empty boxes with m_kayitVar false.
    if (durum() == Durum::Duzenle && m_kayit.inckeyno != 0) {
        const auto eski = m_robot.AnahtaraGore(m_kayit.inckeyno);
        m_kayit = eski.value_or(RobotKaydi());
        m_kayitVar = eski.has_value();
    } else {
        m_kayit = RobotKaydi();
        m_kayitVar = false;
    }
    setDurum(Durum::Gozat);
    goster();
    edtDogru->setFocus();
}

void TfrmRobot::satirAc(int satir) {
    if (satir < 0 || satir >= m_model->rowCount()) return;
    // The record is reread by its key rather than taken from the grid's text, so the boxes show
    // what is stored now.
    const auto k = m_robot.AnahtaraGore(m_model->deger(satir, QStringLiteral("inckeyno")).toLongLong());
    m_kayit = k.value_or(RobotKaydi());
    m_kayitVar = k.has_value();
    // Browse state with m_kayitVar true makes the next keystroke switch to Duzenle.
    setDurum(Durum::Gozat);
    goster();
}

// m_kayitVar false together with Gozat makes the next typing start a new record (Ekle).
void TfrmRobot::bitti() {
    m_kayit = RobotKaydi();
    m_kayitVar = false;
    goster();
    edtDogru->setFocus();
    listeyiOku();
    setDurum(Durum::Gozat);
}
