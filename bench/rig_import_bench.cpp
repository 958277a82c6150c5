// An MVR rig imported as the import dialog does it: the archive read with every embedded GDTF
// type, the summary, and the DMX list, load list and weight list filled. The rigs are
// generated: 50 fixture types of three modes (40 channels with their functions and sets, and
// a 400 KB model each) and N fixtures over five layers, a quarter of them inside groups.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/common/messenger.h"
#include "engine/dmx/dmx_address_list.h"
#include "engine/electrical/load_list.h"
#include "engine/rig/mvr_reader.h"
#include "engine/rig/rig_lists.h"
#include "engine/rig/zip_archive.h"
#include "engine/rigging/weight_load_list.h"
#include "growth_report.h"

namespace {

using namespace quillux::engine;

// Number of generated fixture types. Scene assigns type made % kTypes, so 1000 fixtures use each
// type 20 times, and RigFile writes one Type<n>.gdtf entry per type.
constexpr int kTypes = 50;

// Answers Ok to every message without doing anything else, so the DMX, load and weight lists built
// in the timed loop have a messenger to report to.
class Quiet : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string&,
                              MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

// Builds the description.xml text of one GDTF type: 3 modes × 40 channels × 5 functions × 5 sets,
// which is 600 channel functions and 3000 channel sets per type. Manufacturer cycles with type %
// 7, so types 0, 7 and 14 all get "Maker 0". The last ID group is 100000000000 + type, so type 3
// ends in 100000000003.
std::string TypeDescription(int type) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GDTF DataVersion=\"1.2\">";
    xml += "<FixtureType Name=\"Type " + std::to_string(type) +
           "\" ShortName=\"T\" LongName=\"Generated type\" Manufacturer=\"Maker " +
           std::to_string(type % 7) +
           "\" Description=\"\" FixtureTypeID=\"00000000-0000-0000-0000-" +
           std::to_string(100000000000 + type) + "\">";
    // Weight 10 + type and power 300 + 10 × type differ per type, so the weight and load sums
    // depend on which types the fixtures use. For example, type 2 weighs 12 and draws 320.
    xml += "<PhysicalDescriptions><Properties><Weight Value=\"" + std::to_string(10 + type) +
           "\"/><PowerConsumption Value=\"" + std::to_string(300 + 10 * type) +
           "\" PowerFactor=\"0.95\"/></Properties></PhysicalDescriptions>";
    xml +=
        "<Models><Model Name=\"Base\" Length=\"0.4\" Width=\"0.3\" Height=\"0.5\" "
        "File=\"base\"/></Models>";
    xml +=
        "<Geometries><Geometry Name=\"Base\" Model=\"Base\"><Axis Name=\"Yoke\"><Axis "
        "Name=\"Head\">"
        "<Beam Name=\"Beam\" PowerConsumption=\"500\" LuminousFlux=\"20000\" BeamAngle=\"15\"/>"
        "</Axis></Axis></Geometry></Geometries><DMXModes>";
    // The mode names "Mode 0" to "Mode 2" match the GDTFMode that Scene writes as made % 3.
    for (int mode = 0; mode < 3; ++mode) {
        xml +=
            "<DMXMode Name=\"Mode " + std::to_string(mode) + "\" Geometry=\"Base\"><DMXChannels>";
        for (int channel = 1; channel <= 40; ++channel) {
            xml += "<DMXChannel DMXBreak=\"1\" Offset=\"" + std::to_string(channel) +
                   "\" Geometry=\"Head\"><LogicalChannel Attribute=\"Attr" +
                   std::to_string(channel) + "\">";
            for (int function = 0; function < 5; ++function) {
                // Channel 7 carries the Zoom attribute on all five functions, and every other
                // channel uses Attr<n>. DMXFrom steps by 50 per function, so function 3 starts at
                // 150/1 and its sets at 150, 160, 170, 180 and 190.
                xml += "<ChannelFunction Name=\"F" + std::to_string(function) + "\" Attribute=\"" +
                       (channel == 7 ? std::string("Zoom") : "Attr" + std::to_string(channel)) +
                       "\" DMXFrom=\"" + std::to_string(function * 50) +
                       "/1\" PhysicalFrom=\"8\" PhysicalTo=\"40\">";
                for (int set = 0; set < 5; ++set) {
                    xml += "<ChannelSet Name=\"S" + std::to_string(set) + "\" DMXFrom=\"" +
                           std::to_string(function * 50 + set * 10) + "/1\"/>";
                }
                xml += "</ChannelFunction>";
            }
            xml += "</LogicalChannel></DMXChannel>";
        }
        xml += "</DMXChannels></DMXMode>";
    }
    xml += "</DMXModes></FixtureType></GDTF>";
    return xml;
}

