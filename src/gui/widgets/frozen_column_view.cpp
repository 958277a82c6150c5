/*
 * Overlays the grid with a child view on the same model and selection model that shows column 0
 * alone. It is kept in step through signal connections: changes to the grid's first-column width
 * and row heights, the vertical scroll position in both directions, and the header geometry all
 * feed UpdateGeometry or the matching setter.
 */
#include "gui/widgets/frozen_column_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace quillux::gui {

FrozenColumnView::FrozenColumnView(QTableView& grid) : QTableView(&grid), grid_(grid) {
    setObjectName(grid.objectName() + QStringLiteral("Frozen"));
    setModel(grid.model());
    setSelectionModel(grid.selectionModel());
    setSelectionBehavior(grid.selectionBehavior());
    setSelectionMode(grid.selectionMode());
    setEditTriggers(grid.editTriggers());
    // No focus, so the keyboard stays with the grid.
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(grid.verticalScrollMode());
    setFrameShape(QFrame::NoFrame);
    setItemDelegateForColumn(0, grid.itemDelegateForColumn(0));
    // Both are children of the grid; putting the viewport under this view makes the overlay draw
    // on top of it.
    grid.viewport()->stackUnder(this);
    for (int column = 1; column < model()->columnCount(); ++column) setColumnHidden(column, true);
    setColumnWidth(0, grid.columnWidth(0));
    verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());

    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) {
                if (logical != 0) return;
                setColumnWidth(0, size);
                UpdateGeometry();
            });
    connect(grid.verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { setRowHeight(logical, size); });
    // Scrolling is linked both ways; setValue with an unchanged value emits nothing, so the pair
    // does not loop.
    connect(grid.verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, grid.verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The row numbers widen and narrow with the row count; the column follows them.
    connect(grid.verticalHeader(), &QHeaderView::geometriesChanged, this,
            [this] { UpdateGeometry(); });
    connect(grid.horizontalHeader(), &QHeaderView::geometriesChanged, this,
            [this] { UpdateGeometry(); });
    // A reset may change the columns, so all but the first are hidden again.
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        for (int column = 1; column < model()->columnCount(); ++column)
            setColumnHidden(column, true);
    });
    UpdateGeometry();
    show();
}

void FrozenColumnView::UpdateGeometry() {
    // Placed inside the grid's frame, right of the row numbers when they show, and tall enough for
    // the header plus the viewport but not the horizontal scroll bar below them.
    const int left = grid_.verticalHeader()->isVisible() ? grid_.verticalHeader()->width() : 0;
    setGeometry(grid_.frameWidth() + left, grid_.frameWidth(), grid_.columnWidth(0),
                grid_.viewport()->height() + grid_.horizontalHeader()->height());
    horizontalHeader()->setFixedHeight(grid_.horizontalHeader()->height());
}

}  // namespace quillux::gui
