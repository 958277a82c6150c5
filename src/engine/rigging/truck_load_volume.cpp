/*
 * Computes and keeps the truck load list: each row's total volume and weight from its quantity,
 * case dimensions and unit weight, the totals and gauge shown under it, and the commands and files
 * that work on its table. The constructor looks up every column index once and hooks Calculate
 * into the table, so each posted row is computed; a subscription sets tableModified_ for changes
 * to data. Commands first post any open edit through PostPending; a failure on the way goes
 * through Fail, which cancels the edit, shows the error and throws Abort for the command to turn
 * into false.
 */
#include "engine/rigging/truck_load_volume.h"

#include <cmath>
#include <filesystem>

#include "engine/common/list_file_text.h"
#include "engine/number/format_float_value.h"
#include "engine/number/number_text.h"
#include "engine/table/display_format.h"
#include "engine/table/first_record.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"

namespace quillux::engine {

namespace {

// Reads a cell as a number: a double as it is, a 32-bit integer widened, and an empty cell, a text
// or any other kind as 0, so a missing input makes that row's totals 0.
double NumberOf(const Value& value) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return *whole;
    return 0;
}

// A text cell as it is, any other kind as an empty string; used to compare the first row's
// ReportName with the description.
std::string TextOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

// A value written with FormatFloatValue (fixed, precision 15) and read back: what the list
// stores is what it would show with that many decimals.
double RoundedThroughText(double value, int decimals) {
    // Infinity and NaN skip the text round trip and come back unchanged.
    if (!std::isfinite(value)) return value;
    return ParseFloatText(FormatFloatValue(value, FloatFormat::Fixed, 15, decimals));
}

constexpr TruckUnitTexts kImperialTexts{
    "Inch/lbs", "Length (foot)",      "Width (foot)",       "Height (foot)", "Cubic feet",
    "Lbs",      "Total (Cubic foot)", "Total Weight (lbs)", "Inch",
};
constexpr TruckUnitTexts kMetricTexts{
    "Cm/Kg",
    "Length (meter)",
    "Width (meter)",
    "Height (meter)",
    "Cubic meter",
    "Kg",
    "Total(Cubic meter)",
    "Total Weight (Kg)",
    "cm",
};

}  // namespace

// Any value other than Imperial selects the metric captions.
const TruckUnitTexts& UnitTextsOf(TruckUnits units) {
    return units == TruckUnits::Imperial ? kImperialTexts : kMetricTexts;
}

double TruckVolumeOf(double length, double width, double height) { return length * height * width; }

TruckRowResult TableGetData(const TruckRowInput& row, TruckUnits units) {
    // The case volume stays in the case units (cubic inches or cubic centimetres) until the branch
    // below converts it.
    const double caseVolume = row.length * row.height * row.width;
    const double totalWeight = row.quantity * row.weight;
    // Metric example: a 120 × 60 × 80 cm case gives 576000 cm³; with quantity 2 that is 576000 /
    // 1000000 × 2 = 1.152 cubic metres.
    const double totalVolume = units == TruckUnits::Imperial
                                   ? kCubicFeetPerCubicInch * caseVolume * row.quantity
                                   : caseVolume / kCubicCentimetresPerCubicMetre * row.quantity;
    TruckRowResult result;
    // Imperial example: 48 × 24 × 30 in = 34560 in³, times 0.0005787037 gives 19.99999987, which
    // rounding to 3 decimals turns into 20.000, absorbing the shortened constant.
    result.volume = RoundedThroughText(totalVolume, 3);
    result.totalWeight = RoundedThroughText(totalWeight, 1);
    return result;
}

int GaugePercent(double totalVolume, double truckVolume, int previous) {
    // A zero or NaN truck volume leaves the gauge where it was rather than dividing by it.
    if (truckVolume == 0 || std::isnan(truckVolume)) return previous;
    // Example: 12 cubic metres loaded in a 15 cubic metre truck gives 80.0, so 80.
    const double percent = totalVolume / truckVolume * 100.0;
    if (std::isnan(percent)) return previous;
    // Below 0 gives 0 and 100 or more gives 100, infinite results included, so the gauge never
    // leaves 0..100.
    if (percent <= 0) return 0;
    if (percent >= 100) return 100;
    // The default rounding mode sends halves to the even neighbour: 6.5 gives 6, 7.5 gives 8.
    return static_cast<int>(std::nearbyint(percent));
}

