/*
 * Tests the fixture weight list. WeightRowTotal turns quantity and weight into kilograms and
 * pounds, WeightSums adds rows in fixed point, and WeightFootersOf turns those sums into the three
 * footer texts. WeightLoadList runs the add, copy and clear-line commands and saves and opens
 * files. Posting a row recomputes its totals, and Footers reflects the table after each command.
 * The file test also reads the saved bytes to check the quoted header line.
 */
#include "engine/rigging/weight_load_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/table/display_format.h"

namespace quillux::engine {
namespace {

// Records each text in order and answers Ok; the list tests expect it to stay empty until a
// command fails.
class RecordingMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string& text,
                              MessageButtons) override {
        texts.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
};

// Builds a fixture as the add command receives it; only the name and weight vary.
WeightFixture Fixture(const char* name, double weight) {
    WeightFixture fixture;
    fixture.name = std::string(name);
    fixture.manufacturer = std::string("Maker");
    fixture.weight = weight;
    return fixture;
}

// Kilograms are quantity times weight, and pounds are kilograms times 2.20462262. The 0.## pattern
// shows up to two decimals and drops trailing zeros, so 50 kg shows as 50, and its 110.2311 pounds
// show as 110.23.
TEST(WeightRowTotal, TotalsInKilogramsAndPounds) {
    struct Case {
        const char* name;
        double quantity, weight, kilograms;
        const char* kgShown;
        const char* lbsShown;
    } cases[] = {
        {"four of 12.5 kg", 4, 12.5, 50, "50 Kg", "110.23 Lbs"},
        {"one of 0.5 kg", 1, 0.5, 0.5, "0.5 Kg", "1.1 Lbs"},
        {"empty row", 0, 0, 0, "0 Kg", "0 Lbs"},
        {"ten of 31.75 kg", 10, 31.75, 317.5, "317.5 Kg", "699.97 Lbs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WeightRowTotals totals = WeightRowTotal(c.quantity, c.weight);
        EXPECT_DOUBLE_EQ(totals.kilograms, c.kilograms);
        EXPECT_DOUBLE_EQ(totals.pounds, c.kilograms * 2.20462262);
        EXPECT_EQ(FormatDisplayPattern(totals.kilograms, "0.##' Kg'"), c.kgShown);
        EXPECT_EQ(FormatDisplayPattern(totals.pounds, "0.##' Lbs'"), c.lbsShown);
    }
}

// Footers round to one decimal and drop a leading zero, so 0.5 kg shows as .5, 12.0 as 12 and
// 12.34 as 12.3. An empty list leaves the number out, leaving two spaces between Total: and the
// unit.
TEST(WeightFootersOf, FooterTexts) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> rows;  // quantity, kilograms
        WeightFooters footers;
    } cases[] = {
        {"empty list: the words with two blanks",
         {},
         {"Qty of Device(s): 0", "Total:  Kg", "Total:  Lbs"}},
        {"4 x 12.5", {{4, 12.5}}, {"Qty of Device(s): 4", "Total: 50 Kg", "Total: 110.2 Lbs"}},
        {"12.0 kg shows no decimal",
         {{1, 12.0}},
         {"Qty of Device(s): 1", "Total: 12 Kg", "Total: 26.5 Lbs"}},
        {"half a kilogram has no leading zero",
         {{1, 0.5}},
         {"Qty of Device(s): 1", "Total: .5 Kg", "Total: 1.1 Lbs"}},
        {"12.34 kg rounds to one decimal",
         {{1, 12.34}},
         {"Qty of Device(s): 1", "Total: 12.3 Kg", "Total: 27.2 Lbs"}},
        {"two rows of one",
         {{1, 20}, {1, 20}},
         {"Qty of Device(s): 2", "Total: 40 Kg", "Total: 88.2 Lbs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeightSums sums;
        for (const auto& [quantity, kilograms] : c.rows) {
            const WeightRowTotals totals = WeightRowTotal(quantity, kilograms);
            sums.Add(quantity, totals.kilograms, totals.pounds);
        }
        EXPECT_EQ(WeightFootersOf(sums), c.footers);
    }
}

// Adding 0.1 ten thousand times in doubles would not land on 1000; sums kept in whole
// ten-thousandths come out exact. ToTenThousandths rounds to the nearest (1.23456 gives 12346),
// keeps the sign and turns NaN into 0.
TEST(WeightSums, FixedPointSumsDoNotDrift) {
    WeightSums sums;
    for (int i = 0; i < 10000; ++i) sums.Add(1, 0.1, 0.0001);
    EXPECT_EQ(sums.Kilograms(), 1000.0);
    EXPECT_EQ(sums.Pounds(), 1.0);
    EXPECT_EQ(sums.Quantity(), 10000.0);
    EXPECT_EQ(WeightSums::ToTenThousandths(1.23456), 12346);
    EXPECT_EQ(WeightSums::ToTenThousandths(-2.5), -25000);
    EXPECT_EQ(WeightSums::ToTenThousandths(std::nan("")), 0);
}

TEST(WeightLoadList, CommandsAndFooters) {
    RecordingMessenger messenger;
    WeightLoadList list(messenger);
    EXPECT_EQ(list.Footers().quantity, "Qty of Device(s): 0");

    ASSERT_TRUE(list.WeightL_AddClick(Fixture("Spot", 12.5)));
    ASSERT_TRUE(list.WeightL_AddClick(Fixture("Spot", 12.5)));
    EXPECT_EQ(list.TableWeightL().RecordCount(), 2);
    EXPECT_EQ(list.TableWeightL().AsInteger("Number of Fixture"), 1);
    EXPECT_EQ(list.Footers().quantity, "Qty of Device(s): 2");
    EXPECT_TRUE(list.Modified());

    // The current row goes to 4, and posting recomputes its total to 50 kg; the footer adds the
    // other row's 12.5 to give 62.5.
    list.TableWeightL().SetValue("Number of Fixture", Value{std::int32_t{4}});
    list.TableWeightL().Post();
    EXPECT_DOUBLE_EQ(list.TableWeightL().AsFloat("TotalWeightKg"), 50);
    EXPECT_EQ(list.Footers().kilograms, "Total: 62.5 Kg");

    // The copy duplicates the current row with its quantity of 4, taking the quantity footer from
    // 5 to 9.
    ASSERT_TRUE(list.CopyRecord1Click());
    EXPECT_EQ(list.TableWeightL().RecordCount(), 3);
    EXPECT_EQ(list.Footers().quantity, "Qty of Device(s): 9");

    list.SetReportDescription("Front truss");
    // After a clear the current row is 0, and it carries the report description set just before.
    ASSERT_TRUE(list.WeightL_ClearLineClick());
    EXPECT_EQ(list.TableWeightL().CurrentRow(), 0);
    EXPECT_EQ(list.TableWeightL().AsString("ReportName"), "Front truss");
    // Clearing down to an empty list returns the footers to their blank form without any message;
    // only a clear on the already-empty list reports.
    ASSERT_TRUE(list.WeightL_ClearLineClick());
    ASSERT_TRUE(list.WeightL_ClearLineClick());
    EXPECT_TRUE(list.TableWeightL().IsEmpty());
    EXPECT_EQ(list.Footers(), (WeightFooters{"Qty of Device(s): 0", "Total:  Kg", "Total:  Lbs"}));
    EXPECT_TRUE(messenger.texts.empty());
    EXPECT_FALSE(list.WeightL_ClearLineClick());
    ASSERT_EQ(messenger.texts.size(), 1u);
    EXPECT_EQ(messenger.texts[0], "List already empty");
}

// The names hold a comma, quotes and a percent sign. The first line of the file, up to its
// carriage return, must be the quoted column header with a trailing comma. The reopened list must
// hold both rows, the description and an unmodified state, and 7.25 + 3 = 10.25 kg shows as 10.3.
TEST(WeightLoadList, FileRoundTripKeepsRowsAndDescription) {
    RecordingMessenger messenger;
    const auto folder = std::filesystem::temp_directory_path() / "weight_load_list_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "truss.QXW").string();
    {
        WeightLoadList list(messenger);
        list.WeightL_AddClick(Fixture("Wash, \"big\"", 7.25));
        list.WeightL_AddClick(Fixture("Profile 50%", 3));
        list.SetReportDescription("Truss 1");
        ASSERT_TRUE(list.SaveListFile(path));
        EXPECT_FALSE(list.Modified());
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(
        text.str().substr(0, text.str().find('\r')),
        "\"Number of Fixture\",\"FixtureName\",\"Manufacturer\",\"Weight\",\"TotalWeightLbs\","
        "\"TotalWeightKg\",\"ReportName\",");

    WeightLoadList reopened(messenger);
    ASSERT_TRUE(reopened.OpenListFile(path));
    EXPECT_FALSE(reopened.Modified());
    EXPECT_EQ(reopened.ReportDescription(), "Truss 1");
    ASSERT_EQ(reopened.TableWeightL().RecordCount(), 2);
    EXPECT_EQ(reopened.TableWeightL().AsString("FixtureName"), "Wash, \"big\"");
    EXPECT_EQ(reopened.Footers().kilograms, "Total: 10.3 Kg");
    EXPECT_TRUE(messenger.texts.empty());

    // A save into a folder that does not exist fails with the list's own message.
    EXPECT_FALSE(reopened.SaveListFile((folder / "missing" / "x.QXW").string()));
    ASSERT_EQ(messenger.texts.size(), 1u);
    EXPECT_EQ(messenger.texts[0], WeightLoadList::kCannotSaveMessage);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillux::engine
