/*
 * Moves the main window's settings between its form state and the setup record, reads and writes
 * that record in QxSetup.Qlx, and drives the periodic saving of changed tables and setup.
 * StartSavingChanges hands CollectSetup and SaveChangedData to a SaveScheduler and forwards table
 * change notices to it. CollectSetup has each open module window store its setup, then compares
 * the record byte for byte with polledSetup_ to tell whether anything changed. SaveChangedData
 * writes the changed tables and, when the record differs from writtenSetup_, the setup file, then
 * forgets their unsaved entries. SaveAllUnwatched writes everything, reports to standard error and
 * keeps each failure in UnsavedData. The shutDown_ and shuttingDown_ flags silence the periodic
 * path once closing has begun.
 */
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_file.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/save_scheduler.h"
#include "gui/shell/unsaved_data.h"
#include "gui/widgets/test_trace.h"
#include "gui/widgets/user_dialogs.h"

// The setup record and the periodic saving of changed tables and setup.

namespace quillux::gui {

namespace {

// Builds the filesystem path from the UTF-8 bytes that QString::toStdString returns.
std::filesystem::path FilePath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

}  // namespace

void TFormMain::SetupLoadFromFile() {
    // Problems while reading are shown through the current user dialogs.
    engine::LoadSetupFile(FilePath(state_.DataPath(QStringLiteral("QxSetup.Qlx"))), *QxSetupData,
                          UserDialogs::Current());
}

// A failed write returns at once, so writtenSetup_ and the unsaved entry still show the record as
// not written.
void TFormMain::SetupSaveToFile() {
    if (!engine::SaveSetupFile(FilePath(state_.DataPath(QStringLiteral("QxSetup.Qlx"))),
                               *QxSetupData, UserDialogs::Current()))
        return;
    // writtenSetup_ is checked for null. When set, it becomes the written snapshot, so
    // SaveChangedData does not write the same record again.
    if (writtenSetup_) *writtenSetup_ = *QxSetupData;
    UnsavedData::Forget(state_, "QxSetup.Qlx");
}

void TFormMain::SetupLoad() {
    engine::TQxSetupData& setup = *QxSetupData;
    const QString fileDir = QString::fromStdString(setup.SetupS[1].Get());
    // Falls back to InstallDir when the stored folder is empty or is not an existing directory.
    state_.FileDir = !fileDir.isEmpty() && QFileInfo(fileDir).isDir() ? fileDir : state_.InstallDir;
    state_.Precision = setup.SetupI[1];
    state_.Digit = setup.SetupI[3];
    // A stored SetupI[2] outside 0..2 leaves ValueType as it was.
    switch (setup.SetupI[2]) {
        case 0: state_.ValueType = engine::FloatFormat::General; break;
        case 1: state_.ValueType = engine::FloatFormat::Exponent; break;
        case 2: state_.ValueType = engine::FloatFormat::Fixed; break;
        default: break;
    }
    // Both window flags are stored inverted: 0 means on. The preference window writes 0 when the
    // matching box is checked.
    state_.OpenWindowOnDesktop = setup.SetupI[14] == 0;
    state_.OpenWindowOnAppScreen = setup.SetupI[13] == 0;
    move(setup.SetupI[6], setup.SetupI[7]);
    FormPosition(*this);
}

// Writes back only FileDir, Precision, Digit and the window position, and stamps DataVersion 1.
// SetupI[2] and the window flags are left as they are.
void TFormMain::SetupSave() {
    engine::TQxSetupData& setup = *QxSetupData;
    setup.DataVersion = 1;
    setup.SetupS[1].Set(state_.FileDir.toStdString());
    setup.SetupI[1] = state_.Precision;
    setup.SetupI[3] = state_.Digit;
    setup.SetupI[6] = pos().x();
    setup.SetupI[7] = pos().y();
}

void TFormMain::StartSavingChanges() {
    // A second call does nothing, and no scheduler is started once shutdown has finished.
    if (saver_ != nullptr || shutDown_) return;
    saver_ =
        new SaveScheduler([this] { return CollectSetup(); }, [this] { SaveChangedData(); }, this);
    // The listener checks saver_ again, so a table change that arrives without a scheduler is
    // ignored.
    tables_->SetChangeListener([this] {
        if (saver_ != nullptr) saver_->Changed();
    });
}

void TFormMain::SaveChangesNow() {
    // Nothing is forced while closing is in progress or done.
    if (saver_ != nullptr && !shutDown_ && !shuttingDown_) saver_->SaveNow();
}

// Returns true only when the record changed since the previous poll, so the scheduler can tell
// whether a save is due.
bool TFormMain::CollectSetup() {
    if (shutDown_ || shuttingDown_) return false;
    for (const ModuleInfo& row : ModuleTable()) {
        // Modules with no open window get a null from Window and are skipped.
        if (ModuleWindow* window = modules_->Window(row.id)) window->StoreSetup();
    }
    SetupSave();
    // Compares the raw bytes of the whole record with the last polled snapshot.
    if (std::memcmp(QxSetupData.get(), polledSetup_.get(), sizeof(engine::TQxSetupData)) == 0)
        return false;
    *polledSetup_ = *QxSetupData;
    return true;
}

void TFormMain::SaveChangedData() {
    if (shutDown_ || shuttingDown_) return;
    // Nobody is asked anything here: a file that cannot be written now is said on standard
    // error and tried again after the next change; the exit still reports it as always.
    tables_->SetSaveDefaultData(SaveDefaultData());
    // Collects the names of the files actually written, so only those lose their unsaved entries.
    std::vector<std::string> written;
    // Each failure is printed and the loop goes on: one table that cannot be written does not stop
    // the others.
    for (const engine::ReferenceTables::SaveFailure& failure : tables_->SaveChangedTables(&written))
        std::fprintf(stderr, "quillux: %s\n", failure.reason.c_str());
    // The setup file is written only when the record differs from the last written snapshot. If
    // the write fails, writtenSetup_ stays as it was, so the next call tries again.
    if (std::memcmp(QxSetupData.get(), writtenSetup_.get(), sizeof(engine::TQxSetupData)) != 0 &&
        engine::SaveSetupFile(FilePath(state_.DataPath(QStringLiteral("QxSetup.Qlx"))),
                              *QxSetupData, UnsavedData::StandardError())) {
        *writtenSetup_ = *QxSetupData;
        written.push_back("QxSetup.Qlx");
    }
    for (const std::string& name : written) {
        UnsavedData::Forget(state_, name);
        if (TestTraceEnabled()) TestTrace(("saved " + name).c_str());
    }
}

// Saves everything without asking the user. Failures are kept in UnsavedData instead of being
// shown.
void TFormMain::SaveAllUnwatched() {
    engine::Messenger& report = UnsavedData::StandardError();
    // Switches the tables' messenger to standard error for this save and back to the user dialogs
    // right after.
    tables_->SetMessenger(report);
    tables_->SetSaveDefaultData(SaveDefaultData());
    tables_->SaveAllDatabase();
    tables_->SetMessenger(UserDialogs::Current());
    for (const engine::ReferenceTables::SaveFailure& failure : tables_->LastSaveFailures())
        UnsavedData::Keep(state_, failure.fileName, failure.text);
    for (const std::string& name : tables_->LastSaved()) UnsavedData::Forget(state_, name);
    // SetupSave runs first, so the record holds the current folder and window position before it
    // is written.
    SetupSave();
    if (engine::SaveSetupFile(FilePath(state_.DataPath(QStringLiteral("QxSetup.Qlx"))),
                              *QxSetupData, report)) {
        *writtenSetup_ = *QxSetupData;
        UnsavedData::Forget(state_, "QxSetup.Qlx");
    } else {
        // When the setup write fails, the record's raw bytes are kept under the file name, so the
        // unsaved data keeps the exact record.
        UnsavedData::Keep(state_, "QxSetup.Qlx",
                          std::string_view(reinterpret_cast<const char*>(QxSetupData.get()),
                                           sizeof(engine::TQxSetupData)));
    }
}

}  // namespace quillux::gui
