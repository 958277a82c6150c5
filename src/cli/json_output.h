#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace quillux::cli {

using Json = nlohmann::ordered_json;

// A number at full precision, or null when it is undefined (NaN or infinite).
inline Json NumberOrNull(double value) {
    if (!std::isfinite(value)) return nullptr;
    return value;
}
inline Json NumberOrNull(std::optional<double> value) {
    if (!value) return nullptr;
    return NumberOrNull(*value);
}

// Prints exactly one JSON object and a newline on standard output; text that is not valid
// UTF-8 is written with replacement characters.
void PrintJson(const Json& object);

// Writes text to standard output and passes it on at once. A write that fails is
// remembered: OutputError() gives its errno (0 while every write went through).
void WriteOutput(std::string_view text);
int OutputError();

}  // namespace quillux::cli
