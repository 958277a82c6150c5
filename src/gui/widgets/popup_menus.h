#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace quillux::gui {

// Right-click menus and the pop-ups a window can be closed under.
//
// A right-click menu is opened with ShowContextMenu, never with QMenu::exec on a menu built on
// the handler's stack: exec runs an event loop inside the handler, and a close that arrives
// meanwhile (the window manager's close button, the program ending) would destroy the window,
// and the menu with it, under that handler.

// Opens a menu of `actions` at `globalPos` and returns at once. The menu belongs to `owner`,
// goes when it closes, and goes with `owner` if that is destroyed first. Returns null when
// there is nothing to show.
QMenu* ShowContextMenu(QWidget* owner, const QList<QAction*>& actions, const QPoint& globalPos,
                       const QString& objectName = {});

// Closes the open pop-ups (menus, drop-down lists, the pocket calculator), innermost first:
// those opened from `window` and its children, or every one when `window` is null.
void ClosePopups(const QWidget* window = nullptr);

}  // namespace quillux::gui
