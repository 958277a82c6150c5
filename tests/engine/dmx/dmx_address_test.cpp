/*
 * Checks the DMX address arithmetic and DmxCurrentEntry, which holds the fixture being entered.
 * The free functions split a virtual address into a port of 512 addresses and an address on it,
 * and join them again. They also build the "first to last" range text, zero-pad numbers, and give
 * the DIP switch text and value. DmxCurrentEntry's setters recompute port, address, range and DIP
 * text together, and each test calls ShowFirstTime before any setter. A fixture whose channels
 * would run past address 512 is moved to address 1 of the next port.
 */
#include "engine/dmx/dmx_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/dmx/dmx_current_entry.h"

namespace quillux::engine {
namespace {

// One DIP case: the address, whether the offset is on, the expected text and the expected switch
// value.
struct DipCase {
    const char* name;
    int address;
    bool offset;
    const char* text;
    int switches;
};

// Switch n stands for bit n−1 of the value: 100 = 4 + 32 + 64 gives switches 3, 6 and 7. With the
// offset the value is the address minus one: 512 gives 511, all nine switches, and 0 gives −1 with
// all switches off. The list is followed by ", ON" unless switch 9 is on, which gives " ON". From
// 512 up only switch 10 is named, while the value stays the address (513 gives 513).
const DipCase kDipCases[] = {
    {"one", 1, false, "1 =Sw 1, ON", 1},
    {"one_with_offset_all_off", 1, true, "1 = All Switches Off", 0},
    {"hundred", 100, false, "100 =Sw 3,6,7, ON", 100},
    {"switch_nine_has_no_comma", 256, false, "256 =Sw 9 ON", 256},
    {"nine_after_one", 257, false, "257 =Sw 1,9 ON", 257},
    {"all_nine", 511, false, "511 =Sw 1,2,3,4,5,6,7,8,9 ON", 511},
    {"ten_alone", 512, false, "512 =Sw 10, ON", 512},
    {"ten_drops_the_rest", 513, false, "513 =Sw 10, ON", 513},
    {"offset_below_ten", 512, true, "512 =Sw 1,2,3,4,5,6,7,8,9 ON", 511},
    {"offset_of_zero_is_negative", 0, true, "0 = All Switches Off", -1},
    {"zero", 0, false, "0 = All Switches Off", 0},
};

class DipSwitchTest : public ::testing::TestWithParam<DipCase> {};

TEST_P(DipSwitchTest, TextAndSwitchValue) {
    const DipCase& c = GetParam();
    const DipSwitchSetting setting = CalcDMXDipSwitch(c.address, c.offset);
    EXPECT_EQ(setting.text, c.text);
    EXPECT_EQ(setting.value, c.switches);
}

INSTANTIATE_TEST_SUITE_P(Addresses, DipSwitchTest, ::testing::ValuesIn(kDipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DmxAddressTest, PortsAndAddresses) {
    struct Case {
        int virtualAddress, port, address;
    };
    // Port is (virtual − 1) / 512 + 1 and the address is what remains: 513 gives port 2, address
    // 1, and 65536 gives port 128, address 512. Virtual 0 comes out as port 1, address 0, and maps
    // back to 0.
    for (const Case c : {Case{1, 1, 1}, Case{512, 1, 512}, Case{513, 2, 1}, Case{1024, 2, 512},
                         Case{65025, 128, 1}, Case{65536, 128, 512}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.virtualAddress);
        EXPECT_EQ(CalcPort(c.virtualAddress), c.port);
        EXPECT_EQ(CalcFixtureAddress(c.virtualAddress, c.port), c.address);
        EXPECT_EQ(CalcVirtualAddress(c.address, c.port), c.virtualAddress);
    }
    // The second argument is the channel count, so the range ends at start + count − 1: 0 with 4
    // channels gives "0 to 3".
    EXPECT_EQ(CalcAddressRangeString(1, 16), "1 to 16");
    EXPECT_EQ(CalcAddressRangeString(0, 4), "0 to 3");
}

TEST(DmxAddressTest, PaddedNumbers) {
    // Zero-padding fills up to the width but never cuts a longer number. DipSwitchPictureValue
    // limits its input to 0..1023.
    EXPECT_EQ(Int2Strpad0(1, 4), "0001");
    EXPECT_EQ(Int2Strpad0(0, 4), "0000");
    EXPECT_EQ(Int2Strpad0(12345, 4), "12345");
    EXPECT_EQ(DipSwitchPictureValue(-1), 0);
    EXPECT_EQ(DipSwitchPictureValue(2000), 1023);
}

struct EntryCase {
    const char* name;
    int address, port, channels;  // typed in this order: channels, port, address
    int expectAddress, expectPort, expectVirtual;
    const char* range;
};

// With 2 channels, address 512 would end at 513, so the fixture moves to port 2, address 1
// (virtual 513). With 512 channels at address 2 it would end at 513 and moves to port 4 (virtual 3
// × 512 + 1 = 1537); at address 1 it fits and stays on port 3 (virtual 1025). Port 128 is no
// ceiling: 500 + 23 passes 512, so it goes on to port 129.
const EntryCase kEntryCases[] = {
    {"last_address_one_channel_stays", 512, 1, 1, 512, 1, 512, "512 to 512"},
    {"last_address_two_channels_moves", 512, 1, 2, 1, 2, 513, "1 to 2"},
    {"full_port_fixture_above_one_moves", 2, 3, 512, 1, 4, 1537, "1 to 512"},
    {"full_port_fixture_at_one_stays", 1, 3, 512, 1, 3, 1025, "1 to 512"},
    {"port_128_moves_on_to_129", 500, 128, 24, 1, 129, 65537, "1 to 24"},
};

class CurrentEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CurrentEntryTest, RangeCheckMovesToTheNextPort) {
    const EntryCase& c = GetParam();
    DmxCurrentEntry entry;
    entry.ShowFirstTime();
    // Set in the order the EntryCase comment gives: channels, port, address.
    entry.SetChannelsPerFixture(c.channels);
    entry.SetPort(c.port);
    entry.SetAddress(c.address);
    EXPECT_EQ(entry.FixtureAddress, c.expectAddress);
    EXPECT_EQ(entry.FixturePort, c.expectPort);
    EXPECT_EQ(entry.FixtureVirtualAddress, c.expectVirtual);
    EXPECT_EQ(entry.FixtureAddressRangeString, c.range);
    // The DIP text follows the final address, not the one that was typed.
    EXPECT_EQ(entry.DipSwitchString, CalcDMXDipSwitch(entry.FixtureAddress, false).text);
}

INSTANTIATE_TEST_SUITE_P(Entries, CurrentEntryTest, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentEntrySettersTest, VirtualAddressSetsPortAndAddress) {
    DmxCurrentEntry entry;
    entry.ShowFirstTime();
    // 513 splits into port 2, address 1. Setting 512 brings it back to port 1, address 512, and
    // the DIP text then names only switch 10.
    entry.SetVirtualAddress(513);
    EXPECT_EQ(entry.FixturePort, 2);
    EXPECT_EQ(entry.FixtureAddress, 1);
    entry.SetVirtualAddress(512);
    EXPECT_EQ(entry.FixturePort, 1);
    EXPECT_EQ(entry.FixtureAddress, 512);
    EXPECT_EQ(entry.DipSwitchString, "512 =Sw 10, ON");
}

TEST(CurrentEntrySettersTest, OffsetAndFixturePick) {
    DmxCurrentEntry entry;
    entry.ShowFirstTime();
    EXPECT_EQ(entry.DipSwitchString, "1 =Sw 1, ON");
    // With the offset on, address 1 has the value 0, so every switch is off.
    entry.SetOffset(true);
    EXPECT_EQ(entry.DipSwitchString, "1 = All Switches Off");
    EXPECT_EQ(entry.DipSwitchValue, 0);

    entry.SetAddress(500);
    entry.PickFixture(16, true, false);  // 500 + 15 passes 512
    EXPECT_EQ(entry.FixturePort, 2);
    EXPECT_EQ(entry.FixtureAddress, 1);
    EXPECT_EQ(entry.FixtureAddressRangeString, "1 to 16");
    // After the pick SourceUseDipSwitch is set and AddressMinusOne is cleared, so address 1 gets
    // the plain DIP text rather than the offset one shown before.
    EXPECT_TRUE(entry.SourceUseDipSwitch);
    EXPECT_FALSE(entry.AddressMinusOne);
    EXPECT_EQ(entry.DipSwitchString, "1 =Sw 1, ON");
}

TEST(CurrentEntrySettersTest, LoadRowDerivesPortAndAddressFromTheVirtualAddress) {
    DmxCurrentEntry entry;
    entry.ShowFirstTime();
    // 1030 = 2 × 512 + 6 gives port 3, address 6, and 8 channels give "6 to 13". The first
    // argument true applies the offset: 6 − 1 = 5 = 1 + 4 sets switches 1 and 3.
    entry.LoadRow(true, 8, 1030);
    EXPECT_EQ(entry.FixturePort, 3);
    EXPECT_EQ(entry.FixtureAddress, 6);
    EXPECT_EQ(entry.FixtureAddressRangeString, "6 to 13");
    EXPECT_EQ(entry.DipSwitchString, "6 =Sw 1,3, ON");
}

TEST(CurrentEntrySettersTest, LoadRowKeepsThePortAndAddressTheRowHolds) {
    struct Case {
        const char* name;
        int virtualAddress;
        std::optional<int> port;
        std::optional<int> address;
        int wantPort;
        int wantAddress;
        const char* range;
    };
    // A held port and address are kept when they give back the row's virtual address (port 2,
    // address 0 is 512). Otherwise, or when no port is held, the virtual address decides: 1030
    // gives port 3, address 6. Either way a 24-channel fixture at address 512 runs past 512 and
    // moves to port 2, address 1.
    const Case cases[] = {
        {"address 0 of port 2", 512, 2, 0, 2, 0, "0 to 23"},
        {"address 0 of port 1", 0, 1, 0, 1, 0, "0 to 23"},
        {"address 512 of port 1", 512, 1, 512, 2, 1, "1 to 24"},
        {"no port held", 512, std::nullopt, 0, 2, 1, "1 to 24"},
        {"port out of step with the virtual address", 1030, 1, 6, 3, 6, "6 to 29"},
    };
    for (const Case& c : cases) {
        DmxCurrentEntry entry;
        entry.ShowFirstTime();
        entry.LoadRow(false, 24, c.virtualAddress, c.port, c.address);
        EXPECT_EQ(entry.FixturePort, c.wantPort) << c.name;
        EXPECT_EQ(entry.FixtureAddress, c.wantAddress) << c.name;
        EXPECT_EQ(entry.FixtureAddressRangeString, c.range) << c.name;
    }
}

}  // namespace
}  // namespace quillux::engine
