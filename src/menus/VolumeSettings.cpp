/*
 * Links three volume sliders to the store and the audio system. At start they show the stored
 * volumes; a moved slider is stored and then applied. Master and effects go through the scene's
 * SettingsLoader, whereas music is handed to the scene's ayar panel when there is one.
 */
#include "menus/VolumeSettings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/store/prefs_store.hpp"
#include "menus/SettingsLoader.hpp"
#include "menus/ayar.hpp"
#include "menus/menu_keys.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
// Limits what gets stored: 1.3 becomes 1, while NaN or infinity becomes full volume, since clamp
// would let NaN through.
float volume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
void applyAll(Component& from) {
    // Without a loader there is no list of effect sources, so only the master volume can be
    // applied.
    if (auto* loader = from.gameObject().scene().findObjectOfType<SettingsLoader>())
        loader->applyVolumes();
    else
        engine().service<AudioService>().setListenerVolume(storedVolume(keys::MasterVolume));
}
} // namespace

void VolumeSettings::describe(Schema<VolumeSettings>& s) {
    s.field("master", &VolumeSettings::master)
        .field("music", &VolumeSettings::music)
        .field("effects", &VolumeSettings::effects);
    s.handler("setMaster", &VolumeSettings::setMaster)
        .handler("setMusic", &VolumeSettings::setMusic)
        .handler("setEffects", &VolumeSettings::setEffects);
}

void VolumeSettings::start() {
    // Set without notification, so that showing a value does not store it again.
    if (Slider* s = master.get())
        s->setValueWithoutNotify(storedVolume(keys::MasterVolume));
    if (Slider* s = music.get())
        s->setValueWithoutNotify(storedVolume(keys::MusicVolume));
    if (Slider* s = effects.get())
        s->setValueWithoutNotify(storedVolume(keys::EffectsVolume));
}

void VolumeSettings::setMaster(float v) {
    // Stored first, because applyAll takes the volume from the store and not from the slider.
    PrefsStore::Get().WriteFloat(keys::MasterVolume, volume(v));
    applyAll(*this);
}

void VolumeSettings::setMusic(float v) {
    // The panel gets the slider's value unchanged; without one the value is only stored.
    if (auto* panel = gameObject().scene().findObjectOfType<ayar>())
        panel->setvolume(v);
    else
        PrefsStore::Get().WriteFloat(keys::MusicVolume, volume(v));
}

void VolumeSettings::setEffects(float v) {
    PrefsStore::Get().WriteFloat(keys::EffectsVolume, volume(v));
    applyAll(*this);
}

} // namespace hb
