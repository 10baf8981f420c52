/*
 * Turns the signed-in user into the parameters of the message procedures, runs each one through
 * the shared Database, and reads a message from the first returned row only. Display records go
 * straight to tb_reklamdetay. Each record is keyed by advert id, terminal number and the id
 * musteriId() gives, so a later UPDATE finds the row an INSERT made.
 */
#include "content/mesajlar.h"

#include "core/session/programuser.h"

#include <QUrlQuery>

Params TMesajlar::kullaniciParametreleri(bool terminal) const {
    // A salesman is asked for by his code, a customer by the account.
    const bool plasiyer = m_user.plasiyer();
    // Exactly one of PLAKODU and CARIKOD carries a code and the other gets an empty QString, so
    // every query binds both placeholders.
    Params p{{QStringLiteral("PLAKODU"), plasiyer ? m_user.PlasiyerKodu : QString()},
             {QStringLiteral("CARIKOD"), plasiyer ? QString() : m_user.CariKodu}};
    // TERMINALNO is bound only on request, because the scrolling-text query has no :TERMINALNO
    // placeholder.
    if (terminal) p.set(QStringLiteral("TERMINALNO"), m_user.TerninalNo);
    return p;
}

Mesaj TMesajlar::mesajOku(const ResultSet& r) {
    Mesaj m;
    // No row leaves var false and every other field at its default, so callers test var before
    // using the message.
    if (r.empty()) return m;
    const Row row = r.first();
    m.var = true;
    m.INCKEYNO = int(row.integer(QStringLiteral("INCKEYNO")));
    m.TIP = row.text(QStringLiteral("TIP"));
    m.ACIKLAMA = row.text(QStringLiteral("ACIKLAMA"));
    m.RESIM = row.value(QStringLiteral("RESIM")).toByteArray();
    return m;
}

Mesaj TMesajlar::MesajGetir(const QString& yeri) {
    Params p = kullaniciParametreleri(true);
    p.set(QStringLiteral("YERI"), yeri);
    return mesajOku(m_db.query(QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"), p));
}

Mesaj TMesajlar::Mesaj2Getir() {
    return mesajOku(m_db.query(QStringLiteral("EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO"), kullaniciParametreleri(true)));
}

QString TMesajlar::musteriId() const { return m_user.plasiyer() ? m_user.PlasiyerKodu : m_user.CariKodu; }

void TMesajlar::GosterimKaydet(int reklamId, const QString& islem) {
    // Any islem other than these two constants records nothing.
    if (islem == QLatin1String(kInsert)) {
        m_db.exec(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)\n"
                                 "values(:reklam_id,:terminal_no,:musteri_id)"),
                  {{QStringLiteral("reklam_id"), reklamId},
                   {QStringLiteral("terminal_no"), m_user.TerninalNo},
                   {QStringLiteral("musteri_id"), musteriId()}});
    } else if (islem == QLatin1String(kUpdate)) {
        m_db.exec(QStringLiteral("UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID AND "
                                 "TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID"),
                  {{QStringLiteral("REKLAM_ID"), reklamId},
                   {QStringLiteral("TERMINAL_NO"), m_user.TerninalNo},
                   {QStringLiteral("MUSTERI_ID"), musteriId()}});
    }
}

ResultSet TMesajlar::YuruyenYazilar() {
    return m_db.query(QStringLiteral("EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD"), kullaniciParametreleri(false));
}

ResultSet TMesajlar::PlasiyerBildirimleri() { return m_db.query(QStringLiteral("EXEC ap_PlasiyerBildirim")); }

// For example "500 000 00 00" becomes "95000000000". Only spaces are removed, so dashes or a
// leading zero stay in the number.
QUrl TMesajlar::WhatsAppAdresi(const QString& cepTelefonu) {
    QString numara = cepTelefonu;
    numara.remove(u' ');
    numara.prepend(u'9');
    QUrl adres(QStringLiteral("https://api.whatsapp.com/send"));
    QUrlQuery q;
    // Every character but letters and digits is encoded ("+" would read as a space).
    q.addQueryItem(QStringLiteral("phone"), QString::fromLatin1(QUrl::toPercentEncoding(numara)));
    adres.setQuery(q);
    return adres;
}
