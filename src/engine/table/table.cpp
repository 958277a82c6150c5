#include "engine/table/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_set>

#include "engine/number/format_float_value.h"

namespace quillux::engine {

namespace {

const Value kNullValue{};

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Cuts UTF-8 text to at most `characters` code points, never inside a sequence.
void CutToCharacters(std::string& text, int characters) {
    if (characters <= 0 || text.size() <= static_cast<std::size_t>(characters)) return;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            if (count == characters) {
                text.resize(i);
                return;
            }
            ++count;
        }
    }
}

std::int32_t RoundToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<double> ReadDouble(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "nan", "inf" and "infinity" read as numbers but are none: refused like other text.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ReadInt32(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

double NumberOf(const Value& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    return 0.0;
}

double ValueAsFloat(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return ReadDouble(*text).value_or(0.0);
    return NumberOf(value);
}

std::int32_t ValueAsInteger(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* text = std::get_if<std::string>(&value)) return ReadInt32(*text).value_or(0);
    return RoundToInt32(NumberOf(value));
}

bool ValueAsBoolean(const Value& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* text = std::get_if<std::string>(&value))
        return EqualsIgnoringCase(*text, "True");
    return NumberOf(value) != 0.0;
}

}  // namespace

std::string ValueToText(const Value& value) {
    switch (value.index()) {
        case 1:
            return std::get<std::string>(value);
        case 2:
            return std::to_string(std::get<std::int32_t>(value));
        case 3:
            return FormatFloatValue(std::get<double>(value), FloatFormat::General, 15, 0, ".");
        case 4:
            return std::get<bool>(value) ? "True" : "False";
        case 5: {
            const auto& bytes = std::get<Bytes>(value);
            return std::string(bytes.begin(), bytes.end());
        }
        default:
            return {};
    }
}

Table::Table(std::string name, std::vector<FieldDef> fields)
    : name_(std::move(name)), fields_(std::move(fields)), autoNext_(fields_.size(), 1) {}

Table::~Table() = default;

int Table::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (EqualsIgnoringCase(fields_[i].name, name)) return static_cast<int>(i);
    return -1;
}

int Table::RequireField(std::string_view name) const {
    const int index = FieldIndex(name);
    if (index < 0) throw TableError(name_ + ": Field '" + std::string(name) + "' not found");
    return index;
}

int Table::RecordCount() const { return static_cast<int>(visible_.size()); }
int Table::TotalRecordCount() const { return static_cast<int>(records_.size()); }

const Record& Table::RecordAt(int row) const { return *visible_.at(static_cast<std::size_t>(row)); }

const Value& Table::ValueAt(int row, int field) const {
    if (state_ == EditState::Edit && row == currentRow_)
        return buffer_[static_cast<std::size_t>(field)];
    return RecordAt(row)[static_cast<std::size_t>(field)];
}

int Table::RowOfId(RecordId id) const {
    const Record* record = Find(id);
    return record ? record->row_ : -1;
}

