/*
 * Reads test commands from standard input and runs them against the live widgets, but only when
 * test tracing is on. The notifier calls ReadInput whenever standard input is readable. ReadInput
 * collects the bytes in pending_, cuts out whole lines and queues each line to Run on the event
 * loop. Run picks a handler from the first word and the word count, and each outcome is reported
 * as a trace line. The menu and answer commands poll with a timer, because the popup or message
 * box they wait for appears only once the event loop has run.
 */
#include "gui/shell/test_commands.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>

#include "gui/widgets/test_trace.h"

namespace quillux::gui {

namespace {
// A message box is traced just before it runs its event loop: an answer that comes in
// between looks again a little later.
constexpr int kAnswerRetryMs = 20;
// With 250 tries 20 ms apart, a command waits about 5 seconds before it is reported failed.
constexpr int kAnswerAttempts = 250;

// Every outcome line reads "<outcome> <command>", for example "done click FormMain ButtonOk", and
// goes out through TestTrace.
void Report(const char* outcome, const QByteArray& command) {
    TestTrace((QByteArray(outcome) + ' ' + command).constData());
}

// Returns the first descendant named control, searching each top-level window named window in
// turn, and null when none holds one. Unlike Click, any kind of widget matches.
QWidget* FindControl(const QString& window, const QString& control) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != window) continue;
        if (auto* widget = top->findChild<QWidget*>(control)) return widget;
    }
    return nullptr;
}

// A full key stroke: both events are sent synchronously, so the widget has handled the key before
// this returns.
void SendKey(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}
}  // namespace

// Without tracing no notifier is made and standard input is never read. The notifier is a child of
// this object, so it is destroyed with it.
TestCommands::TestCommands(QObject* parent) : QObject(parent) {
    if (!TestTraceEnabled()) return;
    notifier_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TestCommands::ReadInput);
}

void TestCommands::ReadInput() {
    // One read per notice: it cannot block, and the input is left as the caller set it up.
    char buffer[512];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Bytes after the last newline stay in pending_ until a later read completes their line.
    if (count > 0) pending_.append(buffer, qsizetype(count));
    // End of input (or no input at all): nothing more will come, and a notifier on it would
    // fire forever.
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN))
        notifier_->setEnabled(false);
    // Each whole line is cut out. trimmed also drops a carriage return, so "quit\r\n" runs as
    // "quit", and blank lines are skipped without any report.
    qsizetype end = 0;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QByteArray command = pending_.left(end).trimmed();
        pending_.remove(0, end + 1);
        if (command.isEmpty()) continue;
        // Run from the event loop, not from inside the notifier: a command may open a modal
        // box whose answer arrives through this same notifier.
        QTimer::singleShot(0, this, [this, command] { Run(command); });
    }
}

// Dispatches on the first word and the exact word count, so a known word with the wrong count is
// reported failed like an unknown one. Only menu and answer report later, from their polling.
void TestCommands::Run(const QByteArray& command) {
    const QList<QByteArray> words = command.split(' ');
    if (words.size() == 3 && words[0] == "click") {
        const bool done = Click(QString::fromUtf8(words[1]), QString::fromUtf8(words[2]));
        Report(done ? "done" : "failed", command);
        return;
    }
    if (words.size() == 3 && words[0] == "menu") {
        if (!RightClick(QString::fromUtf8(words[1]), QString::fromUtf8(words[2]))) {
            Report("failed", command);
            return;
        }
        WaitForPopup(command, kAnswerAttempts);
        return;
    }
    // The text keeps its spaces: for "type FormMain Edit1 hello world" the offset is 4 + 8 + 5 + 3
    // separating spaces = 20, so mid gives "hello world".
    if (words.size() >= 4 && words[0] == "type") {
        const QByteArray text =
            command.mid(words[0].size() + words[1].size() + words[2].size() + 3);
        const bool done =
            Type(QString::fromUtf8(words[1]), QString::fromUtf8(words[2]), QString::fromUtf8(text));
        Report(done ? "done" : "failed", command);
        return;
    }
    if (words.size() == 4 && words[0] == "key") {
        const bool done = Key(QString::fromUtf8(words[1]), QString::fromUtf8(words[2]),
                              QString::fromUtf8(words[3]));
        Report(done ? "done" : "failed", command);
        return;
    }
    if (words.size() == 3 && words[0] == "text") {
        const bool done = Text(command, QString::fromUtf8(words[1]), QString::fromUtf8(words[2]));
        Report(done ? "done" : "failed", command);
        return;
    }
    // The report is written before the quit is requested, so the line goes out whatever the quit
    // sets off.
    if (words.size() == 1 && words[0] == "quit") {
        Report("done", command);
        QCoreApplication::quit();
        return;
    }
    if (words.size() == 2 && words[0] == "answer") {
        Answer(command, QString::fromUtf8(words[1]), kAnswerAttempts);
        return;
    }
    Report("failed", command);
}

