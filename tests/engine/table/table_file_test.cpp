/*
 * Tests how tables are turned into text and files and back again. WriteTableText and ReadTableText
 * convert between a Table and quoted, comma-separated text with CR LF line ends. SaveTableToFile
 * and LoadTableFromFile carry that text to and from disk, and EncodeBinaryText and
 * AppendDecimalText give the text of pictures and numbers. The helpers build a five-field table of
 * text, double, integer, boolean and picture fields and post whole rows into it. The file also
 * replaces the global operator new and delete to count the bytes held, so that one test can bound
 * the memory a read takes; these replacements serve every allocation in the test program.
 */
#include "engine/table/table_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <thread>

#include "engine/number/format_float_value.h"
#include "engine/table/atomic_file.h"
#include "engine/table/list_kinds.h"

using namespace quillux::engine;

namespace {

// Binary mode keeps CR LF exactly as they were written.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Any folder left by an earlier run is removed first, so each test starts empty and can count the
// entries it finds.
std::filesystem::path TempFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("quillux_table_file_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// size stays 0 unless given; only the text field below gets a size.
FieldDef Def(const char* name, FieldType type, int size = 0) {
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    return def;
}

// Field indices 0 to 4 follow this order, and AddRow and the read checks depend on it.
Table SmallTable() {
    return Table("Small", {Def("Name", FieldType::Text, 50), Def("Value", FieldType::Double),
                           Def("Count", FieldType::Integer), Def("Flag", FieldType::Boolean),
                           Def("Picture", FieldType::Picture)});
}

// Append opens a record, SetValue fills each field by index and Post stores it. An empty Value
// leaves a field null, which is the default for the picture.
void AddRow(Table& table, Value name, Value number, Value count, Value flag, Value picture = {}) {
    table.Append();
    table.SetValue(0, std::move(name));
    table.SetValue(1, std::move(number));
    table.SetValue(2, std::move(count));
    table.SetValue(3, std::move(flag));
    table.SetValue(4, std::move(picture));
    table.Post();
}

}  // namespace

TEST(BinaryText, PartExampleAndLengths) {
    EXPECT_EQ(EncodeBinaryText(Bytes{'a', 'b', 'c'}), "A)V8");
    EXPECT_EQ(DecodeBinaryText("A)V8"), (Bytes{'a', 'b', 'c'}));
    // For n bytes the text takes (4n+2)/3 characters. For example, n = 3 gives 14 / 3 = 4, as for
    // "abc", and n = 1 gives 6 / 3 = 2. Every length from 0 to 11 must also decode back to the
    // same bytes.
    for (std::size_t n = 0; n < 12; ++n) {
        Bytes bytes(n);
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(0xF7 - 31 * i);
        const std::string text = EncodeBinaryText(bytes);
        EXPECT_EQ(text.size(), (4 * n + 2) / 3) << n;
        // Every character lies between space and underscore.
        for (const char c : text) EXPECT_TRUE(c >= ' ' && c <= '_') << n;
        EXPECT_EQ(DecodeBinaryText(text), bytes) << n;
    }
}

// The expected text shows each writing rule. Every value is quoted and every line ends with a
// comma before CR LF. Null is written as nothing and empty text as "". Doubles use the general
// form with up to 15 digits. Quotes are doubled, % becomes %%, CR becomes %c, LF becomes %n and a
// NUL byte becomes %0.
TEST(WriteTableText, ExactTextOfEveryRule) {
    Table table = SmallTable();
    AddRow(table, std::string("plain"), 2.5, 7, true, Bytes{'a', 'b', 'c'});
    AddRow(table, std::string("a,\"b\"%\r\n"), 1000.0, -3, false);
    AddRow(table, Value{}, 1e-5, Value{}, Value{});
    AddRow(table, std::string(""), 0.12, 0, Value{});
    AddRow(table, std::string("big"), 1e15, Value{}, Value{});
    // The length 4 keeps the string's terminating NUL as a fourth character.
    AddRow(table, std::string("nul", 4), 123456789012345.0, Value{}, Value{});
    const std::string expected =
        "\"Name\",\"Value\",\"Count\",\"Flag\",\"Picture\",\r\n"
        "\"plain\",\"2.5\",\"7\",\"True\",\"A)V8\",\r\n"
        "\"a,\"\"b\"\"%%%c%n\",\"1000\",\"-3\",\"False\",,\r\n"
        ",\"1E-5\",,,,\r\n"
        "\"\",\"0.12\",\"0\",,,\r\n"
        "\"big\",\"1E15\",,,,\r\n"
        "\"nul%0\",\"123456789012345\",,,,\r\n";
    EXPECT_EQ(WriteTableText(table, TableFileFormat::Table), expected);

    // Export leaves the picture column out of both the header and the rows.
    const std::string exported = WriteTableText(table, TableFileFormat::Export);
    EXPECT_EQ(exported.substr(0, exported.find("\r\n")), "\"Name\",\"Value\",\"Count\",\"Flag\",");
    EXPECT_EQ(exported.find("A)V8"), std::string::npos);
}

// With no records only the header is written, still ending in a comma and CR LF.
TEST(WriteTableText, EmptyTableIsHeaderOnly) {
    const auto table = MakeTable(TableKind::Manufacturer, "T");
    EXPECT_EQ(WriteTableText(*table, TableFileFormat::Table),
              "\"Manufacturer\",\"Website\",\"Phone\",\"PhoneHotLine\",\"EmailInfo\","
              "\"EmailSupport\",\r\n");
}

TEST(TableFileRoundTrip, EveryFieldTypeSurvives) {
    const auto table = MakeTable(TableKind::Rigging, "Rig");
    Bytes picture(256);
    for (int i = 0; i < 256; ++i)
        picture[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    table->Append();
    table->SetValue("Point", std::string("Fixture, \"Spot\" 100% \r\nline two"));
    table->SetValue("Description", std::string(""));  // empty text, not null
    table->SetValue("PointAx", 0.1 + 0.2);            // needs all 15 digits... and loses the rest
    table->SetValue("PointAy", -12.75);
    table->SetValue("LookingBridle", true);
    table->SetValue("RigValue", picture);
    table->SetValue("RigLoad", Bytes{});  // empty picture, not null
    table->Post();
    table->Append();
    table->SetValue("LookingBridle", false);
    table->Post();

    // The text is read back into a fresh table of the same kind, so every field type has to
    // survive the round trip.
    const std::string text = WriteTableText(*table, TableFileFormat::Table);
    const auto back = MakeTable(TableKind::Rigging, "Rig");
    const TableReadResult result = ReadTableText(*back, text, "list.Rig");
    ASSERT_TRUE(result.complete) << result.error;
    ASSERT_EQ(back->RecordCount(), 2);
    for (int row = 0; row < 2; ++row) {
        for (int field = 0; field < table->FieldCount(); ++field) {
            const Value& was = table->RecordAt(row)[static_cast<std::size_t>(field)];
            const Value& now = back->RecordAt(row)[static_cast<std::size_t>(field)];
            // 0.1 + 0.2 is written with 15 significant digits as 0.3, so it reads back as exactly
            // 0.3 rather than as the sum.
            if (field == back->FieldIndex("PointAx") && row == 0) {
                EXPECT_EQ(std::get<double>(now), 0.3);  // 15 significant digits
                continue;
            }
            EXPECT_EQ(was, now) << "row " << row << " field " << table->Field(field).name;
        }
    }
    // The second row never set Point, so it stays null, unlike the empty text of row 0.
    EXPECT_TRUE(IsNull(back->RecordAt(1)[back->FieldIndex("Point")]));
    EXPECT_EQ(back->RecordAt(0)[0], Value(std::int32_t{1}));  // the counter keeps its value
    // Writing the table that was read gives back the same text, so a second round trip changes
    // nothing.
    EXPECT_EQ(WriteTableText(*back, TableFileFormat::Table), text);

    // Export drops the picture, so RigValue reads back null while field 1 keeps its text.
    const std::string exported = WriteTableText(*table, TableFileFormat::Export);
    const auto fromExport = MakeTable(TableKind::Rigging, "Rig");
    ASSERT_TRUE(ReadTableText(*fromExport, exported, "list.csv").complete);
    EXPECT_TRUE(IsNull(fromExport->RecordAt(0)[fromExport->FieldIndex("RigValue")]));
    EXPECT_EQ(fromExport->RecordAt(0)[1], table->RecordAt(0)[1]);
}

struct ReadCase {
    const char* name;
    std::string text;
    // Expected "Name|Value|Flag" per record; "~" stands for null.
    std::vector<std::string> rows;
};

class ReadHandWritten : public ::testing::TestWithParam<ReadCase> {};

// Only fields 0, 1 and 3 (Name, Value and Flag) are compared, each shown by its text or "~" for
// null.
TEST_P(ReadHandWritten, LoadsAsWritten) {
    Table table = SmallTable();
    const ReadCase& c = GetParam();
    const TableReadResult result = ReadTableText(table, c.text, "hand.csv");
    ASSERT_TRUE(result.complete) << result.error;
    std::vector<std::string> rows;
    for (int row = 0; row < table.RecordCount(); ++row) {
        std::string line;
        for (const int field : {0, 1, 3}) {
            const Value& v = table.RecordAt(row)[static_cast<std::size_t>(field)];
            if (field != 0) line += "|";
            line += IsNull(v) ? "~" : ValueToText(v);
        }
        rows.push_back(line);
    }
    EXPECT_EQ(rows, c.rows);
}

// These cases show the reading rules. Header names are matched in any letter case and in any
// order, and unknown columns are dropped. Only "True" exactly is true, while "true" is false.
// Lines that are blank, even of spaces, are skipped. LF-only lines and lines without a trailing
// comma are read. A quoted CR LF becomes one LF. "" is empty text and nothing at all is null. %%
// becomes %, %n LF and %c CR, while %q and a final % stay as written. A byte order mark is
// skipped, and missing values stay null.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadHandWritten,
    ::testing::Values(
        ReadCase{"OtherOrderCaseAndUnknownColumn",
                 "\"FLAG\",\"extra\",\"value\",\"name\",\r\n\"True\",\"zz\",\"1.5\",\"x\",\r\n",
                 {"x|1.5|True"}},
        ReadCase{"LowerCaseTrueIsFalse",
                 "\"Name\",\"Flag\",\r\n\"a\",\"true\",\r\n\"b\",\"True\",\r\n",
                 {"a|~|False", "b|~|True"}},
        ReadCase{"BlankLinesSkipped",
                 "\r\n\"Name\",\r\n\r\n\r\n\"a\",\r\n  \r\n\"b\",\r\n\r\n",
                 {"a|~|~", "b|~|~"}},
        ReadCase{"LineFeedsOnlyAndNoTrailingComma",
                 "\"Name\",\"Value\"\n\"a\",\"2\"\n\"b\",3\n",
                 {"a|2|~", "b|3|~"}},
        ReadCase{"QuotedLineEndBecomesOneLineFeed",
                 "\"Name\",\"Value\",\r\n\"two\r\nlines\",\"1\",\r\n",
                 {"two\nlines|1|~"}},
        ReadCase{"EmptyQuotesAreEmptyTextNothingIsNull",
                 "\"Name\",\"Value\",\r\n\"\",,\r\n,\"\",\r\n",
                 {"|~|~", "~|~|~"}},
        ReadCase{
            "PercentRules", "\"Name\",\r\n\"100%% %n%c%q end%\",\r\n", {"100% \n\r%q end|~|~"}},
        ReadCase{"DoubledQuotesAndCommaInside",
                 "\"Name\",\r\n\"say \"\"hi\"\", friend\",\r\n",
                 {"say \"hi\", friend|~|~"}},
        ReadCase{"ByteOrderMarkFromAnEditor", "\xEF\xBB\xBF\"Name\",\r\n\"a\",\r\n", {"a|~|~"}},
        ReadCase{"MissingValuesStayEmpty", "\"Name\",\"Value\",\"Flag\",\r\n\"a\",\r\n", {"a|~|~"}},
        ReadCase{"HeaderOnly", "\"Name\",\"Value\",\r\n", {}}, ReadCase{"EmptyFile", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadTableText, NotANumberStopsTheLoadAndKeepsEarlierRecords) {
    Table table = SmallTable();
    AddRow(table, std::string("already"), 1.0, 1, true);
    const std::string text =
        "\"Name\",\"Value\",\r\n"
        "\"a\",\"1\",\r\n"
        "\"b\",\"two\r\nlines\",\r\n"  // line 3, running over line 4
        "\"c\",\"3\",\r\n";
    const TableReadResult result = ReadTableText(table, text, "Data/DataFixtureUser.dbu");
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.recordsRead, 1);
    EXPECT_EQ(result.errorLine, 3);
    EXPECT_NE(result.error.find("Data/DataFixtureUser.dbu"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("line 3"), std::string::npos) << result.error;
    ASSERT_EQ(table.RecordCount(), 2);  // reading never removes what was there
    EXPECT_EQ(std::get<std::string>(table.RecordAt(1)[0]), "a");
}

TEST(ReadTableText, WholeNumberThatIsNotOneStops) {
    Table table = SmallTable();
    const TableReadResult result =
        ReadTableText(table, "\"Count\",\r\n\"1\",\r\n\"1.5\",\r\n", "x");
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.errorLine, 3);
    EXPECT_EQ(table.RecordCount(), 1);
}

// A list file must name at least one of its list's own fields: anything else is refused whole.
TEST(ReadTableText, ListFileOfAnotherKindIsRefusedWhole) {
    struct Case {
        const char* name;
        TableKind kind;
        std::string text;
        bool read;
    };
    std::string noise;
    // 4000 bytes from a fixed formula, so the noise is the same in every run.
    for (int i = 0; i < 4000; ++i) noise.push_back(static_cast<char>((i * 7919 + 13) % 251));
    // Each case passes ListOwnFields of its kind. A header naming none of those fields refuses the
    // file, and one own field in any letter case is enough.
    const Case cases[] = {
        {"RandomBytesIntoDmx", TableKind::Dmx, noise, false},
        {"PictureIntoWeight", TableKind::Weight, "BM\x36\x10\0\0\0\0\0\0\x36\0\0\0(\0\0\0", false},
        {"WeightListIntoDmx", TableKind::Dmx,
         "\"Number of Fixture\",\"FixtureName\",\"Manufacturer\",\"Weight\",\"ReportName\",\r\n"
         "\"2\",\"Par\",\"Acme\",\"2.5\",\"Rig\",\r\n",
         false},
        {"DmxListIntoTruck", TableKind::Truck,
         "\"Fixture ID\",\"Manufacturer\",\"Port\",\r\n\"0001\",\"Acme\",\"1\",\r\n", false},
        {"EmptyFileIntoLoadList", TableKind::LoadList, "", false},
        {"OneOwnFieldIsEnough", TableKind::Dmx,
         "\"Fixture ID\",\"Unknown\",\r\n\"0001\",\"x\",\r\n", true},
        {"OwnFieldInOtherCase", TableKind::Weight, "\"fixturename\",\r\n\"Par\",\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto table = MakeTable(c.kind, "L");
        // One record is posted before the read, so a refused file leaves the count at 1 and a read
        // file brings it to 2.
        table->Append();
        table->Post();
        const TableReadResult result =
            ReadTableText(*table, c.text, "Lists/stage.QXX", ListOwnFields(c.kind));
        EXPECT_EQ(result.complete, c.read) << result.error;
        if (c.read) {
            EXPECT_EQ(table->RecordCount(), 2);
        } else {
            EXPECT_EQ(table->RecordCount(), 1) << "nothing appended";
            EXPECT_EQ(result.recordsRead, 0);
            EXPECT_NE(result.error.find("Lists/stage.QXX"), std::string::npos) << result.error;
            EXPECT_NE(result.error.find("not a list of this kind"), std::string::npos)
                << result.error;
        }
    }
    // Without own fields (the reference tables) a foreign header still reads as before.
    const auto fixtures = MakeTable(TableKind::Fixture, "F");
    EXPECT_TRUE(ReadTableText(*fixtures, "\"Other\",\r\n\"x\",\r\n", "f").complete);
    // Reference tables have no own fields, which is why the foreign header above still reads.
    EXPECT_TRUE(ListOwnFields(TableKind::Fixture).empty());
}

TEST(ReadTableText, TextIsCutToTheFieldSize) {
    const auto table = MakeTable(TableKind::LoadList, "L");
    // UsedPhase is field 5, and its text keeps only its first five characters.
    ASSERT_TRUE(ReadTableText(*table, "\"UsedPhase\",\r\n\"X-Y-Z-N\",\r\n", "x").complete);
    EXPECT_EQ(std::get<std::string>(table->RecordAt(0)[5]), "X-Y-Z");
}

// The save must replace the old 100000-byte file whole and leave only the target in the folder, so
// no temporary file remains.
TEST(SaveTableToFile, ReplacesWholeAndLeavesNoTemporaryFile) {
    const auto folder = TempFolder("replace");
    const auto path = folder / "list.QXW";
    const auto table = MakeTable(TableKind::Weight, "W");
    table->Append();
    table->SetValue("FixtureName", std::string("Spot"));
    table->Post();
    { std::ofstream(path, std::ios::binary) << std::string(100000, 'x'); }
    SaveTableToFile(*table, path, TableFileFormat::Table);
    EXPECT_EQ(ReadAll(path), WriteTableText(*table, TableFileFormat::Table));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(SaveTableToFile, FailureKeepsTheOldFile) {
    const auto folder = TempFolder("failure");
    // The target is a folder: the rename must fail and nothing may be left behind.
    const auto blocked = folder / "list.TLL";
    std::filesystem::create_directories(blocked / "inside");
    const auto table = MakeTable(TableKind::Truck, "T");
    // FileWriteError is thrown, and the folder standing at the target keeps its content.
    EXPECT_THROW(SaveTableToFile(*table, blocked, TableFileFormat::Table), FileWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 1);
    // A folder that does not exist cannot take the temporary file either.
    EXPECT_THROW(SaveTableToFile(*table, folder / "missing" / "x.TLL", TableFileFormat::Table),
                 FileWriteError);
}

TEST(LoadTableFromFile, MissingFileIsReportedByName) {
    const auto table = MakeTable(TableKind::Dmx, "D");
    const TableReadResult result = LoadTableFromFile(*table, "/nonexistent/folder/list.QXX");
    EXPECT_FALSE(result.complete);
    EXPECT_NE(result.error.find("/nonexistent/folder/list.QXX"), std::string::npos);
}

// AppendDecimalText must give the same text as the general 15-digit formatter for every double.
// The values are a fixed list of edge cases (signed zeros, rounding boundaries, the smallest and
// largest doubles, NaN and infinities) plus 50000 more. The fixed seed keeps those 50000 the same
// in every run.
TEST(DecimalText, SameTextAsFormatFloatValueGeneral15) {
    std::mt19937_64 random(20261211);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  2.5,
                                  1000,
                                  0.12,
                                  1e-5,
                                  1e15,
                                  999999999999999.4,
                                  999999999999999.5,
                                  0.0001,
                                  0.00009999999999999999,
                                  123.456,
                                  -7.25,
                                  0.1 + 0.2,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  5e-324,
                                  1.7976931348623157e308,
                                  std::nan(""),
                                  INFINITY,
                                  -INFINITY,
                                  0.30000000000000004,
                                  9.9999999999999995e-5};
    for (int i = 0; i < 50000; ++i) {
        double v;
        // Even steps reinterpret random bits as a double, so any pattern can occur, including NaN
        // and subnormals. Odd steps build decimal values.
        if (i % 2 == 0) {
            std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
        } else {
            // Decimal-looking values near rounding boundaries at 15 digits.
            const double mantissa = static_cast<double>(random() % 1000000000000000000ULL) / 1e17;
            v = mantissa * std::pow(10.0, static_cast<int>(random() % 40) - 20);
        }
        values.push_back(v);
    }
    int mismatches = 0;
    for (const double v : values) {
        std::string fast;
        AppendDecimalText(fast, v);
        const std::string reference = FormatFloatValue(v, FloatFormat::General, 15, 0, ".");
        // Every mismatch is counted, but only the first nine are reported, to keep the output
        // short.
        if (fast != reference && ++mismatches < 10)
            ADD_FAILURE() << v << ": " << fast << " vs " << reference;
    }
    EXPECT_EQ(mismatches, 0);
}

// --- faults of hand-made and hostile files ---------------------------------------------------

namespace {

// Bytes held by operator new right now: reading must not take memory for cells it drops.
std::atomic<std::size_t> gHeldBytes{0};
// The highest value gHeldBytes has reached since a test last reset it.
std::atomic<std::size_t> gPeakBytes{0};

}  // namespace

// Each block stores its size in a header one max_align_t wide in front of the pointer handed out.
// That way delete can subtract the right size, and the pointer keeps the strictest alignment.
void* operator new(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (block == nullptr) throw std::bad_alloc();
    *block = size;
    const std::size_t held = gHeldBytes += size;
    std::size_t peak = gPeakBytes.load();
    // compare_exchange_weak reloads peak when it fails, so the loop ends once peak is at least
    // held, whether this thread raised it or another did.
    while (held > peak && !gPeakBytes.compare_exchange_weak(peak, held)) {
    }
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
// Steps back over the size header to find the malloc block and the byte count to subtract.
void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) return;
    auto* block =
        reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    gHeldBytes -= *block;
    std::free(block);
}
// The sized form ignores its argument and uses the size stored in the header.
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
// The form without exceptions (std::stable_sort takes its buffer so) must come from here too:
// its block is given back through the operator delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The throwing form does the counting, and its bad_alloc turns into nullptr as this form
    // promises.
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept { operator delete(pointer); }

TEST(ReadTableText, AQuoteThatNeverClosesStopsTheLoadAtTheLineWhereItsRecordStarts) {
    Table table = SmallTable();
    // Typed by hand: no quoted values, an inch mark on line 3.
    const std::string text =
        "Name,Value\r\n"
        "Spot,1\r\n"
        "12\" Fresnel,2\r\n"
        "Wash,3\r\n"
        "Beam,4\r\n";
    const TableReadResult result = ReadTableText(table, text, "Data/DataFixtureUser.dbu");
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.errorLine, 3);
    EXPECT_EQ(result.recordsRead, 1);
    EXPECT_NE(result.error.find("File \"Data/DataFixtureUser.dbu\", line 3: "), std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find("never closed"), std::string::npos) << result.error;
    ASSERT_EQ(table.RecordCount(), 1);

    Table header = SmallTable();
    // A header whose quotes do not pair up is refused as well.
    EXPECT_FALSE(ReadTableText(header, "\"Name,\"Value\",\r\n", "x").complete);
}

struct QuoteCase {
    const char* name;
    const char* text;
    bool complete;
    // Ignored when complete is true.
    int errorLine;          // when not complete
    int records;            // records read
    const char* firstName;  // "Name" of the first record read, when any
};

// A quotation mark opened inside a value (an inch mark typed in a spreadsheet) and still open
// at the end of its line is a typing error; a quoted value that starts the value may run over
// lines.
class QuotesOverLineEnds : public ::testing::TestWithParam<QuoteCase> {};

// Each case reads its text into a fresh table. It checks completion and the records kept, the
// error line when the read stops, and the Name of the first record.
TEST_P(QuotesOverLineEnds, OnlyAValueThatStartsQuotedRunsOverALineEnd) {
    const QuoteCase& c = GetParam();
    Table table = SmallTable();
    const TableReadResult result = ReadTableText(table, c.text, "Data/DataFixtureUser.dbu");
    EXPECT_EQ(result.complete, c.complete) << result.error;
    EXPECT_EQ(result.recordsRead, c.records);
    ASSERT_EQ(table.RecordCount(), c.records);
    if (!c.complete) {
        EXPECT_EQ(result.errorLine, c.errorLine);
        EXPECT_NE(result.error.find("line " + std::to_string(c.errorLine) + ": "),
                  std::string::npos)
            << result.error;
    }
    if (c.records > 0) {
        table.First();
        EXPECT_EQ(table.AsString("Name"), c.firstName);
    }
}

// These cases show how quotes are read. An inch mark still open at its line end stops the load at
// that line and keeps the records before it. The same holds when the mark follows a closed quoted
// part. A value quoted from its start may run over a line end. A doubled mark inside quotes is one
// literal quote. A mark closed on the same line just drops both quotes, giving "A big one".
INSTANTIATE_TEST_SUITE_P(
    HandTyped, QuotesOverLineEnds,
    ::testing::Values(
        QuoteCase{"TwoInchMarksOnTwoLines",
                  "\"Name\",\"Value\"\r\n\"8\" Fresnel\",\"100\"\r\n\"12P Hex\",\"200\"\r\n"
                  "\"6\" Scoop\",\"300\"\r\n",
                  false, 2, 0, ""},
        QuoteCase{"InchMarkAfterGoodRecords",
                  "Name,Value\r\nSpot,1\r\nWash,2\r\n\"8\" Fresnel\",3\r\n\"6\" Scoop\",4\r\n",
                  false, 4, 2, "Spot"},
        QuoteCase{"MarkOpenedAfterAClosedQuotedPart",
                  "Name,Value\r\n\"Par\" 64\"x,1\r\nWash,\"2\"\r\n", false, 2, 0, ""},
        QuoteCase{"MultiLineValueFromTheStart", "Name,Value\r\n\"Two\r\nlines\",1\r\nWash,2\r\n",
                  true, 0, 2, "Two\nlines"},
        QuoteCase{"InchMarkWrittenTwice",
                  "Name,Value\r\n\"8\"\" Fresnel\",1\r\n\"6\"\" Scoop\",2\r\n", true, 0, 2,
                  "8\" Fresnel"},
        QuoteCase{"MarkClosedOnTheSameLine", "Name,Value\r\nA \"big\" one,1\r\n", true, 0, 1,
                  "A big one"}),
    [](const ::testing::TestParamInfo<QuoteCase>& info) { return info.param.name; });

class NotANumberInAFile : public ::testing::TestWithParam<const char*> {};

TEST_P(NotANumberInAFile, StopsTheLoadAndAGridCellRefusesIt) {
    Table table = SmallTable();
    const std::string text = std::string("\"Name\",\"Value\",\r\n\"a\",\"1\",\r\n\"b\",\"") +
                             GetParam() + "\",\r\n\"c\",\"3\",\r\n";
    const TableReadResult result = ReadTableText(table, text, "x");
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.errorLine, 3);
    EXPECT_NE(result.error.find("is not a valid floating point value"), std::string::npos);
    EXPECT_EQ(table.RecordCount(), 1);

