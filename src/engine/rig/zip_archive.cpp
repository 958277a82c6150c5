#include "engine/rig/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace quillux::engine {

namespace {

// Record signatures and fixed sizes of the zip format (all numbers little-endian).
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kDataDescriptorSignature = 0x08074b50;
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr std::size_t kCentralHeaderBytes = 46;
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kZip64EndBytes = 56;
constexpr std::size_t kZip64LocatorBytes = 20;
constexpr std::size_t kMaxCommentBytes = 65535;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kFlagEncrypted = 1 << 0;
constexpr std::uint16_t kFlagDataDescriptor = 1 << 3;
constexpr std::uint16_t kFlagUtf8Name = 1 << 11;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
// Written entries: needs version 2.0 (deflate), made by a Unix system (3) so that the
// permission bits in the external attributes (a plain rw-r--r-- file) mean something.
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kVersionMadeBy = (3 << 8) | 20;
constexpr std::uint32_t kFileAttributes = 0100644u << 16;
// 1980-01-01 00:00, the first date the format holds: written archives do not depend on when
// they were written.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr std::uint64_t kMaxWrittenBytes = 0xFFFFFFFFull;  // past it only zip64 would do
constexpr std::size_t kMaxWrittenEntries = 0xFFFF;

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view WithoutLeadingDots(std::string_view name) {
    while (true) {
        if (name.substr(0, 2) == "./") {
            name.remove_prefix(2);
        } else if (!name.empty() && name.front() == '/') {
            name.remove_prefix(1);
        } else {
            return name;
        }
    }
}

// Callers check that [at, at + n) lies inside `bytes` first.
std::uint64_t ReadLittle(std::string_view bytes, std::size_t at, int n) {
    std::uint64_t value = 0;
    for (int i = n - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}
std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(ReadLittle(bytes, at, 2));
}
std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(ReadLittle(bytes, at, 4));
}
std::uint64_t U64(std::string_view bytes, std::size_t at) { return ReadLittle(bytes, at, 8); }

// True when `length` bytes from `offset` lie inside a buffer of `size` bytes (no overflow).
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}

