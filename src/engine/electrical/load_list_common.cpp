/*
 * Implements two shared load-list helpers: writing a number as general-format text with 15
 * significant digits, and testing for the three phase-to-neutral connection names.
 */
#include "engine/electrical/load_list_common.h"

#include "engine/electrical/load_list_derivation.h"
#include "engine/number/format_float_value.h"

namespace quillux::engine::load_list_common {

std::string ShortestForm(double value) {
    return FormatFloatValue(value, FloatFormat::General, 15, 0);
}

bool IsNeutralConnection(std::string_view phase) {
    return phase == kPhaseXN || phase == kPhaseYN || phase == kPhaseZN;
}

}  // namespace quillux::engine::load_list_common
