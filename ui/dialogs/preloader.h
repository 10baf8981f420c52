#pragma once
// The wait window: one borderless, always-on-top panel of 179 by 42 pixels, centred on the
// main window, reading "Lütfen Bekleyin..." in a lowered 21-pixel font. A long action shows
// it (repainted at once, before the work starts) and hides it when it ends.

#include <QWidget>

class QLabel;

class TfrmPreloader : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget* parent = nullptr);

    static constexpr int kGenislik = 179;
    static constexpr int kYukseklik = 42;
    static constexpr int kYaziBoyu = 21;

    QString metin() const;

    // Centres the window on the anchor's window (or the screen), shows it on top and paints
    // it before returning, without handling the user's input in between.
    void Goster(QWidget* anchor);
    void Gizle();

private:
    QLabel* m_lblBekle = nullptr;
};
