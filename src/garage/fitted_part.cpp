/*
 * Shows one model from a truck's list by switching everything off first, then setting the chosen
 * one; restore() does this with the stored id.
 */
#include "garage/fitted_part.hpp"

#include <algorithm>

#include "platform/store/prefs_store.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/engine/debug_log.hpp"

namespace hb {

void FittedPart::fit(int id, bool state) {
    auto& list = items();
    for (auto& item : list)
        if (item) item->setActive(false);
    if (id >= 0 && id < static_cast<int>(list.size()) && list[static_cast<size_t>(id)])
        list[static_cast<size_t>(id)]->setActive(state);
}

void FittedPart::restore() {
    const std::string key = prefsKey(carID, fittedWord());
    const int stored = PrefsStore::Get().ReadInt(key);
    // An empty list must leave here, since the clamp below would get an upper bound of -1, under
    // its lower bound of 0.
    if (items().empty()) return;
    // With 3 items, a stored 7 becomes 2.
    const int id = std::clamp(stored, 0, itemCount() - 1);
    if (id != stored)
        logLine(key + " " + std::to_string(stored) + " is not an item (0 to " + std::to_string(itemCount() - 1) +
                "); item " + std::to_string(id) + " is fitted");
    fit(id, true);
}

} // namespace hb
