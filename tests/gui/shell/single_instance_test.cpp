/*
 * Checks that only one copy of the program runs per program folder, partly with SingleInstance
 * objects built inside the test and partly by starting the real program as a child process. init
 * points TMPDIR and XDG_RUNTIME_DIR of the test process at a fresh temporary folder, so in-process
 * instances and children started with ProgramEnvironment resolve the same socket name; cleanup
 * restores the earlier values. Children get QUILLUX_TEST_TRACE, and WaitForTrace reads their
 * standard error for "quillux: " lines to learn which step they reached before the test acts.
 * Program tests end each child with a signal and expect exit code 0.
 */
#include "gui/shell/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>

#include "gui/support/program_folder.h"
#include "shell_test_support.h"

using quillux::gui::SingleInstance;
using namespace quillux::testing;

// The hand-over between two starts and the orderly end on a termination signal, with the
// real program. The socket is keyed on the program folder, and every test gets its own
// temporary runtime folder for it (XDG_RUNTIME_DIR), so it never meets a copy the user is
// running.
class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondStartWakesTheFirstAndEndsWithoutTouchingFiles();
    void staleSocketOfACrashedCopyDoesNotStopTheNextStart();
    void leftoverLockFileDoesNotHoldTheStart();
    void socketIsTheUsersOwnWhereverItLies_data();
    void socketIsTheUsersOwnWhereverItLies();
    void secondProgramLeavesRunningProgramAlone();
    void oneCopyPerFolderWhateverTheTemporaryFolder_data();
    void oneCopyPerFolderWhateverTheTemporaryFolder();
    void terminationSignalRunsOrderlyShutDown_data();
    void terminationSignalRunsOrderlyShutDown();

private:
    // Waits until the program wrote "quillux: <line>" (its test trace) to standard error.
    static bool WaitForTrace(QProcess& process, const QByteArray& line, int timeoutMs = 60000);
    QProcessEnvironment ProgramEnvironment() const;
    QString SocketPath() const { return SingleInstance::DefaultServerName(); }
    bool StartProgram(QProcess& process, const QString& folder);

    std::unique_ptr<QTemporaryDir> socketFolder_;
    QString trace_;  // QUILLUX_TEST_TRACE of the programs started
    QByteArray previousTmp_;
    QByteArray previousRuntime_;
    bool runtimeFolderSet_ = true;  // XDG_RUNTIME_DIR given to the programs started
};

