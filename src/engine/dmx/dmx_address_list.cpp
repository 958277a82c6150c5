/*
 * Implements DmxAddressList: the DMX table, its modified flag and the report description, which is
 * kept in the first row's "ReportName". Row edits and bulk deletions go through DmxListOperations
 * on the same table, while this class handles the empty-list cases, the description and the files.
 * A subscription on the table marks the list modified on every change, so methods that must end
 * unmodified reset the flag after their table changes. Saving, exporting and storing the
 * description catch exceptions and report them through the messenger.
 */
#include "engine/dmx/dmx_address_list.h"

#include <filesystem>

#include "engine/common/list_file_text.h"
#include "engine/table/first_record.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"

namespace quillux::engine {

namespace {

// The first-row field that holds the report description.
constexpr const char* kReportName = "ReportName";

}  // namespace

DmxAddressList::DmxAddressList(DmxCurrentEntry& entry, Messenger& messenger)
    : entry_(entry),
      messenger_(messenger),
      table_(MakeTable(TableKind::Dmx, kTableName)),
      operations_(*table_, entry_, &messenger_) {
    // The flag is set by the table itself, so every change made through any path marks the list
    // modified.
    table_->Subscribe([this](const TableChange&) { modified_ = true; });
}

DmxAddressList::~DmxAddressList() = default;

void DmxAddressList::Fail(const std::exception& error) {
    // An open edit is cancelled before the message, so the table is left in browse state.
    if (table_->State() != EditState::Browse) table_->Cancel();
    messenger_.Error(std::string(kUnexpectedErrorMessage) + table_->Name() + error.what());
}

std::string DmxAddressList::FirstRowReportName() const {
    if (table_->IsEmpty()) return {};
    // Reads row 0 by position and turns its value into text.
    return ValueToText(table_->ValueAt(0, table_->RequireField(kReportName)));
}

void DmxAddressList::SetReportDescription(std::string text, bool store) {
    reportDescription_ = std::move(text);
    // Without store, only the kept text changes; the first row gets it at the next
    // StoreReportDescription.
    if (store) StoreReportDescription();
}

void DmxAddressList::StoreReportDescription() {
    try {
        // A pending edit is posted first so its values are not lost when the first row is written.
        if (table_->State() != EditState::Browse) table_->Post();
        // An empty list has no first row, so one is appended that holds only the description.
        if (table_->IsEmpty()) {
            table_->Append();
            table_->SetValue(kReportName, reportDescription_);
            table_->Post();
            return;
        }
        StoreInFirstRecord(*table_, {{table_->RequireField(kReportName), reportDescription_}});
    } catch (const std::exception& error) {
        // Any failure cancels an open edit and shows the unexpected-error message, followed by the
        // table name and the exception text.
        Fail(error);
    }
}

void DmxAddressList::ApplyChanges(const DmxEntryFields& fields) {
    if (table_->IsEmpty()) {
        operations_.Add(fields);
        return;
    }
    operations_.ApplyChanges(fields);
}

bool DmxAddressList::DeleteCurrentRow() {
    // wasEmpty tells a delete that empties the list apart from a delete on a list that was already
    // empty; only the first kind clears the modified flag.
    const bool wasEmpty = table_->IsEmpty();
    const bool empty = operations_.DeleteCurrentRow(reportDescription_);
    if (empty && !wasEmpty) modified_ = false;
    return empty;
}

bool DmxAddressList::DeleteSelected(const std::vector<RecordId>& selected,
                                    const DmxProgress& progress) {
    return operations_.DeleteSelected(selected, reportDescription_, progress);
}

void DmxAddressList::ClearList() {
    if (table_->State() != EditState::Browse) table_->Cancel();
    table_->Clear();
    reportDescription_.clear();
    modified_ = false;
}

bool DmxAddressList::SaveListFile(const std::string& path, const char* cannotSaveMessage) {
    try {
        // An open edit is posted so the file holds it; the description is written only if
        // StoreReportDescription ran first.
        if (table_->State() != EditState::Browse) table_->Post();
        SaveTableToFile(*table_, std::filesystem::path(path), TableFileFormat::Table);
    } catch (const std::exception&) {
        // Any exception, from the post or from the write, shows the given message, and the
        // exception's own text is not shown.
        messenger_.Error(cannotSaveMessage);
        return false;
    }
    return true;
}

std::string DmxAddressList::ListFileText() const {
    // The field's position is looked up once, so the lambda writes the copy of the first row by
    // index.
    const auto reportName = static_cast<std::size_t>(table_->RequireField(kReportName));
    return engine::ListFileText(
        *table_, [this, reportName](Record& first) { first[reportName] = reportDescription_; });
}

bool DmxAddressList::OpenListFile(const std::string& path) {
    if (table_->State() != EditState::Browse) table_->Cancel();
    const bool wasModified = modified_;
    // ListOwnFields lets the reader refuse a file whose header names none of the DMX list's
    // fields.
    const TableReadResult read =
        LoadTableFromFile(*table_, std::filesystem::path(path), ListOwnFields(TableKind::Dmx));
    if (!read.complete) messenger_.Error(read.error);
    table_->First();
    // The first row becomes current and its ReportName the description even after a failed read.
    // For the flag below: a read that stops after 3 records on an unmodified list leaves it
    // modified, while a file refused with 0 records leaves it unmodified.
    reportDescription_ = FirstRowReportName();
    // A file refused or read only in part leaves rows no file holds (those kept from before,
    // those read before the fault): the list stays modified if it was, or becomes so.
    modified_ = !read.complete && (wasModified || read.recordsRead > 0);
    return read.complete;
}

bool DmxAddressList::ExportListFile(const std::string& path) {
    try {
        if (table_->State() != EditState::Browse) table_->Post();
        // The export is the list file itself under another name and extension.
        SaveTableToFile(*table_, std::filesystem::path(path), TableFileFormat::Table);
    } catch (const std::exception& error) {
        // Unlike SaveListFile, the export shows the exception's own text.
        messenger_.Error(error.what());
        return false;
    }
    return true;
}

}  // namespace quillux::engine
