/*
 * Drives the rigging window inside a real main form, in a temporary program folder with scripted
 * dialog answers, and checks what it shows, stores, draws, saves and prints. Before each test,
 * init builds a new folder, fixture data, main form and module registry; cleanup flushes deferred
 * deletions and then destroys them in reverse order. Each test calls Open, which also waits for
 * the window to become active. It then clicks and types into child widgets found by object name
 * and compares label texts, table cells, pixels or printed text. Renaming a widget's object name
 * therefore breaks the tests that look it up.
 */
#include "gui/rigging/form_rigging.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "engine/rigging/rig_drawing.h"
#include "engine/setup/setup_data.h"
#include "engine/table/table_file.h"
#include "gui/modules/module_catalog.h"
#include "gui/rigging/rig_spin_button.h"
#include "gui/shell/form_main.h"
#include "gui/shell/module_registry.h"
#include "gui/support/program_folder.h"
#include "gui/support/scripted_dialogs.h"
#include "gui/support/whole_text_check.h"
#include "gui/widgets/decimal_edit.h"
#include "rigging_window_test_support.h"

using namespace quillux;
using namespace quillux::testing;
using engine::MessageAnswer;
using gui::ModuleId;
using gui::TFormMain;
using gui::TFormRigging;

namespace {

// The exact warning text for Ay above By. Tests compare it against the whole list of messages
// shown, so both the wording and the count must match.
const QString kAyWarning = QStringLiteral("This point [A] must be equal or smaller than point [B]");
// Object names of the eleven result labels. Tests loop over all of them, either to expect "N/A"
// everywhere or to take a snapshot of what is shown.
const char* const kResults[] = {
    "Rig_Result_Bridle", "Rig_Result_AngleLegA", "Rig_Result_AngleLegB", "Rig_Result_AngleLegAB",
    "Rig_Result_Bx1",    "Rig_Result_LA",        "Rig_Result_LAx",       "Rig_Result_LAy",
    "Rig_Result_LB",     "Rig_Result_LBx",       "Rig_Result_LBy"};
// The ten numeric edit boxes that a fresh record shows as "0.00".
const char* const kBoxes[] = {"Rig_Edit_Ax",    "Rig_Edit_Ay",    "Rig_Edit_By", "Rig_Edit_Ax1",
                              "Rig_Edit_LegA",  "Rig_Edit_LegB",  "Rig_Edit_TM", "Rig_Edit_Height1",
                              "Rig_Edit_Stage", "Rig_Edit_Weight"};
// The drawing's background colour. A solid fill means an invalid layout; when it alternates with
// white hatching, the layout is valid.
const QColor kLightBlue(166, 202, 240);

// Runs `onMessage` as a message box opens, to look at the window behind it.
class WatchingDialogs : public ScriptedDialogs {
public:
    // Left empty, it does nothing. When set, it runs before the scripted answer is returned, while
    // the message box counts as open.
    std::function<void()> onMessage;
    engine::MessageAnswer ShowMessage(engine::MessageKind kind, const std::string& caption,
                                      const std::string& text,
                                      engine::MessageButtons buttons) override {
        // Calling it before the base keeps the capture ahead of the answer, so it sees the window
        // exactly as it stood behind the box.
        if (onMessage) onMessage();
        return ScriptedDialogs::ShowMessage(kind, caption, text, buttons);
    }
};

}  // namespace

// A QtTest object: each private slot below is one test case, and init and cleanup run around every
// one of them.
class FormRiggingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshRecordOpensInPointPositionWithEveryResultNotAvailable();
    void modesSetTheBoxStates();
    void keepPointCenteredCouplesAxAndAx1();
    void ayAboveByWarnsOnce();
    void ayWarningShowsOverLegalResults();
    void storedPicturesCarryNoTextCursor();
    void failedPointPrintsNoLeftoverFigures();
    void resetInBridleLengthModeGivesTheFirstExample();
    void pointPositionExampleHighlightsTheAngle();
    void spinButtonsStep();
    void drawingByPixels();
    void drawingRoundsHalfToEven();
    void getStoresTheShownTexts();
    void notAvailableResultsStoreZero();
    void sendWithAnEmptyNameDoesNothing();
    void pointFieldsFollowTheCurrentRow();
    void rigFileRoundTripsEveryColumnAndPicture();
    void openAnsweringNoAppends();
    void failedSaveKeepsTheListAndTheFile();
    void closeAsksAndRemembersTheSlots();
    void pointReportHasOnePagePerPoint();
    void pointReportShowsTheLargestFiguresWhole();
    void referenceChartReport();
    void everyFigureShownWhole_data();
    void everyFigureShownWhole();

private:
    // Returns null if the module is not a TFormRigging or the window never becomes active; every
    // test wraps the call in QVERIFY.
    TFormRigging* Open();
    template <typename T>
    T* Find(const char* name) {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    // Numeric boxes are DecimalEdit widgets; a name that belongs to another widget type gives null
    // here.
    gui::DecimalEdit* BoxOf(const char* name) { return Find<gui::DecimalEdit>(name); }
    // Tries a label first, then a line edit. An unknown name yields a marker string that never
    // equals an expected text, so the comparison fails with the name visible.
    QString Text(const char* name) {
        if (auto* label = Find<QLabel>(name)) return label->text();
        if (auto* box = Find<QLineEdit>(name)) return box->text();
        return QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
    }
    // QVERIFY2 inside this void helper records the failure and returns only from Click, not from
    // the calling test.
    void Click(const char* name) {
        auto* button = Find<QAbstractButton>(name);
        QVERIFY2(button != nullptr, name);
        // Clicks 6 pixels from the left edge, halfway down, rather than at the widget's centre.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Goes through BoxOf, so the name must belong to a DecimalEdit.
    void Type(const char* box, const QString& text) { Retype(BoxOf(box), text); }
    void BridleMode() { Click("RadioBridleLength"); }
    void PointMode() { Click("RadioPosition"); }
    // Reads one stored cell of the window's rigging table and renders it with ValueToText. That is
    // why stored numbers appear as "12.5" or "30", not with the boxes' two decimals.
    QString Saved(int row, const char* field) {
        const engine::Table& t = window_->List().TableRigging();
        return QString::fromStdString(engine::ValueToText(t.ValueAt(row, t.RequireField(field))));
    }
    // std::get throws bad_variant_access if the cell does not hold Bytes. The reference points
    // into the table, so it is only valid while the row exists.
    const engine::Bytes& Picture(int row, const char* field) {
        const engine::Table& t = window_->List().TableRigging();
        return std::get<engine::Bytes>(t.ValueAt(row, t.RequireField(field)));
    }

    // Owns the temporary program folder that init fills; it is released last in cleanup.
    std::unique_ptr<TemporaryProgramFolder> folder_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<TFormMain> main_;
    // Not owning. It is cleared in cleanup and after a close, so no test uses it once the window
    // is gone.
    TFormRigging* window_ = nullptr;
};

void FormRiggingTest::init() {
    // A fresh folder seeded from the resources folder given at build time, so no test sees files
    // or settings left by another.
    folder_ = std::make_unique<TemporaryProgramFolder>(QStringLiteral(QUILLUX_RESOURCES));
    // On failure QVERIFY returns from init, and QtTest skips the test body.
    QVERIFY(folder_->IsValid());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    WriteFixtures(folder_->DataPath(), {{"Alpha Spot", "Acme", 12.5}});
    main_ = std::make_unique<TFormMain>(folder_->Path(), TFormMain::Options{false});
    // Must happen before Open, which asks the registry to open the Rigging module.
    gui::RegisterModules(main_->Modules());
}

void FormRiggingTest::cleanup() {
    // Deletes objects scheduled with deleteLater now, so a closed window goes away while main_
    // still exists, before the main form is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window_ = nullptr;
    // Teardown runs in reverse order of construction: main form, then dialogs, then folder.
    main_.reset();
    dialogs_.reset();
    folder_.reset();
}

TFormRigging* FormRiggingTest::Open() {
    window_ = qobject_cast<TFormRigging*>(main_->Modules().Open(ModuleId::Rigging));
    if (window_ != nullptr) {
        // Tests that check focusWidget or hasFocus need an active window, so Open waits for
        // activation instead of only showing the window.
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_)) return nullptr;
    }
    return window_;
}

