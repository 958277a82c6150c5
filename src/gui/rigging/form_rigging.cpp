/*
 * Sets up the rigging window and keeps its state across sessions. The constructor builds and wires
 * the controls, then draws an empty 250 by 250 view. LoadSetup and SaveSetup map the mode radio
 * and four check boxes to RiggingI[1..5] and the ten value boxes to RiggingF[1..10], in the same
 * order in both. LoadSetup marks the boxes as Loading while it fills them, so no calculation runs
 * until every value is in place. QueryClose, ListModified and OpenRecoveredList decide when the
 * rigging point list must be saved or counts as changed.
 */
#include "gui/rigging/form_rigging.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "engine/setup/setup_data.h"
#include "gui/rigging/form_rigging_print.h"
#include "gui/rigging/rig_spin_button.h"
#include "gui/shell/shell.h"
#include "gui/widgets/button_picture.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/resource_file.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

TFormRigging::TFormRigging(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::Rigging, parent), list_(UserDialogs::Current()) {
    BuildWindow();
    ConnectEvents();
    LoadButtonPictures();
    // The view shows a plain background until the first calculation draws into it.
    drawing_ = QImage(kViewRigSize, kViewRigSize, QImage::Format_RGB32);
    drawing_.fill(QColor(166, 202, 240));
    ViewRig->setPixmap(QPixmap::fromImage(drawing_));
    ShowCurrentRow();
    // Cleared last, so nothing done while the window is set up leaves the list marked as changed.
    list_.SetModified(false);
}

TFormRigging::~TFormRigging() {
    // The grid's model is bound to the list table, a member that goes before the window's
    // children do: the grid goes first.
    TableGrid* grid = GridRigPoint;
    GridRigPoint = nullptr;
    delete grid;
}

engine::BridleMode TFormRigging::Mode() const {
    // Point position is the answer whenever the bridle length radio is not checked, including when
    // neither radio is.
    return RadioBridleLength->isChecked() ? engine::BridleMode::BridleLength
                                          : engine::BridleMode::PointPosition;
}

