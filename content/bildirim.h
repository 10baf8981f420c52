#pragma once
// The message window TfrmBildirim: a text message (the title and the text) or a picture
// message, borderless and on top; a click anywhere closes it. MesajiGoster opens it through the
// Ui and records the display of a pop-up when it closes.

#include "content/mesajlar.h"

#include <QDialog>

class QFrame;
class QLabel;
class TProperties;
class Ui;

class TfrmBildirim : public QDialog {
    Q_OBJECT
public:
    // baslik: the window's caption (the setting Company); mesajBasligi: the title of a text
    // message (the setting MesajBaslik).
    TfrmBildirim(const Mesaj& mesaj, const QString& yeri, const QString& islem, const QString& baslik,
                 const QString& mesajBasligi, QWidget* parent = nullptr);

    QString fTip; // "M" text, "R" picture; anything else shows neither
    QString fMesaj;
    int finckeyno = 0;
    QString fYeri;  // "A" after sign-in, "P" pop-up
    QString fIslem; // "INSERT" or "UPDATE"

    // A picture message whose picture could not be read.
    bool resimYuklenemedi() const { return m_resimHatasi; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QLabel* imgResim = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblMesaj = nullptr;
    bool m_resimHatasi = false;
};

// Opens the message in its window (modal, through the Ui); a pop-up's display (yeri "P") is
// recorded with islem once the window is closed.
void MesajiGoster(TMesajlar& mesajlar, Ui& ui, const TProperties& p, const Mesaj& mesaj, const QString& yeri,
                  const QString& islem, QWidget* parent);
