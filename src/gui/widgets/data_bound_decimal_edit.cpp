#include "gui/widgets/data_bound_decimal_edit.h"

#include <QKeyEvent>

namespace quillux::gui {

DataBoundDecimalEdit::DataBoundDecimalEdit(QWidget* parent)
    : DecimalEdit(Kind::NonNegative, parent), link_([this] { Show(); }) {
    setTrimTrailingZeros(true);
    connect(this, &QLineEdit::textEdited, this, [this] { dirty_ = true; });
}

void DataBoundDecimalEdit::Show() {
    if (dirty_ && hasFocus()) return;
    dirty_ = false;
    const engine::Value* value = link_.Current();
    if (value == nullptr || engine::IsNull(*value)) {
        clearValue();
        return;
    }
    double number = 0;
    if (const auto* d = std::get_if<double>(value)) number = *d;
    if (const auto* i = std::get_if<std::int32_t>(value)) number = *i;
    setValue(number);
}

void DataBoundDecimalEdit::Commit() {
    if (!dirty_) return;
    dirty_ = false;
    if (isEmpty())
        link_.Write(engine::Value{});
    else
        link_.Write(value());
}

void DataBoundDecimalEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Commit();
        selectAll();
    }
    DecimalEdit::keyPressEvent(event);
}

void DataBoundDecimalEdit::focusOutEvent(QFocusEvent* event) {
    DecimalEdit::focusOutEvent(event);
    Commit();
}

}  // namespace quillux::gui