// A new window starts in point position mode. Every box reads "0.00", every result "N/A", and the
// total-angle note is hidden.
void FormRiggingTest::freshRecordOpensInPointPositionWithEveryResultNotAvailable() {
    QVERIFY(Open());
    QCOMPARE(window_->windowTitle(), QStringLiteral("QLX Rigging 2 points"));
    // The client area has the window's fixed constant size.
    QCOMPARE(window_->centralWidget()->size(),
             QSize(TFormRigging::kClientWidth, TFormRigging::kClientHeight));
    QVERIFY(Find<QRadioButton>("RadioPosition")->isChecked());
    for (const char* box : kBoxes) QCOMPARE(Text(box), QStringLiteral("0.00"));
    for (const char* result : kResults) QCOMPARE(Text(result), QStringLiteral("N/A"));
    QVERIFY(!Find<QLabel>("Rig_MemoTotalAngle")->isVisible());
    // The diagrams are shown, every list button has its picture and its hint.
    QVERIFY(!Find<QLabel>("ImageRigging")->pixmap().isNull());
    QVERIFY(!Find<QLabel>("ImageLoad")->pixmap().isNull());
    for (const char* button :
         {"Rig_Save", "Rig_Open", "Rig_Print", "Rig_PrintChart", "Rig_ClearLine", "Rig_ClearList",
          "Rig_Add", "ButtonSendValue", "ButtonGetValue"}) {
        QVERIFY2(!Find<QToolButton>(button)->icon().isNull(), button);
        QVERIFY2(!Find<QToolButton>(button)->toolTip().isEmpty(), button);
    }
    // Invalid: the drawing is solid light blue outside its shapes.
    const QImage drawing = window_->RigDrawingImage();
    QCOMPARE(drawing.size(), QSize(250, 250));
    QCOMPARE(drawing.pixelColor(3, 240), kLightBlue);
    QCOMPARE(drawing.pixelColor(240, 100), kLightBlue);
    // The truss-and-motors and stage boxes are grey while 0.
    QCOMPARE(BoxOf("Rig_Edit_TM")->palette().color(QPalette::Base), QColor(128, 128, 128));
    QCOMPARE(BoxOf("Rig_Edit_Stage")->palette().color(QPalette::Base), QColor(128, 128, 128));
}

// The two radio buttons swap which boxes are inputs. Bridle mode makes Ax1 and Height1 editable
// and the legs read-only, bold and without spin buttons; point mode does the reverse.
void FormRiggingTest::modesSetTheBoxStates() {
    QVERIFY(Open());
    BridleMode();
    QVERIFY(!BoxOf("Rig_Edit_Ax1")->isReadOnly());
    // Ax1 also moves: it sits at y 260 in bridle mode and y 265 in point mode.
    QCOMPARE(BoxOf("Rig_Edit_Ax1")->y(), 260);
    QVERIFY(BoxOf("Rig_Edit_LegA")->isReadOnly());
    QVERIFY(BoxOf("Rig_Edit_LegA")->font().bold());
    QVERIFY(!Find<gui::RigSpinButton>("Rig_Edit_LegB_Spin")->isVisible());
    QVERIFY(!BoxOf("Rig_Edit_Height1")->isReadOnly());
    // Equal bridle length applies only in point mode and keep centre only in bridle mode; the
    // other check box is disabled.
    QVERIFY(!Find<QCheckBox>("CheckBoxEqualBridleLength")->isEnabled());
    QVERIFY(Find<QCheckBox>("CheckBoxKeepCenter")->isEnabled());
    PointMode();
    QVERIFY(BoxOf("Rig_Edit_Ax1")->isReadOnly());
    QVERIFY(BoxOf("Rig_Edit_Ax1")->font().bold());
    QCOMPARE(BoxOf("Rig_Edit_Ax1")->y(), 265);
    QVERIFY(!Find<gui::RigSpinButton>("Rig_Edit_Ax1_Spin")->isVisible());
    QVERIFY(!BoxOf("Rig_Edit_LegA")->isReadOnly());
    QVERIFY(BoxOf("Rig_Edit_Height1")->isReadOnly());
    QVERIFY(Find<QCheckBox>("CheckBoxEqualBridleLength")->isEnabled());
    QVERIFY(!Find<QCheckBox>("CheckBoxKeepCenter")->isEnabled());
    // Equal bridle length: typing leg A gives leg B the same.
    Click("CheckBoxEqualBridleLength");
    Type("Rig_Edit_LegA", QStringLiteral("12"));
    QCOMPARE(Text("Rig_Edit_LegB"), QStringLiteral("12.00"));
}

// With keep centre ticked, Ax1 stays half of Ax in both directions: Ax 24 gives Ax1 12, and Ax1 30
// gives Ax 60. No message appears.
void FormRiggingTest::keepPointCenteredCouplesAxAndAx1() {
    QVERIFY(Open());
    BridleMode();
    Click("CheckBoxKeepCenter");
    Type("Rig_Edit_Ax", QStringLiteral("24"));
    QCOMPARE(Text("Rig_Edit_Ax1"), QStringLiteral("12.00"));
    Type("Rig_Edit_Ax1", QStringLiteral("30"));
    QCOMPARE(Text("Rig_Edit_Ax"), QStringLiteral("60.00"));
    QVERIFY(dialogs_->Messages().isEmpty());
}

