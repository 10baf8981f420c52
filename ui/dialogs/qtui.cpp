/*
 * Implements Ui with Qt widgets on top of the main window held in m_parent. Being a QPointer,
 * m_parent reads as null once that window is destroyed. Every modal path opens a ModalKapsam just
 * before exec, so the dimming counter is decremented even when exec is left by an exception. The
 * wait and dimming windows are created lazily and owned through unique_ptr.
 */
#include "ui/dialogs/qtui.h"

#include "ui/dialogs/arkaplan.h"
#include "ui/dialogs/ekranduzeni.h"
#include "ui/dialogs/pencere.h"
#include "ui/dialogs/preloader.h"
#include "ui/dialogs/sorgu.h"
#include "ui/dialogs/uyari.h"

#include <QDialog>
#include <QMessageBox>

QtUi::QtUi() = default;

QtUi::~QtUi() = default;

void QtUi::setParentWindow(QWidget* window) { m_parent = window; }

void QtUi::MesajGoster(const QString& text, int kind) {
    // The dialog lives on the stack and is destroyed when the call returns. It is centred before
    // the dimming is shown.
    TfrmUyari dialog(text, kind, m_parent.data());
    PencereOrtala(&dialog, m_parent.data());
    ModalKapsam modal(*this);
    dialog.exec();
}

bool QtUi::OnayAl(const QString& text) {
    TfrmSorgu dialog(text, m_parent.data());
    PencereOrtala(&dialog, m_parent.data());
    ModalKapsam modal(*this);
    return dialog.exec() == QDialog::Accepted;
}

void QtUi::HataKutusu(const QString& title, const QString& text) {
    ModalKapsam modal(*this);
    // The native box is not passed through PencereOrtala; Qt places it relative to the parent.
    QMessageBox::critical(m_parent.data(), title, text);
}

void QtUi::BeklemeGoster() { preloader().Goster(m_parent.data()); }

void QtUi::BeklemeGizle() {
    // Does not create the wait window when it was never shown.
    if (m_preloader) m_preloader->Gizle();
}

int QtUi::DialogAc(QDialog& dialog) {
    // Every dialog opens inside the screen, no larger than its free area, centred on the main
    // window (unless its creator placed it).
    EkranaSigdir(dialog, dialog.parentWidget() ? dialog.parentWidget() : m_parent.data());
    ModalKapsam modal(*this);
    return dialog.exec();
}

void QtUi::ModalBegin() {
    // Post-increment: only the step from 0 to 1 shows the dimming, so nested dialogs reuse the
    // window already shown.
    if (m_modalDepth++ == 0 && m_dimming) arkaplan().Kapla(m_parent.data());
}

void QtUi::ModalEnd() {
    // An unbalanced end is ignored, so the depth never goes below zero.
    if (m_modalDepth == 0) return;
    if (--m_modalDepth == 0 && m_arkaplan) m_arkaplan->hide();
}

TfrmPreloader& QtUi::preloader() {
    if (!m_preloader) m_preloader = std::make_unique<TfrmPreloader>();
    return *m_preloader;
}

TFormArkaplan& QtUi::arkaplan() {
    if (!m_arkaplan) m_arkaplan = std::make_unique<TFormArkaplan>();
    return *m_arkaplan;
}
