/*
 * A whole-number spin box that drops printable keys once the digits typed would pass typedLength_,
 * and shows the value padded with zeros when asked. Values set from code are neither cut nor
 * checked for length.
 */
#include "gui/dmx/dmx_number_box.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quillux::gui {

DmxNumberBox::DmxNumberBox(int minimum, int maximum, int typedLength, bool padded, QWidget* parent)
    : IntegerSpinBox(parent), typedLength_(typedLength), padded_(padded) {
    setRange(minimum, maximum);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Set after setRange, so the text shows the padded form of the starting value.
    lineEdit()->setText(textFromValue(value()));
}

bool DmxNumberBox::userDriven() const {
    const QWidget* focused = window()->focusWidget();
    return hasFocus() || focused == this || focused == lineEdit();
}

QString DmxNumberBox::textFromValue(int value) const {
    QString text = QString::number(value);
    // For example, 7 with a length of 3 becomes "007"; a longer value is left as it is.
    if (padded_) {
        while (text.size() < typedLength_) text.insert(0, u'0');
    }
    return text;
}

void DmxNumberBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool command =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
        Qt::NoModifier;
    if (!command && !typed.isEmpty() && typed.at(0).isPrint()) {
        const QLineEdit* box = lineEdit();
        // The characters that stay after typing replaces the selection: "12" with "2" selected
        // leaves 1, so one more digit fits within 3.
        const auto kept = box->text().size() - box->selectedText().size();
        // A digit past the typing length is dropped, as a limited box drops it.
        if (kept + typed.size() > typedLength_) {
            event->accept();
            return;
        }
    }
    IntegerSpinBox::keyPressEvent(event);
}

}  // namespace quillux::gui
