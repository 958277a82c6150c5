#include "gui/shell/module_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>

#include "gui/report/report_preview.h"
#include "gui/shell/list_recovery.h"
#include "gui/shell/shell.h"
#include "gui/widgets/nested_loops.h"
#include "gui/widgets/popup_menus.h"

namespace quillux::gui {

ModuleWindow::ModuleWindow(Shell& shell, ModuleId id, QWidget* parent)
    : QMainWindow(parent), shell_(shell), id_(id) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(Module(id).windowClass));
}

ModuleWindow::~ModuleWindow() {
    // The module's own members are gone by now, but its boxes live until ~QWidget, which
    // takes the focus from them: a box that rounds its text on losing the focus would call a
    // change handler of the half-destroyed window.
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

bool ModuleWindow::CloseModule(bool mayAsk) {
    if (ReportPreview::IsWaiting(this)) {
        pendingMayAsk_ = closePending_ ? pendingMayAsk_ && mayAsk : mayAsk;
        if (!closePending_) {
            closePending_ = true;
            ReportPreview::AfterWaiting(this, this, [this] {
                closePending_ = false;
                CloseModule(pendingMayAsk_);
            });
        }
        ReportPreview::CloseWaiting(this);
        return false;
    }
    mayAsk_ = mayAsk;
    const bool closedNow = close();
    mayAsk_ = true;
    return closedNow;
}

void ModuleWindow::EnsureLoaded() {
    if (!runFirstTime_) return;
    runFirstTime_ = false;
    // The list a window starts with is nobody's unsaved work.
    loading_ = true;
    LoadSetup();
    loading_ = false;
}

bool ModuleWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !closed_) {
        EnsureLoaded();
        FormActivate();
    }
    return QMainWindow::event(event);
}

void ModuleWindow::showEvent(QShowEvent* event) {
    if (!closed_) EnsureLoaded();
    QMainWindow::showEvent(event);
}

void ModuleWindow::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    // A menu or drop-down list of this window is open when the window manager closes it: the
    // pop-up ends first, so no command of it can reach a closed window and no question is
    // asked under it.
    ClosePopups(this);
    if (ReportPreview::IsWaiting(this)) {
        event->ignore();
        CloseModule(mayAsk_);  // waits for the preview
        return;
    }
    const bool allowed = QueryClose(mayAsk_);
    if (!allowed && mayAsk_) {
        event->ignore();
        return;
    }
    closed_ = true;
    // Closed by the user (the list saved, or not wanted: a "No" to the save question, or no
    // question asked): the copy goes. Closed without questions because the program is ending:
    // the list is kept for the next start.
    if (mayAsk_ && !ListRecovery::ProgramEnding()) {
        RemoveRecovery();
    } else {
        UpdateRecoveryNow();
    }
    if (recoveryTimer_ != nullptr) recoveryTimer_->stop();
    if (!runFirstTime_) SaveSetup();
    event->accept();
    if (NestedLoopRunning()) {
        // Closed from inside a dialog's or a message box's event loop: a handler of this
        // window may be the one waiting under it. The window hides now and is destroyed once
        // that loop has returned, never under the handler.
        setAttribute(Qt::WA_DeleteOnClose, false);
        DeleteAfterNestedLoops(this);
    }
    emit ModuleClosed(id_);
}

void ModuleWindow::StoreSetup() {
    // Not while the inputs are being filled from the slots: half-filled boxes would
    // overwrite the slots they come from.
    if (!runFirstTime_ && !closed_ && !loading_) SaveSetup();
}

void ModuleWindow::ListChanged() {
    if (closed_ || runFirstTime_ || loading_ || ListFileExtension().isEmpty()) return;
    if (recoveryTimer_ == nullptr) {
        recoveryTimer_ = new QTimer(this);
        recoveryTimer_->setObjectName(QStringLiteral("RecoveryTimer"));
        recoveryTimer_->setSingleShot(true);
        recoveryTimer_->setInterval(ListRecovery::kDelayMs);
        connect(recoveryTimer_, &QTimer::timeout, this, [this] { UpdateRecoveryNow(); });
    }
    // Saved, cleared or opened: the copy would offer a list nobody needs back.
    if (!reopening_ && !ListModified()) RemoveRecovery();
    recoveryTimer_->start();
}

bool ModuleWindow::RecoveryPending() const {
    return recoveryTimer_ != nullptr && recoveryTimer_->isActive();
}

bool ModuleWindow::UpdateRecoveryNow() {
    if (recoveryTimer_ != nullptr) recoveryTimer_->stop();
    if (ListFileExtension().isEmpty()) return true;
    if (!ListModified()) {
        RemoveRecovery();
        return true;
    }
    const bool written =
        ListRecovery::Write(shell_.State(), id_, ListFileExtension(), ListFileText());
    hasCopy_ = hasCopy_ || written;
    return written;
}

bool ModuleWindow::ReopenRecoveredList(const QString& path) {
    EnsureLoaded();
    // The copy being read must not go while the list passes through "not modified".
    hasCopy_ = true;
    reopening_ = true;
    const bool read = OpenRecoveredList(path);
    reopening_ = false;
    if (!read) {
        // A copy that did not load whole stays as it is until the user changes the list.
        if (recoveryTimer_ != nullptr) recoveryTimer_->stop();
        return false;
    }
    ListChanged();
    return true;
}

void ModuleWindow::RemoveRecovery() {
    // Only a copy this window made or reopened is its to remove; the check keeps the disk out
    // of the thousands of table changes a bulk command makes on an unmodified list.
    if (!hasCopy_ || ListFileExtension().isEmpty()) return;
    ListRecovery::Remove(shell_.State(), id_);
    hasCopy_ = false;
}

QAction* ModuleWindow::AddCommand(QMenu* menu, const char* objectName, const QString& text,
                                  const QKeySequence& shortcut) {
    QAction* command = menu->addAction(text);
    command->setObjectName(QString::fromLatin1(objectName));
    command->setShortcut(shortcut);
    command->setShortcutContext(Qt::WindowShortcut);
    return command;
}

QMenu* ModuleWindow::AddSharedEditMenu(const QString& title) {
    QMenu* edit = menuBar()->addMenu(title);
    edit->setObjectName(QStringLiteral("Edit1"));
    const SharedActions& shared = shell_.Actions();
    for (QAction* command : {shared.EditCopy1, shared.EditPaste1, shared.EditCut1}) {
        if (command != nullptr) edit->addAction(command);
    }
    return edit;
}

}  // namespace quillux::gui
