/*
 * Lets the owner rebuild the items through RefillItems right before Qt opens the list.
 */
#include "gui/widgets/drop_down_combo_box.h"

namespace quillux::gui {

void DropDownComboBox::showPopup() {
    RefillItems();
    QComboBox::showPopup();
}

void DropDownComboBox::RefillItems() { emit aboutToShowPopup(); }

}  // namespace quillux::gui
