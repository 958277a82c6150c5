#pragma once

#include <QLabel>

namespace quillux::gui {

// A text that works as a link: drawn in blue, red while the mouse is over it, and a left
// click says so through `clicked` (the owner decides what the text opens).
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    bool hovered() const { return hovered_; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Colour();

    bool hovered_ = false;
};

}  // namespace quillux::gui
