/*
 * Maps editing keys onto the grid's current cell through its model. Each handled key returns true
 * even when the cell is read-only and nothing changes, so the caller treats the key as consumed.
 */
#include "gui/widgets/grid_cell_commands.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace quillux::gui {

bool RunGridCellCommand(QAbstractItemView& grid, const QKeyEvent& key) {
    const QModelIndex cell = grid.currentIndex();
    QAbstractItemModel* model = grid.model();
    // Select all needs no current cell, so it is checked before the validity test.
    if (key.matches(QKeySequence::SelectAll)) {
        grid.selectAll();
        return true;
    }
    if (model == nullptr || !cell.isValid()) return false;
    const bool editable = (model->flags(cell) & Qt::ItemIsEditable) != 0;
    if (key.matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(cell.data(Qt::DisplayRole).toString());
        return true;
    }
    if (key.matches(QKeySequence::Cut)) {
        QGuiApplication::clipboard()->setText(cell.data(Qt::DisplayRole).toString());
        if (editable) model->setData(cell, QString(), Qt::EditRole);
        return true;
    }
    if (key.matches(QKeySequence::Paste)) {
        if (editable) {
            QString text = QGuiApplication::clipboard()->text();
            // One cell takes one line.
            text = text.section(u'\n', 0, 0).remove(u'\r');
            model->setData(cell, text, Qt::EditRole);
        }
        return true;
    }
    // Only a bare Delete; with modifiers the key is left to the caller.
    if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier) {
        if (editable) model->setData(cell, QString(), Qt::EditRole);
        return true;
    }
    return false;
}

}  // namespace quillux::gui