// The bands are tested from the top: 100 gives red, 90 to 99 orange, 81 to 89 yellow, and 80
// itself still blue because that test is strictly greater.
GaugeLevel GaugeLevelOf(int percent) {
    if (percent >= 100) return GaugeLevel::Red;
    if (percent >= 90) return GaugeLevel::Orange;
    if (percent > 80) return GaugeLevel::Yellow;
    return GaugeLevel::Blue;
}

TruckLoadVolume::TruckLoadVolume(Messenger& messenger)
    : messenger_(messenger), table_(MakeTable(TableKind::Truck, kTableName)) {
    const Table& t = *table_;
    // Column indexes are resolved once here; every later read and write uses these indexes, not
    // the names.
    fQty_ = t.RequireField("Qty");
    fNo_ = t.RequireField("No");
    fName_ = t.RequireField("Name");
    fDescription_ = t.RequireField("Description");
    fLength_ = t.RequireField("Length");
    fWidth_ = t.RequireField("Width");
    fHeight_ = t.RequireField("Height");
    fWeight_ = t.RequireField("Weight");
    fTotalVolume_ = t.RequireField("TotalVolume");
    fTotalWeight_ = t.RequireField("TotalWeight");
    fReportName_ = t.RequireField("ReportName");
    // Every stored row is computed as it is posted, the first one typed by hand included.
    table_->SetCalcFields([this](Table&, Record& record) { Calculate(record); });
    table_->Subscribe([this](const TableChange& change) {
        // Moving, sorting and opening an edit change nothing the list would save.
        if (change.kind != ChangeKind::CurrentMoved && change.kind != ChangeKind::StateChanged &&
            change.kind != ChangeKind::LayoutChanged)
            tableModified_ = true;
    });
}

TruckLoadVolume::~TruckLoadVolume() = default;

// Rows are computed in the current units_, so after SetUnits the stored totals only follow once
// each row is posted again, as TableTruckLoadCalculate does for all of them.
void TruckLoadVolume::Calculate(Record& record) const {
    TruckRowInput input;
    input.quantity = NumberOf(record[static_cast<std::size_t>(fQty_)]);
    input.length = NumberOf(record[static_cast<std::size_t>(fLength_)]);
    input.width = NumberOf(record[static_cast<std::size_t>(fWidth_)]);
    input.height = NumberOf(record[static_cast<std::size_t>(fHeight_)]);
    input.weight = NumberOf(record[static_cast<std::size_t>(fWeight_)]);
    const TruckRowResult result = TableGetData(input, units_);
    record[static_cast<std::size_t>(fTotalVolume_)] = result.volume;
    record[static_cast<std::size_t>(fTotalWeight_)] = result.totalWeight;
}

TruckTotals TruckLoadVolume::Totals() const {
    TruckTotals totals;
    for (int row = 0; row < table_->RecordCount(); ++row) {
        const Value& quantity = table_->ValueAt(row, fQty_);
        // Only 32-bit integer quantities are counted; a Qty held as a double or left empty adds
        // nothing to the count, though that row's total weight and volume still add.
        if (const auto* whole = std::get_if<std::int32_t>(&quantity)) totals.quantity += *whole;
        totals.weight += NumberOf(table_->ValueAt(row, fTotalWeight_));
        totals.volume += NumberOf(table_->ValueAt(row, fTotalVolume_));
    }
    totals.quantityText = std::to_string(totals.quantity);
    totals.weightText = FormatFloatValue(totals.weight, FloatFormat::Fixed, 6, 2);
    totals.volumeText = FormatFloatValue(totals.volume, FloatFormat::Fixed, 6, 2);
    return totals;
}

