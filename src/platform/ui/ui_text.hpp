#pragma once
// UTF-8 handling for what players type: text from the keyboard (or a script) is outside
// input, so it is checked character by character before it reaches a field.
#include <cstddef>
#include <string>
#include <string_view>

namespace hb {

// Length of the well-formed UTF-8 sequence at s[i] (1..4) and its code point; 0 when
// the bytes there are not one (stray continuation byte, truncated, overlong, surrogate,
// beyond U+10FFFF).
size_t decodeUtf8(std::string_view s, size_t i, char32_t& codePoint);

// C0 controls, DEL and C1 controls: nothing a text field should hold.
bool isControlCharacter(char32_t c);

// Keeps the well-formed, printable characters of `in`, at most `limit` of them
// (0: no limit); everything else is dropped.
std::string cleanTypedText(std::string_view in, int limit = 0);

// Characters (not bytes) in well-formed UTF-8.
size_t utf8Length(std::string_view s);

// `s` without its last character (a backspace); empty stays empty.
std::string dropLastCharacter(std::string_view s);

} // namespace hb
