/*
 * Implements the table's many-record operations on top of its per-record helpers. Loading runs
 * BeginAppend, AppendRecord for each record, then EndAppend. AppendRecord trims, calculates and
 * numbers each record and notes whether it broke the sort order, so EndAppend sorts only when
 * needed before rebuilding the visible rows and announcing a reset. ModifyRecords and AddRecords
 * run caller callbacks per record, stop at the first exception, still finish the update and run
 * afterPost_ for the records already done, then rethrow. Deleting and copying share the edit
 * state, current record and held record with the editing code.
 */
#include <exception>
#include <unordered_set>

#include "engine/table/table.h"
#include "engine/table/table_text.h"

// Bulk changes: clearing, loading, changing, adding and deleting many records in one step.

namespace quillux::engine {

using table_text::CutToCharacters;

// Drops every record, the edit buffer and any held record without posting or cancelling, so no
// StateChanged is sent; views only hear of a reset and that no row is current.
void Table::Clear() {
    buffer_ = Record();
    state_ = EditState::Browse;
    records_.clear();
    byId_.clear();
    current_.reset();
    held_.reset();
    pendingSort_ = false;
    RebuildVisible();
    Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, -1);
}

// Records are moved into the table one at a time through a TableAppend built with this table and
// the count.
void Table::AppendRecords(std::vector<Record> records) {
    TableAppend append(*this, records.size());
    for (auto& record : records) append.Add(std::move(record));
}

void Table::BeginAppend(std::size_t expected) {
    // appendFrom_ remembers the size before loading so EndAppend can tell whether anything was
    // taken.
    appendFrom_ = records_.size();
    appendOutOfOrder_ = false;
    records_.reserve(records_.size() + expected);
    byId_.reserve(records_.size() + expected);
}

void Table::AppendRecord(Record record, bool textsFit) {
    auto owned = std::make_unique<Record>(std::move(record));
    // Resizing to the table's field count first means the field loop below never indexes past the
    // record's values.
    owned->Resize(fields_.size());
    owned->id_ = nextId_++;
    // Read first, written only where a text is too long: a copy of another table's record
    // keeps sharing its values.
    if (!textsFit) {
        const Record& view = *owned;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            // Only Text fields with a positive size are checked; others are left as they came.
            if (fields_[i].type != FieldType::Text || fields_[i].size <= 0) continue;
            const auto* text = std::get_if<std::string>(&view[i]);
            if (text != nullptr && text->size() > static_cast<std::size_t>(fields_[i].size))
                CutToCharacters(std::get<std::string>((*owned)[i]), fields_[i].size);
        }
    }
    Calc(*owned);
    NumberAutoFields(*owned);
    // One comparison against the last stored record per append; once the flag is set the remaining
    // records skip the check.
    if (sortField_ >= 0 && !appendOutOfOrder_ && !records_.empty() &&
        Before(*owned, *records_.back()))
        appendOutOfOrder_ = true;
    // byId_ keeps a raw pointer whose record is owned by the unique_ptr moved into records_ on the
    // next line.
    byId_[owned->id_] = owned.get();
    records_.push_back(std::move(owned));
}

void Table::EndAppend() {
    if (records_.size() == appendFrom_) return;  // nothing taken: nothing to tell
    // Records that came in order after a table in order need no sorting (nor a pass to see
    // that they need none).
    if (appendOutOfOrder_ || pendingSort_) SortRecords();
    appendOutOfOrder_ = false;
    RebuildVisible();
    // When nothing was current, the first visible row becomes current, so a table loaded from
    // empty has a current record.
    if (!current_ && !visible_.empty()) {
        current_ = visible_.front()->id_;
        currentRow_ = 0;
    }
    Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, currentRow_);
}

// Each found record's values go into one reused scratch record, are changed through a RecordEdit,
// and reach the record through Store only if the edit reports a change. Unknown ids are skipped,
// but the index passed to change is still the position in ids.
std::size_t Table::ModifyRecords(const std::vector<RecordId>& ids, const RecordChange& change) {
    PostIfEditing();
    std::size_t done = 0;
    // The exception is held rather than thrown so the TableUpdate scope closes and afterPost_ runs
    // for the records already stored.
    std::exception_ptr failure;
    {
        TableUpdate update(*this);
        Record scratch(fields_.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Record* record = Find(ids[i]);
            if (record == nullptr) continue;
            try {
                scratch.id_ = record->id_;
                scratch.values_ = record->values_;  // shared until the change writes
                scratch.size_ = record->size_;
                RecordEdit edit(*this, scratch);
                change(edit, i);
                // An unchanged record gets no hooks, no Store and is not counted in done.
                if (!edit.Changed()) continue;
                if (beforePost_) beforePost_(*this, scratch);
                Calc(scratch);
                NumberAutoFields(scratch);
            } catch (...) {
                failure = std::current_exception();
                break;
            }
            int fromRow = -1;
            int toRow = -1;
            Store(record, scratch, &fromRow, &toRow);
            // Only a record that ends up visible is announced as a changed row.
            if (toRow >= 0) Notify(ChangeKind::RowChanged, toRow);
            ++done;
        }
    }
    if (done > 0 && afterPost_) afterPost_(*this);
    if (failure) std::rethrow_exception(failure);
    return done;
}

