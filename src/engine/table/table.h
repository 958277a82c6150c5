#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace quillux::engine {

enum class FieldType {
    Text,           // UTF-8, at most FieldDef::size characters (longer text is cut when stored)
    Integer,        // 32-bit signed
    AutoIncrement,  // 32-bit signed, given by the table when a new record is posted empty
    Double,
    Boolean,
    Picture,  // raw bytes (BMP, JPEG ...); only the table file format writes them
};

using Bytes = std::vector<std::uint8_t>;

// A field value; std::monostate is null (empty). Integer and AutoIncrement fields hold
// int32_t, Double double, Boolean bool, Text std::string, Picture Bytes.
using Value = std::variant<std::monostate, std::string, std::int32_t, double, bool, Bytes>;

inline bool IsNull(const Value& value) { return std::holds_alternative<std::monostate>(value); }

// One column of a table. Display and edit formats are Delphi-style patterns ("#.##' W'")
// that the grids apply; the engine only carries them.
struct FieldDef {
    std::string name;  // exactly as stored in files ("Lenght", "Number  of DMX channel")
    FieldType type = FieldType::Text;
    int size = 0;  // Text: maximum length in characters
    // Computed from other fields by the table's calc-fields handler; still stored, read from
    // files and written to them like any other field.
    bool derived = false;
    std::string label;          // column title; empty means the name
    std::string displayFormat;  // empty: plain text of the value
    std::string editFormat;
    // Values outside [minValue, maxValue] are refused by SetValue (decimal and whole fields).
    std::optional<double> minValue;
    std::optional<double> maxValue;
    bool readOnly = false;  // grids do not edit it (derived fields are read-only anyway)
    Value defaultValue;     // given to a new record by Append/Insert; null by default

    const std::string& Label() const { return label.empty() ? name : label; }
};

// Any refused table operation: a value out of range, an edit on an empty table, a post
// without an edit. The message is the text shown to the user.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Identity of a record for the table's lifetime (a bookmark); never reused.
using RecordId = std::uint64_t;

// A record's values. A copy shares them with its original until one of the two changes
// them (copy on write): the merged tables hold thousands of copies of the shipped records
// this way. A reference or span from a non-const accessor is valid until the record is copied.
class Record {
public:
    Record() = default;
    explicit Record(std::size_t fieldCount)
        : values_(std::make_shared<Value[]>(fieldCount)), size_(fieldCount) {}

    RecordId Id() const { return id_; }
    std::size_t Size() const { return size_; }
    const Value& operator[](std::size_t field) const { return values_[field]; }
    Value& operator[](std::size_t field) { return Own()[field]; }
    std::span<Value> Values() { return {Own(), size_}; }
    std::span<const Value> Values() const { return {values_.get(), size_}; }

private:
    friend class Table;
    // The values, no longer shared with any copy.
    Value* Own();
    void Resize(std::size_t size);

    RecordId id_ = 0;
    // One block: the count of the records sharing it, then the values.
    std::shared_ptr<Value[]> values_;
    std::size_t size_ = 0;
    // Where the table holds it: position among all records and among the visible rows (-1
    // when hidden). Kept by the table for its own records only.
    std::size_t index_ = 0;
    int row_ = -1;
};

class Table;

// One record being changed or filled by a bulk operation (Table::ModifyRecords,
// Table::AddRecords). Reads and writes as the table's current-record accessors do: values are
// converted, text is cut to the field's size, a value out of range throws TableError.
class RecordEdit {
public:
    RecordId Id() const { return record_.Id(); }
    const Value& GetValue(int field) const;
    const Value& GetValue(std::string_view name) const;
    std::string AsString(int field) const;
    std::string AsString(std::string_view name) const;
    double AsFloat(int field) const;
    double AsFloat(std::string_view name) const;
    std::int32_t AsInteger(int field) const;
    std::int32_t AsInteger(std::string_view name) const;
    bool AsBoolean(int field) const;
    bool AsBoolean(std::string_view name) const;
    void SetValue(int field, Value value);
    void SetValue(std::string_view name, Value value);
    // False until a value is written: a record left unchanged is not posted again.
    bool Changed() const { return changed_; }

private:
    friend class Table;
    RecordEdit(const Table& table, Record& record) : table_(table), record_(record) {}
    const Table& table_;
    Record& record_;
    bool changed_ = false;
};

