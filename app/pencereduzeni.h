#pragma once
// The stored layout of a window, per user under the edition's brand: the column widths and
// order of its grids, the columns the user shows and hides in the order approval list, and the
// approval list's check boxes ("Ses", "Mesaj", "Kilitliler Gelmesin"). Which columns of the
// other grids show is not stored: the rights and the column layout decide it.

#include <QString>

class QWidget;

namespace pencereduzeni {

// Brings back the stored widths and order of every named grid of the window, the approval
// list's shown and hidden columns and its check boxes.
void Yukle(QWidget& pencere, const QString& marka);
// Stores the grids whose widths were set (fitted to a result or brought back; a grid never
// fitted keeps what an earlier session stored), the approval list's columns as the user left
// them, and its check boxes.
void Kaydet(QWidget& pencere, const QString& marka);

} // namespace pencereduzeni
