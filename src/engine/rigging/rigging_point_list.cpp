/*
 * Keeps the rigging point list: a table of stored evaluations, a report name held in its first
 * record, and a modified flag that table changes set. The button handlers copy an evaluation into
 * the current or a new row, or read a row back for sending. The file handlers save, open and
 * export the table. An editing failure goes through Fail, which cancels the pending edit, shows
 * the error and throws Abort; each caller catches Abort and returns false.
 */
#include "engine/rigging/rigging_point_list.h"

#include <charconv>
#include <filesystem>

#include "engine/common/list_file_text.h"
#include "engine/table/first_record.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_file.h"

namespace quillux::engine {

namespace {

// Any value not holding a string reads as empty.
std::string TextOf(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

}  // namespace

// Reads a number as the window showed it: each separator occurrence becomes '.', then from_chars
// parses the leading number. "3,25 m" with "," gives 3.25. "3,25" with an empty separator gives 3.
// Text not starting with a digit or '-' (a leading space or '+' too) gives 0.
double NumberShownIn(std::string_view text, std::string_view decimalSeparator) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (!decimalSeparator.empty() &&
            text.substr(at, decimalSeparator.size()) == decimalSeparator) {
            plain += '.';
            at += decimalSeparator.size();
        } else {
            plain += text[at++];
        }
    }
    double number = 0;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end == first) return 0;
    return number;
}

RiggingPointList::RiggingPointList(Messenger& messenger)
    : messenger_(messenger), table_(MakeTable(TableKind::Rigging, kTableName)) {
    // Any change the table reports marks the list modified. ClearList, Rig_ClearLineClick,
    // SaveListFile and OpenListFile set the flag themselves after their table calls.
    table_->Subscribe([this](const TableChange&) { modified_ = true; });
}

RiggingPointList::~RiggingPointList() = default;

void RiggingPointList::Fail(const std::exception& error) {
    // The half-done edit is cancelled so the table is back in browse state; the Abort thrown tells
    // the caller's outer handler to stop.
    if (table_->State() != EditState::Browse) table_->Cancel();
    messenger_.Error(std::string(kUnexpectedErrorMessage) + kTableName + "\n" + error.what());
    throw Abort{};
}

bool RiggingPointList::PostPending() {
    if (table_->State() == EditState::Browse) return true;
    // The inner handler turns a failed Post into Fail's message and Abort; the outer one catches
    // that Abort so the caller sees only false.
    try {
        try {
            table_->Post();
        } catch (const std::exception& error) {
            Fail(error);
        }
    } catch (const Abort&) {
        return false;
    }
    return true;
}

void RiggingPointList::SetReportName(std::string text, bool userTyping) {
    reportName_ = std::move(text);
    // Programmatic updates only keep the name; typed text is also written into the first record at
    // once.
    if (!userTyping || table_->IsEmpty()) return;
    PrepareFirstRecordForSave();
}

bool RiggingPointList::Store(const RiggingPointValues& v, std::string_view separator) {
    Table& t = *table_;
    // A row without a point name gets the default name, since ButtonSendValueClick refuses
    // nameless rows.
    if (TextOf(t.GetValue("Point")).empty()) t.SetValue("Point", std::string(kNewPointName));
    t.SetValue("LookingBridle", v.lookingBridle);
    t.SetValue("PointAy", v.ay);
    t.SetValue("PointAx", v.ax);
    t.SetValue("PointBy", v.by);
    t.SetValue("PointLegA", v.legA);
    t.SetValue("PointLegB", v.legB);
    t.SetValue("PointTM", v.tm);
    t.SetValue("PointAx1", v.ax1);
    t.SetValue("PointHeight1", v.height1);
    t.SetValue("PointStageHeight", v.stage);
    t.SetValue("LoadWeight", v.weight);
    // These results arrive as display text and are stored as numbers, 0 for any that do not parse.
    t.SetValue("PointHeightAvailable", NumberShownIn(v.heightAvailable, separator));
    t.SetValue("BridleAngle", v.angle);
    t.SetValue("BridleAngleA", v.angleA);
    t.SetValue("BridleAngleB", v.angleB);
    t.SetValue("PointBx1", NumberShownIn(v.bx1, separator));
    t.SetValue("LoadA", NumberShownIn(v.la, separator));
    t.SetValue("LoadAy", NumberShownIn(v.lay, separator));
    t.SetValue("LoadAx", NumberShownIn(v.lax, separator));
    t.SetValue("LoadB", NumberShownIn(v.lb, separator));
    t.SetValue("LoadBy", NumberShownIn(v.lby, separator));
    t.SetValue("LoadBx", NumberShownIn(v.lbx, separator));
    t.SetValue("RigDrawing", v.rigDrawing);
    t.SetValue("RigValue", v.rigValue);
    t.SetValue("RigLoad", v.rigLoad);
    t.Post();
    return true;
}

bool RiggingPointList::ButtonGetValueClick(const RiggingPointValues& values,
                                           std::string_view decimalSeparator) {
    if (table_->CurrentRow() < 0) return false;
    try {
        try {
            if (table_->State() == EditState::Browse) table_->Edit();
            Store(values, decimalSeparator);
        } catch (const std::exception& error) {
            Fail(error);
        }
    } catch (const Abort&) {
        return false;
    }
    return true;
}

