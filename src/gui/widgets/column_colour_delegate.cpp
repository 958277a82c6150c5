/*
 * Fills each cell's background with the one set colour, except selected cells; an invalid colour,
 * the default, keeps the style's own background.
 */
#include "gui/widgets/column_colour_delegate.h"

namespace quillux::gui {

void ColumnColourDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (colour_.isValid() && !(option->state & QStyle::State_Selected))
        option->backgroundBrush = colour_;
}

}  // namespace quillux::gui
