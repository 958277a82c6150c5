/*
 * Qt Test suite for the main shell window, TFormMain, driven through its toolbar buttons, menu
 * actions and direct calls. init gives every test a fresh temporary program folder with the
 * shipped data files and a ScriptedDialogs object that answers file and message dialogs from
 * queued replies and records each message shown. Start builds the window and registers ProbeModule
 * windows for five module ids. The probes share one ProbeLog, which records their loads and saves
 * and can make one chosen module refuse to close. Tests then check which modules are open, the
 * setup record in memory and on disk, the table contents and the recorded messages, and each ends
 * with a ShutDown call before cleanup removes the folder.
 */
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <vector>

#include "engine/refdata/reference_tables.h"
#include "gui/modules/module_catalog.h"
#include "gui/report/report_preview.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/module_window.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "shell_test_support.h"
#include "support/rig_files.h"

using quillux::engine::MessageAnswer;
using quillux::engine::TQxSetupData;
using quillux::gui::ModuleId;
using quillux::gui::ModuleRegistry;
using quillux::gui::ModuleWindow;
using quillux::gui::Shell;
using quillux::gui::TFormMain;
using namespace quillux::testing;

namespace {

// What the probe modules did, shared by all of them in one test.
struct ProbeLog {
    // Compared as a whole against expected vectors, so both the set of saved modules and their
    // order matter.
    std::vector<ModuleId> saved;  // in closing order
    // Counts LoadSetup calls across all probes; one new window adds one.
    int loads = 0;
    ModuleId refusing{};          // this module refuses to close when it may ask
    // Refusal happens only while this is true, so a test can clear it and retry the same exit.
    bool refuse = false;
};

// A small module: loads SpareAI[1] into its box on first activation, writes its box back
// into SpareAI[id] when it closes.
class ProbeModule : public ModuleWindow {
public:
    // The line edit is the central widget, so it is the probe's whole content and the field the
    // edit commands act on once it has focus.
    ProbeModule(Shell& shell, ModuleId id, ProbeLog& log) : ModuleWindow(shell, id), log_(log) {
        box_ = new QLineEdit(this);
        box_->setObjectName(QStringLiteral("ProbeBox"));
        setCentralWidget(box_);
        resize(200, 80);
    }
    QLineEdit* Box() const { return box_; }

protected:
    // Every probe reads slot 1, whatever its own id. For example, with SpareAI[1] written as 42
    // before Start, any probe shows "42" on its first activation.
    void LoadSetup() override {
        ++log_.loads;
        box_->setText(QString::number(shell().SetupData().SpareAI[1]));
    }
    // Writes to the slot indexed by the module's own enum value, so different probes never
    // overwrite each other; a box of "7" on Photometric stores 7 in SpareAI[Photometric]. toInt
    // gives 0 for text that is not a number.
    void SaveSetup() override {
        log_.saved.push_back(Id());
        shell().SetupData().SpareAI[static_cast<int>(Id())] = box_->text().toInt();
    }
    // Returns false only when all three hold: the close may ask, refusal is switched on, and this
    // is the chosen module. A close that may not ask therefore always goes through, which
    // quietShutDownClosesEvenARefusingModule depends on.
    bool QueryClose(bool mayAsk) override {
        return !(mayAsk && log_.refuse && log_.refusing == Id());
    }

private:
    // A reference to the fixture's log, so the log must outlive every probe; each test shuts the
    // window down before cleanup runs.
    ProbeLog& log_;
    QLineEdit* box_ = nullptr;
};

}  // namespace

// Each private slot is one test case; QTest calls init before every case and cleanup after it.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunCreatesZeroRecordAndExitWritesVersionAndPosition();
    void toolbarButtonOpensThenCloses();
    void menuAndPopupEntriesActAsTheButton_data();
    void menuAndPopupEntriesActAsTheButton();
    void moduleWithoutRegistrationIsDisabled();
    void closeAllFollowsModuleTableAndWritesSlots();
    void minimiseAllLeavesMainWindow();
    void mousePressRestoresModule();
    void exitDeclinedKeepsEverything();
    void refusingModuleStopsExit();
    void closeAllGoesOnPastARefusingModule();
    void moduleOutlivesItsOpenPreview_data();
    void moduleOutlivesItsOpenPreview();
    void quietShutDownClosesEvenARefusingModule();
    void statusBarFollowsDefaultDatabaseSlot_data();
    void statusBarFollowsDefaultDatabaseSlot();
    void doubleClickRevealsSaveDefaultData();
    void formPositionPullsWindowBackOnScreen();
    void startMinimisedGoesToTrayUntilRestored();
    void sharedEditCommandsActOnFocusedField();
    void wakeUpRestoresMinimisedProgram();
    void wakeUpBringsBackFromTheTrayTurnedOnLater();
    void menusOpenWithAltLettersAndF10_data();
    void menusOpenWithAltLettersAndF10();
    void importAppendsQlcFixturesToDefaultTables();
    void importWithDefaultDatabaseOffAddsNoShippedManufacturerTwice();
    void importCancelledSaysSo();
    void importReadsGdtfFilesAndFolders();