void FormRiggingTest::ayAboveByWarnsOnce() {
    QVERIFY(Open());
    // The reset loads the example, with By at 30.
    Click("Rig_ClearValue");
    // The answer is queued before typing, because the warning opens during the typing.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Type("Rig_Edit_Ay", QStringLiteral("35"));
    // Ay 35 is above By 30, so the warning shows once and Ay is held at By, 30.00.
    QCOMPARE(dialogs_->MessageTexts(), QStringList{kAyWarning});
    QCOMPARE(Text("Rig_Edit_Ay"), QStringLiteral("30.00"));
    // A lower By takes Ay down with it at every keystroke, without a message: emptying the box
    // first brings Ay to 0.
    Type("Rig_Edit_By", QStringLiteral("25"));
    QCOMPARE(Text("Rig_Edit_Ay"), QStringLiteral("0.00"));
    // Still one message in all: lowering By never warns.
    QCOMPARE(dialogs_->Messages().size(), 1);
}

void FormRiggingTest::ayWarningShowsOverLegalResults() {
    // dialogs_ holds the base type and onMessage exists only on WatchingDialogs. The raw pointer
    // watch keeps access to it after the move.
    dialogs_.reset();
    auto watching = std::make_unique<WatchingDialogs>();
    WatchingDialogs* watch = watching.get();
    dialogs_ = std::move(watching);
    QVERIFY(Open());
    Click("Rig_ClearValue");
    Type("Rig_Edit_By", QStringLiteral("40"));
    // Snapshot of everything that depends on Ay: the Ay box and all eleven results.
    const auto shown = [this] {
        QStringList texts{Text("Rig_Edit_Ay")};
        for (const char* result : kResults) texts << Text(result);
        return texts;
    };
    const auto drawing = [this] { return Find<QWidget>("ViewRig")->grab().toImage(); };
    QStringList behindTheBox;
    QImage drawnBehindTheBox;
    // Captures the texts and the ViewRig image at the moment the warning opens.
    watch->onMessage = [&] {
        behindTheBox = shown();
        drawnBehindTheBox = drawing();
    };
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    // Typing 45 with By at 40 triggers the warning.
    Type("Rig_Edit_Ay", QStringLiteral("45"));
    QCOMPARE(dialogs_->MessageTexts(), QStringList{kAyWarning});
    // Behind the box the window already shows Ay brought back to By, and what follows from it.
    QCOMPARE(Text("Rig_Edit_Ay"), QStringLiteral("40.00"));
    QCOMPARE(BoxOf("Rig_Edit_Ay")->value(), 40.0);
    // The snapshot taken behind the box equals the final state, so the window updated Ay and all
    // results, and redrew, before the warning opened.
    QCOMPARE(behindTheBox, shown());
    QCOMPARE(drawnBehindTheBox, drawing());
}

// Focus stays in the box being typed in after Add and after Get, yet the stored pictures must not
// show a text cursor.
void FormRiggingTest::storedPicturesCarryNoTextCursor() {
    QVERIFY(Open());
    BridleMode();
    Click("Rig_ClearValue");
    // The cursor stays in the weight box, inside the load diagram's picture.
    Type("Rig_Edit_Weight", QStringLiteral("750"));
    Click("Rig_Add");
    QCOMPARE(QApplication::focusWidget(), BoxOf("Rig_Edit_Weight"));
    Type("Rig_Edit_Ax1", QStringLiteral("5"));
    Click("ButtonGetValue");
    QCOMPARE(QApplication::focusWidget(), BoxOf("Rig_Edit_Ax1"));
    QCOMPARE(Text("Rig_Edit_Ax1"), QStringLiteral("5.00"));
    // Decodes a stored picture of row 0. Both sides are converted to RGB32 so that only pixels are
    // compared, not image formats.
    const auto stored = [this](const char* field) {
        QImage picture;
        picture.loadFromData(QByteArray(reinterpret_cast<const char*>(Picture(0, field).data()),
                                        static_cast<qsizetype>(Picture(0, field).size())));
        return picture.convertToFormat(QImage::Format_RGB32);
    };
    // The same pictures as the window gives with nothing focused.
    BoxOf("Rig_Edit_Ax1")->clearFocus();
    QCOMPARE(stored("RigValue"), window_->RigValuePicture().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(stored("RigLoad"), window_->RigLoadPicture().convertToFormat(QImage::Format_RGB32));
}

// In point mode, legs that cannot meet make every result "N/A". Ax1 keeps its shown text, but the
// printed row must not carry that leftover figure.
void FormRiggingTest::failedPointPrintsNoLeftoverFigures() {
    QVERIFY(Open());
    PointMode();
    Click("Rig_ClearValue");
    const QString ax1 = Text("Rig_Edit_Ax1");
    // After the reset the example is valid, so the total angle has a value before the legs are
    // shortened.
    QVERIFY(Text("Rig_Result_AngleLegAB") != QStringLiteral("N/A"));
    // Legs too short to reach each other: every result fails, Ax1 and H1 keep their figures.
    Type("Rig_Edit_LegA", QStringLiteral("1"));
    Type("Rig_Edit_LegB", QStringLiteral("1"));
    QCOMPARE(Text("Rig_Result_AngleLegAB"), QStringLiteral("N/A"));
    QCOMPARE(Text("Rig_Edit_Ax1"), ax1);
    Click("Rig_Add");
    // The row is named "Failed" so that its printed line can be found.
    Retype(Find<QLineEdit>("DBEditPoint"), QStringLiteral("Failed"));
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("failed.pdf")),
                                     [this] { Click("Rig_Print"); });
    QVERIFY2(!text.isEmpty(), "no preview opened");
    QString row;
    // Keeps the last printed line that contains the name.
    for (const QString& line : text.split(u'\n'))
        if (line.contains(QStringLiteral("Failed"))) row = line;
    // Ax1, H1 and the three angles read "N/A".
    QVERIFY2(row.count(QStringLiteral("N/A")) == 5, qPrintable(row));
}

// The reset example in bridle mode is Ax 20, By 30, Ax1 10 and weight 1000. The figures follow:
// each leg is sqrt(10² + 30²) = 31.62. Each leg angle is atan(10/30) = 18.4°, so the total is
// 36.9°. Each vertical load is 1000 / 2 = 500 and each horizontal load 500 × 10/30 = 166.7. Each
// leg load is 500 × 31.62/30 = 527.0. Bx1 is 20 − 10 = 10.
void FormRiggingTest::resetInBridleLengthModeGivesTheFirstExample() {
    QVERIFY(Open());
    BridleMode();
    Click("Rig_ClearValue");
    const std::pair<const char*, const char*> expected[] = {
        {"Rig_Edit_LegA", "31.62"},         {"Rig_Edit_LegB", "31.62"},
        {"Rig_Result_AngleLegA", "18.4°"},  {"Rig_Result_AngleLegB", "18.4°"},
        {"Rig_Result_AngleLegAB", "36.9°"}, {"Rig_Result_LA", "527.0"},
        {"Rig_Result_LB", "527.0"},         {"Rig_Result_LAy", "500.0"},
        {"Rig_Result_LBy", "500.0"},        {"Rig_Result_LAx", "166.7"},
        {"Rig_Result_LBx", "166.7"},        {"Rig_Result_Bx1", "10.00"},
        {"Rig_Result_Bridle", "30.0"},      {"Rig_Edit_Weight", "1000.00"},
    };
    for (const auto& [name, text] : expected) QCOMPARE(Text(name), QString::fromUtf8(text));
    // 36.9° is under the limit, so the total-angle note stays hidden.
    QVERIFY(!Find<QLabel>("Rig_MemoTotalAngle")->isVisible());
}

