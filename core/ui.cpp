/*
 * Keeps the Ui that free helpers report through, plus a fallback that only logs: messages and
 * errors go to the debug log, confirmations answer no, and dialogs return 0 (Rejected) without
 * opening.
 */
#include "core/ui.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

namespace {
class SilentUi final : public Ui {
public:
    void MesajGoster(const QString& text, int kind) override { qInfo().noquote() << "mesaj" << kind << text; }
    bool OnayAl(const QString& text) override { qInfo().noquote() << "onay" << text; return false; }
    void HataKutusu(const QString& title, const QString& text) override { qWarning().noquote() << title << text; }
    void BeklemeGoster() override {}
    void BeklemeGizle() override {}
    int DialogAc(QDialog&) override { return 0; }
};

SilentUi g_silent;
Ui* g_current = nullptr;
} // namespace

void Ui::AdresAc(const QUrl& url) { QDesktopServices::openUrl(url); }

// setCurrent(nullptr) returns to the fallback; the installed object is not owned here.
Ui& Ui::current() { return g_current ? *g_current : static_cast<Ui&>(g_silent); }
void Ui::setCurrent(Ui* ui) { g_current = ui; }
