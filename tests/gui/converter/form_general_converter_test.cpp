/*
 * Runs Qt Test slots against the general unit converter window, opened through the main form's
 * module registry. init builds a temporary program folder with shipped files, scripted dialogs and
 * a main form with the modules registered. cleanup destroys these in reverse order and restores
 * PATH. Tests find controls by object names built from the group name, drive them with real key
 * and mouse events or menu actions, and compare the texts shown and the ConverterI and ConverterF
 * setup slots that the window reads at open and writes at close.
 */
#include "gui/converter/form_general_converter.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <tuple>

#include "engine/setup/setup_data.h"
#include "gui/converter/desktop_calculator.h"
#include "gui/modules/module_catalog.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/shell/shell.h"
#include "gui/shell/shell_test_support.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/decimal_edit.h"

using namespace quillux;
using namespace quillux::testing;
using gui::ModuleId;
using gui::TFormGeneralConverter;
using gui::TFormMain;

namespace {

// The groups in the order of their remembered slots.
const char* const kGroups[] = {"Mass",   "Volume", "Time",  "Temperature",
                               "Length", "Area",   "Speed", "Light"};

// List positions of the units the tests use.
constexpr int kKilograms = 3;
constexpr int kPounds = 5;
// kCelcius and kFahrenheit are Temperature positions; kKilograms and kPounds are Mass positions.
constexpr int kCelcius = 0;
constexpr int kFahrenheit = 1;
// kLiters and kGallons are Volume positions; kMeters and kFeet are Length positions.
constexpr int kLiters = 1;
constexpr int kGallons = 7;
constexpr int kMeters = 3;
constexpr int kFeet = 6;

}  // namespace

// Qt Test runs each private slot as a test, calling init before it and cleanup after it. A slot
// ending in _data supplies the rows for the slot of the same name.
class FormGeneralConverterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void zeroRecordOpensEmpty();
    void formatMenuShapesTheResults_data();
    void formatMenuShapesTheResults();
    void swapTradesTheUnits();
    void temperatureTakesASign();
    void minusTypedOverASelectionReplacesIt();
    void resultsTakeNoTyping();
    void unreadableEntryEmptiesOnlyItsResult();
    void clearAllFieldsEmptiesEveryResult();
    void inputsSurviveCloseAndReopen();
    void storedIndexBeyondTheListLeavesNoSelection();
    void storedFormatIsUsedWhenTheShellHasOne();
    void displayDigitsRoundTheEntriesNotTheirValue();
    void calculatorEntryFollowsTheDesktop();
    void everyFigureShowsWhole_data();
    void everyFigureShowsWhole();

private:
    // Opens the converter through the registry and waits until it is the active window. It returns
    // null if the open or the activation fails, though window_ is set in either case.
    TFormGeneralConverter* Open();
    template <typename T = QLineEdit>
    T* Find(const QString& name) {
        // A missing control is logged by name before the null is returned, so a later crash can be
        // traced to the object name.
        T* child = window_->findChild<T*>(name);
        if (child == nullptr) qWarning("no control %s", qPrintable(name));
        return child;
    }
    QComboBox* List(const char* group, const char* side) {
        return Find<QComboBox>(QStringLiteral("ComboBox%1%2").arg(group, side));
    }
    gui::DecimalEdit* Entry(const char* group) {
        return Find<gui::DecimalEdit>(QStringLiteral("Edit%1Entry").arg(group));
    }
    QLineEdit* Result(const char* group) { return Find(QStringLiteral("Edit%1Result").arg(group)); }
    QString Status(const char* panel) { return Find<QLabel>(QString::fromLatin1(panel))->text(); }
    // Replaces the whole text with real key events (select all, Backspace, then the keys), so the
    // entry's own key handling and limits apply just as they do for a user.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // A unit chosen in the drop-down list.
    void Choose(const char* group, int from, int to) {
        List(group, "From")->setCurrentIndex(from);
        List(group, "To")->setCurrentIndex(to);
    }
    void Trigger(const char* entry) {
        auto* action = Find<QAction>(QString::fromLatin1(entry));
        // QVERIFY2 returns only from this helper, so the calling test goes on after a missing
        // action.
        QVERIFY2(action, entry);
        action->trigger();
    }

    // cleanup resets these in reverse order: main_ before dialogs_, and dialogs_ before folder_.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    TFormGeneralConverter* window_ = nullptr;
    // Holds PATH as it was at init, because calculatorEntryFollowsTheDesktop replaces it.
    QByteArray path_;
};

