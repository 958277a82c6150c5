#include "gui/electrical/form_electrical_phase_load.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cmath>

#include "engine/number/format_float_value.h"
#include "engine/number/number_text.h"
#include "engine/setup/setup_data.h"
#include "gui/electrical/form_electrical_phase_load_print.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/integer_spin_box.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

// The two calculators outlive the window for the whole run: a single-phase voltage that does
// not read as a number goes on using the last good one.
engine::ThreePhaseLoad& ThreePhaseState() {
    static engine::ThreePhaseLoad state;
    return state;
}

engine::SinglePhaseLoad& SinglePhaseState() {
    static engine::SinglePhaseLoad state;
    return state;
}

// The amps↔kVA chain settles after two or three writes; deeper than this it would be a
// rounding that never settles, and the last write is left as it stands.
constexpr int kLongestChain = 16;

// The boxes take no sign; a damaged record may hold anything.
double Restorable(double value) { return std::isfinite(value) && value >= 0 ? value : 0.0; }

// A voltage a damaged record holds beyond anything the box can take (20 digits) shows 0: its
// working-voltage entries would run to hundreds of digits.
constexpr double kLargestVoltage = 1e20;

// ElectricalPhaseI[2], [12], [22]: the working-voltage list position, -1 for none.
int RestorablePosition(int position) { return position == 0 || position == 1 ? position : -1; }

void ShowPercent(QLineEdit* box, const engine::PercentDisplay& display) {
    box->setText(QString::fromStdString(display.text));
    QColor colour(166, 202, 240);  // sky blue
    if (display.level == engine::WarningLevel::Yellow) colour = Qt::yellow;
    if (display.level == engine::WarningLevel::Red) colour = Qt::red;
    QPalette colours = box->palette();
    if (colours.color(QPalette::Base) == colour) return;
    colours.setColor(QPalette::Base, colour);
    box->setPalette(colours);
}

void Show(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

// Empties the list and fills it with the two working voltages, keeping the chosen position.
void RefillWorkingVoltages(QComboBox* list, const std::array<std::string, 2>& voltages,
                           int position) {
    list->clear();
    for (const std::string& volts : voltages) list->addItem(QString::fromStdString(volts));
    list->setCurrentIndex(position);
}

std::optional<double> ChosenWorkingVoltage(const QComboBox* list) {
    if (list->currentIndex() < 0) return std::nullopt;
    return engine::ReadVoltageText(list->currentText().toStdString(),
                                   DecimalSeparator::CurrentUtf8());
}

// Writes a load that "Add" changed, leaving the others (an empty box among them) as they are.
void ShowAddedLoad(DecimalEdit* box, double before, double after) {
    if (after != before) box->setValue(after);
}

}  // namespace

TFormElectricalPhaseLoad::TFormElectricalPhaseLoad(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::ElectricalPhaseLoad, parent) {
    BuildWindow();
    ConnectEvents();
}

