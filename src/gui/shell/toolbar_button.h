#pragma once

#include <QToolButton>

namespace quillux::gui {

// A button of the main window's toolbar: its picture on the strip's background inside a thin
// rounded frame, which darkens and lightens the button under the mouse, looks pressed in
// while held down and fades when the button is disabled.
class ToolbarButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToolbarButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillux::gui
