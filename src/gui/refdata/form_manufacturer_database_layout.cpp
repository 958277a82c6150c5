/*
 * Builds the manufacturer database window and its menus. The detail panel holds six labelled edit
 * boxes in two columns, three link labels and two record navigators. Below it sit a tab bar of
 * three databases and a holder into which MakeGrid puts a grid for one table. MakeGrid can be
 * called again to replace that grid for another table, and it carries the header layout across.
 * The edit boxes are collected in fields_ and carry their column name in a "field" property; they
 * are not bound to a table here.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "engine/refdata/reference_tables.h"
#include "gui/shell/window_slots.h"
#include "gui/refdata/database_window_support.h"
#include "gui/refdata/form_manufacturer_database.h"
#include "gui/shell/shell.h"
#include "gui/widgets/data_bound_line_edit.h"
#include "gui/widgets/link_label.h"
#include "gui/widgets/record_navigator.h"
#include "gui/widgets/table_grid.h"

namespace quillux::gui {

namespace {

// Pixel widths of the six grid columns, in the order MakeGrid sets them: Manufacturer 144, Website
// 120, Phone 108, PhoneHotLine 82, EmailInfo 105, EmailSupport 106. The loop at the end of
// BuildWindow reads one entry per column up to kColumnCount, so the array must be at least that
// long.
constexpr int kDefaultWidths[] = {144, 120, 108, 82, 105, 106};

}  // namespace

void TFormManufacturerDatabase::BuildWindow() {
    // The font is set on the window before any child exists, so every widget made below inherits
    // Arial 8. The font metrics used later for the link width and the grid row height are then
    // measured in it.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);
    auto* layout = new QVBoxLayout(client);
    // No margins and no spacing, so the detail panel, the tab bar and the grid holder sit edge to
    // edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("PanelDetail"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(1);
    // One entry of the detail panel: the label's object name, its caption, the edit box's object
    // name, the column name stored on the box, and its tooltip.
    struct Field {
        const char* labelName;
        const char* caption;
        const char* name;
        const char* field;
        const char* hint;
    };
    const Field fields[] = {
        {"LabelManufacturer", "Manufacturer Name", "DataManufacturerNameEdit", "Manufacturer",
         "Enter the manufacturer name"},
        {"LabelWebsite", "Manufacturer Website address", "DataWebsiteEdit", "Website",
         "Enter the Manufacturer website address"},
        {"LabelEmailInfoCaption", "Manufacturer Email for General Information", "DataEmailInfoEdit",
         "EmailInfo", "Enter the manufacturer Email Address for Information"},
        {"LabelPhone", "Manufacturer Main Phone Number", "DataPhoneEdit", "Phone",
         "Enter the manufacturer Phone Number"},
        {"LabelPhoneHotLine", "Manufacturer HotLine Phone Number", "DataPhoneHotLineEdit",
         "PhoneHotLine", "Enter the manufacturer hotline phone number"},
        {"LabelEmailSupportCaption", "Manufacturer Email for Technical Support",
         "DataEmailSupportEdit", "EmailSupport",
         "Enter the manufacturer Email Address for Technical Support"},
    };
    // Entries 0 to 2 go to column 0 and entries 3 to 5 to column 1. Each entry takes a label row
    // and the edit row below it. For example, i = 4 gives column 1, with the label at row (4 % 3)
    // * 2 = 2 and the box at row 3. Rows 0 to 5 are filled this way, which leaves row 6 for the
    // links and row 7 for the navigators.
    for (int i = 0; i < 6; ++i) {
        const Field& field = fields[i];
        const int column = i < 3 ? 0 : 1;
        const int row = (i % 3) * 2;
        auto* label = new QLabel(QString::fromLatin1(field.caption), panel);
        label->setObjectName(QString::fromLatin1(field.labelName));
        grid->addWidget(label, row, column);
        auto* box = new DataBoundLineEdit(panel);
        box->setObjectName(QString::fromLatin1(field.name));
        // The column name travels as a dynamic property rather than a binding. fields_ keeps the
        // boxes in table order: Manufacturer, Website, EmailInfo, Phone, PhoneHotLine,
        // EmailSupport.
        box->setProperty("field", QString::fromLatin1(field.field));
        box->setToolTip(QString::fromLatin1(field.hint));
        grid->addWidget(box, row + 1, column);
        fields_ << box;
    }

    // One link a line: a web address may take 70 characters.
    auto* links = new QVBoxLayout();
    links->setSpacing(1);
    links->setContentsMargins(0, 5, 0, 3);
    // Each link label is parented to the panel, stacked in the links layout and returned, so the
    // caller can keep it in a member.
    auto link = [&](const char* name) {
        auto* label = new LinkLabel(panel);
        label->setObjectName(QString::fromLatin1(name));
        links->addWidget(label);
        return label;
    };
    LabelEmailInfo = link("LabelEmailInfo");
    // The name "LabelWebsiteLink" keeps this link distinct from the "LabelWebsite" caption label
    // made in the loop above.
    LabelWebsite = link("LabelWebsiteLink");
    LabelEmailSupport = link("LabelEmailSupport");
    // Room for the longest address a field holds (70 characters of "Website"), so a link is
    // never cut; the window is a little wider than its nominal 695 pixels for it.
    LabelWebsite->setMinimumWidth(LabelWebsite->fontMetrics().horizontalAdvance(QString(70, u'W')));
    // The links block spans both field columns at row 6, below the six entries.
    grid->addLayout(links, 6, 0, 1, 2);

    // The same eight hint texts go to both navigators, whichever kind each one is.
    const QStringList hints = {QStringLiteral("Begining"),
                               QStringLiteral("Previous"),
                               QStringLiteral("Next"),
                               QStringLiteral("End"),
                               QStringLiteral("Add new manufacturer"),
                               QStringLiteral("Delete manufacturer"),
                               QStringLiteral("Edit"),
                               QStringLiteral("Refresh")};
    DBNavigatorFull = new RecordNavigator(RecordNavigator::Kind::Full, hints, panel);
    DBNavigatorFull->setObjectName(QStringLiteral("DBNavigatorFull"));
    DBNavigatorShort = new RecordNavigator(RecordNavigator::Kind::Short, hints, panel);
    DBNavigatorShort->setObjectName(QStringLiteral("DBNavigatorShort"));
    // Both navigators are placed in cell 0,0 of one nested grid, aligned left, so they occupy the
    // same spot. That grid spans both columns at row 7.
    auto* navigators = new QGridLayout();
    navigators->addWidget(DBNavigatorFull, 0, 0, Qt::AlignLeft);
    navigators->addWidget(DBNavigatorShort, 0, 0, Qt::AlignLeft);
    grid->addLayout(navigators, 7, 0, 1, 2);
    // The panel's height is fixed at kDetailPanelHeight, or at the layout's own need if that is
    // larger. Because it never grows, the grid holder below takes all extra height.
    panel->setFixedHeight(std::max(kDetailPanelHeight, panel->sizeHint().height()));
    layout->addWidget(panel);

    // The tab indexes are 0 Default, 1 User and 2 Combined. Starting on index 2 matches the
    // MakeGrid(TableOfTab(2)) call below. Turning expanding off keeps each tab only as wide as its
    // text.
    TabControlManufacturer = new QTabBar(client);
    TabControlManufacturer->setObjectName(QStringLiteral("TabControlManufacturer"));
    TabControlManufacturer->addTab(QStringLiteral("Default Database"));
    TabControlManufacturer->addTab(QStringLiteral("User Database"));
    TabControlManufacturer->addTab(QStringLiteral("Combined Database"));
    TabControlManufacturer->setExpanding(false);
    TabControlManufacturer->setCurrentIndex(2);
    layout->addWidget(TabControlManufacturer);

    gridHolder_ = new QWidget(client);
    gridHolder_->setObjectName(QStringLiteral("PanelGrid"));
    gridLayout_ = new QVBoxLayout(gridHolder_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    // A stretch of 1 gives the grid holder all the height left over after the fixed panel and the
    // tab bar.
    layout->addWidget(gridHolder_, 1);
    // MakeGrid has to run first because it creates DataDBGridManufacturer, which the width loop
    // then sizes.
    MakeGrid(TableOfTab(2));
    for (int column = 0; column < kColumnCount; ++column)
        DataDBGridManufacturer->setColumnWidth(column, kDefaultWidths[column]);

    // The menus are built before the resize, because the window height adds the menu bar's height
    // to kClientHeight.
    BuildMenus();
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    CentreOnScreen(*this);
}

void TFormManufacturerDatabase::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Save1 = AddCommand(file, "Save1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Print and Export are submenus with one command per database: default, user and combined.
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

    // The shared Edit menu may already hold actions. Its first action is remembered before
    // anything is added, so the record commands can be moved in front of it; first is null if the
    // menu is empty.
    QMenu* edit = AddSharedEditMenu(QStringLiteral("&Edit"));
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    AddRecord1 = AddCommand(edit, "AddRecord1", QStringLiteral("Add Record"),
                            QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DeleteRecord1 = AddCommand(edit, "DeleteRecord1", QStringLiteral("Delete Record"),
                               QKeySequence(Qt::CTRL | Qt::Key_Delete));
    DuplicateCurrentRecord1 =
        AddCommand(edit, "DuplicateCurrentRecord1", QStringLiteral("Duplicate Current &Record"),
                   QKeySequence(Qt::CTRL | Qt::Key_D));
    CopyRecord1 = AddCommand(edit, "CopyRecord1", QStringLiteral("Copy Record"),
                             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    PasteRecord1 = AddCommand(edit, "PasteRecord1", QStringLiteral("Paste Record"),
                              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    PlaceBeforeSharedCommands(
        edit, first,
        {AddRecord1, DeleteRecord1, DuplicateCurrentRecord1, CopyRecord1, PasteRecord1});

    // The first lambda reads tab_ each time it runs, so the entry menu always works on the table
    // of the tab shown at that moment. The second lambda stores pending edits first.
    AddEntryMenu(
        *this, [this] { return &TableOfTab(tab_); }, [this] { CommitFields(); });

    // These three actions have the window as parent but are added to no menu here.
    CopyRecord2 = NewNamedAction(this, "CopyRecord2", QStringLiteral("&Copy Record"));
    PasteRecord2 = NewNamedAction(this, "PasteRecord2", QStringLiteral("&Paste Record"));
    DeleteRecord2 = NewNamedAction(this, "DeleteRecord2", QStringLiteral("&Delete Record"));
}

// Replaces the grid with one showing table. The previous grid's header layout, such as moved or
// resized sections, is read before that grid is deleted and applied to the new one.
void TFormManufacturerDatabase::MakeGrid(engine::Table& table) {
    GridHeaderLayout carried;
    // On a call with no existing grid, carried stays default-constructed and that default layout
    // is what gets applied.
    if (DataDBGridManufacturer != nullptr) {
        carried = ReadHeaderLayout(*DataDBGridManufacturer->horizontalHeader());
        // Deleting a widget also takes it out of gridLayout_, so only the new grid stays in the
        // holder.
        delete DataDBGridManufacturer;
    }
    DataDBGridManufacturer = new TableGrid(table, gridHolder_);
    DataDBGridManufacturer->setObjectName(QStringLiteral("DataDBGridManufacturer"));
    DataDBGridManufacturer->setToolTip(QStringLiteral("RightClick to copy or delete an entry"));
    // This column order is the order kDefaultWidths follows.
    DataDBGridManufacturer->tableModel()->setColumns(
        {QStringLiteral("Manufacturer"), QStringLiteral("Website"), QStringLiteral("Phone"),
         QStringLiteral("PhoneHotLine"), QStringLiteral("EmailInfo"),
         QStringLiteral("EmailSupport")});
    // Users can drag columns into a new order, and ReadHeaderLayout keeps that order across table
    // switches.
    DataDBGridManufacturer->horizontalHeader()->setSectionsMovable(true);
    // Each row is the font height plus 6 pixels.
    DataDBGridManufacturer->verticalHeader()->setDefaultSectionSize(
        DataDBGridManufacturer->fontMetrics().height() + 6);
    DataDBGridManufacturer->setContextMenuPolicy(Qt::CustomContextMenu);
    ApplyHeaderLayout(*DataDBGridManufacturer->horizontalHeader(), carried);
    // The filter sends the grid's events through this window's eventFilter.
    DataDBGridManufacturer->installEventFilter(this);
    gridLayout_->addWidget(DataDBGridManufacturer);
    // A grid made while the window shows would only appear on the next turn of the event loop.
    DataDBGridManufacturer->show();
    // The connection is made again for each new grid, because it was lost when the old grid was
    // deleted.
    connect(DataDBGridManufacturer, &QWidget::customContextMenuRequested, this,
            &TFormManufacturerDatabase::ShowGridMenu);
}

}  // namespace quillux::gui
