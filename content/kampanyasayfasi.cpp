/*
 * Builds two pages of web views: a campaign page with campaigns and announcements tabs, and a
 * catalogue page. Each WebSayfasi reads its address from the settings through adresAyari. The
 * campaign page loads the current tab each time the page is shown or its tab changes while
 * visible. The catalogue page loads only on its first showing.
 */
#include "content/kampanyasayfasi.h"

#include "content/websayfasi.h"
#include "core/properties.h"

#include <QTabWidget>
#include <QVBoxLayout>

KampanyaSayfasi::KampanyaSayfasi(const TProperties& p, QWidget* parent) : QWidget(parent), m_p(p) {
    setObjectName(QStringLiteral("KampanyaSayfasi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    pcgKampanya = new QTabWidget(this);
    pcgKampanya->setObjectName(QStringLiteral("pcgKampanya"));
    m_kampanyalar = new WebSayfasi(QStringLiteral("tabKampanyalar"), QStringLiteral("WebKampanyalar"),
                                   QStringLiteral("btnKampanyaRefresh"), pcgKampanya);
    // The address is read through the reference m_p each time it is asked for, so a changed
    // setting is picked up, and the TProperties must outlive this page.
    m_kampanyalar->adresAyari = [this] { return m_p.KampanyaWeAdres; };
    m_duyurular = new WebSayfasi(QStringLiteral("tabDuyurular"), QStringLiteral("WebDuyurular"),
                                 QStringLiteral("btnDuyuruRefresh"), pcgKampanya);
    m_duyurular->adresAyari = [this] { return m_p.DuyuruWebAdres; };
    pcgKampanya->addTab(m_kampanyalar, QStringLiteral("Kampanyalar"));
    pcgKampanya->addTab(m_duyurular, QStringLiteral("Duyurular"));
    l->addWidget(pcgKampanya);
    // A tab change while the page is hidden loads nothing; gosterildi loads the current tab when
    // the page appears.
    connect(pcgKampanya, &QTabWidget::currentChanged, this, [this](int) {
        if (isVisible()) sayfaGosterildi();
    });
}

void KampanyaSayfasi::gosterildi() { sayfaGosterildi(); }

void KampanyaSayfasi::sayfaGosterildi() {
    if (pcgKampanya->currentWidget() == m_kampanyalar) m_kampanyalar->yukle(m_p.KampanyaWeAdres);
    else if (pcgKampanya->currentWidget() == m_duyurular) m_duyurular->yukle(m_p.DuyuruWebAdres);
}

KatalogWebSayfasi::KatalogWebSayfasi(const TProperties& p, QWidget* parent) : QWidget(parent), m_p(p) {
    setObjectName(QStringLiteral("KatalogWebSayfasi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_web = new WebSayfasi(QStringLiteral("pnlTeccat"), QStringLiteral("WebBrowserTeccat"), QStringLiteral("btnTeccatRefresh"), this);
    m_web->adresAyari = [this] { return m_p.katalogAdresi; };
    l->addWidget(m_web);
}

void KatalogWebSayfasi::gosterildi() {
    // The flag is set before loading, so only the first call ever loads.
    if (m_yuklendi) return;
    m_yuklendi = true;
    m_web->yukle(m_p.katalogAdresi);
}
