/*
 * Window over the fixture reference data, with three tabs (default, user, merged) sharing one set
 * of data-bound boxes, one grid and two navigators. Changing tab stores the pending edit, posts or
 * cancels it, unbinds, rebuilds the grid for the new table and rebinds. Editability then follows
 * TabEditable: the user tab always, the default tab only when the shell saves default data, the
 * merged tab never. Read-only tabs are held by disabled or read-only widgets and by a key guard in
 * eventFilter. A manufacturer filter narrows all three tables, and a status-bar notice explains
 * when the filter keeps a record in view or hides it.
 */
#include "gui/refdata/form_fixture_database.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "engine/table/display_format.h"
#include "gui/lists/manufacturer_filter.h"
#include "gui/shell/window_slots.h"
#include "gui/refdata/database_window_support.h"
#include "gui/refdata/form_fixture_database_print.h"
#include "gui/shell/shell.h"
#include "gui/widgets/column_colour_delegate.h"
#include "gui/widgets/data_bound_check_box.h"
#include "gui/widgets/data_bound_combo_box.h"
#include "gui/widgets/data_bound_decimal_edit.h"
#include "gui/widgets/data_bound_integer_edit.h"
#include "gui/widgets/data_bound_line_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/field_link.h"
#include "gui/widgets/frozen_column_view.h"
#include "gui/widgets/record_navigator.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// Colours of the first grid column and the lock button: pale when the column scrolls, orange when
// it is frozen.
const QColor kUnlockedColour(254, 238, 175);
const QColor kLockedColour(254, 164, 65);

// Indexed by tab number 0 to 2, in the same order as TableOfTab.
const char* const kDatabaseNames[] = {"Default Database", "User Database", "Combined Database"};

}  // namespace

TFormFixtureDatabase::TFormFixtureDatabase(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::FixtureDatabase, parent) {
    // The widgets must exist before the links, whose callbacks write to them.
    BuildWindow();
    weightLbsLink_ = std::make_unique<FieldLink>([this] {
        // `weightLbsLink_` is still null while make_unique runs, so a callback fired during
        // construction leaves the label empty instead of using the pointer.
        const engine::Value* value = weightLbsLink_ ? weightLbsLink_->Current() : nullptr;
        const engine::FieldDef* field = weightLbsLink_ ? weightLbsLink_->Definition() : nullptr;
        // Shown with the current decimal separator; empty when the link has no value or field.
        DBTextWeightLbs->setText(value == nullptr || field == nullptr
                                     ? QString()
                                     : QString::fromStdString(engine::DisplayText(
                                           *field, *value, DecimalSeparator::CurrentUtf8())));
    });
    filterNoticeLink_ = std::make_unique<FieldLink>([this] { ShowFilterNotice(); });
    // Signals are connected before the first binding.
    ConnectEvents();
    // Until the first activation: the merged table, read-only.
    BindFields(&TableOfTab(tab_));
    ApplyEditable();
}

TFormFixtureDatabase::~TFormFixtureDatabase() {
    // The label's link reports to the label: it goes first.
    weightLbsLink_.reset();
    // Both links go in the destructor body, which runs before any member or base is destroyed, so
    // a callback during their teardown still finds the window whole.
    filterNoticeLink_.reset();
}

void TFormFixtureDatabase::SetNotice(const QString& text) {
    // Clearing a notice that was never shown makes no status bar.
    if (text.isEmpty() && statusBar_ == nullptr) return;
    if (statusBar_ == nullptr) {
        // Made on the first notice, the window growing by its height so that nothing above
        // it is squeezed.
        statusBar_ = statusBar();
        statusBar_->setObjectName(QStringLiteral("StatusBarFilterNotice"));
        // statusBar() makes the bar on its first call.
        resize(width(), height() + statusBar_->sizeHint().height());
    }
    if (text.isEmpty())
        statusBar_->clearMessage();
    else
        statusBar_->showMessage(text);
}

