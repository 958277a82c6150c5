#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/common/messenger.h"
#include "engine/refdata/fixture_fields.h"
#include "engine/table/table.h"
#include "engine/table/table_file.h"

namespace quillux::engine {

// kPoundsPerKilogram: the one the fixture tables' "WeightLbs" uses, for "TotalWeightLbs" too.

// Totals of one list row: "TotalWeightKg" = quantity × weight, "TotalWeightLbs" = that
// × 2.20462262.
struct WeightRowTotals {
    double kilograms = 0;
    double pounds = 0;
};
WeightRowTotals WeightRowTotal(double quantity, double weightKilograms);

// Sums of the list columns, kept in whole ten-thousandths (four decimals) so that they do not
// depend on the order of the rows and never drift.
class WeightSums {
public:
    void Add(double quantity, double kilograms, double pounds);
    double Quantity() const { return ToDouble(quantity_); }
    double Kilograms() const { return ToDouble(kilograms_); }
    double Pounds() const { return ToDouble(pounds_); }

    // A value in ten-thousandths, half to even; NaN counts as 0 and huge values saturate.
    static std::int64_t ToTenThousandths(double value);

private:
    static double ToDouble(std::int64_t tenThousandths) {
        return static_cast<double>(tenThousandths) / 10000.0;
    }
    static void AddTo(std::int64_t& sum, double value);

    std::int64_t quantity_ = 0;
    std::int64_t kilograms_ = 0;
    std::int64_t pounds_ = 0;
};

// The three footer texts under "FixtureName", "TotalWeightKg" and "TotalWeightLbs". All three
// are empty after "Clear List" until the footer is refreshed again.
struct WeightFooters {
    std::string quantity;
    std::string kilograms;
    std::string pounds;

    bool operator==(const WeightFooters&) const = default;
};
// "Qty of Device(s): " + the count; "Total: #.# Kg" and "Total: #.# Lbs" ("#.#": one decimal
// at most, no digit forced, so 0 leaves "Total:  Kg" with two blanks).
WeightFooters WeightFootersOf(const WeightSums& sums, std::string_view decimalSeparator = ".");

// The fixture a row is added from (the merged fixture table's current record).
struct WeightFixture {
    Value name;          // "FixtureName" as stored (null stays null)
    Value manufacturer;  // "Manufacturer"
    Value weight;        // "Weight", kilograms
};

// The weight load list: the list table `TableWeightL` with its row totals, the modified flag,
// the report description and every command of the list. The window asks its questions and
// opens its dialogs; the list does the work and reports table failures through the messenger.
class WeightLoadList {
public:
    static constexpr const char* kTableName = "TableWeightL";
    static constexpr const char* kUnexpectedErrorMessage =
        "An Unexpected error occured in the Weight Load list Database ";
    static constexpr const char* kListAlreadyEmptyMessage = "List already empty";
    static constexpr const char* kCannotSaveMessage =
        "Cannot save the Weight Load List, this file must be already open by another "
        "application";

    explicit WeightLoadList(Messenger& messenger);
    ~WeightLoadList();
    WeightLoadList(const WeightLoadList&) = delete;
    WeightLoadList& operator=(const WeightLoadList&) = delete;

    Table& TableWeightL() { return *table_; }
    const Table& TableWeightL() const { return *table_; }

    // Set by every change of the list's data or current row; cleared by open, save and clear.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    const std::string& ReportDescription() const { return reportDescription_; }
    // The description box changed. While the user types in it (`userTyping`), the text goes
    // into "ReportName" of the first row (nothing happens on an empty list).
    void SetReportDescription(std::string text, bool userTyping = false);

    // The sums over every row as they stand, and their footer texts.
    WeightSums Sums() const;
    WeightFooters Footers(std::string_view decimalSeparator = ".") const {
        return WeightFootersOf(Sums(), decimalSeparator);
    }

    // --- commands ---------------------------------------------------------------------
    // `WeightL_AddClick`: a row with quantity 1 and the fixture's name, maker and weight.
    bool WeightL_AddClick(const WeightFixture& fixture);
    // The current record of a fixture table; nullopt when it shows none.
    static std::optional<WeightFixture> FixtureFromCurrent(const Table& fixtures);
    // A row typed by hand starts as an empty stored row (click in the empty list).
    bool AppendEmptyRow();
    // `CopyRecord1Click`: a new row holding a copy of every column of the current row.
    bool CopyRecord1Click();
    // `DeleteRecord1Click`: deletes the current row (nothing on an empty list).
    bool DeleteRecord1Click();
    // `WeightL_ClearLineClick`: "List already empty" on an empty list; otherwise deletes the
    // current row, moves to the first row and gives it the description when it differs.
    bool WeightL_ClearLineClick();
    // Empties the list and the description; clears the modified flag (the window asks first).
    void ClearList();

    // --- files ------------------------------------------------------------------------
    // Writes the description into the first row's "ReportName"; the current row stays.
    void PrepareFirstRecordForSave();
    // Writes the list in the table file format; on failure shows the "Cannot save" error and
    // returns false (the modified flag stays).
    bool SaveListFile(const std::string& path);
    // The text SaveListFile would write now, taken without touching the table (no move, no
    // post) and without clearing the modified flag.
    std::string ListFileText() const;
    // Appends the rows of a list file (the window has asked whether to clear first), moves
    // to the first row and takes its description; clears the modified flag. False when the
    // file did not load whole (its message is shown; the rows before the fault stay).
    bool OpenListFile(const std::string& path);
    // The list in the export format; false (and the table's message) on failure.
    bool ExportListFile(const std::string& path);

    // The `PostError` message for a failed table step.
    static std::string PostErrorText(std::string_view error);

private:
    class Abort {};

    void Calculate(Record& record) const;
    void Fail(const std::exception& error);
    void GuardedPost();
    bool PostPending();

    Messenger& messenger_;
    std::unique_ptr<Table> table_;
    int fQuantity_ = 0, fName_ = 0, fManufacturer_ = 0, fWeight_ = 0;
    int fTotalLbs_ = 0, fTotalKg_ = 0, fReportName_ = 0;
    bool modified_ = false;
    std::string reportDescription_;
};

}  // namespace quillux::engine
