/*
 * Tests the MVR rig path: a rig archive is read with ReadMvrArchive, filled into the DMX address,
 * electrical load and weight lists, and patched back with PatchMvrArchive or PatchMvrFile. The
 * patch tests compare the rewritten GeneralSceneDescription.xml with the original text edited by
 * hand. In that text only the address and ID texts may differ, and every other entry must keep its
 * stored bytes. QuietMessenger lets the lists run with no user present. In the round trip, the
 * links returned by FillDmxList map the edited table rows back to fixture UUIDs.
 */
#include "engine/rig/mvr_patch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/common/messenger.h"
#include "engine/dmx/dmx_address_list.h"
#include "engine/electrical/load_list.h"
#include "engine/rig/mvr_reader.h"
#include "engine/rig/rig_lists.h"
#include "engine/rigging/weight_load_list.h"
#include "engine/table/table_file.h"
#include "support/rig_files.h"
#include "support/zip_records.h"

namespace {

using namespace quillux::engine;
using namespace quillux::test_support;

// Answers every message with Ok and keeps its text, so list code that asks the user goes on as if
// the user confirmed.
class QuietMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string& text,
                              MessageButtons) override {
        messages.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> messages;
};

// The stored (compressed) bytes of every entry, by name, as they sit in the archive.
std::map<std::string, std::string> CompressedEntries(const std::string& archiveBytes) {
    std::map<std::string, std::string> entries;
    // Raw stored data is compared, so a recompressed entry shows up even when its text is the
    // same. If a name appears twice, the last entry wins.
    for (StoredEntry& entry : StoredEntries(archiveBytes)) entries[entry.name] = entry.data;
    return entries;
}

// Same pattern as the GDTF Read helper: the failure is reported, and an empty rig is returned
// instead of an exception.
MvrRig Rig(const std::string& bytes) {
    MvrReadResult read = ReadMvrArchive(bytes, "rig.mvr");
    EXPECT_TRUE(read.rig.has_value()) << read.error;
    return read.rig.value_or(MvrRig{});
}

// Each failure is recorded and an empty string returned, so the comparison that follows fails with
// a readable diff instead of crashing on a null archive.
std::string EntryText(const std::string& archiveBytes, const std::string& name) {
    std::string error;
    auto archive = ZipArchive::Open(archiveBytes, ZipLimits{}, error);
    EXPECT_TRUE(archive) << error;
    if (!archive) return {};
    const auto index = archive->Find(name);
    EXPECT_TRUE(index.has_value()) << name;
    if (!index) return {};
    return archive->Read(*index, error).value_or("");
}

TEST(RigLists, DmxRowsPatchedFirstThenUnpatched) {
    const MvrRig rig = Rig(RigMvr());
    QuietMessenger messenger;
    DmxCurrentEntry entry;
    DmxAddressList list(entry, messenger);
    // One link per table row, in row order, so links[row] is the fixture shown in that row.
    const std::vector<DmxRigLink> links = FillDmxList(list, rig);
    ASSERT_EQ(links.size(), 10u);
    EXPECT_TRUE(list.TableModified());
    const Table& table = list.TableDMX();
    const std::vector<std::string> ids = {"101", "102", "201", "202", "401",
                                          "103", "104", "105", "301", "203"};
    for (int row = 0; row < table.RecordCount(); ++row) {
        EXPECT_EQ(std::get<std::string>(table.ValueAt(row, table.FieldIndex("Fixture ID"))),
                  ids[static_cast<std::size_t>(row)]);
    }
    EXPECT_EQ(links[0].uuid, "A0000000-0000-0000-0000-000000000001");
    const auto value = [&](int row, const char* field) {
        return table.ValueAt(row, table.FieldIndex(field));
    };
    EXPECT_EQ(value(2, "Port"), Value(std::int32_t{2}));
    EXPECT_EQ(value(2, "Fixture Address"), Value(std::int32_t{3}));
    // Row 2 is port 2, address 3. Its virtual address is (2 - 1) * 512 + 3 = 515, and its range is
    // 3 to 3 + 6 - 1 = 8.
    EXPECT_EQ(value(2, "Virtual Address"), Value(std::int32_t{515}));
    EXPECT_EQ(value(2, "Address Range"), Value(std::string("3 to 8")));
    EXPECT_EQ(value(2, "Channel Per Fixture"), Value(std::int32_t{6}));
    EXPECT_EQ(value(2, "Channel"), Value(std::int32_t{201}));
    EXPECT_EQ(value(2, "Fixture name"), Value(std::string("Bar4")));
    EXPECT_EQ(value(2, "Manufacturer"), Value(std::string("Acme")));
    // Fixture 301 has no patch, so it sorts after the patched rows and its port and address stay
    // null.
    EXPECT_TRUE(IsNull(value(8, "Port")));
    EXPECT_TRUE(IsNull(value(8, "Fixture Address")));
    EXPECT_TRUE(IsNull(value(4, "Channel Per Fixture")));  // the missing type
}

