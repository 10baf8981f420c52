#pragma once
// The screen dimming behind modal dialogs: a borderless black window drawn at alpha 100 of
// 255 (about 40 % opaque) over the whole screen of the main window.

#include <QWidget>

class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget* parent = nullptr);

    static constexpr int kAlfa = 100;

    // Covers the screen of the anchor's window (or the primary screen) and shows itself
    // without taking the focus.
    void Kapla(QWidget* anchor);
};
