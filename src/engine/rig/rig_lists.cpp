/*
 * Turns an MvrRig's fixtures on the selected layers into rows for three lists: DMX address
 * records, electrical load devices, and weight records grouped by type and weight. RigDmxRecords,
 * RigLoadListDevices and RigWeightRecords only build rows, and FillDmxList, FillLoadList and
 * FillWeightList append those rows to a list and mark it modified. FillDmxList pairs each new
 * record id with its fixture's scene UUID. This pairing relies on RigDmxRecords keeping records
 * and uuids index-aligned, and on the table giving newly added records ids above every earlier
 * one.
 */
#include "engine/rig/rig_lists.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>

#include "engine/dmx/dmx_address.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_text.h"

namespace quillux::engine {

namespace {

// Returns fields.size(), one past the last index, when no field has that name; put in DmxRecord
// treats that as a field to skip.
std::size_t FieldOf(const std::vector<FieldDef>& fields, std::string_view name) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name) return i;
    }
    return fields.size();
}

// The first `size` characters of UTF-8 text, cut as the table cuts what it stores.
std::string Cut(std::string text, int size) {
    table_text::CutToCharacters(text, size);
    return text;
}

// FixtureIDNumeric when set, else the FixtureID text read as a whole non-negative number, else 0:
// "12" gives 12, while "12a", "-3" or an empty ID give 0, since from_chars must consume the whole
// text.
std::int32_t ConsoleChannel(const MvrFixture& fixture) {
    if (fixture.fixtureIdNumeric) return *fixture.fixtureIdNumeric;
    std::int32_t value = 0;
    const std::string& id = fixture.fixtureId;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (error == std::errc() && end == id.data() + id.size() && value >= 0) return value;
    return 0;
}

Record DmxRecord(const std::vector<FieldDef>& fields, const MvrFixture& fixture) {
    // Every field starts null and stays null unless put below; FillDmxList copies only non-null
    // values into the table.
    Record record(fields.size());
    // Looks the field up by name, does nothing when this list kind lacks it, and cuts text values
    // to the field's stored size before keeping them.
    const auto put = [&](std::string_view name, Value value) {
        const std::size_t field = FieldOf(fields, name);
        if (field >= fields.size()) return;
        if (auto* text = std::get_if<std::string>(&value)) *text = Cut(*text, fields[field].size);
        record[field] = std::move(value);
    };
    // A rig that numbers its fixtures only with FixtureIDNumeric still gives the list an ID
    // to match its rows to the fixtures by.
    put("Fixture ID", !fixture.fixtureId.empty() || !fixture.fixtureIdNumeric
                          ? fixture.fixtureId
                          : std::to_string(*fixture.fixtureIdNumeric));
    put("Fixture name", fixture.fixtureName);
    put("Manufacturer", fixture.manufacturer);
    // Left null when the footprint is unknown.
    if (fixture.channels) put("Channel Per Fixture", static_cast<std::int32_t>(*fixture.channels));
    put("Channel", ConsoleChannel(fixture));
    if (fixture.Patched()) {
        const std::int32_t port = *fixture.port;
        const std::int32_t address = *fixture.address;
        put("Virtual Address", CalcVirtualAddress(address, port));
        put("Port", port);
        put("Fixture Address", address);
        // With no known footprint the range is computed as one channel wide.
        put("Address Range", CalcAddressRangeString(address, fixture.channels.value_or(1)));
    }
    // Written for every fixture, patched or not.
    put("DIP Switch Setting", std::string());
    put("AddressMinusOne", false);
    put("UseDipSwitch", false);
    put("DipSwitchOffset", false);
    return record;
}

// Ids of the records a bulk add just placed: ids only grow, so they are the ones above the
// highest id the table held before, in the order they were added.
std::vector<RecordId> IdsAbove(const Table& table, RecordId highestBefore) {
    std::vector<RecordId> ids;
    for (const Record* record : table.AllRecords()) {
        if (record->Id() > highestBefore) ids.push_back(record->Id());
    }
    // Sorting puts the new ids in ascending order, so ids[i] is the i-th record the bulk add
    // placed.
    std::sort(ids.begin(), ids.end());
    return ids;
}

RecordId HighestId(const Table& table) {
    // An empty table gives 0, so every record of the next add counts as new in IdsAbove when ids
    // are above 0.
    RecordId highest = 0;
    for (const Record* record : table.AllRecords()) highest = std::max(highest, record->Id());
    return highest;
}

}  // namespace

RigDmxRows RigDmxRecords(const MvrRig& rig, const RigLayerSelection& layers) {
    // Field definitions are read once, on the first call, and reused afterwards.
    static const std::vector<FieldDef> fields = FieldsOf(TableKind::Dmx);
    RigDmxRows rows;
    // Two passes over the fixtures, patched first and then unpatched, each in document order;
    // uuids is pushed alongside records so uuids[i] belongs to records[i].
    for (bool patched : {true, false}) {
        for (const MvrFixture& fixture : rig.fixtures) {
            if (!LayerIncluded(layers, fixture.layer) || fixture.Patched() != patched) continue;
            rows.records.push_back(DmxRecord(fields, fixture));
            rows.uuids.push_back(fixture.uuid);
        }
    }
    return rows;
}

