/*
 * Implements "gdtf", which reads one GDTF file and prints its name, its manufacturer and one JSON
 * entry per DMX mode. The physical values are the same in every mode; only the footprint and the
 * beam range differ between modes. A failed read prints the reader's error and exits with status
 * 1.
 */
#include <filesystem>

#include "cli/command_registry.h"
#include "cli/json_output.h"
#include "engine/rig/gdtf_reader.h"

namespace quillux::cli {
namespace {

// A missing text becomes JSON null, not an empty string.
Json TextOrNull(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return *text;
}

int RunGdtf(Arguments& arguments) {
    const std::filesystem::path file = arguments.RequiredText("file");
    arguments.Finish();
    const engine::GdtfReadResult read = engine::ReadGdtfFile(file);
    if (!read.type) {
        PrintJson({{"error", read.error}});
        return 1;
    }
    const engine::GdtfFixtureType& type = *read.type;
    const engine::GdtfPhysical& physical = type.physical;
    Json modes = Json::array();
    for (const engine::GdtfMode& mode : type.modes) {
        // The beam range of the fixture record: the mode's Zoom range, else the beam angles.
        const bool zoom = mode.zoomMin || mode.zoomMax;
        // If only zoomMin is set, zoom is still true, so beamMax comes out null instead of falling
        // back to the physical beam angle.
        modes.push_back({
            {"name", mode.name},
            {"channels", mode.footprint ? Json(*mode.footprint) : Json(nullptr)},
            {"watts", NumberOrNull(physical.Watts())},
            {"weight", NumberOrNull(physical.weightKg)},
            {"lumens", NumberOrNull(physical.lumens)},
            {"beamMin", NumberOrNull(zoom ? mode.zoomMin : physical.beamAngleMin)},
            {"beamMax", NumberOrNull(zoom ? mode.zoomMax : physical.beamAngleMax)},
            {"colorTemp", NumberOrNull(physical.colourTemperatureK)},
            {"lampType", TextOrNull(physical.lampType)},
        });
    }
    PrintJson({{"fixtureName", type.name}, {"manufacturer", type.manufacturer}, {"modes", modes}});
    return 0;
}

const CommandRegistration kGdtf({
    "gdtf",
    "read a GDTF fixture type: its DMX modes with footprint and physical data",
    "--file F\n"
    "  F is one .gdtf file. Each mode's \"channels\" is its footprint on the first DMX break;\n"
    "  a value the file does not write is null.",
    RunGdtf,
});

}  // namespace
}  // namespace quillux::cli
