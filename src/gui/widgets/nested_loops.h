#pragma once

class QObject;

namespace quillux::gui {

// Event loops run inside a handler: a modal dialog's, a message box's, a print preview's wait.
// While one runs, the handler that started it is still on the stack below it, so the objects
// that handler works on must outlive the loop.

// The event-loop level the program's handlers normally run from: 1 once the program runs
// QApplication::exec (it says so before starting it), 0 where no loop drives them (tests
// calling the windows from the test function).
void SetOutermostLoopLevel(int level);
int OutermostLoopLevel();

// True while an event loop runs above the outermost one.
bool NestedLoopRunning();

// Deletes `object` once every nested event loop has returned (at once, deferred to the event
// loop, when none runs). Until then it only waits.
void DeleteAfterNestedLoops(QObject* object);

}  // namespace quillux::gui
