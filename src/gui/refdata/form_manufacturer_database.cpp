/*
 * Handles the behaviour of the manufacturer window over three tables chosen by tab index: 0 the
 * shipped table, 1 the user table, and any other index the merged table. Tab 1 is always editable,
 * tab 0 only while the shell's SaveDefaultData is on, and tab 2 never. Switching tabs commits the
 * edit boxes, posts or cancels the previous table, rebinds the shell's manufacturer data source,
 * rebuilds the grid and rebinds the boxes and links. Every record command first commits the boxes,
 * so typed text is written before the table changes. The grid's column widths and the window
 * geometry are kept in the setup's DatabaseManufacturerI.
 */
#include "gui/refdata/form_manufacturer_database.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QUrl>

#include "engine/refdata/reference_tables.h"
#include "engine/setup/setup_data.h"
#include "gui/shell/window_slots.h"
#include "gui/refdata/database_window_support.h"
#include "gui/refdata/form_manufacturer_database_print.h"
#include "gui/shell/shell.h"
#include "gui/widgets/data_bound_line_edit.h"
#include "gui/widgets/field_link.h"
#include "gui/widgets/link_label.h"
#include "gui/widgets/record_navigator.h"
#include "gui/widgets/table_grid.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

namespace {

const char* const kGuardMessage = "Use the USER Database to Edit or Add record";
// The report names the merged table as it always has.
const char* const kDatabaseNames[] = {"Default Database", "User Database", "Merge Database"};

}  // namespace

TFormManufacturerDatabase::TFormManufacturerDatabase(Shell& shell, QWidget* parent)
    : ModuleWindow(shell, ModuleId::ManufacturerDatabase, parent) {
    // The labels must exist before linkOf captures them, and the links must exist before
    // BindFields dereferences them.
    BuildWindow();
    // The callback captures the unique_ptr member by reference and checks it, so a refresh that
    // fires before the assignment completes just clears the label.
    auto linkOf = [this](LinkLabel* label, std::unique_ptr<FieldLink>& link) {
        link = std::make_unique<FieldLink>([label, &link] {
            const engine::Value* value = link ? link->Current() : nullptr;
            label->setText(value == nullptr ? QString()
                                            : QString::fromStdString(engine::ValueToText(*value)));
        });
    };
    linkOf(LabelEmailInfo, emailInfoLink_);
    linkOf(LabelWebsite, websiteLink_);
    linkOf(LabelEmailSupport, emailSupportLink_);
    ConnectEvents();
    // tab_ starts at 2, so the window first shows the merged table.
    BindFields(&TableOfTab(tab_));
    ApplyEditable();
    const auto& remembered = shell.SetupData().DatabaseManufacturerI;
    RestoreColumnWidths(*DataDBGridManufacturer, remembered, kFirstColumnSlot, kColumnCount);
}

// The links, whose callbacks hold label pointers, are released here while the labels still exist.
TFormManufacturerDatabase::~TFormManufacturerDatabase() {
    emailInfoLink_.reset();
    websiteLink_.reset();
    emailSupportLink_.reset();
}

engine::Table& TFormManufacturerDatabase::TableOfTab(int tab) const {
    engine::ReferenceTables& tables = shell().Tables();
    if (tab == 0) return tables.TableManufacturer();
    if (tab == 1) return tables.TableManufacturerUser();
    return tables.TableManufacturerMerge();
}

bool TFormManufacturerDatabase::TabEditable(int tab) const {
    return tab == 1 || (tab == 0 && shell().SaveDefaultData());
}

// Finds the tab by comparing table addresses. If the data source is none of the three tables, it
// falls back to the merged tab.
int TFormManufacturerDatabase::TabOfDataSource() const {
    engine::Table* bound = &shell().Tables().DataSourceManufacturer();
    for (int tab = 0; tab < 3; ++tab)
        if (bound == &TableOfTab(tab)) return tab;
    return 2;
}

