#pragma once
// What the product grids share. The cell painter: a cell that shows only a picture (status badges,
// equivalents, history strips, the picture column) gets it centred in the cell, whatever the
// column's width; a text cell is one line cut with "…" when it does not fit; check boxes and
// cells with both text and picture are painted by the style.

#include <QStyledItemDelegate>

class IkonTemsilcisi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class QAction;
class QKeySequence;
class QMenu;

// An item of a grid's context menu; with a key, the key works in the grid as well.
QAction* GridMenuOgesi(QMenu* menu, QWidget* grid, const char* ad, const char* metin, const QKeySequence& tus);
