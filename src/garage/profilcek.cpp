/*
 * Mirrors the stored company profile onto the card, once at start and then every frame, so changes
 * made by the profile form appear without a call. Besides reading, kontrols() writes to the store
 * to keep the logo flags exclusive.
 */
#include "garage/profilcek.hpp"

#include "platform/store/prefs_store.hpp"
#include "core/prefs_keys.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void profilcek::describe(Schema<profilcek>& s) {
    s.field("sirket", &profilcek::sirket)
        .field("sahip", &profilcek::sahip)
        .field("para", &profilcek::para)
        .field("bir", &profilcek::bir)
        .field("iki", &profilcek::iki)
        .field("uc", &profilcek::uc);
    s.handler("kontrols", &profilcek::kontrols);
}

void profilcek::showNames() {
    const PrefsStore& p = PrefsStore::Get();
    if (sirket) sirket->text = p.ReadString(keys::companyname);
    if (sahip) sahip->text = p.ReadString(keys::profilename);
}

void profilcek::start() {
    showNames();
    kontrols();
}

void profilcek::update() {
    kontrols();
    showNames();
}

void profilcek::kontrols() {
    PrefsStore& p = PrefsStore::Get();
    const char* logoKeys[3] = {keys::logobir, keys::logoiki, keys::logouc};
    Ref<GameObject>* logos[3] = {&bir, &iki, &uc};
    // If flags 1 and 3 both read 1, the first pass clears flag 3, so the last pass skips it. With
    // no flag at 1, the objects keep their current state.
    for (int chosen = 0; chosen < 3; ++chosen) {
        if (p.ReadInt(logoKeys[chosen]) != 1) continue;
        for (int k = 0; k < 3; ++k) {
            if (k != chosen) p.WriteInt(logoKeys[k], 0);
            if (*logos[k]) (*logos[k])->setActive(k == chosen);
        }
    }
}

} // namespace hb
