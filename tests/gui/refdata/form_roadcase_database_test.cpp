/*
 * Drives the roadcase database window through the main form's module registry and checks what the
 * user sees and what reaches the engine table, the setup slots and the files written to disk.
 * Before each test, init builds a fresh temporary program folder holding three road cases and no
 * fixtures, a ScriptedDialogs object that answers message and file dialogs as told, and a
 * TFormMain on that folder. Cleanup closes the modules and tears these down in reverse order.
 * Tests open the window with Open, act on it with key clicks, mouse clicks and the Retype and
 * ClickCell helpers, and read results back through the grid model, the table behind Cases and the
 * main form's setup data. Each data-driven test has a _data method whose rows QtTest runs one at a
 * time, with init and cleanup around every row.
 */
#include "gui/refdata/form_roadcase_database.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "gui/modules/module_catalog.h"
#include "gui/rigging/rigging_window_test_support.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/table_grid.h"

using namespace quillux;
using namespace quillux::testing;
using gui::ModuleId;
using gui::TFormMain;
using gui::TFormRoadcaseDatabase;

// QtTest runs each private slot as a test; the helpers under plain private are not slots, so they
// are never run as tests.
class FormRoadcaseDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and before each data row, so no test sees another's edits,
    // files or setup changes.
    void init();
    void cleanup();

    void firstOpeningWithAnAllZeroSetup();
    void unitSwitchChangesOnlyTheLabels_data();
    void unitSwitchChangesOnlyTheLabels();
    void fieldEditsReachTheTableAndTheTruckListAtOnce();
    void recordCommands_data();
    void recordCommands();
    void gridCellCommands_data();
    void gridCellCommands();
    void sortingByTitleChangesTheSavedOrder();
    void columnWidthsAndGeometrySurviveAReopen();
    void exportWritesTheTableAndCancelWritesNothing();
    void editLeftInABoxIsKeptAtClose();
    void reportPrintsTheUnitsChosen_data();
    void reportPrintsTheUnitsChosen();
    void everyFigureShownWhole_data();
    void everyFigureShownWhole();
    void menuEntriesAndShortcuts_data();
    void menuEntriesAndShortcuts();

private:
    TFormRoadcaseDatabase* Open();
    template <typename T>
    T* Find(const char* name) {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    QTableView* Grid() { return Find<QTableView>("DataDBGridRoadCase"); }
    // Reached through the main form rather than the window, so it can still be read after the
    // window is closed, as editLeftInABoxIsKeptAtClose does.
    engine::Table& Cases() { return main_->Tables().TableRoadCase(); }
    // Reads the display text through the grid's model; an index outside the model is invalid, and
    // its data converts to an empty string.
    QString Cell(int row, int column) {
        return Grid()->model()->index(row, column).data().toString();
    }
    // Walks the table's records in the table's own order and reads field 1, the name, so it shows
    // the order that a save writes.
    QStringList Names() {
        QStringList names;
        for (int row = 0; row < Cases().RecordCount(); ++row)
            names << QString::fromStdString(engine::ValueToText(Cases().RecordAt(row)[1]));
        return names;
    }
    // QVERIFY2 only returns from this void helper when it fails, so a missing action does not stop
    // the calling test by itself.
    void Command(const char* name) {
        auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action != nullptr, name);
        action->trigger();
    }

    // Destroyed in reverse order of declaration, so main_ goes before the dialogs and the folder.
    // Cleanup also resets them explicitly, in that same order.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Set only by Open and cleared in cleanup, so it never points at a window from an earlier
    // test.
    TFormRoadcaseDatabase* window_ = nullptr;
};

