/*
 * Drives the fixture database window through a real main form built over a temporary program
 * folder, and checks the window's effect on the engine's reference tables, its saved files, its
 * dialogs and its widgets. Before each test function, init writes three shipped and three user
 * fixtures, builds TFormMain and registers the modules. Each test then reaches the window through
 * Open and acts only through clicks, keys and actions. Message and file answers go into
 * ScriptedDialogs before the step that asks for them. After each test, cleanup closes every module
 * and flushes deferred deletes before it destroys the main form, the dialogs and the folder.
 */
#include "gui/refdata/form_fixture_database.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"
#include "gui/modules/module_catalog.h"
#include "gui/rigging/rigging_window_test_support.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/frozen_column_view.h"

using namespace quillux;
using namespace quillux::testing;
using engine::MessageAnswer;
using gui::ModuleId;
using gui::TFormFixtureDatabase;
using gui::TFormMain;

namespace {

// One row of the user fixture file; only these three fields are set on each record.
struct UserFixture {
    const char* name;
    const char* manufacturer;
    double beamMax;
};

// Builds a Fixture-kind table, appends and posts one record per row, then saves it in Table format
// as DataFixtureUser.dbu. The file name is appended straight onto dataFolder, so the folder string
// must already end with a separator.
void WriteUserFixtures(const QString& dataFolder, std::initializer_list<UserFixture> rows) {
    auto fixtures = engine::MakeTable(engine::TableKind::Fixture, "TableFixtureUser");
    for (const UserFixture& row : rows) {
        fixtures->Append();
        fixtures->SetValue("FixtureName", std::string(row.name));
        fixtures->SetValue("Manufacturer", std::string(row.manufacturer));
        fixtures->SetValue("BeamMax", row.beamMax);
        fixtures->Post();
    }
    engine::SaveTableToFile(*fixtures, (dataFolder + "DataFixtureUser.dbu").toStdString(),
                            engine::TableFileFormat::Table);
}

// Collects column 0 of each record the table exposes through RecordCount. The filter tests rely on
// this count leaving out records that a manufacturer filter hides, while TotalRecordCount still
// counts them.
QStringList NamesOf(const engine::Table& table) {
    QStringList names;
    for (int row = 0; row < table.RecordCount(); ++row)
        names << QString::fromStdString(engine::ValueToText(table.RecordAt(row)[0]));
    return names;
}

}  // namespace

// QtTest calls init before and cleanup after every slot, so each test gets fresh data files and a
// fresh main form. Each *_data slot feeds rows to the slot of the same name.
class FormFixtureDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheCombinedDatabaseReadOnly();
    void keyGuard_data();
    void keyGuard();
    void saveDefaultDataMakesTheDefaultTabEditable();
    void copyOnCombinedPasteOnUserShowsTwiceInTheMerge();
    void editsReachTheMergedTableAtOnce();
    void powerFactorOutsideZeroToOneIsRefused();
    void recordCommandsOnTheUserTab_data();
    void recordCommandsOnTheUserTab();
    void sortingTheUserTabChangesTheSavedOrder();
    void filterNarrowsEveryTabAndTheCalculators();
    void addUnderTheFilterFillsOneRecord();
    void manufacturerAddedElsewhereIsListedAtOnce();
    void lockUnlockFixtureColumn();
    void closingSavesEveryTableAndTheGeometry();
    void reportOfEachTable_data();
    void reportOfEachTable();
    void exportsFollowTheFilter_data();
    void exportsFollowTheFilter();
    void everyFigureShownWhole_data();
    void everyFigureShownWhole();
    void gridMenuFollowsTheTab_data();
    void gridMenuFollowsTheTab();
    void menuEntriesAndShortcuts_data();
    void menuEntriesAndShortcuts();

private:
    // Returns null when the module does not open as this window type, or when the window never
    // becomes active.
    TFormFixtureDatabase* Open();
    template <typename T>
    T* Find(const char* name) {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    // All three tabs share this one grid; the tests switch tabs and read different row counts from
    // the same named view.
    QTableView* Grid() { return Find<QTableView>("DataDBGridFixture"); }
    QLineEdit* Box(const char* name) { return Find<QLineEdit>(name); }
    // A real mouse click on the tab rectangle runs the window's own tab handling, which
    // setCurrentIndex would skip. A failed QCOMPARE here only leaves this helper; the failure is
    // recorded, but the calling test keeps going.
    void Tab(int tab) {
        auto* bar = Find<QTabBar>("TabControlFixture");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(window_->CurrentTab(), tab);
    }
    // Triggers the action directly, so it bypasses the menu and the shortcut.
    void Command(const char* name) {
        auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action != nullptr, name);
        action->trigger();
    }
    // Return commits the typed text; the tests read the stored field right after Store and expect
    // the new value there.
    void Store(QLineEdit* box, const QString& text) {
        Retype(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The main form owns these tables, so every module window reads and changes the same data that
    // the tests inspect.
    engine::ReferenceTables& Tables() { return main_->Tables(); }

    // Declared in the order the objects depend on each other; cleanup still resets them explicitly
    // in reverse.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Not owned: the module registry creates the window and closes it.
    TFormFixtureDatabase* window_ = nullptr;
};

void FormFixtureDatabaseTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // Shipped: two Acme (Spot 575, Beam 300) and one Bolt (Wash 1200). User: two Bolt (My Par, My
    // Flood) and one Acme (My Zoom). With a Bolt filter this gives 3 merged, 1 default and 2 user
    // rows; with Acme it gives 3 merged.
    WriteFixtures(folder_->DataPath(),
                  {{"Spot 575", "Acme", 20}, {"Wash 1200", "Bolt", 31.5}, {"Beam 300", "Acme", 9}});
    // Both data files are written before the main form is created, so they exist by the time it
    // and its tables start.
    WriteUserFixtures(folder_->DataPath(),
                      {{"My Par", "Bolt", 10}, {"My Zoom", "Acme", 30}, {"My Flood", "Bolt", 20}});
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    // Without registration, Modules().Open cannot find FixtureDatabase or WeightLoadList.
    gui::RegisterModules(main_->Modules());
}

