/*
 * Builds the truck load window's controls and menus; no behaviour is attached here. BuildWindow
 * fills a vertical splitter: above, the read-only roadcase grid with the database unit and a link
 * label; below, the button bar and report description, the truck dimension group with its volume
 * box and gauge, the list grid bound to list_'s table, and the totals row. The helpers in the
 * unnamed namespace give each control an object name, a tooltip and a width taken from font
 * metrics, so boxes keep their size when their texts change. BuildWindow then sets up the
 * single-shot totals timer, sizes the splitter from setup, calls BuildMenus, and sizes and centres
 * the window.
 */
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/refdata/reference_tables.h"
#include "engine/rigging/list_window_slots.h"
#include "engine/setup/setup_data.h"
#include "gui/rigging/form_truck_load_volume.h"
#include "gui/shell/shell.h"
#include "gui/shell/window_slots.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/key_filter.h"
#include "gui/widgets/list_window_parts.h"
#include "gui/widgets/percent_gauge.h"
#include "gui/widgets/table_grid.h"

namespace quillux::gui {

namespace {

// Truck dimensions: up to 999.99 feet or metres.
constexpr int kDimensionMaxLength = 6;

// Every list button goes through AddListButton with the same last argument, so the buttons on the
// bar match one another.
QToolButton* MakeButton(QWidget* parent, QLayout* bar, const char* name, const QString& hint) {
    return AddListButton(parent, bar, name, hint, 22);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A read-only result box wide enough for `characters` digits.
QLineEdit* MakeResult(QWidget* parent, const char* name, const QString& hint, int characters) {
    // Click focus only: tabbing skips the result boxes, but their text can still be selected and
    // copied from the read-only box.
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setToolTip(hint);
    box->setAlignment(Qt::AlignRight);
    // The width is the advance of `characters` eights plus 16 pixels for the frame and margins;
    // for 11 characters it is the width of "88888888888" plus 16.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(characters, QChar(u'8'))) +
                         16);
    return box;
}

DecimalEdit* MakeDimension(QWidget* parent, const char* name, const QString& hint) {
    // A non-negative decimal box with two places, so a dimension such as 12.5 is entered with at
    // most two decimals and with trailing zeros trimmed.
    auto* box = new DecimalEdit(DecimalEdit::Kind::NonNegative, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimalPlaces(2);
    box->setTrimTrailingZeros(true);
    box->setMaxLength(kDimensionMaxLength);
    box->setToolTip(hint);
    box->setAlignment(Qt::AlignRight);
    // The width is fixed and measured on "888.888", one digit more than the six characters of the
    // longest value "999.99", plus 14 pixels.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("888.888")) + 14);
    KeyFilter::Install(box, KeyFilterKind::StandardNumeric);
    return box;
}

}  // namespace

void TFormTruckLoadVolume::BuildWindow() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    auto* layout = new QVBoxLayout(client);
    // Zero margins and spacing, so the splitter fills the client area edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Splitter = new QSplitter(Qt::Vertical, client);
    Splitter->setObjectName(QStringLiteral("Splitter1"));
    // Neither pane can be dragged down to nothing; the upper pane also keeps at least
    // kListPanelMinimumHeight.
    Splitter->setChildrenCollapsible(false);
    Splitter->setHandleWidth(5);
    layout->addWidget(Splitter);

