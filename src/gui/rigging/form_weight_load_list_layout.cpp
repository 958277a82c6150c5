/*
 * Builds the weight load list window's controls: a vertical splitter whose top pane is a read-only
 * grid over the merged fixture table, and whose lower pane holds the button bar with the
 * manufacturer filter, the list grid over the list's own table, the sky-blue footer and the report
 * description. BuildWindow creates all of this, calls BuildMenus, then sizes and centres the
 * window. The footer timer is created single-shot here but is not started here. PlaceFooter lines
 * the three footer labels up under the list grid's columns; nothing here ties the labels to the
 * header, so it has to be run again whenever the sections move, resize or scroll.
 */
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/refdata/reference_tables.h"
#include "engine/rigging/list_window_slots.h"
#include "engine/setup/setup_data.h"
#include "gui/rigging/form_weight_load_list.h"
#include "gui/shell/shell.h"
#include "gui/shell/window_slots.h"
#include "gui/widgets/drop_down_combo_box.h"
#include "gui/widgets/list_window_parts.h"
#include "gui/widgets/table_grid.h"

namespace quillux::gui {

namespace {

// Delphi's clSkyBlue, the colour of the list's footer row.
const QColor kSkyBlue(166, 202, 240);
// The footer strip and each of its labels are this tall, so the labels fill the strip vertically.
constexpr int kFooterHeight = 20;

// All seven bar buttons go through here, so they share the same last argument to AddListButton.
QToolButton* MakeButton(QWidget* parent, QLayout* bar, const char* name, const QString& hint) {
    return AddListButton(parent, bar, name, hint, 22);
}

// The footer has no layout, so its labels are placed by hand; this start geometry only fixes the
// height, and PlaceFooter sets the real x and width.
QLabel* MakeFooterLabel(QWidget* footer, const char* name) {
    auto* label = new QLabel(footer);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(0, 0, 10, kFooterHeight);
    return label;
}

}  // namespace

void TFormWeightLoadList::BuildWindow() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Splitter = new QSplitter(Qt::Vertical, client);
    Splitter->setObjectName(QStringLiteral("Splitter1"));
    // Neither pane can be dragged down to nothing, which keeps both grids reachable.
    Splitter->setChildrenCollapsible(false);
    Splitter->setHandleWidth(5);
    layout->addWidget(Splitter);

    engine::ReferenceTables& tables = shell().Tables();
    // The source grid shows the shell's merged fixture table and is only for picking rows, so
    // editing is shut off both in the model and in the view.
    WeightL_Grid_Source = new TableGrid(tables.TableFixtureMerge(), Splitter);
    WeightL_Grid_Source->setObjectName(QStringLiteral("WeightL_Grid_Source"));
    WeightL_Grid_Source->tableModel()->setColumns(
        {QStringLiteral("FixtureName"), QStringLiteral("Manufacturer"),
         QStringLiteral("Description"), QStringLiteral("Weight"), QStringLiteral("WeightLbs")});
    WeightL_Grid_Source->tableModel()->setColumnTitle(QStringLiteral("Weight"),
                                                      QStringLiteral("Weight (Kg)"));
    WeightL_Grid_Source->tableModel()->setColumnTitle(QStringLiteral("WeightLbs"),
                                                      QStringLiteral("Weight (Lbs)"));
    WeightL_Grid_Source->tableModel()->setReadOnly(true);
    WeightL_Grid_Source->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WeightL_Grid_Source->setSelectionMode(QAbstractItemView::SingleSelection);
    WeightL_Grid_Source->verticalHeader()->hide();
    WeightL_Grid_Source->setMinimumHeight(engine::kListPanelMinimumHeight);
    // The window's eventFilter sees events of this grid itself, but only of the list grid's
    // viewport.
    WeightL_Grid_Source->installEventFilter(this);

