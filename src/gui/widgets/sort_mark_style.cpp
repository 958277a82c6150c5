/*
 * Swaps the header's sort arrow for a plain up or down arrow chosen from the sort direction, and
 * passes every other primitive to the wrapped style unchanged.
 */
#include "gui/widgets/sort_mark_style.h"

#include <QStyleOptionHeader>

namespace quillux::gui {

// Built without a base style, so it wraps the application's style; the parent makes its owner
// delete it.
SortMarkStyle::SortMarkStyle(QObject* parent) : QProxyStyle() { setParent(parent); }

void SortMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (element == PE_IndicatorHeaderArrow) {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (header != nullptr && header->sortIndicator != QStyleOptionHeader::None) {
            // QHeaderView hands an ascending sort over as SortDown and a descending one as
            // SortUp.
            const bool descending = header->sortIndicator == QStyleOptionHeader::SortUp;
            const QStyleOption arrow(*option);
            QProxyStyle::drawPrimitive(descending ? PE_IndicatorArrowDown : PE_IndicatorArrowUp,
                                       &arrow, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace quillux::gui