enum class EditState { Browse, Edit, Insert };
enum class SortOrder { Ascending, Descending };

// What changed, for views. Row numbers are positions among the visible (filtered, sorted)
// records at the time of the notification, that is after the change.
//
// Views keep their own selection by record: every kind except Reset keeps the identity
// (RecordId) of every record that is still visible, so a view can map its selected rows to
// records before a change and back to rows after it.
enum class ChangeKind {
    // Anything may have changed (records replaced, a file read, the list cleared): reload
    // everything. Sent only when no other kind describes the change.
    Reset,
    RowChanged,    // values of `row` changed in place
    RowInserted,   // a record now sits at `row`
    RowRemoved,    // the record that sat at `row` is gone
    CurrentMoved,  // the shared current record moved (to `row`, -1 when none)
    StateChanged,  // edit state changed (Browse / Edit / Insert)
    // One record moved: it sat at `row` and now sits at `toRow` (both in its own terms, so
    // the rows between shift by one towards `row`); its values may have changed too. A post
    // that changes the sort value of a record sends this.
    RowMoved,
    // Values of the rows `row` to `toRow` (inclusive) changed in place; order, count and
    // filter are unchanged. A bulk edit that moves nothing sends this.
    RowsChanged,
    // The same records are visible, in a new order, with values that may have changed: map
    // rows by RecordId again (Qt's layoutChanged with persistent indexes updated). Sorting,
    // and bulk edits or updates that reorder but add and remove nothing, send this.
    LayoutChanged,
    // Records were added as one block at rows `row` to `toRow` (inclusive); no other row
    // moved. Bulk appends at the end of an unsorted list send this.
    RowsInserted,
};

struct TableChange {
    ChangeKind kind = ChangeKind::Reset;
    int row = -1;
    int toRow = -1;  // RowMoved, RowsChanged, RowsInserted: see above; -1 otherwise
};

// Three-way text comparison for sorting: negative, zero or positive. The default compares
// UTF-8 bytes (case-sensitive); the GUI passes the user's locale collation.
using TextCollation = std::function<int(std::string_view, std::string_view)>;

// An in-memory table: field definitions, records in a current order, an optional sort that
// is kept as records are posted, an optional filter, one shared current record and an edit
// buffer. Every view bound to the table sees the same order, filter and current record.
//
// Rows are indexes 0..RecordCount()-1 into the visible records (those that pass the filter
// when filtering is on), in the current order.
class Table {
public:
    Table(std::string name, std::vector<FieldDef> fields);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<FieldDef>& Fields() const { return fields_; }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    const FieldDef& Field(int field) const { return fields_.at(static_cast<std::size_t>(field)); }
    // Index of the field with that name, letter case ignored; -1 when there is none.
    int FieldIndex(std::string_view name) const;
    // As FieldIndex, but throws TableError naming the field when there is none.
    int RequireField(std::string_view name) const;

    // --- records ---------------------------------------------------------------------
    int RecordCount() const;       // visible records
    int TotalRecordCount() const;  // all records, filter ignored
    bool IsEmpty() const { return RecordCount() == 0; }
    const Record& RecordAt(int row) const;  // visible row
    // Value shown at a visible row: the edit buffer's value for the current row in Edit state.
    const Value& ValueAt(int row, int field) const;
    int RowOfId(RecordId id) const;  // -1 when not visible
    // Every record in the current order, filter ignored.
    std::vector<const Record*> AllRecords() const;

    // --- shared current record ---------------------------------------------------------
    int CurrentRow() const;  // -1 when the table shows no record
    // 1-based position of the current record (Delphi's RecNo); 0 when none.
    int RecNo() const { return CurrentRow() + 1; }
    // Clamped to the visible rows; posts an open edit. Moves by row put the rows in their
    // final order first when posts of an update left records out of it.
    void SetCurrentRow(int row);
    void SetRecNo(int recNo) { SetCurrentRow(recNo - 1); }
    void First() { SetCurrentRow(0); }
    void Last() {
        SettleOrder();
        SetCurrentRow(RecordCount() - 1);
    }
    void Next() {
        SettleOrder();
        SetCurrentRow(CurrentRow() + 1);
    }
    void Prior() {
        SettleOrder();
        SetCurrentRow(CurrentRow() - 1);
    }
    bool IsLast() const { return CurrentRow() >= RecordCount() - 1; }
    std::optional<RecordId> CurrentId() const;
    bool MoveToId(RecordId id);  // false (and no move) when that record is not visible

