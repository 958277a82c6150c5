/*
 * Opens, saves and exports the electrical load list, imports rigs into it, asks about saving on
 * close, supplies the recovery copy, and remembers the window's state in setup slots. Opening a
 * file and importing a rig both first offer to clear a list that has rows, and declining appends
 * to it. ShowOpenedList has the engine list read the file, then reshows the system, the voltage,
 * the description, the totals and the edit fields. `running_` is set around engine fills so the
 * edit fields are filled only once, at the end. ElectricalLoadListLoadSetup and
 * ElectricalLoadListSaveSetup read and write the same ElectricalLoadListI and ElectricalLoadListF
 * slots.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <cmath>

#include "engine/number/format_float_value.h"
#include "engine/refdata/reference_tables.h"
#include "engine/rig/rig_lists.h"
#include "engine/setup/setup_data.h"
#include "engine/table/table_file.h"
#include "gui/electrical/form_electrical_load_list.h"
#include "gui/electrical/form_electrical_load_list_total_row.h"
#include "gui/lists/manufacturer_filter.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/shell/window_slots.h"
#include "gui/widgets/integer_spin_box.h"
#include "gui/widgets/resource_file.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

using engine::LoadListSystem;

namespace {

// ElectricalLoadListI[1].
constexpr int kSlotSinglePhase = 1;
// Values kept in slot I[1]; on load only 1 means single-phase, so any other value, 0 included,
// reads back as three-phase.
constexpr int kSlotThreePhase = 2;
// First slots of the column widths: [11] to [15] the browser, [31] to [43] the list.
constexpr int kBrowserWidthSlot = 11;
// The list range must start past the last browser slot, or the two sets of widths would overwrite
// each other.
constexpr int kListWidthSlot = 31;

// Gives the absolute folder with a trailing slash, e.g. "/shows/a.EL1" gives "/shows/".
QString FolderOf(const QString& path) {
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace

// --- files ----------------------------------------------------------------------------

void TFormElectricalLoadList::ElecL_OpenClick() {
    // Cancelling the file dialog returns before anything is asked or changed.
    FileDialogRequest request;
    request.title = QStringLiteral("Open Electrical Load List");
    request.filter = QStringLiteral("Electrical Load List (*.EL*);;All (*.*)");
    request.initialFolder = shell().State().UserDataDir;
    request.overwritePrompt = false;
    const std::optional<QString> path = UserDialogs::Current().OpenFile(request);
    if (!path) return;
    if (!list_.TableElecL().IsEmpty()) {
        const auto answer = UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                                           engine::MessageButtons::YesNo);
        if (answer == engine::MessageAnswer::Yes) list_.ClearList();
    }
    // Read after the clear question, so this is true only when rows were there and the user
    // answered No.
    const bool kept = !list_.TableElecL().IsEmpty();
    const bool opened = ShowOpenedList(*path);
    // A file appended to kept rows makes a list no file holds: its recovery copy stays.
    SetListHeldByNoFile(kept && (opened || ListHeldByNoFile()));
    // Remembered even when the file loaded only in part.
    shell().State().FileDir = FolderOf(*path);
    ListChanged();
}

// Hands the import to the shell's module registry along with this window.
void TFormElectricalLoadList::ImportRig1Click() { shell().Modules().ImportRig(this); }

void TFormElectricalLoadList::ImportRig(const engine::MvrRig& rig,
                                        const engine::RigLayerSelection& layers) {
    if (!list_.TableElecL().IsEmpty()) {
        const auto answer = UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                                           engine::MessageButtons::YesNo);
        if (answer == engine::MessageAnswer::Yes) list_.ClearList();
    }
    // Unlike Open, the system and voltage controls are not reshown here; only the totals and edit
    // fields are refreshed afterwards.
    running_ = true;
    engine::FillLoadList(list_, rig, layers);
    running_ = false;
    // No file holds the imported rows, so marking the table modified makes QueryClose offer a save
    // and ListModified report it.
    list_.SetTableModified(true);
    ShowTotals();
    FillEditFields();
    ListChanged();
}

bool TFormElectricalLoadList::ShowOpenedList(const QString& path) {
    running_ = true;
    const bool read = list_.OpenListFile(path.toStdString());
    running_ = false;
    // The list chose the system and the voltage from the file.
    ComboBoxWorkingVoltage->setCurrentIndex(0);
    ShowSystem();
    ComboBoxWorkingVoltage->setCurrentIndex(0);
    EditReportDescription->setText(QString::fromStdString(list_.ReportDescription()));
    ShowTotals();
    FillEditFields();
    // The window is refreshed even when the read failed, so a partly loaded list is still shown;
    // only the result tells the caller.
    return read;
}

bool TFormElectricalLoadList::ElecL_SaveClick() {
    // Runs before the dialog, so it also happens when the user cancels.
    list_.PrepareFirstRecordForSave();
    // The system picks the extension and the proposed name, e.g. description "Stage A" in
    // three-phase proposes "Stage A.EL3".
    const bool three = ThreePhase();
    FileDialogRequest request;
    request.title = QStringLiteral("Save Electrical Load List");
    request.filter = three ? QStringLiteral("Electrical Load List Three-Phases (*.EL3)")
                           : QStringLiteral("Electrical Load List Single-Phase (*.EL1)");
    request.defaultExtension = three ? QStringLiteral("EL3") : QStringLiteral("EL1");
    request.initialFileName = QString::fromStdString(list_.ReportDescription()) +
                              (three ? QStringLiteral(".EL3") : QStringLiteral(".EL1"));
    request.initialFolder = shell().State().UserDataDir;
    request.overwritePrompt = true;
    const std::optional<QString> path = UserDialogs::Current().SaveFile(request);
    if (!path) return false;
    // A failed write returns without clearing the no-file mark or changing FileDir.
    if (!list_.SaveListFile(path->toStdString())) return false;
    // The list now lives in a file, so ListModified no longer counts it as held by no file.
    SetListHeldByNoFile(false);
    shell().State().FileDir = FolderOf(*path);
    ListChanged();
    return true;
}

void TFormElectricalLoadList::Export1Click() {
    // Export changes neither the modified state nor FileDir; a throw from SaveTableToFile is shown
    // as an error and the list stays as it was.
    const std::optional<QString> path = shell().SaveDialogCSV();
    if (!path) return;
    try {
        engine::SaveTableToFile(list_.TableElecL(), std::filesystem::path(path->toStdString()),
                                engine::TableFileFormat::Export);
    } catch (const std::exception& error) {
        UserDialogs::Current().Error(error.what());
    }
}

bool TFormElectricalLoadList::QueryClose(bool mayAsk) {
    // Closes without asking when asking is not allowed, when SetupI[9] is not 1, or when the table
    // is unmodified.
    if (!mayAsk || shell().SetupData().SetupI[9] != 1 || !list_.TableModified()) return true;
    const auto answer = UserDialogs::Current().ShowMessage(
        engine::MessageKind::Warning, "Warning", "Do you want to save the Electrical Load list?",
        engine::MessageButtons::YesNoCancel);
    if (answer == engine::MessageAnswer::Cancel) return false;
    // A save that did not happen (the dialog cancelled, the file refused) keeps the window
    // and its list: closing now would throw away what the user just asked to keep.
    if (answer == engine::MessageAnswer::Yes) return ElecL_SaveClick();
    return true;
}

// --- unsaved-list recovery ------------------------------------------------------------

bool TFormElectricalLoadList::ListModified() const {
    // An empty list never counts as modified, so it leaves no recovery copy.
    return (list_.TableModified() || ListHeldByNoFile()) && !list_.TableElecL().IsEmpty();
}

QString TFormElectricalLoadList::ListFileExtension() const {
    // The extension tells the system when the copy is opened again.
    return list_.System() == LoadListSystem::ThreePhase ? QStringLiteral("EL3")
                                                        : QStringLiteral("EL1");
}

std::string TFormElectricalLoadList::ListFileText() const { return list_.ListFileText(); }

bool TFormElectricalLoadList::OpenRecoveredList(const QString& path) {
    // The recovered copy is shown, then marked modified, because the user's own file does not hold
    // it and closing should offer to save it.
    const bool read = ShowOpenedList(path);
    list_.SetTableModified(true);
    return read;
}

// --- remembered state -----------------------------------------------------------------

void TFormElectricalLoadList::LoadSetup() {
    ElectricalLoadListLoadSetup();
    // The restored setup alone leaves the list unmodified, so closing right after opening the
    // window asks nothing.
    list_.SetTableModified(false);
}

void TFormElectricalLoadList::SaveSetup() { ElectricalLoadListSaveSetup(); }

void TFormElectricalLoadList::FormActivate() {
    // Runs on each activation, reapplying the stored manufacturer (S[1]) and filtering flag
    // (I[64]) to the fixture browser.
    const engine::TQxSetupData& setup = shell().SetupData();
    engine::ReferenceTables& tables = shell().Tables();
    tables.SetFilterManufacturer(setup.ElectricalLoadListS[1].Get());
    const bool filtering = setup.ElectricalLoadListI[64] == 1;
    CheckBoxManufacturerFiltering->setChecked(filtering);
    ShowMergedFixturesFiltered(tables, filtering);
}

void TFormElectricalLoadList::LoadButtonPictures() {
    // Add.bmp and balance.bmp are each shared by two buttons.
    const std::pair<QToolButton*, const char*> pictures[] = {
        {ElecL_Save, "Save.bmp"},
        {ElecL_Open, "Open.bmp"},
        {ElecL_Print, "Print.bmp"},
        {ElecL_PrintPreview, "PrintPreview.bmp"},
        {ElecL_DeleteLine, "DeleteLine.bmp"},
        {ElecL_ClearList, "ClearList.bmp"},
        {ElecL_Add, "Add.bmp"},
        {ButtonAddMultiple, "Add.bmp"},
        {Button_BalancePhasesPerPhases, "balance.bmp"},
        {Button_BalancePhasesPerFixture, "balance.bmp"},
    };
    for (const auto& [button, file] : pictures) {
        const QString path = shell().State().ResourcePath(QString::fromLatin1(file));
        // A missing or unreadable picture leaves the button without one.
        const QPixmap picture = QPixmap::fromImage(LoadResourcePicture(path));
        if (picture.isNull()) continue;
        button->setIcon(QIcon(picture));
    }
}

void TFormElectricalLoadList::ElectricalLoadListLoadSetup() {
    const engine::TQxSetupData& setup = shell().SetupData();
    const auto& i = setup.ElectricalLoadListI;
    const auto& f = setup.ElectricalLoadListF;

    LoadButtonPictures();
    // A stored height under 39, including a never-stored 0, uses 76. With panes of 300 and 100,
    // total 400 splits into 76 and 324; std::max keeps the list pane at least 1.
    const int browserHeight = i[5] < kBrowserMinimumHeight ? kBrowserDefaultHeight : i[5];
    QList<int> sizes = Splitter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    Splitter1->setSizes({browserHeight, std::max(1, total - browserHeight)});

    list_.SetLastVoltage(LoadListSystem::SinglePhase, f[1]);
    list_.SetLastVoltage(LoadListSystem::ThreePhase, f[2]);
    // Both systems' last voltages are restored before the system is chosen and shown.
    const LoadListSystem system =
        i[1] == kSlotSinglePhase ? LoadListSystem::SinglePhase : LoadListSystem::ThreePhase;
    list_.RB_ThreePhaseClick(system);
    ShowSystem();
    // An out-of-range stored index, such as -1 from an empty selection, keeps the choice
    // ShowSystem made.
    if (i[3] >= 0 && i[3] < ComboBoxWorkingVoltage->count())
        ComboBoxWorkingVoltage->setCurrentIndex(i[3]);
    // Keeps the count in 1 to 1000, so a never-stored 0 gives 1.
    EditDeviceCount->setValue(std::clamp(static_cast<int>(i[4]), 1, 1000));

    for (int column = 0; column < BrowserColumns().size(); ++column) {
        const int width = i[kBrowserWidthSlot + column];
        // Widths of 0 or 1 count as not stored and keep the layout's width.
        if (width > 1) ElecL_Grid_Fixture->setColumnWidth(column, width);
    }
    for (int column = 0; column < ListColumns().size(); ++column) {
        const int width = i[kListWidthSlot + column];
        // Hidden list columns are stored as 0 and skipped here, so they keep their hidden state.
        if (width > 1 && !ElecL_Grid_List->isColumnHidden(column))
            ElecL_Grid_List->setColumnWidth(column, width);
    }

    // Never-stored sizes (0) keep the layout's default size of 729 x 495.
    RestoreWindowGeometry(*this, shell(), i);

    const QString maker = QString::fromStdString(setup.ElectricalLoadListS[1].Get());
    // The combo box holds only the remembered maker; an empty name leaves no item selected (-1).
    ComboBoxManufacturer->clear();
    if (!maker.isEmpty()) ComboBoxManufacturer->addItem(maker);
    ComboBoxManufacturer->setCurrentIndex(maker.isEmpty() ? -1 : 0);
    ShowTotals();
}

void TFormElectricalLoadList::ElectricalLoadListSaveSetup() {
    engine::TQxSetupData& setup = shell().SetupData();
    auto& i = setup.ElectricalLoadListI;
    auto& f = setup.ElectricalLoadListF;
    // Stored as 2 or 1, which is what LoadSetup tests for.
    i[1] = ThreePhase() ? kSlotThreePhase : kSlotSinglePhase;
    // The index of the current phase-phase text among the choices, -1 when the typed text matches
    // none; the load above does not read it back.
    i[2] = EditVoltagePhasePhase->findText(EditVoltagePhasePhase->currentText());
    i[3] = ComboBoxWorkingVoltage->currentIndex();
    // Parsed from the spin box's text rather than its value.
    i[4] = engine::ElectricalLoadList::DeviceCountFromText(EditDeviceCount->text().toStdString());
    const int browserHeight = Splitter1->sizes().value(0);
    // A collapsed browser pane below 39 is not stored, so the last usable height survives.
    if (browserHeight >= kBrowserMinimumHeight) i[5] = browserHeight;
    StoreWindowGeometry(*this, i);
    for (int column = 0; column < BrowserColumns().size(); ++column)
        i[kBrowserWidthSlot + column] = ElecL_Grid_Fixture->columnWidth(column);
    for (int column = 0; column < ListColumns().size(); ++column) {
        i[kListWidthSlot + column] =
            ElecL_Grid_List->isColumnHidden(column) ? 0 : ElecL_Grid_List->columnWidth(column);
    }
    // FormActivate reads this flag to set the checkbox and the browser filtering.
    i[64] = CheckBoxManufacturerFiltering->isChecked() ? 1 : 0;
    f[1] = list_.LastVoltage(LoadListSystem::SinglePhase);
    f[2] = list_.LastVoltage(LoadListSystem::ThreePhase);
}

}  // namespace quillux::gui
