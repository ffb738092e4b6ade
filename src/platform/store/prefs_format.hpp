#pragma once

#include <string>
#include <string_view>

#include "platform/store/stored_value.hpp"

namespace hb {

// The shortest text that reads back to exactly this float: 20.5, 0.1, 3, -0, inf, nan.
std::string formatFloatShortest(float value);

// How the console shows a value: ints in decimal, floats shortest, texts raw.
std::string formatStoredValue(const StoredValue& value);

// Appends text as a JSON string literal; bytes that are not UTF-8 become U+FFFD.
void appendJsonString(std::string& out, std::string_view text);

// Appends the value as JSON in its own type: a float always carries a fraction or an
// exponent (3.0, not 3) so that it reads back as a float; NaN and infinities become null.
void appendJsonValue(std::string& out, const StoredValue& value);

} // namespace hb