bool RiggingPointList::Rig_AddClick(const RiggingPointValues& values,
                                    std::string_view decimalSeparator) {
    // Any pending edit is posted before appending; if that fails, the message is shown and no row
    // is added.
    if (!PostPending()) return false;
    // A failed add leaves the list as it was, without a message.
    try {
        TableUpdate batch(*table_);
        table_->Append();
        Store(values, decimalSeparator);
    } catch (const std::exception&) {
        // Drops the appended row when Store threw before or during its Post.
        if (table_->State() != EditState::Browse) table_->Cancel();
        return false;
    }
    return true;
}

std::optional<RiggingSentValues> RiggingPointList::ButtonSendValueClick() const {
    const Table& t = *table_;
    // Nothing is sent without a current row or from a row whose point is unnamed.
    if (t.CurrentRow() < 0 || t.AsString("Point").empty()) return std::nullopt;
    RiggingSentValues v;
    v.lookingBridle = t.AsBoolean("LookingBridle");
    v.ax = t.AsFloat("PointAx");
    v.ay = t.AsFloat("PointAy");
    v.by = t.AsFloat("PointBy");
    v.legA = t.AsFloat("PointLegA");
    v.legB = t.AsFloat("PointLegB");
    v.ax1 = t.AsFloat("PointAx1");
    v.tm = t.AsFloat("PointTM");
    v.height1 = t.AsFloat("PointHeight1");
    v.stage = t.AsFloat("PointStageHeight");
    v.weight = t.AsFloat("LoadWeight");
    return v;
}

bool RiggingPointList::Rig_ClearLineClick() {
    if (table_->IsEmpty()) {
        messenger_.Error(kListAlreadyEmptyMessage);
        return false;
    }
    // A pending edit is dropped, not posted, before the current row is deleted.
    if (table_->State() != EditState::Browse) table_->Cancel();
    try {
        table_->Delete();
    } catch (const std::exception& error) {
        messenger_.Error(std::string(kUnexpectedErrorMessage) + kTableName + "\n" + error.what());
        return false;
    }
    // Deleting the last row leaves nothing unsaved, so the list counts as unmodified.
    if (table_->IsEmpty()) {
        modified_ = false;
        return true;
    }
    table_->First();
    // The report name lives in the first record. If the deleted row held it, the new first row
    // differs from reportName_ and receives it.
    if (TextOf(table_->RecordAt(0)[static_cast<std::size_t>(table_->RequireField("ReportName"))]) !=
        reportName_)
        PrepareFirstRecordForSave();
    return true;
}

void RiggingPointList::ClearList() {
    if (table_->State() != EditState::Browse) table_->Cancel();
    table_->Clear();
    reportName_.clear();
    modified_ = false;
}

void RiggingPointList::PrepareFirstRecordForSave() {
    if (table_->IsEmpty()) return;
    if (!PostPending()) return;
    try {
        try {
            // A failure here shows its message and is then swallowed, so SaveListFile still goes
            // on to write.
            StoreInFirstRecord(*table_, {{table_->RequireField("ReportName"), reportName_}});
        } catch (const std::exception& error) {
            Fail(error);
        }
    } catch (const Abort&) {
    }
}

void RiggingPointList::WriteListFile(const std::string& path) const {
    SaveTableToFile(*table_, std::filesystem::path(path), TableFileFormat::Table);
}

std::string RiggingPointList::ListFileText() const {
    const auto reportName = static_cast<std::size_t>(table_->RequireField("ReportName"));
    // The callback sets the first record's ReportName to the current name in the produced text.
    return engine::ListFileText(
        *table_, [this, reportName](Record& first) { first[reportName] = reportName_; });
}

bool RiggingPointList::SaveListFile(const std::string& path) {
    // The name goes into the first record before writing; a write failure leaves the modified flag
    // as it was.
    PrepareFirstRecordForSave();
    try {
        WriteListFile(path);
    } catch (const std::exception&) {
        messenger_.Error(kCannotSaveMessage);
        return false;
    }
    modified_ = false;
    return true;
}

bool RiggingPointList::OpenListFile(const std::string& path) {
    if (table_->State() != EditState::Browse) table_->Cancel();
    // Taken before loading, since the resulting flag depends on the state before the file was
    // read.
    const bool wasModified = modified_;
    const TableReadResult read =
        LoadTableFromFile(*table_, std::filesystem::path(path), ListOwnFields(TableKind::Rigging));
    if (!read.complete) messenger_.Error(read.error);
    table_->First();
    // The report name comes from the first loaded record, or is empty when there is none.
    reportName_ = table_->IsEmpty() ? std::string() : table_->AsString("ReportName");
    // A file refused or read only in part leaves rows no file holds (those kept from before,
    // those read before the fault): the list stays modified if it was, or becomes so.
    modified_ = !read.complete && (wasModified || read.recordsRead > 0);
    return read.complete;
}

bool RiggingPointList::ExportListFile(const std::string& path) {
    // A pending edit is posted before exporting; if that fails, nothing is written.
    if (!PostPending()) return false;
    try {
        SaveTableToFile(*table_, std::filesystem::path(path), TableFileFormat::Export);
    } catch (const std::exception& error) {
        messenger_.Error(error.what());
        return false;
    }
    return true;
}

}  // namespace quillux::engine
