/*
 * Checks that GDTF archives built by the shared rig-file helpers are read by ReadGdtfArchive into
 * a fixture type whose modes, physical data and per-mode table records match known values. Read
 * wraps each read so that a failure is reported and an empty type is returned, which lets the
 * remaining checks still run. Damaged archives, broken limits and deep nesting must come back
 * without a type and with an error that names the file and the fault. The last test builds a
 * temporary folder tree and checks that the path importers pick up GDTF and QXF files in it and
 * list the files they skip.
 */
#include "engine/rig/gdtf_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/table/list_kinds.h"
#include "support/rig_files.h"

namespace {

using namespace quillux::engine;
using namespace quillux::test_support;

// The reader's error is streamed into the failure message so that a failed read says why. value_or
// returns a default type instead of throwing, so later size assertions fail cleanly rather than
// aborting the test binary.
GdtfFixtureType Read(const std::string& description) {
    GdtfReadResult read = ReadGdtfArchive(Gdtf(description), "test.gdtf");
    EXPECT_TRUE(read.type.has_value()) << read.error;
    return read.type.value_or(GdtfFixtureType{});
}

// One table row. description is a function pointer so each case builds its own XML, and mode
// indexes type.modes. The optional fields expect nullopt where the mode has no footprint or zoom.
struct ModeCase {
    const char* name;
    std::string (*description)();
    std::size_t mode;
    std::string modeName;
    std::optional<int> footprint;
    std::optional<double> zoomMin;
    std::optional<double> zoomMax;
};

// Example: the spot's "Standard 16bit" mode must report 6 channels, with each 16-bit channel
// counted at its full width, and a zoom of 12 to 35. Its "Basic" mode has no zoom, so both bounds
// stay empty rather than zero.
TEST(GdtfReader, ModeFootprintsAndZoom) {
    const ModeCase cases[] = {
        {"16-bit channels counted whole, Zoom range", SpotDescription, 0, "Standard 16bit", 6, 12,
         35},
        {"8-bit mode without Zoom", SpotDescription, 1, "Basic", 3, std::nullopt, std::nullopt},
        {"references expanded, first break only", BarDescription, 0, "Mode 1", 6, std::nullopt,
         std::nullopt},
        {"Overwrite breaks placed by the references, None skipped", PanelDescription, 0, "RGB", 9,
         std::nullopt, std::nullopt},
    };
    for (const ModeCase& c : cases) {
        // All the cases share one loop, so the trace tags each failure with the case that caused
        // it.
        SCOPED_TRACE(c.name);
        const GdtfFixtureType type = Read(c.description());
        // An ASSERT before indexing stops the test if the mode list is too short, instead of
        // reading past its end.
        ASSERT_GT(type.modes.size(), c.mode);
        const GdtfMode& mode = type.modes[c.mode];
        EXPECT_EQ(mode.name, c.modeName);
        EXPECT_EQ(mode.footprint, c.footprint);
        EXPECT_EQ(mode.zoomMin, c.zoomMin);
        EXPECT_EQ(mode.zoomMax, c.zoomMax);
    }
}

// Physical values must appear only where the description gives them. The spot's written properties
// take the place of its beam wattage. The bar's 4000 W comes from four referenced heads of 1000 W.
// The panel writes nothing, so every field stays nullopt and not 0.
TEST(GdtfReader, PhysicalDataOnlyWhereWritten) {
    const GdtfFixtureType spot = Read(SpotDescription());
    EXPECT_EQ(spot.name, "Spot 575");
    EXPECT_EQ(spot.manufacturer, "Acme");
    EXPECT_EQ(spot.physical.weightKg, 22.5);
    EXPECT_EQ(spot.physical.Watts(), 700.0);  // Properties written: the beams' 575 W not used
    EXPECT_EQ(spot.physical.lumens, 18000.0);
    EXPECT_EQ(spot.physical.colourTemperatureK, 6500.0);
    EXPECT_EQ(spot.physical.lampType, "Discharge");
    EXPECT_EQ(spot.physical.lengthMm, 400.0);
    EXPECT_EQ(spot.physical.widthMm, 350.0);
    EXPECT_EQ(spot.physical.heightMm, 600.0);

    const GdtfFixtureType bar = Read(BarDescription());
    EXPECT_EQ(bar.physical.weightKg, std::nullopt);
    EXPECT_EQ(bar.physical.Watts(), 4000.0);  // four referenced heads of 1000 W
    EXPECT_EQ(bar.physical.lumens, 112000.0);
    EXPECT_EQ(bar.physical.beamAngleMin, 14.0);
    EXPECT_EQ(bar.physical.lengthMm, 1200.0);

    const GdtfFixtureType panel = Read(PanelDescription());
    EXPECT_EQ(panel.physical.weightKg, std::nullopt);
    EXPECT_EQ(panel.physical.Watts(), std::nullopt);
    EXPECT_EQ(panel.physical.lumens, std::nullopt);
    EXPECT_EQ(panel.physical.beamAngleMin, std::nullopt);
    EXPECT_EQ(panel.physical.colourTemperatureK, std::nullopt);
    EXPECT_EQ(panel.physical.lampType, std::nullopt);
    EXPECT_EQ(panel.physical.lengthMm, std::nullopt);
}

TEST(GdtfReader, OneFixtureRecordPerMode) {
    const auto fields = FieldsOf(TableKind::Fixture);
    // The lambda finds the column by name in the Fixture table's field list and returns the
    // record's value at that index. An unknown name throws, so a misspelt column fails loudly.
    // Names such as "Number  of DMX channel" and "Lenght" must match the table's spelling exactly.
    const auto at = [&](const Record& record, const std::string& name) -> const Value& {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name == name) return record[i];
        }
        throw std::logic_error(name);
    };
    const std::vector<Record> spot = GdtfFixtureRecords(Read(SpotDescription()));
    // The spot yields one record for each of its three modes.
    ASSERT_EQ(spot.size(), 3u);
    EXPECT_EQ(at(spot[0], "FixtureName"), Value(std::string("Spot 575")));
    EXPECT_EQ(at(spot[0], "Manufacturer"), Value(std::string("Acme")));
    EXPECT_EQ(at(spot[0], "Description"), Value(std::string("Profile spot")));
    EXPECT_EQ(at(spot[0], "FixtureType"), Value(std::string("Acme Spot 575 Profile")));
    EXPECT_EQ(at(spot[0], "DMXMode"), Value(std::string("Standard 16bit")));
    EXPECT_EQ(at(spot[0], "Number  of DMX channel"), Value(std::int32_t{6}));
    EXPECT_EQ(at(spot[0], "BeamMin"), Value(12.0));
    EXPECT_EQ(at(spot[0], "BeamMax"), Value(35.0));
    // The second mode has no zoom, so BeamMin and BeamMax both hold the same angle, 20.
    EXPECT_EQ(at(spot[1], "BeamMin"), Value(20.0));
    EXPECT_EQ(at(spot[1], "BeamMax"), Value(20.0));
    EXPECT_EQ(at(spot[0], "Watts"), Value(700.0));
    EXPECT_EQ(at(spot[0], "Weight"), Value(22.5));
    EXPECT_EQ(at(spot[0], "Lumens"), Value(18000.0));
    EXPECT_EQ(at(spot[0], "ColorTemp"), Value(6500.0));
    EXPECT_EQ(at(spot[0], "LampType"), Value(std::string("Discharge")));
    EXPECT_EQ(at(spot[0], "Lenght"), Value(400.0));
    EXPECT_EQ(at(spot[0], "Width"), Value(350.0));
    EXPECT_EQ(at(spot[0], "Height"), Value(600.0));
    EXPECT_EQ(at(spot[2], "DMXMode"), Value(std::string("Extended mode with a")));

    // A type without modes still gives its record, beam angles included.
    const std::vector<Record> modeless = GdtfFixtureRecords(Read(Description(
        R"(<FixtureType Name="Par" Manufacturer="Acme"><Geometries><Geometry Name="Body">
             <Beam Name="Beam" BeamAngle="25"/></Geometry></Geometries></FixtureType>)")));
    // With no modes the type still yields one record. Its DMXMode is null and its beam range
    // collapses to the single BeamAngle of 25.
    ASSERT_EQ(modeless.size(), 1u);
    EXPECT_EQ(at(modeless[0], "BeamMin"), Value(25.0));
    EXPECT_EQ(at(modeless[0], "BeamMax"), Value(25.0));
    EXPECT_TRUE(IsNull(at(modeless[0], "DMXMode")));

    const std::vector<Record> panel = GdtfFixtureRecords(Read(PanelDescription()));
    ASSERT_EQ(panel.size(), 1u);
    // Every optional column of the panel's record must be null, not zero or an empty string.
    for (const char* empty : {"Watts", "Weight", "Lumens", "BeamMin", "BeamMax", "ColorTemp",
                              "LampType", "Lenght", "Description", "FixtureType"}) {
        EXPECT_TRUE(IsNull(at(panel[0], empty))) << empty;
    }
}

// bytes is the whole file content, and reason is a substring the error text must contain.
struct DamagedCase {
    const char* name;
    std::string bytes;
    std::string reason;
};

TEST(GdtfReader, DamagedFilesNameTheFileAndTheFault) {
    std::string truncated = Gdtf(SpotDescription());
    // A zip archive keeps its central directory at the end, so cutting the file in half removes
    // the directory.
    truncated.resize(truncated.size() / 2);
    std::string flipped = Gdtf(SpotDescription());
    // A byte in the middle of the compressed description: the CRC or inflate catches it.
    flipped[60] = static_cast<char>(flipped[60] ^ 0x55);
    const DamagedCase cases[] = {
        {"not a zip", "<GDTF/>", "not a readable zip archive"},
        {"empty file", "", "not a readable zip archive"},
        {"truncated archive", truncated, "not a readable zip archive"},
        {"damaged entry", flipped, "description.xml"},
        {"no description", Zip({{"other.xml", "<x/>"}}), "no description.xml"},
        {"damaged XML", Gdtf("<GDTF><FixtureType Name=\"x\">"), "damaged XML"},
        {"another XML document", Gdtf("<?xml version=\"1.0\"?><Other/>"), "no GDTF fixture type"},
        {"only markup characters", Gdtf(std::string(50000, '<')), "damaged XML"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GdtfReadResult read = ReadGdtfArchive(c.bytes, "broken.gdtf");
        EXPECT_FALSE(read.type.has_value());
        // The error must name both the file passed in and the fault, so a user importing many
        // files can tell which one failed and why.
        EXPECT_NE(read.error.find("broken.gdtf"), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

// 5000 nested elements must be refused with a nesting error. The spot description is larger than a
// 100-byte entry limit, and the archive holds more than one entry, so each limit must be reported
// with its value in the message.
TEST(GdtfReader, DeepNestingAndLimitsAreRefused) {
    std::string deep = "<GDTF><FixtureType Name=\"x\">";
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    deep += "</FixtureType></GDTF>";
    const GdtfReadResult nested = ReadGdtfArchive(Gdtf(deep), "deep.gdtf");
    EXPECT_NE(nested.error.find("nests deeper"), std::string::npos) << nested.error;

    ZipLimits small;
    small.maxEntryBytes = 100;
    const GdtfReadResult large = ReadGdtfArchive(Gdtf(SpotDescription()), "large.gdtf", small);
    EXPECT_NE(large.error.find("larger than 100 bytes"), std::string::npos) << large.error;

    ZipLimits few;
    few.maxEntries = 1;
    const GdtfReadResult many = ReadGdtfArchive(Gdtf(SpotDescription()), "many.gdtf", few);
    EXPECT_NE(many.error.find("more than 1 entries"), std::string::npos) << many.error;
}

TEST(GdtfReader, ImportReadsFilesAndFoldersAndReportsSkippedOnes) {
    // The random seed in the folder name keeps runs with different seeds apart. remove_all then
    // clears anything left over from an earlier run that used the same seed.
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("gdtf_import_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub");
    WriteBytes(folder / "a.gdtf", Gdtf(SpotDescription()));
    // An upper-case extension inside a subfolder must still be found, so the search goes into
    // subfolders and ignores the case of the extension.
    WriteBytes(folder / "sub" / "b.GDTF", Gdtf(PanelDescription()));
    // The broken .gdtf counts as skipped. notes.txt is neither imported nor skipped.
    WriteBytes(folder / "sub" / "broken.gdtf", "not a zip");
    WriteBytes(folder / "notes.txt", "ignored");

    const QxfImportResult gdtf = ImportGdtfPath(folder);
    EXPECT_EQ(gdtf.filesImported, 2);
    // Four records: three from the spot's modes and one from the panel's single mode.
    EXPECT_EQ(gdtf.records.size(), 4u);  // three spot modes and one panel mode
    ASSERT_EQ(gdtf.skipped.size(), 1u);
    EXPECT_EQ(gdtf.skipped[0].file.filename(), "broken.gdtf");

    // The program's Import takes both kinds; a .qxf is read as before.
    std::filesystem::copy_file(std::filesystem::path(QUILLUX_TEST_DATA) / "qxf" / "single_mode.qxf",
                               folder / "dimmer.qxf");
    // The combined importer adds the QXF file to the two GDTF files, giving 3 files. A single file
    // path is also accepted and yields the spot's three mode records.
    const QxfImportResult both = ImportFixturePath(folder);
    EXPECT_EQ(both.filesImported, 3);
    EXPECT_EQ(ImportFixturePath(folder / "a.gdtf").records.size(), 3u);
    std::filesystem::remove_all(folder);
}

}  // namespace
