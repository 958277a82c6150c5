/*
 * Tests DmxAddressList on its own: its modified flag, the report description held in the
 * ReportName field of the first row, adding and deleting rows, and saving and opening the
 * comma-separated list file. The fixture gives each test a fresh entry, a messenger that records
 * every message text, a list built on both, and a temporary folder removed afterwards. Tests check
 * the recorded messages, so an empty messages vector means the operation showed nothing.
 */
#include "engine/dmx/dmx_address_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/table/list_kinds.h"

namespace quillux::engine {
namespace {

// Records each message text and answers Ok, so tests can check exactly which messages the list
// showed and in what order.
class RecordingMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string& text,
                              MessageButtons) override {
        messages.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> messages;
};

class DmxAddressListTest : public ::testing::Test {
protected:
    void SetUp() override {
        entry.ShowFirstTime();
        // The random seed and the test name together give each test its own folder, which TearDown
        // removes with everything in it.
        folder = std::filesystem::temp_directory_path() /
                 ("dmx_list_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Reads one field of a row as text. RequireField turns the field name into the index that
    // ValueAt takes.
    std::string Text(int row, const char* field) const {
        const Table& table = list.TableDMX();
        return ValueToText(table.ValueAt(row, table.RequireField(field)));
    }
    void AddRows(int count) {
        // Fixture IDs id0, id1 and so on let a test tell which rows survive a delete.
        for (int i = 0; i < count; ++i)
            list.Operations().Add({"id" + std::to_string(i), i, "Spot", "Maker"});
    }
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are built in declaration order, and list takes entry and messenger by name. They
    // must stay declared above it, or the list would get objects not yet constructed.
    DmxCurrentEntry entry;
    RecordingMessenger messenger;
    DmxAddressList list{entry, messenger};
    std::filesystem::path folder;
};

TEST_F(DmxAddressListTest, EveryChangeOfDataOrCurrentRowSetsTableModified) {
    EXPECT_FALSE(list.TableModified());
    AddRows(2);
    EXPECT_TRUE(list.TableModified());
    // The flag is cleared between steps so that each check sees only the effect of the single
    // action before it.
    list.SetTableModified(false);
    list.TableDMX().First();
    EXPECT_TRUE(list.TableModified()) << "a move of the current row counts";
    list.SetTableModified(false);
    // Renumbering every row through AutoChannel is a change of data and must set the flag as well.
    list.Operations().AutoChannel(DmxListOperations::AllRows(list.TableDMX()), 1, 1);
    EXPECT_TRUE(list.TableModified());
}

TEST_F(DmxAddressListTest, TypedDescriptionOnAnEmptyListCreatesARowHoldingOnlyIt) {
    // With true the description counts as typed by the user. On an empty list that creates a first
    // row to hold it.
    list.SetReportDescription("Main rig", true);
    ASSERT_EQ(list.TableDMX().RecordCount(), 1);
    EXPECT_EQ(Text(0, "ReportName"), "Main rig");
    // Only ReportName is filled in the new row; the fixture fields stay empty text.
    EXPECT_EQ(Text(0, "Fixture ID"), "");
    EXPECT_EQ(Text(0, "Port"), "");
    // Further typing edits the same first row.
    list.SetReportDescription("Main rig 2", true);
    ASSERT_EQ(list.TableDMX().RecordCount(), 1);
    EXPECT_EQ(Text(0, "ReportName"), "Main rig 2");
}

TEST_F(DmxAddressListTest, DescriptionSetByTheProgramStoresNothing) {
    // With false the description is only shown: ReportDescription returns it while the table stays
    // empty.
    list.SetReportDescription("Shown only", false);
    EXPECT_TRUE(list.TableDMX().IsEmpty());
    EXPECT_EQ(list.ReportDescription(), "Shown only");
}

TEST_F(DmxAddressListTest, ApplyChangesOnAnEmptyListAddsTheEntryAsTheFirstRow) {
    // With 16 channels per fixture the first row's range is "1 to 16".
    entry.SetChannelsPerFixture(16);
    // The entry values come in the same order AddRows uses: ID, a number, fixture name,
    // manufacturer.
    list.ApplyChanges({"0001", 5, "Wash", "Maker"});
    EXPECT_TRUE(messenger.messages.empty());
    ASSERT_EQ(list.TableDMX().RecordCount(), 1);
    EXPECT_EQ(Text(0, "Fixture ID"), "0001");
    EXPECT_EQ(Text(0, "Address Range"), "1 to 16");
    // With a row it writes over the current row.
    list.ApplyChanges({"0002", 6, "Wash", "Maker"});
    ASSERT_EQ(list.TableDMX().RecordCount(), 1);
    EXPECT_EQ(Text(0, "Fixture ID"), "0002");
}

TEST_F(DmxAddressListTest, SingleDeleteGivesTheFirstRowTheDescriptionAndAnEmptiedListIsUnmodified) {
    AddRows(2);
    list.SetReportDescription("Truss 1", true);
    list.TableDMX().First();
    ASSERT_TRUE(list.TableModified());
    // Returns false here because one row remains. The next call empties the list and returns true,
    // and the last one returns true on a list that is already empty.
    EXPECT_FALSE(list.DeleteCurrentRow());
    // The deleted first row held the description, so it moves to the remaining row, the one with
    // ID id1.
    EXPECT_EQ(Text(0, "ReportName"), "Truss 1");
    EXPECT_EQ(Text(0, "Fixture ID"), "id1");
    EXPECT_TRUE(list.TableModified());
    EXPECT_TRUE(list.DeleteCurrentRow());
    // A list emptied by deleting counts as unmodified; only the third call, on an empty list,
    // shows a message.
    EXPECT_FALSE(list.TableModified());
    EXPECT_TRUE(messenger.messages.empty());
    EXPECT_TRUE(list.DeleteCurrentRow());
    EXPECT_EQ(messenger.messages, std::vector<std::string>{"List already empty"});
}

TEST_F(DmxAddressListTest, DeleteSelectedKeepsTheCurrentRowAndTheDescription) {
    AddRows(4);
    list.SetReportDescription("Desc", true);
    Table& table = list.TableDMX();
    // AllRows gives the record ids in list order, so all[2] is the third row. Deleting all[0]
    // removes the row that held the description.
    const std::vector<RecordId> all = DmxListOperations::AllRows(table);
    table.MoveToId(all[2]);
    list.DeleteSelected({all[0], all[3]});
    ASSERT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.CurrentId(), all[2]);
    // The current row stays on the same record, and the description moves to the new first row.
    EXPECT_EQ(Text(0, "ReportName"), "Desc");
}

TEST_F(DmxAddressListTest, ClearListEmptiesListAndDescription) {
    AddRows(3);
    list.SetReportDescription("Desc", true);
    list.ClearList();
    EXPECT_TRUE(list.TableDMX().IsEmpty());
    // Clearing also drops the description and leaves nothing marked as unsaved.
    EXPECT_EQ(list.ReportDescription(), "");
    EXPECT_FALSE(list.TableModified());
}

TEST_F(DmxAddressListTest, ListFileRoundTripAppendsAndBringsBackTheDescription) {
    entry.SetChannelsPerFixture(24);
    entry.PickFixture(24, true, true);
    // Adds 22 fixtures of 24 channels; the 23 rows after opening are these plus the kept row.
    list.Operations().AddMultiple({"", 1, "Mac Aura", "Martin"}, 22, 1, 1, 1);
    list.SetReportDescription("Front truss, universe 1", false);
    list.StoreReportDescription();
    const std::filesystem::path path = folder / "rig.QXX";
    ASSERT_TRUE(list.SaveListFile(path.string()));
    const std::string text = FileText(path);
    // The first line holds the quoted field names, each followed by a comma (the last one too),
    // and ends with "\r\n".
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "\"Fixture ID\",\"Fixture name\",\"Manufacturer\",\"Channel Per Fixture\","
              "\"Channel\",\"Virtual Address\",\"Port\",\"Fixture Address\",\"Address Range\","
              "\"DIP Switch Setting\",\"AddressMinusOne\",\"ReportName\",\"UseDipSwitch\","
              "\"DipSwitchOffset\",");

