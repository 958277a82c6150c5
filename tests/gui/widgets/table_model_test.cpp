/*
 * Checks TableModel and TableGrid against engine tables. It covers display and edit formatting per
 * locale, and posts made in one place showing in every grid on the same or the merged table. It
 * also covers refused values reported through scripted dialogs, sorting by header clicks, a shared
 * current record, and a selection that stays on its records through posts, deletes, sorts, filters
 * and reloads. init loads the reference tables into a temporary install folder, answers the two
 * messages loading raises and resets the locale. cleanup tears everything down and resets the
 * locale again.
 */
#include "gui/widgets/table_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "engine/refdata/reference_tables.h"
#include "engine/table/list_kinds.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/widgets/table_grid.h"

using quillux::engine::RecordId;
using quillux::engine::ReferenceTables;
using quillux::engine::Table;
using quillux::engine::Value;
using quillux::gui::TableGrid;
using quillux::gui::TableModel;
using quillux::testing::ScriptedDialogs;

namespace {

// Sets the default locale and sends LocaleChange to the application, so the model's formatting
// follows the new separator.
void SetRegionalSettings(QLocale::Language language, QLocale::Territory territory) {
    QLocale::setDefault(QLocale(language, territory));
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
}

// Appends one record, fills in name, manufacturer and watts, and posts it; callers may set more
// fields and post again, as displayFormatsFollowTheLocaleSeparator does.
void AddFixture(Table& table, const char* name, const char* manufacturer, double watts) {
    table.Append();
    table.SetValue("FixtureName", std::string(name));
    table.SetValue("Manufacturer", std::string(manufacturer));
    table.SetValue("Watts", watts);
    table.Post();
}

// Reads a cell for the given role, display by default, and turns it into a string.
QString Cell(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole) {
    return model.data(model.index(row, column), role).toString();
}

// Collects one column's display texts from row 0 down, in the model's current row order.
QStringList ColumnTexts(const QAbstractItemModel& model, int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) texts << Cell(model, row, column);
    return texts;
}

