#include "gui/widgets/popup_menus.h"

#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace quillux::gui {

namespace {

// The window a pop-up was opened from: submenus and lists belong to the window of the pop-up
// that opened them.
const QWidget* OpenedFrom(const QWidget* popup) {
    const QWidget* widget = popup;
    while (widget != nullptr && widget->windowType() == Qt::Popup) widget = widget->parentWidget();
    return widget != nullptr ? widget->window() : nullptr;
}

}  // namespace

QMenu* ShowContextMenu(QWidget* owner, const QList<QAction*>& actions, const QPoint& globalPos,
                       const QString& objectName) {
    if (actions.isEmpty()) return nullptr;
    auto* menu = new QMenu(owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!objectName.isEmpty()) menu->setObjectName(objectName);
    menu->addActions(actions);
    menu->popup(globalPos);
    return menu;
}

void ClosePopups(const QWidget* window) {
    // A pop-up that will not close (or one of another window on top) ends the walk; the
    // walk never waits.
    QPointer<QWidget> last;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (popup == last) break;
        if (window != nullptr && OpenedFrom(popup) != window) break;
        last = popup;
        popup->close();
    }
}

}  // namespace quillux::gui