void TFormRigging::ConnectEvents() {
    // Ties a box's text changes to a handler; the member pointer is captured by value in each
    // connection.
    auto onChange = [this](const Box& box, void (TFormRigging::*handler)()) {
        connect(box.edit, &QLineEdit::textChanged, this, [this, handler] { (this->*handler)(); });
    };
    onChange(Rig_Edit_Ay, &TFormRigging::Rig_Edit_AyChange);
    onChange(Rig_Edit_By, &TFormRigging::Rig_Edit_ByChange);
    onChange(Rig_Edit_Ax, &TFormRigging::Rig_Edit_AxChange);
    onChange(Rig_Edit_Ax1, &TFormRigging::Rig_Edit_Ax1Change);
    onChange(Rig_Edit_LegA, &TFormRigging::Rig_Edit_LegAChange);
    onChange(Rig_Edit_LegB, &TFormRigging::Rig_Edit_LegBChange);
    // These four boxes feed the calculation only, so they have no handler of their own.
    for (const Box* box : {&Rig_Edit_TM, &Rig_Edit_Height1, &Rig_Edit_Stage, &Rig_Edit_Weight})
        onChange(*box, &TFormRigging::Rig_Calculation);
    for (const Box* box :
         {&Rig_Edit_Ax, &Rig_Edit_Ay, &Rig_Edit_By, &Rig_Edit_Ax1, &Rig_Edit_LegA, &Rig_Edit_LegB,
          &Rig_Edit_TM, &Rig_Edit_Height1, &Rig_Edit_Stage, &Rig_Edit_Weight}) {
        // Points at a Box member of this window, so it stays valid for as long as the connection
        // can fire.
        const Box* target = box;
        connect(box->spin, &RigSpinButton::stepUp, this, [this, target] { Spin(*target, 1); });
        connect(box->spin, &RigSpinButton::stepDown, this, [this, target] { Spin(*target, -1); });
    }

    connect(RadioBridleLength, &QRadioButton::clicked, this, &TFormRigging::RadioPositionClick);
    connect(RadioPosition, &QRadioButton::clicked, this, &TFormRigging::RadioPositionClick);
    connect(CheckBoxKeepCenter, &QCheckBox::clicked, this, &TFormRigging::CheckBoxKeepCenterClick);
    connect(CheckBoxEqualbeamHeight, &QCheckBox::clicked, this,
            &TFormRigging::CheckBoxEqualbeamHeightClick);
    connect(CheckBoxEqualBridleLength, &QCheckBox::clicked, this,
            &TFormRigging::CheckBoxEqualBridleLengthClick);
    connect(Rig_ClearValue, &QPushButton::clicked, this, &TFormRigging::Rig_ClearValueClick);
    connect(ClearCurrentValue1, &QAction::triggered, this, &TFormRigging::Rig_ClearValueClick);

    connect(ButtonGetValue, &QToolButton::clicked, this, &TFormRigging::ButtonGetValueClick);
    connect(Rig_Add, &QToolButton::clicked, this, &TFormRigging::Rig_AddClick);
    connect(ButtonSendValue, &QToolButton::clicked, this, &TFormRigging::ButtonSendValueClick);
    // A double click on a row does the same as the send button.
    connect(GridRigPoint, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { ButtonSendValueClick(); });
    connect(Rig_ClearLine, &QToolButton::clicked, this, &TFormRigging::Rig_ClearLineClick);
    connect(DeleteCurrentRow1, &QAction::triggered, this, &TFormRigging::Rig_ClearLineClick);
    connect(Rig_ClearList, &QToolButton::clicked, this, &TFormRigging::Rig_ClearListClick);
    connect(ClearList1, &QAction::triggered, this, &TFormRigging::Rig_ClearListClick);
    connect(Rig_Save, &QToolButton::clicked, this, &TFormRigging::Rig_SaveClick);
    connect(Save1, &QAction::triggered, this, &TFormRigging::Rig_SaveClick);
    connect(Rig_Open, &QToolButton::clicked, this, &TFormRigging::Rig_OpenClick);
    connect(Open1, &QAction::triggered, this, &TFormRigging::Rig_OpenClick);
    connect(Export1, &QAction::triggered, this, &TFormRigging::Export1Click);
    connect(Rig_Print, &QToolButton::clicked, this, &TFormRigging::Rig_PrintClick);
    connect(PrintList1, &QAction::triggered, this, &TFormRigging::Rig_PrintClick);
    connect(Rig_PrintChart, &QToolButton::clicked, this, &TFormRigging::Rig_PrintChartClick);
    connect(PrintReferenceChart1, &QAction::triggered, this, &TFormRigging::Rig_PrintChartClick);
    connect(Exit1, &QAction::triggered, this, [this] { close(); });

    connect(EditReportName, &QLineEdit::textChanged, this, &TFormRigging::EditReportNameChange);
    // textEdited fires only for the user's typing, so rows written into these edits by the program
    // are not stored back.
    connect(DBEditPoint, &QLineEdit::textEdited, this,
            [this](const QString& text) { StoreCurrentRowText("Point", text); });
    connect(DBEditDescription, &QLineEdit::textEdited, this,
            [this](const QString& text) { StoreCurrentRowText("Description", text); });
    // Any change to the table, whoever made it, refreshes the row edits and the list's state.
    list_.TableRigging().Subscribe([this](const engine::TableChange&) {
        ShowCurrentRow();
        ListChanged();
    });
}

// --- window life ----------------------------------------------------------------------------

void TFormRigging::LoadButtonPictures() {
    // The order matters: loading stops at the first picture that cannot be read.
    const std::pair<QToolButton*, const char*> pictures[] = {
        {Rig_Save, "Save.bmp"},
        {Rig_Open, "Open.bmp"},
        {Rig_Print, "Print.bmp"},
        {Rig_PrintChart, "grphpie.bmp"},
        {Rig_ClearLine, "DeleteLine.bmp"},
        {Rig_ClearList, "ClearList.bmp"},
        {Rig_Add, "Add.bmp"},
        {ButtonSendValue, "ARROWLeft.BMP"},
        {ButtonGetValue, "ARROWRight.BMP"},
    };
    for (const auto& [button, file] : pictures) {
        const QIcon icon = ButtonPicture(shell().State().ResourcePath(QString::fromLatin1(file)));
        // The buttons after a picture that cannot be read stay without one.
        if (icon.isNull()) break;
        button->setIcon(icon);
    }
}

