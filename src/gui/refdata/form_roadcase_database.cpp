/*
 * Holds the roadcase window's behaviour. The constructor builds the controls, wires the commands,
 * sets column widths from the setup data and labels the measures in the saved unit. The unit
 * setting is DatabaseRoadCaseI[1], where 1 means imperial. The radio buttons write it,
 * ApplyUnitLabels reads it, and FormActivate sets the buttons from it. Each record, file and
 * report command first calls CommitFields, so text still being typed in a box is stored before the
 * table is used. LoadSetup and SaveSetup move the column widths (slot 11 onward) and the window
 * geometry between the window and DatabaseRoadCaseI.
 */
#include "gui/refdata/form_roadcase_database.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "gui/shell/window_slots.h"
#include "gui/refdata/database_window_support.h"
#include "gui/refdata/form_roadcase_database_print.h"
#include "gui/shell/shell.h"
#include "gui/widgets/data_bound_decimal_edit.h"
#include "gui/widgets/data_bound_line_edit.h"
#include "gui/widgets/grid_cell_commands.h"
#include "gui/widgets/record_navigator.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// Column c's width is stored at DatabaseRoadCaseI[11 + c], so the seven columns use slots 11 to
// 17.
constexpr int kFirstColumnSlot = 11;

}  // namespace

TFormRoadcaseDatabase::TFormRoadcaseDatabase(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::RoadCaseDatabase, parent) {
    BuildWindow();
    ConnectEvents();
    // FormCreate: a remembered width of 11 or more, 50 pixels otherwise; the first
    // activation then applies any remembered width above 1.
    const auto& remembered = shell.SetupData().DatabaseRoadCaseI;
    // A stored width of 0 becomes 50 pixels; a stored width of 120 stays 120.
    for (int column = 0; column < kColumnCount; ++column) {
        const int width = remembered[kFirstColumnSlot + column];
        DataDBGridRoadCase->setColumnWidth(column, width >= 11 ? width : kUnsetColumnWidth);
    }
    ApplyUnitLabels();
    DataDBGridRoadCase->setFocus(Qt::OtherFocusReason);
}

TFormRoadcaseDatabase::~TFormRoadcaseDatabase() = default;

engine::Table& TFormRoadcaseDatabase::TableRoadCase() const {
    return shell().Tables().TableRoadCase();
}

void TFormRoadcaseDatabase::ConnectEvents() {
    // clicked is emitted only by user action and not by setChecked. That is why FormActivate calls
    // the handlers itself.
    connect(UnitImperial, &QRadioButton::clicked, this, &TFormRoadcaseDatabase::UnitImperialClick);
    connect(UnitMetric, &QRadioButton::clicked, this, &TFormRoadcaseDatabase::UnitMetricClick);
    connect(Save1, &QAction::triggered, this, &TFormRoadcaseDatabase::Save1Click);
    connect(Print2, &QAction::triggered, this, &TFormRoadcaseDatabase::Print2Click);
    connect(Export1, &QAction::triggered, this, &TFormRoadcaseDatabase::Export1Click);
    connect(Exit1, &QAction::triggered, this, [this] { close(); });
    connect(AddRecord1, &QAction::triggered, this, &TFormRoadcaseDatabase::AddRecord1Click);
    connect(DeleteRecord1, &QAction::triggered, this, &TFormRoadcaseDatabase::DeleteRecord1Click);
    // The grid menu's delete and duplicate actions share the handlers of the Edit menu commands.
    connect(DeleteRecord2, &QAction::triggered, this, &TFormRoadcaseDatabase::DeleteRecord1Click);
    connect(DuplicateCurrentRecord1, &QAction::triggered, this,
            &TFormRoadcaseDatabase::DuplicateRecord1Click);
    connect(DuplicateRecord1, &QAction::triggered, this,
            &TFormRoadcaseDatabase::DuplicateRecord1Click);
    connect(DataDBGridRoadCase, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                ShowGridMenuAt(this, *DataDBGridRoadCase, {DuplicateRecord1, DeleteRecord2}, at);
            });
    // The navigator's insert and delete buttons run the same handlers as the menus. The
    // before-command stores any pending edits before the navigator moves or acts.
    DBNavigatorRoadCase->SetInsertCommand([this] { AddRecord1Click(); });
    DBNavigatorRoadCase->SetDeleteCommand([this] { DeleteRecord1Click(); });
    DBNavigatorRoadCase->SetBeforeCommand([this] { CommitFields(); });
}

// --- units ----------------------------------------------------------------------------------

void TFormRoadcaseDatabase::UnitImperialClick() {
    // Both handlers derive the value from UnitImperial, so whichever button fired, the stored
    // value matches the checked button.
    shell().SetupData().DatabaseRoadCaseI[1] = UnitImperial->isChecked() ? 1 : 0;
    ApplyUnitLabels();
}

void TFormRoadcaseDatabase::UnitMetricClick() {
    shell().SetupData().DatabaseRoadCaseI[1] = UnitImperial->isChecked() ? 1 : 0;
    ApplyUnitLabels();
}

