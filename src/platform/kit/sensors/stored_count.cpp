/*
 * Adds to an integer kept in the preferences store, holding the result within the range of int.
 */
#include "platform/kit/sensors/stored_count.hpp"

#include <algorithm>
#include <climits>

#include "platform/store/prefs_store.hpp"

namespace hb {

void addToStoredInt(const std::string& key, int amount) {
    PrefsStore& prefs = PrefsStore::Get();
    // Summed in 64 bits, because INT_MAX + 1 overflows an int; the clamp then brings it back to
    // INT_MAX.
    const long long sum = static_cast<long long>(prefs.ReadInt(key)) + amount;
    prefs.WriteInt(key, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

} // namespace hb
