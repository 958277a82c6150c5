#include "gui/rigging/form_rigging.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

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

namespace {

const QColor kGreyBox(128, 128, 128);
const QColor kNavy(0, 0, 128);

engine::Bytes Encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return engine::Bytes(data.begin(), data.end());
}

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

QString CurrentFolderWithSlash() { return QDir::currentPath() + QStringLiteral("/"); }

}  // namespace

TFormRigging::TFormRigging(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::Rigging, parent), list_(UserDialogs::Current()) {
    BuildWindow();
    ConnectEvents();
    LoadButtonPictures();
    drawing_ = QImage(kViewRigSize, kViewRigSize, QImage::Format_RGB32);
    drawing_.fill(QColor(166, 202, 240));
    ViewRig->setPixmap(QPixmap::fromImage(drawing_));
    ShowCurrentRow();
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
    return RadioBridleLength->isChecked() ? engine::BridleMode::BridleLength
                                          : engine::BridleMode::PointPosition;
}

void TFormRigging::ConnectEvents() {
    auto onChange = [this](const Box& box, void (TFormRigging::*handler)()) {
        connect(box.edit, &QLineEdit::textChanged, this, [this, handler] { (this->*handler)(); });
    };
    onChange(Rig_Edit_Ay, &TFormRigging::Rig_Edit_AyChange);
    onChange(Rig_Edit_By, &TFormRigging::Rig_Edit_ByChange);
    onChange(Rig_Edit_Ax, &TFormRigging::Rig_Edit_AxChange);
    onChange(Rig_Edit_Ax1, &TFormRigging::Rig_Edit_Ax1Change);
    onChange(Rig_Edit_LegA, &TFormRigging::Rig_Edit_LegAChange);
    onChange(Rig_Edit_LegB, &TFormRigging::Rig_Edit_LegBChange);
    for (const Box* box : {&Rig_Edit_TM, &Rig_Edit_Height1, &Rig_Edit_Stage, &Rig_Edit_Weight})
        onChange(*box, &TFormRigging::Rig_Calculation);
    for (const Box* box :
         {&Rig_Edit_Ax, &Rig_Edit_Ay, &Rig_Edit_By, &Rig_Edit_Ax1, &Rig_Edit_LegA, &Rig_Edit_LegB,
          &Rig_Edit_TM, &Rig_Edit_Height1, &Rig_Edit_Stage, &Rig_Edit_Weight}) {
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
    connect(DBEditPoint, &QLineEdit::textEdited, this,
            [this](const QString& text) { StoreCurrentRowText("Point", text); });
    connect(DBEditDescription, &QLineEdit::textEdited, this,
            [this](const QString& text) { StoreCurrentRowText("Description", text); });
    list_.TableRigging().Subscribe([this](const engine::TableChange&) {
        ShowCurrentRow();
        ListChanged();
    });
}

// --- calculation ----------------------------------------------------------------------------

void TFormRigging::Rig_Calculation() {
    if (RunFirstTime() || settingValues_ == SettingValues::Loading || calculating_) return;
    calculating_ = true;
    const engine::BridleMode mode = Mode();
    if (mode == engine::BridleMode::PointPosition) {
        for (DecimalEdit* box : {Rig_Edit_TM.edit, Rig_Edit_Stage.edit})
            if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
    }
    engine::BridleInputs in;
    in.RigAx = Rig_Edit_Ax.edit->value();
    in.RigAy = Rig_Edit_Ay.edit->value();
    in.RigBy = Rig_Edit_By.edit->value();
    in.RigAx1 = Rig_Edit_Ax1.edit->value();
    in.RigLegA = Rig_Edit_LegA.edit->value();
    in.RigLegB = Rig_Edit_LegB.edit->value();
    in.RigHeight1 = Rig_Edit_Height1.edit->value();
    in.RigTM = Rig_Edit_TM.edit->value();
    in.RigStage = Rig_Edit_Stage.edit->value();
    in.RigWeight = Rig_Edit_Weight.edit->value();
    result_ = engine::TwoPointBridle::Evaluate(mode, in, DecimalSeparator::CurrentUtf8());
    ShowResults();
    DrawRig();
    calculating_ = false;
}

void TFormRigging::PlaceResult(QLabel* label, const QString& text) {
    label->setText(text);
    label->resize(label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() + 4,
                  label->height());
}

void TFormRigging::ShowResults() {
    const engine::BridleTexts& t = result_.texts;
    PlaceResult(Rig_Result_Bridle, FromUtf8(t.heightAvailable));
    PlaceResult(Rig_Result_AngleLegA, FromUtf8(t.angleA));
    PlaceResult(Rig_Result_AngleLegB, FromUtf8(t.angleB));
    PlaceResult(Rig_Result_AngleLegAB, FromUtf8(t.angle));
    PlaceResult(Rig_Result_Bx1, FromUtf8(t.bx1));
    PlaceResult(Rig_Result_LA, FromUtf8(t.la));
    PlaceResult(Rig_Result_LAx, FromUtf8(t.lax));
    PlaceResult(Rig_Result_LAy, FromUtf8(t.lay));
    PlaceResult(Rig_Result_LB, FromUtf8(t.lb));
    PlaceResult(Rig_Result_LBx, FromUtf8(t.lbx));
    PlaceResult(Rig_Result_LBy, FromUtf8(t.lby));
    if (result_.valid) {
        const engine::BridleValues& v = result_.values;
        if (Mode() == engine::BridleMode::BridleLength) {
            Rig_Edit_LegA.edit->setValue(v.RigLegA);
            Rig_Edit_LegB.edit->setValue(v.RigLegB);
        } else {
            Rig_Edit_Ax1.edit->setValue(v.RigAx1);
            Rig_Edit_Height1.edit->setValue(v.RigHeight1);
        }
    }
    QPalette palette = Rig_Result_AngleLegAB->palette();
    if (result_.angleWarning) {
        palette.setColor(QPalette::Window, Qt::red);
        palette.setColor(QPalette::WindowText, Qt::yellow);
    } else {
        palette.setColor(QPalette::Window, Rig_Result_Bridle->palette().color(QPalette::Window));
        palette.setColor(QPalette::WindowText, kNavy);
    }
    Rig_Result_AngleLegAB->setAutoFillBackground(result_.angleWarning);
    Rig_Result_AngleLegAB->setPalette(palette);
    Rig_MemoTotalAngle->setVisible(result_.angleWarning);
    ShowGreyWhenEmpty(Rig_Edit_TM.edit);
    ShowGreyWhenEmpty(Rig_Edit_Stage.edit);
}

void TFormRigging::ShowGreyWhenEmpty(DecimalEdit* box) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base,
                     box->value() <= 0 ? kGreyBox : Client->palette().color(QPalette::Base));
    box->setPalette(palette);
}

