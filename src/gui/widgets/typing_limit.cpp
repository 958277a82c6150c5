/*
 * Filters the key presses of one line edit. A paste is cut to the room that is left, a printable
 * character past that room is swallowed, and every other key passes to the box unchanged. The
 * filter is a named direct child of the box, which is how Of finds it.
 */
#include "gui/widgets/typing_limit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace quillux::gui {

TypingLimit::TypingLimit(int maxLength, QLineEdit* box)
    : QObject(box), maxLength_(maxLength), box_(box) {
    setObjectName(QStringLiteral("TypingLimit"));
}

TypingLimit* TypingLimit::Install(QLineEdit* box, int maxLength) {
    auto* limit = new TypingLimit(maxLength, box);
    box->installEventFilter(limit);
    return limit;
}

const TypingLimit* TypingLimit::Of(const QLineEdit* box) {
    return box->findChild<const TypingLimit*>(QStringLiteral("TypingLimit"),
                                              Qt::FindDirectChildrenOnly);
}

int TypingLimit::Room() const {
    // The selection counts as free room because typing or pasting replaces it: with a limit of 10,
    // a text of 9 and 3 characters selected, the room is 10 - 6 = 4.
    const int kept = static_cast<int>(box_->text().size() - box_->selectedText().size());
    return std::max(0, maxLength_ - kept);
}

bool TypingLimit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || event->type() != QEvent::KeyPress || box_->isReadOnly()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
        const QString pasted = QApplication::clipboard()->text();
        if (pasted.size() <= Room()) return false;
        box_->insert(pasted.left(Room()));
        return true;
    }
    const QString typed = key->text();
    const bool command =
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
        Qt::NoModifier;
    // Shortcuts and non-printing keys such as arrows or Backspace are never counted against the
    // limit.
    if (command || typed.isEmpty() || !typed.at(0).isPrint()) return false;
    return typed.size() > Room();  // a character past the limit is dropped silently
}

}  // namespace quillux::gui