// Works in two steps. While the table holds its current record against the filter, that record's
// id and name are remembered and the first notice is shown. Once the held id is no longer the
// remembered one, the notice is either replaced or cleared.
void TFormFixtureDatabase::ShowFilterNotice() {
    const engine::Table* table = filterNoticeLink_ ? filterNoticeLink_->Table() : nullptr;
    if (table == nullptr) return;
    const QString filter = QString::fromStdString(shell().Tables().FilterManufacturer());
    if (table->HeldAgainstFilter() && table->CurrentId() == table->HeldId()) {
        noticeHeld_ = table->HeldId();
        noticeHeldName_ = QString::fromStdString(table->AsString("FixtureName"));
        SetNotice(QStringLiteral("\"%1\" does not match the manufacturer filter \"%2\": it stays "
                                 "in view until you leave it.")
                      .arg(noticeHeldName_, filter));
        return;
    }
    // Nothing remembered, or the same record still held: the notice stays as it is.
    if (!noticeHeld_ || table->HeldId() == noticeHeld_) return;
    // The id is copied before the reset. The loop keeps `kept` true once the id is found among all
    // records.
    const engine::RecordId left = *noticeHeld_;
    noticeHeld_.reset();
    bool kept = false;
    for (const engine::Record* record : table->AllRecords()) kept = kept || record->Id() == left;
    // Leaving "Par 64" while the filter is "Acme": the record still exists but has no row, so the
    // second notice shows. A deleted or visible record clears the notice.
    if (kept && table->RowOfId(left) < 0) {
        SetNotice(QStringLiteral("\"%1\" is hidden by the manufacturer filter \"%2\": untick "
                                 "\"Manufacturer Filtering\" to see it.")
                      .arg(noticeHeldName_, filter));
    } else {
        SetNotice({});
    }
}

engine::Table& TFormFixtureDatabase::TableOfTab(int tab) const {
    engine::ReferenceTables& tables = shell().Tables();
    if (tab == 0) return tables.TableFixture();
    if (tab == 1) return tables.TableFixtureUser();
    // Tab 2 and any other number fall through to the merged table.
    return tables.TableFixtureMerge();
}

bool TFormFixtureDatabase::TabEditable(int tab) const {
    // Tab 2, the merged table, is never editable.
    return tab == 1 || (tab == 0 && shell().SaveDefaultData());
}

