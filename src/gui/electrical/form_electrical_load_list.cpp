/*
 * Runs the electrical load list window: it turns widget and menu events into calls on list_, the
 * engine object that owns the load table, the phase and voltage logic and the footer totals. It
 * shows list_'s results back in the grids, combo boxes and labels. Commands that act on selected
 * rows go through RunOnSelection. It records the selection as record ids and sets running_ so that
 * model signals do not refill the edit fields mid-command. Afterwards it reselects the same
 * records and refills the fields once. Typed fields write to the list when the focus leaves them
 * after a change, and FillEditFields shows the current row unless one of those fields holds the
 * focus. showingVoltage_ keeps the program's own writes to the voltage box from coming back as
 * user changes.
 */
#include "gui/electrical/form_electrical_load_list.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <algorithm>

#include "engine/electrical/load_balance.h"
#include "engine/number/format_float_value.h"
#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "gui/electrical/form_electrical_load_list_print.h"
#include "gui/electrical/form_electrical_load_list_total_row.h"
#include "gui/lists/manufacturer_filter.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/integer_spin_box.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

using engine::LoadListSystem;

namespace {

// Connections offered in the "Used Phase" box: three in a single-phase system, seven in a
// three-phase one. ShowSystem swaps between them and hides the phase commands that are not
// single-phase choices.
const QStringList kSinglePhaseChoices = {QStringLiteral("X-N"), QStringLiteral("Y-N"),
                                         QStringLiteral("X-Y")};
const QStringList kThreePhaseChoices = {
    QStringLiteral("X-N"), QStringLiteral("Y-N"), QStringLiteral("Z-N"),  QStringLiteral("X-Y"),
    QStringLiteral("Y-Z"), QStringLiteral("Z-X"), QStringLiteral("X-Y-Z")};
// The columns that only a three-phase system shows.
const QStringList kThreePhaseColumns = {QStringLiteral("AmpZ"), QStringLiteral("AmpXN"),
                                        QStringLiteral("AmpYN"), QStringLiteral("AmpZN")};

// Formats a voltage as the text of a ComboBoxVolt item, which ComboBoxVoltSelect later parses back
// into a number.
QString ShortestForm(double value) {
    return QString::fromStdString(
        engine::FormatFloatValue(value, engine::FloatFormat::General, 15, 0));
}

}  // namespace

// list_ is built with dialogs_, so messages raised inside the engine list reach the user through
// the GUI's current dialogs.
engine::MessageAnswer TFormElectricalLoadList::CurrentDialogs::ShowMessage(
    engine::MessageKind kind, const std::string& caption, const std::string& text,
    engine::MessageButtons buttons) {
    return UserDialogs::Current().ShowMessage(kind, caption, text, buttons);
}

// BuildWindow must come before ConnectEvents, which connects to the widgets it creates. The totals
// and progress callbacks are installed last, once every label and the progress bar exist.
TFormElectricalLoadList::TFormElectricalLoadList(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::ElectricalLoadList, parent), list_(dialogs_) {
    list_.SetDecimalSeparator(DecimalSeparator::CurrentUtf8());
    BuildWindow();
    ConnectEvents();
    list_.SetTotalsChanged([this] { ShowTotals(); });
    list_.SetProgress({[this](int maximum) { ProgressStart(maximum); },
                       [this](int position) { ProgressStep(position); },
                       [this] { ProgressFinish(); }});
    ElecL_Grid_Fixture->setFocus(Qt::OtherFocusReason);
}

// The callbacks are cleared first so that nothing list_ does during teardown calls back into a
// window being destroyed.
TFormElectricalLoadList::~TFormElectricalLoadList() {
    list_.SetTotalsChanged({});
    list_.SetProgress({});
    // The list grid's model listens to the list's table, which goes with list_ before the
    // window's children are destroyed.
    delete TotalRow;
    delete ElecL_Grid_List;
}