Record* Table::Find(RecordId id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

std::vector<const Record*> Table::AllRecords() const {
    std::vector<const Record*> all;
    all.reserve(records_.size());
    for (const auto& record : records_) all.push_back(record.get());
    return all;
}

int Table::CurrentRow() const { return currentRow_; }

std::optional<RecordId> Table::CurrentId() const { return current_; }

void Table::SetCurrentId(std::optional<RecordId> id) {
    const int before = currentRow_;
    const auto beforeId = current_;
    current_ = id;
    currentRow_ = id ? RowOfId(*id) : -1;
    if (currentRow_ < 0) current_.reset();
    // Leaving the held record lets the filter have it.
    if (held_ && current_ && *current_ != *held_) ReleaseHeld();
    if (before != currentRow_ || beforeId != current_)
        Notify(ChangeKind::CurrentMoved, currentRow_);
}

void Table::PostIfEditing() {
    if (state_ != EditState::Browse) Post();
}

void Table::SetCurrentRow(int row) {
    SettleOrder();
    if (visible_.empty()) {
        SetCurrentId(std::nullopt);
        return;
    }
    row = std::clamp(row, 0, RecordCount() - 1);
    if (row == currentRow_ && state_ == EditState::Browse) return;
    PostIfEditing();
    if (visible_.empty()) {
        SetCurrentId(std::nullopt);
        return;
    }
    // The row names the record: no search (First/Next walks stay one step per record).
    row = std::clamp(row, 0, RecordCount() - 1);
    const RecordId id = visible_[static_cast<std::size_t>(row)]->id_;
    if (row == currentRow_ && current_ == id) return;
    current_ = id;
    currentRow_ = row;
    // Leaving the held record lets the filter have it (the rows after it move up).
    if (held_ && *held_ != id) {
        ReleaseHeld();
        row = currentRow_;
    }
    // Walks with Next visit the rows in order: the records ahead are fetched early (records
    // of a sorted table lie anywhere in memory).
    const auto next = static_cast<std::size_t>(row) + 1;
    if (next + 1 < visible_.size()) __builtin_prefetch(visible_[next + 1]);
    if (next < visible_.size()) __builtin_prefetch(visible_[next]->values_.data());
    Notify(ChangeKind::CurrentMoved, currentRow_);
}

bool Table::MoveToId(RecordId id) {
    const int row = RowOfId(id);
    if (row < 0) return false;
    PostIfEditing();
    SetCurrentId(id);
    return currentRow_ >= 0;
}

const Value& Table::GetValue(int field) const {
    const auto index = static_cast<std::size_t>(field);
    if (index >= fields_.size()) throw TableError(name_ + ": field index out of range");
    if (state_ != EditState::Browse) return buffer_[index];
    if (currentRow_ < 0) return kNullValue;
    return visible_[static_cast<std::size_t>(currentRow_)]->values_[index];
}

std::string Table::AsString(int field) const { return ValueToText(GetValue(field)); }

double Table::AsFloat(int field) const { return ValueAsFloat(GetValue(field)); }
std::int32_t Table::AsInteger(int field) const { return ValueAsInteger(GetValue(field)); }
bool Table::AsBoolean(int field) const { return ValueAsBoolean(GetValue(field)); }

// --- RecordEdit ---------------------------------------------------------------------------

const Value& RecordEdit::GetValue(int field) const {
    const auto index = static_cast<std::size_t>(field);
    if (field < 0 || index >= record_.Size())
        throw TableError(table_.Name() + ": field index out of range");
    return record_[index];
}
const Value& RecordEdit::GetValue(std::string_view name) const {
    return GetValue(table_.RequireField(name));
}
std::string RecordEdit::AsString(int field) const { return ValueToText(GetValue(field)); }
std::string RecordEdit::AsString(std::string_view name) const {
    return ValueToText(GetValue(name));
}
double RecordEdit::AsFloat(int field) const { return ValueAsFloat(GetValue(field)); }
double RecordEdit::AsFloat(std::string_view name) const { return ValueAsFloat(GetValue(name)); }
std::int32_t RecordEdit::AsInteger(int field) const { return ValueAsInteger(GetValue(field)); }
std::int32_t RecordEdit::AsInteger(std::string_view name) const {
    return ValueAsInteger(GetValue(name));
}
bool RecordEdit::AsBoolean(int field) const { return ValueAsBoolean(GetValue(field)); }
bool RecordEdit::AsBoolean(std::string_view name) const { return ValueAsBoolean(GetValue(name)); }

void RecordEdit::SetValue(int field, Value value) {
    if (field < 0 || field >= table_.FieldCount())
        throw TableError(table_.Name() + ": field index out of range");
    Value coerced = table_.CoerceValue(field, std::move(value));
    table_.CheckRange(field, coerced);
    record_[static_cast<std::size_t>(field)] = std::move(coerced);
    changed_ = true;
}
void RecordEdit::SetValue(std::string_view name, Value value) {
    SetValue(table_.RequireField(name), std::move(value));
}

void Table::Append() {
    PostIfEditing();
    buffer_ = Record(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i) buffer_.values_[i] = fields_[i].defaultValue;
    state_ = EditState::Insert;
    insertAtEnd_ = true;
    Notify(ChangeKind::StateChanged, currentRow_);
}

void Table::Insert() {
    Append();
    insertAtEnd_ = false;
}

void Table::Edit() {
    if (state_ != EditState::Browse) return;
    if (currentRow_ < 0) throw TableError("Cannot perform this operation on an empty dataset");
    buffer_ = *visible_[static_cast<std::size_t>(currentRow_)];
    state_ = EditState::Edit;
    Notify(ChangeKind::StateChanged, currentRow_);
}

Value Table::CoerceValue(int field, Value value) const {
    const FieldDef& def = fields_[static_cast<std::size_t>(field)];
    if (IsNull(value)) return value;
    switch (def.type) {
        case FieldType::Text: {
            std::string text = std::holds_alternative<std::string>(value)
                                   ? std::get<std::string>(std::move(value))
                                   : ValueToText(value);
            CutToCharacters(text, def.size);
            return text;
        }
        case FieldType::Integer:
        case FieldType::AutoIncrement: {
            if (std::holds_alternative<std::int32_t>(value)) return value;
            if (const auto* text = std::get_if<std::string>(&value)) {
                if (Trimmed(*text).empty()) return Value{};
                const auto number = ReadInt32(*text);
                if (!number) throw TableError("'" + *text + "' is not a valid integer value");
                return *number;
            }
            if (std::holds_alternative<Bytes>(value))
                throw TableError("Invalid value for field '" + def.name + "'");
            return RoundToInt32(NumberOf(value));
        }
        case FieldType::Double: {
            if (const auto* text = std::get_if<std::string>(&value)) {
                if (Trimmed(*text).empty()) return Value{};
                const auto number = ReadDouble(*text);
                if (!number)
                    throw TableError("'" + *text + "' is not a valid floating point value");
                return *number;
            }
            if (std::holds_alternative<Bytes>(value))
                throw TableError("Invalid value for field '" + def.name + "'");
            return NumberOf(value);
        }
        case FieldType::Boolean: {
            if (const auto* text = std::get_if<std::string>(&value)) {
                if (Trimmed(*text).empty()) return Value{};
                if (EqualsIgnoringCase(Trimmed(*text), "True")) return true;
                if (EqualsIgnoringCase(Trimmed(*text), "False")) return false;
                throw TableError("'" + *text + "' is not a valid boolean value for field '" +
                                 def.name + "'");
            }
            if (std::holds_alternative<Bytes>(value))
                throw TableError("Invalid value for field '" + def.name + "'");
            return NumberOf(value) != 0.0;
        }
        case FieldType::Picture: {
            if (std::holds_alternative<Bytes>(value)) return value;
            const std::string text = ValueToText(value);
            return Bytes(text.begin(), text.end());
        }
    }
    return value;
}

void Table::CheckRange(int field, const Value& value) const {
    const FieldDef& def = fields_[static_cast<std::size_t>(field)];
    if (IsNull(value) || (!def.minValue && !def.maxValue)) return;
    if (def.type != FieldType::Double && def.type != FieldType::Integer) return;
    const double number = NumberOf(value);
    const double min = def.minValue.value_or(-std::numeric_limits<double>::infinity());
    const double max = def.maxValue.value_or(std::numeric_limits<double>::infinity());
    if (number >= min && number <= max) return;
    auto g = [](double v) { return FormatFloatValue(v, FloatFormat::General, 15, 0, "."); };
    throw TableError(g(number) + " is not a valid value for field '" + def.name +
                     "'. The allowed range is " + g(min) + " to " + g(max));
}

void Table::SetValue(int field, Value value) {
    if (field < 0 || static_cast<std::size_t>(field) >= fields_.size())
        throw TableError(name_ + ": field index out of range");
    Value coerced = CoerceValue(field, std::move(value));
    CheckRange(field, coerced);
    if (state_ == EditState::Browse) Edit();
    buffer_.values_[static_cast<std::size_t>(field)] = std::move(coerced);
    if (state_ == EditState::Edit && currentRow_ >= 0) Notify(ChangeKind::RowChanged, currentRow_);
}

void Table::Calc(Record& record) {
    if (calcFields_) calcFields_(*this, record);
}

void Table::NumberAutoFields(Record& record) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].type != FieldType::AutoIncrement) continue;
        if (IsNull(record.values_[i])) {
            record.values_[i] = autoNext_[i];
            ++autoNext_[i];
        } else if (const auto* stored = std::get_if<std::int32_t>(&record.values_[i])) {
            if (*stored >= autoNext_[i] && *stored < std::numeric_limits<std::int32_t>::max())
                autoNext_[i] = *stored + 1;
        }
    }
}

