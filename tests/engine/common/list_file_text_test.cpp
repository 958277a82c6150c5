/*
 * Checks, for five kinds of list, that ListFileText gives byte for byte what SaveListFile writes,
 * and that taking the text leaves the current row and the modified flag as they were. Each
 * ListCase entry builds its own list with three rows and a description. It hands back the text,
 * the saved file's contents, the current row and the modified flag through its reference outputs.
 * The one parameterised test compares these, so covering another kind of list only takes another
 * entry in kCases.
 */
#include "engine/common/list_file_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/dmx/dmx_address_list.h"
#include "engine/electrical/load_list.h"
#include "engine/rigging/rigging_point_list.h"
#include "engine/rigging/truck_load_volume.h"
#include "engine/rigging/weight_load_list.h"
#include "engine/table/list_kinds.h"

namespace quillux::engine {
namespace {

namespace fs = std::filesystem;

// Answers Ok to every message without showing it, so a list that warns while it is filled or saved
// never waits for input.
class QuietMessenger : public Messenger {
public:
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string&,
                              MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

// Binary mode keeps the "\r\n" line ends exactly as the save wrote them, so they can be compared
// with the in-memory text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One list: filled with three rows and a description, the current row left on the last one.
// `text` is ListFileText(), `save` the list's own save, `modified` its modified flag.
struct ListCase {
    // Used as the printed case name and as the suffix of each test instance's name.
    const char* name;
    // Gets the messenger and the file to save into, and fills the four outputs: the text, the
    // saved file's contents, the current row after taking the text, and the modified flag after
    // taking the text.
    std::function<void(Messenger&, const fs::path& file, std::string& text, std::string& saved,
                       int& rowAfterText, bool& modifiedAfterText)>
        run;
};

// Without this overload gtest would print a failing parameter as the raw bytes of the struct,
// function object included.
void PrintTo(const ListCase& list, std::ostream* out) { *out << list.name; }

// The modified flag comes in as a callable because the lists expose it under different names
// (TableModified or Modified). The row and the flag are read between ListFileText and the save, so
// they show only what taking the text did.
template <typename List>
void TakeTextThenSave(List& list, Table& table, const fs::path& file, std::string& text,
                      std::string& saved, int& rowAfterText, bool& modifiedAfterText,
                      const std::function<bool()>& modified) {
    // A known current row that is not the first (index 2 of three) makes any rewinding of the
    // table while the text is built show up as a different row.
    table.Last();
    text = list.ListFileText();
    rowAfterText = table.CurrentRow();
    modifiedAfterText = modified();
    // The save comes after the row and flag are recorded, so nothing it does to them can hide a
    // change made by ListFileText.
    list.SaveListFile(file.string());
    saved = ReadAll(file);
}

const ListCase kCases[] = {
    {"LoadList",
     [](Messenger& messenger, const fs::path& file, std::string& text, std::string& saved, int& row,
        bool& modified) {
         ElectricalLoadList list(messenger);
         list.RB_ThreePhaseClick(LoadListSystem::ThreePhase);
         for (const char* device : {"Par 64", "Profile 750", "LED Wash"})
             list.AppendDevice({device, 1000, 120, 1, "X-N"});
         list.SetReportDescription("Front truss");
         TakeTextThenSave(list, list.TableElecL(), file, text, saved, row, modified,
                          [&list] { return list.TableModified(); });
     }},
    {"WeightList",
     [](Messenger& messenger, const fs::path& file, std::string& text, std::string& saved, int& row,
        bool& modified) {
         WeightLoadList list(messenger);
         for (const char* fixture : {"Spot", "Wash", "Strobe"}) {
             WeightFixture row;
             row.name = std::string(fixture);
             row.manufacturer = std::string("Maker");
             row.weight = 12.5;
             list.WeightL_AddClick(row);
         }
         list.SetReportDescription("Truss 2");
         TakeTextThenSave(list, list.TableWeightL(), file, text, saved, row, modified,
                          [&list] { return list.Modified(); });
     }},
    {"TruckList",
     [](Messenger& messenger, const fs::path& file, std::string& text, std::string& saved, int& row,
        bool& modified) {
         // The truck list takes its rows from a road-case table, so a one-row table is built first
         // and then added three times to give three identical rows.
         auto cases = MakeTable(TableKind::RoadCase, "TableRoadCase");
         cases->Append();
         cases->SetValue("No", std::string("RC-1"));
         cases->SetValue("Name", std::string("Moving head case"));
         cases->SetValue("Length", 48.0);
         cases->SetValue("Width", 24.0);
         cases->SetValue("Height", 30.0);
         cases->SetValue("Weight", 150.0);
         cases->Post();
         TruckLoadVolume list(messenger);
         for (int count = 0; count < 3; ++count) list.RC_AddClick(*cases);
         list.SetReportDescription("Tour truck");
         TakeTextThenSave(list, list.List(), file, text, saved, row, modified,
                          [&list] { return list.TableModified(); });
     }},
    {"RiggingPointList",
     [](Messenger& messenger, const fs::path& file, std::string& text, std::string& saved, int& row,
        bool& modified) {
         RiggingPointList list(messenger);
         for (int point = 0; point < 3; ++point) {
             RiggingPointValues values;
             values.ax = 20 + point;
             values.weight = 1000;
             // The degree sign and the "N/A" text put non-ASCII and non-numeric text into the
             // rows, which the text and the save must write the same way.
             values.angle = "35.2°";
             values.heightAvailable = "N/A";
             // Pictures with bytes a text file must carry safely: quotes, line ends, zeros.
             values.rigValue = Bytes{'B', 'M', 0, '"', '\r', '\n', std::uint8_t(0xff)};
             // The last byte differs per point, so the three rows are not identical.
             values.rigLoad = Bytes{'B', 'M', std::uint8_t(point)};
             values.rigDrawing = Bytes{0xff, 0xd8, 0xff, 0xd9};
             list.Rig_AddClick(values);
         }
         // This list takes SetReportName rather than SetReportDescription. The embedded quotes
         // check that both outputs quote the name the same way.
         list.SetReportName("Arena \"north\"");
         TakeTextThenSave(list, list.TableRigging(), file, text, saved, row, modified,
                          [&list] { return list.Modified(); });
     }},
    {"DmxList",
     [](Messenger& messenger, const fs::path& file, std::string& text, std::string& saved, int& row,
        bool& modified) {
         // The entry is declared before the list so that it already exists when it is passed to
         // the list's constructor.
         DmxCurrentEntry entry;
         DmxAddressList list(entry, messenger);
         for (const char* fixture : {"Spot", "Wash", "Strobe"})
             list.Operations().Add({"1", 1, fixture, "Maker"});
         // With false the description is only shown, not written into a row. So the text, taken
         // before StoreReportDescription, must still match a file written after it.
         list.SetReportDescription("Rig 1", false);
         Table& table = list.TableDMX();
         // Done by hand rather than through TakeTextThenSave, because StoreReportDescription has
         // to run between taking the text and saving.
         table.Last();
         text = list.ListFileText();
         row = table.CurrentRow();
         modified = list.TableModified();
         // The window's save writes the description into the first row, then the list.
         list.StoreReportDescription();
         list.SaveListFile(file.string());
         saved = ReadAll(file);
     }},
};

class ListFileTextTest : public ::testing::TestWithParam<ListCase> {};

// The recovery copy of a list is exactly what its "Save" writes, and taking it leaves the
// list as the user has it: the current row where it was, the list still modified.
TEST_P(ListFileTextTest, TextIsWhatSaveWritesAndTouchesNothing) {
    // The process id in the folder name keeps separate runs of the test binary from sharing or
    // deleting each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("list_file_text_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    QuietMessenger messenger;
    std::string text;
    std::string saved;
    int row = -1;
    bool modified = false;
    // Each case writes its save to list.txt inside the fresh folder.
    GetParam().run(messenger, folder / "list.txt", text, saved, row, modified);
    // Everything to compare is already in memory, so the folder can go before the checks run.
    fs::remove_all(folder);
    EXPECT_EQ(text, saved);
    // Index 2 is the last of the three rows, where the case left the current row before taking the
    // text.
    EXPECT_EQ(row, 2);
    // The rows just added must still count as unsaved changes after the text is taken.
    EXPECT_TRUE(modified);
    // Checking only the text is enough, because text and saved have just been required to be
    // equal.
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

// The generator names each instance after its case, for example the DmxList suffix, instead of a
// running number.
INSTANTIATE_TEST_SUITE_P(Lists, ListFileTextTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quillux::engine
