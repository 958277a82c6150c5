#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>

#include "engine/common/messenger.h"
#include "engine/dmx/dmx_address_list.h"
#include "engine/electrical/load_list.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "gui/support/program_folder.h"
#include "shell_test_support.h"

using namespace quillux;
using namespace quillux::testing;

namespace {

const QByteArray kCopyWritten = "recovery written TFormElectricalLoadList";
const QByteArray kCopyRemoved = "recovery removed TFormElectricalLoadList";
const QByteArray kDmxCopyWritten = "recovery written TFormDMXAddress2";

class SilentMessenger : public engine::Messenger {
public:
    engine::MessageAnswer ShowMessage(engine::MessageKind, const std::string&, const std::string&,
                                      engine::MessageButtons) override {
        return engine::MessageAnswer::Ok;
    }
};

}  // namespace

// An unsaved load list (and DMX list) in the real program: killed outright, ended by a signal while
// it asks whether to exit, and thrown away on purpose. The program is driven through its test
// commands and watched through its trace (QUILLUX_TEST_TRACE).
class ListRecoveryProgramTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void killedProgramOffersTheListBackIntact();
    void noToTheSaveQuestionDiscardsForGood();
    void terminationDuringTheExitQuestionEndsInOrder();
    void terminationDuringTheRecoveryQuestionKeepsTheList();
    void quitFromTheDesktopAsksNothingAndKeepsTheList();
    void endWithAMenuOpenIsPromptAndInOrder();

private:
    bool Start(QProcess& program);
    // Waits until the program traced `line`; every trace line seen is kept in traced_.
    bool WaitFor(QProcess& program, const QByteArray& line, int timeoutMs = 60000);
    // As WaitFor, for a line that may already have been traced.
    bool SeenOrWaitFor(QProcess& program, const QByteArray& line);
    bool Command(QProcess& program, const QByteArray& command);
    bool ModifiedLoadListOpen(QProcess& program);
    bool ModifiedDmxListOpen(QProcess& program);
    QString CopyPath() const {
        return folder_->File(QStringLiteral("Data/Recovery/TFormElectricalLoadList.EL3"));
    }
    QString DmxCopyPath() const {
        return folder_->File(QStringLiteral("Data/Recovery/TFormDMXAddress2.QXX"));
    }

    std::unique_ptr<QTemporaryDir> socketFolder_;
    std::unique_ptr<TemporaryProgramFolder> folder_;
    QList<QByteArray> traced_;
};

void ListRecoveryProgramTest::init() {
    socketFolder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(socketFolder_->isValid());
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    CreateShippedFiles(folder_->DataPath());
    QFile fixtures(folder_->File(QStringLiteral("Data/DataFixture.dbd")));
    QVERIFY(fixtures.open(QIODevice::WriteOnly));
    fixtures.write(
        "\"FixtureName\",\"Manufacturer\",\"Watts\",\"Power Factor\",\r\n"
        "\"Par 64\",\"Acme\",\"1000\",\"1\",\r\n"
        "\"Profile 750\",\"Brightco\",\"750\",\"1\",\r\n");
    fixtures.close();
    traced_.clear();
}

void ListRecoveryProgramTest::cleanup() {
    folder_.reset();
    socketFolder_.reset();
}

bool ListRecoveryProgramTest::Start(QProcess& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A folder of its own for the single-instance socket: never meets a copy the user runs.
    environment.insert(QStringLiteral("TMPDIR"), socketFolder_->path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUILLUX_TEST_TRACE"), QStringLiteral("on"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder_->Path());
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(QUILLUX_PROGRAM), {});
    return program.waitForStarted();
}

bool ListRecoveryProgramTest::WaitFor(QProcess& program, const QByteArray& line, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    const QByteArray wanted = "quillux: " + line;
    while (clock.elapsed() < timeoutMs) {
        while (program.canReadLine()) {
            const QByteArray read = program.readLine().trimmed();
            if (!read.startsWith("quillux: ")) {
                std::fprintf(stderr, "%s\n", read.constData());
                continue;
            }
            traced_ << read.mid(9);
            if (read.startsWith(wanted)) return true;
        }
        if (program.state() == QProcess::NotRunning) return false;
        program.waitForReadyRead(100);
    }
    return false;
}

bool ListRecoveryProgramTest::SeenOrWaitFor(QProcess& program, const QByteArray& line) {
    for (const QByteArray& seen : std::as_const(traced_))
        if (seen.startsWith(line)) return true;
    return WaitFor(program, line);
}

bool ListRecoveryProgramTest::Command(QProcess& program, const QByteArray& command) {
    program.write(command + '\n');
    return WaitFor(program, "done " + command);
}