TEST(RigLists, LoadListOneDevicePerFixtureWeightListOneRowPerType) {
    const MvrRig rig = Rig(RigMvr());
    QuietMessenger messenger;
    ElectricalLoadList load(messenger);
    // The system is set to three-phase before filling, which makes the rows take phases in turn:
    // X-N, then Y-N.
    load.RB_ThreePhaseClick(LoadListSystem::ThreePhase);
    FillLoadList(load, rig, {false, true});  // the floor only
    const Table& devices = load.TableElecL();
    ASSERT_EQ(devices.RecordCount(), 6);
    EXPECT_EQ(devices.ValueAt(0, devices.FieldIndex("Device Name")), Value(std::string("Panel")));
    // The panel has no wattage in its type, so its load row holds 0 W. The bar's 4000 W is the sum
    // of its heads.
    EXPECT_EQ(devices.ValueAt(0, devices.FieldIndex("Watts")), Value(0.0));
    EXPECT_EQ(devices.ValueAt(2, devices.FieldIndex("Watts")), Value(700.0));
    EXPECT_EQ(devices.ValueAt(3, devices.FieldIndex("Watts")), Value(4000.0));
    EXPECT_EQ(devices.ValueAt(0, devices.FieldIndex("UsedPhase")), Value(std::string("X-N")));
    EXPECT_EQ(devices.ValueAt(1, devices.FieldIndex("UsedPhase")), Value(std::string("Y-N")));
    EXPECT_TRUE(load.TableModified());

    WeightLoadList weight(messenger);
    FillWeightList(weight, rig);
    const Table& rows = weight.TableWeightL();
    ASSERT_EQ(rows.RecordCount(), 4);  // Spot, Bar4, Panel, Other@Thing
    EXPECT_EQ(rows.ValueAt(0, rows.FieldIndex("FixtureName")), Value(std::string("Spot 575")));
    EXPECT_EQ(rows.ValueAt(0, rows.FieldIndex("Number of Fixture")), Value(std::int32_t{5}));
    // The weight list has one row per fixture type. The spot appears 5 times at 22.5 kg, giving
    // 112.5 kg. Bar4 appears 3 times with no weight, so Weight is null.
    EXPECT_EQ(rows.ValueAt(0, rows.FieldIndex("TotalWeightKg")), Value(112.5));
    EXPECT_EQ(rows.ValueAt(1, rows.FieldIndex("Number of Fixture")), Value(std::int32_t{3}));
    EXPECT_TRUE(IsNull(rows.ValueAt(1, rows.FieldIndex("Weight"))));
    EXPECT_TRUE(weight.Modified());
}

