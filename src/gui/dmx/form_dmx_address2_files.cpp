/*
 * Handles the calculator's file commands: saving and opening the list as a QXX file, CSV export,
 * filling the list from a rig, writing the list's patch back into an MVR rig, printing, recovery
 * and the close prompt. Save and Open both pass the report name between the edit box and the list,
 * record the current folder as FileDir and end with ListChanged so the window shows the new state.
 * ImportRig stores rigPath_ and rigLinks_, which ExportRig1Click later uses to match rows to
 * fixtures. The modified and held-by-no-file flags set here feed ListModified, the test the
 * unsaved-list recovery relies on.
 */
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "engine/rig/mvr_patch.h"
#include "engine/setup/setup_data.h"
#include "gui/dmx/dmx_universe_map_view.h"
#include "gui/dmx/form_dmx_address2.h"
#include "gui/dmx/form_dmx_print_list.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// Passed to SaveListFile only by the save offered when the window closes.
constexpr const char* kCannotSaveOnCloseMessage =
    "Cannot save the DMX address List, this file must be already open by another application";

// Each save and open records the process's current folder here, not the chosen file's folder.
QString CurrentFolderWithSlash() { return QDir::currentPath() + QStringLiteral("/"); }

// Shared by the QXX save and open dialogs; each caller then sets overwritePrompt, and saving also
// sets the suggested file name.
FileDialogRequest ListDialog(const QString& title, const QString& folder) {
    FileDialogRequest request;
    request.title = title;
    request.filter = QStringLiteral("DMX Calculator File (*.QXX)");
    request.defaultExtension = QStringLiteral("QXX");
    request.initialFolder = folder;
    return request;
}

}  // namespace

// The report name is copied into the list before the dialog, and only stored when the list has
// rows or the name is not empty.
void TFormDMXAddress2::SpeedButtonSaveClick() {
    list_.SetReportDescription(EditReportName->text().toStdString(), false);
    if (!list_.TableDMX().IsEmpty() || !EditReportName->text().isEmpty())
        list_.StoreReportDescription();
    FileDialogRequest request =
        ListDialog(QStringLiteral("Save DMX List"), shell().State().UserDataDir);
    // The suggested file name is the report name with the list extension, for example "Stage left"
    // gives "Stage left.QXX".
    request.initialFileName = EditReportName->text() + QStringLiteral(".QXX");
    request.overwritePrompt = true;
    const std::optional<QString> path = UserDialogs::Current().SaveFile(request);
    // False both when the dialog is cancelled and when writing fails; the short-circuit skips the
    // write on cancel.
    const bool saved = path && list_.SaveListFile(path->toStdString());
    // FileDir is updated even when the dialog was cancelled.
    shell().State().FileDir = CurrentFolderWithSlash();
    // Only a written list is safe: a cancelled or failed save leaves it modified, so closing
    // still asks about it.
    if (saved) {
        list_.SetTableModified(false);
        SetListHeldByNoFile(false);
    }
    // Runs whatever the outcome, so the window follows the flags as they now stand.
    ListChanged();
}

// The file is picked first, then a non-empty list may be cleared; answering No appends the file's
// rows to the rows already there.
void TFormDMXAddress2::SpeedButtonOpenClick() {
    FileDialogRequest request =
        ListDialog(QStringLiteral("Open DMX List"), shell().State().UserDataDir);
    request.overwritePrompt = false;
    const std::optional<QString> path = UserDialogs::Current().OpenFile(request);
    if (!path) return;
    if (!list_.TableDMX().IsEmpty() &&
        UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                       engine::MessageButtons::YesNo) ==
            engine::MessageAnswer::Yes) {
        list_.ClearList();
    }
    if (!QFileInfo::exists(*path)) return;
    // Whether rows survived the clear question, taken before the file adds its own rows.
    const bool kept = !list_.TableDMX().IsEmpty();
    const bool opened = list_.OpenListFile(path->toStdString());
    {
        // The blocker keeps EditReportNameChange from firing while the name read from the file is
        // shown.
        const QSignalBlocker quiet(EditReportName);
        EditReportName->setText(QString::fromStdString(list_.ReportDescription()));
    }
    shell().State().FileDir = CurrentFolderWithSlash();
    // A refused or partly read file leaves the list as modified as the engine says, so its
    // recovery copy stays; a file appended to kept rows makes a list no file holds.
    if (opened) list_.SetTableModified(false);
    // Example: after clearing, kept is false, so the flag is false whatever the open did; kept
    // rows with a successful open give true; kept rows with a failed open keep the previous flag.
    SetListHeldByNoFile(kept && (opened || ListHeldByNoFile()));
    ListChanged();
}

