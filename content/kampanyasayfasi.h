#pragma once
// The campaigns and announcements page (tabKampanya): two web pages of the distributor,
// "Kampanyalar" (the setting KampanyaWeAdres) and "Duyurular" (DuyuruWebAdres), each loaded
// when it is shown; and the web catalogue page (tabTeccat, the setting katalogAdresi), loaded
// the first time it is shown in a run.

#include <QWidget>

class QTabWidget;
class TProperties;
class WebSayfasi;

class KampanyaSayfasi : public QWidget {
    Q_OBJECT
public:
    KampanyaSayfasi(const TProperties& p, QWidget* parent = nullptr);
    // The work area shows the page: the page in front loads its address.
    void gosterildi();
    QTabWidget* sayfalar() const { return pcgKampanya; }
    WebSayfasi* kampanyalar() const { return m_kampanyalar; }
    WebSayfasi* duyurular() const { return m_duyurular; }

private:
    void sayfaGosterildi();

    const TProperties& m_p;
    QTabWidget* pcgKampanya = nullptr;
    WebSayfasi* m_kampanyalar = nullptr;
    WebSayfasi* m_duyurular = nullptr;
};

class KatalogWebSayfasi : public QWidget {
    Q_OBJECT
public:
    KatalogWebSayfasi(const TProperties& p, QWidget* parent = nullptr);
    // The work area shows the page: the catalogue is loaded the first time only.
    void gosterildi();
    WebSayfasi* web() const { return m_web; }

private:
    const TProperties& m_p;
    WebSayfasi* m_web = nullptr;
    bool m_yuklendi = false;
};
