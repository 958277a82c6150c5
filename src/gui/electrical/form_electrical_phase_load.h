#pragma once

#include <QString>
#include <optional>

#include "engine/electrical/phase_load.h"
#include "gui/shell/module_window.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace quillux::gui {

class DecimalEdit;
class IntegerSpinBox;

// Single- and three-phase load balance: two tabs, each with its supply, a device adder, the
// loads and the conductor currents with their warning colours. Every edit recomputes its tab;
// the inputs are remembered in ElectricalPhaseI/F/S.
//
// The available kVA and the max amps per phase are linked both ways through their change
// handlers: a box written by the program raises its change handler when its text changes, so
// a recompute that writes the kVA makes the kVA handler write the amps back (rounded to their
// own decimals), which recomputes once more; the chain stops at the first write that leaves a
// text as it was. The box being typed into is never written.
//
// form_electrical_phase_load_layout.cpp builds the controls, this class's main source holds
// the behaviour, TFormElectricalPhaseLoadPrint the report.
class TFormElectricalPhaseLoad : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormElectricalPhaseLoad(Shell& shell, QWidget* parent = nullptr);

    // Outer size 656 × 500 of a single-bordered window with a caption: what remains for the
    // menu bar and the tabs.
    static constexpr int kClientWidth = 650;
    static constexpr int kClientHeight = 471;

    static inline const char* k1PhaseWarningFile = "1phasewarning.rtf";
    static inline const char* k3PhaseWarningFile = "3phasewarning.rtf";

    // Tab positions as ElectricalPhaseI[23] numbers them.
    static constexpr int kSinglePhaseTab = 0;
    static constexpr int kThreePhaseTab = 1;

    // Calculation and display of one tab (the working-voltage lists are left as they are).
    void PhaseLoadCalculation();
    void PhaseLoadCalculationSingle();
    void ElectricalPhaseLoadLoadSetup();
    void ElectricalPhaseLoadSaveSetup();

    // Menu "Action".
    void Print1Click();
    void Clear1Click();

    // The text a box of the window shows (a list's text for a drop-down list), by its object
    // name (a spin box's text too); empty for a name the window does not have. The report
    // prints these.
    QString BoxText(const QString& name) const;

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildSinglePhaseTab(QWidget* page);
    void BuildThreePhaseTab(QWidget* page);
    void BuildMenus();
    void ConnectEvents();
    void LoadWarningTexts();

    engine::ThreePhaseInputs ThreePhaseInputs() const;
    engine::SinglePhaseInputs SinglePhaseInputs() const;
    void DisplayValue(const engine::ThreePhaseResult& result);
    void DisplayValueSingle(const engine::SinglePhaseResult& result);

    // Recompute-and-list: the calculation, then the working-voltage list refilled from the
    // new voltages with its position kept.
    void EditVoltagePhasePhase1Change();
    void EditVoltagePhasePhaseChange();
    void EditMaxAmpsPhaseKeyUp();
    // While the user types a voltage, every keystroke starts again from the max amps the box
    // held when the typing began: the amps are the supply's rating, and the half-typed
    // voltages ("2", "24") must not drag them through the rounded kVA box. Typing a voltage
    // then ends where choosing it from the list does.
    void KeepTypedMaxAmps(QComboBox* voltage, DecimalEdit* maxAmps, std::optional<double>& rating);
    // The available kVA drives the max amps.
    void EditMaxAvailableKVA1Change();
    void EditMaxAvailableKVAChange();

    void ButtonApplyClick();
    void ButtonApply1Click();
    void oxButton1Click();
    void ButtonClearClick();
    void Button_Clear_1PH_PH_NClick();
    void Button_Clear_1PH_PH_PHClick();
    void Button_Clear_3PH_PHPHClick();
    void Button_Clear_3PH_PH_NClick();

    QTabWidget* PageControl1 = nullptr;

    // "Single Phase".
    QComboBox* EditVoltagePhasePhase1 = nullptr;
    QLineEdit* EditVoltagePhaseNeutral1 = nullptr;
    DecimalEdit* EditMaxAmpsPhase1 = nullptr;
    DecimalEdit* EditMaxAvailableKVA1 = nullptr;
    IntegerSpinBox* EditNumberDevice1 = nullptr;
    DecimalEdit* EditWattsPerDevice1 = nullptr;
    QComboBox* ComboBoxWorkingVoltage1 = nullptr;
    QPushButton* ButtonApply1 = nullptr;
    QPushButton* oxButton1 = nullptr;
    DecimalEdit* EditLoadKVA_XN1 = nullptr;
    DecimalEdit* EditLoadKVA_YN1 = nullptr;
    DecimalEdit* EditLoadKVA_XY1 = nullptr;
    QLineEdit* EditAmpsXN1 = nullptr;
    QLineEdit* EditAmpsYN1 = nullptr;
    QLineEdit* EditAmpsXY1 = nullptr;
    QPushButton* Button_Clear_1PH_PH_N = nullptr;
    QPushButton* Button_Clear_1PH_PH_PH = nullptr;
    QLineEdit* EditAmpsX1 = nullptr;
    QLineEdit* EditAmpsY1 = nullptr;
    QLineEdit* EditAmpsN1 = nullptr;
    QLineEdit* EditPercentX1 = nullptr;
    QLineEdit* EditPercentY1 = nullptr;
    QLineEdit* EditPercentN1 = nullptr;
    QLineEdit* EditTotalLoadKVA1 = nullptr;
    QLineEdit* EditPercentAvailableKVA1 = nullptr;
    QLineEdit* EditDescription1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // "Three Phase".
    QComboBox* EditVoltagePhasePhase = nullptr;
    QLineEdit* EditVoltagePhaseNeutral = nullptr;
    DecimalEdit* EditMaxAmpsPhase = nullptr;
    DecimalEdit* EditMaxAvailableKVA = nullptr;
    IntegerSpinBox* EditNumberDevice = nullptr;
    DecimalEdit* EditWattsPerDevice = nullptr;
    QComboBox* ComboBoxWorkingVoltage = nullptr;
    QPushButton* ButtonApply = nullptr;
    QPushButton* ButtonClear = nullptr;
    DecimalEdit* EditLoadKVA_XY = nullptr;
    DecimalEdit* EditLoadKVA_YZ = nullptr;
    DecimalEdit* EditLoadKVA_ZX = nullptr;
    DecimalEdit* EditLoadKVA_XN = nullptr;
    DecimalEdit* EditLoadKVA_YN = nullptr;
    DecimalEdit* EditLoadKVA_ZN = nullptr;
    QLineEdit* EditAmpsXY = nullptr;
    QLineEdit* EditAmpsYZ = nullptr;
    QLineEdit* EditAmpsZX = nullptr;
    QLineEdit* EditAmpsXN = nullptr;
    QLineEdit* EditAmpsYN = nullptr;
    QLineEdit* EditAmpsZN = nullptr;
    QPushButton* Button_Clear_3PH_PHPH = nullptr;
    QPushButton* Button_Clear_3PH_PH_N = nullptr;
    QLineEdit* EditAmpsX = nullptr;
    QLineEdit* EditAmpsY = nullptr;
    QLineEdit* EditAmpsZ = nullptr;
    QLineEdit* EditAmpsN = nullptr;
    QLineEdit* EditPercentX = nullptr;
    QLineEdit* EditPercentY = nullptr;
    QLineEdit* EditPercentZ = nullptr;
    QLineEdit* EditPercentN = nullptr;
    QLineEdit* EditTotalLoadKVA = nullptr;
    QLineEdit* EditPercentAvailableKVA = nullptr;
    QLineEdit* EditDescription3 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;

    QAction* Print1 = nullptr;
    QAction* Clear1 = nullptr;
    QAction* Exit1 = nullptr;

    // How deep the amps↔kVA chain has run into itself; it ends in two or three writes, the
    // bound only guards against a rounding that would never settle.
    int chainDepth_ = 0;
    // The max amps when the user began typing in the voltage list (KeepTypedMaxAmps); none
    // while the list does not have the focus.
    std::optional<double> typedMaxAmps_;
    std::optional<double> typedMaxAmps1_;
};

}  // namespace quillux::gui
