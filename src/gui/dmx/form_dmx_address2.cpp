/*
 * The DMX address window. It joins an entry panel (ID, channel, name, manufacturer, port, address,
 * channels per fixture, dip switch), a grid of fixture types, the DMX list grid and a universe map
 * tab. Number boxes feed the shared current entry `entry_`; port, channel, name, manufacturer and
 * offset changes also go to every selected row through `list_.Operations()`, which reports through
 * the callback from `Progress()`. A subscription to the list table keeps the window state and the
 * dip switch widgets in step, and restarts `MapTimer` so that a burst of changes redraws the map
 * once. Column widths, the splitter, the filter and the next Add Multiple values are kept in the
 * setup arrays `DMXI` and `DMXS`.
 */
#include "gui/dmx/form_dmx_address2.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "engine/dmx/dmx_address.h"
#include "engine/dmx/dmx_universe_map.h"
#include "engine/refdata/reference_tables.h"
#include "engine/rigging/list_window_slots.h"
#include "engine/setup/setup_data.h"
#include "gui/dmx/dip_switch.h"
#include "gui/dmx/dmx_number_box.h"
#include "gui/dmx/dmx_universe_map_view.h"
#include "gui/lists/manufacturer_filter.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/shell/window_slots.h"
#include "gui/widgets/button_picture.h"
#include "gui/widgets/drop_down_combo_box.h"
#include "gui/widgets/popup_menus.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// The fixture grid's widths live in `DMXI` slots 11..17 and the list grid's in slots 31..41.
// `LoadSetup` and `SaveSetup` both use these counts.
constexpr int kFixtureColumns = 7;
constexpr int kListColumns = 11;

// Shows a value the program set without running the box's handler. A box keeps what the
// user is typing when it already reads as that value. A port past 128 (the range check and
// Auto Address do not stop there) and address 0 (Add Multiple may start there) are shown as
// they are, not as the nearest bound.
void ShowNumber(DmxNumberBox* box, int value, int designedMaximum, int designedMinimum = 1) {
    // The blocker stops `valueChanged` from reaching the connected lambdas while the program sets
    // the box.
    const QSignalBlocker quiet(box);
    // Bounds widen to take the value. For example, port 130 with a designed maximum of 128 raises
    // the maximum to 130, so `setValue` does not clamp it to 128. Address 0 lowers the minimum to
    // 0 in the same way.
    box->setMinimum(std::min(designedMinimum, value));
    box->setMaximum(std::max(designedMaximum, value));
    // When the value is unchanged, `setValue` is skipped, so text the user is still typing stays
    // as it is.
    if (box->value() != value) box->setValue(value);
}

}  // namespace

// This function-local static is made on the first call and outlives the window. Every
// `TFormDMXAddress2` built in the process shares this one entry.
engine::DmxCurrentEntry& DMXCurrentEntry() {
    static engine::DmxCurrentEntry entry;
    return entry;
}

TFormDMXAddress2::TFormDMXAddress2(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::DMXAddress, parent),
      entry_(DMXCurrentEntry()),
      list_(entry_, UserDialogs::Current()) {
    // The widgets must exist before `ConnectEvents` can wire them. The dip switch and the map are
    // then shown for whatever list is already loaded, before the enabling timer starts.
    BuildWindow();
    ConnectEvents();
    ShowDipSwitchOfCurrentRow();
    RefreshUniverseMap();
    TimerEnable->start();
}

TFormDMXAddress2::~TFormDMXAddress2() {
    // The list grid's model is bound to the list table, a member that goes before the
    // window's children do: the grid goes first.
    TimerEnable->stop();
    // The subscription's lambda captures `this`, so it is removed before the window's members go.
    list_.TableDMX().Unsubscribe(listListener_);
    TableGrid* grid = DMXGridList;
    // The pointer is cleared before the delete, so `eventFilter`'s null check ignores any event
    // the grid sends while it is being destroyed.
    DMXGridList = nullptr;
    grid->removeEventFilter(this);
    delete grid;
}

