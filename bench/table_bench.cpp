// Reading, sorting, merging, filtering and writing fixture tables of 10,000 and 100,000
// records. The tables are generated here; nothing big is kept in the repository.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/common/messenger.h"
#include "engine/refdata/fixture_fields.h"
#include "engine/refdata/reference_tables.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "growth_report.h"

using namespace quillux::engine;

namespace {

// Answers Ok to every message, so loading and saving run without a user.
class SilentMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string&,
                              MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

// A fixture table as a user would have it: names with a comma, quotes or "%" now and then,
// most numeric fields filled, a few empty.
std::unique_ptr<Table> GenerateFixtures(int count, unsigned seed) {
    // Ten makers, picked with random() % 10. Glow is the one BM_FilterFixtureTables filters on.
    static const char* kMakers[] = {"Acme",   "Brightline", "Clay Lights", "Dynalux", "ETC-like",
                                    "Futura", "Glow",       "High End",    "Iris",    "Juno"};
    // A fixed seed per call gives the same table for the same count and seed.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> watts(50, 2500), beam(2, 60), weight(1, 60),
        size(100, 900);
    auto table = MakeTable(TableKind::Fixture, "Generated");
    // Calculated fields are installed before any record is made or appended.
    table->SetCalcFields(MakeFixtureCalcFields(*table));
    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Record r = table->NewRecord();
        // Numbers below 1,000,000 can repeat, and at 100,000 rows they surely do, so the sorts
        // meet equal keys.
        std::string name = "Fixture " + std::to_string(random() % 1000000);
        // Records 0, 17, 34 and so on get a comma, quotes and a percent sign, so writing and
        // reading meet text that needs quoting.
        if (i % 17 == 0) name += ", \"Pro\" 100%";
        r[0] = name;
        r[1] = std::string(kMakers[random() % 10]);
        r[2] = std::string("Moving head with zoom and framing shutters");
        r[3] = std::string("Spot");
        r[4] = std::string("Extended");
        r[5] = std::int32_t(static_cast<int>(random() % 40) + 1);
        r[6] = beam(random);
        r[7] = beam(random) + 10;
        r[8] = watts(random) * 10;
        r[9] = watts(random) * 20;
        r[10] = watts(random) * 15;
        // Fields 11 and 21 to 23 are never set, and field 20 is set only on every third record,
        // leaving the empty fields the comment above mentions.
        r[12] = 3200.0;
        r[13] = std::string("HMI 1200");
        r[14] = watts(random);
        r[15] = 0.95;
        r[16] = weight(random);
        r[17] = size(random);
        r[18] = size(random);
        r[19] = size(random);
        if (i % 3 == 0) r[20] = std::string("E size");
        r[24] = watts(random) * 5;
        r[25] = (i % 5 == 0);
        r[26] = false;
        records.push_back(std::move(r));
    }
    table->AppendRecords(std::move(records));
    return table;
}

// Caches the written text per record count for the life of the process. Generating and writing
// happen once, outside every timed loop, and both sizes stay in memory.
const std::string& FixtureText(int count) {
    static std::map<int, std::string> texts;
    auto& text = texts[count];
    if (text.empty()) text = WriteTableText(*GenerateFixtures(count, 42), TableFileFormat::Table);
    return text;
}

void BM_ReadFixtureTable(benchmark::State& state) {
    const std::string& text = FixtureText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each read goes into a fresh table with its calculated fields, so every iteration starts
        // from an empty table.
        auto table = MakeTable(TableKind::Fixture, "TableFixtureUser");
        table->SetCalcFields(MakeFixtureCalcFields(*table));
        const auto result = ReadTableText(*table, text, "bench");
        benchmark::DoNotOptimize(result.recordsRead);
    }
    // Throughput is iterations × text size, and file_MB is in decimal megabytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_SortFixtureTable(benchmark::State& state) {
    auto table = GenerateFixtures(static_cast<int>(state.range(0)), 7);
    bool descending = false;
    for (auto _ : state) {
        // Ascending and descending alternate, so each SetSort asks for the order opposite to the
        // current one.
        table->SetSort("FixtureName", descending ? SortOrder::Descending : SortOrder::Ascending);
        descending = !descending;
    }
}

void BM_WriteFixtureTable(benchmark::State& state) {
    auto table = GenerateFixtures(static_cast<int>(state.range(0)), 9);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        WriteTableText(*table, TableFileFormat::Table, out);
        // The size of the last iteration's output gives the bytes-processed figure.
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}