void FormGeneralConverterTest::init() {
    path_ = qgetenv("PATH");
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    CreateShippedFiles(folder_->DataPath());
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
}

void FormGeneralConverterTest::cleanup() {
    window_ = nullptr;
    main_.reset();
    dialogs_.reset();
    folder_.reset();
    qputenv("PATH", path_);
}

TFormGeneralConverter* FormGeneralConverterTest::Open() {
    window_ =
        qobject_cast<TFormGeneralConverter*>(main_->Modules().Open(ModuleId::GeneralConverter));
    if (window_ != nullptr) {
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

// Opening with zeroed setup data shows Digit 0, Precision 15 and Format Normal, and writes 15 into
// precision slot 21. Normal is checked, but nothing in the precision group is. Every list starts
// at 0, and every entry and result is empty.
void FormGeneralConverterTest::zeroRecordOpensEmpty() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX General Converter"));
    QCOMPARE(Status("StatusPanelDigit"), QStringLiteral("Digit: 0"));
    QCOMPARE(Status("StatusPanelPrecision"), QStringLiteral("Precision: 15"));
    QCOMPARE(Status("StatusPanelFormat"), QStringLiteral("Format: Normal"));
    QCOMPARE(main_->SetupData().ConverterI[21], 15);
    QCOMPARE(main_->State().Precision, 15);
    for (const char* group : kGroups) {
        QCOMPARE(List(group, "From")->currentIndex(), 0);
        QCOMPARE(List(group, "To")->currentIndex(), 0);
        QVERIFY(Entry(group)->text().isEmpty());
        QVERIFY(Result(group)->text().isEmpty());
    }
    QCOMPARE(List("Light", "From")->itemText(6), QStringLiteral("sb"));
    QVERIFY(Find<QAction>(QStringLiteral("FormatNormal"))->isChecked());
    QVERIFY(Find<QAction>(QStringLiteral("Precision15"))->actionGroup()->checkedAction() ==
            nullptr);

    // Typing "0" shows the zero result in the current format.
    Type(Entry("Mass"), QStringLiteral("0"));
    QCOMPARE(Result("Mass")->text(), QStringLiteral("0"));
}

// Each row lists the menu actions to trigger, in order, and the text expected for 1 kilogram in
// pounds.
void FormGeneralConverterTest::formatMenuShapesTheResults_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fixed, 3 digits") << QStringList{"FormatFixed", "Digit3"} << "2.205";
    QTest::newRow("normal, precision 4") << QStringList{"FormatNormal", "Precision4"} << "2.205";
    // Exponent with precision 4 and 3 digits shows four significant digits and a three-digit
    // exponent.
    QTest::newRow("exponent, precision 4, 3 digits")
        << QStringList{"FormatExponent", "Precision4", "Digit3"} << "2.205E+000";
    QTest::newRow("normal, precision 15") << QStringList{"Precision15"} << "2.20462262184878";
}

void FormGeneralConverterTest::formatMenuShapesTheResults() {
    QFETCH(QStringList, entries);
    QFETCH(QString, expected);
    QVERIFY(Open());
    Choose("Mass", kKilograms, kPounds);
    Type(Entry("Mass"), QStringLiteral("1"));
    for (const QString& entry : entries) Trigger(qPrintable(entry));
    QCOMPARE(Result("Mass")->text(), expected);
    for (const QString& entry : entries) {
        QVERIFY2(Find<QAction>(entry)->isChecked(), qPrintable(entry));
    }
    // The menu's choices are what the shell stores at exit.
    QCOMPARE(main_->SetupData().ConverterI[21], main_->State().Precision);
    QCOMPARE(main_->SetupData().ConverterI[22], main_->State().Digit);
    QCOMPARE(main_->SetupData().ConverterI[23], static_cast<int>(main_->State().ValueType));
}

