#pragma once

// Small GDTF fixture types and MVR rigs written from the published format documents, for the
// reader, writer and command tests.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rig/zip_archive.h"

namespace quillux::test_support {

inline std::string Zip(const std::vector<engine::ZipReplacement>& entries) {
    std::string error;
    auto bytes = engine::WriteZip(entries, error);
    if (!bytes) throw std::runtime_error("zip: " + error);
    return *bytes;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Description(const std::string& fixtureType) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GDTF DataVersion=\"1.2\">\n" +
           fixtureType + "\n</GDTF>\n";
}

// A moving spot: Properties with two power entries (600 + 100 W) and a weight, one beam, a
// 16-bit mode with a Zoom range, a basic mode, and a mode whose name is longer than the
// fixture table's "DMXMode" field.
inline std::string SpotDescription() {
    return Description(
        R"(<FixtureType Name="Spot 575" ShortName="Spot" LongName="Acme Spot 575 Profile" Manufacturer="Acme" Description="Profile spot" FixtureTypeID="11111111-2222-3333-4444-555555555555">
  <AttributeDefinitions/>
  <PhysicalDescriptions>
    <Properties>
      <OperatingTemperature Low="0" High="40"/>
      <Weight Value="22.5"/>
      <PowerConsumption Value="600" PowerFactor="0.9" Connector="Mains"/>
      <PowerConsumption Value="100" Connector="Aux"/>
    </Properties>
  </PhysicalDescriptions>
  <Models>
    <Model Name="Base" Length="0.4" Width="0.35" Height="0.6" PrimitiveType="Base"/>
    <Model Name="Head" Length="0.3" Width="0.3" Height="0.4" PrimitiveType="Head"/>
  </Models>
  <Geometries>
    <Geometry Name="Base" Model="Base">
      <Axis Name="Yoke" Model="Head">
        <Axis Name="Head" Model="Head">
          <Beam Name="Beam" Model="Head" LampType="Discharge" PowerConsumption="575" LuminousFlux="18000" ColorTemperature="6500" BeamAngle="20" FieldAngle="25"/>
        </Axis>
      </Axis>
    </Geometry>
  </Geometries>
  <DMXModes>
    <DMXMode Name="Standard 16bit" Geometry="Base">
      <DMXChannels>
        <DMXChannel DMXBreak="1" Offset="1" Geometry="Beam">
          <LogicalChannel Attribute="Dimmer"><ChannelFunction Attribute="Dimmer" DMXFrom="0/1"/></LogicalChannel>
        </DMXChannel>
        <DMXChannel Offset="2,3" Geometry="Yoke">
          <LogicalChannel Attribute="Pan"><ChannelFunction Attribute="Pan" PhysicalFrom="-270" PhysicalTo="270"/></LogicalChannel>
        </DMXChannel>
        <DMXChannel Offset="4,5" Geometry="Head">
          <LogicalChannel Attribute="Tilt"><ChannelFunction Attribute="Tilt"/></LogicalChannel>
        </DMXChannel>
        <DMXChannel Offset="6" Geometry="Beam">
          <LogicalChannel Attribute="Zoom"><ChannelFunction Attribute="Zoom" PhysicalFrom="35" PhysicalTo="12"/></LogicalChannel>
        </DMXChannel>
      </DMXChannels>
    </DMXMode>
    <DMXMode Name="Basic" Geometry="Base">
      <DMXChannels>
        <DMXChannel Offset="1" Geometry="Beam"><LogicalChannel Attribute="Dimmer"/></DMXChannel>
        <DMXChannel Offset="2" Geometry="Yoke"><LogicalChannel Attribute="Pan"/></DMXChannel>
        <DMXChannel Offset="3" Geometry="Head"><LogicalChannel Attribute="Tilt"/></DMXChannel>
      </DMXChannels>
    </DMXMode>
    <DMXMode Name="Extended mode with a long name" Geometry="Base">
      <DMXChannels>
        <DMXChannel Offset="1" Geometry="Beam"><LogicalChannel Attribute="Dimmer"/></DMXChannel>
      </DMXChannels>
    </DMXMode>
  </DMXModes>
</FixtureType>)");
}

// Four heads on a bar, each a reference to one "Head" geometry with a dimmer on break 1 and a
// colour scroller on break 2, plus a 16-bit channel of the bar itself. No weight and no
// Properties power: the watts are the beams' (4 × 1000 W).
inline std::string BarDescription() {
    return Description(
        R"(<FixtureType Name="Bar4" ShortName="Bar" LongName="" Manufacturer="Acme" Description="" FixtureTypeID="22222222-2222-3333-4444-555555555555">
  <PhysicalDescriptions><Properties><OperatingTemperature/></Properties></PhysicalDescriptions>
  <Models><Model Name="Body" Length="1.2" Width="0.2" Height="0.25"/><Model Name="Head"/></Models>
  <Geometries>
    <Geometry Name="Head" Model="Head">
      <Beam Name="Beam" Model="Head" LampType="Halogen" PowerConsumption="1000" LuminousFlux="28000" ColorTemperature="3200" BeamAngle="14"/>
    </Geometry>
    <Geometry Name="Body" Model="Body">
      <GeometryReference Name="Head1" Geometry="Head"><Break DMXOffset="1"/><Break DMXBreak="2" DMXOffset="1"/></GeometryReference>
      <GeometryReference Name="Head2" Geometry="Head"><Break DMXOffset="2"/><Break DMXBreak="2" DMXOffset="2"/></GeometryReference>
      <GeometryReference Name="Head3" Geometry="Head"><Break DMXOffset="3"/><Break DMXBreak="2" DMXOffset="3"/></GeometryReference>
      <GeometryReference Name="Head4" Geometry="Head"><Break DMXOffset="4"/><Break DMXBreak="2" DMXOffset="4"/></GeometryReference>
    </Geometry>
  </Geometries>
  <DMXModes>
    <DMXMode Name="Mode 1" Geometry="Body">
      <DMXChannels>
        <DMXChannel Offset="1" Geometry="Head"><LogicalChannel Attribute="Dimmer"/></DMXChannel>
        <DMXChannel DMXBreak="2" Offset="1" Geometry="Head"><LogicalChannel Attribute="Color1"/></DMXChannel>
        <DMXChannel Offset="5,6" Geometry="Body"><LogicalChannel Attribute="Shutter1"/></DMXChannel>
      </DMXChannels>
    </DMXMode>
  </DMXModes>
</FixtureType>)");
}

// An LED panel of three pixels: a virtual dimmer without an address ("None") and RGB
// channels on "Overwrite" breaks placed by each reference. No physical data at all.
inline std::string PanelDescription() {
    return Description(
        R"(<FixtureType Name="Panel" ShortName="" LongName="" Manufacturer="Acme" Description="" FixtureTypeID="33333333-2222-3333-4444-555555555555">
  <Geometries>
    <Geometry Name="Pixel"/>
    <Geometry Name="Frame">
      <GeometryReference Name="Pixel1" Geometry="Pixel"><Break DMXBreak="1" DMXOffset="1"/></GeometryReference>
      <GeometryReference Name="Pixel2" Geometry="Pixel"><Break DMXBreak="1" DMXOffset="4"/></GeometryReference>
      <GeometryReference Name="Pixel3" Geometry="Pixel"><Break DMXBreak="1" DMXOffset="7"/></GeometryReference>
    </Geometry>
  </Geometries>
  <DMXModes>
    <DMXMode Name="RGB" Geometry="Frame">
      <DMXChannels>
        <DMXChannel Offset="None" Geometry="Frame"><LogicalChannel Attribute="Dimmer"/></DMXChannel>
        <DMXChannel DMXBreak="Overwrite" Offset="1" Geometry="Pixel"><LogicalChannel Attribute="ColorAdd_R"/></DMXChannel>
        <DMXChannel DMXBreak="Overwrite" Offset="2" Geometry="Pixel"><LogicalChannel Attribute="ColorAdd_G"/></DMXChannel>
        <DMXChannel DMXBreak="Overwrite" Offset="3" Geometry="Pixel"><LogicalChannel Attribute="ColorAdd_B"/></DMXChannel>
      </DMXChannels>
    </DMXMode>
  </DMXModes>
</FixtureType>)");
}

inline std::string Gdtf(const std::string& description) {
    return Zip(
        {{"description.xml", description}, {"thumbnail.png", std::string("\x89PNG\r\n", 6)}});
}

// One fixture of a scene.
inline std::string FixtureXml(const std::string& uuid, const std::string& name,
                              const std::string& spec, const std::string& mode,
                              const std::string& id, const std::string& address,
                              const std::string& children = "") {
    std::string xml = "<Fixture name=\"" + name + "\" uuid=\"" + uuid + "\">\n";
    xml += "  <Matrix>{1,0,0}{0,1,0}{0,0,1}{0,0,5000}</Matrix>\n";
    if (!spec.empty()) xml += "  <GDTFSpec>" + spec + "</GDTFSpec>\n";
    xml += "  <GDTFMode>" + mode + "</GDTFMode>\n";
    if (!id.empty()) xml += "  <FixtureID>" + id + "</FixtureID>\n";
    xml += "  <FixtureIDNumeric>0</FixtureIDNumeric>\n  <UnitNumber>0</UnitNumber>\n";
    if (!address.empty()) {
        xml +=
            "  <Addresses>\n    <Address break=\"0\">" + address + "</Address>\n  </Addresses>\n";
    }
    xml += "  <ChildList>" + children + "</ChildList>\n</Fixture>\n";
    return xml;
}

inline std::string Scene(const std::string& layers) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
           "<GeneralSceneDescription verMajor=\"1\" verMinor=\"6\" provider=\"test\">\n"
           "<Scene>\n<AUXData/>\n<Layers>\n" +
           layers + "</Layers>\n</Scene>\n</GeneralSceneDescription>\n";
}

