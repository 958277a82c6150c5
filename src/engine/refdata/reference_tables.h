#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/common/messenger.h"
#include "engine/refdata/record_clipboard.h"
#include "engine/table/table.h"
#include "engine/table/table_file.h"

namespace quillux::engine {

// The seven reference tables the main window owns for the whole run: shipped, user and
// merged fixtures and manufacturers, and the roadcases. Every window reads them through
// this object; only the database windows change them.
class ReferenceTables {
public:
    // `messenger` shows every message of loading, saving and importing; `collation`
    // compares texts when sorting (the user's locale; byte order when empty).
    explicit ReferenceTables(Messenger& messenger, TextCollation collation = {});
    ~ReferenceTables();
    ReferenceTables(const ReferenceTables&) = delete;
    ReferenceTables& operator=(const ReferenceTables&) = delete;

    void SetMessenger(Messenger& messenger) { messenger_ = &messenger; }

    Table& TableFixture() { return *fixture_; }
    Table& TableFixtureUser() { return *fixtureUser_; }
    Table& TableFixtureMerge() { return *fixtureMerge_; }
    Table& TableManufacturer() { return *manufacturer_; }
    Table& TableManufacturerUser() { return *manufacturerUser_; }
    Table& TableManufacturerMerge() { return *manufacturerMerge_; }
    Table& TableRoadCase() { return *roadCase_; }

    // --- settings the shell takes from the setup record and its menu ------------------
    // "Use Default Database" (SetupI[12] = 0): the merged tables include the shipped records.
    // A change reaches the merged tables at their next rebuild.
    void SetUseDefaultDatabase(bool use) { useDefaultDatabase_ = use; }
    bool UseDefaultDatabase() const { return useDefaultDatabase_; }
    // "Save Default Data": SaveAllDatabase also writes the two shipped files.
    void SetSaveDefaultData(bool save) { saveDefaultData_ = save; }
    bool SaveDefaultData() const { return saveDefaultData_; }

    // The one application-wide manufacturer filter value. Setting it does not refresh the
    // tables; the window that changes it refreshes the tables it shows.
    void SetFilterManufacturer(std::string manufacturer) {
        filterManufacturer_ = std::move(manufacturer);
    }
    const std::string& FilterManufacturer() const { return filterManufacturer_; }
    // Switches the manufacturer filter of the three fixture tables on or off together.
    void SetFixtureFiltering(bool on);

    // Record number (1-based) remembered across refreshes of the shipped fixture table.
    int CurrentRecord() const { return currentRecord_; }

    // --- files ------------------------------------------------------------------------
    // The program folder, with the "Data" folder below it; set before loading.
    void SetInstallDir(std::filesystem::path installDir) { installDir_ = std::move(installDir); }
    std::filesystem::path DataFile(const char* name) const;

    // Opening one table from its file (missing files are created empty, the shipped ones
    // with their "not found" message); then sorted on its sort field. Returns false when
    // the file did not load whole; the records read before the fault stay.
    bool OpenManufacturerDatabase();
    bool OpenManufacturerUserDatabase();
    bool OpenFixtureDatabase();
    bool OpenFixtureUserDatabase();
    bool OpenRoadCaseDatabase();
    void OpenManufacturerMergeDatabase();
    void OpenFixtureMergeDatabase();

    // The whole loading sequence of start-up, with its messages: manufacturers, their
    // merge, fixtures, their merge, roadcases. A file that stops loading is reported once
    // (the message names the file and the line) and is then never written over.
    void LoadAll();
    // Later in start-up: the remembered filter value, and filtering on when asked.
    void ApplyStartFilter(const std::string& filterManufacturer, bool filteringOn);

    // Rebuilds of the merged tables (also run by the tables' own post and delete handlers).
    void RebuildManufacturerMerge();
    void UpdateMergeTable();
    // Refresh of the shipped fixture table that keeps its record number (CurrentRecord).
    void RefreshTableFixture();

    // Writes the five files ("Save Default Data" decides the two shipped ones), each
    // atomically; a failure shows that file's message and the others are still written.
    // A table whose file did not load whole is not written (the user's file is kept) and
    // the user is told so once.
    void SaveAllDatabase();

