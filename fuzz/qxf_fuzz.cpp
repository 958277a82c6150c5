// The QLC+ fixture definition reader on any text: a definition or a reason, never both, never
// a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/fixtures/qxf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const quillux::engine::QxfReadResult result = quillux::engine::ReadQxfText(xml);
    if (result.definition.has_value() == !result.error.empty()) std::abort();
    return 0;
}
