/*
 * Keeps records_ in sort order and visible_ as the passing records in that same order, with each
 * record's index_ and row_ mirroring its positions (row_ is -1 when hidden). Single records are
 * placed, removed, shown, hidden or moved incrementally, and only the positions that shifted are
 * renumbered. SortRecords and RebuildVisible redo everything. byId_ maps ids to placed records.
 */
#include <algorithm>

#include "engine/table/table.h"

// Sorting and placement: the order of the records and of the rows that pass the filter.

namespace quillux::engine {

bool Table::Before(const Record& a, const Record& b) const {
    const auto field = static_cast<std::size_t>(sortField_);
    const int c = CompareValues(sortField_, a[field], b[field]);
    // Descending only reverses the comparison, so equal values are not Before each other either
    // way.
    return sortOrder_ == SortOrder::Ascending ? c < 0 : c > 0;
}

bool Table::InSortedPlace(const Record& record) const {
    // With no sort field, any position counts as sorted.
    if (sortField_ < 0) return true;
    const std::size_t index = record.index_;
    // Only the neighbours are checked, which is enough when the rest of records_ is in order.
    return !(index > 0 && Before(record, *records_[index - 1])) &&
           !(index + 1 < records_.size() && Before(*records_[index + 1], record));
}

void Table::ReindexFrom(std::size_t index) {
    for (; index < records_.size(); ++index) records_[index]->index_ = index;
}

void Table::ReindexRowsFrom(std::size_t row) {
    for (; row < visible_.size(); ++row) visible_[row]->row_ = static_cast<int>(row);
}

void Table::ShowRecord(Record* record) {
    if (record->row_ >= 0) return;
    // Right after the nearest visible record before it: one step when nothing is hidden.
    std::size_t row = 0;
    for (std::size_t i = record->index_; i-- > 0;) {
        if (records_[i]->row_ >= 0) {
            row = static_cast<std::size_t>(records_[i]->row_) + 1;
            break;
        }
    }
    // Row 0 when no earlier record is visible; every later row is renumbered.
    visible_.insert(visible_.begin() + static_cast<std::ptrdiff_t>(row), record);
    ReindexRowsFrom(row);
}

void Table::HideRecord(Record* record) {
    if (record->row_ < 0) return;
    const auto row = static_cast<std::size_t>(record->row_);
    visible_.erase(visible_.begin() + static_cast<std::ptrdiff_t>(row));
    record->row_ = -1;
    // Rows after the erased one move up by one and are renumbered.
    ReindexRowsFrom(row);
}

Record* Table::Place(std::unique_ptr<Record> owned, std::size_t at) {
    Record* record = owned.get();
    record->row_ = -1;
    byId_[record->id_] = record;
    // Appending needs only its own index; an insert shifts and renumbers every later index.
    if (at == records_.size()) {
        record->index_ = at;
        records_.push_back(std::move(owned));
    } else {
        records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
        ReindexFrom(at);
    }
    if (Passes(*record)) ShowRecord(record);
    return record;
}

std::unique_ptr<Record> Table::Unplace(Record* record) {
    // Hidden first, so visible_ never keeps a pointer to a record that records_ gives away;
    // ownership goes back to the caller.
    HideRecord(record);
    const std::size_t index = record->index_;
    auto owned = std::move(records_[index]);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    ReindexFrom(index);
    byId_.erase(record->id_);
    return owned;
}

namespace {

// Moves the element at `from` of a sequence that is in order but for it to its place after
// its equals, found by binary search. Returns the first and last positions that changed.
template <class Items, class Before>
std::pair<std::size_t, std::size_t> MoveIntoOrder(Items& items, std::size_t from, Before before) {
    const auto begin = items.begin();
    const auto item = begin + static_cast<std::ptrdiff_t>(from);
    // Moving back, it lands after the last element not greater: keys 1 3 5 7 with 4 at position 4
    // become 1 3 4 5 7, and positions 2..4 changed.
    if (from > 0 && before(*item, *(item - 1))) {
        const auto to = std::upper_bound(
            begin, item, *item,
            [&](const auto& value, const auto& other) { return before(value, other); });
        std::rotate(to, item, item + 1);
        return {static_cast<std::size_t>(to - begin), from};
    }
    // Moving forward, it goes after its equals too: 1 6 2 3 8 with 6 at position 1 become 1 2 3 6
    // 8, and positions 1..3 changed.
    if (from + 1 < items.size() && before(*(item + 1), *item)) {
        const auto to = std::upper_bound(
            item + 1, items.end(), *item,
            [&](const auto& value, const auto& other) { return before(value, other); });
        std::rotate(item, item + 1, to);
        return {from, static_cast<std::size_t>(to - begin) - 1};
    }
    return {from, from};
}

}  // namespace

void Table::MoveToSortedPlace(Record* record) {
    const auto before = [this](const auto& a, const auto& b) { return Before(*a, *b); };
    const auto [first, last] = MoveIntoOrder(records_, record->index_, before);
    // Only the span that rotated is renumbered; visible_ gets the same move because it holds the
    // same order, restricted to passing records.
    for (std::size_t i = first; i <= last; ++i) records_[i]->index_ = i;
    // A hidden record has no row to move.
    if (record->row_ < 0) return;
    const auto [firstRow, lastRow] =
        MoveIntoOrder(visible_, static_cast<std::size_t>(record->row_), before);
    for (std::size_t row = firstRow; row <= lastRow; ++row)
        visible_[row]->row_ = static_cast<int>(row);
}

std::size_t Table::SortedPosition(const Record& record) const {
    // upper_bound puts a new record after its equals, as MoveIntoOrder does.
    const auto it = std::upper_bound(
        records_.begin(), records_.end(), &record,
        [this](const Record* a, const std::unique_ptr<Record>& b) { return Before(*a, *b); });
    return static_cast<std::size_t>(it - records_.begin());
}

void Table::SortRecords() {
    pendingSort_ = false;
    if (sortField_ < 0) return;
    const auto before = [this](const std::unique_ptr<Record>& a, const std::unique_ptr<Record>& b) {
        return Before(*a, *b);
    };
    // Refreshes and merges mostly find the order intact: checking is one pass.
    if (std::is_sorted(records_.begin(), records_.end(), before)) return;
    // stable_sort keeps records with equal keys in their existing relative order.
    std::stable_sort(records_.begin(), records_.end(), before);
}

void Table::RebuildVisible() {
    pendingRebuild_ = false;
    visible_.clear();
    visible_.reserve(records_.size());
    const bool filtering = filtered_ && filter_;
    currentRow_ = -1;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record* record = records_[i].get();
        record->index_ = i;
        record->row_ = -1;
        if (filtering && !Passes(*record)) continue;
        record->row_ = static_cast<int>(visible_.size());
        // The current record keeps its row if still visible; otherwise current_ is cleared and
        // currentRow_ stays -1, which Refresh and SettleOrder use to pick a fallback row.
        if (current_ && record->id_ == *current_) currentRow_ = record->row_;
        visible_.push_back(record);
    }
    if (currentRow_ < 0) current_.reset();
}

void Table::SetSort(int field, SortOrder order) {
    // A bad field index throws before anything changes.
    if (field < 0 || static_cast<std::size_t>(field) >= fields_.size())
        throw TableError(name_ + ": field index out of range");
    PostIfEditing();
    sortField_ = field;
    sortOrder_ = order;
    SortRecords();
    const int before = currentRow_;
    RebuildVisible();
    Notify(ChangeKind::Reset, -1);
    // CurrentMoved is sent only when the current record's row number changed.
    if (before != currentRow_) Notify(ChangeKind::CurrentMoved, currentRow_);
}

void Table::ClearSort() {
    // Posts of this update that left their places take them before the order is let go.
    SettleOrder();
    sortField_ = -1;
}

void Table::SetCollation(TextCollation collation) {
    collation_ = std::move(collation);
    // The records are sorted again under the same field and order, and listeners are told of a
    // reset.
    if (sortField_ >= 0) SetSort(sortField_, sortOrder_);
}

}  // namespace quillux::engine
