/*
 * Fills the whole widget with a vertical gradient from top_ at its upper edge to bottom_ at its
 * lower edge, fitted to the current height at every paint.
 */
#include "gui/shell/toolbar_strip.h"

#include <QLinearGradient>
#include <QPainter>

namespace quillux::gui {

ToolbarStrip::ToolbarStrip(const QColor& top, const QColor& bottom, QWidget* parent)
    : QWidget(parent), top_(top), bottom_(bottom) {}

void ToolbarStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, top_);
    gradient.setColorAt(1, bottom_);
    painter.fillRect(rect(), gradient);
}

}  // namespace quillux::gui
