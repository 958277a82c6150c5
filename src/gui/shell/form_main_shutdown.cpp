#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSystemTrayIcon>

#include "engine/refdata/reference_tables.h"
#include "gui/report/report_preview.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/save_scheduler.h"
#include "gui/widgets/user_dialogs.h"

// Shutting down: closing the module windows, saving, leaving the program.

namespace quillux::gui {

bool TFormMain::ShutDown(bool askQuestions) {
    if (shutDown_) return true;
    if (shuttingDown_ || shutDownPending_) return false;
    if (askQuestions && QxSetupData->SetupI[10] == 1) {
        const auto answer = UserDialogs::Current().ShowMessage(
            engine::MessageKind::Warning, "Warning", "Do you want to close the  program?",
            engine::MessageButtons::YesNo);
        if (answer != engine::MessageAnswer::Yes) return false;
    }
    if (ReportPreview::IsWaiting()) {
        // The module that opened a preview is still inside the handler that shows it:
        // destroying it now would pull the window from under that handler.
        shutDownPending_ = true;
        pendingMayAsk_ = askQuestions;
        ReportPreview::AfterWaiting(nullptr, this, [this] {
            shutDownPending_ = false;
            if (!CloseModulesAndSave(pendingMayAsk_)) return;
            hide();
            QCoreApplication::quit();
        });
        ReportPreview::CloseWaiting(nullptr);
        return false;
    }
    return CloseModulesAndSave(askQuestions);
}

bool TFormMain::CloseModulesAndSave(bool mayAsk) {
    if (shutDown_) return true;
    shuttingDown_ = true;
    // A module whose user cancels its save question keeps the program running: its list
    // would otherwise be lost. Modules closed before it have only written their slots.
    if (!modules_->CloseAll(mayAsk, /*stopAtRefusal=*/true)) {
        shuttingDown_ = false;
        return false;
    }
    if (saver_ != nullptr) saver_->Stop();
    if (mayAsk) {
        SaveAllDatabase();
        SetupSave();
        SetupSaveToFile();
    } else {
        SaveAllUnwatched();
    }
    trayIcon_->hide();
    inTray_ = false;
    shutDown_ = true;
    return true;
}

void TFormMain::SaveSession() {
    if (shutDown_) return;
    for (const ModuleInfo& row : ModuleTable()) {
        if (ModuleWindow* window = modules_->Window(row.id)) {
            window->StoreSetup();
            window->UpdateRecoveryNow();
        }
    }
    SaveAllUnwatched();
}

void TFormMain::Exit1Click() {
    if (!ShutDown(true)) return;
    hide();
    QCoreApplication::quit();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    if (shutDown_ || ShutDown(true)) {
        event->accept();
        QCoreApplication::quit();
    } else {
        event->ignore();
    }
}

}  // namespace quillux::gui