// In point mode with beams 20 apart, legs of 11 meet halfway, so Ax1 is 10. They drop sqrt(121 −
// 100) = 4.58, so H1 is 30 − 4.58 = 25.42.
void FormRiggingTest::pointPositionExampleHighlightsTheAngle() {
    QVERIFY(Open());
    Click("Rig_ClearValue");
    Type("Rig_Edit_LegA", QStringLiteral("11"));
    Type("Rig_Edit_LegB", QStringLiteral("11"));
    QCOMPARE(Text("Rig_Edit_Ax1"), QStringLiteral("10.00"));
    QCOMPARE(Text("Rig_Edit_Height1"), QStringLiteral("25.42"));
    // Each leg angle is atan(10/4.58) = 65.4°, so the total is 130.8°. That is above 120°, so the
    // angle label turns red on yellow and the note appears. The loads follow: LAx is 500 × 10/4.58
    // = 1091.1 and LA is 500 × 11/4.58 = 1200.2.
    QCOMPARE(Text("Rig_Result_AngleLegAB"), QStringLiteral("130.8°"));
    QCOMPARE(Text("Rig_Result_LAx"), QStringLiteral("1091.1"));
    QCOMPARE(Text("Rig_Result_LA"), QStringLiteral("1200.2"));
    auto* angle = Find<QLabel>("Rig_Result_AngleLegAB");
    QCOMPARE(angle->palette().color(QPalette::Window), QColor(Qt::red));
    QCOMPARE(angle->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QVERIFY(Find<QLabel>("Rig_MemoTotalAngle")->isVisible());
    QCOMPARE(Text("Rig_MemoTotalAngle"),
             QStringLiteral("According to rigging rules, the total bridle \n"
                            "angle should not exceed 120°"));
    SaveScreenshot(QStringLiteral("rigging_point_position_valid"));
    // Legs too short for the beams: every result "N/A", the note hidden.
    Type("Rig_Edit_LegA", QStringLiteral("5"));
    for (const char* result : kResults) QCOMPARE(Text(result), QStringLiteral("N/A"));
    QVERIFY(!Find<QLabel>("Rig_MemoTotalAngle")->isVisible());
    SaveScreenshot(QStringLiteral("rigging_point_position_invalid"));
}

// Bridle mode without a reset leaves Ax at 0. Two up clicks step by 1 to 2.00, and the spin button
// moves focus into the box.
void FormRiggingTest::spinButtonsStep() {
    QVERIFY(Open());
    BridleMode();
    auto* ax = Find<gui::RigSpinButton>("Rig_Edit_Ax_Spin");
    QTest::mouseClick(ax->upButton(), Qt::LeftButton);
    QTest::mouseClick(ax->upButton(), Qt::LeftButton);
    QCOMPARE(Text("Rig_Edit_Ax"), QStringLiteral("2.00"));
    QVERIFY(BoxOf("Rig_Edit_Ax")->hasFocus());
    // Ticking the increment check box makes the step 0.1, so one down click gives 1.90.
    Click("CheckBoxIncrement");
    QTest::mouseClick(ax->downButton(), Qt::LeftButton);
    QCOMPARE(Text("Rig_Edit_Ax"), QStringLiteral("1.90"));
    // The weight steps by 10 whatever the tick; nothing goes below 0.
    auto* weight = Find<gui::RigSpinButton>("Rig_Edit_Weight_Spin");
    QTest::mouseClick(weight->upButton(), Qt::LeftButton);
    QCOMPARE(Text("Rig_Edit_Weight"), QStringLiteral("10.00"));
    // From 10, two down clicks give 0 and then stay at 0.
    QTest::mouseClick(weight->downButton(), Qt::LeftButton);
    QTest::mouseClick(weight->downButton(), Qt::LeftButton);
    QCOMPARE(Text("Rig_Edit_Weight"), QStringLiteral("0.00"));
    // A click in a box selects its whole text.
    auto* by = BoxOf("Rig_Edit_By");
    by->setValue(12.5);
    QTest::mouseClick(by, Qt::LeftButton, {}, QPoint(4, 10));
    // QTRY_COMPARE polls, because the select-all may follow the click rather than happen inside
    // it.
    QTRY_COMPARE(by->selectedText(), QStringLiteral("12.50"));
}

namespace {

// Looks at the 3-by-3 block around the point so that a line off by one pixel still matches. The
// point must lie at least one pixel inside the image.
bool NearColour(const QImage& image, QPoint at, const QColor& colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(at + QPoint(dx, dy)) == colour) return true;
    return false;
}

}  // namespace

