/*
 * A randomized stress test that opens each registered module window in turn and drives it with a
 * seeded stream of key presses, clicks, menu commands, tab and list choices and grid selections.
 * One generator feeds both the event picker and a replacement for the program's dialog interface,
 * so one seed reproduces the same run. A 30 ms timer closes any modal window left open, and
 * records Qt's own message boxes and file dialogs as failures. A watchdog thread gets a beat
 * before and after each event and aborts the process if the beats stop. Each data row builds a
 * fresh program folder and main form, and cleanup tears them down in reverse.
 */
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_id.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/module_window.h"
#include "gui/support/program_folder.h"
#include "gui/widgets/user_dialogs.h"
#include "shell_test_support.h"

using quillux::engine::MessageAnswer;
using quillux::engine::MessageButtons;
using quillux::engine::MessageKind;
using quillux::gui::FileDialogRequest;
using quillux::gui::ModuleId;
using quillux::gui::ModuleWindow;
using quillux::gui::TFormMain;
using namespace quillux::testing;

// Random but reproducible use of every module window: keys typed into the focused control,
// clicks anywhere in the window, menu commands, tab and list choices, grid rows, with every
// message box and file dialog answered at random. Any crash or sanitizer report ends the
// process; a hang (no event handled for a long time) aborts it with the last action named;
// a message box or file dialog that bypasses the program's dialog interface fails the test.
//
// QUILLUX_MONKEY_SEED (default 1) and QUILLUX_MONKEY_EVENTS (events per window, default 250)
// choose the run; scripts/monkey runs long ones.
namespace {

// Seconds without a beat before the watchdog aborts; it counts in 200 ms ticks, so the abort comes
// on the 601st still tick, a little over 120 s.
constexpr int kHangSeconds = 120;

// Falls back on an unset, unparsable, zero or negative value, so "0" or "-5" behave like an unset
// variable.
int EnvironmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Answers every message with one of its buttons and every file dialog with a cancel, a
// fresh file in the test folder or a file saved earlier, all chosen by the same generator.
class RandomDialogs : public quillux::gui::UserDialogs {
public:
    // Installs itself as the current dialog handler on construction; the generator is shared by
    // reference, so every answer drawn here shifts the events drawn afterwards.
    RandomDialogs(QRandomGenerator& random, QString folder)
        : random_(random), folder_(std::move(folder)) {
        quillux::gui::UserDialogs::Install(this);
    }
    // Uninstalls only if it is still the current handler, so it never removes a handler installed
    // after it.
    ~RandomDialogs() override {
        if (&quillux::gui::UserDialogs::Current() == this)
            quillux::gui::UserDialogs::Install(nullptr);
    }

    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string&,
                              MessageButtons buttons) override {
        ++messages_;
        // A plain Ok box has one answer and draws nothing from the generator; every other button
        // set draws one uniform pick.
        switch (buttons) {
            case MessageButtons::Ok:
                return MessageAnswer::Ok;
            case MessageButtons::OkCancel:
                return Pick({MessageAnswer::Ok, MessageAnswer::Cancel});
            case MessageButtons::YesNo:
                return Pick({MessageAnswer::Yes, MessageAnswer::No});
            case MessageButtons::YesNoCancel:
                return Pick({MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel});
        }
        return MessageAnswer::Ok;
    }
    std::optional<QString> OpenFile(const FileDialogRequest& request) override {
        ++files_;
        // Cancels one time in three, and always while nothing has been saved yet, so an open only
        // returns a path an earlier save produced.
        if (random_.bounded(3) == 0 || saved_.isEmpty()) return std::nullopt;
        (void)request;
        return saved_.at(int(random_.bounded(saved_.size())));
    }
    std::optional<QString> SaveFile(const FileDialogRequest& request) override {
        ++files_;
        // Cancels one time in four. Otherwise the name is numbered by how many paths were saved
        // before it, so with two earlier saves and no default extension the path is the folder
        // string followed by "monkey2.txt" with no separator added.
        if (random_.bounded(4) == 0) return std::nullopt;
        const QString extension =
            request.defaultExtension.isEmpty() ? QStringLiteral("txt") : request.defaultExtension;
        const QString path =
            folder_ + QStringLiteral("monkey%1.%2").arg(saved_.size()).arg(extension);
        saved_ << path;
        return path;
    }
    std::optional<QString> SelectFolder(const QString&, const QString&) override {
        ++files_;
        // Either cancels or returns the test folder, each with probability one half.
        return random_.bounded(2) == 0 ? std::nullopt : std::optional<QString>(folder_);
    }

