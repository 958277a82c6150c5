#include "gui/modules/module_catalog.h"
#include "gui/shell/application_start.h"
#include "gui/shell/termination_signals.h"

int main(int argc, char** argv) {
    // Before anything else: a termination signal that arrives while the program starts waits
    // for the handler instead of killing the process with nothing saved.
    quillux::gui::TerminationSignals::Block();
    return quillux::gui::RunQuillux(argc, argv, quillux::gui::RegisterModules);
}
