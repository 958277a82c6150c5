/*
 * Builds a truck load list from roadcases picked in a source grid, totals their quantity, weight
 * and volume, and shows the loaded volume against the truck's volume on a coloured gauge. The
 * list, its row calculations and its files are held by list_. The window sets list_'s unit system
 * from the setup, forwards commands to it and shows its results. Content changes to the list table
 * restart TotalsTimer, so a burst of changes is summed once in TotalsTimerTimer. Truck dimensions,
 * column widths and window geometry are read from the setup record in LoadSetup and written back
 * in SaveSetup.
 */
#include "gui/rigging/form_truck_load_volume.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include "engine/number/format_float_value.h"
#include "engine/refdata/reference_tables.h"
#include "engine/rigging/list_window_slots.h"
#include "engine/setup/setup_data.h"
#include "gui/shell/window_slots.h"
#include "gui/rigging/form_truck_load_volume_print.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/widgets/button_picture.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/percent_gauge.h"
#include "gui/widgets/popup_menus.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// Numbers of grid columns whose widths are remembered: the source grid's widths are stored from
// slot 11 of TruckVolumeListI, the list grid's from slot 31.
constexpr int kSourceColumns = 7;
constexpr int kListColumns = 10;

// Yellow, orange and red have their own colours; Blue, and any level not listed, falls through to
// pure blue.
QColor GaugeColour(engine::GaugeLevel level) {
    switch (level) {
        case engine::GaugeLevel::Yellow:
            return QColor(255, 255, 0);
        case engine::GaugeLevel::Orange:
            return QColor(255, 128, 0);
        case engine::GaugeLevel::Red:
            return QColor(255, 0, 0);
        case engine::GaugeLevel::Blue:
            break;
    }
    return QColor(0, 0, 255);
}

// Stored as FileDir after a file dialog, taken from the process's current directory.
QString CurrentFolderWithSlash() { return QDir::currentPath() + QStringLiteral("/"); }

const QString kListFilter = QStringLiteral("Truack Load List (*.TLL);;All (*.*)");

}  // namespace

TFormTruckLoadVolume::TFormTruckLoadVolume(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::TruckLoadVolume, parent), list_(UserDialogs::Current()) {
    BuildWindow();
    ConnectEvents();
    // The unit system is handed to the list before the captions and any calculation, since both
    // depend on it.
    list_.SetUnits(Units());
    ApplyUnitCaptions();
    // The totals' titles of the unit system in force may need more room than the designed
    // width: every column of the list in view at the first size.
    if (RC_Grid_List->WidthShowingEveryColumn() > width()) {
        resize(RC_Grid_List->WidthShowingEveryColumn(), height());
        CentreOnScreen(*this);
    }
    ShowGauge(0);
    RC_Grid_Source->setFocus(Qt::OtherFocusReason);
}

TFormTruckLoadVolume::~TFormTruckLoadVolume() {
    // The list grid's model is bound to the list table, a member that goes before the
    // window's children do: the grid goes first.
    TotalsTimer->stop();
    TableGrid* grid = RC_Grid_List;
    // The member is cleared before deletion, so eventFilter's null check ignores any event that
    // arrives while the grid is being torn down.
    RC_Grid_List = nullptr;
    grid->viewport()->removeEventFilter(this);
    delete grid;
}

engine::TruckUnits TFormTruckLoadVolume::Units() const {
    // The truck unit system follows slot 1 of the roadcase database setting.
    return engine::TruckUnitsOf(shell().SetupData().DatabaseRoadCaseI[1]);
}

