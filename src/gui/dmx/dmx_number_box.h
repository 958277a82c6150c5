#pragma once

#include "gui/widgets/integer_spin_box.h"

namespace quillux::gui {

// A whole-number box of the DMX windows: the user types at most `typedLength` digits, and
// with padding the value is shown with leading zeros to that length ("007"). A value the
// program sets is never cut: 65536 stays whole in a box that takes three typed digits.
class DmxNumberBox : public IntegerSpinBox {
    Q_OBJECT
public:
    DmxNumberBox(int minimum, int maximum, int typedLength, bool padded, QWidget* parent = nullptr);

    int typedLength() const { return typedLength_; }
    // True while the user drives the box: it has the keyboard focus of its window (typing, or
    // its arrows, which take the focus).
    bool userDriven() const;

protected:
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int typedLength_;
    bool padded_;
};

}  // namespace quillux::gui
