#pragma once
#include <string>

namespace hb {

// What a typed name may become before it is stored: control characters (and broken UTF-8)
// dropped, at most `maxCharacters` characters kept, so the text fits where it is drawn.
std::string cleanTypedText(const std::string& typed, int maxCharacters);

// The longest plate text the truck's plate holds, and the longest profile name.
inline constexpr int kPlateLength = 10;
inline constexpr int kNameLength = 20;

} // namespace hb
