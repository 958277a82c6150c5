#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/table/table.h"

namespace quillux::engine {

// Where one list row sits in its port: addresses `first` to `last` (inclusive).
struct DmxFootprint {
    RecordId record = 0;
    std::string id;    // "Fixture ID"
    std::string name;  // "Fixture name"
    std::int32_t port = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    // Shares an address with another footprint of the same port.
    bool overlap = false;
    // Runs past address 512, or starts below 1 (Add Multiple allows a start address of 0).
    bool overrun = false;
    bool Conflict() const { return overlap || overrun; }
};

// One port (universe) of the map: its footprints, ordered by first address.
struct DmxPortMap {
    std::int32_t port = 0;
    std::vector<int> footprints;  // indexes into DmxUniverseMap::footprints
};

// The list seen as universes: every row's footprint, the ports in use in ascending order, and
// the rows in conflict (overlapping another row or running out of their port).
struct DmxUniverseMap {
    std::vector<DmxFootprint> footprints;  // in list order, rows without port or address left out
    std::vector<DmxPortMap> ports;
    int conflicts = 0;  // footprints in conflict

    // The footprint covering `address` of `port`, the last one in list order when several
    // do; -1 when the address is free.
    int FootprintAt(std::int32_t port, std::int32_t address) const;
    const DmxPortMap* Port(std::int32_t port) const;
};

// Reads "Port", "Fixture Address" and "Channel Per Fixture" of every visible row (a row with
// fewer than one channel takes one address; a row with no port or no address takes none).
DmxUniverseMap BuildUniverseMap(const Table& list);

}  // namespace quillux::engine