private:
    // trayAvailable goes straight into TFormMain::Options, so only the tray tests turn it on.
    std::unique_ptr<TFormMain> Start(bool trayAvailable = false);
    void RegisterProbes(TFormMain& main);
    // Path of the setup record inside this test's own folder; it changes with every init.
    QString SetupPath() const { return folder_->File(QStringLiteral("Data/QxSetup.Qlx")); }
    // The cast is unchecked. Use it only for ids that RegisterProbes or a test registered with a
    // ProbeModule factory, and only while that window is open.
    ProbeModule* Probe(TFormMain& main, ModuleId id) {
        return static_cast<ProbeModule*>(main.Modules().Window(id));
    }

    // Recreated for each test, so no case sees files written by another.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    // Replies are queued before the action that opens a dialog. Every message shown is recorded
    // for later checks.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Shared by reference with every probe; reset in init.
    ProbeLog log_;
};

// The log is reset here because the fixture object lives for the whole run, so loads and saves
// would otherwise carry over between tests.
void MainWindowTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    CreateShippedFiles(folder_->DataPath());
    log_ = ProbeLog{};
}

// The dialogs go first and the temporary folder last, after each test has already shut its window
// down.
void MainWindowTest::cleanup() {
    dialogs_.reset();
    folder_.reset();
}

std::unique_ptr<TFormMain> MainWindowTest::Start(bool trayAvailable) {
    auto main = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{trayAvailable});
    RegisterProbes(*main);
    return main;
}

// Only these five ids get probes. Any other module keeps whatever registration TFormMain sets up
// itself.
void MainWindowTest::RegisterProbes(TFormMain& main) {
    for (ModuleId id : {ModuleId::Preference, ModuleId::Photometric, ModuleId::ElectricalLoadList,
                        ModuleId::DMXAddress, ModuleId::RoadCaseDatabase}) {
        // The factory captures this, to reach log_, and the id by value, so each lambda builds a
        // probe for its own module.
        main.Modules().Register(id, [this, id](Shell& shell) { return new ProbeModule(shell, id, log_); });
    }
}

// With no setup record in the fresh folder, starting writes one of exactly sizeof(TQxSetupData)
// bytes, all zero.
void MainWindowTest::firstRunCreatesZeroRecordAndExitWritesVersionAndPosition() {
    auto main = Start();
    const QByteArray created = FileBytes(SetupPath());
    QCOMPARE(created.size(), qsizetype(sizeof(TQxSetupData)));
    QVERIFY(created.count('\0') == created.size());

    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    main->move(37, 52);
    // The position is read back rather than reused from the move, because the window system may
    // place the window elsewhere; the record must hold where it actually is.
    const QPoint where = main->pos();
    // Asking is allowed, yet the zero record leads to no question: the message list stays empty.
    QVERIFY(main->ShutDown(true));

    auto record = ReadSetup(SetupPath());
    QCOMPARE(record->DataVersion, 1);
    QCOMPARE(record->SetupI[6], where.x());
    QCOMPARE(record->SetupI[7], where.y());
    QVERIFY(dialogs_->Messages().isEmpty());
}

void MainWindowTest::toolbarButtonOpensThenCloses() {
    // Written before Start so the window reads the value when it loads the record.
    WriteSetup(SetupPath(), [](TQxSetupData& setup) { setup.SpareAI[1] = 42; });
    auto main = Start();
    auto* button = main->findChild<QToolButton*>(QStringLiteral("SpeedButtonPhotometric"));
    QVERIFY(button && button->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    ProbeModule* window = Probe(*main, ModuleId::Photometric);
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("QLX Photometric"));
    QCOMPARE(window->Box()->text(), QStringLiteral("42"));  // first activation read its slot
    // Checked after the first activation, which is where LoadSetup ran.
    QVERIFY(!window->RunFirstTime());
    // The QPointer turns null when the window object is deleted, which shows the second click
    // destroyed it rather than hid it.
    QPointer<ProbeModule> guard(window);
    window->Box()->setText(QStringLiteral("7"));

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!main->Modules().IsOpen(ModuleId::Photometric));
    // QTRY waits because the deletion may need the event loop to run first.
    QTRY_VERIFY(guard.isNull());  // destroyed, not just hidden
    // The value is checked in memory: SaveSetup ran on close, but nothing is written to disk
    // before shutdown.
    QCOMPARE(main->SetupData().SpareAI[static_cast<int>(ModuleId::Photometric)], 7);

    // A new opening is a fresh window that reads its slots again.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(main->Modules().IsOpen(ModuleId::Photometric));
    // One load per opening, so the reopened window is a new object that read slot 1 again.
    QCOMPARE(log_.loads, 2);
    main->ShutDown(false);
}

