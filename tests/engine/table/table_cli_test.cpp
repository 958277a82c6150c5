/*
 * Runs the command-line program named by QUILLUX_CALC as a child process and checks its table
 * subcommands by exit status and standard output. Every test goes through Calc. Calc adds the
 * arguments to the program path, discards standard error, reads all of standard output into a
 * CalcRun and decodes the exit status. kData points at the folder of table test files. Exit code 0
 * means success, 1 means a file that could not be read as asked, and 2 means a command line the
 * program refuses.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// status stays -1 when the pipe cannot be opened or the child does not exit normally, so a test
// can tell that case from any real exit code.
struct CalcRun {
    int status = -1;
    std::string out;
};

CalcRun Calc(const std::string& arguments) {
    CalcRun run;
    // The arguments reach the shell as they stand, so every path in them must need no quoting.
    // Standard error is dropped, so out holds only what the program writes to standard output.
    const std::string command = std::string(QUILLUX_CALC) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    // fread returns 0 at the end of the output, which ends the loop. Each chunk of up to 4096
    // bytes is appended as it arrives, so output of any length is kept whole.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    // WIFEXITED is false when a signal ended the child. The status is then -1 rather than a code
    // the program never chose.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The trailing slash lets each test append a bare file name.
const std::string kData = std::string(QUILLUX_TEST_DATA) + "/tables/";

}  // namespace

TEST(TableCommand, CheckCountsRecordsOfAHandWrittenFile) {
    const CalcRun run =
        Calc("table check --kind fixture --file " + kData + "hand_written_fixtures.csv");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"records\":2}\n");
}

TEST(TableCommand, ConvertWritesTheTableFormatWithDerivedFieldsInFileOrder) {
    const CalcRun run = Calc("table convert --kind fixture --file " + kData +
                             "hand_written_fixtures.csv --to export");
    ASSERT_EQ(run.status, 0);
    // Table text ends each line with CR LF, so the header is everything before the first "\r\n".
    const std::string header = run.out.substr(0, run.out.find("\r\n"));
    // rfind from position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(header.rfind("\"FixtureName\",\"Manufacturer\",", 0), 0u);
    // The first record starts two bytes after the header, past its CR LF, and runs up to the next
    // CR LF.
    const std::string first = run.out.substr(
        header.size() + 2, run.out.find("\r\n", header.size() + 2) - header.size() - 2);
    // Name with comma, quotes and "%"; "true" in lower case is false; mFMax from BeamMax 30.
    EXPECT_EQ(first,
              "\"Spot, \"\"Pro\"\" 100%%\",,,,\"Mode 1\",,,\"30\",,,,\"0\",,,\"575\",,,,,,,,\"0\","
              "\"0.535898384862245\",,\"False\",,");
    EXPECT_NE(run.out.find("\"Wash\",,,,\"16ch\""), std::string::npos);
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "\r\n");
}

TEST(TableCommand, ANonNumberIsAnErrorNamingFileAndLine) {
    const CalcRun run = Calc("table check --kind loadlist --file " + kData + "bad_number.EL1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("{\"error\":"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("bad_number.EL1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("line 3"), std::string::npos) << run.out;
    // convert must fail the same way and print nothing before the error, so no partial table comes
    // ahead of the message.
    const CalcRun convert =
        Calc("table convert --kind loadlist --to table --file " + kData + "bad_number.EL1");
    EXPECT_EQ(convert.status, 1);
    EXPECT_EQ(convert.out.rfind("{\"error\":", 0), 0u)
        << "nothing but the error on standard output";
}

TEST(TableCommand, AnInchMarkLeftOpenIsAnErrorNamingTheRecordsLine) {
    const CalcRun run =
        Calc("table check --kind fixture --file " + kData + "inch_marks_fixtures.csv");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("{\"error\":", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("inch_marks_fixtures.csv"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("line 2:"), std::string::npos) << run.out;
}

TEST(TableCommand, AFileOfAnotherKindIsAnErrorNamingTheFile) {
    // The name has a dmx list's extension, but the header is a weight list's, so only the weight
    // kind can read it.
    const std::string path = ::testing::TempDir() + "weight_list_as_dmx.QXX";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string text =
        "\"Number of Fixture\",\"FixtureName\",\"Manufacturer\",\"Weight\",\"ReportName\",\r\n"
        "\"2\",\"Par\",\"Acme\",\"2.5\",\"Rig\",\r\n";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    const CalcRun run = Calc("table check --kind dmx --file " + path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("{\"error\":", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("weight_list_as_dmx.QXX"), std::string::npos) << run.out;
    // The same file is a weight list.
    EXPECT_EQ(Calc("table check --kind weight --file " + path).out, "{\"records\":1}\n");
    std::remove(path.c_str());
}

TEST(TableCommand, BadUseIsExitTwo) {
    // An unknown kind and a convert without --to are refused as bad use (2). A well-formed command
    // naming a file that does not exist is a failed read (1).
    EXPECT_EQ(Calc("table check --kind lamp --file x").status, 2);
    EXPECT_EQ(Calc("table convert --kind dmx --file x").status, 2);  // --to missing
    EXPECT_EQ(Calc("table check --kind dmx --file /nonexistent/list.QXX").status, 1);
}