    // --- reading the current record (the edit buffer while editing) --------------------
    const Value& GetValue(int field) const;
    const Value& GetValue(std::string_view name) const { return GetValue(RequireField(name)); }
    bool IsNullField(std::string_view name) const { return IsNull(GetValue(name)); }
    // Conversions as the original field objects give them: null reads as "", 0, false.
    std::string AsString(int field) const;  // numbers in shortest form, "True"/"False"
    std::string AsString(std::string_view name) const { return AsString(RequireField(name)); }
    double AsFloat(int field) const;
    double AsFloat(std::string_view name) const { return AsFloat(RequireField(name)); }
    std::int32_t AsInteger(int field) const;
    std::int32_t AsInteger(std::string_view name) const { return AsInteger(RequireField(name)); }
    bool AsBoolean(int field) const;
    bool AsBoolean(std::string_view name) const { return AsBoolean(RequireField(name)); }

    // --- editing -----------------------------------------------------------------------
    EditState State() const { return state_; }
    // Append: a new empty record to be added at the end (or at its sorted place) on Post.
    void Append();
    // Insert: as Append, but placed before the current record when the table is unsorted.
    void Insert();
    // Edit: copies the current record into the edit buffer; TableError when there is none.
    void Edit();
    // Writes into the edit buffer (starts Edit first when browsing). Converts between
    // numeric types; text is cut to the field's size; a value outside the field's range
    // throws TableError with the message shown to the user, and the buffer keeps its value.
    void SetValue(int field, Value value);
    void SetValue(std::string_view name, Value value) {
        SetValue(RequireField(name), std::move(value));
    }
    void SetNull(std::string_view name) { SetValue(name, Value{}); }
    // Stores the edit buffer: runs BeforePost, the calc-fields handler, gives an empty
    // auto-increment field its number, places the record, runs AfterPost. The posted
    // record becomes current.
    void Post();
    // As Post, but the posted record stays visible and current even when it fails the filter:
    // a record the user is filling in field by field must not vanish (and the next field start
    // a record of its own) before it is complete. The record is held so until the current
    // record moves to another one or ReleaseHeld() runs; then the filter applies to it again.
    // Posting another record this way releases the one held before.
    void PostHeld();
    // The record PostHeld keeps visible; none when there is none.
    std::optional<RecordId> HeldId() const { return held_; }
    // Lets the filter apply to the held record again (it is hidden when it fails).
    void ReleaseHeld();
    // True while a held record is in view only because it is held (the filter is on and
    // refuses it).
    bool HeldAgainstFilter() const;
    void Cancel();  // drops the edit buffer
    // Deletes the current record; TableError when the table shows none. The record after
    // it (or the new last one) becomes current; AfterDelete runs.
    void Delete();
    void Clear();  // removes every record (the Delphi EmptyTable), no handlers run

    // Appends records in one step, keeping their order among themselves, then sorts once.
    // Used by file reading and merges; runs the calc-fields handler on each record, no
    // BeforePost/AfterPost. Auto-increment values are kept (empty ones are numbered).
    void AppendRecords(std::vector<Record> records);
    // The same, one record at a time (file reading, merges; TableAppend below): each record is
    // checked, derived and numbered while it is still fresh in memory, and whether the order
    // still holds is seen from its neighbour; sorting, the visible rows and the notification
    // follow once, in EndAppend, and only when a record was taken. Between BeginAppend and
    // EndAppend the table is not read and not changed otherwise.
    // `textsFit`: every text is known to be within its field's size already (read by this
    // table's rules, or copied from a table with the same fields), so it is not checked again.
    void BeginAppend(std::size_t expected = 0);
    void AppendRecord(Record record, bool textsFit = false);
    void EndAppend();
    // A new record sized for this table (for AppendRecords).
    Record NewRecord() const { return Record(fields_.size()); }