    int Messages() const { return messages_; }
    int Files() const { return files_; }

private:
    // Uniform index into the list, for example bounded(3) returning 2 picks the third answer.
    MessageAnswer Pick(std::initializer_list<MessageAnswer> answers) {
        return *(answers.begin() + random_.bounded(int(answers.size())));
    }

    QRandomGenerator& random_;
    QString folder_;
    // Every path handed out by SaveFile, in order; OpenFile draws from it.
    QStringList saved_;
    int messages_ = 0;
    int files_ = 0;
};

// Aborts the process when the window thread stops coming back (an endless loop, a nested
// event loop nobody ends).
class HangWatch {
public:
    // The watch thread starts here and runs until the destructor sets stop_; the join can wait up
    // to one 200 ms sleep.
    HangWatch() : thread_([this] { Watch(); }) {}
    ~HangWatch() {
        stop_ = true;
        thread_.join();
    }
    // The text is stored under the mutex before the counter moves, so an abort that sees no new
    // beats prints the latest named action.
    void Beat(const QString& action) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            last_ = action.toStdString();
        }
        beats_.fetch_add(1);
    }

private:
    void Watch() {
        long seen = beats_.load();
        int still = 0;
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = beats_.load();
            // Counts consecutive ticks with an unchanged beat count and resets to zero as soon as
            // any beat arrives.
            still = now == seen ? still + 1 : 0;
            seen = now;
            if (still * 200 > kHangSeconds * 1000) {
                // Taking the lock keeps last_ from being rewritten while it is printed.
                std::lock_guard<std::mutex> lock(mutex_);
                std::fprintf(stderr, "MONKEY HANG after: %s\n", last_.c_str());
                std::abort();
            }
        }
    }

    std::atomic<long> beats_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string last_;
    std::thread thread_;
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyWindowSurvivesRandomUse_data();
    void everyWindowSurvivesRandomUse();

private:
    ModuleWindow* Window(ModuleId id);
    void OneEvent(ModuleId id, int event);
    void CloseModalWindows();

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<QRandomGenerator> random_;
    std::unique_ptr<RandomDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    std::unique_ptr<HangWatch> watch_;
    // Polls for modal windows, because a modal dialog opened by a key, click or command runs its
    // own event loop and would keep the test from going on until something closes it.
    QTimer modalCloser_;
    // Filled by CloseModalWindows and checked after every event, so a failure names the action
    // just before it.
    QStringList unexpected_;
    QString lastAction_;
    // Count of modal windows closed, only reported in the final summary line.
    int modalClosed_ = 0;
};

void MonkeyTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    // The real shipped library when the build made one, so lookup grids have rows to use.
    const QString built =
        QFileInfo(QStringLiteral(QUILLUX_PROGRAM)).absolutePath() + QStringLiteral("/Data/");
    // QFile::copy fails when the source is absent or the target already exists; an empty file of
    // that name is then created so the program still finds one.
    for (const char* name : {"DataFixture.dbd", "DataManufacturer.dbd"}) {
        if (!QFile::copy(built + QString::fromLatin1(name),
                         folder_->DataPath() + QString::fromLatin1(name))) {
            QFile empty(folder_->DataPath() + QString::fromLatin1(name));
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
    }
    // The save question on closing a list is asked, so closing runs through it as well.
    WriteSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")),
               [](quillux::engine::TQxSetupData& setup) { setup.SetupI[9] = 1; });
    watch_ = std::make_unique<HangWatch>();
    // The timer is started before any window exists, so it also covers dialogs opened while a
    // window is first shown.
    connect(&modalCloser_, &QTimer::timeout, this, &MonkeyTest::CloseModalWindows);
    modalCloser_.start(30);
}

void MonkeyTest::cleanup() {
    // Stopped first so no timeout reaches a form that is being destroyed; the form is shut down
    // before the dialog handler goes, so questions asked during shutdown are still answered, and
    // the folder is removed last.
    modalCloser_.stop();
    if (main_) main_->ShutDown(false);
    main_.reset();
    dialogs_.reset();
    random_.reset();
    watch_.reset();
    folder_.reset();
    unexpected_.clear();
}

