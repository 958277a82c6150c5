#include "engine/rig/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <unordered_map>

namespace quillux::engine {

namespace {

std::string LibzipMessage(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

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

// The whole content of a buffer source after libzip wrote an archive into it.
std::optional<std::string> SourceBytes(zip_source_t* source, std::string& error) {
    if (zip_source_open(source) < 0) {
        error = zip_error_strerror(zip_source_error(source));
        return std::nullopt;
    }
    std::string bytes;
    char chunk[65536];
    while (true) {
        const zip_int64_t read = zip_source_read(source, chunk, sizeof chunk);
        if (read < 0) {
            error = zip_error_strerror(zip_source_error(source));
            zip_source_close(source);
            return std::nullopt;
        }
        if (read == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(read));
    }
    zip_source_close(source);
    return bytes;
}

}  // namespace

struct ZipArchive::Impl {
    std::string bytes;
    zip_t* zip = nullptr;
    ZipLimits limits;
    std::vector<std::string> names;
    std::vector<std::uint64_t> sizes;
    // Entry indexes by exact name and by the name compared loosely (letter case, a leading
    // "./" or "/"); the first entry of a name wins. A rig names its types thousands of times.
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::string, std::size_t> byLooseName;
    std::uint64_t totalRead = 0;

    ~Impl() {
        if (zip) zip_discard(zip);
    }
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
        // libzip would take no bytes at all for an archive without entries.
        error = "not a readable zip archive (the file is empty)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->limits = limits;
    impl->bytes.assign(bytes);
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source =
        zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &zipError);
    if (!source) {
        error = LibzipMessage(&zipError);
        return nullptr;
    }
    impl->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!impl->zip) {
        zip_source_free(source);
        error = "not a readable zip archive (" + LibzipMessage(&zipError) + ")";
        return nullptr;
    }
    zip_error_fini(&zipError);
    const zip_int64_t count = zip_get_num_entries(impl->zip, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        error = "the archive has more than " + std::to_string(limits.maxEntries) + " entries";
        return nullptr;
    }
    impl->names.reserve(static_cast<std::size_t>(count));
    impl->sizes.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(impl->zip, static_cast<zip_uint64_t>(i), 0, &stat) < 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            error = "entry " + std::to_string(i + 1) + " of the archive is damaged";
            return nullptr;
        }
        impl->names.emplace_back(stat.name);
        impl->sizes.push_back(stat.size);
        impl->byName.emplace(impl->names.back(), impl->names.size() - 1);
        impl->byLooseName.emplace(LowerCase(WithoutLeadingDots(impl->names.back())),
                                  impl->names.size() - 1);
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

std::size_t ZipArchive::EntryCount() const { return impl_->names.size(); }
const std::string& ZipArchive::EntryName(std::size_t index) const { return impl_->names.at(index); }
std::uint64_t ZipArchive::EntrySize(std::size_t index) const { return impl_->sizes.at(index); }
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
    const std::string& name = impl_->names.at(index);
    const std::uint64_t size = impl_->sizes.at(index);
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
    zip_file_t* file = zip_fopen_index(impl_->zip, index, 0);
    if (!file) {
        error = "\"" + name + "\" cannot be read (" +
                std::string(zip_error_strerror(zip_get_error(impl_->zip))) + ")";
        return std::nullopt;
    }
    // The size comes from the archive's directory, which a damaged file may get wrong: the
    // buffer grows with what really inflates (a false size reserves nothing), reading goes one
    // byte past the size to be sure, and the final read checks the CRC.
    std::string data;
    data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
    char chunk[65536];
    std::size_t done = 0;
    while (true) {
        const zip_int64_t read = zip_fread(file, chunk, sizeof chunk);
        if (read < 0) {
            error = "\"" + name + "\" is damaged (" +
                    std::string(zip_error_strerror(zip_file_get_error(file))) + ")";
            zip_fclose(file);
            return std::nullopt;
        }
        if (read == 0) break;
        done += static_cast<std::size_t>(read);
        if (done > size) {
            error = "\"" + name + "\" is larger than the archive says";
            zip_fclose(file);
            return std::nullopt;
        }
        data.append(chunk, static_cast<std::size_t>(read));
    }
    zip_fclose(file);
    if (done != size) {
        error = "\"" + name + "\" is shorter than the archive says";
        return std::nullopt;
    }
    impl_->totalRead += size;
    return data;
}

namespace {

// Opens `original` (empty for a new archive) in a buffer source, replaces the entries named
// in `changes` or adds those it lacks, and returns the archive libzip writes into the buffer
// on close. Entries not named are copied as they stand (compressed data, names, extras).
std::optional<std::string> ChangedArchive(const std::string& original, int openFlags,
                                          const std::vector<ZipReplacement>& changes,
                                          std::string& error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(original.empty() ? nullptr : original.data(),
                                                    original.size(), 0, &zipError);
    if (!source) {
        error = LibzipMessage(&zipError);
        return std::nullopt;
    }
    zip_source_keep(source);
    zip_t* zip = zip_open_from_source(source, openFlags, &zipError);
    if (!zip) {
        error = LibzipMessage(&zipError);
        zip_source_free(source);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    for (const ZipReplacement& change : changes) {
        zip_source_t* data = zip_source_buffer(zip, change.data.data(), change.data.size(), 0);
        const zip_int64_t index = zip_name_locate(zip, change.name.c_str(), 0);
        const bool done =
            data &&
            (index >= 0 ? zip_file_replace(zip, static_cast<zip_uint64_t>(index), data, 0) == 0
                        : zip_file_add(zip, change.name.c_str(), data, ZIP_FL_ENC_UTF_8) >= 0);
        if (!done) {
            if (data) zip_source_free(data);
            error = zip_error_strerror(zip_get_error(zip));
            zip_discard(zip);
            zip_source_free(source);
            return std::nullopt;
        }
    }
    if (zip_close(zip) < 0) {
        error = zip_error_strerror(zip_get_error(zip));
        zip_discard(zip);
        zip_source_free(source);
        return std::nullopt;
    }
    std::optional<std::string> bytes = SourceBytes(source, error);
    zip_source_free(source);
    return bytes;
}

}  // namespace

std::optional<std::string> WriteZip(const std::vector<ZipReplacement>& entries,
                                    std::string& error) {
    return ChangedArchive(std::string(), ZIP_TRUNCATE | ZIP_CREATE, entries, error);
}

std::optional<std::string> RewriteZip(const ZipArchive& sourceArchive,
                                      const std::vector<ZipReplacement>& replacements,
                                      std::string& error) {
    if (replacements.empty()) return sourceArchive.Bytes();
    return ChangedArchive(sourceArchive.Bytes(), 0, replacements, error);
}

}  // namespace quillux::engine
