/*
 * Drives the DMX address window end to end inside a temporary program folder, working it only
 * through its widgets, which are found by object name. Each test gets a fresh folder seeded with
 * four fixtures, a main window with the modules registered, and scripted answers for message and
 * file dialogs. Modal automation dialogs are handled by a polling timer started before the click
 * that opens them; from inside their event loop it fills their number boxes and presses their
 * buttons. The checks cover address arithmetic across 512-slot ports, DIP-switch labels, and the
 * auto address, auto channel and add-multiple commands with the setup slots they leave behind.
 * They also cover list files and CSV export, closing with unsaved changes, printing, and the
 * universe map's blocks, colours, conflicts and scrolling.
 */
#include "gui/dmx/form_dmx_address2.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "gui/dmx/dip_switch.h"
#include "gui/dmx/dmx_number_box.h"
#include "gui/dmx/dmx_universe_map_view.h"
#include "gui/dmx/form_dmx_auto_address.h"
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
using engine::MessageAnswer;
using gui::DmxNumberBox;
using gui::ModuleId;
using gui::TFormDMXAddress2;
using gui::TFormDMXAutoAddress;
using gui::TFormMain;

namespace {

// One fixture row to seed. channels is the DMX footprint the address arithmetic below relies on;
// dip and offset fill the fixture's UseDipSwitch and DipSwitchOffset fields.
struct DmxFixture {
    const char* name;
    const char* manufacturer;
    int channels;
    bool dip;
    bool offset;
};

// Shipped fixtures of a small rig: two moving lights, a dimmer pack and a DIP-switched
// scroller.
void WriteDmxFixtures(const QString& dataFolder) {
    // The footprints set the numbers checked later: 14 channels (36 fit a port, since 36 × 14 =
    // 504), then 24, 12 and 1. Only the dimmer and the scroller use DIP switches, and only the
    // scroller is offset.
    const DmxFixture rows[] = {
        {"Mac Aura", "Martin", 14, false, false},
        {"Alpha Spot HPE", "Clay Paky", 24, false, false},
        {"DP-12 Dimmer", "ETC", 12, true, false},
        {"Wybron Coloram", "Wybron", 1, true, true},
    };
    // Both tables are built in memory and saved into the data folder. init writes them before it
    // creates TFormMain, so the fixture grid Pick searches lists these four rows.
    auto fixtures = engine::MakeTable(engine::TableKind::Fixture, "TableFixture");
    for (const DmxFixture& row : rows) {
        fixtures->Append();
        fixtures->SetValue("FixtureName", std::string(row.name));
        fixtures->SetValue("Manufacturer", std::string(row.manufacturer));
        fixtures->SetValue("DMXMode", std::string("Standard"));
        fixtures->SetValue("Number  of DMX channel", std::int32_t{row.channels});
        fixtures->SetValue("UseDipSwitch", row.dip);
        fixtures->SetValue("DipSwitchOffset", row.offset);
        fixtures->Post();
    }
    engine::SaveTableToFile(*fixtures, (dataFolder + "DataFixture.dbd").toStdString(),
                            engine::TableFileFormat::Table);
    // One manufacturer row is appended per fixture; the four names all differ, so each appears
    // once.
    auto makers = engine::MakeTable(engine::TableKind::Manufacturer, "TableManufacturer");
    for (const DmxFixture& row : rows) {
        makers->Append();
        makers->SetValue("Manufacturer", std::string(row.manufacturer));
        makers->Post();
    }
    engine::SaveTableToFile(*makers, (dataFolder + "DataManufacturer.dbd").toStdString(),
                            engine::TableFileFormat::Table);
}

// Runs `drive` on the automation dialog once it is shown (the caller then opens it).
void WhenDialogShows(std::function<void(TFormDMXAutoAddress*)> drive) {
    // The timer must start before the click that opens the modal dialog. The dialog's own event
    // loop still delivers timer events, so the poll fires while that click has not yet returned.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, drive] {
        auto* dialog = qobject_cast<TFormDMXAutoAddress*>(QApplication::activeModalWidget());
        // Until a TFormDMXAutoAddress is the active modal widget and visible, the poll just waits
        // for the next 10 ms tick.
        if (dialog == nullptr || !dialog->isVisible()) return;
        // The timer is stopped and queued for deletion before drive runs, so one timer drives only
        // one dialog.
        poll->stop();
        poll->deleteLater();
        drive(dialog);
        // A failed check inside `drive` must not leave the modal box waiting.
        if (dialog->isVisible()) dialog->reject();
    });
    poll->start();
}

void Press(QWidget* dialog, const char* button) {
    // The button is looked up by object name anywhere under the dialog; a missing name fails with
    // that name as the message.
    auto* found = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
    QVERIFY2(found != nullptr, button);
    QTest::mouseClick(found, Qt::LeftButton);
}

// Types into a number box as a user does: focus, select everything, type.
void TypeNumber(QWidget* root, const char* name, const QString& text) {
    auto* box = root->findChild<DmxNumberBox*>(QString::fromLatin1(name));
    QVERIFY2(box != nullptr, name);
    // Focus comes first so the key events reach the box as a user's would. Ctrl+A then selects the
    // old digits, so the typed text replaces them instead of extending them.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

}  // namespace

// Each slot runs between init and cleanup with a new folder, main window and DMX window. window_
// points at the window the module registry opened and is never deleted here.
class FormDMXAddress2Test : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithItsLayout();
    void smallStoredSizeLeavesTheDesignedSize();
    void dipBoxFollowsTheCurrentRow();
    void typedFieldsRunTheEntryRules();
    void applyOnAnEmptyListAddsTheEntry();
    void resetAndApplyNumbersTheChannels();
    void cancelLeavesTheSlots();
    void addMultipleFromAddressZeroAndContinues();
    void autoAddressOfAllKeepsCurrentAndSelection();
    void oneSelectedRowKeepsTheAddressFields();
    void listFileRoundTripThroughTheDialogs();
    void descriptionLeavesTheCurrentRow();
    void closingQuestionKeepsWhatWasNotSaved();
    void printedListHasEveryPageDressed();
    void emptyListStillPrintsItsPage();
    void everyFigureShownWhole();
    void patchedRigAcrossUniverses();
    void universeMapShowsConflictsAndSelectsRows();
    void universeMapReadsLikeAPatch();
    void universeMapFollowsAListThatShrank();
    void printedMapHasTwoPortsToAPage();
    void rowAtAddressZeroShowsWhatItHolds();
    void dialogPagesShownWhole_data();
    void dialogPagesShownWhole();

