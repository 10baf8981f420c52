// The message box, the confirmation, the wait window and the real Ui that shows them
// (centring on the main window, screen dimming behind modal dialogs).

#include "ui/dialogs/arkaplan.h"
#include "ui/dialogs/preloader.h"
#include "ui/dialogs/qtui.h"
#include "ui/dialogs/sorgu.h"
#include "ui/dialogs/uyari.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Runs the callback on the next modal window that appears (while exec() runs it).
void onModal(std::function<void(QWidget*)> f) {
    // The timer is created without a parent so it outlives this call, and it deletes itself once
    // it has found a modal window. An interval of 0 makes it fire on every pass of the event loop,
    // including the nested loop that exec() runs, so the callback runs while the dialog is up.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, f = std::move(f)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Until exec() has shown the dialog there is no visible modal widget, so the timer keeps
        // polling on later passes.
        if (!modal || !modal->isVisible()) return;
        // Stopping before calling f keeps a second tick from running the callback again while f is
        // still working on this window.
        timer->stop();
        timer->deleteLater();
        // f may close or delete the window, and the guard then reads null instead of leaving a
        // dangling pointer.
        QPointer<QWidget> guard(modal);
        f(modal);
        // A failed check must not leave exec() waiting.
        QWidget* still = guard.data();
        // The usual path ends here because f has already closed the window by clicking or pressing
        // a key. If a QVERIFY returned from f early, the window is still open; rejecting or
        // closing it ends exec() so that the test can go on and report the failure.
        if (!still || !still->isVisible()) return;
        if (auto* dialog = qobject_cast<QDialog*>(still)) dialog->reject();
        else still->close();
    });
    timer->start();
}

