#pragma once

#include <QCheckBox>

#include "gui/widgets/field_link.h"

namespace quillux::gui {

// A check box bound to a Boolean field of the current record: checked is true. A click
// stores the new value at once.
class DataBoundCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DataBoundCheckBox(const QString& text, QWidget* parent = nullptr);

    void Bind(engine::Table* table, const std::string& fieldName) { link_.Bind(table, fieldName); }
    FieldLink& Link() { return link_; }

private:
    void Show();

    FieldLink link_;
};

}  // namespace quillux::gui
