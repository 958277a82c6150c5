/*
 * Emits aboutToShowPopup before the list opens, so listeners can refill it.
 */
#include "gui/photometric/drop_down_combo_box.h"

namespace quillux::gui {

void DropDownComboBox::showPopup() {
    emit aboutToShowPopup();
    QComboBox::showPopup();
}

}  // namespace quillux::gui
