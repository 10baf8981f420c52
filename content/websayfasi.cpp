/*
 * Builds a page whose layout holds the refresh button row and a stretch that stands in for the
 * browser until webGorunumu() first runs. yukle() is the only path that creates the browser, and
 * yenile() reaches it through yukle() or an existing browser. The F5 shortcut belongs to the
 * button, so both lead to yenile().
 */
#include "content/websayfasi.h"

#include "ui/dialogs/webmotoru.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineView>

WebSayfasi::WebSayfasi(const QString& sayfaAdi, const QString& webAdi, const QString& dugmeAdi, QWidget* parent)
    : QWidget(parent), m_webAdi(webAdi) {
    setObjectName(sayfaAdi);
    m_yerlesim = new QVBoxLayout(this);
    m_yerlesim->setContentsMargins(0, 0, 0, 0);
    auto* ust = new QHBoxLayout;
    m_yenile = new QPushButton(QStringLiteral("Sayfayı Yenile"), this);
    m_yenile->setObjectName(dugmeAdi);
    m_yenile->setShortcut(QKeySequence(Qt::Key_F5));
    connect(m_yenile, &QPushButton::clicked, this, &WebSayfasi::yenile);
    ust->addWidget(m_yenile);
    ust->addStretch(1);
    m_yerlesim->addLayout(ust);
    m_yerlesim->addStretch(1);
}

QWebEngineView* WebSayfasi::webGorunumu() {
    if (m_web) return m_web;
    webMotoruHazirla();
    m_web = new QWebEngineView(this);
    m_web->setObjectName(m_webAdi);
    // The browser takes the place of the empty space below the button.
    delete m_yerlesim->takeAt(m_yerlesim->count() - 1);
    m_yerlesim->addWidget(m_web, 1);
    connect(m_web, &QWebEngineView::loadFinished, this, &WebSayfasi::yuklendi);
    return m_web;
}

void WebSayfasi::yukle(const QString& adres) {
    const QString a = adres.trimmed();
    if (a.isEmpty()) return;
    // fromUserInput adds a scheme to a bare host name taken from the settings.
    m_adres = QUrl::fromUserInput(a);
    webGorunumu()->load(m_adres);
}

void WebSayfasi::yenile() {
    // With no browser or address, and no adresAyari set, the button does nothing.
    if (m_web && !m_adres.isEmpty()) m_web->reload();
    else if (adresAyari) yukle(adresAyari());
}
