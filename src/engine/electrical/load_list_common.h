#pragma once

#include <string>
#include <string_view>

// Small helpers more than one part of the electrical load list uses.
namespace quillux::engine::load_list_common {

// The shortest text that reads back as `value` (a voltage in a box or in a list file).
std::string ShortestForm(double value);

// True for the phase-to-neutral connections "X-N", "Y-N" and "Z-N".
bool IsNeutralConnection(std::string_view phase);

}  // namespace quillux::engine::load_list_common
