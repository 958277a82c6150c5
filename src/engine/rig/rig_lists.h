#pragma once

#include <string>
#include <vector>

#include "engine/dmx/dmx_address_list.h"
#include "engine/electrical/load_list.h"
#include "engine/rig/mvr_rig.h"
#include "engine/rigging/weight_load_list.h"
#include "engine/table/table.h"

namespace quillux::engine {

// DMX list rows (TableKind::Dmx) for the fixtures of the selected layers: patched fixtures in
// document order, then the unpatched ones (Port, Fixture Address and Virtual Address empty,
// ready for Auto Address). "Fixture ID" the fixture ID (its FixtureIDNumeric when it has
// none), "Fixture name"/"Manufacturer" of its
// GDTF type, "Channel Per Fixture" the footprint, "Channel" the FixtureIDNumeric (else the
// ID when it is a whole number, else 0), the range text, no DIP switches. `uuids[i]` is the
// scene UUID of `records[i]`'s fixture (for writing the patch back).
struct RigDmxRows {
    std::vector<Record> records;
    std::vector<std::string> uuids;
};
RigDmxRows RigDmxRecords(const MvrRig& rig, const RigLayerSelection& layers = {});

// One load-list device per fixture of the selected layers, in document order: "Device Name"
// the fixture's type name, its watts (0 when unknown), power factor (1 when unknown), at
// `volts` on `usedPhase`.
std::vector<LoadListDevice> RigLoadListDevices(const MvrRig& rig, const RigLayerSelection& layers,
                                               double volts, const std::string& usedPhase);

// Weight list rows (TableKind::Weight, totals filled): one per fixture type (and weight) with
// its quantity, first appearance order; "Weight" empty when unknown.
std::vector<Record> RigWeightRecords(const MvrRig& rig, const RigLayerSelection& layers = {});

// The three lists filled as the import makes them, appended to what each list holds; each list
// is left modified (unsaved). The load list gets its devices at the phase-to-neutral voltage
// of its current system, spread over the phases with "Balance device". Returns the DMX rows'
// record ids with their fixtures' UUIDs (DmxRigLink) for writing the patch back.
struct DmxRigLink {
    RecordId record = 0;
    std::string uuid;
};
std::vector<DmxRigLink> FillDmxList(DmxAddressList& list, const MvrRig& rig,
                                    const RigLayerSelection& layers = {});
void FillLoadList(ElectricalLoadList& list, const MvrRig& rig,
                  const RigLayerSelection& layers = {});
void FillWeightList(WeightLoadList& list, const MvrRig& rig, const RigLayerSelection& layers = {});

}  // namespace quillux::engine
