#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace quillux::gui {

// Lets a test drive the real program from outside: with QUILLUX_TEST_TRACE set, the program
// reads commands from its standard input, one per line, and answers each with the trace line
// "quillux: done <command>" once it has run (a command that opens a message box is done only
// once the box is answered):
//
//   click <window> <control>   clicks the button, or triggers the menu command, whose
//                              objectName is <control> in the top-level window whose
//                              objectName is <window> ("FormMain", "TFormElectricalLoadList")
//   menu <window> <control>    right-clicks the middle of <control> (of a list grid, its
//                              rows) in <window>; done once its menu is open
//   type <window> <control> <text>
//                              gives the box (or editable drop-down) <control> the focus,
//                              selects its text and types
//                              <text> (the rest of the line) key by key
//   key <window> <control> <key>
//                              presses and releases one key ("Return", "Tab") in <control>
//   text <window> <control>    traces "quillux: text <window> <control> = <its text>" (a text
//                              box or a label)
//   answer <button>            presses Yes, No, Cancel or Ok in the open message box
//   quit                       asks the application to quit, as the desktop does when the
//                              session ends
//
// A command that finds nothing to act on is answered "quillux: failed <command>". Without
// QUILLUX_TEST_TRACE nothing is read.
class TestCommands : public QObject {
    Q_OBJECT
public:
    explicit TestCommands(QObject* parent = nullptr);

private:
    void ReadInput();
    void Run(const QByteArray& command);
    bool Click(const QString& window, const QString& control);
    bool RightClick(const QString& window, const QString& control);
    void WaitForPopup(const QByteArray& command, int attemptsLeft);
    bool Type(const QString& window, const QString& control, const QString& text);
    bool Key(const QString& window, const QString& control, const QString& key);
    bool Text(const QByteArray& command, const QString& window, const QString& control);
    void Answer(const QByteArray& command, const QString& button, int attemptsLeft);

    QSocketNotifier* notifier_ = nullptr;
    QByteArray pending_;
};

}  // namespace quillux::gui
