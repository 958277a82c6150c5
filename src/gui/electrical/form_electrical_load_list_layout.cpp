/*
 * Builds the electrical load list window's widgets, its main menus and the list's popup menu, and
 * stores each widget or action it makes in a member of TFormElectricalLoadList. BuildWindow is the
 * entry point. It splits the window vertically: the read-only fixture browser goes above, and a
 * lower panel goes below. The lower panel holds the tool rows, the load list grid with its total
 * row, a bottom row of description, conductor-total labels and progress bar, and a row of balance
 * labels. BuildToolRow appends to the lower panel's layout, so it must run after that layout
 * exists and before the grid is added. BuildMenus and BuildPopupMenu run last and only create
 * actions and menus.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/refdata/reference_tables.h"
#include "gui/electrical/form_electrical_load_list.h"
#include "gui/electrical/form_electrical_load_list_total_row.h"
#include "gui/lists/manufacturer_filter.h"
#include "gui/shell/shell.h"
#include "gui/shell/window_slots.h"
#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/drop_down_combo_box.h"
#include "gui/widgets/integer_spin_box.h"
#include "gui/widgets/key_filter.h"
#include "gui/widgets/table_grid.h"

namespace quillux::gui {

namespace {

// Icon-only picture buttons are fixed squares of this side; buttons that also carry text are held
// only to this height.
constexpr int kButtonSize = 26;
// Icon size of every picture button, six pixels under the button size, which leaves room for the
// button's frame.
constexpr int kPictureSize = 20;
// Gap between widgets within each tool row and between the grid columns of the edit fields.
constexpr int kRowSpacing = 4;
// Upper bound of the Add Multiple count box; the box's four-character limit is just enough for
// this value.
constexpr int kDeviceCountMaximum = 1000;

// Makes a flat, auto-raised tool button with a tooltip and a 20-pixel icon. With no text it is a
// fixed 26 by 26 square. With text, the text sits beside the icon, the height stays fixed and the
// width follows the text. TabFocus lets the keyboard reach the button, while a mouse click does
// not take focus from the field being edited.
QToolButton* MakePictureButton(QWidget* parent, const char* name, const QString& hint,
                               const QString& text = {}) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIconSize(QSize(kPictureSize, kPictureSize));
    button->setAutoRaise(true);
    if (text.isEmpty()) {
        button->setFixedSize(kButtonSize, kButtonSize);
    } else {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedHeight(kButtonSize);
    }
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Caption for the row above an edit field; bottom alignment keeps the text directly over its field
// when the caption row is taller than the text.
QLabel* MakeCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

// Right-aligned signed DecimalEdit with the given number of decimal places and trimming flag,
// named so it can be found by object name.
DecimalEdit* MakeDecimal(QWidget* parent, const char* name, int places, bool trim) {
    auto* box = new DecimalEdit(DecimalEdit::Kind::Signed, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimalPlaces(places);
    box->setTrimTrailingZeros(trim);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

// Wide enough for `sample` in `widget`'s font, plus the frame and some room.
int WidthFor(const QWidget* widget, const QString& sample, int extra = 14) {
    return widget->fontMetrics().horizontalAdvance(sample) + extra;
}

}  // namespace

// Column names of the load list grid, in display order, built once and shared by reference.
// BuildWindow sets the grid widths by index into this list and hands the same list to the total
// row, so its 13 entries must stay in step with the 13 list widths there.
const QStringList& TFormElectricalLoadList::ListColumns() {
    static const QStringList columns = {
        QStringLiteral("Device Name"), QStringLiteral("Watts"),        QStringLiteral("Voltage"),
        QStringLiteral("Amperage"),    QStringLiteral("Power Factor"), QStringLiteral("UsedPhase"),
        QStringLiteral("AmpX"),        QStringLiteral("AmpY"),         QStringLiteral("AmpZ"),
        QStringLiteral("AmpXN"),       QStringLiteral("AmpYN"),        QStringLiteral("AmpZN"),
        QStringLiteral("AmpN")};
    return columns;
}

// Column names shown by the fixture browser; BuildWindow sets exactly five widths, one per entry,
// so a name added here needs a width there too.
const QStringList& TFormElectricalLoadList::BrowserColumns() {
    static const QStringList columns = {
        QStringLiteral("FixtureName"), QStringLiteral("Manufacturer"),
        QStringLiteral("Description"), QStringLiteral("Watts"), QStringLiteral("Power Factor")};
    return columns;
}

void TFormElectricalLoadList::BuildWindow() {
    // Arial at 8 points set on the window is inherited by every child widget made below; the bold
    // font for the conductor totals is a copy of it.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PanelElectricalLoadList"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    // With collapsing turned off, dragging the splitter handle cannot shrink either pane to
    // nothing.
    Splitter1 = new QSplitter(Qt::Vertical, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    outer->addWidget(Splitter1);

    // Fixture browser: the merged fixture table, read-only, one whole row at a time.
    engine::Table& fixtures = shell().Tables().TableFixtureMerge();
    ElecL_Grid_Fixture = new TableGrid(fixtures, Splitter1);
    ElecL_Grid_Fixture->setObjectName(QStringLiteral("ElecL_Grid_Fixture"));
    ElecL_Grid_Fixture->tableModel()->setColumns(BrowserColumns());
    ElecL_Grid_Fixture->tableModel()->setReadOnly(true);
    // Edits are blocked twice: the model is set read-only and the view opens an editor on no
    // trigger at all.
    ElecL_Grid_Fixture->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ElecL_Grid_Fixture->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows 18 pixels high and no row numbers, the same as in the list grid below.
    ElecL_Grid_Fixture->verticalHeader()->setDefaultSectionSize(18);
    ElecL_Grid_Fixture->verticalHeader()->hide();
    ElecL_Grid_Fixture->setMinimumHeight(kBrowserMinimumHeight);
    // The last column does not stretch, so the five fixed widths below hold and any extra width
    // stays empty at the right.
    ElecL_Grid_Fixture->horizontalHeader()->setStretchLastSection(false);
    const int browserWidths[] = {150, 120, 170, 60, 50};
    for (int column = 0; column < 5; ++column)
        ElecL_Grid_Fixture->setColumnWidth(column, browserWidths[column]);

    // The lower pane is one panel whose vertical layout stacks, top to bottom, the tool rows, the
    // list grid, its total row, the bottom row and the balance row.
    auto* lower = new QWidget(Splitter1);
    lower->setObjectName(QStringLiteral("PanelList"));
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(2);
    // Must come after lowerLayout is created, because BuildToolRow finds its rows through the
    // panel's layout. Its rows end up above the grid because the grid is added afterwards.
    BuildToolRow(lower);

    // The list: read-only cells, whole rows, several rows at once, a total row under it.
    ElecL_Grid_List = new TableGrid(list_.TableElecL(), lower);
    ElecL_Grid_List->setObjectName(QStringLiteral("ElecL_Grid_List"));
    ElecL_Grid_List->tableModel()->setColumns(ListColumns());
    ElecL_Grid_List->tableModel()->setReadOnly(true);
    ElecL_Grid_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several rows can be selected at once, with Shift or Ctrl clicks.
    ElecL_Grid_List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // On a right click the grid emits customContextMenuRequested instead of showing a menu of its
    // own.
    ElecL_Grid_List->setContextMenuPolicy(Qt::CustomContextMenu);
    ElecL_Grid_List->verticalHeader()->setDefaultSectionSize(18);
    ElecL_Grid_List->verticalHeader()->hide();
    ElecL_Grid_List->setMinimumHeight(60);
    const int listWidths[] = {150, 58, 46, 58, 36, 44, 46, 46, 46, 46, 46, 46, 46};
    // The loop runs over the 13 list columns and reads the 13 entries of listWidths, one per
    // column.
    for (int column = 0; column < ListColumns().size(); ++column)
        ElecL_Grid_List->setColumnWidth(column, listWidths[column]);
    // Stretch 1: the grid takes any height the lower panel gains, while the rows around it keep
    // their natural height.
    lowerLayout->addWidget(ElecL_Grid_List, 1);
    // The total row gets the list grid itself and the same column list the grid uses.
    TotalRow = new LoadListTotalRow(*ElecL_Grid_List, ListColumns(), lower);
    lowerLayout->addWidget(TotalRow);

    // Bottom row: the description, the conductor totals, the progress bar.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(new QLabel(QStringLiteral("Report Description:"), lower));
    EditReportDescription = new QLineEdit(lower);
    EditReportDescription->setObjectName(QStringLiteral("EditReportDescription"));
    EditReportDescription->setToolTip(QStringLiteral(
        "Enter a short description of the list, it will appear on the printed report"));
    EditReportDescription->setMaxLength(255);
    EditReportDescription->setMinimumWidth(120);
    bottom->addWidget(EditReportDescription, 1);
    // Bold copy of the window font, used only by the three conductor-total labels.
    QFont bold = font;
    bold.setBold(true);
    // Each pair holds the address of a label member and its object name, so one loop creates,
    // names and stores all three labels; they start with no text.
    for (auto [label, name] :
         {std::pair{&LabelTotalX, "LabelTotalX"}, std::pair{&LabelTotalY, "LabelTotalY"},
          std::pair{&LabelTotalZ, "LabelTotalZ"}}) {
        *label = new QLabel(lower);
        (*label)->setObjectName(QString::fromLatin1(name));
        (*label)->setFont(bold);
        bottom->addWidget(*label);
    }
    ProgressBar1 = new QProgressBar(lower);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setFixedWidth(90);
    QSizePolicy keepRoom = ProgressBar1->sizePolicy();
    // Shown and hidden during one event: its place is kept so it paints at once.
    keepRoom.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(keepRoom);
    ProgressBar1->hide();
    bottom->addWidget(ProgressBar1);
    lowerLayout->addLayout(bottom);

    // Balance row: phase imbalance, total kVA and heat load labels, created empty with their
    // tooltips and kept at the left by the stretch at the row's end.
    auto* balance = new QHBoxLayout;
    balance->setSpacing(18);
    for (auto [label, name] :
         {std::pair{&LabelPhaseImbalance, "LabelPhaseImbalance"},
          std::pair{&LabelTotalKVA, "LabelTotalKVA"}, std::pair{&LabelHeatLoad, "LabelHeatLoad"}}) {
        *label = new QLabel(lower);
        (*label)->setObjectName(QString::fromLatin1(name));
        balance->addWidget(*label);
    }
    LabelPhaseImbalance->setToolTip(QStringLiteral(
        "Largest deviation of a line current from the mean of the lines, in percent of that mean"));
    LabelTotalKVA->setToolTip(QStringLiteral("Apparent power of the list: watts / power factor"));
    LabelHeatLoad->setToolTip(QStringLiteral("Heat given off by the list: watts x 3.412 BTU/h"));
    balance->addStretch(1);
    lowerLayout->addLayout(balance);

    // Adding the panes fixes their order: index 0 is the browser and index 1 the lower panel,
    // which the stretch factors and sizes below refer to.
    Splitter1->addWidget(ElecL_Grid_Fixture);
    Splitter1->addWidget(lower);
    // When the window is resized, the browser keeps its height and the lower panel takes all of
    // the change.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // Initial split: the browser gets its default height and the lower panel gets the rest of the
    // client height.
    Splitter1->setSizes({kBrowserDefaultHeight, kClientHeight - kBrowserDefaultHeight});

    // Neither menu builder uses a widget made above; both only create actions and menus.
    BuildMenus();
    BuildPopupMenu();

    // Resizing comes before centring, so the window is centred at its final default size.
    resize(kDefaultWindowWidth, kDefaultWindowHeight);
    CentreOnScreen(*this);
}

void TFormElectricalLoadList::BuildToolRow(QWidget* panel) {
    // The panel's vertical layout made in BuildWindow; the three rows built below are appended to
    // it in order.
    auto* rows = qobject_cast<QVBoxLayout*>(panel->layout());

    // Row 1: the picture buttons, Add Multiple with its count, the two balancing buttons.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kRowSpacing);
    ElecL_Save = MakePictureButton(panel, "ElecL_Save", QStringLiteral("Save List"));
    ElecL_Open = MakePictureButton(panel, "ElecL_Open", QStringLiteral("Open List"));
    ElecL_Print = MakePictureButton(panel, "ElecL_Print", QStringLiteral("Print List"));
    ElecL_PrintPreview =
        MakePictureButton(panel, "ElecL_PrintPreview", QStringLiteral("Print Preview"));
    ElecL_DeleteLine =
        MakePictureButton(panel, "ElecL_DeleteLine", QStringLiteral("Delete Selected Row"));
    ElecL_ClearList = MakePictureButton(panel, "ElecL_ClearList", QStringLiteral("Clear List"));
    ElecL_Add =
        MakePictureButton(panel, "ElecL_Add", QStringLiteral("Add selected item to the list"));
    // The picture buttons are added left to right in this order.
    for (QToolButton* button : {ElecL_Save, ElecL_Open, ElecL_Print, ElecL_PrintPreview,
                                ElecL_DeleteLine, ElecL_ClearList, ElecL_Add})
        buttons->addWidget(button);
    buttons->addSpacing(8);
    ButtonAddMultiple = MakePictureButton(
        panel, "ButtonAddMultiple",
        QStringLiteral("Add selected item to the list multiple time (set number in the box to the "
                       "right)"),
        QStringLiteral("Add Multiple"));
    buttons->addWidget(ButtonAddMultiple);
    // Count for Add Multiple: from 1 to kDeviceCountMaximum, at most four characters, starting at
    // 1. Its width fits four digits plus 34 pixels of extra room.
    EditDeviceCount = new IntegerSpinBox(panel);
    EditDeviceCount->setObjectName(QStringLiteral("EditDeviceCount"));
    EditDeviceCount->setRange(1, kDeviceCountMaximum);
    EditDeviceCount->setMaxLength(4);
    EditDeviceCount->setValue(1);
    EditDeviceCount->setToolTip(QStringLiteral("Enter the number of device to add"));
    EditDeviceCount->setAccessibleDescription(QStringLiteral("Set the number of device to add"));
    EditDeviceCount->setFixedWidth(WidthFor(EditDeviceCount, QStringLiteral("0000"), 34));
    buttons->addWidget(EditDeviceCount);
    buttons->addSpacing(8);
    Button_BalancePhasesPerPhases = MakePictureButton(
        panel, "Button_BalancePhasesPerPhases",
        QStringLiteral("Use this button to distribute the load evenly across the phases"),
        QStringLiteral("Balance phases"));
    Button_BalancePhasesPerFixture = MakePictureButton(
        panel, "Button_BalancePhasesPerFixture",
        QStringLiteral("Use this button to distribute the device evenly across the phases"),
        QStringLiteral("Balance device"));
    buttons->addWidget(Button_BalancePhasesPerPhases);
    buttons->addWidget(Button_BalancePhasesPerFixture);
    // The stretch keeps the buttons packed at the left when the window grows wider.
    buttons->addStretch(1);
    rows->addLayout(buttons);

    // Row 2: the system, its voltage, the working voltage, the manufacturer filter.
    auto* system = new QHBoxLayout;
    system->setSpacing(kRowSpacing);
    RB_SinglePhase = new QRadioButton(QStringLiteral("Single-Phase System"), panel);
    RB_SinglePhase->setObjectName(QStringLiteral("RB_SinglePhase"));
    RB_SinglePhase->setToolTip(
        QStringLiteral("Select this if the electrical system is a Single-phases system"));
    RB_ThreePhase = new QRadioButton(QStringLiteral("Three-Phases System "), panel);
    RB_ThreePhase->setObjectName(QStringLiteral("RB_ThreePhase"));
    RB_ThreePhase->setToolTip(
        QStringLiteral("Select this if the electrical system is a 3-phases system"));
    // The group, owned by the window, makes the two radio buttons mutually exclusive; neither one
    // is checked here.
    auto* group = new QButtonGroup(this);
    group->addButton(RB_SinglePhase);
    group->addButton(RB_ThreePhase);
    system->addWidget(RB_SinglePhase);
    system->addWidget(RB_ThreePhase);
    system->addSpacing(6);
    system->addWidget(new QLabel(QStringLiteral("Voltage Phase-Phase:"), panel));
    EditVoltagePhasePhase = new QComboBox(panel);
    EditVoltagePhasePhase->setObjectName(QStringLiteral("EditVoltagePhasePhase"));
    // Editable so any voltage can be typed, up to seven characters; NoInsert keeps typed values
    // out of the list of preset choices.
    EditVoltagePhasePhase->setEditable(true);
    EditVoltagePhasePhase->lineEdit()->setMaxLength(7);
    EditVoltagePhasePhase->setInsertPolicy(QComboBox::NoInsert);
    EditVoltagePhasePhase->addItems(
        {QStringLiteral("100"), QStringLiteral("105"), QStringLiteral("110"), QStringLiteral("115"),
         QStringLiteral("120"), QStringLiteral("125"), QStringLiteral("127"), QStringLiteral("190"),
         QStringLiteral("208"), QStringLiteral("216"), QStringLiteral("220"), QStringLiteral("230"),
         QStringLiteral("240"), QStringLiteral("250"), QStringLiteral("277"), QStringLiteral("347"),
         QStringLiteral("380"), QStringLiteral("400"), QStringLiteral("415"), QStringLiteral("416"),
         QStringLiteral("440"), QStringLiteral("480"), QStringLiteral("600")});
    EditVoltagePhasePhase->setToolTip(
        QStringLiteral("Enter or select the Voltage in between the 2 phases"));
    // All 23 preset voltages show in the popup without scrolling.
    EditVoltagePhasePhase->setMaxVisibleItems(23);
    // Width fits ten digits in the box's font plus 30 pixels of extra room.
    EditVoltagePhasePhase->setFixedWidth(
        WidthFor(EditVoltagePhasePhase, QStringLiteral("0000000000"), 30));
    system->addWidget(EditVoltagePhasePhase);
    system->addSpacing(6);
    system->addWidget(new QLabel(QStringLiteral("Device working voltage:"), panel));
    // The working-voltage box is created empty here; AdjustToContents lets its width follow the
    // items it later holds, never under ten characters.
    ComboBoxWorkingVoltage = new QComboBox(panel);
    ComboBoxWorkingVoltage->setObjectName(QStringLiteral("ComboBoxWorkingVoltage"));
    ComboBoxWorkingVoltage->setToolTip(QStringLiteral("Select at which voltage the devices work."));
    ComboBoxWorkingVoltage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBoxWorkingVoltage->setMinimumContentsLength(10);
    system->addWidget(ComboBoxWorkingVoltage);
    system->addStretch(1);
    rows->addLayout(system);

    // Row 3: the edit fields of the current device, captions above.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(kRowSpacing);
    fields->setVerticalSpacing(0);
    EditDeviceName = new QLineEdit(panel);
    EditDeviceName->setObjectName(QStringLiteral("EditDeviceName"));
    EditDeviceName->setMaxLength(50);
    EditDeviceName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Watts take one decimal place, volts none and the power factor two; the trimming flag is off
    // only for the power factor.
    EditWatt = MakeDecimal(panel, "EditWatt", 1, true);
    EditVolt = MakeDecimal(panel, "EditVolt", 0, true);
    ComboBoxVolt = new QComboBox(panel);
    ComboBoxVolt->setObjectName(QStringLiteral("ComboBoxVolt"));
    // The system voltage has at most seven digits, and so have both choices.
    ComboBoxVolt->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBoxVolt->setMinimumContentsLength(8);
    EditPowerFactor = MakeDecimal(panel, "EditPowerFactor", 2, false);
    ComboBoxUsedPhase = new QComboBox(panel);
    ComboBoxUsedPhase->setObjectName(QStringLiteral("ComboBoxUsedPhase"));
    ComboBoxUsedPhase->setMinimumContentsLength(5);
    ComboBoxUsedPhase->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Minimum widths come from sample strings measured in each box's own font: nine digits and a
    // decimal for watts, seven digits for volts, and a signed figure with two digits on each side
    // of the point for the power factor.
    EditWatt->setMinimumWidth(WidthFor(EditWatt, QStringLiteral("000000000.0")));
    EditVolt->setMinimumWidth(WidthFor(EditVolt, QStringLiteral("0000000")));
    EditPowerFactor->setMinimumWidth(WidthFor(EditPowerFactor, QStringLiteral("-00.00")));
    // A device name such as "ColorChanger" shows whole at the window's first size (the
    // box takes any room the window has beyond that); a longer name scrolls.
    EditDeviceName->setMinimumWidth(WidthFor(EditDeviceName, QStringLiteral("ColorChanger")));

    // One caption and box per grid column, in order: 0 name, 1 watt, 2 volt, 3 volt choice, 4
    // power factor, 5 used phase. The empty caption leaves ComboBoxVolt uncaptioned beside
    // EditVolt.
    const std::pair<QString, QWidget*> columns[] = {
        {QStringLiteral("Device Name"), EditDeviceName},
        {QStringLiteral("Watt"), EditWatt},
        {QStringLiteral("Volt"), EditVolt},
        {QString(), ComboBoxVolt},
        {QStringLiteral("Power factor"), EditPowerFactor},
        {QStringLiteral("Used Phase"), ComboBoxUsedPhase}};
    int column = 0;
    // After this loop, column is 6, the first free grid column; the manufacturer box goes there
    // and the filter checkbox one column to its right.
    for (const auto& [caption, box] : columns) {
        if (!caption.isEmpty()) fields->addWidget(MakeCaption(caption, panel), 0, column);
        fields->addWidget(box, 1, column);
        ++column;
    }
    engine::ReferenceTables& tables = shell().Tables();
    auto* makerBox = new DropDownComboBox(panel);
    // The manufacturer list is refilled each time just before its popup opens, so it follows the
    // current reference tables. The box is the connection's context object, so the connection ends
    // when the box is destroyed.
    connect(makerBox, &DropDownComboBox::aboutToShowPopup, makerBox,
            [&tables, makerBox] { RefillManufacturerBox(*makerBox, tables, true); });
    ComboBoxManufacturer = makerBox;
    ComboBoxManufacturer->setObjectName(QStringLiteral("ComboBoxManufacturer"));
    ComboBoxManufacturer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBoxManufacturer->setMinimumContentsLength(8);
    fields->addWidget(ComboBoxManufacturer, 1, column);
    CheckBoxManufacturerFiltering = new QCheckBox(QStringLiteral("Manufacturer Filtering"), panel);
    CheckBoxManufacturerFiltering->setObjectName(QStringLiteral("CheckBoxManufacturerFiltering"));
    CheckBoxManufacturerFiltering->setToolTip(QStringLiteral("Enable Manufacturer Filtering"));
    fields->addWidget(CheckBoxManufacturerFiltering, 1, column + 1);
    // Extra width is split 3 to 1 between the device name in column 0 and the manufacturer box in
    // column 6; for example, 80 spare pixels give 60 and 20.
    fields->setColumnStretch(0, 3);
    fields->setColumnStretch(column, 1);
    rows->addLayout(fields);

    KeyFilter::Install(ComboBoxVolt, KeyFilterKind::Blocking);
    KeyFilter::Install(ComboBoxUsedPhase, KeyFilterKind::Blocking);
    KeyFilter::Install(ComboBoxWorkingVoltage, KeyFilterKind::Blocking);
}

void TFormElectricalLoadList::BuildMenus() {
    // File menu; AddCommand returns each action it adds, and the action is kept in its member.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Open1 = AddCommand(file, "Open1", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = AddCommand(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Export1 =
        AddCommand(file, "Export1", QStringLiteral("E&xport"), QKeySequence(Qt::CTRL | Qt::Key_E));
    ImportRig1 = AddCommand(file, "ImportRig1", QStringLiteral("Import Rig (MVR)..."));
    file->addSeparator();
    PrintPreview1 = AddCommand(file, "PrintPreview1", QStringLiteral("Print Pre&view"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    Print1 =
        AddCommand(file, "Print1", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    Exit1 =
        AddCommand(file, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));

    // The Edit menu comes from AddSharedEditMenu; this window puts its own selection commands
    // ahead of whatever actions that menu already holds.
    QMenu* edit = AddSharedEditMenu(QStringLiteral("&Edit"));
    // Null when the shared menu is empty; insertAction with a null before-action appends, so both
    // commands then go at the end.
    QAction* firstShared = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    SelectAll1 = new QAction(QStringLiteral("Select All"), edit);
    SelectAll1->setObjectName(QStringLiteral("SelectAll1"));
    SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    DeSelectAll1 = new QAction(QStringLiteral("De-Select All"), edit);
    DeSelectAll1->setObjectName(QStringLiteral("DeSelectAll1"));
    DeSelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    // Inserting both before the same action keeps their order. For a shared menu of Cut and Copy,
    // the result is Select All, De-Select All, separator, Cut, Copy. WindowShortcut makes the keys
    // work anywhere in this window.
    for (QAction* command : {SelectAll1, DeSelectAll1}) {
        command->setShortcutContext(Qt::WindowShortcut);
        edit->insertAction(firstShared, command);
    }
    // The separator is added only when shared actions follow, so an empty shared menu ends with no
    // separator.
    if (firstShared != nullptr) edit->insertSeparator(firstShared);

    // Action menu: row commands first, then the two balancing commands after a separator.
    QMenu* action = menuBar()->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("Action1"));
    Add1 =
        AddCommand(action, "Add1", QStringLiteral("&Add"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AddMultiple1 = AddCommand(action, "AddMultiple1", QStringLiteral("Add &Multiple"),
                              QKeySequence(Qt::CTRL | Qt::Key_M));
    DeleteRow1 = AddCommand(action, "DeleteRow1", QStringLiteral("Delete &Row"),
                            QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ClearList1 = AddCommand(action, "ClearList1", QStringLiteral("Clear &List"),
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Delete));
    DuplicateCurrentRecord1 =
        AddCommand(action, "DuplicateCurrentRecord1", QStringLiteral("Duplicate Current &Record"),
                   QKeySequence(Qt::CTRL | Qt::Key_R));
    action->addSeparator();
    BalancePerPhases1 =
        AddCommand(action, "BalancePerPhases1", QStringLiteral("Balance Per &Phases"),
                   QKeySequence(Qt::CTRL | Qt::Key_F2));
    BalancePerDevice1 =
        AddCommand(action, "BalancePerDevice1", QStringLiteral("Balance Per &Device"),
                   QKeySequence(Qt::CTRL | Qt::Key_F3));
}

void TFormElectricalLoadList::BuildPopupMenu() {
    // Popup menu owned by the window: its two submenus come first, then the record commands and
    // the selection commands, each group after a separator.
    PopupMenuList = new QMenu(this);
    PopupMenuList->setObjectName(QStringLiteral("PopupMenuList"));
    ChangeVoltageFor1 = PopupMenuList->addMenu(QStringLiteral("Change Voltage For..."));
    ChangeVoltageFor1->setObjectName(QStringLiteral("ChangeVoltageFor1"));
    ChangeVoltagePhasePhase1 = ChangeVoltageFor1->addAction(QStringLiteral("Phase to Phase"));
    ChangeVoltagePhasePhase1->setObjectName(QStringLiteral("ChangeVoltagePhasePhase1"));
    ChangeVoltagePhaseNeutral1 = ChangeVoltageFor1->addAction(QStringLiteral("Phase to Neutral"));
    ChangeVoltagePhaseNeutral1->setObjectName(QStringLiteral("ChangeVoltagePhaseNeutral1"));
    ChangeLoadPhaseFor1 = PopupMenuList->addMenu(QStringLiteral("Change Load Phase For..."));
    ChangeLoadPhaseFor1->setObjectName(QStringLiteral("ChangeLoadPhaseFor1"));
    // One action per phase choice. The object name drops the dashes, so "X-Y-Z" gives
    // ChangePhaseXYZ1, while the action data keeps "X-Y-Z" as written. changePhase_ receives the
    // seven actions in menu order.
    for (const char* phase : {"X-N", "Y-N", "Z-N", "X-Y", "Y-Z", "Z-X", "X-Y-Z"}) {
        QAction* command = ChangeLoadPhaseFor1->addAction(QStringLiteral("Change Phase for ") +
                                                          QLatin1String(phase));
        command->setObjectName(QStringLiteral("ChangePhase") +
                               QString::fromLatin1(phase).remove(QLatin1Char('-')) +
                               QStringLiteral("1"));
        command->setData(QString::fromLatin1(phase));
        changePhase_.push_back(command);
    }
    PopupMenuList->addSeparator();
    DuplicateRecord1 = PopupMenuList->addAction(QStringLiteral("Du&plicate Record"));
    DuplicateRecord1->setObjectName(QStringLiteral("DuplicateRecord1"));
    DeleteRecord1 = PopupMenuList->addAction(QStringLiteral("&Delete Record"));
    DeleteRecord1->setObjectName(QStringLiteral("DeleteRecord1"));
    PopupMenuList->addSeparator();
    PopupSelectAll1 = PopupMenuList->addAction(QStringLiteral("Select All"));
    PopupSelectAll1->setObjectName(QStringLiteral("PopupSelectAll1"));
    PopupDeSelectAll1 = PopupMenuList->addAction(QStringLiteral("De-Select All"));
    PopupDeSelectAll1->setObjectName(QStringLiteral("PopupDeSelectAll1"));
}

}  // namespace quillux::gui
