/*
 * Decides which records are rows: a filter change re-sorts, rebuilds the row list, then tells
 * listeners of a reset and of the current row.
 */
#include <algorithm>

#include "engine/table/table.h"

// The filter: which records are rows, and rebuilding the rows when it changes.

namespace quillux::engine {

bool Table::Passes(const Record& record) const {
    // The held record passes even when the predicate rejects it.
    return !(filtered_ && filter_) || (held_ && record.id_ == *held_) || filter_(*this, record);
}

void Table::SetFilter(FilterPredicate predicate) {
    filter_ = std::move(predicate);
    if (filtered_) Refresh();
}

void Table::SetFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    Refresh();
}

void Table::Refresh() {
    PostIfEditing();
    const int rowBefore = currentRow_;
    SortRecords();
    RebuildVisible();
    // If the current record was filtered out, the row number it had stays current, clamped to the
    // last row: old row 7 with 5 rows left gives row 4.
    if (currentRow_ < 0 && !visible_.empty()) {
        currentRow_ = std::clamp(rowBefore, 0, RecordCount() - 1);
        current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
    }
    Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, currentRow_);
}

}  // namespace quillux::engine