void TFormElectricalLoadList::ConnectEvents() {
    // Every change to the load table, whatever its source, reaches ListChanged.
    list_.TableElecL().Subscribe([this](const engine::TableChange&) { ListChanged(); });
    connect(ElecL_Add, &QToolButton::clicked, this, &TFormElectricalLoadList::ElecL_AddClick);
    connect(Add1, &QAction::triggered, this, &TFormElectricalLoadList::ElecL_AddClick);
    connect(ButtonAddMultiple, &QToolButton::clicked, this,
            &TFormElectricalLoadList::ButtonAddMultipleClick);
    connect(AddMultiple1, &QAction::triggered, this,
            &TFormElectricalLoadList::ButtonAddMultipleClick);
    connect(ElecL_DeleteLine, &QToolButton::clicked, this,
            &TFormElectricalLoadList::ElecL_DeleteLineClick);
    connect(DeleteRow1, &QAction::triggered, this, &TFormElectricalLoadList::ElecL_DeleteLineClick);
    connect(DeleteRecord1, &QAction::triggered, this,
            &TFormElectricalLoadList::ElecL_DeleteLineClick);
    connect(ElecL_ClearList, &QToolButton::clicked, this,
            &TFormElectricalLoadList::ElecL_ClearListClick);
    connect(ClearList1, &QAction::triggered, this, &TFormElectricalLoadList::ElecL_ClearListClick);
    connect(DuplicateCurrentRecord1, &QAction::triggered, this,
            &TFormElectricalLoadList::DuplicateCurrentRecord1Click);
    connect(DuplicateRecord1, &QAction::triggered, this,
            &TFormElectricalLoadList::DuplicateCurrentRecord1Click);
    connect(Button_BalancePhasesPerPhases, &QToolButton::clicked, this,
            &TFormElectricalLoadList::Button_BalancePhasesPerPhasesClick);
    connect(BalancePerPhases1, &QAction::triggered, this,
            &TFormElectricalLoadList::Button_BalancePhasesPerPhasesClick);
    connect(Button_BalancePhasesPerFixture, &QToolButton::clicked, this,
            &TFormElectricalLoadList::Button_BalancePhasesPerFixtureClick);
    connect(BalancePerDevice1, &QAction::triggered, this,
            &TFormElectricalLoadList::Button_BalancePhasesPerFixtureClick);
    // Each change-phase command carries its connection text, such as "X-N", in its data. The
    // lambda captures the command so that one handler serves them all.
    for (QAction* command : changePhase_) {
        connect(command, &QAction::triggered, this,
                [this, command] { ChangePhaseClick(command->data().toString()); });
    }
    connect(ChangeVoltagePhasePhase1, &QAction::triggered, this,
            [this] { ChangeVoltageClick(true); });
    connect(ChangeVoltagePhaseNeutral1, &QAction::triggered, this,
            [this] { ChangeVoltageClick(false); });
    for (QAction* command : {SelectAll1, PopupSelectAll1})
        connect(command, &QAction::triggered, this, &TFormElectricalLoadList::SelectAll1Click);
    for (QAction* command : {DeSelectAll1, PopupDeSelectAll1})
        connect(command, &QAction::triggered, this, &TFormElectricalLoadList::DeSelectAll1Click);
    // Adding the two actions to the window itself keeps their shortcuts working while no menu is
    // open.
    addAction(SelectAll1);
    addAction(DeSelectAll1);

    connect(ElecL_Open, &QToolButton::clicked, this, &TFormElectricalLoadList::ElecL_OpenClick);
    connect(Open1, &QAction::triggered, this, &TFormElectricalLoadList::ElecL_OpenClick);
    connect(ElecL_Save, &QToolButton::clicked, this, [this] { ElecL_SaveClick(); });
    connect(Save1, &QAction::triggered, this, [this] { ElecL_SaveClick(); });
    connect(Export1, &QAction::triggered, this, &TFormElectricalLoadList::Export1Click);
    connect(ImportRig1, &QAction::triggered, this, &TFormElectricalLoadList::ImportRig1Click);
    // Import is enabled only while the module registry allows it, and follows the registry's
    // ImportRigChanged signal afterwards.
    ImportRig1->setEnabled(shell().Modules().CanImportRig());
    connect(&shell().Modules(), &ModuleRegistry::ImportRigChanged, this,
            [this] { ImportRig1->setEnabled(shell().Modules().CanImportRig()); });
    for (QToolButton* button : {ElecL_Print, ElecL_PrintPreview})
        connect(button, &QToolButton::clicked, this, &TFormElectricalLoadList::ElecL_PrintClick);
    for (QAction* command : {Print1, PrintPreview1})
        connect(command, &QAction::triggered, this, &TFormElectricalLoadList::ElecL_PrintClick);
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    // Double-clicking a valid cell of the fixture grid adds the current fixture, just as the Add
    // command does; a click on empty space is ignored.
    connect(ElecL_Grid_Fixture, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) {
                if (index.isValid()) ElecL_AddClick();
            });
    // The two grids and the edit fields are filtered so that eventFilter can handle keys, Enter
    // and focus loss before the widgets do.
    ElecL_Grid_Fixture->installEventFilter(this);
    ElecL_Grid_List->installEventFilter(this);
    connect(ElecL_Grid_List, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenuList->popup(ElecL_Grid_List->viewport()->mapToGlobal(at));
    });
    // Current-row moves, data edits and resets of the list model all refresh the edit fields.
    // While running_ is set, these refreshes return at once.
    TableModel* model = ElecL_Grid_List->tableModel();
    connect(model, &TableModel::currentRowChanged, this, [this] { FillEditFields(); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { FillEditFields(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { FillEditFields(); });

    for (QRadioButton* system : {RB_SinglePhase, RB_ThreePhase}) {
        connect(system, &QRadioButton::clicked, this, &TFormElectricalLoadList::RB_ThreePhaseClick);
    }
    connect(EditVoltagePhasePhase, &QComboBox::editTextChanged, this,
            &TFormElectricalLoadList::EditVoltagePhasePhaseChange);

    for (QWidget* field :
         std::initializer_list<QWidget*>{EditDeviceName, EditWatt, EditVolt, EditPowerFactor,
                                         ComboBoxVolt, ComboBoxUsedPhase}) {
        field->installEventFilter(this);
    }
    connect(ComboBoxVolt, &QComboBox::activated, this,
            &TFormElectricalLoadList::ComboBoxVoltSelect);
    connect(ComboBoxUsedPhase, &QComboBox::activated, this,
            &TFormElectricalLoadList::ComboBoxUsedPhaseSelect);
    connect(EditReportDescription, &QLineEdit::textEdited, this,
            &TFormElectricalLoadList::EditReportDescriptionChange);
    connect(ComboBoxManufacturer, &QComboBox::activated, this,
            &TFormElectricalLoadList::ComboBoxManufacturerSelect);
    connect(CheckBoxManufacturerFiltering, &QCheckBox::clicked, this,
            &TFormElectricalLoadList::CheckBoxManufacturerFilteringClick);
    connect(Splitter1, &QSplitter::splitterMoved, this, &TFormElectricalLoadList::SplitterMoved);
}

// --- events ---------------------------------------------------------------------------

bool TFormElectricalLoadList::eventFilter(QObject* watched, QEvent* event) {
    // Printable keys without Ctrl or Alt would start an edit of a fixture record, so they are
    // swallowed with a message. Arrows, Tab and shortcuts pass through to the grid.
    if (watched == ElecL_Grid_Fixture && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            UserDialogs::Current().Information("Use the Fixture Database to edit this record");
            return true;
        }
        return false;
    }
    // Escape in the list grid clears the selection rather than reaching the grid.
    if (watched == ElecL_Grid_List && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            DeSelectAll1Click();
            return true;
        }
        return false;
    }
    // Both kinds of field move on with Enter, but only the line edits are written on focus loss;
    // the two drop-downs write when an item is activated.
    const bool editField = watched == EditDeviceName || watched == EditWatt ||
                           watched == EditVolt || watched == EditPowerFactor;
    const bool listField = watched == ComboBoxVolt || watched == ComboBoxUsedPhase;
    if (!editField && !listField) return ModuleWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves on as Tab does; leaving the field writes it.
            focusNextChild();
            return true;
        }
    }
    if (editField && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A menu, a message box or another window taking the focus is not leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            WriteEditField(watched);
        }
    }
    return ModuleWindow::eventFilter(watched, event);
}

