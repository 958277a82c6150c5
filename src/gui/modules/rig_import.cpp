#include "gui/modules/rig_import.h"

#include <QPointer>
#include <QWidget>
#include <optional>

#include "engine/refdata/reference_tables.h"
#include "gui/dmx/form_dmx_address2.h"
#include "gui/electrical/form_electrical_load_list.h"
#include "gui/rig/form_rig_import.h"
#include "gui/rigging/form_weight_load_list.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// The module's window, opened when closed and brought to the front with its first load done.
template <typename Window>
Window* ListWindow(Shell& shell, ModuleId id) {
    ModuleRegistry& modules = shell.Modules();
    auto* window = qobject_cast<Window*>(modules.Open(id));
    if (window == nullptr) return nullptr;
    modules.Restore(id);
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace

void ImportRig(Shell& shell, QWidget* from) {
    FileDialogRequest request;
    request.title = QStringLiteral("Import Rig (MVR)");
    request.filter = QStringLiteral("MVR Rig (*.mvr);;All (*.*)");
    request.defaultExtension = QStringLiteral("mvr");
    request.initialFolder = shell.State().UserDataDir;
    request.overwritePrompt = false;
    const std::optional<QString> path = UserDialogs::Current().OpenFile(request);
    if (!path) return;

    // Types whose GDTF lacks watts or weight take them from the fixture database. The box
    // belongs to `from`, which may be closed under it (it then goes with its window).
    const QPointer<TFormRigImport> dialog =
        new TFormRigImport(*path, {&shell.Tables().TableFixtureMerge()}, from);
    const bool accepted = dialog->Run();
    if (dialog.isNull()) return;
    std::optional<engine::MvrRig> taken;
    if (accepted) taken = dialog->TakeRig();
    const engine::RigLayerSelection layers = dialog->Layers();
    const bool fillDmx = dialog->FillDmxList();
    const bool fillLoad = dialog->FillLoadList();
    const bool fillWeight = dialog->FillWeightList();
    delete dialog.data();
    if (!taken) return;
    const engine::MvrRig& rig = *taken;
    shell.State().LastRigPath = *path;

    if (fillWeight) {
        if (auto* window = ListWindow<TFormWeightLoadList>(shell, ModuleId::WeightLoadList))
            window->ImportRig(rig, layers);
    }
    if (fillLoad) {
        if (auto* window = ListWindow<TFormElectricalLoadList>(shell, ModuleId::ElectricalLoadList))
            window->ImportRig(rig, layers);
    }
    // The DMX list last: the window the user most likely goes on with ends up in front.
    if (fillDmx) {
        if (auto* window = ListWindow<TFormDMXAddress2>(shell, ModuleId::DMXAddress))
            window->ImportRig(rig, layers, *path);
    }
}

}  // namespace quillux::gui
