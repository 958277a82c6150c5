#pragma once

#include "gui/widgets/field_link.h"
#include "gui/widgets/integer_edit.h"

namespace quillux::gui {

// A positive integer box bound to a whole-number field of the current record, with the rules
// of IntegerEdit. The typed value is stored when the box loses the focus or Return is
// pressed; an emptied box stores an empty value.
class DataBoundIntegerEdit : public IntegerEdit {
    Q_OBJECT
public:
    explicit DataBoundIntegerEdit(QWidget* parent = nullptr);

    void Bind(engine::Table* table, const std::string& fieldName) { link_.Bind(table, fieldName); }
    FieldLink& Link() { return link_; }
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
