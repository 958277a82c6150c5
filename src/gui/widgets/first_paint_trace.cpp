/*
 * Traces a window's first paint once. The filter is parented to the window, logs on the first
 * Paint event, then removes and deletes itself, and never consumes the event.
 */
#include "gui/widgets/first_paint_trace.h"

#include <QEvent>
#include <QWidget>

#include "gui/widgets/test_trace.h"

namespace quillux::gui {

FirstPaintTrace::FirstPaintTrace(QWidget* window, const QString& what)
    : QObject(window), what_(what.toUtf8()) {}

void FirstPaintTrace::Install(QWidget* window, const QString& what) {
    if (!TestTraceEnabled()) return;
    window->installEventFilter(new FirstPaintTrace(window, what));
}

bool FirstPaintTrace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        TestTrace(what_.constData());
        watched->removeEventFilter(this);
        deleteLater();
    }
    return false;
}

}  // namespace quillux::gui