void TFormDMXAddress2::ConnectEvents() {
    connect(TimerEnable, &QTimer::timeout, this, &TFormDMXAddress2::TimerEnableTimer);
    // Every list change runs `ListChanged`. A `StateChanged` change stops there. Other changes
    // also recheck the dip switch of the current row. Restarting a running `QTimer` resets its
    // interval, so a burst of edits ends in a single `RefreshUniverseMap`.
    listListener_ = list_.TableDMX().Subscribe([this](const engine::TableChange& change) {
        ListChanged();
        if (change.kind == engine::ChangeKind::StateChanged) return;
        ShowDipSwitchOfCurrentRow();
        // The map follows the list once the change is complete (a burst is drawn once).
        if (change.kind != engine::ChangeKind::CurrentMoved) MapTimer->start();
    });
    connect(MapTimer, &QTimer::timeout, this, &TFormDMXAddress2::RefreshUniverseMap);
    // Switching tabs redraws the map, so the Universe map tab never shows a stale layout.
    connect(TabListMap, &QTabWidget::currentChanged, this, [this](int) { RefreshUniverseMap(); });
    connect(UniverseMap, &DmxUniverseMapView::FootprintClicked, this,
            &TFormDMXAddress2::UniverseMapClick);

    // This helper connects a tool button's click and a menu action to the same handler. Either may
    // be null, and a null one is skipped.
    const auto both = [this](QAbstractButton* button, QAction* command,
                             void (TFormDMXAddress2::*handler)()) {
        if (button != nullptr) connect(button, &QAbstractButton::clicked, this, handler);
        if (command != nullptr) connect(command, &QAction::triggered, this, handler);
    };
    both(SpeedButtonAdd, AddToList1, &TFormDMXAddress2::SpeedButtonAddClick);
    both(SpeedButtonApplyLine, ApplyChange1, &TFormDMXAddress2::SpeedButtonApplyLineClick);
    both(SpeedButtonAddMultiple, AddMultipleFixture1,
         &TFormDMXAddress2::SpeedButtonAddMultipleClick);
    both(ButtonAutoAddress, AutoAddress1, &TFormDMXAddress2::ButtonAutoAddressClick);
    both(nullptr, AutoAddressPopup1, &TFormDMXAddress2::ButtonAutoAddressClick);
    both(ButtonAutoChannel, AutoChannel1, &TFormDMXAddress2::ButtonAutoChannelClick);
    both(nullptr, AutoID1, &TFormDMXAddress2::AutoID1Click);
    both(SpeedButtonDeleteLine, DeleteRow1, &TFormDMXAddress2::SpeedButtonDeleteLineClick);
    both(nullptr, DeleteSelectedRecords1, &TFormDMXAddress2::DeleteSelectedRecords1Click);
    both(nullptr, DuplicateCurrentRecord1, &TFormDMXAddress2::DuplicateCurrentRecord1Click);
    both(SpeedButtonClearList, ClearList1, &TFormDMXAddress2::SpeedButtonClearListClick);
    both(nullptr, NewList1, &TFormDMXAddress2::SpeedButtonClearListClick);
    both(nullptr, SelectAll1, &TFormDMXAddress2::SelectAll1Click);
    both(nullptr, SelectAllPopup1, &TFormDMXAddress2::SelectAll1Click);
    both(nullptr, DeSelectAll1, &TFormDMXAddress2::DeSelectAll1Click);
    both(nullptr, DeSelectAllPopup1, &TFormDMXAddress2::DeSelectAll1Click);
    both(SpeedButtonSave, Save1, &TFormDMXAddress2::SpeedButtonSaveClick);
    both(SpeedButtonOpen, Open1, &TFormDMXAddress2::SpeedButtonOpenClick);
    both(nullptr, ExporttoCSV1, &TFormDMXAddress2::ExporttoCSV1Click);
    both(nullptr, ImportRig1, &TFormDMXAddress2::ImportRig1Click);
    both(nullptr, ExportRig1, &TFormDMXAddress2::ExportRig1Click);
    // Import Rig is enabled from the module registry now and again whenever the registry signals a
    // change.
    ImportRig1->setEnabled(shell().Modules().CanImportRig());
    connect(&shell().Modules(), &ModuleRegistry::ImportRigChanged, this,
            [this] { ImportRig1->setEnabled(shell().Modules().CanImportRig()); });
    both(SpeedButtonPrint, Print1, &TFormDMXAddress2::SpeedButtonPrintClick);
    both(SpeedButtonPrintPreview, PrintPreview1, &TFormDMXAddress2::SpeedButtonPrintClick);
    connect(Exit1, &QAction::triggered, this, [this] { close(); });

    // The popup lists the list grid's actions. It is placed at the click point, mapped from the
    // viewport to screen coordinates.
    connect(DMXGridList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ShowContextMenu(this,
                        {DuplicateCurrentRecord1, DeleteSelectedRecords1, AutoID1, AutoChannel1,
                         AutoAddressPopup1, SelectAllPopup1, DeSelectAllPopup1},
                        DMXGridList->viewport()->mapToGlobal(at), QStringLiteral("PopupMenuList"));
    });

    // A handler runs only when `userDriven()` is true, so values set through `ShowNumber` or by
    // code never feed back into the list.
    const auto numberChanged = [this](DmxNumberBox* box, void (TFormDMXAddress2::*handler)()) {
        connect(box, &QSpinBox::valueChanged, this, [this, box, handler](int) {
            if (box->userDriven()) (this->*handler)();
        });
    };
    numberChanged(EditFixtureAddress, &TFormDMXAddress2::EditFixtureAddressChange);
    numberChanged(EditVirtualAddress, &TFormDMXAddress2::EditVirtualAddressChange);
    numberChanged(EditPort, &TFormDMXAddress2::EditPortChange);
    numberChanged(EditChannelPerFixture, &TFormDMXAddress2::EditChannelPerFixtureChange);
    numberChanged(EditChannel, &TFormDMXAddress2::EditChannelChange);
    // `textEdited` fires only for typing, not for `setText`, so loading a row does not rename the
    // selected rows.
    connect(EditFixtureName, &QLineEdit::textEdited, this,
            [this](const QString&) { EditFixtureNameChange(); });
    connect(ComboBoxManufacturer->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString&) { EditManufacturerChange(); });
    // `activated` fires only when the user picks an item from the list.
    connect(ComboBoxManufacturer, &QComboBox::activated, this,
            [this](int) { EditManufacturerChange(); });
    // The manufacturer list is refilled just before it drops down, so it reflects the reference
    // tables at that moment.
    connect(ComboBoxManufacturer, &DropDownComboBox::aboutToShowPopup, this,
            [this] { RefillManufacturerBox(*ComboBoxManufacturer, shell().Tables(), false); });
    connect(CheckBoxDipSwitchOffset, &QCheckBox::toggled, this,
            [this](bool) { CheckBoxDipSwitchOffsetClick(); });

    connect(DMXGridFixture, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { DMXGridFixtureCellClick(index.row()); });
    connect(DMXGridList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex&) { DMXGridListCellClick(); });

    // Only what the user types goes into the list; texts the program shows do not.
    connect(EditReportName, &QLineEdit::textEdited, this,
            [this](const QString&) { EditReportNameChange(); });
    connect(CheckBoxManufacturerFilter, &QCheckBox::clicked, this,
            &TFormDMXAddress2::CheckBoxManufacturerFilterClick);
    connect(ComboBoxManufacturerFilter, &DropDownComboBox::aboutToShowPopup, this, [this] {
        RefillManufacturerBox(*ComboBoxManufacturerFilter, shell().Tables(), false);
    });
    connect(ComboBoxManufacturerFilter, &QComboBox::activated, this,
            [this](int) { ComboBoxManufacturerFilterSelect(); });
    connect(Splitter, &QSplitter::splitterMoved, this, [this](int, int) { SplitterMoved(); });
}

