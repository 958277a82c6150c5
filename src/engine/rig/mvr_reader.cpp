/*
 * Reads an MVR archive into an MvrRig: it finds the scene description, parses it under a depth
 * limit, gathers every Fixture element under each Layer, reads each distinct GDTF file once and
 * then builds one MvrFixture per scene fixture. Watts and weight come from the GDTF's physical
 * data, and when that lacks them, from the first fixture-table record with the same manufacturer,
 * name and channel count. Errors up to the scene lookup end the read with only an error text. A
 * GDTF that is missing or fails to read is recorded on its type file, and the rig is still
 * returned. Progress counts type files plus fixtures, so both loops share one `done` counter.
 */
#include "engine/rig/mvr_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <pugixml.hpp>
#include <unordered_map>

#include "engine/rig/gdtf_reader.h"
#include "engine/rig/xml_limits.h"

namespace quillux::engine {

namespace {

// The scene entry looked up by this exact name; without it the archive is rejected as not being
// MVR.
constexpr const char* kSceneEntry = "GeneralSceneDescription.xml";
// Fixtures report progress every 100 steps and again at the last step, rather than once per
// fixture.
constexpr std::size_t kProgressEvery = 100;

// Casting to unsigned char keeps negative char values out of std::tolower, which is undefined for
// them.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Compares the last five characters without regard to case, so "Spot.GDTF" matches; names shorter
// than five characters are rejected before substr runs.
bool EndsWithGdtf(const std::string& name) {
    return name.size() >= 5 && LowerCase(name.substr(name.size() - 5)) == ".gdtf";
}

std::string ChildText(const pugi::xml_node& node, const char* child) {
    return TrimmedText(node.child(child).text().get());
}

// Attribute names are lower case in the files written so far ("uuid", "name"); the
// documents' tables spell them with capitals. Both are read.
std::string AttributeText(const pugi::xml_node& node, const char* lower, const char* upper) {
    // A lower-case attribute that is present but empty still wins, because pugixml tests for the
    // attribute's presence, not its value.
    if (const pugi::xml_attribute a = node.attribute(lower)) return a.value();
    return node.attribute(upper).value();
}

// Each value is kept only when it is above 0; otherwise it is nullopt.
struct TableFacts {
    std::optional<double> watts;
    std::optional<double> weight;
    std::optional<double> powerFactor;
};

// Fields are trimmed, lower-cased and joined by newlines, so (" Acme ", "Spot", 16) gives
// "acme\nspot\n16", which matches "ACME", "spot", 16.
std::string TableKey(std::string_view manufacturer, std::string_view name, int channels) {
    return LowerCase(TrimmedText(manufacturer)) + '\n' + LowerCase(TrimmedText(name)) + '\n' +
           std::to_string(channels);
}

// The first record of the tables for each manufacturer, fixture name and channel count.
std::unordered_map<std::string, TableFacts> IndexTables(const FixtureTables& tables) {
    std::unordered_map<std::string, TableFacts> index;
    for (const Table* table : tables) {
        // A table is skipped when it is null or lacks any of the three key fields; the watts,
        // weight and power-factor fields may each be missing.
        if (!table) continue;
        const int name = table->FieldIndex("FixtureName");
        const int manufacturer = table->FieldIndex("Manufacturer");
        const int channels = table->FieldIndex("Number  of DMX channel");
        const int watts = table->FieldIndex("Watts");
        const int weight = table->FieldIndex("Weight");
        const int powerFactor = table->FieldIndex("Power Factor");
        if (name < 0 || manufacturer < 0 || channels < 0) continue;
        const auto text = [](const Record& record, int field) -> std::string {
            // A non-string value gives an empty name, which still forms a key.
            const auto* value = std::get_if<std::string>(&record[static_cast<std::size_t>(field)]);
            return value ? *value : std::string();
        };
        const auto number = [](const Record& record, int field) -> std::optional<double> {
            if (field < 0) return std::nullopt;
            const Value& value = record[static_cast<std::size_t>(field)];
            // Only double and int32 values count as numbers; any other value, or a missing field
            // (index below 0), gives nullopt.
            if (const auto* d = std::get_if<double>(&value)) return *d;
            if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
            return std::nullopt;
        };
        for (const Record* record : table->AllRecords()) {
            const auto count = number(*record, channels);
            // Records without a numeric channel count cannot form a key and are skipped.
            if (!count) continue;
            TableFacts facts;
            const auto positive = [](std::optional<double> v) {
                return v && *v > 0 ? v : std::optional<double>();
            };
            facts.watts = positive(number(*record, watts));
            facts.weight = positive(number(*record, weight));
            facts.powerFactor = positive(number(*record, powerFactor));
            // emplace never overwrites, so the first record for a key wins across all tables in
            // order. The cast truncates the channel count, so 16.7 files under 16.
            index.emplace(TableKey(text(*record, manufacturer), text(*record, name),
                                   static_cast<int>(*count)),
                          facts);
        }
    }
    return index;
}

// Fixture elements under `node`, document order, at any depth.
void CollectFixtures(const pugi::xml_node& node, std::vector<pugi::xml_node>& fixtures) {
    // The search descends into every element, including Fixture elements, so a fixture nested in
    // another is collected after its parent, in document order.
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "Fixture") fixtures.push_back(child);
        CollectFixtures(child, fixtures);
    }
}