TEST(MvrPatch, OnlyTheAddressAndIdTextsChange) {
    const std::string original = RigMvr();
    // The entry fields are UUID, current ID, new ID, port and address. An empty UUID matches by
    // the current ID. The address is written back in the form the fixture already used.
    std::vector<MvrPatchEntry> entries = {
        {"", "101", "101", 1, 100},   // absolute form kept: 100
        {"", "102", "102", 4, 7},     // "u.a" form kept: 4.7
        {"", "202", "2020", 2, 200},  // a new ID
        {"", "203", "203", 5, 1},     // had no address: Addresses inserted
        {"", "999", "999", 1, 1},     // matches nothing
    };
    MvrPatchResult result;
    const auto patched = PatchMvrArchive(original, "rig.mvr", entries, result);
    ASSERT_TRUE(patched.has_value()) << result.error;
    EXPECT_TRUE(result.ok);
    // Four entries matched. Six of the rig's ten fixtures got no entry, and the "999" row matched
    // nothing, so it is reported as unused.
    EXPECT_EQ(result.updated, 4);
    EXPECT_EQ(result.unmatched, 6);
    EXPECT_EQ(result.unusedRows, (std::vector<std::string>{"999"}));

    std::string expected = RigScene();
    // find takes the first match, so the longer strings include the FixtureID to pin the address
    // of that fixture. A failed ASSERT only leaves the lambda and leaves expected unchanged.
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace(
        "<FixtureID>101</FixtureID>\n  <FixtureIDNumeric>0</FixtureIDNumeric>\n  "
        "<UnitNumber>0</UnitNumber>\n  <Addresses>\n    <Address break=\"0\">1</Address>",
        "<FixtureID>101</FixtureID>\n  <FixtureIDNumeric>0</FixtureIDNumeric>\n  "
        "<UnitNumber>0</UnitNumber>\n  <Addresses>\n    <Address break=\"0\">100</Address>");
    replace("<Address break=\"0\">1.20</Address>", "<Address break=\"0\">4.7</Address>");
    replace(
        "<FixtureID>202</FixtureID>\n  <FixtureIDNumeric>0</FixtureIDNumeric>\n  "
        "<UnitNumber>0</UnitNumber>\n  <Addresses>\n    <Address break=\"0\">2.100</Address>",
        "<FixtureID>2020</FixtureID>\n  <FixtureIDNumeric>0</FixtureIDNumeric>\n  "
        "<UnitNumber>0</UnitNumber>\n  <Addresses>\n    <Address break=\"0\">2.200</Address>");
    // Fixture 203 had no Addresses element, so one is inserted right after its ID. The absolute
    // address is (5 - 1) * 512 + 1 = 2049.
    replace("<FixtureID>203</FixtureID>",
            "<FixtureID>203</FixtureID><Addresses><Address break=\"0\">2049</Address></Addresses>");
    EXPECT_EQ(EntryText(*patched, "GeneralSceneDescription.xml"), expected);

    // Every other entry is kept byte for byte, in its place.
    std::string error;
    auto before = ZipArchive::Open(original, ZipLimits{}, error);
    auto after = ZipArchive::Open(*patched, ZipLimits{}, error);
    ASSERT_TRUE(before && after);
    ASSERT_EQ(before->EntryCount(), after->EntryCount());
    // Entries are compared in order by name and decompressed content. The scene is skipped because
    // its text is checked above.
    for (std::size_t i = 0; i < before->EntryCount(); ++i) {
        EXPECT_EQ(before->EntryName(i), after->EntryName(i));
        if (before->EntryName(i) == "GeneralSceneDescription.xml") continue;
        EXPECT_EQ(before->Read(i, error), after->Read(i, error)) << before->EntryName(i);
    }

    // Not even recompressed: the stored bytes of the other entries are the very same.
    const auto storedBefore = CompressedEntries(original);
    const auto storedAfter = CompressedEntries(*patched);
    ASSERT_EQ(storedBefore.size(), storedAfter.size());
    for (const auto& [name, stored] : storedBefore) {
        if (name == "GeneralSceneDescription.xml") continue;
        EXPECT_EQ(storedAfter.at(name), stored) << name;
    }

    // Nothing to change: the very same bytes.
    MvrPatchResult same;
    // Patching in the address the fixture already has must return the input bytes unchanged.
    const auto unchanged = PatchMvrArchive(original, "rig.mvr", {{"", "101", "101", 1, 1}}, same);
    EXPECT_EQ(unchanged, original);
}