bool ListRecoveryProgramTest::ModifiedLoadListOpen(QProcess& program) {
    return Command(program, "click FormMain SpeedButtonElectricalLoadList") &&
           Command(program, "click TFormElectricalLoadList ElecL_Add") &&
           Command(program, "click TFormElectricalLoadList ElecL_Add") &&
           Command(program, "click TFormElectricalLoadList ButtonAddMultiple");
}

bool ListRecoveryProgramTest::ModifiedDmxListOpen(QProcess& program) {
    return Command(program, "click FormMain SpeedButtonDMXAddress") &&
           Command(program, "click TFormDMXAddress2 SpeedButtonAdd") &&
           Command(program, "click TFormDMXAddress2 SpeedButtonAdd");
}

void ListRecoveryProgramTest::killedProgramOffersTheListBackIntact() {
    QProcess first;
    QVERIFY(Start(first));
    QVERIFY(WaitFor(first, "running"));
    QVERIFY(ModifiedLoadListOpen(first));
    QVERIFY(ModifiedDmxListOpen(first));
    QVERIFY(SeenOrWaitFor(first, kCopyWritten));
    QVERIFY(SeenOrWaitFor(first, kDmxCopyWritten));
    const QByteArray copied = FileBytes(CopyPath());
    const QByteArray dmxCopied = FileBytes(DmxCopyPath());
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(30000));
    QCOMPARE(first.exitStatus(), QProcess::CrashExit);

    // What the copy holds: the three devices added, in the load list's own file format.
    SilentMessenger messenger;
    engine::ElectricalLoadList read(messenger);
    QVERIFY(read.OpenListFile(CopyPath().toStdString()));
    QCOMPARE(read.TableElecL().RecordCount(), 3);
    QCOMPARE(read.TableElecL().AsString("Device Name"), std::string("Par 64"));
    // And the two rows added to the DMX list, in its own file format.
    engine::DmxCurrentEntry entry;
    engine::DmxAddressList dmx(entry, messenger);
    QVERIFY(dmx.OpenListFile(DmxCopyPath().toStdString()));
    QCOMPARE(dmx.TableDMX().RecordCount(), 2);

    // The next start offers both in one question; Yes opens each module with its list.
    QProcess second;
    QVERIFY(Start(second));
    QVERIFY(WaitFor(second, "message: Recover Lists"));
    QVERIFY(Command(second, "answer Yes"));
    QVERIFY(WaitFor(second, "running"));
    // Ended by a signal, the reopened (still unsaved) lists are copied again at once: the very
    // same lists as before the kill.
    traced_.clear();
    ::kill(pid_t(second.processId()), SIGTERM);
    QVERIFY(SeenOrWaitFor(second, kCopyWritten));
    QVERIFY(SeenOrWaitFor(second, kDmxCopyWritten));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(FileBytes(CopyPath()), copied);
    QCOMPARE(FileBytes(DmxCopyPath()), dmxCopied);

    // Still unsaved, so offered once more; this time they are declined and gone for good.
    QProcess third;
    QVERIFY(Start(third));
    QVERIFY(WaitFor(third, "message: Recover Lists"));
    QVERIFY(Command(third, "answer No"));
    QVERIFY(WaitFor(third, "running"));
    QVERIFY(!QFile::exists(CopyPath()));
    QVERIFY(!QFile::exists(DmxCopyPath()));
    ::kill(pid_t(third.processId()), SIGTERM);
    QVERIFY(third.waitForFinished(60000));
    QVERIFY(!QFile::exists(CopyPath()));
    QVERIFY(!QFile::exists(DmxCopyPath()));
}

void ListRecoveryProgramTest::noToTheSaveQuestionDiscardsForGood() {
    WriteSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")),
               [](engine::TQxSetupData& setup) { setup.SetupI[9] = 1; });
    QProcess first;
    QVERIFY(Start(first));
    QVERIFY(WaitFor(first, "running"));
    QVERIFY(ModifiedLoadListOpen(first));
    QVERIFY(WaitFor(first, kCopyWritten));
    // The toolbar button closes the window: asked to save, the user says No.
    first.write("click FormMain SpeedButtonElectricalLoadList\n");
    QVERIFY(WaitFor(first, "message: Warning"));
    QVERIFY(Command(first, "answer No"));
    QVERIFY(WaitFor(first, kCopyRemoved));
    QVERIFY(!QFile::exists(CopyPath()));
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(30000));

    traced_.clear();
    QProcess second;
    QVERIFY(Start(second));
    QVERIFY(WaitFor(second, "running"));
    for (const QByteArray& line : std::as_const(traced_))
        QVERIFY2(!line.startsWith("message: "), line.constData());
    ::kill(pid_t(second.processId()), SIGTERM);
    QVERIFY(second.waitForFinished(60000));
    QVERIFY(!QFile::exists(CopyPath()));
}