private:
    TFormDMXAddress2* Open();
    template <typename T>
    T* Find(const char* name) {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    void Click(const char* button) {
        auto* found = Find<QAbstractButton>(button);
        QVERIFY2(found, button);
        // The enabling timer has looked at the selection.
        window_->TimerEnableTimer();
        // A click on a disabled button does nothing, which is why the enabling timer runs just
        // before it.
        QTest::mouseClick(found, Qt::LeftButton);
    }
    QTableView* List() { return Find<QTableView>("DMXGridList"); }
    // Reads the display text of the list model, so values come back as the grid formats them, for
    // example IDs padded to four digits.
    QString Cell(int row, int column) {
        return List()->model()->index(row, column).data().toString();
    }
    // A click on a fixture of the fixture grid, found by its name.
    void Pick(const char* name) {
        QTableView* fixtures = Find<QTableView>("DMXGridFixture");
        // Column 0 holds the fixture name. The first match from the top is clicked, and no match
        // fails the test with the name.
        for (int row = 0; row < fixtures->model()->rowCount(); ++row) {
            if (fixtures->model()->index(row, 0).data().toString() == QLatin1String(name)) {
                ClickCell(fixtures, row, 0);
                return;
            }
        }
        QFAIL(name);
    }
    // Add Multiple through its dialog.
    void AddMultiple(int count, int id, int address, int port);
    // Four universes: 40 Mac Aura from port 1 (36 on port 1, 4 on port 2), 12 dimmers and 6
    // spots on port 3, 20 scrollers on port 4.
    void PatchRig();
    void ShowMapTab() {
        auto* tabs = Find<QTabWidget>("TabListMap");
        // Clicks the centre of tab 1's rectangle in the tab bar, as a user would, instead of
        // setting the index; the compare confirms the switch.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 1);
    }
    void ShowListTab() {
        auto* tabs = Find<QTabWidget>("TabListMap");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        QCOMPARE(tabs->currentIndex(), 0);
    }
    // The texts drawn in the block of the port shown `index`-th.
    QStringList BlockTexts(int index) {
        QStringList texts;
        const gui::DmxUniverseMapView* map = window_->UniverseMapView();
        // Only text primitives are gathered; every other primitive kind in the block is skipped.
        for (const gui::DmxMapPrimitive& item : map->Blocks().at(index).items)
            if (item.kind == gui::DmxMapPrimitive::Kind::Text) texts << item.text;
        return texts;
    }
    // The part of the map the scroll area shows, in the map's coordinates.
    QRect MapInView() {
        auto* scroll = Find<QScrollArea>("ScrollUniverseMap");
        // The vertical scroll value is the top of the shown part; x stays 0 because only vertical
        // scrolling is checked.
        return QRect(QPoint(0, scroll->verticalScrollBar()->value()), scroll->viewport()->size());
    }

    // Created in init and destroyed in cleanup in reverse order: the main window goes before the
    // dialog script and the folder it reads from.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    TFormDMXAddress2* window_ = nullptr;
};

void FormDMXAddress2Test::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // The fixture files must exist before TFormMain is built on this folder.
    WriteDmxFixtures(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
    // Dialog results are process-wide, so they are cleared for each test; otherwise a cancel flag
    // left by an earlier test could satisfy a later check.
    gui::DMXDialogResults() = {};
}

