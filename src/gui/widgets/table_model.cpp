/*
 * Presents an engine table to Qt views: one column for each chosen field (Picture fields are left
 * out at first) and one row for each record, with each row remembered by record id in rows_. The
 * model subscribes to the table's changes and for each one either announces the single change it
 * can verify against rows_ and the table, or falls back to Resync, which compares ids to find the
 * ranges removed and inserted. While a change is being announced, rows_ and the table disagree, so
 * announcing_ makes data and rowOfRecordId go through record ids instead of taking row numbers as
 * equal. Edits from views pass through setData and WriteValue to the table, and a TableError
 * becomes an error box.
 */
#include "gui/widgets/table_model.h"

#include <algorithm>
#include <unordered_map>

#include "engine/table/display_format.h"
#include "gui/widgets/decimal_separator.h"
#include "gui/widgets/user_dialogs.h"

namespace quillux::gui {

using engine::FieldType;
using engine::Value;

namespace {

// AutoIncrement counts as numeric, so its cells are right-aligned too.
bool IsNumeric(FieldType type) {
    return type == FieldType::Double || type == FieldType::Integer ||
           type == FieldType::AutoIncrement;
}

// Cell text in the program's own number notation: the regional separator becomes ".". The
// table then reads it as it reads any stored text, refusing what is not a finite number.
std::string WithPointSeparator(std::string text, const std::string& separator) {
    // Only the first occurrence is replaced: with "," the text "1,5" becomes "1.5".
    if (separator == "." || separator.empty()) return text;
    const auto at = text.find(separator);
    if (at == std::string::npos) return text;
    // Put together anew: GCC 12 warns wrongly (-Wrestrict) about replace() in place here.
    return text.substr(0, at) + '.' + text.substr(at + separator.size());
}

// Rows the model announces one range at a time; a change needing more becomes one layout
// change, which costs a view no more than a few ranges but keeps every persistent index.
constexpr std::size_t kMostRangesAnnounced = 32;

}  // namespace

TableModel::TableModel(engine::Table& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    for (int field = 0; field < table_.FieldCount(); ++field)
        if (table_.Field(field).type != FieldType::Picture) columns_.push_back(field);
    rows_.reserve(static_cast<std::size_t>(table_.RecordCount()));
    // At construction rows_ lists the ids in table order, so view rows and table rows match.
    for (int row = 0; row < table_.RecordCount(); ++row) rows_.push_back(table_.RecordAt(row).Id());
    listener_ =
        table_.Subscribe([this](const engine::TableChange& change) { OnTableChange(change); });
    // A change of the regional separator matters only while no separator is set on this model;
    // every cell is then repainted.
    connect(&DecimalSeparator::Instance(), &DecimalSeparator::changed, this, [this] {
        if (separator_.isEmpty()) AllDataChanged();
    });
}

// Unsubscribing keeps the table from calling a destroyed model.
TableModel::~TableModel() { table_.Unsubscribe(listener_); }

void TableModel::setColumns(const QStringList& fieldNames) {
    // A reset, since the number of columns changes; unknown names are skipped, order follows the
    // list, and a name given twice gives two columns.
    beginResetModel();
    columns_.clear();
    for (const QString& name : fieldNames) {
        const int field = table_.FieldIndex(name.toStdString());
        if (field >= 0) columns_.push_back(field);
    }
    endResetModel();
}

int TableModel::fieldOfColumn(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return -1;
    return columns_[static_cast<std::size_t>(column)];
}

int TableModel::columnOfField(const QString& fieldName) const {
    // Only fields at index 0 or above are stored in columns_, so a name not found matches no
    // column and gives -1.
    const int field = table_.FieldIndex(fieldName.toStdString());
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == field) return static_cast<int>(i);
    return -1;
}

void TableModel::setColumnTitle(const QString& fieldName, const QString& title) {
    const int field = table_.FieldIndex(fieldName.toStdString());
    if (field < 0) return;
    // Kept by field, so the title survives setColumns and applies whenever the field is shown.
    titles_[field] = title;
    const int column = columnOfField(fieldName);
    if (column >= 0) emit headerDataChanged(Qt::Horizontal, column, column);
}

void TableModel::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

void TableModel::setDecimalSeparator(const QString& separator) {
    // A set separator overrides the regional one; an empty one goes back to following the regional
    // separator.
    separator_ = separator;
    AllDataChanged();
}

QString TableModel::decimalSeparator() const {
    return separator_.isEmpty() ? DecimalSeparator::Current() : separator_;
}

std::string TableModel::SeparatorUtf8() const { return decimalSeparator().toStdString(); }

