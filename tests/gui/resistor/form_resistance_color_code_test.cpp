/*
 * Tests the resistance colour-code window through the main form. init builds a temporary program
 * folder with the shipped files, a TFormMain and its module registry before each test. Open asks
 * the registry for the module window and waits until it is active. Tests work only through the
 * window's named controls: unit radio buttons, the DecimalEdit entry, colour swatches, step
 * buttons and keys. They then compare band names and drawn band colours with the engine colour
 * table, the three result fields, and for printing the text pdftotext extracts from a saved PDF.
 * window_ is a non-owning pointer that cleanup clears before main_ is destroyed.
 */
#include "gui/resistor/form_resistance_color_code.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "engine/setup/setup_data.h"
#include "gui/electrical/electrical_window_test_support.h"
#include "gui/modules/module_catalog.h"
#include "gui/report/report_preview.h"
#include "gui/resistor/color_swatch.h"
#include "gui/resistor/resistor_drawing.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell_test_support.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/decimal_edit.h"

using namespace quillux;
using namespace quillux::testing;
using gui::ModuleId;
using gui::TFormMain;
using gui::TFormResistanceColorCode;

namespace {

// Band colours as the colour table gives them.
QColor Colour(const char* name) {
    // Colours come from the engine's table rather than Qt's named colours, so the drawing is
    // checked against the same values the engine defines.
    const auto colour = engine::ResistorColourByName(name);
    const engine::ResistorColourInfo& info = engine::ResistorColourData(*colour);
    return {info.red, info.green, info.blue};
}

}  // namespace

class FormResistanceColorCodeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithBlackBandsAndBrownTolerance();
    void typedValueGivesBands_data();
    void typedValueGivesBands();
    void swatchesGiveTheResistance();
    void swatchClickWhileTypingShowsTheBandsValue();
    void swatchHintsNameWhatTheyDo();
    void stepButtonsFollowTheValue();
    void unitButtonReadsTheNumberInTheNewUnit();
    void entryIsRememberedWithoutItsUnit();
    void clearAllFieldsSetsTheEntryToZero();
    void reportPrintsBandsResultsAndFormulas();
    void everyFigureShowsWholeOnScreenAndInTheReport_data();
    void everyFigureShowsWholeOnScreenAndInTheReport();

private:
    // Returns nullptr if the registry gives no window of this type, or if the window never becomes
    // active.
    TFormResistanceColorCode* Open();
    // Warns with the control name when the lookup fails, so a later null dereference can be traced
    // to the missing name.
    template <typename T = QLineEdit>
    T* Find(const QString& name) {
        T* child = window_->findChild<T*>(name);
        if (child == nullptr) qWarning("no control %s", qPrintable(name));
        return child;
    }
    QString Text(const char* name) { return Find(QString::fromLatin1(name))->text(); }
    gui::DecimalEdit* Entry() {
        return Find<gui::DecimalEdit>(QStringLiteral("EditResistanceEntry"));
    }
    // Clears the entry with Ctrl+A and Backspace, then types one key at a time. The window reacts
    // to each intermediate text as it would for a user, for example "0", "0.", "0.4", "0.47".
    void TypeEntry(const QString& text) {
        gui::DecimalEdit* entry = Entry();
        entry->setFocus(Qt::TabFocusReason);
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, text);
    }
    void ClickSwatch(const char* name) {
        auto* swatch = Find<gui::ColorSwatch>(QString::fromLatin1(name));
        QVERIFY2(swatch, name);
        QTest::mouseClick(swatch, Qt::LeftButton);
    }
    // Clicks near the left edge at mid-height rather than at the widget centre, then requires the
    // button to be checked.
    void ClickRadio(const char* name) {
        auto* button = Find<QRadioButton>(QString::fromLatin1(name));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QVERIFY(button->isChecked());
    }
    // Compares only as many bands as names are given, so a list of three leaves tolerance band D
    // unchecked. Each name must match both the window's band text and the drawing's colour.
    void ExpectBands(const QStringList& names) {
        const std::array<QString, 4> shown = window_->BandNames();
        auto* drawing = Find<gui::ResistorDrawing>(QStringLiteral("ShapeResistor"));
        for (int band = 0; band < names.size(); ++band) {
            QCOMPARE(shown[band], names[band]);
            QCOMPARE(drawing->BandColour(band), Colour(qPrintable(names[band])));
        }
    }

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    TFormResistanceColorCode* window_ = nullptr;
};