// FillEditFields uses this so that a refresh never overwrites text the user is still typing.
bool TFormElectricalLoadList::EditFieldHasFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr &&
           (focus == EditDeviceName || focus == EditWatt || focus == EditVolt ||
            focus == EditPowerFactor || focus == ComboBoxVolt || focus == ComboBoxUsedPhase);
}

void TFormElectricalLoadList::FillEditFields() {
    if (running_) return;
    const engine::Table& table = list_.TableElecL();
    // With no current row the fields are emptied whether or not one of them holds the focus.
    if (table.CurrentRow() < 0) {
        // No row left (cleared, or the last one deleted): the fields show no device, so
        // nothing looks like a row that could still be edited.
        EditDeviceName->clear();
        for (DecimalEdit* box : {EditWatt, EditVolt, EditPowerFactor}) box->clearValue();
        // Clearing the modified flags keeps the next focus loss from writing these empty values to
        // whatever rows are then selected.
        for (QLineEdit* box :
             std::initializer_list<QLineEdit*>{EditDeviceName, EditWatt, EditVolt, EditPowerFactor})
            box->setModified(false);
        // Index -1 leaves the "Used Phase" box blank.
        ComboBoxUsedPhase->setCurrentIndex(-1);
        return;
    }
    // The focused field keeps its typed text; it is written when the focus leaves it, and
    // RunOnSelection then refills all the fields.
    if (EditFieldHasFocus()) return;
    EditDeviceName->setText(QString::fromStdString(table.AsString("Device Name")));
    EditWatt->setValue(table.AsFloat("Watts"));
    EditVolt->setValue(table.AsFloat("Voltage"));
    EditPowerFactor->setValue(table.AsFloat("Power Factor"));
    ShowUsedPhaseOfCurrentRow();
}

