#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillux::engine {

// One DMX mode of a GDTF fixture type, with the physical data the fixture record takes.
// Every optional value is present only when the file writes it (a GDTF default is never
// taken for a value the file leaves out).
struct GdtfMode {
    std::string name;
    std::string description;
    // Highest channel offset of the mode's first DMX break, multi-byte channels counted with
    // all their bytes, geometry references expanded; nullopt when the mode has no channel
    // with an offset.
    std::optional<int> footprint;
    // The lowest and highest physical values of the mode's Zoom channel functions, degrees.
    std::optional<double> zoomMin;
    std::optional<double> zoomMax;
};

// The values of the fixture type that do not depend on the mode.
struct GdtfPhysical {
    std::optional<double> weightKg;            // Properties/Weight
    std::optional<double> powerW;              // sum of Properties/PowerConsumption
    std::optional<double> beamPowerW;          // sum of the beams' written PowerConsumption
    std::optional<double> lumens;              // sum of the beams' written LuminousFlux
    std::optional<double> beamAngleMin;        // smallest written BeamAngle of the beams
    std::optional<double> beamAngleMax;        // largest written BeamAngle
    std::optional<double> colourTemperatureK;  // first written beam ColorTemperature
    std::optional<std::string> lampType;       // first written beam LampType
    // The base geometry's model, millimetres (GDTF writes metres).
    std::optional<double> lengthMm;
    std::optional<double> widthMm;
    std::optional<double> heightMm;

    // What the fixture record and the rig use: Properties' power when written, else the
    // beams'.
    std::optional<double> Watts() const { return powerW ? powerW : beamPowerW; }
};

// What the import takes from one GDTF file's description.xml. Texts are UTF-8, trimmed.
struct GdtfFixtureType {
    std::string name;       // FixtureType Name
    std::string shortName;  // ShortName
    std::string longName;   // LongName
    std::string manufacturer;
    std::string description;
    std::string fixtureTypeId;  // FixtureTypeID (a GUID)
    GdtfPhysical physical;
    std::vector<GdtfMode> modes;  // file order

    // The mode named `name` (exact, then letter case ignored); null when none.
    const GdtfMode* FindMode(const std::string& name) const;
    // "FixtureType" of the fixture record: the type's LongName, else its ShortName, else empty.
    std::string TypeText() const;
};

}  // namespace quillux::engine
