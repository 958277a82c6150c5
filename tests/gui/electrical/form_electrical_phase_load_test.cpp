/*
 * Qt Test suite that drives the phase-load window through the main shell as a user would, then
 * checks box texts, warning colours, the values saved into the setup record, and the printed
 * report. Before each test function or data row, init builds a temporary program folder, scripted
 * dialogs and a main form, and seeds the setup record's phase slots. A test may change those slots
 * further, but only before Open, because the window reads them when it opens. Results are checked
 * against the texts in this file and, in one test, against a fresh engine calculation of the
 * boxes' final values.
 */
#include "gui/electrical/form_electrical_phase_load.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "electrical_window_test_support.h"
#include "engine/electrical/phase_load.h"
#include "engine/setup/setup_data.h"
#include "gui/electrical/form_electrical_phase_load_print.h"
#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell_test_support.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"

using namespace quillux;
using namespace quillux::testing;
using gui::ModuleId;
using gui::TFormElectricalPhaseLoad;
using gui::TFormMain;

namespace {

// Base colour of every read-only result box, and of a percentage box below the yellow threshold;
// windowAsDesigned checks it against five result boxes.
const QColor kSkyBlue(166, 202, 240);

// Working-voltage list positions.
constexpr int kPhaseToPhase = 0;
// Positions in a tab's working-voltage list, which addDealsDevicesOutOnEachTab shows holds exactly
// two entries: the tab's phase-phase voltage first, then 120.
constexpr int kPhaseToNeutral = 1;

// Voltage list positions.
constexpr int k208Volts = 8;
// Positions in the 23-entry phase-phase voltage list, which runs from 100 to 600; if that list's
// order changes, these pick other voltages and the expected kVA and amps in
// ampsAndKvaFollowEachOther no longer match.
constexpr int k240Volts = 12;

// Reads the palette's Base role, which is where the window shows its red, yellow or sky-blue
// warning state.
QColor Base(const QWidget* box) { return box->palette().color(QPalette::Base); }

}  // namespace

// Qt runs each slot named with _data first to build rows, then runs its partner once per row; init
// and cleanup wrap every row, so no state carries from one row to the next.
class FormElectricalPhaseLoadTest : public QObject {
    Q_OBJECT
private slots:
    // Seeds known voltages, amps and unchosen working voltages; tests that need loads or a
    // starting tab overwrite slots before calling Open.
    void init();
    // Tears down in reverse order of creation, so the main form goes before the dialogs and the
    // temporary folder it was started on.
    void cleanup();

