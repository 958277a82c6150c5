#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/electrical/load_list_derivation.h"

namespace quillux::engine {

class Table;
class ElectricalLoadList;

// What a power plan needs beyond the column totals: how evenly the lines are loaded, how much
// apparent power the list draws and how much heat it puts into the room.
struct LoadBalanceFigures {
    // Largest deviation of a line current from the mean of the lines (X, Y and Z; X and Y on a
    // single-phase system), in percent of that mean. None when no line carries current.
    std::optional<double> imbalancePercent;
    double totalKVA = 0;        // Σ watts / power factor / 1000 (a factor of 0 counts as 1)
    double heatBtuPerHour = 0;  // Σ watts × 3.412
    double heatKW = 0;          // Σ watts / 1000
};

inline constexpr double kBtuPerHourPerWatt = 3.412;

// The imbalance of the line currents (amps); a single-phase system uses only x and y.
std::optional<double> PhaseImbalancePercent(LoadListSystem system, double x, double y, double z);

// Apparent power and heat of the devices of a load list table (fields "Watts" and
// "Power Factor"), with the line currents of its total lines.
LoadBalanceFigures LoadBalance(LoadListSystem system, const Table& loadList, double lineX,
                               double lineY, double lineZ);
LoadBalanceFigures LoadBalance(const ElectricalLoadList& list);

// The lines the window and the three-phase report show under the totals:
// "Phase imbalance: 12.5 %" ("Phase imbalance: -" with no current), "Total kVA: 45.60",
// "Heat load: 34120 BTU/h (10.00 kW)".
struct LoadBalanceTexts {
    std::string imbalance;
    std::string totalKVA;
    std::string heat;
};
LoadBalanceTexts LoadBalanceLines(const LoadBalanceFigures& figures,
                                  std::string_view decimalSeparator = ".");

}  // namespace quillux::engine
