/*
 * Drives the electrical load list window through its real widgets in a temporary program folder,
 * checking the list table, phase totals, saving and opening, printed reports and the settings the
 * window keeps. Before every test, init builds the folder, the scripted dialog answers, a fixture
 * file and a main window whose setup data starts at single-phase 240 V. After every test, cleanup
 * closes the window and lets its deferred deletion run before the main window goes. Tests open the
 * window through Open and act on it with mouse and key events through small helpers such as Add,
 * ChooseSystem and TypeVoltage. They read results both from the engine table (Table, Cell) and
 * from the grid, labels and total row. Answers to message boxes and file dialogs are set on
 * dialogs_ before the action that asks for them.
 */
#include "gui/electrical/form_electrical_load_list.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "electrical_window_test_support.h"
#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "gui/electrical/form_electrical_load_list_total_row.h"
#include "gui/modules/module_catalog.h"
#include "gui/report/report_text_metrics.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell_test_support.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/integer_spin_box.h"
#include "gui/widgets/table_grid.h"

using namespace quillux;
using namespace quillux::testing;
using engine::MessageAnswer;
using gui::ModuleId;
using gui::TFormElectricalLoadList;
using gui::TFormMain;

namespace {

// The shipped fixtures of these tests, in "FixtureName" order.
constexpr int kFresnel = 0;  // "Fresnel 2kW", 2000 W
// The values are row positions in the fixture browser. They hold only while the browser lists
// fixtures sorted by name, because WriteFixtures writes Par 64 first.
constexpr int kLedWash = 1;  // "LED Wash", 500 W, pf 0.9
constexpr int kPar64 = 2;    // "Par 64", 1000 W
constexpr int kProfile = 3;  // "Profile 750", 750 W

// Writes a quoted, comma-separated fixture file with a header row, CRLF line ends and a trailing
// comma on each line. The Fresnel row leaves its power factor empty. A failed QVERIFY here returns
// from this helper only, though the failure is still recorded against the running test.
void WriteFixtures(const QString& dataFolder) {
    QFile file(dataFolder + QStringLiteral("DataFixture.dbd"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "\"FixtureName\",\"Manufacturer\",\"Watts\",\"Power Factor\",\r\n"
        "\"Par 64\",\"Acme\",\"1000\",\"1\",\r\n"
        "\"Fresnel 2kW\",\"Acme\",\"2000\",,\r\n"
        "\"LED Wash\",\"Brightco\",\"500\",\"0.9\",\r\n"
        "\"Profile 750\",\"Brightco\",\"750\",\"1\",\r\n");
}

}  // namespace

// Each private slot is one test, and Qt Test runs init before it and cleanup after it. A slot
// ending in _data supplies rows, and its namesake runs once per row.
class FormElectricalLoadListTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void addedDevicesAndTotals_data();
    void addedDevicesAndTotals();
    void wattTypedIntoSelectedRowsOrCurrentRow();
    void fieldPassedThroughWritesNothing();
    void selectionSurvivesBulkCommand();
    void popupMenuFollowsTheSystem();
    void saveOpenRoundTrip_data();
    void saveOpenRoundTrip();
    void openAsksToClearFirst();
    void typedVoltageStaysWhenAFileIsAppended();
    void closeQuestion();
    void cancelledClearKeepsTheList();
    void editFieldsShowNoDeviceWithoutRows();
    void usedPhaseFollowsTheVoltDropDown();
    void reportOnSeveralPagesRepeatsTheTotals_data();
    void reportOnSeveralPagesRepeatsTheTotals();
    void reopenRestoresSizeWidthsAndVoltage();
    void fixtureBrowserIsReadOnly();
    void reportShowsLargeFiguresWhole_data();
    void reportShowsLargeFiguresWhole();
    void everyFigureShownWhole_data();
    void everyFigureShownWhole();

private:
    TFormElectricalLoadList* Open();
    template <typename T = QLineEdit>
    T* Find(const QString& name) {
        // Looks a widget up by object name anywhere below the window and yields nullptr when none
        // matches. ClickButton checks for that case, while most other callers use the result
        // directly.
        return window_->findChild<T*>(name);
    }
    template <typename T = QLineEdit>
    T* Find(const char* name) {
        // Lets tests pass string literals. The name is read as Latin-1.
        return Find<T>(QString::fromLatin1(name));
    }
    // The device list and the fixture browser are told apart only by these object names.
    gui::TableGrid* List() { return Find<gui::TableGrid>("ElecL_Grid_List"); }
    gui::TableGrid* Browser() { return Find<gui::TableGrid>("ElecL_Grid_Fixture"); }
    // The engine table behind the list. Tests read stored values from it rather than the grid's
    // formatted text, so a stored "1000" may show on screen as "1000 W".
    engine::Table& Table() { return window_->List().TableElecL(); }
    void ClickButton(const char* name) {
        auto* button = Find<QToolButton>(name);
        // A missing button fails the test with its name as the message and skips the click.
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void ClickRow(gui::TableGrid* grid, int row, Qt::KeyboardModifiers modifiers = {}) {
        // Clicks the centre of the row's first cell in viewport coordinates. Shift extends the
        // selection from the current row, and Ctrl toggles the row into it.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // Chooses a fixture in the browser and a working voltage, then adds it `count` times.
    void Add(int fixture, int workingVoltage, int count = 1) {
        ClickRow(Browser(), fixture);
        // The working voltage is chosen by index, not by text. On the preset single-phase system,
        // index 0 is 240 V and index 1 is 120 V, as addedDevicesAndTotals shows: 1000 W gives 4.17
        // A and 8.33 A.
        Find<QComboBox>("ComboBoxWorkingVoltage")->setCurrentIndex(workingVoltage);
        // A single device uses the plain add button. Any other count goes through the count box
        // and the add-multiple button.
        if (count == 1) {
            ClickButton("ElecL_Add");
            return;
        }
        auto* box = Find<gui::IntegerSpinBox>("EditDeviceCount");
        // Focusing and selecting first makes the typed digits replace the box's current count
        // instead of adding to it.
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::number(count));
        ClickButton("ButtonAddMultiple");
    }
    void ChooseSystem(bool three) {
        // Clicks near the left edge at mid height. true picks three-phase and false single-phase;
        // a radio button that is already checked stays checked.
        auto* radio = Find<QRadioButton>(three ? "RB_ThreePhase" : "RB_SinglePhase");
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    void TypeVoltage(const QString& volts) {
        // Replaces the phase-to-phase voltage in the editable combo box by selecting its line edit
        // and typing. No Tab follows: popupMenuFollowsTheSystem shows the menu texts already
        // follow the typed value, and typedVoltageStaysWhenAFileIsAppended presses Tab itself.
        auto* box = Find<QComboBox>("EditVoltagePhasePhase");
        box->setFocus(Qt::TabFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), volts);
    }
    QString Cell(int row, const char* field) {
        // Looks the field up by name in the record and converts the stored value with the engine's
        // own text conversion, so figures come without units.
        return QString::fromStdString(engine::ValueToText(
            Table().RecordAt(row)[static_cast<std::size_t>(Table().FieldIndex(field))]));
    }
    QList<int> SelectedRows() {
        // Collects the rows that are selected as whole rows. They are sorted because selectedRows
        // gives no fixed order and the tests compare against ascending lists.
        QList<int> rows;
        for (const QModelIndex& index : List()->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QString Total(const char* field) {
        // Reads the footer text under one column of the list from the first total row found. An
        // empty text means no total is shown, as after clearing the list.
        return window_->findChild<gui::LoadListTotalRow*>()->Text(QString::fromLatin1(field));
    }

    // Created first in init and destroyed last in cleanup, after the main window built on its
    // paths.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    // Holds the answers tests set for message boxes and file dialogs, and records every message
    // and file request made.
    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Owns the module registry that creates the load list window.
    std::unique_ptr<TFormMain> main_;
    // Not owned here: the window is created through main_'s modules and deleted by the event loop,
    // and Open's destroyed hook sets this back to nullptr.
    TFormElectricalLoadList* window_ = nullptr;
};

// Builds a fresh environment for every test, so no table, setup value or file carries over from
// the one before.
void FormElectricalLoadListTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    CreateShippedFiles(folder_->DataPath());
    // The fixture file goes into the same data folder before the main window is built on it.
    WriteFixtures(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    // Modules must be registered before any test asks main_ to open one.
    gui::RegisterModules(main_->Modules());
    // Single-phase 240 V, as a technician who used the window before left it.
    main_->SetupData().ElectricalLoadListI[1] = 1;
    main_->SetupData().ElectricalLoadListF[1] = 240;
    // F[1] holds the single-phase voltage and F[2] the three-phase one. popupMenuFollowsTheSystem
    // sees 208 on switching to three-phase, and reopenRestoresSizeWidthsAndVoltage finds 415 in
    // F[2] with 240 kept in F[1].
    main_->SetupData().ElectricalLoadListF[2] = 208;
}

void FormElectricalLoadListTest::cleanup() {
    if (window_ != nullptr) window_->CloseModule(false);
    window_ = nullptr;
    // A closed window is destroyed by the event loop; its fixture browser shows a table of
    // the main window, so it goes first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Order matters: the main window goes before the dialogs and the folder it was built on.
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

// Asks the module registry for the load list window and waits until it is the active window. It
// returns nullptr if either step fails, so QVERIFY(Open()) stops the test there.
TFormElectricalLoadList* FormElectricalLoadListTest::Open() {
    window_ =
        qobject_cast<TFormElectricalLoadList*>(main_->Modules().Open(ModuleId::ElectricalLoadList));
    if (window_ != nullptr) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
        // The hook compares against the pointer this call opened. A window from an earlier Open
        // that is destroyed late therefore cannot clear window_ after a second Open has set it.
        QObject::connect(window_, &QObject::destroyed, window_, [this, opened = window_] {
            if (window_ == opened) window_ = nullptr;
        });
    }
    return window_;
}

// Each row adds two Par 64 devices of 1000 W. At 120 V each draws 1000 / 120 = 8.33 A, so two on
// X-N give 16.7 A on X. At 240 V each draws 4.17 A across X-Y, and the X total is 8.3 A. totalZ is
// checked only in the three-phase row, where the Z label is visible.
void FormElectricalLoadListTest::addedDevicesAndTotals_data() {
    QTest::addColumn<bool>("three");
    QTest::addColumn<int>("workingVoltage");
    QTest::addColumn<QString>("amperage");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<QString>("voltageFooter");
    QTest::addColumn<QString>("totalX");
    QTest::addColumn<QString>("totalZ");
    QTest::newRow("1000 W at 120 V on 240 V split phase") << false << 1 << "8.33"
                                                          << "X-N"
                                                          << "120/240V"
                                                          << "Total Amps X: 16.7 A"
                                                          << "";
    QTest::newRow("1000 W at 240 V") << false << 0 << "4.17"
                                     << "X-Y"
                                     << "120/240V"
                                     << "Total Amps X: 8.3 A"
                                     << "";
    QTest::newRow("three-phase 208 V, neutral device") << true << 1 << "8.33"
                                                       << "X-N"
                                                       << "120/208V"
                                                       << "Total Amps X: 16.7 A"
                                                       << "Total Amps Z: 0 A";
}

void FormElectricalLoadListTest::addedDevicesAndTotals() {
    QFETCH(bool, three);
    QFETCH(int, workingVoltage);
    QFETCH(QString, amperage);
    QFETCH(QString, phase);
    QFETCH(QString, voltageFooter);
    QFETCH(QString, totalX);
    QFETCH(QString, totalZ);
    QVERIFY(Open());
    // Three-phase is chosen before adding, so the working voltage index picks from that system's
    // voltages.
    if (three) ChooseSystem(true);
    Add(kPar64, workingVoltage, 2);
    QCOMPARE(Table().RecordCount(), 2);
    QCOMPARE(Cell(1, "Device Name"), QStringLiteral("Par 64"));
    // Column 3 of the grid is read because the amperage is checked as displayed, with " A"
    // appended and two decimals.
    QCOMPARE(List()->model()->index(1, 3).data().toString(), amperage + QStringLiteral(" A"));
    QCOMPARE(Cell(1, "UsedPhase"), phase);
    QCOMPARE(Total("Device Name"), QStringLiteral("Qty of Device: 2"));
    QCOMPARE(Total("Watts"), QStringLiteral("2000 W"));
    QCOMPARE(Total("Voltage"), voltageFooter);
    QCOMPARE(Find<QLabel>("LabelTotalX")->text(), totalX);
    // The Z total label is shown only on a three-phase system.
    QCOMPARE(Find<QLabel>("LabelTotalZ")->isVisible(), three);
    if (three) QCOMPARE(Find<QLabel>("LabelTotalZ")->text(), totalZ);
    // The edit fields show the current row.
    QCOMPARE(Find("EditDeviceName")->text(), QStringLiteral("Par 64"));
    QCOMPARE(Find("EditWatt")->text(), QStringLiteral("1000"));
    QCOMPARE(Find<QComboBox>("ComboBoxUsedPhase")->currentText(), phase);
}

void FormElectricalLoadListTest::wattTypedIntoSelectedRowsOrCurrentRow() {
    QVERIFY(Open());
    Add(kPar64, 1, 5);  // five 1000 W devices at 120 V
    ClickRow(List(), 1);
    // Shift-click extends the selection from row 1 to row 3.
    ClickRow(List(), 3, Qt::ShiftModifier);
    QCOMPARE(SelectedRows(), (QList<int>{1, 2, 3}));
    Retype(Find("EditWatt"), QStringLiteral("500"));
    QTest::keyClick(Find("EditWatt"), Qt::Key_Return);  // Enter moves on as Tab does
    QCOMPARE(QApplication::focusWidget(), Find("EditVolt"));
    // Rows 1 to 3 now take 500 W, giving 500 / 120 = 4.17 A. The others keep 1000 W and 8.33 A.
    for (int row = 0; row < 5; ++row) {
        const bool selected = row >= 1 && row <= 3;
        QCOMPARE(Cell(row, "Watts"), selected ? QStringLiteral("500") : QStringLiteral("1000"));
        QCOMPARE(List()->model()->index(row, 3).data().toString(),
                 selected ? QStringLiteral("4.17 A") : QStringLiteral("8.33 A"));
    }
    QCOMPARE(SelectedRows(), (QList<int>{1, 2, 3}));
    // The current row stays on the last row clicked, 3, and the selection is not lost by the edit.
    QCOMPARE(Table().CurrentRow(), 3);
    // 2 × 1000 + 3 × 500 = 3500 W.
    QCOMPARE(Total("Watts"), QStringLiteral("3500 W"));

    // Esc clears the selection: the current row alone takes the next value.
    List()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(List(), Qt::Key_Escape);
    QVERIFY(SelectedRows().isEmpty());
    // With nothing selected only current row 3 changes, while rows 2 and 4 keep their earlier
    // values.
    Retype(Find("EditWatt"), QStringLiteral("250"));
    QTest::keyClick(Find("EditWatt"), Qt::Key_Tab);
    QCOMPARE(Cell(3, "Watts"), QStringLiteral("250"));
    QCOMPARE(Cell(2, "Watts"), QStringLiteral("500"));
    QCOMPARE(Cell(4, "Watts"), QStringLiteral("1000"));

    // A power factor the list refuses shows the table's message and changes nothing.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Retype(Find("EditPowerFactor"), QStringLiteral("2"));
    QTest::keyClick(Find("EditPowerFactor"), Qt::Key_Tab);
    QCOMPARE(dialogs_->MessageTexts().value(0),
             QStringLiteral("2 is not a valid value for field 'Power Factor'. The allowed range is "
                            "0.01 to 1"));
    // Row 3 keeps the Par 64's power factor of 1 from the fixture file.
    QCOMPARE(Cell(3, "Power Factor"), QStringLiteral("1"));
}

void FormElectricalLoadListTest::fieldPassedThroughWritesNothing() {
    QVERIFY(Open());
    Add(kPar64, 1);
    Add(kFresnel, 1);
    Add(kLedWash, 1);
    QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);  // "Select All"
    QCOMPARE(SelectedRows(), (QList<int>{0, 1, 2}));
    // Tabbing through the four edit fields with all three rows selected must not copy the current
    // row's values into the others. The rows keep their different names, watts and power factor.
    Find("EditDeviceName")->setFocus(Qt::TabFocusReason);
    for (int field = 0; field < 4; ++field)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(Cell(0, "Device Name"), QStringLiteral("Par 64"));
    QCOMPARE(Cell(1, "Device Name"), QStringLiteral("Fresnel 2kW"));
    QCOMPARE(Cell(2, "Watts"), QStringLiteral("500"));
    QCOMPARE(Cell(2, "Power Factor"), QStringLiteral("0.9"));
    // A name typed is written into every selected row.
    Retype(Find("EditDeviceName"), QStringLiteral("Stage left"));
    // Enter commits as Return does.
    QTest::keyClick(Find("EditDeviceName"), Qt::Key_Enter);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(Cell(row, "Device Name"), QStringLiteral("Stage left"));
}

void FormElectricalLoadListTest::selectionSurvivesBulkCommand() {
    QVERIFY(Open());
    // Twenty devices of 1000 W at 120 V, all on X-N.
    Add(kPar64, 1, 20);
    ClickRow(List(), 5);
    ClickRow(List(), 10, Qt::ShiftModifier);
    // Ctrl-click adds row 14 without dropping the Shift range 5 to 10.
    ClickRow(List(), 14, Qt::ControlModifier);
    const QList<int> chosen = {5, 6, 7, 8, 9, 10, 14};
    QCOMPARE(SelectedRows(), chosen);

    // The pop-up menu of the list, opened with the mouse.
    const QPoint at = List()->visualRect(List()->model()->index(6, 0)).center();
    // The event is sent at the centre of row 6, inside the selection. It is a context-menu event,
    // not a press, so the selection checked below stays as it was.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, List()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(List()->viewport(), &menuEvent);
    auto* popup = Find<QMenu>("PopupMenuList");
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // The menu is only checked to appear; its actions are then triggered directly.
    popup->close();
    Find<QAction>("ChangePhaseYN1")->trigger();
    for (int row = 0; row < 20; ++row)
        QCOMPARE(Cell(row, "UsedPhase"),
                 chosen.contains(row) ? QStringLiteral("Y-N") : QStringLiteral("X-N"));
    QCOMPARE(SelectedRows(), chosen);

    // Switching the chosen rows to the phase-to-phase voltage makes them X-Y. Row 4 is not
    // selected and keeps its 120 V.
    Find<QAction>("ChangeVoltagePhasePhase1")->trigger();
    for (int row : chosen) QCOMPARE(Cell(row, "UsedPhase"), QStringLiteral("X-Y"));
    QCOMPARE(Cell(4, "Voltage"), QStringLiteral("120"));
    QCOMPARE(SelectedRows(), chosen);

    // Balancing reorders the list; the selection follows the same devices.
    Retype(Find("EditWatt"), QStringLiteral("100"));
    // Thirteen rows at 1000 W plus seven at 100 W give 13000 + 700 = 13700 W.
    QTest::keyClick(Find("EditWatt"), Qt::Key_Tab);
    QCOMPARE(SelectedRows(), chosen);
    QCOMPARE(Total("Watts"), QStringLiteral("13700 W"));
}

void FormElectricalLoadListTest::popupMenuFollowsTheSystem() {
    QVERIFY(Open());
    // QAction::isVisible reports the action's own visibility flag, whether or not its menu is on
    // screen.
    auto visible = [&](const char* name) { return Find<QAction>(name)->isVisible(); };
    // With the preset 240 V single-phase system, the menu offers 240 V phase to phase and 120 V to
    // neutral.
    QCOMPARE(Find<QAction>("ChangeVoltagePhasePhase1")->text(),
             QStringLiteral("Change Voltage for 240 volt"));
    QCOMPARE(Find<QAction>("ChangeVoltagePhaseNeutral1")->text(),
             QStringLiteral("Change Voltage for 120 volt"));
    QVERIFY(!visible("ChangePhaseZN1"));
    QVERIFY(!visible("ChangePhaseYZ1"));
    QVERIFY(!visible("ChangePhaseXYZ1"));
    QVERIFY(visible("ChangePhaseXY1"));
    // Column 8 carries a three-phase current and is hidden on single-phase.
    QVERIFY(List()->isColumnHidden(8));
    QCOMPARE(List()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Amp X"));

    ChooseSystem(true);
    // Switching restores the three-phase voltage kept in setup, 208 from init.
    QCOMPARE(Find<QComboBox>("EditVoltagePhasePhase")->currentText(), QStringLiteral("208"));
    QVERIFY(visible("ChangePhaseZN1"));
    QVERIFY(visible("ChangePhaseXYZ1"));
    // 208 V phase to phase gives 208 / √3 ≈ 120 V to neutral, the same label as on single-phase.
    QCOMPARE(Find<QAction>("ChangeVoltagePhaseNeutral1")->text(),
             QStringLiteral("Change Voltage for 120 volt"));
    QVERIFY(!List()->isColumnHidden(8));
    // Its designed width, or what its title needs beside the sort mark.
    QCOMPARE(List()->columnWidth(8),
             std::max(TFormElectricalLoadList::kThreePhaseColumnWidth, List()->TitleWidth(8)));
    QCOMPARE(List()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Amp X-Y"));
    QCOMPARE(List()->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Amp Z-X"));
    QCOMPARE(Find<QComboBox>("ComboBoxUsedPhase")->count(), 7);

    // 400 V phase to phase gives 400 / √3 ≈ 230.9 V, shown as 231 both in the menu and as the
    // neutral working voltage at index 1.
    TypeVoltage(QStringLiteral("400"));
    QCOMPARE(Find<QAction>("ChangeVoltagePhaseNeutral1")->text(),
             QStringLiteral("Change Voltage for 231 volt"));
    QCOMPARE(Find<QComboBox>("ComboBoxWorkingVoltage")->itemText(1), QStringLiteral("231"));
}

void FormElectricalLoadListTest::saveOpenRoundTrip_data() {
    QTest::addColumn<bool>("three");
    QTest::addColumn<QString>("extension");
    // The file extension follows the system: EL1 for single-phase and EL3 for three-phase.
    QTest::newRow("single-phase") << false << "EL1";
    QTest::newRow("three-phase") << true << "EL3";
}

void FormElectricalLoadListTest::saveOpenRoundTrip() {
    QFETCH(bool, three);
    QFETCH(QString, extension);
    QVERIFY(Open());
    ChooseSystem(three);
    // A typed voltage is saved with the list and must come back when the file is opened.
    TypeVoltage(three ? QStringLiteral("400") : QStringLiteral("230"));
    Add(kPar64, 1, 2);
    // LED Wash at index 0 brings a power factor of 0.9 into the round trip.
    Add(kLedWash, 0);
    Add(kProfile, 1);
    Find<QAction>(three ? "ChangePhaseZN1" : "ChangePhaseYN1")->trigger();
    QLineEdit* description = Find("EditReportDescription");
    description->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(description, QStringLiteral("Stage left"));

    const QString path = folder_->File(QStringLiteral("Stage left.") + extension);
    dialogs_->AnswerFile(path);
    // Ctrl+S saves and asks for exactly one file name.
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs_->FileRequests().size(), 1);
    const gui::FileDialogRequest& request = dialogs_->FileRequests()[0].request;
    QCOMPARE(request.title, QStringLiteral("Save Electrical Load List"));
    // The suggested file name comes from the report description typed above, with the current
    // system's extension.
    QCOMPARE(request.initialFileName, QStringLiteral("Stage left.") + extension);
    QCOMPARE(request.defaultExtension, extension);
    QCOMPARE(request.filter, three ? QStringLiteral("Electrical Load List Three-Phases (*.EL3)")
                                   : QStringLiteral("Electrical Load List Single-Phase (*.EL1)"));
    QVERIFY(QFile::exists(path));
    // A successful save clears the modified flag.
    QVERIFY(!window_->List().TableModified());

    QStringList before;
    for (int row = 0; row < Table().RecordCount(); ++row) {
        QStringList values;
        // Each record is flattened to the text of its first 13 fields joined with '|', so the
        // records before and after compare field by field.
        for (int field = 0; field < 13; ++field)
            values << QString::fromStdString(engine::ValueToText(Table().RecordAt(row)[field]));
        before << values.join(QLatin1Char('|'));
    }
    // The neutral total and the X total are kept as one string and compared after reopening.
    const QString totalsBefore = Total("AmpN") + Find<QLabel>("LabelTotalX")->text();

    // Emptied and switched to the other system, then opened again.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    ClickButton("ElecL_ClearList");
    // The opposite system is chosen, so the checks below prove that the file, not the window, sets
    // the system and voltage.
    ChooseSystem(!three);
    dialogs_->AnswerFile(path);
    ClickButton("ElecL_Open");
    // Four records: two Par 64, one LED Wash and one Profile 750.
    QCOMPARE(Table().RecordCount(), 4);
    QStringList after;
    for (int row = 0; row < Table().RecordCount(); ++row) {
        QStringList values;
        for (int field = 0; field < 13; ++field)
            values << QString::fromStdString(engine::ValueToText(Table().RecordAt(row)[field]));
        after << values.join(QLatin1Char('|'));
    }
    QCOMPARE(after, before);
    QCOMPARE(Find<QRadioButton>("RB_ThreePhase")->isChecked(), three);
    QCOMPARE(Find<QComboBox>("EditVoltagePhasePhase")->currentText(),
             three ? QStringLiteral("400") : QStringLiteral("230"));
    QCOMPARE(description->text(), QStringLiteral("Stage left"));
    QCOMPARE(Total("AmpN") + Find<QLabel>("LabelTotalX")->text(), totalsBefore);
    // After the open, the main window remembers the folder the file lies in.
    QCOMPARE(main_->State().FileDir, folder_->Path());
    QVERIFY(!window_->List().TableModified());
}

void FormElectricalLoadListTest::openAsksToClearFirst() {
    QVERIFY(Open());
    // A list file from the test data. Its record count is not fixed here, only compared between
    // the two opens.
    const QString path = QStringLiteral(QUILLUX_TEST_DATA "/loadlist/front_truss.EL3");
    Add(kPar64, 1);
    dialogs_->AnswerFile(path);
    dialogs_->AnswerMessage(MessageAnswer::No);  // keep the device already there
    QTest::keyClick(window_, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("Do you want to clear the current list?")});
    QCOMPARE(dialogs_->FileRequests()[0].request.title,
             QStringLiteral("Open Electrical Load List"));
    // kept counts the Par 64 plus every record of the file. Answering Yes on the next open clears
    // first, so one record fewer results.
    const int kept = Table().RecordCount();
    QVERIFY(kept > 1);
    QCOMPARE(Cell(0, "Device Name"), QStringLiteral("Par 64"));
    // The system comes from the opened file, which is three-phase.
    QVERIFY(Find<QRadioButton>("RB_ThreePhase")->isChecked());

    dialogs_->AnswerFile(path);
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    QTest::keyClick(window_, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(Table().RecordCount(), kept - 1);
}

void FormElectricalLoadListTest::typedVoltageStaysWhenAFileIsAppended() {
    QVERIFY(Open());
    ChooseSystem(true);
    TypeVoltage(QStringLiteral("400"));
    // Tab commits the typed voltage before the device is added, so the device added at index 0 is
    // stored at 400 V.
    QTest::keyClick(Find<QComboBox>("EditVoltagePhasePhase"), Qt::Key_Tab);
    Add(kPar64, 0);
    QCOMPARE(Cell(0, "Voltage"), QStringLiteral("400"));
    // A list saved at 120/208 V appended ("No" keeps the device): the list stays at 400 V.
    dialogs_->AnswerFile(QStringLiteral(QUILLUX_TEST_DATA "/loadlist/front_truss.EL3"));
    dialogs_->AnswerMessage(MessageAnswer::No);
    ClickButton("ElecL_Open");
    QVERIFY(Table().RecordCount() > 1);
    QCOMPARE(Find<QComboBox>("EditVoltagePhasePhase")->currentText(), QStringLiteral("400"));
    QCOMPARE(Cell(0, "Voltage"), QStringLiteral("400"));
    // Both the device's voltage and its stored phase-to-phase voltage stay at 400 after the
    // append.
    QCOMPARE(Cell(0, "VoltagePhasePhase"), QStringLiteral("400"));
}

void FormElectricalLoadListTest::closeQuestion() {
    // Without the question a modified list is discarded without asking.
    main_->SetupData().SetupI[9] = 0;
    QVERIFY(Open());
    Add(kPar64, 1);
    QVERIFY(window_->List().TableModified());
    // close returns true when the window accepted closing.
    QVERIFY(window_->close());
    QVERIFY(dialogs_->Messages().isEmpty());

    // With the question on, each close asks, and answers are used in the order they were set.
    main_->SetupData().SetupI[9] = 1;
    QVERIFY(Open());
    // The list from the window closed above was not kept.
    QCOMPARE(Table().RecordCount(), 0);
    Add(kPar64, 1);
    // Cancel keeps the window open, with the question shown as Yes/No/Cancel.
    dialogs_->AnswerMessage(MessageAnswer::Cancel);
    QVERIFY(!window_->close());
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to save the Electrical Load list?"));
    QCOMPARE(dialogs_->Messages().last().buttons, engine::MessageButtons::YesNoCancel);
    // Yes, then the save dialog cancelled: nothing was saved, so the list stays open.
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    // No file answer makes the save dialog return nothing.
    dialogs_->AnswerFile(std::nullopt);
    QVERIFY(!window_->close());
    QVERIFY(window_ != nullptr);
    // Yes and a file: saved, then closed.
    const QString path = folder_->File(QStringLiteral("kept.EL1"));
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    dialogs_->AnswerFile(path);
    QVERIFY(window_->close());
    QVERIFY(QFile::exists(path));
}

void FormElectricalLoadListTest::cancelledClearKeepsTheList() {
    QVERIFY(Open());
    Add(kPar64, 1, 3);
    QLineEdit* description = Find("EditReportDescription");
    description->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(description, QStringLiteral("FOH"));
    dialogs_->AnswerMessage(MessageAnswer::Cancel);
    // Ctrl+Alt+Delete is the keyboard route to clearing, and Cancel leaves both the rows and the
    // description as they were.
    QTest::keyClick(window_, Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("Are you sure you want to clear the list?")});
    QCOMPARE(Table().RecordCount(), 3);
    QCOMPARE(description->text(), QStringLiteral("FOH"));
    QCOMPARE(Total("Device Name"), QStringLiteral("Qty of Device: 3"));

    // Ok confirms. Clearing also empties the report description and the totals.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    ClickButton("ElecL_ClearList");
    QCOMPARE(Table().RecordCount(), 0);
    QVERIFY(description->text().isEmpty());
    QVERIFY(Total("Watts").isEmpty());
    // On the empty list deleting says so.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    ClickButton("ElecL_DeleteLine");
    QCOMPARE(dialogs_->MessageTexts().last(), QStringLiteral("List already empty"));
}

void FormElectricalLoadListTest::editFieldsShowNoDeviceWithoutRows() {
    QVERIFY(Open());
    // "No device" means empty text fields and no used-phase choice (index -1).
    const auto expectNoDevice = [this] {
        for (const char* field : {"EditDeviceName", "EditWatt", "EditVolt", "EditPowerFactor"})
            QVERIFY2(Find(field)->text().isEmpty(), field);
        QCOMPARE(Find<QComboBox>("ComboBoxUsedPhase")->currentIndex(), -1);
    };
    Add(kPar64, 1, 2);
    QCOMPARE(Find("EditDeviceName")->text(), QStringLiteral("Par 64"));
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    ClickButton("ElecL_ClearList");
    QCOMPARE(Table().RecordCount(), 0);
    expectNoDevice();

    // The last row deleted, by the menu, while the cursor sits in a field.
    Add(kFresnel, 1);
    QCOMPARE(Find("EditDeviceName")->text(), QStringLiteral("Fresnel 2kW"));
    Find("EditWatt")->setFocus(Qt::TabFocusReason);
    // Ctrl+Delete deletes the current row while EditWatt has the focus. With one row, the list
    // becomes empty.
    QTest::keyClick(window_, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Table().RecordCount(), 0);
    expectNoDevice();
    // Leaving the emptied field writes nothing and asks nothing.
    QTest::keyClick(Find("EditWatt"), Qt::Key_Tab);
    // The clear confirmation above is the one message allowed, so leaving the emptied field must
    // add none.
    QVERIFY(dialogs_->MessageTexts().size() <= 1);
    // Adding afterwards works normally and fills the fields again.
    Add(kPar64, 1);
    QCOMPARE(Table().RecordCount(), 1);
    QCOMPARE(Find("EditDeviceName")->text(), QStringLiteral("Par 64"));
}

void FormElectricalLoadListTest::usedPhaseFollowsTheVoltDropDown() {
    QVERIFY(Open());
    ChooseSystem(true);
    Add(kPar64, 1);  // 120 V, neutral device
    ClickRow(List(), 0);
    auto* phase = Find<QComboBox>("ComboBoxUsedPhase");
    QCOMPARE(phase->currentText(), Cell(0, "UsedPhase"));
    const QString before = phase->currentText();
    // The phase-to-phase voltage chosen with the keyboard; the focus stays in the drop-down.
    auto* volt = Find<QComboBox>("ComboBoxVolt");
    volt->setFocus(Qt::TabFocusReason);
    // Home picks the first voltage in the drop-down. The row takes that voltage and a different
    // used phase, and the phase box follows the stored value.
    QTest::keyClick(volt, Qt::Key_Home);
    QCOMPARE(volt->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), volt);
    QCOMPARE(Cell(0, "Voltage"), volt->itemText(0));
    QVERIFY(Cell(0, "UsedPhase") != before);
    QCOMPARE(phase->currentText(), Cell(0, "UsedPhase"));
}

void FormElectricalLoadListTest::reportOnSeveralPagesRepeatsTheTotals_data() {
    QTest::addColumn<bool>("three");
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("footer");
    // Patterns are regular expressions in which \s+ matches the spacing between columns. Sixty Par
    // 64 at 120 V give 60000 W and 60 × 8.33 = 500 A, all on X and the neutral.
    QTest::newRow("single-phase")
        << false
        << "No\\s+Device Name\\s+Watts\\s+Voltage\\s+Amps\\s+Pf\\s+Phase Used\\s+X\\s+Y\\s+N\\n"
        << "1\\s+Par 64\\s+1000 W\\s+120\\s+8.33 A\\s+1\\s+X-N\\s+8.3\\s+8.3\\n"
        << "Qty of Device: 60\\s+60000 W\\s+120/240V\\s+500 A\\s+1-Ph\\s+500 A\\s+A\\s+500 A\\n";
    QTest::newRow("three-phase")
        << true
        << "No\\s+Device Name\\s+Watts\\s+Voltage\\s+Amps\\s+Pf\\s+Phase "
           "Used\\s+X\\s+Y\\s+Z\\s+X-N\\s+"
           "Y-N\\s+Z-N\\s+N\\n"
        << "1\\s+Par 64\\s+1000 W\\s+120\\s+8.33 A\\s+1\\s+X-N\\s+8.3\\s+8.3\\n"
        << "Qty of Device: 60\\s+60000 W\\s+120/208V\\s+500 A\\s+3-Ph\\s+A\\s+A\\s+A\\s+500 "
           "A\\s+A\\s+A\\s+"
           "500 A\\n";
}

void FormElectricalLoadListTest::reportOnSeveralPagesRepeatsTheTotals() {
    QFETCH(bool, three);
    QFETCH(QString, titles);
    QFETCH(QString, firstLine);
    QFETCH(QString, footer);
    // The name here appears in the closing line of every report page, as checked below.
    main_->SetupData().SetupS[2].Set("Lighting Crew");
    QVERIFY(Open());
    ChooseSystem(three);
    // Sixty rows put the report onto at least two pages.
    Add(kPar64, 1, 60);
    QLineEdit* description = Find("EditReportDescription");
    description->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(description, QStringLiteral("Main stage rig"));
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("list.pdf")), [&] {
        QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    });
    QVERIFY2(!text.isEmpty(), "no preview or no PDF");
    // PrintedText runs the print command and returns the printed text, with a form feed between
    // pages.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    for (const QString& page : pages) {
        QVERIFY(page.contains(QStringLiteral("Electrical Load Report")));
        QVERIFY(page.contains(QStringLiteral("Main stage rig")));
        QVERIFY2(QRegularExpression(titles).match(page).hasMatch(), qPrintable(page));
        // Every page repeats the totals footer, not only the last one.
        QVERIFY2(QRegularExpression(footer).match(page).hasMatch(), qPrintable(page.right(700)));
        QVERIFY(page.contains(
            QStringLiteral("This report was produce by the Quillux Lite for Lighting Crew")));
        if (three) {
            QVERIFY(
                QRegularExpression(
                    QStringLiteral("Total Amps X: 500 A\\s+Total Amps Y: 0 A\\s+Total Amps Z: 0 A"))
                    .match(page)
                    .hasMatch());
            // 500 A on X alone: the mean of the lines is 166.7 A, X is 333.3 A above it.
            QVERIFY2(QRegularExpression(
                         QStringLiteral("Phase imbalance: 200.0 %\\s+Total kVA: 60.00\\s+Heat "
                                        "load: 204720 BTU/h \\(60.00 kW\\)"))
                         .match(page)
                         .hasMatch(),
                     qPrintable(page.right(400)));
        }
        // Neither report prints its own title.
        QVERIFY(!page.contains(QStringLiteral("Report 1 Phase")));
    }
    QVERIFY2(QRegularExpression(firstLine).match(pages[0]).hasMatch(), qPrintable(pages[0]));
    // The sixtieth device is listed as well.
    QVERIFY(QRegularExpression(QStringLiteral("\\n\\s*60\\s+Par 64")).match(text).hasMatch());
    // On single-phase, X has 500 A and Y 0 A. Their mean is 250 A and X lies 250 A above it, which
    // is 100 %.
    QCOMPARE(Find<QLabel>("LabelPhaseImbalance")->text(),
             three ? QStringLiteral("Phase imbalance: 200.0 %")
                   : QStringLiteral("Phase imbalance: 100.0 %"));
    QCOMPARE(Find<QLabel>("LabelTotalKVA")->text(), QStringLiteral("Total kVA: 60.00"));
    QCOMPARE(Find<QLabel>("LabelHeatLoad")->text(),
             QStringLiteral("Heat load: 204720 BTU/h (60.00 kW)"));
}