void TFormManufacturerDatabase::ConnectEvents() {
    connect(TabControlManufacturer, &QTabBar::currentChanged, this,
            &TFormManufacturerDatabase::TabControlManufacturerChange);
    connect(Save1, &QAction::triggered, this, &TFormManufacturerDatabase::Save1Click);
    connect(Exit1, &QAction::triggered, this, [this] { close(); });
    const std::pair<QAction*, int> prints[] = {
        {PrintDefaultDatabase1, 0}, {PrintUserDatabase1, 1}, {PrintMergedDatabase1, 2}};
    for (const auto& [action, tab] : prints)
        connect(action, &QAction::triggered, this, [this, tab = tab] { PrintTable(tab); });
    const std::pair<QAction*, int> exports[] = {
        {DefaultDatabase1, 0}, {UserDatabase1, 1}, {CombinedDatabase1, 2}};
    for (const auto& [action, tab] : exports)
        connect(action, &QAction::triggered, this, [this, tab = tab] { ExportTable(tab); });
    connect(AddRecord1, &QAction::triggered, this, &TFormManufacturerDatabase::AddRecord1Click);
    for (QAction* action : {DeleteRecord1, DeleteRecord2})
        connect(action, &QAction::triggered, this, &TFormManufacturerDatabase::DeleteRecord1Click);
    connect(DuplicateCurrentRecord1, &QAction::triggered, this,
            &TFormManufacturerDatabase::DuplicateCurrentRecord1Click);
    for (QAction* action : {CopyRecord1, CopyRecord2})
        connect(action, &QAction::triggered, this, &TFormManufacturerDatabase::CopyRecord1Click);
    for (QAction* action : {PasteRecord1, PasteRecord2})
        connect(action, &QAction::triggered, this, &TFormManufacturerDatabase::PasteRecord1Click);
    for (LinkLabel* label : {LabelEmailInfo, LabelWebsite, LabelEmailSupport})
        connect(label, &LinkLabel::clicked, this, [this, label] { OpenLink(label); });
    for (RecordNavigator* navigator : {DBNavigatorFull, DBNavigatorShort}) {
        navigator->SetInsertCommand([this] { AddRecord1Click(); });
        navigator->SetDeleteCommand([this] { DeleteRecord1Click(); });
        // Navigating first writes any pending box text into the current record.
        navigator->SetBeforeCommand([this] { CommitFields(); });
    }
    // Lets eventFilter reject editing keys in the boxes while the tab is read-only.
    for (DataBoundLineEdit* box : fields_) box->installEventFilter(this);
}

// --- binding and the tabs -------------------------------------------------------------------

void TFormManufacturerDatabase::BindFields(engine::Table* table) {
    // Each box binds to the field named in its "field" property. A null table unbinds every box,
    // link and navigator.
    for (DataBoundLineEdit* box : fields_)
        box->Bind(table, box->property("field").toString().toStdString());
    emailInfoLink_->Bind(table, "EmailInfo");
    websiteLink_->Bind(table, "Website");
    emailSupportLink_->Bind(table, "EmailSupport");
    DBNavigatorFull->SetTable(table);
    DBNavigatorShort->SetTable(table);
}

void TFormManufacturerDatabase::ApplyEditable() {
    const bool editable = TabEditable(tab_);
    DataDBGridManufacturer->tableModel()->setReadOnly(!editable);
    DataDBGridManufacturer->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                                           QAbstractItemView::EditKeyPressed |
                                                           QAbstractItemView::AnyKeyPressed
                                                     : QAbstractItemView::NoEditTriggers);
    DBNavigatorFull->setVisible(editable);
    // Read-only tabs show the short navigator. Copy stays enabled because copying from the shipped
    // table is allowed.
    DBNavigatorShort->setVisible(!editable);
    for (DataBoundLineEdit* box : fields_) box->setReadOnly(!editable);
    for (QAction* command : {AddRecord1, DeleteRecord1, DuplicateCurrentRecord1, PasteRecord1})
        command->setEnabled(editable);
}

