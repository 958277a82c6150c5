#pragma once

class QWidget;

namespace quillux::gui {

class Shell;

// "Import Rig (MVR)...": the user picks a .mvr, the rig import box shows its summary, and the
// lists the user ticked are filled in their module windows (opened when closed), each as its
// own "Open" would fill it. The rig's path is remembered for the DMX list's "Export Rig
// (MVR)..." for the rest of the run. `from` is the window whose menu ran it.
void ImportRig(Shell& shell, QWidget* from);

}  // namespace quillux::gui