void TFormElectricalPhaseLoad::ConnectEvents() {
    // "Single Phase": every input recomputes on any change of its text.
    connect(EditVoltagePhasePhase1, &QComboBox::editTextChanged, this, [this] {
        KeepTypedMaxAmps(EditVoltagePhasePhase1, EditMaxAmpsPhase1, typedMaxAmps1_);
        EditVoltagePhasePhase1Change();
    });
    for (DecimalEdit* box : {EditMaxAmpsPhase1, EditLoadKVA_XN1, EditLoadKVA_YN1, EditLoadKVA_XY1,
                             EditWattsPerDevice1}) {
        connect(box, &QLineEdit::textChanged, this,
                &TFormElectricalPhaseLoad::EditVoltagePhasePhase1Change);
    }
    connect(EditNumberDevice1, &QSpinBox::textChanged, this,
            &TFormElectricalPhaseLoad::EditVoltagePhasePhase1Change);
    connect(EditMaxAvailableKVA1, &QLineEdit::textChanged, this,
            &TFormElectricalPhaseLoad::EditMaxAvailableKVA1Change);

    // "Three Phase": the supply and the adder on any change, the max amps and the loads when a
    // key is released in them (see eventFilter), so the program's own writes into the loads
    // do not recompute.
    connect(EditVoltagePhasePhase, &QComboBox::editTextChanged, this, [this] {
        KeepTypedMaxAmps(EditVoltagePhasePhase, EditMaxAmpsPhase, typedMaxAmps_);
        EditVoltagePhasePhaseChange();
    });
    for (DecimalEdit* box : {EditMaxAmpsPhase, EditWattsPerDevice}) {
        connect(box, &QLineEdit::textChanged, this,
                &TFormElectricalPhaseLoad::EditVoltagePhasePhaseChange);
    }
    connect(EditNumberDevice, &QSpinBox::textChanged, this,
            &TFormElectricalPhaseLoad::EditVoltagePhasePhaseChange);
    connect(EditMaxAvailableKVA, &QLineEdit::textChanged, this,
            &TFormElectricalPhaseLoad::EditMaxAvailableKVAChange);
    for (DecimalEdit* box : {EditMaxAmpsPhase, EditLoadKVA_XY, EditLoadKVA_YZ, EditLoadKVA_ZX,
                             EditLoadKVA_XN, EditLoadKVA_YN, EditLoadKVA_ZN}) {
        box->installEventFilter(this);
    }
    EditVoltagePhasePhase->installEventFilter(this);
    EditVoltagePhasePhase1->installEventFilter(this);
    // A load changed by the user without a key (pasted or dropped with the mouse, undone from
    // the context menu) recomputes too: its results would otherwise show the old load.
    for (DecimalEdit* box : {EditLoadKVA_XY, EditLoadKVA_YZ, EditLoadKVA_ZX, EditLoadKVA_XN,
                             EditLoadKVA_YN, EditLoadKVA_ZN}) {
        connect(box, &QLineEdit::textEdited, this,
                &TFormElectricalPhaseLoad::EditMaxAmpsPhaseKeyUp);
    }

    connect(ButtonApply1, &QPushButton::clicked, this,
            &TFormElectricalPhaseLoad::ButtonApply1Click);
    connect(ButtonApply, &QPushButton::clicked, this, &TFormElectricalPhaseLoad::ButtonApplyClick);
    connect(oxButton1, &QPushButton::clicked, this, &TFormElectricalPhaseLoad::oxButton1Click);
    connect(ButtonClear, &QPushButton::clicked, this, &TFormElectricalPhaseLoad::ButtonClearClick);
    connect(Button_Clear_1PH_PH_N, &QPushButton::clicked, this,
            &TFormElectricalPhaseLoad::Button_Clear_1PH_PH_NClick);
    connect(Button_Clear_1PH_PH_PH, &QPushButton::clicked, this,
            &TFormElectricalPhaseLoad::Button_Clear_1PH_PH_PHClick);
    connect(Button_Clear_3PH_PHPH, &QPushButton::clicked, this,
            &TFormElectricalPhaseLoad::Button_Clear_3PH_PHPHClick);
    connect(Button_Clear_3PH_PH_N, &QPushButton::clicked, this,
            &TFormElectricalPhaseLoad::Button_Clear_3PH_PH_NClick);
}

bool TFormElectricalPhaseLoad::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditVoltagePhasePhase || watched == EditVoltagePhasePhase1) {
        // A typing run of the voltage ends with the focus leaving the list.
        if (event->type() == QEvent::FocusOut)
            (watched == EditVoltagePhasePhase ? typedMaxAmps_ : typedMaxAmps1_).reset();
        return ModuleWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyRelease) EditMaxAmpsPhaseKeyUp();
    return ModuleWindow::eventFilter(watched, event);
}

// ---- Calculation ------------------------------------------------------------------------

engine::ThreePhaseInputs TFormElectricalPhaseLoad::ThreePhaseInputs() const {
    engine::ThreePhaseInputs in;
    in.voltageText = EditVoltagePhasePhase->currentText().toStdString();
    in.maxAmpsPhase = EditMaxAmpsPhase->value();
    in.loadKvaXY = EditLoadKVA_XY->value();
    in.loadKvaYZ = EditLoadKVA_YZ->value();
    in.loadKvaZX = EditLoadKVA_ZX->value();
    in.loadKvaXN = EditLoadKVA_XN->value();
    in.loadKvaYN = EditLoadKVA_YN->value();
    in.loadKvaZN = EditLoadKVA_ZN->value();
    return in;
}

engine::SinglePhaseInputs TFormElectricalPhaseLoad::SinglePhaseInputs() const {
    engine::SinglePhaseInputs in;
    in.voltageText = EditVoltagePhasePhase1->currentText().toStdString();
    in.maxAmpsPhase1 = EditMaxAmpsPhase1->value();
    in.loadKvaXN1 = EditLoadKVA_XN1->value();
    in.loadKvaYN1 = EditLoadKVA_YN1->value();
    in.loadKvaXY1 = EditLoadKVA_XY1->value();
    return in;
}