    void ampsAndKvaFollowEachOther_data();
    void ampsAndKvaFollowEachOther();
    void resultsAndWarningColours_data();
    void resultsAndWarningColours();
    void addDealsDevicesOutOnEachTab_data();
    void addDealsDevicesOutOnEachTab();
    void addWithoutWorkingVoltageWarns();
    void clearCommandsKeepTheOtherTab_data();
    void clearCommandsKeepTheOtherTab();
    void keyFiltersKeepBoxesNumeric();
    void inputsSurviveCloseAndReopen();
    void designTimeRecordKeepsChoiceAndAmps();
    void reportPrintsBothColumnsWithUnits();
    void windowAsDesigned();
    void everyFigureShowsWholeOnScreenAndInTheReport_data();
    void everyFigureShowsWholeOnScreenAndInTheReport();

private:
    // Opens the window through the module registry, as the shell's menu would, and returns null if
    // it is not a phase-load window or never becomes active; callers wrap it in QVERIFY.
    TFormElectricalPhaseLoad* Open();
    template <typename T = QLineEdit>
    T* Find(const QString& name) {
        // Searches the whole child tree by object name, so a box on a hidden tab is still found.
        T* widget = window_->findChild<T*>(name);
        // Only logs and returns null; the caller's use of the result then fails, and this line
        // names the missing control in the log.
        if (widget == nullptr) qWarning("no control %s", qPrintable(name));
        return widget;
    }
    // Uses the window's own BoxText, the same accessor the report code's ColumnRows is given, so
    // screen and report are read the same way.
    QString Text(const char* name) { return window_->BoxText(QString::fromLatin1(name)); }
    // Load and voltage boxes may be plain edits, spin boxes or editable lists; tests always type
    // into the line edit, whichever kind the box is.
    QLineEdit* Edit(const char* name) {
        QWidget* box = Find<QWidget>(QString::fromLatin1(name));
        if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit;
        return box->findChild<QLineEdit*>();  // the edit of a spin box or voltage list
    }
    // Enters text through the box's line edit, so key filters and per-key recalculation run as for
    // a user; keyFiltersKeepBoxesNumeric depends on that.
    void Type(const char* name, const QString& text) { Retype(Edit(name), text); }
    // Clicks the tab bar rather than setting the index, so the change goes through the same mouse
    // path a user takes. A failed QCOMPARE here returns only from this helper, but Qt still marks
    // the test failed.
    void ShowTab(int tab) {
        auto* tabs = Find<QTabWidget>(QStringLiteral("PageControl1"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(tab).center());
        QCOMPARE(tabs->currentIndex(), tab);
    }
    // Drops the list down and clicks entry `position`, as the user chooses.
    void Choose(const char* name, int position) {
        auto* list = Find<QComboBox>(QString::fromLatin1(name));
        // Gives focus first, as a mouse click on the list would, before the popup opens.
        list->setFocus(Qt::MouseFocusReason);
        list->showPopup();
        QAbstractItemView* view = list->view();
        // Item rectangles are only valid once the popup window is shown, so the click must wait
        // for it.
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(view->model()->index(position, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        // The popup closes asynchronously after the click, so this polls rather than checking at
        // once.
        QTRY_VERIFY(!view->window()->isVisible());
        // Confirms the click landed on the intended entry and did not just close the popup.
        QCOMPARE(list->currentIndex(), position);
    }
    void Click(const char* name) {
        auto* button = Find<QPushButton>(QString::fromLatin1(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Created fresh for each row so files written by one test (saved setup, PDFs) never reach
    // another.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    // Records each message the window raises and gives the queued answers, so a warning never
    // blocks the test.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Set by Open and cleared in cleanup; it does not own the window.
    TFormElectricalPhaseLoad* window_ = nullptr;
};

void FormElectricalPhaseLoadTest::init() {
    // Takes a copy of the shipped resources, so the warning texts and report files read later come
    // from this folder.
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // Writes the data files into the temporary folder before the main form starts on it.
    CreateShippedFiles(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    // Without registration, Modules().Open cannot find ModuleId::ElectricalPhaseLoad and Open
    // returns null.
    gui::RegisterModules(main_->Modules());
    // As a technician left the window: 120/208 V wye and 120/240 V split phase, 100 A.
    auto& f = main_->SetupData().ElectricalPhaseF;
    auto& i = main_->SetupData().ElectricalPhaseI;
    // Slot 1 is the three-phase phase-phase voltage and 2 its max amps; 11 and 12 are the
    // single-phase pair, as inputsSurviveCloseAndReopen confirms after a save.
    f[1] = 208;
    f[2] = 100;
    f[3] = 1000;
    // Slots 4 to 9 hold the six three-phase loads (7 to 9 are X-N, Y-N and Z-N), and 14 to 16 the
    // single-phase X-N, Y-N and X-Y loads; all start empty.
    for (int slot = 4; slot <= 9; ++slot) f[slot] = 0;
    f[11] = 240;
    f[12] = 100;
    f[13] = 1000;
    for (int slot = 14; slot <= 16; ++slot) f[slot] = 0;
    // Slots 1 and 11 hold the three-phase and single-phase device counts.
    i[1] = 1;
    i[11] = 1;
    // -1 leaves both working-voltage lists unchosen, which addWithoutWorkingVoltageWarns relies on
    // to get its warning.
    i[2] = i[12] = i[22] = -1;
}

void FormElectricalPhaseLoadTest::cleanup() {
    // Cleared first, because the window it points to goes away with the main form.
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormElectricalPhaseLoad* FormElectricalPhaseLoadTest::Open() {
    // qobject_cast gives null if the registry returns some other window, so a wrong module id
    // fails the test here.
    window_ = qobject_cast<TFormElectricalPhaseLoad*>(
        main_->Modules().Open(ModuleId::ElectricalPhaseLoad));
    if (window_ != nullptr) {
        window_->activateWindow();
        // Typing and focus checks need the window active; returning null turns a window that never
        // activates into a QVERIFY failure.
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

// The four ways the max amps and the available kVA drive each other. Every result box must
// then show what a fresh calculation of the boxes' final values gives: a chain that stops
// early, runs on, or leaves the first calculation's figures on screen fails here.
void FormElectricalPhaseLoadTest::ampsAndKvaFollowEachOther_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<double>("startVolts");
    QTest::addColumn<QString>("typedBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosenVoltage");  // -1: none
    QTest::addColumn<QString>("typedVoltage");  // empty: none
    QTest::addColumn<QString>("kva");
    QTest::addColumn<QString>("amps");
    // 150 A at 208 V three-phase gives 208 × 150 × √3 / 1000 ≈ 54.04 kVA, shown as 54; 54 kVA
    // gives back ≈ 149.9 A, and the amps box keeps 150.
    QTest::newRow("150 A typed at 208 V")
        << TFormElectricalPhaseLoad::kThreePhaseTab << 208.0 << "EditMaxAmpsPhase"
        << "150" << -1 << ""
        << "54"
        << "150";
    // Single phase has no √3: 36 kVA × 1000 / 240 V gives 150 A exactly.
    QTest::newRow("36 kVA typed at 240 V")
        << TFormElectricalPhaseLoad::kSinglePhaseTab << 240.0 << "EditMaxAvailableKVA1"
        << "36" << -1 << ""
        << "36"
        << "150";
    // 100 A at 240 V gives 240 × 100 × √3 / 1000 ≈ 41.57, shown as 41.6; 41.6 kVA back at 240 V
    // gives ≈ 100.07 A, shown as 100.1. So the amps box ends on the value derived from the rounded
    // kVA, not on the 100 that was typed.
    QTest::newRow("240 V chosen at 100 A")
        << TFormElectricalPhaseLoad::kThreePhaseTab << 208.0 << "EditMaxAmpsPhase"
        << "100" << k240Volts << ""
        << "41.6"
        << "100.1";
    // Starting at 240 V with 100 A, choosing 208 V gives ≈ 36.03 kVA, shown as 36, and 36 kVA at
    // 208 V gives ≈ 99.93 A, shown as 99.9.
    QTest::newRow("208 V chosen at 100 A")
        << TFormElectricalPhaseLoad::kThreePhaseTab << 240.0 << "EditMaxAmpsPhase"
        << "100" << k208Volts << ""
        << "36"
        << "99.9";
    // Typed key by key ("2", "24", "240") it ends where choosing it does.
    QTest::newRow("240 V typed at 100 A")
        << TFormElectricalPhaseLoad::kThreePhaseTab << 208.0 << "EditMaxAmpsPhase"
        << "100" << -1 << "240"
        << "41.6"
        << "100.1";
    QTest::newRow("208 V typed at 100 A")
        << TFormElectricalPhaseLoad::kThreePhaseTab << 240.0 << "EditMaxAmpsPhase"
        << "100" << -1 << "208"
        << "36"
        << "99.9";
    // No list entry starts with "5": the half-typed "5" and "56" are voltages of their own.
    QTest::newRow("560 V typed at 100 A")
        << TFormElectricalPhaseLoad::kThreePhaseTab << 208.0 << "EditMaxAmpsPhase"
        << "100" << -1 << "560"
        << "97"
        << "100";
    // 100 A at 120 V single phase gives 12 kVA, and 12 kVA gives back exactly 100 A.
    QTest::newRow("120 V typed at 100 A, single phase")
        << TFormElectricalPhaseLoad::kSinglePhaseTab << 240.0 << "EditMaxAmpsPhase1"
        << "100" << -1 << "120"
        << "12"
        << "100";
}

void FormElectricalPhaseLoadTest::ampsAndKvaFollowEachOther() {
    QFETCH(int, tab);
    QFETCH(double, startVolts);
    QFETCH(QString, typedBox);
    QFETCH(QString, typed);
    QFETCH(int, chosenVoltage);
    QFETCH(QString, typedVoltage);
    QFETCH(QString, kva);
    QFETCH(QString, amps);
    auto& f = main_->SetupData().ElectricalPhaseF;
    // Both tabs get the same start voltage, so the row's tab alone decides which one is tested.
    f[1] = f[11] = startVolts;
    // Loads that bring the conductors near their rating, so a percentage computed with the
    // wrong amps shows.
    for (int slot : {7, 8, 9, 14, 15}) f[slot] = 12;
    // Slot 23 holds the tab the window opens on, so no ShowTab click is needed here.
    main_->SetupData().ElectricalPhaseI[23] = tab;
    QVERIFY(Open());
    const bool three = tab == TFormElectricalPhaseLoad::kThreePhaseTab;
    Type(qPrintable(typedBox), typed);
    if (chosenVoltage >= 0)
        Choose(three ? "EditVoltagePhasePhase" : "EditVoltagePhasePhase1", chosenVoltage);
    if (!typedVoltage.isEmpty()) {
        auto* list = Find<QComboBox>(three ? QStringLiteral("EditVoltagePhasePhase")
                                           : QStringLiteral("EditVoltagePhasePhase1"));
        // Tab focus plus selectAll makes the typed keys replace the voltage already in the list
        // rather than append to it.
        list->setFocus(Qt::TabFocusReason);
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, typedVoltage);
        // Checks that completion against the list entries did not change what was typed.
        QCOMPARE(list->currentText(), typedVoltage);
        // The typing ends: the focus moves on.
        QTest::keyClick(list, Qt::Key_Tab);
    }
    QCOMPARE(Text(three ? "EditMaxAvailableKVA" : "EditMaxAvailableKVA1"), kva);
    QCOMPARE(Text(three ? "EditMaxAmpsPhase" : "EditMaxAmpsPhase1"), amps);

    if (three) {
        // A fresh engine object, fed only the final box texts, is the reference; a window that
        // skipped or repeated a recalculation step would disagree with it.
        engine::ThreePhaseLoad fresh;
        engine::ThreePhaseInputs in;
        in.voltageText = Text("EditVoltagePhasePhase").toStdString();
        in.maxAmpsPhase = Text("EditMaxAmpsPhase").toDouble();
        // These loads are the 12s seeded into slots 7 to 9 before Open.
        in.loadKvaXN = in.loadKvaYN = in.loadKvaZN = 12;
        const engine::ThreePhaseResult& r = fresh.PhaseLoadCalculation(in);
        QCOMPARE(Text("EditVoltagePhaseNeutral").toStdString(), r.voltageNeutralText);
        QCOMPARE(Text("EditAmpsXN").toStdString(), r.ampsXNText);
        QCOMPARE(Text("EditPercentX").toStdString(), r.percentXDisplay.text);
        QCOMPARE(Text("EditPercentN").toStdString(), r.percentNDisplay.text);
        QCOMPARE(Text("EditPercentAvailableKVA").toStdString(), r.percentAvailableDisplay.text);
    } else {
        engine::SinglePhaseLoad fresh;
        engine::SinglePhaseInputs in;
        in.voltageText = Text("EditVoltagePhasePhase1").toStdString();
        in.maxAmpsPhase1 = Text("EditMaxAmpsPhase1").toDouble();
        in.loadKvaXN1 = in.loadKvaYN1 = 12;
        // Only the two percentages are compared on the single-phase tab; its amps and kVA boxes
        // were already checked against the row.
        const engine::SinglePhaseResult& r = fresh.PhaseLoadCalculationSingle(in);
        QCOMPARE(Text("EditPercentX1").toStdString(), r.percentXDisplay.text);
        QCOMPARE(Text("EditPercentAvailableKVA1").toStdString(), r.percentAvailableDisplay.text);
    }
}

// Typed loads recompute at once; the percentage boxes turn yellow from 80 % and red from 99 %.
void FormElectricalPhaseLoadTest::resultsAndWarningColours_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("typed");    // box, text, box, text ...
    QTest::addColumn<QStringList>("shown");    // box, text ...
    QTest::addColumn<QStringList>("colours");  // box, "sky", "yellow" or "red" ...
    // At 240 V the neutral voltage is 120.0, so 12 kVA gives 100 A and 6 kVA gives 50 A. The
    // neutral carries the 50 A difference, and 100 of 100 A is red. The available box shows what
    // is left, (24 − 18) / 24 = 25 %, yet stays sky blue because 75 % is used.
    QTest::newRow("single phase, 240 V")
        << TFormElectricalPhaseLoad::kSinglePhaseTab
        << QStringList{"EditLoadKVA_XN1", "12", "EditLoadKVA_YN1", "6", "EditLoadKVA_XY1", "0"}
        << QStringList{"EditVoltagePhaseNeutral1",
                       "120.0",
                       "EditAmpsXN1",
                       "100.0",
                       "EditAmpsYN1",
                       "50.0",
                       "EditAmpsX1",
                       "100.0",
                       "EditAmpsY1",
                       "50.0",
                       "EditAmpsN1",
                       "50.0",
                       "EditPercentX1",
                       "100.0%",
                       "EditTotalLoadKVA1",
                       "18.0",
                       "EditPercentAvailableKVA1",
                       "25.0%"}
        << QStringList{"EditPercentX1",
                       "red",
                       "EditPercentY1",
                       "sky",
                       "EditPercentN1",
                       "sky",
                       "EditPercentAvailableKVA1",
                       "sky"};
    // 9.6 kVA at 120 V is 80 A of 100, exactly the yellow threshold.
    QTest::newRow("single phase, 80 % on X")
        << TFormElectricalPhaseLoad::kSinglePhaseTab << QStringList{"EditLoadKVA_XN1", "9.6"}
        << QStringList{"EditPercentX1", "80.0%"} << QStringList{"EditPercentX1", "yellow"};
    // A balanced load leaves 0.0 A on the neutral. The available box shows 0.1 % left of 36.03
    // kVA, and turns red because nearly all of it is used.
    QTest::newRow("three phase, 12 kVA on each neutral load")
        << TFormElectricalPhaseLoad::kThreePhaseTab
        << QStringList{"EditLoadKVA_XN", "12", "EditLoadKVA_YN", "12", "EditLoadKVA_ZN", "12"}
        << QStringList{"EditVoltagePhaseNeutral",
                       "120.0",
                       "EditAmpsXN",
                       "99.9",
                       "EditAmpsX",
                       "99.9",
                       "EditAmpsN",
                       "0.0",
                       "EditPercentZ",
                       "99.9%",
                       "EditTotalLoadKVA",
                       "36.0",
                       "EditPercentAvailableKVA",
                       "0.1%"}
        << QStringList{"EditPercentX", "red", "EditPercentN", "sky", "EditPercentAvailableKVA",
                       "red"};
    // 10 kVA between X and Y at 208 V is 10000 / 208 ≈ 48.08 A, shown as 48.1. It lands on X and Y
    // only, so Z and N stay at 0.0.
    QTest::newRow("three phase, one line-to-line load")
        << TFormElectricalPhaseLoad::kThreePhaseTab << QStringList{"EditLoadKVA_XY", "10"}
        << QStringList{"EditAmpsXY", "48.1",      "EditAmpsX", "48.1",      "EditAmpsY",
                       "48.1",       "EditAmpsZ", "0.0",       "EditAmpsN", "0.0"}
        << QStringList{"EditPercentX", "sky"};
    // 30 kVA X-Y is ≈ 144.2 A on X, far over 100 A, so red. The available box shows 16.7 % left
    // but is yellow, since 30 of 36 is about 83 % used.
    QTest::newRow("three phase, 30 kVA of 36")
        << TFormElectricalPhaseLoad::kThreePhaseTab << QStringList{"EditLoadKVA_XY", "30"}
        << QStringList{"EditPercentAvailableKVA", "16.7%"}
        << QStringList{"EditPercentAvailableKVA", "yellow", "EditPercentX", "red"};
}

void FormElectricalPhaseLoadTest::resultsAndWarningColours() {
    QFETCH(int, tab);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, colours);
    QVERIFY(Open());
    ShowTab(tab);
    // Pairs of box and text; an odd trailing element is skipped by the n + 1 bound.
    for (int n = 0; n + 1 < typed.size(); n += 2) Type(qPrintable(typed[n]), typed[n + 1]);
    for (int n = 0; n + 1 < shown.size(); n += 2) {
        QVERIFY2(Text(qPrintable(shown[n])) == shown[n + 1],
                 qPrintable(shown[n] + ": " + Text(qPrintable(shown[n]))));
    }
    for (int n = 0; n + 1 < colours.size(); n += 2) {
        // Any colour name other than red or yellow is taken as sky blue.
        const QColor expected = colours[n + 1] == "red"      ? QColor(Qt::red)
                                : colours[n + 1] == "yellow" ? QColor(Qt::yellow)
                                                             : kSkyBlue;
        QVERIFY2(Base(Find(colours[n])) == expected, qPrintable(colours[n]));
    }
}

// With every load seeded at 1, Add deals one device at a time round the loads of the chosen kind,
// starting at X, and each device adds 1 kVA here. Four phase-phase devices go to X-Y, Y-Z, Z-X,
// X-Y, giving 3, 2, 2 and a total of 10.0.
void FormElectricalPhaseLoadTest::addDealsDevicesOutOnEachTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("devices");
    QTest::addColumn<int>("workingVoltage");
    QTest::addColumn<QStringList>("loads");  // box, text after Add ...
    QTest::newRow("three phase, 4 at phase-phase")
        << TFormElectricalPhaseLoad::kThreePhaseTab << "4" << kPhaseToPhase
        << QStringList{"EditLoadKVA_XY", "3", "EditLoadKVA_YZ",   "2",   "EditLoadKVA_ZX", "2",
                       "EditLoadKVA_XN", "1", "EditTotalLoadKVA", "10.0"};
    // Five phase-neutral devices go to X-N, Y-N, Z-N, X-N, Y-N, giving 3, 3, 2; the line-to-line
    // X-Y load keeps its 1.
    QTest::newRow("three phase, 5 at phase-neutral")
        << TFormElectricalPhaseLoad::kThreePhaseTab << "5" << kPhaseToNeutral
        << QStringList{"EditLoadKVA_XN", "3", "EditLoadKVA_YN", "3",
                       "EditLoadKVA_ZN", "2", "EditLoadKVA_XY", "1"};
    // Three devices on X-N1 and Y-N1 give 3 and 2. X-N1 then carries 3 kVA at 120 V, which is 25.0
    // A, and the total is 3 + 2 + 1 = 6.0.
    QTest::newRow("single phase, 3 at phase-neutral")
        << TFormElectricalPhaseLoad::kSinglePhaseTab << "3" << kPhaseToNeutral
        << QStringList{"EditLoadKVA_XN1", "3",    "EditLoadKVA_YN1",   "2",  "EditLoadKVA_XY1", "1",
                       "EditAmpsXN1",     "25.0", "EditTotalLoadKVA1", "6.0"};
    // All three devices go to the single X-Y load, which becomes 4; 4 kVA at 240 V is ≈ 16.67 A,
    // shown as 16.7.
    QTest::newRow("single phase, 3 at phase-phase")
        << TFormElectricalPhaseLoad::kSinglePhaseTab << "3" << kPhaseToPhase
        << QStringList{"EditLoadKVA_XY1", "4", "EditLoadKVA_XN1", "1", "EditAmpsXY1", "16.7"};
}

void FormElectricalPhaseLoadTest::addDealsDevicesOutOnEachTab() {
    QFETCH(int, tab);
    QFETCH(QString, devices);
    QFETCH(int, workingVoltage);
    QFETCH(QStringList, loads);
    auto& f = main_->SetupData().ElectricalPhaseF;
    // Seeds every load on both tabs at 1, so the rows can trace each dealt device.
    for (int slot : {4, 5, 6, 7, 8, 9, 14, 15, 16}) f[slot] = 1;
    QVERIFY(Open());
    ShowTab(tab);
    const bool three = tab == TFormElectricalPhaseLoad::kThreePhaseTab;
    Type(three ? "EditNumberDevice" : "EditNumberDevice1", devices);
    Choose(three ? "ComboBoxWorkingVoltage" : "ComboBoxWorkingVoltage1", workingVoltage);
    Click(three ? "ButtonApply" : "ButtonApply1");
    // A chosen working voltage must let Add run without raising any message.
    QVERIFY(dialogs_->Messages().isEmpty());
    for (int n = 0; n + 1 < loads.size(); n += 2) {
        QVERIFY2(Text(qPrintable(loads[n])) == loads[n + 1],
                 qPrintable(loads[n] + ": " + Text(qPrintable(loads[n]))));
    }
    // The list was rebuilt from the voltages and keeps its choice.
    auto* list = Find<QComboBox>(three ? "ComboBoxWorkingVoltage" : "ComboBoxWorkingVoltage1");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentIndex(), workingVoltage);
    // The phase-phase entry follows the tab's own voltage: 208 on three phase, 240 on single
    // phase.
    QCOMPARE(list->itemText(0), three ? QStringLiteral("208") : QStringLiteral("240"));
    QCOMPARE(list->itemText(1), QStringLiteral("120"));
}

// Relies on init leaving both working-voltage lists unchosen.
void FormElectricalPhaseLoadTest::addWithoutWorkingVoltageWarns() {
    QVERIFY(Open());
    for (int tab :
         {TFormElectricalPhaseLoad::kSinglePhaseTab, TFormElectricalPhaseLoad::kThreePhaseTab}) {
        ShowTab(tab);
        const bool three = tab == TFormElectricalPhaseLoad::kThreePhaseTab;
        const QString loadBefore = Text(three ? "EditLoadKVA_XY" : "EditLoadKVA_XY1");
        // The answer is queued before the click that raises the warning, so the scripted dialog
        // can close it.
        dialogs_->AnswerMessage(engine::MessageAnswer::Ok);
        Click(three ? "ButtonApply" : "ButtonApply1");
        QCOMPARE(dialogs_->MessageTexts().last(), QStringLiteral("Select a working voltage"));
        QCOMPARE(dialogs_->Messages().last().kind, engine::MessageKind::Warning);
        // After the warning, focus moves to the list the user still has to choose from.
        QCOMPARE(QApplication::focusWidget(),
                 Find<QWidget>(three ? "ComboBoxWorkingVoltage" : "ComboBoxWorkingVoltage1"));
        // Add must change no load when it refuses.
        QCOMPARE(Text(three ? "EditLoadKVA_XY" : "EditLoadKVA_XY1"), loadBefore);
    }
    // Exactly one warning per tab: no extra message from either click.
    QCOMPARE(dialogs_->Messages().size(), 2);
}

// Each clear empties its own boxes and nothing of the other tab; results follow at once.
void FormElectricalPhaseLoadTest::clearCommandsKeepTheOtherTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("command");  // a button, or "Ctrl+Del" typed in a load box
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("total");  // the tab's total load after the clear
    const QStringList single = {"EditLoadKVA_XN1", "EditLoadKVA_YN1", "EditLoadKVA_XY1",
                                "EditDescription1"};
    const QStringList three = {"EditLoadKVA_XY",  "EditLoadKVA_YZ", "EditLoadKVA_ZX",
                               "EditLoadKVA_XN",  "EditLoadKVA_YN", "EditLoadKVA_ZN",
                               "EditDescription3"};
    // Ctrl+Del in any load box clears all of that tab's loads and its description.
    QTest::newRow("Ctrl+Del on single phase")
        << TFormElectricalPhaseLoad::kSinglePhaseTab << "Ctrl+Del" << single << "0.0";
    QTest::newRow("Ctrl+Del on three phase")
        << TFormElectricalPhaseLoad::kThreePhaseTab << "Ctrl+Del" << three << "0.0";
    QTest::newRow("single phase Clear")
        << TFormElectricalPhaseLoad::kSinglePhaseTab << "oxButton1" << single << "0.0";
    QTest::newRow("three phase Clear")
        << TFormElectricalPhaseLoad::kThreePhaseTab << "ButtonClear" << three << "0.0";
    // With X-N1 and Y-N1 cleared, only X-Y1 is left, at 3 kVA.
    QTest::newRow("single X-N and Y-N")
        << TFormElectricalPhaseLoad::kSinglePhaseTab << "Button_Clear_1PH_PH_N"
        << QStringList{"EditLoadKVA_XN1", "EditLoadKVA_YN1"} << "3.0";
    // Clearing X-Y1 leaves the two single-phase neutral loads, 2 + 2 = 4.0.
    QTest::newRow("single X-Y") << TFormElectricalPhaseLoad::kSinglePhaseTab
                                << "Button_Clear_1PH_PH_PH" << QStringList{"EditLoadKVA_XY1"}
                                << "4.0";
    // Each partial clear leaves the other three-phase group of three loads at 2 each, so the total
    // is 6.0.
    QTest::newRow("three line-to-line")
        << TFormElectricalPhaseLoad::kThreePhaseTab << "Button_Clear_3PH_PHPH"
        << QStringList{"EditLoadKVA_XY", "EditLoadKVA_YZ", "EditLoadKVA_ZX"} << "6.0";
    QTest::newRow("three line-to-neutral")
        << TFormElectricalPhaseLoad::kThreePhaseTab << "Button_Clear_3PH_PH_N"
        << QStringList{"EditLoadKVA_XN", "EditLoadKVA_YN", "EditLoadKVA_ZN"} << "6.0";
}

void FormElectricalPhaseLoadTest::clearCommandsKeepTheOtherTab() {
    QFETCH(int, tab);
    QFETCH(QString, command);
    QFETCH(QStringList, emptied);
    QFETCH(QString, total);
    auto& setup = main_->SetupData();
    // Slot 16 is then raised to 3, so the single-phase totals in the data rows can tell X-Y1 apart
    // from the neutral loads.
    for (int slot : {4, 5, 6, 7, 8, 9, 14, 15, 16}) setup.ElectricalPhaseF[slot] = 2;
    setup.ElectricalPhaseF[16] = 3;  // single X-Y
    // Slot 1 of the string array feeds the single-phase description, and slot 2 the three-phase
    // one.
    setup.ElectricalPhaseS[1].Set("Dimmer rack A");
    setup.ElectricalPhaseS[2].Set("Company switch");
    QVERIFY(Open());
    const QStringList boxes = {"EditLoadKVA_XN1",  "EditLoadKVA_YN1", "EditLoadKVA_XY1",
                               "EditDescription1", "EditLoadKVA_XY",  "EditLoadKVA_YZ",
                               "EditLoadKVA_ZX",   "EditLoadKVA_XN",  "EditLoadKVA_YN",
                               "EditLoadKVA_ZN",   "EditDescription3"};
    // Every box of both tabs is recorded before the clear, so a clear that reaches the other tab
    // shows up as a changed box.
    QMap<QString, QString> before;
    for (const QString& box : boxes) before[box] = Text(qPrintable(box));
    ShowTab(tab);
    const bool three = tab == TFormElectricalPhaseLoad::kThreePhaseTab;
    if (command == "Ctrl+Del") {
        // Ctrl+Del is typed into a neutral load box on purpose, to show it clears line-to-line
        // loads too.
        QLineEdit* load = Edit(three ? "EditLoadKVA_ZN" : "EditLoadKVA_YN1");
        load->setFocus(Qt::TabFocusReason);
        QTest::keyClick(load, Qt::Key_Delete, Qt::ControlModifier);
    } else {
        Click(qPrintable(command));
    }
    for (const QString& box : boxes) {
        // Boxes the row names must be empty; every other box must keep its text exactly.
        const QString expected = emptied.contains(box) ? QString() : before[box];
        QVERIFY2(Text(qPrintable(box)) == expected, qPrintable(box + ": " + Text(qPrintable(box))));
    }
    QCOMPARE(Text(three ? "EditTotalLoadKVA" : "EditTotalLoadKVA1"), total);
}

void FormElectricalPhaseLoadTest::keyFiltersKeepBoxesNumeric() {
    QVERIFY(Open());
    ShowTab(TFormElectricalPhaseLoad::kThreePhaseTab);
    // Letters, minus and plus signs are dropped while one decimal point is kept, so the text
    // becomes 12.5. 12.5 kVA at 208 V is ≈ 60.1 A.
    Type("EditLoadKVA_XY", QStringLiteral("1a-2+.5x"));
    QCOMPARE(Text("EditLoadKVA_XY"), QStringLiteral("12.5"));
    QCOMPARE(Text("EditAmpsXY"), QStringLiteral("60.1"));  // recomputed on each key released
    Type("EditVoltagePhasePhase", QStringLiteral("4k8-0"));
    // The same filter on the voltage list keeps only the digits 4, 8 and 0.
    QCOMPARE(Text("EditVoltagePhasePhase"), QStringLiteral("480"));
    QCOMPARE(Text("EditVoltagePhaseNeutral"), QStringLiteral("277.0"));
    Type("EditNumberDevice", QStringLiteral("1x2"));
    QCOMPARE(Text("EditNumberDevice"), QStringLiteral("12"));
    // The working-voltage list is chosen from, never typed into.
    auto* list = Find<QComboBox>(QStringLiteral("ComboBoxWorkingVoltage"));
    list->setFocus();
    // No entry matches these keys, so nothing is selected and the index stays −1.
    QTest::keyClicks(list, QStringLiteral("2771"));
    QCOMPARE(list->currentIndex(), -1);
    QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(list->currentIndex() >= 0);
    // A voltage that is not a number computes with 208 V on the three-phase tab.
    Type("EditVoltagePhasePhase", QStringLiteral("2.0.8"));
    QCOMPARE(Text("EditVoltagePhaseNeutral"), QStringLiteral("120.0"));
}

void FormElectricalPhaseLoadTest::inputsSurviveCloseAndReopen() {
    QVERIFY(Open());
    ShowTab(TFormElectricalPhaseLoad::kSinglePhaseTab);
    Type("EditVoltagePhasePhase1", QStringLiteral("230"));
    Type("EditLoadKVA_XY1", QStringLiteral("4.25"));
    Type("EditNumberDevice1", QStringLiteral("5"));
    Choose("ComboBoxWorkingVoltage1", kPhaseToPhase);
    Type("EditDescription1", QStringLiteral("Dimmer rack A"));
    ShowTab(TFormElectricalPhaseLoad::kThreePhaseTab);
    Type("EditMaxAmpsPhase", QStringLiteral("400"));
    Type("EditLoadKVA_ZN", QStringLiteral("7.5"));
    Type("EditNumberDevice", QStringLiteral("3"));
    Choose("ComboBoxWorkingVoltage", kPhaseToNeutral);
    Type("EditDescription3", QStringLiteral("Company switch, stage left"));
    // Closing writes the inputs of both tabs into the setup record; the checks after it read the
    // record, not the window.
    QVERIFY(window_->close());

    const engine::TQxSetupData& setup = main_->SetupData();
    // Slot 1 keeps 208, because the three-phase voltage was never typed.
    QCOMPARE(setup.ElectricalPhaseF[1], 208.0);
    QCOMPARE(setup.ElectricalPhaseF[2], 400.0);
    QCOMPARE(setup.ElectricalPhaseF[9], 7.5);
    QCOMPARE(setup.ElectricalPhaseF[11], 230.0);
    QCOMPARE(setup.ElectricalPhaseF[16], 4.25);
    QCOMPARE(setup.ElectricalPhaseI[1], 3);
    QCOMPARE(setup.ElectricalPhaseI[2], kPhaseToNeutral);
    QCOMPARE(setup.ElectricalPhaseI[11], 5);
    QCOMPARE(setup.ElectricalPhaseI[12], kPhaseToPhase);
    QCOMPARE(setup.ElectricalPhaseI[22], kPhaseToPhase);
    QCOMPARE(setup.ElectricalPhaseI[23], TFormElectricalPhaseLoad::kThreePhaseTab);
    // Slot 21 keeps a window height, which must be at least the designed client height.
    QVERIFY(setup.ElectricalPhaseI[21] >= TFormElectricalPhaseLoad::kClientHeight);
    QCOMPARE(QString::fromStdString(setup.ElectricalPhaseS[2].Get()),
             QStringLiteral("Company switch, stage left"));

    // Reopening reads the saved record back: tab, counts, choices and texts.
    QVERIFY(Open());
    QCOMPARE(Find<QTabWidget>(QStringLiteral("PageControl1"))->currentIndex(),
             TFormElectricalPhaseLoad::kThreePhaseTab);
    QCOMPARE(Text("EditNumberDevice"), QStringLiteral("3"));
    QCOMPARE(Find<QComboBox>(QStringLiteral("ComboBoxWorkingVoltage"))->currentIndex(),
             kPhaseToNeutral);
    QCOMPARE(Text("ComboBoxWorkingVoltage"), QStringLiteral("120"));
    QCOMPARE(Text("EditMaxAmpsPhase"), QStringLiteral("400"));
    // Derived again from the restored 400 A: 208 × 400 × √3 / 1000 ≈ 144.1.
    QCOMPARE(Text("EditMaxAvailableKVA"), QStringLiteral("144.1"));
    QCOMPARE(Text("EditLoadKVA_ZN"), QStringLiteral("7.5"));
    // 7.5 kVA on Z-N at the 120 V neutral is 62.5 A.
    QCOMPARE(Text("EditAmpsZN"), QStringLiteral("62.5"));
    QCOMPARE(Text("EditDescription3"), QStringLiteral("Company switch, stage left"));
    QCOMPARE(Text("EditVoltagePhasePhase1"), QStringLiteral("230"));
    QCOMPARE(Text("EditNumberDevice1"), QStringLiteral("5"));
    // The single-phase list's phase-phase entry follows the 230 V typed on that tab.
    QCOMPARE(Text("ComboBoxWorkingVoltage1"), QStringLiteral("230"));
    QCOMPARE(Text("EditLoadKVA_XY1"), QStringLiteral("4.25"));
    QCOMPARE(Text("EditDescription1"), QStringLiteral("Dimmer rack A"));
    // Focus goes to the phase-phase voltage box of the tab the window reopens on.
    QVERIFY(Find<QComboBox>(QStringLiteral("EditVoltagePhasePhase"))->hasFocus());
}

// A record whose values are the boxes' own design-time texts changes no box as it is
// restored: the working-voltage choice and the max amps must survive all the same.
void FormElectricalPhaseLoadTest::designTimeRecordKeepsChoiceAndAmps() {
    auto& setup = main_->SetupData();
    for (int slot = 4; slot <= 9; ++slot) setup.ElectricalPhaseF[slot] = 1;
    for (int slot = 14; slot <= 16; ++slot) setup.ElectricalPhaseF[slot] = 12;
    setup.ElectricalPhaseI[2] = kPhaseToNeutral;
    setup.ElectricalPhaseI[12] = setup.ElectricalPhaseI[22] = kPhaseToPhase;
    QVERIFY(Open());
    // Three-phase keeps phase-neutral (120), and single-phase keeps phase-phase (240).
    QCOMPARE(Text("ComboBoxWorkingVoltage"), QStringLiteral("120"));
    QCOMPARE(Text("ComboBoxWorkingVoltage1"), QStringLiteral("240"));
    QCOMPARE(Text("EditMaxAmpsPhase"), QStringLiteral("100"));
    // 208 × 100 × √3 / 1000 ≈ 36.03, shown as 36. Single phase has no √3: 240 × 100 / 1000 = 24.
    QCOMPARE(Text("EditMaxAvailableKVA"), QStringLiteral("36"));
    QCOMPARE(Text("EditMaxAmpsPhase1"), QStringLiteral("100"));
    QCOMPARE(Text("EditMaxAvailableKVA1"), QStringLiteral("24"));
}

void FormElectricalPhaseLoadTest::reportPrintsBothColumnsWithUnits() {
    // The name in slot 2 is printed in the report's footer line checked below.
    main_->SetupData().SetupS[2].Set("Rigging Dept");
    QVERIFY(Open());
    ShowTab(TFormElectricalPhaseLoad::kThreePhaseTab);
    Type("EditLoadKVA_XY", QStringLiteral("10"));
    Type("EditLoadKVA_XN", QStringLiteral("12"));
    Type("EditDescription3", QStringLiteral("Company switch, stage left"));
    ShowTab(TFormElectricalPhaseLoad::kSinglePhaseTab);
    Type("EditLoadKVA_XN1", QStringLiteral("12"));
    Type("EditLoadKVA_YN1", QStringLiteral("6"));
    // Ctrl+P sent to the window starts the printing; PrintedText gives the text of the PDF written
    // into the temporary folder.
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("phase.pdf")), [&] {
        QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    });
    QVERIFY2(!text.isEmpty(), "no preview or no PDF");

    // The columns side by side: each printed line holds the single-phase row and the
    // three-phase row of the same place.
    const auto columns = gui::TFormElectricalPhaseLoadPrint::ColumnRows(
        [this](const QString& name) { return window_->BoxText(name); });
    // Nineteen single-phase rows beside 27 three-phase rows; past row 18, lines hold only the
    // three-phase row.
    QCOMPARE(columns[0].size(), std::size_t(19));
    QCOMPARE(columns[1].size(), std::size_t(27));
    QVERIFY(
        QRegularExpression(QStringLiteral("Single Phase\\s+Three Phases")).match(text).hasMatch());
    for (std::size_t row = 0; row < columns[1].size(); ++row) {
        QString pattern;
        if (row < columns[0].size()) {
            // \s* rather than \s+ between caption and value, because an empty single-phase value,
            // such as its description, leaves the caption followed straight by the next column.
            pattern = QRegularExpression::escape(columns[0][row].first) + "\\s*" +
                      QRegularExpression::escape(columns[0][row].second) + "\\s+";
        }
        pattern += QRegularExpression::escape(columns[1][row].first) + "\\s+" +
                   QRegularExpression::escape(columns[1][row].second);
        QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(pattern));
    }
    // Amps X is 99.9 from 12 kVA X-N plus 48.1 from 10 kVA X-Y, which is 148.0. The three-phase %
    // available is (36.03 − 22) / 36.03 ≈ 38.9 %.
    const QStringList expectedLines = {
        "Description:\\s+Description:\\s+Company switch, stage left",
        "Voltage Phase-Phase:\\s+240 volt\\s+Voltage Phase-Phase:\\s+208 volt",
        "Voltage Phase-Neutral:\\s+120.0 volt\\s+Voltage Phase-Neutral:\\s+120.0 volt",
        "Max. Amps Per Phase:\\s+100 Amps\\s+Max. Amps Per Phase:\\s+100 Amps",
        "Maximum Available KVA:\\s+24 KVA\\s+Maximum Available KVA:\\s+36 KVA",
        "Load KVA X-N:\\s+12 KVA\\s+Load KVA X-N:\\s+12 KVA",
        "Load KVA X-Y:\\s+0 KVA\\s+Load KVA Z-N:\\s+0 KVA",
        "Amps X-N:\\s+100.0 Amps\\s+Load KVA X-Y:\\s+10 KVA",
        "% X:\\s+100.0%\\s+Amps X-Y:\\s+48.1 Amps",
        "Total Load KVA:\\s+18.0 KVA\\s+Amps X:\\s+148.0 Amps",
        "% Available KVA:\\s+25.0%\\s+Amps Y:\\s+48.1 Amps",
        "% Available KVA:\\s+38.9%",
    };
    for (const QString& line : expectedLines) {
        QVERIFY2(QRegularExpression(line).match(text).hasMatch(), qPrintable(line));
    }