void SingleInstanceTest::init() {
    socketFolder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(socketFolder_->isValid());
    // The earlier values are kept for cleanup; the test's own environment is changed as well, so
    // DefaultServerName in this process points into the temporary folder.
    previousTmp_ = qgetenv("TMPDIR");
    previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    // Every test starts with the plain trace and a runtime folder; a test that changes trace_ or
    // runtimeFolderSet_ affects only itself.
    trace_ = QStringLiteral("on");
    runtimeFolderSet_ = true;
    qputenv("TMPDIR", socketFolder_->path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", socketFolder_->path().toLocal8Bit());
}

void SingleInstanceTest::cleanup() {
    // An empty saved value counts as not set, so the variable is removed rather than set to an
    // empty string.
    if (previousTmp_.isEmpty()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", previousTmp_);
    }
    if (previousRuntime_.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", previousRuntime_);
    }
    socketFolder_.reset();
}

QProcessEnvironment SingleInstanceTest::ProgramEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both temporary-folder variables point into this test's folder; without runtimeFolderSet_ the
    // runtime variable is removed, so the child has only TMPDIR to go by.
    environment.insert(QStringLiteral("TMPDIR"), socketFolder_->path());
    if (runtimeFolderSet_) {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), socketFolder_->path());
    } else {
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    // The offscreen platform lets the program build its windows without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

bool SingleInstanceTest::WaitForTrace(QProcess& process, const QByteArray& line, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    const QByteArray wanted = "quillux: " + line;
    // A trace line that matches by prefix ends the wait, so "message: " matches any start-up
    // message text. Other trace lines are dropped, and lines without the prefix are copied to the
    // test's standard error so the program's own complaints stay visible.
    while (clock.elapsed() < timeoutMs) {
        while (process.canReadLine()) {
            const QByteArray read = process.readLine();
            if (read.startsWith(wanted)) return true;
            if (!read.startsWith("quillux: ")) std::fputs(read.constData(), stderr);
        }
        // The state is checked after the buffer is drained, so a line written just before the
        // child exited is still seen; a child that has ended cannot write the line any more.
        if (process.state() == QProcess::NotRunning) return false;
        // Each wait lasts at most 100 ms, so the clock and the process state are checked again
        // regularly.
        process.waitForReadyRead(100);
    }
    return false;
}

bool SingleInstanceTest::StartProgram(QProcess& process, const QString& folder) {
    QProcessEnvironment environment = ProgramEnvironment();
    // An empty trace_ leaves the variable out; "hold" asks the program to pause at its first step.
    if (!trace_.isEmpty()) environment.insert(QStringLiteral("QUILLUX_TEST_TRACE"), trace_);
    process.setProcessEnvironment(environment);
    // The working folder is the program folder whose socket and Data files the tests then inspect.
    process.setWorkingDirectory(folder);
    // The trace lines come on standard error; standard output still reaches the test log.
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(QUILLUX_PROGRAM), {});
    // Returns once the process has started or failed to start, before it has done any work.
    return process.waitForStarted();
}