void FormFixtureDatabaseTest::cleanup() {
    // Closing the modules posts their windows for deletion; sendPostedEvents then destroys them
    // while main_ still exists.
    if (main_) main_->Modules().CloseAll(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Cleared so that no test can touch the window after its deletion.
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormFixtureDatabase* FormFixtureDatabaseTest::Open() {
    // qobject_cast yields null when the opened module is missing or is not a TFormFixtureDatabase.
    window_ = qobject_cast<TFormFixtureDatabase*>(main_->Modules().Open(ModuleId::FixtureDatabase));
    if (window_ != nullptr) {
        // Key clicks and focus changes in the tests need the window active, so Open waits for that
        // and fails otherwise.
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

void FormFixtureDatabaseTest::opensOnTheCombinedDatabaseReadOnly() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Fixture Database"));
    // The window opens on tab 2, the combined view, not on the first tab.
    QCOMPARE(Find<QTabBar>("TabControlFixture")->currentIndex(), 2);
    QCOMPARE(Find<QTabBar>("TabControlFixture")->tabText(2), QStringLiteral("Combined Database"));
    QVERIFY(Find<QWidget>("DBNavigatorShort")->isVisible());
    QVERIFY(!Find<QWidget>("DBNavigatorFull")->isVisible());
    // The short navigator holds exactly four child widgets on the read-only tab.
    QCOMPARE(Find<QWidget>("DBNavigatorShort")->findChildren<QWidget*>().size(), 4);
    QVERIFY(!Find<QComboBox>("DBLookupComboBoxManufacturer")->isEnabled());
    QVERIFY(!Find<QComboBox>("DBLampTypeComboBox1")->isEnabled());
    QVERIFY(!window_->findChild<QAction*>("M_Add1")->isEnabled());
    QVERIFY(!window_->findChild<QAction*>("PasteRecord1")->isEnabled());
    QVERIFY(window_->findChild<QAction*>("CopyRecord1")->isEnabled());
    // The first cell lacks Qt::ItemIsEditable, so the combined grid refuses in-place edits.
    QVERIFY(!(Grid()->model()->flags(Grid()->model()->index(0, 0)) & Qt::ItemIsEditable));
    // Shipped and user fixtures by name, 27 columns titled with the field labels.
    QCOMPARE(NamesOf(Tables().TableFixtureMerge()),
             (QStringList{"Beam 300", "My Flood", "My Par", "My Zoom", "Spot 575", "Wash 1200"}));
    QCOMPARE(Grid()->model()->columnCount(), 27);
    // A sample of the 27 column titles, checked by index.
    const std::pair<int, const char*> titles[] = {
        {0, "Fixture Name"}, {5, "No. DMX ch."}, {6, "Beam Min"},
        {11, "mF Min"},      {12, "mF Max"},     {16, "pf"},
        {18, "Length"},      {22, "Gel Size"},   {26, "DipSwitchOffset"}};
    for (const auto& [column, title] : titles)
        QCOMPARE(Grid()->model()->headerData(column, Qt::Horizontal).toString(),
                 QString::fromLatin1(title));
    // The current record after opening is the first in merge order, which is "Beam 300" among the
    // six sorted names.
    QCOMPARE(Box("DBFixtureNameEdit1")->text(), QStringLiteral("Beam 300"));
    QCOMPARE(Find<QCheckBox>("DBCheckBoxUseDipSwitch")->text(), QStringLiteral("Use Dip Swtich"));
    QCOMPARE(Find<QCheckBox>("DBCheckBoxDipSwitchOffset")->text(), QStringLiteral("Dip Swtich -1"));
}

// Tabs 0 (default) and 2 (combined) guard against typing; tab 1 (user) accepts it. The target is a
// widget's object name.
void FormFixtureDatabaseTest::keyGuard_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("default tab, name box") << 0 << "DBFixtureNameEdit1" << true;
    QTest::newRow("default tab, grid") << 0 << "DataDBGridFixture" << true;
    QTest::newRow("combined tab, beam box") << 2 << "DBEditBeamMax" << true;
    QTest::newRow("combined tab, grid") << 2 << "DataDBGridFixture" << true;
    QTest::newRow("user tab, name box") << 1 << "DBFixtureNameEdit1" << false;
}

void FormFixtureDatabaseTest::keyGuard() {
    QFETCH(int, tab);
    QFETCH(QString, target);
    QFETCH(bool, guarded);
    QVERIFY(Open());
    // Tab 2 is already current after Open, so only the other tabs need a click.
    if (tab != 2) Tab(tab);
    // The table reference is taken after the tab switch, so it is the table of the chosen tab.
    engine::Table& table = window_->CurrentTable();
    const std::string before = table.AsString("FixtureName");
    auto* widget = window_->findChild<QWidget*>(target);
    QVERIFY(widget);
    widget->setFocus(Qt::TabFocusReason);
    // The answer for the guard message is queued before the key that raises it.
    if (guarded) dialogs_->AnswerMessage(MessageAnswer::Ok);
    QTest::keyClick(widget, Qt::Key_1);
    // Only line edits need Return to commit; a key on the grid goes through the guard with no
    // commit step.
    if (auto* box = qobject_cast<QLineEdit*>(widget)) QTest::keyClick(box, Qt::Key_Return);
    // Guarded: one message and an unchanged name. Unguarded: no message, and the typed '1' is
    // appended, so a name X is stored as X1.
    if (guarded) {
        QCOMPARE(dialogs_->MessageTexts(),
                 QStringList{"Use the USER Database to Edit or Add record"});
        QCOMPARE(table.AsString("FixtureName"), before);
    } else {
        QVERIFY(dialogs_->MessageTexts().isEmpty());
        QCOMPARE(table.AsString("FixtureName"), before + "1");
    }
}

void FormFixtureDatabaseTest::saveDefaultDataMakesTheDefaultTabEditable() {
    QVERIFY(Open());
    Tab(0);
    QVERIFY(!Find<QWidget>("DBNavigatorFull")->isVisible());
    // Save Default Data is an action on the main form, not on this window.
    main_->findChild<QAction*>(QStringLiteral("SaveDefaultData1"))->setChecked(true);
    // Leaving tab 0 and entering it again is what makes the window re-read the option; the check
    // relies on that order.
    Tab(1);
    Tab(0);
    QVERIFY(Find<QWidget>("DBNavigatorFull")->isVisible());
    QVERIFY(Find<QComboBox>("DBLampTypeComboBox1")->isEnabled());
    Store(Box("DBEditWatts"), QStringLiteral("575"));
    // With the option on, a value typed on the default tab goes into TableFixture and raises no
    // guard message.
    QCOMPARE(Tables().TableFixture().AsFloat("Watts"), 575.0);
    QVERIFY(dialogs_->MessageTexts().isEmpty());
}

void FormFixtureDatabaseTest::copyOnCombinedPasteOnUserShowsTwiceInTheMerge() {
    QVERIFY(Open());
    // Row 4 of the sorted merge (Beam 300, My Flood, My Par, My Zoom, Spot 575, ...) is Spot 575.
    ClickCell(Grid(), 4, 0);
    QCOMPARE(Box("DBFixtureNameEdit1")->text(), QStringLiteral("Spot 575"));
    // Ctrl+Alt+C copies the whole record from the read-only combined tab, which is allowed there.
    QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    Tab(1);
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(NamesOf(Tables().TableFixtureUser()),
             (QStringList{"My Flood", "My Par", "My Zoom", "Spot 575"}));
    // The pasted copy sits in the user table, so the merge now lists both it and the shipped
    // record.
    QCOMPARE(NamesOf(Tables().TableFixtureMerge()).count(QStringLiteral("Spot 575")), 2);
    QCOMPARE(Tables().TableFixtureUser().AsString("Manufacturer"), std::string("Acme"));
    QCOMPARE(Tables().TableFixtureUser().AsFloat("Weight"), 20.0);
    // The pasted Weight of 20 kg gives WeightLbs 20 × 2.20462262 = 44.0924524.
    QCOMPARE(Tables().TableFixtureUser().AsFloat("WeightLbs"), 20 * 2.20462262);
    // The clipboard outlives the window.
    QVERIFY(main_->Modules().Close(ModuleId::FixtureDatabase));
    // After the window closes and opens again, a second paste still works and gives the user table
    // a second Spot 575.
    QVERIFY(Open());
    Tab(1);
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(NamesOf(Tables().TableFixtureUser()).count(QStringLiteral("Spot 575")), 2);
}

void FormFixtureDatabaseTest::editsReachTheMergedTableAtOnce() {
    QVERIFY(Open());
    Tab(1);
    // User rows sort as My Flood, My Par, My Zoom, so row 1 is My Par.
    ClickCell(Grid(), 1, 0);
    QCOMPARE(Box("DBFixtureNameEdit1")->text(), QStringLiteral("My Par"));
    Store(Box("DBEditBeamMax"), QStringLiteral("30"));
    // The box shows the recomputed mFMax rounded to two places, while the merge holds the full
    // value compared within 1e-12.
    QCOMPARE(Box("DBEditMFMax")->text(), QStringLiteral("0.54"));
    engine::Table& merge = Tables().TableFixtureMerge();
    bool found = false;
    for (int row = 0; row < merge.RecordCount(); ++row) {
        const engine::Record& record = merge.RecordAt(row);
        // Only the My Par record is checked; found makes sure the edited record is present in the
        // merge at all.
        if (engine::ValueToText(record[0]) != "My Par") continue;
        found = true;
        // std::get throws if the mFMax field holds no double, so this also checks the stored type.
        QVERIFY(qAbs(std::get<double>(record[std::size_t(merge.FieldIndex("mFMax"))]) -
                     0.5358983848622454) < 1e-12);
    }
    QVERIFY(found);
    Store(Box("DBEditWeight"), QStringLiteral("10"));
    // A weight of 10 kg shows as 10 × 2.20462262 = 22.046, rounded to "22.05 lbs".
    QCOMPARE(Find<QLabel>("DBTextWeightLbs")->text(), QStringLiteral("22.05 lbs"));
}

void FormFixtureDatabaseTest::powerFactorOutsideZeroToOneIsRefused() {
    QVERIFY(Open());
    Tab(1);
    // The answer for the refusal message is queued first.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Store(Box("DBEditPowerFactor"), QStringLiteral("1.5"));
    // The message names the refused value, the field's label and the range 0 to 1.
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{
                 "1.5 is not a valid value for field 'Power Factor'. The allowed range is 0 to 1"});
    // The refused 1.5 is not written; the field stays null until a value inside the range is
    // stored.
    QVERIFY(engine::IsNull(Tables().TableFixtureUser().GetValue("Power Factor")));
    Store(Box("DBEditPowerFactor"), QStringLiteral("0.9"));
    QCOMPARE(Tables().TableFixtureUser().AsFloat("Power Factor"), 0.9);
}

void FormFixtureDatabaseTest::recordCommandsOnTheUserTab_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("names");
    // answer -1 means no message is expected and none is queued. After Ctrl+Insert, the new
    // empty-named record sorts first as "".
    QTest::newRow("Ctrl+Insert adds")
        << int(Qt::Key_Insert) << -1 << QStringList{"", "My Flood", "My Par", "My Zoom"};
    // Row 1 (My Par) is current when Ctrl+D runs, so My Par appears twice.
    QTest::newRow("Ctrl+D duplicates")
        << int(Qt::Key_D) << -1 << QStringList{"My Flood", "My Par", "My Par", "My Zoom"};
    // Yes removes the current My Par; No leaves all three records.
    QTest::newRow("Ctrl+Delete, Yes")
        << int(Qt::Key_Delete) << int(MessageAnswer::Yes) << QStringList{"My Flood", "My Zoom"};
    QTest::newRow("Ctrl+Delete, No") << int(Qt::Key_Delete) << int(MessageAnswer::No)
                                     << QStringList{"My Flood", "My Par", "My Zoom"};
}

