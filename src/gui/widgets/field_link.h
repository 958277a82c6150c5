#pragma once

#include <functional>
#include <string>

#include "engine/table/table.h"

namespace quillux::gui {

// The link of one data-bound control to one field of the current record of a table. The
// control shows the value again after every change of the table (a move, a post anywhere, a
// rebuild) and writes the user's value straight into the record, which is stored at once so
// that every other window showing the table sees it. A link can be moved to another table
// (a database window's tabs) at any time; the table must outlive the link or be unbound first.
class FieldLink {
public:
    // `show` is called whenever the value shown may have changed.
    explicit FieldLink(std::function<void()> show);
    ~FieldLink();
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    // Binds to `fieldName` of `table` (nullptr unbinds) and shows the current value.
    void Bind(engine::Table* table, const std::string& fieldName);
    engine::Table* Table() const { return table_; }
    int Field() const { return field_; }
    const engine::FieldDef* Definition() const;

    // The current record's value (the edit buffer while editing); nullptr when the table shows
    // no record or the link is unbound.
    const engine::Value* Current() const;

    // Stores `value` in the current record and posts it; on an empty table a record is added
    // first. A value the table refuses shows its message, the record keeps its old value and
    // false is returned.
    bool Write(engine::Value value);

private:
    void Unsubscribe();

    std::function<void()> show_;
    engine::Table* table_ = nullptr;
    int field_ = -1;
    engine::Table::ListenerId listener_ = 0;
    bool writing_ = false;
};

}  // namespace quillux::gui