    // The same text typed into a cell (the grid hands the table the cell's text).
    table.First();
    EXPECT_THROW(table.SetValue("Value", std::string(GetParam())), TableError);
    // Cancel drops the refused edit, so the stored 1.0 stays.
    table.Cancel();
    EXPECT_EQ(std::get<double>(table.RecordAt(0)[1]), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotANumberInAFile,
                         ::testing::Values("nan", "NaN", "-nan", "inf", "INF", "-inf", "+Inf",
                                           "infinity", "-Infinity", "INFINITY", " nan "));

TEST(ReadTableText, CellsPastTheLastColumnTakeNoMemory) {
    // One line of eight million commas after a two-column header.
    std::string text = "\"Name\",\"Value\",\r\n\"a\",\"1\"";
    text.append(8'000'000, ',');
    // The second record has empty cells past the last column and one quoted cell with a doubled
    // quote, all read and dropped.
    text.append("\r\n\"b\",\"2\",,,\"x\"\"y\",\r\n");
    Table table = SmallTable();
    // The peak is reset to the bytes held now, so the difference below is the most the read held
    // at once. Eight million dropped cells must stay under 1 MiB.
    const std::size_t before = gHeldBytes.load();
    gPeakBytes = before;
    const TableReadResult result = ReadTableText(table, text, "x");
    EXPECT_TRUE(result.complete) << result.error;
    EXPECT_LT(gPeakBytes.load() - before, std::size_t{1} << 20);
    ASSERT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(std::get<double>(table.RecordAt(1)[1]), 2.0);
}

TEST(LoadTableFromFile, OnlyRegularFilesAreReadAndAFifoNeverHolds) {
    const auto folder = TempFolder("fifo");
    const auto fifo = folder / "list.EL1";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Should the reader wait for a writer, one comes after ten seconds and the test fails.
    std::atomic<bool> done{false};
    // If opening the FIFO for reading blocks, this thread opens it for writing after about ten
    // seconds (100 sleeps of 100 ms) to let the reader go on. Setting done first skips that.
    std::thread rescue([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            // O_NONBLOCK keeps the rescuing open from waiting in turn.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    });
    Table table = SmallTable();
    const TableReadResult result = LoadTableFromFile(table, fifo);
    done = true;
    rescue.join();
    EXPECT_FALSE(result.complete);
    EXPECT_NE(result.error.find("list.EL1\": it is not a regular file"), std::string::npos)
        << result.error;

    // A device is refused by the same check, with exactly this message.
    const TableReadResult device = LoadTableFromFile(table, "/dev/null");
    EXPECT_FALSE(device.complete);
    EXPECT_EQ(device.error, "Cannot read file \"/dev/null\": it is not a regular file");
    // A folder gets an error carrying "Is a directory" instead of the not-regular-file message.
    const TableReadResult folderRead = LoadTableFromFile(table, folder);
    EXPECT_FALSE(folderRead.complete);
    EXPECT_NE(folderRead.error.find("Is a directory"), std::string::npos) << folderRead.error;
    std::filesystem::remove_all(folder);
}

// The write takes only posted values. The open edit is left out of the text and stays open
// afterwards.
TEST(WriteTableText, WritesStoredValuesNeverAnOpenEdit) {
    Table table = SmallTable();
    AddRow(table, std::string("stored"), 1.5, 1, true);
    table.First();
    table.SetValue("Name", std::string("typing"));
    table.SetValue("Value", 99.0);
    ASSERT_EQ(table.State(), EditState::Edit);
    const std::string text = WriteTableText(table, TableFileFormat::Table);
    EXPECT_NE(text.find("\"stored\",\"1.5\","), std::string::npos) << text;
    EXPECT_EQ(text.find("typing"), std::string::npos) << text;
    EXPECT_EQ(table.State(), EditState::Edit);  // the edit stays open
}

// Records go into a sorted table as they are read: whatever order the file has, the table ends
// in its sort order (equal names keep the file's order), with the records it held before, and
// views hear of the whole read once.
struct SortedReadCase {
    const char* name;
    std::vector<std::string> before;  // records already in the table
    const char* text;
    std::vector<std::string> expected;  // "Name|Value"
    bool complete;
};

class ReadIntoSortedTable : public ::testing::TestWithParam<SortedReadCase> {};

// Subscribing after the setup rows means only the read's changes are seen, and CurrentMoved is
// ignored. A read that adds records must send exactly one Reset, and a read that adds none must
// send nothing.
TEST_P(ReadIntoSortedTable, EndsInSortOrderWithOneReset) {
    const SortedReadCase& c = GetParam();
    Table table = SmallTable();
    table.SetSort("Name");
    for (const std::string& name : c.before) AddRow(table, name, 0.0, {}, false);
    std::vector<ChangeKind> seen;
    table.Subscribe([&seen](const TableChange& change) {
        if (change.kind != ChangeKind::CurrentMoved) seen.push_back(change.kind);
    });
    const TableReadResult result = ReadTableText(table, c.text, "x");
    EXPECT_EQ(result.complete, c.complete);
    std::vector<std::string> rows;
    for (int row = 0; row < table.RecordCount(); ++row) {
        const Record& record = table.RecordAt(row);
        rows.push_back(std::get<std::string>(record[0]) + "|" + ValueToText(record[1]));
    }
    EXPECT_EQ(rows, c.expected);
    if (result.recordsRead > 0) {
        EXPECT_EQ(seen, std::vector<ChangeKind>{ChangeKind::Reset});
        // Once records exist there is a current record, so RecNo is at least 1.
        EXPECT_GE(table.RecNo(), 1);  // a current record once there are records
    } else {
        EXPECT_TRUE(seen.empty());
    }
}

// When a bad value stops the read, the records before it are kept in sort order. Records read
// before and after what the table held are merged into it. Records with equal names keep the order
// they had in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIntoSortedTable,
    ::testing::Values(
        SortedReadCase{"InOrder", {}, "\"Name\",\"Value\",\r\n\"a\",\"1\",\r\n\"b\",\"2\",\r\n\"c\",\"3\",\r\n",
                       {"a|1", "b|2", "c|3"}, true},
        SortedReadCase{"OutOfOrder", {}, "\"Name\",\"Value\",\r\n\"c\",\"3\",\r\n\"a\",\"1\",\r\n\"b\",\"2\",\r\n",
                       {"a|1", "b|2", "c|3"}, true},
        SortedReadCase{"EqualNamesKeepTheFileOrder", {},
                       "\"Name\",\"Value\",\r\n\"b\",\"1\",\r\n\"a\",\"2\",\r\n\"b\",\"3\",\r\n\"b\",\"4\",\r\n",
                       {"a|2", "b|1", "b|3", "b|4"}, true},
        SortedReadCase{"InOrderButBeforeWhatTheTableHeld", {"m", "z"},
                       "\"Name\",\"Value\",\r\n\"a\",\"1\",\r\n\"n\",\"2\",\r\n",
                       {"a|1", "m|0", "n|2", "z|0"}, true},
        SortedReadCase{"AfterWhatTheTableHeld", {"a"}, "\"Name\",\"Value\",\r\n\"b\",\"1\",\r\n",
                       {"a|0", "b|1"}, true},
        SortedReadCase{"StoppedByABadValueKeepsWhatCameBeforeInOrder", {},
                       "\"Name\",\"Value\",\r\n\"c\",\"3\",\r\n\"a\",\"1\",\r\n\"b\",\"two\",\r\n",
                       {"a|1", "c|3"}, false},
        SortedReadCase{"HeaderOnly", {"a"}, "\"Name\",\"Value\",\r\n", {"a|0"}, true}),
    [](const auto& info) { return std::string(info.param.name); });