void TFormTruckLoadVolume::ConnectEvents() {
    connect(TotalsTimer, &QTimer::timeout, this, &TFormTruckLoadVolume::TotalsTimerTimer);
    // Every stored change of a row (the row is computed as it is posted) is summed shortly.
    list_.List().Subscribe([this](const engine::TableChange& change) {
        // Every change notifies ListChanged, but only content changes schedule a totals round; a
        // move of the current row or a state change leaves the sums as they were.
        ListChanged();
        if (change.kind != engine::ChangeKind::CurrentMoved &&
            change.kind != engine::ChangeKind::StateChanged)
            TotalsTimer->start();
    });

    connect(RC_Add, &QToolButton::clicked, this, &TFormTruckLoadVolume::RC_AddClick);
    connect(Add1, &QAction::triggered, this, &TFormTruckLoadVolume::RC_AddClick);
    connect(RC_Grid_Source, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { RC_AddClick(); });
    connect(RC_Save, &QToolButton::clicked, this, &TFormTruckLoadVolume::RC_SaveClick);
    connect(Save1, &QAction::triggered, this, &TFormTruckLoadVolume::RC_SaveClick);
    connect(RC_Open, &QToolButton::clicked, this, &TFormTruckLoadVolume::RC_OpenClick);
    connect(Open1, &QAction::triggered, this, &TFormTruckLoadVolume::RC_OpenClick);
    // Print and print preview both open the same preview window.
    for (QToolButton* button : {RC_Print, RC_PrintPreview})
        connect(button, &QToolButton::clicked, this, &TFormTruckLoadVolume::RC_PrintClick);
    for (QAction* command : {Print1, PrintPreview1})
        connect(command, &QAction::triggered, this, &TFormTruckLoadVolume::RC_PrintClick);
    connect(Exit1, &QAction::triggered, this, [this] { close(); });
    connect(RC_ClearLine, &QToolButton::clicked, this, &TFormTruckLoadVolume::RC_ClearLineClick);
    connect(DeleteRow1, &QAction::triggered, this, &TFormTruckLoadVolume::RC_ClearLineClick);
    connect(RC_ClearList, &QToolButton::clicked, this, &TFormTruckLoadVolume::RC_ClearListClick);
    connect(ClearList1, &QAction::triggered, this, &TFormTruckLoadVolume::RC_ClearListClick);
    connect(DuplicateCurrentRecord1, &QAction::triggered, this,
            &TFormTruckLoadVolume::CopyRecord1Click);
    connect(CopyRecord1, &QAction::triggered, this, &TFormTruckLoadVolume::CopyRecord1Click);
    connect(DeleteRecord1, &QAction::triggered, this, &TFormTruckLoadVolume::DeleteRecord1Click);
    connect(ChangeMesurement1, &QAction::triggered, this,
            &TFormTruckLoadVolume::LabelRoadcaseDatabaseClick);
    connect(LabelRoadcaseDatabase, &QLabel::linkActivated, this,
            [this](const QString&) { LabelRoadcaseDatabaseClick(); });
    connect(RC_Grid_List, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The click point is in viewport coordinates and is mapped to the screen for the popup.
        ShowContextMenu(this, {CopyRecord1, DeleteRecord1},
                        RC_Grid_List->viewport()->mapToGlobal(at));
    });
    // Any of the three dimensions recomputes the truck volume.
    for (DecimalEdit* box : {TruckLengthEdit, TruckWidthEdit, TruckHeightEdit})
        connect(box, &QLineEdit::textChanged, this, &TFormTruckLoadVolume::TruckLengthEditChange);
    connect(EditReportName, &QLineEdit::textChanged, this,
            &TFormTruckLoadVolume::EditReportNameChange);
    connect(Splitter, &QSplitter::splitterMoved, this, [this](int, int) { SplitterMoved(); });
}

// --- units ----------------------------------------------------------------------------------

void TFormTruckLoadVolume::ApplyUnitCaptions() {
    const engine::TruckUnitTexts& texts = engine::UnitTextsOf(Units());
    LabelDatabaseUnit->setText(QString::fromLatin1(texts.databaseUnit));
    LabelTruckLength->setText(QString::fromLatin1(texts.truckLength));
    LabelTruckWidth->setText(QString::fromLatin1(texts.truckWidth));
    LabelTruckHeight->setText(QString::fromLatin1(texts.truckHeight));
    LabelTruckVolumeUnit->setText(QString::fromLatin1(texts.volumeUnit));
    LabelTotalVolumeUnit->setText(QString::fromLatin1(texts.volumeUnit));
    LabelTotalWeightUnit->setText(QString::fromLatin1(texts.weightUnit));
    // The list grid's total columns get unit-specific titles, which is why the constructor may
    // widen the window afterwards.
    RC_Grid_List->tableModel()->setColumnTitle(QStringLiteral("TotalVolume"),
                                               QString::fromLatin1(texts.volumeTitle));
    RC_Grid_List->tableModel()->setColumnTitle(QStringLiteral("TotalWeight"),
                                               QString::fromLatin1(texts.weightTitle));
}

// --- calculation ----------------------------------------------------------------------------

double TFormTruckLoadVolume::ReadTruckVolume() const {
    return engine::TruckVolumeOf(TruckLengthEdit->value(), TruckWidthEdit->value(),
                                 TruckHeightEdit->value());
}

void TFormTruckLoadVolume::TruckLengthEditChange() {
    const double volume = ReadTruckVolume();
    // The truck volume is shown fixed with one decimal and the regional separator. Rows are
    // recalculated only when the list has some.
    TruckVolumeEdit->setText(QString::fromStdString(engine::FormatFloatValue(
        volume, engine::FloatFormat::Fixed, 15, 1, DecimalSeparator::CurrentUtf8())));
    if (!list_.List().IsEmpty()) TableTruckLoadCalculate();
}