void FormRoadcaseDatabaseTest::init() {
    // A copy of the resource folder named by QUILLUX_RESOURCES; the test stops here if the copy
    // could not be made.
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    WriteFixtures(folder_->DataPath(), {});
    // Each entry gives number, name, length, width, height and weight. They are written out of
    // name order, so the window must sort them: Cable trunk (RC-03) ends up first and Dimmer rack
    // second.
    WriteRoadCases(folder_->DataPath(), {{"RC-01", "Moving head case", 48, 24, 30, 150},
                                         {"RC-02", "Dimmer rack", 120, 60, 80, 95.5},
                                         {"RC-03", "Cable trunk", 100, 100, 10, 40}});
    // Modules are registered after the main form exists, so the registry they join belongs to this
    // form.
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
}

void FormRoadcaseDatabaseTest::cleanup() {
    // Closes whatever windows the test left open before anything is deleted.
    if (main_) main_->Modules().CloseAll(false);
    // Runs deletions queued with deleteLater now, while main_ and the folder still exist, so
    // nothing deleted later can refer to them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

// Opens the module through the registry, or brings an open one back up, then waits until it is the
// active window. It returns null when the registry yields no roadcase window or the window never
// becomes active, so QVERIFY(Open()) fails the test. Calling it again after another module opens,
// as fieldEditsReachTheTableAndTheTruckListAtOnce does, refreshes window_ and activates it again.
TFormRoadcaseDatabase* FormRoadcaseDatabaseTest::Open() {
    window_ =
        qobject_cast<TFormRoadcaseDatabase*>(main_->Modules().Open(ModuleId::RoadCaseDatabase));
    if (window_ != nullptr) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

// With the default setup, the window opens in metric units, with default column widths, the
// standard column titles and the first case by name loaded into the fields.
void FormRoadcaseDatabaseTest::firstOpeningWithAnAllZeroSetup() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Roadcase Database"));
    // 50 pixels, or what the title needs beside its sort mark.
    auto* grid = qobject_cast<gui::TableGrid*>(Grid());
    // For example, "No" fits well within 50 pixels and gets 50, while a title wider than 50 pixels
    // with its sort mark sets the width itself.
    for (int column = 0; column < TFormRoadcaseDatabase::kColumnCount; ++column)
        QCOMPARE(Grid()->columnWidth(column), std::max(50, grid->TitleWidth(column)));
    QVERIFY(Find<QRadioButton>("UnitMetric")->isChecked());
    QVERIFY(!Find<QRadioButton>("UnitImperial")->isChecked());
    QCOMPARE(Find<QLabel>("LabelLength")->text(), QStringLiteral("Length (cm)"));
    QCOMPARE(Find<QLabel>("LabelWidth")->text(), QStringLiteral(" Width (cm)"));
    QCOMPARE(Find<QLabel>("LabelHeight")->text(), QStringLiteral("Height (cm)"));
    QCOMPARE(Find<QLabel>("LabelWeight")->text(), QStringLiteral(" Weight (kg)"));
    const QStringList titles = {"No", "Name", "Description", "Length", "Width", "Height", "Weight"};
    for (int column = 0; column < titles.size(); ++column)
        QCOMPARE(Grid()->model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
    // The cases are listed by name; the fields show the first.
    QCOMPARE(Names(), (QStringList{"Cable trunk", "Dimmer rack", "Moving head case"}));
    QCOMPARE(Find<QLineEdit>("DBEditName")->text(), QStringLiteral("Cable trunk"));
    QCOMPARE(Find<QLineEdit>("DBEditWeight")->text(), QStringLiteral("40"));
    // The hints are matched by position in the list findChildren returns, so the buttons must come
    // out in navigator order.
    const QStringList hints = {"Begining",         "Previous",        "Next", "End",
                               "Add new roadcase", "Delete roadcase", "Edit", "Refresh"};
    const auto buttons = Find<QWidget>("DBNavigatorRoadCase")->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), hints.size());
    for (int i = 0; i < hints.size(); ++i) QCOMPARE(buttons[i]->toolTip(), hints[i]);
}

