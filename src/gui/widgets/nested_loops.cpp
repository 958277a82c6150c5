#include "gui/widgets/nested_loops.h"

#include <QObject>
#include <QThread>
#include <QTimer>

namespace quillux::gui {

namespace {

// How often a deferred deletion looks again whether the nested loops have returned.
constexpr int kRetryMs = 20;

int gOutermostLoopLevel = 0;

}  // namespace

void SetOutermostLoopLevel(int level) { gOutermostLoopLevel = level; }

int OutermostLoopLevel() { return gOutermostLoopLevel; }

bool NestedLoopRunning() { return QThread::currentThread()->loopLevel() > gOutermostLoopLevel; }

void DeleteAfterNestedLoops(QObject* object) {
    if (object == nullptr) return;
    if (!NestedLoopRunning()) {
        // Posted from the outermost level, the deletion waits for no nested loop to return.
        object->deleteLater();
        return;
    }
    // Posted from inside a nested loop, deleteLater would be carried out by that very loop,
    // while the handler under it still runs: look again a little later instead.
    QTimer::singleShot(kRetryMs, object, [object] { DeleteAfterNestedLoops(object); });
}

}  // namespace quillux::gui
