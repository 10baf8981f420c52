#pragma once
// The pictures of the coded columns of the product grids, drawn once and kept: one badge per
// stock status code, one strip per purchase and basket history code, and the small icons of
// the picture, note, equivalents, complements, campaign and factory stock columns. Each is
// drawn at 18 pixels height so that it reads at the grid's row height.

#include <QPixmap>
#include <QString>

namespace gridikon {

// Status badge of "1VAR", "2KRT", ...; a null pixmap for an unknown code.
QPixmap StokDurum(const QString& kod);
// History strip of "1", "12", ... "1234" (four slots: this year, last year, in the basket,
// in other baskets); a null pixmap for a code without an icon.
QPixmap Gecmis(const QString& kod);
// Column icons by field name ("IMG", "STOKNOT", "muadil", "tamamlayici", "KAMPANYA",
// "TSTOKDURUM") and value; null when the value has no icon.
QPixmap Kolon(const QString& alan, int deger);

} // namespace gridikon
