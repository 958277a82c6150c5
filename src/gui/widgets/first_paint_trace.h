#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace quillux::gui {

// With the test trace on, writes "quillux: <what>" when `window` is painted for the first
// time, that is when it has become visible on the display; the start-up benchmark times a
// program up to this line. Does nothing without the test trace. Lives as long as the window.
class FirstPaintTrace : public QObject {
public:
    static void Install(QWidget* window, const QString& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintTrace(QWidget* window, const QString& what);

    QByteArray what_;
};

}  // namespace quillux::gui