// --- the current entry ----------------------------------------------------------------------

engine::DmxEntryFields TFormDMXAddress2::EntryFields() const {
    // These are the panel fields the list operations take as typed. Port, address and channel
    // count come from `entry_` instead, as `UpdateEditFields` shows.
    engine::DmxEntryFields fields;
    fields.id = EditFixtureID->text().toStdString();
    fields.channel = EditChannel->value();
    fields.name = EditFixtureName->text().toStdString();
    fields.manufacturer = ComboBoxManufacturer->currentText().toStdString();
    return fields;
}

void TFormDMXAddress2::UpdateEditFields() {
    // The designed ranges are: channels per fixture up to 512, virtual address up to 65536, port
    // up to 128 and fixture address up to 512. `ShowNumber` widens a range only for a value
    // outside it.
    ShowNumber(EditChannelPerFixture, entry_.ChannelPerFixture, 512);
    ShowNumber(EditVirtualAddress, entry_.FixtureVirtualAddress, 65536);
    ShowNumber(EditPort, entry_.FixturePort, 128);
    ShowNumber(EditFixtureAddress, entry_.FixtureAddress, 512);
    // The range text is derived from the start address and the channel count held in `entry_`.
    EditAddressRange->setText(QString::fromStdString(
        engine::CalcAddressRangeString(entry_.FixtureAddress, entry_.ChannelPerFixture)));
    LabelDipSwitch->setText(QString::fromStdString(entry_.DipSwitchString));
    DipSwitch->SetValue(entry_.DipSwitchValue);
    // The check box is set with its signals blocked, so `CheckBoxDipSwitchOffsetClick` does not
    // push the offset onto the selected rows.
    const QSignalBlocker quiet(CheckBoxDipSwitchOffset);
    CheckBoxDipSwitchOffset->setChecked(entry_.AddressMinusOne);
}

