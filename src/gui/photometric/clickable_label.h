#pragma once

#include <QColor>
#include <QLabel>

namespace quillux::gui {

// A label the user clicks: a letter on the photometric drawing, a fixture value to copy into
// the calculator, a fixture name to sort by. It shows a hand cursor, can turn to a hover
// colour while the mouse is over it, and emits clicked() on a left click released over it.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

    // The text colour at rest and while the mouse is over the label (invalid: unchanged).
    void setColours(const QColor& normal, const QColor& hover);
    bool isHovered() const { return hovered_; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyColour();

    QColor normal_;
    QColor hover_;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace quillux::gui
