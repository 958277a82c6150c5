/*
 * Builds the converter's main window in code, with no layout manager, at a fixed size worked out
 * from the font. BuildWindow sets an 8-point Arial font, measures two column widths once with
 * MeasureColumns, and places the eight groups of kGroups in two columns of four. BuildGroup fills
 * the matching slot of groups_; BuildWindow then reads those slots back to chain the tab order.
 * BuildStatusBar and BuildMenus are called from BuildWindow before the window height is taken from
 * the menu bar's and status bar's size hints.
 */
#include <QAbstractItemView>
#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

#include "gui/converter/desktop_calculator.h"
#include "gui/converter/form_general_converter.h"
#include "gui/shell/shell.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/key_filter.h"
#include "gui/widgets/typing_limit.h"

namespace quillux::gui {

namespace {

using engine::UnitCategory;

// One row per converter group: category chooses the unit names and the kind of entry box, title is
// the group box caption, and name is built into every object name of the group.
struct GroupInfo {
    UnitCategory category;
    const char* title;
    const char* name;  // the middle of the controls' object names: "EditMassEntry"
};

// In the order of the remembered slots; the first four make the left column.
constexpr std::array<GroupInfo, TFormGeneralConverter::kGroupCount> kGroups = {{
    {UnitCategory::Mass, "Mass", "Mass"},
    {UnitCategory::Volume, "Volume", "Volume"},
    {UnitCategory::Time, "Time", "Time"},
    {UnitCategory::Temperature, "Temperature", "Temperature"},
    {UnitCategory::Length, "Length", "Length"},
    {UnitCategory::Area, "Area", "Area"},
    {UnitCategory::Speed, "Speed", "Speed"},
    {UnitCategory::Light, "Light", "Light"},
}};

// kMargin pads the left and right edges of the panel, kGap sits above and between the rows, and
// kColumnGap separates the two columns.
constexpr int kMargin = 6;
constexpr int kGap = 4;
constexpr int kColumnGap = 7;
// Inside a group.
constexpr int kInset = 8;
// The first label starts 20 pixels down, which leaves room for the group box's own title.
constexpr int kLabelTop = 20;
constexpr int kLabelHeight = 13;
constexpr int kBoxHeight = 21;
constexpr int kSwapWidth = 20;
constexpr int kBottomInset = 6;
// Up to this many characters can be typed or pasted into an entry; the text the program
// writes into it (a remembered value with Digit decimals, a calculator result) is not cut.
constexpr int kEntryLength = 20;
// A box needs its frame, QLineEdit's inner margins and the cursor beside its text; an entry
// with a calculator also its drop-down button.
constexpr int kBoxChrome = 12;
// Added only to the left column, because only the entry box there can carry the calculator
// drop-down.
constexpr int kCalculatorButtonRoom = 22;
// Status bar panels, in pixels; the fourth takes the rest.
constexpr int kStatusWidths[] = {80, 100, 130};

// The widest texts, as a row of 8s (digits are equally wide): a result in the fixed format
// with 15 significant digits, 10 decimals and a sign; an entry with the same
// digits as the program writes it.
const QString kWidestResult = QStringLiteral("-888888888888888.8888888888");
const QString kWidestEntry = QStringLiteral("-888888888888888.8888888888");

// Widths of a group's two columns: the "From:" list over the entry, the swap button, the
// "To:" list over the result.
struct GroupColumns {
    int left = 0;
    int right = 0;
    // Insets on both sides plus a 4-pixel gap on each side of the swap button; for example, left
    // 200 and right 180 give 8+200+4+20+4+180+8 = 424.
    int Width() const { return kInset + left + 4 + kSwapWidth + 4 + right + kInset; }
};

// Every group gets the same two widths: the longest unit name of any category sets the list width,
// and each column also has to fit its widest number. For example, a longest name of 100 pixels
// gives a list of 132, and an entry text of 170 gives 170+12+22 = 204, so the left column is 204.
GroupColumns MeasureColumns(const QFontMetrics& metrics) {
    int longestUnit = 0;
    for (const GroupInfo& info : kGroups) {
        for (const std::string& unit : engine::UnitNames(info.category)) {
            longestUnit =
                std::max(longestUnit, metrics.horizontalAdvance(QString::fromStdString(unit)));
        }
    }
    // The list's frame and drop-down arrow take about 28 pixels beside the unit's name.
    const int list = longestUnit + 32;
    GroupColumns columns;
    columns.left = std::max(
        list, metrics.horizontalAdvance(kWidestEntry) + kBoxChrome + kCalculatorButtonRoom);
    columns.right = std::max(list, metrics.horizontalAdvance(kWidestResult) + kBoxChrome);
    return columns;
}

// 20 + 2×(13+1+21) + 3 + 6 = 99 pixels, which matches where BuildGroup puts the lowest row: boxes
// at 72, ending at 93, plus the bottom inset.
constexpr int kGroupHeight = kLabelTop + 2 * (kLabelHeight + 1 + kBoxHeight) + 3 + kBottomInset;

// The label belongs to its parent widget and no pointer to it is kept; every label has the same
// fixed height.
QLabel* MakeLabel(QWidget* parent, const char* text, int x, int y, int width) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(x, y, width, kLabelHeight);
    return label;
}

// Two arrows pointing away from each other: the lists trade places.
QIcon SwapIcon() {
    // A transparent 14×14 picture: the upper line has its arrowhead at the right end and the lower
    // line has it at the left end.
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.4));
    painter.drawLine(QPointF(2, 4.5), QPointF(12, 4.5));
    painter.drawLine(QPointF(12, 4.5), QPointF(9, 1.5));
    painter.drawLine(QPointF(12, 4.5), QPointF(9, 7.5));
    painter.drawLine(QPointF(2, 9.5), QPointF(12, 9.5));
    painter.drawLine(QPointF(2, 9.5), QPointF(5, 6.5));
    painter.drawLine(QPointF(2, 9.5), QPointF(5, 12.5));
    return QIcon(picture);
}

}  // namespace