bool Table::Passes(const Record& record) const {
    return !(filtered_ && filter_) || (held_ && record.id_ == *held_) || filter_(*this, record);
}

bool Table::Before(const Record& a, const Record& b) const {
    const auto field = static_cast<std::size_t>(sortField_);
    const int c = CompareValues(sortField_, a[field], b[field]);
    return sortOrder_ == SortOrder::Ascending ? c < 0 : c > 0;
}

bool Table::InSortedPlace(const Record& record) const {
    if (sortField_ < 0) return true;
    const std::size_t index = record.index_;
    return !(index > 0 && Before(record, *records_[index - 1])) &&
           !(index + 1 < records_.size() && Before(*records_[index + 1], record));
}

void Table::ReindexFrom(std::size_t index) {
    for (; index < records_.size(); ++index) records_[index]->index_ = index;
}

void Table::ReindexRowsFrom(std::size_t row) {
    for (; row < visible_.size(); ++row) visible_[row]->row_ = static_cast<int>(row);
}

void Table::ShowRecord(Record* record) {
    if (record->row_ >= 0) return;
    // Right after the nearest visible record before it: one step when nothing is hidden.
    std::size_t row = 0;
    for (std::size_t i = record->index_; i-- > 0;) {
        if (records_[i]->row_ >= 0) {
            row = static_cast<std::size_t>(records_[i]->row_) + 1;
            break;
        }
    }
    visible_.insert(visible_.begin() + static_cast<std::ptrdiff_t>(row), record);
    ReindexRowsFrom(row);
}

