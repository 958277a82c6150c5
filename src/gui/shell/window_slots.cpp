#include "gui/shell/window_slots.h"

#include <QApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QTableView>
#include <QWidget>
#include <algorithm>

#include "gui/shell/shell.h"

namespace quillux::gui {

namespace {

QMargins KnownFrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

bool Decorated(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The frame around the window's inner area: its own once the window manager has drawn it,
// else that of the first framed window of the program (the main window is framed before any
// module opens); none without a window manager.
QMargins FrameMargins(const QWidget& window) {
    if (!Decorated(window)) return {};
    if (const QMargins own = KnownFrameMargins(window); !own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !Decorated(*other)) continue;
        const QMargins margins = KnownFrameMargins(*other);
        if (!margins.isNull()) return margins;
    }
    return {};
}

}  // namespace

QRect FrameRect(const QWidget& window) {
    return window.geometry().marginsAdded(FrameMargins(window));
}

void MoveFrameTo(QWidget& window, const QPoint& topLeft) {
    // The inner area is placed, never the frame: the frame may not be known yet, and Qt keeps
    // the two apart only once the window manager has told it.
    const QMargins margins = FrameMargins(window);
    window.setGeometry(
        QRect(topLeft + QPoint(margins.left(), margins.top()), window.geometry().size()));
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    // The size the window will have when shown: its layout may ask for more than it was given.
    if (QLayout* layout = window.layout()) layout->activate();
    window.resize(window.size().expandedTo(window.minimumSizeHint()));
    const QRect area = screen->availableGeometry();
    const QMargins margins = FrameMargins(window);
    const QSize frame = QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    // A window the screen cannot hold (a small screen, a large scale factor) is made to fit
    // when it may be resized; one that may not keeps its title bar on the screen.
    const QSize room = area.size() - frame;
    const QSize fitted = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (fitted != window.size()) window.resize(fitted);
    QPoint topLeft = area.center() - QPoint((window.width() + frame.width()) / 2,
                                            (window.height() + frame.height()) / 2);
    topLeft.setX(std::max(topLeft.x(), area.left()));
    topLeft.setY(std::max(topLeft.y(), area.top()));
    MoveFrameTo(window, topLeft);
}

void RestoreWindowGeometry(QWidget& window, Shell& shell,
                           const engine::WindowGeometrySlots& remembered) {
    // A record that never saw this window closed has no place for it: its zeros would put the
    // window over the main window's tool bar with its title bar off the screen.
    if (remembered.height == 0 && remembered.width == 0 && remembered.top == 0 &&
        remembered.left == 0 && remembered.state == 0)
        return;
    const engine::RestoredGeometry geometry = engine::RestoreGeometry(remembered);
    QRect inner = window.geometry();
    inner.setSize(
        QSize(geometry.width.value_or(inner.width()), geometry.height.value_or(inner.height())));
    if (geometry.left) inner.moveLeft(*geometry.left);
    if (geometry.top) inner.moveTop(*geometry.top);
    // The inner area is placed itself, so the window manager's frame, known or not yet,
    // cannot shift it.
    window.setGeometry(inner);
    shell.FormPosition(window);
    if (geometry.maximised)
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

engine::WindowGeometrySlots StoreWindowGeometry(const QWidget& window,
                                                const engine::WindowGeometrySlots& previous) {
    const int state = window.isMaximized() ? 1 : (window.isMinimized() ? 2 : 0);
    // A maximised or minimised window keeps the place it has in the normal state.
    QRect inner = window.geometry();
    if (state != 0 && window.normalGeometry().isValid()) inner = window.normalGeometry();
    return engine::StoreGeometry(previous, inner.height(), inner.width(), inner.top(), inner.left(),
                                 state);
}

void SetColumnWidth(QTableView& grid, int column, std::int32_t stored,
                    std::optional<int> otherwise) {
    if (engine::UsableColumnWidth(stored))
        grid.setColumnWidth(column, stored);
    else if (otherwise)
        grid.setColumnWidth(column, *otherwise);
}

int ColumnWidth(const QTableView& grid, int column) { return grid.columnWidth(column); }

}  // namespace quillux::gui