    QFile warning(folder_->ResourcesPath() + QStringLiteral("Printphasewarning.txt"));
    QVERIFY(warning.open(QIODevice::ReadOnly));
    // Words 0 to 5 of the file's first line: the report must contain the opening of the warning
    // text.
    const QString firstWords =
        QString::fromUtf8(warning.readLine()).section(QLatin1Char(' '), 0, 5);
    QVERIFY2(text.contains(firstWords), qPrintable(firstWords));
    QVERIFY(text.contains(QStringLiteral("Electrical Phase Load Report")));
    QVERIFY(text.contains(
        QStringLiteral("This report was produce by the Quillux Lite for Rigging Dept")));
    QCOMPARE(text.count(QLatin1Char('\f')), 1);  // one page
}

void FormElectricalPhaseLoadTest::windowAsDesigned() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Phase Load"));
    QCOMPARE(window_->size(), QSize(TFormElectricalPhaseLoad::kClientWidth,
                                    TFormElectricalPhaseLoad::kClientHeight));
    // Equal minimum and maximum sizes fix the window size, so it cannot be resized.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    auto* tabs = Find<QTabWidget>(QStringLiteral("PageControl1"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Single Phase"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Three Phase"));
    QCOMPARE(tabs->currentIndex(), TFormElectricalPhaseLoad::kSinglePhaseTab);
    QVERIFY(Find<QComboBox>(QStringLiteral("EditVoltagePhasePhase1"))->hasFocus());

    auto* voltages = Find<QComboBox>(QStringLiteral("EditVoltagePhasePhase"));
    // The 23 entries are the ones k208Volts and k240Volts index into.
    QCOMPARE(voltages->count(), 23);
    QCOMPARE(voltages->itemText(0), QStringLiteral("100"));
    QCOMPARE(voltages->itemText(22), QStringLiteral("600"));
    QCOMPARE(voltages->toolTip(),
             QStringLiteral("Enter or select the Voltage in between the 2 phases"));
    QCOMPARE(Find(QStringLiteral("EditLoadKVA_ZX"))->toolTip(),
             QStringLiteral("Enter the load in KVA between Phase Z and X"));
    QCOMPARE(Find<QPushButton>(QStringLiteral("ButtonApply1"))->toolTip(),
             QStringLiteral("Press here to Add the device values to the KVA Load entry"));
    QCOMPARE(Find<QComboBox>(QStringLiteral("ComboBoxWorkingVoltage1"))->toolTip(),
             QStringLiteral("Select at which voltage the devices work."));

    for (const char* name : {"EditVoltagePhaseNeutral1", "EditAmpsXY1", "EditAmpsN",
                             "EditTotalLoadKVA", "EditPercentZ"}) {
        QLineEdit* result = Find(QString::fromLatin1(name));
        QVERIFY(result->isReadOnly());
        QCOMPARE(Base(result), kSkyBlue);
        QCOMPARE(result->focusPolicy(), Qt::ClickFocus);  // Tab passes them by
    }
    // Each phase tag appears on both tabs, so every label of that name is checked, not just the
    // first.
    const std::pair<const char*, const char*> tags[] = {
        {"TagX", "black"}, {"TagY", "red"}, {"TagZ", "blue"}, {"TagN", "white"}};
    for (const auto& [name, colour] : tags) {
        const QList<QLabel*> labels = window_->findChildren<QLabel*>(QString::fromLatin1(name));
        QVERIFY(!labels.isEmpty());
        for (const QLabel* tag : labels) {
            QVERIFY2(tag->styleSheet().contains(QStringLiteral("background-color: ") +
                                                QString::fromLatin1(colour)),
                     name);
        }
    }

    // The warning texts are the files' raw lines.
    for (auto [memo, file] :
         {std::pair{"Memo1", "1phasewarning.rtf"}, {"Memo3", "3phasewarning.rtf"}}) {
        // Read from the copied resources, so the memo must match the files shipped with the
        // program.
        QFile source(folder_->ResourcesPath() + QString::fromLatin1(file));
        QVERIFY(source.open(QIODevice::ReadOnly));
        auto* box = Find<QPlainTextEdit>(QString::fromLatin1(memo));
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->toPlainText(), QString::fromUtf8(source.readAll()).trimmed());
    }
    QCOMPARE(Find<QPushButton>(QStringLiteral("Button_Clear_3PH_PH_N"))->text(),
             QStringLiteral("Clear"));
}