// The dip switch widgets show only when the current row's `UseDipSwitch` holds the bool `true`.
// With no current row (row -1), or with a non-bool value, they are hidden.
void TFormDMXAddress2::ShowDipSwitchOfCurrentRow() {
    const engine::Table& table = list_.TableDMX();
    const int row = table.CurrentRow();
    bool shown = false;
    if (row >= 0) {
        const engine::Value& use = table.ValueAt(row, table.RequireField("UseDipSwitch"));
        shown = std::holds_alternative<bool>(use) && std::get<bool>(use);
    }
    DipSwitch->setVisible(shown);
    CheckBoxDipSwitchOffset->setVisible(shown);
    LabelDipSwitch->setVisible(shown);
}

std::vector<engine::RecordId> TFormDMXAddress2::Selected() const {
    return DMXGridList->selectedRecordIds();
}

engine::DmxProgress TFormDMXAddress2::Progress() {
    // Resetting to -1 makes the first call paint, since a step is never -1.
    progressShown_ = -1;
    return [this](int done, int total) {
        if (done == 0) {
            // `std::max(total, 1)` keeps a usable range when an operation has no rows.
            ProgressBar->setRange(0, std::max(total, 1));
            ProgressBar->setValue(0);
            ProgressBar->show();
        }
        // The bar moves in steps of a hundredth, so a long list is not slowed by painting.
        const int step = total > 0 ? static_cast<int>(std::int64_t{done} * 100 / total) : 100;
        if (step != progressShown_) {
            progressShown_ = step;
            ProgressBar->setValue(done);
            // `repaint` paints at once. The event loop does not run while an operation works
            // through the rows.
            ProgressBar->repaint();
        }
    };
}

// Each caller of `Progress` calls this after its operation returns, to hide the bar again.
void TFormDMXAddress2::EndProgress() { ProgressBar->hide(); }

void TFormDMXAddress2::EditFixtureAddressChange() {
    // Address, virtual address and channels per fixture change only the entry, not the selected
    // rows. `UpdateEditFields` then shows the values derived from them.
    entry_.SetAddress(EditFixtureAddress->value());
    UpdateEditFields();
}

void TFormDMXAddress2::EditVirtualAddressChange() {
    entry_.SetVirtualAddress(EditVirtualAddress->value());
    UpdateEditFields();
}

void TFormDMXAddress2::EditPortChange() {
    const int port = EditPort->value();
    // The port goes into the entry for new rows and onto every selected row.
    entry_.SetPort(port);
    list_.Operations().SetPortOfSelected(Selected(), port, Progress());
    EndProgress();
    UpdateEditFields();
}

void TFormDMXAddress2::EditChannelPerFixtureChange() {
    entry_.SetChannelsPerFixture(EditChannelPerFixture->value());
    UpdateEditFields();
}