// After the reset, the point sits on the floor, 200 pixels below the beams, at 10 units (67
// pixels) from beam A. The yellow and red checks sample halfway along each leg: x 92 and 158, y
// 125.
void FormRiggingTest::drawingByPixels() {
    QVERIFY(Open());
    BridleMode();
    Click("Rig_ClearValue");
    // Ax 20 < By 30: scaled by height, 200 / 30 pixels a unit; beams 133 pixels apart, centred.
    QImage image = window_->RigDrawingImage();
    const QPoint beamA(125 - 66, 25);
    const QPoint beamB(125 + 66, 25);
    // Beam shapes are checked just outside the beam points, above and to the outer side.
    QVERIFY(NearColour(image, beamA + QPoint(-3, -6), Qt::black));
    QVERIFY(NearColour(image, beamB + QPoint(3, -6), Qt::black));
    // Leg A yellow, leg B red, both ending at the point 10 units (67 pixels) across.
    QVERIFY(NearColour(image, QPoint(125 - 33, 25 + 100), Qt::yellow));
    QVERIFY(NearColour(image, QPoint(125 + 33, 25 + 100), Qt::red));
    // The floor 200 pixels below beam B, grey; the frame in maroon.
    QVERIFY(NearColour(image, QPoint(125, 225), QColor(128, 128, 128)));
    QVERIFY(NearColour(image, QPoint(21, 100), QColor(128, 0, 0)));
    // Valid: cross-hatched, so both white and light blue show in an empty corner.
    bool white = false, blue = false;
    // Scans the empty 20-by-20 bottom-left corner for both hatching colours.
    for (int y = 230; y < 250; ++y)
        for (int x = 0; x < 20; ++x) {
            white |= image.pixelColor(x, y) == QColor(Qt::white);
            blue |= image.pixelColor(x, y) == kLightBlue;
        }
    QVERIFY(white && blue);
    // A stage and a truss: green outline and blue line.
    Type("Rig_Edit_Stage", QStringLiteral("3"));
    Type("Rig_Edit_TM", QStringLiteral("6"));
    image = window_->RigDrawingImage();
    QVERIFY(NearColour(image, QPoint(125, 225 - 20), Qt::green));
    // The point is at 9 units above the floor now; the truss line hangs 40 pixels below it.
    const int pointY = 25 + engine::RigPixels(30 - 9, 200.0 / 30);
    // x 125 − 66 + 67 is beam A's pixel plus the point's 67-pixel offset.
    QVERIFY(NearColour(image, QPoint(125 - 66 + 67, pointY + 20), Qt::blue));
    SaveScreenshot(QStringLiteral("rigging_bridle_length_valid"));

    // Ax 60 > By 30: scaled by width, beams at the margins.
    Type("Rig_Edit_Ax", QStringLiteral("60"));
    image = window_->RigDrawingImage();
    QVERIFY(NearColour(image, QPoint(25 - 3, 25 - 6), Qt::black));
    QVERIFY(NearColour(image, QPoint(225 + 3, 25 - 6), Qt::black));
    QVERIFY(NearColour(image, QPoint(125, 25 + 100), QColor(128, 128, 128)));
    // Stack above beam B: invalid, solid.
    Type("Rig_Edit_Height1", QStringLiteral("40"));
    QCOMPARE(Text("Rig_Result_Bridle"), QStringLiteral("N/A"));
    image = window_->RigDrawingImage();
    for (int x = 0; x < 20; ++x) QCOMPARE(image.pixelColor(x, 245), kLightBlue);
    SaveScreenshot(QStringLiteral("rigging_bridle_length_invalid"));
}

void FormRiggingTest::drawingRoundsHalfToEven() {
    QCOMPARE(engine::RigPixels(2.5, 1), 2);
    QCOMPARE(engine::RigPixels(3.5, 1), 4);
    QCOMPARE(engine::RigPixels(0.5, 1), 0);
    QCOMPARE(engine::RigPixels(1.25, 2), 2);
    // Beams 25 pixels apart centred: each half truncated to 12.
    engine::BridleValues values;
    values.RigAx = 25;
    // By 200 is larger than Ax 25, so the drawing scales by height at one pixel per unit and the
    // beams are 25 pixels apart.
    values.RigBy = 200;
    values.RigAy = 200;
    const engine::RigDrawingPlan plan = engine::PlanRigDrawing(values, true);
    QCOMPARE(plan.beamA.x, 125 - 12);
    QCOMPARE(plan.beamB.x, 125 + 12);
    QVERIFY(!plan.heightTextsInside);
}

// Ax1 7.5 with height 30 gives legs of sqrt(56.25 + 900) = 30.92 and Bx1 of 20 − 7.5 = 12.5. These
// are checked both as shown and as stored.
void FormRiggingTest::getStoresTheShownTexts() {
    QVERIFY(Open());
    BridleMode();
    Click("Rig_ClearValue");
    Type("Rig_Edit_Ax1", QStringLiteral("7.5"));
    Click("Rig_Add");
    QCOMPARE(Find<QTableView>("GridRigPoint")->model()->rowCount(), 1);
    QCOMPARE(Saved(0, "Point"), QStringLiteral("Point: "));
    QCOMPARE(Text("DBEditPoint"), QStringLiteral("Point: "));
    // Bridle mode is stored as LookingBridle True.
    QCOMPARE(Saved(0, "LookingBridle"), QStringLiteral("True"));
    // Numbers as shown: boxes with 2 decimals, results with 1 (Bx1 with 2).
    QCOMPARE(Text("Rig_Edit_LegA"), QStringLiteral("30.92"));
    QCOMPARE(Saved(0, "PointLegA"), QStringLiteral("30.92"));
    QCOMPARE(Saved(0, "PointBx1"), QStringLiteral("12.5"));
    QCOMPARE(Saved(0, "LoadA"), Text("Rig_Result_LA"));
    QCOMPARE(Saved(0, "LoadBx"), Text("Rig_Result_LBx"));
    QCOMPARE(Saved(0, "PointHeightAvailable"), QStringLiteral("30"));
    QCOMPARE(Saved(0, "BridleAngle"), Text("Rig_Result_AngleLegAB"));
    QCOMPARE(Saved(0, "BridleAngleA"), Text("Rig_Result_AngleLegA"));
    QCOMPARE(Saved(0, "LoadWeight"), QStringLiteral("1000"));
    // The pictures: both diagrams as bitmaps of the window's size, the drawing as JPEG.
    const engine::Bytes& drawing = Picture(0, "RigDrawing");
    // FF D8 is the JPEG start-of-image marker.
    QVERIFY(drawing.size() > 2 && drawing[0] == 0xFF && drawing[1] == 0xD8);
    QImage value;
    QVERIFY(
        value.loadFromData(QByteArray(reinterpret_cast<const char*>(Picture(0, "RigValue").data()),
                                      static_cast<qsizetype>(Picture(0, "RigValue").size()))));
    // The value diagram is stored as a 381-by-459 image, pixel-equal to the window's own picture.
    QCOMPARE(value.size(), QSize(381, 459));
    QCOMPARE(value.convertToFormat(QImage::Format_RGB32),
             window_->RigValuePicture().convertToFormat(QImage::Format_RGB32));

    // Get overwrites the current row with the values now shown; the name stays.
    Retype(Find<QLineEdit>("DBEditPoint"), QStringLiteral("Downstage"));
    Type("Rig_Edit_Weight", QStringLiteral("500"));
    Click("ButtonGetValue");
    QCOMPARE(Saved(0, "Point"), QStringLiteral("Downstage"));
    QCOMPARE(Saved(0, "LoadWeight"), QStringLiteral("500"));
    QCOMPARE(Find<QTableView>("GridRigPoint")->model()->rowCount(), 1);
}

// A fresh point-mode record has every result "N/A". Numeric fields store 0, while the angle field
// keeps the text "N/A"; point mode stores LookingBridle False.
void FormRiggingTest::notAvailableResultsStoreZero() {
    QVERIFY(Open());
    Click("Rig_Add");
    QCOMPARE(Saved(0, "BridleAngle"), QStringLiteral("N/A"));
    for (const char* field : {"LoadA", "LoadAx", "LoadAy", "LoadB", "LoadBx", "LoadBy", "PointBx1",
                              "PointHeightAvailable"})
        QCOMPARE(Saved(0, field), QStringLiteral("0"));
    QCOMPARE(Saved(0, "LookingBridle"), QStringLiteral("False"));
}

