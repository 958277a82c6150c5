/*
 * Reads QUILLUX_TEST_TRACE again on every call, so tracing is on for any non-empty value, while
 * the start-up hold applies only when the value is exactly "hold".
 */
#include "gui/widgets/test_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quillux::gui {

namespace {
constexpr int kHoldMs = 500;

const char* TraceSetting() { return std::getenv("QUILLUX_TEST_TRACE"); }
}  // namespace

bool TestTraceEnabled() {
    const char* setting = TraceSetting();
    return setting != nullptr && *setting != '\0';
}

void TestTrace(const char* what) {
    if (!TestTraceEnabled()) return;
    std::fprintf(stderr, "quillux: %s\n", what);
    std::fflush(stderr);
}

int TestTraceHoldMs() {
    const char* setting = TraceSetting();
    // Any other non-empty value traces without holding, and the result is 0.
    return setting != nullptr && std::strcmp(setting, "hold") == 0 ? kHoldMs : 0;
}

}  // namespace quillux::gui