void PutLittle(std::string& out, std::uint64_t value, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void SetLittle(std::string& out, std::size_t at, std::uint64_t value, int n) {
    for (int i = 0; i < n; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One entry as the central directory describes it.
struct Entry {
    std::string name;
    std::uint64_t size = 0;            // uncompressed
    std::uint64_t compressedSize = 0;  // as stored
    std::uint64_t localOffset = 0;     // of its local header
    std::uint32_t crc = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    // The central record itself (fixed part, name, extra, comment) and where in it the local
    // header's offset is written (in the fixed part, or in the zip64 extra field).
    std::size_t centralOffset = 0;
    std::size_t centralLength = 0;
    std::size_t offsetFieldAt = 42;
    int offsetFieldBytes = 4;
};

struct Directory {
    std::vector<Entry> entries;
    std::size_t commentOffset = 0;  // the archive comment, copied when the archive is rewritten
    std::size_t commentLength = 0;
};

// Reads the central directory of `bytes`. Every offset and length is checked against the
// buffer before use: a damaged or hostile archive gives a message, never a read outside it.
// The local headers and data are checked only when an entry is read (one bad entry does not
// make the others unreadable).
bool ReadDirectory(std::string_view bytes, std::size_t maxEntries, Directory& directory,
                   std::string& error) {
    const auto refuse = [&error](const std::string& why) {
        error = "not a readable zip archive (" + why + ")";
        return false;
    };
    const std::size_t size = bytes.size();
    if (size < kEndBytes) return refuse("no end of central directory record");
    // The end record is the last one whose comment fits in what follows it (the comment may
    // hold anything, the signature included, so the search starts at the end).
    const std::size_t lowest =
        size - kEndBytes > kMaxCommentBytes ? size - kEndBytes - kMaxCommentBytes : 0;
    std::optional<std::size_t> end;
    for (std::size_t at = size - kEndBytes + 1; at-- > lowest;) {
        if (U32(bytes, at) == kEndSignature && at + kEndBytes + U16(bytes, at + 20) <= size) {
            end = at;
            break;
        }
    }
    if (!end) return refuse("no end of central directory record");
    std::uint64_t disk = U16(bytes, *end + 4);
    std::uint64_t directoryDisk = U16(bytes, *end + 6);
    std::uint64_t entriesHere = U16(bytes, *end + 8);
    std::uint64_t count = U16(bytes, *end + 10);
    std::uint64_t directorySize = U32(bytes, *end + 12);
    std::uint64_t directoryOffset = U32(bytes, *end + 16);
    directory.commentOffset = *end + kEndBytes;
    directory.commentLength = U16(bytes, *end + 20);
    std::uint64_t directoryLimit = *end;  // the directory ends before the end records

    if (*end >= kZip64LocatorBytes &&
        U32(bytes, *end - kZip64LocatorBytes) == kZip64LocatorSignature) {
        const std::size_t locator = *end - kZip64LocatorBytes;
        const std::uint64_t record = U64(bytes, locator + 8);
        if (!Inside(record, kZip64EndBytes, locator) || U32(bytes, record) != kZip64EndSignature) {
            return refuse("damaged zip64 end of central directory record");
        }
        disk = U32(bytes, record + 16);
        directoryDisk = U32(bytes, record + 20);
        entriesHere = U64(bytes, record + 24);
        count = U64(bytes, record + 32);
        directorySize = U64(bytes, record + 40);
        directoryOffset = U64(bytes, record + 48);
        directoryLimit = record;
    }
    if (disk != 0 || directoryDisk != 0 || entriesHere != count) {
        return refuse("archives split over several files are not supported");
    }
    if (count > maxEntries) {
        error = "the archive has more than " + std::to_string(maxEntries) + " entries";
        return false;
    }
    if (!Inside(directoryOffset, directorySize, directoryLimit) ||
        count > directorySize / kCentralHeaderBytes) {
        return refuse("the central directory lies outside the archive");
    }

    directory.entries.clear();
    directory.entries.reserve(static_cast<std::size_t>(count));
    std::size_t at = static_cast<std::size_t>(directoryOffset);
    const std::size_t directoryEnd = static_cast<std::size_t>(directoryOffset + directorySize);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string which = "entry " + std::to_string(i + 1) + " of the central directory";
        if (!Inside(at, kCentralHeaderBytes, directoryEnd) ||
            U32(bytes, at) != kCentralHeaderSignature) {
            return refuse(which + " is damaged");
        }
        const std::size_t nameLength = U16(bytes, at + 28);
        const std::size_t extraLength = U16(bytes, at + 30);
        const std::size_t commentLength = U16(bytes, at + 32);
        const std::size_t recordLength =
            kCentralHeaderBytes + nameLength + extraLength + commentLength;
        if (!Inside(at, recordLength, directoryEnd)) return refuse(which + " is damaged");
        Entry entry;
        entry.flags = U16(bytes, at + 8);
        entry.method = U16(bytes, at + 10);
        entry.crc = U32(bytes, at + 16);
        entry.compressedSize = U32(bytes, at + 20);
        entry.size = U32(bytes, at + 24);
        std::uint64_t entryDisk = U16(bytes, at + 34);
        entry.localOffset = U32(bytes, at + 42);
        entry.name.assign(bytes.substr(at + kCentralHeaderBytes, nameLength));
        entry.centralOffset = at;
        entry.centralLength = recordLength;

        // The zip64 extra field holds, in this order, only those of the four values whose
        // fixed field is all ones.
        const bool wideSize = entry.size == 0xFFFFFFFF;
        const bool wideCompressed = entry.compressedSize == 0xFFFFFFFF;
        const bool wideOffset = entry.localOffset == 0xFFFFFFFF;
        const bool wideDisk = entryDisk == 0xFFFF;
        if (wideSize || wideCompressed || wideOffset || wideDisk) {
            std::size_t extra = at + kCentralHeaderBytes + nameLength;
            const std::size_t extraEnd = extra + extraLength;
            bool found = false;
            while (!found && extra + 4 <= extraEnd) {
                const std::uint16_t id = U16(bytes, extra);
                const std::size_t length = U16(bytes, extra + 2);
                if (!Inside(extra + 4, length, extraEnd)) break;
                if (id == kZip64ExtraId) {
                    std::size_t field = extra + 4;
                    const std::size_t fieldEnd = field + length;
                    const auto take = [&](bool wide, std::uint64_t& value, std::size_t n) {
                        if (!wide) return true;
                        if (field + n > fieldEnd) return false;
                        value = ReadLittle(bytes, field, static_cast<int>(n));
                        field += n;
                        return true;
                    };
                    if (!take(wideSize, entry.size, 8) ||
                        !take(wideCompressed, entry.compressedSize, 8)) {
                        return refuse(which + " has a damaged zip64 field");
                    }
                    if (wideOffset) {
                        entry.offsetFieldAt = field - at;
                        entry.offsetFieldBytes = 8;
                    }
                    if (!take(wideOffset, entry.localOffset, 8) || !take(wideDisk, entryDisk, 4)) {
                        return refuse(which + " has a damaged zip64 field");
                    }
                    found = true;
                }
                extra += 4 + length;
            }
            if (!found) return refuse(which + " lacks its zip64 field");
        }
        if (entryDisk != 0) return refuse("archives split over several files are not supported");
        directory.entries.push_back(std::move(entry));
        at += recordLength;
    }
    return true;
}

// Where an entry's stored data start and how long its whole local record is (header, data
// and data descriptor), checked against the archive; nullopt with `why` set when damaged.
struct LocalRecord {
    std::size_t dataOffset = 0;
    std::size_t length = 0;
};

std::optional<LocalRecord> FindLocalRecord(std::string_view bytes, const Entry& entry,
                                           std::string& why) {
    const std::size_t size = bytes.size();
    if (!Inside(entry.localOffset, kLocalHeaderBytes, size) ||
        U32(bytes, static_cast<std::size_t>(entry.localOffset)) != kLocalHeaderSignature) {
        why = "its local header is missing or outside the archive";
        return std::nullopt;
    }
    const std::size_t local = static_cast<std::size_t>(entry.localOffset);
    const std::size_t nameLength = U16(bytes, local + 26);
    const std::size_t extraLength = U16(bytes, local + 28);
    const std::uint64_t dataOffset =
        std::uint64_t{local} + kLocalHeaderBytes + nameLength + extraLength;
    if (!Inside(dataOffset, entry.compressedSize, size)) {
        why = "its data run past the end of the archive";
        return std::nullopt;
    }
    LocalRecord record;
    record.dataOffset = static_cast<std::size_t>(dataOffset);
    std::uint64_t end = dataOffset + entry.compressedSize;
    if (entry.flags & kFlagDataDescriptor) {
        // CRC and sizes follow the data, with or without a signature, the sizes 8 bytes wide
        // when the local header has a zip64 field (its sizes would not fit otherwise).
        bool wide = entry.size >= 0xFFFFFFFF || entry.compressedSize >= 0xFFFFFFFF;
        for (std::size_t extra = local + kLocalHeaderBytes + nameLength;
             extra + 4 <= record.dataOffset;) {
            if (U16(bytes, extra) == kZip64ExtraId) wide = true;
            extra += 4 + U16(bytes, extra + 2);
        }
        std::uint64_t descriptor = wide ? 20 : 12;
        if (Inside(end, 4, size) &&
            U32(bytes, static_cast<std::size_t>(end)) == kDataDescriptorSignature) {
            descriptor += 4;
        }
        if (!Inside(end, descriptor, size)) {
            why = "its data descriptor runs past the end of the archive";
            return std::nullopt;
        }
        end += descriptor;
    }
    record.length = static_cast<std::size_t>(end - local);
    return record;
}

// Raw deflate (no zlib header), as the zip format stores data. One stream serves every entry
// of an archive: setting up a stream costs more than deflating a small entry.
class Deflater {
public:
    Deflater() {
        ready_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8,
                              Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::optional<std::string> Deflate(const std::string& data, std::string& error) {
        if (!ready_ || deflateReset(&stream_) != Z_OK) {
            error = "the compressor cannot be started";
            return std::nullopt;
        }
        std::string out;
        out.resize(deflateBound(&stream_,
                                static_cast<uLong>(std::min<std::size_t>(data.size(), 1u << 30))) +
                   64);
        std::size_t in = 0;
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            const std::size_t chunk = std::min<std::size_t>(data.size() - in, 1u << 30);
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + in));
            stream_.avail_in = static_cast<uInt>(chunk);
            const bool last = in + chunk == data.size();
            if (stream_.total_out + 65536 > out.size()) out.resize(out.size() * 2 + 65536);
            stream_.next_out = reinterpret_cast<Bytef*>(out.data() + stream_.total_out);
            stream_.avail_out =
                static_cast<uInt>(std::min<std::size_t>(out.size() - stream_.total_out, 1u << 30));
            status = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR) {
                error = "the compressor failed";
                return std::nullopt;
            }
            in += chunk - stream_.avail_in;
        }
        out.resize(stream_.total_out);
        return out;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

std::uint32_t Crc(std::string_view data) {
    uLong crc = crc32(0, nullptr, 0);
    while (!data.empty()) {
        const std::size_t chunk = std::min<std::size_t>(data.size(), 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(chunk));
        data.remove_prefix(chunk);
    }
    return static_cast<std::uint32_t>(crc);
}

// Builds an archive: each entry's local record and central record are appended in turn.
class ZipWriter {
public:
    // A new entry, deflated, its name flagged as UTF-8. `comment` is kept from the entry it
    // replaces, if any.
    bool Add(const std::string& name, const std::string& data, std::string_view comment,
             std::string& error) {
        if (name.size() > 0xFFFF) {
            error = "the entry name \"" + name.substr(0, 64) + "...\" is too long";
            return false;
        }
        std::optional<std::string> compressed = deflater_.Deflate(data, error);
        if (!compressed) return false;
        if (data.size() >= kMaxWrittenBytes || compressed->size() >= kMaxWrittenBytes) {
            error = "\"" + name + "\" is too large for the archive (4 GiB)";
            return false;
        }
        const std::uint32_t crc = Crc(data);
        const std::uint64_t offset = archive_.size();
        // The fields both records hold, from "version needed" to the extra field's length.
        const auto putEntry = [&](std::string& out) {
            PutLittle(out, kVersionNeeded, 2);
            PutLittle(out, kFlagUtf8Name, 2);
            PutLittle(out, kMethodDeflated, 2);
            PutLittle(out, kDosTime, 2);
            PutLittle(out, kDosDate, 2);
            PutLittle(out, crc, 4);
            PutLittle(out, compressed->size(), 4);
            PutLittle(out, data.size(), 4);
            PutLittle(out, name.size(), 2);
            PutLittle(out, 0, 2);
        };
        PutLittle(archive_, kLocalHeaderSignature, 4);
        putEntry(archive_);
        archive_ += name;
        archive_ += *compressed;

        PutLittle(central_, kCentralHeaderSignature, 4);
        PutLittle(central_, kVersionMadeBy, 2);
        putEntry(central_);
        PutLittle(central_, comment.size(), 2);
        PutLittle(central_, 0, 2);  // disk
        PutLittle(central_, 0, 2);  // internal attributes
        PutLittle(central_, kFileAttributes, 4);
        PutLittle(central_, offset, 4);
        central_ += name;
        central_ += comment;
        ++count_;
        return Fits(error);
    }

    // An entry of another archive copied as it is stored; only the offset of its local
    // header in its central record changes.
    bool Copy(std::string_view source, const Entry& entry, const LocalRecord& local,
              std::string& error) {
        const std::uint64_t offset = archive_.size();
        archive_.append(source.substr(static_cast<std::size_t>(entry.localOffset), local.length));
        const std::size_t at = central_.size();
        central_.append(source.substr(entry.centralOffset, entry.centralLength));
        SetLittle(central_, at + entry.offsetFieldAt, offset, entry.offsetFieldBytes);
        ++count_;
        return Fits(error);
    }

    std::string Finish(std::string_view comment) {
        const std::uint64_t directoryOffset = archive_.size();
        archive_ += central_;
        PutLittle(archive_, kEndSignature, 4);
        PutLittle(archive_, 0, 2);
        PutLittle(archive_, 0, 2);
        PutLittle(archive_, count_, 2);
        PutLittle(archive_, count_, 2);
        PutLittle(archive_, central_.size(), 4);
        PutLittle(archive_, directoryOffset, 4);
        PutLittle(archive_, comment.size(), 2);
        archive_ += comment;
        return std::move(archive_);
    }

private:
    // Offsets and sizes must fit the fixed fields (this writer writes no zip64 records).
    bool Fits(std::string& error) const {
        if (count_ > kMaxWrittenEntries) {
            error = "the archive would have more than " + std::to_string(kMaxWrittenEntries) +
                    " entries";
            return false;
        }
        if (archive_.size() + central_.size() + kEndBytes + kMaxCommentBytes >= kMaxWrittenBytes) {
            error = "the archive would be larger than 4 GiB";
            return false;
        }
        return true;
    }

    Deflater deflater_;
    std::string archive_;
    std::string central_;
    std::size_t count_ = 0;
};

}  // namespace

