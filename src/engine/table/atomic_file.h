#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace quillux::engine {

// A file could not be written; what() names the file and the reason.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces `path` with `data` so that a reader sees either the old file or the whole new one:
// the bytes go to a temporary file in the same folder, are flushed to disk, and the temporary
// file is renamed over `path`. On failure the old file is untouched, the temporary file is
// removed and FileWriteError is thrown.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view data);

// Removes the temporary files that writes interrupted by a crash or a kill left in `folder`:
// ".<name>.tmp-<pid>-<n>" of WriteFileAtomically and "<name>.tmp-XXXXXX" of the setup file's
// save. Only regular files with exactly those name shapes go; the folder's other files, and
// files in its subfolders, stay. Call it only while no other copy of the program writes into
// the folder. Returns the number of files removed.
int RemoveAtomicWriteLeftovers(const std::filesystem::path& folder);

}  // namespace quillux::engine