// --- modes and couplings --------------------------------------------------------------------

void TFormRigging::SetBoxState(const Box& box, bool editable) {
    box.edit->setReadOnly(!editable);
    box.edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
    box.spin->setVisible(editable);
    QFont font = box.edit->font();
    font.setBold(!editable);
    box.edit->setFont(font);
}

void TFormRigging::ApplyModeStates() {
    const bool bridle = Mode() == engine::BridleMode::BridleLength;
    SetBoxState(Rig_Edit_Ax1, bridle);
    const int ax1Top = bridle ? 260 : 265;
    Rig_Edit_Ax1.edit->move(Rig_Edit_Ax1.edit->x(), ax1Top);
    Rig_Edit_Ax1.spin->move(Rig_Edit_Ax1.spin->x(), ax1Top);
    SetBoxState(Rig_Edit_LegA, !bridle);
    SetBoxState(Rig_Edit_LegB, !bridle);
    SetBoxState(Rig_Edit_Height1, bridle);
    CheckBoxEqualBridleLength->setEnabled(!bridle);
    CheckBoxKeepCenter->setEnabled(bridle);
}

void TFormRigging::RadioPositionClick() {
    ApplyModeStates();
    Rig_Calculation();
}

bool TFormRigging::Typing(const Box& box) const {
    return settingValues_ == SettingValues::None && box.edit->hasFocus();
}

