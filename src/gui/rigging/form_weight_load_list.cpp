/*
 * Runs the weight load list window: fixtures are picked from the merged fixture grid into a list
 * table held by list_, and a footer under the list shows the quantity, kilogram and pound totals.
 * A change to that table marks the window changed and restarts the single-shot FooterTimer; the
 * timeout sums the list through list_.Footers, and ShowFooters widens the total columns, then
 * narrows other columns or widens the window, before placing the labels. Lists are saved and
 * opened as QXW files through the user dialogs, and list_'s modified flag together with
 * ListHeldByNoFile decides whether the list counts as unsaved. The manufacturer filter, splitter,
 * column widths and geometry are kept in the WeightLoadList setup slots.
 */
#include "gui/rigging/form_weight_load_list.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "engine/refdata/reference_tables.h"
#include "engine/rig/rig_lists.h"
#include "engine/rigging/list_window_slots.h"
#include "engine/setup/setup_data.h"
#include "gui/lists/manufacturer_filter.h"
#include "gui/shell/window_slots.h"
#include "gui/rigging/form_weight_load_list_print.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/widgets/button_picture.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/drop_down_combo_box.h"
#include "gui/widgets/popup_menus.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// The column counts for the setup slots that hold the two grids' widths.
constexpr int kSourceColumns = 5;
constexpr int kListColumns = 6;

// FileDir is stored with a trailing slash, built from the process's current folder.
QString CurrentFolderWithSlash() { return QDir::currentPath() + QStringLiteral("/"); }

}  // namespace

TFormWeightLoadList::TFormWeightLoadList(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::WeightLoadList, parent), list_(UserDialogs::Current()) {
    BuildWindow();
    ConnectEvents();
    // Already running when the window opens: the empty list gets its zero footer.
    FooterTimer->start();
    // Focus starts in the fixture grid, where the rows to add are picked.
    WeightL_Grid_Source->setFocus(Qt::OtherFocusReason);
}

TFormWeightLoadList::~TFormWeightLoadList() {
    // The list grid's model is bound to the list table, a member that goes before the
    // window's children do: the grid goes first.
    FooterTimer->stop();
    // The field is nulled before the delete so eventFilter, which checks it for null, never
    // reaches the viewport of a grid being destroyed; the filter is removed first as well.
    TableGrid* grid = WeightL_Grid_List;
    WeightL_Grid_List = nullptr;
    grid->viewport()->removeEventFilter(this);
    delete grid;
}