void FormElectricalLoadListTest::reopenRestoresSizeWidthsAndVoltage() {
    QVERIFY(Open());
    ChooseSystem(true);
    TypeVoltage(QStringLiteral("415"));
    Add(kPar64, 1, 2);
    window_->resize(900, 600);
    List()->setColumnWidth(0, 210);
    Find<QCheckBox>("CheckBoxManufacturerFiltering")->setChecked(false);
    // Closing writes the system, voltages and column widths into setup data.
    QVERIFY(window_->close());
    const engine::TQxSetupData& setup = main_->SetupData();
    // I[1] is 2 after three-phase was chosen, against the 1 set in init, and I[31] holds column
    // 0's width.
    QCOMPARE(setup.ElectricalLoadListI[1], 2);
    QCOMPARE(setup.ElectricalLoadListF[2], 415.0);
    QCOMPARE(setup.ElectricalLoadListF[1], 240.0);
    QCOMPARE(setup.ElectricalLoadListI[31], 210);

    QVERIFY(Open());
    QCOMPARE(window_->size(), QSize(900, 600));
    QCOMPARE(List()->columnWidth(0), 210);
    QVERIFY(Find<QRadioButton>("RB_ThreePhase")->isChecked());
    QCOMPARE(Find<QComboBox>("EditVoltagePhasePhase")->currentText(), QStringLiteral("415"));
    // Reopening restores the layout and voltage but starts with an empty, unmodified list.
    QCOMPARE(Table().RecordCount(), 0);
    QVERIFY(!window_->List().TableModified());
    // The single-phase voltage was kept apart.
    ChooseSystem(false);
    QCOMPARE(Find<QComboBox>("EditVoltagePhasePhase")->currentText(), QStringLiteral("240"));
}

