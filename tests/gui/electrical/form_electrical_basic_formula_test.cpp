/*
 * Qt Test checks for the basic electrical formula window: each test gets a fresh temporary program
 * folder, a main window with every module registered, and opens the formula window through the
 * module registry. The window is then driven only through its line edits, looked up by object
 * name. The engine's formula table links each report number to its two input boxes and its result
 * box, so the tests walk that table instead of naming boxes by hand. Results are checked on
 * screen, in the saved setup data and in the printed report text.
 */
#include "gui/electrical/form_electrical_basic_formula.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "electrical_window_test_support.h"
#include "engine/electrical/basic_formula.h"
#include "engine/setup/setup_data.h"
#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell_test_support.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/decimal_separator.h"

using namespace quillux;
using namespace quillux::testing;
using gui::ModuleId;
using gui::TFormElectricalBasicFormula;
using gui::TFormMain;

// One instance runs every private slot; init and cleanup bracket each slot and each data row, so
// no state carries from one case to the next.
class FormElectricalBasicFormulaTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typingRecomputesItsFormula_data();
    void typingRecomputesItsFormula();
    void filterKeepsSignsAndLettersOut();
    void clearAllFieldsFromAnyBox();
    void inputsSurviveCloseAndReopen();
    void reportPrintsWhatTheBoxesShow();
    void windowAsDesigned();
    void everyFigureShowsWholeOnScreenAndInTheReport_data();
    void everyFigureShowsWholeOnScreenAndInTheReport();

private:
    // Returns null if the registry gives back no window of this type, or if it never becomes
    // active within the wait; each test wraps the call in QVERIFY and stops there.
    TFormElectricalBasicFormula* Open();
    // Returns null when no line edit has that object name; callers dereference at once, so a
    // renamed box fails the test by crashing.
    QLineEdit* Box(const char* name) {
        return window_->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Report numbers start at 1 and the table starts at 0, so Formula(1) is entry 0; nothing
    // checks the range.
    const engine::BasicFormulaInfo& Formula(int reportNumber) {
        return engine::BasicFormulaTable()[reportNumber - 1];
    }

    // Owned pointers are created in init and released in cleanup; window_ is only a borrowed
    // pointer into what main_ opened.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    TFormElectricalBasicFormula* window_ = nullptr;
};

// Modules must be registered here, because Open asks main_'s registry for the window by id.
void FormElectricalBasicFormulaTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    CreateShippedFiles(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
}