void TFormElectricalPhaseLoad::PhaseLoadCalculation() {
    engine::ThreePhaseLoad& state = ThreePhaseState();
    state.SetDecimalSeparator(DecimalSeparator::CurrentUtf8());
    DisplayValue(state.PhaseLoadCalculation(ThreePhaseInputs()));
}

void TFormElectricalPhaseLoad::PhaseLoadCalculationSingle() {
    engine::SinglePhaseLoad& state = SinglePhaseState();
    state.SetDecimalSeparator(DecimalSeparator::CurrentUtf8());
    DisplayValueSingle(state.PhaseLoadCalculationSingle(SinglePhaseInputs()));
}

void TFormElectricalPhaseLoad::DisplayValue(const engine::ThreePhaseResult& r) {
    Show(EditVoltagePhaseNeutral, r.voltageNeutralText);
    Show(EditAmpsXY, r.ampsXYText);
    Show(EditAmpsYZ, r.ampsYZText);
    Show(EditAmpsZX, r.ampsZXText);
    Show(EditAmpsXN, r.ampsXNText);
    Show(EditAmpsYN, r.ampsYNText);
    Show(EditAmpsZN, r.ampsZNText);
    Show(EditAmpsX, r.ampsXText);
    Show(EditAmpsY, r.ampsYText);
    Show(EditAmpsZ, r.ampsZText);
    Show(EditAmpsN, r.ampsNText);
    ShowPercent(EditPercentX, r.percentXDisplay);
    ShowPercent(EditPercentY, r.percentYDisplay);
    ShowPercent(EditPercentZ, r.percentZDisplay);
    ShowPercent(EditPercentN, r.percentNDisplay);
    Show(EditTotalLoadKVA, r.totalLoadText);
    ShowPercent(EditPercentAvailableKVA, r.percentAvailableDisplay);
    // Last: a changed kVA text runs the kVA handler, which may recompute (and redisplay) the
    // whole tab before this returns.
    if (!EditMaxAvailableKVA->hasFocus()) EditMaxAvailableKVA->setValue(r.maxAvailableKVA);
}

void TFormElectricalPhaseLoad::DisplayValueSingle(const engine::SinglePhaseResult& r) {
    Show(EditVoltagePhaseNeutral1, r.voltageNeutralText);
    Show(EditAmpsXN1, r.ampsXNText);
    Show(EditAmpsYN1, r.ampsYNText);
    Show(EditAmpsXY1, r.ampsXYText);
    Show(EditAmpsX1, r.ampsXText);
    Show(EditAmpsY1, r.ampsYText);
    Show(EditAmpsN1, r.ampsNText);
    ShowPercent(EditPercentX1, r.percentXDisplay);
    ShowPercent(EditPercentY1, r.percentYDisplay);
    ShowPercent(EditPercentN1, r.percentNDisplay);
    Show(EditTotalLoadKVA1, r.totalLoadText);
    ShowPercent(EditPercentAvailableKVA1, r.percentAvailableDisplay);
    if (!EditMaxAvailableKVA1->hasFocus()) EditMaxAvailableKVA1->setValue(r.maxAvailableKVA1);
}

// ---- Event handlers ---------------------------------------------------------------------

void TFormElectricalPhaseLoad::EditVoltagePhasePhase1Change() {
    const int position = ComboBoxWorkingVoltage1->currentIndex();
    PhaseLoadCalculationSingle();
    RefillWorkingVoltages(ComboBoxWorkingVoltage1, SinglePhaseState().WorkingVoltageTexts(),
                          position);
}

void TFormElectricalPhaseLoad::EditVoltagePhasePhaseChange() {
    const int position = ComboBoxWorkingVoltage->currentIndex();
    PhaseLoadCalculation();
    RefillWorkingVoltages(ComboBoxWorkingVoltage, ThreePhaseState().WorkingVoltageTexts(),
                          position);
}

void TFormElectricalPhaseLoad::EditMaxAmpsPhaseKeyUp() { EditVoltagePhasePhaseChange(); }

