#pragma once

#include <functional>

namespace quillux::gui {

class ModuleRegistry;

// The program entry: single-instance hand-over, Data/ and Resources/ under the current
// folder, the splash, the main window, the message loop, and the orderly shut-down on exit,
// on SIGTERM/SIGINT/SIGHUP and when the desktop session ends. Returns the exit code.
// `registerModules` plugs the module windows of this build into the main window as soon as it
// exists; the shell itself knows none of them.
int RunQuillux(int argc, char** argv, const std::function<void(ModuleRegistry&)>& registerModules);

}  // namespace quillux::gui