// Clears the borrowed window pointer first, then releases the rest in the reverse of init's
// creation order.
void FormElectricalBasicFormulaTest::cleanup() {
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormElectricalBasicFormula* FormElectricalBasicFormulaTest::Open() {
    window_ = qobject_cast<TFormElectricalBasicFormula*>(
        main_->Modules().Open(ModuleId::ElectricalBasicFormula));
    if (window_ != nullptr) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

// Each row gives a report number, the two typed inputs and the expected result text. For row 1, P
// = I² × R with 3 and 10 gives 9 × 10 = 90, shown as "90.00 Watts". For row 3, 10⁹ × 10⁹ = 10¹⁸,
// which has 19 integer digits and is shown as "1E18". Dividing by zero shows "Error" rather than a
// number.
void FormElectricalBasicFormulaTest::typingRecomputesItsFormula_data() {
    QTest::addColumn<int>("formula");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::newRow("E = I x R") << 7 << "3"
                               << "10"
                               << "30.00 Volts";
    QTest::newRow("P = I2 x R squares the current") << 1 << "3"
                                                    << "10"
                                                    << "90.00 Watts";
    QTest::newRow("P = E2 / R") << 2 << "12"
                                << "4"
                                << "36.00 Watts";
    QTest::newRow("I = E / R") << 6 << "12"
                               << "4"
                               << "3.00 Amps";
    QTest::newRow("I = sqrt(P / R)") << 4 << "100"
                                     << "4"
                                     << "5.00 Amps";
    QTest::newRow("E = sqrt(P x R)") << 9 << "100"
                                     << "4"
                                     << "20.00 Volts";
    QTest::newRow("R = P / I2 squares the current") << 12 << "90"
                                                    << "3"
                                                    << "10.00 Ohms";
    QTest::newRow("I = sqrt(P / R) with no resistance") << 4 << "100"
                                                        << "0"
                                                        << "Error";
    QTest::newRow("quotient by zero") << 10 << "5"
                                      << "0"
                                      << "Error";
    QTest::newRow("19 integer digits turn scientific") << 3 << "1000000000"
                                                       << "1000000000"
                                                       << "1E18 Watts";
    QTest::newRow("decimals are typed and kept") << 8 << "7.5"
                                                 << "2.5"
                                                 << "3.00 Volts";
}

// Also checks that typing into one formula leaves another formula's result alone. Formula 1 is the
// witness for every row except row 1, where formula 2 is used.
void FormElectricalBasicFormulaTest::typingRecomputesItsFormula() {
    QFETCH(int, formula);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, result);
    QVERIFY(Open());
    const engine::BasicFormulaInfo& row = Formula(formula);
    // Every other formula reads 1 and 1 from the boxes' starting values.
    const QString before = Box(Formula(formula == 1 ? 2 : 1).resultBox)->text();
    Retype(Box(row.inputBoxA), a);
    Retype(Box(row.inputBoxB), b);
    QCOMPARE(Box(row.resultBox)->text(), result);
    QCOMPARE(Box(Formula(formula == 1 ? 2 : 1).resultBox)->text(), before);
}

// The filter drops the minus, the letter and the plus from "-2x+5", leaving 25. Then 25 A × 2 Ω
// gives 50 V, which shows that the filtered text is also the value used.
void FormElectricalBasicFormulaTest::filterKeepsSignsAndLettersOut() {
    QVERIFY(Open());
    QLineEdit* amps = Box("Voltage_amps1");
    Retype(amps, QStringLiteral("-2x+5"));
    QCOMPARE(amps->text(), QStringLiteral("25"));
    Retype(Box("Voltage_Ohms1"), QStringLiteral("2"));
    QCOMPARE(Box("Voltage_Result1")->text(), QStringLiteral("50.00 Volts"));
}

// After the clear, every input reads 0. Products and powers give 0.00, while the formulas that
// divide by an input now divide by zero and show Error.
void FormElectricalBasicFormulaTest::clearAllFieldsFromAnyBox() {
    QVERIFY(Open());
    QLineEdit* ohms = Box("Resistance_Amps2");
    Retype(ohms, QStringLiteral("12"));
    // Ctrl+Del is the menu's, even in a text box that would delete a word with it.
    QTest::keyClick(ohms, Qt::Key_Delete, Qt::ControlModifier);
    for (const engine::BasicFormulaInfo& formula : engine::BasicFormulaTable()) {
        QCOMPARE(Box(formula.inputBoxA)->text(), QStringLiteral("0"));
        QCOMPARE(Box(formula.inputBoxB)->text(), QStringLiteral("0"));
    }
    QCOMPARE(Box("Wattage_result1")->text(), QStringLiteral("0.00 Watts"));
    QCOMPARE(Box("Voltage_Result1")->text(), QStringLiteral("0.00 Volts"));
    QCOMPARE(Box("Voltage_Result3")->text(), QStringLiteral("0.00 Volts"));
    QCOMPARE(Box("Amperage_Result3")->text(), QStringLiteral("Error"));
    QCOMPARE(Box("Resistance_Result2")->text(), QStringLiteral("Error"));
}

// Setup values are placed before opening, at the indices named in the trailing comments, so the
// first showing must both load and compute them.
void FormElectricalBasicFormulaTest::inputsSurviveCloseAndReopen() {
    // Remembered values are shown and computed on the first showing.
    main_->SetupData().ElectricalBasicF[13] = 3;    // Wattage_amps1
    main_->SetupData().ElectricalBasicF[14] = 10;   // Wattage_Ohms1
    main_->SetupData().ElectricalBasicF[19] = 0.5;  // Resistance_Volt1
    QVERIFY(Open());
    QCOMPARE(Box("Wattage_result1")->text(), QStringLiteral("90.00 Watts"));
    QCOMPARE(Box("Resistance_Volt1")->text(), QStringLiteral("0.5"));
    QCOMPARE(Box("Resistance_Result1")->text(), QStringLiteral("Error"));  // 0.5 V / 0 A

    // 230 V / 52.9 Ω = 4.3478… A, which is expected back as "4.35 Amps" after the reopen.
    Retype(Box("Amperage_Volts1"), QStringLiteral("230"));
    Retype(Box("Amperage_Ohms1"), QStringLiteral("52.9"));
    Retype(Box("Voltage_Ohms3"), QStringLiteral("0.125"));       // typed beyond two decimals
    // Exiting the window is what writes the boxes back into ElectricalBasicF. The checks that
    // follow read the stored 230 and 52.9, and confirm that 3 from before the opening is kept.
    QTest::keyClick(window_, Qt::Key_F12, Qt::ControlModifier);  // "&Exit"
    QVERIFY(!main_->Modules().IsOpen(ModuleId::ElectricalBasicFormula));
    QCOMPARE(main_->SetupData().ElectricalBasicF[7], 230.0);
    QCOMPARE(main_->SetupData().ElectricalBasicF[8], 52.9);
    QCOMPARE(main_->SetupData().ElectricalBasicF[13], 3.0);

    QVERIFY(Open());
    QCOMPARE(Box("Amperage_Volts1")->text(), QStringLiteral("230"));
    QCOMPARE(Box("Amperage_Result1")->text(), QStringLiteral("4.35 Amps"));
    QCOMPARE(Box("Wattage_result1")->text(), QStringLiteral("90.00 Watts"));
    // The 0.125 typed earlier comes back as 0.13, rounded to two decimals somewhere between saving
    // and showing again.
    QCOMPARE(Box("Voltage_Ohms3")->text(), QStringLiteral("0.13"));
}

// The name in setup slot 2 must appear in the report's closing line.
void FormElectricalBasicFormulaTest::reportPrintsWhatTheBoxesShow() {
    main_->SetupData().SetupS[2].Set("Lighting Crew");
    QVERIFY(Open());
    for (const engine::BasicFormulaInfo& formula : engine::BasicFormulaTable()) {
        Retype(Box(formula.inputBoxA), QStringLiteral("12"));
        Retype(Box(formula.inputBoxB), QStringLiteral("4"));
    }
    Box(Formula(3).inputBoxB)->setFocus();
    Box(Formula(3).inputBoxB)->clear();  // formula 3 drops out, the rest renumber
    Retype(Box(Formula(6).inputBoxB), QStringLiteral("0"));
    // PrintedText runs the Ctrl+P callback and returns the text read from the resulting PDF, or
    // empty text when nothing was produced.
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("basic.pdf")), [&] {
        QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    });
    QVERIFY2(!text.isEmpty(), "no preview or no PDF");
    QVERIFY(text.contains(QStringLiteral("1: (12 Amps² * 4 Ohms) = 576.00 Watts")));
    QVERIFY(text.contains(QStringLiteral("2: (12 Volts² / 4 Ohms) = 36.00 Watts")));
    QVERIFY(text.contains(QStringLiteral("3: (SQRT(12 Watts) / 4 Ohms) = 1.73 Amps")));
    QVERIFY(text.contains(QStringLiteral("5: (12 Volts / 0 Omhs) = Error")));
    QVERIFY(text.contains(QStringLiteral("11: (12 Watts / 4 Amps²) = 0.75 Ohms")));
    QVERIFY(!text.contains(QStringLiteral("12: (")));
    QVERIFY(text.contains(QStringLiteral("Basic Electrical Formulas Report")));
    QVERIFY(text.contains(
        QStringLiteral("This report was produce by the Quillux Lite for Lighting Crew")));
    // Printing must leave the window open.
    QVERIFY(main_->Modules().IsOpen(ModuleId::ElectricalBasicFormula));
}

