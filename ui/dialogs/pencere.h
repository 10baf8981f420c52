#pragma once
// Small helpers shared by the program's dialogs: centring a window on the main window and
// the pictures of the message kinds, drawn at run time so no image files are needed.

#include <QIcon>
#include <QPixmap>

class QWidget;

// Moves the window so that its centre lies on the centre of the anchor's window; without a
// visible anchor, on the centre of the screen. The window stays inside the screen.
void PencereOrtala(QWidget* window, QWidget* anchor);

// The picture of a message kind (Ui::Olumlu green tick, Ui::Dikkat amber triangle with an
// exclamation mark, Ui::Uyari red disc with an exclamation mark), size by size pixels.
QPixmap MesajResmi(int kind, int size = 48);
// The picture of the confirmation question (blue disc with a question mark).
QPixmap SoruResmi(int size = 48);
// Two overlapping sheets: the copy-to-clipboard button.
QIcon KopyalaIkonu();
