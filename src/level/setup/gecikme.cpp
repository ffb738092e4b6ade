#include "level/setup/gecikme.hpp"

#include "core/prefs_keys.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void gecikme::start() {
    startRoutine(showCargo());
}

Routine gecikme::showCargo() {
    co_await wait(2.0);
    const Ref<GameObject>* cargo[] = {&bir, &iki, &uc, &dort};
    const char* names[] = {"bir", "iki", "uc", "dort"};
    const PrefsStore& prefs = PrefsStore::Get();
    for (int choice = 1; choice <= 4; ++choice) {
        if (prefs.ReadInt(keys::kargo) != choice)
            continue;
        if (GameObject* g = missing_.need(*cargo[choice - 1], *this, names[choice - 1]))
            g->setActive(true);
    }
    const int k = prefs.ReadInt(keys::kargo);
    if (k < 0 || k > 4)
        logLine("gecikme: kargo " + std::to_string(k) +
                " is no cargo choice (1 to 4); no cargo is shown");
}

} // namespace hb
