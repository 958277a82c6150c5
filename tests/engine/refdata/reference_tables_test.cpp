/*
 * Checks ReferenceTables, which loads shipped (.dbd) and user (.dbu) fixture, manufacturer and
 * road-case files from the Data folder of an install directory. It builds merged, name-ordered
 * views of shipped and user records and keeps them current on posts and deletes. It also filters,
 * exports and imports, and saves the files. Load faults and save failures are reported through a
 * Messenger; here RecordingMessenger collects the texts and answers Ok. Each fixture test works in
 * its own temporary folder, which LoadAll reads after SetInstallDir has pointed the tables at it.
 */
#include "engine/refdata/reference_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/fixtures/qxf_import.h"
#include "engine/refdata/fixture_fields.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"

using namespace quillux::engine;
namespace fs = std::filesystem;

namespace {

// One message the tables showed: its kind and its body text; the caption is not kept.
struct Shown {
    MessageKind kind;
    std::string text;
};

// Stands in for dialogs: records every message and always answers Ok, so any question is taken as
// confirmed.
class RecordingMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind kind, const std::string&, const std::string& text,
                              MessageButtons) override {
        shown.push_back({kind, text});
        return MessageAnswer::Ok;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& s : shown) texts.push_back(s.text);
        return texts;
    }
    std::vector<Shown> shown;
};

// Binary read, so CRLF line ends come back unchanged for exact comparison.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first; binary write keeps the \r\n exactly as given.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Fixture file heading with four columns; each name and each value is followed by a comma and the
// line ends in CRLF, and the rows below follow the same form.
const std::string kFixtureHeader = "\"FixtureName\",\"Manufacturer\",\"BeamMax\",\"Weight\",\r\n";

class ReferenceTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests do not share files.
        dir = fs::temp_directory_path() /
              ("quillux_refdata_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything left by an earlier run before the Data folder is made again.
        fs::remove_all(dir);
        fs::create_directories(dir / "Data");
        // Must come before LoadAll, which reads from this folder.
        tables.SetInstallDir(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Data(const char* name) const { return dir / "Data" / name; }

    // Reads one field of each record, in the table's own record order.
    static std::vector<std::string> Names(const Table& table, const char* field = "FixtureName") {
        std::vector<std::string> names;
        const int index = table.FieldIndex(field);
        for (int row = 0; row < table.RecordCount(); ++row)
            names.push_back(ValueToText(table.RecordAt(row)[static_cast<std::size_t>(index)]));
        return names;
    }

    fs::path dir;
    RecordingMessenger messenger;
    // Declared after messenger, so members initialise in that order and the messenger exists when
    // the tables receive it.
    ReferenceTables tables{messenger};
};

}  // namespace

TEST_F(ReferenceTablesTest, FirstStartWithAnEmptyDataFolder) {
    tables.LoadAll();
    // Both missing-file messages appear, manufacturer first; the user files produce no message.
    EXPECT_EQ(messenger.Texts(),
              (std::vector<std::string>{"The default manufacturer File was not found",
                                        "The default Fixture File was not found"}));
    // All five files are created, empty, by the load itself.
    for (const char* file : {"DataFixture.dbd", "DataFixtureUser.dbu", "DataManufacturer.dbd",
                             "DataManufacturerUser.dbu", "DataRoadCase.dbu"}) {
        ASSERT_TRUE(fs::exists(Data(file))) << file;
        EXPECT_EQ(fs::file_size(Data(file)), 0u) << file;
    }
    tables.SaveAllDatabase();
    EXPECT_EQ(ReadAll(Data("DataFixtureUser.dbu")),
              WriteTableText(tables.TableFixtureUser(), TableFileFormat::Table));
    EXPECT_EQ(ReadAll(Data("DataRoadCase.dbu")),
              "\"No\",\"Name\",\"Description\",\"Length\",\"Width\",\"Height\",\"Weight\",\r\n");
    EXPECT_NE(fs::file_size(Data("DataManufacturerUser.dbu")), 0u);
    // SaveAllDatabase rewrites the user files, and road cases get their heading even with no
    // records.
    EXPECT_EQ(fs::file_size(Data("DataFixture.dbd")), 0u);  // "Save Default Data" is off
    EXPECT_EQ(fs::file_size(Data("DataManufacturer.dbd")), 0u);
}