std::string Named(std::string_view sourceName, const std::string& what) {
    return std::string(sourceName) + ": " + what;
}

// A null archive means opening failed; `openError` then holds the reason.
MvrReadResult ReadFromArchive(std::unique_ptr<ZipArchive> archive, const std::string& openError,
                              std::string_view sourceName, const FixtureTables& tables,
                              const RigProgress& progress, const ZipLimits& limits) {
    MvrReadResult result;
    if (!archive) {
        result.error = Named(sourceName, openError);
        return result;
    }
    const auto sceneEntry = archive->Find(kSceneEntry);
    if (!sceneEntry) {
        result.error = Named(
            sourceName, std::string("no ") + kSceneEntry + " in the archive (not an MVR file)");
        return result;
    }
    std::string error;
    const std::optional<std::string> xml = archive->Read(*sceneEntry, error);
    if (!xml) {
        result.error = Named(sourceName, error);
        return result;
    }
    pugi::xml_document document;
    if (auto problem = ParseLimitedXml(document, *xml, kMaxXmlDepth)) {
        result.error = Named(sourceName, std::string(kSceneEntry) + ": " + *problem);
        return result;
    }
    // pugixml returns a null node for a missing child, so this check catches both a missing root
    // and a missing Scene.
    const pugi::xml_node scene = document.child("GeneralSceneDescription").child("Scene");
    if (!scene) {
        result.error = Named(sourceName, std::string(kSceneEntry) + " holds no MVR scene");
        return result;
    }

    MvrRig rig;
    rig.sourceName = std::string(sourceName);
    // Each scene fixture is paired with the index of its layer. Only fixtures under Layers/Layer
    // are read.
    std::vector<std::pair<pugi::xml_node, std::size_t>> fixtureNodes;
    for (pugi::xml_node layer : scene.child("Layers").children("Layer")) {
        MvrLayer read;
        read.name = AttributeText(layer, "name", "Name");
        read.uuid = AttributeText(layer, "uuid", "UUID");
        std::vector<pugi::xml_node> found;
        CollectFixtures(layer, found);
        read.fixtureCount = found.size();
        for (const pugi::xml_node& fixture : found)
            fixtureNodes.emplace_back(fixture, rig.layers.size());
        rig.layers.push_back(std::move(read));
    }

    // Each GDTF file the scene names, read once.
    std::map<std::string, std::size_t> typeBySpec;
    // Specs are numbered in the order fixtures first use them. A fixture with an empty spec gets
    // no type entry and, later, no typeIndex.
    for (const auto& [node, layer] : fixtureNodes) {
        const std::string spec = ChildText(node, "GDTFSpec");
        if (spec.empty() || typeBySpec.count(spec)) continue;
        typeBySpec.emplace(spec, rig.types.size());
        MvrFixtureTypeFile file;
        file.spec = spec;
        rig.types.push_back(std::move(file));
    }
    // Progress covers every type file and every fixture.
    const std::size_t total = rig.types.size() + fixtureNodes.size();
    std::size_t done = 0;
    if (progress) progress(0, total);
    for (MvrFixtureTypeFile& file : rig.types) {
        std::optional<std::size_t> entry = archive->Find(file.spec);
        if (!entry && !EndsWithGdtf(file.spec)) entry = archive->Find(file.spec + ".gdtf");
        if (!entry) {
            file.error =
                Named(sourceName, "the fixture type \"" + file.spec + "\" is not in the archive");
        } else {
            file.entry = archive->EntryName(*entry);
            std::string readError;
            const std::optional<std::string> bytes = archive->Read(*entry, readError);
            if (!bytes) {
                file.error = Named(sourceName, readError);
            } else {
                // The GDTF is read with the same zip limits, and its errors name the MVR and the
                // entry inside it.
                GdtfReadResult type =
                    ReadGdtfArchive(*bytes, std::string(sourceName) + " (" + file.entry + ")", limits);
                if (type.type) {
                    file.type = std::move(type.type);
                } else {
                    file.error = std::move(type.error);
                }
            }
        }
        // Progress advances after each type file, whether it was read or not.
        if (progress) progress(++done, total);
    }

    const auto tableIndex = IndexTables(tables);
    rig.fixtures.reserve(fixtureNodes.size());
    for (const auto& [node, layer] : fixtureNodes) {
        MvrFixture fixture;
        fixture.uuid = AttributeText(node, "uuid", "UUID");
        fixture.name = AttributeText(node, "name", "Name");
        fixture.fixtureId = ChildText(node, "FixtureID");
        // 0 is what writers put when the rig has no numeric IDs.
        if (node.child("FixtureIDNumeric")) {
            // Only values from 1 to the largest int are kept; 0, negative, larger or unreadable
            // values leave the numeric ID unset.
            if (const auto numeric = ParseXmlInteger(ChildText(node, "FixtureIDNumeric"));
                numeric && *numeric > 0 && *numeric <= 2147483647) {
                fixture.fixtureIdNumeric = static_cast<int>(*numeric);
            }
        }
        fixture.spec = ChildText(node, "GDTFSpec");
        fixture.mode = ChildText(node, "GDTFMode");
        fixture.layer = layer;
        // The address comes from the fixture's lowest DMX break. A missing or unreadable address
        // leaves the port and address unset, so the fixture counts as unpatched.
        if (const auto address = ParseMvrAddress(TrimmedText(FirstBreakAddress(node).text().get()))) {
            fixture.port = address->port;
            fixture.address = address->address;
        }
        const GdtfFixtureType* type = nullptr;
        if (const auto found = typeBySpec.find(fixture.spec); found != typeBySpec.end()) {
            fixture.typeIndex = found->second;
            // A type index is set even when the GDTF failed to read, but `type` stays null in that
            // case.
            if (rig.types[found->second].type) type = &*rig.types[found->second].type;
        }
        if (type) {
            fixture.fixtureName = type->name;
            fixture.manufacturer = type->manufacturer;
            // A mode the GDTF does not define leaves the channel count unset, which also rules out
            // the table lookup below.
            if (const GdtfMode* mode = type->FindMode(fixture.mode))
                fixture.channels = mode->footprint;
            fixture.watts = type->physical.Watts();
            fixture.weight = type->physical.weightKg;
        } else {
            // Without a readable type, the name is the spec minus a trailing ".gdtf" ("Spot.GDTF"
            // gives "Spot"), and the manufacturer stays empty.
            fixture.fixtureName = fixture.spec;
            if (EndsWithGdtf(fixture.fixtureName)) {
                fixture.fixtureName.resize(fixture.fixtureName.size() - 5);
            }
        }
        // Channels are set only from a GDTF mode, so tables fill in values only for fixtures whose
        // GDTF was read but lacked watts or weight. When a record matches, the power factor is
        // taken from the tables.
        if ((!fixture.watts || !fixture.weight) && fixture.channels) {
            const auto facts = tableIndex.find(
                TableKey(fixture.manufacturer, fixture.fixtureName, *fixture.channels));
            if (facts != tableIndex.end()) {
                if (!fixture.watts) fixture.watts = facts->second.watts;
                if (!fixture.weight) fixture.weight = facts->second.weight;
                fixture.powerFactor = facts->second.powerFactor;
            }
        }
        rig.fixtures.push_back(std::move(fixture));
        ++done;
        // With 3 type files and 250 fixtures, `done` runs from 4 to 253 here, so progress is
        // reported at 100, 200 and 253.
        if (progress && (done % kProgressEvery == 0 || done == total)) progress(done, total);
    }
    if (progress && done != total) progress(total, total);
    result.rig = std::move(rig);
    return result;
}

}  // namespace

