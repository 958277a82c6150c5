// The yardstick of the start-up benchmark: the least a Qt Widgets program does to show a window
// of the main window's size, traced at its first paint exactly as the program's main window is.
#include <QApplication>
#include <QWidget>

#include "gui/widgets/first_paint_trace.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(563, 106);
    quillux::gui::FirstPaintTrace::Install(&window, QStringLiteral("main window shown"));
    window.show();
    return application.exec();
}
