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
};

std::unique_ptr<Table> ListOf(const std::vector<Row>& rows) {
    auto table = MakeTable(TableKind::Dmx, "TableDMX");
    for (const Row& row : rows) {
        table->Append();
        table->SetValue("Fixture ID", std::string(row.id));
        table->SetValue("Port", std::int32_t{row.port});
        table->SetValue("Fixture Address", std::int32_t{row.address});
        table->SetValue("Channel Per Fixture", std::int32_t{row.channels});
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
    EXPECT_EQ(map.ports[0].footprints, (std::vector<int>{2, 1}));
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
    const DmxUniverseMap map = BuildUniverseMap(*table);
    EXPECT_EQ(map.footprints.size(), 1u);
    EXPECT_EQ(map.conflicts, 0);
    ASSERT_EQ(map.ports.size(), 1u);
}

TEST(DmxUniverseMapTest, FullRigOfOneChannelFixturesHasNoConflict) {
    std::vector<Row> rows;
    for (int i = 0; i < 4096; ++i) rows.push_back({"f", i / 512 + 1, i % 512 + 1, 1});
    const auto table = ListOf(rows);
    const DmxUniverseMap map = BuildUniverseMap(*table);
    EXPECT_EQ(map.conflicts, 0);
    EXPECT_EQ(map.ports.size(), 8u);
}

}  // namespace
}  // namespace quillux::engine
