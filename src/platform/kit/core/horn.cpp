/*
 * Sounds the horn clip whose number is stored for the current truck. A key press, a pad press or
 * the bound handler all end in play, which looks the number up anew and logs instead of sounding
 * when there is no source or no matching clip.
 */
#include "platform/kit/core/horn.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/debug_log.hpp"
#include "platform/input/input_service.hpp"
#include "platform/kit/kit_catalogue.hpp"
#include "platform/store/prefs_key.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

void Horn::describe(Schema<Horn>& s) {
    s.field("clips", &Horn::clips)
        .field("source", &Horn::source)
        .field("key", &Horn::key)
        .field("padButton", &Horn::padButton);
    s.handler("play", &Horn::play);
}

// Two reads, the inner one first: the chosen truck's number forms part of the key under which that
// truck's own horn is stored.
int Horn::fittedHorn() {
    const PrefsStore& p = PrefsStore::Get();
    const KitCatalogue& k = kitCatalogue();
    return p.ReadInt(prefsKey(p.ReadInt(k.chosenTruck), k.fittedHorn));
}

void Horn::play() {
    AudioSource* out = source ? source.get() : gameObject().getComponent<AudioSource>();
    if (!out) {
        logLine("Horn: no AudioSource to sound the horn with");
        return;
    }
    const int id = fittedHorn();
    if (id < 0 || id >= static_cast<int>(clips.size())) {
        logLine("Horn: no sound for horn " + std::to_string(id) + " (" +
                std::to_string(clips.size()) + " horn sounds)");
        return;
    }
    out->clip = clips[static_cast<size_t>(id)];
    // The source may be set to loop; a horn press must sound once.
    out->loop = false;
    out->play();
}

void Horn::update() {
    const Input& in = input();
    if (in.getKeyDown(key) || in.getKeyDown(padButton))
        play();
}

} // namespace hb