void Table::HideRecord(Record* record) {
    if (record->row_ < 0) return;
    const auto row = static_cast<std::size_t>(record->row_);
    visible_.erase(visible_.begin() + static_cast<std::ptrdiff_t>(row));
    record->row_ = -1;
    ReindexRowsFrom(row);
}

Record* Table::Place(std::unique_ptr<Record> owned, std::size_t at) {
    Record* record = owned.get();
    record->row_ = -1;
    byId_[record->id_] = record;
    if (at == records_.size()) {
        record->index_ = at;
        records_.push_back(std::move(owned));
    } else {
        records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
        ReindexFrom(at);
    }
    if (Passes(*record)) ShowRecord(record);
    return record;
}

std::unique_ptr<Record> Table::Unplace(Record* record) {
    HideRecord(record);
    const std::size_t index = record->index_;
    auto owned = std::move(records_[index]);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    ReindexFrom(index);
    byId_.erase(record->id_);
    return owned;
}

namespace {

// Moves the element at `from` of a sequence that is in order but for it to its place after
// its equals, found by binary search. Returns the first and last positions that changed.
template <class Items, class Before>
std::pair<std::size_t, std::size_t> MoveIntoOrder(Items& items, std::size_t from, Before before) {
    const auto begin = items.begin();
    const auto item = begin + static_cast<std::ptrdiff_t>(from);
    if (from > 0 && before(*item, *(item - 1))) {
        const auto to = std::upper_bound(
            begin, item, *item,
            [&](const auto& value, const auto& other) { return before(value, other); });
        std::rotate(to, item, item + 1);
        return {static_cast<std::size_t>(to - begin), from};
    }
    if (from + 1 < items.size() && before(*(item + 1), *item)) {
        const auto to = std::upper_bound(
            item + 1, items.end(), *item,
            [&](const auto& value, const auto& other) { return before(value, other); });
        std::rotate(item, item + 1, to);
        return {from, static_cast<std::size_t>(to - begin) - 1};
    }
    return {from, from};
}

}  // namespace

void Table::MoveToSortedPlace(Record* record) {
    const auto before = [this](const auto& a, const auto& b) { return Before(*a, *b); };
    const auto [first, last] = MoveIntoOrder(records_, record->index_, before);
    for (std::size_t i = first; i <= last; ++i) records_[i]->index_ = i;
    if (record->row_ < 0) return;
    const auto [firstRow, lastRow] =
        MoveIntoOrder(visible_, static_cast<std::size_t>(record->row_), before);
    for (std::size_t row = firstRow; row <= lastRow; ++row)
        visible_[row]->row_ = static_cast<int>(row);
}

