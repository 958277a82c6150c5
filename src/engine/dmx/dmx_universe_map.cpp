/*
 * Turns the rows of the DMX address list into a drawable map of ports: each row with a port and an
 * address becomes a footprint spanning its channels, footprints are grouped by ascending port and
 * sorted by first address, and overlaps and overruns past the port's 512 addresses are flagged.
 * Footprints are then grouped into types by name and manufacturer, each port gets a legend
 * counting fixtures per type, and types are coloured so that types touching in the drawing differ.
 * The order matters: legends and colours read the type that AssignTypes stores in each footprint.
 * The map answers which footprint sits at a port and address, and the label and run helpers split
 * address ranges into the grid's rows and columns.
 */
#include "engine/dmx/dmx_universe_map.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "engine/dmx/dmx_address.h"

namespace quillux::engine {

namespace {

// A value holding anything other than a 32-bit integer, such as null, reads as 0.
std::int32_t WholeOf(const Value& value) {
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return *whole;
    return 0;
}

// A value holding anything other than text reads as empty.
std::string TextOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

// Every footprint's type, in order of first appearance on the map (ports ascending, then
// addresses), so the legend reads like the patch.
void AssignTypes(DmxUniverseMap& map) {
    // Keyed by name and manufacturer, so identical names from different manufacturers are separate
    // types.
    std::map<std::pair<std::string, std::string>, int> known;
    for (const DmxPortMap& port : map.ports) {
        for (int index : port.footprints) {
            DmxFootprint& footprint = map.footprints[static_cast<std::size_t>(index)];
            const auto key = std::make_pair(footprint.name, footprint.manufacturer);
            auto found = known.find(key);
            if (found == known.end()) {
                found = known.emplace(key, static_cast<int>(map.types.size())).first;
                // Colour 0 is a placeholder until AssignColours sets it.
                map.types.push_back({footprint.name, footprint.manufacturer, 0});
            }
            footprint.type = found->second;
        }
    }
}

// Each port's legend lists types in order of first appearance in that port, with the number of
// fixtures of each.
void BuildLegends(DmxUniverseMap& map) {
    for (DmxPortMap& port : map.ports) {
        for (int index : port.footprints) {
            const int type = map.footprints[static_cast<std::size_t>(index)].type;
            auto entry = std::find_if(port.legend.begin(), port.legend.end(),
                                      [type](const auto& seen) { return seen.type == type; });
            if (entry == port.legend.end())
                port.legend.push_back({type, 1});
            else
                ++entry->fixtures;
        }
    }
}

// Two types are neighbours where an address of one is followed by an address of the other,
// or sits right above it in the drawing. Types are coloured most-connected first, each with
// the lowest slot none of its coloured neighbours holds: a type with n neighbours never needs
// more than n + 1 slots.
void AssignColours(DmxUniverseMap& map) {
    const std::size_t count = map.types.size();
    std::vector<std::set<int>> neighbours(count);
    // Indexed by address 1 to 512, with slot 0 unused; it is reset for each port, so neighbours
    // are only found within a port.
    std::vector<int> owner(kDmxAddressesPerPort + 1);
    for (const DmxPortMap& port : map.ports) {
        std::fill(owner.begin(), owner.end(), -1);
        for (int index : port.footprints) {
            const DmxFootprint& footprint = map.footprints[static_cast<std::size_t>(index)];
            // Clamping keeps overrunning or out-of-range footprints inside the array; where
            // footprints overlap, the one later in port order owns the shared addresses.
            const int first = std::max(1, footprint.first);
            const int last = std::min(kDmxAddressesPerPort, footprint.last);
            for (int address = first; address <= last; ++address)
                owner[static_cast<std::size_t>(address)] = footprint.type;
        }
        for (int address = 1; address <= kDmxAddressesPerPort; ++address) {
            const int here = owner[static_cast<std::size_t>(address)];
            if (here < 0) continue;
            // The next address also links the end of one drawing row to the start of the next.
            for (const int next : {address + 1, address + kDmxMapColumns}) {
                if (next > kDmxAddressesPerPort) continue;
                const int there = owner[static_cast<std::size_t>(next)];
                if (there < 0 || there == here) continue;
                neighbours[static_cast<std::size_t>(here)].insert(there);
                neighbours[static_cast<std::size_t>(there)].insert(here);
            }
        }
    }
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
    // Stable, so types with equal neighbour counts keep their order of first appearance.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return neighbours[static_cast<std::size_t>(a)].size() >
               neighbours[static_cast<std::size_t>(b)].size();
    });
    std::vector<int> colour(count, -1);
    for (int type : order) {
        // With n neighbours at most n slots can be taken, so one of the n + 1 is always free; a
        // neighbour colour beyond that range cannot block the lowest free slot and is ignored.
        std::vector<bool> taken(neighbours[static_cast<std::size_t>(type)].size() + 1, false);
        for (int other : neighbours[static_cast<std::size_t>(type)]) {
            const int held = colour[static_cast<std::size_t>(other)];
            if (held >= 0 && static_cast<std::size_t>(held) < taken.size())
                taken[static_cast<std::size_t>(held)] = true;
        }
        const int free =
            static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
        colour[static_cast<std::size_t>(type)] = free;
        map.types[static_cast<std::size_t>(type)].colour = free;
        // Counts the slots used; e.g. three types that all touch each other take colours 0, 1 and
        // 2, giving 3.
        map.colours = std::max(map.colours, free + 1);
    }
}

}  // namespace

