#include "gui/widgets/data_bound_decimal_edit.h"

#include <QKeyEvent>
#include <cmath>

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
    if (isEmpty()) {
        link_.Write(engine::Value{});
        return;
    }
    // The record takes the value the box shows once it has lost the focus: rounded to the
    // box's places, whether the edit ends with Return or by leaving the box.
    const double scale = std::pow(10.0, decimalPlaces());
    link_.Write(std::round(value() * scale) / scale);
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
