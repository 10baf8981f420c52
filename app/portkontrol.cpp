/*
 * Shows whether the server named in the settings answers on its database port and on the fixed
 * presence port VarlikKanali::kPort, with a green or red light for each. The constructor lays out
 * a hidden on/off label pair per row and queues denetle on the event loop. denetle probes both
 * ports with a 3000 timeout argument and keeps the results for sqlAcik and dravikAcik. isaretle
 * then shows one label of each pair.
 */
#include "app/portkontrol.h"

#include "core/net.h"
#include "core/presence.h"
#include "core/properties.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {
// An 18×18 transparent pixmap with a 16-pixel circle drawn at offset 1, leaving a one-pixel
// margin. The outline is the fill colour made darker by factor 150.
QPixmap isik(const QColor& c) {
    QPixmap pix(18, 18);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(c);
    p.setPen(c.darker(150));
    p.drawEllipse(1, 1, 16, 16);
    return pix;
}
// Every indicator starts hidden, so nothing shows until the first test has run.
QLabel* gosterge(QWidget* parent, const QString& name, const QColor& c, const QString& accessible) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(isik(c));
    l->setAccessibleName(accessible);
    l->setVisible(false);
    return l;
}
} // namespace

TfrmTransfer::TfrmTransfer(TProperties& properties, QWidget* parent) : QDialog(parent), m_p(properties) {
    setObjectName(QStringLiteral("TfrmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("İnternet"), this), 0, 0);
    imgSQLON = gosterge(this, QStringLiteral("imgSQLON"), QColor(40, 180, 60), QStringLiteral("İnternet açık"));
    imgSQLOFF = gosterge(this, QStringLiteral("imgSQLOFF"), QColor(210, 40, 40), QStringLiteral("İnternet kapalı"));
    // The on and off labels share one grid cell. Because isaretle keeps exactly one of them
    // visible, they read as a single light that changes colour.
    g->addWidget(imgSQLON, 0, 1);
    g->addWidget(imgSQLOFF, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Dravik Port"), this), 1, 0);
    imgDravikON = gosterge(this, QStringLiteral("imgDravikON"), QColor(40, 180, 60), QStringLiteral("Dravik port açık"));
    imgDravikOFF = gosterge(this, QStringLiteral("imgDravikOFF"), QColor(210, 40, 40), QStringLiteral("Dravik port kapalı"));
    g->addWidget(imgDravikON, 1, 1);
    g->addWidget(imgDravikOFF, 1, 1);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    g->addWidget(ok, 2, 0, 1, 2);
    // The zero delay lets construction finish before the blocking port tests start.
    QTimer::singleShot(0, this, &TfrmTransfer::denetle);
}

void TfrmTransfer::isaretle(QLabel* on, QLabel* off, bool open) {
    on->setVisible(open);
    off->setVisible(!open);
}

void TfrmTransfer::denetle() {
    QString host;
    int port = 0;
    // An exception while reading the settings leaves host empty and port 0, which makes both tests
    // below false without probing anything.
    try {
        host = m_p.HostName();
        port = m_p.Port();
    } catch (...) {
        // unreadable settings: both tests fail
    }
    // The database test needs a host and a positive port. The presence test needs only the host,
    // since its port is fixed. With port 0, m_sql is false without a probe, while the presence
    // port is still tried.
    m_sql = !host.isEmpty() && port > 0 && PortAcikMi(host, port, 3000);
    m_dravik = !host.isEmpty() && PortAcikMi(host, VarlikKanali::kPort, 3000);
    isaretle(imgSQLON, imgSQLOFF, m_sql);
    isaretle(imgDravikON, imgDravikOFF, m_dravik);
}
