#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/common/messenger.h"
#include "engine/table/table.h"

namespace quillux::engine {

// The roadcase unit system (DatabaseRoadCaseI[1]: 1 imperial, any other value metric). Cases
// are measured in inches and pounds or centimetres and kilograms, trucks in feet or metres.
enum class TruckUnits { Imperial, Metric };
inline TruckUnits TruckUnitsOf(int databaseRoadCaseUnit) {
    return databaseRoadCaseUnit == 1 ? TruckUnits::Imperial : TruckUnits::Metric;
}

// Cubic feet in one cubic inch, as the list has always used it (1/1728 cut to ten digits).
inline constexpr double kCubicFeetPerCubicInch = 0.0005787037;
inline constexpr double kCubicCentimetresPerCubicMetre = 1000000.0;

// Every caption that follows the unit system.
struct TruckUnitTexts {
    const char* databaseUnit;  // "Inch/lbs" / "Cm/Kg"
    const char* truckLength;   // "Length (foot)" / "Length (meter)"
    const char* truckWidth;    // "Width (foot)" / "Width (meter)"
    const char* truckHeight;   // "Height (foot)" / "Height (meter)"
    const char* volumeUnit;    // "Cubic feet" / "Cubic meter"
    const char* weightUnit;    // "Lbs" / "Kg"
    const char*
        volumeTitle;  // list column "TotalVolume": "Total (Cubic foot)" / "Total(Cubic meter)"
    const char*
        weightTitle;  // list column "TotalWeight": "Total Weight (lbs)" / "Total Weight (Kg)"
    const char* dimensionUnit;  // report, under the case dimensions: "Inch" / "cm"
};
const TruckUnitTexts& UnitTextsOf(TruckUnits units);

// The truck's cargo volume: length × height × width.
double TruckVolumeOf(double length, double width, double height);

// One list row as the list computes it (`TableGetData`).
struct TruckRowInput {
    double quantity = 0;  // "Qty"; 0 when empty
    double length = 0, width = 0, height = 0, weight = 0;
};
struct TruckRowResult {
    double volume = 0;       // "TotalVolume", rounded to 3 decimals
    double totalWeight = 0;  // "TotalWeight", rounded to 1 decimal
};
TruckRowResult TableGetData(const TruckRowInput& row, TruckUnits units);

// The totals under the list (the 20 ms totals pass).
struct TruckTotals {
    long long quantity = 0;
    double weight = 0;
    double volume = 0;
    std::string quantityText;  // the quantity as an integer
    std::string weightText;    // FormatFloatValue fixed, precision 6, 2 decimals
    std::string volumeText;
};

// The gauge position: total volume / truck volume × 100, rounded half to even and held within
// 0..100; with no truck volume (0, or nothing to divide by) the gauge keeps `previous`.
int GaugePercent(double totalVolume, double truckVolume, int previous);

enum class GaugeLevel { Blue, Yellow, Orange, Red };
// Blue up to 80, yellow above 80, orange from 90, red from 100.
GaugeLevel GaugeLevelOf(int percent);

// The truck load list: its own list table (named `TableRoadCase` like the roadcase
// reference table, which is another table), the row computation, the totals and every
// command. The window asks its questions and opens its dialogs; the list does the work.
class TruckLoadVolume {
public:
    static constexpr const char* kTableName = "TableRoadCase";
    static constexpr const char* kUnexpectedErrorMessage =
        "An Unexpected error occured in the Truck Load list Database ";
    static constexpr const char* kListAlreadyEmptyMessage = "List already empty";
    static constexpr const char* kCannotSaveMessage =
        "Cannot save the Truck Load List, this file must be already open by another application";

    explicit TruckLoadVolume(Messenger& messenger);
    ~TruckLoadVolume();
    TruckLoadVolume(const TruckLoadVolume&) = delete;
    TruckLoadVolume& operator=(const TruckLoadVolume&) = delete;

    Table& List() { return *table_; }
    const Table& List() const { return *table_; }

    // The unit system rows are computed in; set by the window at each activation.
    TruckUnits Units() const { return units_; }
    void SetUnits(TruckUnits units) { units_ = units; }

    // `TableModified`: the list changed since the last open, save or clear.
    bool TableModified() const { return tableModified_; }
    void SetTableModified(bool modified) { tableModified_ = modified; }

    const std::string& ReportDescription() const { return reportDescription_; }
    void SetReportDescription(std::string text, bool userTyping = false);

    // Totals over every row as stored. An empty value adds nothing.
    TruckTotals Totals() const;

    // --- commands ---------------------------------------------------------------------
    // `RC_AddClick`: a row with quantity 1 and the current roadcase's fields taken as their
    // editing text. Errors while appending are ignored (false). The window then recalculates.
    bool RC_AddClick(const Table& roadCases);
    bool AppendEmptyRow();
    bool CopyRecord1Click();
    bool DeleteRecord1Click();
    // `RC_ClearLineClick`: "List already empty" on an empty list; otherwise deletes the current
    // row; an emptied list clears `TableModified`; then the first row gets the description.
    bool RC_ClearLineClick();
    void ClearList();
    // `TableTruckLoadCalculate`: every row recomputed and posted, in one batch.
    void TableTruckLoadCalculate();

    // --- files ------------------------------------------------------------------------
    void PrepareFirstRecordForSave();
    bool SaveListFile(const std::string& path);
    // The text SaveListFile would write now, taken without touching the table (no move, no
    // post) and without clearing the modified flag.
    std::string ListFileText() const;
    // Appends the rows of a list file, moves to the first row and takes its description;
    // clears `TableModified`. The window then recalculates.
    bool OpenListFile(const std::string& path);

    static std::string PostErrorText(std::string_view error);

private:
    class Abort {};

    void Calculate(Record& record) const;
    void Fail(const std::exception& error);
    void GuardedPost();
    bool PostPending();

    Messenger& messenger_;
    std::unique_ptr<Table> table_;
    TruckUnits units_ = TruckUnits::Metric;
    int fQty_ = 0, fNo_ = 0, fName_ = 0, fDescription_ = 0;
    int fLength_ = 0, fWidth_ = 0, fHeight_ = 0, fWeight_ = 0;
    int fTotalVolume_ = 0, fTotalWeight_ = 0, fReportName_ = 0;
    bool tableModified_ = false;
    std::string reportDescription_;
};

}  // namespace quillux::engine
