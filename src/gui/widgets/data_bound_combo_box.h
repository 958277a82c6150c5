#pragma once

#include "gui/widgets/drop_down_combo_box.h"
#include "gui/widgets/field_link.h"

namespace quillux::gui {

// An editable drop-down list bound to a text field of the current record: choosing an item or
// typing a text and leaving the box stores it in the record. It says when it is about to drop
// down, so its owner can rebuild the items from the data they come from just before the user
// sees them. Unbound, it is a plain drop-down list with that signal.
class DataBoundComboBox : public DropDownComboBox {
    Q_OBJECT
public:
    explicit DataBoundComboBox(QWidget* parent = nullptr);

    void Bind(engine::Table* table, const std::string& fieldName);
    FieldLink& Link() { return link_; }
    void Commit();

protected:
    void RefillItems() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show();

    FieldLink link_;
    bool dirty_ = false;
    bool showing_ = false;
};

}  // namespace quillux::gui