void TFormDMXAddress2::EditChannelChange() {
    // The channel is written to the selected rows only. `entry_` does not keep it, since
    // `EntryFields` reads it from the box.
    list_.Operations().SetChannelOfSelected(Selected(), EditChannel->value(), Progress());
    EndProgress();
    UpdateEditFields();
}

void TFormDMXAddress2::EditFixtureNameChange() {
    list_.Operations().SetNameOfSelected(Selected(), EditFixtureName->text().toStdString(),
                                         Progress());
    EndProgress();
    UpdateEditFields();
}

void TFormDMXAddress2::EditManufacturerChange() {
    list_.Operations().SetManufacturerOfSelected(
        Selected(), ComboBoxManufacturer->currentText().toStdString(), Progress());
    EndProgress();
    UpdateEditFields();
}

void TFormDMXAddress2::CheckBoxDipSwitchOffsetClick() {
    const bool offset = CheckBoxDipSwitchOffset->isChecked();
    // The offset is set in the entry and also on every selected row.
    entry_.SetOffset(offset);
    list_.Operations().SetOffsetOfSelected(Selected(), offset, Progress());
    EndProgress();
    UpdateEditFields();
}

void TFormDMXAddress2::DMXGridFixtureCellClick(int row) {
    const engine::Table& fixtures = shell().Tables().TableFixtureMerge();
    // A click outside the merged fixture table's rows, such as a header click giving -1, does
    // nothing.
    if (row < 0 || row >= fixtures.RecordCount()) return;
    const auto text = [&](const char* field) {
        return QString::fromStdString(
            engine::ValueToText(fixtures.ValueAt(row, fixtures.RequireField(field))));
    };
    const auto flag = [&](const char* field) {
        const engine::Value& value = fixtures.ValueAt(row, fixtures.RequireField(field));
        return std::holds_alternative<bool>(value) && std::get<bool>(value);
    };
    const engine::Value& channels =
        fixtures.ValueAt(row, fixtures.RequireField("Number  of DMX channel"));
    EditFixtureName->setText(text("FixtureName"));
    ComboBoxManufacturer->setEditText(text("Manufacturer"));
    const bool offset = flag("DipSwitchOffset");
    entry_.PickFixture(
        std::holds_alternative<std::int32_t>(channels) ? std::get<std::int32_t>(channels) : 0,
        flag("UseDipSwitch"), offset);
    // As a changed offset does: the selected rows take it too.
    list_.Operations().SetOffsetOfSelected(Selected(), offset, Progress());
    EndProgress();
    UpdateEditFields();
}

void TFormDMXAddress2::DMXGridListCellClick() {
    const std::optional<engine::DmxListOperations::LoadedRow> loaded =
        list_.Operations().DataBaseToVar();
    if (!loaded) return;
    EditFixtureID->setText(QString::fromStdString(loaded->fields.id));
    // Channel numbers go up to 65536, so a row's channel is shown without clamping.
    ShowNumber(EditChannel, loaded->fields.channel, 65536);
    EditFixtureName->setText(QString::fromStdString(loaded->fields.name));
    ComboBoxManufacturer->setEditText(QString::fromStdString(loaded->fields.manufacturer));
    UpdateEditFields();
    // The check box takes the fixture's default; a change runs the offset rules.
    CheckBoxDipSwitchOffset->setChecked(loaded->dipSwitchOffset);
}

void TFormDMXAddress2::RefreshUniverseMap() {
    // Stopping the timer drops any pending debounced refresh, because this call already builds the
    // map from the current table.
    MapTimer->stop();
    engine::DmxUniverseMap map = engine::BuildUniverseMap(list_.TableDMX());
    const int conflicts = map.conflicts;
    LabelConflicts->setText(QStringLiteral("Conflicts: %1").arg(conflicts));
    LabelConflicts->setStyleSheet(conflicts > 0 ? QStringLiteral("color: rgb(190, 0, 0);")
                                                : QString());
    // Tab index 1 is the map tab. Its title carries the conflict count only when there is at least
    // one conflict.
    TabListMap->setTabText(1, conflicts > 0
                                  ? QStringLiteral("Universe map (%1 conflicts)").arg(conflicts)
                                  : QStringLiteral("Universe map"));
    UniverseMap->SetMap(std::move(map));
    // Under the List tab the scroll area hears nothing of the map's new height: it is told
    // here, so the map never keeps the scroll range of a longer list.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(ScrollUniverseMap, &request);
}

