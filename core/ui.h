#pragma once
// The one seam to the person at the keyboard. The program installs a Ui that shows Qt
// dialogs; tests install a scripted one that records every message and answers questions
// from a queue. Logic classes take a Ui& (or use Ui::current() where a free helper needs it).

#include <QString>

class QDialog;
class QUrl;

class Ui {
public:
    // Message kinds of MesajGoster.
    enum Kind { Olumlu = 0, Dikkat = 1, Uyari = 2 };

    virtual ~Ui() = default;

    // Modal message box, kind 0 positive, 1 attention, 2 warning.
    virtual void MesajGoster(const QString& text, int kind = Dikkat) = 0;
    // Yes/no confirmation titled "Onay"; true only for "Evet".
    virtual bool OnayAl(const QString& text) = 0;
    // Native error box with a title (the settings-file read error uses it).
    virtual void HataKutusu(const QString& title, const QString& text) = 0;
    // The wait window "Lütfen Bekleyin...".
    virtual void BeklemeGoster() = 0;
    virtual void BeklemeGizle() = 0;
    // Shows a modal dialog and returns its result (QDialog::Accepted / Rejected).
    virtual int DialogAc(QDialog& dialog) = 0;
    // Opens a web address in the system's default browser.
    virtual void AdresAc(const QUrl& url);

    // A dialog the program opens on its own, not at the user's request (the distributor's
    // messages after sign-in and on the timers), carries this property set to true.
    static constexpr const char* kKendiliginden = "kendiliginden";

    // The Ui that free helpers report through. Never null: until one is installed a
    // silent Ui that answers "no" and writes messages to the debug log stands in.
    static Ui& current();
    static void setCurrent(Ui* ui);
};

// The wait window for the length of a scope, hidden on every way out.
class Bekleme {
public:
    explicit Bekleme(Ui& ui) : m_ui(ui) { m_ui.BeklemeGoster(); }
    ~Bekleme() { m_ui.BeklemeGizle(); }
    Bekleme(const Bekleme&) = delete;
    Bekleme& operator=(const Bekleme&) = delete;

private:
    Ui& m_ui;
};
