#pragma once

#include <QApplication>
#include <functional>

namespace quillux::gui {

// The application object. An exception that no handler caught is shown in an error box with
// its text and the interrupted operation is abandoned; the program goes on running.
class QuilluxApplication : public QApplication {
    Q_OBJECT
public:
    QuilluxApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs before a request to quit is carried out, whoever made it: the program's own exit
    // (which has shut down by then) or the platform, for example when the desktop session
    // ends after the program saved (then the window closes that follow must ask nothing).
    // Returning false holds the quit back: the handler has taken it over and quits later.
    void SetQuitRequestHandler(std::function<bool()> handler) { quitRequest_ = std::move(handler); }

protected:
    bool event(QEvent* event) override;

private:
    std::function<bool()> quitRequest_;
};

}  // namespace quillux::gui
