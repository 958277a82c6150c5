#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/common/messenger.h"
#include "engine/dmx/dmx_current_entry.h"
#include "engine/dmx/dmx_list_operations.h"
#include "engine/table/table.h"

namespace quillux::engine {

// The DMX address list as the window holds it: the table `TableDMX`, the list-modified flag
// `TableModified`, the report description kept in the first row's "ReportName", and the list's
// files and deletions. The row-writing and bulk commands are DmxListOperations over the same
// table and current entry (Operations()).
//
// Files are read and written by path, so a caller other than the window (a recovery copy, a
// command-line tool) can use the same functions.
class DmxAddressList {
public:
    static constexpr const char* kTableName = "TableDMX";
    static constexpr const char* kListAlreadyEmptyMessage = "List already empty";
    static constexpr const char* kCannotSaveMessage =
        "Cannot save the DMX List, this file must be already open by another application";
    static constexpr const char* kUnexpectedErrorMessage =
        "An Unexpected error occured in the DMX address list";

    DmxAddressList(DmxCurrentEntry& entry, Messenger& messenger);
    ~DmxAddressList();
    DmxAddressList(const DmxAddressList&) = delete;
    DmxAddressList& operator=(const DmxAddressList&) = delete;

    Table& TableDMX() { return *table_; }
    const Table& TableDMX() const { return *table_; }
    DmxListOperations& Operations() { return operations_; }
    DmxCurrentEntry& Entry() { return entry_; }

    // `TableModified`: set by every change of the list's data or of its current row; cleared
    // by the first showing, the save dialog closing, opening a file, clearing the list and a
    // single-row delete that empties it.
    bool TableModified() const { return modified_; }
    void SetTableModified(bool modified) { modified_ = modified; }

    const std::string& ReportDescription() const { return reportDescription_; }
    // The description field changed. Typed by the user (`store`), the text goes into the first
    // row's "ReportName"; on an empty list that creates a first row holding only it.
    void SetReportDescription(std::string text, bool store);
    // Writes the description into whichever row is first now (the save does this first); the
    // current row and the selection stay where they are.
    void StoreReportDescription();

    // Apply changes: the current entry over the current row. On an empty list there is no
    // row to change, so the entry becomes the first row (as Add would do it).
    void ApplyChanges(const DmxEntryFields& fields);

    // Deletes the current row ("List already empty" on an empty list); the first row gets the
    // description again. A list emptied this way is no longer modified. True when empty now.
    bool DeleteCurrentRow();
    // Deletes the selected rows; the row that was current stays current when it is kept.
    bool DeleteSelected(const std::vector<RecordId>& selected, const DmxProgress& progress = {});
    // Empties the list and the description; the list is not modified afterwards.
    void ClearList();

    // Writes the whole list in the table file format as it stands (StoreReportDescription
    // first to write the description too). On failure shows `cannotSaveMessage` and returns
    // false.
    bool SaveListFile(const std::string& path, const char* cannotSaveMessage = kCannotSaveMessage);
    // The text the window's save writes now (the description in the first row); the list,
    // its current row and `TableModified` stay as they are.
    std::string ListFileText() const;
    // Appends the rows of a list file, makes the first row current and takes its "ReportName"
    // as the description; the list is not modified afterwards. False when the file did not
    // load whole (its message is shown; the rows read before the fault stay).
    bool OpenListFile(const std::string& path);
    // The comma-separated export: the same table file text; false (and the message) on
    // failure.
    bool ExportListFile(const std::string& path);

    // "ReportName" of the first row, empty on an empty list.
    std::string FirstRowReportName() const;

private:
    void Fail(const std::exception& error);

    DmxCurrentEntry& entry_;
    Messenger& messenger_;
    std::unique_ptr<Table> table_;
    DmxListOperations operations_;
    bool modified_ = false;
    std::string reportDescription_;
};

}  // namespace quillux::engine
