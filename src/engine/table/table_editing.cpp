/*
 * Manages the single edit buffer: Append, Insert and Edit fill it, SetValue writes coerced values
 * into it (starting an edit when browsing), Post turns it into a stored record, and Cancel
 * discards it. Store is shared with the bulk changes: it swaps values into a record, then either
 * moves and shows or hides the record now, or, while an update is open, only flags the sort or
 * rebuild for later. A record posted through PostHeld is remembered in held_; ReleaseHeld hides it
 * if it no longer passes the filter.
 */
#include <limits>
#include <utility>

#include "engine/table/table.h"

// Editing the current record: the edit buffer, posting it into its sorted place, cancelling and
// deleting.

namespace quillux::engine {

// No record exists until Post; the buffer holds only field defaults and no id yet.
void Table::Append() {
    PostIfEditing();
    buffer_ = Record(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) buffer_[i] = fields_[i].defaultValue;
    state_ = EditState::Insert;
    insertAtEnd_ = true;
    Notify(ChangeKind::StateChanged, currentRow_);
}

// Post places an inserted record at the current record's position when the table is unsorted,
// instead of at the end.
void Table::Insert() {
    Append();
    insertAtEnd_ = false;
}

// The buffer is a full copy of the current visible record, including its id, which Post uses to
// find it again.
void Table::Edit() {
    if (state_ != EditState::Browse) return;
    if (currentRow_ < 0) throw TableError("Cannot perform this operation on an empty dataset");
    buffer_ = *visible_[static_cast<std::size_t>(currentRow_)];
    state_ = EditState::Edit;
    Notify(ChangeKind::StateChanged, currentRow_);
}

// Coercion and the range check come before switching to edit, so a rejected value leaves the state
// unchanged.
void Table::SetValue(int field, Value value) {
    if (field < 0 || static_cast<std::size_t>(field) >= fields_.size())
        throw TableError(name_ + ": field index out of range");
    Value coerced = CoerceValue(field, std::move(value));
    CheckRange(field, coerced);
    if (state_ == EditState::Browse) Edit();
    buffer_[static_cast<std::size_t>(field)] = std::move(coerced);
    // Inserts are not announced here because the new record has no row yet.
    if (state_ == EditState::Edit && currentRow_ >= 0) Notify(ChangeKind::RowChanged, currentRow_);
}

void Table::Calc(Record& record) {
    if (calcFields_) calcFields_(*this, record);
}

// Example: with autoNext_ at 5, a null value becomes 5 and the counter 6; a stored 9 moves it to
// 10; a stored 3 leaves it at 5.
void Table::NumberAutoFields(Record& record) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].type != FieldType::AutoIncrement) continue;
        // Read first: a record whose numbers are all given keeps sharing its values.
        const Value& value = std::as_const(record)[i];
        if (IsNull(value)) {
            record[i] = autoNext_[i];
            ++autoNext_[i];
        } else if (const auto* stored = std::get_if<std::int32_t>(&value)) {
            // The maximum is excluded so adding one cannot overflow.
            if (*stored >= autoNext_[i] && *stored < std::numeric_limits<std::int32_t>::max())
                autoNext_[i] = *stored + 1;
        }
    }
}

// Swapping hands the record's old values back to source; the result is true only when the record
// was and stays on the same visible row.
bool Table::Store(Record* record, Record& source, int* fromRow, int* toRow) {
    *fromRow = record->row_;
    record->values_.swap(source.values_);
    std::swap(record->size_, source.size_);
    const bool shows = Passes(*record);
    if (Updating()) {
        // Order and visible rows are put right once, at the end of the update.
        if (sortField_ >= 0 && !pendingSort_ && !InSortedPlace(*record)) pendingSort_ = true;
        if (shows != (record->row_ >= 0)) pendingRebuild_ = true;
    } else {
        if (sortField_ >= 0 && !InSortedPlace(*record)) MoveToSortedPlace(record);
        if (shows)
            ShowRecord(record);
        else
            HideRecord(record);
    }
    *toRow = record->row_;
    return *fromRow >= 0 && *fromRow == *toRow;
}

