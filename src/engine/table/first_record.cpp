#include "engine/table/first_record.h"

namespace quillux::engine {

bool StoreInFirstRecord(Table& table, const std::vector<std::pair<int, Value>>& values) {
    if (table.State() != EditState::Browse) table.Post();
    if (table.IsEmpty()) return false;
    const Record& first = table.RecordAt(0);
    // Compared as text, so a number given as a whole number matches the stored double and an
    // unchanged description does not mark the list modified.
    bool differs = false;
    for (const auto& [field, value] : values)
        differs =
            differs || ValueToText(first[static_cast<std::size_t>(field)]) != ValueToText(value);
    if (!differs) return false;
    const std::size_t changed =
        table.ModifyRecords({first.Id()}, [&values](RecordEdit& record, std::size_t) {
            for (const auto& [field, value] : values) record.SetValue(field, value);
        });
    return changed > 0;
}

}  // namespace quillux::engine
