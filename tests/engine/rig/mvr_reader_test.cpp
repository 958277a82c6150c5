/*
 * Tests the MVR reader on a fixture rig built by the test support. ReadMvrArchive unpacks a zipped
 * scene and its fixture type archives into an MvrRig of fixtures, layers and types, and can fill
 * missing type data from fixture tables. ParseMvrAddress turns address text into a port and an
 * address. SummarizeRig counts patching, conflicts, overruns, missing data and type/mode pairs
 * over all layers or over chosen ones. Every whole-rig failure must name the file and the fault,
 * while a damaged type only leaves that type unread.
 */
#include "engine/rig/mvr_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/rig/rig_lists.h"
#include "engine/table/list_kinds.h"
#include "support/rig_files.h"

namespace {

using namespace quillux::engine;
using namespace quillux::test_support;

// Reads the support rig with the given tables. On failure the reader's error is reported and an
// empty MvrRig is returned, so the later size checks fail instead of value() throwing.
MvrRig ReadRig(const FixtureTables& tables = {}) {
    MvrReadResult read = ReadMvrArchive(RigMvr(), "rig.mvr", tables);
    EXPECT_TRUE(read.rig.has_value()) << read.error;
    return read.rig.value_or(MvrRig{});
}

// One expected fixture. A nullopt field means the reader must leave that value unset: no channel
// count for a type it could not resolve, no port or address for an unpatched fixture, and no watts
// or weight the type does not give.
struct FixtureCase {
    const char* id;
    const char* name;
    const char* fixtureName;
    const char* mode;
    std::optional<int> channels;
    std::optional<int> port;
    std::optional<int> address;
    std::optional<double> watts;
    std::optional<double> weight;
    const char* layer;
};

TEST(MvrReader, EveryFixtureWhereverItSits) {
    const MvrRig rig = ReadRig();
    // Listed in the order rig.fixtures holds them, the Truss 1 fixtures first and then those on
    // Floor, so index i names the same fixture in both lists.
    const FixtureCase cases[] = {
        {"101", "Spot A", "Spot 575", "Standard 16bit", 6, 1, 1, 700, 22.5, "Truss 1"},
        {"102", "Spot B", "Spot 575", "Basic", 3, 1, 20, 700, 22.5, "Truss 1"},
        {"201", "Bar C", "Bar4", "Mode 1", 6, 2, 3, 4000, std::nullopt, "Truss 1"},
        {"202", "Bar K", "Bar4", "Mode 1", 6, 2, 100, 4000, std::nullopt, "Truss 1"},
        {"301", "Panel D", "Panel", "RGB", 9, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, "Floor"},
        {"401", "Thing E", "Other@Thing", "Mode", std::nullopt, 2, 510, std::nullopt, std::nullopt,
         "Floor"},
        {"103", "Spot F", "Spot 575", "Standard 16bit", 6, 1, 4, 700, 22.5, "Floor"},
        {"203", "Bar G", "Bar4", "Mode 1", 6, std::nullopt, std::nullopt, 4000, std::nullopt,
         "Floor"},
        {"104", "Spot H", "Spot 575", "Basic", 3, 1, 510, 700, 22.5, "Floor"},
        {"105", "Spot I", "Spot 575", "Standard 16bit", 6, 3, 509, 700, 22.5, "Floor"},
    };
    // Asserted rather than expected, so the indexed loop below never reads past rig.fixtures.
    ASSERT_EQ(rig.fixtures.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const FixtureCase& c = cases[i];
        const MvrFixture& f = rig.fixtures[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(f.fixtureId, c.id);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.fixtureName, c.fixtureName);
        EXPECT_EQ(f.mode, c.mode);
        EXPECT_EQ(f.channels, c.channels);
        EXPECT_EQ(f.port, c.port);
        EXPECT_EQ(f.address, c.address);
        EXPECT_EQ(f.watts, c.watts);
        EXPECT_EQ(f.weight, c.weight);
        // f.layer is looked up with at(), which throws on a layer missing from rig.layers rather
        // than reading out of range.
        EXPECT_EQ(rig.layers.at(f.layer).name, c.layer);
    }
    EXPECT_EQ(rig.fixtures[0].manufacturer, "Acme");
    // Index 5 is Thing E, whose type "Other@Thing" yields an empty manufacturer.
    EXPECT_EQ(rig.fixtures[5].manufacturer, "");
}

// A plain number is counted across ports of 512 addresses: 513 gives port (513-1)/512+1 = 2,
// address 1, and 1025 gives port 3, address 1. The dotted form gives the port and address
// directly, with outer spaces ignored. Zero, empty text, an address of 0 or above 512, port 0, a
// sign, letters and a number too big for int are all refused.
TEST(MvrReader, AddressForms) {
    struct Case {
        const char* text;
        std::optional<int> port;
        std::optional<int> address;
    } cases[] = {
        {"1", 1, 1},     {"512", 1, 512},
        {"513", 2, 1},   {"1025", 3, 1},
        {"2.17", 2, 17}, {" 3.512 ", 3, 512},
        {"0", {}, {}},   {"", {}, {}},
        {"1.0", {}, {}}, {"1.513", {}, {}},
        {"0.5", {}, {}}, {"-4", {}, {}},
        {"abc", {}, {}}, {"99999999999999", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseMvrAddress(c.text);
        // A refused text is expected to give no value at all, so the presence of the port stands
        // for success.
        EXPECT_EQ(parsed.has_value(), c.port.has_value());
        if (parsed && c.port) {
            EXPECT_EQ(parsed->port, *c.port);
            EXPECT_EQ(parsed->address, *c.address);
        }
    }
}

TEST(MvrReader, SummaryCountsConflictsOverrunsAndMissingData) {
    const MvrRig rig = ReadRig();
    const MvrSummary all = SummarizeRig(rig);
    // Patched are the eight fixtures with a port. The two without one, Panel D and Bar G, are
    // unpatched.
    EXPECT_EQ(all.fixtures, 10u);
    EXPECT_EQ(all.patched, 8u);
    EXPECT_EQ(all.unpatched, 2u);
    // Spot B at 1.20 with 3 channels takes 20-22 and clashes with nothing. Thing E at 2.510 has no
    // channel count, so it takes up no range.
    EXPECT_EQ(all.conflicts, 2u);  // Spot A (1-6) and Spot F (4-9)
    EXPECT_EQ(all.conflictFixtures, (std::vector<std::size_t>{0, 6}));
    // 509 + 6 - 1 = 514 runs past 512. Spot H at 510 with 3 channels ends exactly at 512 and fits.
    EXPECT_EQ(all.overruns, 1u);  // Spot I, 509-514
    EXPECT_EQ(all.overrunFixtures, (std::vector<std::size_t>{9}));
    // Each type missing something is named once, in order of first use: Bar4 has no weight, Panel
    // no watts or weight, and Other@Thing no channel count.
    EXPECT_EQ(all.missingData, (std::vector<std::string>{"Bar4", "Panel", "Other@Thing"}));
    // Five type/mode pairs in order of first use: Spot 575 Standard 16bit (101, 103, 105), Spot
    // 575 Basic, Bar4 Mode 1 (201, 202, 203), Panel RGB and Other@Thing Mode.
    ASSERT_EQ(all.typesAndModes.size(), 5u);
    EXPECT_EQ(all.typesAndModes[0].mode, "Standard 16bit");
    EXPECT_EQ(all.typesAndModes[0].count, 3u);
    EXPECT_EQ(all.typesAndModes[2].fixtureName, "Bar4");
    EXPECT_EQ(all.typesAndModes[2].count, 3u);

    // The first layer alone: no conflict, nothing unpatched.
    const MvrSummary truss = SummarizeRig(rig, {true, false});
    // One flag per layer in rig order, so {true, false} keeps Truss 1 with its four fixtures. Of
    // their types only Bar4 still lacks data.
    EXPECT_EQ(truss.fixtures, 4u);
    EXPECT_EQ(truss.unpatched, 0u);
    EXPECT_EQ(truss.conflicts, 0u);
    EXPECT_EQ(truss.missingData, (std::vector<std::string>{"Bar4"}));
}

// A table row is matched to a type by manufacturer and name with case ignored, and by channel
// count. The 8-channel row therefore misses the 9-channel Panel, which takes 150 W and 8 kg from
// the second row. Bar4 keeps its GDTF watts and takes only the weight it lacked.
TEST(MvrReader, TablesFillWhatTheTypesLeaveOut) {
    auto table = MakeTable(TableKind::Fixture, "TableFixtureMerge");
    const auto add = [&](const char* maker, const char* name, int channels,
                         std::optional<double> watts, std::optional<double> weight) {
        table->Append();
        table->SetValue("Manufacturer", std::string(maker));
        table->SetValue("FixtureName", std::string(name));
        table->SetValue("Number  of DMX channel", std::int32_t{channels});
        if (watts) table->SetValue("Watts", *watts);
        if (weight) table->SetValue("Weight", *weight);
        table->Post();
    };
    add("ACME", "panel", 8, 999, 99);  // another channel count: not this panel
    add("ACME", "panel", 9, 150, 8);
    add("acme", "BAR4", 6, 1, 12.5);
    const MvrRig rig = ReadRig({table.get()});
    EXPECT_EQ(rig.fixtures[4].watts, 150.0);
    EXPECT_EQ(rig.fixtures[4].weight, 8.0);
    EXPECT_EQ(rig.fixtures[2].watts, 4000.0);  // the GDTF's own value stays
    EXPECT_EQ(rig.fixtures[2].weight, 12.5);
    // Once both table rows have filled in, only the type with no channel count is still missing
    // data.
    EXPECT_EQ(SummarizeRig(rig).missingData, (std::vector<std::string>{"Other@Thing"}));
}

// The reader is given the name broken.mvr, and each error must quote that name and its reason.
TEST(MvrReader, DamagedRigsNameTheFileAndTheFault) {
    std::string truncated = RigMvr();
    // Cutting 30 bytes off the end cuts into the end record through which a zip's directory is
    // found.
    truncated.resize(truncated.size() - 30);
    std::string brokenType =
        Zip({{"GeneralSceneDescription.xml", RigScene()}, {"Acme@Spot 575.gdtf", "not a zip"}});
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a zip", "GeneralSceneDescription", "not a readable zip archive"},
        {"truncated", truncated, "not a readable zip archive"},
        {"no scene", Zip({{"description.xml", SpotDescription()}}),
         "no GeneralSceneDescription.xml"},
        {"damaged scene",
         Zip({{"GeneralSceneDescription.xml", "<GeneralSceneDescription><Scene>"}}), "damaged XML"},
        {"no scene element", Zip({{"GeneralSceneDescription.xml", "<GeneralSceneDescription/>"}}),
         "holds no MVR scene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MvrReadResult read = ReadMvrArchive(c.bytes, "broken.mvr");
        EXPECT_FALSE(read.rig.has_value());
        EXPECT_NE(read.error.find("broken.mvr"), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
    // A damaged fixture type is missing data of the rig, not a failure of it.
    const MvrReadResult read = ReadMvrArchive(brokenType, "rig.mvr");
    ASSERT_TRUE(read.rig.has_value()) << read.error;
    // types[0] is the Acme@Spot 575 type. Its error names the damaged entry, and the fixtures of
    // that type get no channel count.
    EXPECT_FALSE(read.rig->types[0].type.has_value());
    EXPECT_NE(read.rig->types[0].error.find("Acme@Spot 575.gdtf"), std::string::npos);
    EXPECT_EQ(read.rig->fixtures[0].channels, std::nullopt);
}

TEST(MvrReader, LimitsHoldForTheRigAndItsTypes) {
    ZipLimits total;
    // The total counts every entry read. The scene fits, and reading the first type goes past the
    // limit, so only the types fail.
    total.maxTotalBytes = RigScene().size() + 100;  // the scene, then nothing more
    const MvrReadResult read = ReadMvrArchive(RigMvr(), "rig.mvr", {}, {}, total);
    ASSERT_TRUE(read.rig.has_value()) << read.error;
    EXPECT_FALSE(read.rig->types[0].type.has_value());
    EXPECT_NE(read.rig->types[0].error.find("holds more than"), std::string::npos)
        << read.rig->types[0].error;

    ZipLimits entry;
    // An entry over its limit that is the scene itself fails the whole rig, and the message quotes
    // the entry and the limit.
    entry.maxEntryBytes = 1000;  // the scene is larger
    const MvrReadResult refused = ReadMvrArchive(RigMvr(), "rig.mvr", {}, {}, entry);
    EXPECT_FALSE(refused.rig.has_value());
    EXPECT_NE(refused.error.find("\"GeneralSceneDescription.xml\" is larger than 1000 bytes"),
              std::string::npos)
        << refused.error;

    // A compressed entry of 30 MB of zeros: refused by its declared size, nothing inflated.
    const std::string bomb = Zip({{"GeneralSceneDescription.xml", std::string(30 << 20, '\0')}});
    ZipLimits small;
    small.maxEntryBytes = 1 << 20;
    const MvrReadResult bombed = ReadMvrArchive(bomb, "bomb.mvr", {}, {}, small);
    EXPECT_NE(bombed.error.find("is larger than"), std::string::npos) << bombed.error;
}

// The callback gets work done and work in total. done must never go down, and it must reach total
// after more than one call.
TEST(MvrReader, ProgressRunsToTheEnd) {
    std::size_t lastDone = 0, lastTotal = 0, calls = 0;
    ReadMvrArchive(RigMvr(), "rig.mvr", {}, [&](std::size_t done, std::size_t total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
        ++calls;
    });
    EXPECT_GT(calls, 1u);
    EXPECT_EQ(lastDone, lastTotal);
    // The total is 4 + 10 = 14.
    EXPECT_EQ(lastTotal, 14u);  // four types named, ten fixtures
}

}  // namespace
