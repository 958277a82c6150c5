/*
 * Tests the zip layer: ZipArchive reads archives, WriteZip writes them, and RewriteZip copies an
 * opened archive with some entries replaced or added. Archives written here must read back entry
 * for entry. Data files from another writer cover zip64 fields, data descriptors and stored
 * entries. Damaged or over-limit archives must be refused, at open or at read, with a message
 * naming the fault, and writing must stop where zip64 would be needed. Damaged archives are made
 * by patching little-endian fields at offsets taken from the fixed layout of zip records.
 */
#include "engine/rig/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/zip_records.h"

namespace {

using namespace quillux::engine;
using namespace quillux::test_support;

// Writes the entries, reporting WriteZip's error on failure and returning an empty string so that
// later checks fail rather than throw.
std::string Written(const std::vector<ZipReplacement>& entries) {
    std::string error;
    std::optional<std::string> bytes = WriteZip(entries, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or("");
}

// Reads the named file from the zip folder of the test data in binary. A missing file gives a
// failed expectation and an empty string.
std::string DataFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(QUILLUX_TEST_DATA) / "zip" / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stores value little-endian in width bytes, as zip numbers are stored: 0x0801 at width 2 becomes
// 0x01, 0x08. at() throws rather than write past the end.
void SetNumber(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The text the archives of tests/data/zip hold in their "description.xml".
std::string ArchivedDescription() {
    // The 200 repeated elements make the text deflate to far less than its size.
    std::string text = "<?xml version=\"1.0\"?>\n<GDTF DataVersion=\"1.2\">";
    for (int i = 0; i < 200; ++i) text += "<a/>";
    return text + "</GDTF>\n";
}

// Bytes no compressor makes smaller.
std::string Noise(std::size_t size) {
    // A fixed seed makes each call of a given size return the same bytes, so expected and written
    // data can be built apart and still compare equal. Each byte is the top byte of a linear
    // congruential state.
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Every entry of `bytes`: opened and read, checked against `expected` in order.
void ExpectEntries(const std::string& bytes, const std::vector<ZipReplacement>& expected) {
    // Also checks that Find returns each entry's own index, which holds only while the expected
    // names differ.
    std::string error;
    auto archive = ZipArchive::Open(bytes, ZipLimits{}, error);
    ASSERT_TRUE(archive) << error;
    ASSERT_EQ(archive->EntryCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(archive->EntryName(i), expected[i].name);
        EXPECT_EQ(archive->EntrySize(i), expected[i].data.size());
        EXPECT_EQ(archive->Find(expected[i].name), i);
        const std::optional<std::string> data = archive->Read(i, error);
        ASSERT_TRUE(data.has_value()) << error;
        EXPECT_EQ(*data, expected[i].data);
    }
}

// The cases cover no entries at all, an empty entry, bytes with embedded zeros, 200000 bytes of
// noise, 3 MiB of zeros and non-ASCII names.
TEST(ZipArchive, WrittenArchivesReadBack) {
    const struct {
        const char* name;
        std::vector<ZipReplacement> entries;
    } cases[] = {
        {"no entries", {}},
        {"one text", {{"description.xml", ArchivedDescription()}}},
        {"empty, binary and incompressible entries",
         {{"empty.txt", ""},
          {"models/3ds/all bytes.bin", std::string("\0\1\2\377\376 zero\0", 12)},
          {"noise.bin", Noise(200000)},
          {"zeros.bin", std::string(3 << 20, '\0')}}},
        {"UTF-8 names", {{"Grüße/Ärger.txt", "ä"}, {"片.xml", "<x/>"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Written(c.entries);
        ExpectEntries(bytes, c.entries);
        for (const StoredEntry& stored : StoredEntries(bytes)) {
            // In the local header, bit 0x0800 of the flags at offset 6 marks a UTF-8 name, and
            // method 8 at offset 8 is deflate. The writer deflates each entry, even the empty and
            // incompressible ones.
            EXPECT_EQ(ZipNumber(bytes, stored.localOffset + 6, 2) & 0x0800, 0x0800u);  // UTF-8
            EXPECT_EQ(ZipNumber(bytes, stored.localOffset + 8, 2), 8u);                // deflated
        }
    }
    // Names are looked up exactly first, then loosely.
    std::string error;
    // "models/a.3ds" matches entry 1 exactly, although it also matches entry 0 loosely.
    // "/MODELS/A.3DS" matches nothing exactly, and loosely, with the leading "./" or "/" dropped
    // and case ignored, it finds entry 0, the first of the two.
    auto archive =
        ZipArchive::Open(Written({{"./Models/A.3ds", "a"}, {"models/a.3ds", "b"}}), {}, error);
    ASSERT_TRUE(archive) << error;
    EXPECT_EQ(archive->Find("models/a.3ds"), 1u);
    EXPECT_EQ(archive->Find("/MODELS/A.3DS"), 0u);
    EXPECT_EQ(archive->Find("models/b.3ds"), std::nullopt);
}

// The data files were made by another writer: one with zip64 extra fields and stored entries, one
// streamed with sizes in data descriptors after the data, and one with a zip64 directory.
TEST(ZipArchive, ArchivesOfAnotherWriterRead) {
    const std::string description = ArchivedDescription();
    const std::string notes = "stored as it is\n";
    const struct {
        const char* file;
        std::vector<ZipReplacement> entries;
    } cases[] = {
        {"python_zip64_stored.zip",
         {{"description.xml", description},
          {"notes.txt", notes},
          {"Grüße/models.txt", "UTF-8 name\n"}}},
        {"python_streamed.zip",
         {{"description.xml", description}, {"empty.txt", ""}, {"notes.txt", notes}}},
        {"zip64_directory.zip", {{"notes.txt", notes}, {"description.xml", description}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectEntries(DataFile(c.file), c.entries);
    }
}

// A replaced entry keeps its place, and a new name is added after the copied entries.
TEST(ZipArchive, RewriteCopiesOtherEntriesAndReplacesOrAddsNamedOnes) {
    const std::string description = ArchivedDescription();
    const std::string notes = "stored as it is\n";
    const std::string ours =
        Written({{"a.txt", "first"}, {"description.xml", "old"}, {"c.bin", Noise(5000)}});
    const struct {
        const char* name;
        std::string source;
        std::vector<ZipReplacement> replacements;
        std::vector<ZipReplacement> expected;
    } cases[] = {
        {"our own archive",
         ours,
         {{"description.xml", "new text"}, {"added/d.txt", "added"}},
         {{"a.txt", "first"},
          {"description.xml", "new text"},
          {"c.bin", Noise(5000)},
          {"added/d.txt", "added"}}},
        {"the last data of a name given twice",
         ours,
         {{"a.txt", "one"}, {"a.txt", "two"}},
         {{"a.txt", "two"}, {"description.xml", "old"}, {"c.bin", Noise(5000)}}},
        {"data descriptors",
         DataFile("python_streamed.zip"),
         {{"empty.txt", std::string(1000, 'x')}},
         {{"description.xml", description},
          {"empty.txt", std::string(1000, 'x')},
          {"notes.txt", notes}}},
        {"zip64 fields: the offset moves in the zip64 field",
         DataFile("zip64_directory.zip"),
         {{"notes.txt", "a longer text than the stored one, moving the next entry"}},
         {{"notes.txt", "a longer text than the stored one, moving the next entry"},
          {"description.xml", description}}},
        {"zip64 local fields",
         DataFile("python_zip64_stored.zip"),
         {{"notes.txt", ""}},
         {{"description.xml", description},
          {"notes.txt", ""},
          {"Grüße/models.txt", "UTF-8 name\n"}}},
    };
    // Each case opens the source, rewrites it and then reads every entry back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto source = ZipArchive::Open(c.source, ZipLimits{}, error);
        ASSERT_TRUE(source) << error;
        const std::optional<std::string> rewritten = RewriteZip(*source, c.replacements, error);
        ASSERT_TRUE(rewritten.has_value()) << error;
        ExpectEntries(*rewritten, c.expected);
    }

    // An entry not replaced keeps its local record (header, name, stored data) to the byte.
    std::string error;
    auto source = ZipArchive::Open(ours, ZipLimits{}, error);
    ASSERT_TRUE(source) << error;
    const std::string rewritten =
        RewriteZip(*source, {{"description.xml", "a much longer text than before"}}, error)
            .value_or("");
    // description.xml grows, so c.bin moves. Its local record is copied byte for byte, and only
    // its offset in the directory changes.
    const std::vector<StoredEntry> before = StoredEntries(ours);
    const std::vector<StoredEntry> after = StoredEntries(rewritten);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(after[0].localRecord, before[0].localRecord);
    EXPECT_EQ(after[2].localRecord, before[2].localRecord);
    EXPECT_NE(after[2].localOffset, before[2].localOffset);
    EXPECT_NE(after[1].data, before[1].data);

    // Nothing to replace: the very same bytes.
    EXPECT_EQ(RewriteZip(*source, {}, error), ours);

    // The archive's comment (which may hold anything, an end record's signature too) is found
    // past and kept.
    const std::string comment = std::string("PK\5\6 comment ") + std::string(300, 'c');
    // The comment begins with "PK\5\6", the end record's signature. The end record's comment
    // length is its last two bytes, which lie at ours.size() - 2 because ours has no comment.
    std::string commented = ours + comment;
    SetNumber(commented, ours.size() - 2, static_cast<std::uint32_t>(comment.size()), 2);
    auto withComment = ZipArchive::Open(commented, ZipLimits{}, error);
    ASSERT_TRUE(withComment) << error;
    const std::optional<std::string> again =
        RewriteZip(*withComment, {{"a.txt", "changed"}}, error);
    ASSERT_TRUE(again.has_value()) << error;
    // The real end record is found past the signature inside the comment, and the comment ends the
    // rewritten archive unchanged.
    EXPECT_EQ(again->substr(again->size() - comment.size()), comment);
    ExpectEntries(*again,
                  {{"a.txt", "changed"}, {"description.xml", "old"}, {"c.bin", Noise(5000)}});
}

// When openError is empty, the archive must open and the first failing read's message must hold
// readError.
struct DamagedCase {
    const char* name;
    std::string bytes;
    ZipLimits limits;
    std::string openError;  // empty: the archive opens and reading an entry fails
    std::string readError;
};

TEST(ZipArchive, DamagedArchivesAreRefusedWithTheirFault) {
    const std::string text = ArchivedDescription();
    const std::string good = Written({{"description.xml", text}});
    // Field offsets in the only central record and in the only local header.
    const std::size_t central = ZipNumber(good, good.size() - 22 + 16, 4);
    // Offsets within the central record: flags at 8, method at 10, CRC at 16, compressed size at
    // 20, size at 24 and local header offset at 42.
    const std::size_t flags = central + 8, method = central + 10, crc = central + 16,
                      compressed = central + 20, size = central + 24, offset = central + 42;
    // A local header is 30 fixed bytes plus the name, here 30 + 15 = 45, with no extra field
    // assumed.
    const std::size_t data = 30 + std::string("description.xml").size();
    const auto changed = [&good](std::size_t at, std::uint32_t value, int width) {
        std::string bytes = good;
        SetNumber(bytes, at, value, width);
        return bytes;
    };
    std::string moreCounted = good;
    // Counting two entries where one was written sends the directory reader past its end.
    SetNumber(moreCounted, good.size() - 14, 2, 2);  // entries on this disk
    SetNumber(moreCounted, good.size() - 12, 2, 2);  // entries in all
    std::string truncated = good;
    // Drops the last 10 of the end record's 22 bytes.
    truncated.resize(good.size() - 10);
    std::string scrambled = good;
    // Overwrites 38 bytes of the deflated data, starting two bytes in, with a pattern that varies
    // by position so inflating fails.
    for (std::size_t i = data + 2; i < data + 40; ++i) scrambled[i] = static_cast<char>(0xA5 ^ i);

    // 30 MB of zeros whose stored data are then spoiled: were it inflated, the fault would be
    // damaged data, not its size.
    const std::string zeros = Written({{"bomb.xml", std::string(30 << 20, '\0')}});
    std::string bomb = zeros;
    // For bomb.xml the data begins at 30 + 8 = 38, so these bytes spoil its deflated stream.
    // Getting a size error, not a damage error, shows the declared size is checked before anything
    // is inflated.
    for (std::size_t i = 38; i < 60; ++i) bomb[i] = '\xFF';
    ZipLimits smallEntries;
    smallEntries.maxEntryBytes = 1 << 20;
    ZipLimits oneEntry;
    oneEntry.maxEntries = 1;
    ZipLimits smallTotal;
    // One copy of text fits within this total, but the second entry goes past it.
    smallTotal.maxTotalBytes = text.size() + 10;
    ZipLimits smallArchive;
    // The good archive itself is larger than 100 bytes, so it is refused at open.
    smallArchive.maxArchiveBytes = 100;

    // Changes in the central record leave the archive open, and the fault shows only when the
    // entry is read.
    const DamagedCase cases[] = {
        {"empty bytes", "", {}, "not a readable zip archive", ""},
        {"not a zip", "description.xml", {}, "not a readable zip archive", ""},
        {"truncated", truncated, {}, "not a readable zip archive", ""},
        {"directory offset past the end",
         changed(good.size() - 6, 0x7FFFFFF0, 4),
         {},
         "not a readable zip archive",
         ""},
        {"more entries counted than written", moreCounted, {}, "not a readable zip archive", ""},
        {"entry count over the limit", Written({{"a", "1"}, {"b", "2"}}), oneEntry,
         "more than 1 entries", ""},
        {"archive over the limit", good, smallArchive, "larger than 100 bytes", ""},
        {"CRC changed", changed(crc, 0x12345678, 4), {}, "", "CRC does not match"},
        {"size larger than the data",
         changed(size, text.size() + 1, 4),
         {},
         "",
         "\"description.xml\" is shorter than the archive says"},
        {"size smaller than the data",
         changed(size, text.size() - 1, 4),
         {},
         "",
         "\"description.xml\" is larger than the archive says"},
        {"local header offset past the end",
         changed(offset, 0x7FFFFFF0, 4),
         {},
         "",
         "\"description.xml\" is damaged"},
        {"local header offset not at a header",
         changed(offset, 1, 4),
         {},
         "",
         "\"description.xml\" is damaged"},
        {"compressed size past the end",
         changed(compressed, 0x7FFFFFF0, 4),
         {},
         "",
         "\"description.xml\" is damaged"},
        {"compressed data damaged", scrambled, {}, "", "\"description.xml\" is damaged"},
        {"encrypted", changed(flags, 0x0801, 2), {}, "", "\"description.xml\" cannot be read"},
        {"unknown method", changed(method, 12, 2), {}, "", "compression method 12"},
        {"zip bomb over the entry limit", bomb, smallEntries, "",
         "\"bomb.xml\" is larger than 1048576 bytes"},
        {"total over the limit", Written({{"a.xml", text}, {"b.xml", text}}), smallTotal, "",
         "the archive holds more than"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto archive = ZipArchive::Open(c.bytes, c.limits, error);
        if (!c.openError.empty()) {
            EXPECT_FALSE(archive);
            EXPECT_NE(error.find(c.openError), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(archive) << error;
        std::string readError;
        // Reads entries in order and stops at the first failure, keeping that read's error.
        for (std::size_t i = 0; i < archive->EntryCount() && readError.empty(); ++i) {
            if (!archive->Read(i, error)) readError = error;
        }
        EXPECT_NE(readError.find(c.readError), std::string::npos) << readError;
    }
    // The bomb itself, unspoiled, is refused the same way, and reads within a larger limit.
    std::string error;
    // Unspoiled, the bomb still opens within the 1 MiB entry limit, and the limit applies only
    // when the entry is read.
    auto archive = ZipArchive::Open(zeros, smallEntries, error);
    ASSERT_TRUE(archive) << error;
    EXPECT_FALSE(archive->Read(0, error));
    EXPECT_NE(error.find("is larger than 1048576 bytes"), std::string::npos) << error;
}

// The plain end record counts entries in 16 bits, so 65535 is the most one can hold. WriteZip
// refuses 65536 entries with a message and writes 65535, each empty and named by its index.
TEST(ZipArchive, ArchivesNeedingZip64AreNotWritten) {
    std::vector<ZipReplacement> many(65536, ZipReplacement{"", ""});
    for (std::size_t i = 0; i < many.size(); ++i) many[i].name = std::to_string(i);
    std::string error;
    EXPECT_FALSE(WriteZip(many, error).has_value());
    EXPECT_NE(error.find("more than 65535 entries"), std::string::npos) << error;
    many.pop_back();
    EXPECT_TRUE(WriteZip(many, error).has_value()) << error;
}

}  // namespace
