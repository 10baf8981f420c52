#pragma once
// The start-up sequence of the main window after it is shown: sign-in, the compulsory password
// change, the settings and their effects, the account a salesman works for, the distributor's
// switch, presence, lists and layout, rights and account state, the required version, and the
// working state. Each step is a named function; a step that ends the program closes the window
// without the exit questions and the sequence stops there.

class TfrmListeMain;

class BaslangicSirasi {
public:
    explicit BaslangicSirasi(TfrmListeMain& w) : w(w) {}

    // Runs the steps; false when the program must end.
    bool calistir();

private:
    bool girisYap();
    void sifreDegistirt();
    void ayarlariYukle();
    void temsilciGoster();
    bool cariSec();
    bool programAcikMi();
    void dovizVeSanalPos();
    void varlikKanaliniAc();
    void listeleriVeDuzeniYukle();
    void haklarVeCariDurumu();
    void musteriHaklari();
    bool surumUygunMu();
    void calismayaBasla();
    // The program ends before its working state: no questions, no logout.
    bool bitir();

    TfrmListeMain& w;
};