void TFormWeightLoadList::ConnectEvents() {
    connect(FooterTimer, &QTimer::timeout, this, &TFormWeightLoadList::FooterTimerTimer);
    // Every change of the list table marks the window changed; only changes other than a cursor
    // move or an edit-state change restart the footer timer, because those two leave the list's
    // figures as they are.
    list_.TableWeightL().Subscribe([this](const engine::TableChange& change) {
        ListChanged();
        if (change.kind != engine::ChangeKind::CurrentMoved &&
            change.kind != engine::ChangeKind::StateChanged)
            FooterTimer->start();
    });

    connect(WeightL_Add, &QToolButton::clicked, this, &TFormWeightLoadList::WeightL_AddClick);
    connect(Add1, &QAction::triggered, this, &TFormWeightLoadList::WeightL_AddClick);
    // A double-click in the fixture grid adds the current fixture, the same as the Add button.
    connect(WeightL_Grid_Source, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { WeightL_AddClick(); });
    connect(WeightL_Save, &QToolButton::clicked, this, &TFormWeightLoadList::WeightL_SaveClick);
    connect(Save1, &QAction::triggered, this, &TFormWeightLoadList::WeightL_SaveClick);
    connect(WeightL_Open, &QToolButton::clicked, this, &TFormWeightLoadList::WeightL_OpenClick);
    connect(Open1, &QAction::triggered, this, &TFormWeightLoadList::WeightL_OpenClick);
    connect(Export1, &QAction::triggered, this, &TFormWeightLoadList::Export1Click);
    connect(ImportRig1, &QAction::triggered, this, &TFormWeightLoadList::ImportRig1Click);
    // Import is enabled only while the module registry reports that a rig can be imported, and the
    // state follows its ImportRigChanged signal.
    ImportRig1->setEnabled(shell().Modules().CanImportRig());
    connect(&shell().Modules(), &ModuleRegistry::ImportRigChanged, this,
            [this] { ImportRig1->setEnabled(shell().Modules().CanImportRig()); });
    connect(WeightL_Print, &QToolButton::clicked, this, &TFormWeightLoadList::WeightL_PrintClick);
    connect(WeightL_PrintPreview, &QToolButton::clicked, this,
            &TFormWeightLoadList::WeightL_PrintPreviewClick);
    connect(Print1, &QAction::triggered, this, &TFormWeightLoadList::WeightL_PrintClick);
    connect(PrintPreview1, &QAction::triggered, this,
            &TFormWeightLoadList::WeightL_PrintPreviewClick);
    connect(Exit1, &QAction::triggered, this, [this] { close(); });
    connect(WeightL_ClearLine, &QToolButton::clicked, this,
            &TFormWeightLoadList::WeightL_ClearLineClick);
    connect(DeleteRow1, &QAction::triggered, this, &TFormWeightLoadList::WeightL_ClearLineClick);
    connect(WeightL_ClearList, &QToolButton::clicked, this,
            &TFormWeightLoadList::WeightL_ClearListClick);
    connect(ClearList1, &QAction::triggered, this, &TFormWeightLoadList::WeightL_ClearListClick);
    connect(DuplicateCurrentRecord1, &QAction::triggered, this,
            &TFormWeightLoadList::CopyRecord1Click);
    connect(CopyRecord1, &QAction::triggered, this, &TFormWeightLoadList::CopyRecord1Click);
    connect(DeleteRecord1, &QAction::triggered, this, &TFormWeightLoadList::DeleteRecord1Click);
    connect(WeightL_Grid_List, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // The context menu offers only the two record actions; the position is in viewport
                // coordinates, so it is mapped from the viewport to the screen.
                ShowContextMenu(this, {CopyRecord1, DeleteRecord1},
                                WeightL_Grid_List->viewport()->mapToGlobal(at));
            });

    connect(EditReportName, &QLineEdit::textChanged, this,
            &TFormWeightLoadList::EditReportNameChange);
    connect(CheckBoxManufacturerFilter, &QCheckBox::clicked, this,
            &TFormWeightLoadList::CheckBoxManufacturerFilterClick);
    connect(ComboBoxManufacturerFilter, &DropDownComboBox::aboutToShowPopup, this,
            &TFormWeightLoadList::ComboBoxManufacturerFilterDropDown);
    connect(ComboBoxManufacturerFilter, &QComboBox::activated, this,
            [this](int) { ComboBoxManufacturerFilterSelect(); });
    connect(Splitter, &QSplitter::splitterMoved, this, [this](int, int) { SplitterMoved(); });

    // Any column resize, column move or header geometry change places the footer labels again
    // under their columns.
    QHeaderView* header = WeightL_Grid_List->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this](int, int, int) { PlaceFooter(); });
    connect(header, &QHeaderView::sectionMoved, this, [this](int, int, int) { PlaceFooter(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { PlaceFooter(); });
    // Where the columns do not fit (large fonts, a narrowed window) the list scrolls sideways
    // and the totals move with their columns.
    connect(WeightL_Grid_List->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int) { PlaceFooter(); });
}

// --- footer ---------------------------------------------------------------------------------

void TFormWeightLoadList::FooterTimerTimer() {
    // Stopping first means a direct call, as made after a row deletion, leaves no pending timeout
    // that would run the sums a second time.
    FooterTimer->stop();
    engine::Table& table = list_.TableWeightL();
    // The current record is remembered and moved back to after Footers runs, so the grid's
    // selection stays put; an empty table has no current id and nothing is moved.
    const std::optional<engine::RecordId> current = table.CurrentId();
    ShowFooters(list_.Footers(DecimalSeparator::CurrentUtf8()));
    if (current) table.MoveToId(*current);
}

