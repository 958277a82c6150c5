// Whole-list operations of the electrical load list on 2,500, 10,000 and 40,000 devices (the
// growth lines at the end compare each size with the one before: 2,500 devices fit the
// processor's cache, 10,000 no longer do, so the first step also shows the cache).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/electrical/load_list.h"
#include "growth_report.h"

namespace {

using quillux::engine::ElectricalLoadList;
using quillux::engine::LoadListDevice;
using quillux::engine::LoadListSystem;

class SilentMessenger : public quillux::engine::Messenger {
public:
    quillux::engine::MessageAnswer ShowMessage(quillux::engine::MessageKind, const std::string&,
                                               const std::string&,
                                               quillux::engine::MessageButtons) override {
        return quillux::engine::MessageAnswer::Ok;
    }
};

// A three-phase 208 V list: two devices in three on the neutral, of assorted watts.
std::vector<LoadListDevice> Devices(int count) {
    static constexpr const char* kPhases[] = {"X-N", "Y-N", "X-Y", "Z-N", "Z-X", "X-Y-Z"};
    std::vector<LoadListDevice> devices;
    devices.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const bool neutral = i % 3 != 2;
        devices.push_back({"Device " + std::to_string(i), 100.0 + (i * 37) % 1900,
                           neutral ? 120.0 : 208.0, 0.9, kPhases[i % 6]});
    }
    return devices;
}

void Start(ElectricalLoadList& list) {
    list.RB_ThreePhaseClick(LoadListSystem::ThreePhase);
    list.EditVoltagePhasePhaseChange("208");
}

void Fill(ElectricalLoadList& list, int count) {
    Start(list);
    list.AppendDevices(Devices(count));
}

int Count(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The list built from nothing, as `quillux-calc loadlist` builds it from its --device rows.
void BM_Build(benchmark::State& state) {
    const auto devices = Devices(Count(state));
    for (auto _ : state) {
        SilentMessenger messenger;
        ElectricalLoadList list(messenger);
        Start(list);
        list.AppendDevices(devices);
        benchmark::DoNotOptimize(list.Footers().ampN);
    }
    state.SetItemsProcessed(state.iterations() * Count(state));
}

void BM_ReVoltage(benchmark::State& state) {
    SilentMessenger messenger;
    ElectricalLoadList list(messenger);
    Fill(list, Count(state));
    bool high = false;
    for (auto _ : state) {
        high = !high;
        list.EditVoltagePhasePhaseChange(high ? "240" : "208");
    }
    state.SetItemsProcessed(state.iterations() * Count(state));
}

void BM_BalancePhases(benchmark::State& state) {
    SilentMessenger messenger;
    ElectricalLoadList list(messenger);
    Fill(list, Count(state));
    for (auto _ : state) list.Button_BalancePhasesPerPhasesClick();
    state.SetItemsProcessed(state.iterations() * Count(state));
}

void BM_BalanceDevice(benchmark::State& state) {
    SilentMessenger messenger;
    ElectricalLoadList list(messenger);
    Fill(list, Count(state));
    for (auto _ : state) list.Button_BalancePhasesPerFixtureClick();
    state.SetItemsProcessed(state.iterations() * Count(state));
}

// "Select All", then a phase for every row.
void BM_ChangePhaseAllSelected(benchmark::State& state) {
    SilentMessenger messenger;
    ElectricalLoadList list(messenger);
    Fill(list, Count(state));
    std::vector<quillux::engine::RecordId> all;
    for (const auto* record : list.TableElecL().AllRecords()) all.push_back(record->Id());
    bool zn = false;
    for (auto _ : state) {
        zn = !zn;
        list.ChangePhase(zn ? "Z-N" : "Y-N", all);
    }
    state.SetItemsProcessed(state.iterations() * Count(state));
}

// The totals the list recomputes on every change: sums of every row and the footers.
void BM_Totals(benchmark::State& state) {
    SilentMessenger messenger;
    ElectricalLoadList list(messenger);
    Fill(list, Count(state));
    for (auto _ : state) {
        list.SetDecimalSeparator(".");
        benchmark::DoNotOptimize(list.Footers().ampN);
    }
    state.SetItemsProcessed(state.iterations() * Count(state));
}

}  // namespace

BENCHMARK(BM_Build)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReVoltage)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalancePhases)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceDevice)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangePhaseAllSelected)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

QUILLUX_BENCHMARK_MAIN_WITH_GROWTH()
