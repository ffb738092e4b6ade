/*
 * Shortens long text for messages; a cut that would split a UTF-8 character moves back to that
 * character's first byte.
 */
#include "platform/engine/text_clip.hpp"

namespace hb {

std::string clipEcho(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // UTF-8 continuation
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace hb
