#pragma once

#include <QColor>
#include <QWidget>

namespace quillux::gui {

// The main window's toolbar background: a vertical gradient from `top` to `bottom`, painted
// directly (a style sheet would put every button of the strip through the style sheet engine
// at start and at every paint).
class ToolbarStrip : public QWidget {
    Q_OBJECT
public:
    ToolbarStrip(const QColor& top, const QColor& bottom, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor top_;
    QColor bottom_;
};

}  // namespace quillux::gui
