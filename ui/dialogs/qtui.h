#pragma once
// The Ui of the running program: the message box TfrmUyari, the confirmation TfrmSorgu, a
// native error box, the one wait window TfrmPreloader, and modal dialogs, all centred on
// the main window. With dimming on (the setting EkrarKarartma), the screen is darkened by
// TFormArkaplan while a modal dialog opened through this Ui is shown. Create it after the
// QApplication and destroy it before (it owns the wait and dimming windows).

#include "core/ui.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class TfrmPreloader;
class TFormArkaplan;

class QtUi final : public Ui {
public:
    QtUi();
    ~QtUi() override;
    QtUi(const QtUi&) = delete;
    QtUi& operator=(const QtUi&) = delete;

    // The main window: dialogs are its children and are centred on it.
    void setParentWindow(QWidget* window);
    QWidget* parentWindow() const { return m_parent.data(); }

    void setDimming(bool on) { m_dimming = on; }
    bool dimming() const { return m_dimming; }

    void MesajGoster(const QString& text, int kind = Dikkat) override;
    bool OnayAl(const QString& text) override;
    void HataKutusu(const QString& title, const QString& text) override;
    void BeklemeGoster() override;
    void BeklemeGizle() override;
    int DialogAc(QDialog& dialog) override;

    // Around every modal dialog: the first begin shows the dimming (when on), the last end
    // hides it. Dialogs shown elsewhere (file dialogs) may use them too; prefer ModalKapsam.
    void ModalBegin();
    void ModalEnd();
    int modalDepth() const { return m_modalDepth; }

    // The one wait window and the dimming window, created on first use.
    TfrmPreloader& preloader();
    TFormArkaplan& arkaplan();

    // Calls ModalBegin on construction and ModalEnd on destruction.
    class ModalKapsam {
    public:
        explicit ModalKapsam(QtUi& ui) : m_ui(ui) { m_ui.ModalBegin(); }
        ~ModalKapsam() { m_ui.ModalEnd(); }
        ModalKapsam(const ModalKapsam&) = delete;
        ModalKapsam& operator=(const ModalKapsam&) = delete;

    private:
        QtUi& m_ui;
    };

private:
    QPointer<QWidget> m_parent;
    bool m_dimming = false;
    int m_modalDepth = 0;
    std::unique_ptr<TfrmPreloader> m_preloader;
    std::unique_ptr<TFormArkaplan> m_arkaplan;
};
