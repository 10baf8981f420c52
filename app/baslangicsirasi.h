#pragma once
// The start-up sequence of the main window after it is shown: sign-in, the compulsory password
// change, the settings and their effects, the account a salesman works for, the distributor's
// switch, presence, lists and layout, rights and account state, the required version, and the
// working state. Each step is a named function; a step that ends the program closes the window
// without the exit questions and the sequence stops there.
//
// An error in a step goes to the application-wide handler (log, report, reconnect). The program
// never runs half configured: an error in a step it cannot work without (sign-in, password,
// settings, account, rights, version) ends it after the report; an error in a step it can work
// without (currency rates, lists, layout, pictures...) is reported, the rest is finished and one
// message names what is missing.

#include <QStringList>

#include <exception>

class TfrmListeMain;

class BaslangicSirasi {
public:
    explicit BaslangicSirasi(TfrmListeMain& pencere) : w(pencere) {}

    // Runs the steps; false when the program must end.
    bool calistir();

private:
    // Runs a step the program cannot work without; false after an error (or once the window
    // closed), and the program ends.
    template <class F>
    bool gerekli(F&& adim);
    // Runs a step the program can work without; an error is reported and ad is remembered for
    // the closing message.
    template <class F>
    void istege(const QString& ad, F&& adim);
    void hataBildir(const std::exception& e);

    bool girisYap();
    void sifreDegistirt();
    void ayarlariYukle();
    void ayarGorunumu();
    void temsilciGoster();
    bool cariSec();
    bool programAcikMi();
    void dovizVeSanalPos();
    void varlikKanaliniAc();
    void pencereDuzeni();
    void uyarilar();
    void haklarVeCariDurumu();
    void musteriHaklari();
    bool surumUygunMu();
    void calismayaBasla();
    // The program ends before its working state: no questions, no logout.
    bool bitir();

    TfrmListeMain& w;
    QStringList m_eksikler;
    bool m_durdu = false; // the window closed during a step (a lost connection, "Çıkış")
};
