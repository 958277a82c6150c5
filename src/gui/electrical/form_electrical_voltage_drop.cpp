/*
 * Drives the voltage-drop window. Every typed value, gauge choice, phase, material or unit change
 * ends in VoltageDropCalculate. That method reads all controls into one VoltageDropInputs and
 * hands them to a single engine::VoltageDrop kept for the whole run, then writes the results back.
 * While it writes, calculating_ is set, so the textChanged signals raised by its own writes start
 * no nested calculation. The restore and the save use the same ElectricalDropF/I indices, and the
 * printed report takes the boxes' shown texts rather than their values.
 */
#include "gui/electrical/form_electrical_voltage_drop.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "engine/setup/setup_data.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"

namespace quillux::gui {

namespace {

// The module's state outlives its window for the whole run: a band with no phase chosen, or a
// gauge list with no choice, goes on showing what was last computed.
engine::VoltageDrop& VoltageDropState() {
    // A function-local static, built on first use and shared by every call in this file, so each
    // window opened later starts from the engine state the previous one left behind.
    static engine::VoltageDrop state;
    return state;
}

// ElectricalDropI[3]: the Voltage Drop phase.
constexpr int kDropPhaseNone = 0;
// Only the Voltage Drop band saves three states. The load treats 1 alone as three-phase; any other
// stored number, 0 included, checks single-phase.
constexpr int kDropPhaseThree = 1;
constexpr int kDropPhaseSingle = 2;

// A value the boxes can show: they take no sign, and a damaged record may hold anything.
bool Restorable(double value) { return std::isfinite(value) && value >= 0; }

// The band pairs start with neither button checked, so None is what the engine sees until a phase
// is chosen or restored.
engine::WirePhase PhaseOf(const QRadioButton* single, const QRadioButton* three) {
    if (single->isChecked()) return engine::WirePhase::Single;
    if (three->isChecked()) return engine::WirePhase::Three;
    return engine::WirePhase::None;
}

// Writes a value the calculation derived, leaving an unchanged box (an empty one too) as it is.
void ShowDerived(DecimalEdit* box, double value) {
    // The comparison is exact on doubles, so any difference rewrites the box and emits
    // textChanged. calculating_ turns that signal into a no-op.
    if (box->value() != value) box->setValue(value);
}

}  // namespace

// The controls must exist before ConnectEvents wires them. The constructor runs no calculation of
// its own, and setting focus afterwards starts none either.
TFormElectricalVoltageDrop::TFormElectricalVoltageDrop(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::ElectricalVoltageDrop, parent) {
    BuildWindow();
    ConnectEvents();
    // Typing starts where a calculation starts: the supply voltage of the first band.
    EditVoltageDropInputVoltage->setFocus(Qt::OtherFocusReason);
}

// The ten typed boxes, both gauge lists and all eight radio buttons reach VoltageDropCalculate
// through handlers that check calculating_. The two per-cent boxes have their own handlers.
void TFormElectricalVoltageDrop::ConnectEvents() {
    for (DecimalEdit* box :
         {EditVoltageDropInputVoltage, EditVoltageDropAmps, EditVoltageDropDistance,
          EditWireSizeInputVoltage, EditWireSizeAmps, EditWireSizeDistance, EditWireSizeVoltageDrop,
          EditDistanceInputVoltage, EditDistanceAmps, EditDistanceVoltageDrop}) {
        connect(box, &QLineEdit::textChanged, this,
                &TFormElectricalVoltageDrop::EditVoltageDropAmpsChange);
    }
    // A separate handler, so only a percentage typed by the user (see its focus test) recomputes
    // the Wire Size volts.
    connect(EditWireSizeVoltageDropPercent, &QLineEdit::textChanged, this,
            &TFormElectricalVoltageDrop::EditWireSizeVoltageDropPercentChange);
    connect(EditDistanceVoltageDropPercent, &QLineEdit::textChanged, this,
            &TFormElectricalVoltageDrop::EditDistanceVoltageDropPercentChange);
    for (QComboBox* list : {ComboBoxVoltageDropAWG, ComboBoxDistanceAWG}) {
        connect(list, &QComboBox::currentIndexChanged, this,
                &TFormElectricalVoltageDrop::EditVoltageDropAmpsChange);
    }
    for (QRadioButton* phase :
         {RadioButtonsinglephase2_3wire, RadioButton3phase3wire, RadioButtonWireSize1Phase,
          RadioButtonWireSize3Phase, RadioButtonDistance1Phase, RadioButtonDistance3Phase}) {
        // toggled fires for the button switched on and again for its partner switched off. Acting
        // only on checked runs one calculation per switch instead of two.
        connect(phase, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) EditVoltageDropAmpsChange();
        });
    }
    for (QRadioButton* choice :
         {RadioButtonCopper, RadioButtonAluminium, RadioButtonFeet, RadioButtonMeter}) {
        // Material and unit affect every band, so they share one handler, as the phases do.
        connect(choice, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) RadioButtonFeetClick();
        });
    }
}

