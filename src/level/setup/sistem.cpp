/*
 * Polls a stored flag on every update and acts only when it reads 1.
 */
#include "level/setup/sistem.hpp"

#include "core/prefs_keys.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void sistem::update() {
    PrefsStore& prefs = PrefsStore::Get();
    if (prefs.ReadInt(keys::hedefs) != 1)
        return;
    logLine("hedef olustu");
    if (GameObject* g = missing_.need(*this, HB_FIELD(hedefyeri)))
        g->setActive(true);
    // Cleared even when hedefyeri is missing; otherwise every later update would log again.
    prefs.WriteInt(keys::hedefs, 0);
    prefs.Flush();
}

} // namespace hb