void TFormElectricalPhaseLoad::KeepTypedMaxAmps(QComboBox* voltage, DecimalEdit* maxAmps,
                                                std::optional<double>& rating) {
    const bool typing =
        voltage->hasFocus() || (voltage->lineEdit() != nullptr && voltage->lineEdit()->hasFocus());
    if (!typing) {
        rating.reset();
        return;
    }
    if (!rating) {
        rating = maxAmps->value();
        return;
    }
    // Written quietly: the recompute that follows reads it.
    const QSignalBlocker quiet(maxAmps);
    maxAmps->setValue(*rating);
}

void TFormElectricalPhaseLoad::EditMaxAvailableKVA1Change() {
    const double amps = engine::MaxAmpsFromKvaSingle(
        EditMaxAvailableKVA1->value(), SinglePhaseState().Result().voltagePhaseToPhase1);
    if (EditMaxAmpsPhase1->hasFocus() || chainDepth_ >= kLongestChain) return;
    ++chainDepth_;
    EditMaxAmpsPhase1->setValue(amps);
    --chainDepth_;
}

void TFormElectricalPhaseLoad::EditMaxAvailableKVAChange() {
    const double amps = engine::MaxAmpsFromKva(EditMaxAvailableKVA->value(),
                                               ThreePhaseState().Result().voltagePhaseToPhase);
    if (EditMaxAmpsPhase->hasFocus() || chainDepth_ >= kLongestChain) return;
    ++chainDepth_;
    EditMaxAmpsPhase->setValue(amps);
    --chainDepth_;
}

void TFormElectricalPhaseLoad::ButtonApplyClick() {
    engine::ThreePhaseInputs in = ThreePhaseInputs();
    const engine::ThreePhaseInputs before = in;
    const engine::AddDevicesStatus status = ThreePhaseState().ButtonApplyClick(
        ChosenWorkingVoltage(ComboBoxWorkingVoltage), EditNumberDevice->text().toStdString(),
        EditWattsPerDevice->text().toStdString(), in);
    if (status == engine::AddDevicesStatus::NoWorkingVoltage) {
        UserDialogs::Current().Warning(engine::kSelectWorkingVoltageMessage);
        ComboBoxWorkingVoltage->setFocus(Qt::OtherFocusReason);
        return;
    }
    ShowAddedLoad(EditLoadKVA_XY, before.loadKvaXY, in.loadKvaXY);
    ShowAddedLoad(EditLoadKVA_YZ, before.loadKvaYZ, in.loadKvaYZ);
    ShowAddedLoad(EditLoadKVA_ZX, before.loadKvaZX, in.loadKvaZX);
    ShowAddedLoad(EditLoadKVA_XN, before.loadKvaXN, in.loadKvaXN);
    ShowAddedLoad(EditLoadKVA_YN, before.loadKvaYN, in.loadKvaYN);
    ShowAddedLoad(EditLoadKVA_ZN, before.loadKvaZN, in.loadKvaZN);
    EditVoltagePhasePhaseChange();
}

void TFormElectricalPhaseLoad::ButtonApply1Click() {
    engine::SinglePhaseInputs in = SinglePhaseInputs();
    const engine::SinglePhaseInputs before = in;
    const engine::AddDevicesStatus status = SinglePhaseState().ButtonApply1Click(
        ChosenWorkingVoltage(ComboBoxWorkingVoltage1), EditNumberDevice1->text().toStdString(),
        EditWattsPerDevice1->text().toStdString(), in);
    if (status == engine::AddDevicesStatus::NoWorkingVoltage) {
        UserDialogs::Current().Warning(engine::kSelectWorkingVoltageMessage);
        ComboBoxWorkingVoltage1->setFocus(Qt::OtherFocusReason);
        return;
    }
    ShowAddedLoad(EditLoadKVA_XN1, before.loadKvaXN1, in.loadKvaXN1);
    ShowAddedLoad(EditLoadKVA_YN1, before.loadKvaYN1, in.loadKvaYN1);
    ShowAddedLoad(EditLoadKVA_XY1, before.loadKvaXY1, in.loadKvaXY1);
    EditVoltagePhasePhase1Change();
}

// The clear commands end with the three-phase calculation: its load boxes raise no change of
// their own. Emptied single-phase boxes recompute their tab as they change.
void TFormElectricalPhaseLoad::oxButton1Click() {
    for (DecimalEdit* box : {EditLoadKVA_XN1, EditLoadKVA_YN1, EditLoadKVA_XY1}) box->clearValue();
    EditDescription1->clear();
    PhaseLoadCalculation();
}