void ListRecoveryProgramTest::terminationDuringTheExitQuestionEndsInOrder() {
    WriteSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")), [](engine::TQxSetupData& setup) {
        setup.SetupI[9] = 1;
        setup.SetupI[10] = 1;
        setup.SetupS[2].Set("Crew Chief");
    });
    QProcess program;
    QVERIFY(Start(program));
    QVERIFY(WaitFor(program, "running"));
    QVERIFY(ModifiedLoadListOpen(program));
    // "Do you want to close the  program?" is open when the signal comes, most likely before
    // the list's copy was due.
    program.write("click FormMain Exit1\n");
    QVERIFY(WaitFor(program, "message: Warning"));
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    SilentMessenger messenger;
    engine::ElectricalLoadList read(messenger);
    QVERIFY(read.OpenListFile(CopyPath().toStdString()));
    QCOMPARE(read.TableElecL().RecordCount(), 3);
    auto record = ReadSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")));
    QCOMPARE(record->DataVersion, 1);
    QCOMPARE(record->SetupS[2].Get(), std::string("Crew Chief"));
    QVERIFY(!FileBytes(folder_->File(QStringLiteral("Data/DataRoadCase.dbu"))).isEmpty());
}

void ListRecoveryProgramTest::terminationDuringTheRecoveryQuestionKeepsTheList() {
    QProcess first;
    QVERIFY(Start(first));
    QVERIFY(WaitFor(first, "running"));
    QVERIFY(ModifiedLoadListOpen(first));
    QVERIFY(WaitFor(first, kCopyWritten));
    const QByteArray copied = FileBytes(CopyPath());
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(30000));

    // The signal closes the question as if it were declined; that is nobody's "No".
    QProcess second;
    QVERIFY(Start(second));
    QVERIFY(WaitFor(second, "message: Recover Lists"));
    ::kill(pid_t(second.processId()), SIGTERM);
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(FileBytes(CopyPath()), copied);
}

void ListRecoveryProgramTest::quitFromTheDesktopAsksNothingAndKeepsTheList() {
    // Both questions on: a quit the program did not ask for itself (the session ends after
    // it saved) must still ask nothing, keep the list and write the setup file.
    WriteSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")), [](engine::TQxSetupData& setup) {
        setup.SetupI[9] = 1;
        setup.SetupI[10] = 1;
        setup.SetupS[2].Set("Crew Chief");
    });
    QProcess program;
    QVERIFY(Start(program));
    QVERIFY(WaitFor(program, "running"));
    QVERIFY(ModifiedLoadListOpen(program));
    traced_.clear();
    program.write("quit\n");
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QList<QByteArray> rest = program.readAllStandardError().split('\n');
    for (const QByteArray& line : traced_ + rest)
        QVERIFY2(!line.startsWith("message: ") && !line.startsWith("quillux: message: "),
                 line.constData());
    QVERIFY(QFile::exists(CopyPath()));
    QCOMPARE(ReadSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")))->DataVersion, 1);
}

void ListRecoveryProgramTest::endWithAMenuOpenIsPromptAndInOrder() {
    // Ended by a signal, and by a quit from the desktop, while a list grid's right-click menu
    // is open: no one is there to press Escape, and the end comes at once all the same.
    struct Ending {
        const char* name;
        std::function<void(QProcess&)> end;
    };
    const Ending endings[] = {
        {"SIGTERM", [](QProcess& program) { ::kill(pid_t(program.processId()), SIGTERM); }},
        {"quit", [](QProcess& program) { program.write("quit\n"); }},
    };
    for (const Ending& ending : endings) {
        QProcess program;
        QVERIFY(Start(program));
        QVERIFY(WaitFor(program, "running"));
        QVERIFY(Command(program, "click FormMain SpeedButtonWeightLoadList"));
        QVERIFY(Command(program, "click TFormWeightLoadList WeightL_Add"));
        QVERIFY(Command(program, "menu TFormWeightLoadList WeightL_Grid_List"));
        // Written at start; it must come back from the end.
        QVERIFY(QFile::remove(folder_->File(QStringLiteral("Data/QxSetup.Qlx"))));
        QFile::remove(folder_->File(QStringLiteral("Data/DataRoadCase.dbu")));
        QElapsedTimer clock;
        clock.start();
        ending.end(program);
        QVERIFY2(program.waitForFinished(20000), ending.name);
        QVERIFY2(clock.elapsed() < 20000, ending.name);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(ReadSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")))->DataVersion, 1);
        QVERIFY2(!FileBytes(folder_->File(QStringLiteral("Data/DataRoadCase.dbu"))).isEmpty(),
                 ending.name);
        QVERIFY2(
            QFile::exists(folder_->File(QStringLiteral("Data/Recovery/TFormWeightLoadList.QXW"))),
            ending.name);
        QVERIFY(
            QFile::remove(folder_->File(QStringLiteral("Data/Recovery/TFormWeightLoadList.QXW"))));
    }
}

QTEST_MAIN(ListRecoveryProgramTest)
#include "list_recovery_program_test.moc"
