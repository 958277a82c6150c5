#pragma once

#include <cstdint>
#include <optional>

#include "engine/rigging/list_window_slots.h"

class QPoint;
class QRect;
class QTableView;
class QWidget;

namespace quillux::gui {

class Shell;

// The remembered size and place of a module window (slots 6 to 10 of its I array) and the
// widths of its grid columns, read and written the same way by every window that keeps them.
//
// Height, width, top and left are all the window's inner area (what the window manager puts
// its frame around), stored and restored alike, so a window reopened from its slots lands
// exactly where it was and has the size it had, with or without a window manager: it never
// creeps by the size of its frame, whether or not the frame is known yet when it is placed.
// A window closed maximised keeps the place and size it had in the normal state and reopens
// maximised. Slots that were never stored (all five 0) leave the window where it placed
// itself (CentreOnScreen).

// Places a new window in the middle of its screen (before any remembered place applies),
// frame included; a window larger than the screen's free area is first made to fit when it
// may be resized, and its title bar always stays on the screen.
void CentreOnScreen(QWidget& window);

// The window's outer rectangle on the screen, title bar and borders included. Until the
// window manager has framed the window (it is not shown yet, or only just mapped) the frame of
// another framed window of the program stands in for its own.
QRect FrameRect(const QWidget& window);
// Moves the window so that its frame's top left corner is at `topLeft`, with the same
// stand-in frame as FrameRect.
void MoveFrameTo(QWidget& window, const QPoint& topLeft);

// Slots 6..10 of a module's I array.
template <typename IntSlots>
engine::WindowGeometrySlots GeometrySlotsOf(const IntSlots& remembered) {
    return {remembered[6], remembered[7], remembered[8], remembered[9], remembered[10]};
}

// At the first activation: nothing when all five slots are 0; otherwise height only above 150,
// width only above 400, top and left only when 0 or more, then kept inside the configured
// screens; state 1 maximises.
void RestoreWindowGeometry(QWidget& window, Shell& shell,
                           const engine::WindowGeometrySlots& remembered);
// At close: height and width only in the normal state, top, left and state always.
engine::WindowGeometrySlots StoreWindowGeometry(const QWidget& window,
                                                const engine::WindowGeometrySlots& previous);

template <typename IntSlots>
void RestoreWindowGeometry(QWidget& window, Shell& shell, const IntSlots& remembered) {
    RestoreWindowGeometry(window, shell, GeometrySlotsOf(remembered));
}
template <typename IntSlots>
void StoreWindowGeometry(const QWidget& window, IntSlots& remembered) {
    const engine::WindowGeometrySlots stored =
        StoreWindowGeometry(window, GeometrySlotsOf(remembered));
    remembered[6] = stored.height;
    remembered[7] = stored.width;
    remembered[8] = stored.top;
    remembered[9] = stored.left;
    remembered[10] = stored.state;
}

// Grid column c (0-based) takes the width remembered in remembered[firstSlot + c] when it is
// greater than 1; otherwise `otherwise` when given, else the column keeps its width.
template <typename IntSlots>
void RestoreColumnWidths(QTableView& grid, const IntSlots& remembered, int firstSlot, int count,
                         std::optional<int> otherwise = std::nullopt);
template <typename IntSlots>
void StoreColumnWidths(const QTableView& grid, IntSlots& remembered, int firstSlot, int count);

void SetColumnWidth(QTableView& grid, int column, std::int32_t stored,
                    std::optional<int> otherwise);
int ColumnWidth(const QTableView& grid, int column);

template <typename IntSlots>
void RestoreColumnWidths(QTableView& grid, const IntSlots& remembered, int firstSlot, int count,
                         std::optional<int> otherwise) {
    for (int column = 0; column < count; ++column)
        SetColumnWidth(grid, column, remembered[firstSlot + column], otherwise);
}

template <typename IntSlots>
void StoreColumnWidths(const QTableView& grid, IntSlots& remembered, int firstSlot, int count) {
    for (int column = 0; column < count; ++column)
        remembered[firstSlot + column] = ColumnWidth(grid, column);
}

}  // namespace quillux::gui