    // Roadcase panel.
    auto* upper = new QWidget(Splitter);
    upper->setObjectName(QStringLiteral("PanelRoadCase"));
    upper->setMinimumHeight(engine::kListPanelMinimumHeight);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(1);
    // The source grid shows the shell's roadcase reference table, limited to the seven columns
    // named below, in that order.
    RC_Grid_Source = new TableGrid(shell().Tables().TableRoadCase(), upper);
    RC_Grid_Source->setObjectName(QStringLiteral("RC_Grid_Source"));
    RC_Grid_Source->tableModel()->setColumns({QStringLiteral("No"), QStringLiteral("Name"),
                                              QStringLiteral("Description"),
                                              QStringLiteral("Length"), QStringLiteral("Width"),
                                              QStringLiteral("Height"), QStringLiteral("Weight")});
    // Read-only in both the model and the view: no cell of the roadcase table can be edited from
    // this grid.
    RC_Grid_Source->tableModel()->setReadOnly(true);
    RC_Grid_Source->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RC_Grid_Source->setSelectionMode(QAbstractItemView::SingleSelection);
    RC_Grid_Source->verticalHeader()->hide();
    RC_Grid_Source->setMinimumHeight(20);
    // The filter is installed on the grid widget itself, so key and other events sent to the grid
    // go through this window's eventFilter first.
    RC_Grid_Source->installEventFilter(this);
    upperLayout->addWidget(RC_Grid_Source, 1);
    auto* unitRow = new QHBoxLayout();
    unitRow->setContentsMargins(4, 0, 4, 1);
    upperLayout->addLayout(unitRow);
    const QString unitHint =
        QStringLiteral("To change the mesurement unit you must use the Rodacase Database module");
    QLabel* unitCaption =
        MakeLabel(upper, "LabelDatabaseUnitCaption", QStringLiteral("Database Mesurement Unit:"));
    unitCaption->setToolTip(unitHint);
    unitRow->addWidget(unitCaption);
    LabelDatabaseUnit = MakeLabel(upper, "LabelDatabaseUnit", QStringLiteral("Inch/lbs"));
    LabelDatabaseUnit->setToolTip(unitHint);
    QFont bold = LabelDatabaseUnit->font();
    bold.setBold(true);
    LabelDatabaseUnit->setFont(bold);
    // The bold font is measured on the same "Inch/lbs" the label starts with, so the label's
    // minimum width matches its bold text.
    LabelDatabaseUnit->setMinimumWidth(
        QFontMetrics(bold).horizontalAdvance(QStringLiteral("Inch/lbs")) + 4);
    unitRow->addWidget(LabelDatabaseUnit);
    unitRow->addSpacing(16);
    // The link is a rich-text anchor with href "roadcase"; openExternalLinks stays off, so a click
    // or keyboard activation makes QLabel emit linkActivated with that href instead of opening
    // anything.
    LabelRoadcaseDatabase = MakeLabel(
        upper, "LabelRoadcaseDatabase",
        QStringLiteral("<a href=\"roadcase\">To add roadcase to the list or change the mesurement "
                       "system, click here</a>"));
    LabelRoadcaseDatabase->setTextFormat(Qt::RichText);
    LabelRoadcaseDatabase->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                                   Qt::LinksAccessibleByKeyboard);
    LabelRoadcaseDatabase->setCursor(Qt::PointingHandCursor);
    unitRow->addWidget(LabelRoadcaseDatabase);
    unitRow->addStretch(1);

    // Everything below the splitter.
    auto* lower = new QWidget(Splitter);
    lower->setObjectName(QStringLiteral("PanelList"));
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(2);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(4, 2, 4, 0);
    bar->setSpacing(2);
    lowerLayout->addLayout(bar);
    RC_Save = MakeButton(lower, bar, "RC_Save", QStringLiteral("Save List"));
    RC_Open = MakeButton(lower, bar, "RC_Open", QStringLiteral("Open List"));
    RC_Print = MakeButton(lower, bar, "RC_Print", QStringLiteral("Print List"));
    RC_PrintPreview = MakeButton(lower, bar, "RC_PrintPreview", QStringLiteral("Print Preview"));
    RC_ClearLine = MakeButton(lower, bar, "RC_ClearLine", QStringLiteral("Delete Selected Row"));
    RC_ClearList = MakeButton(lower, bar, "RC_ClearList", QStringLiteral("Clear List"));
    RC_Add = MakeButton(lower, bar, "RC_Add", QStringLiteral("Add selected item to the list"));
    bar->addSpacing(12);
    EditReportName = AddReportDescription(lower, bar, 1);

