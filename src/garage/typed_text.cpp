/*
 * Filters text in one pass: the lead byte gives each sequence's length, the loop checks the bytes
 * that follow, control characters are dropped and the rest is copied until the limit is reached.
 */
#include "garage/typed_text.hpp"

namespace hb {

namespace {

// Length of the UTF-8 sequence starting with `lead`; 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, so they are refused as leads.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isControl(const std::string& s, size_t at, int length) {
    const auto b = static_cast<unsigned char>(s[at]);
    if (length == 1) return b < 0x20 || b == 0x7F;
    // U+0080..U+009F, the C1 controls.
    return length == 2 && b == 0xC2 && static_cast<unsigned char>(s[at + 1]) < 0xA0;
}

} // namespace

std::string cleanTypedText(const std::string& typed, int maxCharacters) {
    std::string out;
    int kept = 0;
    for (size_t i = 0; i < typed.size() && kept < maxCharacters;) {
        const int n = sequenceLength(static_cast<unsigned char>(typed[i]));
        // The length is tested first, so neither the loop below nor isControl reads past the end
        // of a cut-off sequence.
        bool whole = n > 0 && i + static_cast<size_t>(n) <= typed.size();
        for (int k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(typed[i + static_cast<size_t>(k)]) & 0xC0) == 0x80;
        if (!whole) {
            // Skips a single byte, so a good character after a broken lead survives: C3 41 loses
            // C3 and keeps "A".
            ++i;
            continue;
        }
        if (!isControl(typed, i, n)) {
            out.append(typed, i, static_cast<size_t>(n));
            // Counts code points, not bytes: a two-byte letter uses up one of maxCharacters.
            ++kept;
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

} // namespace hb
