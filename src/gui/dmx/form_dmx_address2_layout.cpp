/*
 * Builds the calculator window's widgets: a vertical splitter with the read-only merged fixture
 * table on top, and below it the edit area, a tab pair holding the DMX list grid and its universe
 * map, and a bottom row with the report name and a hidden progress bar. BuildWindow calls
 * BuildEditArea for the button bar, entry fields and DIP-switch panel, then BuildMenus for the
 * menu bar and the list's pop-up actions, and finally sizes and centres the window. Both timers
 * are created but not started, and no signal is connected here, so none of these widgets react
 * until they are wired to the handlers.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/refdata/reference_tables.h"
#include "engine/rigging/list_window_slots.h"
#include "engine/setup/setup_data.h"
#include "gui/dmx/dip_switch.h"
#include "gui/dmx/dmx_number_box.h"
#include "gui/dmx/dmx_universe_map_view.h"
#include "gui/dmx/form_dmx_address2.h"
#include "gui/shell/shell.h"
#include "gui/shell/window_slots.h"
#include "gui/widgets/drop_down_combo_box.h"
#include "gui/widgets/list_window_parts.h"
#include "gui/widgets/table_grid.h"

namespace quillux::gui {

namespace {

// Fixed height in pixels of the two text buttons, and the splitter handle width in pixels.
constexpr int kButtonSize = 26;
constexpr int kSplitterHandle = 3;

// Every icon button of the bar is made through AddListButton with the same last argument, so they
// all match.
QToolButton* MakeButton(QWidget* parent, QBoxLayout* bar, const char* name, const QString& hint) {
    return AddListButton(parent, bar, name, hint, 20);
}

// Captions are aligned to the bottom of their grid cell so they sit close to the field in the row
// below.
QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

// Wide enough for the largest value the box can be given, with its arrows.
void FitNumberBox(DmxNumberBox* box, int digits) {
    // Example: five digits measure "00000", and 34 pixels are added for the arrows and frame.
    const int text = box->fontMetrics().horizontalAdvance(QString(digits, u'0'));
    box->setMinimumWidth(text + 34);
}

// The designed width of a column, widened when its title would not show whole.
int WidthShowingTitle(const QTableView* grid, int column, int designed) {
    // Example: a designed width of 44 grows to the header's size hint when the hint is larger; a
    // column is never made narrower than designed.
    return std::max(designed, grid->horizontalHeader()->sectionSizeHint(column));
}

}  // namespace

// Order matters: the grids need shell().Tables() and list_ to exist, the edit area is added to
// lowerLayout before the tabs so it sits above the list, and the menu bar exists before resize so
// its height can be counted.
void TFormDMXAddress2::BuildWindow() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Splitter = new QSplitter(Qt::Vertical, client);
    Splitter->setObjectName(QStringLiteral("Splitter1"));
    // Neither pane can be dragged down to nothing.
    Splitter->setChildrenCollapsible(false);
    Splitter->setHandleWidth(kSplitterHandle);
    layout->addWidget(Splitter);

    engine::ReferenceTables& tables = shell().Tables();
    // The grid shows the shell's merged fixture table directly, so it follows that table.
    DMXGridFixture = new TableGrid(tables.TableFixtureMerge(), Splitter);
    DMXGridFixture->setObjectName(QStringLiteral("DMXGridFixture"));
    TableModel* fixtures = DMXGridFixture->tableModel();
    fixtures->setColumns({QStringLiteral("FixtureName"), QStringLiteral("Manufacturer"),
                          QStringLiteral("Description"), QStringLiteral("DMXMode"),
                          QStringLiteral("Number  of DMX channel"), QStringLiteral("UseDipSwitch"),
                          QStringLiteral("DipSwitchOffset")});
    // Titles are keyed by the same field name given to setColumns, including the double space in
    // "Number  of DMX channel".
    fixtures->setColumnTitle(QStringLiteral("Number  of DMX channel"),
                             QStringLiteral("Number of Ch."));
    fixtures->setColumnTitle(QStringLiteral("UseDipSwitch"), QStringLiteral("Use Dip-Switch"));
    fixtures->setColumnTitle(QStringLiteral("DipSwitchOffset"),
                             QStringLiteral("Dip-Switch Offset"));
    // A read-only model together with no edit triggers means cells can only be clicked, never
    // edited in place.
    fixtures->setReadOnly(true);
    DMXGridFixture->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The highlighted row is the fixture last picked.
    DMXGridFixture->setSelectionBehavior(QAbstractItemView::SelectRows);
    DMXGridFixture->setSelectionMode(QAbstractItemView::SingleSelection);
    DMXGridFixture->verticalHeader()->hide();
    DMXGridFixture->setToolTip(
        QStringLiteral("Click on a fixture to set its value in the edit fields below"));
    DMXGridFixture->setMinimumHeight(engine::kListPanelMinimumHeight);
    // One designed width per column, in the setColumns order; the loop bound of 7 has to match
    // both lists.
    const int fixtureWidths[] = {215, 150, 208, 60, 83, 103, 103};
    for (int column = 0; column < 7; ++column)
        DMXGridFixture->setColumnWidth(
            column, WidthShowingTitle(DMXGridFixture, column, fixtureWidths[column]));

    // The lower pane holds the edit area, the list and map tabs, and the bottom row, stacked in
    // that order.
    auto* lower = new QWidget(Splitter);
    lower->setObjectName(QStringLiteral("PanelList"));
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);

    auto* area = new QWidget(lower);
    area->setObjectName(QStringLiteral("PanelEdit"));
    BuildEditArea(area);
    lowerLayout->addWidget(area);

    // The list grid is bound to list_'s own table, so it shows whatever the list holds.
    DMXGridList = new TableGrid(list_.TableDMX(), lower);
    DMXGridList->setObjectName(QStringLiteral("DMXGridList"));
    TableModel* rows = DMXGridList->tableModel();
    rows->setColumns({QStringLiteral("Fixture ID"), QStringLiteral("Channel"),
                      QStringLiteral("Fixture name"), QStringLiteral("Manufacturer"),
                      QStringLiteral("Channel Per Fixture"), QStringLiteral("Virtual Address"),
                      QStringLiteral("Port"), QStringLiteral("Fixture Address"),
                      QStringLiteral("Address Range"), QStringLiteral("AddressMinusOne"),
                      QStringLiteral("DIP Switch Setting")});
    // Pairs each field name with its short header; the "\n" splits a title over two header lines.
    const std::pair<const char*, const char*> titles[] = {
        {"Fixture ID", "ID"},
        {"Channel", "Chn."},
        {"Fixture name", "Fixture\nname"},
        {"Manufacturer", "Manufacturer"},
        {"Channel Per Fixture", "Number\nof Ch."},
        {"Virtual Address", "Virtual\nAddr"},
        {"Port", "Port"},
        {"Fixture Address", "Fixture\nAddress"},
        {"Address Range", "Address\nRange"},
        {"AddressMinusOne", "Dip-Switch\nOffset"},
        {"DIP Switch Setting", "DIP Switch\nSetting"},
    };
    for (const auto& [field, title] : titles)
        rows->setColumnTitle(QString::fromLatin1(field), QString::fromLatin1(title));
    rows->setReadOnly(true);
    DMXGridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DMXGridList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection allows many rows at once, which the bulk commands act on.
    DMXGridList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DMXGridList->verticalHeader()->hide();
    // A custom policy makes the grid emit a request instead of showing a default menu, leaving
    // room for the list's own pop-up actions.
    DMXGridList->setContextMenuPolicy(Qt::CustomContextMenu);
    DMXGridList->setToolTip(QStringLiteral(
        "RightClick to copy or delete an entry -Click on a fixture to set its value in the "
        "edit fields above"));
    // Events of the list grid pass through this window's eventFilter first.
    DMXGridList->installEventFilter(this);
    QHeaderView* header = DMXGridList->horizontalHeader();
    // Tall enough for two lines of header text plus 8 pixels, to fit the two-line titles above.
    header->setMinimumHeight(2 * header->fontMetrics().height() + 8);
    DMXGridList->setWordWrap(false);
    // The switch column holds the longest switch text whole.
    const int switchWidth = DMXGridList->fontMetrics().horizontalAdvance(
                                QStringLiteral("512 =Sw 1,2,3,4,5,6,7,8,9 ON")) +
                            12;
    // Example: if the measured switch text plus 12 comes to 140, the last column gets 140 instead
    // of 125; the eleven widths follow the eleven columns.
    const int listWidths[] = {52, 43, 120, 92, 44, 50, 38, 50, 74, 58, std::max(125, switchWidth)};
    for (int column = 0; column < 11; ++column)
        DMXGridList->setColumnWidth(column,
                                    WidthShowingTitle(DMXGridList, column, listWidths[column]));
    // The list and its universe map share the room under the edit area.
    TabListMap = new QTabWidget(lower);
    TabListMap->setObjectName(QStringLiteral("TabListMap"));
    TabListMap->setDocumentMode(true);
    TabListMap->addTab(DMXGridList, QStringLiteral("List"));
    auto* mapPage = new QWidget(TabListMap);
    mapPage->setObjectName(QStringLiteral("TabSheetUniverseMap"));
    auto* mapLayout = new QVBoxLayout(mapPage);
    mapLayout->setContentsMargins(4, 2, 0, 0);
    mapLayout->setSpacing(2);
    LabelConflicts = new QLabel(mapPage);
    LabelConflicts->setObjectName(QStringLiteral("LabelConflicts"));
    mapLayout->addWidget(LabelConflicts);
    // The map is resized to the viewport width with horizontal scrolling off, so it only ever
    // scrolls vertically.
    auto* scroll = ScrollUniverseMap = new QScrollArea(mapPage);
    scroll->setObjectName(QStringLiteral("ScrollUniverseMap"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UniverseMap = new DmxUniverseMapView(scroll);
    UniverseMap->setObjectName(QStringLiteral("UniverseMap"));
    scroll->setWidget(UniverseMap);
    // Stretch 1 gives the scroll area all the page height left under the conflicts label.
    mapLayout->addWidget(scroll, 1);
    TabListMap->addTab(mapPage, QStringLiteral("Universe map"));
    lowerLayout->addWidget(TabListMap, 1);
    // A single-shot zero-interval timer fires once on the next pass of the event loop, so several
    // starts in one pass lead to one run.
    MapTimer = new QTimer(this);
    MapTimer->setObjectName(QStringLiteral("MapTimer"));
    MapTimer->setSingleShot(true);
    MapTimer->setInterval(0);

    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(4, 2, 4, 4);
    lowerLayout->addLayout(bottom);
    EditReportName = AddReportDescription(lower, bottom, 2);
    // The bar starts hidden and without text; it shares the bottom row with the report name,
    // taking the spare width.
    ProgressBar = new QProgressBar(lower);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    bottom->addWidget(ProgressBar, 1);

    // Created with its 100 ms interval but not started here.
    TimerEnable = new QTimer(this);
    TimerEnable->setObjectName(QStringLiteral("TimerEnable"));
    TimerEnable->setInterval(kEnableIntervalMilliseconds);

    // The top pane's height comes from setup entry DMXI[1] through ListPanelHeightOf; example: a
    // panel of 150 gives sizes {150, 352} out of the 502-pixel client height.
    const int panel = engine::ListPanelHeightOf(shell().SetupData().DMXI[1]);
    Splitter->setSizes({panel, kClientHeight - panel});
    // Stretch factors 0 and 1 send any change of window height to the lower pane only.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);

    BuildMenus();
    // The menu bar's height is added so the client area itself keeps 752 by 502.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    CentreOnScreen(*this);
}

// Fills the edit area: a bar of buttons and the manufacturer filter, a grid of entry fields with a
// caption above each, and the DIP-switch panel on the right.
void TFormDMXAddress2::BuildEditArea(QWidget* area) {
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(1);

    auto* bar = new QHBoxLayout();
    bar->setSpacing(2);
    layout->addLayout(bar);
    SpeedButtonSave = MakeButton(area, bar, "SpeedButtonSave", QStringLiteral("Save List"));
    SpeedButtonOpen = MakeButton(area, bar, "SpeedButtonOpen", QStringLiteral("Open List"));
    SpeedButtonPrint = MakeButton(area, bar, "SpeedButtonPrint", QStringLiteral("Print List"));
    SpeedButtonPrintPreview =
        MakeButton(area, bar, "SpeedButtonPrintPreview", QStringLiteral("Print Preview"));
    SpeedButtonDeleteLine =
        MakeButton(area, bar, "SpeedButtonDeleteLine", QStringLiteral("Delete Selected Row"));
    SpeedButtonClearList =
        MakeButton(area, bar, "SpeedButtonClearList", QStringLiteral("Clear List"));
    SpeedButtonAdd =
        MakeButton(area, bar, "SpeedButtonAdd", QStringLiteral("Add current values to the list"));
    SpeedButtonAddMultiple =
        MakeButton(area, bar, "SpeedButtonAddMultiple",
                   QStringLiteral("Press here to add the fixture(s) to the list"));
    SpeedButtonAddMultiple->setAccessibleName(QStringLiteral("Add Multiple"));
    SpeedButtonApplyLine =
        MakeButton(area, bar, "SpeedButtonApplyLine",
                   QStringLiteral("Apply current values to the current reccord"));
    SpeedButtonApplyLine->setAccessibleName(QStringLiteral("Apply changes"));
    // Text buttons are not auto-default and take focus only by Tab, so clicking one leaves focus
    // in the field being edited; their width is the caption plus 18 pixels.
    const auto makeTextButton = [area, bar](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, area);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        button->setFixedHeight(kButtonSize);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 18);
        bar->addWidget(button);
        return button;
    };
    ButtonAutoAddress = makeTextButton("ButtonAutoAddress", QStringLiteral("Auto Address"));
    ButtonAutoChannel = makeTextButton("ButtonAutoChannel", QStringLiteral("Auto Channel"));
    bar->addSpacing(6);
    ComboBoxManufacturerFilter = new DropDownComboBox(area);
    ComboBoxManufacturerFilter->setObjectName(QStringLiteral("ComboBoxManufacturerFilter"));
    // Text can be typed into the filter, but with NoInsert it is never added as a new item.
    ComboBoxManufacturerFilter->setEditable(true);
    ComboBoxManufacturerFilter->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxManufacturerFilter->setMinimumWidth(110);
    // Stretch 1 gives the filter the spare width of the bar.
    bar->addWidget(ComboBoxManufacturerFilter, 1);
    CheckBoxManufacturerFilter = new QCheckBox(QStringLiteral("Manufacturer Filtering"), area);
    CheckBoxManufacturerFilter->setObjectName(QStringLiteral("CheckBoxManufacturerFilter"));
    CheckBoxManufacturerFilter->setToolTip(QStringLiteral("Enable Manufacturer Filtering"));
    bar->addWidget(CheckBoxManufacturerFilter);

    auto* fields = new QGridLayout();
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(0);
    layout->addLayout(fields);

    fields->addWidget(MakeCaption(area, "LabelFixtureID", QStringLiteral("Fixture ID")), 0, 0);
    fields->addWidget(MakeCaption(area, "LabelChannel", QStringLiteral("Channel")), 0, 1);
    // The caption spans two columns, as the manufacturer box below it does.
    fields->addWidget(
        MakeCaption(area, "LabelManufacturer", QStringLiteral("Fixture Manufacturer")), 0, 2, 1, 2);
    fields->addWidget(MakeCaption(area, "LabelFixtureName", QStringLiteral("Fixture Name")), 0, 4);

    EditFixtureID = new QLineEdit(area);
    EditFixtureID->setObjectName(QStringLiteral("EditFixtureID"));
    // Typed text is capped at 20 characters here and at 40 in the manufacturer and fixture name
    // fields.
    EditFixtureID->setMaxLength(20);
    fields->addWidget(EditFixtureID, 1, 0);
    EditChannel = new DmxNumberBox(1, 65536, 3, false, area);
    EditChannel->setObjectName(QStringLiteral("EditChannel"));
    // Digits passed to FitNumberBox follow the widest value each box takes: five for channel and
    // virtual address, three for the others.
    FitNumberBox(EditChannel, 5);
    fields->addWidget(EditChannel, 1, 1);
    ComboBoxManufacturer = new DropDownComboBox(area);
    ComboBoxManufacturer->setObjectName(QStringLiteral("ComboBoxManufacturer"));
    ComboBoxManufacturer->setEditable(true);
    ComboBoxManufacturer->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxManufacturer->setMaxVisibleItems(15);
    ComboBoxManufacturer->lineEdit()->setMaxLength(40);
    fields->addWidget(ComboBoxManufacturer, 1, 2, 1, 2);
    EditFixtureName = new QLineEdit(area);
    EditFixtureName->setObjectName(QStringLiteral("EditFixtureName"));
    EditFixtureName->setMaxLength(40);
    fields->addWidget(EditFixtureName, 1, 4);

    auto* second = new QGridLayout();
    second->setHorizontalSpacing(6);
    second->setVerticalSpacing(0);
    // A nested grid in row 2 spanning five columns, so the five lower fields are laid out
    // independently of the columns of the first row.
    fields->addLayout(second, 2, 0, 2, 5);
    second->addWidget(
        MakeCaption(area, "LabelChannelPerFixture", QStringLiteral("Channel(s)\nPer fixture")), 0,
        0);
    second->addWidget(MakeCaption(area, "LabelVirtualAddress", QStringLiteral("Virtual\nAddress")),
                      0, 1);
    second->addWidget(MakeCaption(area, "LabelPort", QStringLiteral("Port")), 0, 2);
    second->addWidget(MakeCaption(area, "LabelFixtureAddress", QStringLiteral("Fixture\nAddress")),
                      0, 3);
    second->addWidget(MakeCaption(area, "LabelAddressRange", QStringLiteral("Address\nRange")), 0,
                      4);
    EditChannelPerFixture = new DmxNumberBox(1, 512, 3, true, area);
    EditChannelPerFixture->setObjectName(QStringLiteral("EditChannelPerFixture"));
    FitNumberBox(EditChannelPerFixture, 3);
    second->addWidget(EditChannelPerFixture, 1, 0);
    EditVirtualAddress = new DmxNumberBox(1, 65536, 5, true, area);
    EditVirtualAddress->setObjectName(QStringLiteral("EditVirtualAddress"));
    FitNumberBox(EditVirtualAddress, 5);
    second->addWidget(EditVirtualAddress, 1, 1);
    EditPort = new DmxNumberBox(1, 128, 3, true, area);
    EditPort->setObjectName(QStringLiteral("EditPort"));
    FitNumberBox(EditPort, 3);
    second->addWidget(EditPort, 1, 2);
    EditFixtureAddress = new DmxNumberBox(1, 512, 3, true, area);
    EditFixtureAddress->setObjectName(QStringLiteral("EditFixtureAddress"));
    FitNumberBox(EditFixtureAddress, 3);
    second->addWidget(EditFixtureAddress, 1, 3);
    // Shows a derived range, so it cannot be typed in or tabbed to; its width fits "0000000 to
    // 0000000" plus 12 pixels.
    EditAddressRange = new QLineEdit(area);
    EditAddressRange->setObjectName(QStringLiteral("EditAddressRange"));
    EditAddressRange->setReadOnly(true);
    EditAddressRange->setFocusPolicy(Qt::NoFocus);
    EditAddressRange->setAlignment(Qt::AlignCenter);
    EditAddressRange->setMinimumWidth(
        EditAddressRange->fontMetrics().horizontalAdvance(QStringLiteral("0000000 to 0000000")) +
        12);
    second->addWidget(EditAddressRange, 1, 4);
    // The empty stretching column 5 keeps the lower fields packed to the left.
    second->setColumnStretch(5, 1);

    // The DIP-switch box, right of the fields.
    auto* dip = new QWidget(area);
    dip->setObjectName(QStringLiteral("PanelDipSwitch"));
    auto* dipLayout = new QGridLayout(dip);
    dipLayout->setContentsMargins(0, 0, 0, 0);
    dipLayout->setHorizontalSpacing(6);
    dipLayout->setVerticalSpacing(2);
    DipSwitch = new TDipSwitch(dip);
    DipSwitch->setObjectName(QStringLiteral("DipSwitch"));
    DipSwitch->SetKind(TDipSwitchKind::TDip10);
    DipSwitch->SetBaseColor(QColor(0, 0, 255));
    DipSwitch->SetDipColor(Qt::white);
    DipSwitch->SetTextColor(Qt::white);
    DipSwitch->setToolTip(QStringLiteral("Dip-Switch Setting"));
    // The switch picture sits to the left of the offset check box, with the bold setting text on
    // the row below spanning both.
    dipLayout->addWidget(DipSwitch, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    CheckBoxDipSwitchOffset = new QCheckBox(QStringLiteral("Dip-Switch Offset by 1"), dip);
    CheckBoxDipSwitchOffset->setObjectName(QStringLiteral("CheckBoxDipSwitchOffset"));
    CheckBoxDipSwitchOffset->setToolTip(QStringLiteral(
        "Check this box if the fixture Dip-Switch use address 1 has not Dip-Switch on (Most HES "
        "fixtures with Dip-Switch use this system) "));
    dipLayout->addWidget(CheckBoxDipSwitchOffset, 0, 1);
    LabelDipSwitch = new QLabel(dip);
    LabelDipSwitch->setObjectName(QStringLiteral("LabelDipSwitch"));
    QFont bold = LabelDipSwitch->font();
    bold.setBold(true);
    LabelDipSwitch->setFont(bold);
    LabelDipSwitch->setAlignment(Qt::AlignCenter);
    // Room for the longest switch text, "1023 =Sw 1,2,3,4,5,6,7,8,9 ON".
    LabelDipSwitch->setMinimumWidth(
        QFontMetrics(bold).horizontalAdvance(QStringLiteral("65536 =Sw 1,2,3,4,5,6,7,8,9 ON")) + 4);
    dipLayout->addWidget(LabelDipSwitch, 1, 0, 1, 2);
    // The panel takes column 5 across rows 0 to 3, right-aligned, while column 4 stretches so the
    // fixture name field gets the spare width.
    fields->addWidget(dip, 0, 5, 4, 1, Qt::AlignRight | Qt::AlignVCenter);
    fields->setColumnStretch(4, 1);

    // A fixed vertical policy with a minimum of 119 pixels keeps the edit area's height steady
    // when the splitter moves; the tabs absorb the change instead.
    area->setMinimumHeight(kEditAreaHeight);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Builds the File, shared Edit and Action menus with their shortcuts, then creates the list's
// pop-up actions.
void TFormDMXAddress2::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    NewList1 = AddCommand(file, "NewList1", QStringLiteral("&New list"),
                          QKeySequence(Qt::CTRL | Qt::Key_N));
    Open1 = AddCommand(file, "Open1", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = AddCommand(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Print1 =
        AddCommand(file, "Print1", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PrintPreview1 = AddCommand(file, "PrintPreview1", QStringLiteral("Print Pre&view"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    ExporttoCSV1 = AddCommand(file, "ExporttoCSV1", QStringLiteral("E&xport to CSV"),
                              QKeySequence(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
    // The two rig commands have no shortcut.
    ImportRig1 = AddCommand(file, "ImportRig1", QStringLiteral("Import Rig (MVR)..."));
    ExportRig1 = AddCommand(file, "ExportRig1", QStringLiteral("Export Rig (MVR)..."));
    file->addSeparator();
    Exit1 =
        AddCommand(file, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));

    // The shared Edit menu comes from AddSharedEditMenu; this window's list commands are appended
    // after a separator.
    QMenu* edit = AddSharedEditMenu(QStringLiteral("&Edit"));
    edit->addSeparator();
    DeleteRow1 = AddCommand(edit, "DeleteRow1", QStringLiteral("&Delete Row"),
                            QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ClearList1 = AddCommand(edit, "ClearList1", QStringLiteral("&Clear list"),
                            QKeySequence(Qt::CTRL | Qt::Key_L));
    SelectAll1 = AddCommand(edit, "SelectAll1", QStringLiteral("&Select All"),
                            QKeySequence(Qt::CTRL | Qt::Key_A));
    DeSelectAll1 = AddCommand(edit, "DeSelectAll1", QStringLiteral("De-Select All"),
                              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));

    QMenu* action = menuBar()->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("Action1"));
    AutoAddress1 = AddCommand(action, "AutoAddress1", QStringLiteral("&Auto Address"),
                              QKeySequence(Qt::CTRL | Qt::Key_U));
    AddMultipleFixture1 =
        AddCommand(action, "AddMultipleFixture1", QStringLiteral("Add &Multiple Fixture"),
                   QKeySequence(Qt::CTRL | Qt::Key_M));
    ApplyChange1 = AddCommand(action, "ApplyChange1", QStringLiteral("Apply &Change"),
                              QKeySequence(Qt::CTRL | Qt::Key_Return));
    AddToList1 = AddCommand(action, "AddToList1", QStringLiteral("Add To &List"),
                            QKeySequence(Qt::CTRL | Qt::Key_Insert));

    // Pop-up actions are parented to the window but added to no menu here, so they only appear
    // where a menu later adds them.
    const auto popup = [this](const char* name, const QString& text) {
        auto* command = new QAction(text, this);
        command->setObjectName(QString::fromLatin1(name));
        return command;
    };
    DuplicateCurrentRecord1 =
        popup("DuplicateCurrentRecord1", QStringLiteral("Du&plicate Current Record"));
    DeleteSelectedRecords1 =
        popup("DeleteSelectedRecords1", QStringLiteral("&Delete Selected Record(s)"));
    AutoID1 = popup("AutoID1", QStringLiteral("Auto ID..."));
    AutoChannel1 = popup("AutoChannel1", QStringLiteral("AutoChannel..."));
    AutoAddressPopup1 = popup("AutoAddressPopup1", QStringLiteral("Auto Address..."));
    SelectAllPopup1 = popup("SelectAllPopup1", QStringLiteral("Select All"));
    DeSelectAllPopup1 = popup("DeSelectAllPopup1", QStringLiteral("De-Select All"));
}

}  // namespace quillux::gui