// Returns the first visible top-level window with that object name. The tests use it both to find
// a window and to prove that it is gone once closed.
QWidget* visibleTopLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Compares the centres of the frame geometries with a 2-pixel tolerance, which absorbs the half
// pixel lost when an odd size such as 257 is centred.
bool centredOn(const QWidget* w, const QWidget* anchor) {
    const QPoint d = w->frameGeometry().center() - anchor->frameGeometry().center();
    return qAbs(d.x()) <= 2 && qAbs(d.y()) <= 2;
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

    QWidget* m_main = nullptr;

private Q_SLOTS:
    // Gives every QtUi in this test a visible parent window with a known geometry to centre on.
    // Waiting until it is exposed lets the window system settle its frame before any centring is
    // checked.
    void initTestCase() {
        m_main = new QWidget;
        m_main->setObjectName("TfrmListeMain");
        m_main->setGeometry(100, 80, 900, 600);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }
    // m_main has no parent, so nothing else deletes it.
    void cleanupTestCase() { delete m_main; }

    // Kinds 0, 1 and 2 each select one picture. Any other value, here 7, is expected to show the
    // same picture as kind 1.
    void uyari_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("picture");
        QTest::newRow("olumlu") << 0 << "imgOlumlu";
        QTest::newRow("dikkat") << 1 << "imgDikkat";
        QTest::newRow("uyari") << 2 << "imgUyari";
        QTest::newRow("bilinmeyen tür dikkat gibi") << 7 << "imgDikkat";
    }
    void uyari() {
        QFETCH(int, kind);
        QFETCH(QString, picture);
        QtUi ui;
        ui.setParentWindow(m_main);
        const QString text = "Sipariş başarıyla gönderildi. Sipariş no: 000123";
        bool checked = false;
        // This must be registered before MesajGoster, because MesajGoster blocks in exec() until
        // the dialog closes. The checks therefore run inside the dialog's own event loop.
        onModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfrmUyari*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->objectName(), QString("TfrmUyari"));
            QCOMPARE(dlg->size(), QSize(360, 257));
            QVERIFY(dlg->windowFlags() & Qt::WindowStaysOnTopHint);
            // WindowType_Mask drops the hint bits such as WindowStaysOnTopHint, so only the window
            // type itself is compared with Tool.
            QCOMPARE(dlg->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
            QVERIFY(centredOn(dlg, m_main));
            auto* lbl = dlg->findChild<QLabel*>("lblMesaj");
            QVERIFY(lbl);
            QCOMPARE(lbl->text(), text);
            QVERIFY(lbl->font().bold());
            QVERIFY(lbl->wordWrap());
            QCOMPARE(lbl->alignment(), Qt::AlignCenter);
            // Exactly one of the three pictures may be visible, the one named for this row's kind.
            for (const char* name : {"imgOlumlu", "imgDikkat", "imgUyari"}) {
                auto* img = dlg->findChild<QLabel*>(name);
                QVERIFY(img);
                QVERIFY(!img->accessibleName().isEmpty());
                QCOMPARE(img->isVisible(), picture == name);
            }
            auto* ok = dlg->findChild<QPushButton*>("btnTamam");
            QCOMPARE(ok->text(), QString("Tamam"));
            QVERIFY(ok->isDefault());
            checked = true;
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        ui.MesajGoster(text, kind);
        // checked proves that the callback found the dialog at all. Without it, a dialog that
        // never appeared would let the test pass.
        QVERIFY(checked);
        QVERIFY(!visibleTopLevel("TfrmUyari"));
    }

    // The dialog is built and shown directly, without exec(), so that its copy button and Escape
    // key can be driven from the test body.
    void uyariKopyalaVeEscape() {
        TfrmUyari dlg("Stok kodu bulunamadı: 'MOT.1'", 1);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Seeding the clipboard with other text makes the later comparison prove that the copy
        // button wrote it.
        QGuiApplication::clipboard()->setText("önceki");
        auto* copy = dlg.findChild<QToolButton*>("btnCopy");
        QVERIFY(copy);
        QCOMPARE(copy->toolTip(), QString("Kopyala"));
        QVERIFY(!copy->accessibleName().isEmpty());
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Stok kodu bulunamadı: 'MOT.1'"));
        QVERIFY(dlg.isVisible()); // copying does not close
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
    }

    // Escape counts as a no. Return presses the default button, which the last row expects to be
    // Evet.
    void onay_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Evet") << "btnEvet" << true;
        QTest::newRow("Hayır") << "btnHayir" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("Enter: Evet varsayılan") << "enter" << true;
    }
    void onay() {
        QFETCH(QString, action);
        QFETCH(bool, expected);
        QtUi ui;
        ui.setParentWindow(m_main);
        bool checked = false;
        onModal([&](QWidget* w) {
            auto* dlg = qobject_cast<TfrmSorgu*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QString("Onay"));
            QCOMPARE(dlg->findChild<QLabel*>("lblMesaj")->text(), QString("Sepetiniz silinsin mi?"));
            QCOMPARE(dlg->findChild<QPushButton*>("btnEvet")->text(), QString("Evet"));
            QCOMPARE(dlg->findChild<QPushButton*>("btnHayir")->text(), QString("Hayır"));
            QVERIFY(centredOn(dlg, m_main));
            checked = true;
            if (action == "escape") QTest::keyClick(dlg, Qt::Key_Escape);
            else if (action == "enter") QTest::keyClick(dlg, Qt::Key_Return);
            else QTest::mouseClick(dlg->findChild<QPushButton*>(action), Qt::LeftButton);
        });
        // OnayAl returns only after the callback has answered the dialog, so the result reflects
        // this row's action.
        QCOMPARE(ui.OnayAl("Sepetiniz silinsin mi?"), expected);
        QVERIFY(checked);
    }

    void hataKutusu() {
        QtUi ui;
        ui.setParentWindow(m_main);
        bool checked = false;
        onModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QString("Hata"));
            QCOMPARE(box->text(), QString("Ini dosyadan okunamadı"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            checked = true;
            // accept() ends the message box's exec(), letting HataKutusu return.
            box->accept();
        });
        ui.HataKutusu("Hata", "Ini dosyadan okunamadı");
        QVERIFY(checked);
    }

    // BeklemeGoster does not block, so the wait window is looked up and checked directly rather
    // than through onModal.
    void bekleme() {
        QtUi ui;
        ui.setParentWindow(m_main);
        ui.BeklemeGoster();
        auto* w = visibleTopLevel("TfrmPreloader");
        QVERIFY(w);
        QCOMPARE(w, static_cast<QWidget*>(&ui.preloader()));
        QCOMPARE(w->size(), QSize(179, 42));
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(centredOn(w, m_main));
        auto* lbl = w->findChild<QLabel*>("lblBekle");
        QVERIFY(lbl);
        QCOMPARE(lbl->text(), QString("Lütfen Bekleyin..."));
        QCOMPARE(ui.preloader().metin(), QString("Lütfen Bekleyin..."));
        QCOMPARE(lbl->font().pixelSize(), 21);
        QCOMPARE(lbl->frameShadow(), QFrame::Sunken);
        // One instance: showing again reuses it.
        ui.BeklemeGoster();
        QCOMPARE(visibleTopLevel("TfrmPreloader"), w);
        ui.BeklemeGizle();
        QVERIFY(!w->isVisible());
    }

    // Six rows: dimming switched on or off, crossed with the three ways a modal dialog is opened.
    void karartma_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("how");
        for (bool on : {true, false})
            for (const char* how : {"MesajGoster", "OnayAl", "DialogAc"})
                QTest::addRow("%s %s", on ? "açık" : "kapalı", how) << on << how;
    }
    void karartma() {
        QFETCH(bool, on);
        QFETCH(QString, how);
        QtUi ui;
        ui.setParentWindow(m_main);
        ui.setDimming(on);
        bool checked = false;
        onModal([&](QWidget* w) {
            QWidget* dim = visibleTopLevel("TFormArkaplan");
            QCOMPARE(dim != nullptr, on);
            if (dim) {
                QCOMPARE(dim->geometry(), m_main->screen()->geometry());
                // The opacity is stored as a fraction. Multiplied by 255 and rounded it must come
                // to 100, which is about 39% opacity.
                QCOMPARE(qRound(dim->windowOpacity() * 255), 100);
                QCOMPARE(dim->palette().color(QPalette::Window), QColor(Qt::black));
                QVERIFY(dim->windowFlags() & Qt::FramelessWindowHint);
            }
            checked = true;
            // Rejecting makes OnayAl return false and DialogAc return Rejected, which the branches
            // below expect.
            qobject_cast<QDialog*>(w)->reject();
        });
        if (how == "MesajGoster") ui.MesajGoster("Dikkat", 1);
        else if (how == "OnayAl") QVERIFY(!ui.OnayAl("Emin misiniz?"));
        else {
            QDialog dlg;
            dlg.resize(200, 100);
            QCOMPARE(ui.DialogAc(dlg), int(QDialog::Rejected));
            QVERIFY(centredOn(&dlg, m_main)); // a dialog without a parent is placed on the main window
        }
        QVERIFY(checked);
        // Whether dimming was on or off, no dimming window may remain and the modal count must be
        // back at zero.
        QVERIFY(!visibleTopLevel("TFormArkaplan"));
        QCOMPARE(ui.modalDepth(), 0);
    }

    // ModalBegin and ModalEnd are counted. The dimming stays up until the outermost end, and an
    // extra end must not drive the count below zero.
    void karartmaIcIce() {
        QtUi ui;
        ui.setParentWindow(m_main);
        ui.setDimming(true);
        ui.ModalBegin();
        ui.ModalBegin();
        ui.ModalEnd();
        QVERIFY(ui.arkaplan().isVisible()); // the outer dialog is still open
        ui.ModalEnd();
        QVERIFY(!ui.arkaplan().isVisible());
        ui.ModalEnd(); // unbalanced end is harmless
        QCOMPARE(ui.modalDepth(), 0);
    }

    // DialogAc passes on exec()'s result. Here no parent window is set and the dialog already has
    // m_main as its parent.
    void dialogAcSonucu() {
        QtUi ui;
        QDialog dlg(m_main);
        onModal([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
        QCOMPARE(ui.DialogAc(dlg), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
