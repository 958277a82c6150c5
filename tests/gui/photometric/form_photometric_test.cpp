/*
 * Tests the photometric calculator window, opened through the module registry of a fresh main
 * window. init writes a three-fixture table and a three-manufacturer table into a temporary data
 * folder, registers the modules and clears the calculator's shared values. The helpers drive the
 * window with real key presses and mouse clicks, so each keystroke goes through the same
 * recalculation a user would trigger. The tests cover layout, target and choice selection,
 * computed results and the warning label, and copying fixture values into fields. They also cover
 * manufacturer filtering and sorting, saving to the setup record's slots on close, and recovery
 * from a missing drawing. One test uses the full library shipped beside the program when it
 * exists.
 */
#include "gui/photometric/form_photometric.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <memory>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "gui/modules/module_catalog.h"
#include "gui/photometric/clickable_label.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"

using namespace quillux;
using namespace quillux::testing;
using gui::ModuleId;
using gui::TFormMain;
using gui::TFormPhotometric;

namespace {

// Target selector positions.
enum Target { kH = 0, kV, kD, kF, kC, kK, kX, kY, kFc, kCd, kMf };

// Fixtures in name order: Alpha Beam (Clay Paky), Beta Wash (Martin), Gamma Spot (Clay Paky).
const char* const kFixtures =
    "\"FixtureName\",\"Manufacturer\",\"BeamMin\",\"BeamMax\",\"CandelaMin\",\"CandelaMax\","
    "\"Lumens\",\"LumensMin\",\r\n"
    "\"Gamma Spot\",\"Clay Paky\",\"12\",\"36\",\"4000\",\"25000\",\"18000\",\"9000\",\r\n"
    "\"Beta Wash\",\"Martin\",\"10\",\"60\",\"1500\",\"9000\",\"26000\",\"2000\",\r\n"
    "\"Alpha Beam\",\"Clay Paky\",\"2.5\",\"4\",\"80000\",\"1200000\",\"12000\",,\r\n";
// Three manufacturers, unsorted; the third has no fixture in kFixtures, and the filter list is
// expected to show them in name order.
const char* const kManufacturers =
    "\"Manufacturer\",\r\n\"Martin\",\r\n\"Clay Paky\",\r\n\"ETC\",\r\n";

// QVERIFY returns from this helper only: a failed open marks the test failed, but init goes on to
// build the main window. The bytes go out exactly as given, and the QFile destructor closes the
// file.
void WriteFile(const QString& path, const char* text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

class FormPhotometricTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowAsDesigned();
    void layoutPerChoice_data();
    void layoutPerChoice();
    void targetChangeCarriesTheRememberedValues();
    void lettersAndMenuChooseTheTarget();
    void candelaClicksFillFieldA();
    void beamClickShowsOnlyWhereAnFieldTakesIt();
    void clearAllFields();
    void resultsKeepTheirSign_data();
    void resultsKeepTheirSign();
    void longValuesAreShownWhole();
    void fixturePanelFollowsTheList();
    void sortingKeepsTheFilter();
    void filterListIsRebuiltBeforeEachDropDown();
    void closeAndReopenRestoreEverything();
    void outOfRangeSlotsSelectNothing();
    void missingDrawingIsReportedAndTriedAgain();
    void windowClosedUnloadedKeepsItsSlots();
    void shippedLibraryScrollsAndFilters();
    void everyFigureShownWhole_data();
    void everyFigureShownWhole();

private:
    TFormPhotometric* Open();
    // Defaults to QLineEdit because most lookups are edit fields. A missing control or a wrong
    // type gives null after a warning that names it. Callers such as Text use the result directly.
    template <typename T = QLineEdit>
    T* Find(const char* name) {
        T* found = window_->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) qWarning("no control %s", name);
        return found;
    }
    QString Text(const char* name) { return Find(name)->text(); }
    // Ctrl+A selects the whole text and Backspace erases it, so the field is empty before the new
    // text is typed key by key. The window recalculates after each key, and later tests rely on
    // the states in between.
    void Type(const char* name, const QString& text) {
        QLineEdit* box = Find(name);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    void ClickLabel(const char* name) {
        QLabel* label = Find<QLabel>(name);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    // Picks an item of a closed drop-down list with the keyboard, as a user does.
    void Pick(const char* list, int position) {
        auto* box = Find<QComboBox>(list);
        box->setFocus(Qt::TabFocusReason);
        // Home puts the list at its first item, then each Down moves one place. The check fails
        // when the list has fewer items than position + 1.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < position; ++i) QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex(), position);
    }
    // The target comes first because choosing a target resets the choice list to its first entry,
    // which would undo an earlier choice.
    void Calculate(int target, int choice) {
        Pick("PhotoDropBox1", target);
        Pick("CBKnowing", choice);
    }
    // Clicks the centre of column 0 of that row. The check holds only while view rows and table
    // rows match, that is, when the table's current row follows the clicked row.
    void ClickRow(int row) {
        auto* list = Find<QTableView>("PhotoDBLookupListBox1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
        QCOMPARE(Fixtures().CurrentRow(), row);
    }
    // Drops the manufacturer filter list down and picks `name` from it with the keyboard.
    void ChooseFilter(const QString& name) {
        auto* filter = Find<QComboBox>("ComboBoxManufacturerFilter");
        filter->setFocus(Qt::TabFocusReason);
        // Alt+Down opens the popup. QTRY_VERIFY waits until it is visible, because it appears
        // through the event loop.
        QTest::keyClick(filter, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(filter->view()->isVisible());
        const int row = filter->findText(name);
        QVERIFY(row >= 0);
        // Marks the row in the popup view and then presses Return, so the choice is committed as a
        // keyboard pick rather than set through the API.
        filter->view()->setCurrentIndex(filter->model()->index(row, 0));
        QTest::keyClick(filter->view(), Qt::Key_Return);
        QTRY_VERIFY(!filter->view()->isVisible());
        QCOMPARE(filter->currentText(), name);
        // The chosen manufacturer is written straight into string slot 1 of the setup record,
        // without waiting for the window to close.
        QCOMPARE(main_->SetupData().PhotometricS[1].Get(), name.toStdString());
    }
    // isVisible is true only when the control and all its parents are shown, so a hidden field
    // inside the shown window reads false.
    bool Shown(const char* name) { return Find<QWidget>(name)->isVisible(); }
    // The merged fixture table that the lookup list shows; its current row and sort and filter
    // state are checked against the view.
    engine::Table& Fixtures() { return main_->Tables().TableFixtureMerge(); }

    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Not owned: the registry opens the window and owns it.
    TFormPhotometric* window_ = nullptr;
};

void FormPhotometricTest::init() {
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // Both files are in place before TFormMain is built, so the main window starts with exactly
    // these fixtures and manufacturers.
    WriteFile(folder_->DataPath() + QStringLiteral("DataFixture.dbd"), kFixtures);
    WriteFile(folder_->DataPath() + QStringLiteral("DataManufacturer.dbd"), kManufacturers);
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
    // The values are module-wide: every test starts from the setup record alone.
    TFormPhotometric::Calculator().ClearAll();
}

void FormPhotometricTest::cleanup() {
    window_ = nullptr;
    // Windows closed during the test go before the tables they show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The main window goes before the dialogs and folder it was built on.
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormPhotometric* FormPhotometricTest::Open() {
    // qobject_cast gives null when the registry returns nothing or a window of another class.
    window_ = qobject_cast<TFormPhotometric*>(main_->Modules().Open(ModuleId::Photometric));
    if (window_ != nullptr) {
        window_->activateWindow();
        // Shortcuts and keyboard focus reach only the active window, so a window that never became
        // active gives null and fails QVERIFY(Open()), even though window_ is already set.
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

void FormPhotometricTest::windowAsDesigned() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Photometric"));
    // Sizes and positions below are exact pixels; any change to the form's layout must update
    // these numbers.
    QCOMPARE(window_->centralWidget()->size(), QSize(620, 306));
    QVERIFY(!Find<QLabel>("PhotoImage1")->pixmap().isNull());

    const struct {
        const char* name;
        QPoint at;
        const char* text;
    } letters[] = {{"PhotoStaticTextH", {90, 20}, "H"},   {"PhotoStaticTextC", {88, 44}, "C"},
                   {"PhotoStaticTextK", {127, 86}, "K"},  {"PhotoStaticTextF", {74, 88}, "F"},
                   {"PhotoStaticTextV", {12, 77}, " V"},  {"PhotoStaticTextX", {11, 157}, " X"},
                   {"PhotoStaticTextY", {43, 181}, " Y"}, {"PhotoStaticTextD", {154, 132}, "D"}};
    // Each target letter sits at a fixed spot on the drawing in navy (0, 0, 128), and the leading
    // space of " V", " X" and " Y" is part of the text.
    for (const auto& letter : letters) {
        auto* label = Find<gui::ClickableLabel>(letter.name);
        QCOMPARE(label->pos(), letter.at);
        QCOMPARE(label->text(), QString::fromLatin1(letter.text));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    }
    // Red while the mouse is over a letter.
    auto* h = Find<gui::ClickableLabel>("PhotoStaticTextH");
    // The hover state arrives through mouse events, so it is waited for before its red colour and
    // hand cursor are checked.
    QTest::mouseMove(h, h->rect().center());
    QTRY_VERIFY(h->isHovered());
    QCOMPARE(h->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(h->cursor().shape(), Qt::PointingHandCursor);

    QCOMPARE(Find<QGroupBox>("GroupBox1")->title(), QStringLiteral("Calculate..."));
    QCOMPARE(Find<QGroupBox>("GroupBox1")->geometry(), QRect(0, 197, 620, 109));
    auto* targets = Find<QComboBox>("PhotoDropBox1");
    QCOMPARE(targets->count(), 11);
    QCOMPARE(targets->itemText(8), QStringLiteral("Fc:  FootCandle  or Lx: Lux "));
    QCOMPARE(targets->currentIndex(), kH);  // a fresh record: H from "D and V"
    QCOMPARE(Find<QComboBox>("CBKnowing")->currentText(), QStringLiteral("D and V"));
    QCOMPARE(Find("EditEnterValueA")->geometry(), QRect(340, 26, 56, 20));
    QCOMPARE(Find("EditResultA")->geometry(), QRect(440, 26, 121, 20));
    QCOMPARE(Find<QLabel>("LabelWarning")->text(), QStringLiteral("Invalide Entry!!!"));
    auto* list = Find<QTableView>("PhotoDBLookupListBox1");
    QCOMPARE(list->geometry().topLeft(), QPoint(225, 27));
    QCOMPARE(list->width(), 213);
    // The list's viewport is exactly twelve default rows high.
    QCOMPARE(list->viewport()->height(), 12 * list->verticalHeader()->defaultSectionSize());
    QCOMPARE(Find<QCheckBox>("CheckBoxManufacturerFilter")->text(),
             QStringLiteral("Manufacturer Filtering"));

    // The "Calculate..." menu: the eleven targets with Ctrl+Alt shortcuts.
    QMenu* calculate = window_->menuBar()->findChild<QMenu*>(QStringLiteral("Calculate1"));
    QVERIFY(calculate);
    // The actions follow the Target order, so entry 9 is kCd.
    QCOMPARE(calculate->actions().size(), 11);
    QCOMPARE(calculate->actions().at(9)->text(), QStringLiteral("Cd:  Candlepower"));
    QCOMPARE(calculate->actions().at(9)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    QCOMPARE(Find<QAction>("ClearAllFields1")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Del")));
    QCOMPARE(Find<QAction>("Exit1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F12")));
}

// choice is a position in CBKnowing for that target. The length of fields sets how many of the A,
// B and C fields and labels are shown, and results holds one or two result labels. Formula and
// label texts are compared character for character.
void FormPhotometricTest::layoutPerChoice_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("fields");   // visible field labels A, B, C
    QTest::addColumn<QStringList>("results");  // visible result labels A, B
    QTest::newRow("H from D and V") << int(kH) << 0 << "H = SQRT( (D * D) - (V * V) )"
                                    << QStringList{"D:", "V:"} << QStringList{"H="};
    QTest::newRow("V from K and H")
        << int(kV) << 4 << "V = H / TAN(K)" << QStringList{"H:", "K:"} << QStringList{"V="};
    QTest::newRow("D from X and Mf")
        << int(kD) << 1 << "D= X / Mf" << QStringList{"X:", "Mf:"} << QStringList{"D="};
    QTest::newRow("D from Cd and Fc")
        << int(kD) << 7 << "D = SQRT(Cd / Fc)" << QStringList{"Cd:", "Fc:"} << QStringList{"D="};
    QTest::newRow("F from Mf") << int(kF) << 0 << "2 * ATAN(Mf / 2)" << QStringList{"Mf:"}
                               << QStringList{"F="};
    QTest::newRow("C from K") << int(kC) << 3 << "C = 90 - K" << QStringList{"K:"}
                              << QStringList{"C="};
    QTest::newRow("K from D and H")
        << int(kK) << 2 << "K = ASIN(H / D))" << QStringList{"H:", "D:"} << QStringList{"K="};
    QTest::newRow("Y from V, F and K") << int(kY) << 0 << "Y = V * ( TAN(K + F/2) - TAN(K - F/2) )"
                                       << QStringList{"V:", "F:", "K"} << QStringList{"Y="};
    QTest::newRow("Fc from metres")
        << int(kFc) << 1 << "Fc = Cd / (D * D)" << QStringList{"D(meter):", "Cd:"}
        << QStringList{"Fc=", "Lux="};
    QTest::newRow("Fc from lux") << int(kFc) << 2 << "lux / 10.8" << QStringList{"Lux:"}
                                 << QStringList{"Fc="};
    QTest::newRow("lux from Fc") << int(kFc) << 3 << "footcandles * 10.8" << QStringList{"Fc:"}
                                 << QStringList{"Lux="};
    QTest::newRow("Cd from feet") << int(kCd) << 0 << "Cd = Fc * (D * D) \"D in feet\""
                                  << QStringList{"D(feet):", "Fc:"} << QStringList{"Cd="};
    QTest::newRow("Mf from X and D")
        << int(kMf) << 1 << "Mf = X / D" << QStringList{"X:", "D:"} << QStringList{"Mf="};
}

void FormPhotometricTest::layoutPerChoice() {
    QFETCH(int, target);
    QFETCH(int, choice);
    QFETCH(QString, formula);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, results);
    QVERIFY(Open());
    Calculate(target, choice);
    QCOMPARE(Find<QLabel>("LabelFormula")->text(), formula);
    const char* fieldNames[] = {"EditEnterValueA", "EditEnterValueB", "EditEnterValueC"};
    const char* labelNames[] = {"LabelValueA", "LabelValueB", "LabelValueC"};
    for (int i = 0; i < 3; ++i) {
        // The edit field and its label show together, and only up to as many as the choice takes.
        QCOMPARE(Shown(fieldNames[i]), i < fields.size());
        QCOMPARE(Shown(labelNames[i]), i < fields.size());
        if (i < fields.size()) QCOMPARE(Find<QLabel>(labelNames[i])->text(), fields[i]);
    }
    // Result A is shown for every choice; result B only when the row lists two results.
    QCOMPARE(Find<QLabel>("LabelResultA")->text(), results[0]);
    QVERIFY(Shown("EditResultA"));
    QCOMPARE(Shown("EditResultB"), results.size() == 2);
    QCOMPARE(Shown("LabelResultB"), results.size() == 2);
    if (results.size() == 2) QCOMPARE(Find<QLabel>("LabelResultB")->text(), results[1]);
}

void FormPhotometricTest::targetChangeCarriesTheRememberedValues() {
    QVERIFY(Open());
    Calculate(kH, 0);
    Type("EditEnterValueA", QStringLiteral("10"));
    Type("EditEnterValueB", QStringLiteral("6"));
    // With D = 10 and V = 6: SQRT(100 - 36) = 8.
    QCOMPARE(Text("EditResultA"), QStringLiteral("8"));

    // A new target starts at its first choice with the fields of the remembered values.
    Pick("PhotoDropBox1", kK);
    // Picking a new target resets the choice to position 0, and the fields are filled from the
    // remembered values, here H = 8 just computed and V = 6.
    QCOMPARE(Find<QComboBox>("CBKnowing")->currentIndex(), 0);
    QCOMPARE(Find<QLabel>("LabelValueA")->text(), QStringLiteral("H:"));
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("8"));
    QCOMPARE(Text("EditEnterValueB"), QStringLiteral("6"));
    Pick("CBKnowing", 1);  // "D and V"
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("10"));
    QCOMPARE(Text("EditEnterValueB"), QStringLiteral("6"));
    // The remembered D = 10 and V = 6 come back into the fields. 53.13 is the angle whose cosine
    // is 6 / 10, in degrees.
    QCOMPARE(Text("EditResultA"), QStringLiteral("53.13"));
    QVERIFY(!Shown("LabelWarning"));

    // A fault shows the notice and 0; the next good key hides it again.
    Type("EditEnterValueB", QStringLiteral("12"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("0"));
    QVERIFY(Shown("LabelWarning"));
    // Backspace leaves V = 1, and 84.26 is the angle whose cosine is 1 / 10; the recalculation on
    // this one key also hides the warning.
    QTest::keyClick(Find("EditEnterValueB"), Qt::Key_Backspace);
    QCOMPARE(Text("EditResultA"), QStringLiteral("84.26"));
    QVERIFY(!Shown("LabelWarning"));
}

void FormPhotometricTest::lettersAndMenuChooseTheTarget() {
    QVERIFY(Open());
    const struct {
        const char* letter;
        int target;
    } letters[] = {{"PhotoStaticTextV", kV}, {"PhotoStaticTextD", kD}, {"PhotoStaticTextF", kF},
                   {"PhotoStaticTextC", kC}, {"PhotoStaticTextK", kK}, {"PhotoStaticTextX", kX},
                   {"PhotoStaticTextY", kY}, {"PhotoStaticTextH", kH}};
    for (const auto& letter : letters) {
        // Moving off choice 0 first, where the target has a second choice, makes the check that a
        // letter click resets the choice meaningful.
        Pick("CBKnowing", 1 < Find<QComboBox>("CBKnowing")->count() ? 1 : 0);
        ClickLabel(letter.letter);
        QCOMPARE(Find<QComboBox>("PhotoDropBox1")->currentIndex(), letter.target);
        QCOMPARE(Find<QComboBox>("CBKnowing")->currentIndex(), 0);
    }
    const struct {
        Qt::Key key;
        int target;
        const char* result;
    } keys[] = {{Qt::Key_L, kFc, "Fc="},
                {Qt::Key_P, kCd, "Cd="},
                {Qt::Key_M, kMf, "Mf="},
                {Qt::Key_Y, kY, "Y="},
                {Qt::Key_H, kH, "H="}};
    for (const auto& key : keys) {
        // The Ctrl+Alt shortcuts are sent to an edit field and still reach the window's menu
        // actions, because the window is active. The result label shows the target the shortcut
        // chose.
        QTest::keyClick(Find("EditEnterValueA"), key.key, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(Find<QComboBox>("PhotoDropBox1")->currentIndex(), key.target);
        QCOMPARE(Find<QLabel>("LabelResultA")->text(), QString::fromLatin1(key.result));
    }
    // "Mf" from F = 90 through the menu's target and the keyboard.
    QTest::keyClick(Find("EditEnterValueA"), Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
    Type("EditEnterValueA", QStringLiteral("90"));
    // 2 * TAN(90 / 2) = 2 * TAN 45° = 2.
    QCOMPARE(Text("EditResultA"), QStringLiteral("2"));
}

void FormPhotometricTest::candelaClicksFillFieldA() {
    QVERIFY(Open());
    // Row 2 in name order is Gamma Spot. DBText1 shows its minimum candela and PhotoDBTextCandela
    // its maximum.
    ClickRow(2);  // Gamma Spot, 4000 to 25000 Cd
    QCOMPARE(Find<QLabel>("DBText1")->text(), QStringLiteral("4000 Cd"));
    QCOMPARE(Find<QLabel>("PhotoDBTextCandela")->text(), QStringLiteral("25000 Cd"));
    // Ctrl+Alt+D selects the D target, so choice 7 below belongs to D.
    QTest::keyClick(Find("EditEnterValueA"), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    Pick("CBKnowing", 7);  // "Cd and Fc"
    Type("EditEnterValueB", QStringLiteral("10"));

    ClickLabel("DBText1");
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("4000"));
    // D = SQRT(4000 / 10) = 20; after the next click, SQRT(25000 / 10) = 50.
    QCOMPARE(Text("EditResultA"), QStringLiteral("20"));
    ClickLabel("PhotoDBTextCandela");
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("25000"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("50"));
    // A clicked value is also stored in the calculator's remembered values, not only typed into
    // the field.
    QCOMPARE(TFormPhotometric::Calculator().Remembered().Ph_Cd, 25000.0);
    // The clickable values show a hand and turn red under the mouse; the lumens do not.
    auto* candela = Find<gui::ClickableLabel>("PhotoDBTextCandela");
    QTest::mouseMove(candela, candela->rect().center());
    QTRY_VERIFY(candela->isHovered());
    QCOMPARE(candela->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(candela->cursor().shape(), Qt::PointingHandCursor);
    // The lumens label is a plain QLabel, so it cannot be clicked into a field.
    QVERIFY(qobject_cast<gui::ClickableLabel*>(Find<QLabel>("ESBDBLabel1")) == nullptr);
}

void FormPhotometricTest::beamClickShowsOnlyWhereAnFieldTakesIt() {
    QVERIFY(Open());
    ClickRow(2);  // Gamma Spot, beam 12° to 36°
    Calculate(kH, 0);
    Type("EditEnterValueA", QStringLiteral("10"));
    Type("EditEnterValueB", QStringLiteral("6"));
    // H from D and V takes no beam angle, so the fields and result stay as they are. The clicked
    // 36° is still remembered as F and used by the next target that takes it.
    ClickLabel("PhotoDBTextBeamMax");
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("10"));
    QCOMPARE(Text("EditEnterValueB"), QStringLiteral("6"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("8"));
    QCOMPARE(TFormPhotometric::Calculator().Remembered().Ph_F, 36.0);

    // The X letter selects target X at its first choice, "D and F", and field B takes the
    // remembered F = 36.
    ClickLabel("PhotoStaticTextX");  // X from "D and F"
    QCOMPARE(Find<QComboBox>("CBKnowing")->currentText(), QStringLiteral("D and F"));
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("10"));
    QCOMPARE(Text("EditEnterValueB"), QStringLiteral("36"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("6.5"));  // 10 × 2 tan 18°
    ClickLabel("PhotoDBTextBeamMin");
    QCOMPARE(Text("EditEnterValueB"), QStringLiteral("12"));
    // 10 × 2 tan 6° = 2.102…, shown as 2.1.
    QCOMPARE(Text("EditResultA"), QStringLiteral("2.1"));

    // The magnification factor: 2 tan 6° = 0.2102…, shown short, computed exactly.
    Pick("CBKnowing", 1);  // "D and Mf"
    ClickLabel("PhotoDBTextMfMin");
    // The label drops the leading zero, while the field shows it.
    QCOMPARE(Find<QLabel>("PhotoDBTextMfMin")->text(), QStringLiteral(".21"));
    QCOMPARE(Text("EditEnterValueB"), QStringLiteral("0.21"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("2.1"));
}

void FormPhotometricTest::clearAllFields() {
    QVERIFY(Open());
    Calculate(kH, 0);
    Type("EditEnterValueA", QStringLiteral("10"));
    Type("EditEnterValueB", QStringLiteral("6"));
    // Ctrl+Del reaches the ClearAllFields1 action from inside a field.
    QTest::keyClick(Find("EditEnterValueB"), Qt::Key_Delete, Qt::ControlModifier);
    for (const char* field : {"EditEnterValueA", "EditEnterValueB", "EditEnterValueC"})
        QCOMPARE(Text(field), QStringLiteral("0"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("0"));
    QVERIFY(!Shown("LabelWarning"));
    const engine::PhotometricRememberedValues& remembered =
        TFormPhotometric::Calculator().Remembered();
    // Every remembered quantity, not just the visible fields, goes back to 0.
    for (int i = 0; i < engine::kPhotometricQuantityCount; ++i)
        QCOMPARE(remembered[static_cast<engine::PhotometricQuantity>(i)], 0.0);

    Calculate(kD, 0);  // X and F, both 0: a division by zero
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("0"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("0"));
    QVERIFY(Shown("LabelWarning"));
}

// The result column is the exact text of result A. "-5" is 10 × cos 120°. The huge rows scale with
// the double-precision tangent of 90°, about 1.633E16: ten times it for V and D, twenty times it
// for X. For K, field A is H = 12 and field B is D = 10, so H / D = 1.2 is outside ASIN's range
// and the result is 0.
void FormPhotometricTest::resultsKeepTheirSign_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    QTest::newRow("H from D and C above 90") << int(kH) << 2 << "10"
                                             << "120"
                                             << "-5";
    QTest::newRow("H from V and C = 90 is tiny") << int(kH) << 1 << "10"
                                                 << "90"
                                                 << "0";
    QTest::newRow("V from H and C = 90 is huge") << int(kV) << 1 << "10"
                                                 << "90"
                                                 << "1.63312393531954E17";
    QTest::newRow("X from D and F = 180 is huge") << int(kX) << 0 << "10"
                                                  << "180"
                                                  << "3.26624787063907E17";
    QTest::newRow("D from H and C = 90 is huge") << int(kD) << 3 << "10"
                                                 << "90"
                                                 << "1.63312393531954E17";
    QTest::newRow("K from D and H above the throw") << int(kK) << 2 << "12"
                                                    << "10"
                                                    << "0";
}

void FormPhotometricTest::resultsKeepTheirSign() {
    QFETCH(int, target);
    QFETCH(int, choice);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, result);
    QVERIFY(Open());
    Calculate(target, choice);
    Type("EditEnterValueA", a);
    Type("EditEnterValueB", b);
    QCOMPARE(Text("EditResultA"), result);
}

void FormPhotometricTest::longValuesAreShownWhole() {
    QVERIFY(Open());
    Calculate(kC, 3);  // C from K = 30 remembers 60.0000025044782
    Type("EditEnterValueA", QStringLiteral("30"));
    // The field shows 60 although the remembered C has more digits.
    QCOMPARE(Text("EditResultA"), QStringLiteral("60"));
    // K from that C: the field shows what it has room for, the calculation takes it whole.
    Calculate(kK, 3);
    // Field A is filled from the remembered C and shows it short. K is worked out from the full
    // value.
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("60"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("30"));
    QVERIFY(std::abs(TFormPhotometric::Calculator().Remembered().Ph_K - 30) < 1e-9);
    // Once typed over, the field's text is the value.
    Type("EditEnterValueA", QStringLiteral("60"));
    // Typing "60" replaces the remembered full value with 60 itself, and K then moves away from 30
    // by the difference.
    QVERIFY(std::abs(TFormPhotometric::Calculator().Remembered().Ph_K - 30.0000025044782) < 1e-9);

    // A value with no room for its digits keeps as many as fit.
    Calculate(kV, 1);
    Type("EditEnterValueA", QStringLiteral("10"));
    Type("EditEnterValueB", QStringLiteral("90"));
    // V from H = 10 and C = 90 is about 1.633E17. Going to D from V and H puts that V into field
    // A, which cannot hold all its digits.
    Calculate(kD, 2);  // V and H: V is now 1.63E17
    const QString v = Text("EditEnterValueA");
    QVERIFY2(v.startsWith(QStringLiteral("1.6")) && v.endsWith(QStringLiteral("E17")),
             qPrintable(v));
    // The result keeps all fifteen significant digits, because the calculation takes the
    // remembered V whole, not the shortened field text.
    QCOMPARE(Text("EditResultA"), QStringLiteral("1.63312393531954E17"));
}

void FormPhotometricTest::fixturePanelFollowsTheList() {
    QVERIFY(Open());
    ClickRow(0);
    // Row 0 in name order is Alpha Beam.
    QCOMPARE(Find<QLabel>("PhotoDBTextFixtureName")->text(), QStringLiteral("Alpha Beam"));
    QCOMPARE(Find<QLabel>("PhotoDBTextmanufacturer")->text(), QStringLiteral("Clay Paky"));
    QCOMPARE(Find<QLabel>("PhotoDBTextBeamMin")->text(), QStringLiteral("2.5°"));
    // ESBDBLabel1 shows the Lumens column, PhotoDBTextLumens the LumensMin column. Alpha Beam's
    // LumensMin is empty, and the label stays empty rather than showing "0 lm".
    QCOMPARE(Find<QLabel>("ESBDBLabel1")->text(), QStringLiteral("12000 lm"));
    QCOMPARE(Find<QLabel>("PhotoDBTextLumens")->text(), QString());  // empty
    QCOMPARE(Find<QLabel>("PhotoDBTextCandela")->text(), QStringLiteral("1200000 Cd"));
    // A Down key in the list moves the table's current row too. Beta Wash's LumensMin of 2000 then
    // shows.
    QTest::keyClick(Find<QTableView>("PhotoDBLookupListBox1"), Qt::Key_Down);
    QCOMPARE(Find<QLabel>("PhotoDBTextFixtureName")->text(), QStringLiteral("Beta Wash"));
    QCOMPARE(Find<QLabel>("PhotoDBTextLumens")->text(), QStringLiteral("2000 lm"));
    QCOMPARE(Fixtures().CurrentRow(), 1);
    // A double click passes nothing on.
    auto* list = Find<QTableView>("PhotoDBLookupListBox1");
    const QPoint row = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    // Field A keeps the 0 it had, so the double click on a row copied no value in.
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("0"));
}

void FormPhotometricTest::sortingKeepsTheFilter() {
    QVERIFY(Open());
    auto* list = Find<QTableView>("PhotoDBLookupListBox1");
    ChooseFilter(QStringLiteral("Clay Paky"));
    // Choosing a manufacturer alone does not filter; the check box turns filtering on.
    QCOMPARE(list->model()->rowCount(), 3);  // not filtering yet
    auto* filtering = Find<QCheckBox>("CheckBoxManufacturerFilter");
    // The click at x = 6 lands on the check box's indicator. Integer slot 14 of the setup record
    // then stores 1, and the list narrows to the two fixtures of that manufacturer.
    QTest::mouseClick(filtering, Qt::LeftButton, {}, QPoint(6, filtering->height() / 2));
    QVERIFY(filtering->isChecked());
    QCOMPARE(main_->SetupData().PhotometricI[14], 1);
    QCOMPARE(list->model()->rowCount(), 2);

    // Clicking the manufacturer value sorts the table by that column and keeps the filter on.
    ClickLabel("PhotoDBTextmanufacturer");
    QVERIFY(Fixtures().Filtered());
    QCOMPARE(Fixtures().SortField(), Fixtures().FieldIndex("Manufacturer"));
    QCOMPARE(list->model()->rowCount(), 2);
    QTest::mouseClick(filtering, Qt::LeftButton, {}, QPoint(6, filtering->height() / 2));
    QCOMPARE(main_->SetupData().PhotometricI[14], 0);
    QCOMPARE(list->model()->rowCount(), 3);
    // Manufacturer order: the two Clay Paky fixtures, then Martin's.
    QCOMPARE(list->model()->index(2, 0).data().toString(), QStringLiteral("Beta Wash"));
    ClickLabel("PhotoDBTextFixtureName");
    // Clicking the name value sorts by name again, and filtering stays off.
    QCOMPARE(list->model()->index(2, 0).data().toString(), QStringLiteral("Gamma Spot"));
    QVERIFY(!Fixtures().Filtered());
}

void FormPhotometricTest::filterListIsRebuiltBeforeEachDropDown() {
    QVERIFY(Open());
    auto* filter = Find<QComboBox>("ComboBoxManufacturerFilter");
    // The drop-down list stays empty until it is first dropped down.
    QCOMPARE(filter->count(), 0);
    filter->setFocus(Qt::TabFocusReason);
    // The combo is editable, so typed text sits in it without choosing any item.
    QTest::keyClicks(filter, QStringLiteral("Mar"));
    // A user manufacturer of the same name is listed twice, as the merged table holds it.
    engine::Table& user = main_->Tables().TableManufacturerUser();
    user.Append();
    user.SetValue("Manufacturer", std::string("Martin"));
    user.Post();
    // The merged table is rebuilt here, before the drop-down, so the list that drops down must
    // show the new row.
    main_->RebuildManufacturerMerge();
    QTest::keyClick(filter, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(filter->view()->isVisible());
    QStringList items;
    for (int i = 0; i < filter->count(); ++i) items << filter->itemText(i);
    QCOMPARE(items, (QStringList{"Clay Paky", "ETC", "Martin", "Martin"}));
    QCOMPARE(filter->currentText(), QStringLiteral("Mar"));  // typing alone selects nothing
    filter->hidePopup();
    // Closing the popup without a pick leaves string slot 1 empty, despite the typed "Mar".
    QCOMPARE(main_->SetupData().PhotometricS[1].Get(), std::string());

    // Emptying the merged table leaves the next drop-down with no items, which proves the list is
    // read again on every drop-down rather than kept.
    main_->Tables().TableManufacturerMerge().Clear();
    QTest::keyClick(filter, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(filter->count(), 0);
    filter->hidePopup();
}

void FormPhotometricTest::closeAndReopenRestoreEverything() {
    QVERIFY(Open());
    Calculate(kK, 1);  // D and V
    Type("EditEnterValueA", QStringLiteral("10"));
    Type("EditEnterValueB", QStringLiteral("5"));
    // D = 10 and V = 5: the angle whose cosine is 5 / 10 is 60°.
    QCOMPARE(Text("EditResultA"), QStringLiteral("60"));
    ChooseFilter(QStringLiteral("Martin"));
    auto* filtering = Find<QCheckBox>("CheckBoxManufacturerFilter");
    QTest::mouseClick(filtering, Qt::LeftButton, {}, QPoint(6, filtering->height() / 2));
    QVERIFY(window_->close());

    const engine::TQxSetupData& setup = main_->SetupData();
    // Closing writes the window's state into the setup record: target in slot 13, choice in slot
    // 1, filtering in slot 14, D, V and K in float slots 3, 2 and 6, and the manufacturer in
    // string slot 1.
    QCOMPARE(setup.PhotometricI[13], int(kK));
    QCOMPARE(setup.PhotometricI[1], 1);
    QCOMPARE(setup.PhotometricI[14], 1);
    QCOMPARE(setup.PhotometricF[3], 10.0);                               // Ph_D
    QCOMPARE(setup.PhotometricF[2], 5.0);                                // Ph_V
    QVERIFY(std::abs(setup.PhotometricF[6] - 60.0000025044782) < 1e-9);  // Ph_K
    QCOMPARE(setup.PhotometricS[1].Get(), std::string("Martin"));

    // Another window switches the shared filter; reopening brings this window's back.
    main_->Tables().SetFilterManufacturer("Clay Paky");
    Fixtures().SetFiltered(false);
    // The shared table filter and the calculator values are changed or cleared here, so whatever
    // the reopened window shows must come from the setup record.
    TFormPhotometric::Calculator().ClearAll();
    QVERIFY(Open());
    QCOMPARE(Find<QComboBox>("PhotoDropBox1")->currentIndex(), int(kK));
    QCOMPARE(Find<QComboBox>("CBKnowing")->currentText(), QStringLiteral("D and V"));
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("10"));
    QCOMPARE(Text("EditEnterValueB"), QStringLiteral("5"));
    QCOMPARE(Text("EditResultA"), QStringLiteral("60"));
    QCOMPARE(Find<QComboBox>("ComboBoxManufacturerFilter")->currentText(),
             QStringLiteral("Martin"));
    // The reopened window is a new object, so the check box is looked up again.
    QVERIFY(filtering = Find<QCheckBox>("CheckBoxManufacturerFilter"));
    QVERIFY(filtering->isChecked());
    QCOMPARE(main_->Tables().FilterManufacturer(), std::string("Martin"));
    // Only the one fixture of the restored manufacturer is listed, and it becomes the current row.
    QCOMPARE(Find<QTableView>("PhotoDBLookupListBox1")->model()->rowCount(), 1);
    QCOMPARE(Find<QLabel>("PhotoDBTextFixtureName")->text(), QStringLiteral("Beta Wash"));
}

void FormPhotometricTest::outOfRangeSlotsSelectNothing() {
    // Target slot 13 is set beyond the eleven targets.
    main_->SetupData().PhotometricI[13] = 42;
    QVERIFY(Open());
    QCOMPARE(Find<QComboBox>("PhotoDropBox1")->currentIndex(), -1);
    QCOMPARE(Find<QComboBox>("CBKnowing")->count(), 0);
    QCOMPARE(Text("EditResultA"), QStringLiteral("0"));
    QVERIFY(!Shown("LabelWarning"));
    QVERIFY(window_->close());
    // Closing stores the empty selection as -1, not the 42 it was given.
    QCOMPARE(main_->SetupData().PhotometricI[13], -1);

    main_->SetupData().PhotometricI[13] = int(kD);
    // Choice 8 has no entry for target D, so no choice is selected. The fields are still laid out
    // as for D's first choice, and field A shows the X from float slot 7.
    main_->SetupData().PhotometricI[1] = 8;
    main_->SetupData().PhotometricF[7] = 10;  // Ph_X
    QVERIFY(Open());
    QCOMPARE(Find<QComboBox>("CBKnowing")->currentIndex(), -1);
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("10"));  // laid out for "X and F"
    QCOMPARE(Text("EditResultA"), QStringLiteral("0"));
}

void FormPhotometricTest::missingDrawingIsReportedAndTriedAgain() {
    const QString drawing = folder_->ResourcesPath() + QStringLiteral("Photometric_plot.bmp");
    const QString kept = folder_->File(QStringLiteral("plot.bmp"));
    // The drawing is moved aside and kept, so it can be put back for the second half.
    QVERIFY(QFile::rename(drawing, kept));
    engine::TQxSetupData& setup = main_->SetupData();
    setup.PhotometricI[13] = int(kX);
    setup.PhotometricF[3] = 7;  // Ph_D
    // The scripted dialogs answer the coming error message with Ok, so opening does not block.
    dialogs_->AnswerMessage(engine::MessageAnswer::Ok);
    QVERIFY(Open());
    QCOMPARE(dialogs_->Messages().size(), 1);
    QCOMPARE(dialogs_->Messages().at(0).kind, engine::MessageKind::Error);
    QVERIFY(dialogs_->Messages().at(0).text.contains(QStringLiteral("Photometric_plot.bmp")));
    // When the drawing fails to load, the target selection and fields are not loaded from the
    // setup record either.
    QCOMPARE(Find<QComboBox>("PhotoDropBox1")->currentIndex(), -1);  // nothing loaded
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("1"));

    // The next activation tries everything again.
    QVERIFY(QFile::rename(kept, drawing));
    // Switching to another window and back gives the photometric window a new activation, which
    // retries the loading.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    // The retry succeeds, so no second message is added.
    QCOMPARE(dialogs_->Messages().size(), 1);
    QVERIFY(!Find<QLabel>("PhotoImage1")->pixmap().isNull());
    QCOMPARE(Find<QComboBox>("PhotoDropBox1")->currentIndex(), int(kX));
    QCOMPARE(Text("EditEnterValueA"), QStringLiteral("7"));
}

void FormPhotometricTest::windowClosedUnloadedKeepsItsSlots() {
    // With the drawing gone the window opens but loads nothing.
    QVERIFY(QFile::remove(folder_->ResourcesPath() + QStringLiteral("Photometric_plot.bmp")));
    engine::TQxSetupData& setup = main_->SetupData();
    setup.PhotometricI[13] = int(kY);
    setup.PhotometricI[1] = 0;
    setup.PhotometricF[8] = 4.75;
    dialogs_->AnswerMessage(engine::MessageAnswer::Ok);
    QVERIFY(Open());
    QVERIFY(window_->close());
    // Closing a window that loaded nothing leaves the setup slots as they were, rather than
    // writing its empty selection over them.
    QCOMPARE(setup.PhotometricI[13], int(kY));
    QCOMPARE(setup.PhotometricF[8], 4.75);
}

void FormPhotometricTest::shippedLibraryScrollsAndFilters() {
    // The library generated beside the program (3,706 fixtures from the QLC+ definitions).
    const QString library =
        QFileInfo(QStringLiteral(QUILLUX_PROGRAM)).absolutePath() + QStringLiteral("/Data/");
    if (!QFileInfo::exists(library + QStringLiteral("DataFixture.dbd")))
        QSKIP("no shipped fixture library beside the program");
    // The main window is destroyed before the data files are replaced, and a new one is built on
    // the copies.
    main_.reset();
    for (const char* name : {"DataFixture.dbd", "DataManufacturer.dbd"}) {
        const QString target = folder_->DataPath() + QString::fromLatin1(name);
        QFile::remove(target);
        QVERIFY(QFile::copy(library + QString::fromLatin1(name), target));
    }
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    gui::RegisterModules(main_->Modules());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(Open());
    // The times are only logged at the end, never compared.
    const qint64 opened = clock.restart();
    auto* list = Find<QTableView>("PhotoDBLookupListBox1");
    const int all = list->model()->rowCount();
    QVERIFY(all > 3000);

    list->setFocus(Qt::TabFocusReason);
    // Ctrl+End goes to the last row, then twenty Page Up presses; the qInfo line counts them as 21
    // page moves.
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 20; ++i) QTest::keyClick(list, Qt::Key_PageUp);
    const qint64 scrolled = clock.restart();
    QCOMPARE(Fixtures().CurrentRow(), list->currentIndex().row());
    QCOMPARE(Find<QLabel>("PhotoDBTextFixtureName")->text(),
             QString::fromStdString(Fixtures().AsString("FixtureName")));
    // The twenty pages moved the current row at least 200 rows from the end, and the panel
    // followed the table's current row.
    QVERIFY(Fixtures().CurrentRow() < all - 200);

    // Filtering on the current fixture's own manufacturer leaves at least one row and fewer than
    // all.
    ChooseFilter(QString::fromStdString(Fixtures().AsString("Manufacturer")));
    auto* filtering = Find<QCheckBox>("CheckBoxManufacturerFilter");
    QTest::mouseClick(filtering, Qt::LeftButton, {}, QPoint(6, filtering->height() / 2));
    const int shown = list->model()->rowCount();
    QVERIFY(shown > 0 && shown < all);
    ClickLabel("PhotoDBTextmanufacturer");
    // Sorting by manufacturer keeps the filtered row count.
    QCOMPARE(list->model()->rowCount(), shown);
    QTest::mouseClick(filtering, Qt::LeftButton, {}, QPoint(6, filtering->height() / 2));
    QCOMPARE(list->model()->rowCount(), all);
    const qint64 filtered = clock.restart();
    qInfo(
        "%d fixtures: opened in %lld ms, 21 page moves in %lld ms, filter on, sort, filter off "
        "in %lld ms",
        all, opened, scrolled, filtered);
}

void FormPhotometricTest::everyFigureShownWhole_data() {
    QTest::addColumn<int>("target");
    // One row for each photometric quantity, named by its letter from the engine.
    for (int target = 0; target < engine::kPhotometricQuantityCount; ++target) {
        const std::string_view letter =
            engine::PhotometricLetter(static_cast<engine::PhotometricQuantity>(target));
        QTest::newRow(std::string(letter).c_str()) << target;
    }
}

void FormPhotometricTest::everyFigureShownWhole() {
    QFETCH(int, target);
    // The longest name and maker of the shipped library, with large photometric values.
    engine::Table& user = main_->Tables().TableFixtureUser();
    user.Append();
    user.SetValue("FixtureName", std::string("LED Moving Head Mini Beam 18x3W RGB CREE"));
    user.SetValue("Manufacturer", std::string("Orion Effects Lighting"));
    user.SetValue("BeamMin", 359.99);
    user.SetValue("BeamMax", 359.99);
    user.SetValue("CandelaMin", 9999999.99);
    user.SetValue("CandelaMax", 9999999.99);
    user.SetValue("LumensMin", 999999999.0);
    user.SetValue("Lumens", 999999999.0);
    user.Post();
    QVERIFY(Open());
    // Sorted by name, the added fixture comes after the three from kFixtures, at row 3.
    ClickRow(3);
    ChooseFilter(QStringLiteral("Clay Paky"));

    // The captions of the fixture values: one size, clear of the list.
    const QTableView* lookup = Find<QTableView>("PhotoDBLookupListBox1");
    const QRect list = lookup->geometry();
    QList<const QLabel*> captions;
    for (const QLabel* label :
         lookup->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // The captions are the direct children that end in ':', have their top above the list's
        // bottom edge and sit right of the list's left edge.
        if (label->text().endsWith(u':') && label->geometry().top() < list.bottom() &&
            label->geometry().left() >= list.left())
            captions << label;
    }
    QVERIFY(captions.size() >= 7);
    for (const QLabel* caption : captions) {
        QCOMPARE(caption->font().pointSizeF(), captions.first()->font().pointSizeF());
        // Taking the text's advance from the label's right edge gives where right-aligned text
        // starts. The text must start at least 4 pixels right of the list.
        const int inkLeft = caption->geometry().right() + 1 -
                            caption->fontMetrics().horizontalAdvance(caption->text());
        QVERIFY2(inkLeft >= list.right() + 4, qPrintable(caption->text()));
    }

    auto* choices = Find<QComboBox>("CBKnowing");
    Pick("PhotoDropBox1", target);
    for (int choice = 0; choice < choices->count(); ++choice) {
        Pick("CBKnowing", choice);
        // Every field at the largest value it takes, then every fixture value copied in.
        for (const char* name : {"EditEnterValueA", "EditEnterValueB", "EditEnterValueC"}) {
            QLineEdit* field = Find(name);
            // Each visible field is filled with as many 9s as its maxLength allows, which is the
            // largest value it can take.
            if (field->isVisible()) Type(name, QString(field->maxLength(), u'9'));
        }
        const QString typed = choices->currentText();
        // CutTexts lists controls whose text does not fit, leaving the manufacturer filter combo
        // aside. The failure message names the choice and each cut text.
        QStringList cut = CutTexts(*window_, {QStringLiteral("ComboBoxManufacturerFilter")});
        QVERIFY2(cut.isEmpty(), qPrintable(typed + u'\n' + cut.join(u'\n')));
        // Copying the fixture's largest beam, candela and magnification values into the fields
        // must not cut any text either.
        for (const char* value : {"PhotoDBTextBeamMax", "DBText1", "PhotoDBTextMfMax"})
            ClickLabel(value);
        cut = CutTexts(*window_, {QStringLiteral("ComboBoxManufacturerFilter")});
        QVERIFY2(cut.isEmpty(), qPrintable(typed + u'\n' + cut.join(u'\n')));
    }
}

QTEST_MAIN(FormPhotometricTest)
#include "form_photometric_test.moc"