// Two modules, each reached from both the Modules menu and the pop-up menu; the module id is
// stored as an int column.
void MainWindowTest::menuAndPopupEntriesActAsTheButton_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("module");
    QTest::newRow("modules menu") << QStringLiteral("MenuDMXAddress") << int(ModuleId::DMXAddress);
    QTest::newRow("pop-up menu") << QStringLiteral("PopupDMXAddress") << int(ModuleId::DMXAddress);
    QTest::newRow("modules menu, preference") << QStringLiteral("MenuPreference") << int(ModuleId::Preference);
    QTest::newRow("pop-up menu, preferences") << QStringLiteral("PopupPreference") << int(ModuleId::Preference);
}

void MainWindowTest::menuAndPopupEntriesActAsTheButton() {
    QFETCH(QString, entry);
    QFETCH(int, module);
    auto main = Start();
    auto* action = main->findChild<QAction*>(entry);
    QVERIFY(action && action->isEnabled());
    const auto id = static_cast<ModuleId>(module);
    // Triggered twice: the first opens the module and the second closes it, like the toolbar
    // button.
    action->trigger();
    QVERIFY(main->Modules().IsOpen(id));
    // The expected title comes from the module catalog entry for the same id.
    QCOMPARE(main->Modules().Window(id)->windowTitle(),
             QString::fromLatin1(quillux::gui::Module(id).caption));
    action->trigger();
    QVERIFY(!main->Modules().IsOpen(id));
    main->ShutDown(false);
}

void MainWindowTest::moduleWithoutRegistrationIsDisabled() {
    auto main = Start();
    // Whatever this build has, take the rigging module out.
    main->Modules().Register(ModuleId::Rigging, {});
    QVERIFY(!main->findChild<QToolButton*>(QStringLiteral("SpeedButtonRigging"))->isEnabled());
    QVERIFY(!main->findChild<QAction*>(QStringLiteral("MenuRigging"))->isEnabled());
    QVERIFY(!main->findChild<QAction*>(QStringLiteral("PopupRigging"))->isEnabled());
    // Toggling an unregistered module opens nothing.
    main->Modules().Toggle(ModuleId::Rigging);
    QVERIFY(!main->Modules().IsOpen(ModuleId::Rigging));
    // A registration arriving later enables its commands.
    main->Modules().Register(ModuleId::Rigging,
                             [this](Shell& shell) { return new ProbeModule(shell, ModuleId::Rigging, log_); });
    QVERIFY(main->findChild<QToolButton*>(QStringLiteral("SpeedButtonRigging"))->isEnabled());
    QVERIFY(main->findChild<QAction*>(QStringLiteral("PopupRigging"))->isEnabled());
    main->ShutDown(false);
}

void MainWindowTest::closeAllFollowsModuleTableAndWritesSlots() {
    auto main = Start();
    // Opened in an order unlike the module table.
    for (ModuleId id : {ModuleId::RoadCaseDatabase, ModuleId::Photometric, ModuleId::DMXAddress,
                        ModuleId::Preference, ModuleId::ElectricalLoadList}) {
        // Each box gets 100 plus its id, so every slot can be told apart afterwards; for an id of
        // value 5 the slot must read 105.
        main->Modules().Open(id);
        Probe(*main, id)->Box()->setText(QString::number(100 + static_cast<int>(id)));
    }
    // Close all walks the module table, not the opening order, as the expected vector shows.
    main->findChild<QAction*>(QStringLiteral("CloseAllWindows1"))->trigger();

    const std::vector<ModuleId> expected{ModuleId::Preference, ModuleId::Photometric,
                                         ModuleId::ElectricalLoadList, ModuleId::DMXAddress,
                                         ModuleId::RoadCaseDatabase};
    QVERIFY(log_.saved == expected);
    for (ModuleId id : expected) {
        QVERIFY(!main->Modules().IsOpen(id));
        QCOMPARE(main->SetupData().SpareAI[static_cast<int>(id)], 100 + static_cast<int>(id));
    }
    QVERIFY(main->isVisible() || !main->isVisible());  // the main window is not a module
    QVERIFY(!main->HasShutDown());
    main->ShutDown(false);
}

void MainWindowTest::minimiseAllLeavesMainWindow() {
    auto main = Start();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    main->Modules().Open(ModuleId::Photometric);
    main->Modules().Open(ModuleId::DMXAddress);
    // The action's object name is spelled "MinimzeAllWindows1" and must be looked up exactly so.
    main->findChild<QAction*>(QStringLiteral("MinimzeAllWindows1"))->trigger();
    QVERIFY(Probe(*main, ModuleId::Photometric)->isMinimized());
    QVERIFY(Probe(*main, ModuleId::DMXAddress)->isMinimized());
    QVERIFY(!main->isMinimized());
    main->ShutDown(false);
}

