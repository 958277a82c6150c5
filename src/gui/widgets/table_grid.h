#pragma once

#include <QTableView>
#include <vector>

#include "engine/table/table.h"
#include "gui/widgets/table_model.h"

namespace quillux::gui {

// A grid bound to one engine table through its own TableModel: the grid's current row is
// the table's shared current record (moving in one grid moves every grid of that table),
// a click on a column title sorts the table on that column (a second click on the same title
// reverses the order), and the title shows the table's sort wherever it was chosen.
//
// The user's selection of rows belongs to the grid and stays on its records whatever the
// table does: posts, inserts and deletes elsewhere, a new sort, a move of the shared current
// record from code. When the current record moves and the selection is nothing but the old
// current row (or nothing), the selection follows it, as a cursor does; a selection of
// several rows is left as it is.
class TableGrid : public QTableView {
    Q_OBJECT

public:
    explicit TableGrid(engine::Table& table, QWidget* parent = nullptr);

    TableModel* tableModel() const { return model_; }
    engine::Table& table() const { return model_->table(); }
    void setTitleSortEnabled(bool enabled) { titleSort_ = enabled; }
    bool titleSortEnabled() const { return titleSort_; }

    // The width a column needs to show its title whole, with room for the sort mark when a
    // click on the title sorts. A column is never narrower than that while it is shown: set
    // narrower (a remembered width, a drag), it is widened again.
    int TitleWidth(int column) const;
    // The width the grid takes to show every shown column whole, with its frame, its row
    // titles and room for a vertical scroll bar.
    int WidthShowingEveryColumn() const;

    // The records of the selected rows, in row order.
    std::vector<engine::RecordId> selectedRecordIds() const;
    // Selects the rows of these records (records not shown are skipped) and nothing else.
    void selectRecordIds(const std::vector<engine::RecordId>& ids);

private:
    void SyncFromTable(int row);
    void OnCurrentChanged(const QModelIndex& current);
    void OnTitleClicked(int section);
    void ShowSortIndicator();
    void KeepTitleWhole(int column, int width);
    void KeepTitlesWhole();

    std::vector<engine::RecordId> keptSelection_;  // across a reset of the model
    TableModel* model_;
    bool titleSort_ = true;
    bool syncing_ = false;
};

}  // namespace quillux::gui