inline std::string Layer(const std::string& name, const std::string& uuid,
                         const std::string& children) {
    return "<Layer name=\"" + name + "\" uuid=\"" + uuid + "\">\n<ChildList>\n" + children +
           "</ChildList>\n</Layer>\n";
}

// The rig of the tests, document order:
//  A "101" Spot 16-bit mode, absolute address 1                (layer "Truss 1")
//  B "102" Spot Basic, "1.20", inside a truss's child list     (layer "Truss 1")
//  C "201" Bar4, absolute 515 (port 2, address 3), in a group  (layer "Truss 1")
//  K "202" Bar4 child of fixture C's child list, "2.100"       (layer "Truss 1")
//  D "301" Panel (GDTFSpec without ".gdtf"), address 0         (layer "Floor")
//  E "401" type missing from the archive, "2.510"              (layer "Floor")
//  F "103" Spot 16-bit, absolute 4: overlaps A                 (layer "Floor")
//  G "203" Bar4 without addresses                              (layer "Floor")
//  H "104" Spot Basic, "1.510" (510..512)                      (layer "Floor")
//  I "105" Spot 16-bit, "3.509" (509..514: runs past 512)      (layer "Floor")
inline std::string RigScene() {
    const std::string spot = "Acme@Spot 575.gdtf";
    const std::string bar = "Acme@Bar4.gdtf";
    std::string truss1;
    truss1 += FixtureXml("A0000000-0000-0000-0000-000000000001", "Spot A", spot, "Standard 16bit",
                         "101", "1");
    truss1 +=
        "<Truss name=\"Truss\" "
        "uuid=\"T0000000-0000-0000-0000-000000000001\"><Geometries/><ChildList>\n" +
        FixtureXml("B0000000-0000-0000-0000-000000000002", "Spot B", spot, "Basic", "102", "1.20") +
        "</ChildList></Truss>\n";
    truss1 +=
        "<GroupObject name=\"Group\" uuid=\"G0000000-0000-0000-0000-000000000001\"><ChildList>\n" +
        FixtureXml("C0000000-0000-0000-0000-000000000003", "Bar C", bar, "Mode 1", "201", "515",
                   FixtureXml("K0000000-0000-0000-0000-000000000011", "Bar K", bar, "Mode 1", "202",
                              "2.100")) +
        "</ChildList></GroupObject>\n";
    std::string floor;
    floor += FixtureXml("D0000000-0000-0000-0000-000000000004", "Panel D", "Acme@Panel", "RGB",
                        "301", "0");
    floor += FixtureXml("E0000000-0000-0000-0000-000000000005", "Thing E", "Other@Thing.gdtf",
                        "Mode", "401", "2.510");
    floor += FixtureXml("F0000000-0000-0000-0000-000000000006", "Spot F", spot, "Standard 16bit",
                        "103", "4");
    floor += FixtureXml("G0000000-0000-0000-0000-000000000007", "Bar G", bar, "Mode 1", "203", "");
    floor +=
        FixtureXml("H0000000-0000-0000-0000-000000000008", "Spot H", spot, "Basic", "104", "1.510");
    floor += FixtureXml("I0000000-0000-0000-0000-000000000009", "Spot I", spot, "Standard 16bit",
                        "105", "3.509");
    return Scene(Layer("Truss 1", "L0000000-0000-0000-0000-000000000001", truss1) +
                 Layer("Floor", "L0000000-0000-0000-0000-000000000002", floor));
}

inline std::string RigMvr() {
    return Zip({{"GeneralSceneDescription.xml", RigScene()},
                {"Acme@Spot 575.gdtf", Gdtf(SpotDescription())},
                {"Acme@Bar4.gdtf", Gdtf(BarDescription())},
                {"Acme@Panel.gdtf", Gdtf(PanelDescription())},
                {"models/truss.3ds", std::string(300, 'x')}});
}

}  // namespace quillux::test_support
