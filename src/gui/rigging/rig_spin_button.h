#pragma once

#include <QWidget>

class QToolButton;

namespace quillux::gui {

// The small up/down button beside a rigging box. Each click (and each repeat while held)
// emits stepUp or stepDown; the window decides by how much the box changes.
class RigSpinButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 13;

    explicit RigSpinButton(QWidget* parent = nullptr);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void stepUp();
    void stepDown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace quillux::gui