struct ZipArchive::Impl {
    std::string bytes;
    ZipLimits limits;
    std::vector<Entry> entries;
    // Entry indexes by exact name and by the name compared loosely (letter case, a leading
    // "./" or "/"); the first entry of a name wins. A rig names its types thousands of times.
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::string, std::size_t> byLooseName;
    std::uint64_t totalRead = 0;
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipArchive::~ZipArchive() = default;
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;

std::unique_ptr<ZipArchive> ZipArchive::Open(std::string_view bytes, ZipLimits limits,
                                             std::string& error) {
    if (bytes.size() > limits.maxArchiveBytes) {
        error = "the archive is larger than " + std::to_string(limits.maxArchiveBytes) + " bytes";
        return nullptr;
    }
    if (bytes.empty()) {
        // An archive without entries still has its end record: no bytes at all is no archive.
        error = "not a readable zip archive (the file is empty)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->limits = limits;
    Directory directory;
    if (!ReadDirectory(bytes, limits.maxEntries, directory, error)) return nullptr;
    impl->bytes.assign(bytes);
    impl->entries = std::move(directory.entries);
    for (std::size_t i = 0; i < impl->entries.size(); ++i) {
        const std::string& name = impl->entries[i].name;
        impl->byName.emplace(name, i);
        impl->byLooseName.emplace(LowerCase(WithoutLeadingDots(name)), i);
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::filesystem::path& file,
                                                 ZipLimits limits, std::string& error) {
    std::error_code code;
    const auto status = std::filesystem::status(file, code);
    if (code || !std::filesystem::exists(status)) {
        error = "not found";
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "not a regular file";
        return nullptr;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code) {
        error = "cannot be read: " + code.message();
        return nullptr;
    }
    if (size > limits.maxArchiveBytes) {
        error = "the archive is larger than " + std::to_string(limits.maxArchiveBytes) + " bytes";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot be read";
        return nullptr;
    }
    return Open(bytes, limits, error);
}

std::size_t ZipArchive::EntryCount() const { return impl_->entries.size(); }
const std::string& ZipArchive::EntryName(std::size_t index) const {
    return impl_->entries.at(index).name;
}
std::uint64_t ZipArchive::EntrySize(std::size_t index) const {
    return impl_->entries.at(index).size;
}
const std::string& ZipArchive::Bytes() const { return impl_->bytes; }

std::optional<std::size_t> ZipArchive::Find(std::string_view name) const {
    if (const auto exact = impl_->byName.find(std::string(name)); exact != impl_->byName.end()) {
        return exact->second;
    }
    const auto loose = impl_->byLooseName.find(LowerCase(WithoutLeadingDots(name)));
    if (loose != impl_->byLooseName.end()) return loose->second;
    return std::nullopt;
}

std::optional<std::string> ZipArchive::Read(std::size_t index, std::string& error) {
    const Entry& entry = impl_->entries.at(index);
    const std::string& name = entry.name;
    const std::uint64_t size = entry.size;
    const auto damaged = [&](const std::string& why) {
        error = "\"" + name + "\" is damaged (" + why + ")";
        return std::nullopt;
    };
    if (size > impl_->limits.maxEntryBytes) {
        error = "\"" + name + "\" is larger than " + std::to_string(impl_->limits.maxEntryBytes) +
                " bytes";
        return std::nullopt;
    }
    if (impl_->totalRead + size > impl_->limits.maxTotalBytes) {
        error =
            "the archive holds more than " + std::to_string(impl_->limits.maxTotalBytes) + " bytes";
        return std::nullopt;
    }
    if (entry.flags & kFlagEncrypted) {
        error = "\"" + name + "\" cannot be read (it is encrypted)";
        return std::nullopt;
    }
    if (entry.method != kMethodStored && entry.method != kMethodDeflated) {
        error = "\"" + name + "\" cannot be read (compression method " +
                std::to_string(entry.method) + " is not supported)";
        return std::nullopt;
    }
    std::string why;
    const std::optional<LocalRecord> local = FindLocalRecord(impl_->bytes, entry, why);
    if (!local) return damaged(why);
    const std::string_view stored =
        std::string_view(impl_->bytes).substr(local->dataOffset, entry.compressedSize);

    // The size comes from the archive's directory, which a damaged file may get wrong: the
    // buffer grows with what really inflates (a false size reserves nothing), inflating stops
    // one byte past the size to be sure, and the CRC is checked at the end.
    std::string data;
    if (entry.method == kMethodStored) {
        if (stored.size() > size) {
            error = "\"" + name + "\" is larger than the archive says";
            return std::nullopt;
        }
        data.assign(stored);
    } else {
        data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
        z_stream stream{};
        if (inflateInit2(&stream, -15) != Z_OK) return damaged("the decompressor cannot start");
        std::size_t in = 0;
        char chunk[65536];
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            const std::size_t feed = std::min<std::size_t>(stored.size() - in, 1u << 30);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data() + in));
            stream.avail_in = static_cast<uInt>(feed);
            // Never more room than one byte past the size the directory gives.
            const std::uint64_t left = size - data.size();  // data.size() <= size here
            const auto room = static_cast<uInt>(left < sizeof chunk ? left + 1 : sizeof chunk);
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = room;
            status = inflate(&stream, Z_NO_FLUSH);
            in += feed - stream.avail_in;
            data.append(chunk, room - stream.avail_out);
            if (data.size() > size) {
                inflateEnd(&stream);
                error = "\"" + name + "\" is larger than the archive says";
                return std::nullopt;
            }
            if (status == Z_BUF_ERROR && in == stored.size()) {
                inflateEnd(&stream);
                return damaged("its compressed data end early");
            }
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                inflateEnd(&stream);
                return damaged("its compressed data are invalid");
            }
        }
        inflateEnd(&stream);
    }
    if (data.size() != size) {
        error = "\"" + name + "\" is shorter than the archive says";
        return std::nullopt;
    }
    if (Crc(data) != entry.crc) return damaged("its CRC does not match");
    impl_->totalRead += size;
    return data;
}

