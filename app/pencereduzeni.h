#pragma once
// The stored layout of a window's grids (column widths and order), per user under the
// edition's brand. Which columns show is not stored: the rights and the column layout decide it.

#include <QString>

class QWidget;

namespace pencereduzeni {

// Brings back the stored widths and order of every named grid of the window.
void Yukle(QWidget& pencere, const QString& marka);
// Stores the grids whose widths were set (fitted to a result or brought back); a grid never
// fitted keeps what an earlier session stored.
void Kaydet(QWidget& pencere, const QString& marka);

} // namespace pencereduzeni
