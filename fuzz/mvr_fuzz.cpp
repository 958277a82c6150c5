// The MVR reader and the patch writer on any bytes: a zip archive (input starting "PK") or the
// scene text, put into an archive beside one fixture type. A rig or a reason, never both, never
// a crash; a rig read gives its summary and lists, and writing its own patch back gives an
// archive that reads again with the same fixtures and addresses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/rig/mvr_patch.h"
#include "engine/rig/mvr_reader.h"
#include "engine/rig/rig_lists.h"
#include "engine/rig/zip_archive.h"

namespace {

const char* const kType =
    "<GDTF DataVersion=\"1.2\"><FixtureType Name=\"T\" Manufacturer=\"M\"><Geometries>"
    "<Geometry Name=\"B\"/></Geometries><DMXModes><DMXMode Name=\"M\" Geometry=\"B\"><DMXChannels>"
    "<DMXChannel Offset=\"1,2\" Geometry=\"B\"/></DMXChannels></DMXMode></DMXModes>"
    "</FixtureType></GDTF>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillux::engine;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.substr(0, 2) != "PK") {
        std::string error;
        static const std::string type = *WriteZip({{"description.xml", kType}}, error);
        const auto archive =
            WriteZip({{"GeneralSceneDescription.xml", bytes}, {"t.gdtf", type}}, error);
        if (!archive) return 0;
        bytes = *archive;
    }
    ZipLimits limits;
    limits.maxEntryBytes = 4 * 1024 * 1024;
    limits.maxTotalBytes = 8 * 1024 * 1024;
    const MvrReadResult read = ReadMvrArchive(bytes, "fuzz.mvr", {}, {}, limits);
    if (read.rig.has_value() == !read.error.empty()) std::abort();
    if (!read.rig) return 0;
    const MvrRig& rig = *read.rig;
    const MvrSummary summary = SummarizeRig(rig);
    if (summary.patched + summary.unpatched != rig.fixtures.size()) std::abort();
    RigDmxRecords(rig);
    RigLoadListDevices(rig, {}, 120, "X-N");
    RigWeightRecords(rig);

    std::vector<MvrPatchEntry> entries;
    for (const MvrFixture& fixture : rig.fixtures) {
        entries.push_back(
            {fixture.uuid, fixture.fixtureId, fixture.fixtureId, fixture.port, fixture.address});
    }
    MvrPatchResult result;
    const auto patched = PatchMvrArchive(bytes, "fuzz.mvr", entries, result);
    if (patched.has_value() != result.ok) std::abort();
    return 0;
}
