#include <cmath>
#include <filesystem>

#include "engine/common/list_file_text.h"
#include "engine/electrical/load_list.h"
#include "engine/electrical/load_list_common.h"
#include "engine/electrical/phase_load.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"

// Saving and opening load list files.

namespace quillux::engine {

using load_list_common::ShortestForm;

// --- saving -------------------------------------------------------------------------------

void ElectricalLoadList::PrepareFirstRecordForSave() {
    if (table_->IsEmpty()) return;
    try {
        if (table_->State() != EditState::Browse) GuardedPost();
        GuardedStoreInFirstRecord(
            {{fReportName_, reportDescription_},
             {fVoltagePhasePhase_, static_cast<double>(voltages_.phaseToPhase)}});
    } catch (const Abort&) {
    }
}

bool ElectricalLoadList::SaveListFile(const std::string& path) {
    PrepareFirstRecordForSave();
    try {
        SaveTableToFile(*table_, std::filesystem::path(path), TableFileFormat::Table);
    } catch (const std::exception&) {
        messenger_.Error(kCannotSaveMessage);
        return false;
    }
    tableModified_ = false;
    return true;
}

std::string ElectricalLoadList::ListFileText() const {
    return engine::ListFileText(*table_, [this](Record& first) {
        first[static_cast<std::size_t>(fReportName_)] = reportDescription_;
        first[static_cast<std::size_t>(fVoltagePhasePhase_)] =
            static_cast<double>(voltages_.phaseToPhase);
    });
}

// --- opening ------------------------------------------------------------------------------

bool ElectricalLoadList::OpenListFile(const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(file, error);
    bool ok = exists;
    if (table_->State() != EditState::Browse) table_->Cancel();
    if (!exists && std::filesystem::exists(file, error)) {
        // Something that is not a regular file (a FIFO, a device): refused with the reason.
        messenger_.Error(LoadTableFromFile(*table_, file).error);
    }
    const bool wasModified = tableModified_;
    int recordsRead = 0;
    if (exists && !table_->IsEmpty()) {
        // The list the file is appended to keeps the system voltage it stands at (typed into an
        // empty list, it was never stored): its first record, which stays first, gets it as a
        // save would give it, so the fallback below applies only when nothing says otherwise.
        try {
            GuardedStoreInFirstRecord(
                {{fVoltagePhasePhase_, static_cast<double>(voltages_.phaseToPhase)}});
        } catch (const Abort&) {
        }
    }
    if (exists) {
        // Only an upper-case ".EL3" is a three-phase list; "el3" opens as single-phase.
        const LoadListSystem system = file.extension().string() == ".EL3"
                                          ? LoadListSystem::ThreePhase
                                          : LoadListSystem::SinglePhase;
        if (system != system_) RB_ThreePhaseClick(system);
        const TableReadResult read =
            LoadTableFromFile(*table_, file, ListOwnFields(TableKind::LoadList));
        recordsRead = read.recordsRead;
        if (!read.complete) {
            messenger_.Error(read.error);
            ok = false;
        }
    }
    table_->First();
    // A file refused or read only in part leaves rows no file holds (those kept from before,
    // those read before the fault): the list stays modified if it was, or becomes so.
    tableModified_ = !ok && (wasModified || recordsRead > 0);
    RefreshTotals();
    if (table_->IsEmpty()) {
        // No first record to take a description or a voltage from: the system stays as it is.
        reportDescription_.clear();
        return ok;
    }
    const Record& first = table_->RecordAt(0);
    reportDescription_ = TextAt(first, fReportName_);
    const Value& stored = first[static_cast<std::size_t>(fVoltagePhasePhase_)];
    const double fileVolts = NumberAt(first, fVoltagePhasePhase_);
    const std::string text = IsNull(stored) ? std::string() : ShortestForm(fileVolts);
    // The voltage box runs its change only when its text really changes.
    if (text != voltageText_) EditVoltagePhasePhaseChange(text);
    const double rounded = RoundWorkingVoltage(fileVolts);
    if (!std::isfinite(rounded) || rounded == 0) {
        if (voltageText_ != "208") EditVoltagePhasePhaseChange("208");
    } else if (rounded != voltages_.phaseToPhase) {
        // A stored voltage with decimals: the system takes its whole-number rounding, and the
        // records are voltaged for it rather than for the fallback the text gave.
        EditVoltagePhasePhaseChange(ShortestForm(rounded));
    }
    return ok;
}

}  // namespace quillux::engine