    auto* truck = new QGroupBox(QStringLiteral("Truck volume dimension"), lower);
    truck->setObjectName(QStringLiteral("GroupBoxTruck"));
    auto* truckLayout = new QGridLayout(truck);
    truckLayout->setContentsMargins(6, 4, 6, 4);
    truckLayout->setHorizontalSpacing(6);
    truckLayout->setVerticalSpacing(1);
    lowerLayout->addWidget(truck);
    LabelTruckLength = MakeLabel(truck, "LabelTruckLength", QStringLiteral("Length (meter)"));
    LabelTruckWidth = MakeLabel(truck, "LabelTruckWidth", QStringLiteral("Width (meter)"));
    LabelTruckHeight = MakeLabel(truck, "LabelTruckHeight", QStringLiteral("Height (meter)"));
    TruckLengthEdit = MakeDimension(truck, "TruckLengthEdit",
                                    QStringLiteral("Enter the length of the cargo area"));
    TruckWidthEdit =
        MakeDimension(truck, "TruckWidthEdit", QStringLiteral("Enter the width of the cargo area"));
    TruckHeightEdit = MakeDimension(truck, "TruckHeightEdit",
                                    QStringLiteral("Enter the Height of the cargo area"));
    // The captions are as wide as their longest unit, so a unit switch moves nothing.
    for (QLabel* caption : {LabelTruckLength, LabelTruckWidth, LabelTruckHeight}) {
        caption->setMinimumWidth(
            caption->fontMetrics().horizontalAdvance(QStringLiteral("Height (meter)")) + 2);
    }
    truckLayout->addWidget(LabelTruckLength, 0, 0);
    truckLayout->addWidget(LabelTruckWidth, 0, 1);
    truckLayout->addWidget(LabelTruckHeight, 0, 2);
    truckLayout->addWidget(TruckLengthEdit, 1, 0);
    truckLayout->addWidget(TruckWidthEdit, 1, 1);
    truckLayout->addWidget(TruckHeightEdit, 1, 2);
    QLabel* volumeCaption = MakeLabel(truck, "LabelTruckVolume", QStringLiteral("Truck Volume"));
    truckLayout->addWidget(volumeCaption, 0, 3);
    // The cargo volume of the largest truck the boxes take, 999.99 cubed, in fixed notation.
    TruckVolumeEdit =
        MakeResult(truck, "TruckVolumeEdit", QStringLiteral("Cargo total cubic area"), 17);
    truckLayout->addWidget(TruckVolumeEdit, 1, 3);
    LabelTruckVolumeUnit = MakeLabel(truck, "LabelTruckVolumeUnit", QStringLiteral("Cubic meter"));
    LabelTruckVolumeUnit->setMinimumWidth(
        LabelTruckVolumeUnit->fontMetrics().horizontalAdvance(QStringLiteral("Cubic meter")) + 2);
    truckLayout->addWidget(LabelTruckVolumeUnit, 1, 4);
    // Range 0 to 100 starting at 0, so the gauge shows a percentage and is empty until the first
    // totals are computed.
    TruckGauge = new PercentGauge(truck);
    TruckGauge->setObjectName(QStringLiteral("TruckGauge"));
    TruckGauge->setRange(0, 100);
    TruckGauge->setValue(0);
    TruckGauge->setToolTip(QStringLiteral("Percentage of space taken"));
    TruckGauge->setMinimumWidth(120);
    truckLayout->addWidget(TruckGauge, 1, 5);
    // Only column 5 stretches, so the gauge alone takes the extra width as the window widens.
    truckLayout->setColumnStretch(5, 1);

    // The list grid is built on the table that list_ holds, with the ten columns below in that
    // order.
    RC_Grid_List = new TableGrid(list_.List(), lower);
    RC_Grid_List->setObjectName(QStringLiteral("RC_Grid_List"));
    RC_Grid_List->tableModel()->setColumns(
        {QStringLiteral("Qty"), QStringLiteral("No"), QStringLiteral("Name"),
         QStringLiteral("Description"), QStringLiteral("Length"), QStringLiteral("Width"),
         QStringLiteral("Height"), QStringLiteral("Weight"), QStringLiteral("TotalVolume"),
         QStringLiteral("TotalWeight")});
    RC_Grid_List->verticalHeader()->hide();
    RC_Grid_List->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter goes on the viewport because a table view receives its mouse presses on its
    // viewport, not on the view widget.
    RC_Grid_List->viewport()->installEventFilter(this);
    // Widths in pixels by column index, matching the ten titles above: Qty and the four measures
    // 50, No 40, Name 85, Description 95, and the two totals 110 each.
    for (int column : {0, 4, 5, 6, 7}) RC_Grid_List->setColumnWidth(column, 50);
    RC_Grid_List->setColumnWidth(1, 40);
    RC_Grid_List->setColumnWidth(2, 85);
    RC_Grid_List->setColumnWidth(3, 95);
    RC_Grid_List->setColumnWidth(8, 110);
    RC_Grid_List->setColumnWidth(9, 110);
    lowerLayout->addWidget(RC_Grid_List, 1);

