/*
 * Implements the "mvr" command. It reads an MVR rig, and the fixture tables in the Data folder
 * supply the watts and weight the rig's types leave out. It then does one of three things: prints
 * a JSON summary of the fixtures and patch problems, writes the DMX, load and weight list files
 * into a folder, or, with the "patch" subcommand, writes a copy of the rig patched from a DMX list
 * file. RunMvr picks the path: a positional word sends it to RunPatch, otherwise "--lists" chooses
 * RunLists over RunSummary. Each path prints one JSON object and returns 0, or prints {"error":
 * ...} and returns 1.
 */
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_registry.h"
#include "cli/json_output.h"
#include "engine/common/messenger.h"
#include "engine/dmx/dmx_address_list.h"
#include "engine/electrical/load_list.h"
#include "engine/refdata/fixture_fields.h"
#include "engine/rig/mvr_patch.h"
#include "engine/rig/mvr_reader.h"
#include "engine/rig/rig_lists.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"

namespace quillux::cli {
namespace {

namespace fs = std::filesystem;

// The lists report their failures as message boxes; here the last one becomes the error.
class RememberingMessenger : public engine::Messenger {
public:
    // Overwrites any earlier text so only the latest message is kept, and answers Ok whatever
    // buttons were offered, so a list going on after a message sees an Ok.
    engine::MessageAnswer ShowMessage(engine::MessageKind, const std::string&,
                                      const std::string& text, engine::MessageButtons) override {
        last = text;
        return engine::MessageAnswer::Ok;
    }
    // Empty until a list reports something; RunLists puts it after the path of the file that
    // failed.
    std::string last;
};

// Returns the exit status 1, so callers can return its result directly.
int PrintError(const std::string& message) {
    PrintJson({{"error", message}});
    return 1;
}

// The program folder's Data: the current folder's (the program runs from its folder), else
// the one beside this executable.
fs::path DataFolder() {
    std::error_code error;
    // A relative "Data" is looked up in the current folder; the error_code overload reports a
    // missing or unreadable folder as false instead of throwing.
    if (fs::is_directory("Data", error)) return "Data";
    // On Linux /proc/self/exe links to the running executable; when it cannot be read, the
    // relative "Data" is returned anyway and the table files below are then simply not found.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path() / "Data";
    return "Data";
}

// The shipped and user fixture tables, for the watts and weight a GDTF does not give. A file
// that is missing or does not read whole gives what was read.
std::vector<std::unique_ptr<engine::Table>> FixtureTables() {
    std::vector<std::unique_ptr<engine::Table>> tables;
    const fs::path data = DataFolder();
    // The shipped table goes first and the user table second, and both are pushed even when their
    // file is absent, so the vector always holds two tables.
    for (const char* name : {"DataFixture.dbd", "DataFixtureUser.dbu"}) {
        auto table = engine::MakeTable(engine::TableKind::Fixture, name);
        std::error_code error;
        if (fs::is_regular_file(data / name, error)) engine::LoadTableFromFile(*table, data / name);
        tables.push_back(std::move(table));
    }
    return tables;
}

// An absent value becomes JSON null, so every fixture object carries every key.
Json IntOrNull(const std::optional<int>& value) {
    if (!value) return nullptr;
    return *value;
}

int RunSummary(const engine::MvrRig& rig) {
    const engine::MvrSummary summary = engine::SummarizeRig(rig);
    Json fixtures = Json::array();
    for (const engine::MvrFixture& fixture : rig.fixtures) {
        // One object per fixture, in rig order. "layer" indexes rig.layers with at(), so an index
        // out of range throws std::out_of_range, which main reports with status 1.
        fixtures.push_back({
            {"id", fixture.fixtureId},
            {"name", fixture.name},
            {"fixtureName", fixture.fixtureName},
            {"manufacturer", fixture.manufacturer},
            {"mode", fixture.mode},
            {"channels", IntOrNull(fixture.channels)},
            {"port", IntOrNull(fixture.port)},
            {"address", IntOrNull(fixture.address)},
            {"watts", NumberOrNull(fixture.watts)},
            {"weight", NumberOrNull(fixture.weight)},
            {"layer", rig.layers.at(fixture.layer).name},
        });
    }
    // The counts come from SummarizeRig; Json is ordered_json, so the keys print in the order
    // written here.
    PrintJson({{"fixtures", fixtures},
               {"patched", summary.patched},
               {"unpatched", summary.unpatched},
               {"conflicts", summary.conflicts},
               {"overruns", summary.overruns},
               {"missingData", summary.missingData}});
    return 0;
}

int RunLists(const engine::MvrRig& rig, const fs::path& file, const fs::path& folder) {
    std::error_code error;
    // Creates the folder and any missing parents; a folder that already exists is accepted.
    fs::create_directories(folder, error);
    // All three files share the rig file's stem: "show.mvr" with DIR "out" gives out/show.QXX,
    // out/show.EL3 and out/show.QXW.
    const std::string stem = file.stem().string();
    const fs::path dmxFile = folder / (stem + ".QXX");
    const fs::path loadFile = folder / (stem + ".EL3");
    const fs::path weightFile = folder / (stem + ".QXW");
    // One messenger serves all three lists, so after a failed save its last text is that save's
    // message.
    RememberingMessenger messenger;

    // The DMX list needs a current entry to work on; this one is local and ends with the list.
    engine::DmxCurrentEntry entry;
    engine::DmxAddressList dmx(entry, messenger);
    engine::FillDmxList(dmx, rig);
    engine::ElectricalLoadList load(messenger);
    // The load list is set to three-phase before filling, so FillLoadList works under that system.
    load.RB_ThreePhaseClick(engine::LoadListSystem::ThreePhase);
    engine::FillLoadList(load, rig);
    engine::WeightLoadList weight(messenger);
    engine::FillWeightList(weight, rig);

    const auto failed = [&](const fs::path& path) {
        return PrintError(path.string() + ": " + messenger.last);
    };
    // Saving stops at the first failure: files written before it stay on disk, and the error names
    // only the file that failed.
    if (!dmx.SaveListFile(dmxFile.string())) return failed(dmxFile);
    if (!load.SaveListFile(loadFile.string())) return failed(loadFile);
    if (!weight.SaveListFile(weightFile.string())) return failed(weightFile);
    // On success the three paths are printed in the order they were written.
    PrintJson({{"files", {dmxFile.string(), loadFile.string(), weightFile.string()}}});
    return 0;
}

int RunPatch(Arguments& arguments) {
    const fs::path in = arguments.RequiredText("file");
    const fs::path list = arguments.RequiredText("dmx");
    const fs::path out = arguments.RequiredText("out");
    arguments.Finish();
    auto table = engine::MakeTable(engine::TableKind::Dmx, "TableDMX");
    const engine::TableReadResult read = engine::LoadTableFromFile(*table, list);
    // A DMX list that does not read whole stops here, before PatchMvrFile runs, so OUT is not
    // written.
    if (!read.complete) return PrintError(read.error);
    const engine::MvrPatchResult result =
        engine::PatchMvrFile(in, out, engine::PatchEntriesFromDmxTable(*table));
    if (!result.ok) return PrintError(result.error);
    PrintJson({{"updated", result.updated}, {"unmatched", result.unmatched}});
    return 0;
}

int RunMvr(Arguments& arguments) {
    // A positional word means a subcommand, and "patch" is the only one offered to Subcommand.
    if (!arguments.Positionals().empty()) {
        arguments.Subcommand({"patch"});
        return RunPatch(arguments);
    }
    const fs::path file = arguments.RequiredText("file");
    const std::optional<std::string> lists = arguments.Text("lists");
    arguments.Finish();
    // tables owns the fixture tables for the whole function; tablePointers only borrows them for
    // ReadMvrFile.
    const auto tables = FixtureTables();
    engine::FixtureTables tablePointers;
    for (const auto& table : tables) tablePointers.push_back(table.get());
    const engine::MvrReadResult read = engine::ReadMvrFile(file, tablePointers);
    // A read that gives no rig prints the reader's error, and neither the lists nor the summary
    // run.
    if (!read.rig) return PrintError(read.error);
    if (lists) return RunLists(*read.rig, file, *lists);
    return RunSummary(*read.rig);
}

// main looks the command up by "mvr" and prints this usage text for "mvr --help".
const CommandRegistration kMvr({
    "mvr",
    "read an MVR rig: its fixtures, patch and paperwork; write a new patch back",
    "--file F [--lists DIR] | patch --file IN --dmx LIST --out OUT\n"
    "  --file F: every fixture of the rig with its patch, the conflicts and overruns, and the\n"
    "  fixture types without power or weight data. Watts and weight a GDTF leaves out come\n"
    "  from Data/DataFixture.dbd and Data/DataFixtureUser.dbu.\n"
    "  --lists DIR writes the DMX list (.QXX), the load list (.EL3) and the weight list (.QXW).\n"
    "  patch writes OUT: the rig IN with the ports, addresses and fixture IDs of the DMX list\n"
    "  file LIST (rows matched to fixtures by fixture ID), everything else kept.",
    RunMvr,
});

}  // namespace
}  // namespace quillux::cli
