/*
 * Tests loading and saving the fixed-size setup record file and the sweep of leftovers from
 * interrupted writes. Each test gets its own temporary folder and a record filled with 0x5A, so
 * any byte the loader leaves unset stays visible. LoadSetupFile reports Created, Read or Damaged.
 * A damaged file is moved aside under a .bad name, with a number added when that name is taken,
 * and one warning names the path. SaveSetupFile then writes a fresh file, and the tests expect it
 * to keep permissions, leave no temporary file and, on failure, keep the old file and show one
 * error naming the path.
 */
#include "engine/setup/setup_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/table/atomic_file.h"

namespace quillux::engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// One captured message: its kind and its text.
struct Shown {
    MessageKind kind;
    std::string text;
};

// Keeps the kind and text of each message, so tests can tell warnings from errors; every message
// is answered Ok.
class RecordingMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind kind, const std::string&, const std::string& text,
                              MessageButtons) override {
        shown.push_back({kind, text});
        return MessageAnswer::Ok;
    }
    std::vector<Shown> shown;
};

// Fills the bytes from a linear congruential sequence, keeping bits 16 to 23 of each state, so the
// same size and seed always give the same bytes.
Bytes Pattern(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    unsigned state = seed;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates and writes the bytes exactly, in binary mode so nothing is translated.
void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the record's object bytes, so comparisons cover every byte the file holds.
Bytes RecordBytes(const TQxSetupData& record) {
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    return Bytes(p, p + sizeof(record));
}

// Lists only the folder's direct entries, sorted so they can be compared with an expected list
// whatever order the directory gives.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr std::size_t kRecord = TQxSetupData::kRecordBytes;

class SetupFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX with a unique name and creates the folder, so runs never
        // share files.
        std::string pattern = (fs::temp_directory_path() / "quillux-setup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "QxSetup.Qlx";
        // The 0x5A fill shows whether a load sets every byte: after a missing or short file, the
        // record must hold zeros rather than this fill.
        std::memset(static_cast<void*>(&record_), 0x5A, sizeof(record_));
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    fs::path file_;
    TQxSetupData record_;
    RecordingMessenger messenger_;
};

// With no file, the record is zeroed and the same zero bytes are written at once; the outcome is
// Created and no message is shown.
TEST_F(SetupFileTest, MissingFileGivesTheZeroRecordWrittenAtOnceWithoutAMessage) {
    EXPECT_EQ(LoadSetupFile(file_, record_, messenger_), SetupLoadOutcome::Created);
    EXPECT_EQ(RecordBytes(record_), Bytes(kRecord, 0));
    EXPECT_EQ(ReadFile(file_), Bytes(kRecord, 0));
    EXPECT_TRUE(messenger_.shown.empty());
}

TEST_F(SetupFileTest, EveryByteSurvivesALoadAndASave) {
    // Random bytes stand for every group, reserved ones and string tails included.
    const Bytes stored = Pattern(kRecord, 7);
    WriteFile(file_, stored);
    // Read means the whole record came from the file, and the save writes back identical bytes.
    ASSERT_EQ(LoadSetupFile(file_, record_, messenger_), SetupLoadOutcome::Read);
    EXPECT_EQ(RecordBytes(record_), stored);
    ASSERT_TRUE(SaveSetupFile(file_, record_, messenger_));
    EXPECT_EQ(ReadFile(file_), stored);
    EXPECT_TRUE(messenger_.shown.empty());
}

// Bytes past the first record are ignored on load, and the save writes only the record, so the
// file shrinks to kRecord bytes.
TEST_F(SetupFileTest, LongerFileGivesItsFirstRecordAndLosesTheRestOnSave) {
    const Bytes stored = Pattern(kRecord + 100, 3);
    WriteFile(file_, stored);
    ASSERT_EQ(LoadSetupFile(file_, record_, messenger_), SetupLoadOutcome::Read);
    const Bytes first(stored.begin(), stored.begin() + kRecord);
    EXPECT_EQ(RecordBytes(record_), first);
    ASSERT_TRUE(SaveSetupFile(file_, record_, messenger_));
    EXPECT_EQ(ReadFile(file_), first);
    EXPECT_TRUE(messenger_.shown.empty());
}

struct ShortCase {
    const char* name;
    std::size_t size;
};

// Runs the short-file test once for each size in kShortCases, reusing the fixture's folder and
// record.
class ShortSetupFileTest : public SetupFileTest, public ::testing::WithParamInterface<ShortCase> {};

// A file shorter than the record still loads what it has: those bytes come first and the rest of
// the record is zero. The outcome is Damaged, with exactly one warning naming both the file and
// its .bad copy.
TEST_P(ShortSetupFileTest, KeepsWhatWasReadWarnsOnceAndMovesTheFileAside) {
    const Bytes stored = Pattern(GetParam().size, 11);
    WriteFile(file_, stored);

    EXPECT_EQ(LoadSetupFile(file_, record_, messenger_), SetupLoadOutcome::Damaged);
    Bytes expected(kRecord, 0);
    std::copy(stored.begin(), stored.end(), expected.begin());
    EXPECT_EQ(RecordBytes(record_), expected);

    ASSERT_EQ(messenger_.shown.size(), 1u);
    EXPECT_EQ(messenger_.shown[0].kind, MessageKind::Warning);
    EXPECT_NE(messenger_.shown[0].text.find(file_.string()), std::string::npos);
    EXPECT_NE(messenger_.shown[0].text.find("QxSetup.Qlx.bad"), std::string::npos);

    // The user's bytes are kept aside; the exit save writes a fresh file beside them.
    EXPECT_FALSE(fs::exists(file_));
    ASSERT_TRUE(SaveSetupFile(file_, record_, messenger_));
    EXPECT_EQ(ReadFile(folder_ / "QxSetup.Qlx.bad"), stored);
    EXPECT_EQ(ReadFile(file_), expected);
    // The save adds no message of its own.
    EXPECT_EQ(messenger_.shown.size(), 1u);
}

// No size may exceed kRecord, because the test copies the stored bytes into a buffer of one
// record.
const ShortCase kShortCases[] = {
    {"empty", 0},
    {"part_of_the_record", 1000},
    {"one_byte_short", kRecord - 1},
};

// The lambda names each instance after its case, which is why the case names use underscores
// rather than spaces.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortSetupFileTest, ::testing::ValuesIn(kShortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupFileTest, UnreadableFileIsReportedAndMovedAside) {
    // A folder where the file should be cannot be read as a file, even by root.
    fs::create_directory(file_);
    fs::create_directory(folder_ / "QxSetup.Qlx.bad");  // an earlier damaged copy stays

    // Because .bad is already taken, the folder is moved aside as .bad2 and the earlier copy is
    // left alone; the record stays all zeros and one message names the path.
    EXPECT_EQ(LoadSetupFile(file_, record_, messenger_), SetupLoadOutcome::Damaged);
    EXPECT_EQ(RecordBytes(record_), Bytes(kRecord, 0));
    ASSERT_EQ(messenger_.shown.size(), 1u);
    EXPECT_NE(messenger_.shown[0].text.find(file_.string()), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folder_ / "QxSetup.Qlx.bad"));
    EXPECT_TRUE(fs::is_directory(folder_ / "QxSetup.Qlx.bad2"));

    ASSERT_TRUE(SaveSetupFile(file_, record_, messenger_));
    EXPECT_EQ(fs::file_size(file_), kRecord);
}