// With C columns, row 2 starts at address 2C + 1.
std::string DmxMapRowLabel(int row) { return std::to_string(row * kDmxMapColumns + 1); }

std::string DmxMapColumnLabel(int column) { return std::to_string(column + 1); }

// Splits an address range, clamped to 1..512, into one run per drawing row with its first and last
// column; e.g. with C columns, addresses C - 1 to C + 2 give row 0 columns C - 2 to C - 1 and row
// 1 columns 0 to 1. A range outside the port, or with first after last, gives no runs.
std::vector<DmxMapRun> DmxMapRuns(std::int32_t first, std::int32_t last) {
    std::vector<DmxMapRun> runs;
    const int from = std::max(1, first);
    const int to = std::min(kDmxAddressesPerPort, last);
    for (int address = from; address <= to;) {
        const int row = (address - 1) / kDmxMapColumns;
        const int rowEnd = std::min(to, (row + 1) * kDmxMapColumns);
        runs.push_back({row, (address - 1) % kDmxMapColumns, (rowEnd - 1) % kDmxMapColumns});
        address = rowEnd + 1;
    }
    return runs;
}

DmxUniverseMap BuildUniverseMap(const Table& list) {
    DmxUniverseMap map;
    const int fId = list.RequireField("Fixture ID");
    const int fName = list.RequireField("Fixture name");
    const int fManufacturer = list.RequireField("Manufacturer");
    const int fPort = list.RequireField("Port");
    const int fAddress = list.RequireField("Fixture Address");
    const int fChannels = list.RequireField("Channel Per Fixture");
    const int rows = list.RecordCount();
    map.footprints.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const Record& record = list.RecordAt(row);
        // A row without a port or an address (the first row holding only the description)
        // takes no addresses.
        if (IsNull(record[static_cast<std::size_t>(fPort)]) ||
            IsNull(record[static_cast<std::size_t>(fAddress)]))
            continue;
        DmxFootprint footprint;
        footprint.record = record.Id();
        footprint.id = TextOf(record[static_cast<std::size_t>(fId)]);
        footprint.name = TextOf(record[static_cast<std::size_t>(fName)]);
        footprint.manufacturer = TextOf(record[static_cast<std::size_t>(fManufacturer)]);
        footprint.port = WholeOf(record[static_cast<std::size_t>(fPort)]);
        footprint.first = WholeOf(record[static_cast<std::size_t>(fAddress)]);
        // A missing, zero or negative channel count still covers the first address.
        const std::int64_t channels =
            std::max<std::int64_t>(1, WholeOf(record[static_cast<std::size_t>(fChannels)]));
        // Computed in 64 bits so a large address plus channel count cannot overflow, then clamped
        // to fit the stored 32-bit end.
        const std::int64_t last = std::int64_t{footprint.first} + channels - 1;
        footprint.last = static_cast<std::int32_t>(std::min<std::int64_t>(last, INT32_MAX));
        // Such a footprint is still kept and drawn where it fits.
        footprint.overrun = last > kDmxAddressesPerPort || footprint.first < 1;
        map.footprints.push_back(std::move(footprint));
    }

    // Ports in ascending order, each with its footprints by first address (list order on ties).
    std::vector<int> order(map.footprints.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const DmxFootprint& x = map.footprints[static_cast<std::size_t>(a)];
        const DmxFootprint& y = map.footprints[static_cast<std::size_t>(b)];
        if (x.port != y.port) return x.port < y.port;
        return x.first < y.first;
    });
    // The sorted order places equal ports next to each other, so a new port entry starts whenever
    // the port changes.
    for (int index : order) {
        const std::int32_t port = map.footprints[static_cast<std::size_t>(index)].port;
        if (map.ports.empty() || map.ports.back().port != port) map.ports.push_back({port, {}, {}});
        map.ports.back().footprints.push_back(index);
    }

    // One sweep per port: a footprint starting at or before the furthest end seen so far
    // overlaps the footprint holding that end (and so every overlapping pair is marked).
    for (const DmxPortMap& port : map.ports) {
        // Holds the index of the footprint with the greatest end seen so far, or -1 before the
        // first. Example: A at 1-10, B at 5-6, C at 8-12: B starts before 10, so A and B are
        // marked; C starts before 10, so A and C are marked and C becomes the holder.
        int furthest = -1;
        for (int index : port.footprints) {
            DmxFootprint& footprint = map.footprints[static_cast<std::size_t>(index)];
            if (furthest >= 0) {
                DmxFootprint& holder = map.footprints[static_cast<std::size_t>(furthest)];
                if (footprint.first <= holder.last) {
                    footprint.overlap = true;
                    holder.overlap = true;
                }
                if (footprint.last > holder.last) furthest = index;
            } else {
                furthest = index;
            }
        }
    }
    // Types must exist before legends and colours, which both read each footprint's type.
    AssignTypes(map);
    BuildLegends(map);
    AssignColours(map);
    map.conflicts = static_cast<int>(
        std::count_if(map.footprints.begin(), map.footprints.end(),
                      [](const DmxFootprint& footprint) { return footprint.Conflict(); }));
    return map;
}

const DmxPortMap* DmxUniverseMap::Port(std::int32_t port) const {
    // Binary search that relies on the ports being built in ascending order.
    const auto found = std::lower_bound(
        ports.begin(), ports.end(), port,
        [](const DmxPortMap& map, std::int32_t wanted) { return map.port < wanted; });
    return found != ports.end() && found->port == port ? &*found : nullptr;
}

// Returns -1 when the port is absent or no footprint covers the address.
int DmxUniverseMap::FootprintAt(std::int32_t port, std::int32_t address) const {
    const DmxPortMap* map = Port(port);
    if (map == nullptr) return -1;
    int found = -1;
    for (int index : map->footprints) {
        const DmxFootprint& footprint = footprints[static_cast<std::size_t>(index)];
        // Footprints are sorted by first address, so none after this can cover the address.
        if (footprint.first > address) break;
        // Among overlapping footprints, the one with the highest index, the latest in the list,
        // wins.
        if (footprint.last >= address && index > found) found = index;
    }
    return found;
}

}  // namespace quillux::engine