void TFormFixtureDatabase::ConnectEvents() {
    connect(TabControlFixture, &QTabBar::currentChanged, this,
            &TFormFixtureDatabase::TabControlFixtureChange);
    connect(ButtonLockUnlock, &QPushButton::clicked, this,
            &TFormFixtureDatabase::ButtonLockUnlockClick);
    connect(Save1, &QAction::triggered, this, &TFormFixtureDatabase::Save1Click);
    connect(Exit1, &QAction::triggered, this, [this] { close(); });
    // Pairs each print or export action with its tab. `tab = tab` copies the number into each
    // lambda, so it outlives the loop.
    const std::pair<QAction*, int> prints[] = {
        {PrintDefaultDatabase1, 0}, {PrintUserDatabase1, 1}, {PrintMergedDatabase1, 2}};
    for (const auto& [action, tab] : prints)
        connect(action, &QAction::triggered, this, [this, tab = tab] { PrintTable(tab); });
    const std::pair<QAction*, int> exports[] = {
        {DefaultDatabase1, 0}, {UserDatabase1, 1}, {CombinedDatabase1, 2}};
    for (const auto& [action, tab] : exports)
        connect(action, &QAction::triggered, this, [this, tab = tab] { ExportTable(tab); });
    connect(M_Add1, &QAction::triggered, this, &TFormFixtureDatabase::M_Add1Click);
    // The menu command and its grid context-menu twin (…1 and …2) share one handler.
    for (QAction* action : {DeleteRecord1, DeleteRecord2})
        connect(action, &QAction::triggered, this, &TFormFixtureDatabase::DeleteRecord1Click);
    for (QAction* action : {DuplicateCurrentRecord1, DuplicateRecord2})
        connect(action, &QAction::triggered, this, &TFormFixtureDatabase::DuplicateRedord1Click);
    for (QAction* action : {CopyRecord1, CopyRecord2})
        connect(action, &QAction::triggered, this, &TFormFixtureDatabase::CopyRecord1Click);
    for (QAction* action : {PasteRecord1, PasteRecord2})
        connect(action, &QAction::triggered, this, &TFormFixtureDatabase::PasteRecord1Click);

    // Names are reloaded just before a list opens, so they reflect the tables at that moment.
    connect(ComboBoxManufacturerFilter, &DataBoundComboBox::aboutToShowPopup, this,
            &TFormFixtureDatabase::ComboBoxManufacturerFilterDropDown);
    connect(ComboBoxManufacturerFilter, &QComboBox::activated, this,
            &TFormFixtureDatabase::ComboBoxManufacturerFilterSelect);
    connect(CheckBoxManufacturerFilter, &QCheckBox::clicked, this,
            &TFormFixtureDatabase::CheckBoxManufacturerFilterClick);
    connect(DBLookupComboBoxManufacturer, &DataBoundComboBox::aboutToShowPopup, this,
            &TFormFixtureDatabase::DBLookupComboBoxManufacturerDropDown);

    for (RecordNavigator* navigator : {DBNavigatorFull, DBNavigatorShort}) {
        // Both navigators route insert and delete through the window's own handlers, so the guard
        // and Append-then-PostHeld path apply. Their other commands first commit the boxes.
        navigator->SetInsertCommand([this] { M_Add1Click(); });
        navigator->SetDeleteCommand([this] { DeleteRecord1Click(); });
        navigator->SetBeforeCommand([this] { CommitFields(); });
    }
    // The key guard watches every field of the panel (the grid is watched as it is made).
    for (QWidget* field : findChildren<QLineEdit*>()) field->installEventFilter(this);
    for (QWidget* field : {static_cast<QWidget*>(DBCheckBoxUseDipSwitch),
                           static_cast<QWidget*>(DBCheckBoxDipSwitchOffset)})
        field->installEventFilter(this);
}

// --- binding and the tabs -------------------------------------------------------------------

void TFormFixtureDatabase::BindFields(engine::Table* table) {
    // Each box names its field in its "field" property. Passing nullptr unbinds every widget.
    for (DataBoundLineEdit* box : textBoxes_)
        box->Bind(table, box->property("field").toString().toStdString());
    for (DataBoundDecimalEdit* box : decimalBoxes_)
        box->Bind(table, box->property("field").toString().toStdString());
    DBEditDMXChannel->Bind(table, "Number  of DMX channel");
    DBCheckBoxUseDipSwitch->Bind(table, "UseDipSwitch");
    DBCheckBoxDipSwitchOffset->Bind(table, "DipSwitchOffset");
    DBLookupComboBoxManufacturer->Bind(table, "Manufacturer");
    DBLampTypeComboBox1->Bind(table, "LampType");
    weightLbsLink_->Bind(table, "WeightLbs");
    // The remembered record belongs to the previous table; clearing it keeps its id from being
    // compared with ids of the new one.
    noticeHeld_.reset();
    filterNoticeLink_->Bind(table, "FixtureName");
    DBNavigatorFull->SetTable(table);
    DBNavigatorShort->SetTable(table);
}