// Both tabs at the largest values their boxes take (twenty characters), and the
// figures the program derives from them: each must be readable whole in its box
// and in the report.
void FormElectricalPhaseLoadTest::everyFigureShowsWholeOnScreenAndInTheReport_data() {
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("amps");  // typed, or nothing when the kVA is typed
    QTest::addColumn<QString>("kva");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("devices");
    QTest::addColumn<int>("workingVoltage");
    // Both strings are twenty characters, the longest a box takes; one is the largest value and
    // the other the smallest non-zero one.
    const QString twenty = QStringLiteral("98765432109876543219");
    const QString tiny = QStringLiteral("0.000000000000000001");
    // Typing the amps while the kVA column is empty makes the kVA the derived figure, and the
    // other way round in the next row.
    QTest::newRow("twenty digits everywhere, devices added at phase-phase")
        << twenty << twenty << QString() << twenty << "512" << kPhaseToPhase;
    QTest::newRow("kVA of twenty digits at the smallest voltage")
        << tiny << QString() << twenty << twenty << "512" << kPhaseToNeutral;
    QTest::newRow("smallest amps under the largest loads")
        << twenty << tiny << QString() << twenty << "1" << kPhaseToNeutral;
}

void FormElectricalPhaseLoadTest::everyFigureShowsWholeOnScreenAndInTheReport() {
    QFETCH(QString, volts);
    QFETCH(QString, amps);
    QFETCH(QString, kva);
    QFETCH(QString, load);
    QFETCH(QString, devices);
    QFETCH(int, workingVoltage);
    QVERIFY(Open());
    const QStringList freeText = {"EditDescription1", "EditDescription3"};
    for (int tab :
         {TFormElectricalPhaseLoad::kSinglePhaseTab, TFormElectricalPhaseLoad::kThreePhaseTab}) {
        ShowTab(tab);
        // The single-phase boxes carry the suffix 1, and the three-phase boxes carry none.
        const char* suffix = tab == TFormElectricalPhaseLoad::kThreePhaseTab ? "" : "1";
        const auto name = [suffix](const char* box) { return QByteArray(box) + suffix; };
        Type(name("EditVoltagePhasePhase"), volts);
        const QStringList loads =
            tab == TFormElectricalPhaseLoad::kThreePhaseTab
                ? QStringList{"EditLoadKVA_XY", "EditLoadKVA_YZ", "EditLoadKVA_ZX",
                              "EditLoadKVA_XN", "EditLoadKVA_YN", "EditLoadKVA_ZN"}
                : QStringList{"EditLoadKVA_XN1", "EditLoadKVA_YN1", "EditLoadKVA_XY1"};
        for (const QString& box : loads) {
            Type(qPrintable(box), load);
        }
        // Watts per device is set to the same huge value, so Add below deals out extreme amounts.
        Type(name("EditWattsPerDevice"), load);
        Type(name("EditNumberDevice"), devices);
        Choose(name("ComboBoxWorkingVoltage"), workingVoltage);
        Click(tab == TFormElectricalPhaseLoad::kThreePhaseTab ? "ButtonApply" : "ButtonApply1");
        // Typing only one of amps or kVA lets the other be derived from it.
        if (amps.isEmpty()) {
            Type(name("EditMaxAvailableKVA"), kva);
        } else {
            Type(name("EditMaxAmpsPhase"), amps);
        }
        Type(tab == TFormElectricalPhaseLoad::kThreePhaseTab ? "EditDescription3"
                                                             : "EditDescription1",
             QStringLiteral("Company switch stage left, feeding dimmer racks A to D"));
        // Every box is checked for a cut-off figure, except the two descriptions, which are free
        // text.
        const QStringList cut = CutTexts(*window_, freeText);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
    // Even extreme inputs and Add must raise no message.
    QVERIFY(dialogs_->Messages().isEmpty());

    const QString text = PrintedText(window_, folder_->File(QStringLiteral("large.pdf")), [&] {
        QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    });
    QVERIFY2(!text.isEmpty(), "no preview or no PDF");
    // ColumnRows is given the same box reader as the screen checks, so each printed caption is
    // matched with the value the box actually shows.
    const auto columns = gui::TFormElectricalPhaseLoadPrint::ColumnRows(
        [this](const QString& box) { return window_->BoxText(box); });
    for (const auto& column : columns) {
        for (const auto& [caption, value] : column) {
            // A description wraps within its column: its words follow each other,
            // with the other column's line between them.
            QStringList words;
            for (const QString& word : value.split(u' ')) words << QRegularExpression::escape(word);
            // Words are joined by the shortest run of any characters, so a wrapped description
            // matches even with the other column's text between its lines.
            const QString pattern = QRegularExpression::escape(caption) + "\\s+" +
                                    words.join(QStringLiteral("[\\s\\S]*?"));
            QVERIFY2(QRegularExpression(pattern).match(text).hasMatch(), qPrintable(pattern));
        }
    }
}

// Creates the QApplication the widgets need, then runs every private slot in declaration order.
QTEST_MAIN(FormElectricalPhaseLoadTest)
#include "form_electrical_phase_load_test.moc"
