/*
 * Fills the module registry with one factory per module window, then gives it the rig import
 * function. Each factory is a capture-less lambda that builds its window with `new` from the shell
 * it is passed. Nothing is built here. The registry decides when to call a factory and what
 * becomes of the returned window.
 */
#include "gui/modules/module_catalog.h"

#include "gui/shell/form_preference.h"
#include "gui/photometric/form_photometric.h"
#include "gui/electrical/form_electrical_basic_formula.h"
#include "gui/electrical/form_electrical_phase_load.h"
#include "gui/electrical/form_electrical_load_list.h"
#include "gui/electrical/form_electrical_voltage_drop.h"
#include "gui/resistor/form_resistance_color_code.h"
#include "gui/rigging/form_rigging.h"
#include "gui/rigging/form_truck_load_volume.h"
#include "gui/rigging/form_weight_load_list.h"
#include "gui/converter/form_general_converter.h"
#include "gui/dmx/form_dmx_address2.h"
#include "gui/refdata/form_fixture_database.h"
#include "gui/refdata/form_manufacturer_database.h"
#include "gui/refdata/form_roadcase_database.h"
#include "gui/modules/rig_import.h"
#include "gui/shell/module_registry.h"

namespace quillux::gui {

// One registration per module window (see module_registry.h). Keep the includes above and
// the lines below in module-table order.
void RegisterModules(ModuleRegistry& registry) {
    // The pattern is the same for every entry: one `ModuleId`, one window type, constructed with
    // the shell only.
    registry.Register(ModuleId::Preference, [](Shell& shell) { return new TFormPreference(shell); });
    registry.Register(ModuleId::Photometric,
                      [](Shell& shell) { return new TFormPhotometric(shell); });
    registry.Register(ModuleId::ElectricalBasicFormula,
                      [](Shell& shell) { return new TFormElectricalBasicFormula(shell); });
    registry.Register(ModuleId::ElectricalPhaseLoad,
                      [](Shell& shell) { return new TFormElectricalPhaseLoad(shell); });
    registry.Register(ModuleId::ElectricalLoadList,
                      [](Shell& shell) { return new TFormElectricalLoadList(shell); });
    registry.Register(ModuleId::ElectricalVoltageDrop,
                      [](Shell& shell) { return new TFormElectricalVoltageDrop(shell); });
    registry.Register(ModuleId::ResistanceColorCode,
                      [](Shell& shell) { return new TFormResistanceColorCode(shell); });
    // The rigging window and the two list windows after it come from the rigging headers.
    registry.Register(ModuleId::Rigging, [](Shell& shell) { return new TFormRigging(shell); });
    registry.Register(ModuleId::WeightLoadList,
                      [](Shell& shell) { return new TFormWeightLoadList(shell); });
    registry.Register(ModuleId::TruckLoadVolume,
                      [](Shell& shell) { return new TFormTruckLoadVolume(shell); });
    registry.Register(ModuleId::GeneralConverter,
                      [](Shell& shell) { return new TFormGeneralConverter(shell); });
    // The `DMXAddress` id builds the `TFormDMXAddress2` window declared in `form_dmx_address2.h`.
    registry.Register(ModuleId::DMXAddress,
                      [](Shell& shell) { return new TFormDMXAddress2(shell); });
    // The three database windows come from the refdata headers.
    registry.Register(ModuleId::ManufacturerDatabase,
                      [](Shell& shell) { return new TFormManufacturerDatabase(shell); });
    registry.Register(ModuleId::FixtureDatabase,
                      [](Shell& shell) { return new TFormFixtureDatabase(shell); });
    registry.Register(ModuleId::RoadCaseDatabase,
                      [](Shell& shell) { return new TFormRoadcaseDatabase(shell); });
    // The rig import fills the DMX, load and weight list windows above.
    registry.SetImportRig(ImportRig);
}

}  // namespace quillux::gui
