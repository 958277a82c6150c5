/*
 * Builds the roadcase window's controls and menus. Three text boxes and four measure boxes are
 * bound straight to the roadcase table, along with the navigator and an editable grid. The four
 * measure labels are created empty and fixed to the width of their longer unit text, and
 * ApplyUnitLabels fills them in later. The radio buttons, navigator and grid are created here, but
 * their signals are wired in ConnectEvents. The three helpers create named widgets, and
 * MakeMeasure also sets up the numeric format of the measure boxes.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/refdata/reference_tables.h"
#include "gui/shell/window_slots.h"
#include "gui/refdata/database_window_support.h"
#include "gui/refdata/form_roadcase_database.h"
#include "gui/shell/shell.h"
#include "gui/widgets/data_bound_decimal_edit.h"
#include "gui/widgets/data_bound_line_edit.h"
#include "gui/widgets/key_filter.h"
#include "gui/widgets/record_navigator.h"
#include "gui/widgets/table_grid.h"

namespace quillux::gui {

namespace {

// Dimensions and weights up to 99999.99.
constexpr int kMeasureMaxLength = 8;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The box is bound to field of table, so it shows and stores that column of the current row.
DataBoundLineEdit* MakeText(QWidget* parent, const char* name, const QString& hint,
                            engine::Table& table, const char* field) {
    auto* box = new DataBoundLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    box->Bind(&table, field);
    return box;
}

// A measure box shows 2 decimals, accepts at most 8 characters and is right-aligned. It is as wide
// as "99999.99" plus 16 pixels and accepts only standard numeric keys.
DataBoundDecimalEdit* MakeMeasure(QWidget* parent, const char* name, const QString& hint,
                                  engine::Table& table, const char* field) {
    auto* box = new DataBoundDecimalEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimalPlaces(2);
    box->setMaxLength(kMeasureMaxLength);
    box->setToolTip(hint);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("99999.99")) + 16);
    KeyFilter::Install(box, KeyFilterKind::StandardNumeric);
    box->Bind(&table, field);
    return box;
}

}  // namespace

void TFormRoadcaseDatabase::BuildWindow() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    // The table is fetched once, and every bound box, the navigator and the grid share it.
    engine::Table& table = TableRoadCase();

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("PanelDetail"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    DBEditNo = MakeText(panel, "DBEditNo", QStringLiteral("Enter the Roadcase Number (if any)"),
                        table, "No");
    DBEditName =
        MakeText(panel, "DBEditName", QStringLiteral("Enter the RoadCase Name"), table, "Name");
    DBEditDescription =
        MakeText(panel, "DBEditDescription", QStringLiteral("Enter the RoadCase Description"),
                 table, "Description");
    // The number box is about 16 average characters wide plus 12 pixels.
    DBEditNo->setFixedWidth(DBEditNo->fontMetrics().averageCharWidth() * 16 + 12);

    // Row 0 holds No. in columns 0 and 1 and Name from column 2, with its box spanning columns 3
    // to 7. Row 1 holds the description label over columns 0 and 1 and its box over columns 2 to
    // 7. Rows 2 and 3 each span all 8 columns.
    grid->addWidget(MakeLabel(panel, "LabelNo", QStringLiteral("No.")), 0, 0);
    grid->addWidget(DBEditNo, 0, 1);
    grid->addWidget(MakeLabel(panel, "LabelName", QStringLiteral("Roadcase Name")), 0, 2);
    grid->addWidget(DBEditName, 0, 3, 1, 5);
    grid->addWidget(MakeLabel(panel, "LabelDescription", QStringLiteral("Roadcase Description")), 1,
                    0, 1, 2);
    grid->addWidget(DBEditDescription, 1, 2, 1, 6);

    auto* measures = new QHBoxLayout();
    measures->setSpacing(4);
    // The label text is left empty here; the constructor calls ApplyUnitLabels after BuildWindow
    // to set it.
    LabelLength = MakeLabel(panel, "LabelLength", QString());
    LabelWidth = MakeLabel(panel, "LabelWidth", QString());
    LabelHeight = MakeLabel(panel, "LabelHeight", QString());
    LabelWeight = MakeLabel(panel, "LabelWeight", QString());
    DBEditLength = MakeMeasure(panel, "DBEditLength", QStringLiteral("Enter the Roadcase length"),
                               table, "Length");
    DBEditWidth = MakeMeasure(panel, "DBEditWidth", QStringLiteral("Enter the Roadcase width"),
                              table, "Width");
    DBEditHeight = MakeMeasure(panel, "DBEditHeight", QStringLiteral("Enter the Roadcase height"),
                               table, "Height");
    DBEditWeight = MakeMeasure(panel, "DBEditWeight",
                               QStringLiteral("Enter the Roadcase total weight"), table, "Weight");
    // Each label is as wide as the longer of its two unit texts, so a unit switch moves nothing.
    const std::pair<QLabel*, QStringList> labels[] = {
        {LabelLength, {QStringLiteral("Length (inch)"), QStringLiteral("Length (cm)")}},
        {LabelWidth, {QStringLiteral(" Width (inch)"), QStringLiteral(" Width (cm)")}},
        {LabelHeight, {QStringLiteral("Height (inch)"), QStringLiteral("Height (cm)")}},
        {LabelWeight, {QStringLiteral(" Weight (lbs)"), QStringLiteral(" Weight (kg)")}},
    };
    // boxes[i] is the box for labels[i], and each label is placed just before its box.
    DataBoundDecimalEdit* boxes[] = {DBEditLength, DBEditWidth, DBEditHeight, DBEditWeight};
    for (int i = 0; i < 4; ++i) {
        QLabel* label = labels[i].first;
        int widest = 0;
        for (const QString& text : labels[i].second)
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(text));
        // The extra 2 pixels keep the wider unit text from touching the edge.
        label->setMinimumWidth(widest + 2);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        measures->addWidget(label);
        measures->addWidget(boxes[i]);
        // Spacing goes only between pairs, not after the last one. The stretch then keeps the row
        // packed to the left.
        if (i < 3) measures->addSpacing(6);
    }
    measures->addStretch(1);
    grid->addLayout(measures, 2, 0, 1, 8);

    auto* units = new QHBoxLayout();
    units->setSpacing(6);
    units->addWidget(
        MakeLabel(panel, "LabelUnits", QStringLiteral("Select the mesurements units:")));
    UnitImperial = new QRadioButton(QStringLiteral("(inch/lbs)"), panel);
    UnitImperial->setObjectName(QStringLiteral("UnitImperial"));
    UnitMetric = new QRadioButton(QStringLiteral("(cm/kg)"), panel);
    UnitMetric->setObjectName(QStringLiteral("UnitMetric"));
    units->addWidget(UnitImperial);
    units->addWidget(UnitMetric);
    units->addStretch(1);
    DBNavigatorRoadCase = new RecordNavigator(
        RecordNavigator::Kind::Full,
        {QStringLiteral("Begining"), QStringLiteral("Previous"), QStringLiteral("Next"),
         QStringLiteral("End"), QStringLiteral("Add new roadcase"),
         QStringLiteral("Delete roadcase"), QStringLiteral("Edit"), QStringLiteral("Refresh")},
        panel);
    DBNavigatorRoadCase->setObjectName(QStringLiteral("DBNavigatorRoadCase"));
    // The navigator works on the same table the boxes are bound to.
    DBNavigatorRoadCase->SetTable(&table);
    units->addWidget(DBNavigatorRoadCase);
    grid->addLayout(units, 3, 0, 1, 8);
    // Column 3, where the name box starts, absorbs any extra width.
    grid->setColumnStretch(3, 1);
    panel->setFixedHeight(std::max(kDetailPanelHeight, panel->sizeHint().height()));
    layout->addWidget(panel);

    // This grid is created once, directly in the client area, and is never rebuilt.
    DataDBGridRoadCase = new TableGrid(table, client);
    DataDBGridRoadCase->setObjectName(QStringLiteral("DataDBGridRoadCase"));
    DataDBGridRoadCase->tableModel()->setColumns(
        {QStringLiteral("No"), QStringLiteral("Name"), QStringLiteral("Description"),
         QStringLiteral("Length"), QStringLiteral("Width"), QStringLiteral("Height"),
         QStringLiteral("Weight")});
    DataDBGridRoadCase->horizontalHeader()->setSectionsMovable(true);
    DataDBGridRoadCase->verticalHeader()->setDefaultSectionSize(
        DataDBGridRoadCase->fontMetrics().height() + 6);
    DataDBGridRoadCase->setContextMenuPolicy(Qt::CustomContextMenu);
    // Editing starts on a double click, on the platform edit key, or on any typed key.
    DataDBGridRoadCase->setEditTriggers(QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
    // The filter lets eventFilter pass grid key presses to RunGridCellCommand.
    DataDBGridRoadCase->installEventFilter(this);
    layout->addWidget(DataDBGridRoadCase, 1);

    BuildMenus();
    // The menus already exist at this point, so the menu bar height can be added for the client
    // area to get kClientHeight.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    CentreOnScreen(*this);
}

void TFormRoadcaseDatabase::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Save1 = AddCommand(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Print2 =
        AddCommand(file, "Print2", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    Export1 = AddCommand(file, "Export1", QStringLiteral("Export..."),
                         QKeySequence(Qt::CTRL | Qt::Key_E));
    file->addSeparator();
    Exit1 =
        AddCommand(file, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));

    QMenu* edit = AddSharedEditMenu(QStringLiteral("&Edit"));
    // The first action already in the shared Edit menu, or null if there is none. The record
    // commands are placed before it.
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    AddRecord1 = AddCommand(edit, "AddRecord1", QStringLiteral("Add Record"),
                            QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DeleteRecord1 = AddCommand(edit, "DeleteRecord1", QStringLiteral("Delete Record"),
                               QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DuplicateCurrentRecord1 =
        AddCommand(edit, "DuplicateCurrentRecord1", QStringLiteral("Duplicate Current &Record"),
                   QKeySequence(Qt::CTRL | Qt::Key_D));
    PlaceBeforeSharedCommands(edit, first, {AddRecord1, DeleteRecord1, DuplicateCurrentRecord1});

    // The entry menu always acts on the roadcase table, and it stores pending edits first.
    AddEntryMenu(
        *this, [this] { return &TableRoadCase(); }, [this] { CommitFields(); });

    // The grid's right-click menu.
    DuplicateRecord1 = NewNamedAction(this, "DuplicateRecord1", QStringLiteral("Duplicate Record"));
    DeleteRecord2 = NewNamedAction(this, "DeleteRecord2", QStringLiteral("&Delete Record"));
}

}  // namespace quillux::gui
