/*
 * Hides the listed level roots, then shows the one at the stored index.
 */
#include "level/setup/LevelLoader.hpp"

#include "core/prefs_keys.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void LevelLoader::awake() {
    for (size_t i = 0; i < Levels.size(); ++i)
        if (GameObject* root =
                missing_.need(Levels[i], *this, ("Levels " + std::to_string(i)).c_str()))
            root->setActive(false);

    const int id = PrefsStore::Get().ReadInt(keys::TruckLevelID);
    // With five levels, ids 0 to 4 pass while -1 and 5 stop here; an empty list rejects every id.
    // The cast to an unsigned index below relies on this check.
    if (id < 0 || id >= static_cast<int>(Levels.size())) {
        logLine("LevelLoader: TruckLevelID " + std::to_string(id) + " is outside the " +
                std::to_string(Levels.size()) + " levels; no level is shown");
        return;
    }
    if (GameObject* root = Levels[static_cast<size_t>(id)].get())
        root->setActive(true);
}

} // namespace hb
