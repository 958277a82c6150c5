/*
 * Implements the "dmx" command, whose three subcommands drive the engine's DMX code and print the
 * results as JSON. dip prints the DIP-switch setting for one address. add-multiple and
 * auto-address each build a new DMX table, set up a current entry the way a newly shown window has
 * it, run one list operation on it, and write the rows with RowsText. Every subcommand reads all
 * its options before Finish, and checks that involve several values or limits come after it.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>

#include "cli/command_registry.h"
#include "cli/json_output.h"
#include "engine/dmx/dmx_address.h"
#include "engine/dmx/dmx_current_entry.h"
#include "engine/dmx/dmx_list_operations.h"
#include "engine/table/list_kinds.h"

namespace quillux::cli {
namespace {

using engine::DmxCurrentEntry;
using engine::DmxListOperations;
using engine::Table;

// The dialog's "Fixture(s) to add:" goes no higher.
constexpr long long kMaxFixturesToAdd = 65536;

// Arguments hands back long long; a value outside int32 is a usage error instead of wrapping, so
// 3000000000 is rejected.
std::int32_t ToInt32(const std::string& name, long long value) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw UsageError("option --" + name + " is out of range");
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t RequiredInt32(Arguments& arguments, const std::string& name) {
    return ToInt32(name, arguments.RequiredInteger(name));
}

// An empty item, as in "1,,2", reaches ParseInteger and fails there with its message.
std::vector<std::int32_t> IntegerList(const std::string& name, const std::string& text) {
    std::vector<std::int32_t> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        values.push_back(ToInt32(name, Arguments::ParseInteger(name, item)));
    }
    // getline yields no empty last item for "1,2,", only {1,2}, so a trailing comma has to be
    // checked on the text itself. Empty text yields no items and is caught by the empty test.
    if (values.empty() || (!text.empty() && text.back() == ',')) {
        throw UsageError("option --" + name + " needs whole numbers separated by commas");
    }
    return values;
}

// Each call gives a new, empty table, so separate runs share no rows.
std::unique_ptr<Table> NewList() { return engine::MakeTable(engine::TableKind::Dmx, "TableDMX"); }

// A fresh window's current entry, with the channel count typed in.
DmxCurrentEntry FreshEntry() {
    DmxCurrentEntry entry;
    entry.ShowFirstTime();
    return entry;
}

// The rows as JSON text, written straight from the table (a list of 65,536 rows would
// otherwise be built as a tree first).
std::string RowsText(const Table& table) {
    // Field positions are looked up once, before the row loop; RequireField is assumed to throw if
    // the DMX table lacks a field.
    const int id = table.RequireField("Fixture ID");
    const int channels = table.RequireField("Channel Per Fixture");
    const int virtualAddress = table.RequireField("Virtual Address");
    const int port = table.RequireField("Port");
    const int address = table.RequireField("Fixture Address");
    const int range = table.RequireField("Address Range");
    const int dip = table.RequireField("DIP Switch Setting");
    const int offset = table.RequireField("AddressMinusOne");
    std::string out = "[";
    // Writes compactly, and the replace handler turns invalid UTF-8 in a value into replacement
    // characters instead of throwing.
    const auto text = [&](int row, int field) {
        out += Json(engine::ValueToText(table.ValueAt(row, field)))
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    // Any cell that does not hold an int32, such as an empty one, is written as null.
    const auto number = [&](int row, int field) {
        const auto* value = std::get_if<std::int32_t>(&table.ValueAt(row, field));
        out += value ? std::to_string(*value) : std::string("null");
    };
    for (int row = 0; row < table.RecordCount(); ++row) {
        if (row > 0) out += ',';
        out += "{\"id\":";
        text(row, id);
        out += ",\"channelsPerFixture\":";
        number(row, channels);
        out += ",\"virtualAddress\":";
        number(row, virtualAddress);
        out += ",\"port\":";
        number(row, port);
        out += ",\"address\":";
        number(row, address);
        out += ",\"range\":";
        text(row, range);
        out += ",\"dip\":";
        text(row, dip);
        // A cell that is not a bool counts as false.
        const auto* on = std::get_if<bool>(&table.ValueAt(row, offset));
        out += on != nullptr && *on ? ",\"offset\":true}" : ",\"offset\":false}";
    }
    out += ']';
    return out;
}

// The address is only checked against int32 here; CalcDMXDipSwitch decides what to make of it.
int RunDip(Arguments& arguments) {
    const std::int32_t address = RequiredInt32(arguments, "address");
    const bool offset = arguments.Flag("offset");
    arguments.Finish();
    const engine::DipSwitchSetting setting = engine::CalcDMXDipSwitch(address, offset);
    PrintJson({{"text", setting.text}, {"switches", engine::DipSwitchPictureValue(setting.value)}});
    return 0;
}

int RunAddMultiple(Arguments& arguments) {
    const long long count = arguments.RequiredInteger("count");
    const std::int32_t channels = RequiredInt32(arguments, "channels");
    const std::int32_t startAddress = RequiredInt32(arguments, "start-address");
    const std::int32_t startPort = RequiredInt32(arguments, "start-port");
    const std::int32_t startId = RequiredInt32(arguments, "start-id");
    const bool offset = arguments.Flag("offset");
    const bool dip = arguments.Flag("dip");
    arguments.Finish();
    // Checked after Finish, so an unknown option is reported before a count that is too large.
    if (count > kMaxFixturesToAdd) {
        throw UsageError("option --count is at most " + std::to_string(kMaxFixturesToAdd));
    }

    DmxCurrentEntry entry = FreshEntry();
    entry.SetChannelsPerFixture(channels);
    entry.SetOffset(offset);
    entry.SourceUseDipSwitch = dip;
    const auto table = NewList();
    DmxListOperations operations(*table, entry);
    const engine::DmxAddMultipleNext next = operations.AddMultiple(
        {}, static_cast<std::int32_t>(count < 0 ? 0 : count), startId, startPort, startAddress);
    // The id, port and address that AddMultiple reports as coming after the rows it added.
    const Json nextJson = {{"id", next.id}, {"address", next.address}, {"port", next.port}};
    // The rows go out as raw text spliced between JSON pieces, not as a Json value.
    WriteOutput("{\"rows\":" + RowsText(*table) + ",\"next\":" + nextJson.dump() + "}\n");
    return 0;
}

int RunAutoAddress(Arguments& arguments) {
    const std::int32_t startAddress = RequiredInt32(arguments, "start-address");
    const std::int32_t startPort = RequiredInt32(arguments, "start-port");
    const std::vector<std::int32_t> channels =
        IntegerList("channels", arguments.RequiredText("channels"));
    const std::optional<std::string> offsetsText = arguments.Text("offsets");
    arguments.Finish();
    // Without --offsets, every row gets offset 0.
    std::vector<std::int32_t> offsets(channels.size(), 0);
    if (offsetsText) {
        offsets = IntegerList("offsets", *offsetsText);
        if (offsets.size() != channels.size()) {
            throw UsageError("option --offsets needs one value per channel count");
        }
        for (std::int32_t value : offsets) {
            // Each offset becomes a bool below, so only 0 and 1 have a meaning.
            if (value != 0 && value != 1) throw UsageError("option --offsets takes 0 or 1");
        }
    }

    const auto table = NewList();
    // One row per channel count. For example, --channels 12,6 --offsets 0,1 gives two rows, and
    // only the second has AddressMinusOne set; Post stores each row before the next Append.
    for (std::size_t i = 0; i < channels.size(); ++i) {
        table->Append();
        table->SetValue("Channel Per Fixture", channels[i]);
        table->SetValue("AddressMinusOne", offsets[i] == 1);
        table->Post();
    }
    DmxCurrentEntry entry = FreshEntry();
    DmxListOperations operations(*table, entry);
    // Addresses every row, in table order, from the given start address and port.
    operations.AutoAddress(DmxListOperations::AllRows(*table), startAddress, startPort);
    WriteOutput("{\"rows\":" + RowsText(*table) + "}\n");
    return 0;
}

// Subcommand has already thrown for any other word, so the final return can only be auto-address.
int RunDmx(Arguments& arguments) {
    const std::string sub = arguments.Subcommand({"dip", "add-multiple", "auto-address"});
    if (sub == "dip") return RunDip(arguments);
    if (sub == "add-multiple") return RunAddMultiple(arguments);
    return RunAutoAddress(arguments);
}

// The command name, one-line summary, usage text and handler, registered by constructing this
// namespace-scope object at static initialisation.
const CommandRegistration kDmx({
    "dmx",
    "DMX addresses: DIP-switch settings, Add Multiple, Auto Address",
    "dip --address A [--offset]\n"
    "  dmx add-multiple --count N --channels C --start-address A --start-port P --start-id S\n"
    "    [--offset] [--dip]\n"
    "  dmx auto-address --start-address A --start-port P --channels C1,C2,... "
    "[--offsets B1,B2,...]",
    RunDmx,
});

}  // namespace
}  // namespace quillux::cli
