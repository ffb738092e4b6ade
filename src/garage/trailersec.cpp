/*
 * Stores the number of the pressed cargo button, 1 to 4, under one key, so a later press replaces
 * the earlier choice.
 */
#include "garage/trailersec.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"

namespace hb {

void trailersec::describe(Schema<trailersec>& s) {
    s.handler("kargobir", &trailersec::kargobir)
        .handler("kargoiki", &trailersec::kargoiki)
        .handler("kargouc", &trailersec::kargouc)
        .handler("kargodort", &trailersec::kargodort);
}

void trailersec::choose(int cargo) {
    PrefsStore::Get().WriteInt(keys::kargo, cargo);
}

} // namespace hb