// Accepts "universe.address" with a universe from 1 to kMaxPort and an address from 1 to 512, or
// an absolute address that is split into the same form. The port limit (INT_MAX / 512 = 4194303)
// keeps port × 512 within an int.
std::optional<MvrAddress> ParseMvrAddress(std::string_view text) {
    const std::string trimmed = TrimmedText(text);
    if (trimmed.empty()) return std::nullopt;
    const auto dot = trimmed.find('.');
    constexpr long long kMaxPort = 2147483647 / 512;
    if (dot != std::string::npos) {
        const auto universe = ParseXmlInteger(std::string_view(trimmed).substr(0, dot));
        const auto address = ParseXmlInteger(std::string_view(trimmed).substr(dot + 1));
        if (!universe || !address || *universe < 1 || *universe > kMaxPort || *address < 1 ||
            *address > 512) {
            return std::nullopt;
        }
        return MvrAddress{static_cast<int>(*universe), static_cast<int>(*address)};
    }
    const auto absolute = ParseXmlInteger(trimmed);
    // An absolute address is split by counting from 1: 512 gives 1.512, 513 gives 2.1 and 1025
    // gives 3.1.
    if (!absolute || *absolute < 1 || *absolute > kMaxPort * 512) return std::nullopt;
    return MvrAddress{static_cast<int>((*absolute - 1) / 512 + 1),
                      static_cast<int>((*absolute - 1) % 512 + 1)};
}

