/*
 * Keeps a QTableView, its row selection and the engine table's current record in step through a
 * TableModel the grid creates. Moves made by the table arrive as the model's currentRowChanged and
 * go to SyncFromTable; moves made by the user arrive as currentChanged and go to OnCurrentChanged,
 * which sets the table's current row. The shared syncing_ flag stops each direction from feeding
 * back into the other. Around a model reset the selection is stored as record ids and restored,
 * and header resizes, resets and title changes all pass through KeepTitleWhole.
 */
#include "gui/widgets/table_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <utility>

#include "gui/widgets/sort_mark_style.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

TableGrid::TableGrid(engine::Table& table, QWidget* parent)
    : QTableView(parent), model_(new TableModel(table, this)) {
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TableGrid::OnTitleClicked);
    connect(model_, &TableModel::currentRowChanged, this, &TableGrid::SyncFromTable);
    // The header is the style's parent, so the style is freed with it.
    horizontalHeader()->setStyle(new SortMarkStyle(horizontalHeader()));
    // Only a change of the columns resets the model: keep the selection by record.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { keptSelection_ = selectedRecordIds(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // The exchange also empties keptSelection_, so the ids are not kept until the next reset.
        selectRecordIds(std::exchange(keptSelection_, {}));
        // A reset drops the view's current index; it is set again from the table.
        SyncFromTable(model_->table().CurrentRow());
        ShowSortIndicator();
    });
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] { ShowSortIndicator(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { OnCurrentChanged(current); });
    SyncFromTable(table.CurrentRow());
    ShowSortIndicator();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { KeepTitleWhole(column, width); });
    // Connected after the first modelReset handler, so titles are widened only after the selection
    // and sort mark are back.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { KeepTitlesWhole(); });
    // Titles that change with the unit system ("Total Weight (lbs)").
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] { KeepTitlesWhole(); });
    KeepTitlesWhole();
}

std::vector<engine::RecordId> TableGrid::selectedRecordIds() const {
    std::vector<int> rows;
    // Several ranges can cover the same row; sorting and removing duplicates gives each record
    // once, in row order.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<engine::RecordId> ids;
    ids.reserve(rows.size());
    for (int row : rows) ids.push_back(model_->recordIdOfRow(row));
    return ids;
}

void TableGrid::selectRecordIds(const std::vector<engine::RecordId>& ids) {
    std::vector<int> rows;
    rows.reserve(ids.size());
    for (engine::RecordId id : ids) {
        const int row = model_->rowOfRecordId(id);
        // A record no longer shown gives a row below 0 and is left out.
        if (row >= 0) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    QItemSelection selection;
    // With no columns the range still needs a valid column, so 0 is used.
    const int lastColumn = std::max(0, model_->columnCount() - 1);
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1) ++j;
        selection.select(model_->index(rows[i], 0), model_->index(rows[j], lastColumn));
        i = j + 1;
    }
    // Replaces the whole selection; an empty list clears it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TableGrid::SyncFromTable(int row) {
    // setCurrentIndex below emits currentChanged, which would otherwise send the move straight
    // back to the table.
    if (syncing_) return;
    syncing_ = true;
    // An out-of-range row leaves the view without a current index, but the selection is kept.
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clearCurrentIndex();
    } else if (!currentIndex().isValid() || currentIndex().row() != row) {
        // The current column is kept, so moving records does not jump back to the first column.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex target = model_->index(row, std::max(0, column));
        // The selection follows the current record only when it is that record alone.
        const QItemSelection selection = selectionModel()->selection();
        const int oldRow = currentIndex().isValid() ? currentIndex().row() : -1;
        // Example: the selection is only row 4, the current row, and the table moves to 5, so row
        // 5 becomes the selection; with rows 4 to 6 selected, only the current index moves.
        bool follow = selection.isEmpty() || selectionMode() == SingleSelection;
        if (selection.size() == 1) {
            const QItemSelectionRange& only = selection.first();
            follow = follow || (only.top() == only.bottom() && only.top() == oldRow);
        }
        selectionModel()->setCurrentIndex(
            target, follow ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::NoUpdate);
    }
    syncing_ = false;
}