void TFormManufacturerDatabase::TabControlManufacturerChange(int tab) {
    if (tab < 0 || tab > 2) return;
    // The call is skipped only when both the tab and the data source already match. FormActivate
    // therefore still rebinds after the source has moved elsewhere.
    if (tab == tab_ && &shell().Tables().DataSourceManufacturer() == &TableOfTab(tab)) return;
    CommitFields();
    engine::Table& previous = TableOfTab(tab_);
    PostOrCancel(previous, true);
    // The old table is unbound before the data source, the grid and the boxes move to the new one,
    // in that order.
    BindFields(nullptr);
    tab_ = tab;
    shell().Tables().BindDataSourceManufacturer(TableOfTab(tab_));
    MakeGrid(TableOfTab(tab_));
    BindFields(&TableOfTab(tab_));
    ApplyEditable();
    // This syncs the tab bar when the call did not come from it. The currentChanged signal it
    // emits re-enters this method and stops at the early return above, because tab_ and the data
    // source now match.
    if (TabControlManufacturer->currentIndex() != tab) TabControlManufacturer->setCurrentIndex(tab);
}

// Returns true, after telling the user, when the current tab must not be changed.
bool TFormManufacturerDatabase::Guard() {
    if (TabEditable(tab_)) return false;
    UserDialogs::Current().Information(kGuardMessage);
    return true;
}

void TFormManufacturerDatabase::CommitFields() {
    for (DataBoundLineEdit* box : fields_) box->Commit();
}

// --- record commands ------------------------------------------------------------------------

void TFormManufacturerDatabase::AddRecord1Click() {
    CommitFields();
    if (Guard()) return;
    engine::Table& table = TableOfTab(tab_);
    // A new manufacturer is "-" with the web address "-" until the user names it.
    if (!RunTableCommand(table, [&table] {
            table.Append();
            table.Post();
        }))
        return;
    if (!fields_.isEmpty()) fields_.first()->setFocus(Qt::OtherFocusReason);
}

void TFormManufacturerDatabase::DeleteRecord1Click() {
    CommitFields();
    // Merged or read-only tabs ignore the delete without showing the guard message.
    if (tab_ == 2 || !TabEditable(tab_)) return;
    // Asked as in the fixture window: a manufacturer is not taken away by a slip of the keys.
    DeleteCurrentRecordAsked(TableOfTab(tab_));
}

void TFormManufacturerDatabase::CopyRecord1Click() {
    CommitFields();
    // Nothing is copied from the merged table.
    if (tab_ == 2) return;
    shell().Tables().CopyData().Copy(TableOfTab(tab_));
}

void TFormManufacturerDatabase::PasteRecord1Click() {
    CommitFields();
    if (Guard()) return;
    engine::Table& table = TableOfTab(tab_);
    RunTableCommand(table, [this, &table] { shell().Tables().CopyData().PasteAppend(table); });
}

void TFormManufacturerDatabase::DuplicateCurrentRecord1Click() {
    CommitFields();
    if (tab_ == 2 || Guard()) return;
    // Duplicating is a copy followed by a paste. The paste commits and guards again, then appends
    // the copied record to the same table.
    if (!shell().Tables().CopyData().Copy(TableOfTab(tab_))) return;
    PasteRecord1Click();
}

QList<QAction*> TFormManufacturerDatabase::GridMenuActions() const {
    // An empty list means the grid shows no right-click menu.
    if (!TabEditable(tab_)) return {};
    return {CopyRecord2, PasteRecord2, DeleteRecord2};
}

void TFormManufacturerDatabase::ShowGridMenu(const QPoint& at) {
    ShowGridMenuAt(this, *DataDBGridManufacturer, GridMenuActions(), at);
}