void FormRiggingTest::sendWithAnEmptyNameDoesNothing() {
    QVERIFY(Open());
    BridleMode();
    Click("Rig_ClearValue");
    Click("Rig_Add");
    // Clearing the name writes an empty string into the current row.
    Retype(Find<QLineEdit>("DBEditPoint"), QString());
    QCOMPARE(Saved(0, "Point"), QString());
    PointMode();
    Type("Rig_Edit_Ax", QStringLiteral("40"));
    Click("ButtonSendValue");
    // Send with an empty name changes nothing: Ax keeps its raw typed "40", not the reformatted
    // "40.00", and the mode stays.
    QCOMPARE(Text("Rig_Edit_Ax"), QStringLiteral("40"));
    QVERIFY(Find<QRadioButton>("RadioPosition")->isChecked());
    // Named, the row comes back in its own mode (a double click does the same).
    Retype(Find<QLineEdit>("DBEditPoint"), QStringLiteral("SR"));
    auto* grid = Find<QTableView>("GridRigPoint");
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    // A single click first makes the row current, then the double click sends it. The row was
    // stored in bridle mode, so sending switches the radio buttons back.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(Find<QRadioButton>("RadioBridleLength")->isChecked());
    // A double click on the name sends the row as well, and opens no cell editor.
    PointMode();
    const QRect name = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, name.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, name.center());
    QVERIFY(Find<QRadioButton>("RadioBridleLength")->isChecked());
    // No editor widget is visible in the grid viewport after the double click on the name cell.
    for (const QWidget* editor : grid->viewport()->findChildren<QWidget*>())
        QVERIFY(!editor->isVisible());
    QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()) ||
            !grid->isAncestorOf(QApplication::focusWidget()));
    // Sent values replace the typed ones: Ax returns to the stored 20.00, with bridle 30.0.
    QCOMPARE(Text("Rig_Edit_Ax"), QStringLiteral("20.00"));
    QCOMPARE(Text("Rig_Result_Bridle"), QStringLiteral("30.0"));
}

void FormRiggingTest::pointFieldsFollowTheCurrentRow() {
    QVERIFY(Open());
    // Typing a name into the empty list starts its first row.
    Retype(Find<QLineEdit>("DBEditPoint"), QStringLiteral("DSL"));
    QCOMPARE(window_->List().TableRigging().RecordCount(), 1);
    QCOMPARE(Saved(0, "Point"), QStringLiteral("DSL"));
    Click("Rig_Add");
    // Add starts a new row, and the name field shows its default text.
    QCOMPARE(Text("DBEditPoint"), QStringLiteral("Point: "));
    // The report name goes into the first row as it is typed.
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Tour"));
    QCOMPARE(Saved(0, "ReportName"), QStringLiteral("Tour"));
    QCOMPARE(Saved(1, "ReportName"), QString());
    // The fields show the row made current in the grid, and a name typed in the grid.
    auto* grid = Find<QTableView>("GridRigPoint");
    // Edits made in the grid and rows chosen there both show up in the name field; edits in the
    // fields show up in the grid.
    ClickCell(grid, 1, 0);
    TypeIntoCell(grid, 1, 1, QStringLiteral("USR"));
    QCOMPARE(Text("DBEditPoint"), QStringLiteral("USR"));
    ClickCell(grid, 0, 0);
    QCOMPARE(Text("DBEditPoint"), QStringLiteral("DSL"));
    Retype(Find<QLineEdit>("DBEditDescription"), QStringLiteral("over the pit"));
    QCOMPARE(Saved(0, "Description"), QStringLiteral("over the pit"));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("DSL"));
}

// Three rows are built: the reset example, a renamed bridle row with Ax1 4, and a point-mode row.
// Every stored value is copied before saving.
void FormRiggingTest::rigFileRoundTripsEveryColumnAndPicture() {
    QVERIFY(Open());
    BridleMode();
    Click("Rig_ClearValue");
    Click("Rig_Add");
    Retype(Find<QLineEdit>("DBEditPoint"), QStringLiteral("SL truss"));
    Retype(Find<QLineEdit>("DBEditDescription"), QStringLiteral("upstage"));
    Type("Rig_Edit_Ax1", QStringLiteral("4"));
    Click("Rig_Add");
    PointMode();
    Type("Rig_Edit_LegA", QStringLiteral("11"));
    Type("Rig_Edit_LegB", QStringLiteral("11"));
    Click("Rig_Add");
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Arena"));
    const engine::Table& table = window_->List().TableRigging();
    QCOMPARE(table.RecordCount(), 3);
    std::vector<std::vector<engine::Value>> before;
    for (const engine::Record* record : table.AllRecords()) before.emplace_back(record->Values().begin(), record->Values().end());

    const QString path = folder_->File(QStringLiteral("Arena.Rig"));
    dialogs_->AnswerFile(path);
    Click("Rig_Save");
    // The first file request is the save dialog; its title, filter, default extension, suggested
    // name and overwrite prompt are all checked.
    const gui::FileDialogRequest saved = dialogs_->FileRequests()[0].request;
    QCOMPARE(saved.title, QStringLiteral("Save Rigging Points List"));
    QCOMPARE(saved.filter, QStringLiteral("Rigging Point List (*.Rig);;All (*.*)"));
    QCOMPARE(saved.defaultExtension, QStringLiteral("Rig"));
    QCOMPARE(saved.initialFileName, QStringLiteral("Arena.Rig"));
    QVERIFY(saved.overwritePrompt);
    QVERIFY(!window_->List().Modified());
    // A successful save clears the modified flag and records the folder in the main form's state.
    QCOMPARE(main_->State().FileDir, folder_->Path());
    // The report name went into the first row before writing.
    before[0][static_cast<std::size_t>(table.RequireField("ReportName"))] = std::string("Arena");

    // Ok answers the clear-list confirmation.
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("Rig_ClearList");
    QCOMPARE(table.RecordCount(), 0);
    QCOMPARE(Text("EditReportName"), QString());
    dialogs_->AnswerFile(path);
    Click("Rig_Open");
    QCOMPARE(dialogs_->FileRequests().last().request.title,
             QStringLiteral("Open Rigging Points List"));
    QCOMPARE(table.RecordCount(), 3);
    QCOMPARE(Text("EditReportName"), QStringLiteral("Arena"));
    const std::vector<const engine::Record*> after = table.AllRecords();
    // Every field of every row, pictures included, must come back equal after reopening.
    for (std::size_t row = 0; row < 3; ++row) {
        for (int field = 0; field < table.FieldCount(); ++field) {
            const auto index = static_cast<std::size_t>(field);
            QVERIFY2(before[row][index] == after[row]->Values()[index],
                     qPrintable(QStringLiteral("row %1 %2")
                                    .arg(row)
                                    .arg(QString::fromStdString(table.Field(field).name))));
        }
    }
    QVERIFY(!std::get<engine::Bytes>(
                 after[2]->Values()[static_cast<std::size_t>(table.RequireField("RigLoad"))])
                 .empty());

    // The export leaves the pictures out.
    const QString csv = folder_->File(QStringLiteral("arena.csv"));
    dialogs_->AnswerFile(csv);
    // The export is triggered through its action, with the file name answered in advance.
    window_->findChild<QAction*>(QStringLiteral("Export1"))->trigger();
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray text = exported.readAll();
    // The header lists columns in table order, and no picture column such as RigValue appears.
    QVERIFY(text.startsWith("\"No\",\"Point\",\"Description\",\"ReportName\""));
    QVERIFY(!text.contains("RigValue"));
    // Four line ends: one for the header and one for each of the three rows.
    QCOMPARE(text.count("\r\n"), 4);
}