TEST(MvrPatch, EmptyElementsAndUnpatchingRows) {
    const std::string scene = Scene(Layer(
        "L", "L1",
        "<Fixture name=\"a\" uuid=\"U1\"><GDTFSpec>x</GDTFSpec><GDTFMode>m</GDTFMode><FixtureID/>"
        "<Addresses/></Fixture>\n"
        "<Fixture name=\"b\" uuid=\"U2\"><GDTFSpec>x</GDTFSpec><GDTFMode>m</GDTFMode></Fixture>\n"
        "<Fixture name=\"c\" uuid=\"U3\"><GDTFMode>m</GDTFMode><FixtureID>7 &amp; 8</FixtureID>"
        "<Addresses><Address break=\"1\">9</Address><Address "
        "break=\"0\">513</Address></Addresses></Fixture>\n"));
    const std::string rig = Zip({{"GeneralSceneDescription.xml", scene}});
    MvrPatchResult result;
    // U1 and U2 match by UUID, and the third entry matches its unescaped ID "7 & 8". The nullopt
    // port and address unpatch that fixture.
    const auto patched = PatchMvrArchive(rig, "rig.mvr",
                                         {{"U1", "", "A&1", 1, 10},
                                          {"U2", "", "B", 2, 1},
                                          {"", "7 & 8", "C", std::nullopt, std::nullopt}},
                                         result);
    ASSERT_TRUE(patched.has_value()) << result.error;
    EXPECT_EQ(result.updated, 3);
    EXPECT_EQ(result.unmatched, 0);
    const std::string text = EntryText(*patched, "GeneralSceneDescription.xml");
    // The self-closing elements are replaced by full ones, and the new ID is escaped as A&amp;1.
    EXPECT_NE(text.find("<FixtureID>A&amp;1</FixtureID><Addresses><Address "
                        "break=\"0\">10</Address></Addresses>"),
              std::string::npos)
        << text;
    // U2 had neither element, so both are inserted after GDTFMode. Port 2, address 1 becomes the
    // absolute address 513.
    EXPECT_NE(text.find("<GDTFMode>m</GDTFMode><FixtureID>B</FixtureID><Addresses><Address "
                        "break=\"0\">513</Address></Addresses></Fixture>"),
              std::string::npos)
        << text;
    // Unpatching writes 0 to the break-0 address only. Break 1 keeps 9, and reading the file back
    // gives no port.
    EXPECT_NE(text.find("<FixtureID>C</FixtureID><Addresses><Address "
                        "break=\"1\">9</Address><Address break=\"0\">0</Address>"),
              std::string::npos)
        << text;
    const MvrRig read = Rig(*patched);
    EXPECT_EQ(read.fixtures[0].fixtureId, "A&1");
    EXPECT_EQ(read.fixtures[1].port, 2);
    EXPECT_EQ(read.fixtures[2].port, std::nullopt);
}

// The IDs sit only in FixtureIDNumeric, yet the DMX rows still show "12". A patch that keeps the
// ID leaves FixtureID empty. A changed ID is written to FixtureID, and the numeric element is left
// as it was.
TEST(MvrPatch, RigNumberedOnlyByFixtureIdNumeric) {
    const std::string scene =
        Scene(Layer("L", "L1",
                    "<Fixture name=\"a\" uuid=\"U1\"><GDTFMode>m</GDTFMode><FixtureID></FixtureID>"
                    "<FixtureIDNumeric>12</FixtureIDNumeric><Addresses><Address "
                    "break=\"0\">1</Address></Addresses></Fixture>\n"
                    "<Fixture name=\"b\" uuid=\"U2\"><GDTFMode>m</GDTFMode><FixtureID></FixtureID>"
                    "<FixtureIDNumeric>14</FixtureIDNumeric><Addresses><Address "
                    "break=\"0\">2</Address></Addresses></Fixture>\n"));
    const std::string rig = Zip({{"GeneralSceneDescription.xml", scene}});
    const RigDmxRows rows = RigDmxRecords(Rig(rig));
    EXPECT_EQ(rows.records[0][0], Value(std::string("12")));  // "Fixture ID"

    MvrPatchResult result;
    const auto patched =
        PatchMvrArchive(rig, "rig.mvr", {{"", "12", "12", 1, 30}, {"", "14", "15", 1, 40}}, result);
    ASSERT_TRUE(patched.has_value()) << result.error;
    EXPECT_EQ(result.updated, 2);
    const std::string text = EntryText(*patched, "GeneralSceneDescription.xml");
    EXPECT_NE(text.find("<FixtureID></FixtureID><FixtureIDNumeric>12</"
                        "FixtureIDNumeric><Addresses><Address break=\"0\">30</Address>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<FixtureID>15</FixtureID><FixtureIDNumeric>14</"
                        "FixtureIDNumeric><Addresses><Address break=\"0\">40</Address>"),
              std::string::npos)
        << text;
}

TEST(MvrPatch, SceneWithByteOrderMarkLineFeedsAndEscapes) {
    // CR LF line ends and escaped text before the fixtures: the parser shortens the text it
    // keeps, the offsets of the elements must still be those of the file.
    std::string scene = RigScene();
    for (std::size_t at = scene.find('\n'); at != std::string::npos;
         at = scene.find('\n', at + 2)) {
        scene.insert(at, "\r");
    }
    scene.insert(scene.find("<Layers>"),
                 "<UserData><Data provider=\"a &amp; b\">x &lt; y &#65;</Data></UserData>\r\n");
    // The UTF-8 byte order mark also shifts every offset by three bytes. The expected text keeps
    // it, along with the CRs and entities, byte for byte.
    scene = "\xEF\xBB\xBF" + scene;
    const std::string rig = Zip({{"GeneralSceneDescription.xml", scene}});
    MvrPatchResult result;
    const auto patched = PatchMvrArchive(rig, "rig.mvr", {{"", "101", "101", 1, 100}}, result);
    ASSERT_TRUE(patched.has_value()) << result.error;
    std::string expected = scene;
    const std::string from = "<Address break=\"0\">1</Address>";
    expected.replace(expected.find(from), from.size(), "<Address break=\"0\">100</Address>");
    EXPECT_EQ(EntryText(*patched, "GeneralSceneDescription.xml"), expected);
}

