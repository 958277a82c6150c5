#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rig/rig_lists.h"
#include "engine/table/table.h"

namespace quillux::engine {

// What one DMX list row writes into the rig.
struct MvrPatchEntry {
    // The fixture's scene UUID when the list was imported in this session; empty to match by
    // `matchId` against the fixtures' FixtureID instead.
    std::string uuid;
    std::string matchId;
    std::string newId;        // written as FixtureID
    std::optional<int> port;  // both nullopt: the fixture is written unpatched (address 0)
    std::optional<int> address;
};

// The rows of a DMX list table (TableKind::Dmx) as patch entries, in list order. `links`
// (from FillDmxList) give the UUID of rows that came from the rig; other rows match by ID.
std::vector<MvrPatchEntry> PatchEntriesFromDmxTable(const Table& dmx,
                                                    const std::vector<DmxRigLink>& links = {});

struct MvrPatchResult {
    bool ok = false;
    std::string error;                           // names the file and what is wrong
    int updated = 0;                             // fixtures given a row's address and ID
    int unmatched = 0;                           // fixtures of the rig no row matched
    std::vector<std::string> unmatchedFixtures;  // their "ID name" texts, document order
    std::vector<std::string> unusedRows;         // IDs of rows that matched no fixture
};

// The rig `mvrBytes` with the address of each fixture's first DMX break and its FixtureID
// replaced from the entries; every other byte of the scene and every other entry of the
// archive kept. A row matches the first fixture (document order) with its UUID, or without a
// UUID link the first not yet matched fixture whose FixtureID (or, when that is empty, its
// FixtureIDNumeric above 0) equals its ID; a row with an
// empty ID and no UUID matches nothing. Addresses keep the form the fixture had ("u.a" or
// absolute; absolute when it had none).
std::optional<std::string> PatchMvrArchive(std::string_view mvrBytes, std::string_view sourceName,
                                           const std::vector<MvrPatchEntry>& entries,
                                           MvrPatchResult& result);
// Reads `in`, patches, writes `out` atomically (in and out may be the same file).
MvrPatchResult PatchMvrFile(const std::filesystem::path& in, const std::filesystem::path& out,
                            const std::vector<MvrPatchEntry>& entries);

}  // namespace quillux::engine
