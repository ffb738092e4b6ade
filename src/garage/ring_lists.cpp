/*
 * Treats eleven separate object lists as items 0 to 10, each shown or hidden as a whole. An id
 * passes through members() to reach its list.
 */
#include "garage/ring_lists.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/engine/debug_log.hpp"

namespace hb {

// The order in this table is the item id. It holds member pointers, so one static copy serves
// every instance.
const std::array<RingLists::List, RingLists::kItems>& RingLists::members() {
    static const std::array<List, kItems> lists = {
        &RingLists::Ring_0, &RingLists::Ring_1, &RingLists::Ring_2, &RingLists::Ring_3,
        &RingLists::Ring_4, &RingLists::Ring_5, &RingLists::Ring_6, &RingLists::Ring_7,
        &RingLists::Ring_8, &RingLists::Ring_9, &RingLists::Ring_10};
    return lists;
}

void RingLists::SetRing(int id, bool state) {
    if (id < 0 || id >= kItems) return;
    for (auto& g : this->*members()[static_cast<size_t>(id)])
        if (g) g->setActive(state);
}

void RingLists::fitItem(int id) {
    // Hiding comes first, so an object that also sits in the chosen list ends up visible. An id
    // out of range leaves everything hidden.
    for (int k = 0; k < kItems; ++k) SetRing(k, false);
    SetRing(id, true);
}

void RingLists::restore() {
    const std::string key = prefsKey(carID, fittedWord());
    const int stored = PrefsStore::Get().ReadInt(key);
    // A stored 12 becomes 10, and -1 becomes 0.
    const int id = std::clamp(stored, 0, kItems - 1);
    if (id != stored)
        logLine(key + " " + std::to_string(stored) + " is not an item (0 to 10); item " + std::to_string(id) +
                " is fitted");
    fitItem(id);
}

} // namespace hb