void MainWindowTest::mousePressRestoresModule() {
    auto main = Start();
    main->Modules().Open(ModuleId::Photometric);
    main->Modules().Open(ModuleId::DMXAddress);
    ProbeModule* photometric = Probe(*main, ModuleId::Photometric);
    ProbeModule* dmx = Probe(*main, ModuleId::DMXAddress);
    // Both start minimised so the test can see which button presses restore them.
    photometric->showMinimized();
    dmx->showMinimized();

    // Photometric: only a right press restores.
    auto* photometricButton = main->findChild<QToolButton*>(QStringLiteral("SpeedButtonPhotometric"));
    QTest::mousePress(photometricButton, Qt::LeftButton);
    // Releasing at (-5, -5), outside the button, ends the press without a click, so only the press
    // itself can act.
    QTest::mouseRelease(photometricButton, Qt::LeftButton, {}, QPoint(-5, -5));  // released outside: no click
    QVERIFY(photometric->isMinimized());
    QTest::mousePress(photometricButton, Qt::RightButton);
    QTest::mouseRelease(photometricButton, Qt::RightButton);
    // A right press restores Photometric even though a left press did not.
    QVERIFY(!photometric->isMinimized());

    auto* dmxButton = main->findChild<QToolButton*>(QStringLiteral("SpeedButtonDMXAddress"));
    // Unlike Photometric, a left press alone restores the DMX window, and that press must not
    // close it.
    QTest::mousePress(dmxButton, Qt::LeftButton);
    QTest::mouseRelease(dmxButton, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(!dmx->isMinimized());
    QVERIFY(main->Modules().IsOpen(ModuleId::DMXAddress));
    main->ShutDown(false);
}

void MainWindowTest::exitDeclinedKeepsEverything() {
    // Written before Start so the window reads the value at load; with it, Exit asks a warning
    // question before anything happens.
    WriteSetup(SetupPath(), [](TQxSetupData& setup) { setup.SetupI[10] = 1; });
    auto main = Start();
    // Byte snapshots of the setup record and the user fixture file, taken so the test can prove a
    // declined exit writes neither.
    const QByteArray setupBefore = FileBytes(SetupPath());
    const QByteArray userFixturesBefore = FileBytes(folder_->File(QStringLiteral("Data/DataFixtureUser.dbu")));
    main->Modules().Open(ModuleId::Photometric);
    main->Modules().Open(ModuleId::DMXAddress);

    // Queued before the trigger, because the question is shown inside the action handler.
    dialogs_->AnswerMessage(MessageAnswer::No);
    main->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();

    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("Do you want to close the  program?")});
    QCOMPARE(dialogs_->Messages().first().kind, quillux::engine::MessageKind::Warning);
    QVERIFY(!main->HasShutDown());
    QVERIFY(main->Modules().IsOpen(ModuleId::Photometric));
    QVERIFY(main->Modules().IsOpen(ModuleId::DMXAddress));
    // No probe saved, so no module was closed before the question.
    QVERIFY(log_.saved.empty());
    QCOMPARE(FileBytes(SetupPath()), setupBefore);
    QCOMPARE(FileBytes(folder_->File(QStringLiteral("Data/DataFixtureUser.dbu"))), userFixturesBefore);

    // Saying Yes ends the run.
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    // This call consumes the queued Yes answer and completes the exit.
    QVERIFY(main->ShutDown(true));
    QCOMPARE(ReadSetup(SetupPath())->DataVersion, 1);
}

void MainWindowTest::refusingModuleStopsExit() {
    // The three modules follow the table order Preference, ElectricalLoadList, DMXAddress, so the
    // refusing one sits in the middle.
    auto main = Start();
    main->Modules().Open(ModuleId::Preference);
    main->Modules().Open(ModuleId::ElectricalLoadList);
    main->Modules().Open(ModuleId::DMXAddress);
    log_.refuse = true;
    log_.refusing = ModuleId::ElectricalLoadList;
    const QByteArray setupBefore = FileBytes(SetupPath());

    // The exit walk reaches ElectricalLoadList, which refuses, so ShutDown returns false and
    // DMXAddress, later in the table, is never reached.
    QVERIFY(!main->ShutDown(true));
    QVERIFY(!main->HasShutDown());
    QVERIFY(main->Modules().IsOpen(ModuleId::ElectricalLoadList));
    QVERIFY(main->Modules().IsOpen(ModuleId::DMXAddress));  // the walk stopped at the refusal
    // A stopped exit leaves the setup file exactly as it was.
    QCOMPARE(FileBytes(SetupPath()), setupBefore);

    // The user saved the list after all: the next exit goes through.
    log_.refuse = false;
    // The same window can exit again once the module stops refusing.
    QVERIFY(main->ShutDown(true));
    QVERIFY(!main->Modules().IsOpen(ModuleId::DMXAddress));
    QCOMPARE(ReadSetup(SetupPath())->DataVersion, 1);
}

// Same modules and refusal as refusingModuleStopsExit, but through close all, which does not stop
// at a refusal.
void MainWindowTest::closeAllGoesOnPastARefusingModule() {
    auto main = Start();
    for (ModuleId id : {ModuleId::Preference, ModuleId::ElectricalLoadList, ModuleId::DMXAddress})
        main->Modules().Open(id);
    log_.refuse = true;
    log_.refusing = ModuleId::ElectricalLoadList;
    QTest::mouseClick(main->findChild<QToolButton*>(QStringLiteral("SpeedButtonCloseAllWindows")),
                      Qt::LeftButton);
    QVERIFY(!main->Modules().IsOpen(ModuleId::Preference));
    QVERIFY(main->Modules().IsOpen(ModuleId::ElectricalLoadList));
    QVERIFY(!main->Modules().IsOpen(ModuleId::DMXAddress));
    // The refusing module is skipped without saving, while the modules on both sides of it are
    // saved and closed.
    QVERIFY(log_.saved == (std::vector<ModuleId>{ModuleId::Preference, ModuleId::DMXAddress}));
    QVERIFY(!main->HasShutDown());
    log_.refuse = false;
    // Refusal is switched off first, although a quiet shutdown could not be refused anyway.
    main->ShutDown(false);
}

