/*
 * Parsing helpers for XML read from files: ParseLimitedXml refuses input above kMaxXmlBytes,
 * parses it with pugixml, then walks the tree without recursion and refuses nesting deeper than
 * maxDepth, returning a message or nullopt. TrimmedText strips surrounding blanks, and
 * ParseXmlNumber and ParseXmlInteger build on it to accept only text that is entirely one number.
 */
#include "engine/rig/xml_limits.h"

#include <charconv>
#include <cmath>

namespace quillux::engine {

std::optional<std::string> ParseLimitedXml(pugi::xml_document& document, std::string_view xml,
                                           int maxDepth, unsigned int extraOptions) {
    if (xml.size() > kMaxXmlBytes) {
        return "the XML is larger than " + std::to_string(kMaxXmlBytes) + " bytes";
    }
    const pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | extraOptions, pugi::encoding_utf8);
    if (!parsed) {
        return std::string("damaged XML (") + parsed.description() + " at byte " +
               std::to_string(parsed.offset) + ")";
    }
    // Walked without recursion, so that the check itself cannot run out of stack.
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (depth > maxDepth) {
            return "the XML nests deeper than " + std::to_string(maxDepth) + " levels";
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node with a next sibling is found; reaching the document node sets node
        // to null, which ends the walk after the last top-level node.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == document) node = pugi::xml_node();
        }
        if (node) node = node.next_sibling();
    }
    return std::nullopt;
}

std::string TrimmedText(std::string_view text) {
    // Only space, tab, newline and carriage return count as blanks.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<double> ParseXmlNumber(std::string_view text) {
    const std::string trimmed = TrimmedText(text);
    if (trimmed.empty()) return std::nullopt;
    const char* first = trimmed.data();
    // A leading '+' is skipped because from_chars does not accept it; '-' is left for from_chars.
    if (*first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
    // The whole trimmed text must be consumed, so " 1.5 " gives 1.5 but "1,5" gives nullopt;
    // isfinite rejects "inf" and "nan", which from_chars accepts.
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> ParseXmlInteger(std::string_view text) {
    const std::string trimmed = TrimmedText(text);
    if (trimmed.empty()) return std::nullopt;
    const char* first = trimmed.data();
    if (*first == '+') ++first;
    long long value = 0;
    const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
    // "12.0" gives nullopt because parsing stops at '.', and a value beyond long long gives an
    // error and so nullopt.
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

}  // namespace quillux::engine
