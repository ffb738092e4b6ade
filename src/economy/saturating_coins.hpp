#pragma once
#include <string>

namespace hb {

// Adds to the stored balance under `key`, stopping at the ends of the store's range
// instead of wrapping round (as the wallet does). Returns the new balance.
int addCoins(const std::string& key, long long amount);

} // namespace hb