// Unit slot values: 0 means centimetres and kilograms, 1 means inches and pounds. Each row starts
// in one unit and clicks the button for the other.
void FormRoadcaseDatabaseTest::unitSwitchChangesOnlyTheLabels_data() {
    QTest::addColumn<int>("storedUnit");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expectedUnit");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("to inch and pounds")
        << 0 << "UnitImperial" << 1
        << QStringList{"Length (inch)", " Width (inch)", "Height (inch)", " Weight (lbs)"};
    QTest::newRow("to centimetres and kilograms")
        << 1 << "UnitMetric" << 0
        << QStringList{"Length (cm)", " Width (cm)", "Height (cm)", " Weight (kg)"};
}

void FormRoadcaseDatabaseTest::unitSwitchChangesOnlyTheLabels() {
    QFETCH(int, storedUnit);
    QFETCH(QString, button);
    QFETCH(int, expectedUnit);
    QFETCH(QStringList, labels);
    // Slot 1 holds the unit and is set before Open, so the window starts in the stored unit.
    main_->SetupData().DatabaseRoadCaseI[1] = storedUnit;
    QVERIFY(Open());
    // Return commits the typed length to the table before the unit changes.
    Retype(Find<QLineEdit>("DBEditLength"), QStringLiteral("120"));
    QTest::keyClick(Find<QLineEdit>("DBEditLength"), Qt::Key_Return);
    QCOMPARE(Cases().AsFloat("Length"), 120.0);
    // After the switch, 120 stays 120 in the table, in the box and in grid column 3. Only the
    // labels change, and no figure is converted.
    QTest::mouseClick(window_->findChild<QRadioButton*>(button), Qt::LeftButton);
    // Written at once, not at close.
    QCOMPARE(main_->SetupData().DatabaseRoadCaseI[1], expectedUnit);
    const char* names[] = {"LabelLength", "LabelWidth", "LabelHeight", "LabelWeight"};
    for (int i = 0; i < 4; ++i) QCOMPARE(Find<QLabel>(names[i])->text(), labels[i]);
    QCOMPARE(Cases().AsFloat("Length"), 120.0);
    QCOMPARE(Find<QLineEdit>("DBEditLength")->text(), QStringLiteral("120"));
    QCOMPARE(Cell(0, 3), QStringLiteral("120"));
}

void FormRoadcaseDatabaseTest::fieldEditsReachTheTableAndTheTruckListAtOnce() {
    QVERIFY(Open());
    auto* truck = main_->Modules().Open(ModuleId::TruckLoadVolume);
    QVERIFY(truck);
    // Opening the truck window took the focus, so the roadcase window is activated again before
    // typing.
    Open();
    Retype(Find<QLineEdit>("DBEditName"), QStringLiteral("Amp rack"));
    Retype(Find<QLineEdit>("DBEditWeight"), QStringLiteral("12.345"));
    // Moving the focus to another box commits both edits.
    Find<QLineEdit>("DBEditNo")->setFocus(Qt::TabFocusReason);
    // The weight is rounded to two decimals as the box leaves the focus.
    QCOMPARE(Find<QLineEdit>("DBEditWeight")->text(), QStringLiteral("12.35"));
    // Renamed, the case moves to its place in the name order, and stays current.
    QCOMPARE(Names(), (QStringList{"Amp rack", "Dimmer rack", "Moving head case"}));
    QCOMPARE(Cases().AsFloat("Weight"), 12.35);
    // The truck window's source grid is expected to show the renamed case in row 0, with the name
    // in column 1 and the weight in column 6, right away and without a save.
    auto* source = truck->findChild<QTableView*>(QStringLiteral("RC_Grid_Source"));
    QCOMPARE(source->model()->index(0, 1).data().toString(), QStringLiteral("Amp rack"));
    QCOMPARE(source->model()->index(0, 6).data().toString(), QStringLiteral("12.35"));
    // Saved with Ctrl+S.
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    QFile file(folder_->File(QStringLiteral("Data/DataRoadCase.dbu")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("\"Amp rack\"")));
}

