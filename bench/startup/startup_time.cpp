// Start-up time: from starting the process to the first paint of its window, for quillux and
// for a bare Qt window on the same display, alternating, in one run. Each quillux start runs in
// a temporary program folder holding the shipped tables, and is ended with SIGTERM (its
// orderly shut-down) before the next start.
//   startup_time [--runs N]
// Needs a display (DISPLAY with QT_QPA_PLATFORM=xcb, or QT_QPA_PLATFORM=offscreen).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The splash's hold after the main window finished loading, in milliseconds.
constexpr double kSplashHoldMs = 100.0;
constexpr const char* kShown = "quillux: main window shown";

// Starts `program` in `folder`, returns milliseconds until it traced its first paint, or a
// negative number when it ended or failed before. The program is then ended with SIGTERM.
double TimeStart(const std::string& program, const fs::path& folder) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    double elapsed = -1;
    std::string pending;
    char buffer[4096];
    ssize_t got = 0;
    while (elapsed < 0 && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        pending.append(buffer, std::size_t(got));
        if (pending.find(kShown) != std::string::npos)
            elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    kill(pid, SIGTERM);
    // Drained so the program never blocks writing its trace while it shuts down.
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (elapsed < 0)
        std::fprintf(stderr, "%s ended before showing a window:\n%s\n", program.c_str(),
                     pending.c_str());
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    setenv("QUILLUX_TEST_TRACE", "on", 1);

    const fs::path programFolder = fs::path(QUILLUX_PROGRAM).parent_path();
    char pattern[] = "/tmp/quillux-startup-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const fs::path folder = pattern;
    fs::create_directories(folder / "Data");
    for (const char* table : {"DataFixture.dbd", "DataManufacturer.dbd"}) {
        std::error_code ignored;
        fs::copy_file(programFolder / "Data" / table, folder / "Data" / table, ignored);
    }
    fs::create_directory_symlink(programFolder / "Resources", folder / "Resources");
    // The single-instance socket and lock live in the temporary folder: a copy someone else
    // runs as the same user must neither take the hand-over nor hold the lock.
    setenv("TMPDIR", folder.c_str(), 1);

    std::vector<double> bare;
    std::vector<double> quillux;
    // One start of each first, unmeasured: it fills the file cache and writes the setup file.
    bool failed = TimeStart(BARE_WINDOW, folder) < 0 || TimeStart(QUILLUX_PROGRAM, folder) < 0;
    for (int run = 0; run < runs && !failed; ++run) {
        const double b = TimeStart(BARE_WINDOW, folder);
        const double q = TimeStart(QUILLUX_PROGRAM, folder);
        failed = b < 0 || q < 0;
        bare.push_back(b);
        quillux.push_back(q);
    }
    fs::remove_all(folder);
    if (failed) return 1;

    const double bareMs = Median(bare);
    const double quilluxMs = Median(quillux);
    std::printf("start-up to a visible window, median of %d runs (ms)\n", runs);
    std::printf("%-22s %-22s %-14s %s\n", "bare Qt window", "quillux main window", "splash hold",
                "quillux - (bare + hold)");
    std::printf("%-22.1f %-22.1f %-14.1f %.1f\n", bareMs, quilluxMs, kSplashHoldMs,
                quilluxMs - bareMs - kSplashHoldMs);
    return 0;
}