void TFormRoadcaseDatabase::ApplyUnitLabels() {
    // The numbers stay as they are: only the unit they are read in changes.
    const bool imperial = shell().SetupData().DatabaseRoadCaseI[1] == 1;
    LabelLength->setText(imperial ? QStringLiteral("Length (inch)")
                                  : QStringLiteral("Length (cm)"));
    LabelWidth->setText(imperial ? QStringLiteral(" Width (inch)") : QStringLiteral(" Width (cm)"));
    LabelHeight->setText(imperial ? QStringLiteral("Height (inch)")
                                  : QStringLiteral("Height (cm)"));
    LabelWeight->setText(imperial ? QStringLiteral(" Weight (lbs)")
                                  : QStringLiteral(" Weight (kg)"));
}

// --- record commands ------------------------------------------------------------------------

void TFormRoadcaseDatabase::CommitFields() {
    // All seven boxes are stored: the three text boxes and the four measures.
    for (DataBoundLineEdit* box : {DBEditNo, DBEditName, DBEditDescription}) box->Commit();
    for (DataBoundDecimalEdit* box : {DBEditLength, DBEditWidth, DBEditHeight, DBEditWeight})
        box->Commit();
}

void TFormRoadcaseDatabase::AddRecord1Click() {
    CommitFields();
    engine::Table& table = TableRoadCase();
    try {
        // Stored at once, so the new case shows in the grid (and in the truck list) and its
        // fields can be filled in straight away.
        table.Insert();
        table.Post();
    } catch (const engine::TableError& error) {
        UserDialogs::Current().Error(error.what());
        return;
    }
    DBEditName->setFocus(Qt::OtherFocusReason);
}

void TFormRoadcaseDatabase::DeleteRecord1Click() {
    CommitFields();
    engine::Table& table = TableRoadCase();
    // An edit or insert still in progress is cancelled before deleting. With no current row
    // (CurrentRow below 0) nothing is deleted.
    if (table.State() != engine::EditState::Browse) table.Cancel();
    if (table.CurrentRow() < 0) return;
    table.Delete();
}

void TFormRoadcaseDatabase::DuplicateRecord1Click() {
    CommitFields();
    engine::Table& table = TableRoadCase();
    // If nothing could be copied, nothing is pasted. Otherwise the copy is appended through
    // RunTableCommand.
    if (!copyData_.Copy(table)) return;
    RunTableCommand(table, [this, &table] { copyData_.PasteAppend(table); });
}

// --- files and report -----------------------------------------------------------------------

void TFormRoadcaseDatabase::Save1Click() {
    CommitFields();
    // This saves every database, not only the roadcase table.
    shell().SaveAllDatabase();
}

void TFormRoadcaseDatabase::Export1Click() {
    CommitFields();
    ExportTableWithDialog(shell(), TableRoadCase());
}

void TFormRoadcaseDatabase::Print2Click() {
    CommitFields();
    const engine::TQxSetupData& setup = shell().SetupData();
    // The report gets a lambda that reads the unit setting when called. The lambda captures setup
    // by reference, which holds because the report is local and Preview runs before Print2Click
    // returns.
    TFormRoadcaseDatabasePrint report(setup, TableRoadCase(),
                                      [&setup] { return setup.DatabaseRoadCaseI[1] == 1; });
    report.Preview(this);
}

// --- window life ----------------------------------------------------------------------------

void TFormRoadcaseDatabase::LoadSetup() {
    const auto& remembered = shell().SetupData().DatabaseRoadCaseI;
    // Widths come from slot 11 onward, kColumnCount of them, followed by the stored window
    // geometry.
    RestoreColumnWidths(*DataDBGridRoadCase, remembered, kFirstColumnSlot, kColumnCount);
    RestoreWindowGeometry(*this, shell(), remembered);
    // The unit buttons show the setting from the start, even before the window is activated.
    FormActivate();
}

void TFormRoadcaseDatabase::FormActivate() {
    const bool imperial = shell().SetupData().DatabaseRoadCaseI[1] == 1;
    (imperial ? UnitImperial : UnitMetric)->setChecked(true);
    if (imperial)
        UnitImperialClick();
    else
        UnitMetricClick();
}

// Always returns true, so closing is never refused; mayAsk is not used.
bool TFormRoadcaseDatabase::QueryClose(bool mayAsk) {
    (void)mayAsk;
    // An edit still in a box is stored before the window goes.
    CommitFields();
    engine::Table& table = TableRoadCase();
    PostOrCancel(table, false);
    return true;
}

void TFormRoadcaseDatabase::SaveSetup() {
    auto& remembered = shell().SetupData().DatabaseRoadCaseI;
    StoreColumnWidths(*DataDBGridRoadCase, remembered, kFirstColumnSlot, kColumnCount);
    StoreWindowGeometry(*this, remembered);
}

bool TFormRoadcaseDatabase::eventFilter(QObject* watched, QEvent* event) {
    // Key presses on the grid go to RunGridCellCommand first. If it handles one, returning true
    // stops the key there; anything else falls through to the base filter.
    if (watched == DataDBGridRoadCase && event->type() == QEvent::KeyPress) {
        if (RunGridCellCommand(*DataDBGridRoadCase, *static_cast<QKeyEvent*>(event))) return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