// Fills size bytes from a Mersenne twister seeded with seed, so the same type always gets the same
// model bytes.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::string Scene(int fixtures) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GeneralSceneDescription verMajor=\"1\" "
        "verMinor=\"6\"><Scene><Layers>";
    const int layers = 5;
    int made = 0;
    for (int layer = 0; layer < layers; ++layer) {
        xml += "<Layer name=\"Layer " + std::to_string(layer) + "\" uuid=\"L" +
               std::to_string(layer) + "\"><ChildList>";
        // Splits the fixtures evenly, and the first fixtures % layers layers take one extra. For
        // example, 1003 fixtures give 201, 201, 201, 200 and 200.
        const int count = fixtures / layers + (layer < fixtures % layers ? 1 : 0);
        // made runs on across layers, so names, uuids, fixture IDs and addresses stay unique over
        // the whole scene.
        for (int i = 0; i < count; ++i, ++made) {
            // Fixtures 0, 4, 8 and so on each get their own GroupObject holding just that fixture,
            // which is a quarter of them.
            const bool grouped = made % 4 == 0;
            if (grouped)
                xml += "<GroupObject name=\"G\" uuid=\"G" + std::to_string(made) + "\"><ChildList>";
            const int type = made % kTypes;
            // Each fixture moves 300 along the first axis per index. Its address made × 40 + 1
            // gives it its own 40-channel block, so fixture 2 starts at 81. Fixture IDs count up
            // from 1001.
            xml += "<Fixture name=\"Fixture " + std::to_string(made) + "\" uuid=\"U" +
                   std::to_string(made) + "\"><Matrix>{1,0,0}{0,1,0}{0,0,1}{" +
                   std::to_string(made * 300) + ",0,6000}</Matrix><GDTFSpec>Type" +
                   std::to_string(type) + ".gdtf</GDTFSpec><GDTFMode>Mode " +
                   std::to_string(made % 3) + "</GDTFMode><FixtureID>" +
                   std::to_string(1001 + made) + "</FixtureID><UnitNumber>0</UnitNumber>" +
                   "<Addresses><Address break=\"0\">" + std::to_string(made * 40 + 1) +
                   "</Address></Addresses><CastShadow>false</CastShadow><ChildList/></Fixture>";
            if (grouped) xml += "</ChildList></GroupObject>";
        }
        xml += "</ChildList></Layer>";
    }
    xml += "</Layers></Scene></GeneralSceneDescription>";
    return xml;
}

// Returns the archive for this fixture count from the temp folder, and generates it only when no
// file of that name exists yet. Later runs reuse the file as it is, so delete it after changing
// the generators.
std::filesystem::path RigFile(int fixtures) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("quillux_rig_bench_" + std::to_string(fixtures) + ".mvr");
    if (std::filesystem::exists(file)) return file;
    // The scene comes first, then one entry per type named Type<n>.gdtf, the same names Scene
    // writes into GDTFSpec.
    std::vector<ZipReplacement> entries = {{"GeneralSceneDescription.xml", Scene(fixtures)}};
    std::string error;
    for (int type = 0; type < kTypes; ++type) {
        // Each type is itself a zip holding its description and a 409,600-byte model, seeded with
        // the type number.
        const auto gdtf = WriteZip({{"description.xml", TypeDescription(type)},
                                    {"models/3ds/base.3ds", RandomBytes(400 * 1024, type)}},
                                   error);
        entries.push_back({"Type" + std::to_string(type) + ".gdtf", *gdtf});
    }
    std::ofstream(file, std::ios::binary) << *WriteZip(entries, error);
    return file;
}

// Peak resident memory of the whole process so far, including rig generation and any earlier
// benchmark, not of one iteration alone.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

// One iteration is the whole dialog import: read the archive, summarize it, and fill the three
// lists. The archive is made before the loop, so writing it is not timed.
void BM_ImportRig(benchmark::State& state) {
    const int fixtures = static_cast<int>(state.range(0));
    const std::filesystem::path file = RigFile(fixtures);
    Quiet quiet;
    std::size_t rows = 0;
    for (auto _ : state) {
        const MvrReadResult read = ReadMvrFile(file);
        // A failed read stops the benchmark with the reader's error instead of timing no work.
        if (!read.rig) {
            state.SkipWithError(read.error.c_str());
            return;
        }
        const MvrSummary summary = SummarizeRig(*read.rig);
        DmxCurrentEntry entry;
        // The lists are built afresh in every iteration, so each fill starts from new objects.
        DmxAddressList dmx(entry, quiet);
        FillDmxList(dmx, *read.rig);
        ElectricalLoadList load(quiet);
        // The load list is switched to ThreePhase through RB_ThreePhaseClick before FillLoadList,
        // so the loads are filled under the three-phase system.
        load.RB_ThreePhaseClick(LoadListSystem::ThreePhase);
        FillLoadList(load, *read.rig);
        WeightLoadList weight(quiet);
        FillWeightList(weight, *read.rig);
        // Taken from the last iteration's DMX table and reported after the loop as the fixtures
        // counter.
        rows = static_cast<std::size_t>(dmx.TableDMX().RecordCount());
        benchmark::DoNotOptimize(summary);
    }
    // Archive size is in decimal megabytes, while peak RSS comes from PeakMegabytes in units of
    // 1024 KB.
    state.counters["fixtures"] = static_cast<double>(rows);
    state.counters["MB_archive"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.counters["MB_peak_RSS"] = PeakMegabytes();
}
// 1000 and 5000 fixtures, five times apart, reported in milliseconds.
BENCHMARK(BM_ImportRig)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

QUILLUX_BENCHMARK_MAIN_WITH_GROWTH()
