/*
 * Builds the two due-money reminders on demand. Each method first checks its switch in
 * TProperties, then runs a stored procedure for the current user's account, and shows an attention
 * message through Ui when the result calls for one. The SQL texts and the overdue message come
 * from static helpers, so they can be built without a database.
 */
#include "finance/uyarilar.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QLocale>

TVadeUyarilari::TVadeUyarilari(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui)
    : m_db(db), m_user(user), m_p(p), m_ui(ui) {}

QString TVadeUyarilari::VadeMetni() { return QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"); }

QString TVadeUyarilari::CekMetni() { return QStringLiteral("EXEC ap_CekSenet_BuGun :CARIKOD"); }

QString TVadeUyarilari::VadeMesaji(double tutar, const QString& ek) {
    // "###,##0.00": thousands grouped, two decimals, in the interface's Turkish form.
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") + QLocale(QLocale::Turkish, QLocale::Turkey).toString(tutar, 'f', 2)
           + QStringLiteral(" TL Dir.") + ek;
}

void TVadeUyarilari::VadeKontrol() {
    if (!m_p.Vade_UyariSistemi) return;
    const ResultSet rs = m_db.query(VadeMetni(), {{QStringLiteral("CARIKOD"), m_user.CariKodu},
                                                  {QStringLiteral("VADE"), m_p.Vade_GecmisGun}});
    // With no row the overdue sum reads as 0. A message then appears only if Vade_AltLimit is
    // below 0.
    const double s1 = rs.empty() ? 0.0 : rs.first().number(QStringLiteral("S1"));
    if (s1 > m_p.Vade_AltLimit) m_ui.MesajGoster(VadeMesaji(s1, m_p.Vade_Mesaj), Ui::Dikkat);
}

std::optional<ResultSet> TVadeUyarilari::CekSenetUyari() {
    if (!m_p.CekSenetBugunUyari) return std::nullopt;
    ResultSet rs = m_db.query(CekMetni(), {{QStringLiteral("CARIKOD"), m_user.CariKodu}});
    // Only the first row's document type goes into the message. Every row is still returned to the
    // caller.
    if (!rs.empty())
        m_ui.MesajGoster(QStringLiteral("Ödemesi gelen ") + rs.first().text(QStringLiteral("EVRAK_TIPI")) + QStringLiteral(" Bulunmaktadır.")
                             + QStringLiteral(" Senet-Çek bilgilerinize  Finans – Beklemedeki evrak listesi bölümünden ulaşabilirsiniz "),
                         Ui::Dikkat);
    // Empty rows are still returned (not nullopt) when the warning is on.
    return rs;
}