void FormFixtureDatabaseTest::recordCommandsOnTheUserTab() {
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(QStringList, names);
    QVERIFY(Open());
    Tab(1);
    ClickCell(Grid(), 1, 0);
    // The confirmation answer is queued only for the delete rows.
    if (answer >= 0) dialogs_->AnswerMessage(MessageAnswer(answer));
    QTest::keyClick(Grid(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(NamesOf(Tables().TableFixtureUser()), names);
    QCOMPARE(Grid()->model()->rowCount(), names.size());
    // The merge always holds the 3 shipped records plus the user ones; after Delete with Yes that
    // is 3 + 2 = 5.
    QCOMPARE(Tables().TableFixtureMerge().RecordCount(), 3 + names.size());
}

namespace {

// Which way the sort mark of `section` points, read from the picture of the header: the wide
// end of a triangle is its top for a mark pointing down. The mark sits at the right end of
// the section, clear of the title.
bool SortMarkPointsDown(QHeaderView* header, int section) {
    // Reads the rendered header rather than header state, so it checks what is drawn.
    const QImage picture = header->grab().toImage();
    // The right edge of the scanned strip is 3 pixels inside the section's right border.
    const int right = header->sectionViewportPosition(section) + header->sectionSize(section) - 3;
    int firstRow = -1;
    int lastRow = -1;
    std::vector<int> widths;
    for (int y = 0; y < picture.height(); ++y) {
        int dark = 0;
        // A strip 14 pixels wide left of that edge; a pixel with lightness below 150 counts as
        // dark.
        for (int x = right - 14; x < right; ++x)
            if (picture.pixelColor(x, y).lightness() < 150) ++dark;
        widths.push_back(dark);
        if (dark > 0) {
            if (firstRow < 0) firstRow = y;
            lastRow = y;
        }
    }
    // No dark pixels, or dark pixels on only one row, gives no shape to judge, and the answer is
    // false.
    if (firstRow < 0 || lastRow <= firstRow) return false;
    // Compares the dark width of the top row with that of the bottom row; for example 7 at the top
    // and 1 at the bottom means the wide end is up, so the mark points down.
    return widths[static_cast<std::size_t>(firstRow)] > widths[static_cast<std::size_t>(lastRow)];
}

}  // namespace

void FormFixtureDatabaseTest::sortingTheUserTabChangesTheSavedOrder() {
    QVERIFY(Open());
    Tab(1);
    QHeaderView* header = Grid()->horizontalHeader();
    // Clicks the middle of section 7 so the click lands on the title and not on a resize border.
    const QPoint title(header->sectionViewportPosition(7) + header->sectionSize(7) / 2,
                       header->height() / 2);
    // The first click sorts ascending, the second descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QVERIFY(!SortMarkPointsDown(header, 7));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(header->sortIndicatorSection(), 7);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // Descending: the mark points down.
    QVERIFY(SortMarkPointsDown(header, 7));
    // The descending order follows the beam values written in init (My Zoom 30, My Flood 20, My
    // Par 10), and the table itself is reordered, not just the view.
    QCOMPARE(NamesOf(Tables().TableFixtureUser()), (QStringList{"My Zoom", "My Flood", "My Par"}));
    // Ctrl+S saves, and the file keeps the record order of the sort.
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    QFile file(folder_->File(QStringLiteral("Data/DataFixtureUser.dbu")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.indexOf(QStringLiteral("My Zoom")) < text.indexOf(QStringLiteral("My Flood")));
    QVERIFY(text.indexOf(QStringLiteral("My Flood")) < text.indexOf(QStringLiteral("My Par")));
}

void FormFixtureDatabaseTest::filterNarrowsEveryTabAndTheCalculators() {
    QVERIFY(Open());
    auto* list = Find<QComboBox>("ComboBoxManufacturerFilter");
    // The popup is shown before counting, so the count is of the list as the user would see it:
    // Acme and Bolt.
    list->showPopup();
    QCOMPARE(list->count(), 2);
    list->hidePopup();
    const int bolt = list->findText(QStringLiteral("Bolt"));
    QVERIFY(bolt >= 0);
    list->setCurrentIndex(bolt);
    // setCurrentIndex does not emit activated, so the signal the window handles is sent by hand.
    emit list->activated(bolt);
    // The chosen name is kept in the setup data, and the checkbox sets SetupI[32] to 1.
    QCOMPARE(QString::fromStdString(main_->SetupData().DatabaseFixtureS[1].Get()),
             QStringLiteral("Bolt"));
    QTest::mouseClick(Find<QCheckBox>("CheckBoxManufacturerFilter"), Qt::LeftButton);
    QCOMPARE(main_->SetupData().SetupI[32], 1);
    // Filtered on Bolt, the merge keeps My Flood, My Par and Wash 1200; the default tab keeps 1
    // and the user tab 2.
    QCOMPARE(NamesOf(Tables().TableFixtureMerge()),
             (QStringList{"My Flood", "My Par", "Wash 1200"}));
    QCOMPARE(Grid()->model()->rowCount(), 3);
    Tab(0);
    QCOMPARE(Grid()->model()->rowCount(), 1);
    Tab(1);
    QCOMPARE(Grid()->model()->rowCount(), 2);
    // A calculator showing the merged fixtures sees the same narrowed list.
    auto* weights = main_->Modules().Open(ModuleId::WeightLoadList);
    QVERIFY(weights);
    auto* lookup = weights->findChild<QTableView*>(QStringLiteral("WeightL_Grid_Source"));
    QVERIFY(lookup);
    QCOMPARE(lookup->model()->rowCount(), 3);
    // Filtering off again by the user.
    Open();
    QTest::mouseClick(Find<QCheckBox>("CheckBoxManufacturerFilter"), Qt::LeftButton);
    QCOMPARE(main_->SetupData().SetupI[32], 0);
    // Unchecking the filter restores all 6 merged records.
    QCOMPARE(Tables().TableFixtureMerge().RecordCount(), 6);
}

void FormFixtureDatabaseTest::addUnderTheFilterFillsOneRecord() {
    QVERIFY(Open());
    auto* list = Find<QComboBox>("ComboBoxManufacturerFilter");
    const int bolt = list->findText(QStringLiteral("Bolt"));
    QVERIFY(bolt >= 0);
    list->setCurrentIndex(bolt);
    emit list->activated(bolt);
    QTest::mouseClick(Find<QCheckBox>("CheckBoxManufacturerFilter"), Qt::LeftButton);
    Tab(1);
    // The Bolt filter leaves My Par and My Flood on the user tab.
    QCOMPARE(Grid()->model()->rowCount(), 2);
    engine::Table& user = Tables().TableFixtureUser();

    // "+", a name, a click on Watts, 250, Tab: one new record holding both, in view.
    auto* add = Find<QWidget>("DBNavigatorFull")->findChild<QToolButton*>("NavInsert");
    QVERIFY(add != nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(Grid()->model()->rowCount(), 3);
    Retype(Box("DBFixtureNameEdit1"), QStringLiteral("New Spot"));
    // The click in Watts moves focus while the new record is still unposted.
    QTest::mouseClick(Box("DBEditWatts"), Qt::LeftButton);
    // Another window changes the filter name meanwhile: the record stays all the same.
    Tables().SetFilterManufacturer("Acme");
    Tables().TableFixtureMerge().Refresh();
    Retype(Box("DBEditWatts"), QStringLiteral("250"));
    QTest::keyClick(Box("DBEditWatts"), Qt::Key_Tab);
    // Four user records in total, so the two edits did not make two records.
    QCOMPARE(user.TotalRecordCount(), 4);
    QCOMPARE(user.AsString("FixtureName"), std::string("New Spot"));
    QCOMPARE(user.AsFloat("Watts"), 250.0);
    QCOMPARE(Box("DBFixtureNameEdit1")->text(), QStringLiteral("New Spot"));
    // The grid's current row follows the table's current row for the new record.
    QCOMPARE(Grid()->currentIndex().row(), user.CurrentRow());
    auto* notice = window_->findChild<QStatusBar*>(QStringLiteral("StatusBarFilterNotice"));
    QVERIFY(notice != nullptr);
    // While the record is current, the status bar names it.
    QVERIFY2(notice->currentMessage().contains(QStringLiteral("New Spot")),
             qPrintable(notice->currentMessage()));

    // Left for another record, the filter hides it and the user is told where it went.
    const int other = user.CurrentRow() == 0 ? 1 : 0;
    ClickCell(Grid(), other, 0);
    QCOMPARE(user.TotalRecordCount(), 4);
    // Under the Acme filter only My Zoom remains visible; New Spot is still counted in
    // TotalRecordCount.
    QCOMPARE(Grid()->model()->rowCount(), 1);
    QVERIFY(!NamesOf(user).contains(QStringLiteral("New Spot")));
    QVERIFY2(notice->currentMessage().contains(
                 QStringLiteral("\"New Spot\" is hidden by the manufacturer filter \"Acme\"")),
             qPrintable(notice->currentMessage()));
    // The hiding is reported in the status bar only; no message box appears.
    QVERIFY(dialogs_->MessageTexts().isEmpty());
}

void FormFixtureDatabaseTest::manufacturerAddedElsewhereIsListedAtOnce() {
    QVERIFY(Open());
    // The manufacturer is added straight to the engine table, not through any window.
    engine::Table& makers = Tables().TableManufacturerUser();
    makers.Append();
    makers.SetValue("Manufacturer", std::string("Cobalt Lights"));
    makers.Post();
    auto* filter = Find<QComboBox>("ComboBoxManufacturerFilter");
    // Both the filter list and the record's manufacturer list show the new name when opened, with
    // no reopen of the window.
    filter->showPopup();
    QVERIFY(filter->findText(QStringLiteral("Cobalt Lights")) >= 0);
    filter->hidePopup();
    Tab(1);
    auto* maker = Find<QComboBox>("DBLookupComboBoxManufacturer");
    maker->showPopup();
    QVERIFY(maker->findText(QStringLiteral("Cobalt Lights")) >= 0);
    maker->hidePopup();
}

void FormFixtureDatabaseTest::lockUnlockFixtureColumn() {
    QVERIFY(Open());
    auto* button = Find<QPushButton>("ButtonLockUnlock");
    // Unlocked, the button's columnColour is the pale value; locked, it is the orange value, and a
    // FrozenColumnView child appears on the grid.
    QCOMPARE(button->property("columnColour").value<QColor>(), QColor(254, 238, 175));
    QVERIFY(!Grid()->findChild<gui::FrozenColumnView*>());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->property("columnColour").value<QColor>(), QColor(254, 164, 65));
    auto* frozen = Grid()->findChild<gui::FrozenColumnView*>();
    QVERIFY(frozen);
    QVERIFY(frozen->isVisible());
    // Scrolled sideways, the names stay in view.
    Grid()->horizontalScrollBar()->setValue(Grid()->horizontalScrollBar()->maximum());
    QCOMPARE(frozen->columnWidth(0), Grid()->columnWidth(0));
    QVERIFY(frozen->isVisible());

    // It stays locked on the other tabs.
    Tab(1);
    // The frozen view is looked up again after the tab switch; it still exists on the user tab.
    frozen = Grid()->findChild<gui::FrozenColumnView*>();
    QVERIFY(frozen);
    // It sits right of the row numbers, however wide they grow.
    const int narrow = Grid()->verticalHeader()->width();
    // The user tab's 3 rows become 11, so the row numbers grow from one digit to two and the
    // vertical header widens.
    for (int added = 0; added < 8; ++added)
        QTest::keyClick(Grid(), Qt::Key_Insert, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(Grid()->verticalHeader()->width() > narrow);
    // The frozen column follows the header's new width, placed right after the frame and the row
    // numbers.
    QCOMPARE(frozen->x(), Grid()->frameWidth() + Grid()->verticalHeader()->width());
    // A second click unlocks: the frozen view goes and the colour returns to the pale value.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!Grid()->findChild<gui::FrozenColumnView*>());
    QCOMPARE(button->property("columnColour").value<QColor>(), QColor(254, 238, 175));
}

void FormFixtureDatabaseTest::closingSavesEveryTableAndTheGeometry() {
    QVERIFY(Open());
    // The size is set while the window is in its normal state, before it is maximized.
    window_->resize(700, 500);
    Tab(1);
    // The description is typed but not committed with Return; closing must still save it.
    Retype(Box("DBEditDescription"), QStringLiteral("Left in the box"));
    window_->showMaximized();
    QVERIFY(main_->Modules().Close(ModuleId::FixtureDatabase));
    QFile file(folder_->File(QStringLiteral("Data/DataFixtureUser.dbu")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved user file holds the text in quotes.
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("\"Left in the box\"")));
    auto& stored = main_->SetupData().DatabaseFixtureI;
    QCOMPARE(stored[10], 1);
    QCOMPARE(stored[6], 0);  // never closed in the normal state: nothing to remember
    // The normal-state size is written into the setup data by hand before reopening.
    stored[6] = 500;
    stored[7] = 700;
    QVERIFY(Open());
    // stored[10] set to 1 makes the next open maximized.
    QVERIFY(window_->isMaximized());
    QVERIFY(main_->Modules().Close(ModuleId::FixtureDatabase));
    QCOMPARE(stored[10], 1);
    // Closing while maximized keeps the stored normal size of 500 and 700 unchanged.
    QCOMPARE(stored[6], 500);
    QCOMPARE(stored[7], 700);
}

void FormFixtureDatabaseTest::reportOfEachTable_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("names");
    // Each row names a print action, the database title expected in the report, and the fixture
    // names in printed order.
    QTest::newRow("default") << "PrintDefaultDatabase1"
                             << "Default Database"
                             << QStringList{"Beam 300", "Spot 575", "Wash 1200"};
    QTest::newRow("user") << "PrintUserDatabase1"
                          << "User Database" << QStringList{"My Flood", "My Par", "My Zoom"};
    QTest::newRow("combined, filtered on Bolt")
        << "PrintMergedDatabase1"
        << "Combined Database" << QStringList{"My Flood", "My Par", "Wash 1200"};
}

void FormFixtureDatabaseTest::reportOfEachTable() {
    QFETCH(QString, command);
    QFETCH(QString, database);
    QFETCH(QStringList, names);
    // The setup name appears in the report's closing sentence.
    main_->SetupData().SetupS[2].Set("Sam Rigger");
    if (database == QStringLiteral("Combined Database")) {
        // For the combined report, the Bolt filter is set in the setup data and in the tables
        // before the window opens.
        main_->SetupData().SetupI[32] = 1;
        main_->SetupData().DatabaseFixtureS[1].Set("Bolt");
        Tables().SetFilterManufacturer("Bolt");
    }
    QVERIFY(Open());
    // The print command runs inside PrintedText, which returns the report's text; an empty result
    // means no preview appeared.
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("fixtures.pdf")),
                                     [&] { Command(command.toLatin1().constData()); });
    QVERIFY2(!text.isEmpty(), "no preview opened");
    for (const char* label :
         {"Fixture Database", "No.:",
          "Fixture Name:",    "Manufacturer:",
          "Description:",     "Fixture Type:",
          "DMX Mode:",        "No DMX ch.:",
          "Beam Angle Min.:", "Beam Angle Max.:",
          "Candela Min.:",    "Candela Max.:",
          "Magnific. Min.:",  "Magnific. Max.:",
          "Color Temp.:",     "Lamp type:",
          "Lumens:",          "Height:",
          "Width:",           "Length:",
          "Weight:",          "Watts:",
          "Power Factor:",    "Gel Size:",
          "Gobo Size:",       "This report was produce by the Quillux Lite for Sam Rigger"})
        QVERIFY2(text.contains(QString::fromLatin1(label)), label);
    QVERIFY(text.contains(database));
    int last = -1;
    // Each name must appear after the one before it, so the records print in the expected order.
    for (const QString& name : names) {
        const int at = text.indexOf(name);
        QVERIFY2(at > last, qPrintable(name));
        last = at;
    }
    // One "Fixture Name:" label per printed record, so no record is missing or printed twice.
    QCOMPARE(text.count(QStringLiteral("Fixture Name:")), names.size());
    if (names.contains(QStringLiteral("Wash 1200")))
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Weight:\\s+31\\.5 kg"))));
}

void FormFixtureDatabaseTest::exportsFollowTheFilter_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("lines");
    // Lines are CRLF counts: a header and 3 records gives 4; combined gives 1 + 6 = 7; filtered on
    // Acme (Spot 575, Beam 300, My Zoom) gives 4.
    QTest::newRow("default") << "DefaultDatabase1" << false << 4;
    QTest::newRow("user") << "UserDatabase1" << false << 4;
    QTest::newRow("combined") << "CombinedDatabase1" << false << 7;
    QTest::newRow("combined, filtered on Acme") << "CombinedDatabase1" << true << 4;
}

