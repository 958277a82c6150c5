/*
 * Writes the current DMX entry into rows of the address-list table and rewrites selected rows in
 * bulk: adding one or many fixtures, applying edits, auto-numbering addresses, channels and IDs,
 * setting one field across a selection, deleting rows, and loading the current row back into the
 * entry. Single-row writes go through EditDataEntry on the table's current record, while bulk
 * changes run through the table's AddRecords, ModifyRecords or DeleteRecords. The DmxCurrentEntry
 * is shared mutable state: AddMultiple and AutoAddress advance it row by row and leave it at the
 * last computed position. Each bulk path first cancels any unposted edit.
 */
#include "engine/dmx/dmx_list_operations.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/dmx/dmx_address.h"
#include "engine/table/first_record.h"

namespace quillux::engine {

namespace {

// Field names of the address list; the code looks fields up by these exact strings, both through
// RequireField and through the name-taking accessors of rows and the table.
constexpr const char* kFixtureId = "Fixture ID";
constexpr const char* kFixtureName = "Fixture name";
constexpr const char* kManufacturer = "Manufacturer";
constexpr const char* kChannelPerFixture = "Channel Per Fixture";
constexpr const char* kChannel = "Channel";
constexpr const char* kVirtualAddress = "Virtual Address";
constexpr const char* kPort = "Port";
constexpr const char* kFixtureAddress = "Fixture Address";
constexpr const char* kAddressRange = "Address Range";
constexpr const char* kDipSwitchSetting = "DIP Switch Setting";
constexpr const char* kAddressMinusOne = "AddressMinusOne";
constexpr const char* kUseDipSwitch = "UseDipSwitch";
constexpr const char* kDipSwitchOffset = "DipSwitchOffset";
constexpr const char* kReportName = "ReportName";

// Adds in unsigned arithmetic so that the sum wraps modulo 2^32 instead of overflowing signed
// arithmetic, e.g. Add32(INT32_MAX, 1) gives INT32_MIN; every counter that steps through rows uses
// it.
std::int32_t Add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

// Keeps references to the table and entry, so both must outlive this object.
DmxListOperations::DmxListOperations(Table& table, DmxCurrentEntry& entry, Messenger* messenger)
    : table_(table), entry_(entry), messenger_(messenger) {}

// With no messenger the error is dropped here; callers have already stopped or cancelled the
// operation.
void DmxListOperations::ReportError(const std::exception& error) {
    if (messenger_) {
        messenger_->Error("An Unexpected error occured in the DMX address list" + table_.Name() +
                          error.what());
    }
}

namespace {

// Positions of the fields the current entry writes, looked up once per operation.
struct EntryColumns {
    // Resolves every written field to its position once, so WriteEntry can set values by index for
    // each row of a bulk add instead of searching by name per value.
    explicit EntryColumns(const Table& table)
        : id(table.RequireField(kFixtureId)),
          channel(table.RequireField(kChannel)),
          name(table.RequireField(kFixtureName)),
          manufacturer(table.RequireField(kManufacturer)),
          channelPerFixture(table.RequireField(kChannelPerFixture)),
          virtualAddress(table.RequireField(kVirtualAddress)),
          port(table.RequireField(kPort)),
          fixtureAddress(table.RequireField(kFixtureAddress)),
          addressRange(table.RequireField(kAddressRange)),
          useDipSwitch(table.RequireField(kUseDipSwitch)),
          dipSwitchOffset(table.RequireField(kDipSwitchOffset)),
          dipSwitchSetting(table.RequireField(kDipSwitchSetting)),
          addressMinusOne(table.RequireField(kAddressMinusOne)) {}
    int id, channel, name, manufacturer, channelPerFixture, virtualAddress, port, fixtureAddress,
        addressRange, useDipSwitch, dipSwitchOffset, dipSwitchSetting, addressMinusOne;
};

// The fields the current entry writes into a row: the table's current record or a record
// of a bulk operation.
template <class Row>
void WriteEntry(Row& row, const EntryColumns& c, const DmxCurrentEntry& entry,
                const DmxEntryFields& fields) {
    // The four text fields come from the caller; everything from the channel count on comes from
    // the current entry.
    row.SetValue(c.id, fields.id);
    row.SetValue(c.channel, fields.channel);
    row.SetValue(c.name, fields.name);
    row.SetValue(c.manufacturer, fields.manufacturer);
    row.SetValue(c.channelPerFixture, entry.ChannelPerFixture);
    row.SetValue(c.virtualAddress, entry.FixtureVirtualAddress);
    row.SetValue(c.port, entry.FixturePort);
    row.SetValue(c.fixtureAddress, entry.FixtureAddress);
    // The range text is recomputed from address and channel count here rather than taken from the
    // entry's stored range string.
    row.SetValue(c.addressRange,
                 CalcAddressRangeString(entry.FixtureAddress, entry.ChannelPerFixture));
    row.SetValue(c.useDipSwitch, entry.SourceUseDipSwitch);
    row.SetValue(c.dipSwitchOffset, entry.SourceDipSwitchoffset);
    // A row whose source does not use a DIP switch gets an empty setting instead of the entry's
    // switch text.
    row.SetValue(c.dipSwitchSetting,
                 entry.SourceUseDipSwitch ? entry.DipSwitchString : std::string());
    row.SetValue(c.addressMinusOne, entry.AddressMinusOne);
}

}  // namespace

// Only calls Edit when browsing, so it also writes into a record that Add has just appended or
// ApplyChanges has put into edit; positions are looked up on every call.
void DmxListOperations::EditDataEntry(const DmxEntryFields& fields) {
    if (table_.State() == EditState::Browse) table_.Edit();
    WriteEntry(table_, EntryColumns(table_), entry_, fields);
    table_.Post();
}

// On failure the half-made appended row is cancelled and nothing is reported.
void DmxListOperations::Add(const DmxEntryFields& fields) {
    try {
        table_.Last();
        table_.Append();
        EditDataEntry(fields);
    } catch (const std::exception&) {
        if (table_.State() != EditState::Browse) table_.Cancel();
    }
}

// After Edit the table is no longer browsing, so EditDataEntry skips its own Edit; a failed write
// is cancelled and reported.
void DmxListOperations::ApplyChanges(const DmxEntryFields& fields) {
    try {
        table_.Edit();
        EditDataEntry(fields);
    } catch (const std::exception& error) {
        if (table_.State() != EditState::Browse) table_.Cancel();
        ReportError(error);
    }
}

// Seeds the entry at the start address and port, so a count of zero or less returns the start
// values with the entry moved there.
DmxAddMultipleNext DmxListOperations::AddMultiple(const DmxEntryFields& fields, std::int32_t count,
                                                  std::int32_t startId, std::int32_t startPort,
                                                  std::int32_t startAddress) {
    entry_.FixtureAddress = startAddress;
    entry_.FixturePort = startPort;
    entry_.FixtureVirtualAddress = CalcVirtualAddress(startAddress, startPort);
    entry_.UpdateRangeText();
    entry_.UpdateDipSwitch();

    std::int32_t id = startId;
    DmxEntryFields row = fields;
    const EntryColumns columns(table_);
    // One step for all rows: each is filled as Add would fill it, then the entry moves on.
    const auto fill = [&](RecordEdit& record, std::size_t) {
        row.id = Int2Strpad0(id, 4);
        if (entry_.PassesPortEnd()) {
            entry_.MoveToNextPort();
            entry_.UpdateRangeText();
        }
        WriteEntry(record, columns, entry_, row);
        // The ID advances only after a row is written, so the returned ID is the one the next row
        // would have taken, also when AddRecords stops early.
        id = Add32(id, 1);
        if (entry_.PassesPortEnd()) {
            entry_.MoveToNextPort();
        } else {
            entry_.FixtureVirtualAddress =
                Add32(entry_.FixtureVirtualAddress, entry_.ChannelPerFixture);
            entry_.FixturePort = CalcPort(entry_.FixtureVirtualAddress);
            entry_.FixtureAddress =
                CalcFixtureAddress(entry_.FixtureVirtualAddress, entry_.FixturePort);
        }
        entry_.UpdateRangeText();
        entry_.UpdateDipSwitch();
    };
    try {
        // An unposted edit of the current row is discarded before the bulk add.
        if (table_.State() != EditState::Browse) table_.Cancel();
        table_.AddRecords(count > 0 ? static_cast<std::size_t>(count) : 0, fill);
    } catch (const std::exception& error) {
        ReportError(error);
    }
    // The entry's address and port are where the last fill step left them.
    return {id, entry_.FixtureAddress, entry_.FixturePort};
}

// Record IDs in row order, so a selection can be kept across edits that move rows.
std::vector<RecordId> DmxListOperations::AllRows(const Table& table) {
    std::vector<RecordId> rows;
    rows.reserve(static_cast<std::size_t>(table.RecordCount()));
    for (int row = 0; row < table.RecordCount(); ++row) rows.push_back(table.RecordAt(row).Id());
    return rows;
}

void DmxListOperations::ForEachSelected(const std::vector<RecordId>& selected,
                                        const DmxProgress& progress,
                                        const std::function<void(RecordEdit&)>& change) {
    // The visiting order is the list order at the start; posting a row of a sorted list may
    // move it, so rows are found again by record.
    const std::unordered_set<RecordId> wanted(selected.begin(), selected.end());
    // Scans rows in list order and stops as soon as every wanted record is found; IDs that are
    // duplicated collapse into one, and IDs not in the table are dropped.
    std::vector<RecordId> ordered;
    ordered.reserve(wanted.size());
    for (int row = 0; row < table_.RecordCount() && ordered.size() < wanted.size(); ++row) {
        const RecordId id = table_.RecordAt(row).Id();
        if (wanted.count(id)) ordered.push_back(id);
    }
    // With nothing to visit the progress callback is never called.
    if (ordered.empty()) return;

    const auto total = static_cast<int>(ordered.size());
    if (progress) progress(0, total);
    try {
        if (table_.State() != EditState::Browse) table_.Cancel();
        // Reports index + 1 after each row, so the last call is total, total; an error stops the
        // visit and that final call does not happen.
        table_.ModifyRecords(ordered, [&](RecordEdit& record, std::size_t index) {
            change(record);
            if (progress) progress(static_cast<int>(index) + 1, total);
        });
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

// Walks the selection in list order, packing fixtures onto consecutive addresses and carrying the
// port forward.
void DmxListOperations::AutoAddress(const std::vector<RecordId>& selected,
                                    std::int32_t startAddress, std::int32_t startPort,
                                    const DmxProgress& progress) {
    std::int32_t address = startAddress;
    std::int32_t port = startPort;
    ForEachSelected(selected, progress, [&](RecordEdit& record) {
        // Each row's own offset flag and channel count drive its DIP switch text and its step.
        entry_.AddressMinusOne = record.AsBoolean(kAddressMinusOne);
        entry_.ChannelPerFixture = record.AsInteger(kChannelPerFixture);
        entry_.FixturePort = port;
        // Computed in 64 bits so a huge address plus channel count cannot overflow. Example:
        // address 500 with 24 channels gives 523, more than 512, so the fixture goes to port + 1,
        // address 1, and the next address is 25.
        if (std::int64_t{address} + entry_.ChannelPerFixture - 1 <= kDmxAddressesPerPort) {
            entry_.FixtureAddress = address;
        } else {
            // Never past 512: the fixture starts the next port at address 1.
            entry_.FixturePort = Add32(entry_.FixturePort, 1);
            entry_.FixtureAddress = address = 1;
        }
        entry_.FixtureVirtualAddress =
            CalcVirtualAddress(entry_.FixtureAddress, entry_.FixturePort);
        entry_.UpdateRangeText();
        entry_.UpdateDipSwitch();
        record.SetValue(kVirtualAddress, entry_.FixtureVirtualAddress);
        record.SetValue(kPort, entry_.FixturePort);
        record.SetValue(kFixtureAddress, entry_.FixtureAddress);
        record.SetValue(kAddressRange, entry_.FixtureAddressRangeString);
        record.SetValue(kDipSwitchSetting, entry_.DipSwitchString);
        record.SetValue(kAddressMinusOne, entry_.AddressMinusOne);
        address = Add32(address, entry_.ChannelPerFixture);
        // The next row starts on whatever port this one ended on.
        port = entry_.FixturePort;
    });
}

void DmxListOperations::AutoChannel(const std::vector<RecordId>& selected, std::int32_t start,
                                    std::int32_t increment, const DmxProgress& progress) {
    // The increment may be zero or negative; zero gives every row the same channel.
    std::int32_t channel = start;
    ForEachSelected(selected, progress, [&](RecordEdit& record) {
        record.SetValue(kChannel, channel);
        channel = Add32(channel, increment);
    });
}

void DmxListOperations::AutoID(const std::vector<RecordId>& selected, std::int32_t start,
                               std::int32_t increment, const DmxProgress& progress) {
    std::int32_t id = start;
    ForEachSelected(selected, progress, [&](RecordEdit& record) {
        record.SetValue(kFixtureId, Int2Strpad0(id, 4));
        id = Add32(id, increment);
    });
}

void DmxListOperations::SetPortOfSelected(const std::vector<RecordId>& selected, std::int32_t port,
                                          const DmxProgress& progress) {
    // Fewer than two selected IDs, counting duplicates, leave the rows untouched.
    if (selected.size() <= 1) return;
    ForEachSelected(selected, progress, [&](RecordEdit& record) {
        record.SetValue(kPort, port);
        // The virtual address is rebuilt from each row's own fixture address and the new port.
        record.SetValue(kVirtualAddress,
                        CalcVirtualAddress(record.AsInteger(kFixtureAddress), port));
    });
}

void DmxListOperations::SetOffsetOfSelected(const std::vector<RecordId>& selected, bool offset,
                                            const DmxProgress& progress) {
    if (selected.size() <= 1) return;
    ForEachSelected(selected, progress, [&](RecordEdit& record) {
        record.SetValue(kAddressMinusOne, offset);
        // The DIP switch text is recomputed from each row's own address with the new offset.
        record.SetValue(kDipSwitchSetting,
                        CalcDMXDipSwitch(record.AsInteger(kFixtureAddress), offset).text);
    });
}

void DmxListOperations::SetChannelOfSelected(const std::vector<RecordId>& selected,
                                             std::int32_t channel, const DmxProgress& progress) {
    if (selected.size() <= 1) return;
    ForEachSelected(selected, progress,
                    [&](RecordEdit& record) { record.SetValue(kChannel, channel); });
}

void DmxListOperations::SetNameOfSelected(const std::vector<RecordId>& selected,
                                          const std::string& name, const DmxProgress& progress) {
    if (selected.size() <= 1) return;
    ForEachSelected(selected, progress,
                    [&](RecordEdit& record) { record.SetValue(kFixtureName, name); });
}

void DmxListOperations::SetManufacturerOfSelected(const std::vector<RecordId>& selected,
                                                  const std::string& manufacturer,
                                                  const DmxProgress& progress) {
    if (selected.size() <= 1) return;
    ForEachSelected(selected, progress,
                    [&](RecordEdit& record) { record.SetValue(kManufacturer, manufacturer); });
}

void DmxListOperations::KeepReportDescription(const std::string& reportDescription) {
    StoreInFirstRecord(table_, {{table_.RequireField(kReportName), reportDescription}});
}

// An empty list reports the message and returns true without touching the table.
bool DmxListOperations::DeleteCurrentRow(const std::string& reportDescription) {
    if (table_.IsEmpty()) {
        if (messenger_) messenger_->Error("List already empty");
        return true;
    }
    try {
        // Cancels a pending edit so Delete acts on the stored row; the return value reflects the
        // list after the attempt, even when it failed.
        if (table_.State() != EditState::Browse) table_.Cancel();
        table_.Delete();
        KeepReportDescription(reportDescription);
    } catch (const std::exception& error) {
        if (table_.State() != EditState::Browse) table_.Cancel();
        ReportError(error);
    }
    return table_.IsEmpty();
}

bool DmxListOperations::DeleteSelected(const std::vector<RecordId>& selected,
                                       const std::string& reportDescription,
                                       const DmxProgress& progress) {
    const std::unordered_set<RecordId> wanted(selected.begin(), selected.end());
    // Collects the doomed records in list order; when none of the selection is in the table,
    // nothing changes.
    std::vector<RecordId> doomed;
    for (RecordId id : AllRows(table_)) {
        if (wanted.count(id)) doomed.push_back(id);
    }
    if (doomed.empty()) return table_.IsEmpty();

    // Remembered before deleting so it can be made current again if it survives.
    const std::optional<RecordId> current = table_.CurrentId();
    const auto total = static_cast<int>(doomed.size());
    {
        // The deletion and the description update both happen while this update object exists; the
        // current row is restored only after it goes out of scope.
        TableUpdate update(table_);
        if (table_.State() != EditState::Browse) table_.Cancel();
        if (progress) progress(0, total);
        try {
            table_.DeleteRecords(doomed);
        } catch (const std::exception& error) {
            ReportError(error);
        }
        // The final progress call is made even when the deletion failed.
        if (progress) progress(total, total);
        try {
            KeepReportDescription(reportDescription);
        } catch (const std::exception& error) {
            if (table_.State() != EditState::Browse) table_.Cancel();
            ReportError(error);
        }
    }
    // A deleted or missing current record makes MoveToId fail, so the first row becomes current;
    // with no remembered record nothing is moved.
    if (current && !table_.MoveToId(*current)) table_.First();
    return table_.IsEmpty();
}

std::optional<DmxListOperations::LoadedRow> DmxListOperations::DataBaseToVar() {
    // A negative current row means there is no row to load.
    if (table_.CurrentRow() < 0) return std::nullopt;
    LoadedRow loaded;
    loaded.fields.id = table_.AsString(kFixtureId);
    loaded.fields.channel = table_.AsInteger(kChannel);
    loaded.fields.name = table_.AsString(kFixtureName);
    loaded.fields.manufacturer = table_.AsString(kManufacturer);
    loaded.dipSwitchOffset = table_.AsBoolean(kDipSwitchOffset);
    // A null port or address, as in the row that holds only the description, reaches LoadRow as
    // empty rather than as zero.
    const auto held = [this](const char* field) -> std::optional<std::int32_t> {
        if (table_.IsNullField(field)) return std::nullopt;
        return table_.AsInteger(field);
    };
    entry_.LoadRow(table_.AsBoolean(kAddressMinusOne), table_.AsInteger(kChannelPerFixture),
                   table_.AsInteger(kVirtualAddress), held(kPort), held(kFixtureAddress));
    return loaded;
}

}  // namespace quillux::engine
