// The table file reader on any bytes, for every table and list kind. The first byte picks
// the kind; the rest is the file's text. Whatever reads must write back in both formats and
// read back to the same number of records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/refdata/fixture_fields.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"

namespace {

using namespace quillux::engine;

std::unique_ptr<Table> EmptyTable(TableKind kind) {
    auto table = MakeTable(kind, "Fuzz");
    if (kind == TableKind::Fixture) table->SetCalcFields(MakeFixtureCalcFields(*table));
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& kinds = AllTableKinds();
    const TableKind kind = kinds[data[0] % kinds.size()];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    auto table = EmptyTable(kind);
    const TableReadResult result = ReadTableText(*table, text, "fuzz.txt");
    if (result.recordsRead != table->TotalRecordCount()) std::abort();

    for (const TableFileFormat format : {TableFileFormat::Table, TableFileFormat::Export}) {
        const std::string written = WriteTableText(*table, format);
        auto again = EmptyTable(kind);
        const TableReadResult reread = ReadTableText(*again, written, "written.txt");
        if (!reread.complete || reread.recordsRead != result.recordsRead) std::abort();
    }
    return 0;
}
