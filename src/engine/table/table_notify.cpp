/*
 * Between BeginUpdate and its matching EndUpdate, Notify only records what changed: a row range,
 * or a structural change. The outermost EndUpdate settles any pending sort or rebuild and sends
 * one combined notice, followed by the current row.
 */
#include <algorithm>

#include "engine/table/table.h"

// Handlers, listeners and update batches: who is told of a change, and when.

namespace quillux::engine {

void Table::SetCalcFields(RecordHandler handler) { calcFields_ = std::move(handler); }

void Table::RecalculateAll() {
    if (!calcFields_) return;
    // Hidden records are recalculated too, and one reset covers all of them.
    for (auto& record : records_) calcFields_(*this, *record);
    Notify(ChangeKind::Reset, -1);
}

void Table::SetBeforePost(RecordHandler handler) { beforePost_ = std::move(handler); }
void Table::SetAfterPost(TableHandler handler) { afterPost_ = std::move(handler); }
void Table::SetAfterDelete(TableHandler handler) { afterDelete_ = std::move(handler); }

Table::ListenerId Table::Subscribe(Listener listener) {
    // Each call takes the next id in sequence, so Unsubscribe removes only the listener it was
    // given.
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Table::Unsubscribe(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Table::BeginUpdate() { ++updateDepth_; }

void Table::EndUpdate() {
    // An unmatched EndUpdate is ignored; only the outermost one flushes.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    FinishUpdate();
}

void Table::SettleOrder() {
    // With no sort or rebuild waiting, nothing moves; otherwise rows may have shifted, so the
    // flush is forced to be a reset.
    if (!pendingSort_ && !pendingRebuild_) return;
    const int rowBefore = currentRow_;
    SortRecords();
    RebuildVisible();
    if (currentRow_ < 0 && !visible_.empty()) {
        currentRow_ = std::clamp(rowBefore, 0, RecordCount() - 1);
        current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
    }
    pending_ = pendingStructural_ = true;
}

void Table::FinishUpdate() {
    SettleOrder();
    if (!pending_) return;
    // A structural change wins over a row range; when neither was recorded (only CurrentMoved or
    // StateChanged arrived), just the current row is reported.
    const bool structural = pendingStructural_;
    const int first = pendingFirstRow_;
    const int last = pendingLastRow_;
    pending_ = pendingStructural_ = false;
    pendingFirstRow_ = pendingLastRow_ = -1;
    if (structural)
        Notify(ChangeKind::Reset, -1);
    else if (first >= 0)
        Notify(ChangeKind::RowsChanged, first, last);
    Notify(ChangeKind::CurrentMoved, currentRow_);
}

void Table::Notify(ChangeKind kind, int row, int toRow) {
    if (updateDepth_ > 0) {
        pending_ = true;
        switch (kind) {
            case ChangeKind::CurrentMoved:
            case ChangeKind::StateChanged:
                break;
            case ChangeKind::RowChanged:
            case ChangeKind::RowsChanged: {
                // A negative row names no row and is dropped; the range grows to cover every row
                // reported, e.g. row 5 then rows 2..3 give 2..5.
                if (row < 0) break;
                const int last = kind == ChangeKind::RowsChanged ? toRow : row;
                pendingFirstRow_ = pendingFirstRow_ < 0 ? row : std::min(pendingFirstRow_, row);
                pendingLastRow_ = std::max(pendingLastRow_, last);
                break;
            }
            default:
                // Every other kind makes the flush a single reset.
                pendingStructural_ = true;
                break;
        }
        return;
    }
    if (listeners_.empty()) return;
    const TableChange change{kind, row, toRow};
    const auto listeners = listeners_;  // a listener may unsubscribe while notified
    for (const auto& [id, listener] : listeners) {
        (void)id;
        listener(change);
    }
}

}  // namespace quillux::engine
