/*
 * Tests the rigging-point pieces: NumberShownIn reading the figure out of a result text, RigPixels
 * rounding, PlanRigDrawing turning bridle lengths into pixel points, and RiggingPointList keeping
 * result rows in a table. The list is driven only through its click handlers. Each test then
 * checks the table row, the Modified flag and the messages a RecordingMessenger captures. Shown
 * builds one full set of result values; add copies them into a new row, get copies them over the
 * current row, and send hands values back. The file test saves, reopens into a second list and
 * compares every field of every row.
 */
#include "engine/rigging/rigging_point_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/rigging/rig_drawing.h"

namespace quillux::engine {
namespace {

// Records each message text in the order it is shown and answers every one with Ok, so a test can
// check both whether a message appeared and which text it had.
class RecordingMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string& text,
                              MessageButtons) override {
        texts.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
};

// Builds one complete set of results; load becomes the text of both leg loads and weight is stored
// as a number, so tests vary only the fields they check. The three byte vectors only need to be
// non-empty so that the file test has blob columns to compare.
RiggingPointValues Shown(const char* load, double weight) {
    RiggingPointValues v;
    v.lookingBridle = true;
    v.ax = 20;
    v.ay = v.by = 30;
    v.ax1 = 10;
    v.legA = v.legB = 31.62;
    v.weight = weight;
    v.heightAvailable = "30.0";
    v.bx1 = "10.00";
    v.angle = "36.9\u00B0";
    v.angleA = v.angleB = "18.4\u00B0";
    v.la = v.lb = load;
    v.lax = v.lbx = "166.7";
    v.lay = v.lby = "500.0";
    v.rigValue = {'B', 'M', 1, 2, 3};
    v.rigLoad = {'B', 'M', 4};
    v.rigDrawing = {0xFF, 0xD8, 0, 0xFF, 0xD9};
    return v;
}

// A text with no number, such as N/A or an empty string, gives 0. A trailing degree sign is
// ignored, and the separator argument lets a comma act as the decimal point, so 166,7 gives 166.7.
TEST(NumberShownIn, ReadsTheFigureOfAResultText) {
    struct Case {
        const char* name;
        const char* text;
        const char* separator;
        double number;
    } cases[] = {
        {"one decimal", "527.0", ".", 527.0},
        {"two decimals", "10.00", ".", 10.0},
        {"not available", "N/A", ".", 0},
        {"empty", "", ".", 0},
        {"angle with its sign", "36.9\u00B0", ".", 36.9},
        {"regional comma", "166,7", ",", 166.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(NumberShownIn(c.text, c.separator), c.number);
    }
}

// Exact halves round to the even pixel: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0 and -2.5 gives -2.
// Other values round to the nearest pixel, so 10 at a ratio of 200/30 is 66.67 and gives 67, and
// 20 is 133.33 and gives 133.
TEST(RigPixels, HalfwayGoesToTheEvenPixel) {
    struct Case {
        double value, ratio;
        int pixels;
    } cases[] = {{2.5, 1, 2},          {3.5, 1, 4},           {0.5, 1, 0},  {1.49, 1, 1},
                 {10, 200.0 / 30, 67}, {20, 200.0 / 30, 133}, {-2.5, 1, -2}};
    for (const Case& c : cases) EXPECT_EQ(RigPixels(c.value, c.ratio), c.pixels) << c.value;
}

// In the first plan the bridle is taller than it is wide, so 30 maps to 200 pixels (floor 225
// minus top 25), and a 10 length becomes the 67-pixel leg offset. Hatching follows the second
// argument.
TEST(PlanRigDrawing, ScaleAndBeamPoints) {
    BridleValues v;
    v.RigAx = 20;
    v.RigAy = 30;
    v.RigBy = 30;
    v.RigAx1 = 10;
    v.RigBx1 = 10;
    v.RigAy2 = 30;
    v.RigBy2 = 30;
    RigDrawingPlan plan = PlanRigDrawing(v, true);
    EXPECT_FALSE(plan.scaledByWidth);
    EXPECT_TRUE(plan.hatched);
    EXPECT_EQ(plan.beamA, (RigPixel{125 - 66, 25}));
    EXPECT_EQ(plan.beamB, (RigPixel{125 + 66, 25}));
    EXPECT_EQ(plan.legAEnd, (RigPixel{59 + 67, 225}));
    EXPECT_EQ(plan.legBEnd, (RigPixel{191 - 67, 225}));
    EXPECT_EQ(plan.floorY, 225);
    EXPECT_EQ(plan.axText, "20.0");

    // With ax at 60 the plan scales by width, so 60 maps to the 200 pixels from x 25 to 225. The
    // shorter ay of 20 puts beamA 33 pixels below beamB, and by of 30 puts the floor 100 pixels
    // under the top.
    v.RigAx = 60;
    v.RigAy = 20;
    plan = PlanRigDrawing(v, false);
    EXPECT_TRUE(plan.scaledByWidth);
    EXPECT_FALSE(plan.hatched);
    EXPECT_TRUE(plan.heightTextsInside);
    EXPECT_EQ(plan.beamA, (RigPixel{25, 25 + 33}));
    EXPECT_EQ(plan.beamB, (RigPixel{225, 25}));
    EXPECT_EQ(plan.floorY, 25 + 100);

    // Nothing to scale by: every length is 0 pixels.
    plan = PlanRigDrawing(BridleValues{}, false);
    EXPECT_EQ(plan.ratio, 0);
    EXPECT_EQ(plan.floorY, 25);
}

// A new list has no current row, so get fails and send returns nothing. After an add the new row
// is current. Get then overwrites it in place, which is why RecordCount stays 1 and LoadA becomes
// 0 from the N/A text.
TEST(RiggingPointList, GetAddSendAndDelete) {
    RecordingMessenger messenger;
    RiggingPointList list(messenger);
    EXPECT_FALSE(list.ButtonGetValueClick(Shown("527.0", 1000)));  // no current row
    EXPECT_FALSE(list.ButtonSendValueClick().has_value());
    EXPECT_TRUE(list.Rig_AddClick(Shown("527.0", 1000)));
    EXPECT_TRUE(list.Modified());
    const Table& t = list.TableRigging();
    EXPECT_EQ(t.AsString("Point"), "Point: ");
    EXPECT_EQ(t.AsFloat("LoadA"), 527.0);
    EXPECT_EQ(t.AsFloat("PointBx1"), 10.0);
    EXPECT_EQ(t.AsString("BridleAngle"), "36.9\u00B0");
    EXPECT_EQ(t.AsInteger("No"), 1);
    EXPECT_TRUE(list.ButtonGetValueClick(Shown("N/A", 500)));
    EXPECT_EQ(t.AsFloat("LoadA"), 0);
    EXPECT_EQ(t.AsFloat("LoadWeight"), 500);
    EXPECT_EQ(t.RecordCount(), 1);
    const std::optional<RiggingSentValues> sent = list.ButtonSendValueClick();
    ASSERT_TRUE(sent.has_value());
    EXPECT_TRUE(sent->lookingBridle);
    EXPECT_EQ(sent->weight, 500);

    // The remaining first row reads Hall after the delete even though it was added before the name
    // was set.
    list.SetReportName("Hall");
    EXPECT_TRUE(list.Rig_AddClick(Shown("1.0", 1)));
    EXPECT_TRUE(list.Rig_ClearLineClick());  // deletes the second row
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.AsString("ReportName"), "Hall");
    // Deleting the last row clears Modified. A delete on the empty list returns false and shows
    // the already-empty text, the only message recorded in this test.
    EXPECT_TRUE(list.Rig_ClearLineClick());
    EXPECT_FALSE(list.Modified());
    EXPECT_FALSE(list.Rig_ClearLineClick());
    EXPECT_EQ(messenger.texts,
              std::vector<std::string>{RiggingPointList::kListAlreadyEmptyMessage});
}

// Two rows and a report name are saved and then reopened into a second list, and each field of
// both rows must match, blob columns included.
TEST(RiggingPointList, FileKeepsEveryColumnAndAFailedSaveKeepsTheOldFile) {
    RecordingMessenger messenger;
    RiggingPointList list(messenger);
    list.Rig_AddClick(Shown("527.0", 1000));
    list.Rig_AddClick(Shown("N/A", 0));
    list.SetReportName("Arena");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "rigging_point_list_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "arena.Rig").string();
    ASSERT_TRUE(list.SaveListFile(path));
    EXPECT_FALSE(list.Modified());
    const auto size = std::filesystem::file_size(path);
    // The same list written without the save's steps gives the same file.
    const std::string copy = (folder / "copy.Rig").string();
    list.WriteListFile(copy);
    EXPECT_EQ(std::filesystem::file_size(copy), size);

    RiggingPointList other(messenger);
    ASSERT_TRUE(other.OpenListFile(path));
    EXPECT_EQ(other.ReportName(), "Arena");
    ASSERT_EQ(other.TableRigging().RecordCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int field = 0; field < list.TableRigging().FieldCount(); ++field)
            EXPECT_EQ(list.TableRigging().ValueAt(row, field),
                      other.TableRigging().ValueAt(row, field))
                << row << " " << list.TableRigging().Field(field).name;

    // The new row makes the list modified again. The save path runs through the existing file as
    // if it were a folder, so the save fails, shows kCannotSaveMessage, leaves Modified set and
    // leaves the earlier file at its old size.
    list.Rig_AddClick(Shown("1.0", 1));
    EXPECT_FALSE(list.SaveListFile((folder / "arena.Rig" / "x.Rig").string()));
    EXPECT_EQ(messenger.texts.back(), RiggingPointList::kCannotSaveMessage);
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(std::filesystem::file_size(path), size);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillux::engine
