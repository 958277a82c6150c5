/*
 * Checks RecordClipboard: Copy takes the current record of a table, and PasteAppend appends it to
 * another table, placing values by field position. A value that the target field cannot hold is
 * left out, and the target table fills in its own derived fields. The clipboard keeps its record
 * after pasting.
 */
#include "engine/refdata/record_clipboard.h"

#include <gtest/gtest.h>

#include "engine/refdata/fixture_fields.h"
#include "engine/table/list_kinds.h"

namespace quillux::engine {
namespace {

// Fixture tables get their calculated fields here, so derived values such as WeightLbs exist after
// a paste.
std::unique_ptr<Table> Fixtures(const char* name) {
    auto table = MakeTable(TableKind::Fixture, name);
    table->SetCalcFields(MakeFixtureCalcFields(*table));
    return table;
}

// The field names must match the table's exactly, including the double blank in the DMX channel
// name.
void AddFixture(Table& table, const std::string& name, double weight, bool dip) {
    table.Append();
    table.SetValue("FixtureName", name);
    table.SetValue("Weight", weight);
    table.SetValue("UseDipSwitch", dip);
    table.SetValue("Number  of DMX channel", std::int32_t(24));
    table.Post();
}

TEST(RecordClipboard, EmptyClipboardPastesNothing) {
    RecordClipboard clipboard;
    auto target = Fixtures("TableFixtureUser");
    EXPECT_TRUE(clipboard.IsEmpty());
    EXPECT_FALSE(clipboard.PasteAppend(*target));
    EXPECT_EQ(target->TotalRecordCount(), 0);
    // Copying from a table with no record fails and leaves the clipboard empty.
    EXPECT_FALSE(clipboard.Copy(*target));  // no record to copy
    EXPECT_TRUE(clipboard.IsEmpty());
}

TEST(RecordClipboard, CopiesEveryFieldByPositionAndRecomputesDerivedFields) {
    auto source = Fixtures("TableFixture");
    AddFixture(*source, "Spot", 20, true);
    RecordClipboard clipboard;
    ASSERT_TRUE(clipboard.Copy(*source));
    EXPECT_EQ(ValueToText(clipboard.At(0)), "Spot");
    auto target = Fixtures("TableFixtureUser");
    ASSERT_TRUE(clipboard.PasteAppend(*target));
    ASSERT_EQ(target->RecordCount(), 1);
    // After the paste the target is back in Browse state, so the record has been posted.
    EXPECT_EQ(target->State(), EditState::Browse);
    EXPECT_EQ(target->AsString("FixtureName"), "Spot");
    EXPECT_EQ(target->AsInteger("Number  of DMX channel"), 24);
    EXPECT_TRUE(target->AsBoolean("UseDipSwitch"));
    // WeightLbs is not copied but recomputed by the target: 20 × 2.20462262 = 44.0924524.
    EXPECT_DOUBLE_EQ(target->AsFloat("WeightLbs"), 20 * 2.20462262);
    // The clipboard keeps its record: a second paste adds a second copy.
    ASSERT_TRUE(clipboard.PasteAppend(*target));
    EXPECT_EQ(target->RecordCount(), 2);
}

TEST(RecordClipboard, ValuesAFieldCannotHoldAreLeftOut) {
    // A fixture pasted among manufacturers: texts land by position, the rest is skipped.
    auto source = Fixtures("TableFixture");
    AddFixture(*source, "Wash", 12.5, false);
    source->Edit();
    source->SetValue("Manufacturer", std::string("Acme"));
    source->SetValue("Description", std::string("Zoom wash"));
    source->Post();
    RecordClipboard clipboard;
    ASSERT_TRUE(clipboard.Copy(*source));
    auto makers = MakeTable(TableKind::Manufacturer, "TableManufacturerUser");
    ASSERT_TRUE(clipboard.PasteAppend(*makers));
    ASSERT_EQ(makers->RecordCount(), 1);
    // By position, FixtureName lands in Manufacturer, Manufacturer in Website and Description in
    // Phone, while weight and the boolean are dropped.
    EXPECT_EQ(makers->AsString("Manufacturer"), "Wash");
    EXPECT_EQ(makers->AsString("Website"), "Acme");
    EXPECT_EQ(makers->AsString("Phone"), "Zoom wash");
}

}  // namespace
}  // namespace quillux::engine
