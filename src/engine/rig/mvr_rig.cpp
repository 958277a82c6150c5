/*
 * Summarizes the fixtures on the selected layers: it counts them per type, manufacturer and mode,
 * and lists those missing data, those left unpatched and those whose footprint runs past address
 * 512. Footprints are grouped by port and sorted, and a sweep over each port flags every fixture
 * whose footprint overlaps another.
 */
#include "engine/rig/mvr_rig.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace quillux::engine {

namespace {

constexpr int kAddressesPerPort = 512;

}  // namespace

// An empty selection includes every layer; layers beyond the selection's size are excluded.
bool LayerIncluded(const RigLayerSelection& selection, std::size_t layer) {
    return selection.empty() || (layer < selection.size() && selection[layer]);
}

MvrSummary SummarizeRig(const MvrRig& rig, const RigLayerSelection& layers) {
    MvrSummary summary;
    // Maps each (name, manufacturer, mode) to its row, so rows keep the order in which they were
    // first seen.
    std::map<std::tuple<std::string, std::string, std::string>, std::size_t> typeModeIndex;
    std::set<std::string> missingNames;
    // Per port: (first address, last address, fixture index) of each patched footprint.
    std::map<int, std::vector<std::tuple<long long, long long, std::size_t>>> footprints;
    for (std::size_t i = 0; i < rig.fixtures.size(); ++i) {
        const MvrFixture& fixture = rig.fixtures[i];
        if (!LayerIncluded(layers, fixture.layer)) continue;
        ++summary.fixtures;
        const auto key = std::make_tuple(fixture.fixtureName, fixture.manufacturer, fixture.mode);
        auto [place, added] = typeModeIndex.emplace(key, summary.typesAndModes.size());
        if (added) {
            summary.typesAndModes.push_back(
                {fixture.fixtureName, fixture.manufacturer, fixture.mode, fixture.channels, 0});
        }
        ++summary.typesAndModes[place->second].count;

        const bool typeMissing =
            !fixture.typeIndex || !rig.types[*fixture.typeIndex].type.has_value();
        // A fixture lacks data when its type is unresolved or its watts or weight are unknown.
        // Each name is listed once, but every such fixture index is listed.
        if (typeMissing || !fixture.watts || !fixture.weight) {
            summary.missingDataFixtures.push_back(i);
            if (missingNames.insert(fixture.fixtureName).second) {
                summary.missingData.push_back(fixture.fixtureName);
            }
        }

        if (!fixture.Patched()) {
            ++summary.unpatched;
            summary.unpatchedFixtures.push_back(i);
            continue;
        }
        ++summary.patched;
        // A footprint not known counts as one address: the start address is certainly used.
        const long long first = *fixture.address;
        // A channel count of 0 or below counts as 1. Address 510 with 4 channels gives a last
        // address of 513, which is an overrun, and that fixture still joins the overlap check.
        const long long last = first + std::max(1, fixture.channels.value_or(1)) - 1;
        if (last > kAddressesPerPort) summary.overrunFixtures.push_back(i);
        footprints[*fixture.port].emplace_back(first, last, i);
    }
    summary.overruns = summary.overrunFixtures.size();

    std::vector<bool> conflicting(rig.fixtures.size(), false);
    for (auto& [port, spans] : footprints) {
        // Spans are sorted by first address, then last address, then index.
        std::sort(spans.begin(), spans.end());
        long long reach = 0;  // highest last address so far
        std::size_t owner = 0;
        bool any = false;
        for (const auto& [first, last, index] : spans) {
            // With spans (1–10 a), (5–6 b) and (8–12 c), b marks a and b, and c marks c and a,
            // since a still owns the reach of 10.
            if (any && first <= reach) {
                conflicting[index] = true;
                conflicting[owner] = true;
            }
            // On an equal last address, the later span becomes the owner.
            if (!any || last >= reach) {
                reach = last;
                owner = index;
            }
            any = true;
        }
    }
    for (std::size_t i = 0; i < conflicting.size(); ++i) {
        if (conflicting[i]) summary.conflictFixtures.push_back(i);
    }
    summary.conflicts = summary.conflictFixtures.size();
    return summary;
}

}  // namespace quillux::engine
