/*
 * Saves, opens, exports and prints the rigging point list, while list_ does the reading and
 * writing. Each file command first asks for a path through UserDialogs or the shell's CSV dialog,
 * and returns with nothing changed if that dialog is cancelled. After a save or an open, the form
 * updates the shell's FileDir and the flag that says no file holds the list. It then calls
 * ListChanged so the window shows the new list state.
 */
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "gui/rigging/form_rigging.h"
#include "gui/rigging/form_rigging_print.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

// Saving, opening, exporting and printing the point list.

namespace quillux::gui {

namespace {

// This is the process's current directory at the time of the call, not the folder of any chosen
// file.
QString CurrentFolderWithSlash() { return QDir::currentPath() + QStringLiteral("/"); }

}  // namespace

// --- files ----------------------------------------------------------------------------------

bool TFormRigging::SaveWithDialog() {
    // The report name and first record are set before the dialog, so the written file carries the
    // name typed in the box.
    list_.SetReportName(EditReportName->text().toStdString());
    list_.PrepareFirstRecordForSave();
    FileDialogRequest request;
    request.title = QStringLiteral("Save Rigging Points List");
    request.filter = QStringLiteral("Rigging Point List (*.Rig);;All (*.*)");
    request.defaultExtension = QStringLiteral("Rig");
    request.initialFolder = shell().State().UserDataDir;
    request.initialFileName = EditReportName->text() + QStringLiteral(".Rig");
    request.overwritePrompt = true;
    const std::optional<QString> path = UserDialogs::Current().SaveFile(request);
    // A cancelled dialog or a failed write returns false and leaves the flag and FileDir as they
    // were.
    if (!path) return false;
    if (!list_.SaveListFile(path->toStdString())) return false;
    // After a successful write, the list matches a file again.
    SetListHeldByNoFile(false);
    shell().State().FileDir = QFileInfo(*path).absolutePath() + QStringLiteral("/");
    ListChanged();
    return true;
}

void TFormRigging::Rig_SaveClick() { SaveWithDialog(); }

void TFormRigging::Rig_OpenClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open Rigging Points List");
    request.filter = QStringLiteral("Rigging Point List (*.Rig);;All (*.*)");
    request.defaultExtension = QStringLiteral("Rig");
    request.initialFolder = shell().State().UserDataDir;
    request.overwritePrompt = false;
    const std::optional<QString> path = UserDialogs::Current().OpenFile(request);
    if (!path) return;
    // Clearing is offered only when rows exist. Answering No keeps them, and the file's rows join
    // them.
    if (!list_.TableRigging().IsEmpty() &&
        UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                       engine::MessageButtons::YesNo) ==
            engine::MessageAnswer::Yes) {
        list_.ClearList();
    }
    // This is taken after the possible clear, so it is true only when earlier rows stayed.
    const bool kept = !list_.TableRigging().IsEmpty();
    const bool opened = list_.OpenListFile(path->toStdString());
    // Unlike SaveWithDialog, FileDir here comes from the current directory rather than from the
    // chosen path.
    shell().State().FileDir = CurrentFolderWithSlash();
    EditReportName->setText(QString::fromStdString(list_.ReportName()));
    // A refused or partly read file leaves the list as modified as the engine says, so its
    // recovery copy stays; a file appended to kept rows makes a list no file holds.
    if (opened) list_.SetModified(false);
    // With no kept rows the flag clears. With kept rows, a successful open sets it, and a failed
    // open leaves it as it was.
    SetListHeldByNoFile(kept && (opened || ListHeldByNoFile()));
    ListChanged();
}

void TFormRigging::Export1Click() {
    const std::optional<QString> path = shell().SaveDialogCSV();
    if (!path) return;
    list_.ExportListFile(path->toStdString());
}

void TFormRigging::Rig_PrintClick() {
    engine::Table& table = list_.TableRigging();
    // An unfinished edit in the table is cancelled, not posted, before the report reads the rows.
    if (table.State() != engine::EditState::Browse) table.Cancel();
    TFormRiggingPrint report(shell().SetupData(), table, EditReportName->text());
    report.Preview(this);
}

void TFormRigging::Rig_PrintChartClick() {
    TFormRiggingChartPrint report(shell().SetupData());
    report.Preview(this);
}

}  // namespace quillux::gui
