/*
 * Tests BuildUniverseMap, which turns a DMX list table into a map for drawing. The map holds one
 * footprint per fixture row in list order, with the address span it takes on its port, and the
 * ports in ascending order. It also holds the fixture types, told apart by name and manufacturer,
 * with a colour slot each. A footprint conflicts when it shares an address with another footprint
 * on the same port or reaches outside 1..512, and conflicts counts those footprints. The drawing
 * shows each port's 512 addresses as 16 rows of 32, described by DmxMapRowLabel, DmxMapColumnLabel
 * and DmxMapRuns. Types that touch in that grid get different colours.
 */
#include "engine/dmx/dmx_universe_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/table/list_kinds.h"

namespace quillux::engine {
namespace {

struct Row {
    const char* id;
    int port;
    int address;
    int channels;
    const char* name = "";
    const char* manufacturer = "";
};

// Each Row becomes one posted record of a DMX-kind table; fields not set here, such as ReportName,
// are left as the table starts them.
std::unique_ptr<Table> ListOf(const std::vector<Row>& rows) {
    auto table = MakeTable(TableKind::Dmx, "TableDMX");
    for (const Row& row : rows) {
        table->Append();
        table->SetValue("Fixture ID", std::string(row.id));
        table->SetValue("Port", std::int32_t{row.port});
        table->SetValue("Fixture Address", std::int32_t{row.address});
        table->SetValue("Channel Per Fixture", std::int32_t{row.channels});
        table->SetValue("Fixture name", std::string(row.name));
        table->SetValue("Manufacturer", std::string(row.manufacturer));
        table->Post();
    }
    return table;
}

struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<bool> conflict;  // per row, in list order
    int conflicts;
};

TEST(DmxUniverseMapTest, ConflictsAreOverlapsAndOverruns) {
    // "One address shared": 1..16 and 16..19 meet at 16, so both conflict. 497 + 15 = 512 still
    // fits, but 500 + 15 = 515 does not. Within the long 1..100, x (10..14) and y (50..54) each
    // overlap it without touching each other, while z starts at 101, giving 3. Footprints that
    // only meet end to end, a at 1..5 and b from 6, do not conflict.
    const Case cases[] = {
        {"side by side", {{"a", 1, 1, 16}, {"b", 1, 17, 16}}, {false, false}, 0},
        {"one address shared", {{"a", 1, 1, 16}, {"b", 1, 16, 4}}, {true, true}, 2},
        {"same address on other ports", {{"a", 1, 1, 16}, {"b", 2, 1, 16}}, {false, false}, 0},
        {"ends on 512", {{"a", 1, 497, 16}}, {false}, 0},
        {"runs past 512", {{"a", 1, 500, 16}}, {true}, 1},
        {"starts at 0", {{"a", 2, 0, 24}}, {true}, 1},
        {"inside a long one, not touching each other",
         {{"long", 1, 1, 100}, {"x", 1, 10, 5}, {"y", 1, 50, 5}, {"z", 1, 101, 5}},
         {true, true, true, false},
         3},
        {"a later footprint overlapping an earlier short one",
         {{"a", 3, 1, 5}, {"b", 3, 6, 20}, {"c", 3, 10, 2}},
         {false, true, true},
         2},
    };
    for (const Case& c : cases) {
        const auto table = ListOf(c.rows);
        const DmxUniverseMap map = BuildUniverseMap(*table);
        // Every fixture row must give one footprint, conflicting or not.
        ASSERT_EQ(map.footprints.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(map.footprints[i].Conflict(), c.conflict[i]) << c.name << " row " << i;
        EXPECT_EQ(map.conflicts, c.conflicts) << c.name;
    }
}

TEST(DmxUniverseMapTest, PortsInOrderAndAddressLookup) {
    const auto table = ListOf({{"p3", 3, 1, 10}, {"p1", 1, 20, 4}, {"p1b", 1, 1, 8}});
    const DmxUniverseMap map = BuildUniverseMap(*table);
    ASSERT_EQ(map.ports.size(), 2u);
    EXPECT_EQ(map.ports[0].port, 1);
    EXPECT_EQ(map.ports[1].port, 3);
    // Within a port the footprints are ordered by address, so p1b at 1..8 (row 2) comes before p1
    // at 20..23 (row 1).
    EXPECT_EQ(map.ports[0].footprints, (std::vector<int>{2, 1}));
    // FootprintAt gives the row index of the footprint covering the address, or −1 for a free
    // address or a port that has no fixtures: 8 is the end of p1b, 9 is free.
    EXPECT_EQ(map.FootprintAt(1, 8), 2);
    EXPECT_EQ(map.FootprintAt(1, 9), -1);
    EXPECT_EQ(map.FootprintAt(1, 23), 1);
    EXPECT_EQ(map.FootprintAt(3, 10), 0);
    EXPECT_EQ(map.FootprintAt(2, 1), -1);
    EXPECT_EQ(map.footprints[0].id, "p3");
}

TEST(DmxUniverseMapTest, RowHoldingOnlyTheDescriptionTakesNoAddress) {
    auto table = ListOf({{"a", 1, 1, 4}});
    table->Append();
    table->SetValue("ReportName", std::string("Main rig"));
    table->Post();
    // The extra row holds only ReportName, as a stored list description does, and takes no
    // footprint, so the counts match the single fixture.
    const DmxUniverseMap map = BuildUniverseMap(*table);
    EXPECT_EQ(map.footprints.size(), 1u);
    EXPECT_EQ(map.conflicts, 0);
    ASSERT_EQ(map.ports.size(), 1u);
}

TEST(DmxUniverseMapTest, FullRigOfOneChannelFixturesHasNoConflict) {
    std::vector<Row> rows;
    // 4096 one-channel fixtures fill 8 ports of 512 exactly: i / 512 + 1 is the port and i % 512 +
    // 1 the address.
    for (int i = 0; i < 4096; ++i) rows.push_back({"f", i / 512 + 1, i % 512 + 1, 1});
    const auto table = ListOf(rows);
    const DmxUniverseMap map = BuildUniverseMap(*table);
    EXPECT_EQ(map.conflicts, 0);
    EXPECT_EQ(map.ports.size(), 8u);
}

TEST(DmxUniverseMapTest, RowAndColumnLabelsAndRuns) {
    // Each drawing row holds 32 addresses, so row r starts at 32r + 1: row 15 starts at 481.
    // Columns are labelled 1 to 32.
    EXPECT_EQ(DmxMapRowLabel(0), "1");
    EXPECT_EQ(DmxMapRowLabel(1), "33");
    EXPECT_EQ(DmxMapRowLabel(2), "65");
    EXPECT_EQ(DmxMapRowLabel(15), "481");
    EXPECT_EQ(DmxMapColumnLabel(0), "1");
    EXPECT_EQ(DmxMapColumnLabel(31), "32");

    struct RunCase {
        const char* name;
        int first;
        int last;
        std::vector<std::vector<int>> runs;  // row, first column, last column
    };
    // A span is cut into one run per drawing row, with rows and columns counted from 0: 25..48
    // gives row 0, columns 24–31, then row 1, columns 0–15. Addresses past 512 are dropped
    // (500..515 keeps row 15, columns 19–31), and so is address 0 (0..23 covers columns 0–22).
    const RunCase cases[] = {
        {"one address", 1, 1, {{0, 0, 0}}},
        {"whole first row", 1, 32, {{0, 0, 31}}},
        {"across a row end", 25, 48, {{0, 24, 31}, {1, 0, 15}}},
        {"four rows", 30, 100, {{0, 29, 31}, {1, 0, 31}, {2, 0, 31}, {3, 0, 3}}},
        {"past 512 is cut", 500, 515, {{15, 19, 31}}},
        {"from address 0", 0, 23, {{0, 0, 22}}},
    };
    for (const RunCase& c : cases) {
        std::vector<std::vector<int>> got;
        for (const DmxMapRun& run : DmxMapRuns(c.first, c.last))
            got.push_back({run.row, run.firstColumn, run.lastColumn});
        EXPECT_EQ(got, c.runs) << c.name;
    }
}

// Every pair of different types whose addresses touch (next address, or the one under it in
// the drawing) must have different colour slots.
void ExpectNeighboursDiffer(const DmxUniverseMap& map, const char* name) {
    // Walks every used address of each port and compares it with the next address and with the one
    // 32 later, the cell below it in the drawing. Footprints of the same type may share a colour.
    for (const DmxPortMap& port : map.ports) {
        for (int a = 1; a <= 512; ++a) {
            const int here = map.FootprintAt(port.port, a);
            if (here < 0) continue;
            for (int b : {a + 1, a + 32}) {
                if (b > 512) continue;
                const int there = map.FootprintAt(port.port, b);
                if (there < 0) continue;
                const int x = map.footprints[static_cast<std::size_t>(here)].type;
                const int y = map.footprints[static_cast<std::size_t>(there)].type;
                if (x == y) continue;
                EXPECT_NE(map.types[static_cast<std::size_t>(x)].colour,
                          map.types[static_cast<std::size_t>(y)].colour)
                    << name << ": port " << port.port << " addresses " << a << " and " << b;
            }
        }
    }
}

TEST(DmxUniverseMapTest, NeighbouringTypesNeverShareAColour) {
    struct ColourCase {
        const char* name;
        std::vector<Row> rows;
    };
    std::vector<Row> mixed;
    // Six types of odd widths one after the other, over three ports: many neighbours.
    const char* names[] = {"Mac Aura",       "Alpha Spot HPE", "DP-12 Dimmer",
                           "Wybron Coloram", "Sharpy",         "Atomic 3000"};
    const int widths[] = {14, 24, 12, 1, 16, 4};
    int port = 1;
    int address = 1;
    for (int i = 0; i < 90; ++i) {
        // (i × 7 + i / 5) % 6 mixes the six types so most neighbours differ. A fixture that would
        // pass 512 starts a new port at address 1, so all 90 fit without overlaps.
        const int type = (i * 7 + i / 5) % 6;
        if (address + widths[type] - 1 > 512) {
            ++port;
            address = 1;
        }
        mixed.push_back({"m", port, address, widths[type], names[type], "Any"});
        address += widths[type];
    }
    std::vector<Row> many;
    // Forty different one-address types in a row: each has two neighbours beside it and
    // the ones over and under it.
    static std::vector<std::string> manyNames;
    manyNames.clear();
    for (int i = 0; i < 40; ++i) manyNames.push_back("Type " + std::to_string(i));
    for (int i = 0; i < 40; ++i)
        many.push_back({"t", 1, i * 13 % 64 + 1, 1, manyNames[i].c_str(), ""});
    const ColourCase cases[] = {
        {"two neighbours",
         {{"a", 1, 1, 14, "Mac Aura", "Martin"}, {"b", 1, 15, 24, "Alpha Spot HPE", "Clay Paky"}}},
        {"same name, other maker",
         {{"a", 1, 1, 8, "Spot", "Martin"}, {"b", 1, 9, 8, "Spot", "Robe"}}},
        {"under each other",
         {{"a", 1, 1, 32, "Wash", ""}, {"b", 1, 33, 32, "Beam", ""}, {"c", 1, 65, 32, "Wash", ""}}},
        {"a mixed rig over ports", mixed},
        {"forty types", many},
    };
    for (const ColourCase& c : cases) {
        const auto table = ListOf(c.rows);
        const DmxUniverseMap map = BuildUniverseMap(*table);
        ExpectNeighboursDiffer(map, c.name);
    }
    // Two touching types need exactly two colour slots, and colours counts the slots in use.
    const auto table = ListOf(cases[0].rows);
    EXPECT_EQ(BuildUniverseMap(*table).colours, 2);
}

TEST(DmxUniverseMapTest, LegendListsTheTypesOfEachPortAndATypeKeepsItsColour) {
    // Types are numbered in order of first appearance in the list. Each port's legend gives a type
    // and its fixture count: port 1 has the first type twice (rows "3" and "4") and the second
    // type once.
    const auto table = ListOf({{"1", 2, 1, 14, "Mac Aura", "Martin"},
                               {"2", 1, 30, 24, "Alpha Spot HPE", "Clay Paky"},
                               {"3", 1, 1, 14, "Mac Aura", "Martin"},
                               {"4", 1, 15, 14, "Mac Aura", "Martin"},
                               {"5", 2, 15, 12, "DP-12 Dimmer", "ETC"}});
    const DmxUniverseMap map = BuildUniverseMap(*table);
    ASSERT_EQ(map.types.size(), 3u);
    EXPECT_EQ(map.types[0].name, "Mac Aura");
    EXPECT_EQ(map.types[0].manufacturer, "Martin");
    EXPECT_EQ(map.types[1].name, "Alpha Spot HPE");
    EXPECT_EQ(map.types[2].name, "DP-12 Dimmer");
    ASSERT_EQ(map.ports.size(), 2u);
    const auto& first = map.ports[0].legend;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, 0);
    EXPECT_EQ(first[0].fixtures, 2);
    EXPECT_EQ(first[1].type, 1);
    EXPECT_EQ(first[1].fixtures, 1);
    const auto& second = map.ports[1].legend;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].type, 0);
    EXPECT_EQ(second[1].type, 2);
    // Rows "1" and "3" are on different ports but, with the same name and manufacturer, share one
    // type and so one colour.
    EXPECT_EQ(map.footprints[0].type, map.footprints[2].type);
    // On port 2, rows "1" (1..14) and "5" (15..26) meet end to end, so their types need different
    // colours.
    EXPECT_NE(map.types[0].colour, map.types[2].colour);
}

}  // namespace
}  // namespace quillux::engine