void TFormRigging::LoadSetup() {
    ImageRigging->setPixmap(QPixmap::fromImage(
        LoadResourcePicture(shell().State().ResourcePath(QStringLiteral("RiggingS.bmp")))));
    ImageLoad->setPixmap(QPixmap::fromImage(
        LoadResourcePicture(shell().State().ResourcePath(QStringLiteral("RiggingL.bmp")))));
    const engine::TQxSetupData& setup = shell().SetupData();
    // While Loading, Rig_Calculation returns at once, so the half-filled boxes are never
    // evaluated.
    settingValues_ = SettingValues::Loading;
    (setup.RiggingI[1] == 0 ? RadioPosition : RadioBridleLength)->setChecked(true);
    CheckBoxIncrement->setChecked(setup.RiggingI[2] == 1);
    CheckBoxKeepCenter->setChecked(setup.RiggingI[3] == 1);
    CheckBoxEqualbeamHeight->setChecked(setup.RiggingI[4] == 1);
    CheckBoxEqualBridleLength->setChecked(setup.RiggingI[5] == 1);
    // Slot n goes to boxes[n - 1]; this order must match SaveSetup's, or values land in the wrong
    // boxes.
    const Box* boxes[] = {&Rig_Edit_Ax,    &Rig_Edit_Ay,   &Rig_Edit_Ax1,     &Rig_Edit_By,
                          &Rig_Edit_LegA,  &Rig_Edit_LegB, &Rig_Edit_Height1, &Rig_Edit_Weight,
                          &Rig_Edit_Stage, &Rig_Edit_TM};
    for (int slot = 1; slot <= 10; ++slot) {
        // A damaged record never puts a negative or unreadable value into a box.
        const double value = setup.RiggingF[slot];
        // For example, -2.5 becomes 0. A NaN also fails the comparison and becomes 0.
        boxes[slot - 1]->edit->setValue(value > 0 ? value : 0);
    }
    ApplyModeStates();
    // Reset before the calculation, which would otherwise return early.
    settingValues_ = SettingValues::None;
    Rig_Calculation();
    // Cleared after the calculation, which itself writes results into boxes.
    list_.SetModified(false);
}

void TFormRigging::FormActivate() {
    // The menu bar's height is added to the 790 by 545 client area.
    const QSize client(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    // The size is fixed again only when it differs, so repeated activations do not resize the
    // window.
    if (size() != client) setFixedSize(client);
}

bool TFormRigging::ListModified() const {
    // An empty table never counts as modified, even when no file holds it.
    return (list_.Modified() || ListHeldByNoFile()) && !list_.TableRigging().IsEmpty();
}

bool TFormRigging::OpenRecoveredList(const QString& path) {
    // Marked modified whether or not the read succeeded, and the result of the read is returned as
    // it is.
    const bool read = list_.OpenListFile(path.toStdString());
    EditReportName->setText(QString::fromStdString(list_.ReportName()));
    list_.SetModified(true);  // still not saved anywhere
    return read;
}

bool TFormRigging::QueryClose(bool mayAsk) {
    // When asking is not allowed, the window closes and nothing is saved.
    if (!mayAsk) return true;
    // No question is asked unless SetupI[9] is 1 and the list has changed.
    if (shell().SetupData().SetupI[9] != 1 || !list_.Modified()) return true;
    const engine::MessageAnswer answer = UserDialogs::Current().ShowMessage(
        engine::MessageKind::Warning, "Warning", "Do you want to save the Rigging Point list?",
        engine::MessageButtons::YesNoCancel);
    if (answer == engine::MessageAnswer::Cancel) return false;
    // Any answer other than Yes or Cancel closes without saving.
    if (answer != engine::MessageAnswer::Yes) return true;
    // A list the user asked to keep is never thrown away: a cancelled or failed save leaves
    // the window open with the list as it is.
    return SaveWithDialog();
}

void TFormRigging::SaveSetup() {
    engine::TQxSetupData& setup = shell().SetupData();
    setup.RiggingI[1] = Mode() == engine::BridleMode::BridleLength ? 1 : 0;
    setup.RiggingI[2] = CheckBoxIncrement->isChecked() ? 1 : 0;
    setup.RiggingI[3] = CheckBoxKeepCenter->isChecked() ? 1 : 0;
    setup.RiggingI[4] = CheckBoxEqualbeamHeight->isChecked() ? 1 : 0;
    setup.RiggingI[5] = CheckBoxEqualBridleLength->isChecked() ? 1 : 0;
    const DecimalEdit* boxes[] = {Rig_Edit_Ax.edit,      Rig_Edit_Ay.edit,     Rig_Edit_Ax1.edit,
                                  Rig_Edit_By.edit,      Rig_Edit_LegA.edit,   Rig_Edit_LegB.edit,
                                  Rig_Edit_Height1.edit, Rig_Edit_Weight.edit, Rig_Edit_Stage.edit,
                                  Rig_Edit_TM.edit};
    // Slot 0 of RiggingF is neither written here nor read by LoadSetup.
    for (int slot = 1; slot <= 10; ++slot) setup.RiggingF[slot] = boxes[slot - 1]->value();
}

bool TFormRigging::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* box = qobject_cast<DecimalEdit*>(watched);
        // A click in a box (the weight's excepted) selects its whole text.
        if (box != nullptr && box != Rig_Edit_Weight.edit) {
            // Deferred to the event loop, so the selection is made after the edit has handled the
            // release itself.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    // The event is passed on, so the box still gets every click.
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
