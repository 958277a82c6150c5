#include "engine/dmx/dmx_universe_map.h"

#include <algorithm>

#include "engine/dmx/dmx_address.h"

namespace quillux::engine {

namespace {

std::int32_t WholeOf(const Value& value) {
    if (const auto* whole = std::get_if<std::int32_t>(&value)) return *whole;
    return 0;
}

std::string TextOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

}  // namespace

DmxUniverseMap BuildUniverseMap(const Table& list) {
    DmxUniverseMap map;
    const int fId = list.RequireField("Fixture ID");
    const int fName = list.RequireField("Fixture name");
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
        footprint.port = WholeOf(record[static_cast<std::size_t>(fPort)]);
        footprint.first = WholeOf(record[static_cast<std::size_t>(fAddress)]);
        const std::int64_t channels =
            std::max<std::int64_t>(1, WholeOf(record[static_cast<std::size_t>(fChannels)]));
        const std::int64_t last = std::int64_t{footprint.first} + channels - 1;
        footprint.last = static_cast<std::int32_t>(std::min<std::int64_t>(last, INT32_MAX));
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
    for (int index : order) {
        const std::int32_t port = map.footprints[static_cast<std::size_t>(index)].port;
        if (map.ports.empty() || map.ports.back().port != port) map.ports.push_back({port, {}});
        map.ports.back().footprints.push_back(index);
    }

    // One sweep per port: a footprint starting at or before the furthest end seen so far
    // overlaps the footprint holding that end (and so every overlapping pair is marked).
    for (const DmxPortMap& port : map.ports) {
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
    map.conflicts = static_cast<int>(
        std::count_if(map.footprints.begin(), map.footprints.end(),
                      [](const DmxFootprint& footprint) { return footprint.Conflict(); }));
    return map;
}

const DmxPortMap* DmxUniverseMap::Port(std::int32_t port) const {
    const auto found = std::lower_bound(
        ports.begin(), ports.end(), port,
        [](const DmxPortMap& map, std::int32_t wanted) { return map.port < wanted; });
    return found != ports.end() && found->port == port ? &*found : nullptr;
}

int DmxUniverseMap::FootprintAt(std::int32_t port, std::int32_t address) const {
    const DmxPortMap* map = Port(port);
    if (map == nullptr) return -1;
    int found = -1;
    for (int index : map->footprints) {
        const DmxFootprint& footprint = footprints[static_cast<std::size_t>(index)];
        if (footprint.first > address) break;
        if (footprint.last >= address && index > found) found = index;
    }
    return found;
}

}  // namespace quillux::engine
