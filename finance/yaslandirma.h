#pragma once
// Aging of a customer account: the printed aging report of one account, the on-screen aging
// page with its card and delay figures, and the region aging list of a salesman. The matching
// of payments and the bands are the procedures' own; this class passes the codes and reads
// rows and outputs.

#include "finance/carihareket.h"

#include <QHash>
#include <QString>

#include <optional>

class TYaslandirma {
public:
    TYaslandirma(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui);

    static constexpr int kZamanAsimi = 90;

    // The printed aging: nothing when the account owes nothing (the message "Müşterinin borcu
    // bulunmamaktadır." was shown).
    std::optional<RaporVerisi> YaslandirmaRaporu(const QString& cariKod);

    // The on-screen aging: the open items, whether the first one is red, and the texts of the
    // header boxes by their names (edtYCariisim, edtYKull8N, ...). Without rows the boxes are
    // not given (the page keeps what it shows).
    struct Ekran {
        ResultSet satirlar;
        bool kirmizi = false;
        QHash<QString, QString> kutular;
    };
    Ekran YaslandirmaRaporu2(const QString& cariKod);

    // "Yenile" of the region aging list: the salesman filter code, or NULL without one.
    ResultSet BolgeYaslandirma();

    // The six band captions of this edition, S1 to S6.
    static const char* const kBantlar[6];

private:
    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
};
