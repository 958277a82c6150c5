#pragma once

#include <array>

#include "engine/table/table.h"

namespace quillux::engine {

// The record clipboard of the database windows: the values of one record by field position
// (up to 65), copied from any table and pasted into a new record of any table, so a record
// can go from the shipped or merged table to the user's table.
class RecordClipboard {
public:
    static constexpr int kCapacity = 65;

    bool IsEmpty() const { return empty_; }
    // Copies every field value of the current record; false (and nothing copied) when the
    // table shows no record.
    bool Copy(const Table& table);
    // Appends a record to `table`, sets each field from the value at the same position and
    // posts it; a value the field cannot take is left out (the field stays empty). Nothing
    // happens while the clipboard is empty. Returns false when nothing was added.
    bool PasteAppend(Table& table) const;
    const Value& At(int position) const { return values_.at(static_cast<std::size_t>(position)); }

private:
    std::array<Value, kCapacity> values_{};
    bool empty_ = true;
};

}  // namespace quillux::engine
