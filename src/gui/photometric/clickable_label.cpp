/*
 * Makes a label act as a click target. Entering and leaving the label switch its text between two
 * palette colours. A left press followed by a left release inside the label emits clicked().
 */
#include "gui/photometric/clickable_label.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace quillux::gui {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::setColours(const QColor& normal, const QColor& hover) {
    normal_ = normal;
    hover_ = hover;
    applyColour();
}

void ClickableLabel::applyColour() {
    // The hover colour is used only while the mouse is over the label and that colour is valid. If
    // the chosen colour is invalid, the palette is left as it was.
    const QColor& colour = hovered_ && hover_.isValid() ? hover_ : normal_;
    if (!colour.isValid()) return;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    applyColour();
    QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event) {
    hovered_ = false;
    applyColour();
    QLabel::leaveEvent(event);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // No click is emitted if the release happens outside the label or the press was not a left
    // press. The pressed state is always cleared.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

}  // namespace quillux::gui