void TFormElectricalPhaseLoad::ButtonClearClick() {
    for (DecimalEdit* box : {EditLoadKVA_XY, EditLoadKVA_YZ, EditLoadKVA_ZX, EditLoadKVA_XN,
                             EditLoadKVA_YN, EditLoadKVA_ZN}) {
        box->clearValue();
    }
    EditDescription3->clear();
    PhaseLoadCalculation();
}

void TFormElectricalPhaseLoad::Button_Clear_1PH_PH_NClick() {
    EditLoadKVA_XN1->clearValue();
    EditLoadKVA_YN1->clearValue();
    PhaseLoadCalculation();
}

void TFormElectricalPhaseLoad::Button_Clear_1PH_PH_PHClick() {
    EditLoadKVA_XY1->clearValue();
    PhaseLoadCalculation();
}

void TFormElectricalPhaseLoad::Button_Clear_3PH_PHPHClick() {
    for (DecimalEdit* box : {EditLoadKVA_XY, EditLoadKVA_YZ, EditLoadKVA_ZX}) box->clearValue();
    PhaseLoadCalculation();
}

void TFormElectricalPhaseLoad::Button_Clear_3PH_PH_NClick() {
    for (DecimalEdit* box : {EditLoadKVA_XN, EditLoadKVA_YN, EditLoadKVA_ZN}) box->clearValue();
    PhaseLoadCalculation();
}

void TFormElectricalPhaseLoad::Clear1Click() {
    if (PageControl1->currentIndex() == kThreePhaseTab) {
        ButtonClearClick();
    } else {
        oxButton1Click();
    }
}

// ---- Setup slots ------------------------------------------------------------------------

void TFormElectricalPhaseLoad::LoadSetup() {
    LoadWarningTexts();
    ElectricalPhaseLoadLoadSetup();
    PhaseLoadCalculation();
    PhaseLoadCalculationSingle();
    // The first display replaces the kVA boxes' design-time texts, and the kVA handlers then
    // write the max amps back rounded through the kVA (100 A at 208 V would come back as
    // 99.9 A): the remembered amps are the input, so they are set once more. The kVA they give
    // is the one shown, so nothing moves after that.
    const auto& f = shell().SetupData().ElectricalPhaseF;
    EditMaxAmpsPhase->setValue(Restorable(f[2]));
    EditMaxAmpsPhase1->setValue(Restorable(f[12]));
    // Typing starts with the supply voltage of the tab shown.
    (PageControl1->currentIndex() == kThreePhaseTab ? EditVoltagePhasePhase
                                                    : EditVoltagePhasePhase1)
        ->setFocus(Qt::OtherFocusReason);
}

void TFormElectricalPhaseLoad::SaveSetup() { ElectricalPhaseLoadSaveSetup(); }

void TFormElectricalPhaseLoad::LoadWarningTexts() {
    const ShellState& state = shell().State();
    Memo1->setPlainText(TFormElectricalPhaseLoadPrint::ResourceText(
        state.ResourcePath(QString::fromLatin1(k1PhaseWarningFile))));
    Memo3->setPlainText(TFormElectricalPhaseLoadPrint::ResourceText(
        state.ResourcePath(QString::fromLatin1(k3PhaseWarningFile))));
}