void FormElectricalBasicFormulaTest::windowAsDesigned() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Basic Electrical Formula"));
    // Equal minimum and maximum sizes fix the window at one size, and the next check confirms it
    // opens at that size.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QCOMPARE(window_->size(), window_->minimumSize());
    QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window_->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());

    QCOMPARE(Box("Voltage_amps1")->toolTip(), QStringLiteral("Amps"));
    QCOMPARE(Box("Resistance_Volt3")->toolTip(), QStringLiteral("Volt"));
    // This input box has no tooltip, unlike its neighbours.
    QCOMPARE(Box("Amperage_Ohms3")->toolTip(), QString());
    QCOMPARE(Box("Amperage_watts3")->toolTip(), QStringLiteral("Watts"));

    // Tab runs through the inputs only: never into a result box.
    QLineEdit* first = Box("Wattage_amps1");
    first->setFocus(Qt::TabFocusReason);
    // 24 presses of Tab must come back to the first box, so the tab order is one cycle of exactly
    // 24 stops. The substring "esult" matches both the "Result" and the "result" spellings used in
    // box names.
    for (int step = 0; step < 24; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!QApplication::focusWidget()->objectName().contains(QStringLiteral("esult")));
    }
    QCOMPARE(QApplication::focusWidget(), first);
}

