#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

namespace quillux::gui {

// Paints the cells of one grid column on a colour of its own.
class ColumnColourDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ColumnColourDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    void setColour(const QColor& colour) { colour_ = colour; }
    QColor colour() const { return colour_; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QColor colour_;
};

// The first column of a grid held in place while the grid scrolls sideways: a view of the
// same model and selection laid over the grid's left edge, showing that column alone and
// scrolling up and down with the grid.
class FrozenColumnView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumnView(QTableView& grid);

    // Follows the grid's column width, header height and scrolling.
    void UpdateGeometry();

private:
    QTableView& grid_;
};

}  // namespace quillux::gui
