/*
 * Implements the setters of DmxCurrentEntry. Each one keeps the port, the address within the port
 * and the virtual address consistent after one value changes. Changing the address, port, virtual
 * address or channel count reruns the range check, which moves a fixture that would run past the
 * port end to address 1 of the next port. The range text is then refreshed, and so is the
 * DIP-switch text, which a channel-count change refreshes only through that move. The conversions
 * go through CalcPort, CalcFixtureAddress and CalcVirtualAddress.
 */
#include "engine/dmx/dmx_current_entry.h"

#include "engine/dmx/dmx_address.h"

namespace quillux::engine {

// Resets to one channel at address 1 of port 1; of the derived texts, only the DIP-switch text is
// recomputed.
void DmxCurrentEntry::ShowFirstTime() {
    ChannelPerFixture = 1;
    FixtureAddress = 1;
    FixturePort = 1;
    FixtureVirtualAddress = 1;
    AddressMinusOne = false;
    UpdateDipSwitch();
}

bool DmxCurrentEntry::PassesPortEnd() const {
    // The sum is done in 64 bits so a large address and channel count cannot overflow. For
    // example, address 510 with 4 channels ends at 513, which passes the end.
    return std::int64_t{FixtureAddress} + ChannelPerFixture - 1 > kDmxAddressesPerPort;
}

void DmxCurrentEntry::MoveToNextPort() {
    // Port × 512 + 1 in 32 bits, wrapping rather than overflowing.
    const std::int64_t next = std::int64_t{FixturePort} * kDmxAddressesPerPort + 1;
    // Port 2 gives 2 × 512 + 1 = 1025.
    FixtureVirtualAddress = static_cast<std::int32_t>(static_cast<std::uint32_t>(next));
    // Port and address are then derived from that virtual address, so they agree with what
    // CalcPort and CalcFixtureAddress give for it.
    FixturePort = CalcPort(FixtureVirtualAddress);
    FixtureAddress = CalcFixtureAddress(FixtureVirtualAddress, FixturePort);
    UpdateDipSwitch();
}

void DmxCurrentEntry::CalcAddressRange() {
    // Moves at most once, so a channel count above the addresses of one port still passes the end
    // of the new port.
    if (PassesPortEnd()) MoveToNextPort();
}

void DmxCurrentEntry::UpdateRangeText() {
    FixtureAddressRangeString = CalcAddressRangeString(FixtureAddress, ChannelPerFixture);
}

void DmxCurrentEntry::UpdateDipSwitch() {
    // Uses the address within the port, not the virtual address, together with the minus-one
    // offset.
    DipSwitchSetting setting = CalcDMXDipSwitch(FixtureAddress, AddressMinusOne);
    DipSwitchString = std::move(setting.text);
    DipSwitchValue = setting.value;
}

void DmxCurrentEntry::SetAddress(std::int32_t address) {
    FixtureAddress = address;
    // The port is kept, and the virtual address follows from the typed address.
    FixtureVirtualAddress = CalcVirtualAddress(address, FixturePort);
    CalcAddressRange();
    UpdateRangeText();
    UpdateDipSwitch();
}

void DmxCurrentEntry::SetVirtualAddress(std::int32_t virtualAddress) {
    FixtureVirtualAddress = virtualAddress;
    // The virtual address decides both the port and the address.
    FixturePort = CalcPort(virtualAddress);
    FixtureAddress = CalcFixtureAddress(virtualAddress, FixturePort);
    CalcAddressRange();
    UpdateRangeText();
    UpdateDipSwitch();
}

void DmxCurrentEntry::SetPort(std::int32_t port) {
    FixturePort = port;
    // The address within the port is kept; only the virtual address moves.
    FixtureVirtualAddress = CalcVirtualAddress(FixtureAddress, port);
    CalcAddressRange();
    UpdateRangeText();
    UpdateDipSwitch();
}

void DmxCurrentEntry::SetChannelsPerFixture(std::int32_t channels) {
    ChannelPerFixture = channels;
    // A larger channel count can push the fixture past the port end and move it; only that move
    // refreshes the DIP switch.
    CalcAddressRange();
    UpdateRangeText();
}

void DmxCurrentEntry::SetOffset(bool offset) {
    AddressMinusOne = offset;
    UpdateDipSwitch();
}

void DmxCurrentEntry::PickFixture(std::int32_t channels, bool useDipSwitch, bool dipSwitchOffset) {
    ChannelPerFixture = channels;
    CalcAddressRange();
    UpdateRangeText();
    SourceUseDipSwitch = useDipSwitch;
    SourceDipSwitchoffset = dipSwitchOffset;
    // The fixture's own offset replaces the current one and refreshes the DIP-switch text.
    SetOffset(dipSwitchOffset);
}

void DmxCurrentEntry::LoadRow(bool addressMinusOne, std::int32_t channelsPerFixture,
                              std::int32_t virtualAddress, std::optional<std::int32_t> port,
                              std::optional<std::int32_t> address) {
    AddressMinusOne = addressMinusOne;
    ChannelPerFixture = channelsPerFixture;
    FixtureVirtualAddress = virtualAddress;
    // The row's port and address are kept only when both are present and give back the stored
    // virtual address; otherwise both are recomputed from it.
    if (port && address && CalcVirtualAddress(*address, *port) == virtualAddress) {
        FixturePort = *port;
        FixtureAddress = *address;
    } else {
        FixturePort = CalcPort(virtualAddress);
        FixtureAddress = CalcFixtureAddress(virtualAddress, FixturePort);
    }
    // A loaded row still goes through the range check, so a row that runs past its port end comes
    // back moved to the next port.
    CalcAddressRange();
    UpdateRangeText();
    UpdateDipSwitch();
}

}  // namespace quillux::engine
