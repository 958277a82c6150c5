/*
 * Moves the main window's settings between the setup record and the form state, and reads or
 * writes that record in QxSetup.Qlx in the data folder. Messages go through the current user
 * dialogs.
 */
#include "gui/shell/form_main.h"

#include <QFileInfo>
#include <filesystem>

#include "engine/setup/setup_file.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

std::filesystem::path FilePath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

}  // namespace

void TFormMain::SetupLoadFromFile() {
    engine::LoadSetupFile(FilePath(state_.DataPath(QStringLiteral("QxSetup.Qlx"))), *QxSetupData,
                          UserDialogs::Current());
}

// The result of the write is not checked, and no written snapshot or unsaved entry is updated
// here.
void TFormMain::SetupSaveToFile() {
    engine::SaveSetupFile(FilePath(state_.DataPath(QStringLiteral("QxSetup.Qlx"))), *QxSetupData,
                          UserDialogs::Current());
}

void TFormMain::SetupLoad() {
    engine::TQxSetupData& setup = *QxSetupData;
    const QString fileDir = QString::fromStdString(setup.SetupS[1].Get());
    // An empty stored folder, or one that is no longer a directory, sends FileDir back to
    // InstallDir.
    state_.FileDir = !fileDir.isEmpty() && QFileInfo(fileDir).isDir() ? fileDir : state_.InstallDir;
    state_.Precision = setup.SetupI[1];
    state_.Digit = setup.SetupI[3];
    // Only 0, 1 and 2 pick a float format. Any other stored value keeps the current ValueType.
    switch (setup.SetupI[2]) {
        case 0: state_.ValueType = engine::FloatFormat::General; break;
        case 1: state_.ValueType = engine::FloatFormat::Exponent; break;
        case 2: state_.ValueType = engine::FloatFormat::Fixed; break;
        default: break;
    }
    // Stored inverted: 0 turns the option on.
    state_.OpenWindowOnDesktop = setup.SetupI[14] == 0;
    state_.OpenWindowOnAppScreen = setup.SetupI[13] == 0;
    move(setup.SetupI[6], setup.SetupI[7]);
    FormPosition(*this);
}

void TFormMain::SetupSave() {
    engine::TQxSetupData& setup = *QxSetupData;
    setup.DataVersion = 1;
    // Only FileDir, Precision, Digit and the window position go back into the record. Every other
    // slot keeps its current value.
    setup.SetupS[1].Set(state_.FileDir.toStdString());
    setup.SetupI[1] = state_.Precision;
    setup.SetupI[3] = state_.Digit;
    setup.SetupI[6] = pos().x();
    setup.SetupI[7] = pos().y();
}

}  // namespace quillux::gui