void TFormRigging::Rig_Edit_AyChange() {
    if (Typing(Rig_Edit_Ay)) {
        if (CheckBoxEqualbeamHeight->isChecked())
            Rig_Edit_By.edit->setValue(Rig_Edit_Ay.edit->value());
        if (Rig_Edit_Ay.edit->value() > Rig_Edit_By.edit->value()) {
            // Ay is brought back to By and the results and drawing follow before the warning
            // shows: nothing behind the box is ever computed from the refused height.
            settingValues_ = SettingValues::Program;
            Rig_Edit_Ay.edit->setValue(Rig_Edit_By.edit->value());
            settingValues_ = SettingValues::None;
            Rig_Calculation();
            UserDialogs::Current().ShowMessage(
                engine::MessageKind::Warning, "Warning",
                "This point [A] must be equal or smaller than point [B]",
                engine::MessageButtons::Ok);
            return;
        }
    }
    Rig_Calculation();
}

void TFormRigging::Rig_Edit_ByChange() {
    if (Typing(Rig_Edit_By)) {
        if (CheckBoxEqualbeamHeight->isChecked())
            Rig_Edit_Ay.edit->setValue(Rig_Edit_By.edit->value());
        if (Rig_Edit_Ay.edit->value() > Rig_Edit_By.edit->value())
            Rig_Edit_Ay.edit->setValue(Rig_Edit_By.edit->value());
    }
    Rig_Calculation();
}

void TFormRigging::Rig_Edit_AxChange() {
    if (Typing(Rig_Edit_Ax) && Mode() == engine::BridleMode::BridleLength) {
        if (CheckBoxKeepCenter->isChecked())
            Rig_Edit_Ax1.edit->setValue(Rig_Edit_Ax.edit->value() / 2);
        if (Rig_Edit_Ax.edit->value() < Rig_Edit_Ax1.edit->value())
            Rig_Edit_Ax1.edit->setValue(Rig_Edit_Ax.edit->value());
    }
    Rig_Calculation();
}

void TFormRigging::Rig_Edit_Ax1Change() {
    if (Typing(Rig_Edit_Ax1)) {
        if (Mode() == engine::BridleMode::BridleLength && CheckBoxKeepCenter->isChecked())
            Rig_Edit_Ax.edit->setValue(Rig_Edit_Ax1.edit->value() * 2);
        if (Rig_Edit_Ax1.edit->value() > Rig_Edit_Ax.edit->value())
            Rig_Edit_Ax.edit->setValue(Rig_Edit_Ax1.edit->value());
    }
    Rig_Calculation();
}

void TFormRigging::Rig_Edit_LegAChange() {
    if (Typing(Rig_Edit_LegA) && Mode() == engine::BridleMode::PointPosition &&
        CheckBoxEqualBridleLength->isChecked())
        Rig_Edit_LegB.edit->setValue(Rig_Edit_LegA.edit->value());
    Rig_Calculation();
}

void TFormRigging::Rig_Edit_LegBChange() {
    if (Typing(Rig_Edit_LegB) && CheckBoxEqualBridleLength->isChecked())
        Rig_Edit_LegA.edit->setValue(Rig_Edit_LegB.edit->value());
    Rig_Calculation();
}

void TFormRigging::CheckBoxKeepCenterClick() {
    if (CheckBoxKeepCenter->isChecked()) Rig_Edit_Ax1.edit->setValue(Rig_Edit_Ax.edit->value() / 2);
}

void TFormRigging::CheckBoxEqualbeamHeightClick() {
    if (CheckBoxEqualbeamHeight->isChecked()) Rig_Edit_Ay.edit->setValue(Rig_Edit_By.edit->value());
}

void TFormRigging::CheckBoxEqualBridleLengthClick() {
    if (CheckBoxEqualBridleLength->isChecked())
        Rig_Edit_LegB.edit->setValue(Rig_Edit_LegA.edit->value());
}

void TFormRigging::Spin(const Box& box, int direction) {
    box.edit->setFocus(Qt::OtherFocusReason);
    const double step =
        box.edit == Rig_Edit_Weight.edit ? 10.0 : (CheckBoxIncrement->isChecked() ? 0.1 : 1.0);
    box.edit->setValue(std::max(0.0, box.edit->value() + direction * step));
}