// 100 °C shows 212 °F. The swap button trades the two lists, keeps the entry, and shows 100 °F as
// 37.7777777777778 °C, fifteen significant digits at the default precision.
void FormGeneralConverterTest::swapTradesTheUnits() {
    QVERIFY(Open());
    Choose("Temperature", kCelcius, kFahrenheit);
    Type(Entry("Temperature"), QStringLiteral("100"));
    QCOMPARE(Result("Temperature")->text(), QStringLiteral("212"));
    auto* swap = Find<QToolButton>(QStringLiteral("SpeedButtonTemperatureInvert"));
    QCOMPARE(swap->toolTip(), QStringLiteral("Invert Selection"));
    QTest::mouseClick(swap, Qt::LeftButton);
    QCOMPARE(List("Temperature", "From")->currentIndex(), kFahrenheit);
    QCOMPARE(List("Temperature", "To")->currentIndex(), kCelcius);
    QCOMPARE(Entry("Temperature")->text(), QStringLiteral("100"));
    QCOMPARE(Result("Temperature")->text(), QStringLiteral("37.7777777777778"));
}

// -40 is the same in both scales. Plus turns the entry into 40 °C, which shows 104 °F.
void FormGeneralConverterTest::temperatureTakesASign() {
    QVERIFY(Open());
    Choose("Temperature", kCelcius, kFahrenheit);
    Type(Entry("Temperature"), QStringLiteral("-40"));
    QCOMPARE(Entry("Temperature")->text(), QStringLiteral("-40"));
    QCOMPARE(Result("Temperature")->text(), QStringLiteral("-40"));
    // "+" makes it positive again instead of being typed.
    QTest::keyClick(Entry("Temperature"), Qt::Key_Plus);
    QCOMPARE(Result("Temperature")->text(), QStringLiteral("104"));
}

// Selecting all and typing "-40" must replace the selection in every group instead of refusing a
// minus placed in front of existing digits.
void FormGeneralConverterTest::minusTypedOverASelectionReplacesIt() {
    QVERIFY(Open());
    for (const char* group :
         {"Mass", "Volume", "Time", "Temperature", "Length", "Area", "Speed", "Light"}) {
        gui::DecimalEdit* entry = Entry(group);
        QVERIFY2(entry != nullptr, group);
        Type(entry, QStringLiteral("100"));
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry, QStringLiteral("-40"));
        QVERIFY2(entry->text() == QStringLiteral("-40"), group);
        QCOMPARE(entry->value(), -40.0);
    }
}

// The result box is not read-only, yet "x7-." is not taken. Backspace still removes a digit, and
// the next conversion writes over the edit: 1 m is 3.28083989501312 ft and 2 m is 6.56167979002625
// ft.
void FormGeneralConverterTest::resultsTakeNoTyping() {
    QVERIFY(Open());
    Choose("Length", kMeters, kFeet);
    Type(Entry("Length"), QStringLiteral("1"));
    QLineEdit* result = Result("Length");
    QCOMPARE(result->text(), QStringLiteral("3.28083989501312"));
    QVERIFY(!result->isReadOnly());
    result->setFocus(Qt::TabFocusReason);
    QTest::keyClick(result, Qt::Key_End);
    QTest::keyClicks(result, QStringLiteral("x7-."));
    QCOMPARE(result->text(), QStringLiteral("3.28083989501312"));
    QTest::keyClick(result, Qt::Key_Backspace);
    QCOMPARE(result->text(), QStringLiteral("3.2808398950131"));
    // The next conversion of the category writes over what was edited.
    Type(Entry("Length"), QStringLiteral("2"));
    QCOMPARE(result->text(), QStringLiteral("6.56167979002625"));
}

