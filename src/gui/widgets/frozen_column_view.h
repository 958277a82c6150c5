#pragma once

#include <QTableView>

namespace quillux::gui {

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