// Row 1 (Dimmer rack) is current when the key is sent. Ctrl+Insert adds a case with an empty name,
// which sorts first. Ctrl+Delete removes Dimmer rack. Ctrl+D puts a second Dimmer rack beside the
// first.
void FormRoadcaseDatabaseTest::recordCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Ctrl+Insert adds an empty case")
        << int(Qt::Key_Insert) << QStringList{"", "Cable trunk", "Dimmer rack", "Moving head case"};
    QTest::newRow("Ctrl+Delete deletes the current case")
        << int(Qt::Key_Delete) << QStringList{"Cable trunk", "Moving head case"};
    QTest::newRow("Ctrl+D duplicates the current case")
        << int(Qt::Key_D)
        << QStringList{"Cable trunk", "Dimmer rack", "Dimmer rack", "Moving head case"};
}

void FormRoadcaseDatabaseTest::recordCommands() {
    QFETCH(int, key);
    QFETCH(QStringList, names);
    QVERIFY(Open());
    // Clicking row 1 makes Dimmer rack the current record, as the name box confirms.
    ClickCell(Grid(), 1, 1);
    QCOMPARE(Find<QLineEdit>("DBEditName")->text(), QStringLiteral("Dimmer rack"));
    QTest::keyClick(Grid(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(Names(), names);
    QCOMPARE(Grid()->model()->rowCount(), names.size());
    if (key == Qt::Key_D) {
        // Every value goes with the copy.
        for (int row : {1, 2}) {
            QCOMPARE(Cell(row, 0), QStringLiteral("RC-02"));
            QCOMPARE(Cell(row, 4), QStringLiteral("60"));
            QCOMPARE(Cell(row, 6), QStringLiteral("95.5"));
        }
    }
    // No message box appeared for any of the three commands, so deleting asks for no confirmation.
    QVERIFY(dialogs_->MessageTexts().isEmpty());
}

// Column 2 (description) takes the copied name as text. Column 5 (height) refuses it and keeps 80,
// after showing a message that the test answers with Ok.
void FormRoadcaseDatabaseTest::gridCellCommands_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("copy the name into the description") << 2 << QStringLiteral("Dimmer rack");
    QTest::newRow("copy the name into a number refused") << 5 << QStringLiteral("80");
}

void FormRoadcaseDatabaseTest::gridCellCommands() {
    QFETCH(int, column);
    QFETCH(QString, expected);
    QVERIFY(Open());
    ClickCell(Grid(), 1, 1);
    Grid()->setFocus(Qt::TabFocusReason);
    // Copies the current cell, row 1 column 1, which holds "Dimmer rack".
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
    Grid()->setCurrentIndex(Grid()->model()->index(1, column));
    // The answer is queued before the paste, because the refused paste shows a message and waits
    // for a reply.
    if (column == 5) dialogs_->AnswerMessage(engine::MessageAnswer::Ok);
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Cell(1, column), expected);
    // Delete empties the cell, Ctrl+X takes the text along.
    Grid()->setCurrentIndex(Grid()->model()->index(1, 0));
    // Ctrl+X empties the number cell and leaves "RC-02" on the clipboard for the paste further
    // down.
    QTest::keyClick(Grid(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(Cell(1, 0), QString());
    Grid()->setCurrentIndex(Grid()->model()->index(1, 3));
    QTest::keyClick(Grid(), Qt::Key_Delete);
    QCOMPARE(Cell(1, 3), QString());
    // Delete leaves the length null rather than zero. The table's current record follows the
    // grid's row 1.
    QVERIFY(engine::IsNull(Cases().GetValue("Length")));
    Grid()->setCurrentIndex(Grid()->model()->index(1, 0));
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Cell(1, 0), QStringLiteral("RC-02"));
    // Ctrl+A selects every row: all three cases.
    QTest::keyClick(Grid(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Grid()->selectionModel()->selectedRows().size(), 3);
}

void FormRoadcaseDatabaseTest::sortingByTitleChangesTheSavedOrder() {
    QVERIFY(Open());
    QHeaderView* header = Grid()->horizontalHeader();
    // Centre of the weight title (column 6), in viewport coordinates.
    const QPoint weightTitle(header->sectionViewportPosition(6) + header->sectionSize(6) / 2,
                             header->height() / 2);
    // The first click sorts by weight ascending: 40, 95.5 and 150 give the same order as the
    // names. The second click reverses it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, weightTitle);
    QCOMPARE(Names(), (QStringList{"Cable trunk", "Dimmer rack", "Moving head case"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, weightTitle);
    QCOMPARE(Names(), (QStringList{"Moving head case", "Dimmer rack", "Cable trunk"}));
    // The save writes records in the table's new order, which the check reads off the names'
    // positions in the file.
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    QFile file(folder_->File(QStringLiteral("Data/DataRoadCase.dbu")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.indexOf(QStringLiteral("Moving head case")) <
            text.indexOf(QStringLiteral("Cable trunk")));
}

// Setup slots as used here: 6 and 7 hold the normal height and width, 8 and 9 the top and left, 10
// the maximised flag, and 12 the width of grid column 1.
void FormRoadcaseDatabaseTest::columnWidthsAndGeometrySurviveAReopen() {
    QVERIFY(Open());
    Grid()->setColumnWidth(1, 173);
    window_->resize(700, 480);
    window_->move(40, 50);
    QVERIFY(main_->Modules().Close(ModuleId::RoadCaseDatabase));
    auto& stored = main_->SetupData().DatabaseRoadCaseI;
    QCOMPARE(stored[12], 173);
    QCOMPARE(stored[11], 50);
    QCOMPARE(stored[6], 480);
    QCOMPARE(stored[7], 700);
    // The window was closed in its normal state, so the maximised flag is 0.
    QCOMPARE(stored[10], 0);
    QVERIFY(Open());
    QCOMPARE(Grid()->columnWidth(1), 173);
    QCOMPARE(Grid()->columnWidth(0),
             std::max(50, qobject_cast<gui::TableGrid*>(Grid())->TitleWidth(0)));
    QCOMPARE(window_->size(), QSize(700, 480));
    // The slots hold the window's inner area, which the frame goes around.
    const QPoint place = window_->geometry().topLeft();
    // Maximised at close: the normal size stays remembered, the window reopens maximised.
    window_->showMaximized();
    QVERIFY(main_->Modules().Close(ModuleId::RoadCaseDatabase));
    // Closing while maximised sets the flag to 1 and keeps the stored normal size.
    QCOMPARE(stored[10], 1);
    QCOMPARE(stored[6], 480);
    QCOMPARE(stored[7], 700);
    QVERIFY(Open());
    QVERIFY(window_->isMaximized());
    // Closing again while maximised still leaves the normal size untouched.
    QVERIFY(main_->Modules().Close(ModuleId::RoadCaseDatabase));
    QCOMPARE(stored[6], 480);
    QCOMPARE(stored[7], 700);
    // Clears the maximised flag and stores the measured top-left, so the next Open restores the
    // normal window at exactly that point.
    stored[10] = 0;
    stored[8] = place.y();
    stored[9] = place.x();
    QVERIFY(Open());
    QCOMPARE(window_->size(), QSize(700, 480));
    // Reopened in the very place it was: no creeping by the frame.
    QCOMPARE(window_->geometry().topLeft(), place);
    QVERIFY(main_->Modules().Close(ModuleId::RoadCaseDatabase));
    QCOMPARE(stored[8], place.y());
    QCOMPARE(stored[9], place.x());
}

// The first export is cancelled (no file chosen) and must write nothing. The second writes the
// CSV: a quoted header, quoted values, an empty description left as nothing between commas, and
// each line ending in a comma and CRLF.
void FormRoadcaseDatabaseTest::exportWritesTheTableAndCancelWritesNothing() {
    QVERIFY(Open());
    const QString path = folder_->File(QStringLiteral("cases.csv"));
    dialogs_->AnswerFile(std::nullopt);
    QTest::keyClick(window_, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(!QFile::exists(path));
    dialogs_->AnswerFile(path);
    QTest::keyClick(window_, Qt::Key_E, Qt::ControlModifier);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral(
        "\"No\",\"Name\",\"Description\",\"Length\",\"Width\",\"Height\",\"Weight\",\r\n")));
    QVERIFY(text.contains(
        QStringLiteral("\"RC-02\",\"Dimmer rack\",,\"120\",\"60\",\"80\",\"95.5\",\r\n")));
    // The file dialog is asked for CSV files only.
    QCOMPARE(dialogs_->FileRequests().last().request.filter, QStringLiteral("CSV (*.CSV)"));
}

// The description is typed without Return or a focus change, so only closing the window can commit
// it.
void FormRoadcaseDatabaseTest::editLeftInABoxIsKeptAtClose() {
    QVERIFY(Open());
    Retype(Find<QLineEdit>("DBEditDescription"), QStringLiteral("Front of house"));
    QVERIFY(main_->Modules().Close(ModuleId::RoadCaseDatabase));
    QCOMPARE(Cases().AsString("Description"), std::string("Front of house"));
}

// Each row picks a unit button and gives the unit words the report should print for dimensions and
// weight.
void FormRoadcaseDatabaseTest::reportPrintsTheUnitsChosen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dimension");
    QTest::addColumn<QString>("weight");
    QTest::newRow("inch and pounds") << "UnitImperial"
                                     << "Inch"
                                     << "Lbs";
    QTest::newRow("centimetres and kilograms") << "UnitMetric"
                                               << "Cm"
                                               << "Kg";
}

void FormRoadcaseDatabaseTest::reportPrintsTheUnitsChosen() {
    QFETCH(QString, button);
    QFETCH(QString, dimension);
    QFETCH(QString, weight);
    // The name in setup slot 2 is expected in the report's closing sentence.
    main_->SetupData().SetupS[2].Set("Sam Rigger");
    QVERIFY(Open());
    QTest::mouseClick(window_->findChild<QRadioButton*>(button), Qt::LeftButton);
    // PrintedText runs the lambda, which prints with Ctrl+P, against the given PDF path and
    // returns the printed text. The test requires that text to be non-empty.
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("cases.pdf")), [this] {
        QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    });
    QVERIFY2(!text.isEmpty(), "no preview opened");
    for (const QString& expected :
         {QStringLiteral("Roadcase Database"), QStringLiteral("Description"),
          QStringLiteral("This report was produce by the Quillux Lite for Sam Rigger")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // Three dimension units followed by the weight unit, as whole words; for the metric row this
    // matches "Cm Cm Cm Kg" with any spacing.
    const QRegularExpression units(
        QStringLiteral("\\b%1\\s+%1\\s+%1\\s+%2\\b").arg(dimension, weight));
    QVERIFY2(text.contains(units), qPrintable(text));
    // The Dimmer rack row with its figures in column order; the dot in 95.5 is escaped so it
    // matches only a dot.
    const QRegularExpression row(
        QStringLiteral("RC-02\\s+Dimmer rack\\s+120\\s+60\\s+80\\s+95\\.5"));
    QVERIFY2(text.contains(row), qPrintable(text));
    // The report lists the cases in name order, like the table.
    QVERIFY(text.indexOf(QStringLiteral("Cable trunk")) <
            text.indexOf(QStringLiteral("Dimmer rack")));
}

void FormRoadcaseDatabaseTest::everyFigureShownWhole_data() {
    QTest::addColumn<int>("unit");
    QTest::newRow("centimetres and kilograms") << 0;
    QTest::newRow("inch and pounds") << 1;
}

// Fills every box with the largest figures and long runs of the wide letter W, then checks that
// nothing on the window is cut off.
void FormRoadcaseDatabaseTest::everyFigureShownWhole() {
    QFETCH(int, unit);
    main_->SetupData().DatabaseRoadCaseI[1] = unit;
    QVERIFY(Open());
    for (const char* box : {"DBEditLength", "DBEditWidth", "DBEditHeight", "DBEditWeight"}) {
        Retype(Find<QLineEdit>(box), QStringLiteral("99999.99"));
        // Return commits each figure before the next box is typed into.
        QTest::keyClick(Find<QLineEdit>(box), Qt::Key_Return);
    }
    Retype(Find<QLineEdit>("DBEditNo"), QString(20, QChar(u'W')));
    Retype(Find<QLineEdit>("DBEditName"), QString(50, QChar(u'W')));
    Retype(Find<QLineEdit>("DBEditDescription"), QString(50, QChar(u'W')));
    // Moving the focus to the grid commits the last text box.
    Grid()->setFocus(Qt::TabFocusReason);
    for (const char* box : {"DBEditLength", "DBEditWidth", "DBEditHeight", "DBEditWeight"})
        QCOMPARE(Find<QLineEdit>(box)->text(), QStringLiteral("99999.99"));
    // One screenshot is saved per unit row, named by the unit value.
    SaveScreenshot(QStringLiteral("roadcase_database_%1").arg(unit));
    // Anything CutTexts returns for the three text boxes is joined into the failure message, so an
    // empty list passes.
    const QStringList cut =
        CutTexts(*window_, {QStringLiteral("DBEditNo"), QStringLiteral("DBEditName"),
                            QStringLiteral("DBEditDescription")});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

// Rows with an empty QKeySequence expect the action to have no shortcut at all.
void FormRoadcaseDatabaseTest::menuEntriesAndShortcuts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("Save1") << "Save1" << QStringLiteral("&Save")
                           << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("Print2") << "Print2" << QStringLiteral("&Print...")
                            << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Export1") << "Export1" << QStringLiteral("Export...")
                             << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::newRow("Exit1") << "Exit1" << QStringLiteral("&Exit")
                           << QKeySequence(Qt::CTRL | Qt::Key_F12);
    QTest::newRow("AddRecord1") << "AddRecord1" << QStringLiteral("Add Record")
                                << QKeySequence(Qt::CTRL | Qt::Key_Insert);
    QTest::newRow("DeleteRecord1") << "DeleteRecord1" << QStringLiteral("Delete Record")
                                   << QKeySequence(Qt::CTRL | Qt::Key_Delete);
    QTest::newRow("DuplicateCurrentRecord1")
        << "DuplicateCurrentRecord1" << QStringLiteral("Duplicate Current &Record")
        << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("DuplicateRecord1")
        << "DuplicateRecord1" << QStringLiteral("Duplicate Record") << QKeySequence();
    QTest::newRow("DeleteRecord2")
        << "DeleteRecord2" << QStringLiteral("&Delete Record") << QKeySequence();
    QTest::newRow("EntryRefresh1")
        << "EntryRefresh1" << QStringLiteral("&Refresh") << QKeySequence();
    QTest::newRow("EntryPost1") << "EntryPost1" << QStringLiteral("P&ost") << QKeySequence();
    QTest::newRow("EntryPrior1") << "EntryPrior1" << QStringLiteral("&Prior") << QKeySequence();
    QTest::newRow("EntryNext1") << "EntryNext1" << QStringLiteral("&Next") << QKeySequence();
    QTest::newRow("EntryFirst1") << "EntryFirst1" << QStringLiteral("&First") << QKeySequence();
    QTest::newRow("EntryLast1") << "EntryLast1" << QStringLiteral("&Last") << QKeySequence();
}

// Each action is looked up by object name below the open window. Its text, including the &
// mnemonic marks, and its shortcut must match the row exactly.
void FormRoadcaseDatabaseTest::menuEntriesAndShortcuts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QVERIFY(Open());
    auto* action = window_->findChild<QAction*>(name);
    QVERIFY2(action != nullptr, qPrintable(name));
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), shortcut);
}

// Creates the application object and runs every test slot. The moc include follows because the
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(FormRoadcaseDatabaseTest)
#include "form_roadcase_database_test.moc"
