/*
 * Runs each dialog through the next queued callback, or rejects it when none remain.
 */
#include "scriptedui.h"

#include <QDialog>

int ScriptedUi::DialogAc(QDialog& dialog) {
    if (dialogs.empty()) return QDialog::Rejected;
    // Moved out before popping, so the callback survives its queue slot's removal.
    auto f = std::move(dialogs.front());
    dialogs.pop_front();
    return f(dialog);
}
