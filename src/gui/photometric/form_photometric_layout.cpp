/*
 * Builds the photometric window's controls at fixed pixel positions. The window has a fixed size
 * (client area plus menu bar) and is centred on the screen. It holds the drawing with its
 * clickable letters, the fixture list bound to the merged fixture table beside the current
 * fixture's values, and the Calculate group with target and choice combos, three inputs, two
 * results and a warning. Small helpers create each kind of control. Labels that should shrink
 * carry basePointSize and boldName properties, which the behaviour file's font fitting reads. Only
 * the menu actions are connected here; ConnectEvents wires the rest.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <vector>

#include "engine/photometric/photometric_quantity.h"
#include "engine/refdata/reference_tables.h"
#include "gui/photometric/clickable_label.h"
#include "gui/photometric/form_photometric.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/drop_down_combo_box.h"
#include "gui/widgets/key_filter.h"
#include "gui/widgets/table_grid.h"

namespace quillux::gui {

namespace {

// Geometry in pixels, below the menu bar.
constexpr int kBoxHeight = 20;
// Qt draws a group's title above its frame line, not in it: the group's rows sit this much
// lower than their nominal places so that none touches the line.
constexpr int kGroupRowShift = 5;
// The width of the target combo.
constexpr int kTargetWidth = 250;
// The fixture name starts a little left of 443 and runs to the window's edge, so that the
// longest name of the shipped library still shows whole (in a smaller font).
constexpr int kNameLeft = 440;
// The height of each caption and fixture value label.
constexpr int kLabelHeight = 16;
// The group sits at the bottom of the client area, so its top is 306 - 109 = 197.
constexpr int kGroupHeight = 109;
// The number of visible rows in the fixture list; its height is 12 row heights plus the frame.
constexpr int kListRows = 12;
// The captions of the fixture values keep a few pixels clear of the list's right edge (438).
constexpr int kValueCaptionLeft = 444;
// Fixture value rows start at 27 and step by 17, so row 3 is at 27 + 3 * 17 = 78.
constexpr int kValueRowTop = 27;
constexpr int kValueRowStep = 17;
// The right edge of the values. The magnification row splits at 574 into a min value and a max
// value.
constexpr int kValueRight = 618;
constexpr int kSecondValueLeft = 574;
// Inputs start at x 340 and results at 440. Each caption ends 3 pixels left of its box.
constexpr int kInputLeft = 340;
// One pixel wider than the 55 of the original layout, so that eight digits show whole.
constexpr int kInputWidth = 56;
// Input captions are 56 wide and result captions 36, both right-aligned against their box.
constexpr int kInputLabelWidth = 56;
constexpr int kResultLeft = 440;
constexpr int kResultWidth = 121;
constexpr int kResultLabelWidth = 36;
// The longest figure the narrow input boxes show whole: "99999.99" or "99999999".
constexpr int kInputMaxLength = 8;
// The tops of the three inputs and the two results inside the group, before the 5-pixel group
// shift.
constexpr int kInputTops[3] = {21, 47, 73};
constexpr int kResultTops[2] = {21, 47};

// Delphi's clNavy and clRed; clSkyBlue for the result boxes.
const QColor kNavy(0, 0, 128);
// Navy is the letter colour at rest. Red is used on hover and for the warning, and sky blue fills
// the result boxes.
const QColor kRed(255, 0, 0);
const QColor kSkyBlue(166, 202, 240);

// Tooltips for the clickable fixture values, one per quantity a click copies into.
const QString kBeamHint = QStringLiteral("Click here to enter this value in the F field");
const QString kCandelaHint = QStringLiteral("Click here to enter this value in the CD field");
const QString kMfHint = QStringLiteral("Click here to enter this value in the mF field");

// Every font in this file is Arial, set by point size so that fractional sizes work.
QFont ArialFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The label is sized to its text after being placed, so its width depends on the font.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A caption right-aligned so that it ends at `right`.
QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, int right, int y,
                    int width) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box of `width` ends at `right`. For example, right 337 and width 56 give x 281.
    label->setGeometry(right - width, y, width, kLabelHeight);
    return label;
}

// A caption of the fixture values, in the room between the list and the value: drawn a
// little smaller when the font leaves it too little room.
QLabel* MakeValueCaption(QWidget* parent, const QString& text, int right, int y, int left) {
    // The font shrinks 0.5 pt at a time until the text fits or it reaches 6 pt. Captions are
    // fitted only here, since their text never changes.
    QLabel* caption = MakeCaption(parent, nullptr, text, right, y, right - left);
    QFont font = caption->font();
    while (font.pointSizeF() > 6 &&
           QFontMetrics(font, caption).horizontalAdvance(text) > caption->width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    caption->setFont(font);
    return caption;
}

// A value of the current fixture, `x` to `right`; its font shrinks when a value is too long.
template <typename Label>
Label* MakeFixtureValue(QWidget* parent, const char* name, const QString& hint, int x, int y,
                        int right) {
    // The label is empty at creation; ShowCurrentFixture fills it.
    auto* label = new Label(QString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(hint);
    label->setGeometry(x, y, right - x, kLabelHeight);
    // The font size at creation is stored as the base that FitLabelFont returns to on every refit.
    label->setProperty("basePointSize", label->font().pointSizeF());
    return label;
}

// Letters are bold 9 pt, navy at rest and red under the mouse.
ClickableLabel* MakeLetter(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* letter = new ClickableLabel(text, parent);
    letter->setObjectName(QString::fromLatin1(name));
    letter->setFont(ArialFont(9, true));
    letter->setColours(kNavy, kRed);
    letter->setToolTip(QStringLiteral("Click on the letter"));
    letter->move(x, y);
    letter->adjustSize();
    return letter;
}

DecimalEdit* MakeInput(QWidget* parent, const char* name, int y) {
    // Accepts non-negative values with up to two decimals, with trailing zeros trimmed. It starts
    // at 1, holds at most 8 characters and has the StandardNumeric key filter installed.
    auto* box = new DecimalEdit(DecimalEdit::Kind::NonNegative, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimalPlaces(2);
    box->setTrimTrailingZeros(true);
    box->setValue(1);
    box->setMaxLength(kInputMaxLength);
    box->setGeometry(kInputLeft, y, kInputWidth, kBoxHeight);
    KeyFilter::Install(box, KeyFilterKind::StandardNumeric);
    return box;
}

DecimalEdit* MakeResult(QWidget* parent, const char* name, int y) {
    // Signed, so that a negative result (an angle above 90°) shows its minus sign.
    auto* box = new DecimalEdit(DecimalEdit::Kind::Signed, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimalPlaces(2);
    box->setTrimTrailingZeros(true);
    // The box is read-only but takes focus on click, so its text can still be selected.
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, kSkyBlue);
    box->setPalette(colours);
    box->setGeometry(kResultLeft, y, kResultWidth, kBoxHeight);
    return box;
}

}  // namespace

void TFormPhotometric::BuildWindow() {
    // The window font is 8 pt Arial; children inherit it unless given their own.
    setFont(ArialFont(8));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelPhotometric"));
    // All geometry below is relative to this panel, which has the client size.
    panel->resize(kClientWidth, kClientHeight);
    setCentralWidget(panel);

    BuildDrawing(panel);
    BuildFixturePanel(panel);
    BuildCalculateGroup(panel);
    BuildMenus();

    // Gives the window a title bar with system menu, minimise and close buttons, and no maximise
    // button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The fixed height is the client height plus the menu bar's preferred height. For example, a
    // 22-pixel menu bar gives 306 + 22 = 328.
    const int height = menuBar()->sizeHint().height() + kClientHeight;
    setFixedSize(kClientWidth, height);
    if (const QScreen* screen = this->screen()) {
        // The window is centred in the screen's available area.
        move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, height / 2));
    }
}

void TFormPhotometric::BuildDrawing(QWidget* panel) {
    PhotoImage1 = new QLabel(panel);
    PhotoImage1->setObjectName(QStringLiteral("PhotoImage1"));
    // The drawing occupies the top left corner, and the letters are placed over it.
    PhotoImage1->setGeometry(3, 7, 216, 186);
    PhotoImage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PhotoImage1->setToolTip(QStringLiteral("Click on the letter"));

    // Each letter sits over its part of the drawing. The leading space in " V", " X" and " Y"
    // widens those labels to the left.
    PhotoStaticTextH = MakeLetter(panel, "PhotoStaticTextH", QStringLiteral("H"), 90, 20);
    PhotoStaticTextC = MakeLetter(panel, "PhotoStaticTextC", QStringLiteral("C"), 88, 44);
    PhotoStaticTextK = MakeLetter(panel, "PhotoStaticTextK", QStringLiteral("K"), 127, 86);
    PhotoStaticTextF = MakeLetter(panel, "PhotoStaticTextF", QStringLiteral("F"), 74, 88);
    PhotoStaticTextV = MakeLetter(panel, "PhotoStaticTextV", QStringLiteral(" V"), 12, 77);
    PhotoStaticTextX = MakeLetter(panel, "PhotoStaticTextX", QStringLiteral(" X"), 11, 157);
    PhotoStaticTextY = MakeLetter(panel, "PhotoStaticTextY", QStringLiteral(" Y"), 43, 181);
    PhotoStaticTextD = MakeLetter(panel, "PhotoStaticTextD", QStringLiteral("D"), 154, 132);

    PhotoStageFloorText = new QLabel(QStringLiteral("Stage Floor"), panel);
    PhotoStageFloorText->setObjectName(QStringLiteral("PhotoStageFloorText"));
    PhotoStageFloorText->move(59, 140);
    PhotoStageFloorText->adjustSize();
}

void TFormPhotometric::BuildFixturePanel(QWidget* panel) {
    PhotoLabelFixtureSelector =
        MakeLabel(panel, "PhotoLabelFixtureSelector", QStringLiteral("Fixture Database"), 227, 10);
    // The title is made bold and then sized again, since bold text is wider.
    QFont title = PhotoLabelFixtureSelector->font();
    title.setBold(true);
    PhotoLabelFixtureSelector->setFont(title);
    PhotoLabelFixtureSelector->adjustSize();

    PhotoDBTextmanufacturer = MakeFixtureValue<ClickableLabel>(
        panel, "PhotoDBTextmanufacturer",
        QStringLiteral("Manufacturer name ( click to sort the list)"), 328, 8, 438);
    // Names get 18 pixels of height, against 16 for the other values.
    PhotoDBTextmanufacturer->setFixedHeight(18);
    PhotoDBTextFixtureName = MakeFixtureValue<ClickableLabel>(
        panel, "PhotoDBTextFixtureName", QStringLiteral("Fixture Name  ( click to sort the list)"),
        kNameLeft, 8, kClientWidth - 1);
    PhotoDBTextFixtureName->setFixedHeight(18);
    for (QLabel* name : {static_cast<QLabel*>(PhotoDBTextmanufacturer),
                         static_cast<QLabel*>(PhotoDBTextFixtureName)}) {
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        // boldName tells FitLabelFont to restart from bold at each refit.
        name->setProperty("boldName", true);
    }

    // The grid shows the shared merged fixture table as a single read-only FixtureName column with
    // single selection. Its current row drives the fixture panel.
    PhotoDBLookupListBox1 = new TableGrid(shell().Tables().TableFixtureMerge(), panel);
    PhotoDBLookupListBox1->setObjectName(QStringLiteral("PhotoDBLookupListBox1"));
    PhotoDBLookupListBox1->tableModel()->setColumns({QStringLiteral("FixtureName")});
    PhotoDBLookupListBox1->tableModel()->setReadOnly(true);
    // Header sorting is off; the list is sorted only by clicking the name labels.
    PhotoDBLookupListBox1->setTitleSortEnabled(false);
    PhotoDBLookupListBox1->horizontalHeader()->hide();
    PhotoDBLookupListBox1->verticalHeader()->hide();
    PhotoDBLookupListBox1->horizontalHeader()->setStretchLastSection(true);
    PhotoDBLookupListBox1->setShowGrid(false);
    PhotoDBLookupListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    PhotoDBLookupListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PhotoDBLookupListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PhotoDBLookupListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PhotoDBLookupListBox1->setWordWrap(false);
    PhotoDBLookupListBox1->setToolTip(
        QStringLiteral("Click to select or double click to pass values to the entry fields"));
    // Row height is this window's 8 pt font height plus 1. Rows are fixed, so exactly 12 fill the
    // grid.
    const int rowHeight = fontMetrics().height() + 1;
    PhotoDBLookupListBox1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PhotoDBLookupListBox1->verticalHeader()->setMinimumSectionSize(rowHeight);
    PhotoDBLookupListBox1->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int frame = 2 * PhotoDBLookupListBox1->frameWidth();
    // For example, a 14-pixel font gives rows of 15, and with a 1-pixel frame the grid is 12 * 15
    // + 2 = 182 high.
    PhotoDBLookupListBox1->setGeometry(225, 27, 213, kListRows * rowHeight + frame);

    // Each row: caption, clickable value; the lumens take a row each, so that nine digits
    // show whole, and the magnifications share theirs. The captions share one size.
    std::vector<QLabel*> captions;
    auto row = [](int index) { return kValueRowTop + index * kValueRowStep; };
    captions.push_back(
        MakeValueCaption(panel, QStringLiteral("Beam max:"), 505, row(0), kValueCaptionLeft));
    PhotoDBTextBeamMax = MakeFixtureValue<ClickableLabel>(panel, "PhotoDBTextBeamMax", kBeamHint,
                                                          508, row(0), kValueRight);
    captions.push_back(
        MakeValueCaption(panel, QStringLiteral("Beam min:"), 505, row(1), kValueCaptionLeft));
    PhotoDBTextBeamMin = MakeFixtureValue<ClickableLabel>(panel, "PhotoDBTextBeamMin", kBeamHint,
                                                          508, row(1), kValueRight);
    captions.push_back(
        MakeValueCaption(panel, QStringLiteral("Candela Min:"), 505, row(2), kValueCaptionLeft));
    DBText1 =
        MakeFixtureValue<ClickableLabel>(panel, "DBText1", kCandelaHint, 508, row(2), kValueRight);
    captions.push_back(
        MakeValueCaption(panel, QStringLiteral("Candela max:"), 505, row(3), kValueCaptionLeft));
    PhotoDBTextCandela = MakeFixtureValue<ClickableLabel>(panel, "PhotoDBTextCandela", kCandelaHint,
                                                          508, row(3), kValueRight);
    captions.push_back(
        MakeValueCaption(panel, QStringLiteral("Lumens Min:"), 505, row(4), kValueCaptionLeft));
    PhotoDBTextLumens = MakeFixtureValue<QLabel>(
        panel, "PhotoDBTextLumens", QStringLiteral("Lumens"), 508, row(4), kValueRight);
    captions.push_back(
        MakeValueCaption(panel, QStringLiteral("Max:"), 505, row(5), kValueCaptionLeft));
    ESBDBLabel1 = MakeFixtureValue<QLabel>(panel, "ESBDBLabel1", QStringLiteral("Lumens"), 508,
                                           row(5), kValueRight);
    captions.push_back(
        MakeValueCaption(panel, QStringLiteral("Mf Min:"), 505, row(6), kValueCaptionLeft));
    // The Mf Max caption ends at 571 and is 24 wide, so it starts at 547. The Mf min value then
    // runs from 508 to 546.
    QLabel* mfMax =
        MakeCaption(panel, nullptr, QStringLiteral("Max:"), kSecondValueLeft - 3, row(6), 24);
    captions.push_back(mfMax);
    PhotoDBTextMfMin = MakeFixtureValue<ClickableLabel>(panel, "PhotoDBTextMfMin", kMfHint, 508,
                                                        row(6), mfMax->x() - 1);
    PhotoDBTextMfMax = MakeFixtureValue<ClickableLabel>(panel, "PhotoDBTextMfMax", kMfHint,
                                                        kSecondValueLeft, row(6), kValueRight);
    // Every caption takes the smallest font any of them needed, so they all match.
    QFont captionFont = captions.front()->font();
    for (const QLabel* caption : captions)
        if (caption->font().pointSizeF() < captionFont.pointSizeF()) captionFont = caption->font();
    for (QLabel* caption : captions) caption->setFont(captionFont);
    for (ClickableLabel* value : {PhotoDBTextBeamMax, PhotoDBTextBeamMin, DBText1,
                                  PhotoDBTextCandela, PhotoDBTextMfMin, PhotoDBTextMfMax}) {
        // Clickable values keep the normal text colour and turn red under the mouse. The two
        // lumens labels are plain QLabels and do not react.
        value->setColours(palette().color(QPalette::WindowText), kRed);
    }

    ComboBoxManufacturerFilter = new DropDownComboBox(panel);
    ComboBoxManufacturerFilter->setObjectName(QStringLiteral("ComboBoxManufacturerFilter"));
    ComboBoxManufacturerFilter->setEditable(true);
    // Typed text is never added to the list; the list is refilled each time it drops down.
    ComboBoxManufacturerFilter->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxManufacturerFilter->setMaxVisibleItems(16);
    ComboBoxManufacturerFilter->setGeometry(448, 148, 161, kBoxHeight + 1);

    CheckBoxManufacturerFilter = new QCheckBox(QStringLiteral("Manufacturer Filtering"), panel);
    CheckBoxManufacturerFilter->setObjectName(QStringLiteral("CheckBoxManufacturerFilter"));
    CheckBoxManufacturerFilter->setToolTip(QStringLiteral("Enable Manufacturer Filtering"));
    CheckBoxManufacturerFilter->setGeometry(448, 172, 161, kBoxHeight);
}

void TFormPhotometric::BuildCalculateGroup(QWidget* panel) {
    GroupBox1 = new QGroupBox(QStringLiteral("Calculate..."), panel);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The group spans the full width along the bottom of the client area.
    GroupBox1->setGeometry(0, kClientHeight - kGroupHeight, kClientWidth, kGroupHeight);

    PhotoDropBox1 = new QComboBox(GroupBox1);
    PhotoDropBox1->setObjectName(QStringLiteral("PhotoDropBox1"));
    // There is one item per quantity in enum order, so an item's index equals its quantity; Target
    // relies on this.
    for (int i = 0; i < engine::kPhotometricQuantityCount; ++i) {
        const std::string_view text =
            engine::PhotometricSelectorText(static_cast<engine::PhotometricQuantity>(i));
        PhotoDropBox1->addItem(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    // The combo starts empty; the saved target is set on first activation.
    PhotoDropBox1->setCurrentIndex(-1);
    PhotoDropBox1->setToolTip(QStringLiteral("Select the variable you are looking for"));
    // Wide enough for its longest item, "H:  Horizontal distance from subject", whole.
    PhotoDropBox1->setGeometry(10, 15, kTargetWidth, kBoxHeight + 1);
    // Every quantity shows without scrolling.
    PhotoDropBox1->setMaxVisibleItems(engine::kPhotometricQuantityCount);

    Label1 = MakeLabel(GroupBox1, "Label1", QStringLiteral("Knowing..."), 10, 40);
    CBKnowing = new QComboBox(GroupBox1);
    CBKnowing->setObjectName(QStringLiteral("CBKnowing"));
    CBKnowing->setToolTip(QStringLiteral("Select the variable you know"));
    CBKnowing->setGeometry(10, 55, 175, kBoxHeight + 1);
    CBKnowing->setMaxVisibleItems(8);

    Label2 = MakeLabel(GroupBox1, "Label2", QStringLiteral("Formula:"), 12, 87);
    // The formula follows its caption, at 55 or just after a caption drawn wider.
    LabelFormula = MakeLabel(GroupBox1, "LabelFormula", QString(),
                             std::max(55, Label2->geometry().right() + 4), 87);

    const char* fieldNames[3] = {"EditEnterValueA", "EditEnterValueB", "EditEnterValueC"};
    const char* labelNames[3] = {"LabelValueA", "LabelValueB", "LabelValueC"};
    for (int i = 0; i < 3; ++i) {
        // Each caption ends 3 pixels left of its input and sits 2 pixels lower, to line up with
        // the input's text.
        fieldLabels_[i] = MakeCaption(GroupBox1, labelNames[i], QString(), kInputLeft - 3,
                                      kInputTops[i] + 2, kInputLabelWidth);
        fields_[i] = MakeInput(GroupBox1, fieldNames[i], kInputTops[i]);
    }

    LabelResultA = MakeCaption(GroupBox1, "LabelResultA", QString(), kResultLeft - 3,
                               kResultTops[0] + 2, kResultLabelWidth);
    EditResultA = MakeResult(GroupBox1, "EditResultA", kResultTops[0]);
    LabelResultB = MakeCaption(GroupBox1, "LabelResultB", QString(), kResultLeft - 3,
                               kResultTops[1] + 2, kResultLabelWidth);
    EditResultB = MakeResult(GroupBox1, "EditResultB", kResultTops[1]);

    // The warning sits below the results and stays hidden until a calculation flags invalid input.
    LabelWarning = new QLabel(QStringLiteral("Invalide Entry!!!"), GroupBox1);
    LabelWarning->setObjectName(QStringLiteral("LabelWarning"));
    LabelWarning->setFont(ArialFont(10, true));
    QPalette red = LabelWarning->palette();
    red.setColor(QPalette::WindowText, kRed);
    LabelWarning->setPalette(red);
    LabelWarning->setToolTip(QStringLiteral(
        "The value entered are not valid, calculation cannot be completed, try new values"));
    LabelWarning->move(kResultLeft, 72);
    LabelWarning->adjustSize();
    LabelWarning->hide();

    // Every direct child is shifted down 5 pixels once all are placed. A child added after this
    // loop would not be moved.
    for (QWidget* child : GroupBox1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + QPoint(0, kGroupRowShift));

    // Tab order: the choice of what to find, then what is known, then the values.
    setTabOrder(PhotoDropBox1, CBKnowing);
    // Focus passes from the choice combo to the first input and then down through the inputs.
    setTabOrder(CBKnowing, fields_[0]);
    setTabOrder(fields_[0], fields_[1]);
    setTabOrder(fields_[1], fields_[2]);
}

void TFormPhotometric::BuildMenus() {
    QMenu* action = menuBar()->addMenu(QStringLiteral("Action"));
    action->setObjectName(QStringLiteral("Action1"));
    // Ctrl+Delete clears all fields and Ctrl+F12 closes the window.
    ClearAllFields1 = AddCommand(action, "ClearAllFields1", QStringLiteral("&Clear All Fields"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete));
    action->addSeparator();
    Exit1 =
        AddCommand(action, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));
    connect(ClearAllFields1, &QAction::triggered, this, &TFormPhotometric::ClearAllFields1Click);
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    AddSharedEditMenu(QStringLiteral("Edit"));

    QMenu* calculate = menuBar()->addMenu(QStringLiteral("Calculate..."));
    calculate->setObjectName(QStringLiteral("Calculate1"));
    // Ctrl+Alt and the quantity's key, in selector order.
    constexpr Qt::Key kKeys[engine::kPhotometricQuantityCount] = {
        Qt::Key_H, Qt::Key_V, Qt::Key_D, Qt::Key_F, Qt::Key_C, Qt::Key_K,
        Qt::Key_X, Qt::Key_Y, Qt::Key_L, Qt::Key_P, Qt::Key_M};
    // Each quantity gets an action named Calculate plus its letter plus 1, labelled with its
    // selector text and bound to Ctrl+Alt and its key. Triggering it selects that target, as a
    // letter click does. For example, the first quantity gets Ctrl+Alt+H.
    for (int i = 0; i < engine::kPhotometricQuantityCount; ++i) {
        const auto quantity = static_cast<engine::PhotometricQuantity>(i);
        const std::string name =
            "Calculate" + std::string(engine::PhotometricLetter(quantity)) + "1";
        const std::string_view text = engine::PhotometricSelectorText(quantity);
        QAction* item = AddCommand(calculate, name.c_str(),
                                   QString::fromUtf8(text.data(), qsizetype(text.size())),
                                   QKeySequence(Qt::CTRL | Qt::ALT | kKeys[i]));
        connect(item, &QAction::triggered, this, [this, i] { SelectTarget(i); });
    }
}

}  // namespace quillux::gui
