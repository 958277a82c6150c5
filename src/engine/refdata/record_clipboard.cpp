#include "engine/refdata/record_clipboard.h"

#include <algorithm>

namespace quillux::engine {

bool RecordClipboard::Copy(const Table& table) {
    if (table.State() == EditState::Browse && table.CurrentRow() < 0) return false;
    const int count = std::min(table.FieldCount(), kCapacity);
    values_.fill(Value{});
    for (int field = 0; field < count; ++field)
        values_[static_cast<std::size_t>(field)] = table.GetValue(field);
    empty_ = false;
    return true;
}

bool RecordClipboard::PasteAppend(Table& table) const {
    if (empty_) return false;
    table.Append();
    const int count = std::min(table.FieldCount(), kCapacity);
    for (int field = 0; field < count; ++field) {
        const Value& value = values_[static_cast<std::size_t>(field)];
        if (IsNull(value) || table.Field(field).derived) continue;
        try {
            table.SetValue(field, value);
        } catch (const TableError&) {
            // A value of another kind of record (a fixture pasted among manufacturers) that
            // this field cannot hold: the field stays empty.
        } catch (const std::exception&) {
        }
    }
    // Held visible: a pasted record that fails the manufacturer filter stays on screen to be
    // edited instead of vanishing at once.
    table.PostHeld();
    return true;
}

}  // namespace quillux::engine
