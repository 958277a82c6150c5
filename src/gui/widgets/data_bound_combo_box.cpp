/*
 * Binds an editable drop-down list to one field through a FieldLink. The link's callback refreshes
 * the edit text, typing sets a dirty flag, and choosing an item, Return or leaving the box commits
 * it. The dirty flag keeps a refresh from overwriting typing in progress, and the showing flag
 * keeps a refill of the items from resetting the text.
 */
#include "gui/widgets/data_bound_combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace quillux::gui {

DataBoundComboBox::DataBoundComboBox(QWidget* parent)
    : DropDownComboBox(parent), link_([this] { Show(); }) {
    connect(this, &QComboBox::activated, this, [this](int) {
        // Unbound, choosing an item stores nothing.
        if (link_.Table() == nullptr) return;
        dirty_ = true;
        Commit();
    });
}

void DataBoundComboBox::Bind(engine::Table* table, const std::string& fieldName) {
    // Only a box that is not yet editable is made editable, so binding again does not connect the
    // line edit's signals a second time.
    if (table != nullptr && !isEditable()) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { dirty_ = true; });
        connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { Commit(); });
    }
    link_.Bind(table, fieldName);
    const engine::FieldDef* field = link_.Definition();
    if (field != nullptr && field->size > 0 && lineEdit() != nullptr)
        lineEdit()->setMaxLength(field->size);
}

void DataBoundComboBox::Show() {
    // Unsaved typing in the focused box is never overwritten by a refresh, nor is the text while a
    // refill is under way.
    if (showing_ || (dirty_ && hasFocus())) return;
    dirty_ = false;
    if (!isEditable()) return;
    const engine::Value* value = link_.Current();
    setEditText(value == nullptr ? QString() : QString::fromStdString(engine::ValueToText(*value)));
    if (lineEdit() != nullptr) lineEdit()->setCursorPosition(0);
}

void DataBoundComboBox::Commit() {
    if (!dirty_) return;
    dirty_ = false;
    const QString text = currentText();
    // An emptied box writes an empty value rather than an empty string.
    if (text.isEmpty())
        link_.Write(engine::Value{});
    else
        link_.Write(text.toStdString());
}

void DataBoundComboBox::RefillItems() {
    // Refilling the items must not lose what the box shows.
    showing_ = true;
    const QString text = currentText();
    DropDownComboBox::RefillItems();
    if (isEditable()) setEditText(text);
    showing_ = false;
}

void DataBoundComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // The list's own popup takes the focus while it is open: the edit is not finished then.
    if (!view()->isVisible()) Commit();
}

}  // namespace quillux::gui
