/*
 * Tests the electrical load balance: PhaseImbalancePercent, the figures LoadBalance takes from an
 * ElectricalLoadList, the text lines LoadBalanceLines makes from them with a chosen decimal
 * separator, and the same figures in the JSON that the command-line tool prints. The imbalance is
 * the largest distance of a line current from the mean of the lines, as a percentage of that mean.
 * A single-phase system uses only X and Y, and with no current there is no figure.
 */
#include "engine/electrical/load_balance.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/electrical/load_list.h"
#include "engine/electrical/load_list_totals.h"
#include "support/calc_runner.h"

namespace quillux::engine {
namespace {

class SilentMessenger : public Messenger {
public:
    // Records each message text, so a test can require that adding devices showed nothing.
    MessageAnswer ShowMessage(MessageKind, const std::string&, const std::string& text,
                              MessageButtons) override {
        shown.push_back(text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> shown;
};

TEST(LoadBalanceTest, ImbalanceOfTheLineCurrents) {
    struct Case {
        const char* name;
        LoadListSystem system;
        double x, y, z;
        std::optional<double> percent;
    };
    const Case cases[] = {
        // mean 14.1667 A; X is 5.8333 A above it
        {"three unequal lines", LoadListSystem::ThreePhase, 20, 10, 12.5,
         5.8333333333 / 14.1666666667 * 100},
        {"three equal lines", LoadListSystem::ThreePhase, 16, 16, 16, 0.0},
        // one loaded line of three: 30 A against a mean of 10 A
        {"one line loaded", LoadListSystem::ThreePhase, 30, 0, 0, 200.0},
        // a single-phase system has no Z: X and Y alone, mean 15 A
        {"single phase ignores Z", LoadListSystem::SinglePhase, 20, 10, 99, 5.0 / 15.0 * 100},
        {"no current", LoadListSystem::ThreePhase, 0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto percent = PhaseImbalancePercent(c.system, c.x, c.y, c.z);
        // The no-current case must give no value at all, not 0.
        ASSERT_EQ(percent.has_value(), c.percent.has_value());
        if (percent) {
            EXPECT_NEAR(*percent, *c.percent, 1e-6);
        }
    }
}

TEST(LoadBalanceTest, FiguresOfARealListWorkedByHand) {
    SilentMessenger messenger;
    ElectricalLoadList list(messenger);
    list.RB_ThreePhaseClick(LoadListSystem::ThreePhase);
    list.EditVoltagePhasePhaseChange("208");
    // 2400 W / 120 V = 20 A on X; 1200 W / 120 V = 10 A on Y; 1200 W / (120 V × 0.8) = 12.5 A on Z.
    ASSERT_TRUE(list.AppendDevice({"Fresnel 2.4kW", 2400, 120, 1, "X-N"}));
    ASSERT_TRUE(list.AppendDevice({"Profile 1.2kW", 1200, 120, 1, "Y-N"}));
    ASSERT_TRUE(list.AppendDevice({"Moving head", 1200, 120, 0.8, "Z-N"}));
    ASSERT_TRUE(messenger.shown.empty());

    // kVA divides watts by the power factor: 2400 + 1200 + 1200 / 0.8 = 5100 VA. Heat counts watts
    // only: 4800 W, times 3.412 BTU/h per watt.
    const LoadBalanceFigures figures = LoadBalance(list);
    ASSERT_TRUE(figures.imbalancePercent.has_value());
    EXPECT_NEAR(*figures.imbalancePercent, 41.176470588, 1e-6);  // 5.8333 / 14.1667
    EXPECT_DOUBLE_EQ(figures.totalKVA, 2.4 + 1.2 + 1.5);         // 1200 W at 0.8 draws 1.5 kVA
    EXPECT_DOUBLE_EQ(figures.heatKW, 4.8);
    EXPECT_NEAR(figures.heatBtuPerHour, 16377.6, 1e-9);  // 4800 W × 3.412

    // With "," as separator, the imbalance shows one decimal, kVA two and the kW two, while the
    // BTU/h figure is rounded to a whole number.
    const LoadBalanceTexts texts = LoadBalanceLines(figures, ",");
    EXPECT_EQ(texts.imbalance, "Phase imbalance: 41,2 %");
    EXPECT_EQ(texts.totalKVA, "Total kVA: 5,10");
    EXPECT_EQ(texts.heat, "Heat load: 16378 BTU/h (4,80 kW)");
}

TEST(LoadBalanceTest, EmptyListShowsNoImbalance) {
    SilentMessenger messenger;
    ElectricalLoadList list(messenger);
    const LoadBalanceTexts texts = LoadBalanceLines(LoadBalance(list));
    // Without an imbalance figure the line shows "-". This call uses the default separator, which
    // is ".".
    EXPECT_EQ(texts.imbalance, "Phase imbalance: -");
    EXPECT_EQ(texts.totalKVA, "Total kVA: 0.00");
    EXPECT_EQ(texts.heat, "Heat load: 0 BTU/h (0.00 kW)");
}

TEST(LoadBalanceTest, CommandLineGivesTheFigures) {
    // The same three devices are given as semicolon-separated fields of --device. The JSON
    // "balance" object must carry the figures worked out above, and its heatText uses "." as
    // separator.
    const auto run = test_support::RunCalc(
        "loadlist --mode three --voltage 208 --device 'A;2400;120;1;X-N' --device "
        "'B;1200;120;1;Y-N' "
        "--device 'C;1200;120;0.8;Z-N'");
    ASSERT_EQ(run.status, 0);
    const auto balance = nlohmann::json::parse(run.out).at("balance");
    EXPECT_NEAR(balance.at("imbalancePercent").get<double>(), 41.176470588, 1e-6);
    EXPECT_DOUBLE_EQ(balance.at("totalKVA").get<double>(), 5.1);
    EXPECT_NEAR(balance.at("heatBtuPerHour").get<double>(), 16377.6, 1e-9);
    EXPECT_DOUBLE_EQ(balance.at("heatKW").get<double>(), 4.8);
    EXPECT_EQ(balance.at("heatText"), "Heat load: 16378 BTU/h (4.80 kW)");

    const auto empty = test_support::RunCalc("loadlist --mode single --voltage 240");
    ASSERT_EQ(empty.status, 0);
    // A list with no devices has no imbalance, which the JSON gives as null.
    EXPECT_TRUE(nlohmann::json::parse(empty.out).at("balance").at("imbalancePercent").is_null());
}

}  // namespace
}  // namespace quillux::engine
