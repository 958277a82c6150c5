/*
 * Turns a fixture from the fixture table, or a list of prepared devices, into new load-list rows.
 * ButtonAddMultipleClick fills in defaults for missing values and picks the connection from the
 * voltage, while AppendDevices copies each device's fields as given. Both post any pending edit
 * first and add all their rows in one RunBulk call.
 */
#include "engine/electrical/load_list.h"
#include "engine/electrical/phase_load.h"

// Adding devices to the load list from the fixture database.

namespace quillux::engine {

// --- adding devices -----------------------------------------------------------------------

std::optional<LoadListFixture> ElectricalLoadList::FixtureFromCurrent(const Table& fixtures) {
    // With no current fixture row there is no fixture; a null name leaves the name unset.
    if (fixtures.CurrentRow() < 0) return std::nullopt;
    LoadListFixture fixture;
    if (!fixtures.IsNullField("FixtureName")) fixture.name = fixtures.AsString("FixtureName");
    fixture.watts = fixtures.AsFloat("Watts");
    fixture.powerFactor = fixtures.AsFloat("Power Factor");
    return fixture;
}

int ElectricalLoadList::DeviceCountFromText(std::string_view text) {
    const auto count = ReadSystemVoltageText(text);
    // Text that cannot be read counts as one device.
    return count ? *count : 1;
}

bool ElectricalLoadList::ElecL_AddClick(const LoadListFixture& fixture,
                                        std::string_view workingVoltageText) {
    return ButtonAddMultipleClick(fixture, workingVoltageText, 1);
}

bool ElectricalLoadList::ButtonAddMultipleClick(const LoadListFixture& fixture,
                                                std::string_view workingVoltageText, int count) {
    // A zero or negative count adds nothing and still reports success.
    if (count <= 0) return true;
    if (!PostPending()) return false;
    // Voltage text that cannot be read falls back to 1.0 V, which gets kPhaseXY unless it equals
    // the phase-to-neutral voltage.
    const double volts = ReadVoltageText(workingVoltageText).value_or(1.0);
    const std::optional<RecordId> remembered = table_->CurrentId();
    // Progress is shown only when more than one device is added.
    if (count > 1) ProgressStart(count);
    // All devices in one step of the table; the record that was current stays current.
    const bool ok = RunBulk([&] {
        table_->AddRecords(static_cast<std::size_t>(count), [&](RecordEdit& record, std::size_t i) {
            GuardedSetValue(record, fName_, fixture.name ? Value(*fixture.name) : Value());
            // Watts of zero or less become 0, and a power factor of zero or less becomes 1.
            GuardedSetValue(record, fWatts_, fixture.watts > 0 ? fixture.watts : 0.0);
            GuardedSetValue(record, fPowerFactor_,
                            fixture.powerFactor > 0 ? fixture.powerFactor : 1.0);
            GuardedSetValue(record, fVoltage_, volts);
            GuardedSetValue(record, fUsedPhase_,
                            std::string(volts == voltages_.phaseNeutral ? kPhaseXN : kPhaseXY));
            if (count > 1) ProgressStep(static_cast<int>(i + 1));
        });
    });
    if (remembered) table_->MoveToId(*remembered);
    if (count > 1) ProgressFinish();
    return ok;
}

bool ElectricalLoadList::AppendDevice(const LoadListDevice& device) {
    // True only when exactly that one device was added.
    return AppendDevices({device}) == 1;
}

std::size_t ElectricalLoadList::AppendDevices(const std::vector<LoadListDevice>& devices) {
    if (devices.empty()) return 0;
    if (!PostPending()) return 0;
    std::size_t added = 0;
    RunBulk([&] {
        // Fields are written exactly as given, without the defaults the fixture path applies; the
        // count returned is the value AddRecords reports.
        added = table_->AddRecords(devices.size(), [&](RecordEdit& record, std::size_t i) {
            const LoadListDevice& device = devices[i];
            GuardedSetValue(record, fName_, device.name);
            GuardedSetValue(record, fWatts_, device.watts);
            GuardedSetValue(record, fVoltage_, device.voltage);
            GuardedSetValue(record, fPowerFactor_, device.powerFactor);
            GuardedSetValue(record, fUsedPhase_, device.usedPhase);
            ++added;
        });
    });
    return added;
}

}  // namespace quillux::engine