// Modules must be registered before Open, because Open asks the registry for the module by id.
void FormResistanceColorCodeTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    CreateShippedFiles(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
}

// window_ is cleared first so it never points into a destroyed main form.
void FormResistanceColorCodeTest::cleanup() {
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormResistanceColorCode* FormResistanceColorCodeTest::Open() {
    window_ = qobject_cast<TFormResistanceColorCode*>(
        main_->Modules().Open(ModuleId::ResistanceColorCode));
    if (window_ != nullptr) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

// Fresh state is zero ohms with three black bands, brown tolerance at 1%, the Ohms unit and focus
// in the entry. The total swatch count is pinned at 39.
void FormResistanceColorCodeTest::opensWithBlackBandsAndBrownTolerance() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Resistance Color Code"));
    ExpectBands({"Black", "Black", "Black", "Brown"});
    QCOMPARE(Text("EditResultOhms"), QStringLiteral("0.0 Ohms (+/- 1% tolerance)"));
    QCOMPARE(Text("EditResultKiloOhms"), QStringLiteral("0.0 Kilo Ohms (+/- 1% tolerance)"));
    QCOMPARE(Text("EditResultMegaOhms"), QStringLiteral("0.0 Mega Ohms (+/- 1% tolerance)"));
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonOhms"))->isChecked());
    QVERIFY(Entry()->hasFocus());
    QCOMPARE(window_->findChildren<gui::ColorSwatch*>().size(), 39);
}

// Bands keep the first two significant digits, cut not rounded. The ohms field then shows the
// bands' value with one decimal, so 0.47 gives 47 x 0.01 and displays 0.5. Values below 0.1 give
// all black. 4780 gives yellow 4, purple 7, red x100, which is 4700. The entry keeps the typed
// text except above the cap of 99 x 10^9 ohms (white white white). There it is rewritten in the
// chosen unit: 200000 mega-ohms becomes 99000.
void FormResistanceColorCodeTest::typedValueGivesBands_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("bands");
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<QString>("entryAfter");
    QTest::newRow("below one tenth is all black")
        << "RadioButtonOhms"
        << "0.09" << QStringList{"Black", "Black", "Black"} << "0.0 Ohms (+/- 1% tolerance)"
        << "0.09";
    QTest::newRow("one tenth takes the silver multiplier")
        << "RadioButtonOhms"
        << "0.1" << QStringList{"Brown", "Black", "Silver"} << "0.1 Ohms (+/- 1% tolerance)"
        << "0.1";
    QTest::newRow("0.47 is yellow purple silver")
        << "RadioButtonOhms"
        << "0.47" << QStringList{"Yellow", "Purple", "Silver"} << "0.5 Ohms (+/- 1% tolerance)"
        << "0.47";
    QTest::newRow("9.99 is cut, not rounded")
        << "RadioButtonOhms"
        << "9.99" << QStringList{"White", "White", "Gold"} << "9.9 Ohms (+/- 1% tolerance)"
        << "9.99";
    QTest::newRow("ten is brown black black")
        << "RadioButtonOhms"
        << "10" << QStringList{"Brown", "Black", "Black"} << "10.0 Ohms (+/- 1% tolerance)"
        << "10";
    QTest::newRow("2.9 keeps its nine despite binary rounding")
        << "RadioButtonOhms"
        << "2.9" << QStringList{"Red", "White", "Gold"} << "2.9 Ohms (+/- 1% tolerance)"
        << "2.9";
    QTest::newRow("4780 shows the bands of 4700")
        << "RadioButtonOhms"
        << "4780" << QStringList{"Yellow", "Purple", "Red"} << "4700.0 Ohms (+/- 1% tolerance)"
        << "4780";
    QTest::newRow("4.7 kilo-ohms")
        << "RadioButtonKiloOhms"
        << "4.7" << QStringList{"Yellow", "Purple", "Red"} << "4700.0 Ohms (+/- 1% tolerance)"
        << "4.7";
    QTest::newRow("above the largest value is brought down to it")
        << "RadioButtonOhms"
        << "99000000001" << QStringList{"White", "White", "White"}
        << "99000000000.0 Ohms (+/- 1% tolerance)"
        << "99000000000";
    QTest::newRow("the cap holds in mega-ohms too")
        << "RadioButtonMegaOhms"
        << "200000" << QStringList{"White", "White", "White"}
        << "99000000000.0 Ohms (+/- 1% tolerance)"
        << "99000";
}