void TFormManufacturerDatabase::OpenLink(const LinkLabel* label) {
    const QString text = label->text().trimmed();
    // A blank label or the placeholder "-" opens nothing.
    if (text.isEmpty() || text == QStringLiteral("-")) return;
    QUrl target;
    if (label == LabelWebsite) {
        // fromUserInput supplies a scheme for bare addresses, so "example.com" opens as an http
        // URL.
        target = QUrl::fromUserInput(text);
    } else {
        target = QUrl(QStringLiteral("mailto:") + text);
    }
    if (target.isValid()) QDesktopServices::openUrl(target);
}

// --- files ----------------------------------------------------------------------------------

void TFormManufacturerDatabase::Save1Click() {
    CommitFields();
    shell().SaveAllDatabase();
}

void TFormManufacturerDatabase::PrintTable(int tab) {
    CommitFields();
    // kDatabaseNames is indexed by tab, so only tabs 0 to 2 are valid, which is what the print
    // actions pass.
    TFormManufacturerDatabasePrint report(shell().SetupData(), TableOfTab(tab),
                                          QString::fromLatin1(kDatabaseNames[tab]));
    report.Preview(this);
}

void TFormManufacturerDatabase::ExportTable(int tab) {
    CommitFields();
    ExportTableWithDialog(shell(), TableOfTab(tab));
}

// --- window life ----------------------------------------------------------------------------

void TFormManufacturerDatabase::LoadSetup() {
    // The data source is set to the merged table before the tab switch.
    shell().Tables().BindDataSourceManufacturer(TableOfTab(2));
    TabControlManufacturerChange(2);
    const auto& remembered = shell().SetupData().DatabaseManufacturerI;
    RestoreColumnWidths(*DataDBGridManufacturer, remembered, kFirstColumnSlot, kColumnCount);
    RestoreWindowGeometry(*this, shell(), remembered);
}

void TFormManufacturerDatabase::FormActivate() {
    // The data source may have been rebound meanwhile (the preferences window).
    TabControlManufacturerChange(TabOfDataSource());
    ApplyEditable();
}

bool TFormManufacturerDatabase::QueryClose(bool mayAsk) {
    (void)mayAsk;
    CommitFields();
    engine::Table& table = TableOfTab(tab_);
    // Closing is never refused. A pending edit on the current table is posted or cancelled first.
    PostOrCancel(table, false);
    return true;
}

void TFormManufacturerDatabase::SaveSetup() {
    auto& remembered = shell().SetupData().DatabaseManufacturerI;
    StoreColumnWidths(*DataDBGridManufacturer, remembered, kFirstColumnSlot, kColumnCount);
    StoreWindowGeometry(*this, remembered);
}

bool TFormManufacturerDatabase::eventFilter(QObject* watched, QEvent* event) {
    const bool onGrid = watched == DataDBGridManufacturer;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // On a read-only tab, an editing key in the grid or any line edit shows the guard message
        // and is swallowed.
        if (!TabEditable(tab_) && (onGrid || qobject_cast<QLineEdit*>(watched) != nullptr) &&
            IsEditingKey(*key)) {
            UserDialogs::Current().Information(kGuardMessage);
            return true;
        }
        // Enter moves to the next cell.
        if (onGrid && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            const QModelIndex at = DataDBGridManufacturer->currentIndex();
            if (at.isValid()) {
                QAbstractItemModel* model = DataDBGridManufacturer->model();
                // Enter moves one column right and wraps to column 0 of the next row, clamped at
                // the last row. With 6 columns, (3,5) becomes (4,0), and on the last row n-1 it
                // becomes (n-1,0).
                int column = at.column() + 1;
                int row = at.row();
                if (column >= model->columnCount()) {
                    column = 0;
                    row = std::min(row + 1, model->rowCount() - 1);
                }
                DataDBGridManufacturer->setCurrentIndex(model->index(row, column));
                return true;
            }
        }
    }
    // All other events go to the base window's filter.
    return ModuleWindow::eventFilter(watched, event);
}

}  // namespace quillux::gui