void TFormRigging::Rig_ClearValueClick() {
    settingValues_ = SettingValues::Program;
    Rig_Edit_Ax.edit->setValue(20);
    Rig_Edit_Ay.edit->setValue(30);
    Rig_Edit_Ax1.edit->setValue(10);
    Rig_Edit_By.edit->setValue(30);
    Rig_Edit_LegA.edit->setValue(15);
    Rig_Edit_LegB.edit->setValue(15);
    Rig_Edit_Height1.edit->setValue(0);
    Rig_Edit_Weight.edit->setValue(1000);
    Rig_Edit_Stage.edit->setValue(0);
    Rig_Edit_TM.edit->setValue(0);
    settingValues_ = SettingValues::None;
    Rig_Calculation();
}

// --- point list -----------------------------------------------------------------------------

// The main diagram with its boxes and results.
QImage TFormRigging::RigValuePicture() { return GrabWithoutFocus(QRect(2, 4, 381, 459)); }

// A part of the window as the report shows it: without the text cursor and focus frame of
// the box being typed in, which say nothing about the point. The box gives up the focus for
// the picture and takes it back; its text is not typed while it does (no typing rule runs).
QImage TFormRigging::GrabWithoutFocus(const QRect& area) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !Client->isAncestorOf(focused)) return Client->grab(area).toImage();
    const SettingValues before = settingValues_;
    settingValues_ = SettingValues::Program;
    focused->clearFocus();
    const QImage picture = Client->grab(area).toImage();
    focused->setFocus(Qt::OtherFocusReason);
    settingValues_ = before;
    return picture;
}

// The load diagram with its title, its results (LAy stands left of the picture) and the weight
// box with its caption.
QImage TFormRigging::RigLoadPicture() { return GrabWithoutFocus(QRect(386, 12, 250, 282)); }

engine::RiggingPointValues TFormRigging::ValuesForList() {
    engine::RiggingPointValues v;
    v.lookingBridle = Mode() == engine::BridleMode::BridleLength;
    v.ax = Rig_Edit_Ax.edit->value();
    v.ay = Rig_Edit_Ay.edit->value();
    v.by = Rig_Edit_By.edit->value();
    v.legA = Rig_Edit_LegA.edit->value();
    v.legB = Rig_Edit_LegB.edit->value();
    v.ax1 = Rig_Edit_Ax1.edit->value();
    v.tm = Rig_Edit_TM.edit->value();
    v.height1 = Rig_Edit_Height1.edit->value();
    v.stage = Rig_Edit_Stage.edit->value();
    v.weight = Rig_Edit_Weight.edit->value();
    auto text = [](const QLabel* label) { return label->text().toStdString(); };
    v.heightAvailable = text(Rig_Result_Bridle);
    v.angle = text(Rig_Result_AngleLegAB);
    v.angleA = text(Rig_Result_AngleLegA);
    v.angleB = text(Rig_Result_AngleLegB);
    v.bx1 = text(Rig_Result_Bx1);
    v.la = text(Rig_Result_LA);
    v.lay = text(Rig_Result_LAy);
    v.lax = text(Rig_Result_LAx);
    v.lb = text(Rig_Result_LB);
    v.lby = text(Rig_Result_LBy);
    v.lbx = text(Rig_Result_LBx);
    v.rigDrawing = Encoded(drawing_, "JPEG");
    v.rigValue = Encoded(RigValuePicture(), "BMP");
    v.rigLoad = Encoded(RigLoadPicture(), "BMP");
    return v;
}

void TFormRigging::ButtonGetValueClick() {
    list_.ButtonGetValueClick(ValuesForList(), DecimalSeparator::CurrentUtf8());
}

void TFormRigging::Rig_AddClick() {
    list_.Rig_AddClick(ValuesForList(), DecimalSeparator::CurrentUtf8());
}