// Starts the editor of a cell with F2, replaces its text and presses Enter.
void TypeIntoCell(TableGrid& grid, int row, int column, const QString& text) {
    // Makes the cell current first so that F2 opens the editor on it; the editor is then found as
    // the line edit child of the viewport.
    grid.setCurrentIndex(grid.model()->index(row, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits through a queued call
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // and drops the editor
}

// A DMX list of `count` records whose "Channel" is 10 times the row, sorted on it.
std::unique_ptr<Table> ChannelList(int count) {
    auto dmx = quillux::engine::MakeTable(quillux::engine::TableKind::Dmx, "TableDMX");
    dmx->SetSort("Channel");
    {
        // The TableUpdate scope groups the appends. With Channel = row * 10, row 15 holds channel
        // 150, which the selection cases rely on.
        quillux::engine::TableUpdate update(*dmx);
        for (int row = 0; row < count; ++row) {
            dmx->Append();
            dmx->SetValue("Channel", row * 10);
            dmx->SetValue("Fixture name", "Fixture " + std::to_string(row));
            dmx->Post();
        }
    }
    // Leaves the cursor on the first record.
    dmx->First();
    return dmx;
}

// Ids of rows first through last inclusive, so 10 to 20 gives 11 ids.
std::vector<RecordId> IdsOfRows(const Table& table, int first, int last) {
    std::vector<RecordId> ids;
    for (int row = first; row <= last; ++row) ids.push_back(table.RecordAt(row).Id());
    return ids;
}

// Sorts a copy so that two id lists compare as sets where the row order may differ.
std::vector<RecordId> Sorted(std::vector<RecordId> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Edits one record from code, as a window command does: move to it, change, post.
void PostChannel(Table& table, int row, int channel) {
    table.SetCurrentRow(row);
    table.SetValue("Channel", channel);
    table.Post();
}

}  // namespace

class TableModelTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode sends QStandardPaths to test locations for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each test gets fresh scripted dialogs, a new temporary install folder and reference tables
    // loaded from it. ReferenceTables takes the dialogs by reference, so they are made first.
    void init() {
        SetRegionalSettings(QLocale::English, QLocale::UnitedStates);
        dialogs = std::make_unique<ScriptedDialogs>();
        folder = std::make_unique<QTemporaryDir>();
        tables = std::make_unique<ReferenceTables>(*dialogs);
        tables->SetInstallDir(folder->path().toStdString());
        dialogs->AnswerMessage(quillux::engine::MessageAnswer::Ok);  // "default manufacturer File"
        dialogs->AnswerMessage(quillux::engine::MessageAnswer::Ok);  // "default Fixture File"
        tables->LoadAll();
        // Reset before the test body, so that later checks of Messages() see only what the test
        // itself causes.
        dialogs->Reset();
    }

    // tables goes first because it refers to the dialogs and the folder; the locale returns to US
    // English because several tests switch to German.
    void cleanup() {
        tables.reset();
        folder.reset();
        dialogs.reset();
        SetRegionalSettings(QLocale::English, QLocale::UnitedStates);
    }

    // Watts of 1200.456 shows with two decimals and a W unit, as 1200.46 W. BeamMin 0.5 shows
    // without a leading zero and with a degree sign, and Weight, never set, shows nothing.
    void displayFormatsFollowTheLocaleSeparator() {
        Table& user = tables->TableFixtureUser();
        AddFixture(user, "Par 64", "Acme", 1200.456);
        user.SetValue("BeamMin", 0.5);
        user.SetValue("Power Factor", 0.0);
        user.SetValue("UseDipSwitch", true);
        user.Post();
        TableModel model(user);
        const int watts = model.columnOfField("Watts");
        const int beam = model.columnOfField("BeamMin");
        const int pf = model.columnOfField("Power Factor");
        const int dip = model.columnOfField("UseDipSwitch");
        const int weight = model.columnOfField("Weight");
        QCOMPARE(Cell(model, 0, watts), QString("1200.46 W"));
        QCOMPARE(Cell(model, 0, beam), QString::fromUtf8(".5°"));
        QCOMPARE(Cell(model, 0, pf), QString(""));  // "#.##" shows 0 as nothing
        QCOMPARE(Cell(model, 0, weight), QString(""));
        // UseDipSwitch is a checkable column, so its true value reads as Checked in
        // CheckStateRole.
        QCOMPARE(model.data(model.index(0, dip), Qt::CheckStateRole).value<Qt::CheckState>(),
                 Qt::Checked);
        QVERIFY(model.flags(model.index(0, dip)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(model.flags(model.index(0, model.columnOfField("mFMax"))) & Qt::ItemIsEditable));
        // Header texts differ from the field names, so columns are always located by field name.
        QCOMPARE(model.headerData(model.columnOfField("Lenght"), Qt::Horizontal).toString(),
                 QString("Length"));
        QCOMPARE(model.headerData(model.columnOfField("Number  of DMX channel"), Qt::Horizontal)
                     .toString(),
                 QString("No. DMX ch."));

        // After the switch to German the same model formats with a comma, and the edit role gives
        // the bare number ,5 without the degree sign.
        SetRegionalSettings(QLocale::German, QLocale::Germany);
        QCOMPARE(Cell(model, 0, watts), QString("1200,46 W"));
        QCOMPARE(Cell(model, 0, beam, Qt::EditRole), QString(",5"));
    }

    // Two grids over the merged fixture table must both show the two fixtures added to the user
    // table at once. Beam comes ahead of Spot although Spot was added first.
    void aPostShowsAtOnceInEveryViewOfTheMergedTable() {
        TableGrid first(tables->TableFixtureMerge());
        TableGrid second(tables->TableFixtureMerge());
        first.show();
        second.show();
        const int name = first.tableModel()->columnOfField("FixtureName");
        AddFixture(tables->TableFixtureUser(), "Spot", "Acme", 575);
        AddFixture(tables->TableFixtureUser(), "Beam", "Acme", 470);
        QCOMPARE(ColumnTexts(*first.model(), name), (QStringList{"Beam", "Spot"}));
        QCOMPARE(ColumnTexts(*second.model(), name), (QStringList{"Beam", "Spot"}));

        // Editing through the user table's own grid reaches both merged views.
        TableGrid userGrid(tables->TableFixtureUser());
        userGrid.show();
        // An edit typed into the user table's own grid must reach both merged grids and raise no
        // message; a whole 750 shows as 750 W, with no decimals.
        TypeIntoCell(userGrid, 1, userGrid.tableModel()->columnOfField("Watts"), "750");
        QCOMPARE(tables->TableFixtureUser().RecordAt(1)[14], Value(750.0));
        const int watts = first.tableModel()->columnOfField("Watts");
        QCOMPARE(Cell(*second.model(), 1, watts), QString("750 W"));
        QCOMPARE(Cell(*first.model(), 1, watts), QString("750 W"));
        QVERIFY(dialogs->Messages().isEmpty());
    }

    void refusedValuesShowTheTableMessageAndKeepTheRecord() {
        // Under German settings 1,5 parses as 1.5. The table refuses it as outside 0 to 1 and the
        // message prints it with a period. The stored 0.9 stays and the table returns to Browse
        // state.
        SetRegionalSettings(QLocale::German, QLocale::Germany);
        Table& user = tables->TableFixtureUser();
        AddFixture(user, "Wash", "Acme", 300);
        user.SetValue("Power Factor", 0.9);
        user.Post();
        TableGrid grid(user);
        grid.show();
        const int pf = grid.tableModel()->columnOfField("Power Factor");

        // Each refused edit raises one message, so one Ok answer is queued before it.
        dialogs->AnswerMessage(quillux::engine::MessageAnswer::Ok);
        TypeIntoCell(grid, 0, pf, "1,5");
        QCOMPARE(
            dialogs->MessageTexts(),
            QStringList{
                "1.5 is not a valid value for field 'Power Factor'. The allowed range is 0 to 1"});
        QCOMPARE(user.RecordAt(0)[15], Value(0.9));
        QCOMPARE(user.State(), quillux::engine::EditState::Browse);

        dialogs->Reset();
        dialogs->AnswerMessage(quillux::engine::MessageAnswer::Ok);
        TypeIntoCell(grid, 0, grid.tableModel()->columnOfField("Watts"), "abc");
        QCOMPARE(dialogs->MessageTexts(), QStringList{"'abc' is not a valid floating point value"});
        QCOMPARE(user.RecordAt(0)[14], Value(300.0));

        // "nan" and "inf" read as numbers by the C library but are none.
        for (const QString& text : {QStringLiteral("nan"), QStringLiteral("-Infinity")}) {
            dialogs->Reset();
            dialogs->AnswerMessage(quillux::engine::MessageAnswer::Ok);
            TypeIntoCell(grid, 0, grid.tableModel()->columnOfField("Watts"), text);
            QCOMPARE(dialogs->MessageTexts(),
                     QStringList{"'" + text + "' is not a valid floating point value"});
            QCOMPARE(user.RecordAt(0)[14], Value(300.0));
        }

        // No answer is queued here: 0,75 is in range, so it is stored as 0.75 and no message
        // appears.
        dialogs->Reset();
        TypeIntoCell(grid, 0, pf, "0,75");
        QCOMPARE(user.RecordAt(0)[15], Value(0.75));
        QVERIFY(dialogs->Messages().isEmpty());
    }

    // Clicking a title in the first grid sorts the shared table, so the second grid, never shown,
    // sees the new order. The first click sorts ascending, the second descending, and the second
    // grid's sort indicator follows.
    void titleClicksSortTheTableForEveryGrid() {
        auto dmx = quillux::engine::MakeTable(quillux::engine::TableKind::Dmx, "TableDMX");
        for (const char* id : {"0002", "0010", "0001"}) {
            dmx->Append();
            dmx->SetValue("Fixture ID", std::string(id));
            dmx->Post();
        }
        TableGrid first(*dmx);
        TableGrid second(*dmx);
        first.show();
        const int idColumn = first.tableModel()->columnOfField("Fixture ID");
        QCOMPARE(ColumnTexts(*second.model(), idColumn), (QStringList{"0002", "0010", "0001"}));

        // A point 5 pixels into the Fixture ID section, in the header viewport's coordinates.
        const QPoint title(first.horizontalHeader()->sectionViewportPosition(idColumn) + 5, 5);
        QTest::mouseClick(first.horizontalHeader()->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(ColumnTexts(*second.model(), idColumn), (QStringList{"0001", "0002", "0010"}));
        QTest::mouseClick(first.horizontalHeader()->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(ColumnTexts(*second.model(), idColumn), (QStringList{"0010", "0002", "0001"}));
        QCOMPARE(second.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // Choosing row 2 in one grid moves the table's current row and the other grid's current index
    // to it. Space on the checkable cell sets AddressMinusOne to true, which the second grid shows
    // as Checked.
    void theCurrentRecordIsSharedAndBooleansToggle() {
        auto dmx = quillux::engine::MakeTable(quillux::engine::TableKind::Dmx, "TableDMX");
        for (int i = 0; i < 3; ++i) {
            dmx->Append();
            dmx->Post();
        }
        TableGrid first(*dmx);
        TableGrid second(*dmx);
        first.show();
        second.show();
        const int offset = first.tableModel()->columnOfField("AddressMinusOne");
        first.setCurrentIndex(first.model()->index(2, offset));
        QCOMPARE(dmx->CurrentRow(), 2);
        QCOMPARE(second.currentIndex().row(), 2);

        QTest::keyClick(&first, Qt::Key_Space);
        QCOMPARE(dmx->RecordAt(2)[10], Value(true));
        QCOMPARE(second.model()
                     ->data(second.model()->index(2, offset), Qt::CheckStateRole)
                     .value<Qt::CheckState>(),
                 Qt::Checked);

        // A move from code must move both grids; SetRecNo(1) is expected to land on row 0.
        dmx->SetRecNo(1);
        QCOMPARE(first.currentIndex().row(), 0);
        QCOMPARE(second.currentIndex().row(), 0);
    }

    // Each row names one change made while rows 10 to 20 are selected; the slot then checks that
    // the selection still holds the same records.
    void selectionStaysOnItsRecords_data() {
        QTest::addColumn<QString>("change");
        for (const char* change :
             {"post in place", "post in place through the model", "post moving a selected row",
              "post moving a row across the selection", "append at the end",
              "append inside the selection", "delete elsewhere", "delete above",
              "delete a selected row", "move the current record from code", "sort on another field",
              "bulk update", "filter hiding every other row", "clear and reload"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    void selectionStaysOnItsRecords() {
        QFETCH(QString, change);
        auto dmx = ChannelList(1000);
        TableGrid grid(*dmx);
        grid.resize(600, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int name = grid.tableModel()->columnOfField("Fixture name");

        // Rows 10 to 20 chosen as a user does: a click, then Shift+Down ten times.
        grid.scrollTo(grid.model()->index(10, name), QAbstractItemView::PositionAtTop);
        const QRect cell = grid.visualRect(grid.model()->index(10, name));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        for (int i = 0; i < 10; ++i) QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
        // Shift+Down also moves the table's current record, here to row 20.
        QCOMPARE(dmx->CurrentRow(), 20);
        std::vector<RecordId> expected = IdsOfRows(*dmx, 10, 20);
        QVERIFY(grid.selectedRecordIds() == expected);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 11);

        // fifteenth is the record at row 15 with channel 150, used by the cases that move or
        // delete a selected record.
        const RecordId fifteenth = dmx->RecordAt(15).Id();
        if (change == "post in place") {
            dmx->SetCurrentRow(15);
            dmx->SetValue("Fixture name", std::string("Renamed"));
            dmx->Post();
        } else if (change == "post in place through the model") {
            QVERIFY(grid.model()->setData(grid.model()->index(12, name), "Renamed"));
        } else if (change == "post moving a selected row") {
            // 99999 sorts last, so the record moves to row 999 yet stays selected.
            PostChannel(*dmx, 15, 99999);
            QCOMPARE(dmx->RowOfId(fifteenth), 999);
        } else if (change == "post moving a row across the selection") {
            // Row 500 (channel 5000) set to 5 sorts between channels 0 and 10 and lands on row 1,
            // above the selection, which shifts down a row but keeps its records.
            PostChannel(*dmx, 500, 5);
            QCOMPARE(dmx->RecordAt(1).Id(), dmx->CurrentId().value());
        } else if (change == "append at the end") {
            dmx->Append();
            dmx->SetValue("Channel", 100000);
            dmx->Post();
        } else if (change == "append inside the selection") {
            dmx->Append();
            dmx->SetValue("Channel", 155);
            dmx->Post();
            // Channel 155 sorts between 150 and 160, so the new record takes row 16 inside the
            // selected span; expected stays unchanged, so it must not become selected.
            QCOMPARE(dmx->CurrentRow(), 16);
        } else if (change == "delete elsewhere") {
            dmx->SetCurrentRow(700);
            dmx->Delete();
        } else if (change == "delete above") {
            dmx->SetCurrentRow(3);
            dmx->Delete();
        } else if (change == "delete a selected row") {
            dmx->MoveToId(fifteenth);
            dmx->Delete();
            // The deleted record drops out of the expected ids.
            std::erase(expected, fifteenth);
        } else if (change == "move the current record from code") {
            // Only cursor moves with no change to data; expected stays unchanged, so the selection
            // must not follow them.
            dmx->SetCurrentRow(600);
            dmx->First();
            dmx->MoveToId(fifteenth);
            dmx->Last();
        } else if (change == "sort on another field") {
            // A descending sort on names reorders every row, and the selected records must move
            // with it.
            dmx->SetSort("Fixture name", quillux::engine::SortOrder::Descending);
        } else if (change == "bulk update") {
            // Moves to the top, to the end and into the selection, announced once.
            const std::vector<std::pair<RecordId, int>> edits{
                {dmx->RecordAt(999).Id(), -1}, {fifteenth, 99999}, {dmx->RecordAt(2).Id(), 155}};
            // TableUpdate groups the three posts. Record 999 (channel 9990) moves to the top with
            // -1, fifteenth moves to the end, and row 2 (channel 20) moves into the selected span
            // with 155.
            quillux::engine::TableUpdate update(*dmx);
            for (const auto& [id, channel] : edits) {
                dmx->MoveToId(id);
                dmx->SetValue("Channel", channel);
                dmx->Post();
            }
        } else if (change == "filter hiding every other row") {
            // Keeps channels that are multiples of 20. Of the selected 100 to 200 that leaves 100,
            // 120, 140, 160, 180 and 200, hence six ids.
            dmx->SetFilter([](const Table& table, const quillux::engine::Record& record) {
                return std::get<std::int32_t>(record[table.FieldIndex("Channel")]) % 20 == 0;
            });
            dmx->SetFiltered(true);
            std::erase_if(expected, [&](RecordId id) { return dmx->RowOfId(id) < 0; });
            QCOMPARE(expected.size(), std::size_t(6));
        } else if (change == "clear and reload") {
            // Records are replaced: nothing of the old selection can survive.
            dmx->Clear();
            dmx->AppendRecords({dmx->NewRecord(), dmx->NewRecord()});
            expected.clear();
            if (dmx->CurrentId()) expected.push_back(*dmx->CurrentId());  // the cursor row
        }
        // Lets queued updates reach the grid before it is checked.
        QCoreApplication::processEvents();

        QVERIFY2(
            Sorted(grid.selectedRecordIds()) == Sorted(expected),
            qPrintable(QStringLiteral("%1 rows selected").arg(grid.selectedRecordIds().size())));
        // The grid shows every row and its current row is the table's.
        QCOMPARE(grid.model()->rowCount(), dmx->RecordCount());
        QCOMPARE(grid.verticalHeader()->count(), dmx->RecordCount());
        QCOMPARE(grid.currentIndex().row(), dmx->CurrentRow());
        const int nameField = dmx->FieldIndex("Fixture name");
        // Samples every 97th row and compares the displayed name with the table's record at that
        // row.
        for (int row = 0; row < dmx->RecordCount(); row += 97) {
            QCOMPARE(Cell(*grid.model(), row, name),
                     QString::fromStdString(
                         quillux::engine::ValueToText(dmx->RecordAt(row)[nameField])));
        }
        // Forces a paint with the changed model, so painting runs over the rows as they now stand.
        grid.viewport()->repaint();
    }

    // With one row selected, the selection follows the table's current record. It moves from row 2
    // to row 30 when the current row is set from code. It moves to row 1 when a record with
    // channel 5 is posted between channels 0 and 10.
    void aSingleSelectedRowFollowsTheCurrentRecord() {
        auto dmx = ChannelList(50);
        TableGrid grid(*dmx);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int name = grid.tableModel()->columnOfField("Fixture name");
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(2, name)).center());
        dmx->SetCurrentRow(30);
        QVERIFY(grid.selectedRecordIds() == IdsOfRows(*dmx, 30, 30));
        dmx->Append();
        dmx->SetValue("Channel", 5);
        dmx->Post();
        QCOMPARE(dmx->CurrentRow(), 1);
        QVERIFY(grid.selectedRecordIds() == IdsOfRows(*dmx, 1, 1));
    }

private:
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<QTemporaryDir> folder;
    // Refers to *dialogs and to folder's path, which is why cleanup resets it before both.
    std::unique_ptr<ReferenceTables> tables;
};

QTEST_MAIN(TableModelTest)
#include "table_model_test.moc"
