/*
 * Rewrites the fixture IDs and DMX addresses inside an MVR scene so that they match the rows of
 * the DMX table, changing only the bytes of the elements it edits. PatchEntriesFromDmxTable turns
 * table rows into MvrPatchEntry values: a UUID from the rig links, the row's ID, and a port and
 * address. PatchMvrArchive opens the zip, parses GeneralSceneDescription.xml, collects the Fixture
 * elements under the layers and pairs each entry with a fixture, by UUID or else by list ID. It
 * then plans Edits against byte spans that Locate finds in the raw text, and applies them from the
 * end of the text. Only the scene entry of the archive is replaced. PatchMvrFile reads an input
 * file and writes the result atomically.
 */
#include "engine/rig/mvr_patch.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <unordered_map>

#include "engine/rig/gdtf_reader.h"
#include "engine/rig/mvr_reader.h"
#include "engine/rig/xml_limits.h"
#include "engine/rig/zip_archive.h"
#include "engine/table/atomic_file.h"

namespace quillux::engine {

namespace {

constexpr const char* kSceneEntry = "GeneralSceneDescription.xml";

// Escapes &, <, > and " for placement as element text. Every caller here writes only element
// content.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// `at` is a byte offset into the unedited scene text. Every edit is planned against that text.
struct Edit {
    std::size_t at = 0;
    std::size_t length = 0;  // bytes replaced (0: an insertion)
    std::string text;
};

// Thrown while planning and caught in PatchMvrArchive, where it becomes result.error and no bytes
// are produced.
class PatchFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where an element sits in the scene text. The parser reports where the element's name
// starts; everything else is found in the text itself, so that the bytes around an edit stay
// exactly as they were.
struct ElementSpan {
    std::size_t open = 0;         // the "<" of the start tag
    std::size_t startTagEnd = 0;  // one past the start tag's ">"
    bool selfClosing = false;
    std::size_t contentEnd = 0;  // the "<" of the end tag (startTagEnd when self-closing)
    std::size_t end = 0;         // one past the element
};

ElementSpan Locate(const std::string& text, const pugi::xml_node& element) {
    const std::string name = element.name();
    // True when `offset` is where `name` begins right after a "<".
    const auto at = [&](std::ptrdiff_t offset) {
        return offset >= 1 && static_cast<std::size_t>(offset) + name.size() <= text.size() &&
               text[static_cast<std::size_t>(offset) - 1] == '<' &&
               text.compare(static_cast<std::size_t>(offset), name.size(), name) == 0;
    };
    std::ptrdiff_t offset = element.offset_debug();
    // The parser may count from after a byte-order mark.
    if (!at(offset) && text.compare(0, 3, "\xEF\xBB\xBF") == 0 && at(offset + 3)) offset += 3;
    if (!at(offset)) {
        throw PatchFailure("the element " + name + " could not be found in the scene text");
    }
    ElementSpan span;
    span.open = static_cast<std::size_t>(offset) - 1;
    char quote = 0;
    std::size_t i = static_cast<std::size_t>(offset) + name.size();
    // Scans to the start tag's ">", skipping any ">" inside a quoted attribute value, as in
    // <Fixture name="a>b">.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (i >= text.size()) throw PatchFailure("the element " + name + " is not closed");
    span.startTagEnd = i + 1;
    // "/>" ends a self-closing tag, which has no content and no end tag.
    span.selfClosing = text[i - 1] == '/';
    if (span.selfClosing) {
        span.contentEnd = span.startTagEnd;
        span.end = span.startTagEnd;
        return span;
    }
    // Only text-only elements and Addresses are located this way; none holds an element of
    // its own name, so the first end tag of that name is its own.
    const std::string closing = "</" + name;
    std::size_t close = span.startTagEnd;
    while (true) {
        close = text.find(closing, close);
        if (close == std::string::npos)
            throw PatchFailure("the element " + name + " is not closed");
        const std::size_t after = close + closing.size();
        // The end tag's name must be followed by ">" or whitespace. Otherwise, when looking for
        // "</Address", the "</Addresses>" tag would be taken for it.
        if (after < text.size() &&
            (text[after] == '>' || text[after] == ' ' || text[after] == '\t' ||
             text[after] == '\r' || text[after] == '\n')) {
            break;
        }
        close = after;
    }
    span.contentEnd = close;
    // Allows whitespace between the end tag's name and its ">".
    const std::size_t gt = text.find('>', close);
    if (gt == std::string::npos) throw PatchFailure("the element " + name + " is not closed");
    span.end = gt + 1;
    return span;
}

// The edit that makes a text-only element hold `value`.
Edit SetElementText(const std::string& text, const pugi::xml_node& element,
                    const std::string& value) {
    // A self-closing <FixtureID/> is replaced whole by a start tag, the text and an end tag.
    // Otherwise only the content changes, and the tags and their attributes keep their exact
    // bytes.
    const ElementSpan span = Locate(text, element);
    if (span.selfClosing) {
        const std::string name = element.name();
        return {span.open, span.end - span.open,
                "<" + name + ">" + Escaped(value) + "</" + name + ">"};
    }
    return {span.startTagEnd, span.contentEnd - span.startTagEnd, Escaped(value)};
}

// Where a new child of the fixture goes: after `after` when the fixture has it, else right
// after the fixture's start tag.
std::size_t InsertionPoint(const std::string& text, const pugi::xml_node& fixture,
                           std::initializer_list<const char*> after) {
    // The names in `after` are tried in order, and the first child present wins; the new element
    // goes right after that child's end tag.
    for (const char* name : after) {
        if (const pugi::xml_node child = fixture.child(name)) return Locate(text, child).end;
    }
    const ElementSpan span = Locate(text, fixture);
    // A self-closing fixture has no content to insert into, so the whole patch fails.
    if (span.selfClosing) throw PatchFailure("a fixture without content cannot be patched");
    return span.startTagEnd;
}

void CollectFixtures(const pugi::xml_node& node, std::vector<pugi::xml_node>& fixtures) {
    // Walks every descendant in document order, so fixtures inside groups, and Fixture elements
    // nested in a Fixture, are found as well.
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) == "Fixture") fixtures.push_back(child);
        CollectFixtures(child, fixtures);
    }
}

