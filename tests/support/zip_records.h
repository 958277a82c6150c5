#pragma once

// The stored form of each entry of a zip archive as its own bytes: what a test compares to
// show that an entry was copied, not recompressed. For archives without an archive comment,
// zip64 records or data descriptors (those the program writes).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillux::test_support {

inline std::uint32_t ZipNumber(const std::string& bytes, std::size_t at, int width) {
    if (at + static_cast<std::size_t>(width) > bytes.size()) {
        throw std::runtime_error("zip record outside the archive");
    }
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

struct StoredEntry {
    std::string name;
    std::size_t centralOffset = 0;  // of its central directory record
    std::size_t localOffset = 0;    // of its local header
    std::string localRecord;        // local header, name, extra and the data as stored
    std::string data;               // the data as stored (compressed)
};

inline std::vector<StoredEntry> StoredEntries(const std::string& bytes) {
    if (bytes.size() < 22) throw std::runtime_error("no end record");
    const std::size_t end = bytes.size() - 22;
    const std::uint32_t count = ZipNumber(bytes, end + 10, 2);
    std::size_t at = ZipNumber(bytes, end + 16, 4);
    std::vector<StoredEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        StoredEntry entry;
        entry.centralOffset = at;
        const std::size_t nameLength = ZipNumber(bytes, at + 28, 2);
        entry.name = bytes.substr(at + 46, nameLength);
        const std::size_t compressed = ZipNumber(bytes, at + 20, 4);
        entry.localOffset = ZipNumber(bytes, at + 42, 4);
        const std::size_t dataAt = entry.localOffset + 30 +
                                   ZipNumber(bytes, entry.localOffset + 26, 2) +
                                   ZipNumber(bytes, entry.localOffset + 28, 2);
        if (dataAt + compressed > bytes.size()) throw std::runtime_error("data outside");
        entry.localRecord =
            bytes.substr(entry.localOffset, dataAt + compressed - entry.localOffset);
        entry.data = bytes.substr(dataAt, compressed);
        at += 46 + nameLength + ZipNumber(bytes, at + 30, 2) + ZipNumber(bytes, at + 32, 2);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace quillux::test_support