void SingleInstanceTest::secondStartWakesTheFirstAndEndsWithoutTouchingFiles() {
    QTemporaryDir emptyFolder;
    // The test itself takes the first place: with no copy listening on the empty folder's name,
    // HandOverToRunningCopy returns false and the instance listens.
    SingleInstance first(SingleInstance::DefaultServerName(emptyFolder.path()));
    QVERIFY(!first.HandOverToRunningCopy());
    QVERIFY(first.IsListening());
    // The spy is attached before the child starts, so the wake-up is not missed.
    QSignalSpy woken(&first, &SingleInstance::RestoreRequested);

    QProcess second;
    QVERIFY(StartProgram(second, emptyFolder.path()));
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // QTRY_COMPARE runs the event loop until the signal raised by the child's connection arrives.
    QTRY_COMPARE(woken.count(), 1);
    // Nothing shown, nothing written: not even the Data folder.
    QVERIFY(QDir(emptyFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void SingleInstanceTest::staleSocketOfACrashedCopyDoesNotStopTheNextStart() {
    // A bound socket whose owner is gone: what a crashed copy leaves behind.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = SocketPath().toLocal8Bit();
    // The path must fit in sun_path with room for its terminating zero, which the zeroed address
    // already holds.
    QVERIFY(size_t(path.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    // The descriptor was closed without unlinking, so the socket file stays in place with nothing
    // listening on it.
    QVERIFY(QFileInfo::exists(SocketPath()));

    // A default-named instance must not take that file for a running copy and must still listen on
    // the name.
    SingleInstance next;
    QVERIFY(!next.HandOverToRunningCopy());
    QVERIFY(next.IsListening());
}

void SingleInstanceTest::leftoverLockFileDoesNotHoldTheStart() {
    // What an earlier version or a crashed copy may leave: the lock file, with an owner.
    QFile leftover(SocketPath() + QStringLiteral(".lock"));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    // The content names a made-up owner process that the start must not wait for.
    leftover.write("4242\nquillux\nhost\n");
    leftover.close();
    // The clock covers the whole start, which must end within two seconds.
    QElapsedTimer clock;
    clock.start();
    SingleInstance first;
    QVERIFY(!first.HandOverToRunningCopy());
    QVERIFY(first.IsListening());
    QVERIFY2(clock.elapsed() < 2000, "the start waited for a lock nobody holds");
}

void SingleInstanceTest::socketIsTheUsersOwnWhereverItLies_data() {
    QTest::addColumn<bool>("sharedFolder");
    QTest::newRow("folder only the user may enter") << false;
    QTest::newRow("folder others may enter") << true;
}

void SingleInstanceTest::socketIsTheUsersOwnWhereverItLies() {
    QFETCH(bool, sharedFolder);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // In the shared case the folder is opened to everyone for reading, writing and entering.
    if (sharedFolder) {
        QVERIFY(QFile::setPermissions(
            folder.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup));
    }
    // With the mask cleared, the socket's mode comes only from what SingleInstance sets, not from
    // the test's umask; the mask is restored right after the start.
    const mode_t previousMask = ::umask(0);
    const QString name = folder.filePath(QStringLiteral("quillux-test"));
    SingleInstance first(name);
    const bool handedOver = first.HandOverToRunningCopy();
    ::umask(previousMask);
    QVERIFY(!handedOver);
    QVERIFY(first.IsListening());
    struct stat socketStatus {};
    QCOMPARE(::stat(QFile::encodeName(name).constData(), &socketStatus), 0);
    // The name must be a socket file, not a plain file or a folder.
    QVERIFY(S_ISSOCK(socketStatus.st_mode));
    // Where others may enter the folder, they may not use the socket.
    if (sharedFolder) QCOMPARE(int(socketStatus.st_mode & 077), 0);

    // A second instance on the same name must find the first, hand over, and make it emit
    // RestoreRequested once.
    QSignalSpy woken(&first, &SingleInstance::RestoreRequested);
    SingleInstance second(name);
    QVERIFY(second.HandOverToRunningCopy());
    QTRY_COMPARE(woken.count(), 1);
}

void SingleInstanceTest::secondProgramLeavesRunningProgramAlone() {
    TemporaryProgramFolder folder(QStringLiteral(QUILLUX_RESOURCES));
    CreateShippedFiles(folder.DataPath());
    QProcess first;
    QVERIFY(StartProgram(first, folder.Path()));
    QVERIFY(WaitForTrace(first, "running"));

    // The listing includes hidden entries, so a lock or temporary file left by the second copy
    // would show up.
    const QStringList before =
        QDir(folder.DataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QProcess second;
    QVERIFY(StartProgram(second, folder.Path()));
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), 0);
    // The second copy ended with code 0 while the first must still be running.
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(
        QDir(folder.DataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        before);

    ::kill(pid_t(first.processId()), SIGTERM);
    // SIGTERM ends the first copy, which must exit with code 0.
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitCode(), 0);
}

void SingleInstanceTest::oneCopyPerFolderWhateverTheTemporaryFolder_data() {
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("runtime folder") << true;
    QTest::newRow("no runtime folder") << false;
}

void SingleInstanceTest::oneCopyPerFolderWhateverTheTemporaryFolder() {
    // A terminal and a desktop launcher often give the same user different temporary folders.
    QFETCH(bool, runtimeFolder);
    // Set before StartProgram, so both children get the same runtime-folder setting.
    runtimeFolderSet_ = runtimeFolder;
    TemporaryProgramFolder folder(QStringLiteral(QUILLUX_RESOURCES));
    CreateShippedFiles(folder.DataPath());
    // A second temporary folder, given only to the second child as its TMPDIR.
    QTemporaryDir otherTmp;
    QVERIFY(otherTmp.isValid());
    QProcess first;
    QVERIFY(StartProgram(first, folder.Path()));
    QVERIFY(WaitForTrace(first, "running"));

    QProcess second;
    // The second child's environment is built by hand so its TMPDIR differs from the first's;
    // everything else matches what StartProgram sets.
    QProcessEnvironment environment = ProgramEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), otherTmp.path());
    environment.insert(QStringLiteral("QUILLUX_TEST_TRACE"), QStringLiteral("on"));
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(folder.Path());
    second.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    second.setReadChannel(QProcess::StandardError);
    second.start(QStringLiteral(QUILLUX_PROGRAM), {});
    QVERIFY(second.waitForStarted());
    const bool ended = second.waitForFinished(30000);
    // A second copy that does not end is killed before the check fails, so it does not outlive the
    // test.
    if (!ended) {
        ::kill(pid_t(second.processId()), SIGTERM);
        second.waitForFinished(30000);
    }
    QVERIFY2(ended, "a second copy runs in the same program folder");
    QCOMPARE(second.exitCode(), 0);
    // Nothing has read the second child's standard error yet, so all of it is searched for the
    // "running" trace.
    QVERIFY(!second.readAllStandardError().contains("quillux: running"));
    QCOMPARE(first.state(), QProcess::Running);

    ::kill(pid_t(first.processId()), SIGTERM);
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitCode(), 0);
}

void SingleInstanceTest::terminationSignalRunsOrderlyShutDown_data() {
    QTest::addColumn<int>("signalNumber");
    // When the signal arrives: "starting" is the program's first step, before its
    // application object, the single-instance check or any handler exist (the program holds
    // there for a moment under the "hold" trace); "message" is the start-up message of an
    // empty Data folder, waiting for an answer; "running" is the idle main window.
    QTest::addColumn<QByteArray>("moment");
    QTest::addColumn<bool>("shippedFiles");
    QTest::newRow("SIGTERM running") << int(SIGTERM) << QByteArray("running") << true;
    QTest::newRow("SIGINT running") << int(SIGINT) << QByteArray("running") << true;
    QTest::newRow("SIGTERM starting") << int(SIGTERM) << QByteArray("starting") << true;
    QTest::newRow("SIGHUP starting") << int(SIGHUP) << QByteArray("starting") << true;
    QTest::newRow("SIGTERM start-up message") << int(SIGTERM) << QByteArray("message: ") << false;
}

void SingleInstanceTest::terminationSignalRunsOrderlyShutDown() {
    QFETCH(int, signalNumber);
    QFETCH(QByteArray, moment);
    QFETCH(bool, shippedFiles);
    TemporaryProgramFolder folder(QStringLiteral(QUILLUX_RESOURCES));
    if (shippedFiles) CreateShippedFiles(folder.DataPath());
    // Confirm-on-close is on: a signal must not wait for an answer.
    WriteSetup(folder.File(QStringLiteral("Data/QxSetup.Qlx")),
               [](quillux::engine::TQxSetupData& setup) {
                   setup.SetupI[10] = 1;
                   setup.SetupS[2].Set("Crew Chief");
               });
    // "hold" replaces the plain trace only for the rows that signal at the first step, so the
    // signal arrives before any handler exists.
    if (moment == "starting") trace_ = QStringLiteral("hold");
    QProcess program;
    QVERIFY(StartProgram(program, folder.Path()));
    // The signal is sent only after the chosen moment's trace line has been read.
    QVERIFY(WaitForTrace(program, moment));

    ::kill(pid_t(program.processId()), signalNumber);
    QVERIFY(program.waitForFinished(60000));
    // A normal exit with code 0 means the program handled the signal; a process killed by it would
    // report a crash exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    // The setup record on disk must be a freshly written one: version 1, with the name from before
    // the start kept.
    auto record = ReadSetup(folder.File(QStringLiteral("Data/QxSetup.Qlx")));
    QCOMPARE(record->DataVersion, 1);
    QCOMPARE(record->SetupS[2].Get(), std::string("Crew Chief"));
    // The tables were written too: the user files now carry their header line.
    QVERIFY(!FileBytes(folder.File(QStringLiteral("Data/DataFixtureUser.dbu"))).isEmpty());
    QVERIFY(!FileBytes(folder.File(QStringLiteral("Data/DataRoadCase.dbu"))).isEmpty());
}

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
