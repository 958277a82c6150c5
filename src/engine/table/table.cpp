/*
 * Reads and writes field values for the in-memory table, keeps each record's value block shared
 * until it is written, and moves the shared current record. A write goes through CoerceValue and
 * then CheckRange before it reaches the edit buffer or a bulk-edited record, so a refused value
 * leaves the stored one unchanged. Reads go through GetValue, which picks the edit buffer or the
 * current visible record, and then through the ValueAs* helpers that turn null, text and numbers
 * into "", 0 or false. Row moves first post any open edit, then set current_ and currentRow_
 * together and release a held record they leave.
 */
#include "engine/table/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/number/format_float_value.h"
#include "engine/table/table_text.h"

namespace quillux::engine {

namespace {

using table_text::CutToCharacters;

// Static, because GetValue returns a reference to it when there is no current row.
const Value kNullValue{};

// Only ASCII letters are lowered, so bytes of multibyte UTF-8 letters still compare
// case-sensitively.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// nearbyint uses the default rounding mode, ties to even: 2.5 gives 2 and 3.5 gives 4.
// Out-of-range values saturate: 3e9 gives INT32_MAX. NaN gives 0.
std::int32_t RoundToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

// Only spaces and tabs are trimmed; newlines count as text and make a number unreadable.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// from_chars refuses a leading '+', so it is dropped first. Trailing text makes the read fail: "12
// W" is refused. An out-of-range value such as "1e999" fails with an error and is refused too.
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

// A whole number is required: "3.0" stops at the '.' and is refused, and "3000000000" is out of
// range and refused.
std::optional<std::int32_t> ReadInt32(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Text, bytes and null all read as 0 here. Callers handle text before calling this.
double NumberOf(const Value& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
    return 0.0;
}

double ValueAsFloat(const Value& value) {
    // Unreadable text reads as 0, not as an error.
    if (const auto* text = std::get_if<std::string>(&value)) return ReadDouble(*text).value_or(0.0);
    return NumberOf(value);
}

// Text must be a whole number: "2.5" reads as 0, while the double 2.5 rounds to 2.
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

// Copy on write. A use count above 1 means another Record shares the block, so the values are
// copied into a fresh block that only this record holds. The other copies keep the old block
// unchanged.
Value* Record::Own() {
    if (values_.use_count() > 1) {
        auto own = std::make_shared<Value[]>(size_);
        std::copy(values_.get(), values_.get() + size_, own.get());
        values_ = std::move(own);
    }
    return values_.get();
}

// Values are moved out when no copy shares the block, and copied otherwise. Growing adds null
// values at the end, and shrinking drops the trailing ones.
void Record::Resize(std::size_t size) {
    if (size == size_) return;
    auto fresh = std::make_shared<Value[]>(size);
    const bool shared = values_.use_count() > 1;
    for (std::size_t i = 0; i < std::min(size, size_); ++i)
        fresh[i] = shared ? values_[i] : std::move(values_[i]);
    values_ = std::move(fresh);
    size_ = size;
}

std::string ValueToText(const Value& value) {
    // The case numbers follow the order of the Value alternatives: 1 text, 2 int32, 3 double, 4
    // bool, 5 bytes. Null, index 0, falls to default and gives "".
    switch (value.index()) {
        case 1:
            return std::get<std::string>(value);
        case 2:
            return std::to_string(std::get<std::int32_t>(value));
        case 3:
            // 15 significant digits in general form, so 0.1 prints as "0.1" and not as its full
            // binary expansion.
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

// A linear scan; the first field whose name matches without regard to case wins.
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

// at() throws std::out_of_range, not TableError, for a row outside the visible ones.
const Record& Table::RecordAt(int row) const { return *visible_.at(static_cast<std::size_t>(row)); }

const Value& Table::ValueAt(int row, int field) const {
    // Only the Edit state shows the buffer at a row. An Insert buffer is not at any row yet.
    if (state_ == EditState::Edit && row == currentRow_)
        return buffer_[static_cast<std::size_t>(field)];
    return RecordAt(row)[static_cast<std::size_t>(field)];
}

int Table::RowOfId(RecordId id) const {
    const Record* record = Find(id);
    // Hidden records keep row_ -1, so a held-but-hidden id gives -1 just as an unknown id does.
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
    // An id that is unknown or hidden resolves to row -1 and leaves no current record.
    currentRow_ = id ? RowOfId(*id) : -1;
    if (currentRow_ < 0) current_.reset();
    // Leaving the held record lets the filter have it.
    if (held_ && current_ && *current_ != *held_) ReleaseHeld();
    // Listeners are told only when the row or the record actually changed.
    if (before != currentRow_ || beforeId != current_)
        Notify(ChangeKind::CurrentMoved, currentRow_);
}

void Table::PostIfEditing() {
    if (state_ != EditState::Browse) Post();
}

void Table::SetCurrentRow(int row) {
    // Settling first makes the row number refer to the final order, not to one left over from an
    // update.
    SettleOrder();
    if (visible_.empty()) {
        SetCurrentId(std::nullopt);
        return;
    }
    row = std::clamp(row, 0, RecordCount() - 1);
    if (row == currentRow_ && state_ == EditState::Browse) return;
    // Posting can hide the edited record or move it to its sorted place. The visible rows can then
    // shrink, so the emptiness check and the clamp run again. For example, with 5 rows, row 9
    // clamps to 4; if the post then hides a record, it clamps to 3.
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
        // Releasing the held record can hide it and shift later rows up, so the row is read back
        // from currentRow_.
        ReleaseHeld();
        row = currentRow_;
    }
    // Walks with Next visit the rows in order: the records ahead are fetched early (records
    // of a sorted table lie anywhere in memory).
    const auto next = static_cast<std::size_t>(row) + 1;
    // __builtin_prefetch is only a hint; it has no effect on results. The record two rows ahead
    // and the values of the next record are fetched.
    if (next + 1 < visible_.size()) __builtin_prefetch(visible_[next + 1]);
    if (next < visible_.size()) __builtin_prefetch(visible_[next]->values_.get());
    Notify(ChangeKind::CurrentMoved, currentRow_);
}

bool Table::MoveToId(RecordId id) {
    // Visibility is checked before posting. The post itself can still hide the record, so the
    // result is taken from currentRow_ afterwards.
    const int row = RowOfId(id);
    if (row < 0) return false;
    PostIfEditing();
    SetCurrentId(id);
    return currentRow_ >= 0;
}

const Value& Table::GetValue(int field) const {
    const auto index = static_cast<std::size_t>(field);
    // A negative field turns into a huge size_t and is refused here as well.
    if (index >= fields_.size()) throw TableError(name_ + ": field index out of range");
    // Both Edit and Insert read the edit buffer.
    if (state_ != EditState::Browse) return buffer_[index];
    if (currentRow_ < 0) return kNullValue;
    // as_const selects the const operator[], so reading never triggers the copy-on-write copy.
    return std::as_const(*visible_[static_cast<std::size_t>(currentRow_)])[index];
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
    // A const read, so the record's shared block is not copied.
    return std::as_const(record_)[index];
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
    // Coercion and the range check both run before the store; if either throws, the record and
    // changed_ stay as they were.
    Value coerced = table_.CoerceValue(field, std::move(value));
    table_.CheckRange(field, coerced);
    record_[static_cast<std::size_t>(field)] = std::move(coerced);
    changed_ = true;
}
void RecordEdit::SetValue(std::string_view name, Value value) {
    SetValue(table_.RequireField(name), std::move(value));
}

Value Table::CoerceValue(int field, Value value) const {
    const FieldDef& def = fields_[static_cast<std::size_t>(field)];
    // Null is stored as null in every field type, bypassing size cuts and conversions.
    if (IsNull(value)) return value;
    switch (def.type) {
        case FieldType::Text: {
            std::string text = std::holds_alternative<std::string>(value)
                                   ? std::get<std::string>(std::move(value))
                                   : ValueToText(value);
            // Text longer than def.size characters is cut to that length.
            CutToCharacters(text, def.size);
            return text;
        }
        case FieldType::Integer:
        case FieldType::AutoIncrement: {
            if (std::holds_alternative<std::int32_t>(value)) return value;
            if (const auto* text = std::get_if<std::string>(&value)) {
                // Blank text stores null rather than 0.
                if (Trimmed(*text).empty()) return Value{};
                const auto number = ReadInt32(*text);
                if (!number) throw TableError("'" + *text + "' is not a valid integer value");
                return *number;
            }
            if (std::holds_alternative<Bytes>(value))
                throw TableError("Invalid value for field '" + def.name + "'");
            // A double 2.6 stores 3, and a bool stores 1 or 0.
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
                // Only "True" and "False" in any letter case are accepted; "1" throws.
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
            // Anything else is stored as the bytes of its text form: the integer 42 becomes the
            // two bytes "42".
            const std::string text = ValueToText(value);
            return Bytes(text.begin(), text.end());
        }
    }
    // Reached only for a FieldType value outside the cases above.
    return value;
}

void Table::CheckRange(int field, const Value& value) const {
    const FieldDef& def = fields_[static_cast<std::size_t>(field)];
    // Fields without bounds, and AutoIncrement, Text, Boolean and Picture fields, are not checked.
    // A missing bound counts as infinite.
    if (IsNull(value) || (!def.minValue && !def.maxValue)) return;
    if (def.type != FieldType::Double && def.type != FieldType::Integer) return;
    const double number = NumberOf(value);
    const double min = def.minValue.value_or(-std::numeric_limits<double>::infinity());
    const double max = def.maxValue.value_or(std::numeric_limits<double>::infinity());
    // With a range of 0.01 to 1, the value 1.5 fails and the message reads "1.5 is not a valid
    // value for field '…'. The allowed range is 0.01 to 1".
    if (number >= min && number <= max) return;
    auto g = [](double v) { return FormatFloatValue(v, FloatFormat::General, 15, 0, "."); };
    throw TableError(g(number) + " is not a valid value for field '" + def.name +
                     "'. The allowed range is " + g(min) + " to " + g(max));
}

int Table::CompareValues(int field, const Value& a, const Value& b) const {
    (void)field;
    const bool aNull = IsNull(a);
    const bool bNull = IsNull(b);
    // Null sorts before any value, and two nulls are equal.
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (const auto* sa = std::get_if<std::string>(&a)) {
        if (const auto* sb = std::get_if<std::string>(&b)) {
            // The collation, when set, decides text order; otherwise UTF-8 bytes are compared, so
            // "B" sorts before "a".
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
    // Mixed types compare as numbers, with text reading as 0.
    const double x = NumberOf(a);
    const double y = NumberOf(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

}  // namespace quillux::engine