    auto* lower = new QWidget(Splitter);
    lower->setObjectName(QStringLiteral("PanelList"));
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(2);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    lowerLayout->addLayout(bar);
    WeightL_Save = MakeButton(lower, bar, "WeightL_Save", QStringLiteral("Save List"));
    WeightL_Open = MakeButton(lower, bar, "WeightL_Open", QStringLiteral("Open List"));
    WeightL_Print = MakeButton(lower, bar, "WeightL_Print", QStringLiteral("Print List"));
    WeightL_PrintPreview =
        MakeButton(lower, bar, "WeightL_PrintPreview", QStringLiteral("Print Preview"));
    WeightL_ClearLine =
        MakeButton(lower, bar, "WeightL_ClearLine", QStringLiteral("Delete Selected Row"));
    WeightL_ClearList = MakeButton(lower, bar, "WeightL_ClearList", QStringLiteral("Clear List"));
    WeightL_Add =
        MakeButton(lower, bar, "WeightL_Add", QStringLiteral("Add selected item to the list"));
    bar->addSpacing(12);
    ComboBoxManufacturerFilter = new DropDownComboBox(lower);
    ComboBoxManufacturerFilter->setObjectName(QStringLiteral("ComboBoxManufacturerFilter"));
    // The box is editable so a manufacturer can be typed; with NoInsert, typed text never becomes
    // a new item.
    ComboBoxManufacturerFilter->setEditable(true);
    ComboBoxManufacturerFilter->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxManufacturerFilter->setMinimumWidth(161);
    ComboBoxManufacturerFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    bar->addWidget(ComboBoxManufacturerFilter);
    CheckBoxManufacturerFilter = new QCheckBox(QStringLiteral("Manufacturer Filtering"), lower);
    CheckBoxManufacturerFilter->setObjectName(QStringLiteral("CheckBoxManufacturerFilter"));
    CheckBoxManufacturerFilter->setToolTip(QStringLiteral("Enable Manufacturer Filtering"));
    bar->addWidget(CheckBoxManufacturerFilter);
    bar->addStretch(1);

    // Bound to list_'s table, which already exists here because list_ is a member built before the
    // constructor body runs.
    WeightL_Grid_List = new TableGrid(list_.TableWeightL(), lower);
    WeightL_Grid_List->setObjectName(QStringLiteral("WeightL_Grid_List"));
    WeightL_Grid_List->tableModel()->setColumns(
        {QStringLiteral("Number of Fixture"), QStringLiteral("FixtureName"),
         QStringLiteral("Manufacturer"), QStringLiteral("Weight"), QStringLiteral("TotalWeightKg"),
         QStringLiteral("TotalWeightLbs")});
    WeightL_Grid_List->verticalHeader()->hide();
    // The grid emits a request instead of showing a default menu; CopyRecord1 and DeleteRecord1
    // are the actions made for that pop-up.
    WeightL_Grid_List->setContextMenuPolicy(Qt::CustomContextMenu);
    WeightL_Grid_List->viewport()->installEventFilter(this);
    // Six columns inside the list's width at the window's first size.
    WeightL_Grid_List->setColumnWidth(0, 40);
    // The widths are set out of column order; they sum to 40 + 150 + 110 + 80 + 110 + 120 = 610
    // pixels, 23 under kClientWidth's 633.
    WeightL_Grid_List->setColumnWidth(3, 80);
    WeightL_Grid_List->setColumnWidth(1, 150);
    WeightL_Grid_List->setColumnWidth(2, 110);
    WeightL_Grid_List->setColumnWidth(4, 110);
    WeightL_Grid_List->setColumnWidth(5, 120);
    // Stretch 1 gives every extra height in the lower pane to the list grid, not to the bar,
    // footer or description.
    lowerLayout->addWidget(WeightL_Grid_List, 1);

    WeightL_Footer = new QWidget(lower);
    WeightL_Footer->setObjectName(QStringLiteral("WeightL_Footer"));
    WeightL_Footer->setFixedHeight(kFooterHeight);
    // Without auto-fill the palette's Window colour would not be painted, and the footer would not
    // show sky blue.
    WeightL_Footer->setAutoFillBackground(true);
    QPalette footerPalette = WeightL_Footer->palette();
    footerPalette.setColor(QPalette::Window, kSkyBlue);
    WeightL_Footer->setPalette(footerPalette);
    FooterQuantity = MakeFooterLabel(WeightL_Footer, "FooterQuantity");
    FooterKilograms = MakeFooterLabel(WeightL_Footer, "FooterKilograms");
    FooterPounds = MakeFooterLabel(WeightL_Footer, "FooterPounds");
    FooterKilograms->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FooterPounds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lowerLayout->addWidget(WeightL_Footer);

    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(4, 2, 4, 4);
    lowerLayout->addLayout(bottom);
    EditReportName = AddReportDescription(lower, bottom, 1);

