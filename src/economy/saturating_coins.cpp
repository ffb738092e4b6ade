/*
 * Adds in long long and clamps before narrowing, so with a 32-bit int 2147483000 plus 1500 is
 * stored as 2147483647.
 */
#include "economy/saturating_coins.hpp"

#include <algorithm>
#include <climits>

#include "platform/store/prefs_store.hpp"

namespace hb {

int addCoins(const std::string& key, long long amount) {
    PrefsStore& prefs = PrefsStore::Get();
    const long long next =
        std::clamp<long long>(static_cast<long long>(prefs.ReadInt(key)) + amount, INT_MIN, INT_MAX);
    prefs.WriteInt(key, static_cast<int>(next));
    return static_cast<int>(next);
}

} // namespace hb
