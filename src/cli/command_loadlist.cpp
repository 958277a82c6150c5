/*
 * Implements "loadlist", which feeds devices given on the command line into the engine's
 * electrical load list, balances the phases if asked, and prints the rows, the footer totals and
 * the balance figures as JSON. All options are read and checked first. The list is then driven in
 * order: system, voltage, devices, balancing. Messages the list would show in a box are kept by a
 * CollectingMessenger, and when a device is refused, the first of them becomes the usage error.
 */
#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/json_output.h"
#include "engine/electrical/load_balance.h"
#include "engine/electrical/load_list.h"

namespace quillux::cli {
namespace {

using engine::ElectricalLoadList;
using engine::LoadListDevice;
using engine::LoadListSystem;

// Messages the list would show in a box; the first one becomes the error of the command.
class CollectingMessenger : public engine::Messenger {
public:
    // Keeps only the text, drops the kind and title, and answers Ok to every message whatever its
    // buttons.
    engine::MessageAnswer ShowMessage(engine::MessageKind, const std::string&,
                                      const std::string& text, engine::MessageButtons) override {
        messages.push_back(text);
        return engine::MessageAnswer::Ok;
    }
    std::vector<std::string> messages;
};

// "NAME;WATTS;VOLTS;PF;PHASE": the last four ";" split, so a name may hold ";" itself.
LoadListDevice ParseDevice(const std::string& text) {
    // Cuts at the last semicolon four times. For example, "Par; 64;1000;230;0.95;X-N" gives the
    // name "Par; 64", 1000 watts, 230 volts, power factor 0.95 and phase "X-N". Fewer than four
    // semicolons throws. The phase text is not checked here.
    std::vector<std::string> parts;
    std::string rest = text;
    for (int i = 0; i < 4; ++i) {
        const auto cut = rest.rfind(';');
        if (cut == std::string::npos) {
            throw UsageError("option --device needs \"NAME;WATTS;VOLTS;PF;PHASE\", not '" + text +
                             "'");
        }
        parts.insert(parts.begin(), rest.substr(cut + 1));
        rest.erase(cut);
    }
    LoadListDevice device;
    device.name = rest;
    device.watts = Arguments::ParseNumber("device", parts[0]);
    device.voltage = Arguments::ParseNumber("device", parts[1]);
    device.powerFactor = Arguments::ParseNumber("device", parts[2]);
    device.usedPhase = parts[3];
    return device;
}

Json NumberField(const engine::Table& table, const engine::Record& record, const char* field) {
    // Only a double cell becomes a number; a cell of any other kind is written as null.
    const engine::Value& value = record[static_cast<std::size_t>(table.RequireField(field))];
    if (const auto* d = std::get_if<double>(&value)) return NumberOrNull(*d);
    return nullptr;
}

Json TextField(const engine::Table& table, const engine::Record& record, const char* field) {
    const engine::Value& value = record[static_cast<std::size_t>(table.RequireField(field))];
    // An empty cell gives null, not empty text.
    if (engine::IsNull(value)) return nullptr;
    return engine::ValueToText(value);
}

int RunLoadList(Arguments& arguments) {
    const std::string mode = arguments.Choice("mode", {"single", "three"});
    const std::string voltage = arguments.RequiredText("voltage");
    // Parsed only to reject a non-number early; the list itself is given the original text.
    Arguments::ParseNumber("voltage", voltage);
    std::vector<LoadListDevice> devices;
    for (const std::string& text : arguments.Repeated("device"))
        devices.push_back(ParseDevice(text));
    // The fallback "" means no balancing, and Choice returns it without checking it against the
    // allowed words.
    const std::string balance = arguments.Choice("balance", {"phases", "device"}, "");
    arguments.Finish();

    CollectingMessenger messenger;
    ElectricalLoadList list(messenger);
    list.RB_ThreePhaseClick(mode == "three" ? LoadListSystem::ThreePhase
                                            : LoadListSystem::SinglePhase);
    list.EditVoltagePhasePhaseChange(voltage);
    // added is the count taken before the first refusal. With three devices and the second
    // refused, added is 1 and the error names devices[1].
    if (const std::size_t added = list.AppendDevices(devices); added < devices.size()) {
        throw UsageError("device '" + devices[added].name + "': " +
                         (messenger.messages.empty() ? "refused" : messenger.messages.front()));
    }
    // Runs after all devices are in; neither balancing runs when balance is "".
    if (balance == "phases") list.Button_BalancePhasesPerPhasesClick();
    if (balance == "device") list.Button_BalancePhasesPerFixtureClick();

    const engine::Table& table = list.TableElecL();
    Json rows = Json::array();
    // Rows are written in the table's record order.
    for (int row = 0; row < table.RecordCount(); ++row) {
        const engine::Record& r = table.RecordAt(row);
        rows.push_back({
            {"name", TextField(table, r, "Device Name")},
            {"watts", NumberField(table, r, "Watts")},
            {"voltage", NumberField(table, r, "Voltage")},
            {"pf", NumberField(table, r, "Power Factor")},
            {"amperage", NumberField(table, r, "Amperage")},
            {"phase", TextField(table, r, "UsedPhase")},
            {"ampX", NumberField(table, r, "AmpX")},
            {"ampY", NumberField(table, r, "AmpY")},
            {"ampZ", NumberField(table, r, "AmpZ")},
            {"ampXN", NumberField(table, r, "AmpXN")},
            {"ampYN", NumberField(table, r, "AmpYN")},
            {"ampZN", NumberField(table, r, "AmpZN")},
            {"ampN", NumberField(table, r, "AmpN")},
        });
    }
    const engine::LoadListFooters& f = list.Footers();
    // Computed from the list after any balancing, so the figures match the rows printed above
    // them.
    const engine::LoadBalanceFigures balanceFigures = engine::LoadBalance(list);
    const engine::LoadBalanceTexts balanceTexts = engine::LoadBalanceLines(balanceFigures);
    PrintJson({{"rows", rows},
               {"footers",
                {{"count", f.count},
                 {"watts", f.watts},
                 {"voltage", f.voltage},
                 {"amperage", f.amperage},
                 {"phase", f.phase},
                 {"ampX", f.ampX},
                 {"ampY", f.ampY},
                 {"ampZ", f.ampZ},
                 {"ampXN", f.ampXN},
                 {"ampYN", f.ampYN},
                 {"ampZN", f.ampZN},
                 {"ampN", f.ampN},
                 {"totalX", f.totalX},
                 {"totalY", f.totalY},
                 {"totalZ", f.totalZ}}},
               {"balance",
                {{"imbalancePercent", NumberOrNull(balanceFigures.imbalancePercent)},
                 {"totalKVA", balanceFigures.totalKVA},
                 {"heatBtuPerHour", balanceFigures.heatBtuPerHour},
                 {"heatKW", balanceFigures.heatKW},
                 {"imbalanceText", balanceTexts.imbalance},
                 {"totalKVAText", balanceTexts.totalKVA},
                 {"heatText", balanceTexts.heat}}}});
    return 0;
}

const CommandRegistration kLoadList({
    "loadlist",
    "derive an electrical load list and its totals",
    "--mode single|three --voltage V [--device \"NAME;WATTS;VOLTS;PF;PHASE\" ...]\n"
    "  [--balance phases|device]\n"
    "  V is the phase-to-phase system voltage; PHASE one of X-N, Y-N, Z-N, X-Y, Y-Z, Z-X, X-Y-Z",
    RunLoadList,
});

}  // namespace
}  // namespace quillux::cli