void TFormElectricalLoadList::ShowUsedPhaseOfCurrentRow() {
    const engine::Table& table = list_.TableElecL();
    if (table.CurrentRow() < 0) return;
    // findText gives -1 when the row's phase is not among the current choices, which blanks the
    // box instead of showing a wrong phase.
    ComboBoxUsedPhase->setCurrentIndex(
        ComboBoxUsedPhase->findText(QString::fromStdString(table.AsString("UsedPhase"))));
}

void TFormElectricalLoadList::WriteEditField(QObject* field) {
    auto* box = qobject_cast<QLineEdit*>(field);
    // A field passed through without a change writes nothing: it shows the current row, and
    // writing it would give every selected row the current row's value.
    if (box == nullptr || !box->isModified()) return;
    // The flag is reset before writing, so leaving the field again without a new edit writes
    // nothing more.
    box->setModified(false);
    if (field == EditDeviceName) {
        const std::string name = EditDeviceName->text().toStdString();
        // The value is read before RunOnSelection, whose closing refill of the fields would
        // replace the typed text.
        RunOnSelection([&](const auto& ids) { return list_.WriteDeviceName(name, ids); });
    } else if (field == EditWatt) {
        const double watts = EditWatt->value();
        RunOnSelection([&](const auto& ids) { return list_.WriteWatts(watts, ids); });
    } else if (field == EditVolt) {
        const double volts = EditVolt->value();
        RunOnSelection([&](const auto& ids) { return list_.WriteVoltage(volts, ids); });
    } else if (field == EditPowerFactor) {
        const double powerFactor = EditPowerFactor->value();
        RunOnSelection([&](const auto& ids) { return list_.WritePowerFactor(powerFactor, ids); });
    }
}