// Looks through every top-level window with that name. In each one, a button named control wins
// over an action of that name, and the first hit is clicked or triggered at once. Returns false
// when nothing matches.
bool TestCommands::Click(const QString& window, const QString& control) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != window) continue;
        if (auto* button = top->findChild<QAbstractButton*>(control)) {
            button->click();
            return true;
        }
        if (auto* action = top->findChild<QAction*>(control)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// The first widget named control in a window of that name gets the event at its middle. For a
// scroll area such as a grid, the event goes to its viewport, which is the widget that receives
// the clicks on its rows.
bool TestCommands::RightClick(const QString& window, const QString& control) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != window) continue;
        auto* target = top->findChild<QWidget*>(control);
        if (target == nullptr) continue;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
        const QPoint at = target->rect().center();
        // Posted, as a right click arrives: whatever the menu does, this command returns.
        QCoreApplication::postEvent(
            target, new QContextMenuEvent(QContextMenuEvent::Mouse, at, target->mapToGlobal(at)));
        return true;
    }
    return false;
}

// Done as soon as a popup is active, failed once the tries run out. Each retry is a fresh timer,
// so the event loop keeps running between checks.
void TestCommands::WaitForPopup(const QByteArray& command, int attemptsLeft) {
    if (QApplication::activePopupWidget() != nullptr || attemptsLeft <= 0) {
        Report(QApplication::activePopupWidget() != nullptr ? "done" : "failed", command);
        return;
    }
    QTimer::singleShot(kAnswerRetryMs, this,
                       [this, command, attemptsLeft] { WaitForPopup(command, attemptsLeft - 1); });
}

// The focus and the selected text make the typed characters replace the box's text rather than add
// to it.
bool TestCommands::Type(const QString& window, const QString& control, const QString& text) {
    QWidget* target = FindControl(window, control);
    if (target == nullptr) return false;
    // An editable drop-down is typed into through its text box.
    if (auto* list = qobject_cast<QComboBox*>(target); list != nullptr && list->lineEdit())
        target = list->lineEdit();
    target->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(target)) box->selectAll();
    // For "a", the key code is that of "A" (Qt::Key_A), while the event's text stays "a".
    for (const QChar c : text) {
        // Qt's key codes of the printable ASCII characters are their upper-case codes.
        SendKey(target, c.toUpper().unicode(), QString(c));
    }
    return true;
}

// Fails when the control is missing or the name parses to no key. Only the first key of the
// sequence is sent, as its key code with no text, so "Return" sends Qt::Key_Return.
bool TestCommands::Key(const QString& window, const QString& control, const QString& key) {
    QWidget* target = FindControl(window, control);
    const QKeySequence sequence = QKeySequence::fromString(key);
    if (target == nullptr || sequence.isEmpty()) return false;
    target->setFocus(Qt::OtherFocusReason);
    SendKey(target, sequence[0].key(), QString());
    return true;
}

// A missing control casts to null and fails like a control of another kind. The trace line repeats
// the whole command before " = " and the text.
bool TestCommands::Text(const QByteArray& command, const QString& window, const QString& control) {
    QWidget* target = FindControl(window, control);
    QString text;
    if (auto* box = qobject_cast<QLineEdit*>(target)) {
        text = box->text();
    } else if (auto* label = qobject_cast<QLabel*>(target)) {
        text = label->text();
    } else {
        return false;
    }
    TestTrace((command + " = " + text.toUtf8()).constData());
    return true;
}

// The four names match exactly, case included. If a visible message box is the active modal widget
// but lacks the named button, or the name is not one of the four, the answer fails at once. While
// no box is up it retries, so an answer sent ahead of its box still finds it.
void TestCommands::Answer(const QByteArray& command, const QString& button, int attemptsLeft) {
    const std::pair<const char*, QMessageBox::StandardButton> buttons[] = {
        {"Yes", QMessageBox::Yes},
        {"No", QMessageBox::No},
        {"Cancel", QMessageBox::Cancel},
        {"Ok", QMessageBox::Ok},
    };
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box != nullptr && box->isVisible()) {
        for (const auto& [name, standard] : buttons) {
            if (button != QLatin1String(name)) continue;
            if (QAbstractButton* press = box->button(standard)) {
                Report("done", command);
                // Reported before the click, so nothing the click sets off can put its trace ahead
                // of this one.
                press->click();
                return;
            }
        }
        Report("failed", command);
        return;
    }
    if (attemptsLeft <= 0) {
        Report("failed", command);
        return;
    }
    QTimer::singleShot(kAnswerRetryMs, this, [this, command, button, attemptsLeft] {
        Answer(command, button, attemptsLeft - 1);
    });
}

}  // namespace quillux::gui