std::optional<std::string> WriteZip(const std::vector<ZipReplacement>& entries,
                                    std::string& error) {
    ZipWriter writer;
    for (const ZipReplacement& entry : entries) {
        if (!writer.Add(entry.name, entry.data, {}, error)) return std::nullopt;
    }
    return writer.Finish({});
}

std::optional<std::string> RewriteZip(const ZipArchive& sourceArchive,
                                      const std::vector<ZipReplacement>& replacements,
                                      std::string& error) {
    if (replacements.empty()) return sourceArchive.Bytes();
    const std::string_view source = sourceArchive.Bytes();
    Directory directory;
    if (!ReadDirectory(source, std::numeric_limits<std::size_t>::max(), directory, error)) {
        return std::nullopt;
    }
    // A name given twice takes its last data; the first entry of a name in the archive is
    // the one replaced; names the archive lacks are added at its end in the order given.
    std::map<std::string, const std::string*> replacing;
    std::vector<const std::string*> order;
    for (const ZipReplacement& replacement : replacements) {
        auto [it, added] = replacing.emplace(replacement.name, &replacement.data);
        if (added) {
            order.push_back(&replacement.name);
        } else {
            it->second = &replacement.data;
        }
    }
    ZipWriter writer;
    for (const Entry& entry : directory.entries) {
        const auto replacement = replacing.find(entry.name);
        if (replacement != replacing.end() && replacement->second) {
            const std::size_t commentOffset = entry.centralOffset + kCentralHeaderBytes +
                                              U16(source, entry.centralOffset + 28) +
                                              U16(source, entry.centralOffset + 30);
            const std::string_view comment =
                source.substr(commentOffset, U16(source, entry.centralOffset + 32));
            if (!writer.Add(entry.name, *replacement->second, comment, error)) return std::nullopt;
            replacement->second = nullptr;  // done: a later entry of that name is copied
            continue;
        }
        std::string why;
        const std::optional<LocalRecord> local = FindLocalRecord(source, entry, why);
        if (!local) {
            error = "\"" + entry.name + "\" is damaged (" + why + ")";
            return std::nullopt;
        }
        if (!writer.Copy(source, entry, *local, error)) return std::nullopt;
    }
    for (const std::string* name : order) {
        const std::string* data = replacing.at(*name);
        if (data && !writer.Add(*name, *data, {}, error)) return std::nullopt;
    }
    return writer.Finish(source.substr(directory.commentOffset, directory.commentLength));
}

}  // namespace quillux::engine
