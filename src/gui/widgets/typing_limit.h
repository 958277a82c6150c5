#pragma once

#include <QObject>

class QLineEdit;

namespace quillux::gui {

// Limits what the user can type or paste into a box to `maxLength` characters, as
// QLineEdit::setMaxLength would, without limiting the box's text itself: a value the program
// writes (a derived figure, a remembered value) is never cut. The context menu's paste is left
// to the box's own rules.
class TypingLimit : public QObject {
    Q_OBJECT

public:
    TypingLimit(int maxLength, QLineEdit* box);

    // Attaches a limit to `box`; it lives as long as the box.
    static TypingLimit* Install(QLineEdit* box, int maxLength);
    // The limit attached to `box`, or nullptr.
    static const TypingLimit* Of(const QLineEdit* box);

    int maxLength() const { return maxLength_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Room() const;

    int maxLength_;
    QLineEdit* box_;
};

}  // namespace quillux::gui
