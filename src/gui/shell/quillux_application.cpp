/*
 * Catches exceptions escaping any event handler and shows their text in an error dialog, and lets
 * the quit request handler hold back a Quit event before the base application acts on it.
 */
#include "gui/shell/quillux_application.h"

#include <QEvent>
#include <exception>

#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

QuilluxApplication::QuilluxApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuilluxApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        UserDialogs::Current().Error(error.what());
    } catch (...) {
        UserDialogs::Current().Error("An unexpected error occurred.");
    }
    // Reached only after a caught exception, so the event counts as unhandled.
    return false;
}

bool QuilluxApplication::event(QEvent* event) {
    if (event->type() == QEvent::Quit && quitRequest_ && !quitRequest_()) {
        event->ignore();
        return true;
    }
    return QApplication::event(event);
}

}  // namespace quillux::gui