void TFormDMXAddress2::UniverseMapClick(quint64 record) {
    engine::Table& table = list_.TableDMX();
    // If the record is no longer in the table, nothing is selected or loaded.
    if (!table.MoveToId(record)) return;
    DMXGridList->selectRecordIds({record});
    // The grid's row can differ from the table row. Scrolling is skipped when the model has no row
    // for the record.
    const int row = DMXGridList->tableModel()->rowOfRecordId(record);
    if (row >= 0) DMXGridList->scrollTo(DMXGridList->model()->index(row, 0));
    DMXGridListCellClick();
}

// --- list commands --------------------------------------------------------------------------

void TFormDMXAddress2::SpeedButtonAddClick() {
    // A new row is made from the panel fields plus the port, address and channels in `entry_`.
    list_.Operations().Add(EntryFields());
    UpdateEditFields();
}

void TFormDMXAddress2::SpeedButtonApplyLineClick() {
    list_.ApplyChanges(EntryFields());
    UpdateEditFields();
}

bool TFormDMXAddress2::AskAutomation(TFormDMXAutoAddress::Page page) {
    // Returns false when the dialog is cancelled. The choices made are then read from
    // `DMXDialogResults()`.
    return TFormDMXAutoAddress::Ask(shell().SetupData(), page, this);
}

void TFormDMXAddress2::SpeedButtonAddMultipleClick() {
    if (!AskAutomation(TFormDMXAutoAddress::Page::AddMultiple)) return;
    const DmxDialogResults& asked = DMXDialogResults();
    const engine::DmxAddMultipleNext next = list_.Operations().AddMultiple(
        EntryFields(), asked.AddMulti_FixtureToAdd, asked.AddMulti_StartID,
        asked.AddMulti_StartPort, asked.AddMulti_StartAddress);
    // `DMXI` slots 47, 48 and 49 keep the next address, ID and port, so the following Add Multiple
    // can start where this one stopped.
    auto& remembered = shell().SetupData().DMXI;
    remembered[47] = next.address;
    remembered[48] = next.id;
    remembered[49] = next.port;
    UpdateEditFields();
}

void TFormDMXAddress2::ButtonAutoAddressClick() {
    // Nothing is asked without a selection. After "select all" in the dialog, `Selected()` is read
    // again so the whole list is used.
    if (Selected().empty()) return;
    if (!AskAutomation(TFormDMXAutoAddress::Page::AutoAddress)) return;
    const DmxDialogResults& asked = DMXDialogResults();
    if (asked.SelectAllFixture) DMXGridList->selectAll();
    list_.Operations().AutoAddress(Selected(), asked.AutoAddressStart, asked.AutoAddressPort,
                                   Progress());
    EndProgress();
    UpdateEditFields();
}

void TFormDMXAddress2::ButtonAutoChannelClick() {
    // This runs the same way as Auto Address, but the channel boxes in the panel are not refreshed
    // afterwards.
    if (Selected().empty()) return;
    if (!AskAutomation(TFormDMXAutoAddress::Page::AutoChannel)) return;
    const DmxDialogResults& asked = DMXDialogResults();
    if (asked.SelectAllFixture) DMXGridList->selectAll();
    list_.Operations().AutoChannel(Selected(), asked.AutoChannelStart, asked.AutoChannelIncr,
                                   Progress());
    EndProgress();
}

void TFormDMXAddress2::AutoID1Click() {
    // IDs are numbered from the dialog's start value with its increment over the selected rows.
    if (Selected().empty()) return;
    if (!AskAutomation(TFormDMXAutoAddress::Page::AutoID)) return;
    const DmxDialogResults& asked = DMXDialogResults();
    if (asked.SelectAllFixture) DMXGridList->selectAll();
    list_.Operations().AutoID(Selected(), asked.AutoIDStart, asked.AutoIDIncr, Progress());
    EndProgress();
}

