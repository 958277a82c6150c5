#include "gui/shell/application_start.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "gui/shell/application_style.h"
#include "gui/shell/form_main.h"
#include "gui/shell/form_splash.h"
#include "gui/shell/library_update_note.h"
#include "gui/shell/list_recovery.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/quillux_application.h"
#include "gui/shell/single_instance.h"
#include "gui/shell/termination_signals.h"
#include "gui/shell/test_commands.h"
#include "gui/widgets/first_paint_trace.h"
#include "gui/widgets/nested_loops.h"
#include "gui/widgets/popup_menus.h"
#include "gui/widgets/qt_user_dialogs.h"
#include "gui/widgets/test_trace.h"

namespace quillux::gui {

namespace {
// The splash stays at least this long after the main window finished loading.
constexpr qint64 kSplashHoldMs = 100;
// How often a termination request looks again whether the nested event loops have returned.
constexpr int kNestedLoopRetryMs = 20;
}  // namespace

int RunQuillux(int argc, char** argv, const std::function<void(ModuleRegistry&)>& registerModules) {
    // The caller has held the termination signals back (TerminationSignals::Block) since its
    // first instruction; they stay pending until the handler below is installed.
    TestTrace("starting");
    if (const int holdMs = TestTraceHoldMs(); holdMs > 0)
        QThread::msleep(static_cast<unsigned long>(holdMs));

    QuilluxApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillux Lite"));
    QApplication::setStyle(new ApplicationStyle);
    // Module windows and the tray outlive the main window's visibility: the program ends
    // only through the shut-down sequence.
    QApplication::setQuitOnLastWindowClosed(false);

    QtUserDialogs dialogs;
    UserDialogs::Install(&dialogs);

    // Installed before the single-instance check and before anything is loaded: a request
    // during start-up closes any start-up message and is answered with the orderly shut-down
    // as soon as the main window exists; during the hand-over it simply ends this copy.
    TerminationSignals terminationSignals;
    auto keepRequest = QObject::connect(
        &terminationSignals, &TerminationSignals::TerminationRequested, &application, [&dialogs] {
            ListRecovery::SetProgramEnding(true);
            dialogs.DismissAll();
        });

    SingleInstance instance;
    if (instance.HandOverToRunningCopy()) return 0;

    const QString installDir = QDir::currentPath() + '/';
    QDir().mkpath(installDir + QStringLiteral("Data"));
    QDir().mkpath(installDir + QStringLiteral("Resources"));

    auto splash =
        std::make_unique<TFormSplash>(installDir + QStringLiteral("Resources/QLX_Logo.bmp"));
    splash->show();
    // Mapped on a display it has painted already; a second paint would only repeat it.
    if (!splash->Painted()) splash->repaint();
    QApplication::processEvents();

    // Before the main window: its start-up questions are answered through them too.
    TestCommands testCommands;
    TFormMain main(installDir);
    registerModules(main.Modules());

    // The hold handles events and wakes at its end: polling in 5 ms steps showed the main
    // window up to 5 ms late. The event loop's timers wake up to a millisecond late, so the
    // loop sleeps until shortly before the end and handles events without sleeping for the
    // last moment.
    QElapsedTimer mark;
    mark.start();
    QEventLoop hold;
    QTimer holdEnd;
    holdEnd.setSingleShot(true);
    holdEnd.setTimerType(Qt::PreciseTimer);
    QObject::connect(&holdEnd, &QTimer::timeout, &hold, &QEventLoop::quit);
    constexpr qint64 kHoldNs = kSplashHoldMs * 1000000;
    constexpr qint64 kAwakeNs = 2000000;
    for (qint64 left = kHoldNs; left > 0; left = kHoldNs - mark.nsecsElapsed()) {
        if (left > kAwakeNs) {
            holdEnd.start(int((left - kAwakeNs / 2) / 1000000));
            hold.exec();
        } else {
            QCoreApplication::processEvents();
        }
    }
    // Hidden now; taken down once the main window is on its way, while the display maps it.
    splash->hide();

    if (TerminationSignals::Received()) {
        splash.reset();
        main.ShutDown(false);
        return 0;
    }
    QObject::disconnect(keepRequest);
    auto quietShutDown = [&main] {
        if (main.ShutDown(false)) QCoreApplication::quit();
    };
    // A request that arrives while a pop-up menu or drop-down list is open, or while a message
    // box, a file dialog or a print preview runs its own event loop, first closes them, and
    // shuts down once those loops have returned, so no window is destroyed under a handler
    // that is still running.
    std::function<void()> terminate = [&dialogs, &main, &terminate, quietShutDown] {
        // Whatever the questions closed below answer, no unsaved list is thrown away now.
        ListRecovery::SetProgramEnding(true);
        // What changed since the last periodic save reaches Data/ before anything waits.
        main.SaveChangesNow();
        ClosePopups();
        dialogs.DismissAll();
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        if (NestedLoopRunning()) {
            QTimer::singleShot(kNestedLoopRetryMs, &main, terminate);
            return;
        }
        quietShutDown();
    };
    QObject::connect(&terminationSignals, &TerminationSignals::TerminationRequested, &main,
                     [&terminate] { terminate(); });
    // A logout first asks every program to save; the user (or another program) may still
    // cancel it, so the program saves everything and goes on running. If the session really
    // ends, the program is then told to quit (the handler below) or terminated by a signal.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &main,
                     [&main](QSessionManager&) { main.SaveSession(); });
    // A quit the program did not ask for itself (the session ends): the same orderly end
    // as a termination signal, before the platform closes the windows one by one. It is held
    // back and carried out from the event loop (a menu or a dialog may be open, or the quit may
    // come from inside one's loop); the shut-down then quits once more, and that one goes on.
    application.SetQuitRequestHandler([&main, &terminate] {
        if (main.HasShutDown()) return true;
        ListRecovery::SetProgramEnding(true);
        if (!main.ShutDownPending()) QTimer::singleShot(0, &main, terminate);
        return false;
    });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &main, [&main] {
        if (!main.HasShutDown()) main.ShutDown(false);
    });
    QObject::connect(&instance, &SingleInstance::RestoreRequested, &main,
                     &TFormMain::RestoreRequest);

    FirstPaintTrace::Install(&main, QStringLiteral("main window shown"));
    main.ShowAtStart();
    splash.reset();
    main.StartSavingChanges();
    if (instance.TakePendingRestore()) main.RestoreRequest();
    // The offer of unsaved lists runs from the event loop: a termination request while its
    // question is open then waits for it like for any other question (the lists stay for the
    // next start) and ends the program from that loop.
    QTimer::singleShot(0, &main, [&main, installDir] {
        LibraryUpdateNote::ShowOnce(installDir);
        ListRecovery::OfferRecoveredLists(main.State(), main.Modules());
        TestTrace("running");
    });

    SetOutermostLoopLevel(1);
    const int exitCode = QApplication::exec();
    application.SetQuitRequestHandler({});
    return exitCode;
}

}  // namespace quillux::gui
