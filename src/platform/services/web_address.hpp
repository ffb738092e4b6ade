#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hb {

// Percent-encodes everything but the unreserved characters (letters, digits, - . _ ~),
// byte by byte, so a value can never end the query or add a parameter.
std::string percentEncode(std::string_view value);

// prefix + path + "?" + name=value pairs joined by "&", each value percent-encoded.
std::string webAddress(std::string_view prefix, std::string_view path,
                       const std::vector<std::pair<std::string, std::string>>& query);

// Only http and https addresses with no blanks or control characters are opened: the
// address comes from data files, and the platform's opener would hand anything else to
// whatever program claims the scheme.
bool isOpenableWebAddress(std::string_view address);

} // namespace hb
