#include "gui/shell/gradient_menu_bar.h"

#include <QLinearGradient>
#include <QPainter>

namespace quillux::gui {

GradientMenuBar::GradientMenuBar(const QColor& left, const QColor& right, QWidget* parent)
    : QMenuBar(parent), left_(left), right_(right) {
    UpdateGradient();
}

void GradientMenuBar::UpdateGradient() {
    // The style fills the empty part and every entry with the palette's window brush; in the
    // bar's own coordinates the gradient runs on unbroken from one to the next.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, left_);
    gradient.setColorAt(1, right_);
    QPalette colours = palette();
    colours.setBrush(QPalette::Window, gradient);
    setPalette(colours);
}

void GradientMenuBar::resizeEvent(QResizeEvent* event) {
    QMenuBar::resizeEvent(event);
    UpdateGradient();
}

void GradientMenuBar::paintEvent(QPaintEvent* event) {
    QMenuBar::paintEvent(event);
    // The style underlines the bar in a shade of the window colour, which a gradient brush does
    // not have: the bottom row stays part of the gradient.
    QPainter painter(this);
    painter.fillRect(0, height() - 1, width(), 1, palette().brush(QPalette::Window));
}

}  // namespace quillux::gui