void TFormRigging::ButtonSendValueClick() {
    const std::optional<engine::RiggingSentValues> row = list_.ButtonSendValueClick();
    if (!row) return;
    (row->lookingBridle ? RadioBridleLength : RadioPosition)->setChecked(true);
    RadioPositionClick();
    settingValues_ = SettingValues::Program;
    if (row->lookingBridle) {
        Rig_Edit_Ay.edit->setValue(row->ay);
        Rig_Edit_Ax.edit->setValue(row->ax);
        Rig_Edit_By.edit->setValue(row->by);
        Rig_Edit_Ax1.edit->setValue(row->ax1);
        Rig_Edit_TM.edit->setValue(row->tm);
        Rig_Edit_Height1.edit->setValue(row->height1);
    } else {
        Rig_Edit_LegB.edit->setValue(row->legB);
        Rig_Edit_LegA.edit->setValue(row->legA);
        Rig_Edit_Ay.edit->setValue(row->ay);
        Rig_Edit_Ax.edit->setValue(row->ax);
        Rig_Edit_By.edit->setValue(row->by);
        Rig_Edit_TM.edit->setValue(row->tm);
    }
    Rig_Edit_Stage.edit->setValue(row->stage);
    Rig_Edit_Weight.edit->setValue(row->weight);
    settingValues_ = SettingValues::None;
    Rig_Calculation();
}

void TFormRigging::Rig_ClearLineClick() {
    list_.Rig_ClearLineClick();
    // The last row gone, the list is no longer modified.
    ListChanged();
}

void TFormRigging::Rig_ClearListClick() {
    if (UserDialogs::Current().ShowMessage(
            engine::MessageKind::Warning, "Warning", "Are you sure you want to clear the list?",
            engine::MessageButtons::OkCancel) == engine::MessageAnswer::Ok) {
        list_.ClearList();
        SetListHeldByNoFile(false);
    }
    EditReportName->clear();
    ListChanged();
}

void TFormRigging::EditReportNameChange() {
    list_.SetReportName(EditReportName->text().toStdString(), EditReportName->hasFocus());
    ListChanged();
}

void TFormRigging::ShowCurrentRow() {
    if (showingRow_) return;
    const engine::Table& table = list_.TableRigging();
    const bool hasRow = table.CurrentRow() >= 0;
    const QString point = hasRow ? QString::fromStdString(table.AsString("Point")) : QString();
    const QString description =
        hasRow ? QString::fromStdString(table.AsString("Description")) : QString();
    if (DBEditPoint->text() != point) DBEditPoint->setText(point);
    if (DBEditDescription->text() != description) DBEditDescription->setText(description);
}

void TFormRigging::StoreCurrentRowText(const char* field, const QString& text) {
    engine::Table& table = list_.TableRigging();
    showingRow_ = true;
    try {
        // Typing into the fields of an empty list starts its first row.
        if (table.CurrentRow() < 0) {
            table.Append();
        } else if (table.State() == engine::EditState::Browse) {
            table.Edit();
        }
        table.SetValue(field, text.toStdString());
        table.Post();
    } catch (const std::exception& error) {
        if (table.State() != engine::EditState::Browse) table.Cancel();
        UserDialogs::Current().Error(error.what());
    }
    showingRow_ = false;
}

// --- files ----------------------------------------------------------------------------------

bool TFormRigging::SaveWithDialog() {
    list_.SetReportName(EditReportName->text().toStdString());
    list_.PrepareFirstRecordForSave();
    FileDialogRequest request;
    request.title = QStringLiteral("Save Rigging Points List");
    request.filter = QStringLiteral("Rigging Point List (*.Rig);;All (*.*)");
    request.defaultExtension = QStringLiteral("Rig");
    request.initialFolder = shell().State().UserDataDir;
    request.initialFileName = EditReportName->text() + QStringLiteral(".Rig");
    request.overwritePrompt = true;
    const std::optional<QString> path = UserDialogs::Current().SaveFile(request);
    if (!path) return false;
    if (!list_.SaveListFile(path->toStdString())) return false;
    SetListHeldByNoFile(false);
    shell().State().FileDir = QFileInfo(*path).absolutePath() + QStringLiteral("/");
    ListChanged();
    return true;
}

void TFormRigging::Rig_SaveClick() { SaveWithDialog(); }

