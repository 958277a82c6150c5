/*
 * Reads the description.xml of a GDTF archive into a GdtfFixtureType and turns that type into
 * fixture table records. ReadGdtfFile and ReadGdtfArchive open the zip, find description.xml and
 * pass its text to ReadGdtfDescription. That function parses the XML under a depth limit, builds
 * the geometry index (Geometries) once, and shares it between ReadPhysical and every per-mode
 * ReadModeChannels call. Geometry references are expanded under caps on depth, node count and
 * placed offsets, so a hostile file cannot make the work grow without bound. GdtfFixtureRecords
 * maps the type onto a QxfDefinition and reuses the .qxf record builder, and ImportPath plugs both
 * readers into ImportFixtureFiles.
 */
#include "engine/rig/gdtf_reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <system_error>

#include "engine/fixtures/qxf_reader.h"
#include "engine/rig/xml_limits.h"
#include "engine/table/list_kinds.h"
#include "engine/table/table_text.h"

namespace quillux::engine {

namespace {

// GDTF Model dimensions are written in metres and the fixture record holds millimetres: a Length
// of 0.45 becomes 450.
constexpr double kMillimetresPerMetre = 1000.0;
// References expanded while the beams of a geometry tree are gathered; a hostile file could
// otherwise make a tree of references grow without bound.
constexpr std::size_t kMaxGeometryInstances = 100000;
// GatherBeams follows at most this many nested references, so a reference to one of its own
// ancestors stops here instead of recursing forever.
constexpr int kMaxReferenceDepth = 16;
// Channel offsets placed per mode (channels times the references they repeat on); a real
// mode places a few thousand at most.
constexpr std::size_t kMaxPlacedOffsets = 1000000;

// Lowercases byte by byte. Each byte goes through unsigned char so that bytes above 127 never
// reach tolower as negative values.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Exact comparison: element names are matched with their letter case.
bool NameIs(const pugi::xml_node& node, const char* name) {
    return std::string_view(node.name()) == name;
}

// pugixml gives an empty value for a missing attribute, so a missing attribute and a blank one
// both read as "".
std::string Text(const pugi::xml_node& node, const char* attribute) {
    return TrimmedText(node.attribute(attribute).value());
}

// A number only when the attribute is written and reads as one.
std::optional<double> Number(const pugi::xml_node& node, const char* attribute) {
    const pugi::xml_attribute written = node.attribute(attribute);
    if (!written) return std::nullopt;
    return ParseXmlNumber(written.value());
}

// The sum stays nullopt until some value is written, so "nothing written" stays apart from a real
// total. For example, inputs nullopt, 200 and 150 give 350, while nullopt alone leaves the sum
// empty.
void AddTo(std::optional<double>& sum, const std::optional<double>& value) {
    if (!value) return;
    sum = sum.value_or(0) + *value;
}

// The first value seeds the bound; later values replace it only when they are lower (KeepMin) or
// higher (KeepMax).
void KeepMin(std::optional<double>& low, double value) {
    if (!low || value < *low) low = value;
}
void KeepMax(std::optional<double>& high, double value) {
    if (!high || value > *high) high = value;
}

// Zero is what editors write for "not known"; the fixture record leaves such values empty.
std::optional<double> Known(const std::optional<double>& value) {
    // Only an exact zero is dropped; negative values pass through unchanged.
    if (value && *value == 0) return std::nullopt;
    return value;
}

// Break, PinPatch and Protocol children of a geometry are data, not geometries. Text and comment
// nodes are skipped as well.
bool IsGeometryElement(const pugi::xml_node& node) {
    return node.type() == pugi::node_element && !NameIs(node, "Break") &&
           !NameIs(node, "PinPatch") && !NameIs(node, "Protocol");
}

// The geometry tree of a fixture type: every geometry's top-level ancestor, the references.
struct Geometries {
    // Direct element children of Geometries, in document order.
    std::vector<pugi::xml_node> topLevel;
    // emplace keeps the first of two top-level geometries with the same name.
    std::map<std::string, pugi::xml_node> topByName;
    // Every geometry name (references included) to its top-level geometry.
    std::map<std::string, std::string> topOf;
    // GeometryReference elements keyed by their own Name, not by the geometry they point to.
    std::map<std::string, pugi::xml_node> referenceByName;
};

// Records every named descendant under `top`. An unnamed geometry is not recorded, but its
// children still are. On duplicate names the first one seen wins.
void CollectNames(const pugi::xml_node& node, const std::string& top, Geometries& geometries) {
    for (pugi::xml_node child : node.children()) {
        if (!IsGeometryElement(child)) continue;
        const std::string name = Text(child, "Name");
        if (!name.empty()) {
            geometries.topOf.emplace(name, top);
            if (NameIs(child, "GeometryReference")) geometries.referenceByName.emplace(name, child);
        }
        CollectNames(child, top, geometries);
    }
}

Geometries ReadGeometries(const pugi::xml_node& fixtureType) {
    Geometries geometries;
    // A missing Geometries element is a null node with no children, so the index stays empty.
    for (pugi::xml_node top : fixtureType.child("Geometries").children()) {
        if (!IsGeometryElement(top)) continue;
        geometries.topLevel.push_back(top);
        const std::string name = Text(top, "Name");
        geometries.topByName.emplace(name, top);
        // A top-level geometry counts as its own top, which lets ReadModeChannels compare a
        // channel's top with the mode's geometry.
        geometries.topOf.emplace(name, name);
        CollectNames(top, name, geometries);
    }
    return geometries;
}

// GeometryReference elements inside `node`'s tree (not following references), document order.
void CollectReferences(const pugi::xml_node& node, std::vector<pugi::xml_node>& references) {
    // A reference's own children are only Break elements, which IsGeometryElement filters out. The
    // tree the reference names is never entered.
    for (pugi::xml_node child : node.children()) {
        if (!IsGeometryElement(child)) continue;
        if (NameIs(child, "GeometryReference")) references.push_back(child);
        CollectReferences(child, references);
    }
}

// Totals over every beam instance that GatherBeams reaches.
struct BeamData {
    std::optional<double> power;
    std::optional<double> lumens;
    std::optional<double> angleMin;
    std::optional<double> angleMax;
    std::optional<double> colourTemperature;
    std::optional<std::string> lampType;
};

// Power and lumens add up over every instance, so a beam tree referenced four times counts four
// times. Colour temperature and lamp type come from the first instance in traversal order that
// writes them.
void CountBeam(const pugi::xml_node& beam, BeamData& beams) {
    AddTo(beams.power, Known(Number(beam, "PowerConsumption")));
    AddTo(beams.lumens, Known(Number(beam, "LuminousFlux")));
    if (const auto angle = Known(Number(beam, "BeamAngle"))) {
        KeepMin(beams.angleMin, *angle);
        KeepMax(beams.angleMax, *angle);
    }
    // Known returns nullopt for a zero, which leaves the slot open for a later beam.
    if (!beams.colourTemperature) beams.colourTemperature = Known(Number(beam, "ColorTemperature"));
    if (!beams.lampType) {
        const std::string lamp = Text(beam, "LampType");
        if (!lamp.empty()) beams.lampType = lamp;
    }
}

// Beams of a geometry tree (`node` itself included), each reference counted as one more
// instance of the tree it names.
void GatherBeams(const pugi::xml_node& node, const Geometries& geometries, int depth,
                 std::size_t& instances, BeamData& beams) {
    // Every visited node counts, not just beams. Once the cap is passed, every later call returns
    // at once because the counter only grows.
    if (++instances > kMaxGeometryInstances) return;
    if (NameIs(node, "Beam")) CountBeam(node, beams);
    for (pugi::xml_node child : node.children()) {
        if (!IsGeometryElement(child)) continue;
        if (NameIs(child, "GeometryReference")) {
            // Only top-level geometries can be reference targets. A reference naming anything else
            // adds nothing.
            const auto target = geometries.topByName.find(Text(child, "Geometry"));
            if (target != geometries.topByName.end() && depth < kMaxReferenceDepth) {
                GatherBeams(target->second, geometries, depth + 1, instances, beams);
            }
            // The reference's Break children are not geometry and are not walked.
            continue;
        }
        GatherBeams(child, geometries, depth, instances, beams);
    }
}

// The DMX break and offset of a reference for channels of break `dmxBreak` (or of the
// "Overwrite" channels: the reference's last Break).
struct BreakOffset {
    // Break 1 with no shift is the state used when a reference has no matching Break.
    long long dmxBreak = 1;
    long long shift = 0;
};

// Turns "universe.address" into an absolute address, so "2.10" gives (2-1)*512+10 = 522. A plain
// integer within ±1e9 is returned as it is. Any other text gives `fallback`.
long long DmxAddressValue(std::string_view text, long long fallback) {
    const std::string trimmed = TrimmedText(text);
    const auto dot = trimmed.find('.');
    if (dot != std::string::npos) {
        const auto universe = ParseXmlInteger(std::string_view(trimmed).substr(0, dot));
        const auto address = ParseXmlInteger(std::string_view(trimmed).substr(dot + 1));
        if (universe && address && *universe >= 1 && *universe < 1000000 && *address >= 1 &&
            *address <= 512) {
            return (*universe - 1) * 512 + *address;
        }
        return fallback;
    }
    const auto value = ParseXmlInteger(trimmed);
    return value && *value >= -1000000000 && *value <= 1000000000 ? *value : fallback;
}

// For a normal channel, the Break whose DMXBreak equals the channel's break is used. For an
// Overwrite channel, the last Break is used and its break number too. A missing or unreadable
// DMXBreak counts as 1. The shift is DMXOffset minus 1, so an offset of 17 moves channel offset 1
// to 17. An offset of 1, or an unreadable one, moves nothing.
BreakOffset ReferenceBreak(const pugi::xml_node& reference, bool overwrite, long long dmxBreak) {
    BreakOffset result{dmxBreak, 0};
    pugi::xml_node chosen;
    for (pugi::xml_node item : reference.children("Break")) {
        const long long itemBreak =
            item.attribute("DMXBreak")
                ? ParseXmlInteger(item.attribute("DMXBreak").value()).value_or(1)
                : 1;
        if (overwrite) {
            chosen = item;  // the last one
            result.dmxBreak = itemBreak;
        } else if (itemBreak == dmxBreak) {
            chosen = item;
            break;
        }
    }
    if (chosen && chosen.attribute("DMXOffset")) {
        result.shift = DmxAddressValue(chosen.attribute("DMXOffset").value(), 1) - 1;
    }
    return result;
}

struct ModeChannels {
    std::optional<int> footprint;
    std::optional<double> zoomMin;
    std::optional<double> zoomMax;
};

// References inside a mode's geometry tree, by the top-level geometry they name.
using ReferencesTo = std::map<std::string, std::vector<pugi::xml_node>>;

// Modes mostly share one geometry tree: its references are gathered once per tree.
const ReferencesTo& ReferencesOfTree(const std::string& modeGeometry, const Geometries& geometries,
                                     std::map<std::string, ReferencesTo>& cache) {
    const auto cached = cache.find(modeGeometry);
    if (cached != cache.end()) return cached->second;
    std::vector<pugi::xml_node> references;
    const auto modeTop = geometries.topByName.find(modeGeometry);
    if (modeTop != geometries.topByName.end()) {
        CollectReferences(modeTop->second, references);
    } else {
        for (const pugi::xml_node& top : geometries.topLevel) CollectReferences(top, references);
    }
    ReferencesTo referencesTo;
    for (const pugi::xml_node& reference : references) {
        // Keyed by the name of the top-level geometry each reference repeats.
        referencesTo[Text(reference, "Geometry")].push_back(reference);
    }
    return cache.emplace(modeGeometry, std::move(referencesTo)).first->second;
}

// The footprint is the highest offset placed in the lowest-numbered break. Every byte of a
// multi-byte channel counts: a channel with Offset "3,4" reaches 4.
ModeChannels ReadModeChannels(const pugi::xml_node& mode, const Geometries& geometries,
                              std::map<std::string, ReferencesTo>& cache) {
    ModeChannels result;
    const std::string modeGeometry = Text(mode, "Geometry");
    const ReferencesTo& referencesTo = ReferencesOfTree(modeGeometry, geometries, cache);

    std::map<long long, long long> highestByBreak;
    std::size_t placed = 0;
    // Every attempt counts toward the cap, rejected ones included. Offsets outside 1..1e9 are
    // dropped.
    const auto use = [&](long long dmxBreak, long long offset) {
        if (++placed > kMaxPlacedOffsets || offset < 1 || offset > 1000000000) return;
        auto [place, added] = highestByBreak.emplace(dmxBreak, offset);
        if (!added) place->second = std::max(place->second, offset);
    };
    for (pugi::xml_node channel : mode.child("DMXChannels").children("DMXChannel")) {
        const std::string breakText = Text(channel, "DMXBreak");
        const bool overwrite = breakText == "Overwrite";
        const long long dmxBreak =
            overwrite || breakText.empty() ? 1 : ParseXmlInteger(breakText).value_or(1);
        std::vector<long long> offsets;
        const std::string offsetText = Text(channel, "Offset");
        // "None" marks a channel with no DMX offset of its own.
        if (!offsetText.empty() && offsetText != "None") {
            std::size_t start = 0;
            // Splits on commas; `<=` lets the last piece be read. For "1,2": the piece up to comma
            // 1 is "1", then start 2 finds no comma and reads "2", then start 4 ends the loop. A
            // piece that does not parse is left out.
            while (start <= offsetText.size()) {
                const std::size_t comma = std::min(offsetText.find(',', start), offsetText.size());
                if (const auto value = ParseXmlInteger(
                        std::string_view(offsetText).substr(start, comma - start))) {
                    offsets.push_back(*value);
                }
                start = comma + 1;
            }
        }
        const std::string geometry = Text(channel, "Geometry");
        std::vector<pugi::xml_node> instances;
        // A channel that names a GeometryReference is placed once, through that reference.
        if (const auto direct = geometries.referenceByName.find(geometry);
            direct != geometries.referenceByName.end()) {
            instances.push_back(direct->second);
        } else if (const auto top = geometries.topOf.find(geometry);
                   top != geometries.topOf.end()) {
            // A geometry inside the mode's own tree is placed once as written. A geometry in
            // another top-level tree is repeated once per reference to that tree found in the
            // mode's tree.
            if (top->second != modeGeometry) {
                if (const auto found = referencesTo.find(top->second);
                    found != referencesTo.end()) {
                    instances = found->second;
                }
            }
        }
        // With no reference, the offsets stay in the channel's own break, unshifted.
        if (instances.empty()) {
            for (long long offset : offsets) use(dmxBreak, offset);
        } else {
            for (const pugi::xml_node& reference : instances) {
                // Stops walking references once the placement cap is passed.
                if (placed > kMaxPlacedOffsets) break;
                const BreakOffset at = ReferenceBreak(reference, overwrite, dmxBreak);
                // For example, a reference whose Break 1 has DMXOffset 17, applied to a channel
                // with Offset "1,2", places 17 and 18 in break 1.
                for (long long offset : offsets) use(at.dmxBreak, offset + at.shift);
            }
        }
        // Every Zoom channel function of the mode adds both its ends. PhysicalFrom 30 with
        // PhysicalTo 10 gives a minimum of 10 and a maximum of 30, and zeros are kept here.
        for (pugi::xml_node logical : channel.children("LogicalChannel")) {
            for (pugi::xml_node function : logical.children("ChannelFunction")) {
                if (Text(function, "Attribute") != "Zoom") continue;
                for (const char* edge : {"PhysicalFrom", "PhysicalTo"}) {
                    if (const auto value = Number(function, edge)) {
                        KeepMin(result.zoomMin, *value);
                        KeepMax(result.zoomMax, *value);
                    }
                }
            }
        }
    }
    if (!highestByBreak.empty()) {
        // begin() is the smallest break number. A highest offset above 1000000 leaves the
        // footprint empty and keeps the int cast in range.
        const long long highest = highestByBreak.begin()->second;
        if (highest <= 1000000) result.footprint = static_cast<int>(highest);
    }
    return result;
}

GdtfPhysical ReadPhysical(const pugi::xml_node& fixtureType, const Geometries& geometries) {
    GdtfPhysical physical;
    const pugi::xml_node properties = fixtureType.child("PhysicalDescriptions").child("Properties");
    physical.weightKg = Known(Number(properties.child("Weight"), "Value"));
    std::optional<double> power;
    // Zeros inside the sum count as zero; only a total of zero is dropped.
    for (pugi::xml_node consumption : properties.children("PowerConsumption")) {
        AddTo(power, Number(consumption, "Value"));
    }
    physical.powerW = Known(power);

    // The base geometry: the one the first DMX mode starts from, else the first top-level one.
    pugi::xml_node base;
    const pugi::xml_node firstMode = fixtureType.child("DMXModes").child("DMXMode");
    // With no DMX mode, Text gives "" and the lookup could still find an unnamed top-level
    // geometry, so `firstMode` is tested first.
    if (const auto named = geometries.topByName.find(Text(firstMode, "Geometry"));
        firstMode && named != geometries.topByName.end()) {
        base = named->second;
    } else if (!geometries.topLevel.empty()) {
        base = geometries.topLevel.front();
    }
    // Beam values come only from the base tree, with its references expanded. Other top-level
    // geometries are not counted.
    if (base) {
        BeamData beams;
        std::size_t instances = 0;
        GatherBeams(base, geometries, 0, instances, beams);
        physical.beamPowerW = beams.power;
        physical.lumens = beams.lumens;
        physical.beamAngleMin = beams.angleMin;
        physical.beamAngleMax = beams.angleMax;
        physical.colourTemperatureK = beams.colourTemperature;
        physical.lampType = beams.lampType;

        const std::string modelName = Text(base, "Model");
        // The first Model whose Name equals the base geometry's Model attribute supplies the size.
        // A base with no Model name gets no dimensions.
        for (pugi::xml_node model : fixtureType.child("Models").children("Model")) {
            if (modelName.empty() || Text(model, "Name") != modelName) continue;
            const auto millimetres = [&](const char* attribute) -> std::optional<double> {
                const auto metres = Known(Number(model, attribute));
                if (!metres) return std::nullopt;
                return *metres * kMillimetresPerMetre;
            };
            physical.lengthMm = millimetres("Length");
            physical.widthMm = millimetres("Width");
            physical.heightMm = millimetres("Height");
            break;
        }
    }
    return physical;
}

// Puts the file name in front of each message, for example "lamp.gdtf: …".
std::string Named(std::string_view sourceName, const std::string& what) {
    return std::string(sourceName) + ": " + what;
}

// extension() includes the dot and the comparison ignores case, so "X.GDTF" matches ".gdtf".
bool HasExtension(const std::filesystem::path& file, std::string_view extension) {
    return LowerCase(file.extension().string()) == extension;
}

// A zip archive starts with "PK". A file that cannot be opened, or holds fewer than two bytes,
// does not count as one.
bool LooksLikeZip(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'P' && magic[1] == 'K';
}

// ImportFixtureFiles calls the callback once per file. A returned text skips that file with that
// reason, and nullopt means its records were appended.
QxfImportResult ImportPath(const std::filesystem::path& path, bool qxfToo) {
    return ImportFixtureFiles(
        path, qxfToo ? std::vector<std::string>{".gdtf", ".qxf"} : std::vector<std::string>{".gdtf"},
        [qxfToo](const std::filesystem::path& file,
                 std::vector<Record>& records) -> std::optional<std::string> {
            // A file given by name is a GDTF type unless it is a QLC+ definition: its
            // extension says so, or it is no zip archive.
            const bool gdtf = !qxfToo || HasExtension(file, ".gdtf") ||
                              (!HasExtension(file, ".qxf") && LooksLikeZip(file));
            if (!gdtf) return ReadQxfRecords(file, records);
            GdtfReadResult read = ReadGdtfFile(file);
            // The error already names the file.
            if (!read.type) return std::move(read.error);
            std::vector<Record> type = GdtfFixtureRecords(*read.type);
            std::move(type.begin(), type.end(), std::back_inserter(records));
            return std::nullopt;
        });
}

}  // namespace

// An exact match wins over a case-insensitive one. Only the second pass trims `wanted`; mode names
// are already trimmed. The pointer points into `modes` and is only valid while that vector is
// unchanged.
const GdtfMode* GdtfFixtureType::FindMode(const std::string& wanted) const {
    for (const GdtfMode& mode : modes) {
        if (mode.name == wanted) return &mode;
    }
    const std::string lower = LowerCase(TrimmedText(wanted));
    for (const GdtfMode& mode : modes) {
        if (LowerCase(mode.name) == lower) return &mode;
    }
    return nullptr;
}

std::string GdtfFixtureType::TypeText() const { return !longName.empty() ? longName : shortName; }

GdtfReadResult ReadGdtfDescription(std::string_view xml, std::string_view sourceName) {
    GdtfReadResult result;
    pugi::xml_document document;
    // ParseLimitedXml returns a problem text when the XML does not parse or nests deeper than
    // kMaxXmlDepth.
    if (auto problem = ParseLimitedXml(document, xml, kMaxXmlDepth)) {
        result.error = Named(sourceName, "description.xml: " + *problem);
        return result;
    }
    const pugi::xml_node fixtureType = document.child("GDTF").child("FixtureType");
    if (!fixtureType) {
        result.error = Named(sourceName, "description.xml holds no GDTF fixture type");
        return result;
    }
    GdtfFixtureType type;
    type.name = Text(fixtureType, "Name");
    type.shortName = Text(fixtureType, "ShortName");
    type.longName = Text(fixtureType, "LongName");
    type.manufacturer = Text(fixtureType, "Manufacturer");
    type.description = Text(fixtureType, "Description");
    type.fixtureTypeId = Text(fixtureType, "FixtureTypeID");
    // The geometry index must come before ReadPhysical and the modes, because both look geometries
    // up in it. Its nodes live in `document`, which outlives every use here.
    const Geometries geometries = ReadGeometries(fixtureType);
    type.physical = ReadPhysical(fixtureType, geometries);
    // One cache for all modes of this document, so modes on one geometry tree collect its
    // references once.
    std::map<std::string, ReferencesTo> referenceCache;
    for (pugi::xml_node mode : fixtureType.child("DMXModes").children("DMXMode")) {
        GdtfMode read;
        read.name = Text(mode, "Name");
        read.description = Text(mode, "Description");
        const ModeChannels channels = ReadModeChannels(mode, geometries, referenceCache);
        read.footprint = channels.footprint;
        read.zoomMin = channels.zoomMin;
        read.zoomMax = channels.zoomMax;
        type.modes.push_back(std::move(read));
    }
    result.type = std::move(type);
    return result;
}

namespace {

GdtfReadResult ReadFromArchive(std::unique_ptr<ZipArchive> archive, const std::string& openError,
                               std::string_view sourceName) {
    GdtfReadResult result;
    // A null archive means opening failed, and `openError` says why.
    if (!archive) {
        result.error = Named(sourceName, openError);
        return result;
    }
    const auto entry = archive->Find("description.xml");
    if (!entry) {
        result.error = Named(sourceName, "no description.xml in the archive (not a GDTF file)");
        return result;
    }
    std::string error;
    // On failure Read leaves its reason in `error`.
    const std::optional<std::string> xml = archive->Read(*entry, error);
    if (!xml) {
        result.error = Named(sourceName, error);
        return result;
    }
    return ReadGdtfDescription(*xml, sourceName);
}

}  // namespace

GdtfReadResult ReadGdtfArchive(std::string_view bytes, std::string_view sourceName,
                               const ZipLimits& limits) {
    std::string error;
    auto archive = ZipArchive::Open(bytes, limits, error);
    return ReadFromArchive(std::move(archive), error, sourceName);
}

GdtfReadResult ReadGdtfFile(const std::filesystem::path& file, const ZipLimits& limits) {
    std::string error;
    auto archive = ZipArchive::OpenFile(file, limits, error);
    return ReadFromArchive(std::move(archive), error, file.string());
}

std::vector<Record> GdtfFixtureRecords(const GdtfFixtureType& type) {
    QxfDefinition definition;
    definition.manufacturer = type.manufacturer;
    definition.model = type.name;
    definition.type = type.TypeText();
    const GdtfPhysical& p = type.physical;
    definition.physical.bulbType = p.lampType;
    definition.physical.lumens = p.lumens;
    definition.physical.colourTemperatureK = p.colourTemperatureK;
    definition.physical.weightKg = p.weightKg;
    definition.physical.depthMm = p.lengthMm;
    definition.physical.widthMm = p.widthMm;
    definition.physical.heightMm = p.heightMm;
    definition.physical.powerConsumptionW = p.Watts();
    definition.physical.lensDegreesMin = p.beamAngleMin;
    definition.physical.lensDegreesMax = p.beamAngleMax;
    for (const GdtfMode& mode : type.modes) {
        QxfMode qxfMode;
        qxfMode.name = mode.name;
        // A mode without a footprint gets a channel count of 0.
        qxfMode.channelCount = mode.footprint.value_or(0);
        // The mode's own physical data is set only when some Zoom value is written; otherwise the
        // type's beam angles apply.
        if (mode.zoomMin || mode.zoomMax) {
            // The Zoom range replaces both beam angles, even where one end is not written.
            QxfPhysical zoom;
            zoom.lensDegreesMin = mode.zoomMin;
            zoom.lensDegreesMax = mode.zoomMax;
            qxfMode.physical = zoom;
        }
        definition.modes.push_back(std::move(qxfMode));
    }
    std::vector<Record> records = QxfFixtureRecords(definition);
    // FieldsOf is evaluated once per process. Every record gets the description, cut to the width
    // of the field named "Description". When no field has that name, nothing is written.
    if (!type.description.empty()) {
        static const std::vector<FieldDef> fields = FieldsOf(TableKind::Fixture);
        for (std::size_t field = 0; field < fields.size(); ++field) {
            if (fields[field].name != "Description") continue;
            for (Record& record : records) {
                {
                    std::string description = type.description;
                    table_text::CutToCharacters(description, fields[field].size);
                    record[field] = std::move(description);
                }
            }
        }
    }
    return records;
}

QxfImportResult ImportGdtfPath(const std::filesystem::path& path) {
    return ImportPath(path, false);
}

QxfImportResult ImportFixturePath(const std::filesystem::path& path) {
    return ImportPath(path, true);
}

}  // namespace quillux::engine
