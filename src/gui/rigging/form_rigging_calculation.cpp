/*
 * Evaluates the two-point bridle from the ten boxes and shows the engine's texts on the result
 * labels. The calculated values are written back into the boxes that the current mode computes,
 * which fires their change signals again. The calculating_ flag makes those nested calls return at
 * once, so one edit gives exactly one evaluation. It also colours the total angle label on a
 * warning and greys the trim and stage boxes when they are not positive.
 */
#include <QLabel>

#include "gui/rigging/form_rigging.h"
#include "gui/rigging/form_rigging_print.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"

// The bridle calculation and its results.

namespace quillux::gui {

namespace {

const QColor kGreyBox(128, 128, 128);
const QColor kNavy(0, 0, 128);

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// --- calculation ----------------------------------------------------------------------------

void TFormRigging::Rig_Calculation() {
    // Skipped on the first run, while the remembered values load, and when called again from
    // inside an evaluation.
    if (RunFirstTime() || settingValues_ == SettingValues::Loading || calculating_) return;
    calculating_ = true;
    const engine::BridleMode mode = Mode();
    if (mode == engine::BridleMode::PointPosition) {
        // In point position mode an empty trim or stage box becomes "0"; the change signal this
        // fires comes back here and stops at calculating_.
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
    // The current decimal separator goes to the engine, which formats the result texts with it.
    result_ = engine::TwoPointBridle::Evaluate(mode, in, DecimalSeparator::CurrentUtf8());
    ShowResults();
    DrawRig();
    calculating_ = false;
}

void TFormRigging::PlaceResult(QLabel* label, const QString& text) {
    label->setText(text);
    // The width fits the text plus both margins and 4 pixels; the height is kept as it is.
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
    // An invalid result updates the texts only; the boxes keep what the user typed.
    if (result_.valid) {
        const engine::BridleValues& v = result_.values;
        // Bridle length mode computes the two legs; point position mode computes Ax1 and Height1.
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
        // Without a warning the label takes the window colour of the bridle result label.
        palette.setColor(QPalette::Window, Rig_Result_Bridle->palette().color(QPalette::Window));
        palette.setColor(QPalette::WindowText, kNavy);
    }
    // The background is filled only on a warning, so the red shows just then.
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

}  // namespace quillux::gui