    // --- bulk operations ------------------------------------------------------------------
    // Both post an open edit first, leave sorting, the visible rows and the notification to
    // one step at the end (as BeginUpdate/EndUpdate do), and run AfterPost once when anything
    // was stored. A TableError (or any exception) from the callback or a handler drops the
    // change of that record and stops; the records done before it stay, the table is put in
    // order, and the exception is thrown again.
    using RecordChange = std::function<void(RecordEdit& record, std::size_t index)>;
    // Changes the records `ids`, visited in the order given (ids the table does not hold are
    // passed over): `change` writes the new values, then BeforePost and the calc-fields
    // handler run as on a post. A record `change` writes nothing to stays as it was. The
    // current record stays current. Returns the number of records changed.
    std::size_t ModifyRecords(const std::vector<RecordId>& ids, const RecordChange& change);
    // Adds `count` new records, each starting with the fields' default values as Append gives
    // them and filled by `fill`, then handled as a posted new record (BeforePost, calc-fields,
    // auto numbers). They go at the end, or at their sorted places. The last one added becomes
    // current. Returns the number of records added.
    std::size_t AddRecords(std::size_t count, const RecordChange& fill);
    // Deletes the records `ids` (ids the table does not hold are passed over) in one step.
    // The current record stays current when it survives, otherwise the record now at its row
    // (or the new last one); AfterDelete runs once. Returns the number deleted.
    std::size_t DeleteRecords(const std::vector<RecordId>& ids);

    // Copies every field of `source` whose name (letter case ignored) this table also has,
    // derived fields included, into the edit buffer. Fields this table lacks are skipped.
    void CopyFieldsByName(const Table& sourceTable, const Record& source);
    // Append + CopyFieldsByName + Post.
    void AppendCopyOf(const Table& sourceTable, const Record& source);

    // --- order ------------------------------------------------------------------------
    // Sorts on one field and keeps that order as records are posted; the current record
    // stays current. Nulls come first in ascending order. Ties keep their previous order.
    void SetSort(int field, SortOrder order = SortOrder::Ascending);
    void SetSort(std::string_view name, SortOrder order = SortOrder::Ascending) {
        SetSort(RequireField(name), order);
    }
    void ClearSort();                             // keeps the present order, stops keeping it
    int SortField() const { return sortField_; }  // -1 when unsorted
    SortOrder GetSortOrder() const { return sortOrder_; }
    void SetCollation(TextCollation collation);

    // --- filter -----------------------------------------------------------------------
    using FilterPredicate = std::function<bool(const Table&, const Record&)>;
    void SetFilter(FilterPredicate predicate);  // applied only while Filtered()
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }
    // Re-applies filter and sort (the filter's inputs may have changed); the current record
    // stays current when it is still visible, otherwise the same row number is kept.
    void Refresh();

    // --- handlers (one each, like the original component's events) --------------------
    using RecordHandler = std::function<void(Table&, Record&)>;
    using TableHandler = std::function<void(Table&)>;
    // Computes the derived fields of a record: runs on every post and every record read.
    void SetCalcFields(RecordHandler handler);
    void RecalculateAll();  // runs the calc-fields handler on every record
    // Runs the calc-fields handler on a record that is not (yet) in the table.
    void Calculate(Record& record) { Calc(record); }
    // Runs on the edit buffer before it is stored; may change it or throw TableError.
    void SetBeforePost(RecordHandler handler);
    void SetAfterPost(TableHandler handler);
    void SetAfterDelete(TableHandler handler);

    // --- change notifications for views -----------------------------------------------
    using Listener = std::function<void(const TableChange&)>;
    using ListenerId = int;
    ListenerId Subscribe(Listener listener);
    void Unsubscribe(ListenerId id);
    // Between BeginUpdate and the matching EndUpdate (nesting allowed) no notification is
    // sent, and a posted record that leaves its sorted place or its filter state stays where
    // it is (new records of a sorted table go at the end): the outermost EndUpdate sorts and
    // rebuilds the visible rows once, then sends the one change that describes everything
    // done meanwhile (RowsChanged when only values changed in place, otherwise Reset), then
    // CurrentMoved.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateDepth_ > 0; }

    // Three-way comparison of two values of `field` with the table's collation.
    int CompareValues(int field, const Value& a, const Value& b) const;