    DmxCurrentEntry otherEntry;
    DmxAddressList other(otherEntry, messenger);
    // Giving the list a row before opening shows that opening appends to what is there instead of
    // replacing it.
    other.Operations().Add({"keep", 1, "Old", "Old"});
    ASSERT_TRUE(other.OpenListFile(path.string()));
    const Table& a = list.TableDMX();
    const Table& b = other.TableDMX();
    ASSERT_EQ(b.RecordCount(), 23) << "opening appends";
    // Each saved row must come back in full one row further down, below the kept row.
    for (int row = 0; row < a.RecordCount(); ++row)
        for (int field = 0; field < a.FieldCount(); ++field)
            EXPECT_EQ(ValueToText(a.ValueAt(row, field)), ValueToText(b.ValueAt(row + 1, field)))
                << row << " " << a.Field(field).name;
    // Row 22 is the 22nd fixture: 1 + 21 × 24 = 505, and 505 + 23 = 528 passes 512, so it moved to
    // port 2. The 21st fixture ends at 504 and stays on port 1.
    EXPECT_EQ(ValueToText(b.ValueAt(22, b.RequireField("Port"))), "2");
    // The description is read from the first row, which is now the kept row with an empty
    // ReportName.
    EXPECT_EQ(other.ReportDescription(), "") << "the kept row is first";
    EXPECT_EQ(b.CurrentRow(), 0);
    EXPECT_FALSE(other.TableModified());

    DmxCurrentEntry thirdEntry;
    DmxAddressList third(thirdEntry, messenger);
    // On an empty list the saved first row becomes the first row again, so the stored description
    // comes back.
    ASSERT_TRUE(third.OpenListFile(path.string()));
    EXPECT_EQ(third.ReportDescription(), "Front truss, universe 1");
    EXPECT_TRUE(messenger.messages.empty());
}

TEST_F(DmxAddressListTest, SaveIntoAMissingFolderSaysSo) {
    AddRows(1);
    // When the folders on the path don't exist, SaveListFile returns false and shows exactly this
    // one message.
    EXPECT_FALSE(list.SaveListFile((folder / "no" / "such" / "x.QXX").string()));
    EXPECT_EQ(messenger.messages,
              std::vector<std::string>{
                  "Cannot save the DMX List, this file must be already open by another "
                  "application"});
}

TEST_F(DmxAddressListTest, EmptyListSavesItsHeaderAndOpensEmpty) {
    // The file name is only an extension. An empty list still writes its header line, and opening
    // that file adds no rows.
    const std::filesystem::path path = folder / ".QXX";
    ASSERT_TRUE(list.SaveListFile(path.string()));
    DmxCurrentEntry otherEntry;
    DmxAddressList other(otherEntry, messenger);
    EXPECT_TRUE(other.OpenListFile(path.string()));
    EXPECT_TRUE(other.TableDMX().IsEmpty());
}

}  // namespace
}  // namespace quillux::engine
