#pragma once
// The program's objects and how they are wired: settings, session, connections, the Ui that
// shows real dialogs, the application-wide error handler and the main window with its
// dialogs (sign-in, password change, account lookup, update wizard).

#include "app/anapencere.h"
#include "core/datamodule.h"
#include "core/errorhandler.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "ui/dialogs/qtui.h"

#include <QApplication>

#include <memory>

class GuncellemeIstemcisi;

// Exceptions that escape an event handler end in the application-wide handler instead of
// ending the program.
class TorvalaApplication : public QApplication {
public:
    TorvalaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
    std::function<void(const std::exception&, QObject*)> hataIsleyici;
};

class Uygulama {
public:
    // ui: the Ui to use (the program passes nullptr for the real dialogs; tests their own).
    explicit Uygulama(Ui* ui = nullptr);
    ~Uygulama();

    // Loads Qt's own Turkish texts; false and the message "Hata : ..." when they are missing.
    static bool ceviriYukle(Ui& ui);

    TProperties properties;
    TProgramUser user;
    TDataListeModul data{properties};
    Ui& ui() { return *m_ui; }
    HataYakalayici& hata() { return *m_hata; }
    TfrmListeMain& ana() { return *m_ana; }

    // Runs before the updated program is started (the single-instance lock is given up).
    std::function<void()> tekKopyaBirak;
    // The installation's update client, for the sign-in screen and the start-up alike: the
    // updated program it starts runs after this copy gave up its single-instance lock.
    std::unique_ptr<GuncellemeIstemcisi> guncellemeIstemcisi();

    // The error handler's entry for an exception of an event handler.
    void hataIsle(const std::exception& e, QObject* sender);

private:
    void bagla();
    std::unique_ptr<QtUi> m_qtUi;
    Ui* m_ui = nullptr;
    std::unique_ptr<HataYakalayici> m_hata;
    std::unique_ptr<TfrmListeMain> m_ana;
};
