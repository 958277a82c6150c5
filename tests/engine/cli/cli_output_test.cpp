// The answer of quillux-calc always keeps its contract: JSON even for texts that are not
// UTF-8, status 1 and a message when the answer cannot be written, no wait on a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct CalcRun {
    int status = -1;
    std::string out;
};

// Runs quillux-calc through the shell; `redirect` is appended to the command line.
CalcRun Calc(const std::string& arguments, const std::string& redirect = "2>/dev/null") {
    CalcRun run;
    // A reader that waits would hold the test: the run is ended after 20 seconds.
    const std::string command =
        "timeout 20 " + std::string(QUILLUX_CALC) + " " + arguments + " " + redirect;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::filesystem::path Folder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("quillux_cli_output_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(CalcOutput, AnErrorTextThatIsNotUtf8IsWrittenAsJsonWithReplacementCharacters) {
    const auto folder = Folder("utf8");
    // A Latin-1 "°" in a number cell, and a Latin-1 "é" in the file name.
    const auto file = folder / "caf\xE9.EL1";
    Write(file, "\"Device Name\",\"Watts\",\r\n\"Par\",\"575\xB0\",\r\n");
    const CalcRun run = Calc("table check --kind loadlist --file '" + file.string() + "'");
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    const auto answer = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(answer.is_discarded()) << run.out;
    const std::string error = answer.at("error").get<std::string>();
    EXPECT_NE(error.find("caf\xEF\xBF\xBD.EL1"), std::string::npos) << error;
    EXPECT_NE(error.find("'575\xEF\xBF\xBD' is not a valid floating point value"),
              std::string::npos)
        << error;
    std::filesystem::remove_all(folder);
}

TEST(CalcOutput, AnAnswerThatCannotBeWrittenEndsWithStatusOneAndAMessage) {
    const CalcRun run = Calc(
        "dmx add-multiple --count 4000 --channels 1 --start-address 1 "
        "--start-port 1 --start-id 1",
        "2>&1 >/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind("quillux-calc: cannot write to standard output", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("No space left on device"), std::string::npos) << run.out;

    const CalcRun small = Calc("basic --formula 1 --a 2 --b 3", "2>&1 >/dev/full");
    EXPECT_EQ(small.status, 1) << small.out;
}

TEST(CalcOutput, AFifoOrADeviceIsRefusedAtOnce) {
    const auto folder = Folder("fifo");
    const auto fifo = folder / "fixtures.dbu";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo.string(), std::string("/dev/null")}) {
        const CalcRun run = Calc("table check --kind fixture --file " + path);
        EXPECT_EQ(run.status, 1) << path;
        const auto answer = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << run.out;
        EXPECT_EQ(answer.at("error").get<std::string>(),
                  "Cannot read file \"" + path + "\": it is not a regular file");
    }
    std::filesystem::remove_all(folder);
}