bool Table::Store(Record* record, std::vector<Value>& values, int* fromRow, int* toRow) {
    *fromRow = record->row_;
    record->values_.swap(values);
    const bool shows = Passes(*record);
    if (Updating()) {
        // Order and visible rows are put right once, at the end of the update.
        if (sortField_ >= 0 && !pendingSort_ && !InSortedPlace(*record)) pendingSort_ = true;
        if (shows != (record->row_ >= 0)) pendingRebuild_ = true;
    } else {
        if (sortField_ >= 0 && !InSortedPlace(*record)) MoveToSortedPlace(record);
        if (shows)
            ShowRecord(record);
        else
            HideRecord(record);
    }
    *toRow = record->row_;
    return *fromRow >= 0 && *fromRow == *toRow;
}

std::size_t Table::SortedPosition(const Record& record) const {
    const auto it = std::upper_bound(
        records_.begin(), records_.end(), &record,
        [this](const Record* a, const std::unique_ptr<Record>& b) { return Before(*a, *b); });
    return static_cast<std::size_t>(it - records_.begin());
}

void Table::Post() {
    if (state_ == EditState::Browse) throw TableError("Dataset not in edit or insert mode");
    if (beforePost_) beforePost_(*this, buffer_);
    Calc(buffer_);
    NumberAutoFields(buffer_);

    const EditState was = state_;
    const int rowBefore = currentRow_;
    int fromRow = -1;
    int toRow = -1;
    Record* record = nullptr;
    if (was == EditState::Edit) {
        record = Find(buffer_.id_);
        if (record == nullptr) throw TableError("Record not found");
        if (holdNextPost_) held_ = record->id_;
        Store(record, buffer_.values_, &fromRow, &toRow);
    } else {
        auto owned = std::make_unique<Record>(std::move(buffer_));
        owned->id_ = nextId_++;
        if (holdNextPost_) held_ = owned->id_;
        std::size_t at = records_.size();
        if (sortField_ >= 0) {
            if (!Updating())
                at = SortedPosition(*owned);
            else if (!records_.empty() && Before(*owned, *records_.back()))
                pendingSort_ = true;  // at the end for now: the update sorts once
        } else if (!insertAtEnd_ && current_) {
            if (const Record* current = Find(*current_)) at = current->index_;
        }
        record = Place(std::move(owned), at);
        toRow = record->row_;
    }
    buffer_ = Record();
    state_ = EditState::Browse;
    current_ = record->id_;
    currentRow_ = record->row_;
    if (currentRow_ < 0) {
        // The posted record does not pass the filter: stay near where we were.
        current_.reset();
        if (!visible_.empty()) {
            currentRow_ = std::clamp(rowBefore, 0, RecordCount() - 1);
            current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
        }
    }
    Notify(ChangeKind::StateChanged, currentRow_);
    if (was == EditState::Edit && fromRow >= 0 && fromRow == toRow)
        Notify(ChangeKind::RowChanged, toRow);
    else if (was == EditState::Edit && fromRow >= 0 && toRow >= 0)
        Notify(ChangeKind::RowMoved, fromRow, toRow);
    else if (was == EditState::Insert && toRow >= 0)
        Notify(ChangeKind::RowInserted, toRow);
    else
        Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, currentRow_);
    if (afterPost_) afterPost_(*this);
}

void Table::PostHeld() {
    if (state_ == EditState::Browse) throw TableError("Dataset not in edit or insert mode");
    if (held_ && (state_ == EditState::Insert || *held_ != buffer_.id_)) ReleaseHeld();
    holdNextPost_ = true;
    try {
        Post();
    } catch (...) {
        holdNextPost_ = false;
        throw;
    }
    holdNextPost_ = false;
}

bool Table::HeldAgainstFilter() const {
    if (!held_ || !filtered_ || !filter_) return false;
    const Record* record = Find(*held_);
    return record != nullptr && !filter_(*this, *record);
}

void Table::ReleaseHeld() {
    if (!held_) return;
    const RecordId id = *held_;
    held_.reset();
    Record* record = Find(id);
    if (record == nullptr || record->row_ < 0 || Passes(*record) || Updating()) {
        if (record != nullptr && Updating() && !Passes(*record)) pendingRebuild_ = true;
        return;
    }
    const int rowBefore = currentRow_;
    const auto currentBefore = current_;
    HideRecord(record);
    if (current_) currentRow_ = RowOfId(*current_);
    if (current_ && *current_ == id) {
        // The held record was current (the view was told to leave it): its neighbour is now.
        current_.reset();
        currentRow_ = -1;
        if (!visible_.empty()) {
            currentRow_ = std::clamp(rowBefore, 0, RecordCount() - 1);
            current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
        }
    }
    Notify(ChangeKind::Reset, -1);
    if (rowBefore != currentRow_ || currentBefore != current_)
        Notify(ChangeKind::CurrentMoved, currentRow_);
}