void TableGrid::OnCurrentChanged(const QModelIndex& current) {
    if (syncing_ || !current.isValid()) return;
    syncing_ = true;
    try {
        table().SetCurrentRow(current.row());
    } catch (const engine::TableError& error) {
        // The record being edited could not be stored: stay on it.
        UserDialogs::Current().Error(error.what());
    }
    syncing_ = false;
    // When the table refused the move or went to another row, the view is brought back to the
    // table's row; syncing_ is cleared first so SyncFromTable runs.
    if (table().CurrentRow() != current.row()) SyncFromTable(table().CurrentRow());
}

void TableGrid::OnTitleClicked(int section) {
    if (!titleSort_) return;
    const int field = model_->fieldOfColumn(section);
    if (field < 0) return;
    Qt::SortOrder order = Qt::AscendingOrder;
    // A second click on an ascending column sorts it descending; any other click, a third one
    // included, sorts ascending.
    if (table().SortField() == field && table().GetSortOrder() == engine::SortOrder::Ascending)
        order = Qt::DescendingOrder;
    model_->sort(section, order);
    ShowSortIndicator();
}

void TableGrid::ShowSortIndicator() {
    const int field = table().SortField();
    int column = -1;
    // When the sort field has no column here, no column matches and the mark is hidden.
    for (int c = 0; c < model_->columnCount(); ++c)
        if (model_->fieldOfColumn(c) == field) column = c;
    if (column < 0) {
        horizontalHeader()->setSortIndicatorShown(false);
        return;
    }
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(
        column, table().GetSortOrder() == engine::SortOrder::Ascending ? Qt::AscendingOrder
                                                                       : Qt::DescendingOrder);
}

int TableGrid::TitleWidth(int column) const {
    const QHeaderView* header = horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Horizontal;
    option.section = column;
    option.text = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // An empty title needs no width, so KeepTitleWhole never widens its column.
    if (option.text.isEmpty()) return 0;
    option.fontMetrics = header->fontMetrics();
    // With a sort mark set, the style's size includes room for it.
    if (titleSort_) option.sortIndicator = QStyleOptionHeader::SortDown;
    const QSize size =
        header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
    if (!titleSort_) return size.width();
    // The style draws the title beside a mark half as wide as the header is high, with a
    // margin on each side of both.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    // The header can still be 0 high before it is shown, so the style's height is taken when
    // larger.
    const int height = std::max(header->height(), size.height());
    // Example: text 80 wide, header 24 high and margin 4 give 80 + 12 + 16 + 4 = 112, unless the
    // style asks for more.
    return std::max(size.width(), option.fontMetrics.horizontalAdvance(option.text) + height / 2 +
                                      4 * margin + 4);
}

int TableGrid::WidthShowingEveryColumn() const {
    // Room for the vertical scroll bar is counted whether or not it is showing.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    if (!verticalHeader()->isHidden()) width += verticalHeader()->sizeHint().width();
    for (int column = 0; column < model_->columnCount(); ++column)
        if (!isColumnHidden(column)) width += columnWidth(column);
    return width;
}

void TableGrid::KeepTitleWhole(int column, int width) {
    // A width of 0 is a column being hidden.
    if (width <= 0 || horizontalHeader()->isHidden() || isColumnHidden(column)) return;
    const int needed = TitleWidth(column);
    // resizeSection emits sectionResized again, but with the needed width, so the second call
    // changes nothing.
    if (width < needed) horizontalHeader()->resizeSection(column, needed);
}

void TableGrid::KeepTitlesWhole() {
    for (int column = 0; column < model_->columnCount(); ++column)
        KeepTitleWhole(column, columnWidth(column));
}

}  // namespace quillux::gui