MvrReadResult ReadMvrArchive(std::string_view bytes, std::string_view sourceName,
                             const FixtureTables& tables, const RigProgress& progress,
                             const ZipLimits& limits) {
    std::string error;
    // When opening fails, the null archive and its error are passed on, and ReadFromArchive
    // reports them.
    auto archive = ZipArchive::Open(bytes, limits, error);
    return ReadFromArchive(std::move(archive), error, sourceName, tables, progress, limits);
}

MvrReadResult ReadMvrFile(const std::filesystem::path& file, const FixtureTables& tables,
                          const RigProgress& progress, const ZipLimits& limits) {
    std::string error;
    auto archive = ZipArchive::OpenFile(file, limits, error);
    return ReadFromArchive(std::move(archive), error, file.string(), tables, progress, limits);
}

// A break that is missing or unreadable counts as 0. On a tie the earlier element is kept, so
// breaks (1, 0, 0) choose the second element. The first Address is always taken, which sets the
// starting lowest value.
pugi::xml_node FirstBreakAddress(const pugi::xml_node& fixture) {
    pugi::xml_node chosen;
    long long lowest = 0;
    for (pugi::xml_node address : fixture.child("Addresses").children("Address")) {
        const long long dmxBreak = ParseXmlInteger(address.attribute("break").value()).value_or(0);
        if (!chosen || dmxBreak < lowest) {
            chosen = address;
            lowest = dmxBreak;
        }
    }
    return chosen;
}

}  // namespace quillux::engine