void TFormElectricalPhaseLoad::ElectricalPhaseLoadLoadSetup() {
    const engine::TQxSetupData& setup = shell().SetupData();
    const auto& f = setup.ElectricalPhaseF;
    const auto& i = setup.ElectricalPhaseI;
    const auto& s = setup.ElectricalPhaseS;
    const std::string separator = DecimalSeparator::CurrentUtf8();
    const auto voltageText = [&](double volts) {
        volts = Restorable(volts);
        if (volts > kLargestVoltage) volts = 0;
        return QString::fromStdString(
            engine::FormatFloatValue(volts, engine::FloatFormat::General, 15, 0, separator));
    };

    // Each setting runs its box's handlers as typing would, so the working-voltage lists hold
    // their two entries before their position is restored.
    EditDescription1->setText(QString::fromStdString(s[1].Get()));
    EditDescription3->setText(QString::fromStdString(s[2].Get()));

    EditVoltagePhasePhase->setEditText(voltageText(f[1]));
    EditMaxAmpsPhase->setValue(Restorable(f[2]));
    EditWattsPerDevice->setValue(Restorable(f[3]));
    EditLoadKVA_XY->setValue(Restorable(f[4]));
    EditLoadKVA_YZ->setValue(Restorable(f[5]));
    EditLoadKVA_ZX->setValue(Restorable(f[6]));
    EditLoadKVA_XN->setValue(Restorable(f[7]));
    EditLoadKVA_YN->setValue(Restorable(f[8]));
    EditLoadKVA_ZN->setValue(Restorable(f[9]));
    EditNumberDevice->setValue(i[1]);
    // A record whose inputs all equal the boxes' design-time texts changes no text, so no
    // handler has filled the list yet; without its entries the position would be lost.
    if (ComboBoxWorkingVoltage->count() == 0) EditVoltagePhasePhaseChange();
    ComboBoxWorkingVoltage->setCurrentIndex(RestorablePosition(i[2]));

    EditVoltagePhasePhase1->setEditText(voltageText(f[11]));
    EditMaxAmpsPhase1->setValue(Restorable(f[12]));
    EditWattsPerDevice1->setValue(Restorable(f[13]));
    EditLoadKVA_XN1->setValue(Restorable(f[14]));
    EditLoadKVA_YN1->setValue(Restorable(f[15]));
    EditLoadKVA_XY1->setValue(Restorable(f[16]));
    EditNumberDevice1->setValue(i[11]);
    if (ComboBoxWorkingVoltage1->count() == 0) EditVoltagePhasePhase1Change();
    ComboBoxWorkingVoltage1->setCurrentIndex(RestorablePosition(i[12]));
    ComboBoxWorkingVoltage1->setCurrentIndex(RestorablePosition(i[22]));

    PageControl1->setCurrentIndex(i[23] == kThreePhaseTab ? kThreePhaseTab : kSinglePhaseTab);
}

void TFormElectricalPhaseLoad::ElectricalPhaseLoadSaveSetup() {
    engine::TQxSetupData& setup = shell().SetupData();
    auto& f = setup.ElectricalPhaseF;
    auto& i = setup.ElectricalPhaseI;
    auto& s = setup.ElectricalPhaseS;
    const std::string separator = DecimalSeparator::CurrentUtf8();
    // A voltage that does not read as a number is remembered as 0.
    const auto volts = [&](const QComboBox* list) {
        return engine::ReadVoltageText(list->currentText().toStdString(), separator).value_or(0.0);
    };
    const auto count = [](const IntegerSpinBox* box) {
        return engine::ParseIntegerText(box->text().toStdString());
    };

    f[1] = volts(EditVoltagePhasePhase);
    f[2] = EditMaxAmpsPhase->value();
    f[3] = EditWattsPerDevice->value();
    f[4] = EditLoadKVA_XY->value();
    f[5] = EditLoadKVA_YZ->value();
    f[6] = EditLoadKVA_ZX->value();
    f[7] = EditLoadKVA_XN->value();
    f[8] = EditLoadKVA_YN->value();
    f[9] = EditLoadKVA_ZN->value();
    f[11] = volts(EditVoltagePhasePhase1);
    f[12] = EditMaxAmpsPhase1->value();
    f[13] = EditWattsPerDevice1->value();
    f[14] = EditLoadKVA_XN1->value();
    f[15] = EditLoadKVA_YN1->value();
    f[16] = EditLoadKVA_XY1->value();
    i[1] = count(EditNumberDevice);
    i[2] = ComboBoxWorkingVoltage->currentIndex();
    i[11] = count(EditNumberDevice1);
    i[12] = ComboBoxWorkingVoltage1->currentIndex();
    i[21] = frameGeometry().height();
    i[22] = ComboBoxWorkingVoltage1->currentIndex();
    i[23] = PageControl1->currentIndex();
    // ShortString::Set keeps the first 255 characters.
    s[1].Set(EditDescription1->text().toStdString());
    s[2].Set(EditDescription3->text().toStdString());
}

// ---- Report -----------------------------------------------------------------------------

QString TFormElectricalPhaseLoad::BoxText(const QString& name) const {
    const QWidget* box = findChild<const QWidget*>(name);
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(box)) return edit->text();
    if (const auto* count = qobject_cast<const QAbstractSpinBox*>(box)) return count->text();
    return {};
}

void TFormElectricalPhaseLoad::Print1Click() {
    TFormElectricalPhaseLoadPrint report(
        shell().SetupData(), shell().State().InstallDir,
        [window = QPointer<const TFormElectricalPhaseLoad>(this)](const QString& name) {
            return window.isNull() ? QString() : window->BoxText(name);
        });
    report.Preview(this);
}

}  // namespace quillux::gui
