/*
 * Switches the rigging window's number boxes between typed-in and calculated according to the
 * bridle mode, and ties boxes together so that editing one adjusts its partner. Each change
 * handler first asks Typing whether the user is editing that very box. If so, it applies the
 * coupling checkboxes and the ordering limits (Ay not above By, Ax1 not above Ax) and then reruns
 * Rig_Calculation. Writes made by the program set settingValues_ to Program for their duration, so
 * no handler reached meanwhile applies couplings or warnings.
 */
#include <QCheckBox>
#include <algorithm>

#include "gui/rigging/form_rigging.h"
#include "gui/rigging/rig_spin_button.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/user_dialogs.h"

// Modes and couplings: which boxes are typed in and how one box follows another.

namespace quillux::gui {

// --- modes and couplings --------------------------------------------------------------------

void TFormRigging::SetBoxState(const Box& box, bool editable) {
    // A calculated box is read-only, loses its spin buttons and is drawn bold. ClickFocus keeps it
    // out of the Tab order, though a click can still select its text.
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
    // The Ax1 box sits 5 pixels lower when it shows a calculated figure: 260 when typed in, 265
    // when computed.
    const int ax1Top = bridle ? 260 : 265;
    Rig_Edit_Ax1.edit->move(Rig_Edit_Ax1.edit->x(), ax1Top);
    Rig_Edit_Ax1.spin->move(Rig_Edit_Ax1.spin->x(), ax1Top);
    SetBoxState(Rig_Edit_LegA, !bridle);
    SetBoxState(Rig_Edit_LegB, !bridle);
    SetBoxState(Rig_Edit_Height1, bridle);
    // Equal legs only makes sense while the legs are typed (point-position mode), and keep-center
    // only while Ax1 is typed (bridle-length mode).
    CheckBoxEqualBridleLength->setEnabled(!bridle);
    CheckBoxKeepCenter->setEnabled(bridle);
}

void TFormRigging::RadioPositionClick() {
    ApplyModeStates();
    Rig_Calculation();
}

// Couplings fire only for a user edit. A partner box changed by setValue has no focus, so its own
// handler does not bounce the change back.
bool TFormRigging::Typing(const Box& box) const {
    return settingValues_ == SettingValues::None && box.edit->hasFocus();
}

void TFormRigging::Rig_Edit_AyChange() {
    if (Typing(Rig_Edit_Ay)) {
        // With equal heights checked, By is made equal to Ay first, so the check below can never
        // refuse the value.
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
        // Lowering By under Ay drags Ay down silently rather than warning. For example, Ay 30 and
        // By typed as 25 gives Ay 25.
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
        // The inverse of keep center: Ax1 10 gives Ax 20. If Ax1 still exceeds Ax, Ax is raised to
        // match it.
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

// Focus moves to the box first so that Typing holds and the couplings apply to the spun value. The
// weight steps by 10, the other boxes by 0.1 or 1 depending on CheckBoxIncrement. Results are
// clamped at 0, so 0.05 minus 0.1 gives 0.
void TFormRigging::Spin(const Box& box, int direction) {
    box.edit->setFocus(Qt::OtherFocusReason);
    const double step =
        box.edit == Rig_Edit_Weight.edit ? 10.0 : (CheckBoxIncrement->isChecked() ? 0.1 : 1.0);
    box.edit->setValue(std::max(0.0, box.edit->value() + direction * step));
}

void TFormRigging::Rig_ClearValueClick() {
    // The defaults are written in program mode, so neither the couplings nor the A/B warning react
    // to the half-reset values. They already agree with the couplings (Ax1 10 is half of Ax 20, Ay
    // equals By, the legs are equal), and a single calculation follows.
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

}  // namespace quillux::gui