    // --- saving changes as they happen -------------------------------------------------
    // `changed` runs whenever a file-backed table may have changed (records, values or
    // order); the caller schedules SaveChangedTables a little later. Set after LoadAll.
    void SetChangeListener(std::function<void()> changed);
    // One file that could not be written: its name under Data/, why, and the text that
    // should have been written.
    struct SaveFailure {
        std::string fileName;
        std::string reason;
        std::string text;
    };
    // Writes, without any message, every file-backed table whose text differs from what its
    // file last received or held at start ("Save Default Data" decides the two shipped ones;
    // a table whose file did not load whole is never written). Returns what failed; a
    // failed table is tried again at the next call. The names of the files written are
    // added to `written` when given.
    std::vector<SaveFailure> SaveChangedTables(std::vector<std::string>* written = nullptr);
    // The files that the last SaveAllDatabase could not write, and those it wrote.
    const std::vector<SaveFailure>& LastSaveFailures() const { return lastSaveFailures_; }
    const std::vector<std::string>& LastSaved() const { return lastSaved_; }

    // Export of one fixture table to `path` in the table file format: only the records
    // that pass the table's current filter. False (and an error message) when it fails.
    bool ExportTable(const Table& table, const std::filesystem::path& path);
    // Import1Click after its open dialog: nothing chosen shows "Cannot Import File";
    // otherwise the file's records are appended to the shipped fixtures, which are then
    // sorted on "FixtureName". The merged table follows at its next rebuild.
    void Import1Click(const std::optional<std::filesystem::path>& chosen);

    // Fixture records of a QLC+ import join the shipped fixtures (sorted on "FixtureName");
    // their manufacturers that neither the shipped nor the user manufacturer table knows join
    // the shipped manufacturers, and the merged manufacturer table is rebuilt (whether or not
    // it shows the shipped tables). Returns the number of manufacturers added.
    int AddImportedFixtures(std::vector<Record> fixtures);

    // True when that table's file stopped loading part way and no copy of it could be kept
    // beside it ("<file>.bad"): the file is then never written over.
    bool LoadIncomplete(const Table& table) const;

    // The record clipboard shared by the fixture and manufacturer database windows; it lives
    // as long as the tables, so a copied record can be pasted after its window was closed.
    RecordClipboard& CopyData() { return copyData_; }

    // The main window's manufacturer data source: the manufacturer table the manufacturer
    // database window shows and edits. Bound to the merged table at start; the window rebinds
    // it with its tabs and the binding outlives the window.
    Table& DataSourceManufacturer() { return *dataSourceManufacturer_; }
    void BindDataSourceManufacturer(Table& table) { dataSourceManufacturer_ = &table; }

private:
    struct FileTable;
    FileTable* Entry(const Table& table);
    const FileTable* Entry(const Table& table) const;
    bool OpenFileTable(FileTable& entry);
    void ReportLoadFailure(FileTable& entry, const TableReadResult& result);
    void SaveOne(FileTable& entry, const char* failureMessage);
    // The table's whole text in the table file format, filter ignored.
    static std::string FileText(const Table& table);
    void RememberSaved(FileTable& entry, const std::string& text);
    void InstallHandlers();
    void CopyAllRecords(const Table& source, Table& target);

    Messenger* messenger_;
    std::unique_ptr<Table> fixture_, fixtureUser_, fixtureMerge_;
    std::unique_ptr<Table> manufacturer_, manufacturerUser_, manufacturerMerge_;
    std::unique_ptr<Table> roadCase_;
    std::unique_ptr<FileTable> files_[5];
    std::filesystem::path installDir_;
    bool useDefaultDatabase_ = true;
    bool saveDefaultData_ = false;
    std::string filterManufacturer_;
    int currentRecord_ = 0;
    bool rebuilding_ = false;
    RecordClipboard copyData_;
    Table* dataSourceManufacturer_ = nullptr;
    std::function<void()> changeListener_;
    std::vector<SaveFailure> lastSaveFailures_;
    std::vector<std::string> lastSaved_;
};

}  // namespace quillux::engine
