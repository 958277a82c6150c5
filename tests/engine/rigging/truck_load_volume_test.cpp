/*
 * Tests the truck load calculator. TableGetData turns one road-case row into volume and weight,
 * GaugePercent and GaugeLevelOf fill the gauge, the unit captions depend on the unit system, and
 * TruckLoadVolume keeps a list table with totals, clear-line and file round trips. RoadCases
 * builds a one-row road-case table that RC_AddClick copies from. Posting an edited Qty or Height
 * recomputes that row, and Totals sums all rows into texts. The last test checks ListWindowSlots:
 * panel height and how stored window geometry is restored and kept.
 */
#include "engine/rigging/truck_load_volume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/rigging/list_window_slots.h"
#include "engine/table/list_kinds.h"

namespace quillux::engine {
namespace {

// Keeps every message text in order and answers Ok, so tests can assert that no message was shown,
// or exactly one.
class RecordingMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string& text,
                              MessageButtons) override {
        texts.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
};

// Imperial rows take inches and give cubic feet: 4 x 48 x 24 x 30 = 138240, divided by 1728, gives
// 80. Metric rows take centimetres and give cubic metres: 2 x 120 x 60 x 80 = 1152000, divided by
// 1000000, gives 1.152. Volume keeps 3 decimals, so 1000/1728 = 0.5787 gives 0.579. Total weight
// is quantity times weight kept to 1 decimal, so 3 x 12.345 = 37.035 gives 37.0.
TEST(TableGetData, RowVolumeAndWeight) {
    struct Case {
        const char* name;
        TruckUnits units;
        TruckRowInput row;
        double volume, weight;
    } cases[] = {
        {"48 x 24 x 30 in, 150 lbs, qty 4",
         TruckUnits::Imperial,
         {4, 48, 24, 30, 150},
         80.0,
         600.0},
        {"120 x 60 x 80 cm, qty 2", TruckUnits::Metric, {2, 120, 60, 80, 35}, 1.152, 70.0},
        {"volume kept to 3 decimals", TruckUnits::Imperial, {1, 10, 10, 10, 0}, 0.579, 0.0},
        {"weight kept to 1 decimal", TruckUnits::Metric, {3, 0, 0, 0, 12.345}, 0.0, 37.0},
        {"weight rounding up", TruckUnits::Metric, {1, 0, 0, 0, 12.36}, 0.0, 12.4},
        {"an empty row", TruckUnits::Metric, {}, 0.0, 0.0},
        {"the same numbers read as metric", TruckUnits::Metric, {4, 48, 24, 30, 150}, 0.138, 600.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TruckRowResult result = TableGetData(c.row, c.units);
        EXPECT_DOUBLE_EQ(result.volume, c.volume);
        EXPECT_DOUBLE_EQ(result.totalWeight, c.weight);
    }
}

// The percent is total over truck volume times 100, rounded half to even, so 80/1280 = 6.25 gives
// 6, and it is capped at 100. A truck volume of 0 returns the previous value unchanged, and an
// infinite truck gives 0. The level is blue up to 80, yellow from 81, orange from 90 and red at
// 100.
TEST(GaugePercent, RoundingClampAndNoTruck) {
    struct Case {
        const char* name;
        double total, truck;
        int previous, percent;
        GaugeLevel level;
    } cases[] = {
        {"80 of 1280 cubic feet", 80, 1280, 0, 6, GaugeLevel::Blue},
        {"6.5 goes to the even 6", 6.5, 100, 0, 6, GaugeLevel::Blue},
        {"7.5 goes to the even 8", 7.5, 100, 0, 8, GaugeLevel::Blue},
        {"80 is still blue", 80, 100, 0, 80, GaugeLevel::Blue},
        {"past 80 is yellow", 81, 100, 0, 81, GaugeLevel::Yellow},
        {"89 is yellow", 89, 100, 0, 89, GaugeLevel::Yellow},
        {"90 is orange", 90, 100, 0, 90, GaugeLevel::Orange},
        {"99 is orange", 99.4, 100, 0, 99, GaugeLevel::Orange},
        {"100 is red", 100, 100, 0, 100, GaugeLevel::Red},
        {"a fuller truck shows 100", 250, 100, 0, 100, GaugeLevel::Red},
        {"no truck keeps the previous value", 50, 0, 42, 42, GaugeLevel::Blue},
        {"an empty list in no truck", 0, 0, 7, 7, GaugeLevel::Blue},
        {"empty list", 0, 1280, 30, 0, GaugeLevel::Blue},
        {"endless truck", 1, std::numeric_limits<double>::infinity(), 5, 0, GaugeLevel::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int percent = GaugePercent(c.total, c.truck, c.previous);
        EXPECT_EQ(percent, c.percent);
        EXPECT_EQ(GaugeLevelOf(percent), c.level);
    }
}

// Only 1 selects imperial; both 0 and 2 give metric. TruckVolumeOf multiplies the three truck
// sizes: 20 x 8 x 8 = 1280.
TEST(UnitTextsOf, CaptionsFollowTheUnitSystem) {
    EXPECT_EQ(TruckUnitsOf(1), TruckUnits::Imperial);
    EXPECT_EQ(TruckUnitsOf(0), TruckUnits::Metric);
    EXPECT_EQ(TruckUnitsOf(2), TruckUnits::Metric);
    const TruckUnitTexts& imperial = UnitTextsOf(TruckUnits::Imperial);
    EXPECT_STREQ(imperial.databaseUnit, "Inch/lbs");
    EXPECT_STREQ(imperial.truckLength, "Length (foot)");
    EXPECT_STREQ(imperial.volumeTitle, "Total (Cubic foot)");
    EXPECT_STREQ(imperial.weightTitle, "Total Weight (lbs)");
    const TruckUnitTexts& metric = UnitTextsOf(TruckUnits::Metric);
    EXPECT_STREQ(metric.databaseUnit, "Cm/Kg");
    EXPECT_STREQ(metric.truckHeight, "Height (meter)");
    EXPECT_STREQ(metric.volumeTitle, "Total(Cubic meter)");
    EXPECT_STREQ(metric.volumeUnit, "Cubic meter");
    EXPECT_STREQ(metric.dimensionUnit, "cm");
    EXPECT_DOUBLE_EQ(TruckVolumeOf(20, 8, 8), 1280);
}

// Height 30.456 has more decimals than the list keeps, so adding this case shows whether the value
// passes through its editing text.
std::unique_ptr<Table> RoadCases() {
    auto cases = MakeTable(TableKind::RoadCase, "TableRoadCase");
    cases->Append();
    cases->SetValue("No", std::string("RC-1"));
    cases->SetValue("Name", std::string("Moving head case"));
    cases->SetValue("Length", 48.0);
    cases->SetValue("Width", 24.0);
    cases->SetValue("Height", 30.456);
    cases->SetValue("Weight", 150.0);
    cases->Post();
    return cases;
}

// The add copies the current road case with Qty 1 and a null Description, and Height arrives as
// 30.46. Setting Qty to 4 and Height to 30 and posting makes the row equal the first imperial case
// of TableGetData: 80 cubic feet and 600 lbs.
TEST(TruckLoadVolume, AddTakesEditingTextsAndTotalsSum) {
    RecordingMessenger messenger;
    TruckLoadVolume list(messenger);
    list.SetUnits(TruckUnits::Imperial);
    auto cases = RoadCases();
    ASSERT_TRUE(list.RC_AddClick(*cases));
    Table& t = list.List();
    EXPECT_EQ(t.AsInteger("Qty"), 1);
    EXPECT_EQ(t.AsString("No"), "RC-1");
    EXPECT_DOUBLE_EQ(t.AsFloat("Height"), 30.46);  // its editing text "30.46"
    EXPECT_TRUE(t.IsNullField("Description"));
    t.SetValue("Qty", Value{std::int32_t{4}});
    t.SetValue("Height", 30.0);
    t.Post();
    EXPECT_DOUBLE_EQ(t.AsFloat("TotalVolume"), 80.0);
    EXPECT_DOUBLE_EQ(t.AsFloat("TotalWeight"), 600.0);

    ASSERT_TRUE(list.AppendEmptyRow());  // an empty row adds nothing to any sum
    // Totals are texts: quantity as a whole number, weight and volume with two decimals.
    const TruckTotals totals = list.Totals();
    EXPECT_EQ(totals.quantityText, "4");
    EXPECT_EQ(totals.weightText, "600.00");
    EXPECT_EQ(totals.volumeText, "80.00");

    // The same numbers recomputed in metric.
    list.SetUnits(TruckUnits::Metric);
    // Recalculating for new units must leave the modified flag as it was. The 80 cubic-foot row
    // now gives 0.138 cubic metres, shown as 0.14.
    const bool modified = list.TableModified();
    list.TableTruckLoadCalculate();
    EXPECT_EQ(list.TableModified(), modified);
    EXPECT_EQ(list.Totals().volumeText, "0.14");
    EXPECT_TRUE(messenger.texts.empty());
}

// The save clears the modified flag, and the flag is still clear once both rows are cleared. A
// third clear on the empty list fails with the only message in the block.
TEST(TruckLoadVolume, ClearLineAndFiles) {
    RecordingMessenger messenger;
    const auto folder = std::filesystem::temp_directory_path() / "truck_load_volume_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "tour.TLL").string();
    auto cases = RoadCases();
    {
        TruckLoadVolume list(messenger);
        list.SetUnits(TruckUnits::Metric);
        list.RC_AddClick(*cases);
        list.RC_AddClick(*cases);
        list.SetReportDescription("Tour 2026");
        ASSERT_TRUE(list.SaveListFile(path));
        EXPECT_FALSE(list.TableModified());
        ASSERT_TRUE(list.RC_ClearLineClick());
        ASSERT_TRUE(list.RC_ClearLineClick());
        EXPECT_FALSE(list.TableModified());
        EXPECT_FALSE(list.RC_ClearLineClick());
        ASSERT_EQ(messenger.texts.size(), 1u);
        EXPECT_EQ(messenger.texts[0], "List already empty");
    }
    // The first list ends with its block, and a second list reopens the file. The file still holds
    // both rows and the description, because the clears were never saved, and a freshly opened
    // list is unmodified.
    TruckLoadVolume reopened(messenger);
    reopened.SetUnits(TruckUnits::Metric);
    ASSERT_TRUE(reopened.OpenListFile(path));
    EXPECT_EQ(reopened.ReportDescription(), "Tour 2026");
    EXPECT_EQ(reopened.List().RecordCount(), 2);
    EXPECT_EQ(reopened.Totals().quantityText, "2");
    EXPECT_FALSE(reopened.TableModified());
    std::filesystem::remove_all(folder);
}

// A requested panel height below 57 gives 76, and from 57 up it is kept. RestoreGeometry rejects
// height 150, width 400, negative top and left, and state 2. It takes 151, 401, 0, 0 and state 1,
// reading state 1 as maximised. When the last StoreGeometry argument is 1, the stored height and
// width stay 500 and 700 instead of the current 900 and 1600, and the state becomes 1.
TEST(ListWindowSlots, PanelHeightAndGeometry) {
    EXPECT_EQ(ListPanelHeightOf(0), 76);
    EXPECT_EQ(ListPanelHeightOf(56), 76);
    EXPECT_EQ(ListPanelHeightOf(57), 57);
    EXPECT_EQ(ListPanelHeightOf(300), 300);
    const RestoredGeometry none = RestoreGeometry({150, 400, -1, -5, 2});
    EXPECT_FALSE(none.height || none.width || none.top || none.left || none.maximised);
    const RestoredGeometry all = RestoreGeometry({151, 401, 0, 0, 1});
    EXPECT_EQ(all.height, 151);
    EXPECT_EQ(all.width, 401);
    EXPECT_EQ(all.top, 0);
    EXPECT_TRUE(all.maximised);
    const WindowGeometrySlots kept = StoreGeometry({500, 700, 1, 2, 0}, 900, 1600, 0, 0, 1);
    EXPECT_EQ(kept.height, 500);
    EXPECT_EQ(kept.width, 700);
    EXPECT_EQ(kept.state, 1);
}

}  // namespace
}  // namespace quillux::engine
