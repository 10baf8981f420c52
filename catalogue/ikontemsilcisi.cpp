/*
 * Paints cells that hold only a picture with the picture centred. The style first draws the
 * background, selection and focus from an option with the picture removed. The icon is then
 * painted by hand in a rectangle centred in the cell.
 */
#include "catalogue/ikontemsilcisi.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void IkonTemsilcisi::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    using F = QStyleOptionViewItem::ViewItemFeature;
    // Cells with text or a check box, and cells without a picture, are left to the base painter.
    if (!(o.features & F::HasDecoration) || (o.features & (F::HasDisplay | F::HasCheckIndicator))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background, selection and focus as the style draws them, then the picture in the middle.
    const QIcon icon = o.icon;
    const QSize boyut = o.decorationSize;
    o.icon = QIcon();
    o.features &= ~F::HasDecoration;
    const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    // The picture never exceeds the cell, because each side is bounded by the cell's. For example,
    // a 32 by 32 picture in a 100 by 20 cell gets a 32 by 20 rectangle.
    const QRect r = QStyle::alignedRect(o.direction, Qt::AlignCenter, boyut.boundedTo(o.rect.size()), o.rect);
    // A disabled cell takes precedence over selection when the icon mode is chosen.
    const QIcon::Mode mode = !(o.state & QStyle::State_Enabled) ? QIcon::Disabled
                             : (o.state & QStyle::State_Selected) ? QIcon::Selected
                                                                  : QIcon::Normal;
    icon.paint(painter, r, Qt::AlignCenter, mode);
}