void TFormDMXAddress2::ExporttoCSV1Click() {
    // The path comes from the shell's CSV dialog; the list's modified flags are not touched by an
    // export.
    const std::optional<QString> path = shell().SaveDialogCSV();
    if (!path) return;
    list_.ExportListFile(path->toStdString());
}

// --- rigs -----------------------------------------------------------------------------------

void TFormDMXAddress2::ImportRig1Click() { shell().Modules().ImportRig(this); }

// Unlike Open, clearing here also empties the report name, with its change handler blocked.
void TFormDMXAddress2::ImportRig(const engine::MvrRig& rig, const engine::RigLayerSelection& layers,
                                 const QString& path) {
    if (!list_.TableDMX().IsEmpty() &&
        UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                       engine::MessageButtons::YesNo) ==
            engine::MessageAnswer::Yes) {
        list_.ClearList();
        const QSignalBlocker quiet(EditReportName);
        EditReportName->clear();
    }
    // Rows kept from another rig are matched by their fixture ID from now on.
    if (path != rigPath_) rigLinks_.clear();
    // FillDmxList adds rows for the rig's fixtures on the ticked layers and returns one link per
    // added row; these join the links kept from the same rig.
    std::vector<engine::DmxRigLink> links = engine::FillDmxList(list_, rig, layers);
    rigLinks_.insert(rigLinks_.end(), links.begin(), links.end());
    rigPath_ = path;
    list_.SetTableModified(true);
    ListChanged();
    // ListChanged is followed by an explicit map refresh so the universe map shows the new rows.
    RefreshUniverseMap();
}

void TFormDMXAddress2::ExportRig1Click() {
    if (list_.TableDMX().IsEmpty()) {
        UserDialogs::Current().Error("List already empty");
        return;
    }
    // The rig this list came from; else the last rig imported in this run (its fixtures
    // matched by ID); else the user names the original.
    QString source = rigPath_;
    std::vector<engine::DmxRigLink> links = rigLinks_;
    // A stored rig that no longer exists drops its links as well, since they belong to that file.
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        links.clear();
        source = shell().State().LastRigPath;
    }
    // Either fallback may still be empty or missing; then the user picks the source, and
    // cancelling ends the export.
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        FileDialogRequest request;
        request.title = QStringLiteral("Open the Original Rig (MVR)");
        request.filter = QStringLiteral("MVR Rig (*.mvr);;All (*.*)");
        request.defaultExtension = QStringLiteral("mvr");
        request.initialFolder = shell().State().UserDataDir;
        request.overwritePrompt = false;
        const std::optional<QString> picked = UserDialogs::Current().OpenFile(request);
        if (!picked) return;
        source = *picked;
    }

    FileDialogRequest request;
    request.title = QStringLiteral("Export Rig (MVR)");
    request.filter = QStringLiteral("MVR Rig (*.mvr)");
    request.defaultExtension = QStringLiteral("mvr");
    // The save dialog starts beside the source rig with its file name, so overwritePrompt guards
    // against writing over it.
    request.initialFolder = QFileInfo(source).absolutePath() + QStringLiteral("/");
    request.initialFileName = QFileInfo(source).fileName();
    request.overwritePrompt = true;
    const std::optional<QString> target = UserDialogs::Current().SaveFile(request);
    if (!target) return;

    // PatchMvrFile reads the source rig and writes the target, using patch entries built from the
    // table and the links; with no links the rows are matched by fixture ID.
    const engine::MvrPatchResult result =
        engine::PatchMvrFile(source.toStdString(), target->toStdString(),
                             engine::PatchEntriesFromDmxTable(list_.TableDMX(), links));
    if (!result.ok) {
        UserDialogs::Current().Error(result.error);
        return;
    }
    std::string text = "The patch of " + std::to_string(result.updated) +
                       " fixture(s) was written into " +
                       QFileInfo(*target).fileName().toStdString() + ".";
    // A few names tell the user where to look; the counts say how many there are.
    const auto names = [&text](const char* what, std::size_t count,
                               const std::vector<std::string>& items) {
        if (count == 0) return;
        text += "\n\n" + std::to_string(count) + what;
        constexpr std::size_t kShown = 10;
        for (std::size_t i = 0; i < items.size() && i < kShown; ++i) text += "\n  " + items[i];
        if (items.size() > kShown) text += "\n  ...";
    };
    // The number shown is result.unmatched, while the names listed come from unmatchedFixtures.
    names(" fixture(s) of the rig matched no row of the list and kept their patch:",
          static_cast<std::size_t>(result.unmatched), result.unmatchedFixtures);
    names(" row(s) of the list matched no fixture of the rig (by ID):", result.unusedRows.size(),
          result.unusedRows);
    UserDialogs::Current().Information(text);
}

