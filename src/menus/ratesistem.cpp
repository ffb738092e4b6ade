#include "menus/ratesistem.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"

namespace hb {

void ratesistem::describe(Schema<ratesistem>& s) {
    s.field("ratepanel", &ratesistem::ratepanel);
    s.handler("ratekaydet", &ratesistem::ratekaydet);
}

void ratesistem::start() {
    if (GameObject* panel = ratepanel.get())
        panel->setActive(PrefsStore::Get().ReadInt(keys::rate) != 1);
}

void ratesistem::ratekaydet() {
    PrefsStore& prefs = PrefsStore::Get();
    prefs.WriteInt(keys::rate, 1);
    prefs.Flush();
}

} // namespace hb
