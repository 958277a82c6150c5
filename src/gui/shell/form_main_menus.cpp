/*
 * Carries out the main window's menu commands. Edit and data-set actions act on whatever widget
 * has the application focus: edit commands on a line edit (also one inside a spin or combo box) or
 * a text editor, data-set commands on the nearest item view up the parent chain. Module commands
 * follow registration, and the about and disclaimer boxes run modally.
 */
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

#include "engine/refdata/reference_tables.h"
#include "gui/shell/form_disclaimer.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/view_about.h"

// Menu commands: editing and data-set commands for the focused window, module entries enabled
// as modules register, saving the databases, the about and disclaimer boxes.

namespace quillux::gui {

void TFormMain::RunEditCommand(QAction* action) {
    QWidget* focus = QApplication::focusWidget();
    // Without a focused widget nothing happens.
    if (focus == nullptr) return;
    QLineEdit* line = qobject_cast<QLineEdit*>(focus);
    if (line == nullptr) {
        // A spin box keeps its text in a child line edit, an editable combo box in lineEdit(); a
        // non-editable combo returns null there, is no text editor either, and so nothing runs.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus)) line = spin->findChild<QLineEdit*>();
        if (auto* combo = qobject_cast<QComboBox*>(focus)) line = combo->lineEdit();
    }
    if (line != nullptr) {
        if (action == actions_.EditCopy1) line->copy();
        else if (action == actions_.EditPaste1) line->paste();
        else if (action == actions_.EditCut1) line->cut();
        else if (action == actions_.EditSelectAll1) line->selectAll();
        else if (action == actions_.EditUndo1) line->undo();
        else if (action == actions_.EditDelete1) line->del();
        return;
    }
    // Generic over QTextEdit and QPlainTextEdit, which share these member names; neither has
    // del(), so Delete removes the cursor's selection instead.
    auto runOnText = [&](auto* text) {
        if (action == actions_.EditCopy1) text->copy();
        else if (action == actions_.EditPaste1) text->paste();
        else if (action == actions_.EditCut1) text->cut();
        else if (action == actions_.EditSelectAll1) text->selectAll();
        else if (action == actions_.EditUndo1) text->undo();
        else if (action == actions_.EditDelete1) text->textCursor().removeSelectedText();
    };
    if (auto* text = qobject_cast<QTextEdit*>(focus)) runOnText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) runOnText(plain);
}

void TFormMain::RunDataSetCommand(QAction* action) {
    // The table of the focused data-bound control: the grid that has the focus or holds it.
    QWidget* focus = QApplication::focusWidget();
    QAbstractItemView* view = nullptr;
    // Walks up from the focus so that an open cell editor, a child of the view, still finds its
    // grid.
    for (QWidget* widget = focus; widget != nullptr && view == nullptr; widget = widget->parentWidget()) {
        view = qobject_cast<QAbstractItemView*>(widget);
    }
    if (view == nullptr || view->model() == nullptr) return;
    QAbstractItemModel* model = view->model();
    const int rows = model->rowCount(view->rootIndex());
    const QModelIndex current = view->currentIndex();
    // With no current cell the moves use column 0, and Prior and Next both land on row 0.
    const int column = current.isValid() ? current.column() : 0;
    auto go = [&](int row) {
        if (rows == 0) return;
        // Clamped, so Prior on the first row and Next on the last stay put; e.g. with 5 rows, Next
        // from row 4 asks for 5 and gets 4.
        row = std::clamp(row, 0, rows - 1);
        view->setCurrentIndex(model->index(row, column, view->rootIndex()));
    };
    if (action == actions_.DataSetFirst1) go(0);
    else if (action == actions_.DataSetPrior1) go(current.isValid() ? current.row() - 1 : 0);
    else if (action == actions_.DataSetNext1) go(current.isValid() ? current.row() + 1 : 0);
    else if (action == actions_.DataSetLast1) go(rows - 1);
    else if (action == actions_.DataSetPost1) {
        // An open cell editor holds the focus: hand its text to the model first.
        if (focus != view) {
            // commitData is a protected slot of QAbstractItemView, reachable by name through the
            // meta-object; the direct connection runs it before submit.
            QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, focus));
        }
        // What submit and revert write or discard depends on the model behind the grid.
        model->submit();
    } else if (action == actions_.DataSetRefresh1) {
        model->revert();
    }
}

void TFormMain::UpdateModuleCommands(ModuleId id) {
    // Runs for each module at construction and again on every Registered signal; the null checks
    // skip commands a module was not given.
    const bool available = modules_->IsRegistered(id);
    ModuleCommands& commands = moduleCommands_[static_cast<int>(id) - 1];
    if (commands.button) commands.button->setEnabled(available);
    if (commands.menuEntry) commands.menuEntry->setEnabled(available);
    if (commands.popupEntry) commands.popupEntry->setEnabled(available);
}

void TFormMain::About1Click() {
    // Modal: exec blocks until the box closes, and the box lives on the stack only that long.
    TViewAbout about(state_);
    about.exec();
}

void TFormMain::Disclaimer1Click() {
    TFormDisclaimer disclaimer;
    disclaimer.exec();
}

// Same path as the shell's SaveAllDatabase.
void TFormMain::SaveDatabasesNow1Click() { SaveAllDatabase(); }

}  // namespace quillux::gui
