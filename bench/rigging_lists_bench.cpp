// Whole-list work of the weight load list and the truck load list: the footer sums, the truck
// totals and the whole-list recalculation, each at 2,500 and 10,000 rows (4x apart).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/rigging/truck_load_volume.h"
#include "engine/rigging/weight_load_list.h"

namespace {

using namespace quillux::engine;

// Answers Ok to every message, so the lists can be built without a user.
class SilentMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string&,
                              MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

void FillWeight(WeightLoadList& list, int rows) {
    for (int i = 0; i < rows; ++i) {
        WeightFixture fixture;
        fixture.name = "Fixture " + std::to_string(i);
        fixture.manufacturer = std::string("Maker");
        fixture.weight = 5.0 + (i * 37) % 400 / 10.0;
        list.WeightL_AddClick(fixture);
    }
}

// Writes straight into the list's table with Append, SetValue and Post for each row. The values
// repeat with periods of 6, 30, 12, 9 and 150 rows, and Qty runs from 1 to 6.
void FillTruck(TruckLoadVolume& list, int rows) {
    Table& table = list.List();
    for (int i = 0; i < rows; ++i) {
        table.Append();
        table.SetValue("Qty", Value{std::int32_t{1 + i % 6}});
        table.SetValue("Length", 40.0 + i % 30);
        table.SetValue("Width", 20.0 + i % 12);
        table.SetValue("Height", 30.0 + i % 9);
        table.SetValue("Weight", 60.0 + i % 150);
        table.Post();
    }
}

// The footers of an unchanged list are computed again in every iteration, and items processed
// count one per row.
void BM_WeightFooterSums(benchmark::State& state) {
    SilentMessenger messenger;
    WeightLoadList list(messenger);
    FillWeight(list, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(list.Footers());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WeightFooterSums)->Arg(2500)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TruckTotals(benchmark::State& state) {
    SilentMessenger messenger;
    TruckLoadVolume list(messenger);
    // Imperial units are set before the rows are added, and stay unchanged for the timed loop.
    list.SetUnits(TruckUnits::Imperial);
    FillTruck(list, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(list.Totals());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TruckTotals)->Arg(2500)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TruckLoadCalculate(benchmark::State& state) {
    SilentMessenger messenger;
    TruckLoadVolume list(messenger);
    FillTruck(list, static_cast<int>(state.range(0)));
    // The units flip in every iteration, so successive recalculations alternate between imperial
    // and metric.
    bool imperial = false;
    for (auto _ : state) {
        imperial = !imperial;
        list.SetUnits(imperial ? TruckUnits::Imperial : TruckUnits::Metric);
        list.TableTruckLoadCalculate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TruckLoadCalculate)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
