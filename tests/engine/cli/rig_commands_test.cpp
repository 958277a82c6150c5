/*
 * Runs quillux-calc's gdtf, fixtures import-gdtf, mvr and mvr patch commands against files written
 * into a fresh temporary folder for each test, then checks their JSON or table output. The fixture
 * writes one MVR rig and four GDTF files, one of them broken and one in a subfolder. Status 1 with
 * an "error" field marks an unreadable file; status 2 marks a malformed command line. The last
 * test goes through the engine's DMX list to re-address the rig, then patches it and reads it
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/common/messenger.h"
#include "engine/dmx/dmx_address_list.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "support/calc_runner.h"
#include "support/rig_files.h"

namespace {

using nlohmann::json;
using namespace quillux::test_support;
namespace fs = std::filesystem;

class RigCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the test and removed first, so each test starts empty and
        // files left by an earlier failed run cannot leak in.
        folder_ = fs::temp_directory_path() /
                  ("rig_commands_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "types" / "more");
        WriteBytes(folder_ / "rig.mvr", RigMvr());
        WriteBytes(folder_ / "types" / "spot.gdtf", Gdtf(SpotDescription()));
        WriteBytes(folder_ / "types" / "more" / "bar.gdtf", Gdtf(BarDescription()));
        WriteBytes(folder_ / "types" / "panel.gdtf", Gdtf(PanelDescription()));
        // Not a valid archive: gdtf reports status 1 for it, yet import-gdtf still exits 0 with
        // five records, so the import skips it.
        WriteBytes(folder_ / "types" / "broken.gdtf", "PK broken");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const std::string& name) const {
        // Quoted for the shell, since the temporary path may contain spaces.
        return "'" + (folder_ / name).string() + "'";
    }

    json RunJson(const std::string& arguments, int status = 0) {
        const CalcRun run = RunCalc(arguments);
        // EXPECT rather than ASSERT, so a wrong status still lets the output be inspected;
        // json::parse throws on output that is not JSON, which fails the test.
        EXPECT_EQ(run.status, status) << arguments;
        EXPECT_FALSE(run.out.empty()) << arguments;
        return json::parse(run.out);
    }

    fs::path folder_;
};

TEST_F(RigCommands, GdtfModesWithFootprintAndPhysicalData) {
    const json spot = RunJson("gdtf --file " + Path("types/spot.gdtf"));
    EXPECT_EQ(spot["fixtureName"], "Spot 575");
    EXPECT_EQ(spot["manufacturer"], "Acme");
    ASSERT_EQ(spot["modes"].size(), 3u);
    EXPECT_EQ(spot["modes"][0], json::parse(R"({"name":"Standard 16bit","channels":6,"watts":700,
        "weight":22.5,"lumens":18000,"beamMin":12,"beamMax":35,"colorTemp":6500,"lampType":"Discharge"})"));
    EXPECT_EQ(spot["modes"][1]["beamMin"], 20);
    EXPECT_EQ(spot["modes"][2]["name"], "Extended mode with a long name");

    const json bar = RunJson("gdtf --file " + Path("types/more/bar.gdtf"));
    EXPECT_EQ(bar["modes"][0]["channels"], 6);
    EXPECT_EQ(bar["modes"][0]["watts"], 4000);
    // A mode with no weight data reports null, not zero.
    EXPECT_TRUE(bar["modes"][0]["weight"].is_null());

    const json panel = RunJson("gdtf --file " + Path("types/panel.gdtf"));
    EXPECT_EQ(panel["modes"][0],
              json::parse(R"({"name":"RGB","channels":9,"watts":null,"weight":null,
        "lumens":null,"beamMin":null,"beamMax":null,"colorTemp":null,"lampType":null})"));

    const json broken = RunJson("gdtf --file " + Path("types/broken.gdtf"), 1);
    EXPECT_NE(broken["error"].get<std::string>().find("broken.gdtf"), std::string::npos);
    // Missing --file, or an option gdtf does not take, is a usage error.
    EXPECT_EQ(RunCalc("gdtf").status, 2);
    EXPECT_EQ(RunCalc("gdtf --file x --mode y").status, 2);
}

TEST_F(RigCommands, ImportGdtfWritesOneRecordPerMode) {
    // bar.gdtf lies in types/more, so the five records expected below show that subfolders are
    // searched.
    const CalcRun run = RunCalc("fixtures import-gdtf --from " + Path("types"));
    ASSERT_EQ(run.status, 0);
    // Built with the fixture fields, so the printed output is read back as fixture records.
    quillux::engine::Table table("t",
                                 quillux::engine::FieldsOf(quillux::engine::TableKind::Fixture));
    const auto read = quillux::engine::ReadTableText(table, run.out, "out");
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.recordsRead, 5);  // three spot modes, one bar mode, one panel mode
    const json missing = RunJson("fixtures import-gdtf --from " + Path("nothing"), 1);
    EXPECT_TRUE(missing.contains("error"));
}

TEST_F(RigCommands, MvrFixturesAndChecks) {
    const json rig = RunJson("mvr --file " + Path("rig.mvr"));
    // Ten fixtures, eight patched plus two unpatched.
    ASSERT_EQ(rig["fixtures"].size(), 10u);
    EXPECT_EQ(rig["fixtures"][2], json::parse(R"({"id":"201","name":"Bar C","fixtureName":"Bar4",
        "manufacturer":"Acme","mode":"Mode 1","channels":6,"port":2,"address":3,"watts":4000,
        "weight":null,"layer":"Truss 1"})"));
    EXPECT_EQ(rig["fixtures"][4]["port"], nullptr);
    EXPECT_EQ(rig["fixtures"][5]["fixtureName"], "Other@Thing");
    EXPECT_EQ(rig["fixtures"][5]["channels"], nullptr);
    EXPECT_EQ(rig["patched"], 8);
    EXPECT_EQ(rig["unpatched"], 2);
    EXPECT_EQ(rig["conflicts"], 2);
    EXPECT_EQ(rig["overruns"], 1);
    EXPECT_EQ(rig["missingData"], json::parse(R"(["Bar4","Panel","Other@Thing"])"));

    // Cut to 200 bytes, the archive cannot be read, and the error names the file.
    WriteBytes(folder_ / "damaged.mvr", RigMvr().substr(0, 200));
    const json damaged = RunJson("mvr --file " + Path("damaged.mvr"), 1);
    EXPECT_NE(damaged["error"].get<std::string>().find("damaged.mvr"), std::string::npos);
    EXPECT_EQ(RunCalc("mvr --file x --unknown 1").status, 2);
    // An unknown subcommand is a usage error, like an unknown option.
    EXPECT_EQ(RunCalc("mvr fix --file x").status, 2);
}

TEST_F(RigCommands, ListsThenPatchThenReadAgain) {
    // The first of the three files written is opened below as the DMX list.
    const json lists = RunJson("mvr --file " + Path("rig.mvr") + " --lists " + Path("lists"));
    ASSERT_EQ(lists["files"].size(), 3u);
    for (const auto& file : lists["files"]) EXPECT_TRUE(fs::exists(file.get<std::string>()));

    // The DMX list as the window would change it: Auto Address of every row from 1.
    class Quiet : public quillux::engine::Messenger {
        quillux::engine::MessageAnswer ShowMessage(quillux::engine::MessageKind, const std::string&,
                                                   const std::string&,
                                                   quillux::engine::MessageButtons) override {
            return quillux::engine::MessageAnswer::Ok;
        }
    } quiet;
    quillux::engine::DmxCurrentEntry entry;
    quillux::engine::DmxAddressList list(entry, quiet);
    const std::string qxx = lists["files"][0];
    ASSERT_TRUE(list.OpenListFile(qxx));
    ASSERT_EQ(list.TableDMX().RecordCount(), 10);
    const auto all = quillux::engine::DmxListOperations::AllRows(list.TableDMX());
    // Rows are addressed one after another: the second row starts at 7, so the first takes
    // channels 1 to 6.
    list.Operations().AutoAddress(all, 1, 1);
    ASSERT_TRUE(list.SaveListFile(qxx));

    const json patch = RunJson("mvr patch --file " + Path("rig.mvr") + " --dmx '" + qxx +
                               "' --out " + Path("new.mvr"));
    // Every list row matched a fixture of the rig.
    EXPECT_EQ(patch["updated"], 10);
    EXPECT_EQ(patch["unmatched"], 0);
    const json again = RunJson("mvr --file " + Path("new.mvr"));
    // Patching also gave the two formerly unpatched fixtures an address.
    EXPECT_EQ(again["unpatched"], 0);
    // Rows in list order: patched fixtures first, then Panel D and Bar G.
    EXPECT_EQ(again["fixtures"][0]["address"], 1);
    EXPECT_EQ(again["fixtures"][1]["address"], 7);
    EXPECT_EQ(again["fixtures"][4]["port"], 1);  // Panel D, unpatched before
    EXPECT_EQ(again["fixtures"][7]["port"], 1);  // Bar G, unpatched before
    EXPECT_EQ(RunCalc("mvr patch --file x --dmx y").status, 2);
}

}  // namespace
