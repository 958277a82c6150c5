#pragma once

#include <QString>
#include <array>
#include <optional>

#include "engine/photometric/photometric_calculator.h"
#include "gui/shell/module_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace quillux::engine {
class Table;
}

namespace quillux::gui {

class ClickableLabel;
class DecimalEdit;
class DropDownComboBox;
class TableGrid;

// The photometric calculator: a drawing of a luminaire above the stage floor whose letters
// choose the quantity sought, the current fixture of the merged fixture table with values that
// copy into the calculator, and the "Calculate..." group with the target, the known
// quantities, three inputs and two results. Every key released in an input recomputes.
// Remembered in PhotometricI[1], [13], [14], PhotometricF[1..11] and PhotometricS[1].
//
// form_photometric_layout.cpp builds the controls; this class's main source holds the
// behaviour; the arithmetic is the engine's PhotometricCalculator.
class TFormPhotometric : public ModuleWindow {
    Q_OBJECT
public:
    explicit TFormPhotometric(Shell& shell, QWidget* parent = nullptr);

    // Client area below the menu bar.
    static constexpr int kClientWidth = 620;
    static constexpr int kClientHeight = 306;

    // The module's remembered values Ph_H .. Ph_Mf (they outlive the window).
    static engine::PhotometricCalculator& Calculator();

    void UpdateLayout();
    void UpdateLayoutItem();
    void PhotoMetricCalculation();
    void PhotoMetricLoadSetup();
    void PhotoMetricSaveSetup();

    // Menu "Action".
    void ClearAllFields1Click();

protected:
    void LoadSetup() override;
    void SaveSetup() override;
    void FormActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildDrawing(QWidget* panel);
    void BuildFixturePanel(QWidget* panel);
    void BuildCalculateGroup(QWidget* panel);
    void BuildMenus();
    void ConnectEvents();

    // The first-activation steps; false (and the error reported) when the drawing cannot be
    // read, so that they are all tried again at the next activation.
    bool FirstActivation();
    void LoadDrawing();

    std::optional<engine::PhotometricQuantity> Target() const;
    void SelectTarget(int index);
    void PhotoDropBox1Change();
    void CBKnowingChange();

    // Fixture panel.
    engine::Table& Fixtures() const;
    void ShowCurrentFixture();
    void CopyFixtureValue(engine::PhotometricQuantity quantity, const char* field);
    void SortFixtures(const char* field);
    void CheckBoxManufacturerFilterClick(bool ticked);
    void ComboBoxManufacturerFilterDropDown();
    void ComboBoxManufacturerFilterSelect();
    void ApplyFiltering(bool on);

    // Input fields: the text shown for a remembered value, and the value a field reads (the
    // exact remembered value while the field still shows the text it was given).
    void ShowRemembered(int field, double value);
    void SetFieldText(int field, const QString& text);
    double FieldValue(int field) const;
    void ShowResult(DecimalEdit* box, double value);

    QLabel* PhotoImage1 = nullptr;
    ClickableLabel* PhotoStaticTextH = nullptr;
    ClickableLabel* PhotoStaticTextC = nullptr;
    ClickableLabel* PhotoStaticTextK = nullptr;
    ClickableLabel* PhotoStaticTextF = nullptr;
    ClickableLabel* PhotoStaticTextV = nullptr;
    ClickableLabel* PhotoStaticTextX = nullptr;
    ClickableLabel* PhotoStaticTextY = nullptr;
    ClickableLabel* PhotoStaticTextD = nullptr;
    QLabel* PhotoStageFloorText = nullptr;

    QLabel* PhotoLabelFixtureSelector = nullptr;
    ClickableLabel* PhotoDBTextmanufacturer = nullptr;
    ClickableLabel* PhotoDBTextFixtureName = nullptr;
    TableGrid* PhotoDBLookupListBox1 = nullptr;
    ClickableLabel* PhotoDBTextBeamMax = nullptr;
    ClickableLabel* PhotoDBTextBeamMin = nullptr;
    ClickableLabel* DBText1 = nullptr;             // "CandelaMin"
    ClickableLabel* PhotoDBTextCandela = nullptr;  // "CandelaMax"
    QLabel* PhotoDBTextLumens = nullptr;           // "LumensMin"
    QLabel* ESBDBLabel1 = nullptr;                 // "Lumens"
    ClickableLabel* PhotoDBTextMfMin = nullptr;
    ClickableLabel* PhotoDBTextMfMax = nullptr;
    DropDownComboBox* ComboBoxManufacturerFilter = nullptr;
    QCheckBox* CheckBoxManufacturerFilter = nullptr;

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* PhotoDropBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* CBKnowing = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabelFormula = nullptr;
    std::array<DecimalEdit*, 3> fields_{};  // EditEnterValueA, B, C
    std::array<QLabel*, 3> fieldLabels_{};  // LabelValueA, B, C
    DecimalEdit* EditResultA = nullptr;
    DecimalEdit* EditResultB = nullptr;
    QLabel* LabelResultA = nullptr;
    QLabel* LabelResultB = nullptr;
    QLabel* LabelWarning = nullptr;

    QAction* ClearAllFields1 = nullptr;
    QAction* Exit1 = nullptr;

    // RunFirstTime of this window: the first-activation steps are still to be done (they
    // are tried again after a drawing that could not be read).
    bool firstActivationPending_ = true;
    // The steps just failed while the window was being shown: the activation that follows at
    // once belongs to the same opening and does not report the error a second time.
    bool failedOnShow_ = false;

    struct Shown {
        QString text;
        double value = 0;
    };
    std::array<std::optional<Shown>, 3> shown_{};
};

}  // namespace quillux::gui