// Print previews and a module's own modal dialogs are closed as a user closing them would;
// a message box or file dialog of Qt's own means something bypassed the dialog interface.
void MonkeyTest::CloseModalWindows() {
    // Runs on every timeout; with no modal widget it does nothing.
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (qobject_cast<QMessageBox*>(modal) || qobject_cast<QFileDialog*>(modal)) {
        unexpected_ << QStringLiteral("%1 \"%2\" after %3")
                           .arg(QString::fromLatin1(modal->metaObject()->className()),
                                modal->windowTitle(), lastAction_);
    }
    // A QDialog is rejected like a Cancel; any other modal widget, such as a print preview, is
    // closed.
    ++modalClosed_;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

ModuleWindow* MonkeyTest::Window(ModuleId id) {
    // Reuses the open window or opens it again, since keys such as Escape or a menu command may
    // have closed it during an earlier event.
    ModuleWindow* window = main_->Modules().Window(id);
    if (!window) window = main_->Modules().Open(id);
    if (window) {
        // Activation makes the window the focus window, so QApplication::focusWidget and key
        // clicks refer to it.
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    return window;
}

void MonkeyTest::everyWindowSurvivesRandomUse_data() {
    QTest::addColumn<int>("module");
    // One row per catalog entry, named by its window class, with the id stored as an int for the
    // data column.
    for (const auto& info : quillux::gui::ModuleTable()) {
        QTest::newRow(info.windowClass) << static_cast<int>(info.id);
    }
}

void MonkeyTest::everyWindowSurvivesRandomUse() {
    QFETCH(int, module);
    const auto id = static_cast<ModuleId>(module);
    const int seed = EnvironmentNumber("QUILLUX_MONKEY_SEED", 1);
    const int events = EnvironmentNumber("QUILLUX_MONKEY_EVENTS", 250);
    // The seed mixes in the module, so each window gets its own stream; seed 1 for module 3 gives
    // 1 * 97 + 3 = 100.
    random_ = std::make_unique<QRandomGenerator>(quint32(seed * 97 + module));
    dialogs_ = std::make_unique<RandomDialogs>(*random_, folder_->Path());
    main_ = std::make_unique<TFormMain>(folder_->Path());
    quillux::gui::RegisterModules(main_->Modules());
    main_->show();
    // Checked after the form is shown and modules registered; a module the build left out is
    // skipped, not failed.
    if (!main_->Modules().IsRegistered(id)) QSKIP("module not built");
    QVERIFY(Window(id));

    for (int event = 0; event < events; ++event) {
        OneEvent(id, event);
        // Checked after each event so the failure message lists the actions that let a stray
        // dialog through.
        QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join('\n')));
    }
    // The module still closes (the program may ask, it must not hang or crash).
    main_->Modules().Close(id, false);
    // The module must be closed after Close returns, whatever answer the random dialog gave to any
    // question asked.
    QVERIFY(!main_->Modules().IsOpen(id));
    std::fprintf(
        stderr,
        "monkey %s: seed %d, %d events, %d messages, %d file dialogs, %d modal windows closed\n",
        quillux::gui::Module(id).windowClass, seed, events, dialogs_->Messages(), dialogs_->Files(),
        modalClosed_);
}

