/*
 * Keeps the weight load list: each row's total in kilograms and pounds from its fixture count and
 * unit weight, the integer sums behind the footers, and the commands and files that work on its
 * table. The constructor looks up the column indexes once, hooks Calculate into the table so each
 * posted row is computed, and lets every table notification, of any kind, set modified_. Commands
 * post any open edit through PostPending first; Fail cancels the edit, shows the error and throws
 * Abort, which the commands turn into false. WeightSums adds values as signed 64-bit counts of
 * ten-thousandths that saturate at the limits.
 */
#include "engine/rigging/weight_load_list.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/common/list_file_text.h"
#include "engine/number/format_float_value.h"
#include "engine/table/display_format.h"
#include "engine/table/first_record.h"
#include "engine/table/list_kinds.h"

namespace quillux::engine {

namespace {

// Reads a cell as a number: a double as it is, a 32-bit integer widened, and an empty cell, a text
// or anything else as 0, so an empty count or weight gives totals of 0.
double NumberOf(const Value& value) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return *whole;
    return 0;
}

std::string TextOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

}  // namespace

// Pounds are derived from the kilogram total, not from the unit weight: 4 fixtures of 12.5 kg give
// 50 kg, then 50 × kPoundsPerKilogram pounds.
WeightRowTotals WeightRowTotal(double quantity, double weightKilograms) {
    WeightRowTotals totals;
    totals.kilograms = quantity * weightKilograms;
    totals.pounds = totals.kilograms * kPoundsPerKilogram;
    return totals;
}

// Example: 2.34567 scales to 23456.7 and rounds to 23457; NaN counts as 0.
std::int64_t WeightSums::ToTenThousandths(double value) {
    if (std::isnan(value)) return 0;
    const double scaled = std::nearbyint(value * 10000.0);
    // The clamp sits just under the largest signed 64-bit value, so the cast below always stays
    // within range.
    constexpr double kLimit = 9.2e18;
    if (scaled >= kLimit) return static_cast<std::int64_t>(kLimit);
    if (scaled <= -kLimit) return static_cast<std::int64_t>(-kLimit);
    return static_cast<std::int64_t>(scaled);
}

void WeightSums::AddTo(std::int64_t& sum, double value) {
    const std::int64_t part = ToTenThousandths(value);
    std::int64_t result = 0;
    // On overflow the sum saturates toward the sign of the added part instead of wrapping, so a
    // huge total sticks at the maximum or minimum.
    if (__builtin_add_overflow(sum, part, &result)) {
        result = part > 0 ? std::numeric_limits<std::int64_t>::max()
                          : std::numeric_limits<std::int64_t>::min();
    }
    sum = result;
}

void WeightSums::Add(double quantity, double kilograms, double pounds) {
    AddTo(quantity_, quantity);
    AddTo(kilograms_, kilograms);
    AddTo(pounds_, pounds);
}

// All three footers are formatted from the integer sums with the caller's decimal separator.
WeightFooters WeightFootersOf(const WeightSums& sums, std::string_view decimalSeparator) {
    WeightFooters footers;
    footers.quantity =
        "Qty of Device(s): " +
        FormatFloatValue(sums.Quantity(), FloatFormat::General, 15, 0, decimalSeparator);
    footers.kilograms =
        FormatDisplayPattern(sums.Kilograms(), "'Total: '#.#' Kg'", decimalSeparator);
    footers.pounds = FormatDisplayPattern(sums.Pounds(), "'Total: '#.#' Lbs'", decimalSeparator);
    return footers;
}

WeightLoadList::WeightLoadList(Messenger& messenger)
    : messenger_(messenger), table_(MakeTable(TableKind::Weight, kTableName)) {
    const Table& t = *table_;
    fQuantity_ = t.RequireField("Number of Fixture");
    fName_ = t.RequireField("FixtureName");
    fManufacturer_ = t.RequireField("Manufacturer");
    fWeight_ = t.RequireField("Weight");
    fTotalLbs_ = t.RequireField("TotalWeightLbs");
    fTotalKg_ = t.RequireField("TotalWeightKg");
    fReportName_ = t.RequireField("ReportName");
    table_->SetCalcFields([this](Table&, Record& record) { Calculate(record); });
    // Any notification, moves and state changes included, marks the list modified.
    table_->Subscribe([this](const TableChange&) { modified_ = true; });
}

WeightLoadList::~WeightLoadList() = default;

void WeightLoadList::Calculate(Record& record) const {
    const WeightRowTotals totals =
        WeightRowTotal(NumberOf(record[static_cast<std::size_t>(fQuantity_)]),
                       NumberOf(record[static_cast<std::size_t>(fWeight_)]));
    record[static_cast<std::size_t>(fTotalKg_)] = totals.kilograms;
    record[static_cast<std::size_t>(fTotalLbs_)] = totals.pounds;
}

// Each row adds its count and its stored totals; an empty cell adds 0.
WeightSums WeightLoadList::Sums() const {
    WeightSums sums;
    for (int row = 0; row < table_->RecordCount(); ++row) {
        sums.Add(NumberOf(table_->ValueAt(row, fQuantity_)),
                 NumberOf(table_->ValueAt(row, fTotalKg_)),
                 NumberOf(table_->ValueAt(row, fTotalLbs_)));
    }
    return sums;
}

std::string WeightLoadList::PostErrorText(std::string_view error) {
    return std::string(kUnexpectedErrorMessage) + kTableName + "\n" + std::string(error);
}

// Cancels an open edit so the table is back in browse mode, reports the error, then throws Abort;
// callers catch Abort as "already reported" and return false without a second message.
void WeightLoadList::Fail(const std::exception& error) {
    if (table_->State() != EditState::Browse) table_->Cancel();
    messenger_.Error(PostErrorText(error.what()));
    throw Abort{};
}

