#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QRadioButton>

#include "gui/rigging/form_rigging.h"
#include "gui/rigging/form_rigging_print.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

// The rigging point list: sending points to it and taking them back.

namespace quillux::gui {

namespace {

engine::Bytes Encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return engine::Bytes(data.begin(), data.end());
}

}  // namespace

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

}  // namespace quillux::gui
