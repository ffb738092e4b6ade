/*
 * Builds addresses with percent-encoded query values and decides which addresses may be opened;
 * the check looks only at the text.
 */
#include "platform/services/web_address.hpp"

namespace hb {

namespace {
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}
bool startsWith(std::string_view s, std::string_view p) {
    // substr stops at the end of s, so a text shorter than the prefix compares unequal instead of
    // throwing.
    return s.substr(0, p.size()) == p;
}
} // namespace

std::string percentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        // Where char is signed, a byte above 0x7F would be negative and index outside kHex. As
        // unsigned, 0xC3 splits into 12 and 3 and becomes %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string webAddress(std::string_view prefix, std::string_view path,
                       const std::vector<std::pair<std::string, std::string>>& query) {
    std::string out(prefix);
    out += path;
    char separator = '?';
    for (const auto& [name, value] : query) {
        out += separator;
        // Names go in as they are, so they must already be fit for a query.
        out += name;
        out += '=';
        out += percentEncode(value);
        separator = '&';
    }
    return out;
}

bool isOpenableWebAddress(std::string_view address) {
    std::string_view rest;
    if (startsWith(address, "https://"))
        rest = address.substr(8);
    else if (startsWith(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/')
        return false; // no host
    for (char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        // Space is 0x20, so the first comparison covers it along with the control characters
        // below; bytes from 0x80 up are let through.
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

} // namespace hb
