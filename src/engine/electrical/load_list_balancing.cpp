/*
 * Assigns a supply phase to each device row so the load spreads over the phases, either by
 * rotating through the connections in row order or by giving each row to the phase with the least
 * current so far. Both buttons post any pending edit, rewrite every record inside one TableUpdate
 * batch, make the first row current and then refresh the totals. Only rows whose voltage exactly
 * equals the phase-to-neutral or phase-to-phase system voltage are rewritten.
 */
#include "engine/electrical/load_list.h"

// Balancing the devices over the phases.

namespace quillux::engine {
namespace {

// Counter that runs 1, 2, 3, 1, 2, 3 ... (or 1, 2, 1, 2 ... with a period of 2).
int Advance(int counter, int period) { return counter % period + 1; }

}  // namespace

// --- balancing ----------------------------------------------------------------------------

bool ElectricalLoadList::Button_BalancePhasesPerFixtureClick() {
    if (table_->IsEmpty()) return true;
    // If the pending edit cannot be posted, the balance stops with false and nothing has changed.
    if (!PostPending()) return false;
    const int vpp = voltages_.phaseToPhase;
    const int vpn = voltages_.phaseNeutral;
    {
        TableUpdate batch(*table_);
        if (system_ == LoadListSystem::ThreePhase) {
            static constexpr std::string_view kNeutral[] = {kPhaseXN, kPhaseYN, kPhaseZN};
            static constexpr std::string_view kLineToLine[] = {kPhaseXY, kPhaseYZ, kPhaseZX};
            // Two separate counters, so neutral rows rotate X-N, Y-N, Z-N among themselves and
            // line-to-line rows rotate through their three pairs among themselves; e.g. neutral
            // rows in positions 1, 3, 4 and 6 get X-N, Y-N, Z-N, X-N.
            int c1 = 0;
            int c2 = 0;
            RewriteAll([&](RecordEdit& record, int) {
                const double volts = NumberAt(record, fVoltage_);
                if (volts == vpn) {
                    c1 = Advance(c1, 3);
                    record.SetValue(fUsedPhase_, std::string(kNeutral[c1 - 1]));
                }
                // Rows whose used phase is kPhaseXYZ keep it and do not advance the line-to-line
                // counter.
                if (volts == vpp && TextAt(record, fUsedPhase_) != kPhaseXYZ) {
                    c2 = Advance(c2, 3);
                    record.SetValue(fUsedPhase_, std::string(kLineToLine[c2 - 1]));
                }
            });
        } else {
            // The counter turns on every record, whatever its voltage.
            int t = 0;
            RewriteAll([&](RecordEdit& record, int) {
                t = Advance(t, 2);
                // The phase therefore follows the row's position: voltages vpn, vpp, vpn give X-N,
                // unchanged, X-N, because the second row still moves t to 2.
                if (NumberAt(record, fVoltage_) != vpn) return;
                record.SetValue(fUsedPhase_, std::string(t == 1 ? kPhaseXN : kPhaseYN));
            });
        }
        table_->First();
    }
    RefreshTotals();
    return true;
}

// Greedy balancing: rows are visited largest current first, and each goes to the phase or pair of
// phases with the smallest running sum.
bool ElectricalLoadList::Button_BalancePhasesPerPhasesClick() {
    if (table_->IsEmpty()) return true;
    const int vpp = voltages_.phaseToPhase;
    const int vpn = voltages_.phaseNeutral;
    {
        TableUpdate batch(*table_);
        if (!PostPending()) return false;
        // Largest current first; the list keeps this order afterwards.
        table_->SetSort(fAmperage_, SortOrder::Descending);
        table_->ClearSort();
        // Running current per phase; a line-to-line row adds its full current to both phases it
        // spans.
        double ax = 0;
        double ay = 0;
        double az = 0;
        const bool three = system_ == LoadListSystem::ThreePhase;
        RewriteAll([&](RecordEdit& record, int) {
            const double volts = NumberAt(record, fVoltage_);
            const double current = NumberAt(record, fAmperage_);
            std::string_view phase;
            // Example: currents 10, 6, 5 give X-N (ax 10), Y-N (ay 6), Y-N (ay 11).
            if (!three && volts == vpn) {
                // A tie goes to X.
                if (ax > ay) {
                    phase = kPhaseYN;
                    ay += current;
                } else {
                    phase = kPhaseXN;
                    ax += current;
                }
            } else if (!three && volts == vpp) {
                phase = kPhaseXY;
                ax += current;
                ay += current;
            } else if (three && volts == vpn) {
                // Y needs a strictly smaller sum than both others.
                if (ax <= ay && ax <= az) {
                    phase = kPhaseXN;
                    ax += current;
                } else if (ay < az && ay < ax) {
                    phase = kPhaseYN;
                    ay += current;
                } else {
                    phase = kPhaseZN;
                    az += current;
                }
            } else if (three && volts == vpp && TextAt(record, fUsedPhase_) != kPhaseXYZ) {
                // Y wins a tie with Z.
                if (ax <= ay && ax <= az) {
                    phase = kPhaseXY;
                    ax += current;
                    ay += current;
                } else if (ay <= az && ay <= ax) {
                    phase = kPhaseYZ;
                    ay += current;
                    az += current;
                } else {
                    phase = kPhaseZX;
                    az += current;
                    ax += current;
                }
            }
            // Rows that match neither system voltage, and three-phase kPhaseXYZ rows, keep their
            // phase and add nothing to the sums.
            if (phase.empty()) return;
            record.SetValue(fUsedPhase_, std::string(phase));
        });
        table_->First();
    }
    RefreshTotals();
    return true;
}

}  // namespace quillux::engine