// The unit is chosen before typing. Focus must stay in the entry after each recalculation.
void FormResistanceColorCodeTest::typedValueGivesBands() {
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(QStringList, bands);
    QFETCH(QString, ohms);
    QFETCH(QString, entryAfter);
    QVERIFY(Open());
    ClickRadio(qPrintable(unit));
    TypeEntry(typed);
    QVERIFY(Entry()->hasFocus());
    ExpectBands(bands);
    QCOMPARE(Text("EditResultOhms"), ohms);
    QCOMPARE(Entry()->text(), entryAfter);
}

// Yellow 4, purple 7 and red x100 give 4700 ohms at gold's 5%. 4700 / 10^6 shows as 0.0 mega-ohms.
// The entry is rewritten to 4700. Switching to kilo keeps the text 4700 but reads it as 4700
// kilo-ohms, so no color gives 4.7 mega-ohms at 20%.
void FormResistanceColorCodeTest::swatchesGiveTheResistance() {
    QVERIFY(Open());
    ClickRadio("RadioButtonOhms");
    ClickSwatch("SwatchAYellow");
    ClickSwatch("SwatchBPurple");
    ClickSwatch("SwatchCRed");
    ClickSwatch("SwatchDGold");
    ExpectBands({"Yellow", "Purple", "Red", "Gold"});
    QCOMPARE(Text("EditResultOhms"), QStringLiteral("4700.0 Ohms (+/- 5% tolerance)"));
    QCOMPARE(Text("EditResultKiloOhms"), QStringLiteral("4.7 Kilo Ohms (+/- 5% tolerance)"));
    QCOMPARE(Text("EditResultMegaOhms"), QStringLiteral("0.0 Mega Ohms (+/- 5% tolerance)"));
    QCOMPARE(Entry()->text(), QStringLiteral("4700"));

    ClickRadio("RadioButtonKiloOhms");
    QCOMPARE(Entry()->text(), QStringLiteral("4700"));
    QCOMPARE(Text("EditResultKiloOhms"), QStringLiteral("4700.0 Kilo Ohms (+/- 5% tolerance)"));
    ClickSwatch("SwatchDNoColor");
    QCOMPARE(Text("EditResultMegaOhms"), QStringLiteral("4.7 Mega Ohms (+/- 20% tolerance)"));
}

// Typing 12 gives 12 x1. Picking the red multiplier turns it into 12 x100 = 1200, rewrites the
// entry and moves focus to the Ohms button.
void FormResistanceColorCodeTest::swatchClickWhileTypingShowsTheBandsValue() {
    QVERIFY(Open());
    TypeEntry("12");
    ExpectBands({"Brown", "Red", "Black"});
    QCOMPARE(Entry()->text(), QStringLiteral("12"));
    ClickSwatch("SwatchCRed");
    QVERIFY(!Entry()->hasFocus());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonOhms"))->hasFocus());
    QCOMPARE(Entry()->text(), QStringLiteral("1200"));
    QCOMPARE(Text("EditResultOhms"), QStringLiteral("1200.0 Ohms (+/- 1% tolerance)"));
}

// Tooltips are compared verbatim, spacing included.
void FormResistanceColorCodeTest::swatchHintsNameWhatTheyDo() {
    QVERIFY(Open());
    const std::pair<const char*, const char*> hints[] = {
        {"SwatchABlack", "0"},
        {"SwatchBWhite", "9"},
        {"SwatchCOrange", "Multiply by  1000"},
        {"SwatchCWhite", "Multiply by 1000000000"},
        {"SwatchCSilver", "Multiply by 0.01"},
        {"SwatchDBrown", "1 % tolerance"},
        {"SwatchDSilver", "10 % tolerance"},
        {"SwatchDNoColor", "No color = 20 % tolerance"}};
    for (const auto& [name, hint] : hints) {
        QCOMPARE(Find<gui::ColorSwatch>(QString::fromLatin1(name))->toolTip(),
                 QString::fromLatin1(hint));
    }
    QCOMPARE(Find<QWidget>(QStringLiteral("LabelBandA"))->toolTip(),
             QStringLiteral("A= First digiit"));
}

