/*
 * Paints the cells of the product grids and builds their context-menu items. A cell with only a
 * decoration gets its icon centred, and a cell with neither decoration nor check box gets one
 * elided line of text. Anything else (text with an icon, check boxes) is left to
 * QStyledItemDelegate with the untouched option. GridMenuOgesi adds a named action to a menu and,
 * when it has a key, also registers it on the grid so that the key works there.
 */
#include "ui/grid/hucreboyaci.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace {

using F = QStyleOptionViewItem::ViewItemFeature;

// Disabled for a disabled item, otherwise Normal in an active window and Inactive in an inactive
// one; both the text pen and the focus frame's background take their colour from this group.
QPalette::ColorGroup renkGrubu(const QStyleOptionViewItem& o) {
    if (!(o.state & QStyle::State_Enabled)) return QPalette::Disabled;
    return (o.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
}

} // namespace

void IkonTemsilcisi::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    // resim needs a decoration with no text and no check box; metin needs neither decoration nor
    // check box, and its text may be empty, in which case only the background and the focus frame
    // are drawn.
    const bool resim = (o.features & F::HasDecoration) && !(o.features & (F::HasDisplay | F::HasCheckIndicator));
    const bool metin = !(o.features & (F::HasDecoration | F::HasCheckIndicator));
    if (!resim && !metin) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background and selection as the style draws them; the content is drawn here.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, o.widget);
    if (resim) {
        // The picture in the middle of the cell, whatever the column's width.
        const QRect r = QStyle::alignedRect(o.direction, Qt::AlignCenter, o.decorationSize.boundedTo(o.rect.size()), o.rect);
        const QIcon::Mode mode = !(o.state & QStyle::State_Enabled) ? QIcon::Disabled
                                 : (o.state & QStyle::State_Selected) ? QIcon::Selected
                                                                      : QIcon::Normal;
        o.icon.paint(painter, r, Qt::AlignCenter, mode);
    } else if (!o.text.isEmpty()) {
        // One line of text, cut with "…" when the column is narrower; the grids show short
        // values in many columns, and the style's general text layout costs several times this.
        const int bosluk = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, o.widget) + 1;
        const QRect r = o.rect.adjusted(bosluk, 0, -bosluk, 0);
        const QString yazi = o.fontMetrics.elidedText(o.text, Qt::ElideRight, r.width());
        painter->save();
        painter->setFont(o.font);
        painter->setPen(o.palette.color(renkGrubu(o), (o.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                         : QPalette::Text));
        painter->drawText(r, int(QStyle::visualAlignment(o.direction, o.displayAlignment)) | Qt::TextSingleLine, yazi);
        painter->restore();
    }
    if (o.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect f;
        // Copies only the QStyleOption part of o (state, palette, direction, rect, widget) into
        // the focus option; the item-specific fields are not needed for the frame.
        f.QStyleOption::operator=(o);
        f.rect = o.rect;
        f.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        f.backgroundColor = o.palette.color(renkGrubu(o), (o.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &f, painter, o.widget);
    }
}

QAction* GridMenuOgesi(QMenu* menu, QWidget* grid, const char* ad, const char* metin, const QKeySequence& tus) {
    QAction* a = menu->addAction(QString::fromUtf8(metin));
    a->setObjectName(QString::fromUtf8(ad));
    if (!tus.isEmpty()) {
        a->setShortcut(tus);
        // The action reacts only while the focus is inside the grid or its children; an item
        // without a key lives only in the menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grid->addAction(a);
    }
    return a;
}
