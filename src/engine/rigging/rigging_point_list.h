#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/common/messenger.h"
#include "engine/table/table.h"

namespace quillux::engine {

// What "Get" takes from the calculator for one row: the boxes as numbers (as they show), the
// results as the texts they show, and the three pictures already encoded.
struct RiggingPointValues {
    bool lookingBridle = false;  // taken in bridle-length mode
    double ax = 0, ay = 0, by = 0, legA = 0, legB = 0, ax1 = 0;
    double tm = 0, height1 = 0, stage = 0, weight = 0;
    // Result texts: "N/A" or a number, the angles with "°".
    std::string heightAvailable, bx1, angle, angleA, angleB;
    std::string la, lax, lay, lb, lbx, lby;
    Bytes rigValue;    // the main diagram with its boxes and results
    Bytes rigLoad;     // the load diagram with its results
    Bytes rigDrawing;  // the proportional drawing, JPEG
};

// What "Send" writes back into the calculator.
struct RiggingSentValues {
    bool lookingBridle = false;
    double ax = 0, ay = 0, by = 0, legA = 0, legB = 0, ax1 = 0;
    double tm = 0, height1 = 0, stage = 0, weight = 0;
};

// The number a result text shows; 0 for "N/A" or anything that is not a number.
double NumberShownIn(std::string_view text, std::string_view decimalSeparator = ".");

// The rigging point list: the table `TableRigging`, its modified flag, the report name and
// every command on it. The window asks its questions and opens its dialogs; the list does
// the work and reports table failures through the messenger.
class RiggingPointList {
public:
    static constexpr const char* kTableName = "TableRigging";
    static constexpr const char* kListAlreadyEmptyMessage = "List already empty";
    static constexpr const char* kCannotSaveMessage =
        "Cannot save the Rigging Point List, this file must be already open by another "
        "application";
    static constexpr const char* kUnexpectedErrorMessage =
        "An Unexpected error occured in the Rigging Point list Database ";
    // A row whose "Point" is empty when "Get" fills it is named this.
    static constexpr const char* kNewPointName = "Point: ";

    explicit RiggingPointList(Messenger& messenger);
    ~RiggingPointList();
    RiggingPointList(const RiggingPointList&) = delete;
    RiggingPointList& operator=(const RiggingPointList&) = delete;

    Table& TableRigging() { return *table_; }
    const Table& TableRigging() const { return *table_; }

    // Set by every change of the list's data or current row; cleared by open, save and clear.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    const std::string& ReportName() const { return reportName_; }
    // The report-name box changed. While the user types in it (`userTyping`), the text goes
    // into "ReportName" of the first row (nothing happens on an empty list).
    void SetReportName(std::string text, bool userTyping = false);

    // --- commands ---------------------------------------------------------------------
    // `ButtonGetValueClick`: stores the values into the current row (false on an empty list
    // or a refused post). Numbers in the result texts are read with `decimalSeparator`.
    bool ButtonGetValueClick(const RiggingPointValues& values,
                             std::string_view decimalSeparator = ".");
    // `Rig_AddClick`: a new row at the end holding the values.
    bool Rig_AddClick(const RiggingPointValues& values, std::string_view decimalSeparator = ".");
    // `ButtonSendValueClick`: the current row's values; nothing when the list is empty or the
    // row's "Point" is empty.
    std::optional<RiggingSentValues> ButtonSendValueClick() const;
    // `Rig_ClearLineClick`: "List already empty" on an empty list; otherwise deletes the
    // current row, moves to the first row and gives it the report name when it differs.
    bool Rig_ClearLineClick();
    // Empties the list and the report name; clears the modified flag (the window asks first).
    void ClearList();

    // --- files ------------------------------------------------------------------------
    // Writes the report name into the first row's "ReportName"; the current row stays.
    void PrepareFirstRecordForSave();
    // Writes the whole list, pictures included, in the table file format, replacing the file
    // only once the new one is complete. On failure shows the "Cannot save" error and returns
    // false; the list and the modified flag stay as they were.
    bool SaveListFile(const std::string& path);
    // Writes the list as it stands (rows, current row and report names untouched), pictures
    // included, replacing the file only once the new one is complete; no message. Throws
    // FileWriteError on failure. For saving a copy behind the user's back.
    void WriteListFile(const std::string& path) const;
    // The text SaveListFile would write now, the report name in the first row, pictures
    // included; the list, its current row and its modified flag stay as they are.
    std::string ListFileText() const;
    // Appends the rows of a list file, moves to the first row and takes its report name;
    // clears the modified flag. False when the file did not load whole (its message is shown;
    // the rows before the fault stay).
    bool OpenListFile(const std::string& path);
    // The list in the export format (no pictures); false (and the message) on failure.
    bool ExportListFile(const std::string& path);

private:
    class Abort {};

    void Fail(const std::exception& error);
    bool PostPending();
    bool Store(const RiggingPointValues& values, std::string_view decimalSeparator);

    Messenger& messenger_;
    std::unique_ptr<Table> table_;
    bool modified_ = false;
    std::string reportName_;
};

}  // namespace quillux::engine