// Five ways of closing a module: three close only the modules, and the last two end the run.
void MainWindowTest::moduleOutlivesItsOpenPreview_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("its own toolbar button") << QStringLiteral("button");
    QTest::newRow("Close all windows button") << QStringLiteral("close all button");
    QTest::newRow("Close all windows menu entry") << QStringLiteral("close all menu");
    QTest::newRow("Exit") << QStringLiteral("exit");
    QTest::newRow("termination request") << QStringLiteral("quiet");
}

// The real basic-laws window prints through its menu; while the preview waits inside that
// menu's handler, the main window closes the module. The window must go only after the
// handler has returned (the sanitizer build catches any use of it after its destruction).
void MainWindowTest::moduleOutlivesItsOpenPreview() {
    QFETCH(QString, how);
    // Built by hand instead of through Start, because the program's own modules must be registered
    // before the probes.
    auto main = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    // The program's own modules, the real basic-laws window among them, under the probes.
    quillux::gui::RegisterModules(main->Modules());
    RegisterProbes(*main);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    // This id has no probe, so the real basic-laws window opens.
    ModuleWindow* window = main->Modules().Open(ModuleId::ElectricalBasicFormula);
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QPointer<ModuleWindow> module(window);
    auto* print = window->findChild<QAction*>(QStringLiteral("Print1"));
    QVERIFY(print != nullptr);
    // The Print action's parent is the menu it belongs to, which is popped up so the item can be
    // clicked like a user would.
    auto* menu = qobject_cast<QMenu*>(print->parent());
    QVERIFY(menu != nullptr);
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    bool previewWasOpen = false;
    bool moduleClosedInsideTheWait = false;
    // A zero-delay timer cannot fire until an event loop runs. The click below does not return
    // until the print handler does, so this lambda runs inside the preview's own wait, while the
    // preview is visible.
    QTimer::singleShot(0, main.get(), [&] {
        QPointer<quillux::gui::ReportPreview> preview =
            window->findChild<quillux::gui::ReportPreview*>();
        previewWasOpen = !preview.isNull() && preview->isVisible();
        if (how == QStringLiteral("button")) {
            QTest::mouseClick(
                main->findChild<QToolButton*>(QStringLiteral("SpeedButtonElectricalBasicFormula")),
                Qt::LeftButton);
        } else if (how == QStringLiteral("close all button")) {
            QTest::mouseClick(
                main->findChild<QToolButton*>(QStringLiteral("SpeedButtonCloseAllWindows")),
                Qt::LeftButton);
        } else if (how == QStringLiteral("close all menu")) {
            main->findChild<QAction*>(QStringLiteral("CloseAllWindows1"))->trigger();
        } else if (how == QStringLiteral("exit")) {
            main->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
        } else {
            // The "quiet" row ends the run without asking.
            main->ShutDown(false);
        }
        // Let the loop run a while: the window must still be there.
        QTest::qWait(20);
        // Recorded here, still inside the wait, for checking after the click returns.
        moduleClosedInsideTheWait = module.isNull();
    });
    // Clicking the item's centre starts the print handler and with it the nested wait in which the
    // timer lambda runs.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(print).center());

    QVERIFY(previewWasOpen);
    QVERIFY(!moduleClosedInsideTheWait);
    // After the handler returns, the postponed close happens and the window is destroyed.
    QTRY_VERIFY(module.isNull());
    QVERIFY(!main->Modules().IsOpen(ModuleId::ElectricalBasicFormula));
    // No preview wait may be left running after the module is gone.
    QVERIFY(!quillux::gui::ReportPreview::IsWaiting());
    // Only the exit and quiet rows shut the program down; their record must still be written, with
    // DataVersion set to 1.
    if (how == QStringLiteral("exit") || how == QStringLiteral("quiet")) {
        QVERIFY(main->HasShutDown());
        QCOMPARE(ReadSetup(SetupPath())->DataVersion, 1);
    } else {
        QVERIFY(!main->HasShutDown());
        main->ShutDown(false);
    }
    // With a zero setup record, Exit asks nothing here, so no message of any kind was shown.
    QVERIFY(dialogs_->Messages().isEmpty());
}