// Despite its name, this guard serves every typed box, both gauge lists and all six phase buttons.
void TFormElectricalVoltageDrop::EditVoltageDropAmpsChange() {
    if (!calculating_) VoltageDropCalculate();
}

void TFormElectricalVoltageDrop::EditWireSizeVoltageDropPercentChange() {
    // Only typing drives the volts from the percentage; a percentage the calculation derived
    // needs no second run.
    if (!calculating_ && isActiveWindow() && EditWireSizeVoltageDropPercent->hasFocus()) {
        VoltageDropCalculate();
    }
}

// Unlike the Wire Size percentage, this box recomputes on any change not made by the calculation,
// for example when ClearAllFields1Click empties it.
void TFormElectricalVoltageDrop::EditDistanceVoltageDropPercentChange() {
    if (!calculating_) VoltageDropCalculate();
}

void TFormElectricalVoltageDrop::RadioButtonFeetClick() {
    if (!calculating_) VoltageDropCalculate();
}

// Focus in another window counts as None, so every derived drop box gets rewritten in that case.
engine::DropFocus TFormElectricalVoltageDrop::FocusedDropBox() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != this) return engine::DropFocus::None;
    if (focus == EditWireSizeVoltageDrop) return engine::DropFocus::WireSizeVolts;
    if (focus == EditWireSizeVoltageDropPercent) return engine::DropFocus::WireSizePercent;
    if (focus == EditDistanceVoltageDrop) return engine::DropFocus::DistanceVolts;
    if (focus == EditDistanceVoltageDropPercent) return engine::DropFocus::DistancePercent;
    return engine::DropFocus::None;
}

// A snapshot of every control in one struct. currentIndex() is -1 for a list with no choice, and
// that value is passed on unchanged.
engine::VoltageDropInputs TFormElectricalVoltageDrop::ReadInputs() const {
    engine::VoltageDropInputs in;
    // Each of these pairs gets a checked default when the window is built, so reading one button
    // of the pair settles the choice.
    in.material = RadioButtonCopper->isChecked() ? engine::WireMaterial::Copper
                                                 : engine::WireMaterial::Aluminium;
    in.unit =
        RadioButtonMeter->isChecked() ? engine::DistanceUnit::Meter : engine::DistanceUnit::Feet;
    in.focus = FocusedDropBox();

    in.dropPhase = PhaseOf(RadioButtonsinglephase2_3wire, RadioButton3phase3wire);
    in.dropInputVolt = EditVoltageDropInputVoltage->value();
    in.dropAmps = EditVoltageDropAmps->value();
    in.dropDistance = EditVoltageDropDistance->value();
    in.dropGauge = ComboBoxVoltageDropAWG->currentIndex();

    in.sizePhase = PhaseOf(RadioButtonWireSize1Phase, RadioButtonWireSize3Phase);
    in.sizeInputVolt = EditWireSizeInputVoltage->value();
    in.sizeAmps = EditWireSizeAmps->value();
    in.sizeDistance = EditWireSizeDistance->value();
    in.sizeDropVolts = EditWireSizeVoltageDrop->value();
    in.sizeDropPercent = EditWireSizeVoltageDropPercent->value();

    in.distancePhase = PhaseOf(RadioButtonDistance1Phase, RadioButtonDistance3Phase);
    in.distanceInputVolt = EditDistanceInputVoltage->value();
    in.distanceAmps = EditDistanceAmps->value();
    in.distanceDropVolts = EditDistanceVoltageDrop->value();
    in.distanceDropPercent = EditDistanceVoltageDropPercent->value();
    in.distanceGauge = ComboBoxDistanceAWG->currentIndex();
    return in;
}