void FormFixtureDatabaseTest::exportsFollowTheFilter() {
    QFETCH(QString, command);
    QFETCH(bool, filtered);
    QFETCH(int, lines);
    if (filtered) {
        main_->SetupData().SetupI[32] = 1;
        main_->SetupData().DatabaseFixtureS[1].Set("Acme");
        Tables().SetFilterManufacturer("Acme");
        Tables().TableFixtureMerge().Refresh();
    }
    QVERIFY(Open());
    const QString path = folder_->File(QStringLiteral("export.csv"));
    // A cancelled file dialog must write no file; only the second run, with a path, exports.
    dialogs_->AnswerFile(std::nullopt);
    Command(command.toLatin1().constData());
    QVERIFY(!QFile::exists(path));
    dialogs_->AnswerFile(path);
    Command(command.toLatin1().constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QCOMPARE(text.count(QStringLiteral("\r\n")), lines);
    // The export starts with the quoted field names as its header.
    QVERIFY(text.startsWith(QStringLiteral("\"FixtureName\",\"Manufacturer\",")));
    // Saving writes every record whatever the filter.
    QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
    QFile user(folder_->File(QStringLiteral("Data/DataFixtureUser.dbu")));
    QVERIFY(user.open(QIODevice::ReadOnly));
    // The saved user file has the same 4 CRLFs whatever the filter, since saving writes every user
    // record.
    QCOMPARE(QString::fromUtf8(user.readAll()).count(QStringLiteral("\r\n")), 4);
}

void FormFixtureDatabaseTest::everyFigureShownWhole_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("user database") << 1;
    QTest::newRow("combined database") << 2;
}

