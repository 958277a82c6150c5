/*
 * Moves window geometry and grid column widths between Qt widgets and the engine's stored slots.
 * The engine functions decide which stored values are usable and how they are packed, and these
 * helpers apply the result to a widget or collect it from one.
 */
#include "gui/lists/window_slots.h"

#include <QScreen>
#include <QTableView>
#include <QWidget>

#include "gui/shell/shell.h"

namespace quillux::gui {

void CentreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        // Places the window's centre on the centre of the screen's available area. For a 1920 x
        // 1040 area and an 800 x 600 window, (959, 519) - (399, 299) moves it to (560, 220).
        window.move(area.center() - window.rect().center());
    }
}

void RestoreWindowGeometry(QWidget& window, Shell& shell,
                           const engine::WindowGeometrySlots& remembered) {
    const engine::RestoredGeometry geometry = engine::RestoreGeometry(remembered);
    // Each stored dimension is optional. A missing one keeps the current value, and nothing is
    // resized unless at least one is present.
    if (geometry.height || geometry.width)
        window.resize(geometry.width.value_or(window.width()),
                      geometry.height.value_or(window.height()));
    // A missing coordinate falls back to the frame's current position, the same frame coordinates
    // that are stored.
    if (geometry.top || geometry.left)
        window.move(geometry.left.value_or(window.frameGeometry().left()),
                    geometry.top.value_or(window.frameGeometry().top()));
    // This runs after the restored size and position are applied and before maximising.
    shell.FormPosition(window);
    if (geometry.maximised)
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

engine::WindowGeometrySlots StoreWindowGeometry(const QWidget& window,
                                                const engine::WindowGeometrySlots& previous) {
    // Maximised wins over minimised: 1 maximised, 2 minimised, 0 otherwise.
    const int state = window.isMaximized() ? 1 : (window.isMinimized() ? 2 : 0);
    return engine::StoreGeometry(previous, window.height(), window.width(),
                                 window.frameGeometry().top(), window.frameGeometry().left(),
                                 state);
}

void SetColumnWidth(QTableView& grid, int column, std::int32_t stored,
                    std::optional<int> otherwise) {
    // The stored width is used only when the engine accepts it. Otherwise the fallback is used,
    // and with neither the column keeps its current width.
    if (engine::UsableColumnWidth(stored))
        grid.setColumnWidth(column, stored);
    else if (otherwise)
        grid.setColumnWidth(column, *otherwise);
}

int ColumnWidth(const QTableView& grid, int column) { return grid.columnWidth(column); }

}  // namespace quillux::gui