// 0.1 stepped down shows 0. A further down shows 0.1 again with brown, black, silver. 4700 stepped
// up gives 4800. Two Down keys from 4800 give 4600, which is yellow 4, blue 6, red x100.
void FormResistanceColorCodeTest::stepButtonsFollowTheValue() {
    QVERIFY(Open());
    auto* up = Find<QToolButton>(QStringLiteral("SpeedButtonUp"));
    auto* down = Find<QToolButton>(QStringLiteral("SpeedButtonDown"));
    TypeEntry("0.1");
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(Entry()->text(), QStringLiteral("0"));
    QCOMPARE(Text("EditResultOhms"), QStringLiteral("0.0 Ohms (+/- 1% tolerance)"));
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(Entry()->text(), QStringLiteral("0.1"));
    ExpectBands({"Brown", "Black", "Silver"});

    TypeEntry("4700");
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(Entry()->text(), QStringLiteral("4800"));
    QCOMPARE(Text("EditResultOhms"), QStringLiteral("4800.0 Ohms (+/- 1% tolerance)"));
    QVERIFY(Entry()->hasFocus());
    // The arrow keys of the entry step it the same way.
    QTest::keyClick(Entry(), Qt::Key_Down);
    QTest::keyClick(Entry(), Qt::Key_Down);
    QCOMPARE(Entry()->text(), QStringLiteral("4600"));
    ExpectBands({"Yellow", "Blue", "Red"});
}

// The text 470 is kept and read as 470 kilo-ohms, which is 470000 ohms: yellow 4, purple 7, yellow
// x10^4.
void FormResistanceColorCodeTest::unitButtonReadsTheNumberInTheNewUnit() {
    QVERIFY(Open());
    TypeEntry("470");
    ClickRadio("RadioButtonKiloOhms");
    QCOMPARE(Entry()->text(), QStringLiteral("470"));
    QCOMPARE(Text("EditResultOhms"), QStringLiteral("470000.0 Ohms (+/- 1% tolerance)"));
    ExpectBands({"Yellow", "Purple", "Yellow"});
}

// Only the number is stored in SetupF[1]. Reopening starts in ohms, so 4.7 now means 4.7 ohms (47
// x0.1, gold) with the tolerance back at brown.
void FormResistanceColorCodeTest::entryIsRememberedWithoutItsUnit() {
    QVERIFY(Open());
    ClickRadio("RadioButtonKiloOhms");
    TypeEntry("4.7");
    QVERIFY(window_->close());
    QCOMPARE(main_->SetupData().SetupF[1], 4.7);

    QVERIFY(Open());
    QVERIFY(Find<QRadioButton>(QStringLiteral("RadioButtonOhms"))->isChecked());
    QCOMPARE(Entry()->text(), QStringLiteral("4.7"));
    ExpectBands({"Yellow", "Purple", "Gold", "Brown"});
    QCOMPARE(Text("EditResultOhms"), QStringLiteral("4.7 Ohms (+/- 1% tolerance)"));
}

// Ctrl+Delete zeroes the entry but keeps the silver 10% tolerance chosen before.
void FormResistanceColorCodeTest::clearAllFieldsSetsTheEntryToZero() {
    QVERIFY(Open());
    ClickSwatch("SwatchDSilver");
    TypeEntry("470");
    QTest::keyClick(Entry(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Entry()->text(), QStringLiteral("0"));
    ExpectBands({"Black", "Black", "Black", "Silver"});
    QCOMPARE(Text("EditResultOhms"), QStringLiteral("0.0 Ohms (+/- 10% tolerance)"));
}

// The setup name set before opening must appear at the end of the report's closing line.
void FormResistanceColorCodeTest::reportPrintsBandsResultsAndFormulas() {
    main_->SetupData().SetupS[2].Set("Jo Lamp");
    QVERIFY(Open());
    ClickSwatch("SwatchAYellow");
    ClickSwatch("SwatchBPurple");
    ClickSwatch("SwatchCRed");
    ClickSwatch("SwatchDGold");

    const QString pdf = folder_->File(QStringLiteral("resistor.pdf"));
    bool saved = false;
    // The zero-delay timer is queued before Ctrl+P. It can only have fired by the time keyClick
    // returns if the preview runs a nested event loop. Inside that loop it saves the PDF and
    // closes the preview. With no preview found, saved stays false and the check below fails.
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, window_, [&] {
        QPointer<gui::ReportPreview> preview = window_->findChild<gui::ReportPreview*>();
        if (preview.isNull()) return;
        QCOMPARE(preview->windowTitle(),
                 QStringLiteral("Report Preview : Resistance Color Code Report"));
        saved = preview->SaveTo(pdf);
        preview->close();
    });
    look.start(0);
    QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(saved);
    QVERIFY(window_->isVisible());

    QProcess pdftotext;
    // -layout keeps the page's column placement, and "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QStringList expected = {"Quillux",
                                  "Resistance Color Code Report",
                                  "Yellow",
                                  "Purple",
                                  "Gold",
                                  "Result in Ohms: 4700.0 Ohms (+/- 5% tolerance)",
                                  "Result in KiloOhms: 4.7 Kilo Ohms (+/- 5% tolerance)",
                                  "Result in MegaOhms: 0.0 Mega Ohms (+/- 5% tolerance)",
                                  "Formulas",
                                  "Formula for Resistors in Series:",
                                  "Formula for 2 Resistors in Parallel:",
                                  "Resistance1 * Resistance2",
                                  "Formula for Multiple Resistors in Parallel:",
                                  "1/Resistance1 + 1/Resistance2 +....",
                                  "This report was produce by the Quillux Lite for Jo Lamp"};
    QString flat = text;
    // Runs of spaces and tabs become one space, so expected phrases match whatever column padding
    // -layout inserts. A failure shows the unflattened text.
    flat.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    for (const QString& line : expected) {
        QVERIFY2(flat.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    }
}

