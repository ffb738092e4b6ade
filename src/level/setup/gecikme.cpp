/*
 * Runs one routine from start: it waits two seconds, then compares the stored number with 1 to 4
 * and activates the object at the matching place in a small table.
 */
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
    struct Cargo {
        const Ref<GameObject>& object;
        const char* field;
    };
    const Cargo cargo[] = {{HB_FIELD(bir)}, {HB_FIELD(iki)}, {HB_FIELD(uc)}, {HB_FIELD(dort)}};
    const PrefsStore& prefs = PrefsStore::Get();
    for (int choice = 1; choice <= 4; ++choice) {
        if (prefs.ReadInt(keys::kargo) != choice)
            continue;
        // The choice counts from 1 and the table from 0, so 3 picks cargo[2], which is uc.
        const Cargo& c = cargo[choice - 1];
        if (GameObject* g = missing_.need(*this, c.object, c.field))
            g->setActive(true);
    }
    const int k = prefs.ReadInt(keys::kargo);
    // 0 passes silently; 5 or -1 matched no turn of the loop and is logged.
    if (k < 0 || k > 4)
        logLine("gecikme: kargo " + std::to_string(k) +
                " is no cargo choice (1 to 4); no cargo is shown");
}

} // namespace hb