void TFormGeneralConverter::BuildWindow() {
    // MeasureColumns is given this same font, so the measured widths fit the text that is actually
    // drawn.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelConverter"));
    setCentralWidget(panel);

    BuildStatusBar();
    const GroupColumns columns = MeasureColumns(QFontMetrics(font));
    const int groupWidth = columns.Width();
    // For example, a group width of 424 gives 2×6 + 2×424 + 7 = 867 pixels.
    const int clientWidth = 2 * kMargin + 2 * groupWidth + kColumnGap;
    // With kGroupHeight at 99: 4 + 4×(99+4) = 416 pixels for the four rows.
    const int panelHeight = kGap + 4 * (kGroupHeight + kGap);
    panel->resize(clientWidth, panelHeight);
    for (int index = 0; index < kGroupCount; ++index) {
        // Indexes 0–3 go to the left column and 4–7 to the right; index 5 (Area) ends up in column
        // 1, row 1.
        const int column = index / 4;
        const int row = index % 4;
        BuildGroup(panel, index, kMargin + column * (groupWidth + kColumnGap),
                   kGap + row * (kGroupHeight + kGap), columns.left, columns.right);
        // BuildGroup only moves the box, so its size is set here.
        groups_[index].box->resize(groupWidth, kGroupHeight);
    }
    // Down the left column, then the right one, each group in its own reading order.
    QWidget* previous = nullptr;
    // A single chain runs through all groups, so Tab from one group's result box moves to the next
    // group's "From:" list.
    for (const ConverterGroup& group : groups_) {
        for (QWidget* next : std::initializer_list<QWidget*>{group.from, group.swap, group.to,
                                                             group.entry, group.result}) {
            if (previous != nullptr) setTabOrder(previous, next);
            previous = next;
        }
    }

    BuildMenus();

    // There is no maximize button; together with setFixedSize, the user cannot resize the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // setFixedSize covers the whole window, not just the central panel, so the heights of the menu
    // bar and status bar are added; BuildMenus has already filled the menu bar by this point.
    const int height =
        menuBar()->sizeHint().height() + panelHeight + statusBar()->sizeHint().height();
    setFixedSize(clientWidth, height);
    // If the window has no screen yet, it stays where the system puts it.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - QPoint(clientWidth / 2, height / 2));
    }
}

