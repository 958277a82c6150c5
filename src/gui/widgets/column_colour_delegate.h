#pragma once

#include <QColor>
#include <QStyledItemDelegate>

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

}  // namespace quillux::gui
