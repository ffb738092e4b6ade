#pragma once
#include <string>

namespace hb {

// Read, add, write on a stored integer. A damaged save can hold a value at the end of
// the range; the sum then stays at that end instead of wrapping round.
void addToStoredInt(const std::string& key, int amount);

} // namespace hb
