#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rig/mvr_rig.h"
#include "engine/rig/zip_archive.h"
#include "engine/table/table.h"

namespace pugi {
class xml_node;
}

namespace quillux::engine {

// The Address element of a scene fixture's lowest DMX break (break 0 is the first); a null
// node when the fixture has none.
pugi::xml_node FirstBreakAddress(const pugi::xml_node& fixture);

struct MvrReadResult {
    std::optional<MvrRig> rig;
    std::string error;  // names the file and what is wrong
};

// Where a fixture's watts and weight come from when its GDTF does not write them: fixture
// tables (the shipped and user tables, or the merged one) searched in order for a record with
// the same "Manufacturer" and "FixtureName" (letter case ignored) and the same "Number  of DMX
// channel". Tables are only read; they may be empty or absent.
using FixtureTables = std::vector<const Table*>;

// Reads a .mvr archive: its GeneralSceneDescription.xml and every GDTF file the scene names
// (each read once, however many fixtures use it). A missing or unreadable GDTF is not an
// error of the rig: its fixtures keep their rows and the type is reported as missing data.
// Not a zip, a damaged archive or no scene description is an error.
MvrReadResult ReadMvrArchive(std::string_view bytes, std::string_view sourceName,
                             const FixtureTables& tables = {}, const RigProgress& progress = {},
                             const ZipLimits& limits = {});
MvrReadResult ReadMvrFile(const std::filesystem::path& file, const FixtureTables& tables = {},
                          const RigProgress& progress = {}, const ZipLimits& limits = {});

// A DMX address as the scene writes it: an absolute address a (1..) or "universe.address".
// nullopt for 0, an empty text or one that does not read.
struct MvrAddress {
    int port = 0;
    int address = 0;
};
std::optional<MvrAddress> ParseMvrAddress(std::string_view text);

}  // namespace quillux::engine
