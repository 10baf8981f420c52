#pragma once
// The cell painter of the product grids: a cell that shows only a picture (status badges,
// equivalents, history strips, the picture column) gets it centred in the cell, whatever the
// column's width; text cells and check boxes are painted as usual.

#include <QStyledItemDelegate>

class IkonTemsilcisi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