void TFormFixtureDatabase::ApplyEditable() {
    const bool editable = TabEditable(tab_);
    // The grid's model and its edit triggers are both switched, so neither typing nor
    // double-clicking opens an editor on a read-only tab.
    DataDBGridFixture->tableModel()->setReadOnly(!editable);
    DataDBGridFixture->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                                      QAbstractItemView::EditKeyPressed |
                                                      QAbstractItemView::AnyKeyPressed
                                                : QAbstractItemView::NoEditTriggers);
    // The full navigator shows on editable tabs, the short one on the others.
    DBNavigatorFull->setVisible(editable);
    DBNavigatorShort->setVisible(!editable);
    for (QWidget* list :
         {static_cast<QWidget*>(DBLookupComboBoxManufacturer),
          static_cast<QWidget*>(DBLampTypeComboBox1), static_cast<QWidget*>(DBCheckBoxUseDipSwitch),
          static_cast<QWidget*>(DBCheckBoxDipSwitchOffset)})
        list->setEnabled(editable);
    for (DataBoundLineEdit* box : textBoxes_) box->setReadOnly(!editable);
    for (DataBoundDecimalEdit* box : decimalBoxes_)
        box->setReadOnly(!editable || box == DBEditMFMin || box == DBEditMFMax);
    DBEditDMXChannel->setReadOnly(!editable);
    // Copy stays enabled on every tab since it only reads.
    for (QAction* command : {M_Add1, DeleteRecord1, DuplicateCurrentRecord1, PasteRecord1})
        command->setEnabled(editable);
}

void TFormFixtureDatabase::TabControlFixtureChange(int tab) {
    // Out-of-range tabs and the current tab are ignored. The same check stops the re-entry that
    // setCurrentIndex below would cause through currentChanged.
    if (tab < 0 || tab > 2 || tab == tab_) return;
    // The order matters. Box edits are stored into the table being left and posted or cancelled,
    // with the user told of a refusal. The widgets are unbound before tab_ changes and the grid is
    // rebuilt, and only then bound to the new table.
    CommitFields();
    engine::Table& previous = CurrentTable();
    PostOrCancel(previous, true);
    BindFields(nullptr);
    tab_ = tab;
    MakeGrid(CurrentTable());
    BindFields(&CurrentTable());
    ApplyEditable();
    // The tab bar is moved only when the call did not come from it, as from LoadSetup.
    if (TabControlFixture->currentIndex() != tab) TabControlFixture->setCurrentIndex(tab);
}

bool TFormFixtureDatabase::Guard() {
    // Returns true, after telling the user, when the current tab may not be edited; callers then
    // stop.
    if (TabEditable(tab_)) return false;
    UserDialogs::Current().Information(kGuardMessage);
    return true;
}

void TFormFixtureDatabase::CommitFields() {
    // Pushes the text still being typed in each box into its bound record.
    for (DataBoundLineEdit* box : textBoxes_) box->Commit();
    for (DataBoundDecimalEdit* box : decimalBoxes_) box->Commit();
    DBEditDMXChannel->Commit();
    DBLookupComboBoxManufacturer->Commit();
    DBLampTypeComboBox1->Commit();
}

// --- record commands ------------------------------------------------------------------------

void TFormFixtureDatabase::M_Add1Click() {
    // Box edits are stored first, so the record being left keeps them.
    CommitFields();
    if (Guard()) return;
    engine::Table& table = CurrentTable();
    // Stored at once: the empty fixture shows in the grid, ready to be filled in, and stays
    // shown while it is filled in even when the manufacturer filter would hide it.
    if (!RunTableCommand(table, [&table] {
            table.Append();
            table.PostHeld();
        }))
        return;
    // On failure nothing is focused; otherwise the first text box takes focus for the new record.
    if (!textBoxes_.isEmpty()) textBoxes_.first()->setFocus(Qt::OtherFocusReason);
}

void TFormFixtureDatabase::DeleteRecord1Click() {
    CommitFields();
    // Unlike the other commands, a read-only tab returns here without the guard message.
    if (tab_ == 2 || !TabEditable(tab_)) return;
    DeleteCurrentRecordAsked(CurrentTable());
}

void TFormFixtureDatabase::CopyRecord1Click() {
    CommitFields();
    shell().Tables().CopyData().Copy(CurrentTable());
}

void TFormFixtureDatabase::PasteRecord1Click() {
    CommitFields();
    if (Guard()) return;
    engine::Table& table = CurrentTable();
    // Stored at once, so the copy shows in this grid and in the merged table.
    RunTableCommand(table, [this, &table] { shell().Tables().CopyData().PasteAppend(table); });
}

