/*
 * Applies user edits to a set of rows, and duplicates, deletes or clears rows. Each multi-row edit
 * runs inside a TableUpdate batch, writes through GuardedSetValue, moves the cursor and then
 * refreshes the totals, returning what ForEachRecord reported. The Write* helpers differ only in
 * which field they hand to WriteField.
 */
#include "engine/electrical/load_list.h"
#include "engine/electrical/load_list_common.h"
#include "engine/electrical/phase_load.h"

// Commands on the selected rows: phase, voltage and field changes, duplicating, deleting,
// clearing.

namespace quillux::engine {
namespace {

using load_list_common::IsNeutralConnection;

// Accepts the three neutral connections plus kPhaseXY, kPhaseYZ, kPhaseZX and kPhaseXYZ; any other
// text makes ChangePhase return false before the table is touched.
bool IsConnection(std::string_view phase) {
    return IsNeutralConnection(phase) || phase == kPhaseXY || phase == kPhaseYZ ||
           phase == kPhaseZX || phase == kPhaseXYZ;
}

}  // namespace

// --- commands on the selected rows --------------------------------------------------------

bool ElectricalLoadList::ChangePhase(std::string_view connection,
                                     const std::vector<RecordId>& selection) {
    if (!IsConnection(connection)) return false;
    // The voltage follows the connection: a neutral connection takes the rounded phase-to-neutral
    // voltage and all others the rounded phase-to-phase one, so voltage and phase change together.
    const double volts = IsNeutralConnection(connection)
                             ? RoundWorkingVoltage(voltages_.phaseNeutral)
                             : RoundWorkingVoltage(voltages_.phaseToPhase);
    const std::optional<RecordId> before = table_->CurrentId();
    bool ok = true;
    {
        TableUpdate batch(*table_);
        ok = ForEachRecord(SelectionOrCurrent(selection), [&](RecordEdit& record, int) {
            GuardedSetValue(record, fVoltage_, volts);
            GuardedSetValue(record, fUsedPhase_, std::string(connection));
        });
        // Returns to the row that was current and then steps one past it, so repeated use walks
        // down the list.
        if (before) table_->MoveToId(*before);
        table_->Next();
    }
    RefreshTotals();
    return ok;
}

// Sets only the voltage, leaving the used phase as it was, and then makes the first row current.
bool ElectricalLoadList::ChangeVoltage(bool phaseToPhase, const std::vector<RecordId>& selection) {
    const double volts = phaseToPhase ? RoundWorkingVoltage(voltages_.phaseToPhase)
                                      : RoundWorkingVoltage(voltages_.phaseNeutral);
    bool ok = true;
    {
        TableUpdate batch(*table_);
        ok = ForEachRecord(SelectionOrCurrent(selection), [&](RecordEdit& record, int) {
            GuardedSetValue(record, fVoltage_, volts);
        });
        table_->First();
    }
    RefreshTotals();
    return ok;
}

bool ElectricalLoadList::WriteField(int field, Value value,
                                    const std::vector<RecordId>& selection) {
    // The current row is remembered and restored after the writes, so editing a field does not
    // move the cursor.
    const std::optional<RecordId> before = table_->CurrentId();
    bool ok = true;
    {
        TableUpdate batch(*table_);
        ok = ForEachRecord(SelectionOrCurrent(selection),
                           [&](RecordEdit& record, int) { GuardedSetValue(record, field, value); });
        if (before) table_->MoveToId(*before);
    }
    RefreshTotals();
    return ok;
}

bool ElectricalLoadList::WriteDeviceName(const std::string& name,
                                         const std::vector<RecordId>& selection) {
    return WriteField(fName_, name, selection);
}
bool ElectricalLoadList::WriteWatts(double watts, const std::vector<RecordId>& selection) {
    return WriteField(fWatts_, watts, selection);
}
bool ElectricalLoadList::WriteVoltage(double volts, const std::vector<RecordId>& selection) {
    return WriteField(fVoltage_, volts, selection);
}
bool ElectricalLoadList::WritePowerFactor(double powerFactor,
                                          const std::vector<RecordId>& selection) {
    return WriteField(fPowerFactor_, powerFactor, selection);
}
bool ElectricalLoadList::WriteUsedPhase(const std::string& phase,
                                        const std::vector<RecordId>& selection) {
    return WriteField(fUsedPhase_, phase, selection);
}

// --- duplicate, delete, clear -------------------------------------------------------------

bool ElectricalLoadList::DuplicateCurrentRecord() {
    // A negative row means there is no current record to copy.
    const int row = table_->CurrentRow();
    if (row < 0) return false;
    try {
        // A pending edit is posted first, so the copy takes the stored values.
        if (table_->State() != EditState::Browse) GuardedPost();
        const auto current = table_->RecordAt(table_->CurrentRow()).Values();
        // The values are moved into an owned vector before the append, so the new record is filled
        // from this vector rather than from the table while it changes.
        const std::vector<Value> values(current.begin(), current.end());
        TableUpdate batch(*table_);
        GuardedAppend();
        for (std::size_t field = 0; field < values.size(); ++field) {
            GuardedSetValue(static_cast<int>(field), values[field]);
        }
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

bool ElectricalLoadList::DeleteRows(const std::vector<RecordId>& selection) {
    if (table_->IsEmpty()) {
        messenger_.Error(kListAlreadyEmptyMessage);
        return false;
    }
    bool ok = true;
    {
        TableUpdate batch(*table_);
        try {
            // An unposted edit is discarded, not posted, before any rows are deleted.
            if (table_->State() != EditState::Browse) table_->Cancel();
            // With an empty selection, only the current record is deleted.
            if (selection.empty()) {
                GuardedDelete();
            } else {
                table_->DeleteRecords(selection);
            }
        } catch (const Abort&) {
            ok = false;
        }
    }
    // An emptied list has nothing left to save, so it stops counting as modified.
    if (table_->IsEmpty()) {
        tableModified_ = false;
        return ok;
    }
    // The description is written into whichever row is now first, because the row that held it may
    // have been deleted.
    table_->First();
    try {
        GuardedStoreInFirstRecord({{fReportName_, reportDescription_}});
    } catch (const Abort&) {
        ok = false;
    }
    return ok;
}

void ElectricalLoadList::ClearList() {
    // Resets the table and all list state kept beside it, then calls NotifyTotals so the totals
    // reflect the empty list.
    if (table_->State() != EditState::Browse) table_->Cancel();
    table_->Clear();
    sums_.Clear();
    footers_ = LoadListFooters();
    tableModified_ = false;
    reportDescription_.clear();
    NotifyTotals();
}

}  // namespace quillux::engine
