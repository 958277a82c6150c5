// What a burst of edits costs now that changed tables and the setup record are written a few
// seconds after the last change: writing the 3,706-fixture user table after one edit (text,
// temporary file, flush to disk, rename), finding that an unchanged table needs no write, and
// writing the setup record. The fixture library is the one generated beside the program
// (QUILLUX_LIBRARY names its DataFixture.dbd); without it, 3,706 generated fixtures stand in.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/common/messenger.h"
#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_file.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"

using namespace quillux::engine;

namespace {

namespace fs = std::filesystem;

constexpr int kLibraryFixtures = 3706;

class SilentMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string&,
                              MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

std::string LibraryText() {
    if (const char* library = std::getenv("QUILLUX_LIBRARY")) {
        std::ifstream in(library, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!text.str().empty()) return text.str();
    }
    auto table = MakeTable(TableKind::Fixture, "Generated");
    std::mt19937 random(42);
    std::uniform_real_distribution<double> value(1, 2500);
    std::vector<Record> records;
    for (int i = 0; i < kLibraryFixtures; ++i) {
        Record r = table->NewRecord();
        r[0] = "Fixture " + std::to_string(i) + (i % 17 == 0 ? ", \"Pro\" 100%" : "");
        r[1] = std::string("Maker ") + std::to_string(i % 120);
        r[3] = std::string("Moving Head");
        r[4] = std::string("Mode ") + std::to_string(i % 7);
        r[5] = std::int32_t(i % 40 + 1);
        for (int field : {6, 7, 8, 9, 10, 14, 16, 17, 18, 19}) r[field] = value(random);
        r[15] = 0.95;
        records.push_back(std::move(r));
    }
    table->AppendRecords(std::move(records));
    return WriteTableText(*table, TableFileFormat::Table);
}

// A program folder whose user fixture table is the library.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "quillux-saving-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
        fs::create_directories(path / "Data");
        for (const char* name : {"DataFixture.dbd", "DataManufacturer.dbd"})
            std::ofstream(path / "Data" / name);
        std::ofstream(path / "Data" / "DataFixtureUser.dbu", std::ios::binary) << LibraryText();
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

void EditOneFixture(Table& table, int round) {
    table.SetRecNo(1 + round % table.RecordCount());
    table.Edit();
    table.SetValue("Watts", double(100 + round % 900));
    table.Post();
}

void BM_UserTableWrittenAfterAnEdit(benchmark::State& state) {
    Folder folder;
    SilentMessenger messenger;
    ReferenceTables tables(messenger);
    tables.SetInstallDir(folder.path);
    tables.LoadAll();
    tables.SetChangeListener([] {});
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditOneFixture(tables.TableFixtureUser(), round++);
        state.ResumeTiming();
        const auto failures = tables.SaveChangedTables();
        benchmark::DoNotOptimize(failures.size());
    }
    state.counters["fixtures"] = tables.TableFixtureUser().TotalRecordCount();
    state.counters["bytes"] = double(fs::file_size(folder.path / "Data" / "DataFixtureUser.dbu"));
}
BENCHMARK(BM_UserTableWrittenAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_UnchangedTableFoundUnchanged(benchmark::State& state) {
    // A refresh or a filter switch marks the table; its text is compared, not written.
    Folder folder;
    SilentMessenger messenger;
    ReferenceTables tables(messenger);
    tables.SetInstallDir(folder.path);
    tables.LoadAll();
    tables.SetChangeListener([] {});
    for (auto _ : state) {
        state.PauseTiming();
        tables.TableFixtureUser().Refresh();
        state.ResumeTiming();
        benchmark::DoNotOptimize(tables.SaveChangedTables().size());
    }
}
BENCHMARK(BM_UnchangedTableFoundUnchanged)->Unit(benchmark::kMillisecond);

void BM_SetupRecordWritten(benchmark::State& state) {
    Folder folder;
    SilentMessenger messenger;
    auto record = std::make_unique<TQxSetupData>();
    record->Clear();
    const fs::path path = folder.path / "Data" / "QxSetup.Qlx";
    int round = 0;
    for (auto _ : state) {
        record->TruckVolumeListF[1] = ++round;
        benchmark::DoNotOptimize(SaveSetupFile(path, *record, messenger));
    }
}
BENCHMARK(BM_SetupRecordWritten)->Unit(benchmark::kMillisecond);

}  // namespace
