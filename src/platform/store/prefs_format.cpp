/*
 * Turns stored values into text, plain for display or typed for JSON. Both forms share
 * formatFloatShortest, and JSON texts go through appendJsonString, which copies whole UTF-8
 * sequences as utf8SequenceLength measures them and escapes or replaces the rest.
 */
#include "platform/store/prefs_format.hpp"

#include <charconv>
#include <cmath>

namespace hb {
namespace {

// Length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t utf8SequenceLength(std::string_view text) {
    // Needs a non-empty text; the loop in appendJsonString guarantees it.
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    // Keeps the payload bits of the first byte. For E2 82 AC the length is 3, the mask 0x7F >> 3
    // is 0x0F, and the code grows from 0x2 to 0x82 to 0x20AC.
    char32_t code = b0 & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (b & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A code below min was written with more bytes than it needs: C0 80 decodes to 0, under 0x80,
    // and is refused.
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

} // namespace

std::string formatFloatShortest(float value) {
    char text[32];
    // std::to_chars ignores the locale, so the decimal point is never a comma, and it writes no
    // NUL, so the text ends at end.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string formatStoredValue(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return formatFloatShortest(*f);
    }
    // std::get throws for any other alternative, so a new value type needs its own branch above.
    return std::get<std::string>(value);
}

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else if ((length = utf8SequenceLength(text)) == 0) {
                out += "\\ufffd";
                length = 1;
            } else {
                out.append(text.substr(0, length));
            }
        }
        text.remove_prefix(length);
    }
    out += '"';
}

void appendJsonValue(std::string& out, const StoredValue& value) {
    if (const auto* f = std::get_if<float>(&value)) {
        if (!std::isfinite(*f)) {
            out += "null";
            return;
        }
        const std::string text = formatFloatShortest(*f);
        out += text;
        // "3" becomes "3.0", while "20.5" and "1e+20" stay as they are. Infinities and NaN must
        // have left above, or "inf" would become "inf.0".
        if (text.find_first_of(".e") == std::string::npos) {
            out += ".0";
        }
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        appendJsonString(out, *s);
    } else {
        out += formatStoredValue(value);
    }
}

} // namespace hb