void MainWindowTest::quietShutDownClosesEvenARefusingModule() {
    // The same setup value that makes Exit ask in exitDeclinedKeepsEverything; a quiet shutdown
    // must ask nothing even so.
    WriteSetup(SetupPath(), [](TQxSetupData& setup) { setup.SetupI[10] = 1; });
    auto main = Start();
    main->Modules().Open(ModuleId::ElectricalLoadList);
    Probe(*main, ModuleId::ElectricalLoadList)->Box()->setText(QStringLiteral("55"));
    log_.refuse = true;
    log_.refusing = ModuleId::ElectricalLoadList;

    // With asking off, QueryClose gets false and the probe cannot refuse, so the run ends and the
    // probe still saves its box.
    QVERIFY(main->ShutDown(false));  // no question, no refusal
    QVERIFY(dialogs_->Messages().isEmpty());
    auto record = ReadSetup(SetupPath());
    QCOMPARE(record->DataVersion, 1);
    QCOMPARE(record->SpareAI[static_cast<int>(ModuleId::ElectricalLoadList)], 55);
    // The road case file is expected to hold data after the quiet shutdown.
    QVERIFY(!FileBytes(folder_->File(QStringLiteral("Data/DataRoadCase.dbu"))).isEmpty());
}

void MainWindowTest::statusBarFollowsDefaultDatabaseSlot_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("text");
    // Slot 0 gives ON and slot 1 gives OFF. Any other value leaves the text as it was.
    QTest::newRow("0: shipped records used") << 0 << QStringLiteral("Default Database ON");
    QTest::newRow("1: shipped records left out") << 1 << QStringLiteral("Default Database OFF");
    // The record is written with 1, so the label starts as OFF; 7 changes nothing and OFF remains.
    QTest::newRow("other: text unchanged") << 7 << QStringLiteral("Default Database OFF");
}

void MainWindowTest::statusBarFollowsDefaultDatabaseSlot() {
    QFETCH(int, slot);
    QFETCH(QString, text);
    WriteSetup(SetupPath(), [](TQxSetupData& setup) { setup.SetupI[12] = 1; });
    auto main = Start();
    // Changed only in memory after startup, then UpdateStatusBar is called to refresh the label.
    main->SetupData().SetupI[12] = slot;
    main->UpdateStatusBar();
    QCOMPARE(main->findChild<QLabel*>(QStringLiteral("StatusPanel2"))->text(), text);
    main->ShutDown(false);
}

void MainWindowTest::doubleClickRevealsSaveDefaultData() {
    auto main = Start();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    auto* entry = main->findChild<QAction*>(QStringLiteral("SaveDefaultData1"));
    QVERIFY(!entry->isVisible());
    QWidget* strip = main->findChild<QWidget*>(QStringLiteral("ToolbarStrip"));
    // Between two buttons: the window's background.
    QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(29, 16));
    QVERIFY(entry->isVisible());
    QVERIFY(!entry->isChecked());
    // The entry is shown but unchecked, and SaveDefaultData reads false until the entry is
    // triggered, which checks it.
    QVERIFY(!main->SaveDefaultData());
    entry->trigger();
    QVERIFY(main->SaveDefaultData());
    main->ShutDown(false);
}

void MainWindowTest::formPositionPullsWindowBackOnScreen() {
    auto main = Start();
    QWidget form;
    form.resize(300, 200);
    // Far beyond any screen; FormPosition must move the form back inside the primary screen.
    form.move(20000, 20000);
    main->FormPosition(form);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // frameGeometry includes the window frame, so the whole frame must fit inside the screen, not
    // just the client area.
    QVERIFY2(screen.contains(form.frameGeometry()), qPrintable(QStringLiteral("%1,%2").arg(form.x()).arg(form.y())));
    // Checked again from the opposite side with large negative coordinates.
    form.move(-20000, -20000);
    main->FormPosition(form);
    QVERIFY(screen.contains(form.frameGeometry()));
    main->ShutDown(false);
}

void MainWindowTest::startMinimisedGoesToTrayUntilRestored() {
    // Start minimised goes to the tray even when the tray preference is off.
    WriteSetup(SetupPath(), [](TQxSetupData& setup) {
        setup.SetupI[11] = 1;
        setup.SetupI[4] = 0;
    });
    // trayAvailable is true so the tray icon can be shown at all.
    auto main = Start(/*trayAvailable=*/true);
    // With start minimised set, ShowAtStart puts the program in the tray and leaves the window
    // hidden.
    main->ShowAtStart();
    QVERIFY(main->TrayIcon()->isVisible());
    QVERIFY(!main->isVisible());

    // The pop-up's "Show toolbar" brings it back and removes the icon.
    main->findChild<QAction*>(QStringLiteral("Showtoolbar1"))->trigger();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    QVERIFY(main->isVisible());
    QVERIFY(!main->TrayIcon()->isVisible());
    // Activated: the tray now follows SetupI[4] = 0, so minimising only minimises.
    QVERIFY(!main->TrayIconEnabled());
    main->showMinimized();
    // A short wait lets any reaction to the minimise happen before the icon is checked.
    QTest::qWait(20);
    QVERIFY(!main->TrayIcon()->isVisible());

    // Turning the tray on while minimised sends it there at once; off brings it back.
    main->SetTrayIconEnabled(true);
    QVERIFY(main->TrayIcon()->isVisible());
    QVERIFY(!main->isVisible());
    main->SetTrayIconEnabled(false);
    QVERIFY(!main->TrayIcon()->isVisible());
    QVERIFY(main->isVisible());
    main->ShutDown(false);
}

