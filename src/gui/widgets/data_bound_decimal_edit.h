#pragma once

#include "gui/widgets/decimal_edit.h"
#include "gui/widgets/field_link.h"

namespace quillux::gui {

// A non-negative decimal box bound to a decimal field of the current record: 1 or 2 decimal
// places, trailing zeros trimmed, the box rules of DecimalEdit. What the user types is stored
// in the record when the box loses the focus or Return is pressed; an emptied box stores an
// empty value. The box shows the record's value again after every change of the table,
// except while the user is typing into it.
class DataBoundDecimalEdit : public DecimalEdit {
    Q_OBJECT
public:
    explicit DataBoundDecimalEdit(QWidget* parent = nullptr);

    void Bind(engine::Table* table, const std::string& fieldName) { link_.Bind(table, fieldName); }
    FieldLink& Link() { return link_; }
    // Stores a pending edit now (a command is about to act on the record).
    void Commit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Show();

    FieldLink link_;
    bool dirty_ = false;
};

}  // namespace quillux::gui
