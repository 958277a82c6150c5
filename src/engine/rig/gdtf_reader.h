#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fixtures/qxf_import.h"
#include "engine/rig/gdtf_fixture_type.h"
#include "engine/rig/zip_archive.h"
#include "engine/table/table.h"

namespace quillux::engine {

// The deepest element nesting accepted in an XML document from outside; real GDTF and MVR
// files nest a few dozen levels (geometry trees, groups in groups).
inline constexpr int kMaxXmlDepth = 200;

// Either a fixture type, or the reason (naming the file) it cannot be read.
struct GdtfReadResult {
    std::optional<GdtfFixtureType> type;
    std::string error;
};

// Reads the description.xml text of a GDTF file. `sourceName` names the file in messages.
GdtfReadResult ReadGdtfDescription(std::string_view xml, std::string_view sourceName);
// Reads a whole .gdtf archive held in memory, or a file.
GdtfReadResult ReadGdtfArchive(std::string_view bytes, std::string_view sourceName,
                               const ZipLimits& limits = {});
GdtfReadResult ReadGdtfFile(const std::filesystem::path& file, const ZipLimits& limits = {});

// One fixture record (TableKind::Fixture, no derived values) per DMX mode, in mode order:
// "FixtureName" the type's Name, "Manufacturer", "Description", "FixtureType", "DMXMode" (cut
// and made distinct as the .qxf import does), "Number  of DMX channel" the footprint,
// "Weight", "Watts", "Lumens", "BeamMin"/"BeamMax" (the Zoom range, else the beam angles),
// "ColorTemp", "LampType", "Lenght"/"Width"/"Height". A value not written stays empty. A
// type without modes gives one record without a mode.
std::vector<Record> GdtfFixtureRecords(const GdtfFixtureType& type);

// Reads one .gdtf file (whatever its name ends with), or every "*.gdtf" file (letter case
// ignored) of a folder and its sub-folders in path order. Skipped files with their reason.
QxfImportResult ImportGdtfPath(const std::filesystem::path& path);

// The program's Import: a .qxf or .gdtf file (told by its name, else by its first bytes:
// a zip is GDTF), or a folder searched for both. Records and skipped files in path order.
QxfImportResult ImportFixturePath(const std::filesystem::path& path);

}  // namespace quillux::engine