void TFormDMXAddress2::SpeedButtonDeleteLineClick() {
    list_.DeleteCurrentRow();
    // The last row gone, the list is no longer modified.
    ListChanged();
}

void TFormDMXAddress2::DeleteSelectedRecords1Click() {
    // Removes every selected record, reporting through the progress bar.
    list_.DeleteSelected(Selected(), Progress());
    EndProgress();
}

void TFormDMXAddress2::DuplicateCurrentRecord1Click() {
    engine::Table& table = list_.TableDMX();
    const int row = table.CurrentRow();
    if (row < 0) return;
    try {
        // A pending edit is posted first, so the copy holds what the grid shows.
        if (table.State() != engine::EditState::Browse) table.Post();
        // The copy is an ordinary row: only the first row carries the description.
        const engine::Record copy = table.RecordAt(row);
        // The record was copied by value before `Append`, so the new row cannot disturb the values
        // being copied.
        table.Append();
        const auto& values = copy.Values();
        for (std::size_t field = 0; field < values.size(); ++field) {
            if (table.Field(static_cast<int>(field)).name == "ReportName") continue;
            table.SetValue(static_cast<int>(field), values[field]);
        }
        table.Post();
    } catch (const std::exception& error) {
        // On failure, the half-built row is cancelled so the table is left browsing. The error
        // names the table.
        if (table.State() != engine::EditState::Browse) table.Cancel();
        UserDialogs::Current().Error(std::string(engine::DmxAddressList::kUnexpectedErrorMessage) +
                                     table.Name() + error.what());
    }
}

void TFormDMXAddress2::SpeedButtonClearListClick() {
    if (UserDialogs::Current().ShowMessage(
            engine::MessageKind::Warning, "Warning", "Are you sure you want to clear the list?",
            engine::MessageButtons::OkCancel) != engine::MessageAnswer::Ok)
        return;
    // The list is cleared only after the user answers OK to the warning.
    list_.ClearList();
    {
        // The report name is emptied with its signals blocked, so `EditReportNameChange` does not
        // write it back to the list.
        const QSignalBlocker quiet(EditReportName);
        EditReportName->clear();
    }
    // A cleared list counts as unmodified and is no longer tied to a file.
    list_.SetTableModified(false);
    SetListHeldByNoFile(false);
    ListChanged();
}

void TFormDMXAddress2::SelectAll1Click() { DMXGridList->selectAll(); }

void TFormDMXAddress2::DeSelectAll1Click() { DMXGridList->clearSelection(); }

void TFormDMXAddress2::EditReportNameChange() {
    // Each typed change updates the list's description and then the window's modified state.
    list_.SetReportDescription(EditReportName->text().toStdString(), true);
    ListChanged();
}

void TFormDMXAddress2::TimerEnableTimer() {
    // The timer enables commands by the number of selected rows. Any selection enables the
    // automation, duplicate and delete commands. Fewer than two, zero included, leaves the
    // single-fixture fields editable.
    const std::size_t selected = DMXGridList->selectionModel()->selectedRows().size();
    const bool any = selected > 0;
    ButtonAutoAddress->setEnabled(any);
    ButtonAutoChannel->setEnabled(any);
    DuplicateCurrentRecord1->setEnabled(any);
    DeleteSelectedRecords1->setEnabled(any);
    AutoAddressPopup1->setEnabled(any);
    const bool single = selected < 2;
    EditFixtureID->setEnabled(single);
    EditVirtualAddress->setEnabled(single);
    EditFixtureAddress->setEnabled(single);
    EditChannelPerFixture->setEnabled(single);
}

// --- manufacturer filter --------------------------------------------------------------------

void TFormDMXAddress2::CheckBoxManufacturerFilterClick() {
    const bool on = CheckBoxManufacturerFilter->isChecked();
    // The filter state is kept in `DMXI[2]` as 1 or 0. `FormActivate` reads it back with `== 1`.
    ShowMergedFixturesFiltered(shell().Tables(), on);
    shell().SetupData().DMXI[2] = on ? 1 : 0;
}

