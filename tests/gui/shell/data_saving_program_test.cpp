#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "gui/support/program_folder.h"
#include "shell_test_support.h"

using namespace quillux;
using namespace quillux::testing;

// What the lists stand on survives as well: the reference tables and the setup record reach
// Data/ a few seconds after each change, and an end nobody watches never loses a failed save
// silently. The real program is driven through its test commands and watched through its
// trace (QUILLUX_TEST_TRACE).
class DataSavingProgramTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void killedProgramKeepsTableEditsSettingsAndTypedInputs();
    void aFifoAsTheSetupFileNeverHoldsTheStart();
    void fifosAmongThePicturesAndTextsCountAsMissing();
    void aSaveThatFailsAtASignalIsSaidAndOfferedBack();

private:
    bool Start(QProcess& program);
    bool WaitFor(QProcess& program, const QByteArray& line, int timeoutMs = 60000);
    // As WaitFor, for a line that may already have been traced since trace line `from`.
    bool SeenOrWaitFor(QProcess& program, const QByteArray& line, int from = 0);
    bool Command(QProcess& program, const QByteArray& command);
    // The text a box or label shows, through the "text" test command.
    QByteArray Shown(QProcess& program, const QByteArray& window, const QByteArray& control);
    void Kill(QProcess& program);

    std::unique_ptr<QTemporaryDir> stateFolder_;
    std::unique_ptr<TemporaryProgramFolder> folder_;
    QList<QByteArray> traced_;
    QByteArray errors_;  // standard error lines that are not trace lines
};

void DataSavingProgramTest::init() {
    stateFolder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(stateFolder_->isValid());
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    CreateShippedFiles(folder_->DataPath());
    traced_.clear();
    errors_.clear();
}

void DataSavingProgramTest::cleanup() {
    folder_.reset();
    stateFolder_.reset();
}

bool DataSavingProgramTest::Start(QProcess& program) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUILLUX_TEST_TRACE"), QStringLiteral("on"));
    // The user's own folder for files an unwatched end could not write: a temporary one.
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateFolder_->path());
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder_->Path());
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(QUILLUX_PROGRAM), {});
    return program.waitForStarted();
}

bool DataSavingProgramTest::WaitFor(QProcess& program, const QByteArray& line, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    const QByteArray wanted = "quillux: " + line;
    while (clock.elapsed() < timeoutMs) {
        while (program.canReadLine()) {
            const QByteArray read = program.readLine().trimmed();
            if (!read.startsWith("quillux: ")) std::fprintf(stderr, "%s\n", read.constData());
            errors_ += read + '\n';
            if (!read.startsWith("quillux: ")) continue;
            traced_ << read.mid(9);
            if (read.startsWith(wanted)) return true;
        }
        if (program.state() == QProcess::NotRunning) return false;
        program.waitForReadyRead(100);
    }
    return false;
}

bool DataSavingProgramTest::SeenOrWaitFor(QProcess& program, const QByteArray& line, int from) {
    for (int i = from; i < traced_.size(); ++i)
        if (traced_[i].startsWith(line)) return true;
    return WaitFor(program, line);
}

bool DataSavingProgramTest::Command(QProcess& program, const QByteArray& command) {
    program.write(command + '\n');
    return WaitFor(program, "done " + command);
}

QByteArray DataSavingProgramTest::Shown(QProcess& program, const QByteArray& window,
                                        const QByteArray& control) {
    const QByteArray command = "text " + window + ' ' + control;
    program.write(command + '\n');
    if (!WaitFor(program, command + " = ")) return "(no answer)";
    return traced_.last().mid(command.size() + 3);
}