TEST_F(ReferenceTablesTest, MergeHoldsShippedUnlessExcludedInNameOrder) {
    WriteText(Data("DataFixture.dbd"),
              kFixtureHeader + "\"Zeta\",\"A\",,,\r\n\"Beta\",\"A\",,,\r\n");
    WriteText(Data("DataFixtureUser.dbu"), kFixtureHeader + "\"Mu\",\"B\",,,\r\n");
    tables.LoadAll();
    // Shipped Zeta and Beta and user Mu appear together, sorted by name.
    EXPECT_EQ(Names(tables.TableFixtureMerge()), (std::vector<std::string>{"Beta", "Mu", "Zeta"}));

    tables.SetUseDefaultDatabase(false);
    // Turning off the default database does not alter the merge until it is rebuilt here.
    tables.UpdateMergeTable();
    EXPECT_EQ(Names(tables.TableFixtureMerge()), (std::vector<std::string>{"Mu"}));
}

TEST_F(ReferenceTablesTest, DerivedFieldsFollowAPostIntoTheMergedTable) {
    WriteText(Data("DataFixtureUser.dbu"),
              kFixtureHeader + "\"Par\",\"A\",\"10\",\"10\",\r\n\"Empty\",\"A\",,,\r\n");
    tables.LoadAll();
    Table& user = tables.TableFixtureUser();
    // The user table is in name order, so "Empty" is record 1 and the cursor starts there; record
    // 2 is "Par".
    ASSERT_EQ(user.AsString("FixtureName"), "Empty");
    // Empty numeric fields give derived values of 0, not an error.
    EXPECT_EQ(user.AsFloat("WeightLbs"), 0.0);
    EXPECT_EQ(user.AsFloat("mFMax"), 0.0);

    int mergeResets = 0;
    tables.TableFixtureMerge().Subscribe([&mergeResets](const TableChange& change) {
        if (change.kind == ChangeKind::Reset) ++mergeResets;
    });
    // Edits "Par", raising BeamMax from 10 to 30 and keeping Weight at 10.
    user.SetRecNo(2);
    user.SetValue("BeamMax", 30.0);
    user.SetValue("Weight", 10.0);
    user.Post();
    // A single post rebuilds the merged table once and sends one Reset.
    EXPECT_EQ(mergeResets, 1);  // one rebuild, one notification
    // MagnificationFactor(30), as checked exactly in FixtureFields below.
    EXPECT_NEAR(user.AsFloat("mFMax"), 0.5358983848622454, 1e-16);
    // 10 × 2.20462262.
    EXPECT_EQ(user.AsFloat("WeightLbs"), 22.0462262);
    Table& merge = tables.TableFixtureMerge();
    const int row = 1;  // "Par"
    ASSERT_EQ(Names(merge)[row], "Par");
    // The merged record carries the same derived values as the user record that was posted.
    EXPECT_EQ(std::get<double>(merge.RecordAt(row)[merge.FieldIndex("mFMax")]),
              user.AsFloat("mFMax"));
    EXPECT_EQ(std::get<double>(merge.RecordAt(row)[merge.FieldIndex("WeightLbs")]), 22.0462262);
}

TEST(FixtureFields, MagnificationUsesExtendedPrecision) {
    // 2 × tan(angle / 2) correctly rounded; plain double arithmetic misses the first two
    // (…674 and …862 in the last digits).
    EXPECT_EQ(MagnificationFactor(1.5), 0.02618143416967017);
    EXPECT_EQ(MagnificationFactor(3.0), 0.052371843138373855);
    EXPECT_EQ(MagnificationFactor(30.0), 0.5358983848622454);
    EXPECT_EQ(MagnificationFactor(50.0), 0.9326153163099972);
    // An angle of zero gives exactly zero.
    EXPECT_EQ(MagnificationFactor(0.0), 0.0);
}