// A lone "-" stays in the entry but cannot be read, so only that group's result empties. The Mass
// result for 1 kg stays.
void FormGeneralConverterTest::unreadableEntryEmptiesOnlyItsResult() {
    QVERIFY(Open());
    Choose("Mass", kKilograms, kPounds);
    Type(Entry("Mass"), QStringLiteral("1"));
    Choose("Temperature", kCelcius, kFahrenheit);
    Type(Entry("Temperature"), QStringLiteral("5"));
    QCOMPARE(Result("Temperature")->text(), QStringLiteral("41"));
    Type(Entry("Temperature"), QStringLiteral("-"));
    QCOMPARE(Entry("Temperature")->text(), QStringLiteral("-"));
    QVERIFY(Result("Temperature")->text().isEmpty());
    QCOMPARE(Result("Mass")->text(), QStringLiteral("2.20462262184878"));
}

// Ctrl+Delete in one entry empties every entry and every result, in all eight groups.
void FormGeneralConverterTest::clearAllFieldsEmptiesEveryResult() {
    QVERIFY(Open());
    Choose("Volume", kLiters, kGallons);
    Type(Entry("Volume"), QStringLiteral("10"));
    Type(Entry("Speed"), QStringLiteral("3"));
    QVERIFY(!Result("Volume")->text().isEmpty());
    QTest::keyClick(Entry("Speed"), Qt::Key_Delete, Qt::ControlModifier);
    for (const char* group : kGroups) {
        QVERIFY2(Entry(group)->text().isEmpty(), group);
        QVERIFY2(Result(group)->text().isEmpty(), group);
    }
}

// At close, group g (its index in kGroups) stores its From and To positions in ConverterI[2g+1]
// and ConverterI[2g+2], and its entry value in ConverterF[g+1]. Mass is 1, 2 and 1; Temperature is
// 7, 8 and 4; Light is 15 and 16. After reopening, 2.5 kg shows 5.51155655462194 lb and -4 °F
// shows -20 °C.
void FormGeneralConverterTest::inputsSurviveCloseAndReopen() {
    QVERIFY(Open());
    Choose("Mass", kKilograms, kPounds);
    Type(Entry("Mass"), QStringLiteral("2.5"));
    Choose("Volume", kLiters, kGallons);
    Type(Entry("Volume"), QStringLiteral("0"));
    Choose("Temperature", kFahrenheit, kCelcius);
    Type(Entry("Temperature"), QStringLiteral("-4"));
    Choose("Light", 6, 3);
    QVERIFY(window_->close());

    const engine::TQxSetupData& setup = main_->SetupData();
    QCOMPARE(setup.ConverterI[1], kKilograms);
    QCOMPARE(setup.ConverterI[2], kPounds);
    QCOMPARE(setup.ConverterI[7], kFahrenheit);
    QCOMPARE(setup.ConverterI[8], kCelcius);
    QCOMPARE(setup.ConverterI[15], 6);
    QCOMPARE(setup.ConverterI[16], 3);
    QCOMPARE(setup.ConverterF[1], 2.5);
    QCOMPARE(setup.ConverterF[2], 0.0);
    QCOMPARE(setup.ConverterF[4], -4.0);

    QVERIFY(Open());
    QCOMPARE(List("Mass", "To")->currentIndex(), kPounds);
    QCOMPARE(Entry("Mass")->value(), 2.5);
    QCOMPARE(Result("Mass")->text(), QStringLiteral("5.51155655462194"));
    // A stored 0 reopens empty, so its result is empty too.
    QVERIFY(Entry("Volume")->text().isEmpty());
    QVERIFY(Result("Volume")->text().isEmpty());
    QCOMPARE(Entry("Temperature")->text(), QStringLiteral("-4"));
    QCOMPARE(Result("Temperature")->text(), QStringLiteral("-20"));
    QCOMPARE(List("Light", "From")->currentText(), QStringLiteral("sb"));
}