void TFormFixtureDatabase::DuplicateRedord1Click() {
    CommitFields();
    if (tab_ == 2 || Guard()) return;
    // Goes through the shared copy store, replacing whatever Copy stored earlier, and stops when
    // nothing was copied.
    if (!shell().Tables().CopyData().Copy(CurrentTable())) return;
    PasteRecord1Click();
}

QList<QAction*> TFormFixtureDatabase::GridMenuActions() const {
    // Editable tab: all four commands. Read-only default tab: copy only. Merged tab: an empty
    // list, so no menu shows.
    if (TabEditable(tab_)) return {CopyRecord2, PasteRecord2, DuplicateRecord2, DeleteRecord2};
    if (tab_ == 0) return {CopyRecord2};
    return {};
}

void TFormFixtureDatabase::ShowGridMenu(const QPoint& at) {
    ShowGridMenuAt(this, *DataDBGridFixture, GridMenuActions(), at);
}

// --- lock, filter, files --------------------------------------------------------------------

void TFormFixtureDatabase::ButtonLockUnlockClick() {
    frozen_ = !frozen_;
    ApplyFrozenColumn();
}

void TFormFixtureDatabase::ApplyFrozenColumn() {
    // The button shows the same colour as the first column.
    firstColumnColour_->setColour(frozen_ ? kLockedColour : kUnlockedColour);
    ButtonLockUnlock->setProperty("columnColour", firstColumnColour_->colour());
    // The frozen view is made on the first lock and deleted on unlock. It gets the key guard too,
    // and forwards header clicks and context-menu requests as the main grid does.
    if (frozen_ && frozenView_ == nullptr) {
        frozenView_ = new FrozenColumnView(*DataDBGridFixture);
        frozenView_->installEventFilter(this);
        connect(frozenView_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int section) {
                    // A click on the frozen header acts as a click on the grid's own header.
                    emit DataDBGridFixture->horizontalHeader()->sectionClicked(section);
                });
        connect(frozenView_, &QWidget::customContextMenuRequested, this,
                &TFormFixtureDatabase::ShowGridMenu);
    } else if (!frozen_ && frozenView_ != nullptr) {
        delete frozenView_;
        frozenView_ = nullptr;
    }
    // Repaints the grid so the first column takes its new colour.
    DataDBGridFixture->viewport()->update();
}

void TFormFixtureDatabase::FillManufacturerNames(QComboBox* box) {
    // The text shown before the refill is restored: typed as is in an editable box, selected only
    // if still listed in the others.
    const QString shown = box->currentText();
    const QStringList names = ManufacturerNames(shell().Tables());
    box->clear();
    box->addItems(names);
    if (box->isEditable()) {
        box->setEditText(shown);
    } else {
        const int at = box->findText(shown);
        if (at >= 0) box->setCurrentIndex(at);
    }
}

void TFormFixtureDatabase::ComboBoxManufacturerFilterDropDown() {
    FillManufacturerNames(ComboBoxManufacturerFilter);
}

void TFormFixtureDatabase::DBLookupComboBoxManufacturerDropDown() {
    FillManufacturerNames(DBLookupComboBoxManufacturer);
}

void TFormFixtureDatabase::ComboBoxManufacturerFilterSelect(int index) {
    // Index -1 (no item) is ignored.
    if (index < 0) return;
    CommitFields();
    const QString name = ComboBoxManufacturerFilter->itemText(index);
    engine::ReferenceTables& tables = shell().Tables();
    tables.SetFilterManufacturer(name.toStdString());
    // All three tables are refreshed so each tab follows the new filter. The name is kept in
    // DatabaseFixtureS[1], which LoadSetup reads back.
    for (int tab = 0; tab < 3; ++tab) TableOfTab(tab).Refresh();
    shell().SetupData().DatabaseFixtureS[1].Set(name.toStdString());
    shell().UpdateStatusBar();
}

