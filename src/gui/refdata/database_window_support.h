#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QMenu;
class QWidget;

namespace quillux::engine {
class Table;
}

namespace quillux::gui {

class ModuleWindow;
class Shell;

// Pieces the three database windows share.

// True for a key that would change a field or a cell: a printable character, Backspace,
// Delete, or the paste and cut shortcuts. The key guards of the read-only tabs discard them.
bool IsEditingKey(const QKeyEvent& key);

// The "Entry" menu: refresh, post, prior, next, first and last on the table `table` returns
// at the time of the command. `beforeCommand` stores the edit of a focused box first.
QMenu* AddEntryMenu(ModuleWindow& window, std::function<engine::Table*()> table,
                    std::function<void()> beforeCommand);

// Asks for a file with the main window's save dialog and writes `table` in the export format
// (only the records its filter lets through). Cancelling does nothing.
void ExportTableWithDialog(Shell& shell, const engine::Table& table);

}  // namespace quillux::gui