engine::RecordId TableModel::recordIdOfRow(int row) const {
    // Rows out of range give 0.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    return rows_[static_cast<std::size_t>(row)];
}

int TableModel::rowOfRecordId(engine::RecordId id) const {
    // While a change is announced the view's row comes from rows_, not from the table, since the
    // two differ.
    if (announcing_) {
        const auto at = std::find(rows_.begin(), rows_.end(), id);
        return at == rows_.end() ? -1 : static_cast<int>(at - rows_.begin());
    }
    return table_.RowOfId(id);
}

int TableModel::TableRowOf(int row) const {
    // In step with the table but while a change is announced.
    if (!announcing_) return row < table_.RecordCount() ? row : -1;
    // A row whose record is gone gives a table row below 0, and data returns nothing for it.
    return table_.RowOfId(recordIdOfRow(row));
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = TableRowOf(index.row());
    const int field = fieldOfColumn(index.column());
    if (row < 0 || field < 0) return {};
    const engine::FieldDef& def = table_.Field(field);
    const Value& value = table_.ValueAt(row, field);
    switch (role) {
        case Qt::DisplayRole:
            // A Boolean is shown only by its check box, and a picture not at all.
            if (def.type == FieldType::Boolean || def.type == FieldType::Picture) return {};
            return QString::fromStdString(engine::DisplayText(def, value, SeparatorUtf8()));
        case Qt::EditRole:
            if (def.type == FieldType::Boolean)
                return engine::IsNull(value) ? false : std::get<bool>(value);
            if (def.type == FieldType::Picture) return {};
            return QString::fromStdString(engine::EditText(def, value, SeparatorUtf8()));
        case Qt::CheckStateRole:
            if (def.type != FieldType::Boolean) return {};
            return (!engine::IsNull(value) && std::get<bool>(value)) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (IsNumeric(def.type)) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int field = fieldOfColumn(section);
    if (field < 0) return {};
    // A title set with setColumnTitle wins over the field's own label.
    if (titles_.contains(field)) return titles_.value(field);
    return QString::fromStdString(table_.Field(field).Label());
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int field = fieldOfColumn(index.column());
    if (field < 0) return result;
    const engine::FieldDef& def = table_.Field(field);
    // Example: a Text field on a writable model is editable unless the field is read-only or
    // derived; a Boolean field gets a check box instead of an editor.
    const bool editable = !readOnly_ && !def.readOnly && !def.derived &&
                          def.type != FieldType::AutoIncrement && def.type != FieldType::Picture;
    if (!editable) return result;
    if (def.type == FieldType::Boolean) return result | Qt::ItemIsUserCheckable;
    return result | Qt::ItemIsEditable;
}

bool TableModel::WriteValue(int row, int field, Value value) {
    try {
        // The record must be current before SetValue, which writes to the current record; outside
        // an announcement the view row is the table row.
        table_.SetCurrentRow(row);
        table_.SetValue(field, std::move(value));
        // A record edited in the grid stays in view until the user leaves it, even when the
        // table's filter no longer lets it through.
        table_.PostHeld();
        return true;
    } catch (const engine::TableError& error) {
        // A refused value leaves the record as it was.
        if (table_.State() != engine::EditState::Browse) table_.Cancel();
        UserDialogs::Current().Error(error.what());
        return false;
    }
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The flags check keeps read-only cells and fields from ever being written.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int field = fieldOfColumn(index.column());
    const engine::FieldDef& def = table_.Field(field);
    if (def.type == FieldType::Boolean) {
        if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
        // A check box sends a CheckState; an editor sends a plain bool.
        const bool on = role == Qt::CheckStateRole ? value.value<Qt::CheckState>() == Qt::Checked
                                                   : value.toBool();
        return WriteValue(index.row(), field, on);
    }
    if (role != Qt::EditRole) return false;
    const std::string text = value.toString().toStdString();
    // Leaving an editor unchanged writes nothing: "#.##" shows 0 as an empty text.
    if (text == data(index, Qt::EditRole).toString().toStdString()) return true;
    // Numbers are trimmed of spaces, while text is written as typed, spaces included.
    const std::string trimmed = value.toString().trimmed().toStdString();
    switch (def.type) {
        case FieldType::Text:
            return WriteValue(index.row(), field, text);
        case FieldType::Double:
            return WriteValue(index.row(), field, WithPointSeparator(trimmed, SeparatorUtf8()));
        case FieldType::Integer:
            // The integer goes as text; the table converts it.
            return WriteValue(index.row(), field, trimmed);
        // Any other field type is not written from a cell editor.
        default:
            return false;
    }
}

void TableModel::sort(int column, Qt::SortOrder order) {
    const int field = fieldOfColumn(column);
    if (field < 0) return;
    try {
        // Rows are not reordered here; the table's own change notice moves them.
        table_.SetSort(field, order == Qt::AscendingOrder ? engine::SortOrder::Ascending
                                                          : engine::SortOrder::Descending);
    } catch (const engine::TableError& error) {
        UserDialogs::Current().Error(error.what());
    }
}

void TableModel::OnTableChange(const engine::TableChange& change) {
    // The record count after the change, compared with rows_ to prove the change is just the one
    // announced.
    const auto count = static_cast<std::size_t>(table_.RecordCount());
    const auto idAt = [this](int row) { return table_.RecordAt(row).Id(); };
    switch (change.kind) {
        case engine::ChangeKind::RowChanged:
            // The row must still hold the same record; otherwise the rows are rebuilt.
            if (count == rows_.size() && change.row >= 0 && change.row < rowCount() &&
                rows_[static_cast<std::size_t>(change.row)] == idAt(change.row)) {
                if (columnCount() > 0)
                    emit dataChanged(index(change.row, 0), index(change.row, columnCount() - 1));
            } else {
                Resync();
            }
            return;
        case engine::ChangeKind::RowInserted: {
            const int row = change.row;
            const bool oneMore = count == rows_.size() + 1 && row >= 0 && row < rowCount() + 1;
            if (oneMore &&
                (row == rowCount() || rows_[static_cast<std::size_t>(row)] == idAt(row + 1))) {
                beginInsertRows({}, row, row);
                rows_.insert(rows_.begin() + row, idAt(row));
                endInsertRows();
            } else {
                Resync();
            }
            return;
        }
        case engine::ChangeKind::RowRemoved: {
            const int row = change.row;
            const bool oneLess = count + 1 == rows_.size() && row >= 0 && row < rowCount();
            if (oneLess &&
                (row == rowCount() - 1 || rows_[static_cast<std::size_t>(row) + 1] == idAt(row))) {
                beginRemoveRows({}, row, row);
                rows_.erase(rows_.begin() + row);
                endRemoveRows();
            } else {
                Resync();
            }
            return;
        }
        case engine::ChangeKind::RowsChanged: {
            const int first = change.row;
            const int last = change.toRow;
            // Same count and a range within the rows, so only values changed.
            if (count == rows_.size() && first >= 0 && first <= last && last < rowCount()) {
                if (columnCount() > 0)
                    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
            } else {
                Resync();
            }
            return;
        }
        case engine::ChangeKind::RowsInserted: {
            const int first = change.row;
            const int last = change.toRow;
            const bool block = first >= 0 && first <= last && first <= rowCount() &&
                               count == rows_.size() + static_cast<std::size_t>(last - first + 1);
            if (block &&
                (first == rowCount() || rows_[static_cast<std::size_t>(first)] == idAt(last + 1))) {
                beginInsertRows({}, first, last);
                std::vector<engine::RecordId> added;
                added.reserve(static_cast<std::size_t>(last - first + 1));
                for (int row = first; row <= last; ++row) added.push_back(idAt(row));
                rows_.insert(rows_.begin() + first, added.begin(), added.end());
                endInsertRows();
            } else {
                Resync();
            }
            return;
        }
        case engine::ChangeKind::RowMoved: {
            const int from = change.row;
            const int to = change.toRow;
            if (count != rows_.size() || from < 0 || to < 0 || from >= rowCount() ||
                to >= rowCount() || rows_[static_cast<std::size_t>(from)] != idAt(to)) {
                Resync();
                return;
            }
            if (from != to) {
                std::vector<engine::RecordId> next = rows_;
                const auto at = [&next](int row) { return next.begin() + row; };
                // Example: A, B, C, D moved from 1 to 3 become A, C, D, B.
                if (from < to)
                    std::rotate(at(from), at(from + 1), at(to + 1));
                else
                    std::rotate(at(to), at(from), at(from + 1));
                ChangeLayout(std::move(next));
            }
            // The moved row is repainted even when from equals to, since its values may have
            // changed too.
            if (columnCount() > 0) emit dataChanged(index(to, 0), index(to, columnCount() - 1));
            return;
        }
        case engine::ChangeKind::CurrentMoved:
            // The row is the table's row; each grid syncs to it.
            emit currentRowChanged(change.row);
            return;
        case engine::ChangeKind::StateChanged:
            // An edit state change moves and changes no row.
            return;
        default:
            // A reset, a new order, a filter: whatever happened, find out what moved.
            Resync();
            // After a rebuild the grids re-sync to the table's current record.
            emit currentRowChanged(table_.CurrentRow());
            return;
    }
}

void TableModel::AllDataChanged() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TableModel::Resync() {
    const int count = table_.RecordCount();
    std::vector<engine::RecordId> next;
    next.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) next.push_back(table_.RecordAt(row).Id());
    // Same records in the same order: only values can differ.
    if (next == rows_) {
        AllDataChanged();  // values may have changed (a recalculation, a bulk edit)
        return;
    }

    std::unordered_map<engine::RecordId, int> oldRow;
    oldRow.reserve(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row)
        oldRow.emplace(rows_[row], static_cast<int>(row));
    std::unordered_map<engine::RecordId, int> newRow;
    newRow.reserve(next.size());
    for (std::size_t row = 0; row < next.size(); ++row)
        newRow.emplace(next[row], static_cast<int>(row));

    // Ranges of rows gone (old numbers) and of rows new (new numbers), each [first, last].
    std::vector<std::pair<int, int>> removed;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (newRow.count(rows_[row]) != 0) continue;
        const int r = static_cast<int>(row);
        // Consecutive rows merge: old rows 2, 3 and 5 gone give the ranges 2 to 3 and 5 to 5.
        if (!removed.empty() && removed.back().second == r - 1)
            removed.back().second = r;
        else
            removed.emplace_back(r, r);
    }
    std::vector<std::pair<int, int>> inserted;
    std::vector<engine::RecordId> kept;  // surviving records in their new order
    kept.reserve(std::min(rows_.size(), next.size()));
    for (std::size_t row = 0; row < next.size(); ++row) {
        if (oldRow.count(next[row]) != 0) {
            kept.push_back(next[row]);
            continue;
        }
        const int r = static_cast<int>(row);
        if (!inserted.empty() && inserted.back().second == r - 1)
            inserted.back().second = r;
        else
            inserted.emplace_back(r, r);
    }
    // With more than 32 ranges, one layout change replaces all the announcements.
    if (removed.size() + inserted.size() > kMostRangesAnnounced) {
        ChangeLayout(std::move(next));
        // The values may also have changed along with the order.
        AllDataChanged();
        return;
    }

    // From here rows_ differs from the table until the last insert.
    announcing_ = true;
    // Removed from the last range back, so the old numbers of earlier ranges stay right.
    for (auto range = removed.rbegin(); range != removed.rend(); ++range) {
        beginRemoveRows({}, range->first, range->second);
        rows_.erase(rows_.begin() + range->first, rows_.begin() + range->second + 1);
        endRemoveRows();
    }
    // rows_ now holds the surviving records in their old order; when the new order differs they
    // are moved first, keeping persistent indexes on their records.
    if (kept != rows_) ChangeLayout(kept);
    // Ascending new numbers make each insert land in its place: next X, A, Y, B with kept A, B
    // takes X at 0, giving X, A, B, then Y at 2.
    for (const auto& [first, last] : inserted) {
        beginInsertRows({}, first, last);
        rows_.insert(rows_.begin() + first, next.begin() + first, next.begin() + last + 1);
        endInsertRows();
    }
    announcing_ = false;
    // The surviving rows may hold new values too.
    AllDataChanged();
}