void TFormDMXAddress2::ComboBoxManufacturerFilterSelect() {
    const std::string text = ComboBoxManufacturerFilter->currentText().toStdString();
    // The chosen manufacturer is applied to the reference tables and kept in `DMXS[1]` for the
    // next activation.
    SelectFilterManufacturer(shell().Tables(), text);
    shell().SetupData().DMXS[1].Set(text);
}

void TFormDMXAddress2::SplitterMoved() {
    const QList<int> sizes = Splitter->sizes();
    // Only the first pane's size is kept, in `DMXI[1]`.
    if (!sizes.isEmpty()) shell().SetupData().DMXI[1] = sizes.front();
}

// --- window life ----------------------------------------------------------------------------

void TFormDMXAddress2::LoadButtonPictures() {
    const std::pair<QToolButton*, const char*> pictures[] = {
        {SpeedButtonSave, "Save.bmp"},
        {SpeedButtonOpen, "Open.bmp"},
        {SpeedButtonPrint, "Print.bmp"},
        {SpeedButtonPrintPreview, "PrintPreview.bmp"},
        {SpeedButtonDeleteLine, "DeleteLine.bmp"},
        {SpeedButtonClearList, "ClearList.bmp"},
        {SpeedButtonAdd, "Add.bmp"},
        {SpeedButtonAddMultiple, "AddMultiple.bmp"},
        {SpeedButtonApplyLine, "ApplyLine.bmp"},
    };
    // Each icon file is looked up through the shell's resource path.
    for (const auto& [button, file] : pictures)
        button->setIcon(ButtonPicture(shell().State().ResourcePath(QString::fromLatin1(file))));
}

void TFormDMXAddress2::LoadSetup() {
    const engine::TQxSetupData& setup = shell().SetupData();
    const auto& remembered = setup.DMXI;
    LoadButtonPictures();
    // The entry is set up before `UpdateEditFields` shows it.
    entry_.ShowFirstTime();
    UpdateEditFields();
    for (int column = 0; column < kFixtureColumns; ++column) {
        const int width = remembered[11 + column];
        // Only widths that pass `UsableColumnWidth` are applied. The others leave the grid's own
        // width in place.
        if (engine::UsableColumnWidth(width)) DMXGridFixture->setColumnWidth(column, width);
    }
    for (int column = 0; column < kListColumns; ++column) {
        const int width = remembered[31 + column];
        if (engine::UsableColumnWidth(width)) DMXGridList->setColumnWidth(column, width);
    }
    RestoreWindowGeometry(*this, shell(), remembered);
    ComboBoxManufacturerFilter->setEditText(QString::fromStdString(setup.DMXS[1].Get()));
    // Restoring the window must not mark the list as changed.
    list_.SetTableModified(false);
}

void TFormDMXAddress2::FormActivate() {
    const engine::TQxSetupData& setup = shell().SetupData();
    engine::ReferenceTables& tables = shell().Tables();
    // The filter is reapplied from the setup each time the window is activated, since other
    // windows may share the reference tables.
    tables.SetFilterManufacturer(setup.DMXS[1].Get());
    const bool on = setup.DMXI[2] == 1;
    CheckBoxManufacturerFilter->setChecked(on);
    ShowMergedFixturesFiltered(tables, on);
    RefillManufacturerBox(*ComboBoxManufacturer, shell().Tables(), false);
    shell().FormPosition(*this);
}

// Writes the same `DMXI` slots that `LoadSetup` reads, so widths and geometry survive a restart.
void TFormDMXAddress2::SaveSetup() {
    auto& remembered = shell().SetupData().DMXI;
    for (int column = 0; column < kFixtureColumns; ++column)
        remembered[11 + column] = DMXGridFixture->columnWidth(column);
    for (int column = 0; column < kListColumns; ++column)
        remembered[31 + column] = DMXGridList->columnWidth(column);
    StoreWindowGeometry(*this, remembered);
}

bool TFormDMXAddress2::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the list grid clears the selection and is consumed. The null check covers events
    // that arrive during the destructor.
    if (DMXGridList != nullptr && watched == DMXGridList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        DeSelectAll1Click();
        return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
