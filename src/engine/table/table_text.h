#pragma once

#include <string>

// Text helpers the table's value coercion and bulk loading share.
namespace quillux::engine::table_text {

// Cuts UTF-8 text to at most `characters` code points, never inside a sequence.
void CutToCharacters(std::string& text, int characters);

}  // namespace quillux::engine::table_text