void TFormElectricalLoadList::ComboBoxVoltSelect(int index) {
    // No selection falls back to 1 volt. Otherwise the item's own text is parsed back, one of the
    // two voltages that ShowVoltages put in the list.
    const double volts = index < 0 ? 1.0 : ComboBoxVolt->itemText(index).toDouble();
    // EditVolt shows the chosen voltage at once; FillEditFields after the write shows the current
    // row's stored value.
    EditVolt->setValue(volts);
    RunOnSelection([&](const auto& ids) { return list_.WriteVoltage(volts, ids); });
    // The voltage decides the phases the device can use: the "Used Phase" box shows the
    // row's phase at once, not when the focus leaves the drop-down.
    ShowUsedPhaseOfCurrentRow();
}

void TFormElectricalLoadList::ComboBoxUsedPhaseSelect(int index) {
    // Index -1, with no item chosen, writes nothing.
    if (index < 0) return;
    const std::string phase = ComboBoxUsedPhase->itemText(index).toStdString();
    RunOnSelection([&](const auto& ids) { return list_.WriteUsedPhase(phase, ids); });
}

void TFormElectricalLoadList::EditReportDescriptionChange(const QString& text) {
    // Along with the text, the list is told whether the description box holds the focus when the
    // change arrives.
    list_.SetReportDescription(text.toStdString(), EditReportDescription->hasFocus());
    ListChanged();
}

// --- selection ------------------------------------------------------------------------

