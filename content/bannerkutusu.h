#pragma once
// The picture control of a banner or footer strip: draws the strip's current picture over its
// whole area (the design fixes the size, proportions are not kept), shows the hint "Detaylar
// için çift tıklayınız.." and passes a double-click to the strip.

#include <QPointer>
#include <QWidget>

class BannerSeridi;

class BannerKutusu : public QWidget {
    Q_OBJECT
public:
    BannerKutusu(BannerSeridi& seridi, const QString& objectName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPointer<BannerSeridi> m_seridi;
};