TEST_F(ReferenceTablesTest, FilterIsExactAndExportWritesOnlyWhatPasses) {
    WriteText(Data("DataFixtureUser.dbu"), kFixtureHeader +
                                               "\"One\",\"Acme\",,,\r\n\"Two\",\"acme\",,,\r\n"
                                               "\"Three\",,,,\r\n\"Four\",\"Acme\",,,\r\n");
    tables.LoadAll();
    tables.ApplyStartFilter("Acme", true);
    // Matching is exact: "acme" in lower case and an empty manufacturer do not pass, leaving Four
    // and One in name order.
    EXPECT_EQ(Names(tables.TableFixtureMerge()), (std::vector<std::string>{"Four", "One"}));

    // Export writes only the records that pass the filter.
    ASSERT_TRUE(tables.ExportTable(tables.TableFixtureUser(), dir / "export.CSV"));
    const auto exported = MakeTable(TableKind::Fixture, "E");
    ASSERT_TRUE(LoadTableFromFile(*exported, dir / "export.CSV").complete);
    EXPECT_EQ(Names(*exported), (std::vector<std::string>{"Four", "One"}));

    tables.SaveAllDatabase();
    const auto saved = MakeTable(TableKind::Fixture, "S");
    ASSERT_TRUE(LoadTableFromFile(*saved, Data("DataFixtureUser.dbu")).complete);
    // The save writes all four records, whatever the filter.
    EXPECT_EQ(saved->RecordCount(), 4);
    EXPECT_TRUE(tables.TableFixtureMerge().Filtered());  // filtering is back on after the save
    EXPECT_EQ(tables.TableFixtureMerge().RecordCount(), 2);

    tables.SetFilterManufacturer("");
    tables.SetFixtureFiltering(true);  // an empty manufacturer never passes
    EXPECT_EQ(tables.TableFixtureMerge().RecordCount(), 0);
}

// Imports go into the shipped fixture table; the same file imported twice gives duplicates, listed
// in name order.
TEST_F(ReferenceTablesTest, ImportAppendsToShippedFixturesAndCancelIsReported) {
    WriteText(dir / "more.csv", kFixtureHeader + "\"B\",,,,\r\n\"A\",,,,\r\n");
    tables.LoadAll();
    messenger.shown.clear();
    tables.Import1Click(dir / "more.csv");
    tables.Import1Click(dir / "more.csv");
    EXPECT_EQ(Names(tables.TableFixture()), (std::vector<std::string>{"A", "A", "B", "B"}));
    // The merge is not rebuilt by an import, so it still has no records.
    EXPECT_EQ(tables.TableFixtureMerge().RecordCount(), 0);  // follows at the next rebuild
    EXPECT_TRUE(messenger.shown.empty());
    // No path, as when the file choice is cancelled, gives one information message.
    tables.Import1Click(std::nullopt);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].text, "Cannot Import File");
    EXPECT_EQ(messenger.shown[0].kind, MessageKind::Information);
}

TEST_F(ReferenceTablesTest, AFileThatStopsLoadingIsKeptAsBadAndTheTableIsSavedAsUsual) {
    const std::string userFile = kFixtureHeader +
                                 "\"Good\",\"A\",\"10\",\"1\",\r\n"
                                 "\"Bad\",\"A\",\"ten\",\"1\",\r\n"
                                 "\"Lost\",\"A\",\"10\",\"1\",\r\n";
    WriteText(Data("DataFixtureUser.dbu"), userFile);
    // An older .bad copy exists, so the damaged file is kept as .bad2 and .bad is left untouched.
    WriteText(Data("DataFixtureUser.dbu.bad"), "an older damaged copy");
    WriteText(Data("DataFixture.dbd"), kFixtureHeader);
    WriteText(Data("DataManufacturer.dbd"), "");
    tables.LoadAll();
    ASSERT_EQ(messenger.shown.size(), 1u);  // told once
    const std::string& message = messenger.shown[0].text;
    // The single message names the file, the line where loading stopped, and where the copy was
    // kept.
    EXPECT_NE(message.find("DataFixtureUser.dbu\", line 3"), std::string::npos) << message;
    EXPECT_NE(message.find("DataFixtureUser.dbu.bad2"), std::string::npos) << message;
    EXPECT_EQ(ReadAll(Data("DataFixtureUser.dbu.bad2")), userFile);
    EXPECT_EQ(ReadAll(Data("DataFixtureUser.dbu.bad")), "an older damaged copy");
    EXPECT_EQ(Names(tables.TableFixtureUser()), (std::vector<std::string>{"Good"}));
    EXPECT_EQ(Names(tables.TableFixtureMerge()), (std::vector<std::string>{"Good"}));
    // A load that stopped early is not treated as incomplete, so the table is saved as usual.
    EXPECT_FALSE(tables.LoadIncomplete(tables.TableFixtureUser()));

    // An edit of the session is saved: the table is written as usual, without a word.
    messenger.shown.clear();
    Table& user = tables.TableFixtureUser();
    user.First();
    user.SetValue("FixtureName", std::string("Edited"));
    user.Post();
    tables.SaveAllDatabase();
    EXPECT_TRUE(messenger.shown.empty());
    const std::string saved = ReadAll(Data("DataFixtureUser.dbu"));
    EXPECT_NE(saved.find("\"Edited\""), std::string::npos) << saved;
    // The save writes the session's table, so "Lost", which never loaded, is gone from the user
    // file while .bad2 keeps it.
    EXPECT_EQ(saved.find("\"Lost\""), std::string::npos) << saved;
    EXPECT_EQ(ReadAll(Data("DataFixtureUser.dbu.bad2")), userFile);
    EXPECT_NE(fs::file_size(Data("DataRoadCase.dbu")), 0u);
}

