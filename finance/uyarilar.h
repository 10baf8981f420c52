#pragma once
// The reminders of money that is due: the overdue-debt warning (VadeKontrol) and the cheques
// and notes falling due today (CekSenetUyari). Both follow the database settings, run at
// start, when another customer is chosen and (the overdue one) when an order is placed, and
// only inform: they never stop what the user is doing.

#include "core/db/database.h"

#include <optional>

class TProgramUser;
class TProperties;
class Ui;

class TVadeUyarilari {
public:
    TVadeUyarilari(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui);

    static QString VadeMetni();  // "EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"
    static QString CekMetni();   // "EXEC ap_CekSenet_BuGun :CARIKOD"

    // With the overdue warning on: the account's debt overdue by more than Vade_GecmisGun days;
    // above Vade_AltLimit (not equal) it is shown as an attention message with Vade_Mesaj.
    void VadeKontrol();
    // The warning's text for an overdue amount.
    static QString VadeMesaji(double tutar, const QString& ek);

    // With the cheque warning on: the account's cheques and notes due today. When there are
    // any, tells the user where to find them. The rows are for the pending-documents list,
    // which shows them until it is listed again; nothing when the warning is off.
    std::optional<ResultSet> CekSenetUyari();

private:
    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
};