// Stored index 9 is past the last Mass unit, so From has no selection and the result stays empty
// even after typing. Choosing kilograms then shows 2 kg as 4.40924524369755 lb.
void FormGeneralConverterTest::storedIndexBeyondTheListLeavesNoSelection() {
    main_->SetupData().ConverterI[1] = 9;  // Mass has nine units, 0 to 8
    main_->SetupData().ConverterI[2] = kPounds;
    main_->SetupData().ConverterF[1] = 1;
    QVERIFY(Open());
    QCOMPARE(List("Mass", "From")->currentIndex(), -1);
    QVERIFY(Result("Mass")->text().isEmpty());
    Type(Entry("Mass"), QStringLiteral("2"));
    QVERIFY(Result("Mass")->text().isEmpty());
    List("Mass", "From")->setCurrentIndex(kKilograms);
    QCOMPARE(Result("Mass")->text(), QStringLiteral("4.40924524369755"));
}

// With the stored slots set to precision 6, digit 5 and format 2, the window is expected to show
// Precision 6, Digit 3 and Fixed, and to write 3 back into slot 22. 1 kg then shows as "1.000" and
// converts to "2.205".
void FormGeneralConverterTest::storedFormatIsUsedWhenTheShellHasOne() {
    // The shell read SetupI[1] = 7 at start; the converter's own slots then win.
    main_->State().Precision = 7;
    main_->State().Digit = -1;
    engine::TQxSetupData& setup = main_->SetupData();
    setup.ConverterI[21] = 6;
    setup.ConverterI[22] = 5;
    setup.ConverterI[23] = 2;
    setup.ConverterI[1] = kKilograms;
    setup.ConverterI[2] = kPounds;
    setup.ConverterF[1] = 1;
    QVERIFY(Open());
    QCOMPARE(Status("StatusPanelPrecision"), QStringLiteral("Precision: 6"));
    QCOMPARE(Status("StatusPanelDigit"), QStringLiteral("Digit: 3"));
    QCOMPARE(Status("StatusPanelFormat"), QStringLiteral("Format: Fixed"));
    QCOMPARE(setup.ConverterI[22], 3);
    QVERIFY(Find<QAction>(QStringLiteral("FormatFixed"))->isChecked());
    QCOMPARE(Entry("Mass")->text(), QStringLiteral("1.000"));
    QCOMPARE(Result("Mass")->text(), QStringLiteral("2.205"));
}

// At 0 digits the mass entry shows 2.5 as "3" once it loses focus, but its value stays 2.5. The
// result is unchanged, and after Digit2 the entry shows "2.50". The empty Temperature entry stays
// empty.
void FormGeneralConverterTest::displayDigitsRoundTheEntriesNotTheirValue() {
    QVERIFY(Open());
    Choose("Mass", kKilograms, kPounds);
    Type(Entry("Mass"), QStringLiteral("2.5"));
    Type(Entry("Time"), QStringLiteral("1"));  // the mass entry loses the focus
    QCOMPARE(Entry("Mass")->text(), QStringLiteral("3"));
    QCOMPARE(Result("Mass")->text(), QStringLiteral("5.51155655462194"));
    Trigger("Digit2");
    QCOMPARE(Status("StatusPanelDigit"), QStringLiteral("Digit: 2"));
    QCOMPARE(Entry("Mass")->text(), QStringLiteral("2.50"));
    QCOMPARE(Entry("Temperature")->text(), QString());
    QCOMPARE(Result("Mass")->text(), QStringLiteral("5.51155655462194"));
}