std::string AttributeText(const pugi::xml_node& node, const char* lower, const char* upper) {
    // A lower-case attribute wins over the capitalised one; with neither written the result is "".
    if (const pugi::xml_attribute a = node.attribute(lower)) return a.value();
    return node.attribute(upper).value();
}

std::string AddressText(const MvrPatchEntry& entry, bool universeForm) {
    // An unpatched entry writes "0".
    if (!entry.port || !entry.address) return "0";
    if (universeForm) return std::to_string(*entry.port) + "." + std::to_string(*entry.address);
    // Port 2, address 10 gives 522 in absolute form and "2.10" in universe form. The long long
    // cast keeps (port-1)*512 from overflowing int.
    return std::to_string((static_cast<long long>(*entry.port) - 1) * 512 + *entry.address);
}

// The ID a list shows for a fixture: its FixtureID, else its FixtureIDNumeric above 0.
std::string ListId(const pugi::xml_node& fixture) {
    std::string id = TrimmedText(fixture.child("FixtureID").text().get());
    if (!id.empty()) return id;
    const auto numeric = ParseXmlInteger(fixture.child("FixtureIDNumeric").text().get());
    if (numeric && *numeric > 0) return std::to_string(*numeric);
    return {};
}

void PlanFixture(const std::string& text, const pugi::xml_node& fixture, const MvrPatchEntry& entry,
                 std::vector<Edit>& edits) {
    const pugi::xml_node idNode = fixture.child("FixtureID");
    // A fixture whose only ID is FixtureIDNumeric 5 needs no edit for a row ID of "5".
    if (ListId(fixture) == entry.newId) {
        // Unchanged: a list ID taken from FixtureIDNumeric is not copied into FixtureID.
    } else if (!idNode) {
        // A missing FixtureID is inserted after GDTFMode, else after GDTFSpec, else right after
        // the fixture's start tag.
        edits.push_back({InsertionPoint(text, fixture, {"GDTFMode", "GDTFSpec"}), 0,
                         "<FixtureID>" + Escaped(entry.newId) + "</FixtureID>"});
    } else {
        edits.push_back(SetElementText(text, idNode, entry.newId));
    }

    const bool patched = entry.port && entry.address;
    const pugi::xml_node address = FirstBreakAddress(fixture);
    if (address) {
        const std::string old = TrimmedText(address.text().get());
        const auto oldAddress = ParseMvrAddress(old);
        // An old address that does not parse counts as unchanged only when the entry has no patch.
        // Otherwise the new value takes the old value's form: "2.10" becomes "3.1" for port 3,
        // address 1, and "522" becomes "1025".
        const bool same = oldAddress ? patched && oldAddress->port == *entry.port &&
                                           oldAddress->address == *entry.address
                                     : !patched;
        if (!same) {
            edits.push_back(SetElementText(text, address,
                                           AddressText(entry, old.find('.') != std::string::npos)));
        }
        return;
    }
    // With no address to change and none to set, the fixture's addresses are left as they are.
    if (!patched) return;
    const std::string newAddress =
        "<Address break=\"0\">" + AddressText(entry, false) + "</Address>";
    // When the fixture has Addresses but FirstBreakAddress found no Address in it, the new one
    // becomes its first child. A self-closing <Addresses/> is replaced whole.
    if (const pugi::xml_node addresses = fixture.child("Addresses")) {
        const ElementSpan span = Locate(text, addresses);
        if (span.selfClosing) {
            edits.push_back(
                {span.open, span.end - span.open, "<Addresses>" + newAddress + "</Addresses>"});
        } else {
            edits.push_back({span.startTagEnd, 0, newAddress});
        }
        return;
    }
    // An insertion right after FixtureID; when FixtureID itself is inserted at the same place,
    // the Addresses follow it (edits at one place keep their order).
    edits.push_back({InsertionPoint(text, fixture, {"FixtureID", "GDTFMode", "GDTFSpec"}), 0,
                     "<Addresses>" + newAddress + "</Addresses>"});
}