// A FIFO in place of the file must be refused without blocking on a read open, so the load has to
// return within 2 seconds with Damaged and a warning saying the path is not a regular file.
TEST_F(SetupFileTest, AFifoIsRefusedAtOnceAsADamagedFile) {
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    // Should the reader wait for a writer, this one lets it go after a few seconds, so the
    // test fails on the time taken instead of hanging.
    std::thread writer([path = file_] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    const auto started = std::chrono::steady_clock::now();
    const SetupLoadOutcome outcome = LoadSetupFile(file_, record_, messenger_);
    const auto took = std::chrono::steady_clock::now() - started;
    // The writer is joined before any assertion, so the thread never outlives the test even when
    // one fails.
    writer.join();
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(outcome, SetupLoadOutcome::Damaged);
    EXPECT_EQ(RecordBytes(record_), Bytes(kRecord, 0));
    ASSERT_EQ(messenger_.shown.size(), 1u);
    EXPECT_EQ(messenger_.shown[0].kind, MessageKind::Warning);
    EXPECT_NE(messenger_.shown[0].text.find("not a regular file"), std::string::npos)
        << messenger_.shown[0].text;
    // Moved aside; the next save writes a regular file in its place.
    struct stat kept {};
    // lstat examines the moved entry itself, confirming that the FIFO was renamed aside and not
    // replaced by a regular file.
    ASSERT_EQ(::lstat((folder_ / "QxSetup.Qlx.bad").c_str(), &kept), 0);
    EXPECT_TRUE(S_ISFIFO(kept.st_mode));
    ASSERT_TRUE(SaveSetupFile(file_, record_, messenger_));
    EXPECT_EQ(fs::file_size(file_), kRecord);
}

// Only the three regular files in leftovers are removed. The names in kept, and a folder with a
// temporary-looking name, stay. The sweep does not descend into subfolders, so the file in
// Recovery needs a call of its own.
TEST_F(SetupFileTest, LeftoversOfInterruptedWritesGoAndNothingElse) {
    const std::vector<std::string> leftovers = {
        "QxSetup.Qlx.tmp-a1B2c3", ".DataFixtureUser.dbu.tmp-4242-0", ".DataRoadCase.dbu.tmp-17-12"};
    const std::vector<std::string> kept = {
        "DataFixtureUser.dbu", "QxSetup.Qlx",         "QxSetup.Qlx.bad",  "notes.tmp-draft",
        ".hidden.tmp-12-x",    "QxSetup.Qlx.tmp-abc", "Show.tmp-1234567", ".tmp-123456"};
    for (const auto& name : leftovers) WriteFile(folder_ / name, Pattern(100, 3));
    for (const auto& name : kept) WriteFile(folder_ / name, Pattern(100, 4));
    fs::create_directory(folder_ / "Recovery");
    WriteFile(folder_ / "Recovery" / ".TFormTruckLoadVolume.TLL.tmp-9-1", Pattern(10, 5));
    fs::create_directory(folder_ / ".Folder.tmp-1-1");  // not a file: stays

    EXPECT_EQ(RemoveAtomicWriteLeftovers(folder_), 3);
    std::vector<std::string> expected = kept;
    expected.push_back("Recovery");
    expected.push_back(".Folder.tmp-1-1");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder_), expected);
    EXPECT_EQ(RemoveAtomicWriteLeftovers(folder_ / "Recovery"), 1);
    EXPECT_TRUE(fs::is_empty(folder_ / "Recovery"));
}