void TFormTruckLoadVolume::TableTruckLoadCalculate() {
    // Units are reapplied first so every row is recomputed in the system currently in force.
    list_.SetUnits(Units());
    {
        // The grid is told once, after every row has been recomputed.
        list_.TableTruckLoadCalculate();
    }
    TruckVolumeEdit->setText(QString::fromStdString(engine::FormatFloatValue(
        ReadTruckVolume(), engine::FloatFormat::Fixed, 15, 1, DecimalSeparator::CurrentUtf8())));
    TotalsTimer->start();
}

void TFormTruckLoadVolume::TotalsTimerTimer() {
    // Stopping the timer makes each start a single delayed round. The focused widget and the
    // current record are saved here and restored at the end, so the user's row and caret stay
    // where they were.
    TotalsTimer->stop();
    QWidget* focus = QApplication::focusWidget();
    engine::Table& table = list_.List();
    const std::optional<engine::RecordId> current = table.CurrentId();
    const engine::TruckTotals totals = list_.Totals();
    const std::string separator = DecimalSeparator::CurrentUtf8();
    EditTotalRoadCase->setText(QString::fromStdString(totals.quantityText));
    QString weight = QString::fromStdString(totals.weightText);
    QString volume = QString::fromStdString(totals.volumeText);
    // The engine's totals use '.', which is swapped for the regional separator, e.g. "12.5"
    // becomes "12,5" where the separator is a comma.
    if (separator != ".") {
        weight.replace(u'.', QString::fromStdString(separator));
        volume.replace(u'.', QString::fromStdString(separator));
    }
    EditTotalWeight->setText(weight);
    EditTotalVolume->setText(volume);
    // The engine derives the percentage from the loaded volume, the truck volume and the gauge's
    // current value.
    ShowGauge(engine::GaugePercent(totals.volume, ReadTruckVolume(), TruckGauge->value()));
    if (current) table.MoveToId(*current);
    // Focus is handed back only if it moved, and only to the list grid or a dimension box.
    if (focus != nullptr && focus != QApplication::focusWidget() &&
        (focus == RC_Grid_List || focus == TruckLengthEdit || focus == TruckWidthEdit ||
         focus == TruckHeightEdit))
        focus->setFocus(Qt::OtherFocusReason);
}

void TFormTruckLoadVolume::ShowGauge(int percent) {
    TruckGauge->setValue(percent);
    const QColor colour = GaugeColour(engine::GaugeLevelOf(percent));
    TruckGauge->SetBarColour(colour);
    // The colour is also kept as a widget property besides the bar colour.
    TruckGauge->setProperty("gaugeColour", colour);
}

void TFormTruckLoadVolume::ClearTotals() {
    // A pending round is cancelled so it cannot refill the boxes cleared here.
    TotalsTimer->stop();
    EditTotalRoadCase->clear();
    EditTotalWeight->clear();
    EditTotalVolume->clear();
    ShowGauge(0);
}

// --- list commands --------------------------------------------------------------------------

void TFormTruckLoadVolume::RC_AddClick() {
    list_.SetUnits(Units());
    list_.RC_AddClick(shell().Tables().TableRoadCase());
    TableTruckLoadCalculate();
}

void TFormTruckLoadVolume::CopyRecord1Click() { list_.CopyRecord1Click(); }

void TFormTruckLoadVolume::DeleteRecord1Click() { list_.DeleteRecord1Click(); }

void TFormTruckLoadVolume::RC_ClearLineClick() {
    list_.RC_ClearLineClick();
    // Removing the last row clears the totals instead of summing an empty list.
    if (list_.List().IsEmpty()) ClearTotals();
}

void TFormTruckLoadVolume::RC_ClearListClick() {
    // Only an Ok answer clears; Cancel or closing the dialog keeps the list.
    if (UserDialogs::Current().ShowMessage(
            engine::MessageKind::Warning, "Warning", "Are you sure you want to clear the list?",
            engine::MessageButtons::OkCancel) != engine::MessageAnswer::Ok)
        return;
    list_.ClearList();
    ClearTotals();
    EditReportName->clear();
    // An emptied list counts as unmodified and as not held apart from a file, so closing will not
    // ask to save it.
    list_.SetTableModified(false);
    SetListHeldByNoFile(false);
    ListChanged();
}

void TFormTruckLoadVolume::EditReportNameChange() {
    // The description is passed along with whether the user typed it, i.e. whether the box had
    // focus.
    list_.SetReportDescription(EditReportName->text().toStdString(), EditReportName->hasFocus());
    ListChanged();
}