void WeightLoadList::GuardedPost() {
    try {
        table_->Post();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

// Posts an edit left open, for example by a cell being typed in, so each command starts from
// browse mode; false when that post failed and was reported.
bool WeightLoadList::PostPending() {
    if (table_->State() == EditState::Browse) return true;
    try {
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

void WeightLoadList::SetReportDescription(std::string text, bool userTyping) {
    reportDescription_ = std::move(text);
    // Only typing in the box reaches the table; a description set by the window is just kept for
    // the next save or clear.
    if (!userTyping || table_->IsEmpty()) return;
    try {
        if (!PostPending()) return;
        StoreInFirstRecord(*table_, {{fReportName_, reportDescription_}});
    } catch (const Abort&) {
    } catch (const std::exception& error) {
        // A failure while storing goes through Fail, which also cancels an open edit; the Abort it
        // throws ends here, since this method returns nothing.
        try {
            Fail(error);
        } catch (const Abort&) {
        }
    }
}

std::optional<WeightFixture> WeightLoadList::FixtureFromCurrent(const Table& fixtures) {
    // No current fixture gives no fixture, so the window has nothing to add.
    if (fixtures.CurrentRow() < 0) return std::nullopt;
    WeightFixture fixture;
    fixture.name = fixtures.GetValue("FixtureName");
    fixture.manufacturer = fixtures.GetValue("Manufacturer");
    fixture.weight = fixtures.GetValue("Weight");
    return fixture;
}

bool WeightLoadList::WeightL_AddClick(const WeightFixture& fixture) {
    if (!PostPending()) return false;
    try {
        try {
            table_->Append();
            // A new row starts with quantity 1; its totals come from Calculate when GuardedPost
            // posts it.
            table_->SetValue(fQuantity_, std::int32_t{1});
            table_->SetValue(fName_, fixture.name);
            table_->SetValue(fManufacturer_, fixture.manufacturer);
            table_->SetValue(fWeight_, fixture.weight);
        } catch (const std::exception& error) {
            // A failure while filling the new row cancels it and reports it; the Abort skips the
            // post.
            Fail(error);
        }
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

bool WeightLoadList::AppendEmptyRow() {
    if (!PostPending()) return false;
    try {
        table_->Append();
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

bool WeightLoadList::CopyRecord1Click() {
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
            Fail(error);
        }
        GuardedPost();
    } catch (const Abort&) {
        return false;
    }
    return true;
}

bool WeightLoadList::DeleteRecord1Click() {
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

bool WeightLoadList::WeightL_ClearLineClick() {
    if (table_->IsEmpty()) {
        messenger_.Error(kListAlreadyEmptyMessage);
        return false;
    }
    if (!DeleteRecord1Click()) return false;
    // Deleting the last row leaves no first row to update; modified_ was already set by the
    // deletion.
    if (table_->IsEmpty()) return true;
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

void WeightLoadList::ClearList() {
    if (table_->State() != EditState::Browse) table_->Cancel();
    table_->Clear();
    reportDescription_.clear();
    modified_ = false;
}

void WeightLoadList::PrepareFirstRecordForSave() {
    if (table_->IsEmpty()) return;
    if (!PostPending()) return;
    try {
        StoreInFirstRecord(*table_, {{fReportName_, reportDescription_}});
    } catch (const std::exception& error) {
        messenger_.Error(PostErrorText(error.what()));
    }
}

std::string WeightLoadList::ListFileText() const {
    // The callback puts the description into the first record of the written text, leaving the
    // table's own first row untouched.
    return engine::ListFileText(*table_, [this](Record& first) {
        first[static_cast<std::size_t>(fReportName_)] = reportDescription_;
    });
}

bool WeightLoadList::SaveListFile(const std::string& path) {
    // A failure while storing the description is reported, but the save still goes ahead with the
    // rows as they are.
    PrepareFirstRecordForSave();
    try {
        SaveTableToFile(*table_, std::filesystem::path(path), TableFileFormat::Table);
    } catch (const std::exception&) {
        // Any save error is shown as the fixed "Cannot save" text, and modified_ keeps its value.
        messenger_.Error(kCannotSaveMessage);
        return false;
    }
    modified_ = false;
    return true;
}

bool WeightLoadList::ExportListFile(const std::string& path) {
    // An open edit is posted first so the export holds it; a refused post stops the export.
    if (!PostPending()) return false;
    try {
        SaveTableToFile(*table_, std::filesystem::path(path), TableFileFormat::Export);
    } catch (const std::exception& error) {
        // Unlike a save, an export failure shows the error's own message.
        messenger_.Error(error.what());
        return false;
    }
    return true;
}

bool WeightLoadList::OpenListFile(const std::string& path) {
    // An open edit is discarded, not posted, before the file's rows are appended.
    if (table_->State() != EditState::Browse) table_->Cancel();
    const bool wasModified = modified_;
    const TableReadResult read =
        LoadTableFromFile(*table_, std::filesystem::path(path), ListOwnFields(TableKind::Weight));
    if (!read.complete) messenger_.Error(read.error);
    table_->First();
    reportDescription_ = table_->IsEmpty()
                             ? std::string()
                             : TextOf(table_->RecordAt(0)[static_cast<std::size_t>(fReportName_)]);
    // A file refused or read only in part leaves rows no file holds (those kept from before,
    // those read before the fault): the list stays modified if it was, or becomes so.
    modified_ = !read.complete && (wasModified || read.recordsRead > 0);
    return read.complete;
}

}  // namespace quillux::engine
