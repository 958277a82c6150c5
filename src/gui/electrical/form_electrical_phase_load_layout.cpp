/*
 * Builds the phase-load window's controls. BuildWindow sets the font, creates the two-tab widget,
 * fills each tab through BuildSinglePhaseTab and BuildThreePhaseTab, adds the menus, then fixes
 * the window's size and centres it on its screen. On each tab the fixed-position controls sit on
 * an upper panel, placed by pixel constants that are derived from one another, and a vertical
 * layout stacks that panel above the warning text, which takes the remaining height. Both tabs go
 * through MakeSupplyAndAdder, which takes the object names and starting values in a SupplyNames
 * and returns the new boxes in a TabBoxes that the tab copies into the class's members. BoxText
 * and the report find boxes by these object names, so a name changed here must also change there.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <iterator>
#include <tuple>
#include <utility>

#include "engine/setup/short_string.h"
#include "gui/electrical/form_electrical_phase_load.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/integer_spin_box.h"
#include "gui/widgets/key_filter.h"

namespace quillux::gui {

namespace {

// Geometry in pixels inside a tab page.
constexpr int kMargin = 8;
// Rows step 23 pixels while boxes are 20 high, leaving a 3-pixel gap between rows; row 2 starts at
// 8 + 2 × 23 = 54.
constexpr int kRowPitch = 23;
constexpr int kBoxHeight = 20;

// Supply block at the top left.
constexpr int kSupplyCaptionWidth = 120;
// 8 + 120 + 2 = 130: the supply boxes start two pixels right of their 120-pixel captions.
constexpr int kSupplyBoxLeft = kMargin + kSupplyCaptionWidth + 2;
// 20 characters: the longest text of a non-negative value at 15 significant digits
// ("1.23456789012346E308"), so no value the program writes into a box is ever cut.
constexpr int kNumberMaxLength = 20;
// Used for every number box and for the phase-neutral result, so the supply column ends at 130 +
// 128 = 258, left of the adder captions at 298.
constexpr int kWideBoxWidth = 128;
constexpr int kVoltageListWidth = 158;
// Its entries can reach 21 digits (a voltage of 1E20 rounded to a whole number).
constexpr int kWorkingVoltageWidth = 164;

// Device adder at the top right.
constexpr int kAdderCaptionLeft = 298;
constexpr int kAdderCaptionWidth = 120;
// 298 + 120 + 2 = 420; the widest adder control, the 164-pixel working-voltage list, ends at 584,
// inside the 650-pixel client width.
constexpr int kAdderBoxLeft = kAdderCaptionLeft + kAdderCaptionWidth + 2;
constexpr int kCountWidth = 56;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 23;

// Loads, one row per load.
constexpr int kLoadsTop = 112;
constexpr int kLoadCaptionWidth = 52;
constexpr int kPairWidth = 34;
// Each left edge below builds on the one before it: pair 8 + 52 + 2 = 62, load box 62 + 34 + 2 =
// 98, amps caption 98 + 128 + 6 = 232, amps pair 232 + 35 = 267, amps result 267 + 34 + 2 = 303,
// row Clear 303 + 62 + 6 = 371.
constexpr int kLoadPairLeft = kMargin + kLoadCaptionWidth + 2;
constexpr int kLoadBoxLeft = kLoadPairLeft + kPairWidth + 2;
constexpr int kAmpsCaptionLeft = kLoadBoxLeft + kWideBoxWidth + 6;
constexpr int kAmpsCaptionWidth = 35;
constexpr int kAmpsPairLeft = kAmpsCaptionLeft + kAmpsCaptionWidth;
constexpr int kLoadAmpsLeft = kAmpsPairLeft + kPairWidth + 2;
// Results are at most ten characters ("-1.23E308%").
constexpr int kResultWidth = 62;
constexpr int kRowClearLeft = kLoadAmpsLeft + kResultWidth + 6;
constexpr int kRowClearWidth = 44;

// Conductors, right of the loads.
constexpr int kConductorLeft = kRowClearLeft + kRowClearWidth + 8;
constexpr int kTagWidth = 14;
constexpr int kTagHeight = 16;
constexpr int kConductorTagLeft = kConductorLeft + kAmpsCaptionWidth;
constexpr int kConductorAmpsLeft = kConductorTagLeft + kTagWidth + 2;
constexpr int kPercentCaptionLeft = kConductorAmpsLeft + kResultWidth + 6;
constexpr int kPercentCaptionWidth = 18;
constexpr int kPercentTagLeft = kPercentCaptionLeft + kPercentCaptionWidth;
constexpr int kPercentLeft = kPercentTagLeft + kTagWidth + 2;
// 576 − 423 − 4 = 149: the totals' captions span from the conductor column to just short of the
// percent column, so their values line up under the percentages.
constexpr int kTotalCaptionWidth = kPercentLeft - kConductorLeft - 4;

constexpr int kDescriptionCaptionWidth = 62;

// Delphi's clSkyBlue: the result boxes' colour.
const QColor kSkyBlue(166, 202, 240);

const QString kVoltageHint = QStringLiteral("Enter or select the Voltage in between the 2 phases");
const QString kNeutralHint = QStringLiteral("Voltage between a phase and the neutral");
const QString kMaxAmpsHint = QStringLiteral("Enter the maximum amperage per phase");
const QString kMaxKvaHint = QStringLiteral("Maximum available KVA");
const QString kWattsHint = QStringLiteral("Enter the wattage of a single device");
const QString kWorkingVoltageHint = QStringLiteral("Select at which voltage the devices work.");
const QString kAddHint =
    QStringLiteral("Press here to Add the device values to the KVA Load entry");

// The voltage list's fixed entries; MakeVoltageList shows all of them at once, without scrolling.
const char* const kVoltages[] = {"100", "105", "110", "115", "120", "125", "127", "190",
                                 "208", "216", "220", "230", "240", "250", "277", "347",
                                 "380", "400", "415", "416", "440", "480", "600"};

// RowTop places the supply and adder rows, LoadTop the load, conductor and total rows; for example
// RowTop(3) = 77 and LoadTop(5) = 112 + 115 = 227.
int RowTop(int row) { return kMargin + row * kRowPitch; }
int LoadTop(int row) { return kLoadsTop + row * kRowPitch; }

QLabel* MakeCaption(QWidget* parent, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, kBoxHeight);
    return label;
}

// The wire colours of a North American supply: X black, Y red, Z blue, N white.
QLabel* MakeTag(QWidget* parent, QChar conductor, int x, int y) {
    // Black on white is the default, so X, and any letter not tested below, gets it.
    const char* background = "black";
    const char* foreground = "white";
    if (conductor == u'Y') background = "red";
    if (conductor == u'Z') background = "blue";
    if (conductor == u'N') {
        background = "white";
        foreground = "black";
    }
    auto* tag = new QLabel(QString(conductor), parent);
    tag->setObjectName(QStringLiteral("Tag") + conductor);
    tag->setAlignment(Qt::AlignCenter);
    tag->setStyleSheet(
        QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid #606060; }")
            .arg(QString::fromLatin1(background), QString::fromLatin1(foreground)));
    // A 16-pixel tag is centred on a 20-pixel row by moving it down (20 − 16) / 2 = 2 pixels.
    tag->setGeometry(x, y + (kBoxHeight - kTagHeight) / 2, kTagWidth, kTagHeight);
    return tag;
}

// "X-N": the two conductors a load runs between.
void MakeTagPair(QWidget* parent, const QString& pair, int x, int y) {
    // The pair must hold at least three characters, with the conductors at positions 0 and 2, as
    // in "X-N".
    MakeTag(parent, pair.at(0), x, y);
    auto* dash = new QLabel(QStringLiteral("-"), parent);
    dash->setAlignment(Qt::AlignCenter);
    // The dash fills the 34 − 2 × 14 = 6 pixels between the tags, and the second tag starts at x +
    // 20.
    dash->setGeometry(x + kTagWidth, y, kPairWidth - 2 * kTagWidth, kBoxHeight);
    MakeTag(parent, pair.at(2), x + kPairWidth - kTagWidth, y);
}

DecimalEdit* MakeBox(QWidget* parent, const char* name, double value, int decimals,
                     const QString& hint, int x, int y) {
    // Every load, supply and watts box accepts non-negative decimals only, with its own number of
    // decimal places and trailing zeros trimmed.
    auto* box = new DecimalEdit(DecimalEdit::Kind::NonNegative, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimalPlaces(decimals);
    box->setTrimTrailingZeros(true);
    box->setMaxLength(kNumberMaxLength);
    box->setValue(value);
    box->setToolTip(hint);
    box->setGeometry(x, y, kWideBoxWidth, kBoxHeight);
    KeyFilter::Install(box, KeyFilterKind::StandardNumeric);
    return box;
}

// A read-only result box: ClickFocus keeps it out of the Tab order, but a click still focuses it
// so its text can be selected; the sky-blue base marks it as computed.
QLineEdit* MakeResult(QWidget* parent, const char* name, int x, int y, int width = kResultWidth) {
    auto* result = new QLineEdit(parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setReadOnly(true);
    result->setFocusPolicy(Qt::ClickFocus);
    QPalette colours = result->palette();
    colours.setColor(QPalette::Base, kSkyBlue);
    result->setPalette(colours);
    result->setGeometry(x, y, width, kBoxHeight);
    return result;
}

// An editable list: the user may type any voltage or pick one of kVoltages.
QComboBox* MakeVoltageList(QWidget* parent, const char* name, const char* initial, int x, int y) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    // What is typed is the voltage: no completion to a listed value, no new list entries.
    list->setCompleter(nullptr);
    // With NoInsert, a typed voltage stays only as the edit text and never becomes a list entry.
    list->setInsertPolicy(QComboBox::NoInsert);
    for (const char* volts : kVoltages) list->addItem(QString::fromLatin1(volts));
    list->setMaxVisibleItems(static_cast<int>(std::size(kVoltages)));
    // The 20-character limit of the number boxes applies to the typed voltage too.
    list->lineEdit()->setMaxLength(kNumberMaxLength);
    // The starting text does not have to be a list entry; it is set after the items are added, so
    // it replaces whatever adding the items selected.
    list->setEditText(QString::fromLatin1(initial));
    list->setToolTip(kVoltageHint);
    // Lists and the count box are one pixel taller than the number boxes.
    list->setGeometry(x, y, kVoltageListWidth, kBoxHeight + 1);
    KeyFilter::Install(list, KeyFilterKind::StandardNumeric);
    return list;
}

IntegerSpinBox* MakeCount(QWidget* parent, const char* name, int x, int y) {
    auto* count = new IntegerSpinBox(parent);
    count->setObjectName(QString::fromLatin1(name));
    // The count is never below 1 or above 512; three characters are enough for 512.
    count->setRange(1, 512);
    count->setMaxLength(3);
    count->setGeometry(x, y, kCountWidth, kBoxHeight + 1);
    KeyFilter::Install(count, KeyFilterKind::StandardNumeric);
    return count;
}

// Starts empty; its entries are filled from the supply voltages when a tab is recomputed.
QComboBox* MakeWorkingVoltageList(QWidget* parent, const char* name, int x, int y) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(kWorkingVoltageHint);
    list->setGeometry(x, y, kWorkingVoltageWidth, kBoxHeight + 1);
    // Chosen from, never typed into (the type-ahead search included).
    KeyFilter::Install(list, KeyFilterKind::Blocking);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x, int y,
                        int width, int height = kButtonHeight) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, width, height);
    // With autoDefault off, a button does not become the default button when it gets the focus.
    button->setAutoDefault(false);
    return button;
}

// The boxes of one tab that the layout fills in; both tabs share the arrangement.
struct TabBoxes {
    QComboBox* voltage;
    QLineEdit* neutral;
    DecimalEdit* maxAmps;
    DecimalEdit* maxKva;
    IntegerSpinBox* count;
    DecimalEdit* watts;
    QComboBox* workingVoltage;
    QPushButton* apply;
    QPushButton* clear;
};

// Object names, the starting voltage text, and the starting values and decimal places of the two
// supply boxes for one tab: 100 A and 50 kVA at 2 decimals on the single-phase tab, 100 A and 72
// kVA at 1 decimal on the three-phase tab.
struct SupplyNames {
    const char* voltage;
    const char* initialVoltage;
    const char* neutral;
    const char* maxAmps;
    double maxAmpsValue;
    int maxAmpsDecimals;
    const char* maxKva;
    double maxKvaValue;
    int maxKvaDecimals;
    const char* count;
    const char* watts;
    const char* workingVoltage;
    const char* apply;
    const char* clear;
};

// The left column holds the voltage, neutral, max amps and max kVA rows, and the right column
// holds the count, watts, working voltage and the Add and Clear buttons, all on rows 0 to 3.
TabBoxes MakeSupplyAndAdder(QWidget* page, const SupplyNames& n) {
    TabBoxes boxes{};
    MakeCaption(page, QStringLiteral("Voltage Phase-Phase:"), kMargin, RowTop(0),
                kSupplyCaptionWidth);
    boxes.voltage = MakeVoltageList(page, n.voltage, n.initialVoltage, kSupplyBoxLeft, RowTop(0));
    MakeCaption(page, QStringLiteral("Voltage Phase-Neutral:"), kMargin, RowTop(1),
                kSupplyCaptionWidth);
    // The phase-neutral voltage is a read-only result, sized like the number boxes instead of the
    // narrower result width.
    boxes.neutral = MakeResult(page, n.neutral, kSupplyBoxLeft, RowTop(1), kWideBoxWidth);
    boxes.neutral->setToolTip(kNeutralHint);
    MakeCaption(page, QStringLiteral("Max Amps per Phase:"), kMargin, RowTop(2),
                kSupplyCaptionWidth);
    boxes.maxAmps = MakeBox(page, n.maxAmps, n.maxAmpsValue, n.maxAmpsDecimals, kMaxAmpsHint,
                            kSupplyBoxLeft, RowTop(2));
    MakeCaption(page, QStringLiteral("Max Available KVA:"), kMargin, RowTop(3),
                kSupplyCaptionWidth);
    boxes.maxKva = MakeBox(page, n.maxKva, n.maxKvaValue, n.maxKvaDecimals, kMaxKvaHint,
                           kSupplyBoxLeft, RowTop(3));

    MakeCaption(page, QStringLiteral("Number of Device:"), kAdderCaptionLeft, RowTop(0),
                kAdderCaptionWidth);
    boxes.count = MakeCount(page, n.count, kAdderBoxLeft, RowTop(0));
    MakeCaption(page, QStringLiteral("Watts per Device:"), kAdderCaptionLeft, RowTop(1),
                kAdderCaptionWidth);
    // Watts per device starts at 1000 on both tabs, with one decimal place.
    boxes.watts = MakeBox(page, n.watts, 1000, 1, kWattsHint, kAdderBoxLeft, RowTop(1));
    MakeCaption(page, QStringLiteral("Device working voltage:"), kAdderCaptionLeft, RowTop(2),
                kAdderCaptionWidth);
    boxes.workingVoltage = MakeWorkingVoltageList(page, n.workingVoltage, kAdderBoxLeft, RowTop(2));
    // Buttons are 23 pixels high against 20-pixel boxes, so they start one pixel higher: 77 − 1 =
    // 76.
    boxes.apply = MakeButton(page, n.apply, QStringLiteral("Add"), kAdderBoxLeft, RowTop(3) - 1,
                             kButtonWidth);
    boxes.apply->setToolTip(kAddHint);
    // Clear sits 8 pixels right of Add: 420 + 64 + 8 = 492.
    boxes.clear = MakeButton(page, n.clear, QStringLiteral("Clear"),
                             kAdderBoxLeft + kButtonWidth + 8, RowTop(3) - 1, kButtonWidth);
    return boxes;
}

// One load row: "Load kVA:", its conductors, the box; "Amps:", the conductors, the current.
std::pair<DecimalEdit*, QLineEdit*> MakeLoadRow(QWidget* page, int row, const QString& pair,
                                                const char* loadName, double value,
                                                const QString& hint, const char* ampsName) {
    const int y = LoadTop(row);
    MakeCaption(page, QStringLiteral("Load kVA:"), kMargin, y, kLoadCaptionWidth);
    MakeTagPair(page, pair, kLoadPairLeft, y);
    // Load boxes take two decimal places on both tabs.
    DecimalEdit* load = MakeBox(page, loadName, value, 2, hint, kLoadBoxLeft, y);
    MakeCaption(page, QStringLiteral("Amps:"), kAmpsCaptionLeft, y, kAmpsCaptionWidth);
    MakeTagPair(page, pair, kAmpsPairLeft, y);
    QLineEdit* amps = MakeResult(page, ampsName, kLoadAmpsLeft, y);
    return {load, amps};
}

// A "Clear" beside rows [first, first + rows).
QPushButton* MakeRowClear(QWidget* page, const char* name, int first, int rows) {
    // The button is centred on the span of rows it clears; two rows give a height of 23 + 20 = 43
    // and an offset of (43 − 23) / 2 = 10, one row gives (20 − 23) / 2 = −1, and three rows give
    // 21.
    const int top = LoadTop(first);
    const int height = (rows - 1) * kRowPitch + kBoxHeight;
    return MakeButton(page, name, QStringLiteral("Clear"), kRowClearLeft,
                      top + (height - kButtonHeight) / 2, kRowClearWidth);
}

// One conductor row: "Amps:", the tag, the current; "%:", the tag, the percentage.
std::pair<QLineEdit*, QLineEdit*> MakeConductorRow(QWidget* page, int row, QChar conductor,
                                                   const char* ampsName, const char* percentName) {
    // Conductor rows share LoadTop with the load rows, so conductor row n sits beside load row n.
    const int y = LoadTop(row);
    MakeCaption(page, QStringLiteral("Amps:"), kConductorLeft, y, kAmpsCaptionWidth);
    MakeTag(page, conductor, kConductorTagLeft, y);
    QLineEdit* amps = MakeResult(page, ampsName, kConductorAmpsLeft, y);
    MakeCaption(page, QStringLiteral("%:"), kPercentCaptionLeft, y, kPercentCaptionWidth);
    MakeTag(page, conductor, kPercentTagLeft, y);
    QLineEdit* percent = MakeResult(page, percentName, kPercentLeft, y);
    return {amps, percent};
}

std::pair<QLineEdit*, QLineEdit*> MakeTotals(QWidget* page, int row, const char* totalName,
                                             const char* percentName) {
    // Totals take two consecutive rows, row and row + 1.
    MakeCaption(page, QStringLiteral("Total Load KVA:"), kConductorLeft, LoadTop(row),
                kTotalCaptionWidth);
    QLineEdit* total = MakeResult(page, totalName, kPercentLeft, LoadTop(row));
    MakeCaption(page, QStringLiteral("% of available KVA:"), kConductorLeft, LoadTop(row + 1),
                kTotalCaptionWidth);
    QLineEdit* percent = MakeResult(page, percentName, kPercentLeft, LoadTop(row + 1));
    return {total, percent};
}

QLineEdit* MakeDescription(QWidget* page, const char* name, int y) {
    MakeCaption(page, QStringLiteral("Description:"), kMargin, y, kDescriptionCaptionWidth);
    auto* description = new QLineEdit(page);
    description->setObjectName(QString::fromLatin1(name));
    // The description is limited to engine::ShortString::kMaxLength characters.
    description->setMaxLength(engine::ShortString::kMaxLength);
    const int left = kMargin + kDescriptionCaptionWidth + 2;
    // The box runs from 8 + 62 + 2 = 72 to the right edge of the percent column, 576 + 62 = 638,
    // which is 566 pixels wide.
    description->setGeometry(left, y, kPercentLeft + kResultWidth - left, kBoxHeight);
    return description;
}

// The read-only warning text filling the bottom of a tab.
QPlainTextEdit* MakeMemo(QWidget* page, QWidget* upper, const char* name) {
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The layout is installed on the page itself, so it can be called only once for each page; the
    // upper panel keeps its fixed height and the memo, with stretch 1, takes all the height left
    // over.
    auto* layout = new QVBoxLayout(page);
    // No left margin for the panel, whose controls already start at kMargin; the memo alone is
    // indented by kMargin through the inner layout.
    layout->setContentsMargins(0, 0, kMargin, kMargin);
    layout->setSpacing(0);
    layout->addWidget(upper);
    auto* indent = new QHBoxLayout;
    indent->setContentsMargins(kMargin, 0, 0, 0);
    indent->addWidget(memo);
    layout->addLayout(indent, 1);
    return memo;
}

}  // namespace

void TFormElectricalPhaseLoad::BuildWindow() {
    // Set on the window, so every control and tab created below inherits 8-point Arial.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);
    // The pages have no parent yet; addTab reparents them to the tab widget.
    auto* single = new QWidget;
    single->setObjectName(QStringLiteral("TabSheetSinglePhase"));
    auto* three = new QWidget;
    three->setObjectName(QStringLiteral("TabSheetThreePhase"));
    // Tabs are added in the order kSinglePhaseTab = 0 and kThreePhaseTab = 1, so these two lines
    // must not change places.
    PageControl1->addTab(single, QStringLiteral("Single Phase"));
    PageControl1->addTab(three, QStringLiteral("Three Phase"));
    BuildSinglePhaseTab(single);
    BuildThreePhaseTab(three);

    BuildMenus();

    // A caption with system menu, minimise and close buttons, and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    // The move is skipped when no screen is known; otherwise the window's centre is placed on the
    // centre of the available area.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    }
}

namespace {

// The fixed-position controls of a tab sit on this panel; the warning text fills the rest.
QWidget* MakeUpperPanel(QWidget* page, int height) {
    // The fixed height makes MakeMemo's layout give the memo all the rest of the page.
    auto* upper = new QWidget(page);
    upper->setFixedHeight(height);
    return upper;
}

}  // namespace

void TFormElectricalPhaseLoad::BuildSinglePhaseTab(QWidget* page) {
    constexpr int kRows = 3;  // X-N, Y-N, X-Y; then the totals after the conductors
    // Conductor rows 0 to 2 are followed by the totals on rows 3 and 4, so the description goes
    // after row 4: 112 + 5 × 23 + 6 = 233, and the panel is 233 + 20 + 6 = 259 pixels high.
    const int descriptionTop = LoadTop(kRows + 2) + 6;
    QWidget* upper = MakeUpperPanel(page, descriptionTop + kBoxHeight + 6);

    const TabBoxes tab = MakeSupplyAndAdder(
        upper, {"EditVoltagePhasePhase1", "240", "EditVoltagePhaseNeutral1", "EditMaxAmpsPhase1",
                100, 2, "EditMaxAvailableKVA1", 50, 2, "EditNumberDevice1", "EditWattsPerDevice1",
                "ComboBoxWorkingVoltage1", "ButtonApply1", "oxButton1"});
    EditVoltagePhasePhase1 = tab.voltage;
    EditVoltagePhaseNeutral1 = tab.neutral;
    EditMaxAmpsPhase1 = tab.maxAmps;
    EditMaxAvailableKVA1 = tab.maxKva;
    EditNumberDevice1 = tab.count;
    EditWattsPerDevice1 = tab.watts;
    ComboBoxWorkingVoltage1 = tab.workingVoltage;
    ButtonApply1 = tab.apply;
    oxButton1 = tab.clear;

    std::tie(EditLoadKVA_XN1, EditAmpsXN1) =
        MakeLoadRow(upper, 0, QStringLiteral("X-N"), "EditLoadKVA_XN1", 12,
                    QStringLiteral("Enter the load in KVA between Phase X and N"), "EditAmpsXN1");
    std::tie(EditLoadKVA_YN1, EditAmpsYN1) =
        MakeLoadRow(upper, 1, QStringLiteral("Y-N"), "EditLoadKVA_YN1", 12,
                    QStringLiteral("Enter the load in KVA between Phase Y and N"), "EditAmpsYN1");
    std::tie(EditLoadKVA_XY1, EditAmpsXY1) =
        MakeLoadRow(upper, 2, QStringLiteral("X-Y"), "EditLoadKVA_XY1", 12,
                    QStringLiteral("Enter the load in KVA between Phase X and Y"), "EditAmpsXY1");
    // One Clear covers the two phase-neutral rows 0 and 1, another the phase-phase row 2.
    Button_Clear_1PH_PH_N = MakeRowClear(upper, "Button_Clear_1PH_PH_N", 0, 2);
    Button_Clear_1PH_PH_PH = MakeRowClear(upper, "Button_Clear_1PH_PH_PH", 2, 1);

    std::tie(EditAmpsX1, EditPercentX1) =
        MakeConductorRow(upper, 0, u'X', "EditAmpsX1", "EditPercentX1");
    std::tie(EditAmpsY1, EditPercentY1) =
        MakeConductorRow(upper, 1, u'Y', "EditAmpsY1", "EditPercentY1");
    std::tie(EditAmpsN1, EditPercentN1) =
        MakeConductorRow(upper, 2, u'N', "EditAmpsN1", "EditPercentN1");
    // The totals start on row kRows = 3, under the three conductor rows.
    std::tie(EditTotalLoadKVA1, EditPercentAvailableKVA1) =
        MakeTotals(upper, kRows, "EditTotalLoadKVA1", "EditPercentAvailableKVA1");

    EditDescription1 = MakeDescription(upper, "EditDescription1", descriptionTop);
    Memo1 = MakeMemo(page, upper, "Memo1");
}

void TFormElectricalPhaseLoad::BuildThreePhaseTab(QWidget* page) {
    constexpr int kRows = 6;  // three line-to-line, three line-to-neutral loads
    // The totals fit beside the last load rows, so the description follows load row 5: 112 + 6 ×
    // 23 + 6 = 256, with a 282-pixel panel.
    const int descriptionTop = LoadTop(kRows) + 6;
    QWidget* upper = MakeUpperPanel(page, descriptionTop + kBoxHeight + 6);

    const TabBoxes tab = MakeSupplyAndAdder(
        upper, {"EditVoltagePhasePhase", "208", "EditVoltagePhaseNeutral", "EditMaxAmpsPhase", 100,
                1, "EditMaxAvailableKVA", 72, 1, "EditNumberDevice", "EditWattsPerDevice",
                "ComboBoxWorkingVoltage", "ButtonApply", "ButtonClear"});
    EditVoltagePhasePhase = tab.voltage;
    EditVoltagePhaseNeutral = tab.neutral;
    // Only this tab's phase-neutral box gets a starting text here; the single-phase one starts
    // empty.
    EditVoltagePhaseNeutral->setText(QStringLiteral("120"));
    EditMaxAmpsPhase = tab.maxAmps;
    EditMaxAvailableKVA = tab.maxKva;
    EditNumberDevice = tab.count;
    EditWattsPerDevice = tab.watts;
    ComboBoxWorkingVoltage = tab.workingVoltage;
    ButtonApply = tab.apply;
    ButtonClear = tab.clear;

    // Three-phase loads start at 1 kVA each, single-phase loads at 12.
    std::tie(EditLoadKVA_XY, EditAmpsXY) =
        MakeLoadRow(upper, 0, QStringLiteral("X-Y"), "EditLoadKVA_XY", 1,
                    QStringLiteral("Enter the load in KVA between Phase X and Y"), "EditAmpsXY");
    std::tie(EditLoadKVA_YZ, EditAmpsYZ) =
        MakeLoadRow(upper, 1, QStringLiteral("Y-Z"), "EditLoadKVA_YZ", 1,
                    QStringLiteral("Enter the load in KVA between Phase Y and Z"), "EditAmpsYZ");
    std::tie(EditLoadKVA_ZX, EditAmpsZX) =
        MakeLoadRow(upper, 2, QStringLiteral("Z-X"), "EditLoadKVA_ZX", 1,
                    QStringLiteral("Enter the load in KVA between Phase Z and X"), "EditAmpsZX");
    std::tie(EditLoadKVA_XN, EditAmpsXN) =
        MakeLoadRow(upper, 3, QStringLiteral("X-N"), "EditLoadKVA_XN", 1,
                    QStringLiteral("Enter the load in KVA between Phase X and N"), "EditAmpsXN");
    std::tie(EditLoadKVA_YN, EditAmpsYN) =
        MakeLoadRow(upper, 4, QStringLiteral("Y-N"), "EditLoadKVA_YN", 1,
                    QStringLiteral("Enter the load in KVA between Phase Y and N"), "EditAmpsYN");
    std::tie(EditLoadKVA_ZN, EditAmpsZN) =
        MakeLoadRow(upper, 5, QStringLiteral("Z-N"), "EditLoadKVA_ZN", 1,
                    QStringLiteral("Enter the load in KVA between Phase Z and N"), "EditAmpsZN");
    // Each Clear is centred on three rows: the phase-phase loads 0 to 2, then the phase-neutral
    // loads 3 to 5.
    Button_Clear_3PH_PHPH = MakeRowClear(upper, "Button_Clear_3PH_PHPH", 0, 3);
    Button_Clear_3PH_PH_N = MakeRowClear(upper, "Button_Clear_3PH_PH_N", 3, 3);

    std::tie(EditAmpsX, EditPercentX) =
        MakeConductorRow(upper, 0, u'X', "EditAmpsX", "EditPercentX");
    std::tie(EditAmpsY, EditPercentY) =
        MakeConductorRow(upper, 1, u'Y', "EditAmpsY", "EditPercentY");
    std::tie(EditAmpsZ, EditPercentZ) =
        MakeConductorRow(upper, 2, u'Z', "EditAmpsZ", "EditPercentZ");
    std::tie(EditAmpsN, EditPercentN) =
        MakeConductorRow(upper, 3, u'N', "EditAmpsN", "EditPercentN");
    // The totals go on rows 4 and 5, under the four conductor rows.
    std::tie(EditTotalLoadKVA, EditPercentAvailableKVA) =
        MakeTotals(upper, 4, "EditTotalLoadKVA", "EditPercentAvailableKVA");

    EditDescription3 = MakeDescription(upper, "EditDescription3", descriptionTop);
    Memo3 = MakeMemo(page, upper, "Memo3");
}

void TFormElectricalPhaseLoad::BuildMenus() {
    QMenu* action = menuBar()->addMenu(QStringLiteral("Action"));
    action->setObjectName(QStringLiteral("Action1"));
    Print1 =
        AddCommand(action, "Print1", QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    Clear1 = AddCommand(action, "Clear1", QStringLiteral("Clear All Fields"),
                        QKeySequence(Qt::CTRL | Qt::Key_Delete));
    action->addSeparator();
    Exit1 =
        AddCommand(action, "Exit1", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));
    connect(Print1, &QAction::triggered, this, &TFormElectricalPhaseLoad::Print1Click);
    connect(Clear1, &QAction::triggered, this, &TFormElectricalPhaseLoad::Clear1Click);
    // Exit just closes the window.
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    // Added after Action, so the shared Edit menu appears to its right on the menu bar.
    AddSharedEditMenu(QStringLiteral("Edit"));
}

}  // namespace quillux::gui
