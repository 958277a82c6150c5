/*
 * Stacks an up and a down arrow button, each auto-repeating while held, and turns their clicks
 * into the stepUp and stepDown signals. resizeEvent splits the widget's height between the two on
 * every resize.
 */
#include "gui/rigging/rig_spin_button.h"

#include <QToolButton>

namespace quillux::gui {

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The first repeat comes 400 ms after the press, then one every 100 ms, each emitting clicked
    // again.
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    // The box keeps the focus the spin gives it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

RigSpinButton::RigSpinButton(QWidget* parent)
    : QWidget(parent),
      up_(MakeArrow(this, Qt::UpArrow, "Up")),
      down_(MakeArrow(this, Qt::DownArrow, "Down")) {
    connect(up_, &QToolButton::clicked, this, &RigSpinButton::stepUp);
    connect(down_, &QToolButton::clicked, this, &RigSpinButton::stepDown);
}

void RigSpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With an odd height the extra pixel goes to the down arrow: height 21 gives the up arrow 10
    // and the down arrow 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace quillux::gui