// The inputs are read before calculating_ is set and before anything is written, so the snapshot
// holds the user's edit. Every write below may emit textChanged, and the flag turns those signals
// into no-ops.
void TFormElectricalVoltageDrop::VoltageDropCalculate() {
    const engine::VoltageDropInputs in = ReadInputs();
    engine::VoltageDrop& state = VoltageDropState();
    // Passed on every run, so the result texts use the decimal separator in force at that moment.
    state.SetDecimalSeparator(DecimalSeparator::CurrentUtf8());
    // A reference into the engine's stored result. It stays valid through the writes below because
    // they cannot re-enter the engine while calculating_ is true.
    const engine::VoltageDropResult& r = state.VoltageDropCalculate(in);

    calculating_ = true;
    VoltageDropResult->setText(QString::fromStdString(r.dropText));
    VoltageDropPercentResult->setText(QString::fromStdString(r.dropPercentText));
    // The box being typed into keeps its text; its partner follows it.
    if (in.focus != engine::DropFocus::WireSizePercent) {
        // Example: typing 6 into the Wire Size volts box gives focus WireSizeVolts. The per-cent
        // box is rewritten from r.sizeDropPercent, while the volts box keeps the 6 as typed.
        ShowDerived(EditWireSizeVoltageDropPercent, r.sizeDropPercent);
    }
    if (in.focus != engine::DropFocus::WireSizeVolts) {
        ShowDerived(EditWireSizeVoltageDrop, r.sizeDropVolts);
    }
    LabelWireSizeCmil->setText(QString::fromStdString(r.cmilText));
    WireSizeResult->setText(QString::fromStdString(r.wireSizeText));
    if (in.focus != engine::DropFocus::DistancePercent) {
        ShowDerived(EditDistanceVoltageDropPercent, r.distanceDropPercent);
    }
    if (in.focus != engine::DropFocus::DistanceVolts) {
        ShowDerived(EditDistanceVoltageDrop, r.distanceDropVolts);
    }
    DistanceResult->setText(QString::fromStdString(r.distanceText));
    calculating_ = false;
}

void TFormElectricalVoltageDrop::LoadSetup() {
    VoltageDropLoadSetup();
    VoltageDropCalculate();
}

void TFormElectricalVoltageDrop::FormActivate() { VoltageDropCalculate(); }

void TFormElectricalVoltageDrop::SaveSetup() { VoltageDropSaveSetup(); }

// Each setting is restored only if all earlier ones passed. For the radio pairs, a stored 1 checks
// the first named button and any other number checks its partner, so after a full restore every
// pair has one button checked.
void TFormElectricalVoltageDrop::VoltageDropLoadSetup() {
    const engine::TQxSetupData& setup = shell().SetupData();
    const auto& f = setup.ElectricalDropF;
    const auto& i = setup.ElectricalDropI;
    // Restored in this order, each setting recomputing as typing would; the first value the
    // window cannot show stops the restore with a beep and leaves the rest at their defaults.
    const std::pair<DecimalEdit*, double> boxes[] = {
        {EditVoltageDropAmps, f[1]},      {EditVoltageDropDistance, f[2]},
        {EditWireSizeAmps, f[3]},         {EditWireSizeDistance, f[4]},
        {EditDistanceAmps, f[6]},         {EditVoltageDropInputVoltage, f[8]},
        {EditWireSizeInputVoltage, f[9]}, {EditDistanceInputVoltage, f[10]},
        {EditWireSizeVoltageDrop, f[5]},  {EditDistanceVoltageDrop, f[7]},
    };
    // The two drop boxes come last: each earlier setValue recomputes and would overwrite a derived
    // drop, so restoring the drops last lets the saved values stand.
    for (const auto& [box, value] : boxes) {
        // A typed box holds what can be typed into it; the drops may also have been derived.
        const bool typedOnly = box != EditWireSizeVoltageDrop && box != EditDistanceVoltageDrop;
        // A negative, infinite or NaN value fails Restorable. An 11-digit value such as
        // 12345678901 is too long for a typed box, whose limit is 10 characters, but it is
        // accepted in a drop box.
        if (!Restorable(value) || (typedOnly && box->textFor(value).size() > InputMaxLength())) {
            QApplication::beep();
            // Returning here also skips the gauge lists and every radio pair, which keep the
            // choices they had.
            return;
        }
        box->setValue(value);
    }
    for (auto [list, position] :
         {std::pair{ComboBoxVoltageDropAWG, i[1]}, std::pair{ComboBoxDistanceAWG, i[2]}}) {
        // The accepted positions run from kNoGauge up to one below kWireGaugeCount. List positions
        // follow the gauge table order, so they are the indices that the save writes.
        if (position < engine::kNoGauge || position >= engine::kWireGaugeCount) {
            QApplication::beep();
            return;
        }
        list->setCurrentIndex(position);
    }
    (i[3] == kDropPhaseThree ? RadioButton3phase3wire : RadioButtonsinglephase2_3wire)
        ->setChecked(true);
    (i[4] == 1 ? RadioButtonWireSize1Phase : RadioButtonWireSize3Phase)->setChecked(true);
    (i[5] == 1 ? RadioButtonDistance1Phase : RadioButtonDistance3Phase)->setChecked(true);
    (i[6] == 1 ? RadioButtonFeet : RadioButtonMeter)->setChecked(true);
    (i[7] == 1 ? RadioButtonAluminium : RadioButtonCopper)->setChecked(true);
}