void TFormWeightLoadList::ShowFooters(const engine::WeightFooters& footers) {
    FooterQuantity->setText(QString::fromStdString(footers.quantity));
    FooterKilograms->setText(QString::fromStdString(footers.kilograms));
    FooterPounds->setText(QString::fromStdString(footers.pounds));
    // A total wider than its column widens the column: every figure is shown whole.
    QHeaderView* header = WeightL_Grid_List->horizontalHeader();
    // Column 4 holds kilograms and column 5 pounds; a label needs its text width plus 12 pixels,
    // so a 95-pixel total needs a 107-pixel column.
    const std::pair<QLabel*, int> totals[] = {{FooterKilograms, 4}, {FooterPounds, 5}};
    bool widened = false;
    for (const auto& [label, column] : totals) {
        const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 12;
        if (header->sectionSize(column) < needed) {
            header->resizeSection(column, needed);
            widened = true;
        }
    }
    // The room a widened total takes comes from the name and maker columns, so the totals
    // stay in view (down to a useful width of those two).
    constexpr int kNarrowestText = 60;
    // The excess is how far the columns overrun the visible area: 620 pixels of header in a
    // 600-pixel viewport leaves 20, taken from column 1 and then column 2, each no narrower than
    // 60 pixels or its title.
    int excess = header->length() - WeightL_Grid_List->viewport()->width();
    for (int column : {1, 2}) {
        // Columns are narrowed only after a total was widened in this same call; a list that
        // overruns for another reason is left as it is.
        if (!widened || excess <= 0) break;
        const int narrowest = std::max(kNarrowestText, WeightL_Grid_List->TitleWidth(column));
        const int give = std::min(excess, header->sectionSize(column) - narrowest);
        if (give <= 0) continue;
        header->resizeSection(column, header->sectionSize(column) - give);
        excess -= give;
    }
    // What the titles cannot give, a wider window does, as far as the screen allows.
    if (widened && excess > 0 && windowState() == Qt::WindowNoState && screen() != nullptr) {
        // The room is what the screen's available width leaves beside the whole frame; a maximised
        // or full-screen window is not resized.
        const int room = screen()->availableGeometry().width() - frameGeometry().width();
        if (room > 0) resize(width() + std::min(excess, room), height());
    }
    // The labels are placed last, after every width change above.
    PlaceFooter();
}

QString TFormWeightLoadList::FooterQuantityText() const { return FooterQuantity->text(); }
QString TFormWeightLoadList::FooterKilogramsText() const { return FooterKilograms->text(); }
QString TFormWeightLoadList::FooterPoundsText() const { return FooterPounds->text(); }

// --- list commands --------------------------------------------------------------------------

void TFormWeightLoadList::WeightL_AddClick() {
    // The fixture to add comes from the current record of the merged fixture table; when there is
    // none, nothing is added.
    const std::optional<engine::WeightFixture> fixture =
        engine::WeightLoadList::FixtureFromCurrent(shell().Tables().TableFixtureMerge());
    if (!fixture) return;
    list_.WeightL_AddClick(*fixture);
}

void TFormWeightLoadList::CopyRecord1Click() { list_.CopyRecord1Click(); }

void TFormWeightLoadList::DeleteRecord1Click() { list_.DeleteRecord1Click(); }

void TFormWeightLoadList::WeightL_ClearLineClick() {
    // This returns only when nothing was deleted and the list is empty; in every other case the
    // footer is recomputed now.
    if (!list_.WeightL_ClearLineClick() && list_.TableWeightL().IsEmpty()) return;
    // The footer follows the deletion at once, the zero footer for an emptied list.
    FooterTimer->stop();
    FooterTimerTimer();
}

