/*
 * Implements the electrical load list. The constructor makes the list table, looks up every field
 * index once, runs the derivation of amps and line currents on each post, and recomputes the
 * column sums and footers when the table changes. Table steps go through guarded wrappers that
 * cancel an open edit, show the error and throw the private Abort. Commands catch Abort and return
 * false. Commands on many records run as one ModifyRecords step with progress callbacks. A system
 * voltage change rewrites every record's voltage and then refreshes the totals.
 */
#include "engine/electrical/load_list.h"

#include "engine/electrical/load_list_common.h"
#include "engine/electrical/phase_load.h"
#include "engine/number/number_text.h"
#include "engine/table/first_record.h"
#include "engine/table/list_kinds.h"

namespace quillux::engine {
namespace {

using load_list_common::IsNeutralConnection;
using load_list_common::ShortestForm;

// These are the mode defaults when nothing is remembered. 208 is also what an unreadable voltage
// text becomes, in either mode.
constexpr int kDefaultThreePhaseVolts = 208;
constexpr int kDefaultSinglePhaseVolts = 240;

// Slot 0 of lastVoltage_ is single-phase and slot 1 is three-phase.
std::size_t SlotOf(LoadListSystem system) { return system == LoadListSystem::ThreePhase ? 1 : 0; }

}  // namespace

ElectricalLoadList::ElectricalLoadList(Messenger& messenger)
    : messenger_(messenger), table_(MakeTable(TableKind::LoadList, kTableName)) {
    const Table& t = *table_;
    // The indexes are looked up once here, and every read and write below uses them.
    fName_ = t.RequireField("Device Name");
    fWatts_ = t.RequireField("Watts");
    fVoltage_ = t.RequireField("Voltage");
    fPowerFactor_ = t.RequireField("Power Factor");
    fAmperage_ = t.RequireField("Amperage");
    fUsedPhase_ = t.RequireField("UsedPhase");
    fAmpX_ = t.RequireField("AmpX");
    fAmpY_ = t.RequireField("AmpY");
    fAmpZ_ = t.RequireField("AmpZ");
    fAmpXN_ = t.RequireField("AmpXN");
    fAmpYN_ = t.RequireField("AmpYN");
    fAmpZN_ = t.RequireField("AmpZN");
    fAmpN_ = t.RequireField("AmpN");
    fReportName_ = t.RequireField("ReportName");
    fVoltagePhasePhase_ = t.RequireField("VoltagePhasePhase");

    // Each post derives the record's amps from the system and voltages in force at that moment.
    // Any other change of the table marks the list modified, and unless it is only a move of the
    // current record, the totals are recomputed.
    table_->SetBeforePost([this](Table&, Record& record) { Calculate(record); });
    table_->Subscribe([this](const TableChange& change) { OnTableChange(change); });
}

ElectricalLoadList::~ElectricalLoadList() = default;

// --- reading records ----------------------------------------------------------------------

double ElectricalLoadList::NumberAt(const Record& record, int field) const {
    // Numeric reads treat int32 and double alike; null, text or any other value reads as 0.
    const Value& value = record[static_cast<std::size_t>(field)];
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    return 0;
}

std::string ElectricalLoadList::TextAt(const Record& record, int field) const {
    const Value& value = record[static_cast<std::size_t>(field)];
    // A string is returned as stored; any other value is formatted by ValueToText.
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return ValueToText(value);
}

double ElectricalLoadList::NumberAt(const RecordEdit& record, int field) const {
    const Value& value = record.GetValue(field);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    return 0;
}

std::string ElectricalLoadList::TextAt(const RecordEdit& record, int field) const {
    const Value& value = record.GetValue(field);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return ValueToText(value);
}

LoadListDeviceInput ElectricalLoadList::InputOf(const Record& record) const {
    return {NumberAt(record, fWatts_), NumberAt(record, fVoltage_), NumberAt(record, fPowerFactor_),
            TextAt(record, fUsedPhase_)};
}

void ElectricalLoadList::Calculate(Record& record) const {
    const LoadListDerived d = engine::Calculate(system_, InputOf(record), voltages_);
    const Value& phase = record[static_cast<std::size_t>(fUsedPhase_)];
    // An unknown connection that the derivation left alone keeps its stored value (null too).
    if (!(IsNull(phase) && d.usedPhase.empty()))
        record[static_cast<std::size_t>(fUsedPhase_)] = d.usedPhase;
    const auto put = [&record](int field, double value) {
        record[static_cast<std::size_t>(field)] = value;
    };
    put(fAmperage_, d.amperage);
    put(fAmpX_, d.ampX);
    put(fAmpY_, d.ampY);
    put(fAmpZ_, d.ampZ);
    put(fAmpXN_, d.ampXN);
    put(fAmpYN_, d.ampYN);
    put(fAmpZN_, d.ampZN);
    put(fAmpN_, d.ampN);
}

// --- notifications and totals -------------------------------------------------------------

void ElectricalLoadList::OnTableChange(const TableChange& change) {
    // A state change (entering or leaving an edit) neither marks the list modified nor recomputes.
    // A move of the current record marks the list modified but skips the recompute, because no
    // value changed.
    if (change.kind == ChangeKind::StateChanged) return;
    // A move to another record counts as a change of the list, as it always has.
    tableModified_ = true;
    if (change.kind != ChangeKind::CurrentMoved) RefreshTotals();
}

void ElectricalLoadList::RefreshTotals() {
    // The sums are rebuilt from nothing over every record instead of being adjusted per change.
    sums_.Clear();
    for (const Record* record : table_->AllRecords()) {
        const Value& name = (*record)[static_cast<std::size_t>(fName_)];
        const auto* text = std::get_if<std::string>(&name);
        LoadListColumnValues values;
        // A row counts as named unless its name is null or an empty string.
        values.named = !IsNull(name) && !(text && text->empty());
        values.watts = NumberAt(*record, fWatts_);
        values.amperage = NumberAt(*record, fAmperage_);
        values.ampX = NumberAt(*record, fAmpX_);
        values.ampY = NumberAt(*record, fAmpY_);
        values.ampZ = NumberAt(*record, fAmpZ_);
        values.ampXN = NumberAt(*record, fAmpXN_);
        values.ampYN = NumberAt(*record, fAmpYN_);
        values.ampZN = NumberAt(*record, fAmpZN_);
        sums_.Add(values);
    }
    footers_ = LoadListTotals(system_, sums_, voltages_, decimalSeparator_);
    NotifyTotals();
}

void ElectricalLoadList::NotifyTotals() {
    if (totalsChanged_) totalsChanged_();
}

void ElectricalLoadList::SetDecimalSeparator(std::string separator) {
    decimalSeparator_ = std::move(separator);
    // Before any totals were built, which an empty phase footer shows, the separator is only
    // stored.
    if (!footers_.phase.empty()) RefreshTotals();
}

// --- guarded table steps ------------------------------------------------------------------

void ElectricalLoadList::Fail(const std::exception& error) {
    // An open edit or append is cancelled first, so the table is back in browse state when Abort
    // unwinds.
    if (table_->State() != EditState::Browse) table_->Cancel();
    messenger_.Error(std::string(kUnexpectedErrorMessage) + kTableName + "\n" + error.what());
    throw Abort{};
}

void ElectricalLoadList::GuardedEdit() {
    try {
        table_->Edit();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void ElectricalLoadList::GuardedAppend() {
    try {
        table_->Append();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void ElectricalLoadList::GuardedPost() {
    try {
        table_->Post();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void ElectricalLoadList::GuardedDelete() {
    try {
        table_->Delete();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void ElectricalLoadList::GuardedStoreInFirstRecord(
    const std::vector<std::pair<int, Value>>& values) {
    try {
        StoreInFirstRecord(*table_, values);
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void ElectricalLoadList::GuardedSetValue(int field, Value value) {
    try {
        table_->SetValue(field, std::move(value));
    } catch (const TableError& error) {
        // The field refused the value (a power factor out of range): the table's own message.
        table_->Cancel();
        messenger_.Error(error.what());
        throw Abort{};
    }
}

void ElectricalLoadList::GuardedSetValue(RecordEdit& record, int field, Value value) {
    try {
        record.SetValue(field, std::move(value));
    } catch (const TableError& error) {
        messenger_.Error(error.what());
        throw Abort{};
    }
}

bool ElectricalLoadList::RunBulk(const std::function<void()>& step) {
    try {
        step();
    } catch (const Abort&) {
        return false;
    } catch (const std::exception& error) {
        // Fail shows the unexpected-error message and throws Abort. It is caught here, so the
        // caller sees only false.
        try {
            Fail(error);
        } catch (const Abort&) {
        }
        return false;
    }
    return true;
}

bool ElectricalLoadList::PostPending() {
    if (table_->State() == EditState::Browse) return true;
    try {
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

// --- progress -----------------------------------------------------------------------------

void ElectricalLoadList::ProgressStart(int maximum) {
    if (progress_.start) progress_.start(maximum);
}
void ElectricalLoadList::ProgressStep(int position) {
    if (progress_.step) progress_.step(position);
}
void ElectricalLoadList::ProgressFinish() {
    if (progress_.finish) progress_.finish();
}

// --- record loops -------------------------------------------------------------------------

std::vector<RecordId> ElectricalLoadList::AllIds() const {
    std::vector<RecordId> ids;
    for (const Record* record : table_->AllRecords()) ids.push_back(record->Id());
    return ids;
}

std::vector<RecordId> ElectricalLoadList::SelectionOrCurrent(
    const std::vector<RecordId>& selection) const {
    // A non-empty selection is used as given. Otherwise the current record alone is used, or no
    // ids when there is no current record.
    if (!selection.empty()) return selection;
    if (const auto current = table_->CurrentId()) return {*current};
    return {};
}

bool ElectricalLoadList::ForEachRecord(const std::vector<RecordId>& ids,
                                       const std::function<void(RecordEdit&, int)>& body) {
    // An empty id list succeeds with nothing done and no progress bar.
    if (ids.empty()) return true;
    // An open edit is posted first, so the bulk step starts in browse state. A failed post stops
    // the command.
    if (!PostPending()) return false;
    // One step of the table: rows keep their places while they change, a kept sort is
    // applied once after.
    ProgressStart(static_cast<int>(ids.size()));
    const bool ok = RunBulk([&] {
        table_->ModifyRecords(ids, [&](RecordEdit& record, std::size_t i) {
            body(record, static_cast<int>(i));
            // Progress reports the records done, 1 to n, each after its body has returned.
            ProgressStep(static_cast<int>(i + 1));
        });
    });
    // Finish runs even when the step failed, so the bar is hidden either way.
    ProgressFinish();
    return ok;
}

// Whole-list rewrites (re-voltaging, balancing): one bulk change of every record in list
// order. `change` edits one record; the derivation runs on every record it wrote to, as a
// post would run it. Records keep their ids; the current record stays current.
bool ElectricalLoadList::RewriteAll(const std::function<void(RecordEdit&, int)>& change) {
    return ForEachRecord(AllIds(), change);
}

// --- system -------------------------------------------------------------------------------

double ElectricalLoadList::LastVoltage(LoadListSystem system) const {
    return lastVoltage_[SlotOf(system)];
}

void ElectricalLoadList::SetLastVoltage(LoadListSystem system, double volts) {
    lastVoltage_[SlotOf(system)] = volts;
}

void ElectricalLoadList::RB_ThreePhaseClick(LoadListSystem system) {
    system_ = system;
    const bool three = system == LoadListSystem::ThreePhase;
    const std::string fallback =
        std::to_string(three ? kDefaultThreePhaseVolts : kDefaultSinglePhaseVolts);
    const double remembered = LastVoltage(system);
    // Example: switching to three-phase with nothing remembered gives "208", and a remembered 415
    // gives "415".
    std::string text = remembered > 0 ? ShortestForm(remembered) : fallback;
    // A remembered value that the voltage reader refuses falls back to the mode's default.
    if (!ReadSystemVoltageText(text)) text = fallback;
    // A mode switch is not user typing, so the first record's VoltagePhasePhase is left alone.
    EditVoltagePhasePhaseChange(text, false);
}

void ElectricalLoadList::EditVoltagePhasePhaseChange(std::string_view text, bool userTyping) {
    if (const auto volts = ReadSystemVoltageText(text)) {
        voltages_.phaseToPhase = *volts;
        voltageText_ = std::string(text);
    } else {
        // An unreadable text resets to 208 in either mode, and the box text follows it.
        voltages_.phaseToPhase = kDefaultThreePhaseVolts;
        voltageText_ = std::to_string(kDefaultThreePhaseVolts);
    }
    // The phase-to-neutral voltage is derived from the system and the phase-to-phase voltage.
    voltages_.phaseNeutral = VoltagePhaseNeutralFor(system_, voltages_.phaseToPhase);
    PostPending();

    // These are copied to locals, so every record gets the voltages in force when the change
    // began.
    const int vpp = voltages_.phaseToPhase;
    const int vpn = voltages_.phaseNeutral;
    RewriteAll([&](RecordEdit& record, int index) {
        // Only while the user types does the first record in list order store the new system
        // voltage.
        if (userTyping && index == 0)
            record.SetValue(fVoltagePhasePhase_, static_cast<double>(vpp));
        // A device on the neutral keeps the phase-to-neutral voltage. Its connection is
        // asked as well as its neutral current: a device of 0 W carries no neutral current
        // and would otherwise be moved onto two phases.
        const bool onNeutral =
            NumberAt(record, fAmpN_) != 0 || IsNeutralConnection(TextAt(record, fUsedPhase_));
        record.SetValue(fVoltage_, static_cast<double>(onNeutral ? vpn : vpp));
    });
    // The remembered voltage is parsed from the kept text. After an unreadable entry, the mode
    // remembers 208.
    lastVoltage_[SlotOf(system_)] = ParseFloatText(voltageText_);
    // The totals are refreshed once here, after the whole rewrite.
    RefreshTotals();
}

std::array<std::string, 2> ElectricalLoadList::WorkingVoltageChoices() const {
    return {ShortestForm(RoundWorkingVoltage(voltages_.phaseToPhase)),
            ShortestForm(RoundWorkingVoltage(voltages_.phaseNeutral))};
}

std::string ElectricalLoadList::ChangeVoltageCaption(bool phaseToPhase) const {
    const int volts = phaseToPhase ? voltages_.phaseToPhase : voltages_.phaseNeutral;
    return "Change Voltage for " + ShortestForm(volts) + " volt";
}

// --- report description ------------------------------------------------------------------

void ElectricalLoadList::SetReportDescription(std::string text, bool userTyping) {
    reportDescription_ = std::move(text);
    // The description is always kept in memory. It reaches the first record only while the user
    // types and the list has records.
    if (!userTyping || table_->IsEmpty()) return;
    try {
        if (!PostPending()) return;
        // An Abort from the post or the store is swallowed; its message was already shown and the
        // description stays in memory.
        GuardedStoreInFirstRecord({{fReportName_, reportDescription_}});
    } catch (const Abort&) {
    }
}

}  // namespace quillux::engine