void TFormRigging::Rig_OpenClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open Rigging Points List");
    request.filter = QStringLiteral("Rigging Point List (*.Rig);;All (*.*)");
    request.defaultExtension = QStringLiteral("Rig");
    request.initialFolder = shell().State().UserDataDir;
    request.overwritePrompt = false;
    const std::optional<QString> path = UserDialogs::Current().OpenFile(request);
    if (!path) return;
    if (!list_.TableRigging().IsEmpty() &&
        UserDialogs::Current().Confirm("Do you want to clear the current list?",
                                       engine::MessageButtons::YesNo) ==
            engine::MessageAnswer::Yes) {
        list_.ClearList();
    }
    const bool kept = !list_.TableRigging().IsEmpty();
    const bool opened = list_.OpenListFile(path->toStdString());
    shell().State().FileDir = CurrentFolderWithSlash();
    EditReportName->setText(QString::fromStdString(list_.ReportName()));
    // A refused or partly read file leaves the list as modified as the engine says, so its
    // recovery copy stays; a file appended to kept rows makes a list no file holds.
    if (opened) list_.SetModified(false);
    SetListHeldByNoFile(kept && (opened || ListHeldByNoFile()));
    ListChanged();
}

void TFormRigging::Export1Click() {
    const std::optional<QString> path = shell().SaveDialogCSV();
    if (!path) return;
    list_.ExportListFile(path->toStdString());
}

void TFormRigging::Rig_PrintClick() {
    engine::Table& table = list_.TableRigging();
    if (table.State() != engine::EditState::Browse) table.Cancel();
    TFormRiggingPrint report(shell().SetupData(), table, EditReportName->text());
    report.Preview(this);
}

void TFormRigging::Rig_PrintChartClick() {
    TFormRiggingChartPrint report(shell().SetupData());
    report.Preview(this);
}

// --- window life ----------------------------------------------------------------------------

void TFormRigging::LoadButtonPictures() {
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
    settingValues_ = SettingValues::Loading;
    (setup.RiggingI[1] == 0 ? RadioPosition : RadioBridleLength)->setChecked(true);
    CheckBoxIncrement->setChecked(setup.RiggingI[2] == 1);
    CheckBoxKeepCenter->setChecked(setup.RiggingI[3] == 1);
    CheckBoxEqualbeamHeight->setChecked(setup.RiggingI[4] == 1);
    CheckBoxEqualBridleLength->setChecked(setup.RiggingI[5] == 1);
    const Box* boxes[] = {&Rig_Edit_Ax,    &Rig_Edit_Ay,   &Rig_Edit_Ax1,     &Rig_Edit_By,
                          &Rig_Edit_LegA,  &Rig_Edit_LegB, &Rig_Edit_Height1, &Rig_Edit_Weight,
                          &Rig_Edit_Stage, &Rig_Edit_TM};
    for (int slot = 1; slot <= 10; ++slot) {
        // A damaged record never puts a negative or unreadable value into a box.
        const double value = setup.RiggingF[slot];
        boxes[slot - 1]->edit->setValue(value > 0 ? value : 0);
    }
    ApplyModeStates();
    settingValues_ = SettingValues::None;
    Rig_Calculation();
    list_.SetModified(false);
}

void TFormRigging::FormActivate() {
    const QSize client(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    if (size() != client) setFixedSize(client);
}

bool TFormRigging::ListModified() const {
    return (list_.Modified() || ListHeldByNoFile()) && !list_.TableRigging().IsEmpty();
}

bool TFormRigging::OpenRecoveredList(const QString& path) {
    const bool read = list_.OpenListFile(path.toStdString());
    EditReportName->setText(QString::fromStdString(list_.ReportName()));
    list_.SetModified(true);  // still not saved anywhere
    return read;
}

bool TFormRigging::QueryClose(bool mayAsk) {
    if (!mayAsk) return true;
    if (shell().SetupData().SetupI[9] != 1 || !list_.Modified()) return true;
    const engine::MessageAnswer answer = UserDialogs::Current().ShowMessage(
        engine::MessageKind::Warning, "Warning", "Do you want to save the Rigging Point list?",
        engine::MessageButtons::YesNoCancel);
    if (answer == engine::MessageAnswer::Cancel) return false;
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
    for (int slot = 1; slot <= 10; ++slot) setup.RiggingF[slot] = boxes[slot - 1]->value();
}

bool TFormRigging::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* box = qobject_cast<DecimalEdit*>(watched);
        // A click in a box (the weight's excepted) selects its whole text.
        if (box != nullptr && box != Rig_Edit_Weight.edit) {
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
