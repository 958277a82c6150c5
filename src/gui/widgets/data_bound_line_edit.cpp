/*
 * Binds a text box to one field through a FieldLink: refreshes show the field's value as text
 * unless unsaved typing has the focus, and Return or losing the focus writes the text.
 */
#include "gui/widgets/data_bound_line_edit.h"

#include <QKeyEvent>

namespace quillux::gui {

DataBoundLineEdit::DataBoundLineEdit(QWidget* parent)
    : QLineEdit(parent), link_([this] { Show(); }) {
    connect(this, &QLineEdit::textEdited, this, [this] { dirty_ = true; });
}

void DataBoundLineEdit::Bind(engine::Table* table, const std::string& fieldName) {
    link_.Bind(table, fieldName);
    const engine::FieldDef* field = link_.Definition();
    // Only text fields with a positive size limit the length; other field types take text of any
    // length.
    if (field != nullptr && field->type == engine::FieldType::Text && field->size > 0)
        setMaxLength(field->size);
}

void DataBoundLineEdit::Show() {
    if (dirty_ && hasFocus()) return;
    dirty_ = false;
    const engine::Value* value = link_.Current();
    setText(value == nullptr ? QString() : QString::fromStdString(engine::ValueToText(*value)));
    setCursorPosition(0);
}

void DataBoundLineEdit::Commit() {
    if (!dirty_) return;
    dirty_ = false;
    if (text().isEmpty())
        link_.Write(engine::Value{});
    else
        link_.Write(text().toStdString());
}

void DataBoundLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return writes the text and selects all of it; the key still reaches QLineEdit, and a
        // second Commit then writes nothing because the dirty flag is already cleared.
        Commit();
        selectAll();
    }
    QLineEdit::keyPressEvent(event);
}

void DataBoundLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Commit();
}

}  // namespace quillux::gui
