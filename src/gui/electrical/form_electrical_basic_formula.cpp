/*
 * Drives a calculator window of basic electrical formulas, each with two decimal inputs and a
 * result label. LoadSetup shows the formula picture, fills the inputs from the setup's
 * ElectricalBasicF slots and computes once. After that, every edit recalculates all results, while
 * loading_ suppresses recalculation during bulk updates. SaveSetup writes the inputs back to their
 * slots, and Print1Click hands the window's boxes to a printable report.
 */
#include "gui/electrical/form_electrical_basic_formula.h"

#include <QBitmap>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <cmath>

#include "engine/setup/setup_data.h"
#include "gui/electrical/form_electrical_basic_formula_print.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/resource_file.h"

namespace quillux::gui {

TFormElectricalBasicFormula::TFormElectricalBasicFormula(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::ElectricalBasicFormula, parent) {
    BuildWindow();
    for (FormulaBoxes& boxes : formulas_) {
        // Both inputs of every formula trigger the one handler, which recomputes all results.
        for (DecimalEdit* input : {boxes.a, boxes.b}) {
            connect(input, &QLineEdit::textChanged, this,
                    &TFormElectricalBasicFormula::Voltage_amps1Change);
        }
    }
}

void TFormElectricalBasicFormula::LoadSetup() {
    // The boxes are filled with loading_ set, so the single calculation after them fills every
    // result.
    LoadFormulaWheel();
    ElectricalBasicLawLoadSetup();
    ElectricalBasicLawCalculation();
}

void TFormElectricalBasicFormula::SaveSetup() { ElectricalBasicLawSaveSetup(); }

void TFormElectricalBasicFormula::LoadFormulaWheel() {
    const QString path = shell().State().ResourcePath(QString::fromLatin1(kPictureFile));
    QImage image = LoadResourcePicture(path);
    if (image.isNull()) {
        Image1->clear();
        return;
    }
    // Only shrinks the picture, keeping its aspect ratio; a smaller picture is shown at its own
    // size.
    if (image.width() > Image1->width() || image.height() > Image1->height()) {
        image = image.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // The bitmap has no transparency: its background (the corners' colour, reached from the
    // edges) gives way to the window's.
    QPixmap picture = QPixmap::fromImage(image);
    picture.setMask(QBitmap::fromImage(image.createHeuristicMask()));
    Image1->setPixmap(picture);
}

void TFormElectricalBasicFormula::ElectricalBasicLawLoadSetup() {
    loading_ = true;
    const engine::TQxSetupData& setup = shell().SetupData();
    for (const engine::BasicFormulaInfo& formula : engine::BasicFormulaTable()) {
        // reportNumber counts from 1, so formula 1 uses formulas_[0].
        const FormulaBoxes& boxes = formulas_[formula.reportNumber - 1];
        for (auto [box, slot] : {std::pair{boxes.a, formula.slotA}, {boxes.b, formula.slotB}}) {
            // The boxes take no sign and hold what can be typed: a damaged record's negative,
            // undefined or overlong value shows 0 rather than a text cut at the box's limit.
            const double stored = setup.ElectricalBasicF[slot];
            const bool usable = std::isfinite(stored) && stored >= 0 &&
                                box->textFor(stored).size() <= InputMaxLength();
            box->setValue(usable ? stored : 0.0);
        }
    }
    loading_ = false;
}

void TFormElectricalBasicFormula::ElectricalBasicLawSaveSetup() {
    engine::TQxSetupData& setup = shell().SetupData();
    for (const engine::BasicFormulaInfo& formula : engine::BasicFormulaTable()) {
        const FormulaBoxes& boxes = formulas_[formula.reportNumber - 1];
        setup.ElectricalBasicF[formula.slotA] = boxes.a->value();
        setup.ElectricalBasicF[formula.slotB] = boxes.b->value();
    }
}

// Gathers every formula's pair of inputs, lets the engine format all results with the current
// decimal separator, and writes each text to its label.
void TFormElectricalBasicFormula::ElectricalBasicLawCalculation() {
    engine::BasicLawInputs inputs{};
    for (int i = 0; i < engine::kBasicFormulaCount; ++i) {
        inputs[i] = {formulas_[i].a->value(), formulas_[i].b->value()};
    }
    const engine::BasicLawResults results =
        engine::ElectricalBasicLawCalculation(inputs, DecimalSeparator::CurrentUtf8());
    for (int i = 0; i < engine::kBasicFormulaCount; ++i) {
        formulas_[i].result->setText(QString::fromStdString(results[i]));
    }
}

void TFormElectricalBasicFormula::Voltage_amps1Change() {
    if (!loading_) ElectricalBasicLawCalculation();
}

void TFormElectricalBasicFormula::ClearAllFields1Click() {
    // With loading_ set, zeroing the boxes fires no per-box recalculation; a single pass follows.
    loading_ = true;
    for (FormulaBoxes& boxes : formulas_) {
        boxes.a->setValue(0);
        boxes.b->setValue(0);
    }
    loading_ = false;
    ElectricalBasicLawCalculation();
}

void TFormElectricalBasicFormula::Print1Click() {
    // The report gets the setup, the install folder and the window's boxes.
    TFormElectricalBasicFormulaPrint report(shell().SetupData(), shell().State().InstallDir,
                                            TFormElectricalBasicFormulaPrint::WindowBoxes(this));
    report.Preview(this);
}

}  // namespace quillux::gui