void DataSavingProgramTest::Kill(QProcess& program) {
    ::kill(pid_t(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
}

void DataSavingProgramTest::killedProgramKeepsTableEditsSettingsAndTypedInputs() {
    QProcess first;
    QVERIFY(Start(first));
    QVERIFY(WaitFor(first, "running"));
    // A new roadcase in inch and pounds.
    QVERIFY(Command(first, "click FormMain SpeedButtonRoadCaseDatabase"));
    QVERIFY(Command(first, "click TFormRoadcaseDatabase UnitImperial"));
    QVERIFY(Command(first, "click TFormRoadcaseDatabase AddRecord1"));
    const std::pair<QByteArray, QByteArray> fields[] = {{"DBEditName", "Amp rack"},
                                                        {"DBEditLength", "24"},
                                                        {"DBEditWidth", "24"},
                                                        {"DBEditHeight", "30"},
                                                        {"DBEditWeight", "600"}};
    for (const auto& [box, text] : fields) {
        QVERIFY(Command(first, "type TFormRoadcaseDatabase " + box + ' ' + text));
        QVERIFY(Command(first, "key TFormRoadcaseDatabase " + box + " Return"));
    }
    // The load list's system voltage, typed.
    QVERIFY(Command(first, "click FormMain SpeedButtonElectricalLoadList"));
    QVERIFY(Command(first, "type TFormElectricalLoadList EditVoltagePhasePhase 208"));
    // A truck list with that case on it, and the truck's size typed: 4 x 5 x 4 feet.
    QVERIFY(Command(first, "click FormMain SpeedButtonTruckLoadVolume"));
    QVERIFY(Command(first, "click TFormTruckLoadVolume RC_Add"));
    QVERIFY(Command(first, "click TFormTruckLoadVolume RC_Add"));
    const int listChanged = int(traced_.size());
    QVERIFY(Command(first, "type TFormTruckLoadVolume TruckLengthEdit 4"));
    QVERIFY(Command(first, "type TFormTruckLoadVolume TruckWidthEdit 5"));
    QVERIFY(Command(first, "type TFormTruckLoadVolume TruckHeightEdit 4"));
    // Written a few seconds after the last change, without closing anything.
    const int typed = int(traced_.size());
    QVERIFY(SeenOrWaitFor(first, "saved QxSetup.Qlx", typed));
    QVERIFY(SeenOrWaitFor(first, "recovery written TFormTruckLoadVolume", listChanged));
    QVERIFY(SeenOrWaitFor(first, "saved DataRoadCase.dbu"));
    const QByteArray volume = Shown(first, "TFormTruckLoadVolume", "TruckVolumeEdit");
    const QByteArray weight = Shown(first, "TFormTruckLoadVolume", "EditTotalWeight");
    const QByteArray cases = Shown(first, "TFormTruckLoadVolume", "EditTotalVolume");
    const QByteArray weightUnit = Shown(first, "TFormTruckLoadVolume", "LabelTotalWeightUnit");
    QCOMPARE(volume, QByteArray("80.0"));
    QVERIFY2(weight.startsWith("1200"), weight.constData());
    QCOMPARE(weightUnit, QByteArray("Lbs"));
    QVERIFY(FileBytes(folder_->File(QStringLiteral("Data/DataRoadCase.dbu"))).contains("Amp rack"));
    Kill(first);

    const QByteArray table = FileBytes(folder_->File(QStringLiteral("Data/DataRoadCase.dbu")));
    QVERIFY2(table.contains("\"Amp rack\",,\"24\",\"24\",\"30\",\"600\","), table.constData());
    const auto setup = ReadSetup(folder_->File(QStringLiteral("Data/QxSetup.Qlx")));
    QCOMPARE(setup->DatabaseRoadCaseI[1], 1);
    QCOMPARE(setup->TruckVolumeListF[1], 4.0);
    QCOMPARE(setup->TruckVolumeListF[2], 5.0);
    QCOMPARE(setup->TruckVolumeListF[3], 4.0);
    QVERIFY2(setup->ElectricalLoadListF[1] == 208.0 || setup->ElectricalLoadListF[2] == 208.0,
             qPrintable(QStringLiteral("%1 %2")
                            .arg(setup->ElectricalLoadListF[1])
                            .arg(setup->ElectricalLoadListF[2])));

    // What kills leave behind: temporary files of writes that never finished.
    const QStringList leftovers = {
        QStringLiteral("Data/QxSetup.Qlx.tmp-Ab12Cd"),
        QStringLiteral("Data/.DataFixtureUser.dbu.tmp-4711-3"),
        QStringLiteral("Data/Recovery/.TFormTruckLoadVolume.TLL.tmp-4711-9")};
    for (const QString& name : leftovers) {
        QFile file(folder_->File(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half written");
    }

    // The next start offers the list back, and it shows the very same figures.
    traced_.clear();
    QProcess second;
    QVERIFY(Start(second));
    QVERIFY(WaitFor(second, "message: Recover Lists"));
    for (const QString& name : leftovers)
        QVERIFY2(!QFile::exists(folder_->File(name)), qPrintable(name));
    QVERIFY(Command(second, "answer Yes"));
    QVERIFY(WaitFor(second, "running"));
    QCOMPARE(Shown(second, "TFormTruckLoadVolume", "TruckVolumeEdit"), volume);
    QCOMPARE(Shown(second, "TFormTruckLoadVolume", "LabelTotalWeightUnit"), weightUnit);
    QElapsedTimer totals;  // the totals follow a moment after the list is shown
    totals.start();
    while (Shown(second, "TFormTruckLoadVolume", "EditTotalWeight") != weight &&
           totals.elapsed() < 10000)
        QTest::qWait(100);
    QCOMPARE(Shown(second, "TFormTruckLoadVolume", "EditTotalWeight"), weight);
    QCOMPARE(Shown(second, "TFormTruckLoadVolume", "EditTotalVolume"), cases);
    ::kill(pid_t(second.processId()), SIGTERM);
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitCode(), 0);
}

void DataSavingProgramTest::aFifoAsTheSetupFileNeverHoldsTheStart() {
    const QString setup = folder_->File(QStringLiteral("Data/QxSetup.Qlx"));
    QVERIFY(::mkfifo(QFile::encodeName(setup).constData(), 0600) == 0);
    QProcess program;
    QVERIFY(Start(program));
    // Refused at once as a damaged setup file, with its message.
    QVERIFY(WaitFor(program, "message: Warning", 30000));
    ::kill(pid_t(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(30000);
    if (!ended) {
        program.kill();
        program.waitForFinished(30000);
    }
    QVERIFY2(ended, "a signal during start-up did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The FIFO was moved aside and a whole setup file written in its place.
    QCOMPARE(QFileInfo(setup).size(), qint64(sizeof(engine::TQxSetupData)));
    struct stat kept {};
    QCOMPARE(::lstat(QFile::encodeName(setup + QStringLiteral(".bad")).constData(), &kept), 0);
    QVERIFY(S_ISFIFO(kept.st_mode));
}

void DataSavingProgramTest::fifosAmongThePicturesAndTextsCountAsMissing() {
    // The splash logo, a toolbar picture and a warning text the phase load window shows.
    for (const char* name :
         {"Resources/QLX_Logo.bmp", "Resources/Bulboff.bmp", "Resources/1phasewarning.rtf"}) {
        const QString path = folder_->File(QString::fromLatin1(name));
        QFile::remove(path);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }
    QProcess program;
    QVERIFY(Start(program));
    QVERIFY(WaitFor(program, "running", 30000));
    QVERIFY(Command(program, "click FormMain SpeedButtonElectricalPhaseLoad"));
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
}

void DataSavingProgramTest::aSaveThatFailsAtASignalIsSaidAndOfferedBack() {
    QProcess first;
    QVERIFY(Start(first));
    QVERIFY(WaitFor(first, "running"));
    QVERIFY(Command(first, "click FormMain SpeedButtonRoadCaseDatabase"));
    QVERIFY(Command(first, "click TFormRoadcaseDatabase AddRecord1"));
    QVERIFY(Command(first, "type TFormRoadcaseDatabase DBEditName Dimmer rack"));
    QVERIFY(Command(first, "key TFormRoadcaseDatabase DBEditName Return"));
    // The roadcase file cannot be replaced any more: a folder with a file in it took its place
    // (what a read-only folder or a full disk would do, whoever runs the test).
    const QString table = folder_->File(QStringLiteral("Data/DataRoadCase.dbu"));
    QVERIFY(QFile::remove(table));
    QVERIFY(QDir().mkpath(table));
    QFile(table + QStringLiteral("/blocker")).open(QIODevice::WriteOnly);
    ::kill(pid_t(first.processId()), SIGTERM);
    QVERIFY(first.waitForFinished(60000));
    while (first.canReadLine()) errors_ += first.readLine();
    errors_ += first.readAllStandardError();
    QCOMPARE(first.exitCode(), 0);
    // Said on standard error, and kept where the next start looks.
    QVERIFY2(errors_.contains("DataRoadCase.dbu"), errors_.constData());
    const QString kept = folder_->File(QStringLiteral("Data/Recovery/DataRoadCase.dbu"));
    QVERIFY2(FileBytes(kept).contains("Dimmer rack"), errors_.constData());

    QVERIFY(QDir(table).removeRecursively());
    traced_.clear();
    QProcess second;
    QVERIFY(Start(second));
    QVERIFY(WaitFor(second, "message: Recover Data"));
    QVERIFY(Command(second, "answer Yes"));
    QVERIFY(WaitFor(second, "running"));
    QVERIFY(!QFile::exists(kept));
    QVERIFY(FileBytes(table).contains("Dimmer rack"));
    ::kill(pid_t(second.processId()), SIGTERM);
    QVERIFY(second.waitForFinished(60000));
    // Offered once: put back, the case is in the table the program wrote at its end.
    QVERIFY(FileBytes(table).contains("Dimmer rack"));
    traced_.clear();
    QProcess third;
    QVERIFY(Start(third));
    QVERIFY(WaitFor(third, "running"));
    for (const QByteArray& line : std::as_const(traced_))
        QVERIFY2(!line.startsWith("message: "), line.constData());
    // A copy kept earlier in a run (a logout that failed to save and was then cancelled) is
    // out of date once the file is written after all: it is never offered over newer data.
    {
        QFile stale(kept);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("\"No\",\"Name\",\r\n");
    }
    QVERIFY(Command(third, "click FormMain SpeedButtonRoadCaseDatabase"));
    QVERIFY(Command(third, "click TFormRoadcaseDatabase AddRecord1"));
    QVERIFY(WaitFor(third, "saved DataRoadCase.dbu"));
    QVERIFY(!QFile::exists(kept));
    ::kill(pid_t(third.processId()), SIGTERM);
    QVERIFY(third.waitForFinished(60000));
}

QTEST_MAIN(DataSavingProgramTest)
#include "data_saving_program_test.moc"
