#pragma once

#include <functional>
#include <string>

#include "engine/table/table.h"
#include "engine/table/table_file.h"

namespace quillux::engine {

// The text a list module's "Save" writes, built without touching the table: the first record
// is written as `fillFirst` leaves a copy of it (the list's own save writes its description
// and such into that record first), the other records as they stand. The current record,
// the edit state and the list's modified flag stay as they are, so the text can be taken at
// any moment (the unsaved-list recovery copy).
inline std::string ListFileText(const Table& table, const std::function<void(Record&)>& fillFirst) {
    std::string out;
    WriteTableHeader(table, TableFileFormat::Table, out);
    const int rows = table.RecordCount();
    for (int row = 0; row < rows; ++row) {
        if (row == 0) {
            Record first = table.RecordAt(0);
            fillFirst(first);
            WriteRecordLine(table, first, TableFileFormat::Table, out);
        } else {
            WriteRecordLine(table, table.RecordAt(row), TableFileFormat::Table, out);
        }
    }
    return out;
}

}  // namespace quillux::engine