void Table::Cancel() {
    if (state_ == EditState::Browse) return;
    const bool wasEdit = state_ == EditState::Edit;
    buffer_ = Record();
    state_ = EditState::Browse;
    Notify(ChangeKind::StateChanged, currentRow_);
    if (wasEdit && currentRow_ >= 0) Notify(ChangeKind::RowChanged, currentRow_);
}

void Table::Delete() {
    if (state_ == EditState::Insert) {
        Cancel();
        return;
    }
    if (state_ == EditState::Edit) Cancel();
    if (currentRow_ < 0) throw TableError("Cannot perform this operation on an empty dataset");
    const int row = currentRow_;
    if (Record* record = Find(*current_)) Unplace(record);
    if (held_ && *held_ == *current_) held_.reset();
    current_.reset();
    currentRow_ = -1;
    if (!visible_.empty()) {
        currentRow_ = std::min(row, RecordCount() - 1);
        current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
    }
    Notify(ChangeKind::RowRemoved, row);
    Notify(ChangeKind::CurrentMoved, currentRow_);
    if (afterDelete_) afterDelete_(*this);
}

void Table::Clear() {
    buffer_ = Record();
    state_ = EditState::Browse;
    records_.clear();
    byId_.clear();
    current_.reset();
    held_.reset();
    pendingSort_ = false;
    RebuildVisible();
    Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, -1);
}

void Table::AppendRecords(std::vector<Record> records) {
    if (records.empty()) return;
    records_.reserve(records_.size() + records.size());
    byId_.reserve(records_.size() + records.size());
    for (auto& record : records) {
        auto owned = std::make_unique<Record>(std::move(record));
        owned->values_.resize(fields_.size());
        owned->id_ = nextId_++;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i].type != FieldType::Text) continue;
            if (auto* text = std::get_if<std::string>(&owned->values_[i]))
                CutToCharacters(*text, fields_[i].size);
        }
        Calc(*owned);
        NumberAutoFields(*owned);
        byId_[owned->id_] = owned.get();
        records_.push_back(std::move(owned));
    }
    SortRecords();
    RebuildVisible();
    if (!current_ && !visible_.empty()) {
        current_ = visible_.front()->id_;
        currentRow_ = 0;
    }
    Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, currentRow_);
}

std::size_t Table::ModifyRecords(const std::vector<RecordId>& ids, const RecordChange& change) {
    PostIfEditing();
    std::size_t done = 0;
    std::exception_ptr failure;
    {
        TableUpdate update(*this);
        Record scratch(fields_.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Record* record = Find(ids[i]);
            if (record == nullptr) continue;
            try {
                scratch.id_ = record->id_;
                scratch.values_ = record->values_;
                RecordEdit edit(*this, scratch);
                change(edit, i);
                if (!edit.Changed()) continue;
                if (beforePost_) beforePost_(*this, scratch);
                Calc(scratch);
                NumberAutoFields(scratch);
            } catch (...) {
                failure = std::current_exception();
                break;
            }
            int fromRow = -1;
            int toRow = -1;
            Store(record, scratch.values_, &fromRow, &toRow);
            if (toRow >= 0) Notify(ChangeKind::RowChanged, toRow);
            ++done;
        }
    }
    if (done > 0 && afterPost_) afterPost_(*this);
    if (failure) std::rethrow_exception(failure);
    return done;
}