// Saving one row, adding another and then opening with No gives 2 + 1 = 3 rows, because the file
// is appended. Yes clears first, leaving the file's single row.
void FormRiggingTest::openAnsweringNoAppends() {
    QVERIFY(Open());
    Click("Rig_Add");
    const QString path = folder_->File(QStringLiteral("one.Rig"));
    dialogs_->AnswerFile(path);
    Click("Rig_Save");
    Click("Rig_Add");
    dialogs_->AnswerFile(path);
    dialogs_->AnswerMessage(MessageAnswer::No);
    Click("Rig_Open");
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to clear the current list?"));
    QCOMPARE(window_->List().TableRigging().RecordCount(), 3);
    dialogs_->AnswerFile(path);
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    Click("Rig_Open");
    QCOMPARE(window_->List().TableRigging().RecordCount(), 1);
    // Deleting rows down to an empty list, then once more.
    Click("Rig_ClearLine");
    QCOMPARE(window_->List().TableRigging().RecordCount(), 0);
    QVERIFY(!window_->List().Modified());
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    // On an empty list, removing a row only shows a message.
    Click("Rig_ClearLine");
    QCOMPARE(dialogs_->MessageTexts().last(), QStringLiteral("List already empty"));
}

void FormRiggingTest::failedSaveKeepsTheListAndTheFile() {
    QVERIFY(Open());
    Click("Rig_Add");
    const QString path = folder_->File(QStringLiteral("kept.Rig"));
    dialogs_->AnswerFile(path);
    Click("Rig_Save");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    Click("Rig_Add");
    // A file that cannot be written (here: its folder is a file): the error is shown, the list
    // stays modified.
    dialogs_->AnswerFile(path + QStringLiteral("/kept.Rig"));
    dialogs_->AnswerMessage(MessageAnswer::Ok);
    Click("Rig_Save");
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Cannot save the Rigging Point List, this file must be already open "
                            "by another application"));
    // A failed save keeps both rows and the modified flag, and leaves the earlier file byte for
    // byte unchanged.
    QCOMPARE(window_->List().TableRigging().RecordCount(), 2);
    QVERIFY(window_->List().Modified());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), original);
}

void FormRiggingTest::closeAsksAndRemembersTheSlots() {
    // Set before Open, so the window opens with this setup value already in place.
    main_->SetupData().SetupI[9] = 1;
    QVERIFY(Open());
    BridleMode();
    Click("CheckBoxIncrement");
    Click("CheckBoxEqualbeamHeight");
    Click("Rig_ClearValue");
    Type("Rig_Edit_Stage", QStringLiteral("1.5"));
    Click("Rig_Add");
    dialogs_->AnswerMessage(MessageAnswer::Cancel);
    // Cancel on the save question keeps the window open.
    QVERIFY(!window_->CloseModule());
    QCOMPARE(dialogs_->MessageTexts().last(),
             QStringLiteral("Do you want to save the Rigging Point list?"));
    // Yes with a cancelled save keeps the window and its list.
    dialogs_->AnswerMessage(MessageAnswer::Yes);
    // Yes followed by a cancelled file dialog also keeps the window open.
    dialogs_->AnswerFile(std::nullopt);
    QVERIFY(!window_->CloseModule());
    dialogs_->AnswerMessage(MessageAnswer::No);
    // No closes the window. window_ is cleared at once because the window is deleted once posted
    // events run.
    QVERIFY(window_->CloseModule());
    window_ = nullptr;
    const engine::TQxSetupData& setup = main_->SetupData();
    QCOMPARE(setup.RiggingI[1], 1);
    QCOMPARE(setup.RiggingI[2], 1);
    QCOMPARE(setup.RiggingI[3], 0);
    QCOMPARE(setup.RiggingI[4], 1);
    QCOMPARE(setup.RiggingI[5], 0);
    // RiggingF is read from slot 1, so expected[slot − 1] lines up. The legs of 30.2 follow from
    // Ax1 10 and a height of 30 − 1.5: sqrt(100 + 812.25) = 30.20.
    const double expected[] = {20, 30, 10, 30, 30.2, 30.2, 0, 1000, 1.5, 0};
    for (int slot = 1; slot <= 10; ++slot) QCOMPARE(setup.RiggingF[slot], expected[slot - 1]);
    // Opened again: the same mode, ticks and values, and the calculation shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Open());
    QVERIFY(Find<QRadioButton>("RadioBridleLength")->isChecked());
    QVERIFY(Find<QCheckBox>("CheckBoxIncrement")->isChecked());
    QCOMPARE(Text("Rig_Edit_Stage"), QStringLiteral("1.50"));
    // The reopened window recalculates at once: bridle 30 − 1.5 stage = 28.5.
    QCOMPARE(Text("Rig_Result_Bridle"), QStringLiteral("28.5"));
}