TEST_F(ReferenceTablesTest, ShippedFixtureFileFaultKeepsItsHeading) {
    WriteText(Data("DataFixture.dbd"), kFixtureHeader + "\"X\",,,\"heavy\",\r\n");
    // Saving shipped data is turned on before the load.
    tables.SetSaveDefaultData(true);
    tables.LoadAll();
    ASSERT_FALSE(messenger.shown.empty());
    // The fixture fault is the second message and starts with its own heading line.
    EXPECT_EQ(messenger.shown[1].kind, MessageKind::Warning);
    EXPECT_EQ(messenger.shown[1].text.rfind("Error Opening Fixture Database\n", 0), 0u)
        << messenger.shown[1].text;
}

// One blocked file: the file's name, whether shipped data is saved at all, and the exact message
// expected.
struct SaveFailureCase {
    const char* name;
    const char* file;
    // Needed for the .dbd rows, since shipped files are only written when this is on.
    bool saveDefault;
    const char* message;
};

class SaveFailure : public ::testing::TestWithParam<SaveFailureCase> {};

// Each case builds its own folder and tables instead of using the fixture, so it can set
// SaveDefaultData before LoadAll.
TEST_P(SaveFailure, IsReportedPerFileAndTheOthersAreWritten) {
    const SaveFailureCase& c = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / (std::string("quillux_refdata_save_") + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    RecordingMessenger messenger;
    ReferenceTables tables(messenger);
    tables.SetInstallDir(dir);
    tables.SetSaveDefaultData(c.saveDefault);
    tables.LoadAll();
    messenger.shown.clear();
    // A folder where the file should be: the replacement cannot happen.
    fs::remove(dir / "Data" / c.file);
    fs::create_directories(dir / "Data" / c.file / "blocked");
    tables.SaveAllDatabase();
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(messenger.shown[0].text, c.message);
    // The shipped files are not checked, as they stay empty when shipped data is not saved.
    for (const char* other :
         {"DataFixtureUser.dbu", "DataManufacturerUser.dbu", "DataRoadCase.dbu"})
        if (std::string(other) != c.file) {
            EXPECT_NE(fs::file_size(dir / "Data" / other), 0u) << other;
        }
    fs::remove_all(dir);
}

// Messages are compared exactly, including the doubled blank in "User Fixture  Data File".
INSTANTIATE_TEST_SUITE_P(
    Files, SaveFailure,
    ::testing::Values(SaveFailureCase{"DefaultFixture", "DataFixture.dbd", true,
                                      "Cannot Save \"Default Fixture data File\""},
                      SaveFailureCase{"UserFixture", "DataFixtureUser.dbu", false,
                                      "Cannot Save \"User Fixture  Data File\""},
                      SaveFailureCase{"DefaultManufacturer", "DataManufacturer.dbd", true,
                                      "Cannot Save \"Default Manufacturer data File\""},
                      SaveFailureCase{"UserManufacturer", "DataManufacturerUser.dbu", false,
                                      "Cannot Save \"User Manufacturer Data File\""},
                      SaveFailureCase{"Roadcase", "DataRoadCase.dbu", false,
                                      "Cannot Save \"User Roadcase Data File\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReferenceTablesTest, ManufacturerMergeFollowsPostsAndDeletes) {
    WriteText(Data("DataManufacturer.dbd"),
              "\"Manufacturer\",\"Website\",\r\n\"Shipped\",\"s.example\",\r\n");
    tables.LoadAll();
    Table& user = tables.TableManufacturerUser();
    user.Append();
    // A new manufacturer record starts with "-" in its text fields.
    EXPECT_EQ(user.AsString("Manufacturer"), "-");  // new record defaults
    EXPECT_EQ(user.AsString("Website"), "-");
    user.SetValue("Manufacturer", std::string("Mine"));
    user.Post();
    // The post reaches the merge at once, and "Mine" sorts before "Shipped".
    EXPECT_EQ(Names(tables.TableManufacturerMerge(), "Manufacturer"),
              (std::vector<std::string>{"Mine", "Shipped"}));
    // Deleting the current shipped record, the only one, removes it from the merge too.
    tables.TableManufacturer().Delete();
    EXPECT_EQ(Names(tables.TableManufacturerMerge(), "Manufacturer"),
              (std::vector<std::string>{"Mine"}));
}

// Record numbers count from 1; both tables sit on record 2 before the shipped table is edited.
TEST_F(ReferenceTablesTest, PostInShippedFixturesKeepsBothRecordNumbers) {
    WriteText(Data("DataFixture.dbd"), kFixtureHeader + "\"A\",,,,\r\n\"C\",,,,\r\n\"E\",,,,\r\n");
    WriteText(Data("DataFixtureUser.dbu"), kFixtureHeader + "\"B\",,,,\r\n\"D\",,,,\r\n");
    tables.LoadAll();
    tables.TableFixtureUser().SetRecNo(2);
    Table& shipped = tables.TableFixture();
    shipped.SetRecNo(2);
    shipped.SetValue("Manufacturer", std::string("Acme"));
    shipped.Post();
    // Posting in the shipped table rebuilds the merge without moving either table off record 2.
    EXPECT_EQ(tables.CurrentRecord(), 2);
    EXPECT_EQ(shipped.RecNo(), 2);
    EXPECT_EQ(tables.TableFixtureUser().RecNo(), 2);
    EXPECT_EQ(Names(tables.TableFixtureMerge()),
              (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST_F(ReferenceTablesTest, AQlcImportAddsOnlyNewManufacturersAndRebuildsTheMerge) {
    // Both passes use the same folder; the files are rewritten each pass, so the first pass's
    // import does not carry over.
    for (const bool useDefault : {true, false}) {
        SCOPED_TRACE(useDefault ? "Use Default Database on" : "Use Default Database off");
        RecordingMessenger quiet;
        ReferenceTables loaded(quiet);
        loaded.SetInstallDir(dir);
        WriteText(Data("DataManufacturer.dbd"),
                  "\"Manufacturer\",\"Website\",\r\n\"Brightline\",\"www.example.com\",\r\n");
        WriteText(Data("DataManufacturerUser.dbu"),
                  "\"Manufacturer\",\"Website\",\r\n\"Stagecraft Works\",\"-\",\r\n");
        WriteText(Data("DataFixture.dbd"), kFixtureHeader);
        WriteText(Data("DataFixtureUser.dbu"), kFixtureHeader);
        loaded.SetUseDefaultDatabase(useDefault);
        loaded.LoadAll();

        // The test folder holds Brightline, Stagecraft Works and two new makers' fixtures.
        QxfImportResult imported = ImportQxfPath(fs::path(QUILLUX_TEST_DATA) / "qxf");
        ASSERT_FALSE(imported.records.empty());
        // The result is the number of manufacturers added: two are new, while Brightline (shipped)
        // and Stagecraft Works (user) are already known.
        EXPECT_EQ(loaded.AddImportedFixtures(std::move(imported.records)), 2);
        // New manufacturers join the shipped table, which stays in name order.
        EXPECT_EQ(Names(loaded.TableManufacturer(), "Manufacturer"),
                  (std::vector<std::string>{"Brightline", "Caf\xC3\xA9 Lights",
                                            "Lumi\xC3\xA8re & S\xC3\xB8n"}));
        // The merged table shows them at once (the shipped ones only while they are used).
        const std::vector<std::string> merged =
            useDefault ? std::vector<std::string>{"Brightline", "Caf\xC3\xA9 Lights",
                                                  "Lumi\xC3\xA8re & S\xC3\xB8n", "Stagecraft Works"}
                       : std::vector<std::string>{"Stagecraft Works"};
        EXPECT_EQ(Names(loaded.TableManufacturerMerge(), "Manufacturer"), merged);

        // A second import of the same files adds no manufacturer.
        QxfImportResult again = ImportQxfPath(fs::path(QUILLUX_TEST_DATA) / "qxf");
        // The makers are now known, so the shipped table stays at three records.
        EXPECT_EQ(loaded.AddImportedFixtures(std::move(again.records)), 0);
        EXPECT_EQ(loaded.TableManufacturer().RecordCount(), 3);
    }
}

// The save of changes writes a table only when its text is no longer what its file holds:
// a change notification that leaves the text as it was writes nothing, whether the table
// was read from its file at start or its file was created empty then.
struct ChangedSaveCase {
    // Case name, also used for the folder name.
    const char* name;
    // When true, the user file is first written by the program itself, so its text matches exactly
    // what a save would produce.
    bool userFileAtStart;
    // Actions that must send at least one change notification.
    std::function<void(ReferenceTables&)> change;
    // File names SaveChangedTables is expected to report as written, in order.
    std::vector<std::string> written;
};

class ChangedSave : public ::testing::TestWithParam<ChangedSaveCase> {};

TEST_P(ChangedSave, WritesOnlyTablesWhoseTextDiffersFromTheirFile) {
    const ChangedSaveCase& c = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / (std::string("quillux_refdata_changed_") + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    RecordingMessenger messenger;
    if (c.userFileAtStart) {
        // Files as the program itself writes them.
        WriteText(dir / "Data" / "DataFixtureUser.dbu",
                  kFixtureHeader + "\"Par\",\"A\",\"10\",\"10\",\r\n\"Can\",\"B\",,,\r\n");
        // A separate load-and-save pass normalises the file before the tables under test read it.
        ReferenceTables first(messenger);
        first.SetInstallDir(dir);
        first.LoadAll();
        first.SaveAllDatabase();
    }
    const std::string before = ReadAll(dir / "Data" / "DataFixtureUser.dbu");
    ReferenceTables tables(messenger);
    tables.SetInstallDir(dir);
    tables.LoadAll();
    int notified = 0;
    tables.SetChangeListener([&notified] { ++notified; });
    c.change(tables);
    // Each case must notify, so a save with nothing written shows that a notification alone does
    // not force a write.
    EXPECT_GT(notified, 0);
    std::vector<std::string> written;
    // An empty return is expected in every case; the names of the files written are collected
    // separately.
    EXPECT_TRUE(tables.SaveChangedTables(&written).empty());
    EXPECT_EQ(written, c.written);
    if (c.written.empty()) {
        // When nothing is written, the file's bytes are exactly as they were before.
        EXPECT_EQ(ReadAll(dir / "Data" / "DataFixtureUser.dbu"), before);
    }
    fs::remove_all(dir);
}

// Record 2 in name order is "Par" (after "Can"), whose BeamMax is 10 in the starting file.
void EditUserFixture(ReferenceTables& tables, double beamMax) {
    Table& user = tables.TableFixtureUser();
    user.SetRecNo(2);
    user.SetValue("BeamMax", beamMax);
    user.Post();
}

// Filtering alone changes no text; an edit of BeamMax to 20 does; setting it back to 10 restores
// the text, so nothing is written. An empty user file behaves the same way for filtering.
INSTANTIATE_TEST_SUITE_P(Notifications, ChangedSave,
                         ::testing::Values(ChangedSaveCase{"FilterToggled",
                                                           true,
                                                           [](ReferenceTables& tables) {
                                                               tables.ApplyStartFilter("A", true);
                                                               tables.SetFixtureFiltering(false);
                                                           },
                                                           {}},
                                           ChangedSaveCase{"RecordEdited",
                                                           true,
                                                           [](ReferenceTables& tables) {
                                                               EditUserFixture(tables, 20);
                                                           },
                                                           {"DataFixtureUser.dbu"}},
                                           ChangedSaveCase{"EditedAndChangedBack",
                                                           true,
                                                           [](ReferenceTables& tables) {
                                                               EditUserFixture(tables, 20);
                                                               EditUserFixture(tables, 10);
                                                           },
                                                           {}},
                                           ChangedSaveCase{"EmptyFileFilterToggled",
                                                           false,
                                                           [](ReferenceTables& tables) {
                                                               tables.ApplyStartFilter("A", true);
                                                               tables.SetFixtureFiltering(false);
                                                           },
                                                           {}}),
                         [](const auto& info) { return std::string(info.param.name); });