void TFormWeightLoadList::WeightL_ClearListClick() {
    // Clearing needs an explicit Ok; any other answer keeps the list.
    if (UserDialogs::Current().ShowMessage(
            engine::MessageKind::Warning, "Warning", "Are you sure you want to clear the list?",
            engine::MessageButtons::OkCancel) != engine::MessageAnswer::Ok)
        return;
    list_.ClearList();
    // Empty footers until the next change.
    FooterTimer->stop();
    ShowFooters({});
    EditReportName->clear();
    // The cleared list is neither modified nor held by no file, so closing it afterwards asks
    // nothing.
    list_.SetModified(false);
    SetListHeldByNoFile(false);
    ListChanged();
}

void TFormWeightLoadList::EditReportNameChange() {
    // Each change of the description box updates the engine's description and marks the window
    // changed.
    list_.SetReportDescription(EditReportName->text().toStdString(), EditReportName->hasFocus());
    ListChanged();
}

// --- files ----------------------------------------------------------------------------------

bool TFormWeightLoadList::SaveWithDialog() {
    // The description and the first record are prepared before the dialog; a report name "Stage A"
    // proposes "Stage A.QXW" in the user data folder.
    list_.SetReportDescription(EditReportName->text().toStdString());
    list_.PrepareFirstRecordForSave();
    FileDialogRequest request;
    request.title = QStringLiteral("Save Weight Load List");
    request.filter = QStringLiteral("Weight Load  Calculator File (*.QXW);;All (*.*)");
    request.defaultExtension = QStringLiteral("QXW");
    request.initialFolder = shell().State().UserDataDir;
    request.initialFileName = EditReportName->text() + QStringLiteral(".QXW");
    request.overwritePrompt = true;
    const std::optional<QString> path = UserDialogs::Current().SaveFile(request);
    bool saved = false;
    // Only a file that was written clears ListHeldByNoFile; a cancelled dialog leaves saved false,
    // which QueryClose returns.
    if (path) saved = list_.SaveListFile(path->toStdString());
    if (saved) SetListHeldByNoFile(false);
    // FileDir is reset from the current folder whether or not a file was written.
    shell().State().FileDir = CurrentFolderWithSlash();
    ListChanged();
    return saved;
}

void TFormWeightLoadList::WeightL_SaveClick() { SaveWithDialog(); }

void TFormWeightLoadList::WeightL_OpenClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open Weight Load List");
    request.filter = QStringLiteral("Weight Load List (*.QXW);;All (*.*)");
    request.defaultExtension = QStringLiteral("QXW");
    request.initialFolder = shell().State().UserDataDir;
    request.overwritePrompt = false;
    const std::optional<QString> path = UserDialogs::Current().OpenFile(request);
    if (!path) return;
    // The clear question comes only after a file is picked, and only for a list with rows;
    // answering No keeps those rows and the file is added to them.
    if (!list_.TableWeightL().IsEmpty() &&
        UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                       engine::MessageButtons::YesNo) ==
            engine::MessageAnswer::Yes) {
        list_.ClearList();
    }
    // kept is read after the optional clear, so it is true only when rows from before remain.
    const bool kept = !list_.TableWeightL().IsEmpty();
    const bool opened = list_.OpenListFile(path->toStdString());
    EditReportName->setText(QString::fromStdString(list_.ReportDescription()));
    shell().State().FileDir = CurrentFolderWithSlash();
    // A refused or partly read file leaves the list as modified as the engine says, so its
    // recovery copy stays; a file appended to kept rows makes a list no file holds.
    if (opened) list_.SetModified(false);
    // Kept rows with a file that was read give true; an emptied or empty list gives false; kept
    // rows with a refused file keep the previous flag.
    SetListHeldByNoFile(kept && (opened || ListHeldByNoFile()));
    ListChanged();
}

void TFormWeightLoadList::ImportRig1Click() { shell().Modules().ImportRig(this); }