// beforePost_ runs before Calc and NumberAutoFields, so automatic numbers are filled after the
// callbacks have had their say.
void Table::Post() {
    if (state_ == EditState::Browse) throw TableError("Dataset not in edit or insert mode");
    if (beforePost_) beforePost_(*this, buffer_);
    Calc(buffer_);
    NumberAutoFields(buffer_);

    const EditState was = state_;
    const int rowBefore = currentRow_;
    int fromRow = -1;
    int toRow = -1;
    Record* record = nullptr;
    if (was == EditState::Edit) {
        record = Find(buffer_.id_);
        // Throwing here leaves the table in edit mode with the buffer intact.
        if (record == nullptr) throw TableError("Record not found");
        if (holdNextPost_) held_ = record->id_;
        Store(record, buffer_, &fromRow, &toRow);
    } else {
        auto owned = std::make_unique<Record>(std::move(buffer_));
        owned->id_ = nextId_++;
        if (holdNextPost_) held_ = owned->id_;
        // The end of records_ is the default place for an insert.
        std::size_t at = records_.size();
        if (sortField_ >= 0) {
            if (!Updating())
                at = SortedPosition(*owned);
            else if (!records_.empty() && Before(*owned, *records_.back()))
                pendingSort_ = true;  // at the end for now: the update sorts once
        } else if (!insertAtEnd_ && current_) {
            if (const Record* current = Find(*current_)) at = current->index_;
        }
        record = Place(std::move(owned), at);
        toRow = record->row_;
    }
    buffer_ = Record();
    state_ = EditState::Browse;
    current_ = record->id_;
    currentRow_ = record->row_;
    // The current row is kept near the old one by clamping; e.g. rowBefore 6 with 4 visible rows
    // gives row 3.
    if (currentRow_ < 0) {
        // The posted record does not pass the filter: stay near where we were.
        current_.reset();
        if (!visible_.empty()) {
            currentRow_ = std::clamp(rowBefore, 0, RecordCount() - 1);
            current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
        }
    }
    Notify(ChangeKind::StateChanged, currentRow_);
    // A row that stayed put is redrawn, one that shifted is moved, a new visible row is inserted,
    // and anything else, such as a record hidden by the filter, resets the view.
    if (was == EditState::Edit && fromRow >= 0 && fromRow == toRow)
        Notify(ChangeKind::RowChanged, toRow);
    else if (was == EditState::Edit && fromRow >= 0 && toRow >= 0)
        Notify(ChangeKind::RowMoved, fromRow, toRow);
    else if (was == EditState::Insert && toRow >= 0)
        Notify(ChangeKind::RowInserted, toRow);
    else
        Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, currentRow_);
    if (afterPost_) afterPost_(*this);
}

void Table::PostHeld() {
    if (state_ == EditState::Browse) throw TableError("Dataset not in edit or insert mode");
    // An older held record is released first unless this post edits that same record.
    if (held_ && (state_ == EditState::Insert || *held_ != buffer_.id_)) ReleaseHeld();
    holdNextPost_ = true;
    try {
        Post();
    } catch (...) {
        // The flag is cleared on failure too, so a later plain Post does not hold its record.
        holdNextPost_ = false;
        throw;
    }
    holdNextPost_ = false;
}

bool Table::HeldAgainstFilter() const {
    if (!held_ || !filtered_ || !filter_) return false;
    const Record* record = Find(*held_);
    return record != nullptr && !filter_(*this, *record);
}

void Table::ReleaseHeld() {
    if (!held_) return;
    const RecordId id = *held_;
    held_.reset();
    Record* record = Find(id);
    // Only a held record that still exists, has a visible row and fails the filter is hidden, and
    // only outside an update; inside one, a failing record just flags a rebuild.
    if (record == nullptr || record->row_ < 0 || Passes(*record) || Updating()) {
        if (record != nullptr && Updating() && !Passes(*record)) pendingRebuild_ = true;
        return;
    }
    const int rowBefore = currentRow_;
    const auto currentBefore = current_;
    HideRecord(record);
    // Hiding a row shifts those below it, so the current record's row is looked up again.
    if (current_) currentRow_ = RowOfId(*current_);
    if (current_ && *current_ == id) {
        // The held record was current (the view was told to leave it): its neighbour is now.
        current_.reset();
        currentRow_ = -1;
        if (!visible_.empty()) {
            currentRow_ = std::clamp(rowBefore, 0, RecordCount() - 1);
            current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
        }
    }
    Notify(ChangeKind::Reset, -1);
    if (rowBefore != currentRow_ || currentBefore != current_)
        Notify(ChangeKind::CurrentMoved, currentRow_);
}

// Stored records are untouched because changes lived only in the buffer; an edited row is redrawn
// to drop the shown changes.
void Table::Cancel() {
    if (state_ == EditState::Browse) return;
    const bool wasEdit = state_ == EditState::Edit;
    buffer_ = Record();
    state_ = EditState::Browse;
    Notify(ChangeKind::StateChanged, currentRow_);
    if (wasEdit && currentRow_ >= 0) Notify(ChangeKind::RowChanged, currentRow_);
}

// Deleting during an insert just cancels it; during an edit, the edit is cancelled and the current
// record removed.
void Table::Delete() {
    if (state_ == EditState::Insert) {
        Cancel();
        return;
    }
    if (state_ == EditState::Edit) Cancel();
    if (currentRow_ < 0) throw TableError("Cannot perform this operation on an empty dataset");
    const int row = currentRow_;
    if (Record* record = Find(*current_)) Unplace(record);
    if (held_ && *held_ == *current_) held_.reset();
    current_.reset();
    currentRow_ = -1;
    if (!visible_.empty()) {
        // Deleting the last of 4 rows, row 3, makes row 2 current; deleting any other row keeps
        // its number.
        currentRow_ = std::min(row, RecordCount() - 1);
        current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
    }
    Notify(ChangeKind::RowRemoved, row);
    Notify(ChangeKind::CurrentMoved, currentRow_);
    if (afterDelete_) afterDelete_(*this);
}

}  // namespace quillux::engine