void TFormFixtureDatabase::CheckBoxManufacturerFilterClick() {
    CommitFields();
    const bool on = CheckBoxManufacturerFilter->isChecked();
    shell().Tables().SetFixtureFiltering(on);
    // SetupI[32] holds the on state as 1 or 0 and is read back by FormActivate.
    shell().SetupData().SetupI[32] = on ? 1 : 0;
    shell().UpdateStatusBar();
    for (int tab = 0; tab < 3; ++tab) TableOfTab(tab).Refresh();
}

void TFormFixtureDatabase::Save1Click() {
    CommitFields();
    shell().SaveAllDatabase();
}

void TFormFixtureDatabase::PrintTable(int tab) {
    CommitFields();
    TFormFixtureDatabasePrint report(shell().SetupData(), TableOfTab(tab),
                                     QString::fromLatin1(kDatabaseNames[tab]));
    report.Preview(this);
}

void TFormFixtureDatabase::ExportTable(int tab) {
    CommitFields();
    ExportTableWithDialog(shell(), TableOfTab(tab));
}

// --- window life ----------------------------------------------------------------------------

void TFormFixtureDatabase::LoadSetup() {
    // Every load starts on the merged tab.
    TabControlFixtureChange(2);
    RestoreWindowGeometry(*this, shell(), shell().SetupData().DatabaseFixtureI);
    FillManufacturerNames(ComboBoxManufacturerFilter);
    const QString remembered =
        QString::fromStdString(shell().SetupData().DatabaseFixtureS[1].Get());
    int at = ComboBoxManufacturerFilter->findText(remembered);
    // A remembered name that is no longer among the manufacturers is put at the top so it still
    // shows. With an empty name and no match, index -1 leaves the box without a selection.
    if (at < 0 && !remembered.isEmpty()) {
        ComboBoxManufacturerFilter->insertItem(0, remembered);
        at = 0;
    }
    // setCurrentIndex does not emit activated, so this selection does not run
    // ComboBoxManufacturerFilterSelect.
    ComboBoxManufacturerFilter->setCurrentIndex(at);
    FormActivate();
}

void TFormFixtureDatabase::FormActivate() {
    // Only 1 counts as on; any other stored value turns filtering off.
    const bool on = shell().SetupData().SetupI[32] == 1;
    CheckBoxManufacturerFilter->setChecked(on);
    shell().Tables().SetFixtureFiltering(on);
    // "Save Default Data" may have been switched in the main window meanwhile.
    ApplyEditable();
}

bool TFormFixtureDatabase::QueryClose(bool mayAsk) {
    (void)mayAsk;
    // A refused post is cancelled without telling the user, everything is saved, and closing is
    // never refused.
    CommitFields();
    engine::Table& table = CurrentTable();
    PostOrCancel(table, false);
    shell().SaveAllDatabase();
    return true;
}

void TFormFixtureDatabase::SaveSetup() {
    StoreWindowGeometry(*this, shell().SetupData().DatabaseFixtureI);
}

bool TFormFixtureDatabase::eventFilter(QObject* watched, QEvent* event) {
    const bool onGrid =
        watched == DataDBGridFixture || (frozenView_ != nullptr && watched == frozenView_);
    // On read-only tabs, key presses on the grid, its frozen view, line edits and check boxes are
    // checked. Space on a check box counts as editing since it toggles it. A swallowed key returns
    // true and never reaches the widget; navigation keys pass.
    if (event->type() == QEvent::KeyPress && !TabEditable(tab_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool guarded = onGrid || qobject_cast<QLineEdit*>(watched) != nullptr ||
                             qobject_cast<QCheckBox*>(watched) != nullptr;
        const bool toggles =
            qobject_cast<QCheckBox*>(watched) != nullptr && key->key() == Qt::Key_Space;
        if (guarded && (IsEditingKey(*key) || toggles)) {
            // The box of a derived field is never edited: it says nothing.
            if (watched != DBEditMFMin && watched != DBEditMFMax)
                UserDialogs::Current().Information(kGuardMessage);
            return true;
        }
    }
    // The frozen view follows the grid's size.
    if (watched == DataDBGridFixture && event->type() == QEvent::Resize && frozenView_ != nullptr)
        frozenView_->UpdateGeometry();
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