// 98999999999.9 cuts to the bands 98 x 10^9. 99000000 kilo-ohms is exactly the cap of 99 x 10^9
// ohms.
void FormResistanceColorCodeTest::everyFigureShowsWholeOnScreenAndInTheReport_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("tolerance");  // band D's swatch
    QTest::addColumn<QString>("ohms");       // what the first result field then shows
    QTest::newRow("above the largest value, 20 %") << "99000000001"
                                                   << "RadioButtonOhms"
                                                   << "SwatchDNoColor"
                                                   << "99000000000.0 Ohms (+/- 20% tolerance)";
    QTest::newRow("largest value with a decimal, 10 %") << "98999999999.9"
                                                        << "RadioButtonOhms"
                                                        << "SwatchDSilver"
                                                        << "98000000000.0 Ohms (+/- 10% tolerance)";
    QTest::newRow("largest in kilo-ohms") << "99000000"
                                          << "RadioButtonKiloOhms"
                                          << "SwatchDNoColor"
                                          << "99000000000.0 Ohms (+/- 20% tolerance)";
    QTest::newRow("smallest, silver multiplier") << "0.47"
                                                 << "RadioButtonOhms"
                                                 << "SwatchDGold"
                                                 << "0.5 Ohms (+/- 5% tolerance)";
}

// Tolerance is chosen first, then the unit, then the typed value. CutTexts must report nothing for
// the window, and its list is the failure message. Expected report lines are built from what the
// result fields show on screen, so screen and report must print the same strings.
void FormResistanceColorCodeTest::everyFigureShowsWholeOnScreenAndInTheReport() {
    QFETCH(QString, typed);
    QFETCH(QString, unit);
    QFETCH(QString, tolerance);
    QFETCH(QString, ohms);
    QVERIFY(Open());
    ClickSwatch(qPrintable(tolerance));
    ClickRadio(qPrintable(unit));
    TypeEntry(typed);
    QCOMPARE(Text("EditResultOhms"), ohms);
    const QStringList cut = CutTexts(*window_);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    SaveScreenshot(QStringLiteral("resistor ") + QString::fromLatin1(QTest::currentDataTag()));

    const QStringList expected = {
        QStringLiteral("Result in Ohms: ") + Text("EditResultOhms"),
        QStringLiteral("Result in KiloOhms: ") + Text("EditResultKiloOhms"),
        QStringLiteral("Result in MegaOhms: ") + Text("EditResultMegaOhms")};
    // PrintedText runs the lambda to press Ctrl+P and returns the extracted text. An empty result
    // means no preview or no PDF.
    QString text = PrintedText(
        window_,
        KeptFile(QStringLiteral("resistor ") + QString::fromLatin1(QTest::currentDataTag()) +
                     QStringLiteral(".pdf"),
                 folder_->File(QStringLiteral("largest.pdf"))),
        [&] { QTest::keyClick(window_, Qt::Key_P, Qt::ControlModifier); });
    QVERIFY2(!text.isEmpty(), "no preview or no PDF");
    text.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    for (const QString& line : expected) QVERIFY2(text.contains(line), qPrintable(line));
    for (const QString& colour : window_->BandNames())
        QVERIFY2(text.contains(colour), qPrintable(colour));
}

// The moc include is required for the Q_OBJECT class declared in this source file.
QTEST_MAIN(FormResistanceColorCodeTest)
#include "form_resistance_color_code_test.moc"