// Writes the same slots that VoltageDropLoadSetup reads. f[0] and i[0] are not touched here.
void TFormElectricalVoltageDrop::VoltageDropSaveSetup() {
    engine::TQxSetupData& setup = shell().SetupData();
    auto& f = setup.ElectricalDropF;
    auto& i = setup.ElectricalDropI;
    f[1] = EditVoltageDropAmps->value();
    f[2] = EditVoltageDropDistance->value();
    f[3] = EditWireSizeAmps->value();
    f[4] = EditWireSizeDistance->value();
    f[5] = EditWireSizeVoltageDrop->value();
    f[6] = EditDistanceAmps->value();
    f[7] = EditDistanceVoltageDrop->value();
    f[8] = EditVoltageDropInputVoltage->value();
    f[9] = EditWireSizeInputVoltage->value();
    f[10] = EditDistanceInputVoltage->value();
    i[1] = ComboBoxVoltageDropAWG->currentIndex();
    i[2] = ComboBoxDistanceAWG->currentIndex();
    // Here a band with no phase chosen is saved as kDropPhaseNone, and on load it comes back as
    // single-phase.
    i[3] = RadioButton3phase3wire->isChecked()          ? kDropPhaseThree
           : RadioButtonsinglephase2_3wire->isChecked() ? kDropPhaseSingle
                                                        : kDropPhaseNone;
    // Single-phase alone saves as 1. A Wire Size band with no phase chosen therefore saves 0 and
    // is restored as three-phase; the same holds for i[5].
    i[4] = RadioButtonWireSize1Phase->isChecked() ? 1 : 0;
    i[5] = RadioButtonDistance1Phase->isChecked() ? 1 : 0;
    i[6] = RadioButtonFeet->isChecked() ? 1 : 0;
    i[7] = RadioButtonAluminium->isChecked() ? 1 : 0;
}

// Only the twelve boxes are emptied. The gauge lists, phases, material and unit keep their
// choices.
void TFormElectricalVoltageDrop::ClearAllFields1Click() {
    // Input voltages first: with no voltage nothing is derived, so every box ends up empty.
    for (DecimalEdit* box :
         {EditVoltageDropInputVoltage, EditWireSizeInputVoltage, EditDistanceInputVoltage,
          EditVoltageDropAmps, EditVoltageDropDistance, EditWireSizeAmps, EditWireSizeDistance,
          EditWireSizeVoltageDrop, EditWireSizeVoltageDropPercent, EditDistanceAmps,
          EditDistanceVoltageDrop, EditDistanceVoltageDropPercent}) {
        box->clearValue();
    }
    // One more run after every box is empty, so the results show the cleared state whatever the
    // intermediate runs wrote.
    VoltageDropCalculate();
}

// Shown texts are used rather than values, so the report repeats exactly what is on screen. A band
// with no phase chosen reads false here, the same as three-phase.
TFormElectricalVoltageDropPrint::Texts TFormElectricalVoltageDrop::ReportTexts() const {
    TFormElectricalVoltageDropPrint::Texts t;
    t.aluminium = RadioButtonAluminium->isChecked();
    t.metres = RadioButtonMeter->isChecked();
    t.dropSinglePhase = RadioButtonsinglephase2_3wire->isChecked();
    t.sizeSinglePhase = RadioButtonWireSize1Phase->isChecked();
    t.distanceSinglePhase = RadioButtonDistance1Phase->isChecked();

    t.dropInputVoltage = EditVoltageDropInputVoltage->text();
    t.dropAmps = EditVoltageDropAmps->text();
    t.dropDistance = EditVoltageDropDistance->text();
    t.dropGauge = ComboBoxVoltageDropAWG->currentText();
    t.dropResult = VoltageDropResult->text();
    t.dropPercent = VoltageDropPercentResult->text();

    t.sizeInputVoltage = EditWireSizeInputVoltage->text();
    t.sizeAmps = EditWireSizeAmps->text();
    t.sizeDistance = EditWireSizeDistance->text();
    t.sizeDrop = EditWireSizeVoltageDrop->text();
    t.sizePercent = EditWireSizeVoltageDropPercent->text();
    t.sizeResult = WireSizeResult->text();

    t.distanceInputVoltage = EditDistanceInputVoltage->text();
    t.distanceAmps = EditDistanceAmps->text();
    t.distanceDrop = EditDistanceVoltageDrop->text();
    t.distancePercent = EditDistanceVoltageDropPercent->text();
    t.distanceGauge = ComboBoxDistanceAWG->currentText();
    t.distanceResult = DistanceResult->text();
    return t;
}

void TFormElectricalVoltageDrop::Print1Click() {
    // The texts are handed over as a function returning ReportTexts() rather than as a ready
    // value.
    TFormElectricalVoltageDropPrint report(shell().SetupData(), [this] { return ReportTexts(); });
    report.Preview(this);
}

}  // namespace quillux::gui
