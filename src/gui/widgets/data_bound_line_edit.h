#pragma once

#include <QLineEdit>

#include "gui/widgets/field_link.h"

namespace quillux::gui {

// A text box bound to a text field of the current record, limited to the field's size. The
// text is stored when the box loses the focus or Return is pressed; an emptied box stores an
// empty value.
class DataBoundLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DataBoundLineEdit(QWidget* parent = nullptr);

    void Bind(engine::Table* table, const std::string& fieldName);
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