// Each new record starts from the field defaults, is filled by fill with its index, passes the
// post hooks, and is placed at the end; the last new record that gets a visible row becomes
// current.
std::size_t Table::AddRecords(std::size_t count, const RecordChange& fill) {
    PostIfEditing();
    const int rowsBefore = RecordCount();
    // A block at the end of an unsorted, unfiltered table is announced as such.
    const bool block = !Updating() && sortField_ < 0 && !(filtered_ && filter_);
    std::size_t done = 0;
    std::exception_ptr failure;
    // updateDepth_ is raised by hand and lowered before any notification, which still happens
    // after a failure because the loop breaks instead of throwing.
    ++updateDepth_;
    const bool pendingBefore = pending_;
    records_.reserve(records_.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        auto owned = std::make_unique<Record>(fields_.size());
        for (std::size_t f = 0; f < fields_.size(); ++f)
            (*owned)[f] = fields_[f].defaultValue;
        try {
            RecordEdit edit(*this, *owned);
            fill(edit, i);
            if (beforePost_) beforePost_(*this, *owned);
            Calc(*owned);
            NumberAutoFields(*owned);
        } catch (...) {
            failure = std::current_exception();
            break;
        }
        // The id is taken only after fill and the hooks succeed, so a failing record uses up no
        // id.
        owned->id_ = nextId_++;
        if (sortField_ >= 0 && !pendingSort_ && !records_.empty() &&
            Before(*owned, *records_.back()))
            pendingSort_ = true;
        const Record* record = Place(std::move(owned), records_.size());
        if (record->row_ >= 0) {
            current_ = record->id_;
            currentRow_ = record->row_;
        }
        ++done;
    }
    --updateDepth_;
    if (done > 0) {
        // A plain block is announced only if nothing was pending before or became pending during
        // placement; e.g. 10 rows plus 3 added gives RowsInserted from row 10 to row 12.
        if (block && !pendingBefore && !pending_ && !pendingSort_ && !pendingRebuild_) {
            Notify(ChangeKind::RowsInserted, rowsBefore, RecordCount() - 1);
            Notify(ChangeKind::CurrentMoved, currentRow_);
        } else {
            // Otherwise the change is queued as structural, and finished now only if no outer
            // update is open.
            pending_ = pendingStructural_ = true;
            if (!Updating()) FinishUpdate();
        }
        if (afterPost_) afterPost_(*this);
    } else if (!Updating()) {
        FinishUpdate();
    }
    if (failure) std::rethrow_exception(failure);
    return done;
}

// An open edit or insert is cancelled, not posted, before anything is removed.
std::size_t Table::DeleteRecords(const std::vector<RecordId>& ids) {
    if (state_ != EditState::Browse) Cancel();
    std::unordered_set<RecordId> doomed;
    // Unknown and repeated ids drop out here, so the returned count is of distinct existing
    // records.
    for (const RecordId id : ids)
        if (Find(id) != nullptr) doomed.insert(id);
    if (doomed.empty()) return 0;
    if (held_ && doomed.count(*held_)) held_.reset();
    const int row = currentRow_;
    // One pass removes the records and their byId_ entries together.
    std::erase_if(records_, [&](const std::unique_ptr<Record>& record) {
        if (doomed.count(record->id_) == 0) return false;
        byId_.erase(record->id_);
        return true;
    });
    RebuildVisible();
    // The old row number is clamped into the remaining rows; e.g. row 8 with 5 rows left becomes
    // row 4.
    if (!current_ && !visible_.empty()) {
        currentRow_ = std::clamp(row, 0, RecordCount() - 1);
        current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
    }
    Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, currentRow_);
    if (afterDelete_) afterDelete_(*this);
    return doomed.size();
}

// Values are matched by field name, not position; source fields missing here are skipped, and the
// loop stops at the shorter of the source's fields and the record's size. Values are only coerced,
// not range-checked.
void Table::CopyFieldsByName(const Table& sourceTable, const Record& source) {
    if (state_ == EditState::Browse) throw TableError("Dataset not in edit or insert mode");
    for (std::size_t i = 0; i < sourceTable.fields_.size() && i < source.Size(); ++i) {
        const int target = FieldIndex(sourceTable.fields_[i].name);
        if (target < 0) continue;
        buffer_[static_cast<std::size_t>(target)] = CoerceValue(target, source[i]);
    }
}

// Any failure, in copying or in Post, cancels the new record so the table returns to browse before
// the exception goes on.
void Table::AppendCopyOf(const Table& sourceTable, const Record& source) {
    Append();
    try {
        CopyFieldsByName(sourceTable, source);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

}  // namespace quillux::engine
