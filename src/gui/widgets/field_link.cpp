/*
 * Keeps one control in step with one table field. Bind subscribes a listener that calls show_ on
 * each table change. Write stores values through the table while writing_ keeps that listener
 * quiet, then shows once at the end. The listener captures this, so Unsubscribe runs on every
 * rebind and on destruction.
 */
#include "gui/widgets/field_link.h"

#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

FieldLink::FieldLink(std::function<void()> show) : show_(std::move(show)) {}

FieldLink::~FieldLink() { Unsubscribe(); }

void FieldLink::Unsubscribe() {
    // A listener_ of 0 marks no subscription, so a second call does nothing.
    if (table_ != nullptr && listener_ != 0) table_->Unsubscribe(listener_);
    listener_ = 0;
}

void FieldLink::Bind(engine::Table* table, const std::string& fieldName) {
    Unsubscribe();
    table_ = table;
    // A negative index means no field; Definition, Current and Write then return null or false.
    field_ = table != nullptr ? table->FieldIndex(fieldName) : -1;
    if (table_ != nullptr) {
        listener_ = table_->Subscribe([this](const engine::TableChange&) {
            // Changes made by Write itself are skipped here, because Write calls show_ once after
            // they are all done.
            if (!writing_ && show_) show_();
        });
    }
    if (show_) show_();
}

const engine::FieldDef* FieldLink::Definition() const {
    if (table_ == nullptr || field_ < 0) return nullptr;
    return &table_->Field(field_);
}

const engine::Value* FieldLink::Current() const {
    if (table_ == nullptr || field_ < 0) return nullptr;
    if (table_->State() == engine::EditState::Browse && table_->CurrentRow() < 0) return nullptr;
    return &table_->GetValue(field_);
}

bool FieldLink::Write(engine::Value value) {
    if (table_ == nullptr || field_ < 0) return false;
    bool stored = false;
    writing_ = true;
    try {
        // Browse with no current row means no record is shown, so one is appended to take the
        // value.
        if (table_->State() == engine::EditState::Browse && table_->CurrentRow() < 0)
            table_->Append();
        table_->SetValue(field_, std::move(value));
        // Held visible: the record being filled in stays current even when it does not pass
        // the table's filter yet, so the next field goes into the same record.
        table_->PostHeld();
        stored = true;
    } catch (const engine::TableError& error) {
        // Cancelling drops the edit buffer, so the record keeps its old value.
        if (table_->State() != engine::EditState::Browse) table_->Cancel();
        // Cleared before the message, so table changes reported while it is up still reach show_.
        writing_ = false;
        UserDialogs::Current().Error(error.what());
    }
    writing_ = false;
    if (show_) show_();
    return stored;
}

}  // namespace quillux::gui