void FormDMXAddress2Test::cleanup() {
    // Objects queued with deleteLater, such as a finished dialog poll, are deleted now, while the
    // main window they may refer to still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormDMXAddress2* FormDMXAddress2Test::Open() {
    // A null result leaves window_ null and makes QVERIFY(Open()) fail.
    window_ = qobject_cast<TFormDMXAddress2*>(main_->Modules().Open(ModuleId::DMXAddress));
    if (window_ != nullptr) {
        window_->activateWindow();
        // Clicks and key events go to real widgets, so a window that never becomes active counts
        // as a failed open.
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

void FormDMXAddress2Test::PatchRig() {
    Pick("Mac Aura");
    AddMultiple(40, 101, 1, 1);
    Pick("DP-12 Dimmer");
    AddMultiple(12, 201, 1, 3);
    Pick("Alpha Spot HPE");
    // Twelve dimmers of 12 channels end at 144, so the spots start at 145 and run to 288 on the
    // same port.
    AddMultiple(6, 401, 145, 3);
    Pick("Wybron Coloram");
    AddMultiple(20, 301, 1, 4);
    // Keeps processing events until the map lists all four ports, up to QTRY's default timeout.
    QTRY_COMPARE(window_->UniverseMapView()->Map().ports.size(), std::size_t{4});
}

void FormDMXAddress2Test::AddMultiple(int count, int id, int address, int port) {
    // The numbers are captured by value because the lambda runs later, inside the dialog loop that
    // the click below starts.
    WhenDialogShows([=](TFormDMXAutoAddress* dialog) {
        TypeNumber(dialog, "EditAddMultiFixtureToAdd", QString::number(count));
        TypeNumber(dialog, "EditAddMultiStartID", QString::number(id));
        TypeNumber(dialog, "EditAddMultiStartAddress", QString::number(address));
        TypeNumber(dialog, "EditAddMultiStartPort", QString::number(port));
        Press(dialog, "ButtonApply");
    });
    // This click opens the dialog; it returns only after drive pressed Apply or the poll rejected
    // the dialog.
    Click("SpeedButtonAddMultiple");
}

void FormDMXAddress2Test::opensWithItsLayout() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX DMX Address Calculator"));
    // Each tool button must carry an icon and exactly this tooltip text.
    const std::pair<const char*, const char*> hints[] = {
        {"SpeedButtonSave", "Save List"},
        {"SpeedButtonOpen", "Open List"},
        {"SpeedButtonPrint", "Print List"},
        {"SpeedButtonPrintPreview", "Print Preview"},
        {"SpeedButtonDeleteLine", "Delete Selected Row"},
        {"SpeedButtonClearList", "Clear List"},
        {"SpeedButtonAdd", "Add current values to the list"},
        {"SpeedButtonAddMultiple", "Press here to add the fixture(s) to the list"},
        {"SpeedButtonApplyLine", "Apply current values to the current reccord"},
    };
    for (const auto& [button, hint] : hints) {
        auto* found = Find<QToolButton>(button);
        QVERIFY2(found != nullptr, button);
        QVERIFY2(!found->icon().isNull(), button);
        QCOMPARE(found->toolTip(), QString::fromLatin1(hint));
    }
    QTableView* fixtures = Find<QTableView>("DMXGridFixture");
    const QStringList fixtureTitles = {"Fixture Name",     "Manufacturer",  "Description",
                                       "DMX Mode",         "Number of Ch.", "Use Dip-Switch",
                                       "Dip-Switch Offset"};
    // The designed width of each fixture column, in the order of the titles above.
    const int fixtureWidths[] = {215, 150, 208, 60, 83, 103, 103};
    for (int column = 0; column < fixtureTitles.size(); ++column) {
        QCOMPARE(fixtures->model()->headerData(column, Qt::Horizontal).toString(),
                 fixtureTitles[column]);
        // The designed width, or more where the title needs it.
        QVERIFY(fixtures->columnWidth(column) >= fixtureWidths[column]);
        QVERIFY(fixtures->columnWidth(column) >=
                fixtures->horizontalHeader()->sectionSizeHint(column));
    }
    const QStringList listTitles = {"ID",
                                    "Chn.",
                                    "Fixture name",
                                    "Manufacturer",
                                    "Number of Ch.",
                                    "Virtual Addr",
                                    "Port",
                                    "Fixture Address",
                                    "Address Range",
                                    "Dip-Switch Offset",
                                    "DIP Switch Setting"};
    for (int column = 0; column < listTitles.size(); ++column) {
        // List titles may wrap onto two lines in the header, so line breaks are compared as
        // spaces.
        QCOMPARE(
            List()->model()->headerData(column, Qt::Horizontal).toString().replace(u'\n', u' '),
            listTitles[column]);
    }
    QCOMPARE(List()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // First showing: address 1 without offset, and no DIP box while the list is empty.
    QCOMPARE(Find<QLineEdit>("EditAddressRange")->text(), QStringLiteral("1 to 1"));
    // The boxes show zero-padded numbers: three digits for the address, five for the virtual
    // address.
    QCOMPARE(Find<DmxNumberBox>("EditFixtureAddress")->text(), QStringLiteral("001"));
    QCOMPARE(Find<DmxNumberBox>("EditVirtualAddress")->text(), QStringLiteral("00001"));
    QVERIFY(!Find<gui::TDipSwitch>("DipSwitch")->isVisible());
    QVERIFY(!Find<QCheckBox>("CheckBoxDipSwitchOffset")->isVisible());
    QVERIFY(!Find<QLabel>("LabelDipSwitch")->isVisible());
    QVERIFY(!Find<QProgressBar>("ProgressBar")->isVisible());
    // Opening the window alone does not mark the list modified.
    QVERIFY(!window_->List().TableModified());
    // Nothing selected: the bulk commands wait for a selection.
    window_->TimerEnableTimer();
    QVERIFY(!Find<QPushButton>("ButtonAutoAddress")->isEnabled());
    QVERIFY(!Find<QPushButton>("ButtonAutoChannel")->isEnabled());
    SaveScreenshot(QStringLiteral("dmx_window_empty"));
}

void FormDMXAddress2Test::smallStoredSizeLeavesTheDesignedSize() {
    auto& remembered = main_->SetupData().DMXI;
    // Slots 6 and 7 are given a remembered size smaller than the layout; the central widget must
    // still come up at the designed 752 by 502.
    remembered[6] = 150;
    remembered[7] = 400;
    QVERIFY(Open());
    QCOMPARE(window_->centralWidget()->size(), QSize(752, 502));
}

void FormDMXAddress2Test::dipBoxFollowsTheCurrentRow() {
    QVERIFY(Open());
    Pick("Wybron Coloram");  // the DIP-switched scroller, offset by default
    QCOMPARE(Find<QLineEdit>("EditFixtureName")->text(), QStringLiteral("Wybron Coloram"));
    // Picking a fixture only fills the entry fields. The DIP box appears once a DIP-switched row
    // is in the list and current.
    QVERIFY(!Find<gui::TDipSwitch>("DipSwitch")->isVisible());
    QVERIFY(Find<QCheckBox>("CheckBoxDipSwitchOffset")->isChecked());
    Click("SpeedButtonAdd");
    QVERIFY(Find<gui::TDipSwitch>("DipSwitch")->isVisible());
    // With offset, the switch value is the address minus one: address 1 gives 0, shown as all
    // switches off.
    QCOMPARE(Find<QLabel>("LabelDipSwitch")->text(), QStringLiteral("1 = All Switches Off"));
    QCOMPARE(Find<gui::TDipSwitch>("DipSwitch")->Value(), 0);
    QCOMPARE(Cell(0, 10), QStringLiteral("1 = All Switches Off"));
    Pick("Mac Aura");  // a moving light without switches
    Click("SpeedButtonAdd");
    // The added Mac Aura becomes current and hides the box; clicking row 0 makes the scroller
    // current again.
    QVERIFY(!Find<gui::TDipSwitch>("DipSwitch")->isVisible());
    ClickCell(List(), 0, 0);
    QVERIFY(Find<gui::TDipSwitch>("DipSwitch")->isVisible());
}

void FormDMXAddress2Test::typedFieldsRunTheEntryRules() {
    QVERIFY(Open());
    TypeNumber(window_, "EditChannelPerFixture", QStringLiteral("24"));
    TypeNumber(window_, "EditFixtureAddress", QStringLiteral("500"));
    // 500 + 23 passes 512: the fixture starts the next port.
    QCOMPARE(Find<DmxNumberBox>("EditPort")->text(), QStringLiteral("002"));
    QCOMPARE(Find<DmxNumberBox>("EditFixtureAddress")->text(), QStringLiteral("001"));
    // The virtual address is (port - 1) × 512 + address: (2 - 1) × 512 + 1 = 513.
    QCOMPARE(Find<DmxNumberBox>("EditVirtualAddress")->text(), QStringLiteral("00513"));
    QCOMPARE(Find<QLineEdit>("EditAddressRange")->text(), QStringLiteral("1 to 24"));
    TypeNumber(window_, "EditVirtualAddress", QStringLiteral("612"));
    // 612 splits back into port 2 and address 612 - 512 = 100. 100 is 64 + 32 + 4, bits 2, 5 and
    // 6, so switches 3, 6 and 7 are on, with no offset.
    QCOMPARE(Find<DmxNumberBox>("EditFixtureAddress")->text(), QStringLiteral("100"));
    QCOMPARE(Find<QLabel>("LabelDipSwitch")->text(), QStringLiteral("100 =Sw 3,6,7, ON"));
    // The arrows step and take the focus.
    auto* port = Find<DmxNumberBox>("EditPort");
    Find<QLineEdit>("EditFixtureID")->setFocus();
    // The click lands 6 pixels inside the right edge near the top, on the stepping arrow, while
    // the focus was on another field.
    QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(port->width() - 6, 4));
    QCOMPARE(port->text(), QStringLiteral("003"));
    // (3 - 1) × 512 + 100 = 1124.
    QCOMPARE(Find<DmxNumberBox>("EditVirtualAddress")->text(), QStringLiteral("01124"));
    // Typing is limited to the box's length.
    TypeNumber(window_, "EditPort", QStringLiteral("1234"));
    // The port box takes three digits, so the fourth typed digit is dropped.
    QCOMPARE(port->text(), QStringLiteral("123"));
}

void FormDMXAddress2Test::applyOnAnEmptyListAddsTheEntry() {
    QVERIFY(Open());
    Retype(Find<QLineEdit>("EditFixtureID"), QStringLiteral("A1"));
    // With no row to apply to, Apply changes adds the entry instead and must raise no message.
    Click("SpeedButtonApplyLine");
    QVERIFY2(dialogs_->Messages().isEmpty(), qPrintable(dialogs_->MessageTexts().join(u'\n')));
    QCOMPARE(List()->model()->rowCount(), 1);
    QCOMPARE(Cell(0, 0), QStringLiteral("A1"));
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("SpeedButtonDeleteLine");
    // Deleting the only row leaves an empty list that is not counted as modified.
    QVERIFY(!window_->List().TableModified());
    Click("SpeedButtonDeleteLine");
    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("List already empty")});
}

void FormDMXAddress2Test::resetAndApplyNumbersTheChannels() {
    QVERIFY(Open());
    // Slots 52 and 53 get nonzero values beforehand, so the check below shows that Reset then
    // Apply stores 1 in every slot from 46 to 55.
    main_->SetupData().DMXI[52] = 100;
    main_->SetupData().DMXI[53] = 7;
    Pick("Mac Aura");
    // Every added row takes channel 9 from the entry field.
    TypeNumber(window_, "EditChannel", QStringLiteral("9"));
    for (int i = 0; i < 5; ++i) Click("SpeedButtonAdd");
    // Rows 2 to 4 selected, row 3 current.
    ClickCell(List(), 1, 0);
    // A shift-click from row 1 to row 3 selects rows 1 to 3 and makes row 3 current.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      List()->visualRect(List()->model()->index(3, 0)).center());
    const auto current = window_->List().TableDMX().CurrentId();
    WhenDialogShows([](TFormDMXAutoAddress* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Auto Channel"));
        QVERIFY(dialog->findChild<QRadioButton*>("RadioButtonSelected")->isChecked());
        Press(dialog, "ButtonReset");
        Press(dialog, "ButtonApply");
    });
    Click("ButtonAutoChannel");
    // The dialog opened on its Selected choice, so only rows 1 to 3 are renumbered 1, 2 and 3;
    // rows 0 and 4 keep 9.
    QCOMPARE(Cell(0, 1), QStringLiteral("9"));
    QCOMPARE(Cell(1, 1), QStringLiteral("1"));
    QCOMPARE(Cell(2, 1), QStringLiteral("2"));
    QCOMPARE(Cell(3, 1), QStringLiteral("3"));
    QCOMPARE(Cell(4, 1), QStringLiteral("9"));
    for (int slot = 46; slot <= 55; ++slot) QCOMPARE(int(main_->SetupData().DMXI[slot]), 1);
    // The selection and the current row survive the command.
    QCOMPARE(window_->ListGrid()->selectedRecordIds().size(), std::size_t{3});
    QCOMPARE(window_->List().TableDMX().CurrentId(), current);
    QVERIFY(!Find<QProgressBar>("ProgressBar")->isVisible());
}

