/*
 * Validates and edits UTF-8 text at the byte level. cleanTypedText walks raw input with the strict
 * decodeUtf8 and copies only whole characters. utf8Length and dropLastCharacter validate nothing
 * and tell characters apart by the continuation-byte pattern alone, so they expect text that is
 * already well formed.
 */
#include "platform/ui/ui_text.hpp"

namespace hb {

size_t decodeUtf8(std::string_view s, size_t i, char32_t& codePoint) {
    if (i >= s.size())
        return 0;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = byte(0);
    size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        codePoint = c;
        return 1;
    } else if (c >= 0xc2 && c <= 0xdf) {
        len = 2, cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
        len = 3, cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
        len = 4, cp = c & 0x07;
    } else {
        return 0; // continuation byte, 0xc0/0xc1 (always overlong) or 0xf5..0xff
    }
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(k) & 0xc0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        cp = (cp << 6) | (byte(k) & 0x3f);
    }
    // The lead byte alone does not rule these out: E0 80 80 would decode to 0, and ED A0 80 to the
    // surrogate 0xD800.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xd800 && cp <= 0xdfff;
    if (overlong || surrogate || cp > 0x10ffff)
        return 0;
    codePoint = cp;
    return len;
}

bool isControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

std::string cleanTypedText(std::string_view in, int limit) {
    std::string out;
    int kept = 0;
    for (size_t i = 0; i < in.size();) {
        char32_t cp = 0;
        const size_t len = decodeUtf8(in, i, cp);
        if (len == 0) { // skip one byte and resynchronise on the next
            ++i;
            continue;
        }
        if (!isControlCharacter(cp)) {
            // The limit counts characters, not bytes, and dropped ones do not use it up.
            if (limit > 0 && kept >= limit)
                break;
            out.append(in.substr(i, len));
            ++kept;
        }
        i += len;
    }
    return out;
}

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80)
            ++n;
    return n;
}

std::string dropLastCharacter(std::string_view s) {
    size_t end = s.size();
    // Stops just after the last lead byte, which the return then drops: for 61 C3 A9, end goes
    // from 3 to 2 and one byte is kept.
    while (end > 0 && (static_cast<unsigned char>(s[end - 1]) & 0xc0) == 0x80)
        --end;
    return std::string(s.substr(0, end > 0 ? end - 1 : 0));
}

} // namespace hb
