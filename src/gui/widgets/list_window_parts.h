#pragma once

#include <QString>

class QBoxLayout;
class QLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace quillux::gui {

// Pieces the list windows build alike.

// A flat picture button of a list's button bar, added to `bar`; its hint is also its
// accessible name.
QToolButton* AddListButton(QWidget* parent, QLayout* bar, const char* name, const QString& hint,
                           int pictureSize);

// The "Report Description:" caption and the box for the description printed on the list's
// report, added to `row`; the box takes `stretch` of the row's spare width.
QLineEdit* AddReportDescription(QWidget* parent, QBoxLayout* row, int stretch);

}  // namespace quillux::gui
