/*
 * Computes the figures shown under a load list's totals: the phase imbalance from the line
 * currents, and the apparent power and heat summed over every record's watts and power factor. The
 * list overload takes the system and conductor currents from the list's footers and passes them to
 * the table overload. LoadBalanceLines then turns the figures into the three display lines.
 */
#include "engine/electrical/load_balance.h"

#include <algorithm>
#include <cmath>

#include "engine/electrical/load_list.h"
#include "engine/electrical/load_list_totals.h"
#include "engine/table/table.h"

namespace quillux::engine {

std::optional<double> PhaseImbalancePercent(LoadListSystem system, double x, double y, double z) {
    const bool three = system == LoadListSystem::ThreePhase;
    const double lines[] = {x, y, z};
    const int count = three ? 3 : 2;
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += std::abs(lines[i]);
    // Example: three-phase lines of 10, 12 and 14 A give a mean of 12 and a largest deviation of
    // 2, so 16.7 %. Signs are dropped, and a single-phase system ignores z.
    const double mean = sum / count;
    // A zero or NaN mean (no current) gives no figure instead of a division by zero.
    if (!(mean > 0) || !std::isfinite(mean)) return std::nullopt;
    double deviation = 0;
    for (int i = 0; i < count; ++i)
        deviation = std::max(deviation, std::abs(std::abs(lines[i]) - mean));
    return deviation / mean * 100.0;
}

LoadBalanceFigures LoadBalance(LoadListSystem system, const Table& loadList, double lineX,
                               double lineY, double lineZ) {
    LoadBalanceFigures figures;
    figures.imbalancePercent = PhaseImbalancePercent(system, lineX, lineY, lineZ);
    const int wattsField = loadList.RequireField("Watts");
    const int factorField = loadList.RequireField("Power Factor");
    double watts = 0;
    double voltAmperes = 0;
    for (const Record* record : loadList.AllRecords()) {
        const Value& w = (*record)[static_cast<std::size_t>(wattsField)];
        const Value& pf = (*record)[static_cast<std::size_t>(factorField)];
        // Watts may be stored as a double or an int32; a null, text or any other value counts as 0
        // W.
        const double deviceWatts = std::holds_alternative<double>(w) ? std::get<double>(w)
                                   : std::holds_alternative<std::int32_t>(w)
                                       ? std::get<std::int32_t>(w)
                                       : 0.0;
        double factor = std::holds_alternative<double>(pf) ? std::get<double>(pf) : 1.0;
        // A null, zero, negative or non-finite factor counts as 1; for example, 1000 W at 0.8
        // gives 1250 VA, and 1000 W with no factor gives 1000 VA.
        if (!(factor > 0) || !std::isfinite(factor)) factor = 1.0;
        // A non-finite wattage skips the row, so one bad value cannot make every total NaN.
        if (!std::isfinite(deviceWatts)) continue;
        watts += deviceWatts;
        voltAmperes += deviceWatts / factor;
    }
    figures.totalKVA = voltAmperes / 1000.0;
    figures.heatBtuPerHour = watts * kBtuPerHourPerWatt;
    figures.heatKW = watts / 1000.0;
    return figures;
}

LoadBalanceFigures LoadBalance(const ElectricalLoadList& list) {
    const LoadListFooters& footers = list.Footers();
    return LoadBalance(list.System(), list.TableElecL(), footers.conductorX, footers.conductorY,
                       footers.conductorZ);
}

LoadBalanceTexts LoadBalanceLines(const LoadBalanceFigures& figures, std::string_view separator) {
    LoadBalanceTexts texts;
    // The separator is passed to every number, so all three lines follow the locale.
    texts.imbalance = figures.imbalancePercent
                          ? "Phase imbalance: " +
                                FormatLoadListPattern(*figures.imbalancePercent, "0.0", separator) +
                                " %"
                          : std::string("Phase imbalance: -");
    texts.totalKVA = "Total kVA: " + FormatLoadListPattern(figures.totalKVA, "0.00", separator);
    texts.heat = "Heat load: " + FormatLoadListPattern(figures.heatBtuPerHour, "0", separator) +
                 " BTU/h (" + FormatLoadListPattern(figures.heatKW, "0.00", separator) + " kW)";
    return texts;
}

}  // namespace quillux::engine
