/*
 * Keeps the seven fixture, manufacturer and roadcase tables and ties five of them to files under
 * the "Data" folder, one FileTable entry each, found by the FileSlot index. Loading opens each
 * file, sorts the table, and on a partial read keeps a copy of the damaged file or marks the entry
 * so it is never written. Handlers installed on the tables rebuild the two merged tables, which
 * have no file, after every post or delete. Saving goes through FileText and compares a hash with
 * what the file last held; SetChangeListener must run after LoadAll so tables read whole keep
 * their file's hash.
 */
#include "engine/refdata/reference_tables.h"

#include <system_error>

#include "engine/fixtures/qxf_import.h"
#include "engine/refdata/fixture_fields.h"
#include "engine/setup/setup_file.h"
#include "engine/table/atomic_file.h"
#include "engine/table/list_kinds.h"

namespace quillux::engine {

namespace {

constexpr const char* kFixtureFile = "DataFixture.dbd";
constexpr const char* kFixtureUserFile = "DataFixtureUser.dbu";
constexpr const char* kManufacturerFile = "DataManufacturer.dbd";
constexpr const char* kManufacturerUserFile = "DataManufacturerUser.dbu";
constexpr const char* kRoadCaseFile = "DataRoadCase.dbu";

// Indexes into files_; the slot decides which file, sort field and load heading a table gets, and
// the two shipped slots are the only ones gated by "Save Default Data".
enum FileSlot {
    kSlotFixture,
    kSlotFixtureUser,
    kSlotManufacturer,
    kSlotManufacturerUser,
    kSlotRoadCase
};

}  // namespace

// One per file-backed table; the merged tables have none, so Entry returns null for them.
struct ReferenceTables::FileTable {
    Table* table = nullptr;
    const char* fileName = "";
    const char* sortField = "";
    const char* loadHeading = "";  // first line of the message when the file stops loading
    // The file did not load whole and no copy of it could be kept: never write over it.
    bool incomplete = false;
    // Makes SaveOne warn only once per run about an incomplete file, however many saves follow.
    bool keptNoticeShown = false;
    // Hash of the text the file last received or held at start; `changed` is set when the
    // table may have changed since.
    std::size_t savedHash = 0;
    // savedHash holds the hash of the file's bytes as read at start or as last written.
    bool savedHashKnown = false;
    bool changed = false;
    // Zero means not subscribed yet; SetChangeListener and the destructor both test it.
    Table::ListenerId listener = 0;
};

ReferenceTables::ReferenceTables(Messenger& messenger, TextCollation collation)
    : messenger_(&messenger) {
    fixture_ = MakeTable(TableKind::Fixture, "TableFixture");
    fixtureUser_ = MakeTable(TableKind::Fixture, "TableFixtureUser");
    fixtureMerge_ = MakeTable(TableKind::Fixture, "TableFixtureMerge");
    manufacturer_ = MakeTable(TableKind::Manufacturer, "TableManufacturer");
    manufacturerUser_ = MakeTable(TableKind::Manufacturer, "TableManufacturerUser");
    manufacturerMerge_ = MakeTable(TableKind::Manufacturer, "TableManufacturerMerge");
    roadCase_ = MakeTable(TableKind::RoadCase, "TableRoadCase");
    // The manufacturer data source starts on the merged table, so windows see shipped plus user
    // records until rebound.
    dataSourceManufacturer_ = manufacturerMerge_.get();
    // An empty collation leaves every table on its default comparison.
    if (collation) {
        for (Table* table :
             {fixture_.get(), fixtureUser_.get(), fixtureMerge_.get(), manufacturer_.get(),
              manufacturerUser_.get(), manufacturerMerge_.get(), roadCase_.get()})
            table->SetCollation(collation);
    }

    auto make = [](Table* table, const char* file, const char* sort, const char* heading) {
        auto entry = std::make_unique<FileTable>();
        entry->table = table;
        entry->fileName = file;
        entry->sortField = sort;
        entry->loadHeading = heading;
        return entry;
    };
    files_[kSlotFixture] =
        make(fixture_.get(), kFixtureFile, "FixtureName", "Error Opening Fixture Database");
    files_[kSlotFixtureUser] = make(fixtureUser_.get(), kFixtureUserFile, "FixtureName",
                                    "Error Opening User Fixture Database");
    files_[kSlotManufacturer] = make(manufacturer_.get(), kManufacturerFile, "Manufacturer",
                                     "Error Opening Manufacturer Database");
    files_[kSlotManufacturerUser] =
        make(manufacturerUser_.get(), kManufacturerUserFile, "Manufacturer",
             "Error Opening User Manufacturer Database");
    files_[kSlotRoadCase] =
        make(roadCase_.get(), kRoadCaseFile, "Name", "Error Opening Roadcase Database");
    // Installed last so every handler finds all seven tables built.
    InstallHandlers();
}

ReferenceTables::~ReferenceTables() {
    // Unsubscribes before the tables die, since each listener captures this object and a raw
    // FileTable pointer.
    for (auto& entry : files_)
        if (entry->listener != 0) entry->table->Unsubscribe(entry->listener);
}

std::string ReferenceTables::FileText(const Table& table) {
    std::string text;
    WriteTableHeader(table, TableFileFormat::Table, text);
    // The header goes first, then one line per record in the table's current sort order.
    for (const Record* record : table.AllRecords())
        WriteRecordLine(table, *record, TableFileFormat::Table, text);
    return text;
}

void ReferenceTables::RememberSaved(FileTable& entry, const std::string& text) {
    entry.savedHash = std::hash<std::string>{}(text);
    entry.savedHashKnown = true;
}

void ReferenceTables::SetChangeListener(std::function<void()> changed) {
    changeListener_ = std::move(changed);
    for (auto& entry : files_) {
        // An entry already subscribed is skipped, so a second call only replaces the callback and
        // never subscribes a table twice.
        if (entry->listener != 0) continue;
        // A save is skipped while the table's text is what its file already holds. A table
        // read whole at start has the hash of the file's bytes (writing the text out again
        // only for that would cost as much as the reading did); any other counts from its
        // text now.
        if (!entry->savedHashKnown) RememberSaved(*entry, FileText(*entry->table));
        FileTable* watched = entry.get();
        entry->listener = entry->table->Subscribe([this, watched](const TableChange& change) {
            // Moving the cursor or changing edit state leaves the file text unchanged, so neither
            // marks the table.
            if (change.kind == ChangeKind::CurrentMoved || change.kind == ChangeKind::StateChanged)
                return;
            watched->changed = true;
            if (changeListener_) changeListener_();
        });
    }
}

std::vector<ReferenceTables::SaveFailure> ReferenceTables::SaveChangedTables(
    std::vector<std::string>* written) {
    std::vector<SaveFailure> failures;
    for (auto& entry : files_) {
        // An incomplete entry is passed over before anything is cleared, so it stays marked but is
        // never written.
        if (!entry->changed || entry->incomplete) continue;
        const bool shipped = entry.get() == files_[kSlotFixture].get() ||
                             entry.get() == files_[kSlotManufacturer].get();
        // A shipped table stays marked: it is written once "Save Default Data" is checked.
        if (shipped && !saveDefaultData_) continue;
        // Cleared before the write so a change made during it marks the table again; a failure
        // sets it back.
        entry->changed = false;
        std::string text = FileText(*entry->table);
        // Equal text means nothing to write: the mark stays cleared and the name is not added to
        // `written`.
        if (std::hash<std::string>{}(text) == entry->savedHash) continue;
        try {
            WriteFileAtomically(DataFile(entry->fileName), text);
            RememberSaved(*entry, text);
            if (written != nullptr) written->push_back(entry->fileName);
        } catch (const FileWriteError& error) {
            entry->changed = true;
            // The unwritten text is returned so the caller can still offer it to the user.
            failures.push_back({entry->fileName, error.what(), std::move(text)});
        }
    }
    return failures;
}

void ReferenceTables::InstallHandlers() {
    // The manufacturer filter: exact and case-sensitive; an empty manufacturer never passes.
    auto filter = [this](const Table& table, const Record& record) {
        // Looked up per record, so a table without a "Manufacturer" field passes no record at all.
        const int field = table.FieldIndex("Manufacturer");
        if (field < 0) return false;
        // A value that is not a string (for example a null) fails the filter.
        const auto* name = std::get_if<std::string>(&record[static_cast<std::size_t>(field)]);
        return name != nullptr && !name->empty() && *name == filterManufacturer_;
    };
    for (Table* table : {fixture_.get(), fixtureUser_.get(), fixtureMerge_.get()})
        table->SetFilter(filter);

    // Only the two file-backed fixture tables get calculated fields; the merged table takes its
    // values from their records.
    fixture_->SetCalcFields(MakeFixtureCalcFields(*fixture_));
    fixtureUser_->SetCalcFields(MakeFixtureCalcFields(*fixtureUser_));

    fixture_->SetAfterPost([this](Table& table) {
        // Both record numbers are taken before the refresh and rebuild move the cursors and set
        // back after them, so the user stays on the posted record.
        currentRecord_ = table.RecNo();
        const int fixtureRecNo = table.RecNo();
        const int userRecNo = fixtureUser_->RecNo();
        RefreshTableFixture();
        UpdateMergeTable();
        table.SetRecNo(fixtureRecNo);
        fixtureUser_->SetRecNo(userRecNo);
    });
    fixtureUser_->SetAfterPost([this](Table& table) {
        // Refreshed first so the merged copy sees the posted record in its sorted and filtered
        // place.
        table.Refresh();
        UpdateMergeTable();
    });
    fixture_->SetAfterDelete([this](Table&) {
        RefreshTableFixture();
        UpdateMergeTable();
    });
    fixtureUser_->SetAfterDelete([this](Table& table) {
        table.Refresh();
        UpdateMergeTable();
    });
    for (Table* table : {manufacturer_.get(), manufacturerUser_.get()}) {
        table->SetAfterPost([this](Table&) { RebuildManufacturerMerge(); });
        // Only delete refreshes the changed table; a post goes straight to the rebuild.
        table->SetAfterDelete([this](Table& changed) {
            changed.Refresh();
            RebuildManufacturerMerge();
        });
    }
}

std::filesystem::path ReferenceTables::DataFile(const char* name) const {
    // For example installDir_ "C:/Q" gives "C:/Q/Data/DataFixture.dbd".
    return installDir_ / "Data" / name;
}

ReferenceTables::FileTable* ReferenceTables::Entry(const Table& table) {
    for (auto& entry : files_)
        if (entry->table == &table) return entry.get();
    return nullptr;
}

const ReferenceTables::FileTable* ReferenceTables::Entry(const Table& table) const {
    for (const auto& entry : files_)
        if (entry->table == &table) return entry.get();
    return nullptr;
}

bool ReferenceTables::LoadIncomplete(const Table& table) const {
    const FileTable* entry = Entry(table);
    return entry != nullptr && entry->incomplete;
}

void ReferenceTables::ReportLoadFailure(FileTable& entry, const TableReadResult& result) {
    // The damaged file is kept beside the table's (as the setup file is), so the table can
    // be saved as usual and the session's edits are not lost.
    const std::filesystem::path path = DataFile(entry.fileName);
    // std::filesystem::copy_file fails when the kept copy already exists, so a file damaged again
    // at a later start leaves the entry incomplete.
    const std::filesystem::path kept = DamagedSetupFilePath(path);
    std::error_code error;
    const bool copied = std::filesystem::is_regular_file(path, error) &&
                        std::filesystem::copy_file(path, kept, error) && !error;
    // The entry is marked incomplete only when no copy could be made; with a copy the table saves
    // normally.
    entry.incomplete = !copied;
    std::string message = std::string(entry.loadHeading) + "\n" + result.error +
                          "\nThe records before that line are loaded.";
    if (copied)
        message += " The file as it was is kept as \"" + kept.string() +
                   "\"; the table is saved as usual from now on.";
    else
        message += " The file will not be saved over, so it stays as it is.";
    messenger_->Warning(message);
}

bool ReferenceTables::OpenFileTable(FileTable& entry) {
    const std::filesystem::path path = DataFile(entry.fileName);
    std::error_code error;
    TableReadResult result;
    // An error while checking is treated as a missing file, which leads to writing an empty one.
    const bool fileRead = std::filesystem::exists(path, error);
    // Sorted first: records read in order then need no sorting afterwards.
    entry.table->SetSort(entry.sortField, SortOrder::Ascending);
    if (fileRead) {
        result = LoadTableFromFile(*entry.table, path);
    } else {
        std::filesystem::create_directories(path.parent_path(), error);
        try {
            // Creates an empty file so the next start finds one; the write failure is ignored.
            WriteFileAtomically(path, {});
        } catch (const FileWriteError&) {
            // The table simply stays empty; there is no user file to protect.
        }
        if (entry.table == fixture_.get())
            messenger_->Information("The default Fixture File was not found");
        if (entry.table == manufacturer_.get())
            messenger_->Information("The default manufacturer File was not found");
    }
    // Puts the cursor on the first record before any report, so a partly loaded table shows its
    // first record.
    entry.table->First();
    if (!result.complete) {
        ReportLoadFailure(entry, result);
        // The hash stays unknown on failure, so SetChangeListener later hashes the partial text
        // instead of the damaged bytes.
        return false;
    }
    if (fileRead) {
        // The hash comes from the read itself, saving a second pass over the text.
        entry.savedHash = result.textHash;
        entry.savedHashKnown = true;
    }
    return true;
}

bool ReferenceTables::OpenManufacturerDatabase() {
    return OpenFileTable(*files_[kSlotManufacturer]);
}
bool ReferenceTables::OpenManufacturerUserDatabase() {
    return OpenFileTable(*files_[kSlotManufacturerUser]);
}
bool ReferenceTables::OpenFixtureDatabase() { return OpenFileTable(*files_[kSlotFixture]); }
bool ReferenceTables::OpenFixtureUserDatabase() { return OpenFileTable(*files_[kSlotFixtureUser]); }
bool ReferenceTables::OpenRoadCaseDatabase() { return OpenFileTable(*files_[kSlotRoadCase]); }

void ReferenceTables::OpenManufacturerMergeDatabase() {
    // The merged tables have no file; opening them only sets their sort.
    manufacturerMerge_->SetSort("Manufacturer", SortOrder::Ascending);
}

void ReferenceTables::OpenFixtureMergeDatabase() {
    fixtureMerge_->SetSort("FixtureName", SortOrder::Ascending);
}

void ReferenceTables::LoadAll() {
    // The return values are dropped here; ReportLoadFailure has already told the user about any
    // partial file.
    OpenManufacturerDatabase();
    OpenManufacturerUserDatabase();
    OpenManufacturerMergeDatabase();
    // The manufacturer merge is built before the fixture files are opened; the fixture merge waits
    // until both fixture tables are loaded.
    RebuildManufacturerMerge();
    OpenFixtureDatabase();
    OpenFixtureUserDatabase();
    OpenFixtureMergeDatabase();
    UpdateMergeTable();
    OpenRoadCaseDatabase();
}

void ReferenceTables::ApplyStartFilter(const std::string& filterManufacturer, bool filteringOn) {
    filterManufacturer_ = filterManufacturer;
    // A false flag leaves filtering as it is; it does not switch it off.
    if (filteringOn) SetFixtureFiltering(true);
}

void ReferenceTables::SetFixtureFiltering(bool on) {
    for (Table* table : {fixture_.get(), fixtureUser_.get(), fixtureMerge_.get()}) {
        // A table already in the wanted state is refreshed so a new filter value takes effect.
        if (table->Filtered() == on)
            table->Refresh();  // the filter value may have changed
        else
            table->SetFiltered(on);
    }
}

void ReferenceTables::CopyAllRecords(const Table& source, Table& target) {
    // The merged tables are of their sources' own kind (same fields, same sizes): each copy
    // shares its record's values until one of the two changes, and goes into the target at
    // once, while it is still in the cache.
    const auto records = source.AllRecords();
    // Sized for the whole source before the copies go in.
    TableAppend append(target, records.size());
    for (const Record* record : records) append.Add(*record, /*textsFit=*/true);
}

void ReferenceTables::RebuildManufacturerMerge() {
    // One flag guards both merges, so a handler fired during either rebuild cannot start another
    // rebuild.
    if (rebuilding_) return;
    rebuilding_ = true;
    try {
        Table& merge = *manufacturerMerge_;
        const int recNo = merge.RecNo();
        TableUpdate batch(merge);
        merge.Clear();
        if (useDefaultDatabase_) CopyAllRecords(*manufacturer_, merge);
        CopyAllRecords(*manufacturerUser_, merge);
        // A record number of 0 (no current record) is not restored; a higher one is set again
        // after the reload.
        if (recNo > 0) merge.SetRecNo(recNo);
    } catch (...) {
        // A failing rebuild leaves the merged table as far as it got, as it always has.
    }
    rebuilding_ = false;
}

void ReferenceTables::UpdateMergeTable() {
    if (rebuilding_) return;
    rebuilding_ = true;
    try {
        // The copies take every record whatever the sources' filters, in their current order.
        Table& merge = *fixtureMerge_;
        const int recNo = merge.RecNo();
        TableUpdate batch(merge);
        merge.Clear();
        if (useDefaultDatabase_) CopyAllRecords(*fixture_, merge);
        CopyAllRecords(*fixtureUser_, merge);
        if (recNo > 0) merge.SetRecNo(recNo);
    } catch (...) {
        // Unlike the manufacturer merge, this failure reaches the caller, with the flag cleared
        // first so later rebuilds are not blocked.
        rebuilding_ = false;
        throw;
    }
    rebuilding_ = false;
}

void ReferenceTables::RefreshTableFixture() {
    currentRecord_ = fixture_->RecNo();
    fixture_->Refresh();
    // Zero (no record) is not restored, as in the merge rebuilds.
    if (currentRecord_ > 0) fixture_->SetRecNo(currentRecord_);
}

void ReferenceTables::SaveOne(FileTable& entry, const char* failureMessage) {
    const std::filesystem::path path = DataFile(entry.fileName);
    // The user's file is left untouched and the table's edits stay only in memory.
    if (entry.incomplete) {
        if (!entry.keptNoticeShown) {
            entry.keptNoticeShown = true;
            std::string message = "\"";
            message += path.string();
            message +=
                "\" was not saved: it did not load completely at start, so your file is kept as it "
                "was.";
            messenger_->Warning(message);
        }
        return;
    }
    std::string text;
    try {
        text = FileText(*entry.table);
        WriteFileAtomically(path, text);
        RememberSaved(entry, text);
        entry.changed = false;
        // Only files actually written are listed, for LastSaved.
        lastSaved_.push_back(entry.fileName);
    } catch (const FileWriteError& error) {
        // The text may be empty if the failure came before it was built.
        lastSaveFailures_.push_back({entry.fileName, error.what(), std::move(text)});
        messenger_->Error(failureMessage);
    } catch (...) {
        // Any other error of the sequence is passed over; the remaining files are still written.
    }
}

void ReferenceTables::SaveAllDatabase() {
    lastSaveFailures_.clear();
    lastSaved_.clear();
    // Only the merged table's filter state decides whether all three fixture tables are filtered
    // again afterwards.
    const bool mergeFiltered = fixtureMerge_->Filtered();
    for (Table* table : {fixture_.get(), fixtureUser_.get(), fixtureMerge_.get()})
        table->SetFiltered(false);
    // The order of writing is shipped fixtures, user fixtures, shipped manufacturers, user
    // manufacturers, roadcases; each SaveOne handles its own failure so the rest still run.
    if (saveDefaultData_)
        SaveOne(*files_[kSlotFixture], "Cannot Save \"Default Fixture data File\"");
    SaveOne(*files_[kSlotFixtureUser], "Cannot Save \"User Fixture  Data File\"");
    if (saveDefaultData_)
        SaveOne(*files_[kSlotManufacturer], "Cannot Save \"Default Manufacturer data File\"");
    SaveOne(*files_[kSlotManufacturerUser], "Cannot Save \"User Manufacturer Data File\"");
    SaveOne(*files_[kSlotRoadCase], "Cannot Save \"User Roadcase Data File\"");
    if (mergeFiltered)
        for (Table* table : {fixture_.get(), fixtureUser_.get(), fixtureMerge_.get()})
            table->SetFiltered(true);
    // Refreshed after the filter state is restored, keeping the shipped table's record number.
    RefreshTableFixture();
    fixtureUser_->Refresh();
    fixtureMerge_->Refresh();
}

bool ReferenceTables::ExportTable(const Table& table, const std::filesystem::path& path) {
    try {
        SaveTableToFile(table, path, TableFileFormat::Table);
        return true;
    } catch (const FileWriteError& error) {
        // Only file write errors are reported here; any other exception reaches the caller.
        messenger_->Error(error.what());
        return false;
    }
}

int ReferenceTables::AddImportedFixtures(std::vector<Record> fixtures) {
    if (fixtures.empty()) return 0;
    // Computed before the fixtures are moved into the table, which empties the vector.
    std::vector<Record> makers =
        MissingManufacturerRecords(fixtures, {manufacturer_.get(), manufacturerUser_.get()});
    const int added = static_cast<int>(makers.size());
    fixture_->AppendRecords(std::move(fixtures));
    // The sort is applied again so the appended records take their sorted places.
    fixture_->SetSort("FixtureName", SortOrder::Ascending);
    if (added > 0) {
        manufacturer_->AppendRecords(std::move(makers));
        manufacturer_->SetSort("Manufacturer", SortOrder::Ascending);
    }
    // Only the manufacturer merge is rebuilt; the fixture merge keeps its old copies until
    // UpdateMergeTable runs.
    RebuildManufacturerMerge();
    return added;
}

void ReferenceTables::Import1Click(const std::optional<std::filesystem::path>& chosen) {
    if (!chosen) {
        messenger_->Information("Cannot Import File");
        return;
    }
    // Loads into the shipped fixture table and sorts it even on a partial read, so the records
    // read up to the fault stay.
    const TableReadResult result = LoadTableFromFile(*fixture_, *chosen);
    fixture_->SetSort("FixtureName", SortOrder::Ascending);
    if (!result.complete)
        messenger_->Warning(
            "Cannot Import File\n" + result.error +
            (result.recordsRead > 0 ? "\nThe records before that line were imported." : ""));
}

}  // namespace quillux::engine
