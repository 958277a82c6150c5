/*
 * Applies the rules the list windows share for their remembered slots: the upper panel's fallback
 * height, what the first activation restores and what closing stores.
 */
#include "engine/rigging/list_window_slots.h"

namespace quillux::engine {

int ListPanelHeightOf(int storedHeight) {
    // A stored 40 gives 76, while 57 itself is kept.
    return storedHeight < kListPanelMinimumHeight ? kListPanelDefaultHeight : storedHeight;
}

RestoredGeometry RestoreGeometry(const WindowGeometrySlots& slots) {
    RestoredGeometry restored;
    if (slots.height > 150) restored.height = slots.height;
    if (slots.width > 400) restored.width = slots.width;
    if (slots.top >= 0) restored.top = slots.top;
    if (slots.left >= 0) restored.left = slots.left;
    restored.maximised = slots.state == 1;
    return restored;
}

WindowGeometrySlots StoreGeometry(const WindowGeometrySlots& previous, int height, int width,
                                  int top, int left, int state) {
    WindowGeometrySlots stored = previous;
    // Only state 0 overwrites the size. A window closed maximised or minimised therefore keeps its
    // last normal size for the next restore.
    if (state == 0) {
        stored.height = height;
        stored.width = width;
    }
    stored.top = top;
    stored.left = left;
    stored.state = state;
    return stored;
}

}  // namespace quillux::engine