std::string Named(std::string_view sourceName, const std::string& what) {
    return std::string(sourceName) + ": " + what;
}

// Describes an unmatched fixture as "ID name", or whichever of the two is written; it can be
// empty.
std::string Describe(const pugi::xml_node& fixture) {
    const std::string id = TrimmedText(fixture.child("FixtureID").text().get());
    const std::string name = AttributeText(fixture, "name", "Name");
    if (id.empty()) return name;
    if (name.empty()) return id;
    return id + " " + name;
}

}  // namespace

std::vector<MvrPatchEntry> PatchEntriesFromDmxTable(const Table& dmx,
                                                    const std::vector<DmxRigLink>& links) {
    // emplace keeps the first link given for a record.
    std::unordered_map<RecordId, std::string> uuidOf;
    for (const DmxRigLink& link : links) uuidOf.emplace(link.record, link.uuid);
    // FieldIndex gives a negative index for a missing field; every use below checks for that.
    const int id = dmx.FieldIndex("Fixture ID");
    const int port = dmx.FieldIndex("Port");
    const int address = dmx.FieldIndex("Fixture Address");
    std::vector<MvrPatchEntry> entries;
    // Each record gives one entry, even one with no UUID and no ID; such an entry ends up in
    // unusedRows.
    for (const Record* record : dmx.AllRecords()) {
        MvrPatchEntry entry;
        if (const auto found = uuidOf.find(record->Id()); found != uuidOf.end()) {
            entry.uuid = found->second;
        }
        if (id >= 0) {
            if (const auto* text =
                    std::get_if<std::string>(&(*record)[static_cast<std::size_t>(id)])) {
                entry.newId = TrimmedText(*text);
            }
        }
        // Matching by ID uses the ID the table shows.
        entry.matchId = entry.newId;
        if (port >= 0 && address >= 0) {
            const auto* p = std::get_if<std::int32_t>(&(*record)[static_cast<std::size_t>(port)]);
            const auto* a =
                std::get_if<std::int32_t>(&(*record)[static_cast<std::size_t>(address)]);
            // Both values must be stored as int32, with port from 1 and address 1..512. Otherwise
            // the entry stays unpatched, and an existing address becomes "0".
            if (p && a && *p >= 1 && *a >= 1 && *a <= 512) {
                entry.port = *p;
                entry.address = *a;
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::string> PatchMvrArchive(std::string_view mvrBytes, std::string_view sourceName,
                                           const std::vector<MvrPatchEntry>& entries,
                                           MvrPatchResult& result) {
    // Cleared first, so counts and lists from an earlier call never carry over.
    result = MvrPatchResult{};
    std::string error;
    auto archive = ZipArchive::Open(mvrBytes, ZipLimits{}, error);
    if (!archive) {
        result.error = Named(sourceName, error);
        return std::nullopt;
    }
    const auto sceneEntry = archive->Find(kSceneEntry);
    if (!sceneEntry) {
        result.error = Named(
            sourceName, std::string("no ") + kSceneEntry + " in the archive (not an MVR file)");
        return std::nullopt;
    }
    const std::optional<std::string> scene = archive->Read(*sceneEntry, error);
    if (!scene) {
        result.error = Named(sourceName, error);
        return std::nullopt;
    }
    pugi::xml_document document;
    if (auto problem = ParseLimitedXml(document, *scene, kMaxXmlDepth)) {
        result.error = Named(sourceName, std::string(kSceneEntry) + ": " + *problem);
        return std::nullopt;
    }
    const pugi::xml_node sceneNode = document.child("GeneralSceneDescription").child("Scene");
    if (!sceneNode) {
        result.error = Named(sourceName, std::string(kSceneEntry) + " holds no MVR scene");
        return std::nullopt;
    }
    std::vector<pugi::xml_node> fixtures;
    for (pugi::xml_node layer : sceneNode.child("Layers").children("Layer")) {
        CollectFixtures(layer, fixtures);
    }

    std::unordered_map<std::string, std::size_t> byUuid;
    std::unordered_map<std::string, std::vector<std::size_t>> byId;
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        // emplace keeps the first fixture of a repeated UUID.
        byUuid.emplace(AttributeText(fixtures[i], "uuid", "UUID"), i);
        const std::string id = ListId(fixtures[i]);
        if (!id.empty()) byId[id].push_back(i);
    }
    std::vector<const MvrPatchEntry*> matched(fixtures.size(), nullptr);
    std::unordered_map<std::string, std::size_t> nextWithId;
    // Entries are taken in order, and a fixture goes to the first entry that reaches it. An entry
    // with a UUID matches by UUID only and never falls back to its ID. An entry without one takes
    // the next free fixture with that list ID, using a cursor per ID. Two rows "101" and two
    // fixtures with list ID 101 are therefore paired in document order.
    for (const MvrPatchEntry& entry : entries) {
        std::optional<std::size_t> target;
        if (!entry.uuid.empty()) {
            if (const auto found = byUuid.find(entry.uuid);
                found != byUuid.end() && !matched[found->second]) {
                target = found->second;
            }
        } else if (!entry.matchId.empty()) {
            if (const auto found = byId.find(entry.matchId); found != byId.end()) {
                std::size_t& next = nextWithId[entry.matchId];
                while (next < found->second.size() && matched[found->second[next]]) ++next;
                if (next < found->second.size()) target = found->second[next++];
            }
        }
        if (!target) {
            // An entry that found no fixture is reported by the ID it would have written.
            result.unusedRows.push_back(entry.newId);
            continue;
        }
        matched[*target] = &entry;
    }

    std::vector<Edit> edits;
    // Every edit is planned before any is applied, so one element that cannot be located leaves
    // the scene unchanged and yields only an error.
    try {
        for (std::size_t i = 0; i < fixtures.size(); ++i) {
            if (!matched[i]) {
                ++result.unmatched;
                result.unmatchedFixtures.push_back(Describe(fixtures[i]));
                continue;
            }
            PlanFixture(*scene, fixtures[i], *matched[i], edits);
            ++result.updated;
        }
    } catch (const PatchFailure& failure) {
        result.error = Named(sourceName, std::string(kSceneEntry) + ": " + failure.what());
        return std::nullopt;
    }
    // Applied from the end of the text so that earlier offsets stay valid; insertions at one
    // place keep the order in which they were planned.
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.at > b.at; });
    std::string patched = *scene;
    // Runs of insertions at one offset are joined in planned order and inserted once. Inserting
    // them one by one at the same place would reverse them, and a FixtureID followed by its
    // Addresses would come out the other way round. Replacements are applied one at a time.
    for (std::size_t i = 0; i < edits.size();) {
        std::size_t j = i;
        std::string inserted;
        while (j < edits.size() && edits[j].at == edits[i].at && edits[j].length == 0) {
            inserted += edits[j].text;
            ++j;
        }
        if (j > i) {
            patched.insert(edits[i].at, inserted);
            i = j;
            continue;
        }
        patched.replace(edits[i].at, edits[i].length, edits[i].text);
        ++i;
    }
    // When nothing changed, the input bytes are returned as they are and the archive is not
    // rebuilt.
    if (patched == *scene) {
        result.ok = true;
        return std::string(mvrBytes);
    }
    std::optional<std::string> bytes =
        RewriteZip(*archive, {{archive->EntryName(*sceneEntry), std::move(patched)}}, error);
    if (!bytes) {
        result.error = Named(sourceName, "the archive cannot be written again: " + error);
        return std::nullopt;
    }
    result.ok = true;
    return bytes;
}

MvrPatchResult PatchMvrFile(const std::filesystem::path& in, const std::filesystem::path& out,
                            const std::vector<MvrPatchEntry>& entries) {
    MvrPatchResult result;
    std::string error;
    // The file is opened as an archive only to get its bytes. PatchMvrArchive then opens those
    // bytes again and reports its own errors in `result`.
    auto archive = ZipArchive::OpenFile(in, ZipLimits{}, error);
    if (!archive) {
        result.error = Named(in.string(), error);
        return result;
    }
    const std::optional<std::string> bytes =
        PatchMvrArchive(archive->Bytes(), in.string(), entries, result);
    if (!bytes) return result;
    try {
        // The output is written only after the patch succeeded. A write failure turns `ok` back to
        // false and keeps the writer's message.
        WriteFileAtomically(out, *bytes);
    } catch (const FileWriteError& failure) {
        result.ok = false;
        result.error = failure.what();
    }
    return result;
}

}  // namespace quillux::engine
