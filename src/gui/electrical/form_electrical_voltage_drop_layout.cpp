/*
 * Builds the voltage-drop window at fixed pixel positions. A header holds the material and unit
 * pairs, three stacked bands share one column grid, and a two-line footer closes the panel.
 * MeasureLayout sizes the columns from the widest texts each can show in the window's 8-point
 * Arial, so the window's fixed size follows the font metrics. The Make helpers give each control
 * its name, tooltip, key filter and geometry. BuildWindow sets every member pointer, so it must
 * run before ConnectEvents; it ends by adding the menus and fixing the window size to the panel
 * plus the menu bar.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "gui/electrical/form_electrical_voltage_drop.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/key_filter.h"
#include "gui/widgets/typing_limit.h"

namespace quillux::gui {

namespace {

// Geometry in pixels, below the menu bar. Heights are fixed; the widths of the columns are
// measured from the window's font (Layout below) so that every figure shows whole.
constexpr int kMargin = 6;
// Band tops follow kHeaderHeight + index × (kBandHeight + kBandGap), giving 24, 107 and 190. The
// footer starts at 24 + 3 × 83 = 273.
constexpr int kHeaderHeight = 24;
constexpr int kBandHeight = 80;
constexpr int kBandGap = 3;
constexpr int kCaptionTop = 19;
constexpr int kCaptionHeight = 14;
// Row tops are relative to their band. The second row, at 56, sits 2 pixels below a 20-pixel box
// on the first row.
constexpr int kFirstRowTop = 34;
constexpr int kSecondRowTop = 56;
constexpr int kBoxHeight = 20;
// Also used as the right margin of a band in MeasureLayout.
constexpr int kPhaseLeft = 8;
constexpr int kMarkWidth = 12;
constexpr int kColumnGap = 6;
constexpr int kFooterLineHeight = 14;
// A box needs its frame, QLineEdit's inner margins and the cursor beside its text.
constexpr int kBoxChrome = 12;

// Up to this many characters can be typed or pasted into a box. The program's own texts, a
// drop or per cent it derives for the partner box included, are never limited.
constexpr int kInputMaxLength = 10;

// The widest texts each kind of box can be given. Digits are equally wide, so a row of 8s
// stands for any number of that many characters.
// A typed value: up to kInputMaxLength characters.
const QString kWidestTyped(kInputMaxLength, u'8');
// A derived drop or per cent: fifteen significant digits and two decimals, or an exponent
// (two digits for inputs of ten characters, three for a value restored from a damaged record).
const QStringList kWidestDerived = {QStringLiteral("888888888888888.88"),
                                    QStringLiteral("8.88888888888888E888")};
// The results: the drop never exceeds the supply voltage (else "Out of Range"); the circular
// mils and the distance can reach a two-digit exponent.
const QStringList kWidestResults = {QStringLiteral("8888888888.88 volt"),
                                    QStringLiteral("100.00 %"),
                                    QStringLiteral("Out of Range"),
                                    QStringLiteral("8.88888888888888E88 Cmils"),
                                    QStringLiteral("8.88888888888888E88 feet"),
                                    QStringLiteral("8.88888888888888E88 Meter"),
                                    QStringLiteral("888888888888888.88 Meter")};

// Returns 0 for an empty list.
int Widest(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// Column lefts and widths shared by the three bands. Column 3 holds a box (Voltage Drop,
// Wire Size) or the coupled drop boxes (Distance); column 4 the gauge list or the coupled
// boxes (Wire Size).
struct Layout {
    int phaseWidth = 0;
    int boxWidth = 0;
    int coupledWidth = 0;
    int gaugeWidth = 0;
    int resultWidth = 0;
    // X positions inside a band. Every band uses the same values, so a column is as wide as the
    // widest control any band puts in it.
    int column1 = 0, column2 = 0, column3 = 0, column4 = 0, resultLeft = 0;
    int bandWidth = 0;
};

// Example: phaseWidth 90 gives column1 8 + 90 + 6 = 104. With boxWidth 70, column2 is 180 and
// column3 is 256. With coupledWidth 120, coupledColumn is 135, so column4 is 256 + 135 + 6 = 397.
// With gaugeWidth 80, resultLeft is 397 + 135 + 6 = 538. With resultWidth 150, bandWidth is 538 +
// 150 + 8 = 696.
Layout MeasureLayout(const QFontMetrics& metrics, const QStringList& gaugeEntries) {
    Layout l;
    // The radio indicator and its spacing come before the caption.
    l.phaseWidth =
        Widest(metrics, {QStringLiteral("Single-Phase"), QStringLiteral("Three-Phase")}) + 28;
    l.boxWidth = metrics.horizontalAdvance(kWidestTyped) + kBoxChrome;
    l.coupledWidth = Widest(metrics, kWidestDerived) + kBoxChrome;
    // The list's frame and drop-down arrow take about 28 pixels beside the entry.
    l.gaugeWidth = Widest(metrics, gaugeEntries) + 32;
    l.resultWidth = Widest(metrics, kWidestResults) + kBoxChrome;
    // A coupled box, the 3-pixel gap and its V or % mark; MakeMarks places the mark at the same
    // offset.
    const int coupledColumn = l.coupledWidth + 3 + kMarkWidth;
    l.column1 = kPhaseLeft + l.phaseWidth + kColumnGap;
    l.column2 = l.column1 + l.boxWidth + kColumnGap;
    l.column3 = l.column2 + l.boxWidth + kColumnGap;
    // Takes the wider of a plain box and the coupled column, because Distance puts its coupled
    // boxes in column 3 where the other bands put a box.
    l.column4 = l.column3 + std::max(l.boxWidth, coupledColumn) + kColumnGap;
    l.resultLeft = l.column4 + std::max(l.gaugeWidth, coupledColumn) + kColumnGap;
    l.bandWidth = l.resultLeft + l.resultWidth + kPhaseLeft;
    return l;
}

// Delphi's clSkyBlue, the colour of the result boxes.
const QColor kSkyBlue(166, 202, 240);

// Tooltips. The input-voltage, amps and distance hints are shared by all three bands.
const QString kInputVoltageHint = QStringLiteral("Enter the  input voltage apply to the wire");
const QString kAmpsHint = QStringLiteral("Enter the total amperage apply to the wire");
const QString kDistanceHint = QStringLiteral("Enter the distance (one way) of the wire");
const QString kGaugeHint = QStringLiteral("Select the gauge of the wire");
const QString kDropHint = QStringLiteral("Enter the maximum voltage drop desired");
const QString kDropPercentHint = QStringLiteral("Enter the maximum voltage drop in % desired");

QGroupBox* MakeBand(QWidget* parent, const char* name, const QString& title, int index, int width) {
    auto* band = new QGroupBox(title, parent);
    band->setObjectName(QString::fromLatin1(name));
    // Example: index 2 places the Distance band at y = 24 + 2 × 83 = 190.
    band->setGeometry(kMargin, kHeaderHeight + index * (kBandHeight + kBandGap), width,
                      kBandHeight);
    return band;
}

QLabel* MakeCaption(QWidget* band, const QString& text, int x, int width) {
    auto* label = new QLabel(text, band);
    // Captions sit at 19, above the first row of controls at 34.
    label->setGeometry(x, kCaptionTop, width, kCaptionHeight);
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, int x, int y,
                        int width) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(name));
    // Radio buttons take the box height so they line up with the boxes on the same row.
    radio->setGeometry(x, y, width, kBoxHeight);
    return radio;
}

// Two choices that exclude each other, with none made at start.
void MakePair(QWidget* owner, QRadioButton* first, QRadioButton* second) {
    // Exclusivity comes from QButtonGroup's default. The group is a child of owner and lives as
    // long as owner does. The header pairs get a checked default in BuildWindow; the band phase
    // pairs do not, which is how ReadInputs can report WirePhase::None.
    auto* group = new QButtonGroup(owner);
    group->addButton(first);
    group->addButton(second);
}

DecimalEdit* MakeBox(QWidget* band, const char* name, const QString& hint, int x, int y,
                     int width) {
    // Every box, typed or derived, is built here: non-negative, two decimals, trailing zeros
    // dropped, and limited by TypingLimit to kInputMaxLength typed characters.
    auto* box = new DecimalEdit(DecimalEdit::Kind::NonNegative, band);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimalPlaces(2);
    box->setTrimTrailingZeros(true);
    // This runs before ConnectEvents, so the starting value 1 triggers no calculation.
    box->setValue(1);
    box->setToolTip(hint);
    box->setGeometry(x, y, width, kBoxHeight);
    KeyFilter::Install(box, KeyFilterKind::StandardNumeric);
    TypingLimit::Install(box, kInputMaxLength);
    return box;
}

// Results are read-only, and ClickFocus keeps them out of the Tab order while still letting a
// click select their text.
QLineEdit* MakeResult(QWidget* band, const char* name, const Layout& layout, int y) {
    auto* result = new QLineEdit(band);
    result->setObjectName(QString::fromLatin1(name));
    result->setReadOnly(true);
    result->setFocusPolicy(Qt::ClickFocus);
    QPalette colours = result->palette();
    colours.setColor(QPalette::Base, kSkyBlue);
    result->setPalette(colours);
    result->setGeometry(layout.resultLeft, y, layout.resultWidth, kBoxHeight);
    return result;
}

QComboBox* MakeGaugeList(QWidget* band, const char* name, const Layout& layout, int x) {
    auto* list = new QComboBox(band);
    list->setObjectName(QString::fromLatin1(name));
    // The entries follow WireGaugeTable's order, so a list position is a table index, and that
    // index is what the setup saves.
    for (const engine::WireGauge& gauge : engine::WireGaugeTable()) {
        list->addItem(QString::fromLatin1(gauge.listEntry));
    }
    // No choice at start; ReadInputs then passes -1 as the gauge.
    list->setCurrentIndex(-1);
    list->setMaxVisibleItems(16);
    list->setToolTip(kGaugeHint);
    list->setGeometry(x, kFirstRowTop, layout.gaugeWidth, kBoxHeight + 1);
    // The list can only be chosen from: typed characters (and the type-ahead search) are void.
    KeyFilter::Install(list, KeyFilterKind::Blocking);
    return list;
}

// The "V" and "%" marks beside the coupled drop boxes.
void MakeMarks(QWidget* band, int x) {
    // The marks sit on the first and second row tops, beside the volts box and the per-cent box.
    for (auto [text, y] : {std::pair{"V", kFirstRowTop}, {"%", kSecondRowTop}}) {
        auto* mark = new QLabel(QString::fromLatin1(text), band);
        mark->setGeometry(x, y, kMarkWidth, kBoxHeight);
    }
}

}  // namespace

void TFormElectricalVoltageDrop::BuildWindow() {
    // Set before measuring: MeasureLayout uses this font's metrics, and the child widgets inherit
    // the font, so the measured widths match what is drawn.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    QStringList gaugeEntries;
    for (const engine::WireGauge& gauge : engine::WireGaugeTable()) {
        gaugeEntries << QString::fromLatin1(gauge.listEntry);
    }
    const Layout l = MeasureLayout(QFontMetrics(font), gaugeEntries);
    // clientWidth is bandWidth plus a margin each side. clientHeight traces as 273 + 2 × 14 + 2 =
    // 303.
    const int clientWidth = l.bandWidth + 2 * kMargin;
    const int footerTop = kHeaderHeight + 3 * (kBandHeight + kBandGap);
    const int clientHeight = footerTop + 2 * kFooterLineHeight + 2;

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelVoltageDrop"));
    panel->resize(clientWidth, clientHeight);
    setCentralWidget(panel);

    // Header: material and unit, two independent pairs.
    RadioButtonCopper = MakeRadio(panel, "RadioButtonCopper", QStringLiteral("Copper"), 14, 2, 70);
    RadioButtonAluminium =
        MakeRadio(panel, "RadioButtonAluminium", QStringLiteral("Aluminium"), 86, 2, 90);
    // Offset by kMargin because the bands start there, which puts the unit pair over the bands'
    // fourth column.
    RadioButtonFeet =
        MakeRadio(panel, "RadioButtonFeet", QStringLiteral("Feet"), kMargin + l.column4, 2, 60);
    RadioButtonMeter = MakeRadio(panel, "RadioButtonMeter", QStringLiteral("Meter"),
                                 kMargin + l.column4 + 62, 2, 70);
    // The header pairs belong to the window; each band's phase pair belongs to its band.
    MakePair(this, RadioButtonCopper, RadioButtonAluminium);
    MakePair(this, RadioButtonFeet, RadioButtonMeter);
    // Checked before any connection exists, so these defaults start no calculation.
    RadioButtonCopper->setChecked(true);
    RadioButtonFeet->setChecked(true);

    // Band "Voltage Drop".
    QGroupBox* drop =
        MakeBand(panel, "GroupBoxVoltageDrop", QStringLiteral("Voltage Drop"), 0, l.bandWidth);
    RadioButtonsinglephase2_3wire =
        MakeRadio(drop, "RadioButtonsinglephase2_3wire", QStringLiteral("Single-Phase"), kPhaseLeft,
                  kFirstRowTop, l.phaseWidth);
    RadioButton3phase3wire =
        MakeRadio(drop, "RadioButton3phase3wire", QStringLiteral("Three-Phase"), kPhaseLeft,
                  kSecondRowTop, l.phaseWidth);
    MakePair(drop, RadioButtonsinglephase2_3wire, RadioButton3phase3wire);
    MakeCaption(drop, QStringLiteral("Input Voltage"), l.column1, l.boxWidth);
    EditVoltageDropInputVoltage = MakeBox(drop, "EditVoltageDropInputVoltage", kInputVoltageHint,
                                          l.column1, kFirstRowTop, l.boxWidth);
    MakeCaption(drop, QStringLiteral("Amps"), l.column2, l.boxWidth);
    EditVoltageDropAmps =
        MakeBox(drop, "EditVoltageDropAmps", kAmpsHint, l.column2, kFirstRowTop, l.boxWidth);
    MakeCaption(drop, QStringLiteral("Distance"), l.column3, l.boxWidth);
    EditVoltageDropDistance = MakeBox(drop, "EditVoltageDropDistance", kDistanceHint, l.column3,
                                      kFirstRowTop, l.boxWidth);
    MakeCaption(drop, QStringLiteral("Wire Gauge"), l.column4, l.gaugeWidth);
    ComboBoxVoltageDropAWG = MakeGaugeList(drop, "ComboBoxVoltageDropAWG", l, l.column4);
    MakeCaption(drop, QStringLiteral("Voltage Drop"), l.resultLeft, l.resultWidth);
    VoltageDropResult = MakeResult(drop, "VoltageDropResult", l, kFirstRowTop);
    VoltageDropPercentResult = MakeResult(drop, "VoltageDropPercentResult", l, kSecondRowTop);

    // Band "Wire Size".
    QGroupBox* size =
        MakeBand(panel, "GroupBoxWireSize", QStringLiteral("Wire Size"), 1, l.bandWidth);
    RadioButtonWireSize1Phase =
        MakeRadio(size, "RadioButtonWireSize1Phase", QStringLiteral("Single-Phase"), kPhaseLeft,
                  kFirstRowTop, l.phaseWidth);
    RadioButtonWireSize3Phase =
        MakeRadio(size, "RadioButtonWireSize3Phase", QStringLiteral("Three-Phase"), kPhaseLeft,
                  kSecondRowTop, l.phaseWidth);
    MakePair(size, RadioButtonWireSize1Phase, RadioButtonWireSize3Phase);
    MakeCaption(size, QStringLiteral("Input Voltage"), l.column1, l.boxWidth);
    EditWireSizeInputVoltage = MakeBox(size, "EditWireSizeInputVoltage", kInputVoltageHint,
                                       l.column1, kFirstRowTop, l.boxWidth);
    MakeCaption(size, QStringLiteral("Amps"), l.column2, l.boxWidth);
    EditWireSizeAmps =
        MakeBox(size, "EditWireSizeAmps", kAmpsHint, l.column2, kFirstRowTop, l.boxWidth);
    MakeCaption(size, QStringLiteral("Distance"), l.column3, l.boxWidth);
    EditWireSizeDistance =
        MakeBox(size, "EditWireSizeDistance", kDistanceHint, l.column3, kFirstRowTop, l.boxWidth);
    // The caption spans the coupled box, its 3-pixel gap and its mark.
    MakeCaption(size, QStringLiteral("Voltage Drop"), l.column4, l.coupledWidth + kMarkWidth + 3);
    EditWireSizeVoltageDrop = MakeBox(size, "EditWireSizeVoltageDrop", kDropHint, l.column4,
                                      kFirstRowTop, l.coupledWidth);
    EditWireSizeVoltageDropPercent =
        MakeBox(size, "EditWireSizeVoltageDropPercent", kDropPercentHint, l.column4, kSecondRowTop,
                l.coupledWidth);
    MakeMarks(size, l.column4 + l.coupledWidth + 3);
    MakeCaption(size, QStringLiteral("Wire Size"), l.resultLeft, l.resultWidth);
    WireSizeResult = MakeResult(size, "WireSizeResult", l, kFirstRowTop);
    // Placeholder text until the first calculation writes LabelWireSizeCmil.
    LabelWireSizeCmil = new QLabel(QStringLiteral("0 Cmils"), size);
    LabelWireSizeCmil->setObjectName(QStringLiteral("LabelWireSizeCmil"));
    LabelWireSizeCmil->setGeometry(l.resultLeft + 2, kSecondRowTop, l.resultWidth, kBoxHeight);

    // Band "Distance".
    QGroupBox* distance =
        MakeBand(panel, "GroupBoxDistance", QStringLiteral("Distance"), 2, l.bandWidth);
    RadioButtonDistance1Phase =
        MakeRadio(distance, "RadioButtonDistance1Phase", QStringLiteral("Single-Phase"), kPhaseLeft,
                  kFirstRowTop, l.phaseWidth);
    RadioButtonDistance3Phase =
        MakeRadio(distance, "RadioButtonDistance3Phase", QStringLiteral("Three-Phase"), kPhaseLeft,
                  kSecondRowTop, l.phaseWidth);
    MakePair(distance, RadioButtonDistance1Phase, RadioButtonDistance3Phase);
    MakeCaption(distance, QStringLiteral("Input Voltage"), l.column1, l.boxWidth);
    EditDistanceInputVoltage = MakeBox(distance, "EditDistanceInputVoltage", kInputVoltageHint,
                                       l.column1, kFirstRowTop, l.boxWidth);
    MakeCaption(distance, QStringLiteral("Amps"), l.column2, l.boxWidth);
    EditDistanceAmps =
        MakeBox(distance, "EditDistanceAmps", kAmpsHint, l.column2, kFirstRowTop, l.boxWidth);
    MakeCaption(distance, QStringLiteral("Voltage Drop"), l.column3,
                l.coupledWidth + kMarkWidth + 3);
    EditDistanceVoltageDrop = MakeBox(distance, "EditDistanceVoltageDrop", kDropHint, l.column3,
                                      kFirstRowTop, l.coupledWidth);
    EditDistanceVoltageDropPercent =
        MakeBox(distance, "EditDistanceVoltageDropPercent", kDropPercentHint, l.column3,
                kSecondRowTop, l.coupledWidth);
    MakeMarks(distance, l.column3 + l.coupledWidth + 3);
    MakeCaption(distance, QStringLiteral("Wire Gauge"), l.column4, l.gaugeWidth);
    ComboBoxDistanceAWG = MakeGaugeList(distance, "ComboBoxDistanceAWG", l, l.column4);
    MakeCaption(distance, QStringLiteral("Distance"), l.resultLeft, l.resultWidth);
    DistanceResult = MakeResult(distance, "DistanceResult", l, kFirstRowTop);

    // The typed drop is the one to keep: a typed value stays exact until it is retyped.
    for (DecimalEdit* coupled : {EditWireSizeVoltageDrop, EditWireSizeVoltageDropPercent,
                                 EditDistanceVoltageDrop, EditDistanceVoltageDropPercent}) {
        coupled->setFullAccuracy(true);
    }

    // Footer.
    const QString footerLines[2] = {
        QStringLiteral(" These formulas apply to copper or aluminium  wire at 75 degree Celcius"),
        QStringLiteral(" A.W.G. = American Wire Gauges")};
    // Two full-width labels stacked under the last band, named LabelFooter1 and LabelFooter2.
    for (int line = 0; line < 2; ++line) {
        auto* label = new QLabel(footerLines[line], panel);
        label->setObjectName(QStringLiteral("LabelFooter%1").arg(line + 1));
        label->setGeometry(kMargin, footerTop + line * kFooterLineHeight, clientWidth - 2 * kMargin,
                           kFooterLineHeight);
    }

    BuildMenus();

    // No maximize hint is given, and with setFixedSize below the window cannot be resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // BuildMenus has already run, so the menu bar's size hint includes the Action and Edit menus.
    const int height = menuBar()->sizeHint().height() + clientHeight;
    setFixedSize(clientWidth, height);
    // Centred on the screen's available area. If no screen is reported, the window keeps its
    // default position.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - QPoint(clientWidth / 2, height / 2));
    }
}

// Exposes the limit the boxes were built with. VoltageDropLoadSetup uses it to reject saved values
// too long to have been typed.
int TFormElectricalVoltageDrop::InputMaxLength() { return kInputMaxLength; }

void TFormElectricalVoltageDrop::BuildMenus() {
    // One Action menu holding Clear All Fields (Ctrl+Delete), Print (Ctrl+P) and, after a
    // separator, Exit (Ctrl+F12).
    QMenu* action = menuBar()->addMenu(QStringLiteral("Action"));
    action->setObjectName(QStringLiteral("Action1"));
    ClearAllFields1 = AddCommand(action, "ClearAllFields1", QStringLiteral("Clear All Fields"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Print1 =
        AddCommand(action, "Print1", QStringLiteral("Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    action->addSeparator();
    Exit1 =
        AddCommand(action, "Exit1", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));
    connect(ClearAllFields1, &QAction::triggered, this,
            &TFormElectricalVoltageDrop::ClearAllFields1Click);
    connect(Print1, &QAction::triggered, this, &TFormElectricalVoltageDrop::Print1Click);
    // Exit goes through QWidget::close, the same path as the title bar's close button.
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    // The shared Edit menu is added after Action, so it appears to its right.
    AddSharedEditMenu(QStringLiteral("Edit"));
}

}  // namespace quillux::gui
