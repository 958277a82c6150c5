#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/json_output.h"

using quillux::cli::Arguments;
using quillux::cli::CommandTable;
using quillux::cli::UsageError;

namespace {

void PrintOverview() {
    std::cout << "usage: quillux-calc COMMAND [SUBCOMMAND] [--option value ...]\n\ncommands:\n";
    for (const auto& [name, command] : CommandTable()) {
        std::cout << "  " << name << std::string(name.size() < 14 ? 14 - name.size() : 1, ' ')
                  << command.summary << '\n';
    }
    std::cout << "\n`quillux-calc COMMAND --help` lists a command's options.\n";
}

// The answer must reach standard output whole: a write that failed (a full disk, a closed
// pipe) ends with a message and status 1 rather than a success with a cut answer.
int Finished(int status) {
    std::cout.flush();
    errno = 0;
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout;
    int error = quillux::cli::OutputError();
    if (error == 0 && failed) error = errno;
    if (error != 0 || failed) {
        std::cerr << "quillux-calc: cannot write to standard output"
                  << (error != 0 ? std::string(": ") + std::strerror(error) : std::string())
                  << '\n';
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        std::cerr << "quillux-calc: a command is required (see quillux-calc --help)\n";
        return 2;
    }
    if (words.front() == "--help" || words.front() == "-h" || words.front() == "help") {
        PrintOverview();
        return 0;
    }
    auto found = CommandTable().find(words.front());
    if (found == CommandTable().end()) {
        std::cerr << "quillux-calc: unknown command '" << words.front() << "'\n";
        return 2;
    }
    const auto& command = found->second;
    words.erase(words.begin());
    try {
        // Flags are declared by each command through its usage; the parser is told the
        // known flag names so that "--offset" needs no value.
        static const std::set<std::string> kFlags = {"offset", "dip"};
        Arguments arguments(words, kFlags);
        if (arguments.HelpRequested()) {
            std::cout << "usage: quillux-calc " << command.name << ' ' << command.usage << '\n';
            return 0;
        }
        return Finished(command.run(arguments));
    } catch (const UsageError& error) {
        std::cerr << "quillux-calc: " << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "quillux-calc: " << error.what() << '\n';
        return Finished(1);
    }
}
