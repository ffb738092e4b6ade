#include "platform/kit/core/first_run_step.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/kit/kit_catalogue.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

// Awake, not start: the menu's other components read the defaults in their own start.
void FirstRunStep::awake() {
    if (auto fill = kitCatalogue().writeFirstRunDefaults)
        fill(PrefsStore::Get(), startingCoins);
    else
        logLine("FirstRunStep: the game gave no first-run defaults; the store is left as it is");
}

} // namespace hb
