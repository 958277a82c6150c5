// The GDTF reader on any bytes: a zip archive (input starting "PK") or, to reach the XML
// reading past the archive's CRC checks, the description.xml text itself. Either a fixture
// type or a reason, never both, never a crash; a type always gives its fixture records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/rig/gdtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillux::engine;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ZipLimits limits;
    limits.maxEntryBytes = 4 * 1024 * 1024;
    limits.maxTotalBytes = 8 * 1024 * 1024;
    const GdtfReadResult result = bytes.substr(0, 2) == "PK"
                                      ? ReadGdtfArchive(bytes, "fuzz.gdtf", limits)
                                      : ReadGdtfDescription(bytes, "fuzz.gdtf");
    if (result.type.has_value() == !result.error.empty()) std::abort();
    if (result.type) {
        const auto records = GdtfFixtureRecords(*result.type);
        if (records.size() != std::max<std::size_t>(1, result.type->modes.size())) std::abort();
    }
    return 0;
}
