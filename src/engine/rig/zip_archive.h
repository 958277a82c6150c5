#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillux::engine {

// What a zip archive from outside may hold before it is refused unread. A fixture type is a
// few megabytes at most (models and pictures included); a rig of thousands of fixtures with
// its types stays far below these.
struct ZipLimits {
    std::size_t maxEntries = 20000;
    std::uint64_t maxEntryBytes = 256ull * 1024 * 1024;   // one entry, uncompressed
    std::uint64_t maxTotalBytes = 1024ull * 1024 * 1024;  // all entries read, uncompressed
    std::uint64_t maxArchiveBytes = 2048ull * 1024 * 1024;
};

// A zip archive opened for reading (stored and deflated entries, zip64 sizes and offsets).
// Entry names are as stored (forward slashes; UTF-8 or the old DOS code page, bytes kept).
// Reading checks sizes against the limits before anything is allocated and checks each
// entry's CRC; every failure is a message (the entry and what is wrong), never a crash.
class ZipArchive {
public:
    ~ZipArchive();
    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;

    // Opens an archive held in memory (`bytes` is copied) or a file. On failure `error`
    // says what is wrong (without the archive's name: the caller adds it).
    static std::unique_ptr<ZipArchive> Open(std::string_view bytes, ZipLimits limits,
                                            std::string& error);
    static std::unique_ptr<ZipArchive> OpenFile(const std::filesystem::path& file, ZipLimits limits,
                                                std::string& error);

    std::size_t EntryCount() const;
    const std::string& EntryName(std::size_t index) const;
    std::uint64_t EntrySize(std::size_t index) const;  // uncompressed, as the directory says
    // Index of the entry named exactly `name`, else of the one whose name matches ignoring
    // letter case and a leading "./" or "/"; nullopt when none.
    std::optional<std::size_t> Find(std::string_view name) const;
    // The uncompressed bytes of an entry; nullopt with `error` set when it is damaged, too
    // large or over the archive's total.
    std::optional<std::string> Read(std::size_t index, std::string& error);

    // The whole archive as its bytes (for re-writing it with some entries replaced).
    const std::string& Bytes() const;

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// One entry to put in place of (or in addition to) the archive's own.
struct ZipReplacement {
    std::string name;
    std::string data;
};

// A new archive holding `entries` in that order (deflated, names flagged as UTF-8), as its
// bytes; nullopt with `error` set when it would need zip64 (over 65535 entries or 4 GiB).
std::optional<std::string> WriteZip(const std::vector<ZipReplacement>& entries, std::string& error);

// The archive `source` written again: every entry copied unchanged (compressed data, name,
// time and comment as they were), in the same order, except the entries named in
// `replacements`, whose data are replaced (compressed anew); names the archive lacks are added
// at its end. Returns the new archive's bytes, or nullopt with `error` set.
std::optional<std::string> RewriteZip(const ZipArchive& source,
                                      const std::vector<ZipReplacement>& replacements,
                                      std::string& error);

}  // namespace quillux::engine