void FormRiggingTest::pointReportHasOnePagePerPoint() {
    // The name stored in this setup slot appears in the report footer.
    main_->SetupData().SetupS[2].Set("Sam Rigger");
    QVERIFY(Open());
    // An empty list still prints its page.
    QString text = PrintedText(window_, folder_->File(QStringLiteral("empty.pdf")),
                               [this] { Click("Rig_Print"); });
    QVERIFY2(!text.isEmpty(), "no preview opened");
    // Pages are counted by form feeds in the printed text, so even an empty list yields one page.
    QCOMPARE(text.count(u'\f'), 1);
    QVERIFY(text.contains(QStringLiteral("Rigging Point Report")));

    BridleMode();
    Click("Rig_ClearValue");
    Click("Rig_Add");
    Retype(Find<QLineEdit>("DBEditPoint"), QStringLiteral("SL"));
    Retype(Find<QLineEdit>("DBEditDescription"), QStringLiteral("stage left"));
    Type("Rig_Edit_Ax1", QStringLiteral("5"));
    Click("Rig_Add");
    Type("Rig_Edit_Weight", QStringLiteral("750"));
    Click("Rig_Add");
    Retype(Find<QLineEdit>("EditReportName"), QStringLiteral("Hall B"));
    text = PrintedText(window_,
                       KeptFile(QStringLiteral("rigging_point_report.pdf"),
                                folder_->File(QStringLiteral("points.pdf"))),
                       [this] { Click("Rig_Print"); });
    // Three rows give three pages, each repeating the title, report name, headings and footer.
    QCOMPARE(text.count(u'\f'), 3);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    for (const QString& page : pages) {
        for (const char* expected :
             {"Rigging Point Report", "Hall B", "Point Name", "LgA", "LgB", "Stg", "BrA", "BrB",
              "LAx", "LBy", "Any rigging must be done by a professional qualified person",
              "This report was produce by the Quillux Lite for Sam Rigger"}) {
            QVERIFY2(page.contains(QString::fromLatin1(expected)), expected);
        }
    }
    // Row 1 holds the reset example; the expected figures match the values worked out in the reset
    // test.
    QVERIFY2(pages[0].contains(QRegularExpression(QStringLiteral(
                 "1\\s+SL\\s+30\\s+30\\s+20\\s+10\\s+10\\s+31.62\\s+31.62\\s+0\\s+0\\s+0\\s+30\\s+"
                 "36.9°\\s+18.4°\\s+18.4°\\s+527\\s+166.7\\s+500\\s+527\\s+166.7\\s+500\\s+1000"))),
             qPrintable(pages[0]));
    QVERIFY(pages[0].contains(QStringLiteral("stage left")));
    QVERIFY(pages[1].contains(QStringLiteral("Point:")));
    QVERIFY(pages[2].contains(QStringLiteral("750")));
    QVERIFY(pages[2].contains(QStringLiteral("Page 3")));
}

// Legs of 99999.99 over a half span of 50000 make 30° per leg. The vertical loads split the weight
// to 50000, and each leg carries 50000 / cos 30° ≈ 57735. The report must print all of these
// without clipping or merging them.
void FormRiggingTest::pointReportShowsTheLargestFiguresWhole() {
    QVERIFY(Open());
    PointMode();
    for (const char* box : {"Rig_Edit_By", "Rig_Edit_Ay", "Rig_Edit_Ax", "Rig_Edit_LegA",
                            "Rig_Edit_LegB", "Rig_Edit_Weight", "Rig_Edit_TM"})
        Type(box, QStringLiteral("99999.99"));
    // TM is first typed as 99999.99 and then set back to 0.01.
    Type("Rig_Edit_TM", QStringLiteral("0.01"));
    Click("Rig_Add");
    // A 20-character name is used, which the report wraps over two lines.
    Retype(Find<QLineEdit>("DBEditPoint"), QString(20, QChar(u'W')));
    const QString text = PrintedText(window_, folder_->File(QStringLiteral("largest.pdf")),
                                     [this] { Click("Rig_Print"); });
    // Every figure whole and apart from its neighbours; the long name goes on over two lines.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral(
                 "1\\s+W+\\s+99999.99\\s+99999.99\\s+99999.99\\s+50000\\s+50000\\s+99999.99\\s+"
                 "99999.99\\s+0\\s+0.01\\s+13397.45\\s+86602.5\\s+60.0°\\s+30.0°\\s+30.0°\\s+"
                 "57735\\s+28867.5\\s+50000\\s+57735\\s+28867.5\\s+50000\\s+99999.99\\s"))),
             qPrintable(text));
}

void FormRiggingTest::referenceChartReport() {
    QVERIFY(Open());
    const QString text = PrintedText(window_,
                                     KeptFile(QStringLiteral("rigging_reference_chart.pdf"),
                                              folder_->File(QStringLiteral("chart.pdf"))),
                                     [this] { Click("Rig_PrintChart"); });
    QCOMPARE(text.count(u'\f'), 1);
    for (const char* expected :
         {"Rigging Reference Chart", "Any rigging must be done by a professional qualified person",
          "This report was produce by the Quillux Lite for "})
        QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
}

// Each row gives the mode and, in order, Ax, Ay, By, Ax1 or both legs, and weight; an empty list
// keeps the fresh record.
void FormRiggingTest::everyFigureShownWhole_data() {
    QTest::addColumn<bool>("bridle");
    QTest::addColumn<QStringList>("values");  // Ax, Ay, By, Ax1 or legs, weight
    QTest::newRow("fresh") << false << QStringList();
    QTest::newRow("bridle length largest")
        << true << QStringList({"99999.99", "99999.99", "99999.99", "0.01", "99999.99"});
    QTest::newRow("bridle length highlighted")
        << true << QStringList({"99999.99", "0.01", "0.02", "50000", "99999.99"});
    QTest::newRow("point position largest")
        << false << QStringList({"99999.99", "99999.99", "99999.99", "99999.99", "99999.99"});
    QTest::newRow("point position highlighted")
        << false << QStringList({"99999.99", "99999.99", "99999.99", "50000.01", "99999.99"});
}

void FormRiggingTest::everyFigureShownWhole() {
    QFETCH(bool, bridle);
    QFETCH(QStringList, values);
    QVERIFY(Open());
    bridle ? BridleMode() : PointMode();
    if (!values.isEmpty()) {
        // The answer is queued in case typing on the way passes through Ay above By and shows the
        // warning.
        dialogs_->AnswerMessage(MessageAnswer::Ok);  // a possible Ay warning on the way
        // By is typed before Ay, so Ay is checked against its final upper bound.
        Type("Rig_Edit_By", values[2]);
        Type("Rig_Edit_Ax", values[0]);
        Type("Rig_Edit_Ay", values[1]);
        if (bridle) {
            Type("Rig_Edit_Ax1", values[3]);
        } else {
            Type("Rig_Edit_LegA", values[3]);
            Type("Rig_Edit_LegB", values[3]);
        }
        Type("Rig_Edit_Weight", values[4]);
        // The scripted dialogs are reset after the typing.
        dialogs_->Reset();
    }
    // Twenty W characters go into each text field that is checked for clipping.
    Retype(Find<QLineEdit>("EditReportName"), QString(20, QChar(u'W')));
    Click("Rig_Add");
    Retype(Find<QLineEdit>("DBEditPoint"), QString(20, QChar(u'W')));
    Retype(Find<QLineEdit>("DBEditDescription"), QString(20, QChar(u'W')));
    const QStringList cut =
        CutTexts(*window_, {QStringLiteral("EditReportName"), QStringLiteral("DBEditPoint"),
                            QStringLiteral("DBEditDescription")});
    // CutTexts returns the texts it finds clipped; the test passes only when that list is empty.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

// Creates the application object and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(FormRiggingTest)
#include "form_rigging_test.moc"