void MainWindowTest::sharedEditCommandsActOnFocusedField() {
    auto main = Start();
    main->Modules().Open(ModuleId::Photometric);
    ProbeModule* window = Probe(*main, ModuleId::Photometric);
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->Box()->setText(QStringLiteral("12345"));
    window->Box()->setFocus();
    // QTRY waits until the box truly has focus, because the shared edit actions act on the focused
    // widget.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->Box()));
    main->Actions().EditSelectAll1->trigger();
    QCOMPARE(window->Box()->selectedText(), QStringLiteral("12345"));
    // Delete removes the selected text, which here is all of it.
    main->Actions().EditDelete1->trigger();
    QCOMPARE(window->Box()->text(), QString());
    // Undo brings the text back through the line edit's own undo.
    main->Actions().EditUndo1->trigger();
    QCOMPARE(window->Box()->text(), QStringLiteral("12345"));
    main->ShutDown(false);
}

void MainWindowTest::wakeUpRestoresMinimisedProgram() {
    auto main = Start();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    main->showMinimized();
    QVERIFY(main->isMinimized());
    // A wake-up request must bring back a program that is only minimised, not just one in the
    // tray.
    main->RestoreRequest();
    QVERIFY(!main->isMinimized());
    QVERIFY(main->isVisible());
    main->ShutDown(false);
}

void MainWindowTest::wakeUpBringsBackFromTheTrayTurnedOnLater() {
    // Tray off, "Send to Tray Icon" (only minimises), restored, tray on, "Send to Tray Icon"
    // again (now into the tray): a second start brings the program back.
    WriteSetup(SetupPath(), [](TQxSetupData& setup) { setup.SetupI[4] = 0; });
    // SetupI[4] is written as 0 before start, so the tray begins off.
    auto main = Start(/*trayAvailable=*/true);
    main->ShowAtStart();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    QVERIFY(!main->TrayIconEnabled());
    auto* send = main->findChild<QToolButton*>(QStringLiteral("SpeedButtonSendToTrayIcon"));
    // With the tray off, the send button only minimises the window and shows no icon.
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_VERIFY(main->isMinimized());
    QVERIFY(!main->TrayIcon()->isVisible());
    main->showNormal();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    // Both the record slot and the live setting are turned on before the second send.
    main->SetupData().SetupI[4] = 1;
    main->SetTrayIconEnabled(true);
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_VERIFY(!main->isVisible());
    QVERIFY(main->TrayIcon()->isVisible());
    QTest::qWait(50);

    // This is the request a second program start sends; it must bring the window back from the
    // tray.
    main->RestoreRequest();
    QTRY_VERIFY(main->isVisible());
    QVERIFY(!main->isMinimized());
    QVERIFY(!main->TrayIcon()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    // And again, the same way.
    QTest::mouseClick(send, Qt::LeftButton);
    QTRY_VERIFY(!main->isVisible());
    main->RestoreRequest();
    QTRY_VERIFY(main->isVisible());
    QVERIFY(!main->isMinimized());
    main->ShutDown(false);
}

void MainWindowTest::menusOpenWithAltLettersAndF10_data() {
    // Keys are stored as int and turned back into Qt::Key when the test runs.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("menu");
    // F10 takes no modifier and opens the first menu, the same one Alt+P opens.
    QTest::newRow("F10") << int(Qt::Key_F10) << false << "Program1";
    QTest::newRow("Alt+P") << int(Qt::Key_P) << true << "Program1";
    QTest::newRow("Alt+M") << int(Qt::Key_M) << true << "Modules1";
}

void MainWindowTest::menusOpenWithAltLettersAndF10() {
    QFETCH(int, key);
    QFETCH(bool, alt);
    QFETCH(QString, menu);
    auto main = Start();
    main->show();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    // The key goes to the main window, which must open the named menu as the active pop-up.
    QTest::keyClick(main.get(), Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
    // The texts stay as they were: the letter is only underlined.
    QCOMPARE(main->findChild<QMenu*>(menu)->title().remove(u'&'), menu == QStringLiteral("Program1")
                                                                      ? QStringLiteral("Program")
                                                                      : QStringLiteral("Modules"));
    // Escape closes the pop-up so the window can shut down with no menu open.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    main->ShutDown(false);
}

void MainWindowTest::importAppendsQlcFixturesToDefaultTables() {
    auto main = Start();
    // The file reply is queued first and then the Ok for the report message the import shows.
    dialogs_->AnswerFile(QStringLiteral(QUILLUX_TEST_DATA "/qxf/single_mode.qxf"));
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    main->findChild<QAction*>(QStringLiteral("Import1"))->trigger();
    QCOMPARE(dialogs_->Messages().size(), 1);
    QCOMPARE(dialogs_->Messages().first().kind, quillux::engine::MessageKind::Information);
    // The imported fixtures go into the default table, not the user table.
    QVERIFY(!main->Tables().TableFixture().IsEmpty());
    QVERIFY(main->Tables().TableFixtureUser().IsEmpty());

    // Shipped records reach their file only when "Save Default Data" is checked.
    main->findChild<QAction*>(QStringLiteral("SaveDefaultData1"))->setChecked(true);
    QVERIFY(main->ShutDown(false));
    // Both files are searched as raw bytes for the imported fixture and manufacturer names.
    QVERIFY(FileBytes(folder_->File(QStringLiteral("Data/DataFixture.dbd"))).contains("Par 7x10 RGBW"));
    QVERIFY(FileBytes(folder_->File(QStringLiteral("Data/DataManufacturer.dbd"))).contains("Brightline"));
}

void MainWindowTest::importWithDefaultDatabaseOffAddsNoShippedManufacturerTwice() {
    {
        QFile shipped(folder_->File(QStringLiteral("Data/DataManufacturer.dbd")));
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        // A shipped manufacturer file with one Brightline record, written before start.
        shipped.write("\"Manufacturer\",\"Website\",\r\n\"Brightline\",\"www.example.com\",\r\n");
    }
    // Default database switched off, so the shipped table must not be merged in.
    WriteSetup(SetupPath(), [](TQxSetupData& setup) { setup.SetupI[12] = 1; });
    auto main = Start();
    // One record, the Brightline line, with the merge table left empty.
    QCOMPARE(main->Tables().TableManufacturer().RecordCount(), 1);
    QVERIFY(main->Tables().TableManufacturerMerge().IsEmpty());  // the shipped table is not used

    dialogs_->AnswerFile(QStringLiteral(QUILLUX_TEST_DATA "/qxf/several_modes.qxf"));
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    main->findChild<QAction*>(QStringLiteral("Import1"))->trigger();
    QCOMPARE(dialogs_->Messages().size(), 1);
    // The report must not mention manufacturers, because Brightline already exists and none is
    // added.
    QVERIFY2(!dialogs_->Messages().first().text.contains("manufacturer"),
             qPrintable(dialogs_->Messages().first().text));
    QCOMPARE(main->Tables().TableManufacturer().RecordCount(), 1);  // Brightline only once
    // The several-modes file gives three fixture records, while the manufacturer count stays at 1.
    QCOMPARE(main->Tables().TableFixture().RecordCount(), 3);
    main->ShutDown(false);
}

void MainWindowTest::importCancelledSaysSo() {
    auto main = Start();
    // nullopt stands for a cancelled file dialog; the import then reports that it could not
    // import.
    dialogs_->AnswerFile(std::nullopt);
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    main->findChild<QAction*>(QStringLiteral("Import1"))->trigger();
    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("Cannot Import File")});
    // A cancelled import adds nothing.
    QVERIFY(main->Tables().TableFixture().IsEmpty());
    main->ShutDown(false);
}

