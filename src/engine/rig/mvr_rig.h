#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/rig/gdtf_fixture_type.h"

namespace quillux::engine {

// One GDTF file the scene names (GDTFSpec), as found in the archive.
struct MvrFixtureTypeFile {
    std::string spec;   // the GDTFSpec text as written (".gdtf" may be missing)
    std::string entry;  // the archive entry it was found under; empty when not in the archive
    std::optional<GdtfFixtureType> type;  // nullopt when missing or unreadable
    std::string error;                    // why `type` is missing (names the entry)
};

struct MvrLayer {
    std::string name;
    std::string uuid;
    std::size_t fixtureCount = 0;
};

// One fixture of the scene, wherever it sits (layers, groups, trusses, other objects' child
// lists), in document order.
struct MvrFixture {
    std::string uuid;
    std::string name;                     // the fixture's own name
    std::string fixtureId;                // FixtureID text, "" when none
    std::optional<int> fixtureIdNumeric;  // FixtureIDNumeric when written and above 0
    std::string spec;                     // GDTFSpec as written
    std::string mode;                     // GDTFMode
    std::size_t layer = 0;                // index into MvrRig::layers
    // Index into MvrRig::types; nullopt when the fixture names no GDTF file.
    std::optional<std::size_t> typeIndex;
    // The GDTF type's Name and Manufacturer; without a readable type, the file name the
    // scene gives (without ".gdtf") and "".
    std::string fixtureName;
    std::string manufacturer;
    // The mode's footprint; nullopt when the type or mode is missing or has no channels.
    std::optional<int> channels;
    // First DMX break: universe from 1 and address 1..512; both nullopt when unpatched.
    std::optional<int> port;
    std::optional<int> address;
    // From the GDTF, else from a fixture table record (same manufacturer and fixture name,
    // letter case ignored, same channel count); nullopt when neither has it.
    std::optional<double> watts;
    std::optional<double> weight;
    std::optional<double> powerFactor;  // from the GDTF PowerConsumption, else the table

    bool Patched() const { return port.has_value(); }
};

struct MvrRig {
    std::string sourceName;  // the file as named in messages
    std::vector<MvrLayer> layers;
    std::vector<MvrFixtureTypeFile> types;
    std::vector<MvrFixture> fixtures;
};

// Progress of reading a rig: `done` steps of `total` (fixture types read, then fixtures).
using RigProgress = std::function<void(std::size_t done, std::size_t total)>;

// Which layers count: empty means every layer, otherwise one flag per MvrRig::layers entry.
using RigLayerSelection = std::vector<bool>;
bool LayerIncluded(const RigLayerSelection& selection, std::size_t layer);

// Fixtures of one GDTF type and mode.
struct MvrTypeModeCount {
    std::string fixtureName;
    std::string manufacturer;
    std::string mode;
    std::optional<int> channels;
    std::size_t count = 0;
};

// The rig's summary over the selected layers.
struct MvrSummary {
    std::size_t fixtures = 0;
    std::vector<MvrTypeModeCount> typesAndModes;  // first appearance order
    std::size_t patched = 0;
    std::size_t unpatched = 0;
    // Patched fixtures whose footprint shares an address with another fixture on its port.
    std::size_t conflicts = 0;
    // Patched fixtures whose footprint runs past address 512.
    std::size_t overruns = 0;
    // Types without a readable GDTF, or without watts or weight, each listed once (the
    // fixture name the rig shows for it), in first appearance order.
    std::vector<std::string> missingData;
    // Indexes into MvrRig::fixtures, document order.
    std::vector<std::size_t> unpatchedFixtures;
    std::vector<std::size_t> conflictFixtures;
    std::vector<std::size_t> overrunFixtures;
    std::vector<std::size_t> missingDataFixtures;
};

MvrSummary SummarizeRig(const MvrRig& rig, const RigLayerSelection& layers = {});

}  // namespace quillux::engine