// typedA and typedB are what is typed; a and b are what the boxes keep. The first row shows that
// an eleventh digit is refused, and the reopen row checks the values after a save and reload.
void FormElectricalBasicFormulaTest::everyFigureShowsWholeOnScreenAndInTheReport_data() {
    QTest::addColumn<QString>("typedA");
    QTest::addColumn<QString>("typedB");
    QTest::addColumn<QString>("a");  // what the box keeps of it
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("reopen");
    // Ten digits with every digit different give results of eighteen significant digits.
    QTest::newRow("ten digits, one more is not taken") << "98765432198"
                                                       << "98765432198"
                                                       << "9876543219"
                                                       << "9876543219" << false;
    QTest::newRow("largest over smallest") << "9876543219"
                                           << "0.01"
                                           << "9876543219"
                                           << "0.01" << false;
    QTest::newRow("smallest over largest") << "0.01"
                                           << "9876543219"
                                           << "0.01"
                                           << "9876543219" << false;
    QTest::newRow("after a reopen") << "1000000000"
                                    << "1000000000"
                                    << "1000000000"
                                    << "1000000000" << true;
}

// For each row, the test fills every formula, can close and reopen the window, and then checks
// three things. Each result box must equal the engine's own text for the kept inputs. No widget
// text may be clipped. The report must contain each formula's full line.
void FormElectricalBasicFormulaTest::everyFigureShowsWholeOnScreenAndInTheReport() {
    QFETCH(QString, typedA);
    QFETCH(QString, typedB);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, reopen);
    QVERIFY(Open());
    for (const engine::BasicFormulaInfo& formula : engine::BasicFormulaTable()) {
        Retype(Box(formula.inputBoxA), typedA);
        Retype(Box(formula.inputBoxB), typedB);
    }
    if (reopen) {
        QTest::keyClick(window_, Qt::Key_F12, Qt::ControlModifier);
        QVERIFY(Open());
    }
    // Expected results are built with the current locale's decimal separator, so the test holds
    // under any locale.
    const std::string separator = gui::DecimalSeparator::CurrentUtf8();
    QStringList lines;
    for (const engine::BasicFormulaInfo& formula : engine::BasicFormulaTable()) {
        QCOMPARE(Box(formula.inputBoxA)->text(), a);
        QCOMPARE(Box(formula.inputBoxB)->text(), b);
        // The whole text of the calculation, unit included: no length limit cuts it.
        const QString result = QString::fromStdString(engine::BasicFormulaResultText(
            formula.reportNumber, a.toDouble(), b.toDouble(), separator));
        QCOMPARE(Box(formula.resultBox)->text(), result);
        // Each expected report line is the number, the literals and inputs in order, and the
        // result. For example, formula 1 with 12 and 4 gives "1: (12 Amps² * 4 Ohms) = 576.00
        // Watts".
        lines << QString::number(formula.reportNumber) + QString::fromUtf8(formula.firstLiteral) +
                     a + QString::fromUtf8(formula.secondLiteral) + b +
                     QString::fromUtf8(formula.thirdLiteral) + result;
    }
    // CutTexts lists texts that do not fit their widgets; any entries are printed as the failure
    // message.
    const QStringList cut = CutTexts(*window_);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    SaveScreenshot(QStringLiteral("basic-laws ") + QString::fromLatin1(QTest::currentDataTag()));

    const QString text = PrintedText(
        window_,
        KeptFile(QStringLiteral("basic-laws ") + QString::fromLatin1(QTest::currentDataTag()) +
                     QStringLiteral(".pdf"),
                 folder_->File(QStringLiteral("largest.pdf"))),
        [&] { QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier); });
    QVERIFY2(!text.isEmpty(), "no preview or no PDF");
    for (const QString& line : lines) QVERIFY2(text.contains(line), qPrintable(line));
}

// Builds the application object and runs the slots. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(FormElectricalBasicFormulaTest)
#include "form_electrical_basic_formula_test.moc"