void TFormTruckLoadVolume::LabelRoadcaseDatabaseClick() {
    // The roadcase database window opens through the main window's module list (or comes to
    // the front when it is open already).
    if (QWidget* window = shell().Modules().Open(ModuleId::RoadCaseDatabase)) {
        window->raise();
        window->activateWindow();
    }
}

// --- files ----------------------------------------------------------------------------------

std::optional<QString> TFormTruckLoadVolume::AskListFile(bool save) {
    // Both dialogs start in the user data folder with the TLL filter. Saving proposes the report
    // name plus ".TLL" and asks before overwriting; an empty result means the dialog was
    // cancelled.
    FileDialogRequest request;
    request.filter = kListFilter;
    request.defaultExtension = QStringLiteral("TLL");
    request.initialFolder = shell().State().UserDataDir;
    if (save) {
        request.initialFileName = EditReportName->text() + QStringLiteral(".TLL");
        request.overwritePrompt = true;
        return UserDialogs::Current().SaveFile(request);
    }
    request.overwritePrompt = false;
    return UserDialogs::Current().OpenFile(request);
}

bool TFormTruckLoadVolume::SaveWithDialog() {
    // The description and the first record are prepared before the dialog, so the file carries the
    // report name as shown.
    list_.SetReportDescription(EditReportName->text().toStdString());
    list_.PrepareFirstRecordForSave();
    const std::optional<QString> path = AskListFile(true);
    bool saved = false;
    if (path) saved = list_.SaveListFile(path->toStdString());
    if (saved) SetListHeldByNoFile(false);
    // FileDir is updated even when the dialog was cancelled or the save failed.
    shell().State().FileDir = CurrentFolderWithSlash();
    ListChanged();
    return saved;
}

void TFormTruckLoadVolume::RC_SaveClick() { SaveWithDialog(); }

void TFormTruckLoadVolume::RC_OpenClick() {
    const std::optional<QString> path = AskListFile(false);
    // The file is chosen before anything else. Only a non-empty list prompts for clearing, and
    // answering No keeps its rows so the file's rows are added to them.
    if (!path) return;
    if (!list_.List().IsEmpty() &&
        UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                       engine::MessageButtons::YesNo) ==
            engine::MessageAnswer::Yes) {
        list_.ClearList();
    }
    list_.SetUnits(Units());
    // Measured after the clearing choice: true only when rows stay in the list.
    const bool kept = !list_.List().IsEmpty();
    const bool opened = list_.OpenListFile(path->toStdString());
    EditReportName->setText(QString::fromStdString(list_.ReportDescription()));
    shell().State().FileDir = CurrentFolderWithSlash();
    // A refused or partly read file leaves the list as modified as the engine says, so its
    // recovery copy stays; a file appended to kept rows makes a list no file holds.
    if (opened) list_.SetTableModified(false);
    // Kept rows plus an opened file make a list no single file holds. An empty list that was
    // opened gives false, and a failed open over kept rows keeps the earlier flag.
    SetListHeldByNoFile(kept && (opened || ListHeldByNoFile()));
    TableTruckLoadCalculate();
    ListChanged();
}

void TFormTruckLoadVolume::RC_PrintClick() {
    TFormTruckLoadVolumePrint report(
        shell().SetupData(), list_.List(), EditReportName->text(), Units(), [this] {
            return TFormTruckLoadVolumePrint::Totals{
                EditTotalRoadCase->text(), EditTotalVolume->text(), EditTotalWeight->text()};
        });
    report.Preview(this);
}

void TFormTruckLoadVolume::SplitterMoved() {
    const QList<int> sizes = Splitter->sizes();
    // Only the first pane's size is remembered, in slot 1.
    if (!sizes.isEmpty()) shell().SetupData().TruckVolumeListI[1] = sizes.front();
}

// --- window life ----------------------------------------------------------------------------

void TFormTruckLoadVolume::LoadButtonPictures() {
    // Each tool button's picture is loaded by file name from the resource path.
    const std::pair<QToolButton*, const char*> pictures[] = {
        {RC_Save, "Save.bmp"},
        {RC_Open, "Open.bmp"},
        {RC_Print, "Print.bmp"},
        {RC_PrintPreview, "PrintPreview.bmp"},
        {RC_ClearLine, "DeleteLine.bmp"},
        {RC_ClearList, "ClearList.bmp"},
        {RC_Add, "Add.bmp"},
    };
    for (const auto& [button, file] : pictures)
        button->setIcon(ButtonPicture(shell().State().ResourcePath(QString::fromLatin1(file))));
}

