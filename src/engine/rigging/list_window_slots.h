#pragma once

#include <optional>

namespace quillux::engine {

// The rules the list windows of rigging and transport share for their remembered slots.

// The height of the upper (reference table) panel: a stored height below 57 gives 76.
inline constexpr int kListPanelMinimumHeight = 57;
inline constexpr int kListPanelDefaultHeight = 76;
int ListPanelHeightOf(int storedHeight);

// A stored column width is used only when it is greater than 1.
inline bool UsableColumnWidth(int storedWidth) { return storedWidth > 1; }

// Window geometry slots 6 to 10 of a module's I array: outer height, outer width, top, left,
// state (0 normal, 1 maximised, 2 minimised).
struct WindowGeometrySlots {
    int height = 0;
    int width = 0;
    int top = 0;
    int left = 0;
    int state = 0;
};
// What the first activation restores: height only above 150, width only above 400, top and
// left only when 0 or more; state 1 maximises, 0 and 2 give the normal state.
struct RestoredGeometry {
    std::optional<int> height;
    std::optional<int> width;
    std::optional<int> top;
    std::optional<int> left;
    bool maximised = false;
};
RestoredGeometry RestoreGeometry(const WindowGeometrySlots& slots);
// What closing stores: height and width only in the normal state (the previous values stay
// otherwise); top, left and state always.
WindowGeometrySlots StoreGeometry(const WindowGeometrySlots& previous, int height, int width,
                                  int top, int left, int state);

}  // namespace quillux::engine