void MonkeyTest::OneEvent(ModuleId id, int event) {
    QRandomGenerator& random = *random_;
    ModuleWindow* window = Window(id);
    if (!window) return;
    // Notes when the window is destroyed by one of its own key presses, which ends the key loop
    // below.
    QPointer<ModuleWindow> guard(window);
    // One draw picks the kind: 0 to 39 keys, 40 to 69 a click, 70 to 84 a command, 85 to 91 a tab
    // or list choice, 92 to 99 grid rows.
    const int kind = int(random.bounded(100));
    if (kind < 40) {
        // Keys into whatever has the focus (or a random line edit of the window).
        static const int keys[] = {
            Qt::Key_0,         Qt::Key_1,      Qt::Key_5,        Qt::Key_9,       Qt::Key_Period,
            Qt::Key_Comma,     Qt::Key_Minus,  Qt::Key_E,        Qt::Key_A,       Qt::Key_Space,
            Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Return,
            Qt::Key_Up,        Qt::Key_Down,   Qt::Key_PageDown, Qt::Key_Home,    Qt::Key_End,
            Qt::Key_Escape};
        QWidget* target = QApplication::focusWidget();
        // Keeps the focus widget only when it lies in this window, and even then moves to a random
        // line edit one time in three.
        if (!target || target->window() != window || random.bounded(3) == 0) {
            const auto edits = window->findChildren<QLineEdit*>();
            if (!edits.isEmpty()) {
                target = edits.at(int(random.bounded(edits.size())));
                if (target->isVisible() && target->isEnabled()) target->setFocus();
            }
        }
        // A hidden line edit, or no target at all, falls back to the window itself.
        if (!target || !target->isVisible()) target = window;
        const int count = 1 + int(random.bounded(8));
        lastAction_ = QStringLiteral("event %1: %2 keys into %3")
                          .arg(event)
                          .arg(count)
                          .arg(target->objectName());
        watch_->Beat(lastAction_);
        for (int i = 0; i < count && guard; ++i) {
            const int key = keys[random.bounded(int(std::size(keys)))];
            // Escape is sent only on one draw in four, so most events stay in the window.
            if (key == Qt::Key_Escape && random.bounded(4) != 0) continue;  // closes some windows
            QTest::keyClick(target, Qt::Key(key),
                            random.bounded(10) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            if (!QPointer<QWidget>(target)) break;
        }
    } else if (kind < 70) {
        // A click somewhere in the window, double now and then.
        const QPoint point(int(random.bounded(qMax(1, window->width()))),
                           int(random.bounded(qMax(1, window->height()))));
        QWidget* child = window->childAt(point);
        QWidget* target = child ? child : window;
        // childAt returns the deepest child under the point, so the point is mapped into that
        // child's coordinates before clicking.
        const QPoint local = target->mapFrom(window, point);
        const bool twice = random.bounded(6) == 0;
        lastAction_ =
            QStringLiteral("event %1: %2click at %3,%4 on %5 (%6)")
                .arg(event)
                .arg(twice ? QStringLiteral("double ") : QString())
                .arg(point.x())
                .arg(point.y())
                .arg(target->objectName(), QString::fromLatin1(target->metaObject()->className()));
        watch_->Beat(lastAction_);
        if (twice) {
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
        } else {
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
        }
    } else if (kind < 85) {
        // A command of the window's own menus.
        QList<QAction*> commands;
        // Submenus, separators, disabled and textless actions are left out, so each pick is a
        // command a user could choose.
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->isEnabled() && !action->menu() && !action->isSeparator() &&
                !action->text().isEmpty()) {
                commands << action;
            }
        }
        // Events that find nothing to use return early and skip the processEvents and the closing
        // beat below.
        if (commands.isEmpty()) return;
        QAction* command = commands.at(int(random.bounded(commands.size())));
        lastAction_ = QStringLiteral("event %1: command %2 \"%3\"")
                          .arg(event)
                          .arg(command->objectName(), command->text());
        watch_->Beat(lastAction_);
        command->trigger();
    } else if (kind < 92) {
        // A choice in a drop-down list or a tab.
        const auto lists = window->findChildren<QComboBox*>();
        const auto tabs = window->findChildren<QTabBar*>();
        // Tabs are chosen when there are no lists, otherwise on a coin flip.
        if (!tabs.isEmpty() && (lists.isEmpty() || random.bounded(2) == 0)) {
            QTabBar* bar = tabs.at(int(random.bounded(tabs.size())));
            if (bar->count() == 0 || !bar->isVisible()) return;
            const int tab = int(random.bounded(bar->count()));
            lastAction_ =
                QStringLiteral("event %1: tab %2 of %3").arg(event).arg(tab).arg(bar->objectName());
            watch_->Beat(lastAction_);
            // Clicking the centre of the tab rectangle goes through the tab bar's own mouse
            // handling, not setCurrentIndex.
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        } else if (!lists.isEmpty()) {
            QComboBox* list = lists.at(int(random.bounded(lists.size())));
            if (list->count() == 0 || !list->isEnabled() || !list->isVisible()) return;
            const int item = int(random.bounded(list->count()));
            lastAction_ = QStringLiteral("event %1: item %2 of %3")
                              .arg(event)
                              .arg(item)
                              .arg(list->objectName());
            watch_->Beat(lastAction_);
            // Set directly, which still emits the combo box's index change signals.
            list->setCurrentIndex(item);
        }
    } else {
        // Rows of a grid: one, a range with Shift, or all of them.
        const auto grids = window->findChildren<QAbstractItemView*>();
        if (grids.isEmpty()) return;
        QAbstractItemView* grid = grids.at(int(random.bounded(grids.size())));
        if (!grid->isVisible() || !grid->model() || grid->model()->rowCount() == 0) return;
        const int rows = grid->model()->rowCount();
        const int row = int(random.bounded(rows));
        lastAction_ =
            QStringLiteral("event %1: row %2 of %3").arg(event).arg(row).arg(grid->objectName());
        watch_->Beat(lastAction_);
        grid->setFocus();
        // Only the first case uses the drawn row; the others extend the selection with Shift+Down
        // or select all with Ctrl+A.
        switch (random.bounded(3)) {
            case 0:
                grid->setCurrentIndex(grid->model()->index(row, 0));
                break;
            case 1:
                QTest::keyClick(grid->viewport(), Qt::Key_Down, Qt::ShiftModifier);
                break;
            default:
                QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
                break;
        }
    }
    // Handles the events the action posted; the final beat then tells a hang in that handling
    // apart from a hang in the action itself.
    QApplication::processEvents();
    watch_->Beat(lastAction_ + QStringLiteral(" (done)"));
}

// The moc include is needed because the Q_OBJECT test class is declared in this file.
QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
