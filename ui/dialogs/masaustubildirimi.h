#pragma once
// The desktop notice: a small window at the bottom right of the screen with a header, a text
// and the alert picture. It fades in (10 steps of 25 ms), stays 3 seconds, fades out (10 steps
// of 50 ms) and frees itself; a click on it tells tiklandi() and closes it.

#include <QTimer>
#include <QWidget>

class QLabel;

class MasaustuBildirimi : public QWidget {
    Q_OBJECT
public:
    MasaustuBildirimi(const QString& baslik, const QString& mesaj, QWidget* parent = nullptr);
    // Places the notice and starts its fading.
    void goster();

    QString baslik() const;
    QString mesaj() const;

Q_SIGNALS:
    void tiklandi();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void adim();

    QLabel* m_baslik = nullptr;
    QLabel* m_mesaj = nullptr;
    QLabel* ImageAlert = nullptr;
    QTimer m_zaman;
    int m_faz = 0;  // 0 fading in, 1 staying, 2 fading out
    int m_adim = 0; // step within the fade
};
