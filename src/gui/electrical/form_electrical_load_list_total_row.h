#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <vector>

class QHeaderView;
class QLabel;
class QTableView;

namespace quillux::gui {

// The total row under the load list grid: one text under each column, following the
// column's width, position and visibility and the grid's horizontal scroll. A column whose
// total is wider than the column grows to show it whole.
class LoadListTotalRow : public QWidget {
    Q_OBJECT
public:
    // `fieldOfColumn` names the field shown in each grid column.
    LoadListTotalRow(QTableView& grid, QStringList fieldOfColumn, QWidget* parent = nullptr);

    void SetText(const QString& fieldName, const QString& text);
    QString Text(const QString& fieldName) const;
    void Clear();
    // The label under one column (named "TotalRow" + field name without spaces).
    QLabel* Label(const QString& fieldName) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();
    void Fit(int column);

    QTableView& grid_;
    QStringList fields_;
    std::vector<QLabel*> labels_;
    bool placing_ = false;
};

}  // namespace quillux::gui