std::size_t Table::AddRecords(std::size_t count, const RecordChange& fill) {
    PostIfEditing();
    const int rowsBefore = RecordCount();
    // A block at the end of an unsorted, unfiltered table is announced as such.
    const bool block = !Updating() && sortField_ < 0 && !(filtered_ && filter_);
    std::size_t done = 0;
    std::exception_ptr failure;
    ++updateDepth_;
    const bool pendingBefore = pending_;
    records_.reserve(records_.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        auto owned = std::make_unique<Record>(fields_.size());
        for (std::size_t f = 0; f < fields_.size(); ++f)
            owned->values_[f] = fields_[f].defaultValue;
        try {
            RecordEdit edit(*this, *owned);
            fill(edit, i);
            if (beforePost_) beforePost_(*this, *owned);
            Calc(*owned);
            NumberAutoFields(*owned);
        } catch (...) {
            failure = std::current_exception();
            break;
        }
        owned->id_ = nextId_++;
        if (sortField_ >= 0 && !pendingSort_ && !records_.empty() &&
            Before(*owned, *records_.back()))
            pendingSort_ = true;
        const Record* record = Place(std::move(owned), records_.size());
        if (record->row_ >= 0) {
            current_ = record->id_;
            currentRow_ = record->row_;
        }
        ++done;
    }
    --updateDepth_;
    if (done > 0) {
        if (block && !pendingBefore && !pending_ && !pendingSort_ && !pendingRebuild_) {
            Notify(ChangeKind::RowsInserted, rowsBefore, RecordCount() - 1);
            Notify(ChangeKind::CurrentMoved, currentRow_);
        } else {
            pending_ = pendingStructural_ = true;
            if (!Updating()) FinishUpdate();
        }
        if (afterPost_) afterPost_(*this);
    } else if (!Updating()) {
        FinishUpdate();
    }
    if (failure) std::rethrow_exception(failure);
    return done;
}

std::size_t Table::DeleteRecords(const std::vector<RecordId>& ids) {
    if (state_ != EditState::Browse) Cancel();
    std::unordered_set<RecordId> doomed;
    for (const RecordId id : ids)
        if (Find(id) != nullptr) doomed.insert(id);
    if (doomed.empty()) return 0;
    if (held_ && doomed.count(*held_)) held_.reset();
    const int row = currentRow_;
    std::erase_if(records_, [&](const std::unique_ptr<Record>& record) {
        if (doomed.count(record->id_) == 0) return false;
        byId_.erase(record->id_);
        return true;
    });
    RebuildVisible();
    if (!current_ && !visible_.empty()) {
        currentRow_ = std::clamp(row, 0, RecordCount() - 1);
        current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
    }
    Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, currentRow_);
    if (afterDelete_) afterDelete_(*this);
    return doomed.size();
}

void Table::CopyFieldsByName(const Table& sourceTable, const Record& source) {
    if (state_ == EditState::Browse) throw TableError("Dataset not in edit or insert mode");
    for (std::size_t i = 0; i < sourceTable.fields_.size() && i < source.Size(); ++i) {
        const int target = FieldIndex(sourceTable.fields_[i].name);
        if (target < 0) continue;
        buffer_.values_[static_cast<std::size_t>(target)] = CoerceValue(target, source[i]);
    }
}

