#pragma once
// The distributor's messages to a user: the message after sign-in and the two pop-ups (with the
// record of their displays in tb_reklamdetay), the scrolling texts, the salesman
// notifications, and the WhatsApp address of the salesman in charge.

#include "core/db/database.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

class TProgramUser;

// A message row of ap_GetMessage / ap_GetMessage2.
struct Mesaj {
    bool var = false; // a row came back
    int INCKEYNO = 0; // recorded as reklam_id
    QString TIP;      // "M" text, "R" picture
    QString ACIKLAMA; // the text
    QByteArray RESIM; // the picture (PNG) of a picture message
};

class TMesajlar {
public:
    // Where a message is shown: after sign-in, or as a pop-up (whose displays are recorded).
    static constexpr const char* kGiris = "A";
    static constexpr const char* kPopup = "P";
    // How a pop-up's display is recorded when its window closes.
    static constexpr const char* kInsert = "INSERT";
    static constexpr const char* kUpdate = "UPDATE";

    TMesajlar(Database& db, const TProgramUser& user) : m_db(db), m_user(user) {}

    // "EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI": the message after sign-in
    // (yeri "A") or of the first pop-up (yeri "P").
    Mesaj MesajGetir(const QString& yeri);
    // "EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO": the second pop-up's message.
    Mesaj Mesaj2Getir();
    // The display of a pop-up when its window closes: a new row ("INSERT") or the time of
    // the row the second pop-up keeps ("UPDATE").
    void GosterimKaydet(int reklamId, const QString& islem);
    // "EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD": the scrolling texts (yazi, sure).
    ResultSet YuruyenYazilar();
    // "EXEC ap_PlasiyerBildirim": the salesman notifications (BASLIK, ACIKLAMA).
    ResultSet PlasiyerBildirimleri();

    // Who a display is recorded for: the account code of a customer, the salesman code of a
    // salesman.
    QString musteriId() const;

    // The WhatsApp send page for the mobile number of the salesman in charge: "9" and the
    // number without its spaces.
    static QUrl WhatsAppAdresi(const QString& cepTelefonu);

private:
    Params kullaniciParametreleri(bool terminal) const;
    static Mesaj mesajOku(const ResultSet& r);

    Database& m_db;
    const TProgramUser& m_user;
};
