/*
 * Shows a clickable underlined label whose colour Colour sets from hovered_, which the enter and
 * leave events flip.
 */
#include "gui/widgets/link_label.h"

#include <QMouseEvent>

namespace quillux::gui {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // Applies the blue before any hover.
    Colour();
}

void LinkLabel::Colour() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, hovered_ ? QColor(255, 0, 0) : QColor(0, 0, 255));
    setPalette(colours);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    Colour();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    hovered_ = false;
    Colour();
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // Emits only when the left button is released over the label, so dragging off cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace quillux::gui