std::vector<LoadListDevice> RigLoadListDevices(const MvrRig& rig, const RigLayerSelection& layers,
                                               double volts, const std::string& usedPhase) {
    std::vector<LoadListDevice> devices;
    for (const MvrFixture& fixture : rig.fixtures) {
        if (!LayerIncluded(layers, fixture.layer)) continue;
        LoadListDevice device;
        device.name = fixture.fixtureName;
        // Unknown watts count as 0.
        device.watts = fixture.watts.value_or(0);
        device.voltage = volts;
        // Only a power factor in (0, 1] is kept: 0.95 stays, while 0, 1.2 or a missing value give
        // 1.0.
        device.powerFactor =
            fixture.powerFactor && *fixture.powerFactor > 0 && *fixture.powerFactor <= 1
                ? *fixture.powerFactor
                : 1.0;
        device.usedPhase = usedPhase;
        devices.push_back(std::move(device));
    }
    return devices;
}

std::vector<Record> RigWeightRecords(const MvrRig& rig, const RigLayerSelection& layers) {
    static const std::vector<FieldDef> fields = FieldsOf(TableKind::Weight);
    const std::size_t quantity = FieldOf(fields, "Number of Fixture");
    const std::size_t name = FieldOf(fields, "FixtureName");
    const std::size_t manufacturer = FieldOf(fields, "Manufacturer");
    const std::size_t weight = FieldOf(fields, "Weight");
    const std::size_t pounds = FieldOf(fields, "TotalWeightLbs");
    const std::size_t kilograms = FieldOf(fields, "TotalWeightKg");
    struct Row {
        std::string name;
        std::string manufacturer;
        std::optional<double> weight;
        std::int32_t count = 0;
    };
    std::vector<Row> rows;
    // Keyed by name, manufacturer, weight and whether the weight is known, so a known weight of 0
    // and an unknown weight make separate rows; the map gives a position in rows, so output keeps
    // first appearance order and not key order.
    std::map<std::tuple<std::string, std::string, double, bool>, std::size_t> index;
    for (const MvrFixture& fixture : rig.fixtures) {
        if (!LayerIncluded(layers, fixture.layer)) continue;
        const auto key = std::make_tuple(fixture.fixtureName, fixture.manufacturer,
                                         fixture.weight.value_or(0), fixture.weight.has_value());
        // emplace inserts only on a key's first appearance, and place->second then finds the
        // existing row: three fixtures with the same name, manufacturer and 12.5 weight give one
        // row with count 3.
        auto [place, added] = index.emplace(key, rows.size());
        if (added) rows.push_back({fixture.fixtureName, fixture.manufacturer, fixture.weight, 0});
        ++rows[place->second].count;
    }
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows) {
        Record record(fields.size());
        record[quantity] = row.count;
        // An empty name or manufacturer leaves its field null.
        if (!row.name.empty()) record[name] = Cut(row.name, fields[name].size);
        if (!row.manufacturer.empty()) {
            record[manufacturer] = Cut(row.manufacturer, fields[manufacturer].size);
        }
        if (row.weight) {
            record[weight] = *row.weight;
            const WeightRowTotals totals = WeightRowTotal(row.count, *row.weight);
            record[kilograms] = totals.kilograms;
            record[pounds] = totals.pounds;
        } else {
            record[kilograms] = 0.0;
            record[pounds] = 0.0;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<DmxRigLink> FillDmxList(DmxAddressList& list, const MvrRig& rig,
                                    const RigLayerSelection& layers) {
    RigDmxRows rows = RigDmxRecords(rig, layers);
    Table& table = list.TableDMX();
    // Taken before adding, so the ids of the records added next can be told apart from those
    // already present.
    const RecordId highestBefore = HighestId(table);
    // The callback receives each row index in turn and sets only non-null values, so fields
    // DmxRecord left null keep what a new record gets by default.
    table.AddRecords(rows.records.size(), [&](RecordEdit& edit, std::size_t i) {
        const Record& source = rows.records[i];
        for (std::size_t field = 0; field < source.Size(); ++field) {
            if (!IsNull(source[field])) edit.SetValue(static_cast<int>(field), source[field]);
        }
    });
    const std::vector<RecordId> ids = IdsAbove(table, highestBefore);
    std::vector<DmxRigLink> links;
    // Pairs by position, stopping at the shorter of the two lists.
    for (std::size_t i = 0; i < ids.size() && i < rows.uuids.size(); ++i) {
        links.push_back({ids[i], rows.uuids[i]});
    }
    // The list is marked modified only when records were actually added.
    if (!ids.empty()) list.SetTableModified(true);
    return links;
}

void FillLoadList(ElectricalLoadList& list, const MvrRig& rig, const RigLayerSelection& layers) {
    const std::vector<LoadListDevice> devices =
        RigLoadListDevices(rig, layers, list.VoltagePhaseNeutral(), std::string(kPhaseXN));
    // With no devices the list is neither balanced nor marked modified.
    if (devices.empty()) return;
    list.AppendDevices(devices);
    // Balancing is called after the append, so the new devices are in the list when it runs.
    list.Button_BalancePhasesPerFixtureClick();
    list.SetTableModified(true);
}

void FillWeightList(WeightLoadList& list, const MvrRig& rig, const RigLayerSelection& layers) {
    std::vector<Record> records = RigWeightRecords(rig, layers);
    // Nothing to append leaves the list unmodified.
    if (records.empty()) return;
    list.TableWeightL().AppendRecords(std::move(records));
    list.SetModified(true);
}

}  // namespace quillux::engine