// Moves the rows to `next`, taking every persistent index along with its record; an index
// on a record no longer shown becomes invalid.
void TableModel::ChangeLayout(std::vector<engine::RecordId> next) {
    // Restores the previous value afterwards, since Resync calls this while already announcing.
    const bool wasAnnouncing = std::exchange(announcing_, true);
    const QList<QPersistentModelIndex> none;
    // No parents listed means the whole model; the hint says only rows are reordered.
    emit layoutAboutToBeChanged(none, QAbstractItemModel::VerticalSortHint);
    std::unordered_map<engine::RecordId, int> newRow;
    newRow.reserve(next.size());
    for (std::size_t row = 0; row < next.size(); ++row)
        newRow.emplace(next[row], static_cast<int>(row));
    // The indexes are mapped before rows_ is replaced, because recordIdOfRow reads the old order.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        const auto at = newRow.find(recordIdOfRow(old.row()));
        // The column is kept; a record missing from next gets an invalid index.
        after.push_back(at == newRow.end() ? QModelIndex() : createIndex(at->second, old.column()));
    }
    rows_ = std::move(next);
    changePersistentIndexList(before, after);
    announcing_ = wasAnnouncing;
    emit layoutChanged(none, QAbstractItemModel::VerticalSortHint);
}

}  // namespace quillux::gui