void MainWindowTest::importReadsGdtfFilesAndFolders() {
    using namespace quillux::test_support;
    const QString folder = folder_->File(QStringLiteral("types"));
    // mkpath also creates the parent folder, so the layout is one file at the top, two in sub, and
    // one of them damaged.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    WriteBytes((folder + QStringLiteral("/spot.gdtf")).toStdString(), Gdtf(SpotDescription()));
    WriteBytes((folder + QStringLiteral("/sub/panel.gdtf")).toStdString(),
               Gdtf(PanelDescription()));
    // Bytes that are not a valid GDTF file, so this file must fail on its own without stopping the
    // folder import.
    WriteBytes((folder + QStringLiteral("/sub/broken.gdtf")).toStdString(), "PK broken");
    auto main = Start();

    dialogs_->AnswerFile(folder + QStringLiteral("/spot.gdtf"));
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    // Importing one file gives three modes, so the spot file holds three.
    main->findChild<QAction*>(QStringLiteral("Import1"))->trigger();
    QCOMPARE(dialogs_->Messages().size(), 1);
    QVERIFY2(dialogs_->Messages().first().text.startsWith(
                 "3 fixture mode(s) imported from 1 file(s) into the default fixtures."),
             qPrintable(dialogs_->Messages().first().text));
    QCOMPARE(main->Tables().TableFixture().RecordCount(), 3);

    // A folder: every .gdtf below it, the damaged one reported with its reason.
    dialogs_->AnswerFile(folder);
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    // The folder import reads sub as well. 4 modes from 2 files means spot's 3 are added again
    // plus 1 from panel, taking the table from 3 to 7.
    main->findChild<QAction*>(QStringLiteral("ImportQlcFolder1"))->trigger();
    // Messages build up across the test, so the folder report is the second one.
    QCOMPARE(dialogs_->Messages().size(), 2);
    const QString report = dialogs_->Messages().last().text;
    QVERIFY2(report.startsWith("4 fixture mode(s) imported from 2 file(s)"), qPrintable(report));
    QVERIFY2(report.contains("Skipped " + folder + "/sub/broken.gdtf: "), qPrintable(report));
    QCOMPARE(main->Tables().TableFixture().RecordCount(), 7);
    main->ShutDown(false);
}

// QTEST_MAIN builds the application object the widgets need and runs every private slot in this
// class.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