std::vector<engine::RecordId> TFormElectricalLoadList::SelectedIds() const {
    // Selected grid rows become record ids, in row order, because a command may move or remove
    // rows. Rows beyond the table's record count are dropped.
    const engine::Table& table = list_.TableElecL();
    std::vector<int> rows;
    for (const QModelIndex& index : ElecL_Grid_List->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<engine::RecordId> ids;
    ids.reserve(rows.size());
    for (const int row : rows) {
        if (row >= 0 && row < table.RecordCount()) ids.push_back(table.RecordAt(row).Id());
    }
    return ids;
}

// Ids no longer in the table (RowOfId < 0) are dropped. The remaining rows are sorted and joined
// into runs of consecutive rows, each selected as one range across all columns. For example, rows
// 2, 3, 4 and 7 give the ranges 2-4 and 7-7, replacing whatever was selected before.
void TFormElectricalLoadList::RestoreSelection(const std::vector<engine::RecordId>& ids) {
    const engine::Table& table = list_.TableElecL();
    std::vector<int> rows;
    rows.reserve(ids.size());
    for (const engine::RecordId id : ids) {
        const int row = table.RowOfId(id);
        if (row >= 0) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    QItemSelection selection;
    TableModel* model = ElecL_Grid_List->tableModel();
    const int lastColumn = model->columnCount() - 1;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        selection.select(model->index(rows[i], 0), model->index(rows[j], lastColumn));
        i = j + 1;
    }
    ElecL_Grid_List->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Order matters: read the selection before the command changes rows, suppress refreshes while it
// runs, then reselect by id and refill the fields from the resulting current row.
template <typename Command>
void TFormElectricalLoadList::RunOnSelection(Command command) {
    const std::vector<engine::RecordId> selected = SelectedIds();
    running_ = true;
    command(selected);
    running_ = false;
    RestoreSelection(selected);
    FillEditFields();
}

void TFormElectricalLoadList::SelectAll1Click() { ElecL_Grid_List->selectAll(); }

void TFormElectricalLoadList::DeSelectAll1Click() {
    ElecL_Grid_List->selectionModel()->clearSelection();
}

// --- commands -------------------------------------------------------------------------

std::optional<engine::LoadListFixture> TFormElectricalLoadList::CurrentFixture() const {
    // An empty result means the merged fixture table has no usable current fixture, and both add
    // commands then do nothing.
    return engine::ElectricalLoadList::FixtureFromCurrent(shell().Tables().TableFixtureMerge());
}

QString TFormElectricalLoadList::WorkingVoltageText() const {
    return ComboBoxWorkingVoltage->currentText();
}

bool TFormElectricalLoadList::ThreePhase() const {
    return list_.System() == LoadListSystem::ThreePhase;
}

void TFormElectricalLoadList::ElecL_AddClick() {
    const auto fixture = CurrentFixture();
    if (!fixture) return;
    list_.ElecL_AddClick(*fixture, WorkingVoltageText().toStdString());
    FillEditFields();
}

void TFormElectricalLoadList::ButtonAddMultipleClick() {
    const auto fixture = CurrentFixture();
    if (!fixture) return;
    // The count comes from the device-count box. running_ keeps each added row from refilling the
    // fields; one refill follows the whole batch.
    const int count = EditDeviceCount->readValue();
    running_ = true;
    list_.ButtonAddMultipleClick(*fixture, WorkingVoltageText().toStdString(), count);
    running_ = false;
    FillEditFields();
}

void TFormElectricalLoadList::ElecL_DeleteLineClick() {
    // Only the selected rows are deleted, never merely the current one. The description is read
    // back from the list after the deletion.
    list_.DeleteRows(SelectedIds());
    EditReportDescription->setText(QString::fromStdString(list_.ReportDescription()));
    FillEditFields();
}

void TFormElectricalLoadList::ElecL_ClearListClick() {
    const auto answer = UserDialogs::Current().ShowMessage(
        engine::MessageKind::Warning, "Warning", "Are you sure you want to clear the list?",
        engine::MessageButtons::OkCancel);
    // Any answer but Ok, including closing the box, leaves the list untouched.
    if (answer != engine::MessageAnswer::Ok) return;
    list_.ClearList();
    // After the list is cleared, the description box, the total row and the edit fields are
    // emptied, and ListChanged runs once for the cleared state.
    SetListHeldByNoFile(false);
    EditReportDescription->clear();
    TotalRow->Clear();
    FillEditFields();
    ListChanged();
}

void TFormElectricalLoadList::DuplicateCurrentRecord1Click() {
    list_.DuplicateCurrentRecord();
    FillEditFields();
}

void TFormElectricalLoadList::Button_BalancePhasesPerPhasesClick() {
    // Balancing can rewrite every row's phase; running_ holds the field refreshes until it ends.
    running_ = true;
    list_.Button_BalancePhasesPerPhasesClick();
    running_ = false;
    FillEditFields();
}

void TFormElectricalLoadList::Button_BalancePhasesPerFixtureClick() {
    running_ = true;
    list_.Button_BalancePhasesPerFixtureClick();
    running_ = false;
    FillEditFields();
}

void TFormElectricalLoadList::ChangePhaseClick(const QString& connection) {
    // The connection is the text stored in the triggering command's data.
    const std::string phase = connection.toStdString();
    RunOnSelection([&](const auto& ids) { return list_.ChangePhase(phase, ids); });
}

void TFormElectricalLoadList::ChangeVoltageClick(bool phaseToPhase) {
    // true changes the selected rows to the phase-to-phase voltage, false to the phase-to-neutral
    // one, matching the two menu captions set in ShowVoltages.
    RunOnSelection([&](const auto& ids) { return list_.ChangeVoltage(phaseToPhase, ids); });
}

void TFormElectricalLoadList::ElecL_PrintClick() {
    // The report gets its totals through a callback that copies the texts the window shows, so the
    // printed total row and balance lines match the screen.
    TFormElectricalLoadListPrint report(shell().SetupData(), list_, [this] {
        TFormElectricalLoadListPrint::Totals totals;
        for (const QString& field : ListColumns()) totals.byField[field] = TotalRow->Text(field);
        totals.lines = {LabelTotalX->text(), LabelTotalY->text(), LabelTotalZ->text()};
        totals.balance = {LabelPhaseImbalance->text(), LabelTotalKVA->text(),
                          LabelHeatLoad->text()};
        return totals;
    });
    report.Preview(this);
}

// --- system ---------------------------------------------------------------------------

void TFormElectricalLoadList::RB_ThreePhaseClick() {
    // Both radio buttons arrive here; the checked one decides the system passed to the list.
    const LoadListSystem system =
        RB_ThreePhase->isChecked() ? LoadListSystem::ThreePhase : LoadListSystem::SinglePhase;
    running_ = true;
    list_.RB_ThreePhaseClick(system);
    running_ = false;
    ShowSystem();
    FillEditFields();
}

void TFormElectricalLoadList::EditVoltagePhasePhaseChange(const QString& text) {
    // Set while the program itself writes the box, so only user edits reach the list.
    if (showingVoltage_) return;
    running_ = true;
    list_.EditVoltagePhasePhaseChange(text.toStdString(), EditVoltagePhasePhase->hasFocus());
    running_ = false;
    // The list may reformat the voltage and derive new working voltages, so the boxes are rebuilt
    // from it.
    ShowVoltages();
    FillEditFields();
}

// Brings every system-dependent widget in line with list_: the radio buttons, the three-phase
// columns and their titles, the phase choices, the visible phase commands and, last, the voltages.
void TFormElectricalLoadList::ShowSystem() {
    const bool three = ThreePhase();
    showingVoltage_ = true;
    (three ? RB_ThreePhase : RB_SinglePhase)->setChecked(true);
    showingVoltage_ = false;

    TableModel* model = ElecL_Grid_List->tableModel();
    for (const QString& field : kThreePhaseColumns) {
        const int column = model->columnOfField(field);
        const bool wasHidden = ElecL_Grid_List->isColumnHidden(column);
        ElecL_Grid_List->setColumnHidden(column, !three);
        // A width is set only when a column turns visible from hidden, so a width the user chose
        // for a visible column is kept.
        if (three && wasHidden) ElecL_Grid_List->setColumnWidth(column, kThreePhaseColumnWidth);
    }
    // In a three-phase system the X, Y and Z columns carry line-to-line currents, hence the X-Y,
    // Y-Z and Z-X titles.
    model->setColumnTitle(QStringLiteral("AmpX"),
                          three ? QStringLiteral("Amp X-Y") : QStringLiteral("Amp X"));
    model->setColumnTitle(QStringLiteral("AmpY"),
                          three ? QStringLiteral("Amp Y-Z") : QStringLiteral("Amp Y"));
    model->setColumnTitle(QStringLiteral("AmpZ"),
                          three ? QStringLiteral("Amp Z-X") : QStringLiteral("Amp Z"));
    LabelTotalZ->setVisible(three);

    const QString phase = ComboBoxUsedPhase->currentText();
    ComboBoxUsedPhase->clear();
    ComboBoxUsedPhase->addItems(three ? kThreePhaseChoices : kSinglePhaseChoices);
    // The previous phase is kept when the new list still has it. "Z-N" chosen in three-phase and
    // then a switch to single-phase gives -1, a blank box.
    ComboBoxUsedPhase->setCurrentIndex(ComboBoxUsedPhase->findText(phase));
    for (QAction* command : changePhase_) {
        const QString connection = command->data().toString();
        command->setVisible(three || kSinglePhaseChoices.contains(connection));
    }
    ShowVoltages();
}

void TFormElectricalLoadList::ShowVoltages() {
    const QString text = QString::fromStdString(list_.VoltageText());
    // The box is written only when its text differs, and then with showingVoltage_ set, so the
    // rewrite does not run EditVoltagePhasePhaseChange.
    if (EditVoltagePhasePhase->currentText() != text) {
        showingVoltage_ = true;
        EditVoltagePhasePhase->setEditText(text);
        showingVoltage_ = false;
    }
    const auto choices = list_.WorkingVoltageChoices();
    // The working voltage keeps its position in the list across the rebuild; with none chosen, the
    // first choice is taken.
    const int chosen = std::max(0, ComboBoxWorkingVoltage->currentIndex());
    ComboBoxWorkingVoltage->clear();
    for (const std::string& choice : choices)
        ComboBoxWorkingVoltage->addItem(QString::fromStdString(choice));
    ComboBoxWorkingVoltage->setCurrentIndex(chosen);

    // Item 0 is the phase-to-phase voltage and item 1 the phase-to-neutral one. Index -1 shows
    // neither until the user picks one.
    ComboBoxVolt->clear();
    ComboBoxVolt->addItem(ShortestForm(list_.VoltagePhaseToPhase()));
    ComboBoxVolt->addItem(ShortestForm(list_.VoltagePhaseNeutral()));
    ComboBoxVolt->setCurrentIndex(-1);

    ChangeVoltagePhasePhase1->setText(QString::fromStdString(list_.ChangeVoltageCaption(true)));
    ChangeVoltagePhaseNeutral1->setText(QString::fromStdString(list_.ChangeVoltageCaption(false)));
}

void TFormElectricalLoadList::ShowTotals() {
    // Each field of the total row takes its footer text from list_. The three line totals, the
    // imbalance, kVA and heat labels follow, the last three computed from the list with the
    // current decimal separator.
    const engine::LoadListFooters& f = list_.Footers();
    const std::pair<const char*, const std::string*> texts[] = {
        {"Device Name", &f.count}, {"Watts", &f.watts},     {"Voltage", &f.voltage},
        {"Amperage", &f.amperage}, {"UsedPhase", &f.phase}, {"AmpX", &f.ampX},
        {"AmpY", &f.ampY},         {"AmpZ", &f.ampZ},       {"AmpXN", &f.ampXN},
        {"AmpYN", &f.ampYN},       {"AmpZN", &f.ampZN},     {"AmpN", &f.ampN}};
    for (const auto& [field, text] : texts)
        TotalRow->SetText(QString::fromLatin1(field), QString::fromStdString(*text));
    LabelTotalX->setText(QString::fromStdString(f.totalX));
    LabelTotalY->setText(QString::fromStdString(f.totalY));
    LabelTotalZ->setText(QString::fromStdString(f.totalZ));
    const engine::LoadBalanceTexts balance =
        engine::LoadBalanceLines(engine::LoadBalance(list_), DecimalSeparator::CurrentUtf8());
    LabelPhaseImbalance->setText(QString::fromStdString(balance.imbalance));
    LabelTotalKVA->setText(QString::fromStdString(balance.totalKVA));
    LabelHeatLoad->setText(QString::fromStdString(balance.heat));
}

// --- manufacturer filter and splitter -------------------------------------------------

void TFormElectricalLoadList::ComboBoxManufacturerSelect(int index) {
    // Index -1 is ignored. The chosen name filters the fixtures and is stored in setup slot S[1],
    // cut to 255 characters.
    if (index < 0) return;
    const QString name = ComboBoxManufacturer->itemText(index);
    SelectFilterManufacturer(shell().Tables(), name.toStdString());
    shell().SetupData().ElectricalLoadListS[1].Set(name.left(255).toStdString());
}

void TFormElectricalLoadList::CheckBoxManufacturerFilteringClick() {
    const bool on = CheckBoxManufacturerFiltering->isChecked();
    // The filter state takes effect at once and is stored in setup slot I[64] as 1 or 0.
    ShowMergedFixturesFiltered(shell().Tables(), on);
    shell().SetupData().ElectricalLoadListI[64] = on ? 1 : 0;
}

void TFormElectricalLoadList::SplitterMoved() {
    // Only the first pane's height is stored, and only when it is at least kBrowserMinimumHeight;
    // smaller heights keep the last stored value.
    const int height = Splitter1->sizes().value(0);
    if (height >= kBrowserMinimumHeight) shell().SetupData().ElectricalLoadListI[5] = height;
}

// --- progress -------------------------------------------------------------------------

void TFormElectricalLoadList::ProgressStart(int maximum) {
    // A range of at least 0-1 keeps the bar from showing Qt's busy indicator when the maximum is
    // 0. repaint draws it at once rather than on a later event-loop pass.
    ProgressBar1->setRange(0, std::max(1, maximum));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    ProgressBar1->repaint();
}

void TFormElectricalLoadList::ProgressStep(int position) {
    // The bar repaints itself when its shown percentage changes.
    ProgressBar1->setValue(position);
}

// Hidden again after each run, so the bar is seen only while the list reports progress.
void TFormElectricalLoadList::ProgressFinish() { ProgressBar1->hide(); }

}  // namespace quillux::gui
