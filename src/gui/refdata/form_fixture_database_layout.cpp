/*
 * Builds the fixture database window's controls: the detail panel of data-bound fields, the tab
 * bar, the grid area and the menus. BuildWindow sets the font first, builds the detail panel, then
 * fixes the panel's height from its size hint, adds the tab bar on tab 2 and makes the first grid
 * on TableOfTab(2). Each text and decimal box carries its column name in a "field" property and is
 * kept in textBoxes_ or decimalBoxes_ in creation order, so later code can walk them without one
 * pointer per box. MakeGrid runs again whenever the grid must be rebuilt: it carries the old
 * grid's header layout to the new one and reapplies the frozen column.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "engine/refdata/reference_tables.h"
#include "gui/shell/window_slots.h"
#include "gui/refdata/database_window_support.h"
#include "gui/refdata/form_fixture_database.h"
#include "gui/shell/shell.h"
#include "gui/widgets/column_colour_delegate.h"
#include "gui/widgets/data_bound_check_box.h"
#include "gui/widgets/data_bound_combo_box.h"
#include "gui/widgets/data_bound_decimal_edit.h"
#include "gui/widgets/data_bound_integer_edit.h"
#include "gui/widgets/data_bound_line_edit.h"
#include "gui/widgets/field_link.h"
#include "gui/widgets/frozen_column_view.h"
#include "gui/widgets/key_filter.h"
#include "gui/widgets/record_navigator.h"
#include "gui/widgets/table_grid.h"

namespace quillux::gui {

namespace {

// Decimal boxes hold up to 9999999.99 (candela run into the millions).
constexpr int kDecimalMaxLength = 10;

// The fixed entries of the lamp type box, added to DBLampTypeComboBox1 as the last step of
// BuildDetailPanel.
const QStringList kLampTypes = {
    "CDM-150",       "CSS-150",  "EFR",      "ELC",      "EVC",     "FGX",       "HMI-1200",
    "HMI-1200 W/S",  "HMI-2500", "HMI-575",  "HQI-150",  "HTI-150", "HTI-152",   "HTI-300",
    "Martin 150 MH", "MSD-200",  "MSD250/2", "MSR-1200", "MSR-400", "MSR-575/2", "MSR-700",
    "MSR-700SA",     "Other",    "Tungsten", "XOP-15",   "XOP-7"};

// The object name matters: BuildDetailPanel looks widgets up by name with findChild, and names are
// the only handle kept for most labels.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// The grid shows these columns in this order, so column 0 is FixtureName, the one given the colour
// delegate in MakeGrid. Names are used exactly as written, including the double space in "Number
// of DMX channel" and "Lenght", which the Length box below binds to as well. The list is built
// once, on the first call, and returned by reference.
const QStringList& FixtureGridColumns() {
    static const QStringList columns = {"FixtureName",
                                        "Manufacturer",
                                        "Description",
                                        "FixtureType",
                                        "DMXMode",
                                        "Number  of DMX channel",
                                        "BeamMin",
                                        "BeamMax",
                                        "CandelaMin",
                                        "CandelaMax",
                                        "Lumens",
                                        "mF",
                                        "mFMax",
                                        "ColorTemp",
                                        "LampType",
                                        "Watts",
                                        "Power Factor",
                                        "Weight",
                                        "Lenght",
                                        "Width",
                                        "Height",
                                        "Gobo Size",
                                        "Dichroic Gel Size",
                                        "WeightLbs",
                                        "LumensMin",
                                        "UseDipSwitch",
                                        "DipSwitchOffset"};
    return columns;
}

// Lays the panel out on a 14-column grid: rows 0 and 1 hold names, maker, lamp, description and
// type; rows 2 to 5 hold the min/max pairs (columns 0 to 4), sizes (6 to 9), electrical figures
// (10 to 11) and texts and switches (12 to 13); row 6 holds the commands.
void TFormFixtureDatabase::BuildDetailPanel(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(3);

    // Captures panel and this by reference; each box made here is appended to textBoxes_, so the
    // list's order is the order of the calls below.
    auto text = [&](const char* name, const char* field, const QString& hint) {
        auto* box = new DataBoundLineEdit(panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty("field", QString::fromLatin1(field));
        box->setToolTip(hint);
        textBoxes_ << box;
        return box;
    };
    // Every decimal box gets the same length limit, right alignment and numeric key filter; only
    // the number of decimal places differs per field.
    auto decimal = [&](const char* name, const char* field, int places) {
        auto* box = new DataBoundDecimalEdit(panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty("field", QString::fromLatin1(field));
        box->setDecimalPlaces(places);
        box->setMaxLength(kDecimalMaxLength);
        box->setAlignment(Qt::AlignRight);
        // The width fits the ten-character sample "9999999.99", the longest text kDecimalMaxLength
        // allows, plus 16 pixels of frame and margin.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("9999999.99")) + 16);
        KeyFilter::Install(box, KeyFilterKind::StandardNumeric);
        decimalBoxes_ << box;
        return box;
    };
    auto label = [&](const char* name, const QString& caption) {
        return MakeLabel(panel, QString::fromLatin1(name), caption);
    };

    // Names, maker and lamp.
    grid->addWidget(label("LabelFixtureName", QStringLiteral("Fixture Name")), 0, 0);
    grid->addWidget(
        text("DBFixtureNameEdit1", "FixtureName", QStringLiteral("Enter Fixture model")), 0, 1, 1,
        5);
    grid->addWidget(label("LabelManufacturer", QStringLiteral("Manufacturer Name")), 0, 6);
    DBLookupComboBoxManufacturer = new DataBoundComboBox(panel);
    DBLookupComboBoxManufacturer->setObjectName(QStringLiteral("DBLookupComboBoxManufacturer"));
    DBLookupComboBoxManufacturer->setToolTip(
        QStringLiteral("Select or enter the fixture manufacturer"));
    grid->addWidget(DBLookupComboBoxManufacturer, 0, 7, 1, 3);
    grid->addWidget(label("LabelLampType", QStringLiteral("Lamp Type")), 0, 10);
    DBLampTypeComboBox1 = new DataBoundComboBox(panel);
    DBLampTypeComboBox1->setObjectName(QStringLiteral("DBLampTypeComboBox1"));
    DBLampTypeComboBox1->setToolTip(
        QStringLiteral("Select or enter the lamp type use by the fixture"));
    grid->addWidget(DBLampTypeComboBox1, 0, 11, 1, 2);

    grid->addWidget(label("LabelDescription", QStringLiteral("Description")), 1, 0);
    grid->addWidget(text("DBEditDescription", "Description",
                         QStringLiteral("Enter a summary description of the fixture\n"
                                        "i.e.: Standard 17 degree  DMX mode 2")),
                    1, 1, 1, 5);
    grid->addWidget(label("LabelFixtureType", QStringLiteral("Fixture type")), 1, 6);
    grid->addWidget(
        text("DBEditFixtureType", "FixtureType", QStringLiteral("Enter the fixture type")), 1, 7, 1,
        3);

    // Four rows of figures: pairs, sizes, electrical and texts.
    struct Pair {
        const char* labelName;
        const char* caption;
        const char* minName;
        const char* minField;
        const char* maxName;
        const char* maxField;
        int places;
    };
    // Each entry fills one row: caption in column 0, "Min:" and its box in columns 1 and 2, "Max:"
    // and its box in columns 3 and 4. For lumens the max box binds to the plain "Lumens" field and
    // the min box to "LumensMin"; lumens show one decimal place, the others two.
    const Pair pairs[] = {
        {"LabelBeamAngle", "Beam Angle", "DBEditBeamMin", "BeamMin", "DBEditBeamMax", "BeamMax", 2},
        {"LabelMagnification", "Magnifition Factor", "DBEditMFMin", "mF", "DBEditMFMax", "mFMax",
         2},
        {"LabelLumens", "Lumens", "DBEditLumensMin", "LumensMin", "DBEditLumensMax", "Lumens", 1},
        {"LabelCandela", "Candela", "DBEditCandelaMin", "CandelaMin", "DBEditCandelaMax",
         "CandelaMax", 2},
    };
    // Rows 0 and 1 are taken by the name fields, so the four pairs land on rows 2 to 5.
    int row = 2;
    for (const Pair& pair : pairs) {
        grid->addWidget(label(pair.labelName, QString::fromLatin1(pair.caption)), row, 0);
        // Label names are derived from the caption's name, e.g. "LabelBeamAngle" gives
        // "LabelBeamAngleMin" and "LabelBeamAngleMax".
        QLabel* min =
            label((QByteArray(pair.labelName) + "Min").constData(), QStringLiteral("Min:"));
        min->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(min, row, 1);
        grid->addWidget(decimal(pair.minName, pair.minField, pair.places), row, 2);
        QLabel* max =
            label((QByteArray(pair.labelName) + "Max").constData(), QStringLiteral("Max:"));
        max->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(max, row, 3);
        grid->addWidget(decimal(pair.maxName, pair.maxField, pair.places), row, 4);
        ++row;
    }
    // The decimal lambda returns its box but the loop keeps no pointer, so the two magnification
    // boxes are found by the object names given in pairs; those names and these lookups must stay
    // the same.
    DBEditMFMin = findChild<DataBoundDecimalEdit*>(QStringLiteral("DBEditMFMin"));
    DBEditMFMax = findChild<DataBoundDecimalEdit*>(QStringLiteral("DBEditMFMax"));
    // Read-only with click focus: the user can click into them, but Tab skips them and typing
    // changes nothing.
    for (DataBoundDecimalEdit* derived : {DBEditMFMin, DBEditMFMax}) {
        derived->setReadOnly(true);
        derived->setFocusPolicy(Qt::ClickFocus);
    }

    // The three arrays run in parallel, entry i of each describing the same box; the Length
    // caption's field is "Lenght", the same name used in FixtureGridColumns.
    const std::pair<const char*, const char*> sizes[] = {{"Length (mm)", "Lenght"},
                                                         {"Width (mm)", "Width"},
                                                         {"Height (mm)", "Height"},
                                                         {"Weight (Kg)", "Weight"}};
    const char* sizeNames[] = {"DBEditLength", "DBEditWidth", "DBEditHeight", "DBEditWeight"};
    const char* sizeLabels[] = {"LabelLength", "LabelWidth", "LabelHeight", "LabelWeight"};
    // i from 0 to 3 puts length, width, height and weight on rows 2 to 5 of columns 6 and 7.
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = label(sizeLabels[i], QString::fromLatin1(sizes[i].first));
        grid->addWidget(caption, 2 + i, 6);
        grid->addWidget(decimal(sizeNames[i], sizes[i].second, 2), 2 + i, 7);
    }
    // The pounds label starts empty and sits on the weight row, spanning columns 8 and 9. Its
    // minimum width is set from a wide sample text plus 6 pixels, so filling it in later does not
    // shift the layout.
    DBTextWeightLbs = label("DBTextWeightLbs", QString());
    DBTextWeightLbs->setMinimumWidth(
        DBTextWeightLbs->fontMetrics().horizontalAdvance(QStringLiteral("22046226.88 lbs")) + 6);
    grid->addWidget(DBTextWeightLbs, 5, 8, 1, 2);

    grid->addWidget(label("LabelDMXChannel", QStringLiteral("DMX Chnl")), 2, 10);
    // The DMX channel box takes at most three digits in the range 1 to 512, and its width fits
    // "999" plus 16 pixels.
    DBEditDMXChannel = new DataBoundIntegerEdit(panel);
    DBEditDMXChannel->setObjectName(QStringLiteral("DBEditDMXChannel"));
    DBEditDMXChannel->setMaxLength(3);
    DBEditDMXChannel->setRange(1, 512);
    DBEditDMXChannel->setAlignment(Qt::AlignRight);
    DBEditDMXChannel->setFixedWidth(
        DBEditDMXChannel->fontMetrics().horizontalAdvance(QStringLiteral("999")) + 16);
    grid->addWidget(DBEditDMXChannel, 2, 11);
    grid->addWidget(label("LabelColorTemp", QStringLiteral("Color Temp.")), 3, 10);
    grid->addWidget(decimal("DBEditColorTemp", "ColorTemp", 1), 3, 11);
    grid->addWidget(label("LabelWatts", QStringLiteral("Watts")), 4, 10);
    grid->addWidget(decimal("DBEditWatts", "Watts", 2), 4, 11);
    grid->addWidget(label("LabelPowerFactor", QStringLiteral("Power Factor")), 5, 10);
    grid->addWidget(decimal("DBEditPowerFactor", "Power Factor", 2), 5, 11);

    grid->addWidget(label("LabelDMXMode", QStringLiteral("DMX Mode")), 2, 12);
    grid->addWidget(text("DBEditDMXMode", "DMXMode", QStringLiteral("Enter the DMX mode (if any)")),
                    2, 13);
    grid->addWidget(label("LabelGelSize", QStringLiteral("Dichro/Gel size")), 3, 12);
    grid->addWidget(
        text("DBEditGelSize", "Dichroic Gel Size",
             QStringLiteral("Enter the fixture gel or Dichroic color size (if applicable)")),
        3, 13);
    grid->addWidget(label("LabelGoboSize", QStringLiteral("Gobo size(mm)")), 4, 12);
    grid->addWidget(text("DBEditGoboSize", "Gobo Size",
                         QStringLiteral("Enter the fixture Gobo size (if applicable)")),
                    4, 13);
    // Both dip switch boxes share row 5 of columns 12 and 13; the trailing stretch keeps them
    // packed to the left.
    auto* switches = new QHBoxLayout();
    DBCheckBoxUseDipSwitch = new DataBoundCheckBox(QStringLiteral("Use Dip Swtich"), panel);
    DBCheckBoxUseDipSwitch->setObjectName(QStringLiteral("DBCheckBoxUseDipSwitch"));
    DBCheckBoxDipSwitchOffset = new DataBoundCheckBox(QStringLiteral("Dip Swtich -1"), panel);
    DBCheckBoxDipSwitchOffset->setObjectName(QStringLiteral("DBCheckBoxDipSwitchOffset"));
    switches->addWidget(DBCheckBoxUseDipSwitch);
    switches->addWidget(DBCheckBoxDipSwitchOffset);
    switches->addStretch(1);
    grid->addLayout(switches, 5, 12, 1, 2);

    // The lock button, the navigators and the manufacturer filter.
    auto* commands = new QHBoxLayout();
    commands->setSpacing(8);
    ButtonLockUnlock = new QPushButton(QStringLiteral("Lock/Unlock Fixture Column"), panel);
    ButtonLockUnlock->setObjectName(QStringLiteral("ButtonLockUnlock"));
    commands->addWidget(ButtonLockUnlock);
    // The same list of hints is handed to both navigators.
    const QStringList hints = {QStringLiteral("Begining"),
                               QStringLiteral("Previous"),
                               QStringLiteral("Next"),
                               QStringLiteral("End"),
                               QStringLiteral("Add new fixture"),
                               QStringLiteral("Delete fixture"),
                               QStringLiteral("Edit"),
                               QStringLiteral("Refresh")};
    DBNavigatorFull = new RecordNavigator(RecordNavigator::Kind::Full, hints, panel);
    DBNavigatorFull->setObjectName(QStringLiteral("DBNavigatorFull"));
    DBNavigatorShort = new RecordNavigator(RecordNavigator::Kind::Short, hints, panel);
    DBNavigatorShort->setObjectName(QStringLiteral("DBNavigatorShort"));
    // Both sit in the same place; the tab decides which one shows.
    auto* navigators = new QWidget(panel);
    auto* stack = new QGridLayout(navigators);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(DBNavigatorFull, 0, 0, Qt::AlignLeft);
    stack->addWidget(DBNavigatorShort, 0, 0, Qt::AlignLeft);
    // The holder's width is fixed to the full navigator's size hint, so the command row does not
    // shift when the shorter navigator is the one showing.
    navigators->setFixedWidth(DBNavigatorFull->sizeHint().width());
    commands->addWidget(navigators);
    commands->addStretch(1);
    ComboBoxManufacturerFilter = new DataBoundComboBox(panel);
    ComboBoxManufacturerFilter->setObjectName(QStringLiteral("ComboBoxManufacturerFilter"));
    // The filter box grows with its longest entry but never drops below 16 characters wide.
    ComboBoxManufacturerFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBoxManufacturerFilter->setMinimumContentsLength(16);
    commands->addWidget(ComboBoxManufacturerFilter);
    CheckBoxManufacturerFilter = new QCheckBox(QStringLiteral("Manufacturer Filtering"), panel);
    CheckBoxManufacturerFilter->setObjectName(QStringLiteral("CheckBoxManufacturerFilter"));
    CheckBoxManufacturerFilter->setToolTip(QStringLiteral("Enable Manufacturer Filtering"));
    commands->addWidget(CheckBoxManufacturerFilter);
    // The command row spans all 14 grid columns on row 6, below every figure row.
    grid->addLayout(commands, 6, 0, 1, 14);

    // Extra width goes only to columns 5 and 13: the right edge of the wide text boxes spanning
    // columns 1 to 5, and the text column on the far right.
    grid->setColumnStretch(5, 1);
    grid->setColumnStretch(13, 1);
    // The two combo boxes widen with their columns but keep a fixed height.
    for (DataBoundComboBox* box : {DBLookupComboBoxManufacturer, DBLampTypeComboBox1})
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    DBLampTypeComboBox1->addItems(kLampTypes);
}

// Setting the font first matters: every width and height below, taken from fontMetrics or size
// hints, is measured in 8-point Arial.
void TFormFixtureDatabase::BuildWindow() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("PanelDetail"));
    BuildDetailPanel(panel);
    // The panel is never shorter than kDetailPanelHeight: a size hint of 220 gives 237, while a
    // hint of 250 gives 250.
    panel->setFixedHeight(std::max(kDetailPanelHeight, panel->sizeHint().height()));
    layout->addWidget(panel);

    TabControlFixture = new QTabBar(client);
    TabControlFixture->setObjectName(QStringLiteral("TabControlFixture"));
    TabControlFixture->addTab(QStringLiteral("Default Database"));
    TabControlFixture->addTab(QStringLiteral("User Database"));
    TabControlFixture->addTab(QStringLiteral("Combined Database"));
    TabControlFixture->setExpanding(false);
    // Starting on tab 2 agrees with tab_'s initial value and with the grid made below on
    // TableOfTab(2).
    TabControlFixture->setCurrentIndex(2);
    layout->addWidget(TabControlFixture);

    gridHolder_ = new QWidget(client);
    gridHolder_->setObjectName(QStringLiteral("PanelGrid"));
    gridLayout_ = new QVBoxLayout(gridHolder_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gridHolder_, 1);
    // The delegate is parented to the window, not to a grid, so it outlives each grid MakeGrid
    // deletes. It must exist, like gridLayout_, before MakeGrid runs, since MakeGrid installs it
    // on column 0.
    firstColumnColour_ = new ColumnColourDelegate(this);
    firstColumnColour_->setColour(QColor(254, 238, 175));
    MakeGrid(TableOfTab(2));

    BuildMenus();
    // The menu bar's height is added so the area below it is kClientWidth by kClientHeight, 1132
    // by 555.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    CentreOnScreen(*this);
}

void TFormFixtureDatabase::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Save1 = AddCommand(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QMenu* print = file->addMenu(QStringLiteral("&Print..."));
    print->setObjectName(QStringLiteral("Print1"));
    PrintDefaultDatabase1 =
        AddCommand(print, "PrintDefaultDatabase1", QStringLiteral("Print &Default Database"));
    PrintUserDatabase1 =
        AddCommand(print, "PrintUserDatabase1", QStringLiteral("Print &User Database"));
    PrintMergedDatabase1 =
        AddCommand(print, "PrintMergedDatabase1", QStringLiteral("Print &Combined Database"));
    QMenu* exports = file->addMenu(QStringLiteral("Export..."));
    exports->setObjectName(QStringLiteral("Export1"));
    DefaultDatabase1 = AddCommand(exports, "DefaultDatabase1", QStringLiteral("&Default Database"));
    UserDatabase1 = AddCommand(exports, "UserDatabase1", QStringLiteral("&User Database"));
    CombinedDatabase1 =
        AddCommand(exports, "CombinedDatabase1", QStringLiteral("&Combined Database"));
    file->addSeparator();
    Exit1 =
        AddCommand(file, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));

    // The menu starts with the shared edit commands; first is read before the record commands are
    // appended, so it still names one of those shared entries, or is null if the menu is empty.
    QMenu* edit = AddSharedEditMenu(QStringLiteral("&Edit"));
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    M_Add1 =
        AddCommand(edit, "M_Add1", QStringLiteral("&Add"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DeleteRecord1 = AddCommand(edit, "DeleteRecord1", QStringLiteral("&Delete Record"),
                               QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DuplicateCurrentRecord1 =
        AddCommand(edit, "DuplicateCurrentRecord1", QStringLiteral("Duplicate Current &Record"),
                   QKeySequence(Qt::CTRL | Qt::Key_D));
    CopyRecord1 = AddCommand(edit, "CopyRecord1", QStringLiteral("&Copy Record"),
                             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    PasteRecord1 = AddCommand(edit, "PasteRecord1", QStringLiteral("&Paste Record"),
                              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    PlaceBeforeSharedCommands(
        edit, first, {M_Add1, DeleteRecord1, DuplicateCurrentRecord1, CopyRecord1, PasteRecord1});

    // Both arguments are lambdas rather than values, so each use reads the table of whatever tab
    // is current at that moment, not the one current now.
    AddEntryMenu(
        *this, [this] { return &CurrentTable(); }, [this] { CommitFields(); });

    // These four actions go into no menu here; they are parented to the window and later handed
    // out through GridMenuActions for the grid's right-click menu.
    CopyRecord2 = NewNamedAction(this, "CopyRecord2", QStringLiteral("&Copy Record"));
    PasteRecord2 = NewNamedAction(this, "PasteRecord2", QStringLiteral("&Paste Record"));
    DuplicateRecord2 = NewNamedAction(this, "DuplicateRecord2", QStringLiteral("Duplicate Record"));
    DeleteRecord2 = NewNamedAction(this, "DeleteRecord2", QStringLiteral("&Delete Record"));
}

// Replaces any existing grid with a new one bound to the given table. On the first call there is
// no old grid, and the default-constructed carried layout is applied instead.
void TFormFixtureDatabase::MakeGrid(engine::Table& table) {
    // The column widths and order the user gave the grid go to the grid of the next tab.
    GridHeaderLayout carried;
    // The header layout must be read before the old grid is deleted; the frozen view is deleted
    // and cleared before the grid it is paired with.
    if (DataDBGridFixture != nullptr) {
        carried = ReadHeaderLayout(*DataDBGridFixture->horizontalHeader());
        delete frozenView_;
        frozenView_ = nullptr;
        delete DataDBGridFixture;
    }
    DataDBGridFixture = new TableGrid(table, gridHolder_);
    DataDBGridFixture->setObjectName(QStringLiteral("DataDBGridFixture"));
    DataDBGridFixture->setToolTip(QStringLiteral("Right-Click to copy or delete an entry"));
    // The grid shows only the columns of FixtureGridColumns, in that order, before the carried
    // user order is applied on top.
    DataDBGridFixture->tableModel()->setColumns(FixtureGridColumns());
    DataDBGridFixture->horizontalHeader()->setSectionsMovable(true);
    // Row height is the font's line height plus 6 pixels.
    DataDBGridFixture->verticalHeader()->setDefaultSectionSize(
        DataDBGridFixture->fontMetrics().height() + 6);
    DataDBGridFixture->setContextMenuPolicy(Qt::CustomContextMenu);
    DataDBGridFixture->setItemDelegateForColumn(0, firstColumnColour_);
    ApplyHeaderLayout(*DataDBGridFixture->horizontalHeader(), carried);
    // Routes the grid's events through this window's eventFilter.
    DataDBGridFixture->installEventFilter(this);
    gridLayout_->addWidget(DataDBGridFixture);
    // A grid made while the window shows would only appear on the next turn of the event loop.
    DataDBGridFixture->show();
    // The grid's right-click position goes to ShowGridMenu; the connection is made afresh for
    // every new grid, since each is a new object.
    connect(DataDBGridFixture, &QWidget::customContextMenuRequested, this,
            &TFormFixtureDatabase::ShowGridMenu);
    // Runs last so it acts on the finished grid; frozen_ lives on the window, so a frozen first
    // column stays frozen across tab changes.
    ApplyFrozenColumn();
}

}  // namespace quillux::gui
