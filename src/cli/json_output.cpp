#include "cli/json_output.h"

#include <cerrno>
#include <cstdio>

namespace quillux::cli {

namespace {
int outputError = 0;
}  // namespace

void PrintJson(const Json& object) {
    // Texts come from files and cells: bytes that are not UTF-8 are written as U+FFFD.
    WriteOutput(object.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n');
}

void WriteOutput(std::string_view text) {
    if (outputError != 0) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        outputError = errno != 0 ? errno : EIO;
}

int OutputError() { return outputError; }

}  // namespace quillux::cli