// The shipped and user files each hold half of the records.
struct LoadedReferenceTables {
    // Writes half the records, rounded down, as the shipped .dbd with seed 1 and the rest as the
    // user .dbu with seed 2, so 10001 gives 5000 and 5001. It then loads both, and all of this
    // happens before any timed loop.
    explicit LoadedReferenceTables(int count) {
        folder = std::filesystem::temp_directory_path() /
                 ("quillux_table_bench_" + std::to_string(count));
        std::filesystem::create_directories(folder / "Data");
        SaveTableToFile(*GenerateFixtures(count / 2, 1), folder / "Data" / "DataFixture.dbd",
                        TableFileFormat::Table);
        SaveTableToFile(*GenerateFixtures(count - count / 2, 2),
                        folder / "Data" / "DataFixtureUser.dbu", TableFileFormat::Table);
        tables.SetInstallDir(folder);
        tables.LoadAll();
    }
    // The temporary folder and its two files are removed when the benchmark ends.
    ~LoadedReferenceTables() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    // Declared before tables, so the messenger is already built when tables is constructed with
    // it.
    SilentMessenger messenger;
    ReferenceTables tables{messenger};
};

void BM_MergeFixtureTables(benchmark::State& state) {
    LoadedReferenceTables loaded(static_cast<int>(state.range(0)));
    // The merge is rebuilt on the same loaded tables each time, and the merged record count is
    // reported once.
    for (auto _ : state) loaded.tables.UpdateMergeTable();
    state.counters["merged"] = loaded.tables.TableFixtureMerge().RecordCount();
}

void BM_FilterFixtureTables(benchmark::State& state) {
    LoadedReferenceTables loaded(static_cast<int>(state.range(0)));
    loaded.tables.SetFilterManufacturer("Glow");
    // Each iteration switches filtering on, counts the filtered merge, and switches it off again,
    // so both switches are timed.
    for (auto _ : state) {
        loaded.tables.SetFixtureFiltering(true);
        benchmark::DoNotOptimize(loaded.tables.TableFixtureMerge().RecordCount());
        loaded.tables.SetFixtureFiltering(false);
    }
}

void BM_SaveAllDatabase(benchmark::State& state) {
    LoadedReferenceTables loaded(static_cast<int>(state.range(0)));
    // SaveAllDatabase runs with SetSaveDefaultData(true) set once before the loop.
    loaded.tables.SetSaveDefaultData(true);
    for (auto _ : state) loaded.tables.SaveAllDatabase();
}

// Every record visited with First/Next, as a report or an export walks a sorted table.
void BM_WalkFirstNext(benchmark::State& state) {
    auto table = GenerateFixtures(static_cast<int>(state.range(0)), 11);
    table->SetSort("FixtureName");
    for (auto _ : state) {
        double sum = 0;
        // IsLast is tested after the record's field 6 is added, so the last record is counted
        // before the loop ends.
        for (table->First();; table->Next()) {
            sum += table->AsFloat(6);
            if (table->IsLast()) break;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One post in a sorted table: a value that keeps the record in its place, and a new sort
// value that moves it from one end of the table to the other.
void BM_PostSorted(benchmark::State& state, bool moving) {
    auto table = GenerateFixtures(static_cast<int>(state.range(0)), 13);
    table->SetSort("Watts");
    // Iterations alternate. When moving, odd ones set the last row to 0 and even ones set row 0 to
    // 1e9. In place, the middle row's LampType flips between two values, and LampType is not the
    // sort field.
    bool top = false;
    for (auto _ : state) {
        top = !top;
        if (moving) {
            table->SetCurrentRow(top ? table->RecordCount() - 1 : 0);
            table->SetValue("Watts", top ? 0.0 : 1e9);
        } else {
            table->SetCurrentRow(table->RecordCount() / 2);
            table->SetValue("LampType", std::string(top ? "HMI 575" : "HMI 1200"));
        }
        table->Post();
    }
}
// Wrappers that fix the moving flag, since BENCHMARK registers functions taking only the state.
void BM_PostInPlace(benchmark::State& state) { BM_PostSorted(state, false); }
void BM_PostMovingAcross(benchmark::State& state) { BM_PostSorted(state, true); }

}  // namespace

// The walk and the two post benchmarks use 25,000 and 100,000 rows, and the others 10,000 and
// 100,000. The post benchmarks keep the default time unit.
BENCHMARK(BM_WalkFirstNext)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostInPlace)->Arg(25000)->Arg(100000);
BENCHMARK(BM_PostMovingAcross)->Arg(25000)->Arg(100000);
BENCHMARK(BM_ReadFixtureTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFixtureTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeFixtureTables)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFixtureTables)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFixtureTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllDatabase)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

QUILLUX_BENCHMARK_MAIN_WITH_GROWTH()
