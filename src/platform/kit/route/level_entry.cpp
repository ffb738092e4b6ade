/*
 * Stores the chosen level number in the preferences and then asks the engine for the scene; open()
 * is openLevel() with the component's own level.
 */
#include "platform/kit/route/level_entry.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/kit/kit_catalogue.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void LevelEntry::describe(Schema<LevelEntry>& s) {
    s.field("levelScene", &LevelEntry::levelScene).field("level", &LevelEntry::level);
    s.handler("open", &LevelEntry::open).handler("openLevel", &LevelEntry::openLevel);
}

void LevelEntry::open() {
    openLevel(level);
}

void LevelEntry::openLevel(int n) {
    // Checked before the write, so a bad name leaves the stored level as it was.
    if (!isValidSceneName(levelScene)) {
        logLine("LevelEntry on " + gameObject().name() + ": '" + levelScene +
                "' is not a scene name");
        return;
    }
    PrefsStore::Get().WriteInt(kitCatalogue().chosenLevel, n);
    engine().loadScene(levelScene);
}

} // namespace hb