void FormFixtureDatabaseTest::everyFigureShownWhole() {
    QFETCH(int, tab);
    QVERIFY(Open());
    // All values are entered on the user tab, the only one of the two that accepts typing; the
    // combined tab only displays them.
    Tab(1);
    for (const char* box :
         {"DBEditBeamMin", "DBEditBeamMax", "DBEditCandelaMin", "DBEditCandelaMax", "DBEditLength",
          "DBEditWidth", "DBEditHeight", "DBEditWeight", "DBEditWatts"})
        Store(Box(box), QStringLiteral("9999999.99"));
    for (const char* box : {"DBEditLumensMin", "DBEditLumensMax", "DBEditColorTemp"})
        Store(Box(box), QStringLiteral("99999999.9"));
    // 1 is the top of the power factor's allowed range of 0 to 1.
    Store(Box("DBEditPowerFactor"), QStringLiteral("1"));
    Store(Box("DBEditDMXChannel"), QStringLiteral("512"));
    Store(Box("DBEditBeamMin"), QStringLiteral("179.99"));
    // These free-text widgets and the grid are passed to CutTexts separately from the figure
    // boxes.
    const QStringList freeText = {"DBFixtureNameEdit1",
                                  "DBEditDescription",
                                  "DBEditFixtureType",
                                  "DBEditDMXMode",
                                  "DBEditGelSize",
                                  "DBEditGoboSize",
                                  "DBLookupComboBoxManufacturer",
                                  "DBLampTypeComboBox1"};
    for (const char* box : {"DBFixtureNameEdit1", "DBEditDescription", "DBEditFixtureType",
                            "DBEditGelSize", "DBEditGoboSize"})
        Store(Box(box), QString(50, QChar(u'W')));
    Store(Box("DBEditDMXMode"), QString(20, QChar(u'W')));
    if (tab != 1) {
        Tab(tab);
        // On the combined tab the edited record is found by its 50-'W' name and made current, so
        // that tab shows the same values.
        engine::Table& merge = Tables().TableFixtureMerge();
        for (int row = 0; row < merge.RecordCount(); ++row)
            if (engine::ValueToText(merge.RecordAt(row)[0]) == std::string(50, 'W'))
                merge.SetCurrentRow(row);
    }
    // Focus leaves the last edited box before the values are read.
    Grid()->setFocus(Qt::TabFocusReason);
    // The weight box shows the full figure with no rounding.
    QCOMPARE(Box("DBEditWeight")->text(), QStringLiteral("9999999.99"));
    QVERIFY(!Find<QLabel>("DBTextWeightLbs")->text().isEmpty());
    SaveScreenshot(QStringLiteral("fixture_database_tab%1").arg(tab));
    // The fixture table has more columns than the window shows: it scrolls sideways.
    const QStringList cut = CutTexts(*window_, freeText, {QStringLiteral("DataDBGridFixture")});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void FormFixtureDatabaseTest::menuEntriesAndShortcuts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    // The menu text carries '&' for its accelerator; the 2-suffixed grid menu entries have no
    // shortcut.
    QTest::newRow("Save1") << "Save1" << QStringLiteral("&Save")
                           << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("PrintDefaultDatabase1")
        << "PrintDefaultDatabase1" << QStringLiteral("Print &Default Database") << QKeySequence();
    QTest::newRow("PrintUserDatabase1")
        << "PrintUserDatabase1" << QStringLiteral("Print &User Database") << QKeySequence();
    QTest::newRow("PrintMergedDatabase1")
        << "PrintMergedDatabase1" << QStringLiteral("Print &Combined Database") << QKeySequence();
    QTest::newRow("DefaultDatabase1")
        << "DefaultDatabase1" << QStringLiteral("&Default Database") << QKeySequence();
    QTest::newRow("UserDatabase1")
        << "UserDatabase1" << QStringLiteral("&User Database") << QKeySequence();
    QTest::newRow("CombinedDatabase1")
        << "CombinedDatabase1" << QStringLiteral("&Combined Database") << QKeySequence();
    QTest::newRow("Exit1") << "Exit1" << QStringLiteral("&Exit")
                           << QKeySequence(Qt::CTRL | Qt::Key_F12);
    QTest::newRow("M_Add1") << "M_Add1" << QStringLiteral("&Add")
                            << QKeySequence(Qt::CTRL | Qt::Key_Insert);
    QTest::newRow("DeleteRecord1") << "DeleteRecord1" << QStringLiteral("&Delete Record")
                                   << QKeySequence(Qt::CTRL | Qt::Key_Delete);
    QTest::newRow("DuplicateCurrentRecord1")
        << "DuplicateCurrentRecord1" << QStringLiteral("Duplicate Current &Record")
        << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("CopyRecord1") << "CopyRecord1" << QStringLiteral("&Copy Record")
                                 << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C);
    QTest::newRow("PasteRecord1") << "PasteRecord1" << QStringLiteral("&Paste Record")
                                  << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V);
    QTest::newRow("CopyRecord2") << "CopyRecord2" << QStringLiteral("&Copy Record")
                                 << QKeySequence();
    QTest::newRow("PasteRecord2") << "PasteRecord2" << QStringLiteral("&Paste Record")
                                  << QKeySequence();
    QTest::newRow("DuplicateRecord2")
        << "DuplicateRecord2" << QStringLiteral("Duplicate Record") << QKeySequence();
    QTest::newRow("DeleteRecord2")
        << "DeleteRecord2" << QStringLiteral("&Delete Record") << QKeySequence();
}

