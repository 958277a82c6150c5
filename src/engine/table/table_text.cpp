#include "engine/table/table_text.h"

namespace quillux::engine::table_text {

// Cuts UTF-8 text to at most `characters` code points, never inside a sequence.
void CutToCharacters(std::string& text, int characters) {
    if (characters <= 0 || text.size() <= static_cast<std::size_t>(characters)) return;
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) {
            if (count == characters) {
                text.resize(i);
                return;
            }
            ++count;
        }
    }
}

}  // namespace quillux::engine::table_text