void FormDMXAddress2Test::cancelLeavesTheSlots() {
    QVERIFY(Open());
    // The value in slot 50 feeds the dialog's start box, where it shows as 017.
    main_->SetupData().DMXI[50] = 17;
    main_->SetupData().DMXI[51] = 3;
    Click("SpeedButtonAdd");
    ClickCell(List(), 0, 0);
    WhenDialogShows([](TFormDMXAutoAddress* dialog) {
        // The dialog has one fixed size on every page.
        QCOMPARE(dialog->size(), QSize(201, 181));
        QCOMPARE(dialog->findChild<DmxNumberBox*>("EditAutoAddressStart")->text(),
                 QStringLiteral("017"));
        TypeNumber(dialog, "EditAutoAddressStart", QStringLiteral("200"));
        Press(dialog, "ButtonCancel");
    });
    Click("ButtonAutoAddress");
    // Cancel neither stores the typed 200 back into slot 50 nor moves row 0 from address 1, and it
    // sets the process-wide cancel flag.
    QCOMPARE(int(main_->SetupData().DMXI[50]), 17);
    QCOMPARE(Cell(0, 7), QStringLiteral("1"));
    QVERIFY(gui::DMXDialogResults().CancelAutoAddress);
    // Esc (the window system's close) counts as Cancel too.
    WhenDialogShows([](TFormDMXAutoAddress* dialog) {
        TypeNumber(dialog, "EditAutoAddressStart", QStringLiteral("300"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Click("ButtonAutoAddress");
    QCOMPARE(int(main_->SetupData().DMXI[50]), 17);
    QCOMPARE(Cell(0, 7), QStringLiteral("1"));
}

void FormDMXAddress2Test::addMultipleFromAddressZeroAndContinues() {
    QVERIFY(Open());
    Pick("Alpha Spot HPE");  // 24 channels
    // Three 24-channel spots, with IDs from 7, starting at address 0 on port 2: addresses 0, 24
    // and 48, the first spanning 0 to 23.
    AddMultiple(3, 7, 0, 2);
    QCOMPARE(List()->model()->rowCount(), 3);
    QCOMPARE(Cell(0, 0), QStringLiteral("0007"));
    QCOMPARE(Cell(0, 7), QStringLiteral("0"));
    QCOMPARE(Cell(0, 6), QStringLiteral("2"));
    QCOMPARE(Cell(0, 8), QStringLiteral("0 to 23"));
    QCOMPARE(Cell(2, 7), QStringLiteral("48"));
    // The command leaves the next free values in setup: ID 7 + 3 = 10 in slot 48, address 48 + 24
    // = 72 in slot 47, and port 2 in slot 49.
    QCOMPARE(int(main_->SetupData().DMXI[48]), 10);
    QCOMPARE(int(main_->SetupData().DMXI[47]), 72);
    QCOMPARE(int(main_->SetupData().DMXI[49]), 2);
    // The next dialog starts where this one ended.
    WhenDialogShows([](TFormDMXAutoAddress* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Multiple Fixture"));
        // The All choice has no meaning when adding rows, so this page hides it.
        QVERIFY(!dialog->findChild<QRadioButton*>("RadioButtonAll")->isVisible());
        QCOMPARE(dialog->findChild<DmxNumberBox*>("EditAddMultiStartID")->text(),
                 QStringLiteral("0010"));
        QCOMPARE(dialog->findChild<DmxNumberBox*>("EditAddMultiStartAddress")->text(),
                 QStringLiteral("072"));
        Press(dialog, "ButtonCancel");
    });
    Click("SpeedButtonAddMultiple");
    // Cancel adds nothing.
    QCOMPARE(List()->model()->rowCount(), 3);
}

void FormDMXAddress2Test::autoAddressOfAllKeepsCurrentAndSelection() {
    QVERIFY(Open());
    Pick("Alpha Spot HPE");
    // Twenty-two 24-channel spots from address 1 on port 1.
    AddMultiple(22, 1, 1, 1);
    ClickCell(List(), 5, 0);
    const auto current = window_->List().TableDMX().CurrentId();
    WhenDialogShows([](TFormDMXAutoAddress* dialog) {
        TypeNumber(dialog, "EditAutoAddressStart", QStringLiteral("490"));
        TypeNumber(dialog, "EditAutoAddressPort", QStringLiteral("3"));
        QTest::mouseClick(dialog->findChild<QRadioButton*>("RadioButtonAll"), Qt::LeftButton);
        Press(dialog, "ButtonApply");
    });
    Click("ButtonAutoAddress");
    // 490 + 23 passes 512: the first fixture starts port 4.
    QCOMPARE(Cell(0, 6), QStringLiteral("4"));
    QCOMPARE(Cell(0, 7), QStringLiteral("1"));
    // 21 spots fill port 4 (21 × 24 = 504), so the 22nd, which needs 505 to 528, starts port 5 at
    // address 1.
    QCOMPARE(Cell(21, 6), QStringLiteral("5"));
    QCOMPARE(Cell(21, 7), QStringLiteral("1"));
    // Addressing all rows leaves all 22 selected, while the current row stays the one clicked
    // before.
    QCOMPARE(window_->ListGrid()->selectedRecordIds().size(), std::size_t{22});
    QCOMPARE(window_->List().TableDMX().CurrentId(), current);
    // Sorting by a title keeps the selection on its rows.
    QTest::mouseClick(List()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(List()->horizontalHeader()->sectionViewportPosition(5) + 10, 8));
    QCOMPARE(window_->ListGrid()->selectedRecordIds().size(), std::size_t{22});
    // Esc in the grid clears the selection.
    QTest::keyClick(List(), Qt::Key_Escape);
    QCOMPARE(window_->ListGrid()->selectedRecordIds().size(), std::size_t{0});
}

void FormDMXAddress2Test::oneSelectedRowKeepsTheAddressFields() {
    QVERIFY(Open());
    Click("SpeedButtonAdd");
    Click("SpeedButtonAdd");
    ClickCell(List(), 0, 0);
    // The enabling timer decides which fields are enabled, so it runs before they are checked.
    window_->TimerEnableTimer();
    for (const char* field :
         {"EditFixtureID", "EditVirtualAddress", "EditFixtureAddress", "EditChannelPerFixture"})
        QVERIFY2(Find<QWidget>(field)->isEnabled(), field);
    QVERIFY(Find<QPushButton>("ButtonAutoAddress")->isEnabled());
    TypeNumber(window_, "EditPort", QStringLiteral("5"));
    // With one row selected, the typed port is not written to the rows: both stay on port 1.
    QCOMPARE(Cell(0, 6), QStringLiteral("1"));
    QCOMPARE(Cell(1, 6), QStringLiteral("1"));
    // Two rows: the fields that cannot be shared are disabled and a port goes to both rows.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      List()->visualRect(List()->model()->index(1, 0)).center());
    // Waits for the enabling timer to react to the two-row selection.
    QTRY_VERIFY(!Find<QWidget>("EditFixtureAddress")->isEnabled());
    QVERIFY(!Find<QWidget>("EditFixtureID")->isEnabled());
    TypeNumber(window_, "EditPort", QStringLiteral("7"));
    QCOMPARE(Cell(0, 6), QStringLiteral("7"));
    QCOMPARE(Cell(1, 6), QStringLiteral("7"));
    // (7 - 1) × 512 + 1 = 3073.
    QCOMPARE(Cell(1, 5), QStringLiteral("3073"));
}

void FormDMXAddress2Test::descriptionLeavesTheCurrentRow() {
    QVERIFY(Open());
    Pick("Mac Aura");
    AddMultiple(6, 1, 1, 1);
    const engine::Table& table = window_->List().TableDMX();
    ClickCell(List(), 4, 0);
    // Row 4 holds the fifth fixture, with ID 5 padded to 0005.
    QCOMPARE(Find<QLineEdit>("EditFixtureID")->text(), QStringLiteral("0005"));
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Front truss"));
    // The description is stored on the first row of the table, yet typing it must leave row 4
    // current and selected.
    QCOMPARE(window_->List().FirstRowReportName(), std::string("Front truss"));
    QCOMPARE(table.CurrentRow(), 4);
    QCOMPARE(List()->currentIndex().row(), 4);
    const QModelIndexList selected = List()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 4);

    // Apply changes writes the entry shown (row 5) over row 5, never over row 1.
    Click("SpeedButtonApplyLine");
    QCOMPARE(Cell(0, 0), QStringLiteral("0001"));
    QCOMPARE(Cell(0, 7), QStringLiteral("1"));
    QCOMPARE(Cell(4, 0), QStringLiteral("0005"));
    // Six 14-channel fixtures from address 1 put row 4 at 1 + 4 × 14 = 57.
    QCOMPARE(Cell(4, 7), QStringLiteral("57"));
    QCOMPARE(List()->model()->rowCount(), 6);

    const QString path = folder_->DataPath() + QStringLiteral("front.QXX");
    dialogs_->AnswerFile(path);
    Click("SpeedButtonSave");
    QVERIFY(QFile::exists(path));
    // Saving must also leave the current row and the description where they were.
    QCOMPARE(table.CurrentRow(), 4);
    QCOMPARE(List()->currentIndex().row(), 4);
    QCOMPARE(window_->List().FirstRowReportName(), std::string("Front truss"));
}

void FormDMXAddress2Test::listFileRoundTripThroughTheDialogs() {
    QVERIFY(Open());
    // An empty description proposes ".QXX".
    dialogs_->AnswerFile(std::nullopt);
    Click("SpeedButtonSave");
    // With no description, the proposed name is the extension alone.
    QCOMPARE(dialogs_->FileRequests().last().request.initialFileName, QStringLiteral(".QXX"));
    QCOMPARE(dialogs_->FileRequests().last().request.title, QStringLiteral("Save DMX List"));

    Pick("DP-12 Dimmer");
    AddMultiple(4, 1, 1, 1);
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Stage left dimmers"));
    QCOMPARE(window_->List().FirstRowReportName(), std::string("Stage left dimmers"));
    QVERIFY(window_->List().TableModified());
    const QString path = folder_->DataPath() + QStringLiteral("left.QXX");
    dialogs_->AnswerFile(path);
    Click("SpeedButtonSave");
    QCOMPARE(dialogs_->FileRequests().last().request.initialFileName,
             QStringLiteral("Stage left dimmers.QXX"));
    QVERIFY(QFile::exists(path));
    // A successful save clears the modified flag.
    QVERIFY(!window_->List().TableModified());

    // Ok answers the confirmation the clear command asks.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("SpeedButtonClearList");
    QCOMPARE(List()->model()->rowCount(), 0);
    QCOMPARE(Find<QLineEdit>("EditReportName")->text(), QString());
    // A cancelled open loads nothing.
    dialogs_->AnswerFile(std::nullopt);
    Click("SpeedButtonOpen");
    QCOMPARE(List()->model()->rowCount(), 0);
    dialogs_->AnswerFile(path);
    Click("SpeedButtonOpen");
    QCOMPARE(List()->model()->rowCount(), 4);
    QCOMPARE(Find<QLineEdit>("EditReportName")->text(), QStringLiteral("Stage left dimmers"));
    // Row 3 of four 12-channel dimmers from 1 sits at 1 + 3 × 12 = 37 = 32 + 4 + 1, so switches 1,
    // 3 and 6 are on, with no offset.
    QCOMPARE(Cell(3, 10), QStringLiteral("37 =Sw 1,3,6, ON"));
    QCOMPARE(window_->List().TableDMX().CurrentRow(), 0);
    QVERIFY(Find<gui::TDipSwitch>("DipSwitch")->isVisible());
    // Opening again: No keeps the rows and appends the file's.
    dialogs_->AnswerFile(path);
    // Answering No to the clear question appends the file's rows, 4 + 4 = 8, and loading leaves
    // the list unmodified.
    dialogs_->AnswerMessage(MessageAnswer::No);
    Click("SpeedButtonOpen");
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to clear the current list?"));
    QCOMPARE(List()->model()->rowCount(), 8);
    QVERIFY(!window_->List().TableModified());

    // The export writes the same table text as the list file.
    const QString csv = folder_->DataPath() + QStringLiteral("left.CSV");
    dialogs_->AnswerFile(csv);
    Find<QAction>("ExporttoCSV1")->trigger();
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The header lines must match; after it, the CSV holds one line per row, 8 in all.
    QCOMPARE(exported.readLine(), saved.readLine());
    QCOMPARE(exported.readAll().count('\n'), 8);

    // A duplicated row is an ordinary row: the description stays with the first one.
    ClickCell(List(), 0, 0);
    Find<QAction>("DuplicateCurrentRecord1")->trigger();
    QCOMPARE(List()->model()->rowCount(), 9);
    const engine::Table& table = window_->List().TableDMX();
    // The duplicate is appended as row 8 with row 0's ID, but without the description.
    QCOMPARE(engine::ValueToText(table.ValueAt(8, table.RequireField("Fixture ID"))),
             std::string("0001"));
    QCOMPARE(engine::ValueToText(table.ValueAt(8, table.RequireField("ReportName"))),
             std::string());
}

void FormDMXAddress2Test::closingQuestionKeepsWhatWasNotSaved() {
    // SetupI[9] is set before the window opens; the close checks below depend on it.
    main_->SetupData().SetupI[9] = 1;
    QVERIFY(Open());
    Click("SpeedButtonAdd");
    // Deliberate deviation: a cancelled save leaves the list modified, so closing still asks.
    dialogs_->AnswerFile(std::nullopt);
    Click("SpeedButtonSave");
    QVERIFY(window_->List().TableModified());
    // A save that fails keeps the window and its list.
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    dialogs_->AnswerFile(folder_->DataPath() + QStringLiteral("no/such/folder/x.QXX"));
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    QVERIFY(!main_->Modules().Close(ModuleId::DMXAddress));
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Cannot save the DMX address List, this file must be already open by "
                            "another application"));
    QCOMPARE(window_->List().TableDMX().RecordCount(), 1);
    // Cancel on the save question also refuses the close.
    dialogs_->AnswerMessage(MessageAnswer::Cancel);
    QVERIFY(!main_->Modules().Close(ModuleId::DMXAddress));
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to save the DMX address list?"));
    // Yes followed by a cancelled file dialog lets the close go ahead without saving.
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    dialogs_->AnswerFile(std::nullopt);
    QVERIFY(main_->Modules().Close(ModuleId::DMXAddress));
    // Three file dialogs were shown: the first Save, the failed save and the cancelled one.
    QCOMPARE(dialogs_->FileRequests().size(), 3);
    QVERIFY(dialogs_->FileRequests().last().request.initialFileName.isEmpty());
    // The module is closed, so the pointer is cleared before cleanup runs.
    window_ = nullptr;
}

void FormDMXAddress2Test::printedListHasEveryPageDressed() {
    // The name set in SetupS[2] shows up in the footer line checked on every page.
    main_->SetupData().SetupS[2].Set("Sam Rigger");
    QVERIFY(Open());
    Pick("DP-12 Dimmer");
    // Forty 12-channel dimmers fill 480 slots of port 1, enough rows for more than one page.
    AddMultiple(40, 1, 1, 1);
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Dimmer city"));
    const QString pdf = KeptFile(QStringLiteral("dmx_list.pdf"), folder_->Path() + "list.pdf");
    const QString text = PrintedText(window_, pdf, [this] { Click("SpeedButtonPrint"); });
    QVERIFY(!text.isEmpty());
    // Pages of the printed text are split on form feeds.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 2, qPrintable(text));
    for (const QString& page : pages) {
        if (page.trimmed().isEmpty()) continue;
        QVERIFY(page.contains(QStringLiteral("DMX Address List")));
        QVERIFY(page.contains(QStringLiteral("Dimmer city")));
        // The universe map's pages have no column titles.
        if (!page.contains(QStringLiteral("Universe map:")))
            QVERIFY(page.contains(QStringLiteral("Dip-Switch settings")));
        QVERIFY(
            page.contains(QStringLiteral("This report was produce by the Quillux for Sam Rigger")));
    }
    QVERIFY(text.contains(QStringLiteral("0040")));
    // The 40th dimmer spans 1 + 39 × 12 = 469 to 480. 469 = 256 + 128 + 64 + 16 + 4 + 1, so
    // switches 1, 3, 5, 7, 8 and 9 are on.
    QVERIFY(text.contains(QStringLiteral("469 to 480")));
    QVERIFY(text.contains(QStringLiteral("469 =Sw 1,3,5,7,8,9 ON")));
    // The dimmers' offset column prints as False.
    QVERIFY(text.contains(QStringLiteral("False")));
}

void FormDMXAddress2Test::emptyListStillPrintsItsPage() {
    QVERIFY(Open());
    const QString text = PrintedText(window_, folder_->Path() + "empty.pdf",
                                     [this] { Click("SpeedButtonPrintPreview"); });
    // Even with no rows, a page with its header and page number is printed.
    QVERIFY(text.contains(QStringLiteral("DMX Address List")));
    QVERIFY(text.contains(QStringLiteral("Page 1")));
}

void FormDMXAddress2Test::everyFigureShownWhole() {
    QVERIFY(Open());
    Pick("Wybron Coloram");
    // Each entry field is filled to the largest value it accepts, so the widest texts reach the
    // grids.
    Retype(Find<QLineEdit>("EditFixtureID"), QString(20, u'W'));
    Retype(Find<QLineEdit>("EditFixtureName"), QString(40, u'W'));
    Retype(Find<QComboBox>("ComboBoxManufacturer")->lineEdit(), QString(40, u'W'));
    TypeNumber(window_, "EditChannel", QStringLiteral("999"));
    TypeNumber(window_, "EditChannelPerFixture", QStringLiteral("512"));
    TypeNumber(window_, "EditVirtualAddress", QStringLiteral("65536"));
    Click("SpeedButtonAdd");
    // The largest port and address the boxes can show, with the widest switch text.
    TypeNumber(window_, "EditChannelPerFixture", QStringLiteral("1"));
    TypeNumber(window_, "EditPort", QStringLiteral("128"));
    TypeNumber(window_, "EditFixtureAddress", QStringLiteral("512"));
    // The Wybron picked above is offset by default, so address 512 becomes switch value 511, nine
    // ones.
    QVERIFY(Find<QCheckBox>("CheckBoxDipSwitchOffset")->isChecked());
    Click("SpeedButtonAdd");
    QCOMPARE(Find<QLabel>("LabelDipSwitch")->text(),
             QStringLiteral("512 =Sw 1,2,3,4,5,6,7,8,9 ON"));
    Retype(Find<QLineEdit>("EditReportName"), QString(255, u'W'));
    window_->TimerEnableTimer();
    // The fixture table and the eleven list columns are wider than the window: both scroll
    // sideways, and every title in view shows whole with room for its sort mark.
    const QStringList cut =
        CutTexts(*window_,
                 {QStringLiteral("EditReportName"), QStringLiteral("EditFixtureID"),
                  QStringLiteral("EditFixtureName"), QStringLiteral("ComboBoxManufacturer")},
                 {QStringLiteral("DMXGridFixture"), QStringLiteral("DMXGridList")});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    SaveScreenshot(QStringLiteral("dmx_window_largest"));
}

void FormDMXAddress2Test::patchedRigAcrossUniverses() {
    main_->SetupData().SetupS[2].Set("Sam Rigger");
    QVERIFY(Open());
    Pick("Mac Aura");
    Retype(Find<QComboBox>("ComboBoxManufacturer")->lineEdit(), QStringLiteral("Martin"));
    AddMultiple(40, 101, 1, 1);  // 14 channels: 36 on port 1, the rest on port 2
    Pick("DP-12 Dimmer");
    AddMultiple(12, 201, 1, 3);
    Pick("Wybron Coloram");
    AddMultiple(20, 301, 1, 4);
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Main stage, four universes"));
    QCOMPARE(List()->model()->rowCount(), 72);
    // 36 × 14 = 504, so the 37th Mac Aura (row 36) needs 505 to 518 and starts port 2 at address
    // 1.
    QCOMPARE(Cell(36, 6), QStringLiteral("2"));
    QCOMPARE(Cell(36, 7), QStringLiteral("1"));
    // Row 71 is the 20th one-channel scroller, at address 20. With offset, 20 - 1 = 19 = 16 + 2 +
    // 1, so switches 1, 2 and 5 are on.
    QCOMPARE(Cell(71, 10), QStringLiteral("20 =Sw 1,2,5, ON"));
    ClickCell(List(), 71, 0);
    QVERIFY(Find<gui::TDipSwitch>("DipSwitch")->isVisible());
    QCOMPARE(Find<QLabel>("LabelDipSwitch")->text(), QStringLiteral("20 =Sw 1,2,5, ON"));
    QCOMPARE(Find<gui::TDipSwitch>("DipSwitch")->Value(), 19);
    SaveScreenshot(QStringLiteral("dmx_window_rig"));
    const QString pdf = KeptFile(QStringLiteral("dmx_rig.pdf"), folder_->Path() + "rig.pdf");
    const QString text = PrintedText(window_, pdf, [this] { Click("SpeedButtonPrint"); });
    QVERIFY(text.contains(QStringLiteral("Main stage, four universes")));
    QVERIFY(text.contains(QStringLiteral("20 =Sw 1,2,5, ON")));
}

void FormDMXAddress2Test::universeMapShowsConflictsAndSelectsRows() {
    QVERIFY(Open());
    auto* tabs = Find<QTabWidget>("TabListMap");
    QCOMPARE(tabs->tabText(1), QStringLiteral("Universe map"));
    Pick("Alpha Spot HPE");
    AddMultiple(3, 1, 1, 1);  // 1 to 24, 25 to 48, 49 to 72
    Pick("Mac Aura");
    Retype(Find<QLineEdit>("EditFixtureID"), QStringLiteral("X1"));
    TypeNumber(window_, "EditFixtureAddress", QStringLiteral("30"));  // 30 to 43
    Click("SpeedButtonAdd");
    // The Mac Aura at 30 to 43 overlaps only the second spot (25 to 48), so two fixtures conflict.
    QTRY_COMPARE(Find<QLabel>("LabelConflicts")->text(), QStringLiteral("Conflicts: 2"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Universe map (2 conflicts)"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    gui::DmxUniverseMapView* map = window_->UniverseMapView();
    QVERIFY(map->isVisible());
    const QImage picture = map->grab().toImage();
    // Slot 35 lies in the overlap, slot 100 in no fixture, and slot 70 only in the third spot.
    QCOMPARE(picture.pixelColor(map->CellRect(0, 35).center()),
             gui::DmxUniverseMapView::kOverlapColour);
    QCOMPARE(picture.pixelColor(map->CellRect(0, 100).center()), QColor(Qt::white));
    const QColor plain = picture.pixelColor(map->CellRect(0, 70).center());
    QVERIFY(plain != QColor(Qt::white) && plain != gui::DmxUniverseMapView::kConflictColour);

    QTest::mouseClick(map, Qt::LeftButton, {}, map->CellRect(0, 60).center());
    // A click on slot 60, inside the third spot's 49 to 72, makes row 2 current; the click on
    // empty slot 200 below leaves it there.
    QCOMPARE(window_->List().TableDMX().CurrentRow(), 2);
    QCOMPARE(Find<QLineEdit>("EditFixtureID")->text(), QStringLiteral("0003"));
    QTest::mouseClick(map, Qt::LeftButton, {}, map->CellRect(0, 200).center());
    QCOMPARE(window_->List().TableDMX().CurrentRow(), 2);
    SaveScreenshot(QStringLiteral("dmx_universe_map"));

    // Moving the clashing fixture away clears the conflict at once.
    ClickCell(List(), 3, 0);
    // 73 to 86 touches no spot, so the conflicts drop to zero.
    TypeNumber(window_, "EditFixtureAddress", QStringLiteral("73"));
    Click("SpeedButtonApplyLine");
    QTRY_COMPARE(Find<QLabel>("LabelConflicts")->text(), QStringLiteral("Conflicts: 0"));
    TypeNumber(window_, "EditFixtureAddress", QStringLiteral("40"));  // 40 to 53: two neighbours
    Click("SpeedButtonApplyLine");
    // The Mac Aura and both spots it now overlaps make three fixtures in conflict.
    QTRY_COMPARE(Find<QLabel>("LabelConflicts")->text(), QStringLiteral("Conflicts: 3"));

    const QString pdf = KeptFile(QStringLiteral("dmx_map.pdf"), folder_->Path() + "map.pdf");
    const QString text = PrintedText(window_, pdf, [this] { Click("SpeedButtonPrint"); });
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 2, qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Universe map: 3 fixture(s) in conflict")));
}

void FormDMXAddress2Test::universeMapReadsLikeAPatch() {
    QVERIFY(Open());
    window_->resize(1000, 700);
    PatchRig();
    ShowMapTab();
    const gui::DmxUniverseMapView* map = window_->UniverseMapView();
    QVERIFY(map->isVisible());

    // Row labels are first addresses, column labels 1 to 32.
    const QStringList first = BlockTexts(0);
    // Rows hold 32 slots, so the row labels run 1, 33, 65 and on to 481 = 1 + 15 × 32, the last
    // row of a 512-slot port.
    for (const char* label : {"1", "33", "65", "97", "449", "481", "2", "16", "31", "32"})
        QVERIFY2(first.contains(QLatin1String(label)), label);
    QVERIFY(first.contains(QStringLiteral("Port 1 — 36 fixture(s)")));
    // 0101 is the first Mac Aura's ID, drawn in its cells.
    QVERIFY(first.contains(QStringLiteral("0101")));
    // Each port's legend names the types on it, with their numbers, and no others.
    QVERIFY(first.contains(QStringLiteral("Mac Aura (Martin): 36")));
    const QStringList third = BlockTexts(2);
    QVERIFY(third.contains(QStringLiteral("DP-12 Dimmer (ETC): 12")));
    QVERIFY(third.contains(QStringLiteral("Alpha Spot HPE (Clay Paky): 6")));
    QVERIFY(!third.join(u'|').contains(QStringLiteral("Mac Aura")));

    // The dimmers (1 to 144) and the spots (145 on) touch: their colours differ (seen clear of
    // the IDs), and the
    // legend swatch of a type is the colour of its cells.
    const QImage picture = window_->UniverseMapView()->grab().toImage();
    // Slot 144 is the last dimmer slot; slot 152 is a spot slot far enough past 145 to miss the ID
    // text.
    const QColor dimmer = picture.pixelColor(map->CellRect(2, 144).center());
    const QColor spot = picture.pixelColor(map->CellRect(2, 152).center());
    QVERIFY(dimmer != QColor(Qt::white) && spot != QColor(Qt::white));
    QVERIFY(dimmer != spot);
    const auto& types = map->Map().types;
    for (std::size_t type = 0; type < types.size(); ++type) {
        if (types[type].name == "DP-12 Dimmer")
            QCOMPARE(gui::DmxUniverseMapView::SlotColour(types[type].colour), dimmer);
        if (types[type].name == "Alpha Spot HPE")
            QCOMPARE(gui::DmxUniverseMapView::SlotColour(types[type].colour), spot);
    }
    auto* scroll = Find<QScrollArea>("ScrollUniverseMap");
    // Scrolls so the third block sits at the top of the screenshot.
    scroll->verticalScrollBar()->setValue(map->BlockRect(2).top() - 4);
    SaveScreenshot(QStringLiteral("map_after_window"));
}

void FormDMXAddress2Test::universeMapFollowsAListThatShrank() {
    QVERIFY(Open());
    window_->resize(1000, 700);
    PatchRig();
    ShowMapTab();
    auto* scroll = Find<QScrollArea>("ScrollUniverseMap");
    gui::DmxUniverseMapView* map = window_->UniverseMapView();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Scrolled to the end, the view starts below the second block.
    QVERIFY(scroll->verticalScrollBar()->value() > map->BlockRect(1).bottom());

    // Every row to port 12, from the List tab.
    ShowListTab();
    ClickCell(List(), 0, 0);
    QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
    // 40 + 12 + 6 + 20 = 78 rows in all.
    QCOMPARE(List()->selectionModel()->selectedRows().size(), 78);
    // The typed port goes to every selected row, so every fixture moves to port 12 and the map
    // keeps one port.
    TypeNumber(window_, "EditPort", QStringLiteral("12"));
    QTRY_COMPARE(map->Map().ports.size(), std::size_t{1});
    ShowMapTab();
    QCOMPARE(map->Map().ports.front().port, 12);
    // The map shrinks and the scroll range clamps, so the one block is in view instead of the old
    // scroll position below it.
    QVERIFY2(MapInView().contains(map->BlockRect(0)), "the one port is in view");
    QVERIFY(map->height() <= std::max(map->ContentHeight(), scroll->viewport()->height()));
    QCOMPARE(scroll->verticalScrollBar()->maximum(),
             std::max(0, map->height() - scroll->viewport()->height()));
    SaveScreenshot(QStringLiteral("map_after_shrink"));

    // Cleared and two rows added, again from the List tab.
    PatchRig();
    ShowMapTab();
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ShowListTab();
    // Ok answers the confirmation the clear command asks.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("SpeedButtonClearList");
    Pick("Mac Aura");
    Click("SpeedButtonAdd");
    Click("SpeedButtonAdd");
    QTRY_COMPARE(map->Map().footprints.size(), std::size_t{2});
    ShowMapTab();
    QCOMPARE(map->Map().ports.size(), std::size_t{1});
    QVERIFY2(MapInView().contains(map->BlockRect(0)), "the one port is in view");
    const QImage picture = scroll->viewport()->grab().toImage();
    // 8 slots past the first footprint's start, so the sample misses the ID text.
    const int held = map->Map().footprints.front().first + 8;  // clear of the ID
    const QPoint cell = map->CellRect(0, held).center() - QPoint(0, MapInView().top());
    QVERIFY(picture.pixelColor(cell) != QColor(Qt::white));
}

void FormDMXAddress2Test::printedMapHasTwoPortsToAPage() {
    main_->SetupData().SetupS[2].Set("Sam Rigger");
    QVERIFY(Open());
    PatchRig();
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Main stage"));
    const QString pdf = KeptFile(QStringLiteral("map_after_print.pdf"), folder_->Path() + "m.pdf");
    const QString text = PrintedText(window_, pdf, [this] { Click("SpeedButtonPrint"); });
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QStringList mapPages;
    for (const QString& page : pages)
        if (page.contains(QStringLiteral("Universe map: no conflict"))) mapPages << page;
    // Four ports at two to a page make two map pages.
    QCOMPARE(mapPages.size(), 2);
    const QRegularExpression portTitle(QStringLiteral("Port \\d+ — \\d+ fixture"));
    for (const QString& page : mapPages) {
        QCOMPARE(int(page.count(portTitle)), 2);
        // Under the page header, without the list's column titles.
        QVERIFY(page.contains(QStringLiteral("DMX Address List")));
        QVERIFY(page.contains(QStringLiteral("Main stage")));
        QVERIFY(!page.contains(QStringLiteral("Dip-Switch settings")));
        QVERIFY(
            page.contains(QStringLiteral("This report was produce by the Quillux for Sam Rigger")));
        // 481 is the last row label in every port block.
        QVERIFY(page.contains(QStringLiteral("481")));
    }
    QVERIFY(mapPages[0].contains(QStringLiteral("Port 1 — 36 fixture(s)")));
    QVERIFY(mapPages[0].contains(QStringLiteral("Port 2 — 4 fixture(s)")));
    QVERIFY(mapPages[0].contains(QStringLiteral("Mac Aura (Martin): 36")));
    // 0136 is the ID of the 36th Mac Aura, the last one on port 1; 0320 below is the 20th
    // scroller's ID.
    QVERIFY(mapPages[0].contains(QStringLiteral("0136")));
    QVERIFY(mapPages[1].contains(QStringLiteral("DP-12 Dimmer (ETC): 12")));
    QVERIFY(mapPages[1].contains(QStringLiteral("Wybron Coloram (Wybron): 20")));
    QVERIFY(mapPages[1].contains(QStringLiteral("0320")));
}

void FormDMXAddress2Test::rowAtAddressZeroShowsWhatItHolds() {
    QVERIFY(Open());
    Pick("Alpha Spot HPE");  // 24 channels
    // Two 24-channel spots from address 0 on port 2.
    AddMultiple(2, 7, 0, 2);
    Pick("Mac Aura");
    // The fixture grid highlights the fixture picked.
    QTableView* fixtures = Find<QTableView>("DMXGridFixture");
    QModelIndexList picked = fixtures->selectionModel()->selectedRows();
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.front().data().toString(), QStringLiteral("Mac Aura"));
    Pick("Wybron Coloram");
    picked = fixtures->selectionModel()->selectedRows();
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.front().data().toString(), QStringLiteral("Wybron Coloram"));

    ClickCell(List(), 0, 0);
    QCOMPARE(Find<DmxNumberBox>("EditFixtureAddress")->text(), QStringLiteral("000"));
    QCOMPARE(Find<DmxNumberBox>("EditPort")->text(), QStringLiteral("002"));
    // Address 0 shows as 000, and the virtual address is (2 - 1) × 512 + 0 = 512.
    QCOMPARE(Find<DmxNumberBox>("EditVirtualAddress")->text(), QStringLiteral("00512"));
    QCOMPARE(Find<QLineEdit>("EditAddressRange")->text(), QStringLiteral("0 to 23"));
    ClickCell(List(), 1, 0);
    QCOMPARE(Find<DmxNumberBox>("EditFixtureAddress")->text(), QStringLiteral("024"));
    // Applying the row unchanged leaves it where it was.
    ClickCell(List(), 0, 0);
    Click("SpeedButtonApplyLine");
    // Applying the row unchanged must not move address 0 to 1.
    QCOMPARE(Cell(0, 7), QStringLiteral("0"));
    QCOMPARE(Cell(0, 6), QStringLiteral("2"));
}

void FormDMXAddress2Test::dialogPagesShownWhole_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("auto address") << int(TFormDMXAutoAddress::Page::AutoAddress);
    QTest::newRow("add multiple") << int(TFormDMXAutoAddress::Page::AddMultiple);
    QTest::newRow("auto channel") << int(TFormDMXAutoAddress::Page::AutoChannel);
    QTest::newRow("auto id") << int(TFormDMXAutoAddress::Page::AutoID);
}

void FormDMXAddress2Test::dialogPagesShownWhole() {
    QFETCH(int, page);
    engine::TQxSetupData& setup = main_->SetupData();
    // The largest value each of slots 46 to 55 can take, so every box of every page shows its
    // widest text.
    const int largest[] = {65536, 512, 65536, 128, 512, 128, 65536, 512, 65536, 512};
    for (int slot = 46; slot <= 55; ++slot) setup.DMXI[slot] = largest[slot - 46];
    // Built directly on the setup data, outside the DMX window, once for each page.
    TFormDMXAutoAddress dialog(setup, static_cast<TFormDMXAutoAddress::Page>(page));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(201, 181));
    const QStringList cut = CutTexts(dialog);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    SaveScreenshot(QStringLiteral("dmx_dialog_%1").arg(page));
}

QTEST_MAIN(FormDMXAddress2Test)
#include "form_dmx_address2_test.moc"