void TFormDMXAddress2::SpeedButtonPrintClick() {
    // The map is redrawn first because the report receives a pointer to the map and prints it
    // alongside the table.
    RefreshUniverseMap();
    TFormDMXPrintList report(
        shell().SetupData(), list_.TableDMX(), [this] { return EditReportName->text(); },
        &UniverseMap->Map());
    report.Preview(this);
}

// --- unsaved-list recovery ------------------------------------------------------------------

bool TFormDMXAddress2::ListModified() const {
    // Example: a modified list with rows gives true; an empty table gives false even when flagged;
    // unmodified rows that no file holds give true.
    return (list_.TableModified() || ListHeldByNoFile()) && !list_.TableDMX().IsEmpty();
}

bool TFormDMXAddress2::OpenRecoveredList(const QString& path) {
    // Returns whether the read succeeded, but the list is marked modified either way.
    const bool read = list_.OpenListFile(path.toStdString());
    {
        const QSignalBlocker quiet(EditReportName);
        EditReportName->setText(QString::fromStdString(list_.ReportDescription()));
    }
    list_.SetTableModified(true);  // still not saved anywhere
    return read;
}

bool TFormDMXAddress2::QueryClose(bool mayAsk) {
    // When asking is not allowed the window closes at once.
    if (!mayAsk) return true;
    // The question is only asked when setup entry SetupI[9] is 1 and the table is modified; the
    // held-by-no-file flag is not consulted here.
    if (shell().SetupData().SetupI[9] != 1 || !list_.TableModified()) return true;
    const engine::MessageAnswer answer = UserDialogs::Current().ShowMessage(
        engine::MessageKind::Warning, "Warning", "Do you want to save the DMX address list?",
        engine::MessageButtons::YesNoCancel);
    if (answer == engine::MessageAnswer::Cancel) return false;
    // No, or any answer other than Yes and Cancel, closes without saving.
    if (answer != engine::MessageAnswer::Yes) return true;
    FileDialogRequest request =
        ListDialog(QStringLiteral("Save DMX List"), shell().State().UserDataDir);
    request.overwritePrompt = true;
    // Cancelling this dialog after Yes closes the window without saving, as the user chose.
    // A save that fails keeps the window open: the list exists nowhere else.
    if (const std::optional<QString> path = UserDialogs::Current().SaveFile(request))
        return list_.SaveListFile(path->toStdString(), kCannotSaveOnCloseMessage);
    return true;
}

}  // namespace quillux::gui
