#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QAbstractItemView;
class QAction;
class QHeaderView;
class QKeyEvent;
class QMenu;
class QObject;
class QPoint;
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

// Stores a record still being edited in `table`. When the table refuses it, the edit is
// cancelled, and with `reportFailure` the user is told why.
void PostOrCancel(engine::Table& table, bool reportFailure);

// Runs `command` on `table`. When the table refuses it, a pending edit is cancelled, the user
// is told why and the result is false.
bool RunTableCommand(engine::Table& table, const std::function<void()>& command);

// Asks "Delete record?" and deletes the current record of `table` on Yes. A pending edit is
// cancelled first; without a current record nothing is asked.
void DeleteCurrentRecordAsked(engine::Table& table);

// Moves `commands`, in their order, in front of `first` (the shared Copy, Paste and Cut of the
// "Edit" menu), with a separator between; without `first` they stay at the end.
void PlaceBeforeSharedCommands(QMenu* edit, QAction* first, const QList<QAction*>& commands);

// A command of a right-click menu, named for tests.
QAction* NewNamedAction(QObject* parent, const char* objectName, const QString& text);

// Shows `actions` as a right-click menu at `at` in the viewport of `grid` and returns at once;
// none shows nothing.
void ShowGridMenuAt(QWidget* owner, QAbstractItemView& grid, const QList<QAction*>& actions,
                    const QPoint& at);

// The column widths and order the user gave a grid, carried to the grid that replaces it.
struct GridHeaderLayout {
    std::vector<int> widths;
    std::vector<int> logicalOrder;
};
GridHeaderLayout ReadHeaderLayout(const QHeaderView& header);
void ApplyHeaderLayout(QHeaderView& header, const GridHeaderLayout& layout);

}  // namespace quillux::gui
