#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace quillux::engine {

// An XML document from outside is refused past this size before it is parsed.
inline constexpr std::size_t kMaxXmlBytes = 64 * 1024 * 1024;

// Parses `xml` into `document` (no external entities exist for pugixml; DOCTYPE is skipped)
// and checks its nesting. Returns the reason when it is not usable.
std::optional<std::string> ParseLimitedXml(pugi::xml_document& document, std::string_view xml,
                                           int maxDepth, unsigned int extraOptions = 0);

// A decimal number written with "." (surrounding blanks allowed); nullopt when the text is
// not one or not finite.
std::optional<double> ParseXmlNumber(std::string_view text);
std::optional<long long> ParseXmlInteger(std::string_view text);

std::string TrimmedText(std::string_view text);

}  // namespace quillux::engine
