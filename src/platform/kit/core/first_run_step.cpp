#include "platform/kit/core/first_run_step.hpp"

#include "core/PrefsStore.hpp"
#include "core/first_run_defaults.hpp"

namespace hb {

// Awake, not start: the menu's other components read the defaults in their own start.
void FirstRunStep::awake() {
    writeFirstRunDefaults(PrefsStore::Get(), startingCoins);
}

} // namespace hb
