#pragma once

#include <utility>
#include <vector>

#include "engine/table/table.h"

namespace quillux::engine {

// Writes values into the first visible record without making it current: a list keeps its
// report description (and such) in its first record, but the user's current record, the views'
// selection and the edit area bound to the current record stay where the user left them.
// Only values that differ are written; returns true when the record changed. An open edit is
// posted first, as every bulk change does; a TableError from it or from a handler is thrown
// on. An empty table is left alone.
bool StoreInFirstRecord(Table& table, const std::vector<std::pair<int, Value>>& values);

}  // namespace quillux::engine
