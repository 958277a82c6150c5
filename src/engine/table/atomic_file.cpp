/*
 * Replaces a file by way of a temporary file beside it, and removes such temporary files left
 * behind when a write was interrupted. WriteFileAtomically creates a uniquely named temporary
 * file, copies the old file's permissions onto it, writes and flushes every byte, and renames it
 * over the target. Any failure removes the temporary file and throws FileWriteError.
 * IsLeftoverName recognises the two temporary-name shapes, and RemoveAtomicWriteLeftovers deletes
 * the regular files in one folder whose names match either shape.
 */
#include "engine/table/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/text/join.h"

namespace quillux::engine {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Shared by every call in the process, so two writes of the same file, even from different
// threads, get different temporary names; the process id keeps separate copies of the program
// apart.
std::atomic<unsigned> temporaryCounter{0};

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view data) {
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::path temporary;
    int fd = -1;
    // O_EXCL makes open fail with EEXIST when the name is taken, for example by a leftover from an
    // earlier process with the same pid. The next counter value is then tried, up to 100 names;
    // any other error ends the search at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary =
            folder / Join({".", path.filename().string(), ".tmp-", std::to_string(::getpid()), "-",
                           std::to_string(temporaryCounter.fetch_add(1))});
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
        throw FileWriteError(Join({"Cannot create file \"", path.string(), "\": ", Reason(errno)}));

    // Never returns: it closes the descriptor if still open, removes the temporary file and
    // throws.
    auto fail = [&](const char* what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        throw FileWriteError(Join({what, " \"", path.string(), "\": ", Reason(error)}));
    };

    // Keep the permissions of the file being replaced.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);

    const char* cursor = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, cursor, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write file", errno);
        }
        cursor += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) fail("Cannot write file", errno);
    // fd is set to -1 before a possible fail so that the lambda does not close it a second time;
    // close can still report a deferred write error.
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail("Cannot write file", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail("Cannot replace file", errno);
}

namespace {

bool AllOf(std::string_view text, bool (*accept)(char)) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!accept(c)) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlphaNumeric(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ".<name>.tmp-<pid>-<n>" (WriteFileAtomically) or "<name>.tmp-XXXXXX" (mkstemp's six
// letters and digits, the setup file's save).
bool IsLeftoverName(std::string_view name) {
    // Only the last ".tmp-" counts, and a name that starts with it is rejected. Example:
    // ".list.tmp-123-4" gives the tail "123-4", digits on both sides of the dash, so it matches;
    // "setup.tmp-a1B2c3" matches through its six-character tail.
    const std::size_t mark = name.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + 5);
    if (name.front() == '.' && mark > 1) {
        const std::size_t dash = tail.find('-');
        if (dash != std::string_view::npos && AllOf(tail.substr(0, dash), IsDigit) &&
            AllOf(tail.substr(dash + 1), IsDigit))
            return true;
    }
    return tail.size() == 6 && AllOf(tail, IsAlphaNumeric);
}

}  // namespace

int RemoveAtomicWriteLeftovers(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        if (!IsLeftoverName(entry.path().filename().string())) continue;
        std::error_code ignored;
        // is_regular_file follows symbolic links, so the is_symlink test is what leaves a link to
        // a regular file (and its target) alone. A file that cannot be removed is not counted.
        if (!entry.is_regular_file(ignored) || entry.is_symlink(ignored)) continue;
        if (std::filesystem::remove(entry.path(), ignored)) ++removed;
    }
    return removed;
}

}  // namespace quillux::engine