void FormFixtureDatabaseTest::menuEntriesAndShortcuts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QVERIFY(Open());
    auto* action = window_->findChild<QAction*>(name);
    QVERIFY2(action != nullptr, qPrintable(name));
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), shortcut);
}

void FormFixtureDatabaseTest::gridMenuFollowsTheTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("saveDefaultData");
    QTest::addColumn<QStringList>("entries");
    // The default tab shows only Copy unless Save Default Data is on; the combined tab shows no
    // entries even with the option on.
    QTest::newRow("default, read-only") << 0 << false << QStringList{"&Copy Record"};
    QTest::newRow("default, Save Default Data")
        << 0 << true
        << QStringList{"&Copy Record", "&Paste Record", "Duplicate Record", "&Delete Record"};
    QTest::newRow("user") << 1 << false
                          << QStringList{"&Copy Record", "&Paste Record", "Duplicate Record",
                                         "&Delete Record"};
    QTest::newRow("combined") << 2 << true << QStringList{};
}

void FormFixtureDatabaseTest::gridMenuFollowsTheTab() {
    QFETCH(int, tab);
    QFETCH(bool, saveDefaultData);
    QFETCH(QStringList, entries);
    // The option is set before the window opens, so the window sees it from the start.
    main_->findChild<QAction*>(QStringLiteral("SaveDefaultData1"))->setChecked(saveDefaultData);
    QVERIFY(Open());
    if (tab != 2) Tab(tab);
    QStringList shown;
    // GridMenuActions gives the entries in menu order, and the comparison is order-sensitive.
    for (const QAction* action : window_->GridMenuActions()) shown << action->text();
    QCOMPARE(shown, entries);
}

// QTEST_MAIN supplies main and the application; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(FormFixtureDatabaseTest)
#include "form_fixture_database_test.moc"