void TFormTruckLoadVolume::LoadSetup() {
    const engine::TQxSetupData& setup = shell().SetupData();
    const auto& remembered = setup.TruckVolumeListI;
    LoadButtonPictures();
    const std::string separator = DecimalSeparator::CurrentUtf8();
    // The dimensions come from slots 1 to 3 of TruckVolumeListF and are written with the regional
    // separator.
    const std::pair<DecimalEdit*, double> boxes[] = {{TruckLengthEdit, setup.TruckVolumeListF[1]},
                                                     {TruckWidthEdit, setup.TruckVolumeListF[2]},
                                                     {TruckHeightEdit, setup.TruckVolumeListF[3]}};
    for (const auto& [box, value] : boxes) {
        box->setText(QString::fromStdString(
            engine::FormatFloatValue(value, engine::FloatFormat::General, 15, 0, separator)));
    }
    list_.SetTableModified(false);
    // Column widths and geometry use the same slots SaveSetup writes to.
    RestoreColumnWidths(*RC_Grid_Source, remembered, 11, kSourceColumns);
    RestoreColumnWidths(*RC_Grid_List, remembered, 31, kListColumns);
    RestoreWindowGeometry(*this, shell(), remembered);
}

void TFormTruckLoadVolume::FormActivate() {
    list_.SetUnits(Units());
    // Captions are refreshed on every activation, since the unit setting may have changed while
    // the window was inactive.
    ApplyUnitCaptions();
    // A unit change made in the roadcase window applies at once.
    if (!list_.List().IsEmpty()) TableTruckLoadCalculate();
}

bool TFormTruckLoadVolume::ListModified() const {
    // Unsaved rows or a list no file holds both count as modified, but an empty list never does.
    return (list_.TableModified() || ListHeldByNoFile()) && !list_.List().IsEmpty();
}

bool TFormTruckLoadVolume::OpenRecoveredList(const QString& path) {
    list_.SetUnits(Units());
    const bool read = list_.OpenListFile(path.toStdString());
    EditReportName->setText(QString::fromStdString(list_.ReportDescription()));
    TableTruckLoadCalculate();
    // A recovered list is marked modified after reading, so it is treated as unsaved until the
    // user saves it.
    list_.SetTableModified(true);
    return read;
}

bool TFormTruckLoadVolume::QueryClose(bool mayAsk) {
    // When asking is not allowed the window closes at once; asking also needs setup slot 9 to be 1
    // and the list to be modified.
    if (!mayAsk) return true;
    if (shell().SetupData().SetupI[9] != 1 || !list_.TableModified()) return true;
    // The doubled "&" is part of the question as the program has always shown it.
    const engine::MessageAnswer answer = UserDialogs::Current().ShowMessage(
        engine::MessageKind::Warning, "Warning",
        "Do you want to save the Truck Load && Volume list?", engine::MessageButtons::YesNoCancel);
    if (answer == engine::MessageAnswer::Cancel) return false;
    // No closes without saving.
    if (answer != engine::MessageAnswer::Yes) return true;
    // A list the user asked to keep is never thrown away: a cancelled or failed save leaves
    // the window open with the list as it is.
    return SaveWithDialog();
}

void TFormTruckLoadVolume::SaveSetup() {
    engine::TQxSetupData& setup = shell().SetupData();
    // Mirrors LoadSetup: the dimensions go to slots 1 to 3, and the widths and geometry to the
    // same integer slots.
    setup.TruckVolumeListF[1] = TruckLengthEdit->value();
    setup.TruckVolumeListF[2] = TruckWidthEdit->value();
    setup.TruckVolumeListF[3] = TruckHeightEdit->value();
    auto& remembered = setup.TruckVolumeListI;
    StoreColumnWidths(*RC_Grid_Source, remembered, 11, kSourceColumns);
    StoreColumnWidths(*RC_Grid_List, remembered, 31, kListColumns);
    StoreWindowGeometry(*this, remembered);
}

bool TFormTruckLoadVolume::eventFilter(QObject* watched, QEvent* event) {
    // In the source grid, printable keys typed without Ctrl or Alt are swallowed with a pointer to
    // the roadcase database; navigation and shortcut keys pass through.
    if (watched == RC_Grid_Source && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            UserDialogs::Current().Information("Use the RoadCase Database to edit this record");
            return true;
        }
    }
    // A click on an empty list's grid appends a blank row, and the click then goes on to the base
    // handler.
    if (RC_Grid_List != nullptr && watched == RC_Grid_List->viewport() &&
        event->type() == QEvent::MouseButtonPress && list_.List().IsEmpty()) {
        list_.AppendEmptyRow();
    }
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
