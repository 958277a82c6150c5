/*
 * The link's callback shows the field's value, and each click writes the new checked state through
 * the link at once.
 */
#include "gui/widgets/data_bound_check_box.h"

namespace quillux::gui {

DataBoundCheckBox::DataBoundCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), link_([this] { Show(); }) {
    connect(this, &QCheckBox::clicked, this, [this](bool checked) { link_.Write(checked); });
}

void DataBoundCheckBox::Show() {
    const engine::Value* value = link_.Current();
    // Anything but a true Boolean, an empty value or a missing record included, shows unchecked.
    const auto* on = value != nullptr ? std::get_if<bool>(value) : nullptr;
    setChecked(on != nullptr && *on);
}

}  // namespace quillux::gui
