/*
 * Helpers the database windows share around engine::Table, whose commands throw TableError on
 * refusal. They classify keys for the read-only guards, build the "Entry" menu from a command
 * table, and run export, post, cancel and delete with the error shown in a dialog. They also place
 * menu commands, show grid context menus, and carry a grid's column widths and order over to its
 * replacement.
 */
#include "gui/refdata/database_window_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>

#include "engine/refdata/reference_tables.h"
#include "engine/table/table.h"
#include "gui/shell/module_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/popup_menus.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

// Paste and Cut are tested before the modifier check because their shortcuts carry Control. Any
// other Control, Alt or Meta chord is a shortcut, not typing. Shift+A passes as text "A"; Enter
// gives a non-printable character and returns false.
bool IsEditingKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut)) return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) return true;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

QMenu* AddEntryMenu(ModuleWindow& window, std::function<engine::Table*()> table,
                    std::function<void()> beforeCommand) {
    QMenu* entry = window.menuBar()->addMenu(QStringLiteral("Entry"));
    entry->setObjectName(QStringLiteral("Entry1"));
    struct Command {
        const char* name;
        const char* text;
        void (*run)(engine::Table&);
    };
    // Captureless lambdas convert to plain function pointers, so each Command can be copied by
    // value into its connection.
    static const Command kCommands[] = {
        {"EntryRefresh1", "&Refresh", [](engine::Table& t) { t.Refresh(); }},
        {"EntryPost1", "P&ost",
         [](engine::Table& t) {
             // In Browse there is no pending edit, so Post is called only while editing.
             if (t.State() != engine::EditState::Browse) t.Post();
         }},
        {"EntryPrior1", "&Prior", [](engine::Table& t) { t.Prior(); }},
        {"EntryNext1", "&Next", [](engine::Table& t) { t.Next(); }},
        {"EntryFirst1", "&First", [](engine::Table& t) { t.First(); }},
        {"EntryLast1", "&Last", [](engine::Table& t) { t.Last(); }},
    };
    for (const Command& command : kCommands) {
        QAction* action = entry->addAction(QString::fromLatin1(command.text));
        action->setObjectName(QString::fromLatin1(command.name));
        // `table` is called at trigger time, so the command acts on whatever table the window
        // shows then. `beforeCommand` runs first so a focused box's edit reaches the record before
        // the cursor moves.
        QObject::connect(action, &QAction::triggered, &window, [table, beforeCommand, command] {
            if (beforeCommand) beforeCommand();
            engine::Table* target = table();
            if (target == nullptr) return;
            try {
                command.run(*target);
            } catch (const engine::TableError& error) {
                // Only TableError is turned into a dialog; any other exception passes on.
                UserDialogs::Current().Error(error.what());
            }
        });
    }
    return entry;
}

void ExportTableWithDialog(Shell& shell, const engine::Table& table) {
    const std::optional<QString> path = shell.SaveDialogCSV();
    if (!path) return;
    // The messenger is set right before the export, so whatever ExportTable reports goes to the
    // dialogs current at this moment.
    shell.Tables().SetMessenger(UserDialogs::Current());
    shell.Tables().ExportTable(table, std::filesystem::path(path->toStdString()));
}

void PostOrCancel(engine::Table& table, bool reportFailure) {
    if (table.State() == engine::EditState::Browse) return;
    try {
        // Post runs only while editing; Cancel is reached only when Post throws TableError.
        table.Post();
    } catch (const engine::TableError& error) {
        table.Cancel();
        if (reportFailure) UserDialogs::Current().Error(error.what());
    }
}

bool RunTableCommand(engine::Table& table, const std::function<void()>& command) {
    try {
        command();
    } catch (const engine::TableError& error) {
        // A command that fails in Browse leaves the table as it is; only a pending edit is
        // dropped.
        if (table.State() != engine::EditState::Browse) table.Cancel();
        UserDialogs::Current().Error(error.what());
        return false;
    }
    return true;
}

void DeleteCurrentRecordAsked(engine::Table& table) {
    if (table.State() != engine::EditState::Browse) table.Cancel();
    if (table.CurrentRow() < 0) return;
    if (UserDialogs::Current().Confirm("Delete record?", engine::MessageButtons::YesNo) !=
        engine::MessageAnswer::Yes)
        return;
    table.Delete();
}

// Each command goes right before `first`, behind the ones moved earlier. [A, B] before Copy gives
// A, B, Copy. With a null `first`, insertAction appends.
void PlaceBeforeSharedCommands(QMenu* edit, QAction* first, const QList<QAction*>& commands) {
    for (QAction* command : commands) {
        edit->removeAction(command);
        edit->insertAction(first, command);
    }
    if (first != nullptr) edit->insertSeparator(first);
}

QAction* NewNamedAction(QObject* parent, const char* objectName, const QString& text) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

void ShowGridMenuAt(QWidget* owner, QAbstractItemView& grid, const QList<QAction*>& actions,
                    const QPoint& at) {
    ShowContextMenu(owner, actions, grid.viewport()->mapToGlobal(at));
}

// `widths` is indexed by logical section. `logicalOrder[v]` is the logical section shown at visual
// position v, so a header whose third column was dragged to the front reads [2, 0, 1].
GridHeaderLayout ReadHeaderLayout(const QHeaderView& header) {
    GridHeaderLayout layout;
    for (int column = 0; column < header.count(); ++column) {
        layout.widths.push_back(header.sectionSize(column));
        layout.logicalOrder.push_back(header.logicalIndex(column));
    }
    return layout;
}

// Both loops stop at the shorter of the stored list and the header, so a grid with a different
// column count takes only what matches. Positions are filled left to right, and a move only shifts
// positions at or right of `visual`, so ones already placed stay put. For [2, 0, 1], section 2
// moves from position 2 to 0, and the rest are already in place.
void ApplyHeaderLayout(QHeaderView& header, const GridHeaderLayout& layout) {
    const std::vector<int>& widths = layout.widths;
    const std::vector<int>& logicalOrder = layout.logicalOrder;
    for (int column = 0; column < int(widths.size()) && column < header.count(); ++column)
        header.resizeSection(column, widths[std::size_t(column)]);
    for (int visual = 0; visual < int(logicalOrder.size()) && visual < header.count(); ++visual)
        header.moveSection(header.visualIndex(logicalOrder[std::size_t(visual)]), visual);
}

}  // namespace quillux::gui
