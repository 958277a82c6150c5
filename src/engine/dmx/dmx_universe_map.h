#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/table/table.h"

namespace quillux::engine {

// A port is drawn as 16 rows of 32 addresses: row r starts at address 32 r + 1.
constexpr int kDmxMapColumns = 32;
constexpr int kDmxMapRows = 16;

// The label at the left of map row `row` (0..15): its first address, "1", "33", ... "481".
std::string DmxMapRowLabel(int row);
// The label above map column `column` (0..31): "1" to "32".
std::string DmxMapColumnLabel(int column);

// A stretch of one map row held by one footprint: columns `firstColumn` to `lastColumn`.
struct DmxMapRun {
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};
// The runs covering addresses `first` to `last` of a port, cut to 1..512, top to bottom.
std::vector<DmxMapRun> DmxMapRuns(std::int32_t first, std::int32_t last);

// Where one list row sits in its port: addresses `first` to `last` (inclusive).
struct DmxFootprint {
    RecordId record = 0;
    std::string id;            // "Fixture ID"
    std::string name;          // "Fixture name"
    std::string manufacturer;  // "Manufacturer"
    std::int32_t port = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    int type = 0;  // index into DmxUniverseMap::types
    // Shares an address with another footprint of the same port.
    bool overlap = false;
    // Runs past address 512, or starts below 1 (Add Multiple allows a start address of 0).
    bool overrun = false;
    bool Conflict() const { return overlap || overrun; }
};

// A fixture type of the list: rows of the same name and manufacturer. `colour` is a slot of
// the drawing's palette; two types whose footprints touch in a port (next address, or the
// address under it in the drawing) never share a slot, and a type keeps its slot on every port.
struct DmxFixtureType {
    std::string name;
    std::string manufacturer;
    int colour = 0;
};

// One port (universe) of the map: its footprints, ordered by first address, and its legend.
struct DmxPortMap {
    std::int32_t port = 0;
    std::vector<int> footprints;  // indexes into DmxUniverseMap::footprints
    struct LegendEntry {
        int type = 0;      // index into DmxUniverseMap::types
        int fixtures = 0;  // footprints of that type on this port
    };
    std::vector<LegendEntry> legend;  // types in the order of their first address on the port
};

// The list seen as universes: every row's footprint, the ports in use in ascending order, and
// the rows in conflict (overlapping another row or running out of their port).
struct DmxUniverseMap {
    std::vector<DmxFootprint> footprints;  // in list order, rows without port or address left out
    std::vector<DmxFixtureType> types;     // in order of first appearance on the map
    std::vector<DmxPortMap> ports;
    int conflicts = 0;  // footprints in conflict
    int colours = 0;    // palette slots used (at most one more than the most neighbours a type has)

    // The footprint covering `address` of `port`, the last one in list order when several
    // do; -1 when the address is free.
    int FootprintAt(std::int32_t port, std::int32_t address) const;
    const DmxPortMap* Port(std::int32_t port) const;
};

// Reads "Port", "Fixture Address" and "Channel Per Fixture" of every visible row (a row with
// fewer than one channel takes one address; a row with no port or no address takes none).
DmxUniverseMap BuildUniverseMap(const Table& list);

}  // namespace quillux::engine