void FormElectricalLoadListTest::fixtureBrowserIsReadOnly() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Electrical Load List"));
    // The window opens at its design size and may be made smaller than that.
    QVERIFY2(window_->minimumSizeHint().width() <= TFormElectricalLoadList::kDefaultWindowWidth,
             qPrintable(QString::number(window_->minimumSizeHint().width())));
    QCOMPARE(Browser()->model()->columnCount(), 5);
    ClickRow(Browser(), kLedWash);
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    // A key typed into the browser is refused with a message. The merged fixture table's current
    // record stays the clicked LED Wash.
    QTest::keyClicks(Browser(), QStringLiteral("x"));
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("Use the Fixture Database to edit this record")});
    QCOMPARE(main_->Tables().TableFixtureMerge().AsString("FixtureName"), std::string("LED Wash"));
    // A double click adds the fixture.
    const QRect cell = Browser()->visualRect(Browser()->model()->index(kLedWash, 0));
    // A double click adds the fixture with its own power factor of 0.9.
    QTest::mouseDClick(Browser()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Table().RecordCount(), 1);
    QCOMPARE(Cell(0, "Power Factor"), QStringLiteral("0.9"));
    // The splitter keeps the browser at least 39 pixels high.
    auto* splitter = Find<QSplitter>("Splitter1");
    // Asking for 5 pixels is raised to the browser's minimum height.
    splitter->setSizes({5, 400});
    QVERIFY(splitter->sizes()[0] >= TFormElectricalLoadList::kBrowserMinimumHeight);
    // Every toolbar button must carry an icon.
    for (const char* name :
         {"ElecL_Save", "ElecL_Open", "ElecL_Print", "ElecL_PrintPreview", "ElecL_DeleteLine",
          "ElecL_ClearList", "ElecL_Add", "ButtonAddMultiple", "Button_BalancePhasesPerPhases"}) {
        QVERIFY2(!Find<QToolButton>(name)->icon().isNull(), name);
    }
}

