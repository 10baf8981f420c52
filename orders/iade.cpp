/*
 * Registers a return request through a stored procedure and builds the returns web address from
 * its number. Also lays out the waiting page that is shown while the user goes on in the browser.
 */
#include "orders/iade.h"

#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/programuser.h"

#include <QLabel>
#include <QVBoxLayout>

TIade::TIade(Database& db, const TProperties& p, const TProgramUser& user) : m_db(db), m_p(p), m_user(user) {}

int TIade::IstekKaydet() {
    const bool plasiyer = m_user.plasiyer();
    Params p;
    p.set(QStringLiteral("@CARIKOD"), m_user.CariKodu);
    p.set(QStringLiteral("@ROLE"), m_user.IadeYetki);
    // A plasiyer is identified by plasiyer code and sends no name. Any other user is identified by
    // terminal number and account name.
    p.set(QStringLiteral("@KULLID"), plasiyer ? m_user.PlasiyerKodu : QString::number(m_user.TerninalNo));
    p.set(QStringLiteral("@KULLISIM"), plasiyer ? QString() : m_user.Cariisim);
    p.set(QStringLiteral("@PLASIYERMI"), plasiyer);
    const CallResult r = m_db.call(QStringLiteral("ap_IadeIstekKaydet"), p);
    const QVariant no = r.output(QStringLiteral("IADENO"));
    // A null IADENO output gives 0.
    return no.isNull() ? 0 : no.toInt();
}

QUrl TIade::Adres(int iadeNo) const {
    // IadeUrl is used as it stands with the query appended: request 42 gives IadeUrl followed by
    // ?iadegirisid=42.
    return QUrl(m_p.IadeUrl + QStringLiteral("?iadegirisid=") + QString::number(iadeNo));
}

IadeSayfasi::IadeSayfasi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlIade"));
    auto* l = new QVBoxLayout(this);
    auto* yazi = new QLabel(QStringLiteral("İade işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."), this);
    yazi->setObjectName(QStringLiteral("lblIade"));
    yazi->setAlignment(Qt::AlignCenter);
    QFont f = yazi->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    yazi->setFont(f);
    l->addWidget(yazi);
}
