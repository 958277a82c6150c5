#pragma once

namespace quillux::gui {

// Lines for tests that drive the real program: when the environment variable
// QUILLUX_TEST_TRACE is set, the program writes "quillux: <what>" to standard error at the
// states a test waits for (started, a message box shown, running), so the test never has to
// guess from a side effect that comes earlier. Silent otherwise.
bool TestTraceEnabled();
void TestTrace(const char* what);
// QUILLUX_TEST_TRACE=hold: the program waits this long right after start-up begins, with
// the termination signals held back, so a test can send one at that moment.
int TestTraceHoldMs();

}  // namespace quillux::gui
