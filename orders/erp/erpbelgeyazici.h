#pragma once
// The printer behind the ERP's print object: the print object gathers a saved document (its
// header, lines, totals and account) and hands it to the printer the program sets, which lays
// it out as a report.

#include "orders/erp/netsis.h"

#include <QString>

#include <vector>

// A saved document as it is printed.
struct ErpBasilacakBelge {
    NetsisBelgeTipi tip = NetsisBelgeTipi::SatisSiparisi;
    NetsisBelgeUst ust;
    std::vector<NetsisKalem> kalemler;
    // Totals as the document was saved with them.
    double brutTutar = 0;     // BRUTTUTAR: quantity x gross price
    double iskontoTutari = 0; // SAT_ISKT: what the line discounts take off
    double kdvTutari = 0;     // KDV
    double genelToplam = 0;   // GENELTOPLAM
    // The account (TBLCASABIT).
    QString cariIsim;
    QString cariAdres;
    QString cariIl;
    QString cariIlce;
    QString cariTelefon;
};

class ErpBelgeYazici {
public:
    virtual ~ErpBelgeYazici() = default;
    // Prints the document; a failure raises an exception whose text the print object passes on.
    virtual void yazdir(const ErpBasilacakBelge& belge) = 0;
};
