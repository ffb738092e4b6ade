/*
 * Holds one music volume for two audio sources, switches the render quality and erases the stored
 * preferences on request. start loads the volume, setvolume changes and stores it, and update
 * hands it to the sources. Erasing takes two handlers in turn: delete_ opens the confirmation
 * panel, and deleteConfirmed or deleteCancelled closes it again.
 */
#include "menus/ayar.hpp"

#include <algorithm>
#include <cmath>

#include "platform/store/prefs_store.hpp"
#include "menus/menu_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void ayar::describe(Schema<ayar>& s) {
    s.field("sesdeger", &ayar::sesdeger)
        .field("muzik", &ayar::muzik)
        .field("muzik2", &ayar::muzik2)
        .field("musicvolume", &ayar::musicvolume)
        .field("confirmPanel", &ayar::confirmPanel);
    s.handler("setvolume", &ayar::setvolume)
        .handler("yuksek", &ayar::yuksek)
        .handler("med", &ayar::med)
        .handler("low", &ayar::low)
        .handler("delete", &ayar::delete_)
        .handler("deleteConfirmed", &ayar::deleteConfirmed)
        .handler("deleteCancelled", &ayar::deleteCancelled);
}

void ayar::start() {
    musicvolume = storedVolume(keys::MusicVolume);
    // Set without notifying, so that showing the stored value does not count as a change made by
    // the player.
    if (Slider* s = sesdeger.get())
        s->setValueWithoutNotify(musicvolume);
    if (GameObject* panel = confirmPanel.get())
        panel->setActive(false);
}

// Because the sources are assigned on each update, setvolume only has to change musicvolume.
// Either source may be left unset.
void ayar::update() {
    if (AudioSource* m = muzik.get())
        m->volume = musicvolume;
    if (AudioSource* m = muzik2.get())
        m->volume = musicvolume;
}

void ayar::setvolume(float vol) {
    // The finite test must come first, since clamp lets NaN through. 1.4 becomes 1, -0.2 becomes
    // 0, and NaN or an infinity becomes 1.
    musicvolume = std::isfinite(vol) ? std::clamp(vol, 0.0f, 1.0f) : 1.0f;
    PrefsStore::Get().WriteFloat(keys::MusicVolume, musicvolume);
}

void ayar::yuksek() {
    engine().service<RenderSystem>().setQualityLevel(2, true);
}
void ayar::med() {
    engine().service<RenderSystem>().setQualityLevel(1, true);
}
void ayar::low() {
    engine().service<RenderSystem>().setQualityLevel(0, true);
}

// One press would wipe every level, coin and truck: the player confirms first.
void ayar::delete_() {
    if (GameObject* panel = confirmPanel.get())
        panel->setActive(true);
    else
        logLine("ayar on " + gameObject().name() + ": confirmPanel is not set; nothing deleted");
}

// Flushed at once so that a crash cannot bring the data back, then the entrance scene,
// whose start-up step writes the first-run defaults again.
void ayar::deleteConfirmed() {
    PrefsStore& prefs = PrefsStore::Get();
    prefs.EraseAll();
    prefs.Flush();
    logLine("all player data deleted");
    if (GameObject* panel = confirmPanel.get())
        panel->setActive(false);
    engine().loadScene("giris");
}

void ayar::deleteCancelled() {
    if (GameObject* panel = confirmPanel.get())
        panel->setActive(false);
}

} // namespace hb