    auto* totals = new QHBoxLayout();
    totals->setContentsMargins(4, 2, 4, 4);
    lowerLayout->addLayout(totals);
    totals->addWidget(MakeLabel(lower, "LabelTotalRoadCase", QStringLiteral("Total Roadcase")));
    // Quantities of up to ten digits; sums in six significant digits, "-1.23457E10" at worst.
    EditTotalRoadCase = MakeResult(lower, "EditTotalRoadCase", QString(), 11);
    totals->addWidget(EditTotalRoadCase);
    totals->addSpacing(10);
    totals->addWidget(MakeLabel(lower, "LabelTotalWeight", QStringLiteral("Total  Weight")));
    EditTotalWeight = MakeResult(lower, "EditTotalWeight", QString(), 12);
    totals->addWidget(EditTotalWeight);
    LabelTotalWeightUnit = MakeLabel(lower, "LabelTotalWeightUnit", QStringLiteral("Kg"));
    // The label has room for "Lbs" while it shows "Kg", so a change of weight unit leaves the
    // totals row in place.
    LabelTotalWeightUnit->setMinimumWidth(
        LabelTotalWeightUnit->fontMetrics().horizontalAdvance(QStringLiteral("Lbs")) + 2);
    totals->addWidget(LabelTotalWeightUnit);
    totals->addSpacing(10);
    totals->addWidget(MakeLabel(lower, "LabelTotalVolume", QStringLiteral("Total  Volume")));
    EditTotalVolume = MakeResult(lower, "EditTotalVolume", QString(), 12);
    totals->addWidget(EditTotalVolume);
    LabelTotalVolumeUnit = MakeLabel(lower, "LabelTotalVolumeUnit", QStringLiteral("Cubic meter"));
    LabelTotalVolumeUnit->setMinimumWidth(
        LabelTotalVolumeUnit->fontMetrics().horizontalAdvance(QStringLiteral("Cubic meter")) + 2);
    totals->addWidget(LabelTotalVolumeUnit);
    totals->addStretch(1);

    TotalsTimer = new QTimer(this);
    TotalsTimer->setObjectName(QStringLiteral("TotalsTimer"));
    // A single-shot timer with the kTotalsDelayMilliseconds interval: each restart inside the
    // delay pushes the single timeout further out.
    TotalsTimer->setSingleShot(true);
    TotalsTimer->setInterval(kTotalsDelayMilliseconds);

    // The roadcase panel height comes from setup slot TruckVolumeListI[1] through
    // ListPanelHeightOf; the list side gets the rest of kClientHeight, so a 129-pixel panel leaves
    // 426 - 129 = 297.
    const int panel = engine::ListPanelHeightOf(shell().SetupData().TruckVolumeListI[1]);
    Splitter->setSizes({panel, kClientHeight - panel});
    // Stretch factors 0 and 1: on resize the roadcase panel keeps its height and the list side
    // takes the whole change.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);

    // The menus are built before the resize, so the menu bar's size hint is real when its height
    // is added to kClientHeight for the window height.
    BuildMenus();
    // Every column of the list in view at the first size, its totals included: wider than
    // designed when the titles (with room for the sort mark) need it.
    resize(std::max(kClientWidth, RC_Grid_List->WidthShowingEveryColumn()),
           kClientHeight + menuBar()->sizeHint().height());
    // The window is centred after the resize, so it is the final size that gets centred on the
    // screen.
    CentreOnScreen(*this);
}

// Each AddCommand call creates a named action in the given menu, with a shortcut where one is
// passed; Change &Mesurement gets none.
void TFormTruckLoadVolume::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Open1 = AddCommand(file, "Open1", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = AddCommand(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    PrintPreview1 = AddCommand(file, "PrintPreview1", QStringLiteral("Print Pre&view"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    Print1 =
        AddCommand(file, "Print1", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    Exit1 =
        AddCommand(file, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));

    AddSharedEditMenu(QStringLiteral("&Edit"));

    QMenu* action = menuBar()->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("Action1"));
    Add1 =
        AddCommand(action, "Add1", QStringLiteral("&Add"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DeleteRow1 = AddCommand(action, "DeleteRow1", QStringLiteral("&Delete Row"),
                            QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ClearList1 = AddCommand(action, "ClearList1", QStringLiteral("Clear &List"),
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Delete));
    DuplicateCurrentRecord1 =
        AddCommand(action, "DuplicateCurrentRecord1", QStringLiteral("Duplicate Current Record"),
                   QKeySequence(Qt::CTRL | Qt::Key_R));
    ChangeMesurement1 =
        AddCommand(action, "ChangeMesurement1", QStringLiteral("Change &Mesurement"));

    // The two record actions are created without being placed in any menu here.
    CopyRecord1 = new QAction(QStringLiteral("Du&plicate Record"), this);
    CopyRecord1->setObjectName(QStringLiteral("CopyRecord1"));
    DeleteRecord1 = new QAction(QStringLiteral("&Delete Record"), this);
    DeleteRecord1->setObjectName(QStringLiteral("DeleteRecord1"));
}

}  // namespace quillux::gui