// A save over a short file first moves it to .bad, so its bytes survive, and then writes the full
// record.
TEST_F(SetupFileTest, SavingOverAShortFileMovesItAsideFirst) {
    const Bytes stored = Pattern(500, 5);
    WriteFile(file_, stored);
    record_.Clear();
    ASSERT_TRUE(SaveSetupFile(file_, record_, messenger_));
    EXPECT_EQ(ReadFile(folder_ / "QxSetup.Qlx.bad"), stored);
    EXPECT_EQ(ReadFile(file_), Bytes(kRecord, 0));
}

// After the failed save, the last good file must be unchanged, with no temporary or .bad file
// beside it, and exactly one error naming the path.
TEST_F(SetupFileTest, FailedWriteKeepsTheLastGoodFileAndSaysSo) {
    const Bytes good = Pattern(kRecord, 1);
    WriteFile(file_, good);
    record_.Clear();
    record_.DataVersion = 1;

    // A file size limit makes the write fail part way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered, and the old limits are restored right after the save so
    // later tests write normally. SIGXFSZ is ignored above so that the oversized write fails with
    // an error instead of ending the process.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveSetupFile(file_, record_, messenger_);
    ::setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(file_), good);
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"QxSetup.Qlx"});
    ASSERT_EQ(messenger_.shown.size(), 1u);
    EXPECT_EQ(messenger_.shown[0].kind, MessageKind::Error);
    EXPECT_NE(messenger_.shown[0].text.find(file_.string()), std::string::npos);
}

// A path inside a folder that does not exist cannot be written, and the one error message names
// the full path.
TEST_F(SetupFileTest, SaveIntoAMissingFolderReportsAnError) {
    const fs::path nowhere = folder_ / "Data" / "QxSetup.Qlx";
    EXPECT_FALSE(SaveSetupFile(nowhere, record_, messenger_));
    ASSERT_EQ(messenger_.shown.size(), 1u);
    EXPECT_EQ(messenger_.shown[0].kind, MessageKind::Error);
    EXPECT_NE(messenger_.shown[0].text.find(nowhere.string()), std::string::npos);
}

// The existing file's owner read-write and group-read mode must carry over to the replacement, and
// no temporary file may remain beside it.
TEST_F(SetupFileTest, SuccessfulSaveLeavesNoTemporaryFileAndKeepsPermissions) {
    WriteFile(file_, Pattern(kRecord, 2));
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SaveSetupFile(file_, record_, messenger_));
    EXPECT_EQ(ReadFile(file_), RecordBytes(record_));
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"QxSetup.Qlx"});
    EXPECT_EQ(fs::status(file_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace quillux::engine
