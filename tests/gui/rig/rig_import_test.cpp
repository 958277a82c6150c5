/*
 * Tests the rig (MVR) import and export of the program through its real windows. Each test writes
 * a rig file into a temporary program folder and queues answers for the scripted file and message
 * dialogs, then triggers a menu action. Because that action blocks in the import box's modal loop,
 * a polling timer started beforehand finds the box and drives it with mouse and keyboard input on
 * named widgets. init builds a fresh folder, fixture database and main window for every test, and
 * cleanup tears them down in reverse order after flushing deferred deletes. The checks cover the
 * box's summary, which lists get filled, the replace-or-append question, a damaged rig, a window
 * closed under the box, and an export/import round trip.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/rig/mvr_reader.h"
#include "engine/setup/setup_data.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "gui/dmx/dmx_number_box.h"
#include "gui/dmx/form_dmx_address2.h"
#include "gui/dmx/form_dmx_auto_address.h"
#include "gui/electrical/form_electrical_load_list.h"
#include "gui/modules/module_catalog.h"
#include "gui/rig/form_rig_import.h"
#include "gui/rigging/form_weight_load_list.h"
#include "gui/rigging/rigging_window_test_support.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/table_grid.h"
#include "support/rig_files.h"

using namespace quillux;
using namespace quillux::testing;
using engine::MessageAnswer;
using gui::ModuleId;
using gui::TFormDMXAddress2;
using gui::TFormMain;
using gui::TFormRigImport;

namespace {

// Runs `drive` on the rig import box once it shows its rig (the caller then starts the
// import); a box still open afterwards is cancelled, so a failed check never leaves it waiting.
void WhenRigShows(std::function<void(TFormRigImport*)> drive) {
    // The timer has no parent and deletes itself once it has found the box. It polls every 10 ms
    // and runs inside the modal loop the caller's trigger() enters, which is why it must be
    // started before the menu action.
    auto* poll = new QTimer;
    poll->setInterval(10);
    // Using the timer itself as the context object ties the connection's life to the timer, so the
    // lambda cannot fire after deleteLater has taken effect.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, drive] {
        auto* dialog = qobject_cast<TFormRigImport*>(QApplication::activeModalWidget());
        // Keep waiting until the active modal widget is a visible import box that has finished
        // reading its rig. Driving it earlier would find empty layer and summary lists.
        if (dialog == nullptr || !dialog->isVisible() || dialog->Rig() == nullptr) return;
        // Stop before calling drive, so that a nested event loop inside drive (a message box or a
        // further modal dialog) cannot run this callback a second time.
        poll->stop();
        poll->deleteLater();
        // The guard becomes null if drive closes and destroys the box, so the check below never
        // touches a freed dialog.
        const QPointer<QDialog> box(dialog);
        drive(dialog);
        // Rejecting ends the modal loop, so the caller's trigger() returns even when a QCOMPARE
        // inside drive returned early and left the box open.
        if (!box.isNull() && box->isVisible()) box->reject();
    });
    poll->start();
}

// Runs `drive` on the DMX automation box once it is shown.
void WhenAutoAddressShows(std::function<void(gui::TFormDMXAutoAddress*)> drive) {
    // Same polling pattern as WhenRigShows, but this box has no rig to wait for; being visible and
    // modal is enough.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, drive] {
        auto* dialog = qobject_cast<gui::TFormDMXAutoAddress*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        const QPointer<QDialog> box(dialog);
        drive(dialog);
        if (!box.isNull() && box->isVisible()) box->reject();
    });
    poll->start();
}

// findChild searches every descendant by object name and yields nullptr when no match exists.
// Callers other than Press and TypeNumber dereference the result unchecked.
template <typename T>
T* Child(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// QVERIFY2 here returns only from Press, not from the calling test. The click lands 4 pixels from
// the left edge at mid-height, which stays inside the widget whatever its width.
void Press(QWidget* root, const char* name) {
    auto* button = Child<QAbstractButton>(root, name);
    QVERIFY2(button != nullptr, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// Ticks or clears one layer of the box with the keyboard, as a user does.
void ToggleLayer(TFormRigImport* dialog, int row) {
    // Space on the current item of a checkable list toggles its check state through the item
    // delegate. The list needs focus and a current row first, otherwise the key goes elsewhere.
    auto* layers = Child<QListWidget>(dialog, "ListLayers");
    layers->setFocus(Qt::TabFocusReason);
    layers->setCurrentRow(row);
    QTest::keyClick(layers, Qt::Key_Space);
}

void TypeNumber(QWidget* root, const char* name, const QString& text) {
    auto* box = Child<gui::DmxNumberBox>(root, name);
    QVERIFY2(box != nullptr, name);
    // Ctrl+A selects the text already in the box, so the typed characters replace it. Typing "100"
    // therefore gives 100 rather than appending to a previous value.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

QStringList Items(QListWidget* list) {
    QStringList items;
    // Texts are returned in display order, so comparisons also check how the box sorted the items.
    for (int row = 0; row < list->count(); ++row) items << list->item(row)->text();
    return items;
}

QString Cell(QAbstractItemView* grid, int row, int column) {
    // Reads the display text of the cell. Empty cells and out-of-range indexes both give an empty
    // string, which is how tests check unpatched columns.
    return grid->model()->index(row, column).data().toString();
}

// The fixture database of the tests: the rig's LED panel (9 channels) with the watts and
// weight its GDTF leaves out, and a manufacturer.
void WriteFixtureDatabase(const QString& dataFolder) {
    // Written by init before the main window is built. Each Append/SetValue/Post sequence adds one
    // committed record, and each table is saved into the data folder under the file name given.
    auto fixtures = engine::MakeTable(engine::TableKind::Fixture, "TableFixture");
    fixtures->Append();
    fixtures->SetValue("FixtureName", std::string("Panel"));
    fixtures->SetValue("Manufacturer", std::string("Acme"));
    fixtures->SetValue("Number  of DMX channel", std::int32_t{9});
    fixtures->SetValue("Watts", 150.0);
    fixtures->SetValue("Weight", 8.0);
    fixtures->Post();
    engine::SaveTableToFile(*fixtures, (dataFolder + "DataFixture.dbd").toStdString(),
                            engine::TableFileFormat::Table);
    auto makers = engine::MakeTable(engine::TableKind::Manufacturer, "TableManufacturer");
    makers->Append();
    makers->SetValue("Manufacturer", std::string("Acme"));
    makers->Post();
    engine::SaveTableToFile(*makers, (dataFolder + "DataManufacturer.dbd").toStdString(),
                            engine::TableFileFormat::Table);
}

// A rig of four fixtures of known types, for the round trip: two patched, one unpatched at
// address 0, one overlapping the first.
std::string SmallRig() {
    using namespace test_support;
    // FixtureXml is given uuid, name, GDTF file, mode, fixture id and address. The Spot 575 in
    // Standard 16bit spans 6 channels, so Spot A at 1 covers 1 to 6 and Spot D at 4 overlaps it at
    // 4 to 6. Bar C's address "0" leaves it unpatched.
    const std::string spot = "Acme@Spot 575.gdtf";
    const std::string bar = "Acme@Bar4.gdtf";
    const std::string fixtures =
        FixtureXml("A0000000-0000-0000-0000-000000000001", "Spot A", spot, "Standard 16bit", "1",
                   "1") +
        FixtureXml("B0000000-0000-0000-0000-000000000002", "Spot B", spot, "Basic", "2", "1.20") +
        FixtureXml("C0000000-0000-0000-0000-000000000003", "Bar C", bar, "Mode 1", "3", "0") +
        FixtureXml("D0000000-0000-0000-0000-000000000004", "Spot D", spot, "Standard 16bit", "4",
                   "4");
    // The archive holds the scene with a single layer, plus one GDTF per fixture type, named
    // exactly as the fixtures reference them.
    return Zip({{"GeneralSceneDescription.xml",
                 Scene(Layer("Stage", "L0000000-0000-0000-0000-000000000001", fixtures))},
                {"Acme@Spot 575.gdtf", Gdtf(SpotDescription())},
                {"Acme@Bar4.gdtf", Gdtf(BarDescription())}});
}

}  // namespace

// QTest runs the private slots in declaration order and calls init before and cleanup after each
// one. This gives every test its own folder, dialog script and main window.
class RigImportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void summaryFollowsTheTickedLayers();
    void fillsEveryTickedList();
    void layersAndListChoicesLimitWhatIsFilled();
    void askedAsOpenAsksBeforeReplacingAList();
    void listWindowsOfferTheSameImport_data();
    void listWindowsOfferTheSameImport();
    void damagedRigShowsTheReadersErrorOnly();
    void windowClosedUnderTheBox();
    void roundTripGivesTheNewAddresses();
    void exportWithoutAnImportAsksForTheRig();

private:
    QString WriteRig(const QString& name, const std::string& bytes) {
        // Writes the bytes into the temporary folder and returns the full path, which later
        // appears as LastRigPath and in messages.
        const QString path = folder_->File(name);
        test_support::WriteBytes(path.toStdString(), bytes);
        return path;
    }
    // "Program > Import Rig (MVR)..." of the main window, answering its file dialog.
    void ImportFromMainWindow(const QString& path) {
        // The answer is queued before the trigger because the file dialog is asked synchronously
        // inside the action.
        dialogs_->AnswerFile(path);
        auto* entry = main_->findChild<QAction*>(QStringLiteral("ImportRig1"));
        QVERIFY(entry != nullptr);
        QVERIFY(entry->isEnabled());
        entry->trigger();
    }
    // Imports `path` ticking only the lists named (and every layer).
    void ImportLists(const QString& path, bool dmx, bool load, bool weight) {
        // Each list check box is pressed only when its state differs from the wanted one, so the
        // result does not depend on the box's defaults. The watcher is armed before
        // ImportFromMainWindow blocks in the box.
        WhenRigShows([=](TFormRigImport* dialog) {
            const std::pair<const char*, bool> boxes[] = {{"CheckBoxDmxList", dmx},
                                                          {"CheckBoxLoadList", load},
                                                          {"CheckBoxWeightList", weight}};
            for (const auto& [name, wanted] : boxes) {
                if (Child<QCheckBox>(dialog, name)->isChecked() != wanted) Press(dialog, name);
            }
            Press(dialog, "ButtonImport");
        });
        ImportFromMainWindow(path);
    }
    TFormDMXAddress2* Dmx() {
        // Gives nullptr when the DMX window is not open, or not of this type.
        return qobject_cast<TFormDMXAddress2*>(main_->Modules().Window(ModuleId::DMXAddress));
    }

    // Destroyed by cleanup in reverse order: main window first, then dialogs, then the folder it
    // points into.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
};

void RigImportTest::init() {
    // Each test gets a fresh copy of the resources, so files written by one test never reach the
    // next.
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // Must come before the main window is constructed, since the main window is given this
    // folder's path.
    WriteFixtureDatabase(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
    // Clears DMX dialog results kept in global state, which would otherwise carry over from the
    // previous test.
    gui::DMXDialogResults() = {};
}

void RigImportTest::cleanup() {
    // Deleting pending objects here (self-deleting timers, closed windows and boxes) while the
    // main window still exists avoids them being destroyed after the objects they refer to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

void RigImportTest::summaryFollowsTheTickedLayers() {
    const QString path = WriteRig(QStringLiteral("rig.mvr"), test_support::RigMvr());
    bool checked = false;
    // Everything is checked inside the box, then Cancel is pressed; checked proves the callback
    // actually ran.
    WhenRigShows([&](TFormRigImport* dialog) {
        QCOMPARE(Child<QLabel>(dialog, "LabelRigFile")->text(), QStringLiteral("rig.mvr"));
        QCOMPARE(Items(Child<QListWidget>(dialog, "ListLayers")),
                 (QStringList{"Truss 1 (4)", "Floor (6)"}));
        QCOMPARE(Child<QLabel>(dialog, "LabelCounts")->text(),
                 QStringLiteral("10 fixtures in 2 of 2 layers: 8 patched, 2 unpatched, 2 in patch "
                                "conflicts, 1 past address 512, 4 without power or weight data."));
        auto* types = Child<QTableWidget>(dialog, "GridTypes");
        QCOMPARE(types->rowCount(), 5);
        const QStringList first = {"Spot 575", "Acme", "Standard 16bit", "6", "3"};
        for (int column = 0; column < 5; ++column)
            QCOMPARE(types->item(0, column)->text(), first[column]);
        QCOMPARE(types->item(2, 0)->text(), QStringLiteral("Bar4"));
        QCOMPARE(types->item(2, 4)->text(), QStringLiteral("3"));
        QCOMPARE(Items(Child<QListWidget>(dialog, "ListUnpatched")),
                 (QStringList{"301 Panel D", "203 Bar G"}));
        QCOMPARE(Items(Child<QListWidget>(dialog, "ListConflicts")),
                 (QStringList{"101 Spot A  1.1-1.6  shares addresses",
                              "103 Spot F  1.4-1.9  shares addresses",
                              "105 Spot I  3.509-3.514  runs past 512"}));
        QCOMPARE(Items(Child<QListWidget>(dialog, "ListMissingData")),
                 (QStringList{"Bar4", "Other@Thing"}));  // the panel's data from the database
        auto* tabs = Child<QTabWidget>(dialog, "TabSummary");
        QCOMPARE(tabs->tabText(1), QStringLiteral("Unpatched (2)"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Patch conflicts (3)"));
        // CutTexts reports texts that do not fit their widgets; an empty list means every label
        // and cell shows its whole text.
        const QStringList cut = CutTexts(*dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        // Without the floor: nothing unpatched, no conflict.
        ToggleLayer(dialog, 1);
        QCOMPARE(dialog->Layers(), (engine::RigLayerSelection{true, false}));
        QCOMPARE(Child<QLabel>(dialog, "LabelCounts")->text(),
                 QStringLiteral("4 fixtures in 1 of 2 layers: 4 patched, 0 unpatched, 0 in patch "
                                "conflicts, 0 past address 512, 2 without power or weight data."));
        QCOMPARE(Child<QListWidget>(dialog, "ListUnpatched")->count(), 0);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Unpatched (0)"));
        QVERIFY(Child<QPushButton>(dialog, "ButtonImport")->isEnabled());
        // No layer, or no list: nothing to import.
        ToggleLayer(dialog, 0);
        QVERIFY(!Child<QPushButton>(dialog, "ButtonImport")->isEnabled());
        // Ticking Truss 1 again, then pressing all three list boxes, disables Import once more.
        // This shows all three lists start out ticked.
        ToggleLayer(dialog, 0);
        for (const char* box : {"CheckBoxDmxList", "CheckBoxLoadList", "CheckBoxWeightList"})
            Press(dialog, box);
        QVERIFY(!Child<QPushButton>(dialog, "ButtonImport")->isEnabled());
        Press(dialog, "ButtonCancel");
        checked = true;
    });
    // Returns only after the box has closed.
    ImportFromMainWindow(path);
    QVERIFY(checked);
    // Exactly one open-file request was made, and it starts in the user data folder.
    QCOMPARE(dialogs_->FileRequests().size(), 1);
    const gui::FileDialogRequest& request = dialogs_->FileRequests()[0].request;
    QCOMPARE(request.title, QStringLiteral("Import Rig (MVR)"));
    QCOMPARE(request.initialFolder, main_->State().UserDataDir);
    // Cancelled: no window opened, nothing remembered.
    for (ModuleId id :
         {ModuleId::DMXAddress, ModuleId::ElectricalLoadList, ModuleId::WeightLoadList})
        QVERIFY(!main_->Modules().IsOpen(id));
    // A cancelled import leaves LastRigPath empty.
    QVERIFY(main_->State().LastRigPath.isEmpty());
}

void RigImportTest::fillsEveryTickedList() {
    const QString path = WriteRig(QStringLiteral("rig.mvr"), test_support::RigMvr());
    ImportLists(path, true, true, true);
    // A completed import remembers the rig path; the export in roundTripGivesTheNewAddresses
    // relies on this.
    QCOMPARE(main_->State().LastRigPath, path);

    TFormDMXAddress2* dmx = Dmx();
    QVERIFY(dmx != nullptr);
    QVERIFY(dmx->isVisible());
    QTableView* grid = dmx->ListGrid();
    // Both layers give 10 rows. Patched fixtures come first and the two unpatched ones (301 and
    // 203, as in the box's Unpatched list) come last.
    QCOMPARE(grid->model()->rowCount(), 10);
    const QStringList ids = {"101", "102", "201", "202", "401", "103", "104", "105", "301", "203"};
    for (int row = 0; row < 10; ++row) QCOMPARE(Cell(grid, row, 0), ids[row]);
    // ID, Chn., name, maker, channels, virtual address, port, address, range.
    QCOMPARE(Cell(grid, 2, 2), QStringLiteral("Bar4"));
    QCOMPARE(Cell(grid, 2, 3), QStringLiteral("Acme"));
    QCOMPARE(Cell(grid, 2, 4), QStringLiteral("6"));
    QCOMPARE(Cell(grid, 2, 6), QStringLiteral("2"));
    QCOMPARE(Cell(grid, 2, 7), QStringLiteral("3"));
    QCOMPARE(Cell(grid, 2, 8), QStringLiteral("3 to 8"));
    // Unpatched at the end, ready for Auto Address.
    QCOMPARE(Cell(grid, 8, 6), QString());
    QCOMPARE(Cell(grid, 8, 7), QString());
    QCOMPARE(Cell(grid, 9, 5), QString());
    // An ordinary unsaved list: modified, its recovery copy on its way.
    QVERIFY(dmx->List().TableModified());
    QVERIFY(dmx->IsListModified());
    QVERIFY(dmx->RecoveryPending());

    auto* load = qobject_cast<gui::TFormElectricalLoadList*>(
        main_->Modules().Window(ModuleId::ElectricalLoadList));
    QVERIFY(load != nullptr);
    const engine::Table& devices = load->List().TableElecL();
    // One electrical device per fixture. Watts come from the rig where given, or from the fixture
    // database for the panel (150).
    QCOMPARE(devices.RecordCount(), 10);
    QCOMPARE(std::get<std::string>(devices.ValueAt(0, devices.FieldIndex("Device Name"))),
             std::string("Spot 575"));
    QCOMPARE(std::get<double>(devices.ValueAt(0, devices.FieldIndex("Watts"))), 700.0);
    QCOMPARE(std::get<double>(devices.ValueAt(2, devices.FieldIndex("Watts"))), 4000.0);
    QCOMPARE(std::get<double>(devices.ValueAt(4, devices.FieldIndex("Watts"))), 150.0);
    QVERIFY(load->IsListModified());
    QVERIFY(load->RecoveryPending());

    auto* weight =
        qobject_cast<gui::TFormWeightLoadList*>(main_->Modules().Window(ModuleId::WeightLoadList));
    QVERIFY(weight != nullptr);
    auto* rows = Child<QTableView>(weight, "WeightL_Grid_List");
    // The weight list holds one row per fixture type with a quantity, for example 5 of Spot 575
    // and 3 of Bar4.
    QCOMPARE(rows->model()->rowCount(), 4);
    QCOMPARE(Cell(rows, 0, 0), QStringLiteral("5"));
    QCOMPARE(Cell(rows, 0, 1), QStringLiteral("Spot 575"));
    QCOMPARE(Cell(rows, 1, 0), QStringLiteral("3"));
    QCOMPARE(Cell(rows, 1, 1), QStringLiteral("Bar4"));
    // QTRY_COMPARE retries until the footer shows the text or the timeout passes, because the
    // footers update after the rows arrive.
    QTRY_COMPARE(weight->FooterQuantityText(), QStringLiteral("Qty of Device(s): 10"));
    QTRY_COMPARE(weight->FooterKilogramsText(), QStringLiteral("Total: 120.5 Kg"));
    QVERIFY(weight->IsListModified());
    QVERIFY(weight->RecoveryPending());
    // A successful import shows no message.
    QVERIFY(dialogs_->Messages().isEmpty());
}

void RigImportTest::layersAndListChoicesLimitWhatIsFilled() {
    const QString path = WriteRig(QStringLiteral("rig.mvr"), test_support::RigMvr());
    WhenRigShows([](TFormRigImport* dialog) {
        // Row 0 is Truss 1, so clearing it leaves only the Floor layer with its 6 fixtures.
        ToggleLayer(dialog, 0);  // the floor only
        // These presses untick the load and weight lists, so only the DMX list is filled and the
        // other two windows never open.
        Press(dialog, "CheckBoxLoadList");
        Press(dialog, "CheckBoxWeightList");
        Press(dialog, "ButtonImport");
    });
    ImportFromMainWindow(path);
    QVERIFY(!main_->Modules().IsOpen(ModuleId::ElectricalLoadList));
    QVERIFY(!main_->Modules().IsOpen(ModuleId::WeightLoadList));
    QVERIFY(Dmx() != nullptr);
    QTableView* grid = Dmx()->ListGrid();
    QCOMPARE(grid->model()->rowCount(), 6);
    const QStringList ids = {"401", "103", "104", "105", "301", "203"};
    for (int row = 0; row < 6; ++row) QCOMPARE(Cell(grid, row, 0), ids[row]);
}

void RigImportTest::askedAsOpenAsksBeforeReplacingAList() {
    const QString path = WriteRig(QStringLiteral("rig.mvr"), test_support::RigMvr());
    ImportLists(path, true, false, true);
    QCOMPARE(Dmx()->ListGrid()->model()->rowCount(), 10);
    auto* weight =
        qobject_cast<gui::TFormWeightLoadList*>(main_->Modules().Window(ModuleId::WeightLoadList));
    QCOMPARE(weight->List().TableWeightL().RecordCount(), 4);

    // No keeps the rows and appends the rig (the weight list first, then the DMX list).
    dialogs_->AnswerMessage(MessageAnswer::No);
    dialogs_->AnswerMessage(MessageAnswer::No);
    ImportLists(path, true, false, true);
    QCOMPARE(dialogs_->MessageTexts(), (QStringList{"Do you want to clear the current list?",
                                                    "Do you want to clear the current list?"}));
    // No appends: 10 rows plus 10 gives 20 rows, and 4 weight rows plus 4 gives 8.
    QCOMPARE(Dmx()->ListGrid()->model()->rowCount(), 20);
    QCOMPARE(weight->List().TableWeightL().RecordCount(), 8);

    // Yes replaces them.
    dialogs_->Reset();
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    ImportLists(path, true, false, true);
    QCOMPARE(Dmx()->ListGrid()->model()->rowCount(), 10);
    QCOMPARE(weight->List().TableWeightL().RecordCount(), 4);
    QVERIFY(Dmx()->List().TableModified());
    QVERIFY(weight->IsListModified());
}

void RigImportTest::listWindowsOfferTheSameImport_data() {
    // Module ids are passed as int and cast back to ModuleId in the test.
    QTest::addColumn<int>("module");
    QTest::newRow("DMX") << static_cast<int>(ModuleId::DMXAddress);
    QTest::newRow("load list") << static_cast<int>(ModuleId::ElectricalLoadList);
    QTest::newRow("weight list") << static_cast<int>(ModuleId::WeightLoadList);
}

void RigImportTest::listWindowsOfferTheSameImport() {
    QFETCH(int, module);
    const auto id = static_cast<ModuleId>(module);
    const QString path = WriteRig(QStringLiteral("rig.mvr"), test_support::RigMvr());
    gui::ModuleWindow* window = main_->Modules().Open(id);
    QVERIFY(window != nullptr);
    // The File menu of each list window is found by object name, and the import entry by its text.
    auto* file = window->menuBar()->findChild<QMenu*>(QStringLiteral("File1"));
    QVERIFY(file != nullptr);
    QAction* entry = nullptr;
    for (QAction* action : file->actions())
        if (action->text() == QStringLiteral("Import Rig (MVR)...")) entry = action;
    QVERIFY(entry != nullptr);
    QVERIFY(entry->isEnabled());
    WhenRigShows([](TFormRigImport* dialog) {
        // The box belongs to the window whose menu opened it.
        QVERIFY(dialog->parentWidget() != nullptr);
        Press(dialog, "ButtonImport");
    });
    dialogs_->AnswerFile(path);
    entry->trigger();
    QCOMPARE(dialogs_->FileRequests().size(), 1);
    QCOMPARE(dialogs_->FileRequests()[0].request.title, QStringLiteral("Import Rig (MVR)"));
    // The box's defaults tick every list, so one import from any window fills all three.
    for (ModuleId filled :
         {ModuleId::DMXAddress, ModuleId::ElectricalLoadList, ModuleId::WeightLoadList})
        QVERIFY(main_->Modules().Window(filled)->IsListModified());
}

void RigImportTest::damagedRigShowsTheReadersErrorOnly() {
    // The file holds plain text, so it fails as an archive before any box opens.
    const QString path = WriteRig(QStringLiteral("broken.mvr"), "GeneralSceneDescription");
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    ImportFromMainWindow(path);
    QCOMPARE(dialogs_->Messages().size(), 1);
    const ScriptedDialogs::Message& message = dialogs_->Messages()[0];
    QCOMPARE(message.kind, engine::MessageKind::Error);
    QVERIFY2(message.text.contains(QStringLiteral("broken.mvr")), qPrintable(message.text));
    QVERIFY2(message.text.contains(QStringLiteral("not a readable zip archive")),
             qPrintable(message.text));
    // No modal widget remains and no import box exists: the reader's error message is the only
    // thing shown.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(main_->findChildren<TFormRigImport*>().isEmpty());
    QVERIFY(!main_->Modules().IsOpen(ModuleId::DMXAddress));
    QVERIFY(main_->State().LastRigPath.isEmpty());
}

// The DMX window whose menu opened the box is closed while the box waits (the desktop ending
// the session closes windows without questions): nothing may touch the gone window or box.
void RigImportTest::windowClosedUnderTheBox() {
    const QString path = WriteRig(QStringLiteral("rig.mvr"), test_support::RigMvr());
    auto* dmx = qobject_cast<TFormDMXAddress2*>(main_->Modules().Open(ModuleId::DMXAddress));
    QVERIFY(dmx != nullptr);
    QAction* entry = dmx->findChild<QAction*>(QStringLiteral("ImportRig1"));
    QVERIFY(entry != nullptr);
    bool closed = false;
    WhenRigShows([&](TFormRigImport* dialog) {
        const QPointer<TFormRigImport> box(dialog);
        closed = main_->Modules().Close(ModuleId::DMXAddress, false);
        // Flushing deferred deletes here destroys the closed window now, so the box continues
        // after its window is really gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Import is pressed only if the box survived its window; a closed box is left alone.
        if (!box.isNull() && box->isVisible()) Press(box, "ButtonImport");
    });
    dialogs_->AnswerFile(path);
    entry->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed);
    // Whatever the box still did went into windows that exist.
    if (TFormDMXAddress2* open = Dmx()) QCOMPARE(open->ListGrid()->model()->rowCount(), 10);
    QVERIFY(main_->findChildren<TFormRigImport*>().isEmpty());
}

void RigImportTest::roundTripGivesTheNewAddresses() {
    const QString path = WriteRig(QStringLiteral("small.mvr"), SmallRig());
    ImportLists(path, true, false, false);
    TFormDMXAddress2* dmx = Dmx();
    QVERIFY(dmx != nullptr);
    // The window must be active before keyboard input inside the auto-address box reaches its
    // widgets.
    dmx->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dmx));
    QTableView* grid = dmx->ListGrid();
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(Cell(grid, 3, 0), QStringLiteral("3"));  // the unpatched bar last
    QCOMPARE(Cell(grid, 3, 6), QString());

    // Auto Address of every row from 1.1.
    ClickCell(grid, 0, 0);
    WhenAutoAddressShows([](gui::TFormDMXAutoAddress* dialog) {
        TypeNumber(dialog, "EditAutoAddressStart", QStringLiteral("1"));
        TypeNumber(dialog, "EditAutoAddressPort", QStringLiteral("1"));
        QTest::mouseClick(dialog->findChild<QRadioButton*>("RadioButtonAll"), Qt::LeftButton);
        Press(dialog, "ButtonApply");
    });
    dmx->TimerEnableTimer();
    QTest::mouseClick(dmx->findChild<QPushButton*>("ButtonAutoAddress"), Qt::LeftButton);
    // Rows are Spot A, Spot B, Spot D, then Bar C. Their 6, 3, 6 and 6 channels give starts 1,
    // 1+6=7, 7+3=10 and 10+6=16.
    const QStringList addresses = {"1", "7", "10", "16"};  // 6, 3, 6 and 6 channels
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(Cell(grid, row, 6), QStringLiteral("1"));
        QCOMPARE(Cell(grid, row, 7), addresses[row]);
    }

    // Export: straight into the save dialog, the rig it came from proposed.
    const QString out = folder_->File(QStringLiteral("small patched.mvr"));
    dialogs_->AnswerFile(out);
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    // The rig was imported earlier, so the export goes straight to the save dialog and proposes
    // the imported file's name.
    dmx->findChild<QAction*>(QStringLiteral("ExportRig1"))->trigger();
    QCOMPARE(dialogs_->FileRequests().size(), 2);  // the import's open, the export's save
    const ScriptedDialogs::FileRequest& save = dialogs_->FileRequests()[1];
    QCOMPARE(save.kind, ScriptedDialogs::RequestKind::Save);
    QCOMPARE(save.request.title, QStringLiteral("Export Rig (MVR)"));
    QCOMPARE(save.request.initialFileName, QStringLiteral("small.mvr"));
    QCOMPARE(dialogs_->MessageTexts(),
             (QStringList{"The patch of 4 fixture(s) was written into small patched.mvr."}));
    QCOMPARE(dialogs_->Messages()[0].kind, engine::MessageKind::Information);

    // Importing the written rig gives the list's addresses, without conflict or gap.
    dialogs_->Reset();
    // Answers Yes so the re-import clears the list instead of appending 4 more rows.
    dialogs_->AnswerMessage(MessageAnswer::Yes);  // clear the current list
    bool summarized = false;
    WhenRigShows([&](TFormRigImport* dialog) {
        QCOMPARE(dialog->Summary().unpatched, std::size_t{0});
        QCOMPARE(dialog->Summary().conflicts, std::size_t{0});
        summarized = true;
        Press(dialog, "CheckBoxLoadList");
        Press(dialog, "CheckBoxWeightList");
        Press(dialog, "ButtonImport");
    });
    ImportFromMainWindow(out);
    QVERIFY(summarized);
    QCOMPARE(grid->model()->rowCount(), 4);
    const QStringList ids = {"1", "2", "3", "4"};  // all patched: document order now
    // Fully patched rows now keep document order by id. Fixture 3 (the bar) is at 16 and fixture 4
    // is at 10, as Auto Address gave them.
    const QStringList again = {"1", "7", "16", "10"};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(Cell(grid, row, 0), ids[row]);
        QCOMPARE(Cell(grid, row, 6), QStringLiteral("1"));
        QCOMPARE(Cell(grid, row, 7), again[row]);
    }
    // The original rig is untouched.
    const engine::MvrReadResult original = engine::ReadMvrFile(path.toStdString());
    QVERIFY(original.rig.has_value());
    QVERIFY(!original.rig->fixtures[2].Patched());
}

// With no rig imported in this session, the export first asks for the original rig to open, then
// for where to save.
void RigImportTest::exportWithoutAnImportAsksForTheRig() {
    const QString path = WriteRig(QStringLiteral("small.mvr"), SmallRig());
    auto* dmx = qobject_cast<TFormDMXAddress2*>(main_->Modules().Open(ModuleId::DMXAddress));
    QVERIFY(dmx != nullptr);
    dmx->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dmx));
    // A row typed by hand for fixture 2 at 5.100.
    auto* id = Child<QLineEdit>(dmx, "EditFixtureID");
    id->setFocus(Qt::TabFocusReason);
    QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(id, QStringLiteral("2"));
    TypeNumber(dmx, "EditPort", QStringLiteral("5"));
    TypeNumber(dmx, "EditFixtureAddress", QStringLiteral("100"));
    // Adds a single hand-made row with fixture id 2, port 5 and address 100.
    QTest::mouseClick(Child<QAbstractButton>(dmx, "SpeedButtonAdd"), Qt::LeftButton);
    QCOMPARE(dmx->ListGrid()->model()->rowCount(), 1);

    const QString out = folder_->File(QStringLiteral("out.mvr"));
    dialogs_->AnswerFile(path);
    dialogs_->AnswerFile(out);
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    dmx->findChild<QAction*>(QStringLiteral("ExportRig1"))->trigger();
    QCOMPARE(dialogs_->FileRequests().size(), 2);
    QCOMPARE(dialogs_->FileRequests()[0].kind, ScriptedDialogs::RequestKind::Open);
    QCOMPARE(dialogs_->FileRequests()[0].request.title,
             QStringLiteral("Open the Original Rig (MVR)"));
    QCOMPARE(dialogs_->MessageTexts().size(), 1);
    const QString report = dialogs_->MessageTexts()[0];
    QVERIFY2(
        report.startsWith(QStringLiteral("The patch of 1 fixture(s) was written into out.mvr.")),
        qPrintable(report));
    // Only Spot B (fixture id 2) matches the row; the report counts the other three fixtures as
    // unmatched.
    QVERIFY2(report.contains(QStringLiteral("3 fixture(s) of the rig matched no row")),
             qPrintable(report));

    const engine::MvrReadResult written = engine::ReadMvrFile(out.toStdString());
    QVERIFY(written.rig.has_value());
    // Index 1 is Spot B, now patched at 5.100. Index 0, Spot A, has no row and keeps its address
    // 1.
    QCOMPARE(written.rig->fixtures[1].port, std::optional<int>(5));
    QCOMPARE(written.rig->fixtures[1].address, std::optional<int>(100));
    QCOMPARE(written.rig->fixtures[0].address, std::optional<int>(1));  // kept
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RigImportTest)
#include "rig_import_test.moc"