void FormElectricalLoadListTest::reportShowsLargeFiguresWhole_data() {
    QTest::addColumn<bool>("three");
    QTest::newRow("single-phase") << false;
    QTest::newRow("three-phase") << true;
}

void FormElectricalLoadListTest::reportShowsLargeFiguresWhole() {
    QFETCH(bool, three);
    QVERIFY(Open());
    ChooseSystem(three);
    // Six Par 64 at 120 V and three Fresnel 2kW at 240 V, nine rows in all.
    Add(kPar64, 1, 6);
    Add(kFresnel, 0, 3);
    QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
    // Every row gets 9999999999.9 W, so the total is 9 × 9999999999.9 = 89999999999.1 W.
    Retype(Find("EditWatt"), QStringLiteral("9999999999.9"));
    QTest::keyClick(Find("EditWatt"), Qt::Key_Tab);
    Retype(Find("EditDeviceName"), QString(50, QLatin1Char('W')));
    QTest::keyClick(Find("EditDeviceName"), Qt::Key_Tab);
    // All rows go to Y-N first. Then row 8, the last Fresnel, goes alone to the phase-to-phase
    // choice of its system.
    Find<QAction>("ChangePhaseYN1")->trigger();
    ClickRow(List(), 8);
    Find<QAction>(three ? "ChangePhaseXYZ1" : "ChangePhaseXY1")->trigger();

    // The laid-out pages, taken from the preview the print command opens.
    gui::ReportDocument document;
    QTimer look;
    look.setSingleShot(true);
    // The zero-delay single-shot timer fires from the event loop the print command runs. It copies
    // the preview's laid-out document and closes the preview, so the print command can finish.
    QObject::connect(&look, &QTimer::timeout, window_, [&] {
        if (auto* preview = window_->findChild<gui::ReportPreview*>()) {
            document = preview->Document();
            preview->close();
        }
    });
    look.start(0);
    QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(!document.pages.empty());
    QStringList cut;
    QStringList texts;
    for (const gui::ReportPage& page : document.pages) {
        for (const gui::ReportPageItem& item : page.items) {
            if (item.kind != gui::ReportPageItem::Kind::Text || item.text.isEmpty()) continue;
            texts << item.text;
            // Each text is measured in a box 1e6 pt wide so it is not wrapped. It must then fit
            // its own rectangle within 0.01 pt.
            const double needed =
                gui::ReportTextMetrics::Measure(item.font, 1.0e6, item.flags, item.text).width();
            if (needed > item.rect.width() + 0.01) {
                cut << QStringLiteral("%1 needs %2 pt, has %3")
                           .arg(item.text)
                           .arg(needed)
                           .arg(item.rect.width());
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QVERIFY(texts.contains(QStringLiteral("9999999999.9 W")));
    QVERIFY(texts.contains(QString(50, QLatin1Char('W'))));
    QVERIFY(texts.contains(QStringLiteral("89999999999.1 W")));
}

void FormElectricalLoadListTest::everyFigureShownWhole_data() {
    QTest::addColumn<bool>("three");
    QTest::addColumn<QString>("volts");
    QTest::newRow("single-phase") << false << "9999999";
    QTest::newRow("three-phase") << true << "9999999";
}

void FormElectricalLoadListTest::everyFigureShownWhole() {
    QFETCH(bool, three);
    QFETCH(QString, volts);
    QVERIFY(Open());
    ChooseSystem(three);
    // A thousand Fresnel devices at 240 V make the totals run to many digits.
    Add(kFresnel, 0, 1000);
    QCOMPARE(Table().RecordCount(), 1000);
    QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
    Retype(Find("EditWatt"), QStringLiteral("9999999999.9"));
    QTest::keyClick(Find("EditWatt"), Qt::Key_Tab);
    Retype(Find("EditDeviceName"), QString(50, QLatin1Char('W')));
    QTest::keyClick(Find("EditDeviceName"), Qt::Key_Tab);
    QLineEdit* description = Find("EditReportDescription");
    description->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(description, QString(255, QLatin1Char('M')));
    // All selected rows switch to the neutral voltage before the phase-to-phase voltage is
    // retyped.
    Find<QAction>("ChangeVoltagePhaseNeutral1")->trigger();
    TypeVoltage(volts);
    // The largest volts and the smallest power factor used in these tests, together with
    // 9999999999.9 W per row, give the longest figures this test produces.
    Retype(Find("EditVolt"), QStringLiteral("9999999"));
    QTest::keyClick(Find("EditVolt"), Qt::Key_Tab);
    Retype(Find("EditPowerFactor"), QStringLiteral("0.01"));
    QTest::keyClick(Find("EditPowerFactor"), Qt::Key_Tab);
    ClickRow(List(), 0);
    QCOMPARE(Cell(0, "Watts"), QStringLiteral("9999999999.9"));
    QVERIFY(!Find<QLabel>("LabelTotalX")->text().isEmpty());
    // The window is grown to at least its minimum size hint, and the short wait lets the layout
    // settle.
    window_->resize(window_->minimumSizeHint().expandedTo(window_->size()));
    QTest::qWait(20);
    // Totals of this size widen their columns past the window: the list and the fixture
    // table scroll sideways, and every title and total in view shows whole.
    const QStringList wide{QStringLiteral("ElecL_Grid_List"), QStringLiteral("ElecL_Grid_Fixture")};
    // The two edit fields named here hold 50 W's and 255 M's and are passed as exceptions. Every
    // other title and total in view must show whole.
    QStringList cut =
        CutTexts(*window_,
                 {QStringLiteral("EditDeviceName"), QStringLiteral("EditReportDescription")}, wide);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // An ordinary device name shows whole in its box.
    Retype(Find("EditDeviceName"), QStringLiteral("ColorChanger"));
    QTest::keyClick(Find("EditDeviceName"), Qt::Key_Tab);
    // After the device name is set to an ordinary one, only the description remains excepted.
    cut = CutTexts(*window_, {QStringLiteral("EditReportDescription")}, wide);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// QTEST_MAIN creates the application object and runs every test slot in turn.
QTEST_MAIN(FormElectricalLoadListTest)
#include "form_electrical_load_list_test.moc"