// Fills groups_[index] with widgets owned by the group box. Every position is measured inside the
// box, and leftWidth and rightWidth must be the widths BuildWindow used for the box.
void TFormGeneralConverter::BuildGroup(QWidget* panel, int index, int left, int top, int leftWidth,
                                       int rightWidth) {
    const GroupInfo& info = kGroups[index];
    const QString name = QString::fromLatin1(info.name);
    ConverterGroup& group = groups_[index];
    group.category = info.category;

    group.box = new QGroupBox(QString::fromLatin1(info.title), panel);
    group.box->setObjectName(QStringLiteral("GroupBox") + name);
    group.box->move(left, top);

    // The x of the right column; it is the same sum GroupColumns::Width uses, minus the right
    // part.
    const int toLeft = kInset + leftWidth + 4 + kSwapWidth + 4;
    MakeLabel(group.box, "From:", kInset, kLabelTop, leftWidth);
    MakeLabel(group.box, "To:", toLeft, kLabelTop, rightWidth);

    // 20 + 13 + 1 = 34; the entry labels follow at 34 + 21 + 3 = 58 and the boxes at 58 + 14 = 72.
    const int listTop = kLabelTop + kLabelHeight + 1;
    QStringList units;
    for (const std::string& unit : engine::UnitNames(info.category)) {
        units << QString::fromStdString(unit);
    }
    group.from = new QComboBox(group.box);
    group.from->setObjectName(QStringLiteral("ComboBox") + name + QStringLiteral("From"));
    group.to = new QComboBox(group.box);
    group.to->setObjectName(QStringLiteral("ComboBox") + name + QStringLiteral("To"));
    for (QComboBox* list : {group.from, group.to}) {
        list->addItems(units);
        // Shows every unit of the category without a scroll bar.
        list->setMaxVisibleItems(units.size());
    }
    group.from->setGeometry(kInset, listTop, leftWidth, kBoxHeight);
    group.to->setGeometry(toLeft, listTop, rightWidth, kBoxHeight);

    group.swap = new QToolButton(group.box);
    group.swap->setObjectName(QStringLiteral("SpeedButton") + name + QStringLiteral("Invert"));
    group.swap->setIcon(SwapIcon());
    group.swap->setToolTip(QStringLiteral("Invert Selection"));
    group.swap->setGeometry(kInset + leftWidth + 4, listTop, kSwapWidth, kBoxHeight);

    const int entryLabelTop = listTop + kBoxHeight + 3;
    MakeLabel(group.box, "Entry value:", kInset, entryLabelTop, leftWidth);
    MakeLabel(group.box, "Result:", toLeft, entryLabelTop, rightWidth);

    const int entryTop = entryLabelTop + kLabelHeight + 1;
    // Temperature gets a signed box with 15 decimal places and trailing zeros trimmed; every other
    // category gets the calculator kind at full accuracy.
    if (info.category == UnitCategory::Temperature) {
        // Temperatures below zero are everyday values.
        group.entry = new DecimalEdit(DecimalEdit::Kind::Signed, group.box);
        group.entry->setDecimalPlaces(15);
        group.entry->setTrimTrailingZeros(true);
    } else {
        group.entry = new DecimalEdit(DecimalEdit::Kind::Calculator, group.box);
        group.entry->setFullAccuracy(true);
    }
    // The box's own length limit would also cut what the program writes.
    group.entry->setMaxLength(32767);
    TypingLimit::Install(group.entry, kEntryLength);
    group.entry->setObjectName(QStringLiteral("Edit") + name + QStringLiteral("Entry"));
    group.entry->setGeometry(kInset, entryTop, leftWidth, kBoxHeight);

    group.result = new QLineEdit(group.box);
    group.result->setObjectName(QStringLiteral("Edit") + name + QStringLiteral("Result"));
    group.result->setGeometry(toLeft, entryTop, rightWidth, kBoxHeight);
    KeyFilter::Install(group.result, KeyFilterKind::ControlOnly);
}