TEST(MvrPatch, DamagedRigIsRefusedAndNothingWritten) {
    const auto folder = std::filesystem::temp_directory_path() / "mvr_patch_damaged";
    std::filesystem::create_directories(folder);
    // The content starts with the zip signature letters but is not an archive. The error must name
    // the input file, and no output may be written.
    WriteBytes(folder / "in.mvr", "PK not really");
    const MvrPatchResult result = PatchMvrFile(folder / "in.mvr", folder / "out.mvr", {});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("in.mvr"), std::string::npos) << result.error;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.mvr"));
    std::filesystem::remove_all(folder);
}

// Import, Auto Address of every row, Auto ID, write the patch back, import again: the rig
// holds the list's addresses and IDs.
TEST(MvrPatch, RoundTripThroughTheDmxList) {
    const auto folder = std::filesystem::temp_directory_path() / "mvr_round_trip";
    std::filesystem::create_directories(folder);
    WriteBytes(folder / "rig.mvr", RigMvr());
    MvrReadResult first = ReadMvrFile(folder / "rig.mvr");
    ASSERT_TRUE(first.rig) << first.error;

    QuietMessenger messenger;
    DmxCurrentEntry entry;
    DmxAddressList list(entry, messenger);
    const std::vector<DmxRigLink> links = FillDmxList(list, *first.rig);
    const std::vector<RecordId> all = DmxListOperations::AllRows(list.TableDMX());
    // The fixture whose type is missing has no footprint; the user types one in.
    const int channels = list.TableDMX().FieldIndex("Channel Per Fixture");
    // Null channel counts are set to 1 so that AutoAddress can give every row a footprint.
    list.TableDMX().ModifyRecords(all, [&](RecordEdit& row, std::size_t) {
        if (IsNull(row.GetValue(channels))) row.SetValue(channels, std::int32_t{1});
    });
    list.Operations().AutoAddress(all, 1, 1);
    list.Operations().AutoID(all, 1, 1);

    // Input and output are the same path, so the patch must work in place.
    const MvrPatchResult result = PatchMvrFile(folder / "rig.mvr", folder / "rig.mvr",
                                               PatchEntriesFromDmxTable(list.TableDMX(), links));
    ASSERT_TRUE(result.ok) << result.error;
    // All ten rows match a fixture and are written.
    EXPECT_EQ(result.updated, 10);
    EXPECT_EQ(result.unmatched, 0);

    MvrReadResult again = ReadMvrFile(folder / "rig.mvr");
    ASSERT_TRUE(again.rig) << again.error;
    const Table& table = list.TableDMX();
    for (int row = 0; row < table.RecordCount(); ++row) {
        // The IDs were renumbered, so the row's UUID from the links, not its ID, finds the fixture
        // in the file read back.
        const std::string uuid = links[static_cast<std::size_t>(row)].uuid;
        const auto fixture = std::find_if(again.rig->fixtures.begin(), again.rig->fixtures.end(),
                                          [&](const MvrFixture& f) { return f.uuid == uuid; });
        ASSERT_NE(fixture, again.rig->fixtures.end());
        SCOPED_TRACE(uuid);
        EXPECT_EQ(fixture->fixtureId,
                  std::get<std::string>(table.ValueAt(row, table.FieldIndex("Fixture ID"))));
        EXPECT_EQ(fixture->port,
                  std::get<std::int32_t>(table.ValueAt(row, table.FieldIndex("Port"))));
        EXPECT_EQ(fixture->address,
                  std::get<std::int32_t>(table.ValueAt(row, table.FieldIndex("Fixture Address"))));
    }
    // After the round trip no fixture may be left unpatched, share channels with another or run
    // past the end of its universe.
    const MvrSummary summary = SummarizeRig(*again.rig);
    EXPECT_EQ(summary.unpatched, 0u);
    EXPECT_EQ(summary.conflicts, 0u);
    EXPECT_EQ(summary.overruns, 0u);
    std::filesystem::remove_all(folder);
}

}  // namespace
