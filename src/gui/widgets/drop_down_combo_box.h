#pragma once

#include <QComboBox>

namespace quillux::gui {

// A drop-down list that says when it is about to drop down, so its owner can rebuild the
// items from the data they come from just before the user sees them.
class DropDownComboBox : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override;

signals:
    void aboutToShowPopup();

protected:
    // Runs just before the list drops down; by default it only announces it. A box that has
    // to keep some state of its own across the rebuild wraps this.
    virtual void RefillItems();
};

}  // namespace quillux::gui