void TFormWeightLoadList::ImportRig(const engine::MvrRig& rig,
                                    const engine::RigLayerSelection& layers) {
    // The clear question is the same as for opening a file; clearing here also empties the
    // description box.
    if (!list_.TableWeightL().IsEmpty() &&
        UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                       engine::MessageButtons::YesNo) ==
            engine::MessageAnswer::Yes) {
        list_.ClearList();
        EditReportName->clear();
    }
    engine::FillWeightList(list_, rig, layers);
    // An imported list is in no file yet, so it is marked modified and the footer timer is started
    // for its totals.
    list_.SetModified(true);
    FooterTimer->start();
    ListChanged();
}

void TFormWeightLoadList::Export1Click() {
    const std::optional<QString> path = shell().SaveDialogCSV();
    // A cancelled CSV dialog writes nothing.
    if (!path) return;
    list_.ExportListFile(path->toStdString());
}

void TFormWeightLoadList::WeightL_PrintClick() {
    // An edit left open in the grid is part of what is printed.
    if (list_.TableWeightL().State() != engine::EditState::Browse) {
        try {
            list_.TableWeightL().Post();
        } catch (const std::exception& error) {
            // A failed post is cancelled and its message shown; the report is then built from the
            // table without that edit.
            list_.TableWeightL().Cancel();
            UserDialogs::Current().Error(engine::WeightLoadList::PostErrorText(error.what()));
        }
    }
    // The footer lambda reads the three labels each time it is called, so the report gets the
    // texts shown then, not copies taken here.
    TFormWeightLoadListPrint report(
        shell().SetupData(), list_.TableWeightL(), EditReportName->text(), [this] {
            return TFormWeightLoadListPrint::Footers{FooterQuantity->text(),
                                                     FooterKilograms->text(), FooterPounds->text()};
        });
    report.Preview(this);
}

// --- manufacturer filter --------------------------------------------------------------------

void TFormWeightLoadList::CheckBoxManufacturerFilterClick() {
    // The filter is applied to the merged fixtures at once and stored as 1 or 0 in
    // WeightLoadListI[2], which FormActivate reads back.
    const bool on = CheckBoxManufacturerFilter->isChecked();
    ShowMergedFixturesFiltered(shell().Tables(), on);
    shell().SetupData().WeightLoadListI[2] = on ? 1 : 0;
}

void TFormWeightLoadList::ComboBoxManufacturerFilterDropDown() {
    // The manufacturer box is refilled from the reference tables each time, just before it drops
    // down.
    RefillManufacturerBox(*ComboBoxManufacturerFilter, shell().Tables(), false);
}

void TFormWeightLoadList::ComboBoxManufacturerFilterSelect() {
    // The picked maker filters the reference tables and is stored in WeightLoadListS[1], which
    // LoadSetup puts back in the box and FormActivate applies to the tables.
    const std::string text = ComboBoxManufacturerFilter->currentText().toStdString();
    SelectFilterManufacturer(shell().Tables(), text);
    shell().SetupData().WeightLoadListS[1].Set(text);
}

void TFormWeightLoadList::SplitterMoved() {
    const QList<int> sizes = Splitter->sizes();
    // Only the first pane's height is kept, in WeightLoadListI[1]; an empty size list stores
    // nothing.
    if (!sizes.isEmpty()) shell().SetupData().WeightLoadListI[1] = sizes.front();
}

// --- window life ----------------------------------------------------------------------------

void TFormWeightLoadList::LoadButtonPictures() {
    // Each button's picture is loaded by file name from the shell's resource path.
    const std::pair<QToolButton*, const char*> pictures[] = {
        {WeightL_Save, "Save.bmp"},
        {WeightL_Open, "Open.bmp"},
        {WeightL_Print, "Print.bmp"},
        {WeightL_PrintPreview, "PrintPreview.bmp"},
        {WeightL_ClearLine, "DeleteLine.bmp"},
        {WeightL_ClearList, "ClearList.bmp"},
        {WeightL_Add, "Add.bmp"},
    };
    for (const auto& [button, file] : pictures)
        button->setIcon(ButtonPicture(shell().State().ResourcePath(QString::fromLatin1(file))));
}

