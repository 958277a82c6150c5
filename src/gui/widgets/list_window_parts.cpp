/*
 * Builds the widgets the list windows share and adds each one to the layout it is given. Every
 * widget is created with `parent`, which owns it, and gets a fixed object name. The description
 * box accepts at most 255 characters.
 */
#include "gui/widgets/list_window_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace quillux::gui {

namespace {

constexpr int kButtonSize = 26;
constexpr int kDescriptionMaxLength = 255;

}  // namespace

QToolButton* AddListButton(QWidget* parent, QLayout* bar, const char* name, const QString& hint,
                           int pictureSize) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    // The tooltip doubles as the accessible name, since no text is set on the button.
    button->setAccessibleName(hint);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(pictureSize, pictureSize));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

QLineEdit* AddReportDescription(QWidget* parent, QBoxLayout* row, int stretch) {
    auto* caption = new QLabel(QStringLiteral("Report Description:"), parent);
    caption->setObjectName(QStringLiteral("LabelReportName"));
    row->addWidget(caption);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("EditReportName"));
    edit->setMaxLength(kDescriptionMaxLength);
    edit->setToolTip(QStringLiteral(
        "Enter a short description of the list, it will appear on the printed report"));
    // Ties the caption to the box it names.
    caption->setBuddy(edit);
    row->addWidget(edit, stretch);
    return edit;
}

}  // namespace quillux::gui
