/*
 * Builds the rigging window by hand at fixed pixel positions. The diagram with its number boxes
 * and bold results is on the left. The load picture and the proportional view are in the middle,
 * the mode and option choices are below, and the report fields, buttons and point grid are on the
 * right. A few positions follow the font: the box width, the By box's left edge, the second column
 * of choices and the angle note's size. BuildWindow ends by building the menus, fixing the window
 * to the client area plus the menu bar, and centring it on its screen. The widgets made here,
 * including each Box's edit and spin pair, are the fields the rest of the form reads and writes.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "gui/rigging/form_rigging.h"
#include "gui/rigging/rig_spin_button.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/typing_limit.h"

namespace quillux::gui {

namespace {

// Height shared by every number box, its spin button and the report fields.
constexpr int kBoxHeight = 20;
// Results are created 10 pixels wide with this height; nothing here sets their final width.
constexpr int kResultHeight = 14;
// A box needs its frame, QLineEdit's inner margins and the cursor beside its text.
constexpr int kBoxChrome = 12;
// Icon-only buttons are this square size; captioned buttons keep the height and size their width
// to the caption.
constexpr int kButtonSize = 26;
// The widest figure a box shows: a leg the calculation writes back can reach √2 × 99999.99,
// in bold while the box is read-only.
const QString kWidestBoxText = QStringLiteral("888888.88");

// Text colour of every result label.
const QColor kNavy(0, 0, 128);
// The choices under the diagram sit in two columns, the second at 197 as always; the first
// starts further left than it used to so that the second column's longest caption ends before
// the proportional view at 386.
constexpr int kFirstChoiceLeft = 12;

// The label's top-left corner goes to x, y, and it is then sized to fit its text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Results start empty and show in bold navy. The hint is their tooltip, since many have no caption
// of their own.
QLabel* MakeResult(QWidget* parent, const char* name, const QString& hint, int x, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(hint);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    label->setPalette(palette);
    label->setGeometry(x, y, 10, kResultHeight);
    return label;
}

// A captioned button is as wide as its text, plus 20 for the 20-pixel icon and 16 more, with a
// minimum of 58. A 30-pixel caption gives 66, and a 15-pixel one gives 58.
QToolButton* MakeButton(QWidget* parent, const char* name, const QString& hint, int x, int y,
                        const QString& caption = {}) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIconSize(QSize(20, 20));
    if (caption.isEmpty()) {
        // A button without a caption is an icon-only 26 × 26 square.
        button->setGeometry(x, y, kButtonSize, kButtonSize);
    } else {
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const int width = button->fontMetrics().horizontalAdvance(caption) + 20 + 16;
        button->setGeometry(x, y, std::max(width, 58), kButtonSize);
    }
    return button;
}

}  // namespace

void TFormRigging::BuildWindow() {
    // Every widget below is a child of the client area, so its coordinates are measured from below
    // the menu bar.
    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(Client);
    QWidget* c = Client;

    ImageRigging = new QLabel(c);
    ImageRigging->setObjectName(QStringLiteral("ImageRigging"));
    ImageRigging->setGeometry(4, 6, 376, 454);
    ImageRigging->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MakeLabel(c, "LabelLoadDistribution", QStringLiteral("Load distribution"), 406, 14);
    ImageLoad = new QLabel(c);
    ImageLoad->setObjectName(QStringLiteral("ImageLoad"));
    ImageLoad->setGeometry(406, 32, 205, 224);
    ImageLoad->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ViewRig = new QLabel(c);
    ViewRig->setObjectName(QStringLiteral("ViewRig"));
    // The view is square at kViewRigSize, the same size DrawRig asks the plan for, so the painted
    // image fills it exactly.
    ViewRig->setGeometry(386, 294, kViewRigSize, kViewRigSize);
    ViewRig->setToolTip(QStringLiteral("Proportional view of the rigging"));

    QFont bold = font();
    bold.setBold(true);
    // The width is measured in bold because read-only boxes show bold text. If "888888.88" is 60
    // pixels wide in bold, every box is 72 wide.
    const int boxWidth = QFontMetrics(bold).horizontalAdvance(kWidestBoxText) + kBoxChrome;
    // Each Box is a non-negative DecimalEdit with two decimals, plus a spin button touching its
    // right edge. Typing is capped at kBoxMaxLength, and the form's own event filter sees the
    // edit's events.
    auto makeBox = [&](Box& box, const char* name, const QString& hint, int x, int y) {
        box.edit = new DecimalEdit(DecimalEdit::Kind::NonNegative, c);
        box.edit->setObjectName(QString::fromLatin1(name));
        box.edit->setDecimalPlaces(2);
        box.edit->setToolTip(hint);
        box.edit->setGeometry(x, y, boxWidth, kBoxHeight);
        TypingLimit::Install(box.edit, kBoxMaxLength);
        box.spin = new RigSpinButton(c);
        box.spin->setObjectName(QString::fromLatin1(name) + QStringLiteral("_Spin"));
        box.spin->setGeometry(x + boxWidth, y, RigSpinButton::kWidth, kBoxHeight);
        box.edit->installEventFilter(this);
    };
    makeBox(Rig_Edit_Ax, "Rig_Edit_Ax", QStringLiteral("Distance Beam A to Beam B"), 143, 14);
    makeBox(Rig_Edit_Ay, "Rig_Edit_Ay",
            QStringLiteral("Height Beam A: (Must be smaller or equal to Height Beam B"), 33, 48);
    // By stays on the main diagram with its spin (which the diagram's picture in the list holds
    // whole): it moves left of 306 when the font makes the box wider.
    const int byLeft = std::min(306, 383 - boxWidth - RigSpinButton::kWidth);
    makeBox(Rig_Edit_By, "Rig_Edit_By", QStringLiteral("Height BeamB:"), byLeft, 21);
    // Only the Beam A side of the point's horizontal distance is typed; the Beam B side appears as
    // the Bx1 result.
    makeBox(Rig_Edit_Ax1, "Rig_Edit_Ax1", QStringLiteral("Hor.Distance Point - Beam A:"), 66, 265);
    makeBox(Rig_Edit_LegA, "Rig_Edit_LegA", QStringLiteral("Length of bridle A"), 67, 135);
    makeBox(Rig_Edit_LegB, "Rig_Edit_LegB", QStringLiteral("Length of bridle B"), 237, 135);
    makeBox(Rig_Edit_TM, "Rig_Edit_TM", QStringLiteral("Height of Truss&Motors:"), 190, 240);
    makeBox(Rig_Edit_Height1, "Rig_Edit_Height1",
            QStringLiteral("Desired Ver.space Stage - Truss:"), 143, 319);
    makeBox(Rig_Edit_Stage, "Rig_Edit_Stage", QStringLiteral("Height Stage:"), 149, 421);
    // The load box sits under the load picture, inside the area RigLoadPicture grabs.
    makeBox(Rig_Edit_Weight, "Rig_Edit_Weight", QStringLiteral("Load"), 450, 256);
    MakeLabel(c, "LabelLoadWeight", QStringLiteral("Load Weight"), 450, 277);

    MakeLabel(c, "LabelHeightAvailable", QStringLiteral("Height available for bridle:"), 156, 53);
    Rig_Result_Bridle =
        MakeResult(c, "Rig_Result_Bridle", QStringLiteral("Height available for bridle"), 156, 68);
    Rig_Result_AngleLegA =
        MakeResult(c, "Rig_Result_AngleLegA", QStringLiteral("Angle leg1 (deadhang=0):"), 38, 176);
    Rig_Result_AngleLegB =
        MakeResult(c, "Rig_Result_AngleLegB", QStringLiteral("Angle leg2 (deadhang=0):"), 293, 186);
    Rig_Result_AngleLegAB = MakeResult(c, "Rig_Result_AngleLegAB",
                                       QStringLiteral("Total of bridle angle\n"
                                                      "According to rigging rules,\n"
                                                      "this angle should not exceed 120 degrees."),
                                       153, 103);
    // Filling the background lets a Window colour in this label's palette show behind the angle;
    // other results stay transparent.
    Rig_Result_AngleLegAB->setAutoFillBackground(true);
    Rig_Result_Bx1 =
        MakeResult(c, "Rig_Result_Bx1", QStringLiteral("Hor.Distance Point - Beam B:"), 245, 265);
    Rig_Result_LA = MakeResult(c, "Rig_Result_LA", QStringLiteral("Tension leg1:"), 455, 145);
    Rig_Result_LAx = MakeResult(c, "Rig_Result_LAx", QStringLiteral("Hor.Load Beam1:"), 461, 106);
    // LAy's x of 390 places it left of the load picture at 406, but still inside the grab that
    // starts at 386.
    Rig_Result_LAy = MakeResult(c, "Rig_Result_LAy", QStringLiteral("Ver.Load Beam1:"), 390, 168);
    Rig_Result_LB = MakeResult(c, "Rig_Result_LB", QStringLiteral("Tension leg2:"), 491, 92);
    Rig_Result_LBx = MakeResult(c, "Rig_Result_LBx", QStringLiteral("Hor.Load Beam2:"), 487, 47);
    Rig_Result_LBy = MakeResult(c, "Rig_Result_LBy", QStringLiteral("Ver.Load Beam2:"), 567, 120);

    Rig_MemoTotalAngle = new QLabel(c);
    Rig_MemoTotalAngle->setObjectName(QStringLiteral("Rig_MemoTotalAngle"));
    // The note's two engine lines are decoded from UTF-8 with explicit lengths and joined by a
    // line break.
    Rig_MemoTotalAngle->setText(QString::fromUtf8(engine::kBridleAngleNoteLine1.data(),
                                                  engine::kBridleAngleNoteLine1.size()) +
                                QStringLiteral("\n") +
                                QString::fromUtf8(engine::kBridleAngleNoteLine2.data(),
                                                  engine::kBridleAngleNoteLine2.size()));
    Rig_MemoTotalAngle->setFrameShape(QFrame::Box);
    Rig_MemoTotalAngle->setAutoFillBackground(true);
    Rig_MemoTotalAngle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // 238 × 31 unless the two lines need more.
    const QSize note = Rig_MemoTotalAngle->sizeHint();
    Rig_MemoTotalAngle->setGeometry(55, 355, std::max(238, note.width()),
                                    std::max(31, note.height()));
    // The note is made hidden and takes no room until it is shown.
    Rig_MemoTotalAngle->hide();

    // Only the first column's left edge is known now; the second column is placed after the first
    // column's captions are measured.
    RadioBridleLength = new QRadioButton(QStringLiteral("Looking for bridles length"), c);
    RadioBridleLength->setObjectName(QStringLiteral("RadioBridleLength"));
    RadioBridleLength->move(kFirstChoiceLeft, 466);
    RadioBridleLength->adjustSize();
    RadioPosition = new QRadioButton(QStringLiteral("Looking for point position"), c);
    RadioPosition->setObjectName(QStringLiteral("RadioPosition"));
    RadioPosition->adjustSize();
    // The group keeps exactly one of the two modes checked, and the window owns it.
    auto* modes = new QButtonGroup(this);
    modes->addButton(RadioBridleLength);
    modes->addButton(RadioPosition);
    auto makeCheck = [&](const char* name, const QString& text, int x, int y) {
        auto* check = new QCheckBox(text, c);
        check->setObjectName(QString::fromLatin1(name));
        check->move(x, y);
        check->adjustSize();
        return check;
    };
    CheckBoxEqualBridleLength = makeCheck(
        "CheckBoxEqualBridleLength", QStringLiteral("Equal Bridle length"), kFirstChoiceLeft, 486);
    CheckBoxEqualbeamHeight =
        makeCheck("CheckBoxEqualbeamHeight", QStringLiteral("Equal beam height"), 197, 486);
    CheckBoxKeepCenter = makeCheck("CheckBoxKeepCenter", QStringLiteral("Keep point centered"),
                                   kFirstChoiceLeft, 506);
    CheckBoxIncrement =
        makeCheck("CheckBoxIncrement", QStringLiteral("Increment by 0.1"), 197, 506);

    // The second column of choices starts at 197, or right of the first column's longest
    // caption when the font needs more room.
    const int second = std::max({197, RadioBridleLength->geometry().right() + 10,
                                 CheckBoxEqualBridleLength->geometry().right() + 10,
                                 CheckBoxKeepCenter->geometry().right() + 10});
    // If the first column's widest caption ends at 201, all three move to 211; if it ends at 180,
    // they stay at 197.
    RadioPosition->move(second, 466);
    CheckBoxEqualbeamHeight->move(second, 486);
    CheckBoxIncrement->move(second, 506);

    // The reset button sits inside the diagram area and is sized to its caption.
    Rig_ClearValue = new QPushButton(QStringLiteral("Reset All Values"), c);
    Rig_ClearValue->setObjectName(QStringLiteral("Rig_ClearValue"));
    Rig_ClearValue->setToolTip(QStringLiteral("Clear all the value on the entry fields"));
    Rig_ClearValue->move(264, 416);
    Rig_ClearValue->adjustSize();

    // The caption runs along the bottom of the client area, under the choices.
    oxLabel1 = MakeLabel(
        c, "oxLabel1",
        QStringLiteral("Any rigging must be done by a professional qualified person."), 17, 527);

    // The list panel on the right.
    QLabel* report = MakeLabel(c, "LabelReport", QStringLiteral("Report"), 640, 8);
    // The title is bold and 1.2 times the base size, then resized because MakeLabel sized it for
    // the old font.
    QFont title = report->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    report->setFont(title);
    report->adjustSize();
    // Report fields run from x 640 to 4 pixels short of the client's right edge.
    const int fieldWidth = kClientWidth - 640 - 4;
    // Each caption sits 15 pixels above its field and is its buddy, so the caption's shortcut
    // focuses the field. The field accepts at most maxLength characters.
    auto makeField = [&](const char* name, const char* captionName, const QString& caption, int y,
                         int maxLength) {
        QLabel* label = MakeLabel(c, captionName, caption, 640, y - 15);
        auto* edit = new QLineEdit(c);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(640, y, fieldWidth, kBoxHeight);
        edit->setMaxLength(maxLength);
        label->setBuddy(edit);
        return edit;
    };
    EditReportName =
        makeField("EditReportName", "LabelReportName", QStringLiteral("Report Name"), 48, 20);
    DBEditPoint = makeField("DBEditPoint", "LabelPoint", QStringLiteral("Point"), 88, 20);
    DBEditDescription =
        makeField("DBEditDescription", "LabelDescription", QStringLiteral("Description"), 128, 20);

    // Four icon buttons share one row, 30 pixels apart.
    Rig_Save = MakeButton(c, "Rig_Save", QStringLiteral("Save List"), 641, 157);
    Rig_Open = MakeButton(c, "Rig_Open", QStringLiteral("Open List"), 671, 157);
    Rig_Print = MakeButton(c, "Rig_Print", QStringLiteral("Print List"), 701, 157);
    Rig_PrintChart = MakeButton(c, "Rig_PrintChart", QStringLiteral("Print Chart"), 731, 157);
    ButtonSendValue =
        MakeButton(c, "ButtonSendValue", QStringLiteral("Send values from list to calculator"), 654,
                   189, QStringLiteral("Send"));
    ButtonGetValue =
        MakeButton(c, "ButtonGetValue",
                   QStringLiteral("Get values from calculator to the current record in list"), 654,
                   220, QStringLiteral("Get"));
    Rig_Add =
        MakeButton(c, "Rig_Add", QStringLiteral("Add current values to a new item in the list"),
                   718, 220, QStringLiteral("Add"));
    Rig_ClearList = MakeButton(c, "Rig_ClearList", QStringLiteral("Clear List"), 718, 189);
    Rig_ClearLine = MakeButton(c, "Rig_ClearLine", QStringLiteral("Delete Selected Row"), 749, 189);

    // The grid shows list_'s rigging table directly, with two columns, so row changes in the table
    // show without extra copying.
    GridRigPoint = new TableGrid(list_.TableRigging(), c);
    GridRigPoint->setObjectName(QStringLiteral("GridRigPoint"));
    GridRigPoint->tableModel()->setColumns({QStringLiteral("No"), QStringLiteral("Point")});
    GridRigPoint->setGeometry(638, 252, 151, 292);
    GridRigPoint->verticalHeader()->hide();
    GridRigPoint->setSelectionMode(QAbstractItemView::SingleSelection);
    GridRigPoint->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click sends the point to the calculator; typing or F2 edits the name.
    GridRigPoint->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
    // The number column is fixed at 34 pixels, and the point column takes the rest of the grid's
    // 151.
    GridRigPoint->setColumnWidth(0, 34);
    GridRigPoint->horizontalHeader()->setStretchLastSection(true);

    // Tab goes down the diagram, then through the choices, then the list.
    QWidget* order[] = {Rig_Edit_Ax.edit,   Rig_Edit_Ay.edit,          Rig_Edit_By.edit,
                        Rig_Edit_LegA.edit, Rig_Edit_LegB.edit,        Rig_Edit_TM.edit,
                        Rig_Edit_Ax1.edit,  Rig_Edit_Height1.edit,     Rig_Edit_Stage.edit,
                        Rig_ClearValue,     Rig_Edit_Weight.edit,      RadioBridleLength,
                        RadioPosition,      CheckBoxEqualBridleLength, CheckBoxEqualbeamHeight,
                        CheckBoxKeepCenter, CheckBoxIncrement,         EditReportName,
                        DBEditPoint,        DBEditDescription,         GridRigPoint};
    // Each call links one widget to the next in the array. Spin buttons, report buttons and icon
    // buttons are left out of this chain.
    for (std::size_t at = 1; at < std::size(order); ++at)
        QWidget::setTabOrder(order[at - 1], order[at]);

    BuildMenus();
    // The menu bar takes room above the central widget, so its height is added to keep the full
    // client area visible.
    const QSize client(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    setFixedSize(client);
    // A window not yet on any screen skips centring and keeps its default position.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The move shifts the window so its own centre lands on the centre of the screen's usable
        // area.
        move(area.center() - rect().center());
    }
}

// Builds three menus in order: File, with a Print submenu; the shared Edit menu; and Action. Each
// command gets its object name and, where given, a keyboard shortcut.
void TFormRigging::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File1"));
    Open1 = AddCommand(file, "Open1", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = AddCommand(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Export1 =
        AddCommand(file, "Export1", QStringLiteral("Export"), QKeySequence(Qt::CTRL | Qt::Key_E));
    // The two print commands sit in a submenu. Only the list print has a shortcut.
    QMenu* print = file->addMenu(QStringLiteral("Print..."));
    print->setObjectName(QStringLiteral("Print1"));
    PrintList1 = AddCommand(print, "PrintList1", QStringLiteral("&Print List"),
                            QKeySequence(Qt::CTRL | Qt::Key_P));
    PrintReferenceChart1 =
        AddCommand(print, "PrintReferenceChart1", QStringLiteral("Print &Reference Chart"));
    file->addSeparator();
    Exit1 =
        AddCommand(file, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));

    // The Edit menu sits between File and Action because menus appear in the order they are added.
    AddSharedEditMenu(QStringLiteral("&Edit"));

    QMenu* action = menuBar()->addMenu(QStringLiteral("Action"));
    action->setObjectName(QStringLiteral("Action1"));
    ClearCurrentValue1 =
        AddCommand(action, "ClearCurrentValue1", QStringLiteral("Clear Current &Value"),
                   QKeySequence(Qt::CTRL | Qt::Key_D));
    DeleteCurrentRow1 =
        AddCommand(action, "DeleteCurrentRow1", QStringLiteral("Delete Current &Row"),
                   QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Clear List takes one more modifier than Delete Current Row's Ctrl+Delete, so the two keys
    // stay apart.
    ClearList1 = AddCommand(action, "ClearList1", QStringLiteral("Clear &List"),
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Delete));
}

}  // namespace quillux::gui