    FooterTimer = new QTimer(this);
    FooterTimer->setObjectName(QStringLiteral("FooterTimer"));
    // Being single-shot, it fires once per arming, 100 ms after the last start; QTimer::start on a
    // running timer restarts the wait.
    FooterTimer->setSingleShot(true);
    FooterTimer->setInterval(kFooterDelayMilliseconds);

    // The top pane's height comes from the saved setup; the lower pane gets the rest of
    // kClientHeight, so a saved 150 leaves 417 - 150 = 267.
    const int panel = engine::ListPanelHeightOf(shell().SetupData().WeightLoadListI[1]);
    Splitter->setSizes({panel, kClientHeight - panel});
    // With these factors, resizing the window changes only the lower pane; the source grid keeps
    // its height.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);

    // The menus must exist before the resize below, which adds the menu bar's height to the client
    // height.
    BuildMenus();
    // Every column of the list in view at the first size, its totals included: wider than
    // designed when the titles (with room for the sort mark) need it.
    resize(std::max(kClientWidth, WeightL_Grid_List->WidthShowingEveryColumn()),
           kClientHeight + menuBar()->sizeHint().height());
    // This runs after the resize so that centring uses the final size.
    CentreOnScreen(*this);
}

// Only creates and names the actions; none is connected to a handler here.
void TFormWeightLoadList::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Open1 = AddCommand(file, "Open1", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save1 = AddCommand(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Export1 =
        AddCommand(file, "Export1", QStringLiteral("Export"), QKeySequence(Qt::CTRL | Qt::Key_E));
    ImportRig1 = AddCommand(file, "ImportRig1", QStringLiteral("Import Rig (MVR)..."));
    PrintPreview1 = AddCommand(file, "PrintPreview1", QStringLiteral("Print Pre&view"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    Print1 =
        AddCommand(file, "Print1", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    Exit1 =
        AddCommand(file, "Exit1", QStringLiteral("&Exit"), QKeySequence(Qt::CTRL | Qt::Key_F12));

    // The shared Edit menu is added between File and Action, so the bar reads File, Edit, Action.
    AddSharedEditMenu(QStringLiteral("Edit"));

    QMenu* action = menuBar()->addMenu(QStringLiteral("Action"));
    action->setObjectName(QStringLiteral("Action1"));
    DuplicateCurrentRecord1 =
        AddCommand(action, "DuplicateCurrentRecord1", QStringLiteral("Duplicate Current Record"),
                   QKeySequence(Qt::CTRL | Qt::Key_R));
    Add1 =
        AddCommand(action, "Add1", QStringLiteral("&Add"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DeleteRow1 = AddCommand(action, "DeleteRow1", QStringLiteral("Delete &Row"),
                            QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ClearList1 = AddCommand(action, "ClearList1", QStringLiteral("Clear &List"),
                            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Delete));

    // The list grid's pop-up menu.
    CopyRecord1 = new QAction(QStringLiteral("Du&plicate Record"), this);
    // These two are owned by the window but put into no menu bar menu.
    CopyRecord1->setObjectName(QStringLiteral("CopyRecord1"));
    DeleteRecord1 = new QAction(QStringLiteral("&Delete Record"), this);
    DeleteRecord1->setObjectName(QStringLiteral("DeleteRecord1"));
}

// Header positions are relative to the grid's viewport, so the grid's frame width is added to
// reach the footer's own coordinates; scrolling the grid changes them.
void TFormWeightLoadList::PlaceFooter() {
    QHeaderView* header = WeightL_Grid_List->horizontalHeader();
    const int origin = WeightL_Grid_List->frameWidth();
    const auto left = [&](int column) { return origin + header->sectionViewportPosition(column); };
    const auto width = [&](int column) { return header->sectionSize(column); };
    constexpr int kPadding = 4;
    // The device count may run on under the manufacturer and weight columns, which have none.
    FooterQuantity->setGeometry(left(1) + kPadding, 0, width(1) + width(2) + width(3) - kPadding,
                                kFooterHeight);
    // With the same numbers, kilograms starts at 1 + 380 = 381 and is 106 wide, so its
    // right-aligned text stops 4 pixels short of the column's right edge.
    FooterKilograms->setGeometry(left(4), 0, width(4) - kPadding, kFooterHeight);
    // Pounds starts at 1 + 490 = 491 and is 116 wide, likewise ending 4 pixels inside its column.
    FooterPounds->setGeometry(left(5), 0, width(5) - kPadding, kFooterHeight);
}

}  // namespace quillux::gui
