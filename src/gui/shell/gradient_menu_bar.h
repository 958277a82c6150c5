#pragma once

#include <QColor>
#include <QMenuBar>

namespace quillux::gui {

// The main window's menu bar on a horizontal gradient from `left` to `right` across its whole
// width, behind its entries as behind its empty part.
class GradientMenuBar : public QMenuBar {
    Q_OBJECT
public:
    GradientMenuBar(const QColor& left, const QColor& right, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateGradient();

    QColor left_;
    QColor right_;
};

}  // namespace quillux::gui
