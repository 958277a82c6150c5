/*
 * Paints a toolbar button itself: a rounded one-pixel frame whose colour and fill follow the
 * button's state, then its icon centred. The pressed look wins over the under-the-mouse look, and
 * both apply only while the button is enabled.
 */
#include "gui/shell/toolbar_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace quillux::gui {

namespace {

// Frame colours for rest, for hover or press, and for disabled. The fills are translucent, so the
// strip's gradient shows through them.
const QColor kFrame(150, 162, 184);
const QColor kFrameUnderMouse(90, 104, 140);
const QColor kFrameDisabled(180, 188, 204);
const QColor kFillUnderMouse(255, 255, 255, 90);
const QColor kFillPressed(0, 0, 64, 40);
constexpr qreal kCornerRadius = 2;

}  // namespace

ToolbarButton::ToolbarButton(QWidget* parent) : QToolButton(parent) {
    // Makes Qt repaint the button when the mouse enters or leaves it, which the hover look depends
    // on.
    setAttribute(Qt::WA_Hover);
}

void ToolbarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const bool pressed = enabled && isDown();
    const bool underMouse = enabled && !pressed && testAttribute(Qt::WA_UnderMouse);
    // The frame's one-pixel line runs along the pixel centres just inside the button.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    if (pressed)
        painter.fillPath(outline, kFillPressed);
    else if (underMouse)
        painter.fillPath(outline, kFillUnderMouse);

    // A pressed button also starts from the hover colour, which is then split into a darker and a
    // lighter shade below.
    const QColor line = !enabled ? kFrameDisabled : underMouse || pressed ? kFrameUnderMouse : kFrame;
    if (pressed) {
        // Pressed in: the upper and left edges in shadow, the lower and right ones lit.
        painter.setPen(QPen(line.darker(150), 1));
        painter.drawLine(frame.bottomLeft(), frame.topLeft());
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.setPen(QPen(line.lighter(130), 1));
        painter.drawLine(frame.topRight(), frame.bottomRight());
        painter.drawLine(frame.bottomRight(), frame.bottomLeft());
    } else {
        painter.setPen(QPen(line, 1));
        painter.drawPath(outline);
    }

    // The icon is drawn without the smoothing the frame used, centred at its icon size. A disabled
    // button uses the icon's disabled mode.
    painter.setRenderHint(QPainter::Antialiasing, false);
    icon().paint(&painter, QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, iconSize(), rect()),
                 Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
}

}  // namespace quillux::gui