// PATH points at an empty temporary folder, so the window has no Calculator1 action. After an
// executable named galculator is written there, DesktopCalculator::Find returns its path, and the
// reopened window shows a "Calculator..." action in its menu bar. PATH is restored in cleanup.
void FormGeneralConverterTest::calculatorEntryFollowsTheDesktop() {
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    qputenv("PATH", QFile::encodeName(bin.path()));
    QVERIFY(Open());
    QVERIFY(window_->findChild<QAction*>(QStringLiteral("Calculator1")) == nullptr);
    QVERIFY(window_->close());

    QFile program(bin.path() + QStringLiteral("/galculator"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nexit 0\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(gui::DesktopCalculator::Find(), program.fileName());
    QVERIFY(Open());
    auto* calculator = window_->findChild<QAction*>(QStringLiteral("Calculator1"));
    QVERIFY(calculator);
    QCOMPARE(calculator->text(), QStringLiteral("Calculator..."));
    QVERIFY(window_->menuBar()->actions().contains(calculator));
}

void FormGeneralConverterTest::everyFigureShowsWhole_data() {
    QTest::addColumn<QString>("format");  // the "Format" menu's entries
    QTest::addColumn<QString>("precision");
    QTest::addColumn<QString>("digit");
    QTest::addColumn<QString>("entry");
    // Twenty characters, the most an entry takes, every digit different.
    QTest::newRow("fixed, ten decimals, fifteen digits and a sign") << "FormatFixed"
                                                                    << "Precision15"
                                                                    << "Digit10"
                                                                    << "-987654321098765";
    // Twenty digits, the most an entry takes, written as a whole number.
    QTest::newRow("fixed, twenty digits") << "FormatFixed"
                                          << "Precision15"
                                          << "Digit10"
                                          << "98765432109876543210";
    QTest::newRow("exponent, four exponent digits") << "FormatExponent"
                                                    << "Precision15"
                                                    << "Digit4"
                                                    << "-9876543210987654321";
    QTest::newRow("normal, the smallest value") << "FormatNormal"
                                                << "Precision15"
                                                << "Digit4"
                                                << "0.000000000000000001";
}

void FormGeneralConverterTest::everyFigureShowsWhole() {
    QFETCH(QString, format);
    QFETCH(QString, precision);
    QFETCH(QString, digit);
    QFETCH(QString, entry);
    QVERIFY(Open());
    Trigger(qPrintable(format));
    Trigger(qPrintable(precision));
    Trigger(qPrintable(digit));
    for (const char* group : kGroups) {
        // At twenty characters one more is not taken.
        Type(Entry(group), entry.size() == 20 ? entry + QStringLiteral("9") : entry);
        QCOMPARE(Entry(group)->text(), entry);
    }
    // In every group the pair of units whose result is the widest text; each entry then shows
    // its value with the chosen decimals.
    Find(QStringLiteral("EditMassResult"))->setFocus();
    for (const char* group : kGroups) {
        QComboBox* from = List(group, "From");
        QComboBox* to = List(group, "To");
        const QFontMetrics metrics = Result(group)->fontMetrics();
        // Tries every From/To pair and keeps the one whose result text is widest in pixels. The
        // strict > keeps the first pair found among equal widths, and the std::tie assignment sets
        // all three values at once.
        int widest = -1, widestFrom = 0, widestTo = 0;
        for (int f = 0; f < from->count(); ++f) {
            for (int t = 0; t < to->count(); ++t) {
                Choose(group, f, t);
                QVERIFY2(!Result(group)->text().isEmpty(), group);
                const int width = metrics.horizontalAdvance(Result(group)->text());
                if (width > widest) std::tie(widest, widestFrom, widestTo) = std::tie(width, f, t);
            }
        }
        Choose(group, widestFrom, widestTo);
    }
    const QStringList cut = CutTexts(*window_);
    // CutTexts is expected to return nothing; if it does return texts, they are printed, one per
    // line, with the failure.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    SaveScreenshot(QStringLiteral("converter ") + QString::fromLatin1(QTest::currentDataTag()));
    // What the window wrote into the entries is whole, not cut at the typing limit.
    for (const char* group : {"Mass", "Length"}) {
        gui::DecimalEdit* box = Entry(group);
        // Each entry's text must equal textFor applied to its own value, so the shown text is the
        // full formatted value and not one cut at the typing limit.
        QCOMPARE(box->text(), box->textFor(box->value()));
    }
}

// QTEST_MAIN supplies main, which creates the application and runs the slots. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FormGeneralConverterTest)
#include "form_general_converter_test.moc"
