/*
 * Binds an integer box to one field: the link's callback shows the field's value, typing marks the
 * box dirty, and Return or losing the focus writes a pending edit once.
 */
#include "gui/widgets/data_bound_integer_edit.h"

#include <QKeyEvent>

namespace quillux::gui {

DataBoundIntegerEdit::DataBoundIntegerEdit(QWidget* parent)
    : IntegerEdit(parent), link_([this] { Show(); }) {
    connect(this, &QLineEdit::textEdited, this, [this] { dirty_ = true; });
}

void DataBoundIntegerEdit::Show() {
    // Unsaved typing in the focused box is not overwritten by a refresh.
    if (dirty_ && hasFocus()) return;
    dirty_ = false;
    const engine::Value* value = link_.Current();
    if (value == nullptr || engine::IsNull(*value)) {
        clear();
        return;
    }
    if (const auto* i = std::get_if<std::int32_t>(value)) setValue(*i);
    // A decimal field value is shown truncated toward zero, so 3.9 shows as 3.
    if (const auto* d = std::get_if<double>(value)) setValue(static_cast<int>(*d));
}

void DataBoundIntegerEdit::Commit() {
    if (!dirty_) return;
    dirty_ = false;
    if (text().isEmpty())
        link_.Write(engine::Value{});
    else
        link_.Write(static_cast<std::int32_t>(value()));
}

void DataBoundIntegerEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Commit();
        selectAll();
    }
    IntegerEdit::keyPressEvent(event);
}

void DataBoundIntegerEdit::focusOutEvent(QFocusEvent* event) {
    IntegerEdit::focusOutEvent(event);
    Commit();
}

}  // namespace quillux::gui
