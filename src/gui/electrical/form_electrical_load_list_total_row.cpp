/*
 * Lays a row of bold, right-aligned labels under a table view, one per grid column in field order,
 * each placed over its column. The constructor makes the labels and ties header and scroll-bar
 * signals to Place, which sets every label's geometry from the header's current sections. SetText
 * stores a total and widens a column too narrow for it through Fit. Place widens columns as well,
 * and the placing_ flag stops the resize it causes from running Place again.
 */
#include "gui/electrical/form_electrical_load_list_total_row.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

namespace quillux::gui {

namespace {

// Room each side inside a label: a total whose text is 40 px wide needs 40 + 2*3 + 2 = 48 px of
// column.
constexpr int kTextPadding = 3;

}  // namespace

LoadListTotalRow::LoadListTotalRow(QTableView& grid, QStringList fieldOfColumn, QWidget* parent)
    : QWidget(parent), grid_(grid), fields_(std::move(fieldOfColumn)) {
    setObjectName(QStringLiteral("TotalRow"));
    setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    for (const QString& field : fields_) {
        auto* label = new QLabel(this);
        // A field "Total kVA" gives the label name "TotalRowTotalkVA".
        label->setObjectName(QStringLiteral("TotalRow") + QString(field).remove(QLatin1Char(' ')));
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setContentsMargins(kTextPadding, 0, kTextPadding, 0);
        labels_.push_back(label);
    }
    QHeaderView* header = grid_.horizontalHeader();
    // Any change to the sections' sizes, order or layout, or any horizontal scroll, places every
    // label again.
    connect(header, &QHeaderView::sectionResized, this, [this] { Place(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { Place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { Place(); });
    connect(grid_.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Place(); });
    Place();
}

// One line of the current font plus 8 px, as wide as the grid.
QSize LoadListTotalRow::sizeHint() const { return {grid_.width(), fontMetrics().height() + 8}; }

void LoadListTotalRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Place();
}

QLabel* LoadListTotalRow::Label(const QString& fieldName) const {
    // A field not in the list gives nullptr, so Text returns an empty string and SetText does
    // nothing.
    const int column = static_cast<int>(fields_.indexOf(fieldName));
    return column < 0 ? nullptr : labels_[static_cast<std::size_t>(column)];
}

void LoadListTotalRow::SetText(const QString& fieldName, const QString& text) {
    QLabel* label = Label(fieldName);
    // Unchanged text skips Fit, so no column is resized and nothing is placed again.
    if (label == nullptr || label->text() == text) return;
    label->setText(text);
    Fit(static_cast<int>(fields_.indexOf(fieldName)));
}

QString LoadListTotalRow::Text(const QString& fieldName) const {
    const QLabel* label = Label(fieldName);
    return label == nullptr ? QString() : label->text();
}

void LoadListTotalRow::Clear() {
    // Emptied labels leave their columns at the width they were grown to.
    for (QLabel* label : labels_) label->clear();
}

void LoadListTotalRow::Fit(int column) {
    QLabel* label = labels_[static_cast<std::size_t>(column)];
    const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * kTextPadding + 2;
    QHeaderView* header = grid_.horizontalHeader();
    if (!header->isSectionHidden(column) && header->sectionSize(column) < needed) {
        header->resizeSection(column, needed);
    }
    Place();
}

void LoadListTotalRow::Place() {
    // resizeSection below emits sectionResized, which calls Place again; this flag turns that
    // inner call away, and the outer loop goes on with the new sizes.
    if (placing_) return;
    placing_ = true;
    QHeaderView* header = grid_.horizontalHeader();
    // The grid's cells start after its frame and its (hidden or shown) row header.
    const QPoint origin = grid_.viewport()->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    const int viewportWidth = grid_.viewport()->width();
    for (std::size_t column = 0; column < labels_.size(); ++column) {
        QLabel* label = labels_[column];
        const int logical = static_cast<int>(column);
        if (header->isSectionHidden(logical)) {
            label->hide();
            continue;
        }
        // A column shown again, or narrowed since its total was set, still holds it whole.
        const int needed =
            label->fontMetrics().horizontalAdvance(label->text()) + 2 * kTextPadding + 2;
        if (!label->text().isEmpty() && header->sectionSize(logical) < needed)
            header->resizeSection(logical, needed);
        // Negative when the column's left edge is scrolled out of view to the left.
        const int left = header->sectionViewportPosition(logical);
        const int width = header->sectionSize(logical);
        // A total is shown whole or not at all: a column scrolled partly out of sight shows
        // its total again once it is back in view.
        if (left < 0 || left + width > viewportWidth) {
            label->hide();
            continue;
        }
        label->setGeometry(origin.x() + left, 0, width, height());
        label->show();
    }
    placing_ = false;
}

}  // namespace quillux::gui