void Table::AppendCopyOf(const Table& sourceTable, const Record& source) {
    Append();
    try {
        CopyFieldsByName(sourceTable, source);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

int Table::CompareValues(int field, const Value& a, const Value& b) const {
    (void)field;
    const bool aNull = IsNull(a);
    const bool bNull = IsNull(b);
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (const auto* sa = std::get_if<std::string>(&a)) {
        if (const auto* sb = std::get_if<std::string>(&b)) {
            if (collation_) return collation_(*sa, *sb);
            const int c = sa->compare(*sb);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
    }
    if (const auto* ba = std::get_if<Bytes>(&a)) {
        if (const auto* bb = std::get_if<Bytes>(&b)) {
            if (*ba < *bb) return -1;
            return *bb < *ba ? 1 : 0;
        }
    }
    const double x = NumberOf(a);
    const double y = NumberOf(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

void Table::SortRecords() {
    pendingSort_ = false;
    if (sortField_ < 0) return;
    const auto before = [this](const std::unique_ptr<Record>& a, const std::unique_ptr<Record>& b) {
        return Before(*a, *b);
    };
    // Refreshes and merges mostly find the order intact: checking is one pass.
    if (std::is_sorted(records_.begin(), records_.end(), before)) return;
    std::stable_sort(records_.begin(), records_.end(), before);
}

void Table::RebuildVisible() {
    pendingRebuild_ = false;
    visible_.clear();
    visible_.reserve(records_.size());
    const bool filtering = filtered_ && filter_;
    currentRow_ = -1;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        Record* record = records_[i].get();
        record->index_ = i;
        record->row_ = -1;
        if (filtering && !Passes(*record)) continue;
        record->row_ = static_cast<int>(visible_.size());
        if (current_ && record->id_ == *current_) currentRow_ = record->row_;
        visible_.push_back(record);
    }
    if (currentRow_ < 0) current_.reset();
}

void Table::SetSort(int field, SortOrder order) {
    if (field < 0 || static_cast<std::size_t>(field) >= fields_.size())
        throw TableError(name_ + ": field index out of range");
    PostIfEditing();
    sortField_ = field;
    sortOrder_ = order;
    SortRecords();
    const int before = currentRow_;
    RebuildVisible();
    Notify(ChangeKind::Reset, -1);
    if (before != currentRow_) Notify(ChangeKind::CurrentMoved, currentRow_);
}

void Table::ClearSort() {
    // Posts of this update that left their places take them before the order is let go.
    SettleOrder();
    sortField_ = -1;
}

void Table::SetCollation(TextCollation collation) {
    collation_ = std::move(collation);
    if (sortField_ >= 0) SetSort(sortField_, sortOrder_);
}

void Table::SetFilter(FilterPredicate predicate) {
    filter_ = std::move(predicate);
    if (filtered_) Refresh();
}

void Table::SetFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    Refresh();
}

void Table::Refresh() {
    PostIfEditing();
    const int rowBefore = currentRow_;
    SortRecords();
    RebuildVisible();
    if (currentRow_ < 0 && !visible_.empty()) {
        currentRow_ = std::clamp(rowBefore, 0, RecordCount() - 1);
        current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
    }
    Notify(ChangeKind::Reset, -1);
    Notify(ChangeKind::CurrentMoved, currentRow_);
}

void Table::SetCalcFields(RecordHandler handler) { calcFields_ = std::move(handler); }

void Table::RecalculateAll() {
    if (!calcFields_) return;
    for (auto& record : records_) calcFields_(*this, *record);
    Notify(ChangeKind::Reset, -1);
}

void Table::SetBeforePost(RecordHandler handler) { beforePost_ = std::move(handler); }
void Table::SetAfterPost(TableHandler handler) { afterPost_ = std::move(handler); }
void Table::SetAfterDelete(TableHandler handler) { afterDelete_ = std::move(handler); }

Table::ListenerId Table::Subscribe(Listener listener) {
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Table::Unsubscribe(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Table::BeginUpdate() { ++updateDepth_; }

void Table::EndUpdate() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    FinishUpdate();
}

void Table::SettleOrder() {
    if (!pendingSort_ && !pendingRebuild_) return;
    const int rowBefore = currentRow_;
    SortRecords();
    RebuildVisible();
    if (currentRow_ < 0 && !visible_.empty()) {
        currentRow_ = std::clamp(rowBefore, 0, RecordCount() - 1);
        current_ = visible_[static_cast<std::size_t>(currentRow_)]->id_;
    }
    pending_ = pendingStructural_ = true;
}

void Table::FinishUpdate() {
    SettleOrder();
    if (!pending_) return;
    const bool structural = pendingStructural_;
    const int first = pendingFirstRow_;
    const int last = pendingLastRow_;
    pending_ = pendingStructural_ = false;
    pendingFirstRow_ = pendingLastRow_ = -1;
    if (structural)
        Notify(ChangeKind::Reset, -1);
    else if (first >= 0)
        Notify(ChangeKind::RowsChanged, first, last);
    Notify(ChangeKind::CurrentMoved, currentRow_);
}

void Table::Notify(ChangeKind kind, int row, int toRow) {
    if (updateDepth_ > 0) {
        pending_ = true;
        switch (kind) {
            case ChangeKind::CurrentMoved:
            case ChangeKind::StateChanged:
                break;
            case ChangeKind::RowChanged:
            case ChangeKind::RowsChanged: {
                if (row < 0) break;
                const int last = kind == ChangeKind::RowsChanged ? toRow : row;
                pendingFirstRow_ = pendingFirstRow_ < 0 ? row : std::min(pendingFirstRow_, row);
                pendingLastRow_ = std::max(pendingLastRow_, last);
                break;
            }
            default:
                pendingStructural_ = true;
                break;
        }
        return;
    }
    if (listeners_.empty()) return;
    const TableChange change{kind, row, toRow};
    const auto listeners = listeners_;  // a listener may unsubscribe while notified
    for (const auto& [id, listener] : listeners) {
        (void)id;
        listener(change);
    }
}

}  // namespace quillux::engine
