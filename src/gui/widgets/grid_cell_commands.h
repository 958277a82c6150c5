#pragma once

class QKeyEvent;
class QAbstractItemView;

namespace quillux::gui {

// Cut, copy, paste and delete on the current cell of an editable grid (outside a cell
// editor): Ctrl+C copies the cell's text, Ctrl+X copies it and empties the cell, Ctrl+V
// writes the clipboard's text into the cell, Delete empties the cell; Ctrl+A selects every
// row. Edits go through the model, so a value the table refuses shows its message. Returns
// true when `key` was one of these commands.
bool RunGridCellCommand(QAbstractItemView& grid, const QKeyEvent& key);

}  // namespace quillux::gui
