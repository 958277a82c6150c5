/*
 * Holds a factory and a guarded window pointer for each module slot, indexed by module id minus
 * one, and runs the open, close and bulk operations on those windows. Open builds a window through
 * its factory and connects the window's ModuleClosed to Forget and its destruction to a
 * ModuleClosed emission. It then shows and captions the window. Forget moves a closing window into
 * closing_, so that the destructor can also delete windows whose deletion is still pending. The
 * registry's signals announce registrations, openings, closings and import-command changes.
 */
#include "gui/shell/module_registry.h"

#include <exception>

namespace quillux::gui {

ModuleRegistry::ModuleRegistry(Shell& shell, QObject* parent) : QObject(parent), shell_(shell) {}

ModuleRegistry::~ModuleRegistry() {
    // Windows still open at destruction (a test tearing down) go without saving.
    for (auto& window : windows_) {
        if (window.isNull()) continue;
        // The window is disconnected first, so destroying it does not reach Forget or the
        // destroyed handler of a registry that is being torn down.
        window->disconnect(this);
        delete window.data();
    }
    // Entries whose window is already gone are null, and deleting null does nothing.
    for (const QPointer<ModuleWindow>& window : std::as_const(closing_)) delete window.data();
}

void ModuleRegistry::Register(ModuleId id, Factory factory) {
    // Id 1 maps to slot 0. An empty factory makes IsRegistered false again.
    factories_[Index(id)] = std::move(factory);
    emit Registered(id);
}

bool ModuleRegistry::IsRegistered(ModuleId id) const {
    return static_cast<bool>(factories_[Index(id)]);
}

ModuleWindow* ModuleRegistry::Window(ModuleId id) const { return windows_[Index(id)].data(); }

void ModuleRegistry::Toggle(ModuleId id) {
    if (IsOpen(id)) {
        Close(id);
    } else {
        Open(id);
    }
}

ModuleWindow* ModuleRegistry::Open(ModuleId id) {
    // An open module is returned as it is; no second window is created.
    if (ModuleWindow* open = Window(id)) return open;
    if (!IsRegistered(id)) return nullptr;
    ModuleWindow* window = factories_[Index(id)](shell_);
    if (window == nullptr) return nullptr;
    windows_[Index(id)] = window;
    connect(window, &ModuleWindow::ModuleClosed, this, &ModuleRegistry::Forget);
    // Forget disconnects the window, so this handler reaches only a window that was destroyed
    // without an accepted close.
    connect(window, &QObject::destroyed, this, [this, id] {
        if (windows_[Index(id)].isNull()) emit ModuleClosed(id);
    });
    // A failure while showing or captioning a new window is not the user's concern: the
    // window stays as far as it got.
    try {
        window->show();
        window->setWindowTitle(QString::fromLatin1(Module(id).caption));
    } catch (const std::exception&) {
    }
    emit ModuleOpened(id);
    // Window(id) is re-read instead of returning `window`, so this returns null if the window was
    // closed or destroyed while it was being shown.
    return Window(id);
}

bool ModuleRegistry::Close(ModuleId id, bool mayAsk) {
    ModuleWindow* window = Window(id);
    // A module with no open window counts as closed.
    if (window == nullptr) return true;
    return window->CloseModule(mayAsk);
}

void ModuleRegistry::Forget(ModuleId id) {
    if (ModuleWindow* window = Window(id)) {
        window->disconnect(this);
        // Entries already destroyed are pruned before appending, so the list holds only windows
        // still alive.
        closing_.removeIf([](const QPointer<ModuleWindow>& gone) { return gone.isNull(); });
        closing_.append(window);
    }
    // The slot is cleared even when no window was tracked, and ModuleClosed is still emitted.
    windows_[Index(id)] = nullptr;
    emit ModuleClosed(id);
}

void ModuleRegistry::Restore(ModuleId id) {
    if (ModuleWindow* window = Window(id)) {
        // The minimised and maximised flags are cleared before showNormal, so neither state
        // survives the restore.
        window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        window->showNormal();
    }
}

bool ModuleRegistry::CloseAll(bool mayAsk, bool stopAtRefusal) {
    bool all = true;
    // When stopAtRefusal is set, the first refusal ends the walk and later modules are not even
    // asked.
    for (const ModuleInfo& row : ModuleTable()) {
        if (Close(row.id, mayAsk)) continue;
        all = false;
        if (stopAtRefusal) break;
    }
    return all;
}

void ModuleRegistry::MinimizeAll() {
    for (const ModuleInfo& row : ModuleTable()) {
        if (ModuleWindow* window = Window(row.id)) window->showMinimized();
    }
}

void ModuleRegistry::SetImportRig(Command command) {
    importRig_ = std::move(command);
    emit ImportRigChanged();
}

void ModuleRegistry::ImportRig(QWidget* from) {
    // A copy: the command may outlive a SetImportRig made while it runs.
    const Command command = importRig_;
    if (command) command(shell_, from);
}

}  // namespace quillux::gui