std::string TruckLoadVolume::PostErrorText(std::string_view error) {
    return std::string(kUnexpectedErrorMessage) + kTableName + "\n" + std::string(error);
}

// Cancels an open edit so the table is back in browse mode, reports the error, then throws Abort;
// callers catch Abort as "already reported" and return false without a second message.
void TruckLoadVolume::Fail(const std::exception& error) {
    if (table_->State() != EditState::Browse) table_->Cancel();
    messenger_.Error(PostErrorText(error.what()));
    throw Abort{};
}

void TruckLoadVolume::GuardedPost() {
    try {
        table_->Post();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

// Posts an edit left open, for example by a cell being typed in, so each command starts from
// browse mode; false when that post failed and was reported.
bool TruckLoadVolume::PostPending() {
    if (table_->State() == EditState::Browse) return true;
    try {
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

void TruckLoadVolume::SetReportDescription(std::string text, bool userTyping) {
    reportDescription_ = std::move(text);
    // Only typing in the box reaches the table; a description set by the window, for example after
    // opening a file, is just kept for the next save or clear.
    if (!userTyping || table_->IsEmpty()) return;
    if (!PostPending()) return;
    try {
        StoreInFirstRecord(*table_, {{fReportName_, reportDescription_}});
    } catch (const std::exception& error) {
        messenger_.Error(PostErrorText(error.what()));
    }
}

bool TruckLoadVolume::RC_AddClick(const Table& roadCases) {
    // Nothing is added when the roadcase table has no current row.
    if (roadCases.CurrentRow() < 0) return false;
    if (!PostPending()) return false;
    try {
        table_->Append();
        // A new row starts with quantity 1; its totals come from Calculate when it is posted.
        table_->SetValue(fQty_, std::int32_t{1});
        // Each field as its editing text (no display formatting), read back as the list's
        // own type: a dimension of 48.456 arrives as 48.46, an empty one stays empty.
        for (const char* name :
             {"No", "Name", "Description", "Length", "Width", "Height", "Weight"}) {
            const int source = roadCases.FieldIndex(name);
            const int target = table_->RequireField(name);
            // A column the roadcase table lacks is skipped, and that cell stays as Append left it.
            if (source < 0) continue;
            const std::string text = EditText(roadCases.Field(source), roadCases.GetValue(source));
            if (table_->Field(target).type == FieldType::Double) {
                if (text.empty()) {
                    table_->SetValue(target, Value{});
                } else {
                    table_->SetValue(target, ParseFloatText(text));
                }
            } else {
                table_->SetValue(target, text.empty() ? Value{} : Value{text});
            }
        }
        table_->Post();
    } catch (const std::exception&) {
        // Any error while appending cancels the new row and gives false with no message.
        if (table_->State() != EditState::Browse) table_->Cancel();
        return false;
    }
    return true;
}

bool TruckLoadVolume::AppendEmptyRow() {
    if (!PostPending()) return false;
    try {
        table_->Append();
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

bool TruckLoadVolume::CopyRecord1Click() {
    if (table_->CurrentRow() < 0) return false;
    if (!PostPending()) return false;
    // The current values are copied into a vector of their own before Append moves the table to
    // the new row.
    const auto current = table_->RecordAt(table_->CurrentRow()).Values();
    const std::vector<Value> values(current.begin(), current.end());
    try {
        TableUpdate batch(*table_);
        try {
            table_->Append();
            for (std::size_t field = 0; field < values.size(); ++field) {
                table_->SetValue(static_cast<int>(field), values[field]);
            }
        } catch (const std::exception& error) {
            // An error while filling the copy cancels it, reports it and ends the command through
            // Abort.
            Fail(error);
        }
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

bool TruckLoadVolume::DeleteRecord1Click() {
    if (table_->IsEmpty()) return false;
    // An open edit is discarded, not posted, before the current row is deleted.
    if (table_->State() != EditState::Browse) table_->Cancel();
    try {
        table_->Delete();
    } catch (const std::exception& error) {
        messenger_.Error(PostErrorText(error.what()));
        return false;
    }
    return true;
}

bool TruckLoadVolume::RC_ClearLineClick() {
    if (table_->IsEmpty()) {
        messenger_.Error(kListAlreadyEmptyMessage);
        return false;
    }
    if (!DeleteRecord1Click()) return false;
    // Deleting the last row leaves nothing unsaved, so the flag is cleared and there is no first
    // row to update.
    if (table_->IsEmpty()) {
        tableModified_ = false;
        return true;
    }
    table_->First();
    // The first row is edited and posted only when its ReportName differs from the description, so
    // an unchanged row is left alone.
    if (TextOf(table_->RecordAt(0)[static_cast<std::size_t>(fReportName_)]) != reportDescription_) {
        try {
            table_->Edit();
            table_->SetValue(fReportName_, reportDescription_);
            GuardedPost();
        } catch (const Abort&) {
            return false;
        } catch (const std::exception& error) {
            messenger_.Error(PostErrorText(error.what()));
            return false;
        }
    }
    return true;
}

void TruckLoadVolume::ClearList() {
    if (table_->State() != EditState::Browse) table_->Cancel();
    table_->Clear();
    reportDescription_.clear();
    tableModified_ = false;
}

// Calculation starts only once an open edit has posted; a refused post leaves every row as it was.
void TruckLoadVolume::TableTruckLoadCalculate() {
    if (!PostPending()) return;
    // Recomputing changes no input of the user's: the modified flag stays as it was.
    const bool modified = tableModified_;
    // The current row is remembered by its id, not its position, because Refresh may reorder a
    // sorted list.
    const std::optional<RecordId> current = table_->CurrentId();
    {
        TableUpdate batch(*table_);
        table_->RecalculateAll();
        table_->Refresh();  // a list sorted on a total keeps its order
    }
    // When there was no current row, the table stays wherever the refresh left it.
    if (current) table_->MoveToId(*current);
    tableModified_ = modified;
}

void TruckLoadVolume::PrepareFirstRecordForSave() {
    // An empty list has no first row to hold the description.
    if (table_->IsEmpty()) return;
    if (!PostPending()) return;
    try {
        StoreInFirstRecord(*table_, {{fReportName_, reportDescription_}});
    } catch (const std::exception& error) {
        messenger_.Error(PostErrorText(error.what()));
    }
}

// The callback puts the description into the first record of the written text, leaving the table's
// own first row untouched.
std::string TruckLoadVolume::ListFileText() const {
    return engine::ListFileText(*table_, [this](Record& first) {
        first[static_cast<std::size_t>(fReportName_)] = reportDescription_;
    });
}

bool TruckLoadVolume::SaveListFile(const std::string& path) {
    // A failure while storing the description is reported, but the save still goes ahead with the
    // rows as they are.
    PrepareFirstRecordForSave();
    try {
        SaveTableToFile(*table_, std::filesystem::path(path), TableFileFormat::Table);
    } catch (const std::exception&) {
        // Any save error is shown as the fixed "Cannot save" text, not the exception's own
        // message, and tableModified_ keeps its value.
        messenger_.Error(kCannotSaveMessage);
        return false;
    }
    tableModified_ = false;
    return true;
}

bool TruckLoadVolume::OpenListFile(const std::string& path) {
    // An open edit is discarded, not posted, before the file's rows are appended.
    if (table_->State() != EditState::Browse) table_->Cancel();
    const bool wasModified = tableModified_;
    const TableReadResult read =
        LoadTableFromFile(*table_, std::filesystem::path(path), ListOwnFields(TableKind::Truck));
    // A partial read is reported, but the rows it did read stay, and the list still moves to its
    // first row.
    if (!read.complete) messenger_.Error(read.error);
    table_->First();
    reportDescription_ = table_->IsEmpty()
                             ? std::string()
                             : TextOf(table_->RecordAt(0)[static_cast<std::size_t>(fReportName_)]);
    // A file refused or read only in part leaves rows no file holds (those kept from before,
    // those read before the fault): the list stays modified if it was, or becomes so.
    tableModified_ = !read.complete && (wasModified || read.recordsRead > 0);
    return read.complete;
}

}  // namespace quillux::engine