void TFormWeightLoadList::LoadSetup() {
    const engine::TQxSetupData& setup = shell().SetupData();
    const auto& remembered = setup.WeightLoadListI;
    LoadButtonPictures();
    // Source widths use slot offset 11 for five columns and list widths offset 31 for six;
    // SaveSetup stores with the same offsets and counts, and the two must stay matched.
    RestoreColumnWidths(*WeightL_Grid_Source, remembered, 11, kSourceColumns);
    RestoreColumnWidths(*WeightL_Grid_List, remembered, 31, kListColumns);
    RestoreWindowGeometry(*this, shell(), remembered);
    ComboBoxManufacturerFilter->setEditText(QString::fromStdString(setup.WeightLoadListS[1].Get()));
    // Restoring the setup does not count as a change to the list.
    list_.SetModified(false);
}

void TFormWeightLoadList::FormActivate() {
    const engine::TQxSetupData& setup = shell().SetupData();
    engine::ReferenceTables& tables = shell().Tables();
    // Each activation applies the remembered maker and filter state to the shell's reference
    // tables, so the fixture grid follows this window's setup whenever the window becomes active.
    tables.SetFilterManufacturer(setup.WeightLoadListS[1].Get());
    const bool on = setup.WeightLoadListI[2] == 1;
    CheckBoxManufacturerFilter->setChecked(on);
    ShowMergedFixturesFiltered(tables, on);
}

bool TFormWeightLoadList::ListModified() const {
    // An empty list never counts as modified, however it became empty.
    return (list_.Modified() || ListHeldByNoFile()) && !list_.TableWeightL().IsEmpty();
}

bool TFormWeightLoadList::OpenRecoveredList(const QString& path) {
    const bool read = list_.OpenListFile(path.toStdString());
    EditReportName->setText(QString::fromStdString(list_.ReportDescription()));
    // A recovered list is marked modified whether or not it was read whole, so it is still treated
    // as unsaved.
    list_.SetModified(true);
    return read;
}

bool TFormWeightLoadList::QueryClose(bool mayAsk) {
    // Without leave to ask, the window closes at once.
    if (!mayAsk) return true;
    // No question is asked unless setup value SetupI[9] is 1 and the list is both modified and not
    // empty.
    if (shell().SetupData().SetupI[9] != 1 || !list_.Modified() || list_.TableWeightL().IsEmpty())
        return true;
    const engine::MessageAnswer answer = UserDialogs::Current().ShowMessage(
        engine::MessageKind::Warning, "Warning", "Do you want to save the Weight Load list?",
        engine::MessageButtons::YesNoCancel);
    if (answer == engine::MessageAnswer::Cancel) return false;
    // Any answer other than Cancel or Yes closes without saving.
    if (answer != engine::MessageAnswer::Yes) return true;
    // A list the user asked to keep is never thrown away: a cancelled or failed save leaves
    // the window open with the list as it is.
    return SaveWithDialog();
}

void TFormWeightLoadList::SaveSetup() {
    auto& remembered = shell().SetupData().WeightLoadListI;
    StoreColumnWidths(*WeightL_Grid_Source, remembered, 11, kSourceColumns);
    StoreColumnWidths(*WeightL_Grid_List, remembered, 31, kListColumns);
    StoreWindowGeometry(*this, remembered);
}

bool TFormWeightLoadList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WeightL_Grid_Source && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Typing a character means editing: the fixture table is edited in its own window.
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            UserDialogs::Current().Information("Use the Fixture Database to edit this record");
            return true;
        }
    }
    // The null check covers the destructor, which nulls WeightL_Grid_List before deleting the
    // grid; the press itself is still passed on to ModuleWindow::eventFilter.
    if (WeightL_Grid_List != nullptr && watched == WeightL_Grid_List->viewport() &&
        event->type() == QEvent::MouseButtonPress && list_.TableWeightL().IsEmpty()) {
        // A click in the empty list starts a row typed by hand.
        list_.AppendEmptyRow();
    }
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