private:
    friend class RecordEdit;
    void Notify(ChangeKind kind, int row, int toRow = -1);
    void RebuildVisible();
    void SortRecords();
    Record* Find(RecordId id) const;  // null when the table does not hold it
    bool Passes(const Record& record) const;
    bool Before(const Record& a, const Record& b) const;  // a sorts strictly before b
    bool InSortedPlace(const Record& record) const;
    // Adds a record at storage position `at`, visible when it passes the filter.
    Record* Place(std::unique_ptr<Record> owned, std::size_t at);
    std::unique_ptr<Record> Unplace(Record* record);
    void ShowRecord(Record* record);  // into the visible rows, at its place
    void HideRecord(Record* record);
    void MoveToSortedPlace(Record* record);
    // Stores new values (swapped in from `source`) into a record of the table, keeping order
    // and visible rows (or leaving that to EndUpdate while updating). True when the record kept
    // its row.
    bool Store(Record* record, Record& source, int* fromRow, int* toRow);
    std::size_t SortedPosition(const Record& record) const;
    void FinishUpdate();
    // Sorts and rebuilds the visible rows now when an update left that for its end.
    void SettleOrder();
    void ReindexFrom(std::size_t index);
    void ReindexRowsFrom(std::size_t row);
    Value CoerceValue(int field, Value value) const;
    void CheckRange(int field, const Value& value) const;
    void Calc(Record& record);
    void NumberAutoFields(Record& record);
    void PostIfEditing();
    void SetCurrentId(std::optional<RecordId> id);

    std::string name_;
    std::vector<FieldDef> fields_;
    std::vector<std::unique_ptr<Record>> records_;  // all records, current order
    std::vector<Record*> visible_;                  // records passing the filter, same order
    std::unordered_map<RecordId, Record*> byId_;
    RecordId nextId_ = 1;
    std::optional<RecordId> current_;
    int currentRow_ = -1;                 // row of current_ among visible_, kept by RebuildVisible
    std::vector<std::int32_t> autoNext_;  // per field: next auto-increment number
    EditState state_ = EditState::Browse;
    bool insertAtEnd_ = true;  // Append (true) or Insert (false) started the edit
    Record buffer_;
    int sortField_ = -1;
    SortOrder sortOrder_ = SortOrder::Ascending;
    TextCollation collation_;
    FilterPredicate filter_;
    bool filtered_ = false;
    RecordHandler calcFields_;
    RecordHandler beforePost_;
    TableHandler afterPost_;
    TableHandler afterDelete_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListener_ = 1;
    int updateDepth_ = 0;
    std::optional<RecordId> held_;  // shown whatever the filter says (PostHeld)
    bool holdNextPost_ = false;
    // What happened while updating: anything to tell, more than values changed in place, the
    // rows whose values changed, and the order or the visible rows left for EndUpdate.
    bool pending_ = false;
    bool pendingStructural_ = false;
    int pendingFirstRow_ = -1;
    int pendingLastRow_ = -1;
    bool pendingSort_ = false;
    bool pendingRebuild_ = false;
    std::size_t appendFrom_ = 0;     // records held when BeginAppend ran
    bool appendOutOfOrder_ = false;  // a record taken since BeginAppend sorts before the last
};

// RAII form of BeginUpdate/EndUpdate.
class TableUpdate {
public:
    explicit TableUpdate(Table& table) : table_(table) { table_.BeginUpdate(); }
    ~TableUpdate() { table_.EndUpdate(); }
    TableUpdate(const TableUpdate&) = delete;
    TableUpdate& operator=(const TableUpdate&) = delete;

private:
    Table& table_;
};

// RAII form of BeginAppend/EndAppend: the records added stay, and are put in order, also when
// an exception ends the adding early.
class TableAppend {
public:
    explicit TableAppend(Table& table, std::size_t expected = 0) : table_(table) {
        table_.BeginAppend(expected);
    }
    ~TableAppend() { table_.EndAppend(); }
    TableAppend(const TableAppend&) = delete;
    TableAppend& operator=(const TableAppend&) = delete;

    void Add(Record record, bool textsFit = false) {
        table_.AppendRecord(std::move(record), textsFit);
    }

private:
    Table& table_;
};

// Text of a value as the field objects give it: numbers in shortest form (FormatFloatValue
// general 15 0 with "."), "True"/"False", null as "".
std::string ValueToText(const Value& value);

}  // namespace quillux::engine