// Three fixed-width panels, then a fourth with stretch factor 1 that takes the remaining width.
// The size grip is turned off because the window has a fixed size.
void TFormGeneralConverter::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    // A width of 0 or less marks the stretching panel.
    auto panel = [&](const char* name, int width) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString::fromLatin1(name));
        if (width > 0) {
            label->setFixedWidth(width);
            bar->addWidget(label);
        } else {
            bar->addWidget(label, 1);
        }
        return label;
    };
    StatusPanelDigit = panel("StatusPanelDigit", kStatusWidths[0]);
    StatusPanelPrecision = panel("StatusPanelPrecision", kStatusWidths[1]);
    StatusPanelFormat = panel("StatusPanelFormat", kStatusWidths[2]);
    StatusPanelEmpty = panel("StatusPanelEmpty", 0);
}

// Builds the Action menu, the Format menu with three exclusive submenus, the shared Edit menu, and
// an optional Calculator command. Each choice carries its number or format in its data, so a
// handler can read the setting from the checked action.
void TFormGeneralConverter::BuildMenus() {
    QMenu* action = menuBar()->addMenu(QStringLiteral("Action"));
    action->setObjectName(QStringLiteral("Action1"));
    ClearAllFields1 = AddCommand(action, "ClearAllFields1", QStringLiteral("&Clear All Fields"),
                                 QKeySequence(Qt::CTRL | Qt::Key_Delete));
    action->addSeparator();
    Exit1 =
        AddCommand(action, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));

    QMenu* format = menuBar()->addMenu(QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("Format1"));
    // The new QActionGroup is written into the member passed by reference. It is owned by the
    // submenu and is exclusive, so at most one entry of each submenu is checked.
    auto radioMenu = [&](const char* title, const char* name, QActionGroup*& entries) {
        QMenu* menu = format->addMenu(QString::fromLatin1(title));
        menu->setObjectName(QString::fromLatin1(name));
        entries = new QActionGroup(menu);
        entries->setExclusive(true);
        return menu;
    };
    QMenu* precision = radioMenu("&Precision", "MenuPrecision", precisionEntries_);
    // Precision offers 1 to 15; the Display submenu below offers 0 to 10 digits.
    for (int n = 1; n <= 15; ++n) {
        QAction* entry = precision->addAction(QString::number(n));
        entry->setObjectName(QStringLiteral("Precision%1").arg(n));
        entry->setCheckable(true);
        entry->setData(n);
        precisionEntries_->addAction(entry);
    }
    QMenu* display = radioMenu("&Display", "MenuDisplay", digitEntries_);
    for (int n = 0; n <= 10; ++n) {
        QAction* entry = display->addAction(QString::number(n));
        entry->setObjectName(QStringLiteral("Digit%1").arg(n));
        entry->setCheckable(true);
        entry->setData(n);
        digitEntries_->addAction(entry);
    }
    QMenu* kind = radioMenu("&Format", "MenuFormat", formatEntries_);
    const std::pair<const char*, engine::FloatFormat> kinds[] = {
        {"Normal", engine::FloatFormat::General},
        {"Exponent", engine::FloatFormat::Exponent},
        {"Fixed", engine::FloatFormat::Fixed}};
    for (const auto& [caption, value] : kinds) {
        QAction* entry = kind->addAction(QString::fromLatin1(caption));
        entry->setObjectName(QStringLiteral("Format") + QString::fromLatin1(caption));
        entry->setCheckable(true);
        // The format is stored as its int value.
        entry->setData(static_cast<int>(value));
        formatEntries_->addAction(entry);
    }

    AddSharedEditMenu(QStringLiteral("Edit"));

    // Only where the desktop has a calculator program of its own.
    calculatorProgram_ = DesktopCalculator::Find();
    // Calculator1 is created only when Find returns a non-empty program, and it sits directly on
    // the menu bar rather than in a menu.
    if (!calculatorProgram_.isEmpty()) {
        Calculator1 = menuBar()->addAction(QStringLiteral("Calculator..."));
        Calculator1->setObjectName(QStringLiteral("Calculator1"));
    }
}

}  // namespace quillux::gui
